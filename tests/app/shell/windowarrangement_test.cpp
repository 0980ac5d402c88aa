// The tiles of "Fenster > Nebeneinander" from the windows' least sizes and
// the visible area.
#include "app/shell/windowarrangement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(const std::vector<QRect> &aRects) {
    std::string text;
    for (const QRect &r : aRects)
        text += std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                std::to_string(r.height()) + "; ";
    return text;
}

TEST(TileRects, ShareTheAreaAsEvenlyAsTheLeastSizesAllowAndStayInsideIt) {
    const QSize area(800, 600);
    const struct {
        const char *What;
        std::vector<QSize> Least;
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
        {"fitting nowhere: overlapping, each inside",
         {{500, 400}, {500, 400}},
         {{0, 0, 800, 400}, {0, 200, 800, 400}}},
        {"wider than the area: at its left edge", {{900, 100}}, {{0, 0, 900, 600}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Text(Vsk6TileRects(c.Least, area)), Text(c.Tiles)) << c.What;
}

} // namespace
