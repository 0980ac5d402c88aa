/*
 * Pins down, pixel by pixel, what TCanvas draws for outlines, fills, lines, ellipses, polygons and
 * text. Paint runs a drawing callback on a small grey image with a black pen and a red brush and
 * turns the result into rows of characters. The tests compare these with pictures built by Rows or
 * look up single pixels as art[y][x], row first. Each call starts from a new image, so pen and
 * brush changes do not carry over. The text test paints its own image, with a solid and a clear
 * brush side by side.
 */
#include "foundation/canvas.h"

#include "foundation/graphics.h"

#include "helpers_testutil.h"
#include "support/testutil.h"

#include <QImage>

#include <functional>

namespace {
// The three colours must differ, or Paint could not tell pen, brush and ground apart.
constexpr TColor kPen = clBlack;
constexpr TColor kBrush = 0x0000FF; // red
constexpr TColor kGround = 0x808080;

// Paints on a grey image and returns it as rows of characters:
// '#' pen colour, 'o' brush colour, '.' untouched, '?' anything else.
QStringList Paint(int width, int height, const std::function<void(TCanvas &)> &draw) {
    const QImage image = PaintImage(width, height, kGround, [&](TCanvas &canvas) {
        // Set before the callback runs, so that the callback can still change them.
        canvas.Pen.Color = kPen;
        canvas.Brush.Color = kBrush;
        draw(canvas);
    });
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x) {
            // The comparison is exact: a blended or smoothed pixel turns into '?' and fails the
            // expected picture.
            const TColor c = QColorToColor(image.pixelColor(x, y));
            row += c == kPen ? QLatin1Char('#') : c == kBrush ? QLatin1Char('o') : c == kGround ? QLatin1Char('.') : QLatin1Char('?');
        }
        rows.append(row);
    }
    return rows;
}

QStringList Rows(std::initializer_list<const char *> rows) {
    QStringList list;
    for (const char *r : rows) list.append(QString::fromLatin1(r));
    return list;
}
} // namespace

TEST(Canvas, RectangleLeavesOutRightAndBottomEdge) {
    const QStringList expected = Rows({
        "........",
        ".#####..",
        ".#ooo#..",
        ".#ooo#..",
        ".#####..",
        "........",
    });
    // Pen width 0 has to draw like width 1. Rectangle(1, 1, 6, 5) covers columns 1 to 5 and rows 1
    // to 4.
    for (int width : {0, 1}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(Paint(8, 6, [&](TCanvas &c) { c.Pen.Width = width; c.Rectangle(1, 1, 6, 5); }), expected);
    }
}

TEST(Canvas, WidePenIsCentredWithTheExtraPixelLeftAndAbove) {
    // The outline pixels 3 and 8: width 2 covers 2..3 and 7..8, width 3 covers 2..4 and 7..9.
    EXPECT_EQ(Paint(12, 12, [](TCanvas &c) { c.Pen.Width = 2; c.Rectangle(3, 3, 9, 9); }), Rows({
        "............",
        "............",
        "..#######...",
        "..#######...",
        "..##ooo##...",
        "..##ooo##...",
        "..##ooo##...",
        "..#######...",
        "..#######...",
        "............",
        "............",
        "............",
    }));
    // Between 2..4 and 7..9 only pixels 5 and 6 are left for the brush.
    EXPECT_EQ(Paint(12, 12, [](TCanvas &c) { c.Pen.Width = 3; c.Rectangle(3, 3, 9, 9); }), Rows({
        "............",
        "............",
        "..########..",
        "..########..",
        "..########..",
        "..###oo###..",
        "..###oo###..",
        "..########..",
        "..########..",
        "..########..",
        "............",
        "............",
    }));
}

TEST(Canvas, WidePenMatchesTheBorderGeometry) {
    const TRect r(10, 10, 20, 18);
    for (int w = 2; w <= 5; ++w) {
        SCOPED_TRACE(w);
        const QStringList art = Paint(30, 30, [&](TCanvas &c) { c.Pen.Width = w; c.Rectangle(r); });
        // Ties the drawing to the rectangles that TjxCanvasRectangle computes. With w = 2 the
        // outline pixels 10 and 19 widen to 9..10 and 18..19, leaving 11 to 17 for the fill.
        const TRect outer = TjxCanvasRectangle::OuterRect(r, w);
        const TRect inner = TjxCanvasRectangle::InnerRect(r, w);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool inOuter = x >= outer.Left && x < outer.Right && y >= outer.Top && y < outer.Bottom;
                const bool inInner = x >= inner.Left && x < inner.Right && y >= inner.Top && y < inner.Bottom;
                // The inner rectangle is asked first because its pixels lie in the outer one as
                // well.
                const QChar expected = inInner ? QLatin1Char('o') : inOuter ? QLatin1Char('#') : QLatin1Char('.');
                ASSERT_EQ(art[y][x], expected) << x << "," << y;
            }
    }
}

TEST(Canvas, ClearPenFillsOnePixelLessAndClearBrushFillsNothing) {
    // The outline would cover columns 1 to 5 and rows 1 to 4; without a pen the fill stops at
    // column 4 and row 3.
    EXPECT_EQ(Paint(7, 5, [](TCanvas &c) { c.Pen.Style = TPenStyle::psClear; c.Rectangle(1, 1, 6, 5); }), Rows({
        ".......",
        ".oooo..",
        ".oooo..",
        ".oooo..",
        ".......",
    }));
    EXPECT_EQ(Paint(7, 5, [](TCanvas &c) { c.Brush.Style = TBrushStyle::bsClear; c.Rectangle(1, 1, 6, 5); }), Rows({
        ".......",
        ".#####.",
        ".#...#.",
        ".#...#.",
        ".#####.",
    }));
}

TEST(Canvas, FillRectAndHatchBrushes) {
    // Unlike Rectangle with a clear pen, FillRect fills up to the edge it is given: columns 1 to 3
    // and rows 1 to 2.
    EXPECT_EQ(Paint(5, 4, [](TCanvas &c) { c.FillRect(TRect(1, 1, 4, 3)); }), Rows({
        ".....",
        ".ooo.",
        ".ooo.",
        ".....",
    }));
    // With left beyond right nothing is drawn; the sides are not swapped.
    EXPECT_EQ(Paint(5, 4, [](TCanvas &c) { c.FillRect(TRect(4, 1, 1, 3)); }), Paint(5, 4, [](TCanvas &) {}));

    // A hatch leaves the background between its lines; bsBDiagonal rises to the right.
    const QStringList hatch = Paint(16, 16, [](TCanvas &c) {
        c.Brush.Style = TBrushStyle::bsBDiagonal;
        c.FillRect(TRect(0, 0, 16, 16));
    });
    int lines = 0;
    // Starts at row 1 and stops before the last column, so that the neighbour above to the right
    // exists.
    for (int y = 1; y < 16; ++y)
        for (int x = 0; x < 15; ++x) {
            ASSERT_NE(hatch[y][x], QLatin1Char('?'));
            if (hatch[y][x] == QLatin1Char('o')) {
                ++lines;
                EXPECT_EQ(hatch[y - 1][x + 1], QLatin1Char('o')) << x << "," << y;
            }
        }
    EXPECT_GT(lines, 0);
    // Fewer than half the pixels may be hatched, 112 of 225, or the fill would count as solid.
    EXPECT_LT(lines, 15 * 15 / 2);

    // A hatched rectangle keeps its outline and the background inside.
    const QStringList framed = Paint(12, 12, [](TCanvas &c) {
        c.Brush.Style = TBrushStyle::bsDiagCross;
        c.Rectangle(1, 1, 11, 11);
    });
    EXPECT_EQ(framed[1], QStringLiteral(".##########."));
    EXPECT_TRUE(framed.join(QString()).contains(QLatin1Char('.')));
    EXPECT_TRUE(framed.join(QString()).contains(QLatin1Char('o')));
}

TEST(Canvas, LineToLeavesOutItsEndPixel) {
    EXPECT_EQ(Paint(8, 8, [](TCanvas &c) {
        c.MoveTo(1, 1);
        c.LineTo(6, 1); // right
        c.MoveTo(6, 3);
        c.LineTo(1, 3); // left
        c.MoveTo(1, 4);
        c.LineTo(1, 7); // down
        c.MoveTo(3, 4);
        c.LineTo(6, 7); // diagonal
    }), Rows({
        "........",
        ".#####..",
        "........",
        "..#####.",
        ".#.#....",
        ".#..#...",
        ".#...#..",
        "........",
    }));

    // Any slope: one pixel per step of the longer axis, the start included, the end left out.
    const QList<QPoint> ends = {{9, 2}, {2, 9}, {-5, 3}, {3, -9}, {-9, -4}, {1, 1}, {-1, 0}};
    // Offsets from the centre 10/10; none exceeds 9, so each line stays inside the 21 by 21 image.
    for (const QPoint &d : ends) {
        SCOPED_TRACE(d.x() * 100 + d.y());
        const QPoint a(10, 10);
        const QPoint b = a + d;
        const QStringList art = Paint(21, 21, [&](TCanvas &c) {
            c.MoveTo(a.x(), a.y());
            c.LineTo(b.x(), b.y());
            // The pen stands on the end point although that pixel is not painted, so a following
            // LineTo starts there and closes the gap.
            EXPECT_EQ(c.PenPos(), b);
        });
        // For {-5, 3} this gives 5 pixels, for {3, -9} it gives 9.
        EXPECT_EQ(art.join(QString()).count(QLatin1Char('#')), std::max(std::abs(d.x()), std::abs(d.y())));
        EXPECT_EQ(art[a.y()][a.x()], QLatin1Char('#'));
        EXPECT_EQ(art[b.y()][b.x()], QLatin1Char('.'));
    }
}

TEST(Canvas, PolylineLeavesOutOnlyTheLastPoint) {
    // The corner 4/1 is painted as the start of the second segment; 4/4 starts none and stays
    // empty.
    EXPECT_EQ(Paint(6, 5, [](TCanvas &c) { c.Polyline({{1, 1}, {4, 1}, {4, 4}}); }), Rows({
        "......",
        ".####.",
        "....#.",
        "....#.",
        "......",
    }));
}

TEST(Canvas, DottedPenGapsTakeTheSolidBrushColor) {
    auto dotted = [](TBrushStyle brush) {
        return Paint(16, 1, [=](TCanvas &c) {
            c.Pen.Style = TPenStyle::psDot;
            c.Brush.Style = brush;
            c.MoveTo(1, 0);
            c.LineTo(15, 0);
        })[0];
    };
    // Three pixels on, three off: the 14 pixels from 1 to 14 split into 3, 3, 3, 3 and 2.
    EXPECT_EQ(dotted(TBrushStyle::bsClear), QStringLiteral(".###...###...##."));
    EXPECT_EQ(dotted(TBrushStyle::bsSolid), QStringLiteral(".###ooo###ooo##."));
    // A wide dotted pen draws solid.
    EXPECT_EQ(Paint(8, 3, [](TCanvas &c) {
        c.Pen.Style = TPenStyle::psDot;
        c.Pen.Width = 3;
        c.Brush.Style = TBrushStyle::bsClear;
        // The outline pixels 2 to 5 widen by one on each side to 1 to 6, without gaps.
        c.Rectangle(2, 1, 6, 2);
    })[1], QStringLiteral(".######."));
    // The pattern runs on round the corners of a rectangle.
    EXPECT_EQ(Paint(6, 4, [](TCanvas &c) {
        c.Pen.Style = TPenStyle::psDot;
        c.Brush.Style = TBrushStyle::bsClear;
        // Read clockwise from the top left, the 16 outline pixels go 3 on, 3 off and so on: the
        // gap ends in the top right corner, the right side is on, and the dot begun at the bottom
        // left turns up into row 2.
        c.Rectangle(0, 0, 6, 4);
    }), Rows({
        "###...",
        ".....#",
        "#....#",
        "##...#",
    }));
}

TEST(Canvas, EllipseStaysInsideItsRectangle) {
    const QStringList art = Paint(14, 12, [](TCanvas &c) { c.Ellipse(2, 2, 12, 10); });
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x) {
            // Right and bottom are left out, so the ellipse may touch columns 2 to 11 and rows 2
            // to 9; the samples below check that it reaches all four.
            const bool inside = x >= 2 && x < 12 && y >= 2 && y < 10;
            if (!inside) {
                EXPECT_EQ(art[y][x], QLatin1Char('.')) << x << "," << y;
            }
        }
    EXPECT_EQ(art[2][7], QLatin1Char('#'));
    EXPECT_EQ(art[9][7], QLatin1Char('#'));
    EXPECT_EQ(art[6][2], QLatin1Char('#'));
    EXPECT_EQ(art[6][11], QLatin1Char('#'));
    EXPECT_EQ(art[6][7], QLatin1Char('o'));
}

TEST(Canvas, PolygonFillsAndOutlines) {
    // The outline closes by itself and includes every corner, unlike Polyline. The inside is where
    // x is greater than y, so 8/5 is filled and 2/8 is not.
    const QStringList art = Paint(12, 12, [](TCanvas &c) { c.Polygon({{1, 1}, {10, 1}, {10, 10}}); });
    EXPECT_EQ(art[1], QStringLiteral(".##########."));
    EXPECT_EQ(art[5][8], QLatin1Char('o'));
    EXPECT_EQ(art[8][2], QLatin1Char('.'));
}

TEST(Canvas, TextCellIsFilledOnlyWithASolidBrush) {
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(ColorToQColor(kGround));
    int width = 0;
    int height = 0;
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Font.Color = 0x123456;
        QFont font;
        font.setPixelSize(16);
        // Assigning a QFont brings in the size but must not reset the colour set before.
        canvas.Font = font;
        EXPECT_EQ(canvas.Font.Color, 0x123456); // a Qt font keeps the colour
        canvas.Font.Color = clBlack;
        EXPECT_EQ(canvas.Font.pixelSize(), 16);
        canvas.Brush.Color = kBrush;
        width = canvas.TextWidth(QStringLiteral("Wg"));
        height = canvas.TextHeight(QStringLiteral("Wg"));
        canvas.TextOut(2, 2, QStringLiteral("Wg"));
        // TextOut moves the pen to the right end of the text and keeps its height.
        EXPECT_EQ(canvas.PenPos(), QPoint(2 + width, 2));
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.TextOut(60, 2, QStringLiteral("Wg"));
    }
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    int brushPixels = 0;
    int inkPixels = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const TColor c = QColorToColor(image.pixelColor(x, y));
            const bool inFirstCell = x >= 2 && x < 2 + width && y >= 2 && y < 2 + height;
            if (c == kBrush) {
                ++brushPixels;
                // The second text is drawn with a clear brush, so brush colour outside the first
                // cell would mean that its cell was filled too.
                EXPECT_TRUE(inFirstCell) << x << "," << y;
            }
            // Only fully black pixels count, so smoothed glyph edges are passed over.
            if (c == clBlack && x >= 60) ++inkPixels;
        }
    EXPECT_GT(brushPixels, width * height / 2);
    EXPECT_GT(inkPixels, 0);
}
