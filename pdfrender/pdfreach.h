#pragma once
// What the pages of the PDF as read reach (TPdfReadReach): what copying them
// costs, counted by the worker's check on the file it writes. Each object is
// walked once for all pages.
// qpdf's headers need C++17 (see pdfrender/CMakeLists.txt).

#include "pdfrender/pdfread.h"

#include <limits>
#include <vector>

class QPDFObjectHandle;

// Counts into aReach what each page of aPages (the flat page tree, in order)
// reaches, and all of them together: the objects and the content bytes of
// what its content draws, as far as the names the content holds lead (the
// copy takes no more): its content streams and group, and in every resource
// dictionary its drawing reaches (the page's, those of its forms, tiling
// patterns and Type 3 fonts) the values under those names, with whatever
// they lead to; in them the content they draw in turn (forms, tiling
// patterns, Type 3 glyphs, soft masks) likewise. A name is looked up in every
// such dictionary and kind of resource, so that the figure stays at least what
// the copy takes however Poppler's lookup ends. Each value is walked once for
// all pages and counted once for each page that reaches it; objects that two
// values share count for each. Also, for each page, the names its drawing
// may look up in its own resources (TPdfReadReach::Names). Content beyond
// aMostDecoded bytes decoded in all is not decoded: the streams read then
// count what was read of them, no more.
void CountPdfReach(const std::vector<QPDFObjectHandle> &aPages, TPdfReadReach &aReach,
                   qint64 aMostDecoded = std::numeric_limits<qint64>::max());
