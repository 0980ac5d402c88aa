#pragma once
// A PDF picture as qpdf reads it, written anew by the PDF worker's check: the
// one file that the screen and the check (Poppler) and the copy into printing
// and PDF output (qpdf) all read afterwards. Where the two would read the
// picture's own bytes apart (a key twice in a dictionary, a page tree each
// walks its own way, content split between streams, an inline image whose
// end each finds elsewhere), they read this file alike: qpdf has settled it.
// The picture's own bytes stay what the program keeps and saves.

#include "pdfprotocol/protocol.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// What the pages of the PDF as read reach (TPmxPdfReach): each page, and all
// of them together (pdfrender/pdfreach.h).
struct TPdfReadReach {
    QList<TPmxPdfReach> Pages;
    TPmxPdfReach All;
    // For each page, the names its drawing may look up in its own resources
    // (each kind), where the content it draws was read whole and its
    // resources give more; nothing where it may use any.
    QList<std::optional<std::vector<std::string>>> Names;
    // The values and content streams the count walked, each once for all
    // pages (for measuring).
    qint64 Walked = 0;
};

// Writes into aOutput (a file descriptor, from its start) the PDF of aBytes
// as qpdf reads it:
//  - opened as qpdf opens it, its cross-reference repaired as qpdf repairs
//    it; one encrypted so that the empty password opens it is written
//    without encryption;
//  - every object as qpdf parsed it: a dictionary holds each key once (the
//    last of equal keys); a name what qpdf read in it (a '#' that two hex
//    digits do not follow is that '#'), a '#' in it written #23, so that
//    every reader reads it so;
//  - the page tree flat: the root's kids the pages in the order Poppler's
//    walk of the tree meets them (a node that two nodes name is walked under
//    each, a page met twice becomes two pages; kids that are no dictionaries
//    and nodes that name a node of the way down are left out), each with the
//    attributes it inherits where Poppler takes none of its own, /Count their
//    number, each page of /Type /Page with the root as its /Parent; a tree
//    whose walk does not end is refused;
//  - content streams (of pages, forms, tiling patterns, Type 3 glyphs and
//    soft masks)
//    that qpdf does not decode cleanly to the bytes Poppler decodes (data
//    that break off, a filter qpdf does not decode, filters named otherwise
//    than by names) written as Poppler decodes them (pdfrender/pdfdecode.h),
//    compressed;
//  - the dictionaries of a resource dictionary that pages share (fonts,
//    images ...) objects of their own;
//  - each page's content one stream: the streams of an array decoded as far
//    as qpdf decodes them and joined by a line break as qpdf joins them (an
//    array that names anything but streams stays: Poppler draws none of it);
//  - the inline images of each page and of every form its resources name,
//    however deep, image objects in the resources of their content (the one
//    whose colour space is a name its content's own resources do not give
//    stays, as do those of patterns and of Type 3 glyphs);
//  - the data of images and their masks that a reader could decode
//    otherwise than Poppler (lossless data that break off or end before the
//    rows Poppler reads, CCITT data that end before them, filters or
//    parameters qpdf reads otherwise) written as Poppler reads them, the
//    bytes it does not get as the 0xFF it reads for them, compressed; JPEG,
//    JPEG 2000 and JBIG2 data, and CCITT data that give every row, stay as
//    they are, under their one filter (the filters before it decoded);
//  - every other stream as it is; the new content streams and the data of
//    unfiltered images made objects compressed (Flate); object streams kept;
//    the ID made from the content, so that the same bytes always give the
//    same file; a trailer that gives the count of objects (/Size) whatever
//    the source's gives, so that readers read the cross-reference table as
//    written rather than repair the file each its own way.
// aReach, when given, takes what each page of the file written reaches
// (CountPdfReach, pdfrender/pdfreach.h). Images of more than aMaxImagePixels
// pixels (the most the check lets a page draw; none given: of more bytes
// than aMaxBytes) stay as they are. At most aMaxBytes are written. Done when written; Locked when qpdf cannot
// open them without a password; NotPdf when it cannot read them; Refused,
// with why in aRefusal (German), when its page tree cannot be read or the
// file, or the streams written decoded together, would be larger than
// aMaxBytes. Raises EPdfNoRoom
// (pdfrender/pdfwrite.h) when the file cannot be written.
TPmxPdfAnswer WritePdfAsRead(QByteArrayView aBytes, int aOutput, qint64 aMaxBytes, QString &aRefusal,
                             TPdfReadReach *aReach = nullptr, qint64 aMaxImagePixels = -1);

// What checking the PDF of aBytes works through (TPmxPdfWorkload), read as
// WritePdfAsRead reads it: its pages as it makes the page tree flat, what
// each reaches as CountPdfReach counts it (content decoded up to
// aMostContentBytes in all, and counted so far), the objects it holds, the
// bytes of its images of at most aMaxImagePixels pixels (all when negative)
// as Poppler reads them. Nothing is written. Done when counted; Locked and
// NotPdf as WritePdfAsRead answers; Refused, with why in aRefusal, when its
// page tree cannot be read or has more pages than a PDF picture may have.
TPmxPdfAnswer SurveyPdf(QByteArrayView aBytes, qint64 aMaxImagePixels, qint64 aMostContentBytes,
                        TPmxPdfWorkload &aWorkload, QString &aRefusal);
