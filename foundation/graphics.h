#pragma once
// Small drawing routines on the canvas: diagonal crosses, lines with their end
// pixel, the geometry of borders drawn with wide pens, a rectangle whose sides
// can be hidden one by one, and the rotation of a recorded drawing.

#include "foundation/canvas.h"
#include "foundation/color.h"
#include "foundation/metafile.h"

#include <QtGlobal>

int IfThenInt(bool condition, int ifTrue, int ifFalse);

// The sides of a rectangle; as a set, left 1, top 2, right 4, bottom 8.
enum class TjxSide : int { Left = 0, Top = 1, Right = 2, Bottom = 3 };

class TjxSides {
public:
    constexpr TjxSides() = default;
    constexpr explicit TjxSides(quint8 bits) : fBits(bits & 0x0F) {}
    constexpr quint8 Bits() const { return fBits; }
    constexpr bool Contains(TjxSide side) const { return fBits & (1u << int(side)); }
    constexpr bool IsEmpty() const { return fBits == 0; }
    constexpr void Include(TjxSide side) { fBits = quint8(fBits | (1u << int(side))); }
    static constexpr TjxSides All() { return TjxSides(0x0F); }
    friend constexpr bool operator==(TjxSides, TjxSides) = default;

private:
    quint8 fBits = 0;
};

TjxSides SidesFromBooleans(bool left, bool top, bool right, bool bottom);

// Lines from the top-left to the bottom-right and from the top-right to the
// bottom-left corner with the current pen (each without its end pixel).
void DrawDiagonalCross(TCanvas &canvas, const TRect &rect);
// A line with the current pen, and its end pixel in the pen colour.
void DrawLineWithEndPixel(TCanvas &canvas, int x1, int y1, int x2, int y2);

struct TjxCanvasRectangle {
    // Outer boundary of a border drawn with a pen of the given width.
    static TRect OuterRect(const TRect &rect, int penWidth);
    // Inner boundary of that border.
    static TRect InnerRect(const TRect &rect, int penWidth);
    // The strip of one side's border, to be over-painted with a pen of width
    // overPaintPenWidth; a side value outside the four raises.
    static TRect GetBorderRect(const TRect &rect, int penWidth, int overPaintPenWidth, TjxSide aSide);
    // A filled rectangle whose border shows only on the given sides; thick
    // uses even pen widths of at least 2 and wider over-painting. The canvas's
    // pen and brush are restored afterwards.
    static void Rectangle(TCanvas &canvas, const TRect &rect, TjxSides shownSides, bool thick);
};

// The source rotated by whole degrees counter-clockwise (as seen on the screen)
// about its origin, into the destination, which keeps the source's frame.
// Content turned outside the frame is kept and shows when the drawing is played.
void RotateMetafileInto(const TMetafile &source, TMetafile &destination, int angle);
void RotateMetafile(TMetafile &metafile, int angle);
