#pragma once
// "Fenster > Nebeneinander" and "Kaskadieren": the child windows arranged
// inside the visible part of the window area. Qt's own arrangements keep every
// tile at the largest least size of all windows and let the area scroll, so
// that windows end up out of view.

#include <QRect>
#include <QSize>

#include <vector>

class QMdiArea;

// The tiles of windows with these least sizes, in rows filled from the left,
// within an area of aArea: as many columns as a square grid has (fewer where
// the least widths do not fit), each row sharing the width and the rows
// sharing the height; a window gets at least its least size. Where even one
// column does not fit, the tiles overlap: every tile stays inside the area as
// far as its least size allows.
std::vector<QRect> Vsk6TileRects(const std::vector<QSize> &aLeastSizes, QSize aArea);

// The shown, not minimised child windows tiled in the order they were opened.
void Vsk6TileSubWindows(QMdiArea &aArea);
// The shown, not minimised child windows cascaded from the visible top left
// corner, each a title bar below and right of the one under it, the current
// window on top.
void Vsk6CascadeSubWindows(QMdiArea &aArea);
