#include "foundation/glyphdrawing.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

std::pair<double, double> jxStretchOf(const QTransform &t) {
    const double sum = t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22();
    const double det = t.m11() * t.m22() - t.m12() * t.m21();
    const double root = std::sqrt(std::max(0.0, sum * sum - 4 * det * det));
    return {std::sqrt((sum + root) / 2), std::sqrt(std::max(0.0, (sum - root) / 2))};
}

bool jxIsVectorPaintDevice(const QPainter &painter) {
    const QPaintDevice *device = painter.device();
    if (!device) return false;
    if (device->devType() == QInternal::Printer) return true;
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

TjxGlyphDrawing jxGlyphDrawingOf(const QTransform &toDevice, double pixelSize, bool vectorDevice) {
    // Only the larger stretch is needed: its square is at most the sum of the
    // squares of the matrix, which decides the common case without a root.
    const double sum = toDevice.m11() * toDevice.m11() + toDevice.m12() * toDevice.m12() +
                       toDevice.m21() * toDevice.m21() + toDevice.m22() * toDevice.m22();
    const double square = pixelSize * pixelSize;
    if (square * sum <= kjxMostCachedGlyphPixels * kjxMostCachedGlyphPixels && pixelSize >= 0 &&
        pixelSize <= kjxMostGlyphPixels)
        return TjxGlyphDrawing::Qt;
    const double onDevice = pixelSize * jxStretchOf(toDevice).first;
    // NaN fails every comparison.
    if (!(pixelSize >= 0 && pixelSize <= kjxMostGlyphPixels && onDevice <= kjxMostGlyphPixels))
        return TjxGlyphDrawing::Nothing;
    if (vectorDevice || onDevice <= kjxMostCachedGlyphPixels) return TjxGlyphDrawing::Qt;
    return TjxGlyphDrawing::Outlines;
}

TjxGlyphDrawing jxGlyphDrawingOf(const QPainter &painter, double pixelSize) {
    const TjxGlyphDrawing how = jxGlyphDrawingOf(painter.deviceTransform(), pixelSize, false);
    return how == TjxGlyphDrawing::Outlines && jxIsVectorPaintDevice(painter) ? TjxGlyphDrawing::Qt : how;
}

namespace {
// Where Qt puts a glyph: its position cut to 1/64 pixel, as Qt's fixed-point
// glyph positions hold it (those beyond their range are left as they are).
double Fixed(double v) {
    const double units = v * 64;
    return std::abs(units) < 2147483647.0 ? std::trunc(units) / 64 : v;
}

// The glyphs at their positions filled as outlines with the pen's brush, as
// Qt fills glyphs too large for its cache.
void FillGlyphs(QPainter &painter, const QRawFont &font, const QList<quint32> &indexes,
                const QList<QPointF> &positions, const QPointF &position) {
    if (!(font.pixelSize() > 0)) {
        // An engine without a size (boxes for a font that could not be
        // loaded) gives its glyphs' outlines as their images traced, an image
        // as large as the font: only while they stay small.
        for (quint32 index : indexes) {
            const QRectF box = font.boundingRect(index);
            if (!(box.width() <= kjxMostCachedGlyphPixels && box.height() <= kjxMostCachedGlyphPixels)) return;
        }
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const qsizetype count = std::min(indexes.size(), positions.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF at = position + positions[i];
        path.addPath(font.pathForGlyph(indexes[i]).translated(Fixed(at.x()), Fixed(at.y())));
    }
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    if (!antialiased && painter.testRenderHint(QPainter::TextAntialiasing))
        painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, painter.pen().brush());
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

// The lines of text of the width from (left, baseline) drawn as Qt draws them:
// with a pen of the font's line thickness, from whole pixels, the underline
// a whole pixel below its place and within the descent; those of text (not of
// glyph runs) antialiased as the text.
void DrawLines(QPainter &painter, const QRawFont &font, double left, double baseline, double width,
               bool underline, bool overline, bool strikeOut, bool likeText) {
    if (!underline && !overline && !strikeOut) return;
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    if (likeText && !antialiased && painter.testRenderHint(QPainter::TextAntialiasing))
        painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen outerPen = painter.pen();
    const QBrush outerBrush = painter.brush();
    QPen pen = outerPen;
    pen.setStyle(Qt::SolidLine);
    pen.setWidthF(font.lineThickness());
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QLineF line(std::floor(left), baseline, std::floor(left + width), baseline);
    if (underline) {
        const double offset = font.underlinePosition();
        double adjusted = std::ceil(offset) + 0.5;
        if (offset <= font.descent()) adjusted = std::min(adjusted, font.descent() - 0.5);
        painter.drawLine(line.translated(0, adjusted));
    }
    if (strikeOut) painter.drawLine(line.translated(0, -font.ascent() / 3));
    if (overline) painter.drawLine(line.translated(0, -font.ascent()));
    painter.setPen(outerPen);
    painter.setBrush(outerBrush);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

// The width from the first glyph's position to the end of the last glyph.
double GlyphSpan(const QRawFont &font, const QList<quint32> &indexes, const QList<QPointF> &positions) {
    const qsizetype last = std::min(indexes.size(), positions.size()) - 1;
    const double advance = font.advancesForGlyphIndexes(QList<quint32>{indexes[last]}).value(0).x();
    return Fixed(positions[last].x()) + Fixed(advance) - Fixed(positions[0].x());
}

void DrawOutlines(QPainter &painter, const QPointF &position, const QGlyphRun &run) {
    const QRawFont font = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (!font.isValid() || indexes.isEmpty() || positions.isEmpty() || painter.pen().style() == Qt::NoPen) return;
    FillGlyphs(painter, font, indexes, positions, position);
    // From the run's position to the end of its last glyph, at the first's baseline.
    DrawLines(painter, font, position.x(), Fixed(position.y() + positions[0].y()),
              GlyphSpan(font, indexes, positions), run.underline(), run.overline(), run.strikeOut(), false);
}
} // namespace

void jxDrawGlyphRun(QPainter &painter, const QPointF &position, const QGlyphRun &run, TjxGlyphDrawing how) {
    switch (how) {
    case TjxGlyphDrawing::Qt: painter.drawGlyphRun(position, run); break;
    case TjxGlyphDrawing::Outlines: DrawOutlines(painter, position, run); break;
    case TjxGlyphDrawing::Nothing: break;
    }
}

void jxDrawGlyphRun(QPainter &painter, const QPointF &position, const QGlyphRun &run) {
    jxDrawGlyphRun(painter, position, run, jxGlyphDrawingOf(painter, run.rawFont().pixelSize()));
}

void jxDrawText(QPainter &painter, const QPointF &position, const QString &text) {
    const QFont &font = painter.font();
    // The font's pixel size on the painter's device, as Qt gives it.
    double pixelSize = font.pixelSize();
    if (pixelSize <= 0) {
        const QPaintDevice *device = painter.device();
        pixelSize = font.pointSizeF() * (device ? device->logicalDpiY() : 96) / 72.0;
    }
    const TjxGlyphDrawing how = jxGlyphDrawingOf(painter, pixelSize);
    if (how == TjxGlyphDrawing::Qt) {
        painter.drawText(position, text);
        return;
    }
    if (how == TjxGlyphDrawing::Nothing || text.isEmpty() || painter.pen().style() == Qt::NoPen) return;
    // Laid out as Qt lays out a line, in the font for the painter's device,
    // from the position cut to 1/64 pixel along the baseline, as Qt draws it.
    QTextLayout layout(text, font, painter.device());
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;
    const QPointF origin(Fixed(position.x()), Fixed(position.y()));
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont runFont = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (indexes.isEmpty() || indexes.size() != positions.size()) continue;
        FillGlyphs(painter, runFont, indexes, positions, origin - QPointF(0, line.ascent()));
        DrawLines(painter, runFont, origin.x() + positions[0].x(), origin.y(), GlyphSpan(runFont, indexes, positions),
                  run.underline(), run.overline(), run.strikeOut(), true);
    }
}
