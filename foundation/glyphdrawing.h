#pragma once
// Glyphs drawn within a bound of their size on the device. Qt's raster engine
// renders a glyph whose em covers at most 64 x 64 pixels on the device into an
// image under the painter's whole transform and keeps it in its glyph cache; a
// transform that stretches glyphs far one way and squeezes them the other makes
// that image long and thin, and Qt then faults in the cache or takes gigabytes
// for it. Here a glyph's size is its font's pixel size times the larger stretch
// of the transform to the device: glyphs longer than Qt is given on raster
// devices are filled as their outlines (as Qt fills glyphs too large for its
// cache), glyphs larger than any page shows are not drawn. Printers and PDF
// keep them as text.
//
// Every glyph run and text whose font or transform outside data can set is
// drawn through here, never by QPainter::drawGlyphRun or drawText directly.

#include <QGlyphRun>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <utility>

enum class TjxGlyphDrawing {
    Qt,       // handed to Qt as it is
    Outlines, // filled as the glyphs' outlines with the pen's brush
    Nothing,  // not drawn
};

// Glyphs whose em would be larger than this many pixels (the font's own pixel
// size, or its size on the device in either direction) are not drawn: no page
// shows a glyph of that size, and Qt's font engines fail on such fonts.
inline constexpr double kjxMostGlyphPixels = 32768;
// Glyphs whose em would be longer on the device than this many pixels in
// either direction are drawn as outlines on raster devices. Qt caches a glyph as
// an image only while its em covers at most 64 x 64 pixels, so text stretched up
// to 16 times one way still goes to Qt as it is; Qt faults on cached glyphs
// from about 800 pixels long.
inline constexpr double kjxMostCachedGlyphPixels = 256;

// The larger and the smaller factor by which the transform stretches lengths
// (its singular values; the translation does not count).
std::pair<double, double> jxStretchOf(const QTransform &transform);

// Printers and PDF output, which take drawings as vectors.
bool jxIsVectorPaintDevice(const QPainter &painter);

// How glyphs of a font of the pixel size are drawn under the transform to the
// device, on a vector device or not.
TjxGlyphDrawing jxGlyphDrawingOf(const QTransform &toDevice, double pixelSize, bool vectorDevice);
// The same under the painter's transform to its device.
TjxGlyphDrawing jxGlyphDrawingOf(const QPainter &painter, double pixelSize);

// QPainter::drawGlyphRun within the bound.
void jxDrawGlyphRun(QPainter &painter, const QPointF &position, const QGlyphRun &run);
// The same, drawn as said (what jxGlyphDrawingOf gave for the run's font).
void jxDrawGlyphRun(QPainter &painter, const QPointF &position, const QGlyphRun &run, TjxGlyphDrawing how);
// QPainter::drawText of one line in the painter's font with its baseline
// starting at the position, within the bound.
void jxDrawText(QPainter &painter, const QPointF &position, const QString &text);
