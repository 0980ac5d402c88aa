#include "pdfrender/pdfdraw.h"

#include <poppler-qt6.h>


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
    // no paper: where the page draws nothing, what lies under it shows, on
    // the screen as in printing and PDF output
    document->setRenderHint(Poppler::Document::IgnorePaperColor, true);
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
