#include "foundation/canvas.h"

#include "foundation/glyphdrawing.h"

#include <QFontMetrics>
#include <QPolygonF>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

namespace {
// Dash patterns of thin pens in pixels: on, off, on, off, ...
constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

std::span<const int> DashPattern(TPenStyle style) {
    switch (style) {
    case TPenStyle::psDash: return kDash;
    case TPenStyle::psDot: return kDot;
    case TPenStyle::psDashDot: return kDashDot;
    case TPenStyle::psDashDotDot: return kDashDotDot;
    default: return {};
    }
}

bool DashIsOn(std::span<const int> pattern, int pos) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pos < pattern[i]) return i % 2 == 0;
        pos -= pattern[i];
    }
    return true;
}

int DashLength(std::span<const int> pattern) {
    int n = 0;
    for (int v : pattern) n += v;
    return n;
}

Qt::BrushStyle HatchOf(TBrushStyle style) {
    switch (style) {
    case TBrushStyle::bsSolid: return Qt::SolidPattern;
    case TBrushStyle::bsClear: return Qt::NoBrush;
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

int Sign(qint64 v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The pixels of a line from a to b without b (Bresenham, all octants).
QList<QPoint> LinePixels(QPoint a, QPoint b) {
    QList<QPoint> pixels;
    const qint64 dx = std::llabs(qint64(b.x()) - a.x());
    const qint64 dy = -std::llabs(qint64(b.y()) - a.y());
    const int sx = Sign(qint64(b.x()) - a.x());
    const int sy = Sign(qint64(b.y()) - a.y());
    qint64 err = dx + dy;
    qint64 x = a.x();
    qint64 y = a.y();
    pixels.reserve(qsizetype(std::max(dx, -dy)));
    while (x != b.x() || y != b.y()) {
        pixels.append(QPoint(int(x), int(y)));
        const qint64 e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return pixels;
}

// Rounded quotient, halves away from zero.
qint64 DivRound(qint64 num, qint64 den) {
    const qint64 q = num / den;
    const qint64 r = num % den;
    return 2 * std::llabs(r) >= std::llabs(den) ? q + Sign(num) * Sign(den) : q;
}
} // namespace

TCanvas::TCanvas(QPainter &painter) : fPainter(painter) {}

void TCanvas::ReadDpi() const {
    const QPaintDevice *device = fPainter.device();
    if (device == fDpiDevice) return;
    fDpiX = device->logicalDpiX();
    fDpiY = device->logicalDpiY();
    fDpiDevice = device;
}

int TCanvas::DpiX() const {
    ReadDpi();
    return fDpiX;
}

int TCanvas::DpiY() const {
    ReadDpi();
    return fDpiY;
}

int TCanvas::PenPixels() const { return std::max(1, Pen.Width); }

qreal TCanvas::PenOffset() const { return PenPixels() % 2 == 1 ? 0.5 : 0.0; }

QBrush QtBrushOf(const TBrush &brush) {
    const Qt::BrushStyle style = HatchOf(brush.Style);
    if (style == Qt::NoBrush) return QBrush(Qt::NoBrush);
    return QBrush(ColorToQColor(brush.Color), style);
}

QPen TCanvas::QtPen() const {
    if (Pen.Style == TPenStyle::psClear) return QPen(Qt::NoPen);
    const QColor color = ColorToQColor(Pen.Color);
    if (!PenIsThin()) return QPen(color, PenPixels(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPen pen(color, 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const std::span<const int> pattern = DashPattern(Pen.Style);
    if (!pattern.empty()) {
        QList<qreal> dashes;
        for (int v : pattern) dashes.append(v);
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(dashes);
    }
    return pen;
}

void TCanvas::FillArea(const QRect &rect, const QBrush &brush) {
    if (rect.isEmpty() || brush.style() == Qt::NoBrush) return;
    fPainter.setBackgroundMode(Qt::TransparentMode);
    fPainter.fillRect(rect, brush);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    fPainter.setRenderHint(QPainter::Antialiasing, false);
    const QBrush brush = QtBrushOf(Brush);
    if (Pen.Style == TPenStyle::psClear) {
        FillArea(QRect(left, top, right - left - 1, bottom - top - 1), brush);
        return;
    }
    const int w = PenPixels();
    // Inclusive pixel bounds of the outline's outer and inner edges.
    const QRect outer(QPoint(left - w / 2, top - w / 2), QPoint(right - 1 + (w - 1) / 2, bottom - 1 + (w - 1) / 2));
    const QRect inner(QPoint(left + (w + 1) / 2, top + (w + 1) / 2), QPoint(right - 2 - w / 2, bottom - 2 - w / 2));
    if (!inner.isEmpty()) FillArea(inner, brush);
    if (w > 1 || Pen.Style == TPenStyle::psSolid) {
        const QColor color = ColorToQColor(Pen.Color);
        if (inner.isEmpty()) {
            fPainter.fillRect(outer, color);
            return;
        }
        fPainter.fillRect(QRect(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()), color);
        fPainter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), outer.bottom() - inner.bottom()),
                          color);
        fPainter.fillRect(QRect(outer.left(), inner.top(), inner.left() - outer.left(), inner.height()), color);
        fPainter.fillRect(QRect(inner.right() + 1, inner.top(), outer.right() - inner.right(), inner.height()), color);
        return;
    }
    // Thin dashed or dotted outline, clockwise from the top-left corner.
    int dashPos = 0;
    if (right - left == 1 || bottom - top == 1) {
        QList<QPoint> pixels;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) pixels.append(QPoint(x, y));
        DashedPixels(pixels, dashPos);
        return;
    }
    if (right - left < 1 || bottom - top < 1) return;
    ThinSegment(QPoint(left, top), QPoint(right - 1, top), dashPos);
    ThinSegment(QPoint(right - 1, top), QPoint(right - 1, bottom - 1), dashPos);
    ThinSegment(QPoint(right - 1, bottom - 1), QPoint(left, bottom - 1), dashPos);
    ThinSegment(QPoint(left, bottom - 1), QPoint(left, top), dashPos);
}

void TCanvas::FillRect(const TRect &rect) {
    if (rect.IsEmpty()) return;
    FillArea(rect.ToQRect(), QtBrushOf(Brush));
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return;
    fPainter.setRenderHint(QPainter::Antialiasing, false);
    fPainter.setPen(QtPen());
    fPainter.setBrush(QtBrushOf(Brush));
    fPainter.setBackgroundMode(FillsBackground(Brush) ? Qt::OpaqueMode : Qt::TransparentMode);
    fPainter.setBackground(ColorToQColor(Brush.Color));
    const qreal o = PenOffset();
    fPainter.drawEllipse(QRectF(left + o, top + o, right - left - 1, bottom - top - 1));
    fPainter.setBackgroundMode(Qt::TransparentMode);
}

void TCanvas::Polygon(const QList<QPoint> &points) {
    if (points.isEmpty()) return;
    fPainter.setRenderHint(QPainter::Antialiasing, false);
    // A thin outline is drawn edge by edge, so that every corner pixel shows.
    const bool thinOutline = Pen.Style != TPenStyle::psClear && PenIsThin();
    fPainter.setPen(thinOutline ? QPen(Qt::NoPen) : QtPen());
    fPainter.setBrush(QtBrushOf(Brush));
    fPainter.setBackgroundMode(FillsBackground(Brush) ? Qt::OpaqueMode : Qt::TransparentMode);
    fPainter.setBackground(ColorToQColor(Brush.Color));
    const qreal o = PenOffset();
    QPolygonF polygon;
    polygon.reserve(points.size());
    for (const QPoint &p : points) polygon.append(QPointF(p.x() + o, p.y() + o));
    fPainter.drawPolygon(polygon, Qt::OddEvenFill);
    fPainter.setBackgroundMode(Qt::TransparentMode);
    if (!thinOutline) return;
    int dashPos = 0;
    for (qsizetype i = 0; i < points.size(); ++i) ThinSegment(points[i], points[(i + 1) % points.size()], dashPos);
}

void TCanvas::Polyline(const QList<QPoint> &points) {
    if (points.size() < 2 || Pen.Style == TPenStyle::psClear) return;
    fPainter.setRenderHint(QPainter::Antialiasing, false);
    if (PenIsThin()) {
        int dashPos = 0;
        for (qsizetype i = 1; i < points.size(); ++i) ThinSegment(points[i - 1], points[i], dashPos);
        return;
    }
    const qreal o = PenOffset();
    QPolygonF line;
    for (const QPoint &p : points) line.append(QPointF(p.x() + o, p.y() + o));
    fPainter.setPen(QtPen());
    fPainter.drawPolyline(line);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint from = fPenPos;
    const QPoint to(x, y);
    fPenPos = to;
    if (Pen.Style == TPenStyle::psClear || from == to) return;
    fPainter.setRenderHint(QPainter::Antialiasing, false);
    if (PenIsThin()) {
        int dashPos = 0;
        ThinSegment(from, to, dashPos);
        return;
    }
    const qreal o = PenOffset();
    fPainter.setPen(QtPen());
    fPainter.drawLine(QPointF(from.x() + o, from.y() + o), QPointF(to.x() + o, to.y() + o));
}

void TCanvas::ThinSegment(QPoint a, QPoint b, int &dashPos) {
    if (a == b) return;
    if (Pen.Style != TPenStyle::psSolid) {
        DashedPixels(LinePixels(a, b), dashPos);
        return;
    }
    const QColor color = ColorToQColor(Pen.Color);
    if (a.y() == b.y()) {
        const int x0 = a.x() < b.x() ? a.x() : b.x() + 1;
        fPainter.fillRect(QRect(x0, a.y(), std::abs(b.x() - a.x()), 1), color);
        return;
    }
    if (a.x() == b.x()) {
        const int y0 = a.y() < b.y() ? a.y() : b.y() + 1;
        fPainter.fillRect(QRect(a.x(), y0, 1, std::abs(b.y() - a.y())), color);
        return;
    }
    // The last pixel drawn is one step before b along the major axis.
    const qint64 dx = qint64(b.x()) - a.x();
    const qint64 dy = qint64(b.y()) - a.y();
    const qint64 n = std::max(std::llabs(dx), std::llabs(dy));
    const QPoint last(int(a.x() + DivRound(dx * (n - 1), n)), int(a.y() + DivRound(dy * (n - 1), n)));
    if (last == a) {
        fPainter.fillRect(QRect(a.x(), a.y(), 1, 1), color);
        return;
    }
    // Aliased cosmetic lines between integer points draw both end pixels.
    fPainter.setPen(QPen(color, 0, Qt::SolidLine, Qt::SquareCap));
    fPainter.drawLine(a, last);
}

void TCanvas::DashedPixels(const QList<QPoint> &pixels, int &dashPos) {
    const std::span<const int> pattern = DashPattern(Pen.Style);
    const int length = DashLength(pattern);
    const bool opaqueGaps = FillsBackground(Brush);
    const QColor onColor = ColorToQColor(Pen.Color);
    const QColor offColor = ColorToQColor(Brush.Color);
    // Runs of neighbouring pixels in one row or column with the same state
    // are filled as one rectangle.
    QPoint start;
    QPoint last;
    QPoint dir;
    int count = 0;
    bool runOn = false;
    auto flush = [&] {
        if (count == 0) return;
        fPainter.fillRect(QRect(QPoint(std::min(start.x(), last.x()), std::min(start.y(), last.y())),
                                QPoint(std::max(start.x(), last.x()), std::max(start.y(), last.y()))),
                          runOn ? onColor : offColor);
        count = 0;
    };
    for (const QPoint &p : pixels) {
        const bool on = length == 0 || DashIsOn(pattern, dashPos);
        if (length > 0) dashPos = (dashPos + 1) % length;
        if (!on && !opaqueGaps) {
            flush();
            continue;
        }
        const QPoint step = p - last;
        const bool neighbour = std::abs(step.x()) + std::abs(step.y()) == 1;
        if (count > 0 && on == runOn && neighbour && (count == 1 || step == dir)) {
            dir = step;
            last = p;
            ++count;
            continue;
        }
        flush();
        start = last = p;
        runOn = on;
        count = 1;
    }
    flush();
}

void TCanvas::SetPixel(int x, int y, TColor color) { fPainter.fillRect(QRect(x, y, 1, 1), ColorToQColor(color)); }

void TCanvas::TextOut(int x, int y, const QString &text) {
    const QFontMetrics metrics(Font, fPainter.device());
    const int width = metrics.horizontalAdvance(text);
    if (FillsBackground(Brush))
        fPainter.fillRect(QRect(x, y, width, metrics.height()), ColorToQColor(Brush.Color));
    fPainter.setFont(Font);
    fPainter.setPen(ColorToQColor(Font.Color));
    fPainter.setBackgroundMode(Qt::TransparentMode);
    jxDrawText(fPainter, QPointF(x, y + metrics.ascent()), text);
    fPenPos = QPoint(x + width, y);
}

void TCanvas::TextRect(const TRect &rect, int x, int y, const QString &text) {
    if (FillsBackground(Brush) && !rect.IsEmpty())
        fPainter.fillRect(rect.ToQRect(), ColorToQColor(Brush.Color));
    const QFontMetrics metrics(Font, fPainter.device());
    fPainter.save();
    fPainter.setClipRect(rect.ToQRect(), Qt::IntersectClip);
    fPainter.setFont(Font);
    fPainter.setPen(ColorToQColor(Font.Color));
    fPainter.setBackgroundMode(Qt::TransparentMode);
    jxDrawText(fPainter, QPointF(x, y + metrics.ascent()), text);
    fPainter.restore();
}

int TCanvas::TextWidth(const QString &text) const {
    return QFontMetrics(Font, fPainter.device()).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString &text) const {
    Q_UNUSED(text);
    return QFontMetrics(Font, fPainter.device()).height();
}
