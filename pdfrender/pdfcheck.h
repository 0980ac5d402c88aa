#pragma once
// What drawing a PDF document's pages would cost, found before they are drawn:
// its pages are walked as Poppler draws them, but the images are only counted,
// not decoded. Poppler decodes every pixel of an image it draws, however small
// it is shown, and does so again for each time a page draws it. The walk runs
// in the PDF worker, whose memory and time the system bounds.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// Why the pages of the document must not be drawn (German), empty when they
// may: a page draws an image of more than aMaxPixels pixels, or images of more
// than that together. Poppler's global parameters must be set up (a
// Poppler::Document is open). aPageNames, where given for a page, holds the
// names its drawing may look up in its own resources (TPdfReadReach::Names):
// the walk leaves the others out, which changes nothing it counts (Poppler
// makes every font of a page's resources as it starts to draw it, used or
// not, and reads them anew for every page).
QString PdfDrawRefusal(const QByteArray &aBytes, qint64 aMaxPixels,
                       const QList<std::optional<std::vector<std::string>>> &aPageNames = {});
