#include "pdfrender/pdfcheck.h"

#include <Gfx.h>
#include <GfxState.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <Stream.h>

#include <algorithm>

namespace {

// An output device that draws nothing and counts the pixels of the images a
// page draws. Patterns are filled as Poppler's renderer fills them, their cell
// drawn once.
class ImageCounter final : public OutputDev {
public:
    explicit ImageCounter(qint64 aMaxPixels) : fMaxPixels(aMaxPixels) {}
    const QString &Refusal() const { return fRefusal; }

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return false; }
    bool interpretType3Chars() override { return true; }
    bool useTilingPatternFill() override { return true; }
    void startPage(int aPage, GfxState *, XRef *) override {
        fPage = aPage;
        fPagePixels = 0;
    }
    bool tilingPatternFill(GfxState *, Gfx *aGfx, Catalog *, GfxTilingPattern *aPattern, const double *aMatrix, int,
                           int, int, int, double, double) override {
        aGfx->drawForm(aPattern->getContentStream(), aPattern->getResDict(), aMatrix, aPattern->getBBox());
        return true;
    }
    // The data of an image inside the content is read past, as a drawing device does.
    void drawImageMask(GfxState *aState, Object *aRef, Stream *aStream, int aWidth, int aHeight, bool aInvert,
                       bool aInterpolate, bool aInline) override {
        if (Count(aWidth, aHeight) && aInline)
            OutputDev::drawImageMask(aState, aRef, aStream, aWidth, aHeight, aInvert, aInterpolate, aInline);
    }
    void drawImage(GfxState *aState, Object *aRef, Stream *aStream, int aWidth, int aHeight,
                   GfxImageColorMap *aColorMap, bool aInterpolate, const int *aMaskColors, bool aInline) override {
        if (Count(aWidth, aHeight) && aInline)
            OutputDev::drawImage(aState, aRef, aStream, aWidth, aHeight, aColorMap, aInterpolate, aMaskColors,
                                 aInline);
    }
    void drawMaskedImage(GfxState *, Object *, Stream *, int aWidth, int aHeight, GfxImageColorMap *, bool, Stream *,
                         int aMaskWidth, int aMaskHeight, bool, bool) override {
        if (Count(aWidth, aHeight)) Count(aMaskWidth, aMaskHeight);
    }
    void drawSoftMaskedImage(GfxState *, Object *, Stream *, int aWidth, int aHeight, GfxImageColorMap *, bool,
                             Stream *, int aMaskWidth, int aMaskHeight, GfxImageColorMap *, bool) override {
        if (Count(aWidth, aHeight)) Count(aMaskWidth, aMaskHeight);
    }

    // Asked between the operators of a page: stops the walk once refused.
    bool Stop() const { return !fRefusal.isEmpty(); }

private:
    // False once refused.
    bool Count(qint64 aWidth, qint64 aHeight) {
        if (!fRefusal.isEmpty()) return false;
        const qint64 pixels = std::max<qint64>(aWidth, 0) * std::max<qint64>(aHeight, 0);
        fPagePixels += pixels;
        if (pixels > fMaxPixels)
            fRefusal = QStringLiteral("das PDF zeichnet auf Seite %1 ein Bild von %2 × %3 Pixeln, erlaubt sind %4 "
                                      "Millionen Pixel")
                           .arg(fPage)
                           .arg(aWidth)
                           .arg(aHeight)
                           .arg(fMaxPixels / 1'000'000);
        else if (fPagePixels > fMaxPixels)
            fRefusal = QStringLiteral("das PDF zeichnet auf Seite %1 Bilder von zusammen mehr als %2 Millionen Pixeln")
                           .arg(fPage)
                           .arg(fMaxPixels / 1'000'000);
        return fRefusal.isEmpty();
    }

    qint64 fMaxPixels;
    int fPage = 0;
    qint64 fPagePixels = 0;
    QString fRefusal;
};

bool StopWalk(void *aCounter) { return static_cast<ImageCounter *>(aCounter)->Stop(); }

// Annotations are not drawn.
bool NoAnnotation(Annot *, void *) { return false; }

} // namespace

QString PdfDrawRefusal(const QByteArray &aBytes, qint64 aMaxPixels) {
    // the document takes the stream; the bytes stay the caller's
    PDFDoc document(new MemStream(aBytes.constData(), 0, aBytes.size(), Object(objNull)));
    if (!document.isOk()) return QString();
    ImageCounter counter(aMaxPixels);
    for (int page = 1; page <= document.getNumPages() && !counter.Stop(); ++page)
        document.displayPage(&counter, page, 72, 72, 0, false, true, false, &StopWalk, &counter, &NoAnnotation,
                             nullptr);
    return counter.Refusal();
}
