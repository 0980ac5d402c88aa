#pragma once
// PDF pages copied with qpdf, in the PDF worker: nothing is drawn. A page's
// content, fonts and images go into the program's output as they are, its
// text stays text and its images keep their own encoding.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Writes into aOutput (a file descriptor, at its start) a PDF of the page
// (0-based) alone: a page of the size the page shows (its crop box within its
// media box, turned by its /Rotate) that draws a form of it filling the unit
// square; the form's content and resources are the page's, its annotations
// are left out. Empty when done, else why not (German).
QString ExtractPdfPage(QByteArrayView aBytes, int aPage, int aOutput);

// Writes into aOutput a copy of aBase (a PDF the program wrote) in which every
// marker (PdfMarkerBytes of aNonce, pdfprotocol/protocol.h) drawn on a page
// is replaced by the form of the piece of its number: a PDF ExtractPdfPage
// made, filling the marker's place as it filled the unit square. A marker of
// no piece, or of an empty one, leaves its place empty. Empty when done, else
// why not (German).
QString ComposePdf(QByteArrayView aBase, const QList<QByteArrayView> &aPieces, quint32 aNonce, int aOutput);
