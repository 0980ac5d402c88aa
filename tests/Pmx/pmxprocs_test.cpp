/*
 * Checks the free helper functions for unit conversion, number texts, tokens, colours, rectangles,
 * bitmaps and character positions against fixed expected values. Functions that depend on a device
 * get an ImageCanvas, an image whose resolution is set before painting begins. The last test
 * measures the same text on an image and on a PDF writer of equal resolution, then compares the
 * result with the width TPmxScaledText computes.
 */
#include "Pmx/pmxprocs.h"

#include "Pmx/scaledtext.h"
#include "foundation/canvas.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {
// A canvas of the given resolution on an image.
struct ImageCanvas {
    // The members are built in the order image, painter, canvas, so the canvas already refers to
    // the painter when begin is called here. The resolution is set first, so that it is in force
    // when painting starts.
    explicit ImageCanvas(int dpi, int size = 200) : image(size, size, QImage::Format_RGB32) {
        image.fill(Qt::white);
        const int perMetre = static_cast<int>(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
        painter.begin(&image);
    }
    ~ImageCanvas() {
        // A test may have ended the painter itself in order to read the pixels, hence the check.
        if (painter.isActive()) painter.end();
    }
    QImage image;
    QPainter painter;
    TCanvas canvas{painter};
};
} // namespace

TEST(PmxProcs, CentimetresAndPixels) {
    ImageCanvas c(96);
    EXPECT_EQ(CmToPixelX(c.canvas, 2.54, 1), 96);
    // 0.001 cm is about 0.04 pixel and would round to nothing; a length other than zero still
    // yields one pixel. The tiny negative length below also gives +1, whereas a larger one keeps
    // its sign.
    EXPECT_EQ(CmToPixelX(c.canvas, 0.001, 1), 1);
    EXPECT_EQ(CmToPixelX(c.canvas, 0, 1), 0);
    EXPECT_EQ(CmToPixelX(c.canvas, -0.001, 1), 1);
    EXPECT_EQ(CmToPixelY(c.canvas, -2.54, 0.5), -48);
    EXPECT_DOUBLE_EQ(PixelToCmX(c.canvas, 96, 1), 2.54);
    // A scale of zero or less cannot be divided out and yields 0, as does a resolution of zero
    // further down.
    EXPECT_EQ(PixelToCmX(c.canvas, 96, 0), 0.0);
    EXPECT_EQ(PixelToCmY(c.canvas, 96, -1), 0.0);
    // Halves go to the even pixel: 0.5 pixel per ... at 254 dpi one cm is 100 pixels.
    EXPECT_EQ(CmToPixel(254, 0.025, 1), 2);  // 2.5 -> 2
    EXPECT_EQ(CmToPixel(254, 0.035, 1), 4);  // 3.5 -> 4
    // Neither NaN nor a length beyond the range of int can become a pixel count; both give 0.
    EXPECT_EQ(CmToPixel(96, std::nan(""), 1), 0);
    EXPECT_EQ(CmToPixel(96, 1e300, 1), 0);
    EXPECT_EQ(PixelToCm(0, 10, 1), 0.0);
}

TEST(PmxProcs, NumberTextsAndTokens) {
    EXPECT_EQ(StrToFloatDotOrComma(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(StrToFloatDotOrComma(QStringLiteral("1,5")), 1.5);
    // Either separator is accepted, but not both in one text. Unreadable text gives 0 instead of
    // an exception.
    EXPECT_EQ(StrToFloatDotOrComma(QStringLiteral("1.234,5")), 0.0);
    EXPECT_EQ(StrToFloatDotOrComma(QString()), 0.0);
    EXPECT_EQ(StrToFloatDotOrComma(QStringLiteral("??")), 0.0);
    EXPECT_EQ(FloatToStrDot(1.5), QStringLiteral("1.5"));
    // Tokens are counted from 1. A text without the separator is its own first token, and index 0
    // yields an empty string.
    EXPECT_EQ(GetNthToken(QStringLiteral("a=b"), QStringLiteral("="), 2), QStringLiteral("b"));
    EXPECT_EQ(GetNthToken(QStringLiteral("a="), QStringLiteral("="), 2), QString());
    EXPECT_EQ(GetNthToken(QStringLiteral("abc"), QStringLiteral(";"), 1), QStringLiteral("abc"));
    EXPECT_EQ(GetNthToken(QStringLiteral("abc"), QStringLiteral(";"), 0), QString());
}

TEST(PmxProcs, FontSizesAsTheUserReadsThem) {
    const struct {
        double points;
        const char *text;
    } cases[] = {
        {12.6405603981777, "12.64"}, {10.5, "10.5"}, {14, "14"},    {12.999, "13"},    {8.125, "8.13"},
        {0.004, "0"},                {-0.004, "0"},  {0, "0"},      {1000.01, "1000.01"}, {-3.456, "-3.46"},
    };
    // Two decimals at most, with trailing zeros dropped: 12.999 becomes 13, and 8.125 goes up to
    // 8.13. A small negative size must read "0", not "-0".
    for (const auto &c : cases) EXPECT_EQ(PmxFontSizeText(c.points, QLatin1Char('.')), QLatin1String(c.text)) << c.points;
    EXPECT_EQ(PmxFontSizeText(12.6405603981777, QLatin1Char(',')), QStringLiteral("12,64"));
}

TEST(PmxProcs, Colors) {
    int c, m, y, k;
    RGBToCMYK(255, 0, 0, c, m, y, k);
    EXPECT_EQ(QList<int>({c, m, y, k}), QList<int>({0, 100, 100, 0}));
    int r, g, b;
    CMYKToRGB(10, 0, 0, 0, r, g, b);
    EXPECT_EQ(r, 229);  // 255 - Round(25.5)
    CMYKToRGB(100, 0, 0, 100, r, g, b);
    EXPECT_EQ(r, 0);
    CMYKToRGB(-50, 0, 0, 0, r, g, b);
    EXPECT_EQ(r, 255);  // kept within 0..255
    EXPECT_EQ(CMYKTintColor(clWhite, 37), clWhite);
    EXPECT_EQ(CMYKTintColor(clBlack, 50), RGBToColor(127, 127, 127));
    // Tinting at 100 percent may shift a colour through the conversion to CMYK and back, but a
    // second pass must not shift it further.
    EXPECT_EQ(CMYKTintColor(RGBToColor(12, 200, 99), 100), CMYKTintColor(CMYKTintColor(RGBToColor(12, 200, 99), 100), 100));
    EXPECT_EQ(ColorToRGBCMYKText(RGBToColor(255, 0, 0)), QStringLiteral("(R:255 G:0 B:0)(c:0 m:100 y:100 k:0)"));
    // Black does not count as grey at any closeness tried here, while white does even at tolerance
    // 0.
    EXPECT_FALSE(IsGreyColor(clBlack, 10));
    EXPECT_TRUE(IsGreyColor(RGBToColor(128, 128, 128), 0));
    // Red and green lie two apart, yet tolerance 1 suffices, so the limit is not applied to the
    // full spread of the channels.
    EXPECT_TRUE(IsGreyColor(RGBToColor(0x7F, 0x81, 0x80), 1));
    EXPECT_TRUE(IsGreyColor(clWhite, 0));
}

TEST(PmxProcs, RectsOverlap) {
    EXPECT_TRUE(RectsOverlap(0, 0, 10, 10, 2, 2, 3, 3));
    // The order of the rectangles matters: a second one that encloses the first is not reported.
    EXPECT_FALSE(RectsOverlap(2, 2, 3, 3, 0, 0, 10, 10));
    EXPECT_TRUE(RectsOverlap(0, 0, 10, 10, 8, 8, 5, 5));   // corner crossing
    EXPECT_TRUE(RectsOverlap(0, 0, 10, 10, 10, 0, 5, 5));  // touching edge
    // Neither rectangle has a corner inside the other here, so a test of corners alone would miss
    // this case.
    EXPECT_TRUE(RectsOverlap(0, 2, 10, 3, 4, 0, 2, 10));   // crossing top to bottom
    EXPECT_FALSE(RectsOverlap(0, 0, 10, 10, 11, 0, 5, 5));
}

TEST(PmxProcs, BitmapsTempAndEnvironment) {
    QImage a(3, 2, QImage::Format_RGB32), b(3, 2, QImage::Format_RGB32);
    a.fill(Qt::red);
    b.fill(Qt::red);
    EXPECT_TRUE(BitmapsEqual(a, b));
    b.setPixel(1, 1, qRgb(0, 0, 0));
    EXPECT_FALSE(BitmapsEqual(a, b));
    EXPECT_FALSE(BitmapsEqual(a, QImage(2, 3, QImage::Format_RGB32)));
    qputenv("VSK_PMX_TEST_VAR", "wert");
    // The variable was set in capitals and is found in small letters: the case of the name does
    // not matter.
    EXPECT_EQ(GetEnvVar(QStringLiteral("vsk_pmx_test_var")), QStringLiteral("wert"));
    EXPECT_EQ(GetEnvVar(QStringLiteral("VSK_PMX_NO_SUCH_VAR")), QString());
    EXPECT_FALSE(GetTempDir().isEmpty());
}

TEST(PmxProcs, CharacterPositionsSpreadTheDifference) {
    QList<int> p = {0, 10, 20, 30};
    SpreadPixelDifference(p, 1, 3, 5);  // walks: +1 +2 +3, then +1 +2 (+2)
    EXPECT_EQ(p, QList<int>({0, 12, 24, 35}));
    p = {0, 10, 20};
    // A negative difference narrows the gaps in the same walks: -1 -2 uses up two pixels, then -1
    // (-1) the third, which gives 10 - 2 = 8 and 20 - 3 = 17.
    SpreadPixelDifference(p, 1, 2, -3);
    EXPECT_EQ(p, QList<int>({0, 8, 17}));

    ImageCanvas c(96, 400);
    c.canvas.Font = QFont(QStringLiteral("DejaVu Sans"));
    const QList<int> positions = CalcCharPositions(c.canvas, QStringLiteral("Wort"), 1.0, 1.5, 1.0);
    ASSERT_EQ(positions.size(), 4);
    EXPECT_EQ(positions[0], 0);
    for (int k = 1; k < 4; ++k) EXPECT_GT(positions[k], positions[k - 1]);
    const double widthCm = TextWidthCm(c.canvas, QStringLiteral("Wort"), 1.0, 1.5, 1.0);
    EXPECT_GT(widthCm, 0.0);
    TextOutCharwise(c.canvas, QStringLiteral("Wort"), 1.0, 1.0, 0.5, 0.5, 1.0);
    c.painter.end();
    int dark = 0;
    for (int y = 0; y < c.image.height(); ++y)
        for (int x = 0; x < c.image.width(); ++x)
            if (qGray(c.image.pixel(x, y)) < 128) ++dark;
    // The exact count depends on how the font is rasterised, so only a lower bound shows that text
    // was drawn.
    EXPECT_GT(dark, 20);
}

// Character-wise widths come from the reference-font engine, as scaled text
// measures: the same on every device of a resolution, and the scaled text's
// own width for a text of the same height.
TEST(PmxProcs, CharacterWidthsAreTheReferenceFontsOnEveryDevice) {
    const QString text = QStringLiteral("Wärme 1,67");
    QFont arial(QStringLiteral("Arial"));
    // Nothing is painted on this canvas, only measured, so ten pixels are enough.
    ImageCanvas onImage(300, 10);
    onImage.canvas.Font = arial;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    QPainter pdfPainter(&writer);
    TCanvas onPdf(pdfPainter);
    onPdf.Font = arial;
    for (double height : {0.35, 1.0, 2.5}) {
        SCOPED_TRACE(height);
        const double width = TextWidthCm(onImage.canvas, text, 1.0, 1.0, height);
        // Compared for exact equality: the kind of device must not enter the measurement at all.
        EXPECT_EQ(TextWidthCm(onPdf, text, 1.0, 1.0, height), width);
        EXPECT_EQ(CalcCharPositions(onPdf, text, 1.0, 1.2, height),
                  CalcCharPositions(onImage.canvas, text, 1.0, 1.2, height));
        TPmxScaledText scaled;
        scaled.BeginUpdate();
        scaled.SetFontName(QStringLiteral("Arial"));
        scaled.SetCaption(text);
        scaled.EndUpdate();
        scaled.SetHeightCm(height);
        // The allowance is 2 percent plus one pixel per character: at 300 dpi a pixel is about
        // 0.0085 cm, so the ten characters add about 0.085 cm.
        EXPECT_NEAR(width, scaled.WidthCm(), 0.02 * scaled.WidthCm() + 2.54 / 300 * text.size());
    }
    // the positions spread the stretched width over the characters
    const QList<int> positions = CalcCharPositions(onImage.canvas, text, 1.0, 1.5, 1.0);
    const int stretched = CmToPixelX(onImage.canvas, TextWidthCm(onImage.canvas, text, 1.0, 1.5, 1.0), 1.0);
    const int natural = CmToPixelX(onImage.canvas, TextWidthCm(onImage.canvas, text, 1.0, 1.0, 1.0), 1.0);
    const int lastWidth = CmToPixelX(onImage.canvas, TextWidthCm(onImage.canvas, text.right(1), 1.0, 1.0, 1.0), 1.0);
    // The last position is where the last character starts, so adding its natural width reaches
    // the right end of the stretched text. Each length is rounded to pixels on its own, which can
    // cost one pixel.
    EXPECT_NEAR(positions.last() + lastWidth, stretched, 1);
    EXPECT_GT(stretched, natural);
}
