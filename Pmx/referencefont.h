#pragma once
// Text metrics at the reference size of scaled text: 200 points in a fixed
// 96-dpi frame, an em of 267 pixels. Text is measured the way the classic
// canvas measures it, independent of the screen:
//  - every glyph advances by its design advance scaled to the em and rounded
//    to whole pixels (halves to even), without kerning or other shaping;
//  - the cell height is the font's OS/2 winAscent plus winDescent, each scaled
//    to the em and rounded; the baseline lies winAscent below the cell top;
//  - underline and strike-out are bars at the font's own positions and sizes.
// Characters map to glyphs through the font's own character map; a character
// the font lacks shows the font's missing-glyph mark.

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

constexpr int kReferenceDpi = 96;
constexpr int kReferencePoints = 200;
// 200 points at 96 dpi, rounded as the classic canvas rounds it.
constexpr int kReferenceEm = 267;

class TReferenceFont {
public:
    // The metrics of the font's family, weight, slant, pitch and quality; its
    // size, underline and strike-out do not matter. Fonts are kept for reuse
    // until the program's fonts change; the reference is for the moment (until
    // FontsChanged), Shared is for holding a font longer.
    static const TReferenceFont &For(const QFont &font);
    static std::shared_ptr<const TReferenceFont> Shared(const QFont &font);
    // To be called when fonts were added to or removed from the program: later
    // look-ups choose their fonts anew, and the fonts chosen before are freed
    // once no holder of Shared uses them. Generation() counts these calls.
    static void FontsChanged();
    static int Generation();
    // The number of reference fonts in memory.
    static int LiveCount();

    const QRawFont &RawFont() const { return fRaw; }
    int Ascent() const { return fAscent; }
    int Height() const { return fAscent + fDescent; }
    // Top edge (from the cell's top) and thickness of the underline and strike-out bars.
    int UnderlineTop() const { return fUnderlineTop; }
    int UnderlineHeight() const { return fUnderlineHeight; }
    int StrikeOutTop() const { return fStrikeOutTop; }
    int StrikeOutHeight() const { return fStrikeOutHeight; }
    int TextWidth(QStringView text) const;
    // The width at another size, `factor` times the reference size: each
    // glyph's advance scaled and rounded to whole pixels, as the classic canvas
    // measures a font of that size.
    int ScaledTextWidth(QStringView text, double factor) const;
    // Appends the text's glyphs and their pen positions, the cell's top-left
    // corner at (x, y); returns the advance of the whole text.
    int Layout(QStringView text, int x, int y, QList<quint32> &glyphs, QList<QPointF> &positions) const;

    explicit TReferenceFont(const QFont &font);
    ~TReferenceFont();
    TReferenceFont(const TReferenceFont &) = delete;
    TReferenceFont &operator=(const TReferenceFont &) = delete;

private:
    int Advance(quint32 glyph) const;
    // Writes the glyphs of the characters to out (room for one per character); their count.
    int GlyphIndexes(QStringView text, quint32 *out) const;
    // Appends the glyphs of the characters (what QRawFont::glyphIndexesForString gives).
    void AppendGlyphs(QStringView text, QList<quint32> &glyphs) const;

    QRawFont fRaw;
    int fAscent = 0;
    int fDescent = 0;
    int fUnderlineTop = 0;
    int fUnderlineHeight = 1;
    int fStrikeOutTop = 0;
    int fStrikeOutHeight = 1;
    // Rounded advances by glyph number; glyphs past the end take the last one.
    std::vector<int> fAdvances;
};
