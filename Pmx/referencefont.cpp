/*
 * Measures and lays out text in whole-number glyph advances at one fixed pixel size, kReferenceEm,
 * whatever size the caller's font has. A font is first reduced to its reference form, which is the
 * key of a cache kept for the whole run; on a miss, the constructor reads the metrics from the
 * font's own tables, or takes Qt's values where a table is too short. Measuring and layout then
 * map text to glyph indexes and add up the same rounded advances, so their widths agree. A font
 * change empties the cache and raises the generation.
 */
#include "Pmx/referencefont.h"

#include "foundation/convert.h"
#include "foundation/programstate.h"

#include <QHash>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <memory>

namespace {
// Fonts that differ only in size, kerning, hinting preference or line decoration become equal here
// and share one cache entry. Applying it twice changes nothing, which the constructor relies on
// when it gets an already reduced font.
QFont ReferenceQFont(const QFont &font) {
    QFont f(font);
    f.setPixelSize(kReferenceEm);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setUnderline(false);
    f.setStrikeOut(false);
    f.setOverline(false);
    return f;
}

// Does no bounds check: the caller must have made sure that the table holds offset + 2 bytes.
quint16 BigEndian16(const QByteArray &table, int offset) {
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(table.constData()) + offset);
}

qint16 SignedBigEndian16(const QByteArray &table, int offset) { return qint16(BigEndian16(table, offset)); }

int ScaleToEm(double designUnits, double unitsPerEm) {
    return int(RoundHalfEven(designUnits * kReferenceEm / unitsPerEm));
}

int Clamp(qint64 value) { return int(std::clamp<qint64>(value, INT_MIN, INT_MAX)); }
} // namespace

namespace {
struct TFontCache {
    // Keyed by the font at the reference size: fonts compare equal (and hash
    // alike) exactly when all their settings are equal.
    QHash<QFont, std::shared_ptr<const TReferenceFont>> fonts;
    int generation = 0;
    // Counts the existing TReferenceFont objects, including those dropped from the cache but still
    // held through Shared.
    int live = 0;
    // The font asked for last and its answer: texts are mostly measured and
    // laid out in the same font one after the other.
    QFont lastAsked;
    std::shared_ptr<const TReferenceFont> lastFound;
};

// Kept for the whole run (never freed, so no font it holds outlives the font
// system at exit).
TFontCache &Cache() {
    static auto *cache = new TFontCache;
    return *cache;
}

// The returned reference is to lastFound itself, so the next call with another font changes what
// it refers to. Shared copies the pointer and keeps the object alive; For hands out the bare
// object, which the cache holds only until FontsChanged.
const std::shared_ptr<const TReferenceFont> &Entry(const QFont &font) {
    TFontCache &c = Cache();
    if (c.lastFound && font == c.lastAsked) return c.lastFound;
    const QFont reference = ReferenceQFont(font);
    std::shared_ptr<const TReferenceFont> &entry = c.fonts[reference];
    // A new key starts with a null pointer, which marks it as not yet built. The constructor
    // touches only the live count, not the hash, so the reference to the entry stays valid
    // meanwhile.
    if (!entry) entry = std::make_shared<const TReferenceFont>(reference);
    c.lastAsked = font;
    c.lastFound = entry;
    return c.lastFound;
}
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset(&TReferenceFont::FontsChanged);
} // namespace

const TReferenceFont &TReferenceFont::For(const QFont &font) { return *Entry(font); }

std::shared_ptr<const TReferenceFont> TReferenceFont::Shared(const QFont &font) { return Entry(font); }

void TReferenceFont::FontsChanged() {
    TFontCache &c = Cache();
    // Emptying lastFound is enough to switch off the shortcut in Entry, which tests it before
    // lastAsked.
    c.lastFound.reset();
    c.fonts.clear();
    ++c.generation;
}

int TReferenceFont::Generation() { return Cache().generation; }

int TReferenceFont::LiveCount() { return Cache().live; }

TReferenceFont::~TReferenceFont() { --Cache().live; }

TReferenceFont::TReferenceFont(const QFont &font) : fRaw(QRawFont::fromFont(ReferenceQFont(font))) {
    ++Cache().live;
    // An invalid font stops here, after being counted, so the destructor's decrement still
    // balances. Its text widths are 0.
    if (!fRaw.isValid()) return;
    const QByteArray head = fRaw.fontTable("head");
    double unitsPerEm = head.size() >= 20 ? BigEndian16(head, 18) : fRaw.unitsPerEm();
    if (unitsPerEm <= 0) unitsPerEm = fRaw.unitsPerEm();
    if (unitsPerEm <= 0) return;

    const QByteArray os2 = fRaw.fontTable("OS/2");
    // The last field read starts at byte 76 and takes two bytes, hence the 78. The ascent must
    // come first, since the line positions below are measured from the top of the text: with
    // ascent 900 and a strike-out 250 above the baseline, the top is 650.
    if (os2.size() >= 78) {
        fAscent = ScaleToEm(BigEndian16(os2, 74), unitsPerEm);
        fDescent = ScaleToEm(BigEndian16(os2, 76), unitsPerEm);
        fStrikeOutHeight = ScaleToEm(SignedBigEndian16(os2, 26), unitsPerEm);
        fStrikeOutTop = fAscent - ScaleToEm(SignedBigEndian16(os2, 28), unitsPerEm);
    } else {
        fAscent = int(RoundHalfEven(fRaw.ascent()));
        fDescent = int(RoundHalfEven(fRaw.descent()));
        fStrikeOutHeight = int(RoundHalfEven(fRaw.lineThickness()));
        fStrikeOutTop = fAscent - int(RoundHalfEven(fRaw.ascent() / 3));
    }
    const QByteArray post = fRaw.fontTable("post");
    if (post.size() >= 12) {
        // The table counts upwards from the baseline, so it is subtracted: ascent 900 and position
        // -100 give 1000. Qt's underlinePosition counts downwards and is therefore added in the
        // other branch.
        fUnderlineTop = fAscent - ScaleToEm(SignedBigEndian16(post, 8), unitsPerEm);
        fUnderlineHeight = ScaleToEm(SignedBigEndian16(post, 10), unitsPerEm);
    } else {
        fUnderlineTop = fAscent + int(RoundHalfEven(fRaw.underlinePosition()));
        fUnderlineHeight = int(RoundHalfEven(fRaw.lineThickness()));
    }
    // Thin lines can round to 0 and the table values are signed, so both heights are held to at
    // least 1.
    fUnderlineHeight = std::max(fUnderlineHeight, 1);
    fStrikeOutHeight = std::max(fStrikeOutHeight, 1);

    const QByteArray hhea = fRaw.fontTable("hhea");
    const QByteArray hmtx = fRaw.fontTable("hmtx");
    if (hhea.size() >= 36) {
        // Each entry takes 4 bytes, the advance being the first two. The count is limited to what
        // the table really holds, so a short one is not read past its end.
        const int metrics = std::min<int>(BigEndian16(hhea, 34), int(hmtx.size() / 4));
        fAdvances.reserve(size_t(metrics));
        for (int i = 0; i < metrics; ++i) fAdvances.push_back(ScaleToEm(BigEndian16(hmtx, 4 * i), unitsPerEm));
    }
}

int TReferenceFont::Advance(quint32 glyph) const {
    // Glyphs past the table share the last advance: with 3 entries, glyph 7 uses entry 2.
    if (!fAdvances.empty()) return fAdvances[std::min<size_t>(glyph, fAdvances.size() - 1)];
    // A font without metrics tables: its scaled design advance, rounded.
    const QList<QPointF> advances = fRaw.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
    return advances.isEmpty() ? 0 : int(RoundHalfEven(advances.first().x()));
}

// The buffer must have room for one glyph per UTF-16 unit. The result can be smaller, as a
// surrogate pair yields one glyph, and is 0 on failure.
int TReferenceFont::GlyphIndexes(QStringView text, quint32 *out) const {
    int count = int(text.size());
    return fRaw.glyphIndexesForChars(text.data(), int(text.size()), out, &count) ? count : 0;
}

void TReferenceFont::AppendGlyphs(QStringView text, QList<quint32> &glyphs) const {
    const qsizetype start = glyphs.size();
    // Grows to the upper limit, then trims to the glyphs written: 5 old glyphs and 4 units with
    // one surrogate pair go to 9, then 8.
    glyphs.resize(start + text.size());
    glyphs.resize(start + GlyphIndexes(text, glyphs.data() + start));
}

int TReferenceFont::TextWidth(QStringView text) const {
    if (text.isEmpty() || !fRaw.isValid()) return 0;
    QVarLengthArray<quint32, 64> glyphs(text.size());
    const int count = GlyphIndexes(text, glyphs.data());
    qint64 width = 0;
    for (int i = 0; i < count; ++i) width += Advance(glyphs[i]);
    return Clamp(width);
}

int TReferenceFont::ScaledTextWidth(QStringView text, double factor) const {
    if (text.isEmpty() || !fRaw.isValid()) return 0;
    QVarLengthArray<quint32, 64> glyphs(text.size());
    const int count = GlyphIndexes(text, glyphs.data());
    double width = 0;
    // Rounds per glyph, not the total: three advances of 3 at factor 0.4 give 1 + 1 + 1 = 3, while
    // 9 * 0.4 would round to 4.
    for (int i = 0; i < count; ++i) width += RoundHalfEven(Advance(glyphs[i]) * factor);
    // The limit is applied while still a double, because converting an out-of-range double to an
    // integer is undefined.
    return Clamp(qint64(std::clamp(width, double(INT_MIN), double(INT_MAX))));
}

// Appends to both lists and leaves earlier entries alone, so several runs can be collected in
// them. The coordinates x and y mark the top left of the text; the positions lie on the baseline,
// fAscent lower.
int TReferenceFont::Layout(QStringView text, int x, int y, QList<quint32> &glyphs, QList<QPointF> &positions) const {
    if (text.isEmpty() || !fRaw.isValid()) return 0;
    // The lists grow by the whole text at once (and at least double when they
    // must move, as one character at a time is appended by some callers).
    const qsizetype start = glyphs.size(), chars = text.size();
    if (glyphs.capacity() < start + chars) glyphs.reserve(std::max(start + chars, 2 * start));
    AppendGlyphs(text, glyphs);
    // Counted from the list, since there may be fewer glyphs than characters.
    const qsizetype n = glyphs.size() - start;
    if (positions.capacity() < positions.size() + n) positions.reserve(std::max(positions.size() + n, 2 * positions.size()));
    const qsizetype at = positions.size();
    positions.resize(at + n);
    QPointF *out = positions.data() + at;
    const quint32 *indexes = glyphs.constData() + start;
    const double top = double(y) + fAscent;
    qint64 pen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // The pen is 64 bits wide, so x + pen can't overflow an int on very long text; only the
        // returned width is clamped.
        out[i] = QPointF(double(x + pen), top);
        pen += Advance(indexes[i]);
    }
    return Clamp(pen);
}
