#include "pdfrender/pdfdraw.h"

#include <QPaintEngine>

#include <poppler-qt6.h>

#include <cmath>

std::unique_ptr<Poppler::Document> OpenPdfForDrawing(const QByteArray &aBytes) {
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
        return true;
    }();
    (void)quiet;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(aBytes);
    if (!document) return document;
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    document->setRenderHint(Poppler::Document::HideAnnotations, true);
    return document;
}

QImage RenderPdfPart(Poppler::Document &aDocument, int aPage, QSize aPageSize, const QRect &aPart) {
    std::unique_ptr<Poppler::Page> page = aDocument.page(aPage);
    if (!page) return QImage();
    const QSizeF pt = page->pageSizeF();
    if (pt.width() <= 0 || pt.height() <= 0) return QImage();
    aDocument.setRenderBackend(Poppler::Document::SplashBackend);
    return page->renderToImage(aPageSize.width() * 72.0 / pt.width(), aPageSize.height() * 72.0 / pt.height(),
                               aPart.x(), aPart.y(), aPart.width(), aPart.height());
}

void DrawPdfPageVector(Poppler::Document &aDocument, int aPage, QPainter &aPainter, const QRectF &aRect) {
    std::unique_ptr<Poppler::Page> page = aDocument.page(aPage);
    if (!page) return;
    const QSizeF pt = page->pageSizeF();
    if (pt.width() <= 0 || pt.height() <= 0) return;
    aDocument.setRenderBackend(Poppler::Document::QPainterBackend);
    aPainter.save();
    aPainter.setClipRect(aRect, Qt::IntersectClip);
    // PDF output keeps the pixels of the page's images (it would store them as JPEG otherwise).
    aPainter.setRenderHint(QPainter::LosslessImageRendering, true);
    // The renderer replaces the world transform by its own page matrix, so the
    // page's place goes into the view transform instead: logical units of
    // 1/kSubPixels device pixel with the origin at the rectangle's corner.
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

// ------------------------------------------------------------ the null device

namespace {
class NullPaintEngine final : public QPaintEngine {
public:
    NullPaintEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState &) override {}
    void drawRects(const QRect *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
};
} // namespace

TPmxNullPaintDevice::TPmxNullPaintDevice(QSize aSize, int aDpi)
    : fSize(aSize), fDpi(aDpi), fEngine(std::make_unique<NullPaintEngine>()) {}

TPmxNullPaintDevice::~TPmxNullPaintDevice() = default;

QPaintEngine *TPmxNullPaintDevice::paintEngine() const { return fEngine.get(); }

int TPmxNullPaintDevice::metric(PaintDeviceMetric aMetric) const {
    switch (aMetric) {
    case PdmWidth: return fSize.width();
    case PdmHeight: return fSize.height();
    case PdmWidthMM: return int(fSize.width() * 25.4 / fDpi);
    case PdmHeightMM: return int(fSize.height() * 25.4 / fDpi);
    case PdmNumColors: return 0x7FFFFFFF;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return fDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
