#pragma once
// "Fenster > Nebeneinander" and "Kaskadieren": the child windows arranged
// inside the visible part of the window area, each showing its title bar.
// Qt's own arrangements keep every tile at the largest least size of all
// windows and let the area scroll, so that windows end up out of view.

#include <QRect>
#include <QSize>

#include <vector>

class QMdiArea;

// The tiles of windows with these least sizes, in rows filled from the left,
// within an area of aArea: as many columns as a square grid has (fewer where
// the least widths do not fit), each row sharing the width and the rows
// sharing the height; a window gets at least its least size. Where the rows'
// least heights do not fit one below the other, the rows overlap, each lying
// over the one above it a step lower and reaching down to the area's bottom,
// the step as large as the rows allow (the column count giving the largest)
// and no smaller than aCaption, the height of a window's title bar: every
// title bar shows. Empty where no column count keeps them so (the least
// widths fit no row, or too many rows): then the windows are cascaded.
std::vector<QRect> Vsk6TileRects(const std::vector<QSize> &aLeastSizes, QSize aArea, int aCaption);

// The cascade of windows with these least sizes, bottom first, within an area
// of aArea: each a step of aCaption below and right of the one under it, all
// as large as lets the top one end at the area's corner, but no smaller than
// the largest least size. Where that leaves no room for all steps, the
// windows past it start again at the top left corner.
std::vector<QRect> Vsk6CascadeRects(const std::vector<QSize> &aLeastSizes, QSize aArea, int aCaption);

// The shown, not minimised child windows tiled in the order they were opened,
// each lying over those opened before it; cascaded where no tiling shows
// every title bar.
void Vsk6TileSubWindows(QMdiArea &aArea);
// The shown, not minimised child windows cascaded from the visible top left
// corner, each a title bar below and right of the one under it, the current
// window on top.
void Vsk6CascadeSubWindows(QMdiArea &aArea);
