// Content streams through the PDF cleaner's content filter, with the layer
// /H hidden (/V shown): the filter reads them as Poppler reads a page's
// content and either refuses them or takes the hidden sections out, writing
// what Poppler runs. What it makes it reads again unchanged (nothing hidden is
// left, nothing it would cut off), and Poppler runs every operation of it as
// it stands (no operand left over, none skipped, nothing where it would
// stop). Where Poppler draws both within a small budget (a bounded number of
// operations, inline images of at most 256 × 256 pixels), the source page
// with /H hidden and the filtered one without layers, as the program's output
// has none, draw the same pixels and save and restore the graphics state and
// begin and end text objects alike (q/Q and BT/ET as the source's), as far
// as that can be seen: a state saved and restored with nothing recorded
// between changes nothing, nor does the save Poppler makes to show a text
// filled with a pattern (hidden text too, which the copy leaves out; restored
// at the show's end, at the ET or at the end of the content), nor the end of
// a text object none began (Poppler ends one at every ET, a hidden one too),
// nor where a text object left open ends (the copy closes it): the pixels
// show what they do.
// Inline images get data their filters can read (WithImageData), which may
// hold "EI": where the cleaner finds the end of an image, it must be where
// Poppler ends it.
#include "pdfrender/pdfclean.h"
#include "pdfrender/pdfdraw.h"
#include "pdfrender/pdfshown.h"
#include "support/pdfbytes.h"
#include "support/picturebytes.h"

#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <splash/SplashBitmap.h>

#include <poppler-qt6.h>

#include <QByteArray>
#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Records the states saved and restored and the text objects begun and ended.
class TRecorder final : public SplashOutputDev {
public:
    TRecorder() : SplashOutputDev(splashModeRGB8, 4, false, Paper()) {}
    std::string Events;

    // A save made while a text is shown (for a fill with a pattern) is
    // written p, its restore P, wherever that comes.
    void saveState(GfxState *aState) override {
        fSavedInText.push_back(fShowing > 0);
        Events += fShowing > 0 ? 'p' : 'q';
        SplashOutputDev::saveState(aState);
    }
    void restoreState(GfxState *aState) override {
        const bool inText = !fSavedInText.empty() && fSavedInText.back();
        if (!fSavedInText.empty()) fSavedInText.pop_back();
        Events += inText ? 'P' : 'Q';
        SplashOutputDev::restoreState(aState);
    }
    void beginStringOp(GfxState *aState) override {
        ++fShowing;
        SplashOutputDev::beginStringOp(aState);
    }
    void endStringOp(GfxState *aState) override {
        --fShowing;
        SplashOutputDev::endStringOp(aState);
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
    int fShowing = 0;
    std::vector<bool> fSavedInText;
    static SplashColorPtr Paper() {
        static SplashColor white = {0xff, 0xff, 0xff};
        return white;
    }
};

// ---- inline images' data

bool IsSpace(char aChar) { return aChar == 0 || std::strchr("\t\n\f\r ", aChar); }
bool IsDelimiter(char aChar) { return aChar != 0 && std::strchr("()<>[]{}/%", aChar); }
int HexValue(char aChar) {
    if (aChar >= '0' && aChar <= '9') return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f') return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F') return aChar - 'A' + 10;
    return -1;
}

// The name that starts at aAt (a slash) as Poppler's lexer reads it (# and
// two hex digits one character); aAt then after it.
std::string NameAt(std::string_view aText, size_t &aAt) {
    std::string name;
    for (++aAt; aAt < aText.size() && !IsSpace(aText[aAt]) && !IsDelimiter(aText[aAt]); ++aAt) {
        if (aText[aAt] == '#' && aAt + 2 < aText.size() && HexValue(aText[aAt + 1]) >= 0 &&
            HexValue(aText[aAt + 2]) >= 0) {
            name += char(HexValue(aText[aAt + 1]) << 4 | HexValue(aText[aAt + 2]));
            aAt += 2;
        } else {
            name += aText[aAt];
        }
    }
    return name;
}

// The filters the text names that WithImageData writes data for, in order.
std::vector<std::string> FiltersNamed(std::string_view aText) {
    static const std::pair<const char *, const char *> known[] = {
        {"ASCIIHexDecode", "AHx"}, {"AHx", "AHx"}, {"ASCII85Decode", "A85"}, {"A85", "A85"}, {"RunLengthDecode", "RL"},
        {"RL", "RL"}, {"FlateDecode", "Fl"}, {"Fl", "Fl"}, {"DCTDecode", "DCT"}, {"DCT", "DCT"}};
    std::vector<std::string> filters;
    for (size_t at = aText.find('/'); at != std::string_view::npos; at = aText.find('/', at)) {
        const std::string name = NameAt(aText, at);
        for (const auto &[full, filter] : known)
            if (name == full) filters.push_back(filter);
    }
    return filters;
}

std::string HexEncoded(std::string_view aRaw) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : aRaw) {
        out += digits[uint8_t(c) >> 4];
        out += digits[uint8_t(c) & 15];
    }
    return out + '>';
}

std::string A85Encoded(std::string_view aRaw) {
    std::string out;
    for (size_t i = 0; i < aRaw.size(); i += 4) {
        const size_t n = std::min<size_t>(4, aRaw.size() - i);
        uint32_t value = 0;
        for (size_t k = 0; k < 4; ++k) value = value << 8 | (k < n ? uint8_t(aRaw[i + k]) : 0);
        if (n == 4 && value == 0) {
            out += 'z';
            continue;
        }
        char group[5];
        for (int k = 4; k >= 0; --k, value /= 85) group[k] = char('!' + value % 85);
        out.append(group, n + 1);
    }
    return out + "~>";
}

std::string RunLengthEncoded(std::string_view aRaw) {
    std::string out;
    for (size_t i = 0; i < aRaw.size();) {
        size_t run = 1;
        while (i + run < aRaw.size() && run < 128 && aRaw[i + run] == aRaw[i]) ++run;
        if (run > 1) {
            out += char(257 - run);
            out += aRaw[i];
            i += run;
            continue;
        }
        size_t literal = 1;
        while (i + literal < aRaw.size() && literal < 128 &&
               !(i + literal + 1 < aRaw.size() && aRaw[i + literal] == aRaw[i + literal + 1]))
            ++literal;
        out += char(literal - 1);
        out.append(aRaw.substr(i, literal));
        i += literal;
    }
    return out + char(128);
}

std::string FlateEncoded(std::string_view aRaw, int aLevel) {
    uLongf size = compressBound(uLong(aRaw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(aRaw.data()),
              uLong(aRaw.size()), aLevel);
    out.resize(size);
    return out;
}

// A grey JPEG of 8 pixels a row of the bytes, which its comment holds too.
std::string JpegEncoded(std::string_view aRaw, bool aProgressive) {
    QImage image(8, int(std::max<size_t>(1, (aRaw.size() + 7) / 8)), QImage::Format_Grayscale8);
    image.fill(0);
    for (size_t i = 0; i < aRaw.size(); ++i) image.scanLine(int(i / 8))[i % 8] = uchar(aRaw[i]);
    image.setText(QStringLiteral("K"), QString::fromLatin1(aRaw.data(), qsizetype(aRaw.size())));
    return picture_bytes::Encoded(image, "JPEG", aProgressive, 50).toStdString();
}

// The content with data for its inline images that their filters read
// whole: where ID and the one character Poppler skips after it are followed
// by a byte below 128, that byte counts the raw bytes after it, which the
// filters named between the BI before and the ID (the last first) encode in
// its place, so that the data may hold "EI" wherever an encoding lets it
// (raw bytes copied, a stored block, a JPEG's comment). Of the first 16 images.
std::string WithImageData(std::string_view aContent) {
    std::string out;
    size_t from = 0;
    int made = 0;
    for (size_t at = aContent.find("ID"); at != std::string_view::npos && at + 3 < aContent.size() && made < 16;
         at = aContent.find("ID", at)) {
        const uint8_t count = uint8_t(aContent[at + 3]);
        if (count >= 128) {
            at += 2;
            continue;
        }
        const size_t image = aContent.rfind("BI", at);
        const size_t begin = image == std::string_view::npos || image < from ? from : image;
        const size_t raw = at + 4, end = std::min(aContent.size(), raw + count);
        std::string data(aContent.substr(raw, end - raw));
        const std::vector<std::string> filters = FiltersNamed(aContent.substr(begin, at - begin));
        for (auto filter = filters.rbegin(); filter != filters.rend(); ++filter) {
            if (*filter == "AHx") data = HexEncoded(data);
            if (*filter == "A85") data = A85Encoded(data);
            if (*filter == "RL") data = RunLengthEncoded(data);
            if (*filter == "Fl") data = FlateEncoded(data, int(data.size() % 10));
            if (*filter == "DCT") data = JpegEncoded(data, data.size() % 2);
        }
        out.append(aContent.substr(from, at + 3 - from));
        out += data;
        from = at = end;
        ++made;
    }
    out.append(aContent.substr(from));
    return out;
}

// Whether an inline image may be wider or higher than 256 pixels: a number
// above 256 after a name /W, /Width, /H or /Height anywhere. Poppler reads a
// hidden image byte by byte and draws a shown one, each within no budget.
bool MayHoldLargeImages(std::string_view aContent) {
    for (size_t at = aContent.find('/'); at != std::string_view::npos; at = aContent.find('/', at)) {
        const std::string name = NameAt(aContent, at);
        if (name != "W" && name != "Width" && name != "H" && name != "Height") continue;
        size_t value = at;
        for (bool comment = false; value < aContent.size(); ++value) {
            const char c = aContent[value];
            if (comment)
                comment = c != '\r' && c != '\n';
            else if (c == '%')
                comment = true;
            else if (!IsSpace(c))
                break;
        }
        // its whole part, whatever its sign (Poppler skips a minus within a number)
        double whole = 0;
        for (; value < aContent.size() && whole <= 256; ++value) {
            const char c = aContent[value];
            if (c >= '0' && c <= '9')
                whole = whole * 10 + (c - '0');
            else if (c != '-' && c != '+')
                break;
        }
        if (whole > 256) return true;
    }
    return false;
}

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

// The events as far as they can be seen: the saves a text's show makes and
// their restores (the pixels show what they do), the ends of text objects
// none began, then pairs of q and Q with nothing between, also those that
// then stand side by side, and where the content's last text object ends.
std::string Seen(const std::string &aRecorded) {
    std::string seen;
    bool inText = false;
    for (const char event : aRecorded) {
        if (event == 'p' || event == 'P' || (event == ']' && !inText)) continue;
        if (event == '[' || event == ']') inText = event == '[';
        seen += event;
    }
    for (size_t at = seen.find("qQ"); at != std::string::npos; at = seen.find("qQ", at ? at - 1 : 0))
        seen.erase(at, 2);
    // A text object still open at the end: Poppler ends it after the last
    // restores, the copy with an ET before them.
    if (const size_t last = seen.find_last_not_of('Q'); last != std::string::npos && seen[last] == ']')
        seen.erase(last, 1);
    return seen;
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
    drawn.Events = Seen(recorder.Events);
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
    const std::string content = WithImageData(std::string_view(reinterpret_cast<const char *>(data), size));
    const auto hidden = [](const std::string &aName) { return aName == "/H"; };
    std::string filtered;
    try {
        filtered = FilterPdfContent(content, hidden, fonts);
    } catch (const EPdfCopyDiffers &) {
        return 0; // refused: the page is named, never guessed at
    }
    if (FilterPdfContent(filtered, hidden, fonts) != filtered) std::abort();
    if (!PdfContentRunsAsWritten(filtered)) std::abort();
    if (MayHoldLargeImages(content)) return 0;
    const TDrawn source = Draw(PagePdf(QByteArray::fromStdString(content), true));
    const TDrawn copy = Draw(PagePdf(QByteArray::fromStdString(filtered), false));
    if (!source.Whole || !copy.Whole) return 0;
    if (source.Events != copy.Events || source.Pixels != copy.Pixels) std::abort();
    return 0;
}
