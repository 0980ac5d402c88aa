#include "pdfrender/pdfdraw.h"

#include "pdfprotocol/protocol.h"

#include <poppler-qt6.h>

namespace {

class TUnreadWatch;
// The watch of the page drawn on this thread; Poppler tells its messages on
// the thread that draws.
thread_local TUnreadWatch *tWatch = nullptr;

// While it lives, notes whether Poppler says it cannot read the content of
// the page drawn on this thread (its content neither a stream nor streams),
// of which it then draws nothing. Poppler tells this only in its message. (POPPLER.md)
class TUnreadWatch {
public:
    TUnreadWatch() : fOuter(tWatch) { tWatch = this; }
    ~TUnreadWatch() { tWatch = fOuter; }
    TUnreadWatch(const TUnreadWatch &) = delete;
    TUnreadWatch &operator=(const TUnreadWatch &) = delete;

    bool Unread() const { return fUnread; }
    // Poppler's message, "Error: ..." or "Error (offset): ...".
    static void Heard(const QString &aMessage) {
        if (tWatch && aMessage.endsWith(QLatin1String(kPopplerUnreadContent))) tWatch->fUnread = true;
    }

private:
    TUnreadWatch *const fOuter;
    bool fUnread = false;
};

} // namespace

std::unique_ptr<Poppler::Document> OpenPdfForDrawing(const QByteArray &aBytes) {
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction(
            [](const QString &aMessage, const QVariant &) { TUnreadWatch::Heard(aMessage); },
            QVariant());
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

QImage RenderPdfPart(Poppler::Document &aDocument, int aPage, QSize aPageSize, const QRect &aPart, QString *aWhy) {
    const auto notDrawn = [&](const QString &aText) {
        if (aWhy) *aWhy = aText;
        return QImage();
    };
    std::unique_ptr<Poppler::Page> page = aDocument.page(aPage);
    if (!page) return notDrawn(PdfPageRefusalText(TPmxPdfPageRefusal::NoSuchPage, aPage));
    const QSizeF pt = page->pageSizeF();
    if (pt.width() <= 0 || pt.height() <= 0) return notDrawn(PdfPageRefusalText(TPmxPdfPageRefusal::NoArea, aPage));
    aDocument.setRenderBackend(Poppler::Document::SplashBackend);
    QImage image;
    bool unread = false;
    {
        const TUnreadWatch watch;
        image = page->renderToImage(aPageSize.width() * 72.0 / pt.width(), aPageSize.height() * 72.0 / pt.height(),
                                    aPart.x(), aPart.y(), aPart.width(), aPart.height());
        unread = watch.Unread();
    }
    if (unread) return notDrawn(PdfPageRefusalText(TPmxPdfPageRefusal::Unreadable, aPage));
    if (image.isNull() || image.size() != aPart.size())
        return notDrawn(QStringLiteral("die Seite %1 des PDF kann nicht gezeichnet werden").arg(aPage + 1));
    if (aWhy) aWhy->clear();
    return image;
}
