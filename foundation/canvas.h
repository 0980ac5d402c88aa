#pragma once
// Painting with the rules of the classic GDI canvas, over QPainter, in device
// pixels. Every drawing item paints through this class, so the rules live here
// only:
//  - Rectangle, Ellipse and FillRect leave out the right and bottom edge;
//  - pen widths 0 and 1 both give the thinnest line of the device; a wider pen
//    is centred on the outline, the extra pixel of an even width lying to the
//    left of or above it (pixels p - w/2 .. p + (w-1)/2 around outline pixel p);
//  - LineTo and Polyline leave out their end pixel;
//  - hatch brushes paint only their lines; a solid brush also fills the gaps of
//    dashed and dotted pens and the cell behind text, other brushes leave them;
//  - a dashed or dotted pen wider than 1 draws solid;
//  - a clear pen makes Rectangle fill one pixel less in width and height.
// Shapes are drawn without anti-aliasing. The painter's transform applies and no
// clip is set, so rotated drawing is not cut off at any frame.

#include "foundation/color.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

// Integer device rectangle; Right and Bottom lie just outside the area.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int left, int top, int right, int bottom) : Left(left), Top(top), Right(right), Bottom(bottom) {}
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    friend constexpr bool operator==(const TRect &, const TRect &) = default;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

// The brush rules, shared by every canvas (this one and the recording canvas of
// scaled text): a hatch brush paints its lines alone, transparent between
// them; bsClear paints nothing.
QBrush QtBrushOf(const TBrush &brush);
// Whether the brush also fills the cell behind text and the gaps of dashed and
// dotted pens: a solid brush only.
constexpr bool FillsBackground(const TBrush &brush) { return brush.Style == TBrushStyle::bsSolid; }

// A Qt font with the colour the canvas writes in; assigning a Qt font keeps the colour.
class TFont : public QFont {
public:
    using QFont::QFont;
    TFont() = default;
    TFont(const QFont &font, TColor color = clBlack) : QFont(font), Color(color) {}
    TFont &operator=(const QFont &font) {
        QFont::operator=(font);
        return *this;
    }
    TColor Color = clBlack;
};

class TCanvas {
public:
    // The painter must stay active while the canvas is used.
    explicit TCanvas(QPainter &painter);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    QPainter &Painter() const { return fPainter; }
    // Logical pixels per inch of the device.
    int DpiX() const;
    int DpiY() const;

    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect &rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // The brush alone, without the right and bottom edge.
    void FillRect(const TRect &rect);
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect &rect) { Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // Filled with the brush (alternate rule) and outlined with the pen.
    void Polygon(const QList<QPoint> &points);
    // Lines through the points with the pen; the pen position is not used.
    void Polyline(const QList<QPoint> &points);
    void MoveTo(int x, int y) { fPenPos = QPoint(x, y); }
    void LineTo(int x, int y);
    QPoint PenPos() const { return fPenPos; }
    void SetPixel(int x, int y, TColor color);

    // Text with its cell's top-left corner at (x, y), in the font's colour; the
    // pen position moves to the end of the text.
    void TextOut(int x, int y, const QString &text);
    // Text at (x, y) clipped to the rectangle; a solid brush fills the rectangle first.
    void TextRect(const TRect &rect, int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;

private:
    int PenPixels() const;
    bool PenIsThin() const { return PenPixels() <= 1; }
    QPen QtPen() const;
    qreal PenOffset() const;
    void FillArea(const QRect &rect, const QBrush &brush);
    // One segment of a thin pen from a to b without b; dashPos carries the
    // position in the dash pattern from segment to segment.
    void ThinSegment(QPoint a, QPoint b, int &dashPos);
    void DashedPixels(const QList<QPoint> &pixels, int &dashPos);

    // The device's resolution, asked for once per device.
    void ReadDpi() const;

    QPainter &fPainter;
    QPoint fPenPos;
    mutable const QPaintDevice *fDpiDevice = nullptr;
    mutable int fDpiX = 0;
    mutable int fDpiY = 0;
};
