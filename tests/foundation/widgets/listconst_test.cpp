// Drawing helpers of the list: click test, shortened cell texts and
// highlighted search texts, measured and drawn on a QImage.

#include "foundation/widgets/listconst.h"

#include "support/testutil.h"

#include <QImage>
#include <QPainter>

namespace {
// Measures and draws texts on a small white image and compares widths and pixels with values
// worked out in the test. The helper struct stacks image, painter and canvas in that order,
// because each is built on the one before it. Font family and size are fixed, so widths measured
// on one instance also hold for another.
struct ImageCanvas {
    QImage image{300, 40, QImage::Format_RGB32};
    QPainter painter;
    TCanvas canvas;
    // The comma expression fills the image white before the painter opens it, so the pixel checks
    // start from a known background.
    ImageCanvas() : painter((image.fill(Qt::white), &image)), canvas(painter) {
        canvas.Font = TFont(QStringLiteral("DejaVu Sans"));
        canvas.Font.setPointSize(9);
    }
};

// Green must lead both other channels by more than 40, which leaves out the grey edges of smoothed
// black letters.
bool Greenish(QRgb p) { return qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40; }
bool Inked(QRgb p) { return qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200; }
} // namespace

TEST(ListConst, PointsDiffer) {
    // A distance of 5 on both axes still counts as the same point; 6 on either axis, as in the
    // next two checks, makes the points differ.
    EXPECT_FALSE(PointsDiffer(QPoint(10, 10), QPoint(15, 5)));
    EXPECT_TRUE(PointsDiffer(QPoint(10, 10), QPoint(16, 10)));
    EXPECT_TRUE(PointsDiffer(QPoint(10, 10), QPoint(10, 4)));
    EXPECT_FALSE(PointsDiffer(QPoint(-3, 0), QPoint(2, -5)));
}

TEST(ListConst, TextWidthCountsHighlightCaseSensitive) {
    ImageCanvas c;
    const int plain = c.canvas.TextWidth(QStringLiteral("xy"));
    TFont bold = c.canvas.Font;
    bold.setBold(true);
    c.canvas.Font = bold;
    const int boldAb = c.canvas.TextWidth(QStringLiteral("ab"));
    c.canvas.Font.setBold(false);
    // "xabyab" splits into x, ab, y and ab, so the width is that of "xy" in plain type plus twice
    // the bold "ab".
    EXPECT_EQ(TextWidthWithHighlight(c.canvas, QStringLiteral("xabyab"), QStringLiteral("ab"), fsBold),
              plain + 2 * boldAb);
    // The helper switches the canvas font while measuring and must leave it as it found it.
    EXPECT_FALSE(c.canvas.Font.bold());
    EXPECT_EQ(TextWidthWithHighlight(c.canvas, QStringLiteral("xabyab"), QStringLiteral("AB"), fsBold),
              c.canvas.TextWidth(QStringLiteral("xabyab")));
    // Counted as drawn: left to right, without new matches made by removing one.
    EXPECT_EQ(TextWidthWithHighlight(c.canvas, QStringLiteral("aabb"), QStringLiteral("ab"), fsBold),
              c.canvas.TextWidth(QStringLiteral("ab")) + boldAb);
}

TEST(ListConst, TruncateCellText) {
    ImageCanvas c;
    const QString fits = QStringLiteral("Abc...");
    EXPECT_EQ(TruncateCellText(c.canvas, fits, QString(), fsBold, 200), fits);
    const QString longText = QStringLiteral("Gleitsichtglas Superentspiegelung");
    const QString cut = TruncateCellText(c.canvas, longText, QString(), fsBold, 40);
    ASSERT_TRUE(cut.endsWith(QStringLiteral("...")));
    // Apart from the three dots, at most 20 characters may remain.
    EXPECT_LE(cut.size() - 3, 20);
    EXPECT_TRUE(longText.startsWith(cut.left(cut.size() - 3)));
    // Four characters, one letter and the dots, are the shortest result and may be wider than the
    // cell. Anything longer must stay below 34, six less than the width of 40.
    if (cut.size() > 4) {
        EXPECT_LT(c.canvas.TextWidth(cut), 34);
    }
    // Never less than one character and "...", and nothing at all below width 2.
    EXPECT_EQ(TruncateCellText(c.canvas, longText, QString(), fsBold, 8), QStringLiteral("G..."));
    EXPECT_EQ(TruncateCellText(c.canvas, longText, QString(), fsBold, 1), QStringLiteral("..."));
}

TEST(ListConst, DrawHighlightedTextMarksEveryMatch) {
    ImageCanvas c;
    c.canvas.Brush = TBrush{clWhite, TBrushStyle::bsSolid};
    c.canvas.Font.Color = clBlack;
    const TRect rect(10, 5, 290, 35);
    DrawHighlightedText(c.canvas, rect, 0, QStringLiteral("xabyab"), QStringLiteral("ab"), 0x008000, fsBold);
    // The painter has to be finished before the pixels of its image are read.
    c.painter.end();
    // Pieces x, ab, y, ab: the two "ab" green, the rest not.
    ImageCanvas m;
    // Measured on a second canvas because the painter of the first has ended.
    const int wx = m.canvas.TextWidth(QStringLiteral("x"));
    const int wy = m.canvas.TextWidth(QStringLiteral("y"));
    m.canvas.Font.setBold(true);
    const int wab = m.canvas.TextWidth(QStringLiteral("ab"));
    // Each row holds the first column, the column after the last, and whether green is expected.
    // The first piece starts at 10, the left edge of the rectangle.
    const int spans[][3] = {{10, 10 + wx, 0},
                            {10 + wx, 10 + wx + wab, 1},
                            {10 + wx + wab, 10 + wx + wab + wy, 0},
                            {10 + wx + wab + wy, 10 + wx + 2 * wab + wy, 1}};
    for (const auto &span : spans) {
        int green = 0, ink = 0;
        for (int x = span[0]; x < span[1]; ++x)
            for (int y = 5; y < 35; ++y) {
                const QRgb p = c.image.pixel(x, y);
                green += Greenish(p);
                ink += Inked(p);
            }
        // Ink is required in the plain pieces too; otherwise a text that was never drawn would
        // pass the check for no green.
        EXPECT_GT(ink, 0) << span[0];
        if (span[2])
            EXPECT_GT(green, 0) << span[0];
        else
            EXPECT_EQ(green, 0) << span[0];
    }
    // Nothing outside the rectangle.
    for (int y = 0; y < 40; ++y) EXPECT_EQ(c.image.pixel(5, y), qRgb(255, 255, 255));
}
