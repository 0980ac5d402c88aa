#include "app/shell/windowarrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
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

// The tiles in rows of aColumns windows, nullopt where the least widths do
// not fit a row. The rows share the height where their least heights fit one
// below the other (aStep 0); else each lies a step of aStep below the one
// before and reaches down to the area's bottom, aStep the largest step that
// leaves every row its least height (nullopt where no step does).
std::optional<std::vector<QRect>> Rows(const std::vector<QSize> &aLeast, QSize aArea, int aColumns, int &aStep) {
    const int n = int(aLeast.size());
    const int rows = (n + aColumns - 1) / aColumns;
    std::vector<int> rowLeast(rows, 0);
    for (int r = 0; r < rows; ++r) {
        int width = 0;
        for (int i = r * aColumns; i < std::min(n, (r + 1) * aColumns); ++i) {
            width += aLeast[i].width();
            rowLeast[r] = std::max(rowLeast[r], aLeast[i].height());
        }
        if (width > aArea.width()) return std::nullopt;
    }
    std::vector<int> tops(rows, 0), heights;
    aStep = 0;
    if (std::accumulate(rowLeast.begin(), rowLeast.end(), 0) <= aArea.height()) {
        heights = Shares(aArea.height(), rowLeast);
        for (int r = 1; r < rows; ++r) tops[r] = tops[r - 1] + heights[r - 1];
    } else {
        aStep = aArea.height();
        for (int r = 1; r < rows; ++r) aStep = std::min(aStep, (aArea.height() - rowLeast[r]) / r);
        if (aStep <= 0) return std::nullopt;
        for (int r = 0; r < rows; ++r) {
            tops[r] = r * aStep;
            heights.push_back(std::max(aArea.height() - tops[r], rowLeast[r]));
        }
    }
    std::vector<QRect> tiles;
    for (int r = 0; r < rows; ++r) {
        const int first = r * aColumns, end = std::min(n, (r + 1) * aColumns);
        std::vector<int> least;
        for (int i = first; i < end; ++i) least.push_back(aLeast[i].width());
        const std::vector<int> widths = Shares(aArea.width(), least);
        int x = 0;
        for (int i = first; i < end; ++i) {
            tiles.emplace_back(QPoint(x, tops[r]), QSize(widths[i - first], heights[r]));
            x += widths[i - first];
        }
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

// The height of the window's title bar with its frame: where its contents start.
int CaptionHeight(const QMdiSubWindow &aWindow) {
    return std::max({1, aWindow.contentsRect().top(),
                     aWindow.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &aWindow)});
}

// The area scrolled back to where its children sit unmoved: the places given
// afterwards are in view, and without children outside them it shows no scroll bars.
void ScrollToOrigin(QMdiArea &aArea) {
    aArea.horizontalScrollBar()->setValue(0);
    aArea.verticalScrollBar()->setValue(0);
}

// The windows placed, each raised over those before it.
void Place(const std::vector<QMdiSubWindow *> &aWindows, const std::vector<QRect> &aRects) {
    for (std::size_t i = 0; i < aWindows.size(); ++i) {
        aWindows[i]->setGeometry(aRects[i]);
        aWindows[i]->raise();
    }
}

} // namespace

std::vector<QRect> Vsk6TileRects(const std::vector<QSize> &aLeastSizes, QSize aArea, int aCaption) {
    const int n = int(aLeastSizes.size());
    if (n == 0) return {};
    // A square grid first, then fewer columns, then more.
    const int square = int(std::ceil(std::sqrt(double(n))));
    std::vector<int> tried;
    for (int columns = square; columns >= 1; --columns) tried.push_back(columns);
    for (int columns = square + 1; columns <= n; ++columns) tried.push_back(columns);
    // Side by side where the least sizes fit; else the rows overlapping by the largest step.
    std::vector<QRect> overlapping;
    int largestStep = std::max(aCaption, 1) - 1;
    for (int columns : tried) {
        int step = 0;
        std::optional<std::vector<QRect>> tiles = Rows(aLeastSizes, aArea, columns, step);
        if (!tiles) continue;
        if (step == 0) return *std::move(tiles);
        if (step > largestStep) {
            largestStep = step;
            overlapping = *std::move(tiles);
        }
    }
    return overlapping;
}

std::vector<QRect> Vsk6CascadeRects(const std::vector<QSize> &aLeastSizes, QSize aArea, int aCaption) {
    const int n = int(aLeastSizes.size());
    if (n == 0) return {};
    const int step = std::max(aCaption, 1);
    QSize largest;
    for (const QSize &least : aLeastSizes) largest = largest.expandedTo(least);
    const QSize common =
        QSize(aArea.width() - (n - 1) * step, aArea.height() - (n - 1) * step).expandedTo(largest);
    const int across = std::max(1, (aArea.width() - common.width()) / step + 1);
    const int down = std::max(1, (aArea.height() - common.height()) / step + 1);
    std::vector<QRect> rects;
    for (int k = 0; k < n; ++k)
        rects.emplace_back(QPoint(std::clamp((k % across) * step, 0, std::max(0, aArea.width() - common.width())),
                                  std::clamp((k % down) * step, 0, std::max(0, aArea.height() - common.height()))),
                           common);
    return rects;
}

void Vsk6TileSubWindows(QMdiArea &aArea) {
    const std::vector<QMdiSubWindow *> windows = Arranged(aArea, QMdiArea::CreationOrder);
    if (windows.empty()) return;
    std::vector<QSize> least;
    for (const QMdiSubWindow *window : windows) least.push_back(LeastSize(*window));
    const std::vector<QRect> tiles =
        Vsk6TileRects(least, aArea.maximumViewportSize(), CaptionHeight(*windows.front()));
    if (tiles.empty()) {
        Vsk6CascadeSubWindows(aArea);
        return;
    }
    ScrollToOrigin(aArea);
    Place(windows, tiles);
}

void Vsk6CascadeSubWindows(QMdiArea &aArea) {
    // Bottom first, the current window last, on top.
    std::vector<QMdiSubWindow *> windows = Arranged(aArea, QMdiArea::StackingOrder);
    if (windows.empty()) return;
    if (const auto current = std::find(windows.begin(), windows.end(), aArea.currentSubWindow());
        current != windows.end())
        std::rotate(current, current + 1, windows.end());
    ScrollToOrigin(aArea);
    std::vector<QSize> least;
    for (const QMdiSubWindow *window : windows) least.push_back(LeastSize(*window));
    Place(windows, Vsk6CascadeRects(least, aArea.maximumViewportSize(), CaptionHeight(*windows.front())));
}
