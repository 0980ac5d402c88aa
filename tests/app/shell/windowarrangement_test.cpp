// The tiles of "Fenster > Nebeneinander" and the cascade of "Kaskadieren"
// from the windows' least sizes, the visible area and the title bar's height.
#include "app/shell/windowarrangement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes a list of rectangles as one string, so a single comparison covers count, order and
// geometry, and a failing case prints both lists readably. An empty list gives an empty string;
// {0, 0, 400, 600} gives "0,0 400x600; ".
std::string Text(const std::vector<QRect> &aRects) {
    std::string text;
    for (const QRect &r : aRects)
        text += std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                std::to_string(r.height()) + "; ";
    return text;
}

// A title bar of 20 pixels.
constexpr int kCaption = 20;

// In the four-window case the windows are 350 high, which leaves 600 - 350 = 250 for the steps
// down. One column would need three steps of about 83, while two columns need one step of 250, so
// two columns win. With windows 590 high just 10 remain, less than the title bar of 20, and no
// tiles are given.
TEST(TileRects, ShareTheAreaAsEvenlyAsTheLeastSizesAllowAndStayInsideIt) {
    const QSize area(800, 600);
    const struct {
        const char *What;
        std::vector<QSize> Least;
        // An empty list is expected both for no windows and for windows that cannot be tiled.
        // Division remainders go to the last column: 800 over three gives 266, 266 and 268.
        std::vector<QRect> Tiles;
    } cases[] = {
        {"none", {}, {}},
        {"two side by side", {{100, 100}, {100, 100}}, {{0, 0, 400, 600}, {400, 0, 400, 600}}},
        {"a wide one keeps its least width, the other takes the rest",
         {{500, 100}, {100, 100}},
         {{0, 0, 500, 600}, {500, 0, 300, 600}}},
        {"three: two columns, the last row one window wide",
         {{100, 100}, {100, 100}, {100, 100}},
         {{0, 0, 400, 300}, {400, 0, 400, 300}, {0, 300, 800, 300}}},
        {"too wide for two columns: one", {{500, 100}, {500, 100}}, {{0, 0, 800, 300}, {0, 300, 800, 300}}},
        {"too high for rows: one row of three",
         {{100, 400}, {100, 400}, {100, 400}},
         {{0, 0, 266, 600}, {266, 0, 266, 600}, {532, 0, 268, 600}}},
        {"too high one below the other: the second over the first, a step lower, to the bottom",
         {{500, 400}, {500, 400}},
         {{0, 0, 800, 600}, {0, 200, 800, 400}}},
        {"four too high for two rows: the columns giving the largest step (two, not one)",
         {{300, 350}, {300, 350}, {300, 350}, {300, 350}},
         {{0, 0, 400, 600}, {400, 0, 400, 600}, {0, 250, 400, 350}, {400, 250, 400, 350}}},
        {"a step smaller than a title bar: cascaded instead", {{500, 590}, {500, 590}}, {}},
        {"each as high as the area, no step at all: cascaded instead", {{500, 600}, {500, 600}}, {}},
        {"wider than the area: cascaded instead", {{900, 100}}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Text(Vsk6TileRects(c.Least, area, kCaption)), Text(c.Tiles)) << c.What;
}

// All windows share one size: the area less the steps. Three windows take two steps of 20, so
// 800x600 shrinks to 760x560. A least height of 590 leaves 10 for a step of 20, so the height
// stays 590 and the second window moves right but not down. A least width beyond the area is kept,
// and the window then sticks out on the right.
TEST(CascadeRects, StepByATitleBarAsLargeAsTheAreaAndTheLeastSizesAllow) {
    const QSize area(800, 600);
    const struct {
        const char *What;
        std::vector<QSize> Least;
        std::vector<QRect> Rects;
    } cases[] = {
        {"none", {}, {}},
        {"three: the top one ends at the corner",
         {{100, 100}, {100, 100}, {100, 100}},
         {{0, 0, 760, 560}, {20, 20, 760, 560}, {40, 40, 760, 560}}},
        {"all as large as the largest least size",
         {{100, 100}, {300, 500}, {100, 100}},
         {{0, 0, 760, 560}, {20, 20, 760, 560}, {40, 40, 760, 560}}},
        {"no room for the steps down: the second starts again at the top",
         {{100, 100}, {700, 590}},
         {{0, 0, 780, 590}, {20, 0, 780, 590}}},
        {"wider than the area: at its left edge", {{900, 100}}, {{0, 0, 900, 600}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Text(Vsk6CascadeRects(c.Least, area, kCaption)), Text(c.Rects)) << c.What;
}

} // namespace
