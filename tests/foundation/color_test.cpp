/*
 * Pins down the colour arithmetic: packing bytes into a TColor with red lowest, shifting
 * brightness by a percentage, and choosing black or white text for a background. The component
 * cases come first because the whole-colour results follow from the same sums, byte by byte.
 * Percentages are worked out in integers that drop the fraction, and extreme ones must end at
 * black or white.
 */
#include "foundation/color.h"

#include "support/testutil.h"

#include <limits>

TEST(Color, BytesAndComponents) {
    EXPECT_EQ(RGBToColor(0x01, 0x02, 0x03), 0x030201);
    EXPECT_EQ(ColorRed(0x030201), 1);
    EXPECT_EQ(ColorGreen(0x030201), 2);
    EXPECT_EQ(ColorBlue(0x030201), 3);
    // A system colour is not resolved: its low bytes are taken as they stand.
    EXPECT_EQ(ColorRed(TColor(0xFF00000F)), 0x0F);
    EXPECT_EQ(ColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(QColorToColor(QColor(0, 0, 255)), 0xFF0000);

    // 100 + 155 * 50 / 100 = 100 + 77 = 177; the half is dropped.
    EXPECT_EQ(LightenComponent(100, 50), 177);
    EXPECT_EQ(DarkenComponent(200, 30), 140);
    EXPECT_EQ(DarkenComponent(7, 50), 4); // 7 - 3
}

TEST(Color, Brightness) {
    // Blue is 128 + 127 * 80 / 100 = 229 (0xE5); the zero bytes become 204 (0xCC).
    EXPECT_EQ(ChangeBrightness(0x800000, 80), 0xE5CCCC);
    EXPECT_EQ(ChangeBrightness(0x800000, -50), 0x400000);
    EXPECT_EQ(ChangeBrightness(TColor(0xFF00000F), 0), TColor(0xFF00000F));
    for (TColor c : {0x000000, 0x123456, 0xFFFFFF}) {
        EXPECT_EQ(LightenColor(c, 100), clWhite);
        EXPECT_EQ(DarkenColor(c, 100), clBlack);
        EXPECT_EQ(ChangeBrightness(c, -100), clBlack);
        // The smallest int has no positive counterpart, so simply negating it would overflow.
        EXPECT_EQ(ChangeBrightness(c, std::numeric_limits<int>::min()), clBlack);
        EXPECT_EQ(ChangeBrightness(c, std::numeric_limits<int>::max()), clWhite);
    }
    EXPECT_EQ(LightenColor(0x000000, 99), 0xFCFCFC);
    EXPECT_EQ(DarkenColor(0xFFFFFF, 99), 0x030303);
    // Outside the percent range a component stays within its byte.
    EXPECT_EQ(LightenColor(0x808080, -200), 0x000000);
}

TEST(Color, ContrastText) {
    EXPECT_EQ(ContrastTextColor(0x808080), clBlack);
    EXPECT_EQ(ContrastTextColor(0x7F7F7F), clWhite);
    EXPECT_EQ(ContrastTextColor(0x00FFFF), clBlack); // yellow
    EXPECT_EQ(ContrastTextColor(0xFF0000), clWhite); // blue
}
