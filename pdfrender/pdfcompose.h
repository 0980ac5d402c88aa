#pragma once
// PDF pages copied with qpdf, in the PDF worker: nothing is drawn. A page's
// content, fonts and images go into the program's output as they are, its
// text stays text and its images keep their own encoding; only what its
// content can use goes with it, and what the screen hides of it stays out.

#include "pdfprotocol/protocol.h"
#include "pdfrender/pdfwrite.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// Writes into aOutput (a file descriptor, at its start) a PDF of the pages
// (0-based) in that order of aBytes, a PDF as the check wrote it
// (pdfrender/pdfread.h: its page tree flat, each page's content one stream):
// for each a page of the size the page shows (its crop box within its media
// box, turned by its /Rotate, as the screen draws it) that draws a form of it
// filling the unit square, its resources those its content uses
// (pdfrender/pdfclean.h), what they share written once, its annotations left
// out. A page that cannot be copied stays empty in it and is named in
// aRefusals (one entry a page asked for): one whose content is still an
// array of streams among them; aReasons, when given, takes for each page
// not copied as shown (NotAsShown) what of its content (German), empty for
// the others. aObjects counts the objects of the PDF written. Empty when
// done, else why the PDF cannot be copied at all (German); raises
// EPdfNoRoom (pdfrender/pdfwrite.h) when it cannot be written.
QString ExtractPdfPages(QByteArrayView aBytes, const QList<qint32> &aPages, int aOutput,
                        QList<TPmxPdfPageRefusal> &aRefusals, qint64 &aObjects, QStringList *aReasons = nullptr);

// Writes into aOutput what follows aBase (a PDF the program wrote, with a
// classic cross-reference table) so that the two are one PDF: an incremental
// update in which every marker image (PdfMarkerBytes of aNonce,
// pdfprotocol/protocol.h) drawn on a page becomes the form of the page that
// aPlaces names for its number in the pieces (PDFs ExtractPdfPages made),
// filling the marker's place as it filled the unit square, drawn from a
// page's defaults; a place without a piece is left empty. The objects copied
// from the pieces follow, then their cross-reference section and the trailer
// leading to aBase's; aBase itself is neither changed nor written again.
// aPlaced counts for each place the markers replaced, aStrays those of a
// number beyond the places. Empty when done, else why not (German); when
// pieces could not be taken (unreadable, or without the page a place takes),
// each is marked in aUntaken (one entry a piece). Raises EPdfNoRoom when it
// cannot be written.
QString ComposePdf(QByteArrayView aBase, const QList<QByteArrayView> &aPieces, const QList<TPmxPdfPlace> &aPlaces,
                   quint64 aNonce, int aOutput, QList<qint32> &aPlaced, qint32 &aStrays, QList<bool> &aUntaken);
