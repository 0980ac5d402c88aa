#pragma once
// Drawing PDF pages with Poppler in the PDF worker, on the raster backend into
// an image (the screen). Printing and PDF output draw no PDF page: the worker
// copies it into the output (pdfrender/pdfcompose.h).

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

namespace Poppler {
class Document;
}

// What Poppler's message says, and says nowhere else, when it cannot read a
// page's content (neither a stream nor an array of streams) and so draws none
// of it (Gfx::display; pdfrender/POPPLER.md). (POPPLER.md)
inline constexpr char kPopplerUnreadContent[] = "Weird page contents";

// The bytes opened for drawing (antialiased, annotations hidden, transparent
// where the page draws nothing); null when
// they are no PDF Poppler can open. Poppler's messages are silenced.
std::unique_ptr<Poppler::Document> OpenPdfForDrawing(const QByteArray &aBytes);
// The part of the page (0-based) rendered on the raster backend with the whole
// page at aPageSize pixels; null when Poppler could not draw the page: there
// is no such page or it has no area, Poppler gave no image of the part's
// size, or it could not read the page's content and so drew none of it (a
// page that draws nothing is drawn, transparent). aWhy, when given, then says
// why (German).
QImage RenderPdfPart(Poppler::Document &aDocument, int aPage, QSize aPageSize, const QRect &aPart,
                     QString *aWhy = nullptr);
