#include "Pmx/pdfpage.h"

#include "Pmx/pdfcheck.h"
#include "Pmx/picture.h"
#include "foundation/canvas.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/glyphdrawing.h"


#include <poppler-qt6.h>

#include <cmath>

namespace {
constexpr int kCachedImages = 4;
// A page rendered on screen larger than this many pixels is drawn directly.
constexpr qint64 kMaxCachedPixels = 40'000'000;
// How long the walk over a document's pages that counts its images may take.
constexpr qint64 kCheckMilliseconds = 5000;

void QuietPoppler() {
    static const bool done = [] {
        Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
        return true;
    }();
    (void)done;
}

int RoundInt(double value) { return static_cast<int>(RoundHalfEven(value)); }
} // namespace

TPmxPdfDocument::TPmxPdfDocument() = default;
TPmxPdfDocument::~TPmxPdfDocument() = default;

int TPmxPdfDocument::PageCount() const { return static_cast<int>(fPageSizes.size()); }

QSizeF TPmxPdfDocument::PageSizePt(int aIndex) const {
    if (aIndex < 0 || aIndex >= fPageSizes.size()) return QSizeF();
    return fPageSizes[aIndex];
}

bool TPmxPdfDocument::LoadFromBytes(const QByteArray &aBytes) {
    QuietPoppler();
    Close();
    fBytes = aBytes;
    if (aBytes.isEmpty()) return true;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(aBytes);
    if (!document || document->isLocked()) {
        const QString found = PictureFormatOf(aBytes);
        fLoadError = document                           ? QStringLiteral("das PDF-Dokument ist durch ein Kennwort geschützt")
                     : found.isEmpty() || found == u"PDF" ? QStringLiteral("die Daten sind kein lesbares PDF-Dokument")
                                                        : QStringLiteral("die Daten sind ein Bild im Format ") + found;
        return false;
    }
    // a page is drawn only when its images can be drawn in bounded time
    fLoadError = PdfDrawRefusal(aBytes, kPmxMaxPicturePixels, kCheckMilliseconds);
    if (!fLoadError.isEmpty()) return false;
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    document->setRenderHint(Poppler::Document::HideAnnotations, true);
    QList<QSizeF> sizes;
    const int count = document->numPages();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        sizes.append(page ? page->pageSizeF() : QSizeF());
    }
    fDocument = std::move(document);
    fPageSizes = std::move(sizes);
    return true;
}

void TPmxPdfDocument::LoadFromFile(const QString &aFilename) {
    const QByteArray bytes = ReadPictureFile(aFilename);
    if (!LoadFromBytes(bytes) || bytes.isEmpty()) {
        const QString why = bytes.isEmpty() ? QStringLiteral("die Datei ist leer") : fLoadError;
        Close();
        throw EReadError(QStringLiteral("Die Datei \"") + aFilename +
                         QStringLiteral("\" kann nicht als PDF-Dokument geöffnet werden: ") + why + u'.');
    }
}

void TPmxPdfDocument::Close() {
    fDocument.reset();
    fBytes.clear();
    fLoadError.clear();
    fPageSizes.clear();
    fCache.clear();
}

QImage TPmxPdfDocument::CachedImage(int aIndex, QSize aSize) const {
    ++fRenderCount;
    for (qsizetype i = 0; i < fCache.size(); ++i) {
        if (fCache[i].index == aIndex && fCache[i].size == aSize) {
            ++fCacheHits;
            if (i > 0) fCache.move(i, 0);
            return fCache[0].image;
        }
    }
    std::unique_ptr<Poppler::Page> page = fDocument->page(aIndex);
    if (!page) return QImage();
    const QSizeF pt = fPageSizes[aIndex];
    fDocument->setRenderBackend(Poppler::Document::SplashBackend);
    QImage image = page->renderToImage(aSize.width() * 72.0 / pt.width(), aSize.height() * 72.0 / pt.height(), 0, 0,
                                       aSize.width(), aSize.height());
    if (image.isNull()) return image;
    fCache.prepend({aIndex, aSize, image});
    while (fCache.size() > kCachedImages) fCache.removeLast();
    return image;
}

void TPmxPdfDocument::DrawPage(QPainter &aPainter, int aIndex, const QRectF &aRect) const {
    if (!fDocument || aIndex < 0 || aIndex >= fPageSizes.size()) return;
    const QSizeF pt = fPageSizes[aIndex];
    if (pt.width() <= 0 || pt.height() <= 0 || aRect.width() < 1 || aRect.height() < 1) return;
    // The rectangle in device pixels decides the render size.
    const QRectF device = aPainter.transform().mapRect(aRect);
    const QSize size(std::max(1, RoundInt(device.width())), std::max(1, RoundInt(device.height())));
    const bool vector = jxIsVectorPaintDevice(aPainter) || qint64(size.width()) * size.height() > kMaxCachedPixels;
    if (!vector) {
        const QImage image = CachedImage(aIndex, size);
        if (image.isNull()) return;
        aPainter.save();
        aPainter.setRenderHint(QPainter::LosslessImageRendering, true);
        aPainter.drawImage(aRect, image);
        aPainter.restore();
        return;
    }
    std::unique_ptr<Poppler::Page> page = fDocument->page(aIndex);
    if (!page) return;
    fDocument->setRenderBackend(Poppler::Document::QPainterBackend);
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
    aPainter.setWindow(-RoundInt(target.left() * kSubPixels), -RoundInt(target.top() * kSubPixels),
                       kViewport * kSubPixels, kViewport * kSubPixels);
    page->renderToPainter(&aPainter, target.width() * kSubPixels * 72.0 / pt.width(),
                          target.height() * kSubPixels * 72.0 / pt.height());
    aPainter.restore();
    fDocument->setRenderBackend(Poppler::Document::SplashBackend);
}

// ------------------------------------------------------------ page routines

bool PdfDocumentHasPage(const TPmxPdfDocument *aDocument, int aIndex) {
    return aDocument && aDocument->Active() && aIndex >= 0 && aIndex < aDocument->PageCount();
}

bool PdfDocumentPage(const TPmxPdfDocument *aDocument, int aIndex, TPmxPdfPage &aPage) {
    if (!PdfDocumentHasPage(aDocument, aIndex)) return false;
    aPage.Document = aDocument;
    aPage.Index = aIndex;
    aPage.SizePt = aDocument->PageSizePt(aIndex);
    return true;
}

double PdfPointToCm(double aPoints) { return aPoints / 72.0 * 2.54; }

double PdfPageWidthCm(const TPmxPdfPage &aPage) { return PdfPointToCm(aPage.SizePt.width()); }

double PdfPageHeightCm(const TPmxPdfPage &aPage) { return PdfPointToCm(aPage.SizePt.height()); }

double PdfDocumentPageWidthCm(const TPmxPdfDocument *aDocument, int aIndex) {
    TPmxPdfPage page;
    return PdfDocumentPage(aDocument, aIndex, page) ? PdfPageWidthCm(page) : 1.0;
}

double PdfDocumentPageHeightCm(const TPmxPdfDocument *aDocument, int aIndex) {
    TPmxPdfPage page;
    return PdfDocumentPage(aDocument, aIndex, page) ? PdfPageHeightCm(page) : 1.0;
}

QString PdfPageSizeText(const TPmxPdfPage &aPage) {
    return FloatToStrDecimals(2, false, false, PdfPageWidthCm(aPage)) + QStringLiteral("cm * ") +
           FloatToStrDecimals(2, false, false, PdfPageHeightCm(aPage)) + QStringLiteral("cm");
}

QString PdfDocumentPageSizeText(const TPmxPdfDocument *aDocument, int aIndex) {
    TPmxPdfPage page;
    return PdfDocumentPage(aDocument, aIndex, page) ? PdfPageSizeText(page) : QString();
}

void PdfPageDraw(TCanvas &aCanvas, const TPmxPdfPage *aPage, double aZoom) {
    if (!aPage || !aPage->Document) return;
    const int width = RoundInt(aPage->SizePt.width() * aZoom * aCanvas.DpiX() / 72.0);
    const int height = RoundInt(aPage->SizePt.height() * aZoom * aCanvas.DpiY() / 72.0);
    aPage->Document->DrawPage(aCanvas.Painter(), aPage->Index, QRectF(0, 0, width, height));
}

void PdfDocumentDrawPage(TCanvas &aCanvas, const TPmxPdfDocument *aDocument, int aIndex, double aZoom) {
    TPmxPdfPage page;
    if (PdfDocumentPage(aDocument, aIndex, page)) PdfPageDraw(aCanvas, &page, aZoom);
}

void PdfPageDrawInRect(TCanvas &aCanvas, const TRect &aRect, const TPmxPdfPage *aPage) {
    if (aPage && aPage->Document) {
        aPage->Document->DrawPage(aCanvas.Painter(), aPage->Index, QRectF(aRect.ToQRect()));
        return;
    }
    aCanvas.Pen.Width = 1;
    aCanvas.Pen.Color = clBlack;
    aCanvas.Brush.Color = 0x008000; // green
    aCanvas.Rectangle(aRect);
}

void PdfDocumentDrawPageInRect(TCanvas &aCanvas, const TRect &aRect, const TPmxPdfDocument *aDocument, int aIndex) {
    TPmxPdfPage page;
    if (PdfDocumentPage(aDocument, aIndex, page)) PdfPageDrawInRect(aCanvas, aRect, &page);
}

void PdfCopyDocument(TPmxPdfDocument &aDestination, const TPmxPdfDocument &aSource) {
    if (&aDestination == &aSource) return;
    aDestination.LoadFromBytes(aSource.SaveToBytes());
}
