// Content streams through the PDF cleaner's content filter, with the layer
// /H hidden (/V shown): the filter reads them as Poppler reads a page's
// content and either refuses them or takes the hidden sections out. What it
// makes it reads again unchanged (nothing hidden is left, nothing it would cut
// off). Where Poppler draws both within a small budget (content without
// inline images, a bounded number of operations), the source page with /H
// hidden and the filtered one without layers, as the program's output has
// none, draw the same pixels and save and restore the graphics state and
// begin and end text objects alike (q/Q and BT/ET as the source's).
#include "pdfrender/pdfclean.h"
#include "pdfrender/pdfdraw.h"
#include "pdfrender/pdfshown.h"
#include "support/pdfbytes.h"

#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <splash/SplashBitmap.h>

#include <poppler-qt6.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Records the states saved and restored and the text objects begun and ended.
class TRecorder final : public SplashOutputDev {
public:
    TRecorder() : SplashOutputDev(splashModeRGB8, 4, false, Paper()) {}
    std::string Events;

    void saveState(GfxState *aState) override {
        Events += 'q';
        SplashOutputDev::saveState(aState);
    }
    void restoreState(GfxState *aState) override {
        Events += 'Q';
        SplashOutputDev::restoreState(aState);
    }
    void beginTextObject(GfxState *aState) override {
        Events += '[';
        SplashOutputDev::beginTextObject(aState);
    }
    void endTextObject(GfxState *aState) override {
        Events += ']';
        SplashOutputDev::endTextObject(aState);
    }

private:
    static SplashColorPtr Paper() {
        static SplashColor white = {0xff, 0xff, 0xff};
        return white;
    }
};

// A page of 40 × 40 points drawing aContent, with the font /F1 and the layers
// /H and /V, with /H off where aLayers (the source), none hidden else (the
// copy, as the program's output has no layers).
QByteArray PagePdf(const QByteArray &aContent, bool aLayers) {
    return pdf_bytes::PdfOfObjects(
        {aLayers ? "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R 6 0 R] /D << /OFF [5 0 R] >> >> >>"
                 : "<< /Type /Catalog /Pages 2 0 R >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 40] /Resources << /Font << /F1 7 0 R >> /Properties << /H 5 "
         "0 R /V 6 0 R >> >> /Contents 4 0 R >>",
         pdf_bytes::Stream("", aContent), "<< /Type /OCG /Name (H) >>", "<< /Type /OCG /Name (V) >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}

// Poppler asks between operations; past the budget the drawing stops and is not compared.
struct TBudget {
    int Checks = 0;
    bool Spent = false;
};

bool Stop(void *aBudget) {
    auto *budget = static_cast<TBudget *>(aBudget);
    budget->Spent = budget->Spent || ++budget->Checks > 300;
    return budget->Spent;
}

struct TDrawn {
    std::string Events;
    std::string Pixels;
    bool Whole = false;
};

TDrawn Draw(const QByteArray &aPdf) {
    TDrawn drawn;
    PDFDoc document(new MemStream(aPdf.constData(), 0, aPdf.size(), Object(objNull)));
    if (!document.isOk()) return drawn;
    TRecorder recorder;
    recorder.startDoc(&document);
    TBudget budget;
    document.displayPage(&recorder, 1, 72, 72, 0, false, false, false, &Stop, &budget);
    SplashBitmap *bitmap = recorder.getBitmap();
    if (budget.Spent || !bitmap) return drawn;
    drawn.Events = recorder.Events;
    drawn.Pixels.assign(reinterpret_cast<const char *>(bitmap->getDataPtr()),
                        size_t(bitmap->getRowSize()) * size_t(bitmap->getHeight()));
    drawn.Whole = true;
    return drawn;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Poppler's global parameters, set up by a document of its own that lives on
    static const QByteArray page = PagePdf("0 g", false);
    static const std::unique_ptr<Poppler::Document> poppler = OpenPdfForDrawing(page);
    // /F1 as Poppler makes it, for the moves of hidden text
    static const TPdfShown shown(page);
    static const std::vector<TPdfNamedFont> fonts{{"/F1", shown.Font(QPDFObjGen(7, 0), std::string())}};
    if (size > 4096) return 0;
    const std::string content(reinterpret_cast<const char *>(data), size);
    const auto hidden = [](const std::string &aName) { return aName == "/H"; };
    std::string filtered;
    try {
        filtered = FilterPdfContent(content, hidden, fonts);
    } catch (const EPdfCopyDiffers &) {
        return 0; // refused: the page is named, never guessed at
    }
    if (FilterPdfContent(filtered, hidden, fonts) != filtered) std::abort();
    if (content.find("ID") != std::string::npos) return 0;
    const TDrawn source = Draw(PagePdf(QByteArray::fromStdString(content), true));
    const TDrawn copy = Draw(PagePdf(QByteArray::fromStdString(filtered), false));
    if (!source.Whole || !copy.Whole) return 0;
    if (source.Events != copy.Events || source.Pixels != copy.Pixels) std::abort();
    return 0;
}
