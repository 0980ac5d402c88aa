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

// What the pages of the PDF as read reach (TPmxPdfReach): each page, and all
// of them together.
struct TPdfReadReach {
    QList<TPmxPdfReach> Pages;
    TPmxPdfReach All;
};

// Writes into aOutput (a file descriptor, from its start) the PDF of aBytes
// as qpdf reads it:
//  - opened as qpdf opens it, its cross-reference repaired as qpdf repairs
//    it; one encrypted so that the empty password opens it is written
//    without encryption;
//  - every object as qpdf parsed it: a dictionary holds each key once (the
//    last of equal keys);
//  - the page tree flat: the attributes pages inherit put on each page, the
//    root's kids the pages as qpdf lists them (a page listed twice becomes
//    two pages; kids that are no dictionaries and nodes that name a node of
//    the way down or one met before are left out), /Count their number, each
//    page of /Type /Page with the root as its /Parent;
//  - content streams (of pages, forms, tiling patterns, Type 3 glyphs and
//    soft masks)
//    that qpdf does not decode cleanly to the bytes Poppler decodes (data
//    that break off, a filter qpdf does not decode, filters named otherwise
//    than by names) written as Poppler decodes them (pdfrender/pdfdecode.h),
//    compressed;
//  - each page's content one stream: the streams of an array decoded and
//    joined by a line break as qpdf joins them (an array that names anything
//    but streams stays: Poppler draws none of it);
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
//    same file.
// aReach, when given, takes what each page of the file written reaches
// (TPmxPdfReach, each page's own; its resources, when one object, walked
// apart from its content and group). Images of more than aMaxImagePixels
// pixels (the most the check lets a page draw; none given: of more bytes
// than aMaxBytes) stay as they are. At most aMaxBytes are written. Done when written; Locked when qpdf cannot
// open them without a password; NotPdf when it cannot read them; Refused,
// with why in aRefusal (German), when its page tree cannot be read or the
// file, or the streams written decoded together, would be larger than
// aMaxBytes. Raises EPdfNoRoom
// (pdfrender/pdfwrite.h) when the file cannot be written.
TPmxPdfAnswer WritePdfAsRead(QByteArrayView aBytes, int aOutput, qint64 aMaxBytes, QString &aRefusal,
                             TPdfReadReach *aReach = nullptr, qint64 aMaxImagePixels = -1);
