/*
 * Answers questions about a PDF held in memory by asking Poppler: page boxes, whether optional
 * content shows, and how far text advances. TPdfShown opens the document once, and its queries
 * give a neutral answer (no pages, no font, visible) when it did not open. Font builds a GfxFont
 * from the document's cross-reference table and wraps it in a TPdfShownFont, whose Move then
 * measures strings code by code.
 */
#include "pdfrender/pdfshown.h"

#include <Catalog.h>
#include <GfxFont.h>
#include <OptionalContent.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Parser.h>
#include <Stream.h>
#include <XRef.h>

TPdfShownFont::TPdfShownFont(std::unique_ptr<GfxFont> aFont) : fFont(std::move(aFont)) {}

TPdfShownFont::~TPdfShownFont() = default;

bool TPdfShownFont::Vertical() const { return fFont->getWMode() != 0; }

std::optional<TPdfShownMove> TPdfShownFont::Move(std::string_view aCodes, const TPdfShownText &aText) const {
    TPdfShownMove move;
    const bool vertical = Vertical();
    const char *p = aCodes.data();
    int length = int(aCodes.size());
    while (length > 0) {
        CharCode code;
        const Unicode *unicode = nullptr;
        int unicodeLength = 0;
        double dx = 0, dy = 0, ox = 0, oy = 0;
        const int n = fFont->getNextChar(p, length, &code, &unicode, &unicodeLength, &dx, &dy, &ox, &oy);
        // A count below 1 would not shorten the string, so the loop would never end; the part
        // already measured is dropped too.
        if (n < 1) return std::nullopt;
        // A two-byte code of value 32 is no space here: word spacing goes by the single byte.
        const bool space = n == 1 && *p == ' ';
        if (vertical) {
            dx *= aText.Size;
            // Scaling is left out when vertical: dy -1 at size 10 with character spacing 2 moves
            // -8.
            dy = dy * aText.Size + aText.CharSpace;
            if (space) dy += aText.WordSpace;
        } else {
            // The spacings are added before the scaling so that it applies to them too: width 0.5,
            // size 12, spacings 1 and 2 and scaling 0.5 give (6 + 1 + 2) * 0.5 = 4.5 for a space.
            dx = dx * aText.Size + aText.CharSpace;
            if (space) dx += aText.WordSpace;
            dx *= aText.Scaling;
            dy *= aText.Size;
        }
        move.X += dx;
        move.Y += dy;
        move.Codes = true;
        move.Spaces = move.Spaces || space;
        p += n;
        length -= n;
    }
    // An empty string ends here with a zero move and Codes false, unlike the nullopt of an
    // unreadable one.
    return move;
}

TPdfShown::TPdfShown(QByteArrayView aBytes)
    // the document takes the stream; the bytes stay the caller's
    : fDocument(std::make_unique<PDFDoc>(
          new MemStream(aBytes.data(), 0, Goffset(aBytes.size()), Object(objNull)))) {}

TPdfShown::~TPdfShown() = default;

bool TPdfShown::Valid() const { return fDocument->isOk(); }

int TPdfShown::PageCount() const { return Valid() ? fDocument->getNumPages() : 0; }

std::optional<TPdfShownBox> TPdfShown::Box(int aPage) const {
    if (aPage < 0 || aPage >= PageCount()) return std::nullopt;
    // Poppler counts pages from 1.
    Page *page = fDocument->getPage(aPage + 1);
    if (!page) return std::nullopt;
    const PDFRectangle *crop = page->getCropBox();
    // Poppler keeps any turn in 0..359 and draws those that are no quarter turn unturned
    const int rotate = page->getRotate();
    return TPdfShownBox{crop->x1, crop->y1, crop->x2, crop->y2, rotate % 90 == 0 ? rotate : 0};
}

bool TPdfShown::HasOptionalContent() const { return Valid() && fDocument->getCatalog()->getOptContentConfig(); }

std::shared_ptr<const TPdfShownFont> TPdfShown::Font(QPDFObjGen aObject, const std::string &aDictionary) const {
    if (!Valid()) return nullptr;
    XRef *xref = fDocument->getXRef();
    // A dictionary given as text has no object number of its own, so the reference stays invalid
    // for it.
    Ref reference = Ref::INVALID();
    Object dictionary;
    if (aDictionary.empty()) {
        reference = Ref{aObject.getObj(), aObject.getGen()};
        dictionary = xref->fetch(reference);
    } else {
        // the parser's lexer takes the stream; the text stays ours
        Parser parser(xref, new MemStream(aDictionary.data(), 0, Goffset(aDictionary.size()), Object(objNull)), false);
        dictionary = parser.getObj();
    }
    if (!dictionary.isDict()) return nullptr;
    std::unique_ptr<GfxFont> font = GfxFont::makeFont(xref, "F", reference, dictionary.getDict());
    if (!font || !font->isOk()) return nullptr;
    return std::make_shared<TPdfShownFont>(std::move(font));
}

bool TPdfShown::Visible(int aNumber, int aGeneration) const {
    if (!Valid()) return true;
    OCGs *groups = fDocument->getCatalog()->getOptContentConfig();
    if (!groups) return true;
    // Number in the high half, generation in the low: 12 and 1 give 12 * 2^32 + 1. The unsigned
    // cast keeps a negative generation from spreading its sign over the number.
    const qint64 key = qint64(aNumber) << 32 | quint32(aGeneration);
    if (const auto known = fVisible.find(key); known != fVisible.end()) return known->second;
    const Object reference(Ref{aNumber, aGeneration});
    const bool visible = groups->optContentIsVisible(&reference);
    // The first answer holds for the life of this object, so a later change of a group's state
    // would not be seen.
    fVisible.emplace(key, visible);
    return visible;
}
