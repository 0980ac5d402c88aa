/*
 * Draws simple shapes on a canvas and turns recorded drawings. A rectangle with hidden sides is
 * painted whole first, then the border of each hidden side is covered by a strip in the brush
 * colour. The strips are computed from the inner and outer edges of the pen's border, so all three
 * geometry functions must agree on how a wide pen lies around its line. Rotation wraps the source
 * in a new metafile that plays it under a turned transform.
 */
#include "foundation/graphics.h"

#include "foundation/exceptions.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

int IfThenInt(bool condition, int ifTrue, int ifFalse) { return condition ? ifTrue : ifFalse; }

// Top and bottom alone give the bits 2 + 8 = 10.
TjxSides SidesFromBooleans(bool left, bool top, bool right, bool bottom) {
    TjxSides sides;
    if (left) sides.Include(TjxSide::Left);
    if (top) sides.Include(TjxSide::Top);
    if (right) sides.Include(TjxSide::Right);
    if (bottom) sides.Include(TjxSide::Bottom);
    return sides;
}

void DrawDiagonalCross(TCanvas &canvas, const TRect &rect) {
    canvas.MoveTo(rect.Left, rect.Top);
    canvas.LineTo(rect.Right, rect.Bottom);
    canvas.MoveTo(rect.Right, rect.Top);
    canvas.LineTo(rect.Left, rect.Bottom);
}

void DrawLineWithEndPixel(TCanvas &canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
    // LineTo stops short of its end point, so that pixel is set here; a line of no length still
    // gives one dot.
    canvas.SetPixel(x2, y2, canvas.Pen.Color);
}

// Left 10 and Right 20 with pen 4 give 8 and 21, the right edge being exclusive. Width 0 returns
// early, as the formula would make the rectangle a pixel too small.
TRect TjxCanvasRectangle::OuterRect(const TRect &rect, int penWidth) {
    if (penWidth == 0 || penWidth == 1) return rect;
    const int h = penWidth / 2;
    TRect r;
    r.Left = rect.Left - h;
    r.Top = rect.Top - h;
    r.Right = r.Left + rect.Width() + penWidth - 1;
    r.Bottom = r.Top + rect.Height() + penWidth - 1;
    return r;
}

// Left 10 and Right 20 with pen 4 give 12 and 17: the left border covers columns 8 to 11, the
// right one 17 to 20.
TRect TjxCanvasRectangle::InnerRect(const TRect &rect, int penWidth) {
    if (penWidth == 0) return rect;
    const int h = (penWidth + 1) / 2;
    TRect r;
    r.Left = rect.Left + h;
    r.Top = rect.Top + h;
    r.Right = r.Left + rect.Width() - penWidth - 1;
    r.Bottom = r.Top + rect.Height() - penWidth - 1;
    return r;
}

TRect TjxCanvasRectangle::GetBorderRect(const TRect &rect, int penWidth, int overPaintPenWidth, TjxSide aSide) {
    const TRect i = InnerRect(rect, penWidth);
    const TRect o = OuterRect(rect, penWidth);
    // The over-painting pen reaches d pixels before its line and c after it, so the strip is inset
    // by these. In the example with pen 4, a pen of 2 gives d = 1 and c = 0: the left strip runs
    // from 9 to 12 and paints exactly columns 8 to 11.
    const int d = overPaintPenWidth / 2;
    const int c = (overPaintPenWidth - 1) / 2;
    switch (aSide) {
    case TjxSide::Left: return TRect(o.Left + d, i.Top + d, i.Left - c, i.Bottom + c);
    case TjxSide::Top: return TRect(i.Left + d, o.Top + d, i.Right + c, i.Top - c);
    case TjxSide::Right: return TRect(i.Right + d, i.Top + d, o.Right + c, i.Bottom + c);
    case TjxSide::Bottom: return TRect(i.Left + d, i.Bottom + d, i.Right + c, o.Bottom - c);
    }
    RaiseCaseNotHandled(QStringLiteral("TjxCanvasRectangle.GetBorderRect"), QStringLiteral("aSide"));
}

void TjxCanvasRectangle::Rectangle(TCanvas &canvas, const TRect &rect, TjxSides shownSides, bool thick) {
    struct Restore {
        TCanvas &canvas;
        TPen pen;
        TBrush brush;
        // Runs on every way out, including the early return and a raise from GetBorderRect.
        ~Restore() {
            canvas.Pen = pen;
            canvas.Brush = brush;
        }
    } restore{canvas, canvas.Pen, canvas.Brush};

    if (thick) {
        if (canvas.Pen.Width < 2) canvas.Pen.Width = 2;
        if (canvas.Pen.Width % 2 != 0) canvas.Pen.Width += 1;
    }
    if (shownSides.IsEmpty()) {
        canvas.Pen.Color = canvas.Brush.Color;
        canvas.Rectangle(rect);
        return;
    }
    canvas.Rectangle(rect);
    // Width 0 draws as the thinnest line, so its strips are those of width 1.
    const int w = std::max(1, canvas.Pen.Width);
    // The border's width must already be in w here, since the pen now changes to the one that
    // paints the strips.
    canvas.Pen.Width = thick ? 2 : 1;
    canvas.Pen.Color = canvas.Brush.Color;
    const int pw = canvas.Pen.Width;
    const TRect t = GetBorderRect(rect, w, pw, TjxSide::Top);
    const TRect l = GetBorderRect(rect, w, pw, TjxSide::Left);
    const TRect r = GetBorderRect(rect, w, pw, TjxSide::Right);
    const TRect b = GetBorderRect(rect, w, pw, TjxSide::Bottom);
    const bool showLeft = shownSides.Contains(TjxSide::Left);
    const bool showRight = shownSides.Contains(TjxSide::Right);
    // A top or bottom strip reaches over the corners of hidden left and right sides.
    auto horizontalStrip = [&](TRect e) {
        if (!showLeft) e.Left = l.Left;
        if (!showRight) e.Right = r.Right;
        // The strip grows by a pixel on both long edges: columns 8 to 11 become 7 to 12.
        if (thick) {
            e.Top -= 1;
            e.Bottom += 1;
        }
        canvas.Rectangle(e);
    };
    auto verticalStrip = [&](TRect e) {
        if (thick) {
            e.Left -= 1;
            e.Right += 1;
        }
        canvas.Rectangle(e);
    };
    if (!shownSides.Contains(TjxSide::Top)) horizontalStrip(t);
    if (!showLeft) verticalStrip(l);
    if (!showRight) verticalStrip(r);
    if (!shownSides.Contains(TjxSide::Bottom)) horizontalStrip(b);
}

void RotateMetafileInto(const TMetafile &source, TMetafile &destination, int angle) {
    // The rotation matrix is kept in single precision, as the world transform
    // of the recording device holds it.
    const float theta = float(-double(angle) * std::numbers::pi / 180.0);
    const float c = float(std::cos(double(theta)));
    const float s = float(std::sin(double(theta)));
    // The angle was negated because y grows downwards: 90 degrees takes (1, 0) to (0, -1), which
    // is up on the screen.
    const QTransform rotation(c, s, -s, c, 0, 0);
    TMetafile rotated;
    rotated.SetWidth(source.Width());
    rotated.SetHeight(source.Height());
    // The recording holds its own copy of the source, and the turn is combined with the transform
    // the painter already has, so placement by the player still applies.
    rotated.Add([picture = source, rotation](QPainter &painter) {
        painter.setTransform(rotation, true);
        picture.Play(painter);
    });
    destination = std::move(rotated);
}

void RotateMetafile(TMetafile &metafile, int angle) {
    TMetafile temporary;
    RotateMetafileInto(metafile, temporary, angle);
    metafile = std::move(temporary);
}
