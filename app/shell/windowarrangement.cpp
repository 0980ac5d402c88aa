#include "app/shell/windowarrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

// aTotal shared among parts of these least extents, as evenly as they allow;
// the last of the parts not held by their least extent takes the rounding rest.
std::vector<int> Shares(int aTotal, const std::vector<int> &aLeast) {
    const std::size_t n = aLeast.size();
    std::vector<int> shares(n, 0);
    std::vector<bool> held(n, false);
    int rest = aTotal;
    std::size_t open = n;
    for (bool grown = true; grown && open > 0;) {
        grown = false;
        const int even = rest / int(open);
        for (std::size_t i = 0; i < n; ++i)
            if (!held[i] && aLeast[i] > even) {
                held[i] = true;
                shares[i] = aLeast[i];
                rest -= aLeast[i];
                --open;
                grown = true;
            }
    }
    if (open == 0) return shares;
    const int even = rest / int(open);
    int left = rest - even * int(open);
    for (std::size_t i = n; i-- > 0;)
        if (!held[i]) shares[i] = even + std::exchange(left, 0);
    return shares;
}

// The tiles in rows of aColumns windows; aFits: whether the least sizes fit
// the area's width (aWidthFits) and also its height (aFits).
std::vector<QRect> Rows(const std::vector<QSize> &aLeast, QSize aArea, int aColumns, bool &aWidthFits, bool &aFits) {
    const int n = int(aLeast.size());
    const int rows = (n + aColumns - 1) / aColumns;
    std::vector<int> rowLeast(rows, 0);
    aWidthFits = true;
    for (int r = 0; r < rows; ++r) {
        int width = 0;
        for (int i = r * aColumns; i < std::min(n, (r + 1) * aColumns); ++i) {
            width += aLeast[i].width();
            rowLeast[r] = std::max(rowLeast[r], aLeast[i].height());
        }
        aWidthFits = aWidthFits && width <= aArea.width();
    }
    aFits = aWidthFits && std::accumulate(rowLeast.begin(), rowLeast.end(), 0) <= aArea.height();
    const std::vector<int> heights = Shares(aArea.height(), rowLeast);
    std::vector<QRect> tiles;
    int y = 0;
    for (int r = 0; r < rows; ++r) {
        const int first = r * aColumns, end = std::min(n, (r + 1) * aColumns);
        std::vector<int> least;
        for (int i = first; i < end; ++i) least.push_back(aLeast[i].width());
        const std::vector<int> widths = Shares(aArea.width(), least);
        int x = 0;
        for (int i = first; i < end; ++i) {
            const QSize size(widths[i - first], heights[r]);
            // Where the least sizes do not fit, the tile moves back into the area.
            tiles.emplace_back(QPoint(std::clamp(x, 0, std::max(0, aArea.width() - size.width())),
                                      std::clamp(y, 0, std::max(0, aArea.height() - size.height()))),
                               size);
            x += size.width();
        }
        y += heights[r];
    }
    return tiles;
}

// The shown child windows that are not minimised, in that order, each in its normal state.
std::vector<QMdiSubWindow *> Arranged(QMdiArea &aArea, QMdiArea::WindowOrder aOrder) {
    std::vector<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : aArea.subWindowList(aOrder)) {
        if (!window->isVisible() || window->isMinimized()) continue;
        if (window->isMaximized() || window->isShaded()) window->showNormal();
        windows.push_back(window);
    }
    return windows;
}

QSize LeastSize(const QMdiSubWindow &aWindow) { return aWindow.minimumSizeHint().expandedTo(aWindow.minimumSize()); }

// The area scrolled back to where its children sit unmoved: the places given
// afterwards are in view, and without children outside them it shows no scroll bars.
void ScrollToOrigin(QMdiArea &aArea) {
    aArea.horizontalScrollBar()->setValue(0);
    aArea.verticalScrollBar()->setValue(0);
}

} // namespace

std::vector<QRect> Vsk6TileRects(const std::vector<QSize> &aLeastSizes, QSize aArea) {
    const int n = int(aLeastSizes.size());
    if (n == 0) return {};
    // A square grid first, then fewer columns, then more.
    const int square = int(std::ceil(std::sqrt(double(n))));
    std::vector<int> tried;
    for (int columns = square; columns >= 1; --columns) tried.push_back(columns);
    for (int columns = square + 1; columns <= n; ++columns) tried.push_back(columns);
    std::vector<QRect> fallback;
    for (int columns : tried) {
        bool widthFits = false, fits = false;
        std::vector<QRect> tiles = Rows(aLeastSizes, aArea, columns, widthFits, fits);
        if (fits) return tiles;
        if (widthFits && fallback.empty()) fallback = std::move(tiles);
    }
    if (!fallback.empty()) return fallback;
    bool widthFits = false, fits = false;
    return Rows(aLeastSizes, aArea, 1, widthFits, fits);
}

void Vsk6TileSubWindows(QMdiArea &aArea) {
    const std::vector<QMdiSubWindow *> windows = Arranged(aArea, QMdiArea::CreationOrder);
    if (windows.empty()) return;
    ScrollToOrigin(aArea);
    std::vector<QSize> least;
    for (const QMdiSubWindow *window : windows) least.push_back(LeastSize(*window));
    const std::vector<QRect> tiles = Vsk6TileRects(least, aArea.maximumViewportSize());
    for (std::size_t i = 0; i < windows.size(); ++i) windows[i]->setGeometry(tiles[i]);
}

void Vsk6CascadeSubWindows(QMdiArea &aArea) {
    // Bottom first: the current window, on top, is placed last.
    const std::vector<QMdiSubWindow *> windows = Arranged(aArea, QMdiArea::StackingOrder);
    if (windows.empty()) return;
    ScrollToOrigin(aArea);
    const QSize area = aArea.maximumViewportSize();
    const int n = int(windows.size());
    const int step = std::max(1, aArea.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()));
    // As large as lets the top window end at the area's corner, but no smaller
    // than two thirds of the area; more windows start again at the corner.
    const QSize common(std::max(area.width() - (n - 1) * step, area.width() * 2 / 3),
                       std::max(area.height() - (n - 1) * step, area.height() * 2 / 3));
    const int across = std::max(1, (area.width() - common.width()) / step + 1);
    const int down = std::max(1, (area.height() - common.height()) / step + 1);
    for (int k = 0; k < n; ++k) {
        const QSize size = common.expandedTo(LeastSize(*windows[k]));
        const QPoint at(std::clamp((k % across) * step, 0, std::max(0, area.width() - size.width())),
                        std::clamp((k % down) * step, 0, std::max(0, area.height() - size.height())));
        windows[k]->setGeometry(QRect(at, size));
    }
}
