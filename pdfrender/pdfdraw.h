#pragma once
// Drawing PDF pages with Poppler, the same in the program and in its PDF
// worker: on the raster backend into an image (the screen), through the
// painter backend onto any painter (printing, PDF output).

#include <QByteArray>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <memory>

namespace Poppler {
class Document;
}

// The bytes opened for drawing (antialiased, annotations hidden); null when
// they are no PDF Poppler can open. Poppler's messages are silenced.
std::unique_ptr<Poppler::Document> OpenPdfForDrawing(const QByteArray &aBytes);
// The part of the page (0-based) rendered on the raster backend with the whole
// page at aPageSize pixels; null when there is no such page.
QImage RenderPdfPart(Poppler::Document &aDocument, int aPage, QSize aPageSize, const QRect &aPart);
// The page stretched into the rectangle through the painter backend.
void DrawPdfPageVector(Poppler::Document &aDocument, int aPage, QPainter &aPainter, const QRectF &aRect);

// A paint device that takes every drawing and keeps nothing: what drawing
// through the painter backend costs Poppler, without the cost of a device.
class TPmxNullPaintDevice : public QPaintDevice {
public:
    TPmxNullPaintDevice(QSize aSize, int aDpi);
    ~TPmxNullPaintDevice() override;
    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric aMetric) const override;

private:
    QSize fSize;
    int fDpi;
    std::unique_ptr<QPaintEngine> fEngine;
};
