/*
 * Checks the drawing helpers in two ways: geometry and flag functions are compared with worked-out
 * values, and drawing functions are run on a small off-screen image whose pixels are then read
 * back. Painted tests go through one helper that fills the image with a fixed ground colour and
 * hands a canvas to a callback; colours are converted back before they are compared. The metafile
 * test uses its own white image instead, because it replays recordings through a painter. Each
 * test builds its own images, so their order does not matter.
 */
#include "foundation/graphics.h"

#include "foundation/exceptions.h"

#include "helpers_testutil.h"
#include "support/testutil.h"

#include <QImage>

#include <functional>

// GoogleTest finds this overload by argument-dependent lookup, which would not search the unnamed
// namespace below, so it has to stay outside it. It makes a failed rectangle comparison show the
// four edges.
void PrintTo(const TRect &r, std::ostream *os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {
// Must differ from each pen and fill colour used with Paint, otherwise an unpainted pixel could
// pass for a painted one.
constexpr TColor kGround = 0x808080;

QImage Paint(int width, int height, const std::function<void(TCanvas &)> &draw) {
    return PaintImage(width, height, kGround, draw);
}

// Compares in TColor, so expectations can use the same constants that were given to the pen and
// brush.
TColor At(const QImage &image, int x, int y) { return QColorToColor(image.pixelColor(x, y)); }

int CountColor(const QImage &image, TColor color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += At(image, x, y) == color;
    return n;
}
} // namespace

TEST(Graphics, SidesAndIfThenInt) {
    // The arguments run left, top, right, bottom and the first is the lowest bit: left and right
    // give 1 + 4 = 5, top and bottom 2 + 8 = 10.
    EXPECT_EQ(SidesFromBooleans(true, false, true, false).Bits(), 5);
    EXPECT_EQ(SidesFromBooleans(false, true, false, true).Bits(), 10);
    EXPECT_EQ(SidesFromBooleans(true, true, true, true), TjxSides::All());
    EXPECT_TRUE(SidesFromBooleans(false, false, false, false).IsEmpty());
    EXPECT_EQ(IfThenInt(true, 1, 2), 1);
    EXPECT_EQ(IfThenInt(false, 1, 2), 2);
}

TEST(Graphics, BorderGeometry) {
    const TRect r(10, 10, 20, 20);
    // Right and bottom are exclusive, so the right border is centred on column 19. Width 3 covers
    // columns 9 to 11 and 18 to 20, hence outer 9 and 21, inner 12 and 18.
    EXPECT_EQ(TjxCanvasRectangle::OuterRect(r, 3), TRect(9, 9, 21, 21));
    EXPECT_EQ(TjxCanvasRectangle::InnerRect(r, 3), TRect(12, 12, 18, 18));
    EXPECT_EQ(TjxCanvasRectangle::OuterRect(r, 0), r);
    EXPECT_EQ(TjxCanvasRectangle::OuterRect(r, 1), r);
    EXPECT_EQ(TjxCanvasRectangle::InnerRect(r, 0), r);
    EXPECT_EQ(TjxCanvasRectangle::InnerRect(r, 1), TRect(11, 11, 19, 19));
    // An even width cannot be centred; the extra pixel goes left and up. Width 4 covers columns 8
    // to 11 and 17 to 20.
    EXPECT_EQ(TjxCanvasRectangle::OuterRect(r, 4), TRect(8, 8, 21, 21));
    EXPECT_EQ(TjxCanvasRectangle::InnerRect(r, 4), TRect(12, 12, 17, 17));

    struct Case {
        int w, pw;
        TjxSide side;
        TRect expected;
    };
    // I = (12, 12, 18, 18), O = (9, 9, 21, 21) for width 3; d = pw div 2, c = (pw - 1) div 2.
    const Case cases[] = {
        {3, 1, TjxSide::Left, TRect(9, 12, 12, 18)},   {3, 1, TjxSide::Top, TRect(12, 9, 18, 12)},
        {3, 1, TjxSide::Right, TRect(18, 12, 21, 18)}, {3, 1, TjxSide::Bottom, TRect(12, 18, 18, 21)},
        {3, 2, TjxSide::Left, TRect(10, 13, 12, 18)},  {3, 2, TjxSide::Bottom, TRect(13, 19, 18, 21)},
        {3, 3, TjxSide::Right, TRect(19, 13, 22, 19)}, {3, 3, TjxSide::Top, TRect(13, 10, 19, 11)},
    };
    for (const Case &c : cases) {
        // Side and pen width share one trace number; they stay distinguishable because pw is below
        // 100.
        SCOPED_TRACE(int(c.side) * 100 + c.pw);
        EXPECT_EQ(TjxCanvasRectangle::GetBorderRect(r, c.w, c.pw, c.side), c.expected);
    }
    const QString CRLF = QStringLiteral("\r\n");
    // Value 4 is none of the four sides, so the call has to end in the exception.
    EXPECT_THROW_MSG(TjxCanvasRectangle::GetBorderRect(r, 3, 1, static_cast<TjxSide>(4)), EjxException,
                     CRLF + CRLF + QStringLiteral("TjxCanvasRectangle.GetBorderRect") + CRLF + CRLF +
                         QStringLiteral("Case-Item nicht berücksichtigt -> aSide") + CRLF + CRLF);
}

TEST(Graphics, RectangleWithHiddenSides) {
    constexpr TColor pen = clBlack;
    constexpr TColor fill = 0x00FF00;
    const TRect r(10, 10, 30, 26);
    auto draw = [&](int width, TjxSides sides, bool thick) {
        return Paint(40, 36, [&](TCanvas &c) {
            c.Pen.Color = pen;
            c.Pen.Width = width;
            c.Brush.Color = fill;
            TjxCanvasRectangle::Rectangle(c, r, sides, thick);
            // Pen and brush come back as they were.
            EXPECT_EQ(c.Pen.Width, width);
            EXPECT_EQ(c.Pen.Color, pen);
            EXPECT_EQ(c.Brush.Color, fill);
        });
    };
    const QImage plain = Paint(40, 36, [&](TCanvas &c) {
        c.Pen.Color = pen;
        c.Brush.Color = fill;
        c.Pen.Width = 3;
        c.Rectangle(r);
    });
    // With all sides shown and no thickening, the helper must match the canvas's own rectangle
    // pixel for pixel.
    EXPECT_EQ(draw(3, TjxSides::All(), false), plain);

    for (bool thick : {false, true})
        for (int width : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(width + 10 * thick);
            // No side shown: nothing in the pen colour, the fill reaches the border area.
            const QImage none = draw(width, TjxSides(), thick);
            EXPECT_EQ(CountColor(none, pen), 0);
            EXPECT_EQ(At(none, 20, 18), fill);

            // Top hidden: the top band is covered from the inner edge of the left band to
            // the inner edge of the right band; the corners and the other bands stay.
            const int w = thick ? std::max(2, width + width % 2) : std::max(1, width);
            // w is the band width expected on screen: 0 counts as 1, and thick rounds up to an
            // even width of at least 2, so 1 becomes 2 and 3 becomes 4. For w = 4 the outer
            // rectangle is (8, 8, 31, 27) and the inner one (12, 12, 27, 23).
            const TRect outer = TjxCanvasRectangle::OuterRect(r, w);
            const TRect inner = TjxCanvasRectangle::InnerRect(r, w);
            const QImage noTop = draw(width, SidesFromBooleans(true, false, true, true), thick);
            for (int x = outer.Left; x < outer.Right; ++x)
                for (int y = outer.Top; y < inner.Top; ++y) {
                    const bool corner = x < inner.Left || x >= inner.Right;
                    EXPECT_EQ(At(noTop, x, y), corner ? pen : fill) << x << "," << y;
                }
            EXPECT_EQ(At(noTop, outer.Left, 18), pen);
            EXPECT_EQ(At(noTop, outer.Right - 1, 18), pen);
            EXPECT_EQ(At(noTop, 20, outer.Bottom - 1), pen);

            // Left and top hidden: the top strip also covers the top-left corner.
            const QImage noTopLeft = draw(width, SidesFromBooleans(false, false, true, true), thick);
            EXPECT_EQ(At(noTopLeft, outer.Left, outer.Top), fill);
            EXPECT_EQ(At(noTopLeft, outer.Left, 18), fill);
            // The top-right and bottom-left corners also belong to a side still shown, so they
            // keep the pen colour.
            EXPECT_EQ(At(noTopLeft, outer.Right - 1, outer.Top), pen);
            EXPECT_EQ(At(noTopLeft, outer.Left, outer.Bottom - 1), pen);
        }
}

TEST(Graphics, DiagonalCrossAndEndPixel) {
    // No pen is set, so the black expected below is the canvas's default. The second diagonal runs
    // from (7, 1) down to (2, 6); neither line paints its end point.
    const QImage cross = Paint(10, 10, [](TCanvas &c) { DrawDiagonalCross(c, TRect(1, 1, 7, 7)); });
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(At(cross, 1 + i, 1 + i), clBlack) << i;
        EXPECT_EQ(At(cross, 7 - i, 1 + i), clBlack) << i;
    }
    EXPECT_EQ(At(cross, 7, 7), kGround);
    EXPECT_EQ(At(cross, 1, 7), kGround);
    EXPECT_EQ(CountColor(cross, clBlack), 11); // the lines share (4, 4)

    const QImage line = Paint(10, 10, [](TCanvas &c) {
        c.Pen.Color = 0x0000FF;
        DrawLineWithEndPixel(c, 1, 2, 8, 2);
    });
    // Columns 1 to 8 inclusive; a line without its end pixel would give 7.
    EXPECT_EQ(CountColor(line, 0x0000FF), 8);
    EXPECT_EQ(At(line, 8, 2), 0x0000FF);
}

TEST(Graphics, RotatedDrawingKeepsItsFrameAndIsNotClipped) {
    // A 20 x 20 drawing with a filled square in its top-left corner.
    TMetafile picture;
    picture.SetWidth(20);
    picture.SetHeight(20);
    picture.Add([](QPainter &p) { p.fillRect(QRect(0, 0, 6, 6), Qt::black); });

    const auto show = [](const TMetafile &mf) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The target has the drawing's own size, so nothing is scaled and drawing point (x, y)
        // lands at (20 + x, 20 + y).
        mf.StretchDraw(painter, QRectF(20, 20, 20, 20));
        return image;
    };

    TMetafile same = picture;
    RotateMetafile(same, 0);
    EXPECT_EQ(show(same), show(picture));

    TMetafile turned;
    // The source must stay unturned, since the round trip below starts from a copy of it.
    RotateMetafileInto(picture, turned, 90);
    EXPECT_EQ(turned.Width(), 20);
    EXPECT_EQ(turned.Height(), 20);
    const QImage image = show(turned);
    // Counter-clockwise about the origin: the square now lies above the frame.
    EXPECT_EQ(image.pixelColor(22, 17), QColor(Qt::black));
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x) ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;

    // Four quarter turns in place bring the square back.
    TMetafile round = picture;
    // After the first turn the square lies outside the frame; clipping at any step would lose it
    // for good.
    for (int i = 0; i < 4; ++i) RotateMetafile(round, 90);
    EXPECT_EQ(show(round).pixelColor(22, 22), QColor(Qt::black));
    EXPECT_EQ(show(round).pixelColor(22, 17), QColor(Qt::white));
}
