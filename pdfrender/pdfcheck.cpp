#include "pdfrender/pdfcheck.h"

#include <Gfx.h>
#include <GfxState.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <XRef.h>

#include <QSize>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace {

qint64 Be32(const unsigned char *aBytes) {
    return qint64(aBytes[0]) << 24 | qint64(aBytes[1]) << 16 | qint64(aBytes[2]) << 8 | qint64(aBytes[3]);
}

// The size a JPEG 2000 image's own data claims (its file header's, else its
// codestream's), which its decoder sets up whatever the image's dictionary
// says; empty for any other image or when its first bytes do not tell. (POPPLER.md)
QSize JpxClaimedSize(Stream *aStream) {
    if (!aStream || aStream->getKind() != strJPX || !aStream->getNextStream()) return QSize();
    Stream *raw = aStream->getNextStream();
    unsigned char head[65536];
    raw->reset();
    const int count = raw->doGetChars(int(sizeof head), head);
    raw->close();
    const auto clamp = [](qint64 aValue) { return int(std::clamp<qint64>(aValue, 0, std::numeric_limits<int>::max())); };
    // a JP2 file: the image header box gives height and width
    for (int i = 0; i + 12 <= count; ++i)
        if (std::memcmp(head + i, "ihdr", 4) == 0) return QSize(clamp(Be32(head + i + 8)), clamp(Be32(head + i + 4)));
    // a codestream: its size marker follows its start marker
    for (int i = 0; i + 4 + 22 <= count; ++i)
        if (head[i] == 0xFF && head[i + 1] == 0x4F && head[i + 2] == 0xFF && head[i + 3] == 0x51) {
            const unsigned char *siz = head + i + 4 + 4; // after its length and capabilities
            return QSize(clamp(Be32(siz) - Be32(siz + 8)), clamp(Be32(siz + 4) - Be32(siz + 12)));
        }
    return QSize();
}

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

namespace {
// Whether the stream's filters end in JPEG 2000.
bool IsJpx(const Object &aStream) {
    const Object filter = aStream.streamGetDict()->lookup("Filter");
    if (filter.isName("JPXDecode")) return true;
    if (!filter.isArray() || filter.arrayGetLength() < 1) return false;
    return filter.arrayGet(filter.arrayGetLength() - 1).isName("JPXDecode");
}

// Why the document holds a JPEG 2000 image too large to be decoded, by the
// size its own data claims (its decoder sets that up as soon as the image is
// looked at, before it is drawn); empty when it holds none. (POPPLER.md)
QString JpxRefusal(PDFDoc &aDocument, qint64 aMaxPixels) {
    XRef *xref = aDocument.getXRef();
    for (int number = 0; number < xref->getNumObjects(); ++number) {
        const XRefEntry *entry = xref->getEntry(number, false);
        if (!entry || entry->type == xrefEntryFree) continue;
        const Object object = xref->fetch(number, entry->type == xrefEntryCompressed ? 0 : entry->gen);
        if (!object.isStream() || !IsJpx(object)) continue;
        const QSize claimed = JpxClaimedSize(object.getStream());
        if (qint64(claimed.width()) * claimed.height() > aMaxPixels)
            return QStringLiteral("das PDF enthält ein Bild im Format JPEG 2000 von %1 × %2 Pixeln, erlaubt sind %3 "
                                  "Millionen Pixel")
                .arg(claimed.width())
                .arg(claimed.height())
                .arg(aMaxPixels / 1'000'000);
    }
    return QString();
}

// Pages' resources with only the names their drawing may use: Poppler makes
// every font of a page's resources as it starts to draw the page, used or
// not, and reads every kind of resource anew for each page. (POPPLER.md)
class TResourcesKept {
public:
    explicit TResourcesKept(XRef *aXref) : fXref(aXref) {}

    // The page's resources keep of each kind the entries of those names.
    void Keep(Page &aPage, const std::vector<std::string> &aNames) {
        Object *resources = aPage.getResourceDictObject();
        if (!resources || !resources->isDict()) return;
        Dict *copy = resources->getDict()->copy(fXref);
        for (const char *kind : {"Font", "XObject", "ExtGState", "ColorSpace", "Pattern", "Shading", "Properties"}) {
            const Object &entry = copy->lookupNF(kind);
            const Object &all = entry.isRef() ? Fetched(entry.getRef()) : entry;
            if (!all.isDict()) continue;
            auto *kept = new Dict(fXref);
            for (const std::string &name : aNames) {
                const Object &value = all.dictLookupNF(name.c_str());
                if (!value.isNull()) kept->add(name.c_str(), value.copy());
            }
            copy->set(kind, Object(kept));
        }
        *resources = Object(copy);
    }

private:
    // An object read once for all pages.
    const Object &Fetched(Ref aRef) {
        const auto known = fFetched.find(aRef);
        if (known != fFetched.end()) return known->second;
        return fFetched.emplace(aRef, fXref->fetch(aRef)).first->second;
    }

    XRef *fXref;
    std::map<Ref, Object> fFetched;
};
} // namespace

QString PdfDrawRefusal(const QByteArray &aBytes, qint64 aMaxPixels,
                       const QList<std::optional<std::vector<std::string>>> &aPageNames) {
    // the document takes the stream; the bytes stay the caller's
    PDFDoc document(new MemStream(aBytes.constData(), 0, aBytes.size(), Object(objNull)));
    if (!document.isOk()) return QString();
    if (const QString jpx = JpxRefusal(document, aMaxPixels); !jpx.isEmpty()) return jpx;
    ImageCounter counter(aMaxPixels);
    TResourcesKept kept(document.getXRef());
    for (int page = 1; page <= document.getNumPages() && !counter.Stop(); ++page) {
        if (page <= aPageNames.size() && aPageNames[page - 1])
            if (Page *shown = document.getPage(page)) kept.Keep(*shown, *aPageNames[page - 1]);
        document.displayPage(&counter, page, 72, 72, 0, false, true, false, &StopWalk, &counter, &NoAnnotation,
                             nullptr);
    }
    return counter.Refusal();
}
