#pragma once
// A PDF page drawn in the program's own process, as the program drew PDF
// pictures into printing and PDF output before the PDF worker copied them:
// the reference some output benchmarks are measured against.

#include <QPainter>
#include <QRectF>

#include <poppler-qt6.h>

#include <cmath>
#include <memory>

namespace benchutil {

// The document's first page stretched into the rectangle through Poppler's painter backend.
inline void DrawPageInProcess(Poppler::Document &aDocument, QPainter &aPainter, const QRectF &aRect) {
    std::unique_ptr<Poppler::Page> page = aDocument.page(0);
    const QSizeF pt = page->pageSizeF();
    aDocument.setRenderBackend(Poppler::Document::QPainterBackend);
    aPainter.save();
    aPainter.setClipRect(aRect, Qt::IntersectClip);
    aPainter.setRenderHint(QPainter::LosslessImageRendering, true);
    constexpr int kSubPixels = 16;
    constexpr int kViewport = 1024;
    const QRectF target = aPainter.combinedTransform().mapRect(aRect);
    aPainter.resetTransform();
    aPainter.setViewport(0, 0, kViewport, kViewport);
    aPainter.setWindow(-int(std::nearbyint(target.left() * kSubPixels)), -int(std::nearbyint(target.top() * kSubPixels)),
                       kViewport * kSubPixels, kViewport * kSubPixels);
    page->renderToPainter(&aPainter, target.width() * kSubPixels * 72.0 / pt.width(),
                          target.height() * kSubPixels * 72.0 / pt.height());
    aPainter.restore();
}

} // namespace benchutil
