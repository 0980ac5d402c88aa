/*
 * Reads enhanced metafiles (EMF) and placeable Windows metafiles (WMF) from a byte array and
 * replays their records on a QPainter. A header reader first recognises the format and yields the
 * frame; a record loop then decodes records one by one and calls a shared player. The player keeps
 * the GDI drawing state (pen, brush, font, mapping, clip, current position), which later records
 * depend on, so records must run in file order. Shapes go from logical units through the world,
 * page and device mappings into target coordinates. Reads are bounds-checked, and a record that
 * does not fit ends the replay with what was drawn so far.
 */
#include "Pmx/metafileplayer.h"
#include "Pmx/picture.h"

#include "foundation/cp1252.h"
#include "foundation/glyphdrawing.h"

#include <QBuffer>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// ------------------------------------------------------------ little-endian access

class Bytes {
public:
    // Keeps only the pointer and the length, so the caller's buffer must outlive this object and
    // anything obtained through At.
    Bytes(const char *data, qsizetype size) : d(reinterpret_cast<const uchar *>(data)), n(size) {}
    // Compares the length with what is left instead of adding off and len, so large values taken
    // from a record cannot overflow. With n = 10, off = 8 and len = 4 the test is 4 <= 2, which
    // fails.
    bool Has(qsizetype off, qsizetype len) const { return off >= 0 && len >= 0 && off <= n && len <= n - off; }
    // Little-endian whatever the host's byte order. A read that does not fit gives 0 instead of
    // failing, so a field beyond the data acts as zero in the code that uses it.
    quint32 U32(qsizetype off) const {
        if (!Has(off, 4)) return 0;
        return quint32(d[off]) | quint32(d[off + 1]) << 8 | quint32(d[off + 2]) << 16 | quint32(d[off + 3]) << 24;
    }
    qint32 I32(qsizetype off) const { return static_cast<qint32>(U32(off)); }
    quint16 U16(qsizetype off) const {
        if (!Has(off, 2)) return 0;
        return static_cast<quint16>(d[off] | d[off + 1] << 8);
    }
    qint16 I16(qsizetype off) const { return static_cast<qint16>(U16(off)); }
    quint8 U8(qsizetype off) const { return Has(off, 1) ? d[off] : 0; }
    // Copies the bits with memcpy because reading an integer through a float pointer is undefined.
    // Infinities and NaN become 0, so they cannot spread through the transforms built from these
    // values.
    float F32(qsizetype off) const {
        const quint32 bits = U32(off);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return std::isfinite(f) ? f : 0.0f;
    }
    // Does no bounds check of its own: the callers test the range with Has first.
    const char *At(qsizetype off) const { return reinterpret_cast<const char *>(d + off); }
    qsizetype Size() const { return n; }

private:
    const uchar *d;
    qsizetype n;
};

// Red is in the lowest byte and blue in the third, so 0x00FF8000 gives red 0, green 128, blue 255.
// The top byte is ignored.
QColor ColorRef(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// ------------------------------------------------------------ GDI objects and state

enum {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_USERSTYLE = 7,
    PS_ALTERNATE = 8
};
enum { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5, BS_DIBPATTERNPT = 6 };
enum { TRANSPARENT = 1, OPAQUE = 2 };
// Counts up from MM_TEXT = 1, so MM_ISOTROPIC is 7 and MM_ANISOTROPIC is 8. The values must stay
// as they are, because the map mode is stored straight from the record.
enum { MM_TEXT = 1, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS, MM_ISOTROPIC, MM_ANISOTROPIC };
// Not independent bits: TA_CENTER (6) contains TA_RIGHT (2), and TA_BASELINE (24) contains
// TA_BOTTOM (8). A test must therefore compare against the full mask and try the larger value
// first.
enum { TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };
enum { ETO_OPAQUE = 2, ETO_CLIPPED = 4, ETO_GLYPH_INDEX = 0x10 };
enum { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// A pen as the record gives it, in logical units. MakePen turns it into target units at each
// stroke, so a mapping set after the pen was selected still affects its width.
struct GdiPen {
    int Style = PS_SOLID;
    double Width = 0; // logical units; 0 is the thinnest line
    bool Geometric = false;
    // PS_USERSTYLE: lengths of dashes and gaps, in logical units for geometric
    // pens and in device pixels for cosmetic ones
    QList<double> Dashes;
    QColor Color = Qt::black;
    Qt::PenCapStyle Cap = Qt::RoundCap;
    Qt::PenJoinStyle Join = Qt::RoundJoin;
};

// Pattern counts only for the pattern styles and Hatch only for BS_HATCHED. A pattern style with a
// null image is painted in Color.
struct GdiBrush {
    int Style = BS_SOLID;
    QColor Color = Qt::white;
    int Hatch = 0;
    QImage Pattern;
};

struct GdiFont {
    // Positive is the height of the character cell, negative the em height, 0 a default size;
    // FontPixelSize resolves the three cases.
    int Height = 0;
    // Tenths of a degree, counter-clockwise: 900 makes the text run upwards.
    int Escapement = 0;
    int Weight = 400;
    bool Italic = false, Underline = false, StrikeOut = false;
    int CharSet = 0;
    QString Face;
};

// One slot of the object table. kind tells which of the three members is in use; Other marks an
// object that takes up a slot but changes nothing when selected.
struct GdiObject {
    enum Kind { None, Pen, Brush, Font, Other } kind = None;
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
};

// Everything that SaveDC and RestoreDC keep. The selected pen, brush and font are copies, so
// deleting or replacing an object in the table leaves the current drawing state as it was. The
// path under construction is not part of it.
struct DcState {
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    int bkMode = OPAQUE;
    int textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    int mapMode = MM_TEXT;
    QPointF winOrg, vpOrg;
    // Extents may be negative, which flips the axis. The start value of 1 x 1 makes the scale 1
    // until a record sets them.
    QSizeF winExt{1, 1}, vpExt{1, 1};
    QTransform world;
    // Empty means no clip from the metafile. Because it is kept in target coordinates, later
    // changes of the mapping do not move it.
    std::optional<QPainterPath> clip; // target coordinates
    QPointF cur;                      // logical
    bool clockwise = false;
};

// Bounds on what the records can make the player hold: saves beyond the first limit are dropped,
// and object tables do not grow past the second.
constexpr int kMaxSavedStates = 1024;
constexpr int kMaxObjects = 65536;

// ------------------------------------------------------------ the player

class GdiPlayer {
public:
    // Saves the painter here and restores it in the destructor, so the caller gets its transform,
    // clip and pen back however the replay ends. The save and restore calls in between must stay
    // balanced.
    GdiPlayer(QPainter &painter, bool wmf) : p(painter), fWmf(wmf) {
        p.save();
        // pictures go into PDF output as they are, not compressed lossily
        p.setRenderHint(QPainter::LosslessImageRendering, true);
        // The caller's transform at the start. Target coordinates are relative to it, so the
        // drawing methods set it again before they paint.
        fBase = p.transform();
        // Taken while fBase is in force, so the path is in target coordinates, and ApplyClip can
        // set it back under that same transform.
        if (p.hasClipping()) fBaseClip = p.clipPath();
    }
    ~GdiPlayer() { p.restore(); }

    // Maps reference-device pixels (EMF) or the window (WMF) onto the target.
    QTransform deviceToTarget;
    // What the bitmaps of one play may take together to decode: one picture's
    // limit, so that a small metafile of many large bitmaps plays in bounded time.
    TImageDecodeBudget bitmaps{kPmxPictureDecodeLimit.Bytes};
    // Used by the metric and English map modes to turn millimetres into reference-device pixels;
    // the start value means 96 pixels per inch.
    QSizeF devicePxPerMm{96 / 25.4, 96 / 25.4};
    DcState s;

    // ---- mapping
    QTransform PageTransform() const {
        // Maps the window onto a unit square, which deviceToTarget then stretches over the target.
        // With origin (100, 50) and extent (200, 100) the point (300, 150) becomes (1, 1). A zero
        // extent counts as scale 1 to avoid dividing by zero.
        if (fWmf) {
            const double sx = s.winExt.width() ? 1.0 / s.winExt.width() : 1.0;
            const double sy = s.winExt.height() ? 1.0 / s.winExt.height() : 1.0;
            return QTransform::fromTranslate(-s.winOrg.x(), -s.winOrg.y()) * QTransform::fromScale(sx, sy);
        }
        double sx = 1, sy = 1;
        switch (s.mapMode) {
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC:
            sx = s.winExt.width() ? s.vpExt.width() / s.winExt.width() : 1.0;
            sy = s.winExt.height() ? s.vpExt.height() / s.winExt.height() : 1.0;
            // Both axes take the smaller magnitude but keep their own sign: factors 2 and -3
            // become 2 and -2, so shapes keep their proportions and the direction of the axes.
            if (s.mapMode == MM_ISOTROPIC) {
                const double m = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
            break;
        // The fixed modes measure upwards, hence the negative y factor. A unit is 0.1 mm here, so
        // at 96 pixels per inch 100 units are 10 mm, or about 37.8 pixels.
        case MM_LOMETRIC: sx = devicePxPerMm.width() * 0.1, sy = -devicePxPerMm.height() * 0.1; break;
        case MM_HIMETRIC: sx = devicePxPerMm.width() * 0.01, sy = -devicePxPerMm.height() * 0.01; break;
        case MM_LOENGLISH: sx = devicePxPerMm.width() * 0.254, sy = -devicePxPerMm.height() * 0.254; break;
        case MM_HIENGLISH: sx = devicePxPerMm.width() * 0.0254, sy = -devicePxPerMm.height() * 0.0254; break;
        // A twip is 1/1440 inch: 1440 units make 25.4 mm, which at 96 pixels per inch is 96
        // pixels.
        case MM_TWIPS: sx = devicePxPerMm.width() * 25.4 / 1440, sy = -devicePxPerMm.height() * 25.4 / 1440; break;
        default: break;
        }
        // Qt applies the factors from left to right: the window origin is subtracted first, then
        // the scale applies, then the viewport origin is added.
        return QTransform::fromTranslate(-s.winOrg.x(), -s.winOrg.y()) * QTransform::fromScale(sx, sy) *
               QTransform::fromTranslate(s.vpOrg.x(), s.vpOrg.y());
    }
    // Logical units to target coordinates: world transform, then page mapping, then device to
    // target. It is computed anew at each call, since a record may change any part of it. It
    // leaves out fBase.
    QTransform Full() const { return s.world * PageTransform() * deviceToTarget; }
    // One factor for both axes, the square root of the area scale: a scale of 2 by 8 gives 4. It
    // is used for lengths without a direction, such as pen widths.
    static double ScaleOf(const QTransform &t) { return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21())); }

    // ---- pens and brushes in target units
    QPen MakePen() const {
        const GdiPen &g = s.pen;
        if (g.Style == PS_NULL) return QPen(Qt::NoPen);
        QPen pen(g.Color);
        const double w = g.Width * ScaleOf(Full());
        // A width of 0 is Qt's cosmetic pen, one pixel at any zoom. Lines that would come out
        // thinner than one target unit use it too, so that they do not fade away.
        pen.setWidthF(g.Width <= 0 || w < 1.0 ? 0.0 : w);
        pen.setCapStyle(g.Cap);
        pen.setJoinStyle(g.Join);
        switch (g.Style) {
        case PS_DASH: pen.setStyle(Qt::DashLine); break;
        case PS_DOT: pen.setStyle(Qt::DotLine); break;
        case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
        case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
        case PS_ALTERNATE: pen.setDashPattern({1.0, 1.0}); break;
        case PS_USERSTYLE: {
            // Qt measures the pattern in pen widths (pixels for the thinnest pen).
            const double toTarget = g.Geometric ? ScaleOf(Full()) : 1.0;
            // A geometric dash of 30 units at scale 0.5 is 15 target units; with a pen 5 wide it
            // becomes 3 pen widths. The lower bound of 0.01 in the loop keeps a zero length
            // positive.
            const double unit = pen.widthF() > 0 ? pen.widthF() : 1.0;
            QList<qreal> pattern;
            for (double length : g.Dashes) pattern.append(std::max(length * toTarget / unit, 0.01));
            if (pattern.size() % 2) pattern += pattern; // an odd list repeats with dashes and gaps swapped
            if (!pattern.isEmpty()) pen.setDashPattern(pattern);
            break;
        }
        default: break;
        }
        return pen;
    }
    // No value means that nothing is filled, which callers must tell apart from a solid brush.
    std::optional<QBrush> MakeBrush() const {
        const GdiBrush &g = s.brush;
        switch (g.Style) {
        case BS_NULL: return std::nullopt;
        case BS_HATCHED: {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            // The clamp keeps a hatch number from a record inside the six-entry table.
            return QBrush(g.Color, hatches[std::clamp(g.Hatch, 0, 5)]);
        }
        case BS_PATTERN:
        case BS_DIBPATTERN:
        case BS_DIBPATTERNPT:
            if (!g.Pattern.isNull()) return QBrush(g.Pattern);
            return QBrush(g.Color);
        default: return QBrush(g.Color);
        }
    }

    // ---- clip
    void ApplyClip() {
        // The transform must be set first, because Qt reads a clip path in the transform in force,
        // and both clips are in target coordinates.
        p.setTransform(fBase);
        if (fBaseClip) {
            // The caller's clip goes in first and the metafile's is intersected with it, so no
            // record can widen the drawing beyond what the caller allowed.
            p.setClipPath(*fBaseClip, Qt::ReplaceClip);
            if (s.clip) p.setClipPath(*s.clip, Qt::IntersectClip);
        } else if (s.clip) {
            p.setClipPath(*s.clip, Qt::ReplaceClip);
        } else {
            p.setClipping(false);
        }
    }
    // Combines a region in target coordinates with the current clip and passes the result to the
    // painter. An unknown mode changes nothing.
    void CombineClip(const QPainterPath &region, int mode) {
        QPainterPath current;
        if (s.clip) {
            current = *s.clip;
        } else {
            // Without a clip everything is visible; a rectangle reaching 1e7 units each way stands
            // for that, so that subtracting or intersecting has something to work on.
            current.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
        }
        switch (mode) {
        case RGN_AND: s.clip = current.intersected(region); break;
        // Adding to an unlimited clip leaves it unlimited, so the large rectangle is kept as it
        // is.
        case RGN_OR: s.clip = s.clip ? current.united(region) : current; break;
        case RGN_XOR: s.clip = current.united(region).subtracted(current.intersected(region)); break;
        case RGN_DIFF: s.clip = current.subtracted(region); break;
        case RGN_COPY: s.clip = region; break;
        default: return;
        }
        ApplyClip();
    }
    void ResetClip() {
        s.clip.reset();
        ApplyClip();
    }
    void IntersectClipRect(const QRectF &r) {
        QPainterPath path;
        path.addRect(r.normalized());
        // Maps the rectangle as a path and not as a rectangle, so that under a rotating world
        // transform the clip turns with it.
        CombineClip(Full().map(path), RGN_AND);
    }
    void ExcludeClipRect(const QRectF &r) {
        QPainterPath path;
        path.addRect(r.normalized());
        CombineClip(Full().map(path), RGN_DIFF);
    }

    // ---- paths (BeginPath .. EndPath)
    bool inPath = false;
    // Points are mapped when they are added, so a mapping changed before the path is filled or
    // stroked does not move what is already in it.
    QPainterPath path; // target coordinates

    // ---- shapes in logical coordinates
    void Shape(const QPainterPath &logical, bool fill, bool stroke) {
        const QPainterPath mapped = Full().map(logical);
        if (inPath) {
            path.addPath(mapped);
            return;
        }
        DrawMapped(mapped, fill, stroke);
    }
    // Paints an outline already in target coordinates with the current pen and brush. The fill
    // comes before the stroke, so that the outline lies on top of it.
    void DrawMapped(const QPainterPath &mapped, bool fill, bool stroke) {
        p.setTransform(fBase);
        if (fill) {
            if (const auto brush = MakeBrush()) {
                QPainterPath filled = mapped;
                filled.setFillRule(s.fillRule);
                // A hatch leaves gaps between its lines. In opaque mode these show the background
                // colour, so that is painted first; solid and texture brushes need no such ground.
                if (brush->style() != Qt::SolidPattern && brush->style() != Qt::TexturePattern && s.bkMode == OPAQUE)
                    p.fillPath(filled, s.bkColor);
                p.fillPath(filled, *brush);
            }
        }
        if (stroke) {
            const QPen pen = MakePen();
            if (pen.style() != Qt::NoPen) p.strokePath(mapped, pen);
        }
    }
    void MoveTo(QPointF pt) {
        s.cur = pt;
        if (inPath) path.moveTo(Full().map(pt));
    }
    // Within a path the line is appended to the open figure, so successive lines join. Outside, it
    // is stroked at once. In both cases the current position moves to the end point.
    void LineTo(QPointF pt) {
        if (inPath) {
            // A path that starts with a line has no move before it, so the figure begins at the
            // current position.
            if (path.elementCount() == 0) path.moveTo(Full().map(s.cur));
            path.lineTo(Full().map(pt));
        } else {
            QPainterPath line(s.cur);
            line.lineTo(pt);
            Shape(line, false, true);
        }
        s.cur = pt;
    }
    void Polyline(const QPolygonF &pts, bool fromCurrent) {
        if (pts.isEmpty()) return;
        if (fromCurrent) {
            // Going through LineTo moves the current position to the last point; the other branch
            // leaves it alone.
            for (const QPointF &pt : pts) LineTo(pt);
            return;
        }
        QPainterPath line;
        line.addPolygon(pts);
        Shape(line, false, true);
    }
    // Curves take their points in threes after a start point, which is the current position or the
    // first point. Seven points with their own start give two curves; points left over at the end
    // are ignored.
    void Bezier(const QPolygonF &pts, bool fromCurrent) {
        if (inPath && fromCurrent) {
            // The curves continue the figure that the last move began (joining
            // paths would draw a line from the previous figure).
            const QTransform full = Full();
            if (path.elementCount() == 0) path.moveTo(full.map(s.cur));
            for (qsizetype i = 0; i + 2 < pts.size(); i += 3) {
                path.cubicTo(full.map(pts[i]), full.map(pts[i + 1]), full.map(pts[i + 2]));
                s.cur = pts[i + 2];
            }
            return;
        }
        QPainterPath curve;
        qsizetype i = 0;
        if (fromCurrent) {
            curve.moveTo(s.cur);
        } else {
            if (pts.isEmpty()) return;
            curve.moveTo(pts[0]);
            i = 1;
        }
        for (; i + 2 < pts.size(); i += 3) curve.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
        // Must be read from the curve while it is still in logical units; the mapping happens in
        // Shape.
        if (fromCurrent) s.cur = curve.currentPosition();
        Shape(curve, false, true);
    }
    // Puts the polygons into one path, so that the fill rule applies across them: with the
    // odd-even rule a polygon inside another leaves a hole. Drawn one by one they would cover each
    // other.
    void Polygons(const QList<QPolygonF> &polys) {
        QPainterPath shape;
        for (const QPolygonF &poly : polys) {
            if (poly.isEmpty()) continue;
            shape.addPolygon(poly);
            shape.closeSubpath();
        }
        Shape(shape, true, true);
    }
    void Rectangle(const QRectF &r) {
        QPainterPath shape;
        shape.addRect(r.normalized());
        Shape(shape, true, true);
    }
    void RoundRect(const QRectF &r, QSizeF corner) {
        QPainterPath shape;
        // The record gives the full width and height of the corner ellipse, Qt wants radii: a
        // corner of 20 x 10 becomes radii 10 and 5.
        shape.addRoundedRect(r.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
        Shape(shape, true, true);
    }
    void Ellipse(const QRectF &r) {
        QPainterPath shape;
        shape.addEllipse(r.normalized());
        Shape(shape, true, true);
    }
    // kind 0 arc, 1 chord, 2 pie
    void Arc(const QRectF &box, QPointF start, QPointF end, int kind) {
        const QRectF r = box.normalized();
        // An empty box has no ellipse, and the angle computation below divides by its half width
        // and half height.
        if (r.width() <= 0 || r.height() <= 0) return;
        const QPointF c = r.center();
        // Dividing by the radii turns the ellipse into a circle, which gives the angle that arcTo
        // expects. The points only set directions and need not lie on the curve. y is negated
        // because Qt counts angles counter-clockwise while y grows downwards.
        auto angle = [&](QPointF pt) {
            return qRadiansToDegrees(std::atan2(-(pt.y() - c.y()) / (r.height() / 2), (pt.x() - c.x()) / (r.width() / 2)));
        };
        const double a0 = angle(start);
        double sweep = angle(end) - a0;
        // Brings the sweep into the drawing direction. From 0 to 90 degrees it is 90
        // counter-clockwise but 90 - 360 = -270 clockwise. Equal start and end give 0, which
        // becomes a full turn.
        if (s.clockwise) {
            while (sweep >= 0) sweep -= 360;
        } else {
            while (sweep <= 0) sweep += 360;
        }
        QPainterPath shape;
        if (kind == 2) {
            // Starting at the centre makes arcTo add the first straight side, and closing the
            // figure adds the second.
            shape.moveTo(c);
            shape.arcTo(r, a0, sweep);
            shape.closeSubpath();
        } else {
            // Moves to the start of the arc without drawing; otherwise arcTo would draw a line
            // from the path's origin to it.
            shape.arcMoveTo(r, a0);
            shape.arcTo(r, a0, sweep);
            if (kind == 1) shape.closeSubpath();
        }
        Shape(shape, kind != 0, true);
    }

    // ---- text
    // The font's size in target units.
    double FontPixelSize() const {
        const QTransform full = Full();
        // The length of a mapped vertical unit, which also holds when the world transform rotates.
        // At a scale of 0.5, a height of -40 gives 20, and 46 gives 46 / 1.15 * 0.5 = 20 as well.
        const double yScale = std::hypot(full.m21(), full.m22());
        double h = s.font.Height == 0 ? 12.0 : std::abs(double(s.font.Height));
        if (s.font.Height > 0) h /= 1.15; // cell height: about 1.15 em
        return std::max(1.0, h * yScale);
    }
    // The record's font at the pixel size, as Qt finds its face. It alone draws
    // the record's text (no other font is merged in for characters it lacks).
    QFont MakeFont(double pixelSize) const {
        const GdiFont &f = s.font;
        QFont font(f.Face.isEmpty() ? QStringLiteral("Liberation Sans") : f.Face);
        // The Liberation families have the same character widths as the three they replace, so
        // line lengths stay the same.
        if (SameFace(f.Face, QStringLiteral("Arial"))) font.setFamily(QStringLiteral("Liberation Sans"));
        if (SameFace(f.Face, QStringLiteral("Times New Roman"))) font.setFamily(QStringLiteral("Liberation Serif"));
        if (SameFace(f.Face, QStringLiteral("Courier New"))) font.setFamily(QStringLiteral("Liberation Mono"));
        // Qt takes whole pixel sizes above zero only, hence the rounding and the lower bound.
        font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
        font.setWeight(f.Weight >= 600 ? QFont::Bold : QFont::Normal);
        font.setItalic(f.Italic);
        font.setKerning(false);
        font.setStyleStrategy(QFont::NoFontMerging);
        return font;
    }
    static bool SameFace(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

    // The glyphs of the record's text in its font and their advances (target
    // units): the font's glyph numbers themselves with ETO_GLYPH_INDEX, else a
    // glyph for each character (a surrogate pair is one), the font's missing
    // glyph (0) for a character it lacks, as GDI draws one. Each advance is
    // the record's own where it gives one (a pair's two added), else the glyph's.
    static void Glyphs(const QRawFont &raw, const QString &text, bool glyphIndexes, const QList<double> &dx,
                       double xScale, QList<quint32> &glyphs, QList<double> &advances) {
        // Links glyphs back to text units, so that a surrogate pair can take both of its advances.
        // With a pair at units 2 and 3, that glyph's first is 2 and the next glyph's is 4.
        QList<qsizetype> firsts; // each glyph's first unit of the text
        for (qsizetype i = 0; i < text.size();) {
            const bool pair = !glyphIndexes && text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                              text.at(i + 1).isLowSurrogate();
            // With glyph indexes this is already the result. Otherwise the font lookup replaces
            // it, or it becomes 0 when the lookup does not yield exactly one glyph.
            quint32 glyph = text.at(i).unicode();
            int count = 1;
            if (!glyphIndexes &&
                !(raw.isValid() && raw.glyphIndexesForChars(text.constData() + i, pair ? 2 : 1, &glyph, &count) &&
                  count == 1))
                glyph = 0;
            glyphs.append(glyph);
            firsts.append(i);
            i += pair ? 2 : 1;
        }
        const QList<QPointF> own = raw.isValid() ? raw.advancesForGlyphIndexes(glyphs) : QList<QPointF>();
        // An end mark, so that the loop can read firsts[g + 1] for the last glyph too.
        firsts.append(text.size());
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            double a = 0;
            if (firsts[g] < dx.size()) {
                // The record's advances are in logical units and need scaling. The font's own are
                // not scaled, as the raw font already has the target pixel size.
                for (qsizetype i = firsts[g]; i < firsts[g + 1] && i < dx.size(); ++i) a += dx[i] * xScale;
            } else if (g < own.size()) {
                a = own[g].x();
            }
            advances.append(a);
        }
    }

    // Draws one text record. It measures the glyphs, places the line about the reference point by
    // the alignment flags, paints the background, then draws one glyph run. Text inside a path is
    // skipped.
    void Text(QPointF ref, const QString &text, const QList<double> &dx, int options, const QRectF &rect, bool hasRect) {
        if (inPath) return;
        const QTransform full = Full();
        const double pixelSize = FontPixelSize();
        const bool updateCp = (s.textAlign & TA_UPDATECP) != 0;
        // With TA_UPDATECP the text starts at the current position and the record's own point is
        // ignored.
        const QPointF origin = full.map(updateCp ? s.cur : ref);
        // Puts the text's origin at (0, 0), so the positions below are offsets from the reference
        // point and the rotation turns about it.
        QTransform device = QTransform::fromTranslate(origin.x(), origin.y()) * fBase;
        // Qt's positive angles turn clockwise on screen, the escapement counter-clockwise, hence
        // the minus. 900 tenths give a rotation of -90 degrees.
        if (s.font.Escapement) device = QTransform().rotate(-double(s.font.Escapement) / 10.0) * device;
        // Text whose glyphs would be larger than any page shows is a damaged
        // record (on any device; how the rest is drawn each draw below decides).
        if (jxGlyphDrawingOf(device, pixelSize, false) == TjxGlyphDrawing::Nothing) return;
        p.setTransform(fBase);
        // Keeps the clip, transform and pen of this text from reaching the next record; the
        // matching restore follows the drawing. The early returns come before it, so the pair
        // stays balanced.
        p.save();
        if (hasRect && (options & ETO_OPAQUE)) {
            QPainterPath box;
            box.addRect(rect.normalized());
            // The rectangle is mapped under fBase, before the text's own rotation is set, so it
            // does not turn with the escapement.
            p.fillPath(full.map(box), s.bkColor);
        }
        if (hasRect && (options & ETO_CLIPPED)) {
            QPainterPath box;
            box.addRect(rect.normalized());
            p.setClipPath(full.map(box), Qt::IntersectClip);
        }
        const QRawFont raw = QRawFont::fromFont(MakeFont(pixelSize));
        const double xScale = std::hypot(full.m11(), full.m12());
        QList<quint32> glyphs;
        QList<double> advances;
        Glyphs(raw, text, (options & ETO_GLYPH_INDEX) != 0, dx, xScale, glyphs, advances);
        // The whole advance must be known before the first glyph is placed, as centred and
        // right-aligned text start at an offset from it.
        double total = 0;
        for (const double a : advances) total += a;
        double x = 0;
        // Centre is tested first with its full mask, because it contains the bit for right
        // alignment. A total of 80 starts at -40 when centred and at -80 when right-aligned.
        if ((s.textAlign & TA_CENTER) == TA_CENTER)
            x = -total / 2;
        else if (s.textAlign & TA_RIGHT)
            x = -total;
        const double ascent = raw.isValid() ? raw.ascent() : 0.0, descent = raw.isValid() ? raw.descent() : 0.0;
        // y is the baseline relative to the reference point. By default that point is the top of
        // the cell, so the baseline lies one ascent below; for bottom alignment it lies one
        // descent above.
        double y = ascent;
        if ((s.textAlign & TA_BASELINE) == TA_BASELINE)
            y = 0;
        else if (s.textAlign & TA_BOTTOM)
            y = -descent;
        p.setTransform(device);
        // Opaque background mode paints the cell behind the glyphs, unless the record already
        // asked for its rectangle to be filled.
        if (s.bkMode == OPAQUE && !(options & ETO_OPAQUE))
            p.fillRect(QRectF(x, y - ascent, total, ascent + descent), s.bkColor);
        p.setPen(s.textColor);
        // Qt reads before the first glyph of an empty run.
        if (raw.isValid() && !glyphs.isEmpty()) {
            QList<QPointF> positions;
            positions.reserve(glyphs.size());
            for (const double a : advances) {
                positions.append(QPointF(x, y));
                x += a;
            }
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            run.setUnderline(s.font.Underline);
            run.setStrikeOut(s.font.StrikeOut);
            // The positions already hold the alignment offset, hence the zero origin.
            jxDrawGlyphRun(p, QPointF(), run);
        }
        p.restore();
        // The current position is in logical units, so the advance is divided by the scale: 50
        // target units at 0.5 move it by 100. A zero scale leaves it in place.
        if (updateCp) s.cur += QPointF(xScale > 0 ? total / xScale : 0, 0);
    }

    // ---- bitmaps: dest in logical units, src in bitmap pixels (top-down)
    void Bitmap(const QImage &image, const QRectF &dest, QRectF src, quint32 rop, double opacity = 1.0) {
        if (image.isNull() || inPath) return;
        if (src.isEmpty()) src = QRectF(0, 0, image.width(), image.height());
        p.save();
        // Here the painter itself gets the full mapping, so dest can stay in logical units and the
        // image follows rotation and shear.
        p.setTransform(Full() * fBase);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Multiplies with the painter's opacity, so a translucent caller stays translucent.
        p.setOpacity(p.opacity() * opacity);
        // Raster operations combine bits, and the nearest composition modes stand in for three of
        // them. Other codes draw a plain copy.
        switch (rop) {
        case 0x008800C6: p.setCompositionMode(QPainter::CompositionMode_Multiply); break;  // SRCAND
        case 0x00EE0086: p.setCompositionMode(QPainter::CompositionMode_Lighten); break;   // SRCPAINT
        case 0x00660046: p.setCompositionMode(QPainter::CompositionMode_Difference); break; // SRCINVERT
        default: break;
        }
        // A negative width or height means a mirrored picture. The rectangle is normalised and the
        // image flipped instead.
        p.drawImage(dest.normalized(), image.mirrored(dest.width() < 0, dest.height() < 0), src);
        p.restore();
    }
    // ---- gradient fills: vertices in logical units
    struct GradientVertex {
        QPointF Point;
        QColor Color;
    };
    // A rectangle between two vertices, shaded from the first vertex's colour
    // to the second's, left to right or top to bottom.
    void GradientRect(const GradientVertex &a, const GradientVertex &b, bool vertical) {
        if (inPath) return;
        const QTransform full = Full();
        QPainterPath shape;
        shape.addRect(QRectF(a.Point, b.Point).normalized());
        // The gradient line starts at the first vertex and moves along one axis only. It uses the
        // vertices in their given order, so a rectangle given from right to left is shaded from
        // right to left, although its outline is normalised.
        QLinearGradient gradient(full.map(a.Point), full.map(vertical ? QPointF(a.Point.x(), b.Point.y())
                                                                      : QPointF(b.Point.x(), a.Point.y())));
        gradient.setColorAt(0, a.Color);
        gradient.setColorAt(1, b.Color);
        p.setTransform(fBase);
        p.fillPath(full.map(shape), gradient);
    }
    // A triangle whose colour blends the vertices' colours by their nearness,
    // drawn as an image of device pixels (at most kMaxGradientSide on a side).
    void GradientTriangle(const GradientVertex (&v)[3]) {
        if (inPath) return;
        // This shape is computed pixel by pixel, so it needs device positions, with the caller's
        // transform included.
        const QTransform toDevice = Full() * fBase;
        const QPointF d0 = toDevice.map(v[0].Point), d1 = toDevice.map(v[1].Point), d2 = toDevice.map(v[2].Point);
        // Twice the signed area of the triangle. Near zero the corners lie on one line and the
        // weights below could not be computed.
        const double denominator = (d1.y() - d2.y()) * (d0.x() - d2.x()) + (d2.x() - d1.x()) * (d0.y() - d2.y());
        const QPolygonF triangle({d0, d1, d2});
        const QRectF box = triangle.boundingRect();
        if (std::abs(denominator) < 1e-9 || box.isEmpty() || !std::isfinite(box.width()) ||
            !std::isfinite(box.height()))
            return;
        constexpr double kMaxGradientSide = 2048;
        // Limits the image for large triangles: a box of 4096 x 1000 gets scale 0.5 and an image
        // of 2048 x 500, stretched over the box when drawn.
        const double scale = std::min(1.0, kMaxGradientSide / std::max(box.width(), box.height()));
        const int w = std::max(1, int(std::ceil(box.width() * scale)));
        const int h = std::max(1, int(std::ceil(box.height() * scale)));
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            // Samples at the centre of the pixel, hence the half, and divides by the scale to get
            // back to device units.
            const double py = box.top() + (y + 0.5) / scale;
            for (int x = 0; x < w; ++x) {
                const double px = box.left() + (x + 0.5) / scale;
                // l0, l1 and l2 are the weights of the three corners: 1 at the own corner, 0 on
                // the opposite side. The clamps matter for pixels of the box outside the triangle,
                // where a weight would leave 0 to 1; the clip below cuts those pixels off.
                const double l0 = std::clamp(
                    ((d1.y() - d2.y()) * (px - d2.x()) + (d2.x() - d1.x()) * (py - d2.y())) / denominator, 0.0, 1.0);
                const double l1 = std::clamp(
                    ((d2.y() - d0.y()) * (px - d2.x()) + (d0.x() - d2.x()) * (py - d2.y())) / denominator, 0.0, 1.0);
                const double l2 = std::max(0.0, 1.0 - l0 - l1);
                auto mix = [&](int c0, int c1, int c2) {
                    return std::clamp(int(std::lround(l0 * c0 + l1 * c1 + l2 * c2)), 0, 255);
                };
                row[x] = qRgb(mix(v[0].Color.red(), v[1].Color.red(), v[2].Color.red()),
                              mix(v[0].Color.green(), v[1].Color.green(), v[2].Color.green()),
                              mix(v[0].Color.blue(), v[1].Color.blue(), v[2].Color.blue()));
            }
        }
        p.save();
        // The box and the triangle are in device coordinates already, so no transform may apply to
        // them.
        p.setTransform(QTransform());
        QPainterPath clip;
        clip.addPolygon(triangle);
        clip.closeSubpath();
        p.setClipPath(clip, Qt::IntersectClip);
        p.drawImage(box, image);
        p.restore();
    }

    // A fill without a source bitmap. Two operation codes paint plain black or white and need no
    // brush; the others use the current brush, and with a null brush nothing is painted.
    void PatBlt(const QRectF &dest, quint32 rop) {
        QPainterPath shape;
        shape.addRect(dest.normalized());
        const QPainterPath mapped = Full().map(shape);
        p.setTransform(fBase);
        if (rop == 0x00000042)
            p.fillPath(mapped, Qt::black);
        else if (rop == 0x00FF0062)
            p.fillPath(mapped, Qt::white);
        else if (const auto brush = MakeBrush())
            p.fillPath(mapped, *brush);
    }

    // ---- objects and saved states
    std::vector<GdiObject> objects;
    std::vector<DcState> saved;

    // Copies the object into the state. Empty slots and kinds without an effect change nothing.
    void Select(const GdiObject &o) {
        switch (o.kind) {
        case GdiObject::Pen: s.pen = o.pen; break;
        case GdiObject::Brush: s.brush = o.brush; break;
        case GdiObject::Font: s.font = o.font; break;
        default: break;
        }
    }
    void SelectStock(quint32 index) {
        GdiObject o;
        // Drops the high bit, which marks a stock index in the record. Numbers not listed leave
        // the state unchanged.
        switch (index & 0x7FFFFFFF) {
        case 0: o.kind = GdiObject::Brush, o.brush.Color = Qt::white; break;
        case 1: o.kind = GdiObject::Brush, o.brush.Color = QColor(192, 192, 192); break;
        case 2: o.kind = GdiObject::Brush, o.brush.Color = QColor(128, 128, 128); break;
        case 3: o.kind = GdiObject::Brush, o.brush.Color = QColor(64, 64, 64); break;
        case 4: o.kind = GdiObject::Brush, o.brush.Color = Qt::black; break;
        case 5: o.kind = GdiObject::Brush, o.brush.Style = BS_NULL; break;
        case 6: o.kind = GdiObject::Pen, o.pen.Color = Qt::white; break;
        case 7: o.kind = GdiObject::Pen, o.pen.Color = Qt::black; break;
        case 8: o.kind = GdiObject::Pen, o.pen.Style = PS_NULL; break;
        case 10: case 11: case 12: case 13: case 14: case 16: case 17:
            o.kind = GdiObject::Font;
            break;
        default: return;
        }
        Select(o);
    }
    void SaveDC() {
        if (saved.size() < kMaxSavedStates) saved.push_back(s);
    }
    // A negative number counts back from the latest save, a positive one names a save from the
    // first. With three saves both -2 and 2 bring back the second and leave one. The state
    // restored and those saved after it are discarded; a number out of range does nothing.
    void RestoreDC(int n) {
        if (n < 0) {
            // Widened to 64 bits before negating, because the smallest 32-bit value has no
            // positive counterpart.
            const auto back = static_cast<size_t>(-static_cast<qint64>(n));
            if (back > saved.size()) return;
            s = saved[saved.size() - back];
            saved.resize(saved.size() - back);
        } else if (n > 0 && static_cast<size_t>(n) <= saved.size()) {
            s = saved[static_cast<size_t>(n - 1)];
            saved.resize(static_cast<size_t>(n - 1));
        } else {
            return;
        }
        // The painter holds its own copy of the clip, which must be set again after the state has
        // changed.
        ApplyClip();
    }

    QPainter &p;

private:
    bool fWmf;
    QTransform fBase;
    std::optional<QPainterPath> fBaseClip;
};

// ------------------------------------------------------------ device-independent bitmaps

// A DIB (info header + colour table, then the bits) as an image, or null.
QImage DibToImage(const Bytes &b, qsizetype offBmi, qsizetype cbBmi, qsizetype offBits, qsizetype cbBits,
                  bool useAlpha, TImageDecodeBudget &budget) {
    // 12 bytes is the smallest bitmap header. Has also refuses negative sizes, so callers may pass
    // differences that fell below zero.
    if (cbBmi < 12 || !b.Has(offBmi, cbBmi) || !b.Has(offBits, cbBits)) return QImage();
    TImageDecodeLimit limit = kPmxPictureDecodeLimit;
    // The budget is shared by the bitmaps of one replay, so what one picture spends is no longer
    // there for the next.
    limit.Budget = &budget;
    const quint32 headerSize = b.U32(offBmi);
    if (headerSize >= 40) {
        const qint32 width = b.I32(offBmi + 4);
        const qint32 height = b.I32(offBmi + 8);
        const quint16 bitCount = b.U16(offBmi + 14);
        const quint32 compression = b.U32(offBmi + 16);
        if (compression == 4 || compression == 5) // JPEG or PNG inside
            return DecodeImage(QByteArray::fromRawData(b.At(offBits), cbBits), limit).Image;
        const qint64 pixels = qint64(width) * std::abs(qint64(height));
        // Pixels with alpha are read directly. The limits on the sides are tested along with the
        // byte count: 100 x -50 is 5000 pixels and needs 20000 bytes.
        if (useAlpha && bitCount == 32 && compression == 0 && width > 0 && width <= 30000 && height != 0 &&
            height >= -30000 && height <= 30000 && pixels * 4 <= cbBits) {
            if (pixels > limit.Pixels || pixels * 4 > budget.Left()) return QImage();
            // Charged by hand, because this branch does not go through the decoder, which is given
            // the same budget.
            budget.Spend(pixels * 4);
            QImage image(reinterpret_cast<const uchar *>(b.At(offBits)), width, std::abs(height), width * 4,
                         QImage::Format_ARGB32_Premultiplied);
            // A positive height means that the rows are stored from the bottom, so they are turned
            // over. Rows stored from the top are copied, since the image above only points into
            // the metafile's bytes.
            return height > 0 ? image.mirrored(false, true) : image.copy();
        }
    }
    // Other bitmaps get the 14-byte header of a BMP file in front and go through the image
    // decoder: signature, file size, four zero bytes, offset of the bits. With 40 bytes of info
    // and 100 of bits the size is 154 and the offset 54.
    QByteArray file;
    file.reserve(14 + cbBmi + cbBits);
    const quint32 fileSize = quint32(14 + cbBmi + cbBits);
    const quint32 offset = quint32(14 + cbBmi);
    file.append("BM", 2);
    for (int i = 0; i < 4; ++i) file.append(char((fileSize >> (8 * i)) & 0xFF));
    file.append(4, '\0');
    for (int i = 0; i < 4; ++i) file.append(char((offset >> (8 * i)) & 0xFF));
    file.append(b.At(offBmi), cbBmi);
    file.append(b.At(offBits), cbBits);
    return DecodeImage(file, limit).Image;
}

// The source rectangle of a blit in top-down image rows.
QRectF SourceRect(const QImage &image, double x, double y, double w, double h, bool bottomUp) {
    if (image.isNull() || w <= 0 || h <= 0) return QRectF();
    // Records count the source's y from the bottom for such bitmaps. In an image of 100 rows, 20
    // rows from y = 10 begin at row 100 - 10 - 20 = 70 from the top.
    if (bottomUp) y = image.height() - y - h;
    return QRectF(x, y, w, h);
}

bool DibIsBottomUp(const Bytes &b, qsizetype offBmi) {
    // The sign of the height gives the row order. The short header has no signed height, so its
    // rows count as stored from the bottom.
    return b.U32(offBmi) >= 40 ? b.I32(offBmi + 8) > 0 : true;
}

// A DIB that runs to the end of its record (WMF): its info size is that of the
// header, the colour masks and the colour table.
QImage PackedDibToImage(const Bytes &b, qsizetype dib, qsizetype end, TImageDecodeBudget &budget) {
    const quint32 headerSize = b.U32(dib);
    qsizetype colors = 0;
    if (headerSize >= 40) {
        const quint16 bits = b.U16(dib + 14);
        quint32 used = b.U32(dib + 32);
        // A count of 0 means a full table for up to 8 bits per pixel: 4 bits give 16 entries of 4
        // bytes, so with a 40-byte header the bits begin 104 bytes in.
        if (!used && bits <= 8) used = 1u << bits;
        colors = qsizetype(std::min<quint32>(used, 256)) * 4;
        if (headerSize == 40 && b.U32(dib + 16) == 3) colors += 12; // BI_BITFIELDS masks
    } else if (headerSize == 12) {
        const quint16 bits = b.U16(dib + 10);
        // The short header's colour entries have 3 bytes instead of 4: 8 bits give 768 bytes.
        if (bits <= 8) colors = (qsizetype(1) << bits) * 3;
    }
    const qsizetype bmi = qsizetype(headerSize) + colors;
    // The bits take the rest of the record. If header and table are longer than the record this
    // size is negative, and DibToImage returns a null image.
    return DibToImage(b, dib, bmi, dib + bmi, end - dib - bmi, false, budget);
}

// A monochrome 16-bit bitmap (WMF pattern brush: type, width, height, bytes
// per row, planes, bits per pixel, 4 unused bytes, 18 reserved bytes, rows from
// the top) as an image: set bits in the background colour, clear ones in the
// text colour. Null for other bitmaps.
QImage MonochromePattern(const Bytes &b, qsizetype at, qsizetype end, const QColor &text, const QColor &back) {
    // The sizes are signed 16-bit values. Testing that a row holds enough bits also refuses a
    // negative row length, and the limit of 256 keeps the pattern small.
    const int width = b.I16(at + 2), height = b.I16(at + 4), rowBytes = b.I16(at + 6);
    if (b.U8(at + 8) != 1 || b.U8(at + 9) != 1 || width <= 0 || height <= 0 || width > 256 || height > 256 ||
        rowBytes * 8 < width)
        return QImage();
    const qsizetype bits = at + 14 + 18;
    if (bits > end || qsizetype(rowBytes) * height > end - bits) return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The highest bit is the leftmost pixel: x = 10 is in byte 1 under the mask 0x80 >> 2
            // = 0x20.
            const bool set = b.U8(bits + qsizetype(y) * rowBytes + x / 8) & (0x80 >> (x % 8));
            image.setPixel(x, y, (set ? back : text).rgb());
        }
    return image;
}

// ------------------------------------------------------------ EMF

QPolygonF Points32(const Bytes &b, qsizetype off, quint32 count, qsizetype end) {
    QPolygonF pts;
    // Compares the count with the bytes left in the record before reserving, so a large count
    // cannot cause a large allocation. A list that does not fit comes back empty, not shortened.
    if (off > end || count > quint64(end - off) / 8) return pts;
    pts.reserve(count);
    for (quint32 i = 0; i < count; ++i) pts.append(QPointF(b.I32(off + 8 * i), b.I32(off + 8 * i + 4)));
    return pts;
}

// The same rule for 16-bit coordinates, where a point takes 4 bytes.
QPolygonF Points16(const Bytes &b, qsizetype off, quint32 count, qsizetype end) {
    QPolygonF pts;
    if (off > end || count > quint64(end - off) / 4) return pts;
    pts.reserve(count);
    for (quint32 i = 0; i < count; ++i) pts.append(QPointF(b.I16(off + 4 * i), b.I16(off + 4 * i + 2)));
    return pts;
}

QRectF RectL(const Bytes &b, qsizetype off) {
    const double l = b.I32(off), t = b.I32(off + 4), r = b.I32(off + 8), bo = b.I32(off + 12);
    // Corners are taken in the order given, so width or height can be negative; the drawing
    // methods normalise the rectangle.
    return QRectF(QPointF(l, t), QPointF(r, bo));
}

QTransform XForm(const Bytes &b, qsizetype off) {
    // The order matches QTransform's constructor: m11, m12, m21, m22, then the two offsets. Floats
    // beyond the data read as 0.
    return QTransform(b.F32(off), b.F32(off + 4), b.F32(off + 8), b.F32(off + 12), b.F32(off + 16), b.F32(off + 20));
}

struct EmfFrame {
    QRectF framePx; // the frame in reference-device pixels
    QSizeF pxPerMm;
    quint32 handles = 0;
};

// Recognises an EMF by its first record and works out the reference device's resolution and the
// frame. Both the size query and the replay rely on it; no value means that the bytes are not an
// EMF.
std::optional<EmfFrame> ReadEmfFrame(const Bytes &b) {
    if (b.Size() < 88 || b.U32(0) != 1 || b.U32(40) != 0x464D4520) return std::nullopt;
    const quint32 headerSize = b.U32(4);
    if (headerSize < 88 || headerSize > b.Size()) return std::nullopt;
    // The header's fields end where its description or pixel format begins:
    // the record may be longer than its fields.
    quint32 fieldsSize = headerSize;
    const quint32 descriptionAt = b.U32(64);
    // If the description starts at 88, fieldsSize is 88 and the later optional fields are not
    // read, as those bytes are already text.
    if (b.U32(60) > 0 && descriptionAt >= 88 && descriptionAt < fieldsSize) fieldsSize = descriptionAt;
    if (fieldsSize >= 100) {
        const quint32 pixelFormatAt = b.U32(92);
        if (b.U32(88) > 0 && pixelFormatAt >= 88 && pixelFormatAt < fieldsSize) fieldsSize = pixelFormatAt;
    }
    EmfFrame f;
    const double devX = b.I32(72), devY = b.I32(76);
    double mmX = b.I32(80), mmY = b.I32(84);
    // Replaces the whole millimetres, whose rounding would distort the scale on small devices.
    if (fieldsSize >= 108 && b.I32(100) > 0 && b.I32(104) > 0) { // the exact size in micrometres
        mmX = b.I32(100) / 1000.0;
        mmY = b.I32(104) / 1000.0;
    }
    // For example 1920 pixels over 508 mm give 3.78 per mm. A size that is not positive falls back
    // to 96 pixels per inch.
    f.pxPerMm = QSizeF(devX > 0 && mmX > 0 ? devX / mmX : 96 / 25.4, devY > 0 && mmY > 0 ? devY / mmY : 96 / 25.4);
    const QRectF frame = RectL(b, 24); // 0.01 mm, inclusive
    // The frame is in hundredths of a millimetre, hence the 100: a width of 2540 is 25.4 mm, which
    // is 96 pixels at 96 per inch.
    f.framePx = QRectF(frame.left() * f.pxPerMm.width() / 100, frame.top() * f.pxPerMm.height() / 100,
                       frame.width() * f.pxPerMm.width() / 100, frame.height() * f.pxPerMm.height() / 100);
    f.handles = b.U16(56);
    return f;
}

GdiFont ReadLogFontW(const Bytes &b, qsizetype off) {
    GdiFont f;
    f.Height = b.I32(off);
    f.Escapement = b.I32(off + 8);
    f.Weight = b.I32(off + 16);
    f.Italic = b.U8(off + 20) != 0;
    f.Underline = b.U8(off + 21) != 0;
    f.StrikeOut = b.U8(off + 22) != 0;
    f.CharSet = b.U8(off + 23);
    QString face;
    // The name ends at the first zero or after 32 units. Units beyond the data read as zero and
    // end it too.
    for (int i = 0; i < 32; ++i) {
        const quint16 ch = b.U16(off + 28 + 2 * i);
        if (!ch) break;
        face.append(QChar(ch));
    }
    f.Face = face;
    return f;
}

void PlayEmf(QPainter &painter, const Bytes &b, const QRectF &target) {
    const auto frame = ReadEmfFrame(b);
    if (!frame) return;
    // From here on the painter's state belongs to the player, whose destructor restores it on each
    // way out of this function.
    GdiPlayer g(painter, false);
    const QRectF fp = frame->framePx;
    const double sx = fp.width() > 0 ? target.width() / fp.width() : 1.0;
    const double sy = fp.height() > 0 ? target.height() / fp.height() : 1.0;
    // Moves the frame's corner to the origin, scales it to the target's size and moves it to the
    // target. With a frame 96 pixels wide starting at 10 and a target 48 wide, pixel 106 lands on
    // the right edge.
    g.deviceToTarget = QTransform::fromTranslate(-fp.left(), -fp.top()) * QTransform::fromScale(sx, sy) *
                       QTransform::fromTranslate(target.left(), target.top());
    g.devicePxPerMm = frame->pxPerMm;
    // The table gets its size once from the header, with at least one slot, and does not grow
    // during the replay, so the pointers handed out below stay valid.
    g.objects.resize(std::min<quint32>(std::max<quint32>(frame->handles, 1), kMaxObjects));
    auto object = [&](quint32 index) -> GdiObject * {
        // Records that name a slot outside the table are ignored, because their handlers test for
        // null.
        if (index >= g.objects.size()) return nullptr;
        return &g.objects[index];
    };

    qsizetype off = 0;
    // Starts at the header record itself, whose type has no case below and is passed over.
    while (b.Has(off, 8)) {
        const quint32 type = b.U32(off);
        const quint32 size = b.U32(off + 4);
        // A size below 8 would keep the loop from moving on. A bad size leaves no way to find the
        // next record, so the replay stops and keeps what is drawn.
        if (size < 8 || size % 4 != 0 || !b.Has(off, size)) break;
        const qsizetype d = off + 8; // record data
        const qsizetype end = off + size;
        // Advanced before the switch, so a case may leave early with break. Code that needs the
        // start of the record therefore computes it as off - size or end - size.
        off = end;
        switch (type) {
        case 14: return; // EOF
        case 9: g.s.winExt = QSizeF(b.I32(d), b.I32(d + 4)); break;
        case 10: g.s.winOrg = QPointF(b.I32(d), b.I32(d + 4)); break;
        case 11: g.s.vpExt = QSizeF(b.I32(d), b.I32(d + 4)); break;
        case 12: g.s.vpOrg = QPointF(b.I32(d), b.I32(d + 4)); break;
        case 17: g.s.mapMode = int(b.U32(d)); break;
        case 18: g.s.bkMode = int(b.U32(d)); break;
        case 19: g.s.fillRule = b.U32(d) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case 22: g.s.textAlign = int(b.U32(d)); break;
        case 24: g.s.textColor = ColorRef(b.U32(d)); break;
        case 25: g.s.bkColor = ColorRef(b.U32(d)); break;
        case 57: g.s.clockwise = b.U32(d) == 2; break;
        case 27: g.MoveTo(QPointF(b.I32(d), b.I32(d + 4))); break;
        case 54: g.LineTo(QPointF(b.I32(d), b.I32(d + 4))); break;
        case 33: g.SaveDC(); break;
        case 34: g.RestoreDC(b.I32(d)); break;
        case 35: g.s.world = XForm(b, d); break;
        case 36: {
            const QTransform x = XForm(b, d);
            switch (b.U32(d + 24)) {
            case 1: g.s.world = QTransform(); break;
            // Qt applies the left factor first: here the new transform acts before the present
            // one, in the next case after it.
            case 2: g.s.world = x * g.s.world; break;
            case 3: g.s.world = g.s.world * x; break;
            case 4: g.s.world = x; break;
            default: break;
            }
            break;
        }
        case 37: {
            const quint32 index = b.U32(d);
            // The high bit marks a stock object; other numbers are slots of the table.
            if (index & 0x80000000u)
                g.SelectStock(index);
            else if (GdiObject *o = object(index))
                g.Select(*o);
            break;
        }
        case 38: // CREATEPEN
            if (GdiObject *o = object(b.U32(d))) {
                *o = GdiObject();
                o->kind = GdiObject::Pen;
                // Keeps only the line style; the higher bits hold cap and join.
                o->pen.Style = int(b.U32(d + 4) & 0x0F);
                o->pen.Width = b.I32(d + 8);
                o->pen.Color = ColorRef(b.U32(d + 16));
            }
            break;
        case 95: // EXTCREATEPEN
            if (GdiObject *o = object(b.U32(d))) {
                *o = GdiObject();
                o->kind = GdiObject::Pen;
                const quint32 style = b.U32(d + 20);
                o->pen.Style = int(style & 0x0F);
                o->pen.Width = b.U32(d + 24);
                o->pen.Color = ColorRef(b.U32(d + 32));
                o->pen.Geometric = (style & 0x10000) != 0;
                // Width 0 makes MakePen choose the thinnest line, and the dash lengths then count
                // in pixels.
                if (!o->pen.Geometric) o->pen.Width = 0; // cosmetic
                const quint32 entries = b.U32(d + 40);
                // The entry count is limited and must fit in the data as well as in this record,
                // so that dashes are not read from the next one.
                if (o->pen.Style == PS_USERSTYLE && entries <= 16 && b.Has(d + 44, qsizetype(entries) * 4) &&
                    d + 44 + qsizetype(entries) * 4 <= end)
                    for (quint32 i = 0; i < entries; ++i) o->pen.Dashes.append(b.U32(d + 44 + 4 * i));
                switch (style & 0xF00) {
                case 0x100: o->pen.Cap = Qt::SquareCap; break;
                case 0x200: o->pen.Cap = Qt::FlatCap; break;
                default: break;
                }
                switch (style & 0xF000) {
                case 0x1000: o->pen.Join = Qt::BevelJoin; break;
                case 0x2000: o->pen.Join = Qt::MiterJoin; break;
                default: break;
                }
            }
            break;
        case 39: // CREATEBRUSHINDIRECT
            if (GdiObject *o = object(b.U32(d))) {
                *o = GdiObject();
                o->kind = GdiObject::Brush;
                o->brush.Style = int(b.U32(d + 4));
                o->brush.Color = ColorRef(b.U32(d + 8));
                o->brush.Hatch = int(b.U32(d + 12));
            }
            break;
        case 93: // CREATEMONOBRUSH
        case 94: // CREATEDIBPATTERNBRUSHPT
            if (GdiObject *o = object(b.U32(d))) {
                *o = GdiObject();
                o->kind = GdiObject::Brush;
                o->brush.Style = BS_DIBPATTERNPT;
                // The offsets in the record count from its start, which is off - size because off
                // already points to the next record.
                o->brush.Pattern = DibToImage(b, off - size + b.U32(d + 8), b.U32(d + 12), off - size + b.U32(d + 16),
                                              b.U32(d + 20), false, g.bitmaps);
            }
            break;
        case 82: // EXTCREATEFONTINDIRECTW
            if (GdiObject *o = object(b.U32(d))) {
                *o = GdiObject();
                o->kind = GdiObject::Font;
                o->font = ReadLogFontW(b, d + 4);
            }
            break;
        case 49:  // CREATEPALETTE
        case 99:  // CREATECOLORSPACE
        case 122: // CREATECOLORSPACEW
            if (GdiObject *o = object(b.U32(d))) {
                *o = GdiObject();
                // The slot is marked as taken, and selecting it has no effect.
                o->kind = GdiObject::Other;
            }
            break;
        case 40:
            // Empties the slot only. A pen, brush or font that is still selected lives on as a
            // copy in the state.
            if (GdiObject *o = object(b.U32(d))) *o = GdiObject();
            break;
        case 42: g.Ellipse(RectL(b, d)); break;
        case 43: g.Rectangle(RectL(b, d)); break;
        case 44: g.RoundRect(RectL(b, d), QSizeF(b.I32(d + 16), b.I32(d + 20))); break;
        case 45:
        case 46:
        case 47:
            g.Arc(RectL(b, d), QPointF(b.I32(d + 16), b.I32(d + 20)), QPointF(b.I32(d + 24), b.I32(d + 28)),
                  type == 45 ? 0 : type == 46 ? 1 : 2);
            break;
        // Point records share one layout: 16 bytes of bounds, the count, then the points at d +
        // 20. The 16-bit variants further down differ only in the size of a point.
        case 2: g.Bezier(Points32(b, d + 20, b.U32(d + 16), end), false); break;
        case 3: g.Polygons({Points32(b, d + 20, b.U32(d + 16), end)}); break;
        case 4: g.Polyline(Points32(b, d + 20, b.U32(d + 16), end), false); break;
        case 5: g.Bezier(Points32(b, d + 20, b.U32(d + 16), end), true); break;
        case 6: g.Polyline(Points32(b, d + 20, b.U32(d + 16), end), true); break;
        case 85: g.Bezier(Points16(b, d + 20, b.U32(d + 16), end), false); break;
        case 86: g.Polygons({Points16(b, d + 20, b.U32(d + 16), end)}); break;
        case 87: g.Polyline(Points16(b, d + 20, b.U32(d + 16), end), false); break;
        case 88: g.Bezier(Points16(b, d + 20, b.U32(d + 16), end), true); break;
        case 89: g.Polyline(Points16(b, d + 20, b.U32(d + 16), end), true); break;
        case 7:
        case 8:
        case 90:
        case 91: { // POLYPOLYLINE, POLYPOLYGON (32 and 16 bit)
            const quint32 polys = b.U32(d + 16);
            const quint32 total = b.U32(d + 20);
            const bool small = type >= 90;
            const qsizetype counts = d + 24;
            // The counts must fit in the record before their length is used to find the points
            // behind them.
            if (counts > end || polys > quint64(end - counts) / 4) break;
            qsizetype pointsAt = counts + qsizetype(polys) * 4;
            const QPolygonF all = small ? Points16(b, pointsAt, total, end) : Points32(b, pointsAt, total, end);
            // The point readers return an empty list when the points do not fit, so a different
            // size means that the record is unusable.
            if (all.size() != qsizetype(total)) break;
            QList<QPolygonF> list;
            qsizetype used = 0;
            for (quint32 i = 0; i < polys; ++i) {
                const quint32 n = b.U32(counts + 4 * i);
                // Stops at the first count larger than the points left; the figures before it are
                // still drawn.
                if (n > quint32(all.size() - used)) break;
                list.append(all.mid(used, n));
                used += n;
            }
            // Polygons go together, so that the fill rule can cut holes; polylines are stroked one
            // at a time.
            if (type == 8 || type == 91) {
                g.Polygons(list);
            } else {
                for (const QPolygonF &line : list) g.Polyline(line, false);
            }
            break;
        }
        case 59: // BEGINPATH
            g.inPath = true;
            g.path = QPainterPath();
            break;
        // Ends collecting but keeps the path for the fill, stroke or clip record that follows,
        // which then empties it.
        case 60: g.inPath = false; break;             // ENDPATH
        case 61: g.path.closeSubpath(); break;         // CLOSEFIGURE
        case 68: g.inPath = false, g.path = QPainterPath(); break; // ABORTPATH
        case 62: // FILLPATH
        case 63: // STROKEANDFILLPATH
        case 64: // STROKEPATH
            g.inPath = false;
            // 62 fills, 64 strokes and 63 does both. Pen, brush and fill rule are those selected
            // now, not those in force when the path was built.
            g.DrawMapped(g.path, type != 64, type != 62);
            g.path = QPainterPath();
            break;
        case 67: // SELECTCLIPPATH
            g.inPath = false;
            // The path is in target coordinates already, as the clip needs it, so it is not mapped
            // again.
            g.CombineClip(g.path, int(b.U32(d)));
            g.path = QPainterPath();
            break;
        case 30: g.IntersectClipRect(RectL(b, d)); break;
        case 29: g.ExcludeClipRect(RectL(b, d)); break;
        case 75: { // EXTSELECTCLIPRGN
            const quint32 cb = b.U32(d);
            const int mode = int(b.U32(d + 4));
            // Too short for a region's 32-byte header. In copy mode this is the request to remove
            // the metafile's clip.
            if (cb < 32) {
                if (mode == RGN_COPY) g.ResetClip();
                break;
            }
            const qsizetype rgn = d + 8;
            const quint32 count = b.U32(rgn + 8);
            QPainterPath region;
            // The bounds test also ends the loop, so a count larger than the data holds does not
            // keep it running.
            for (quint32 i = 0; i < count && b.Has(rgn + 32 + 16 * i, 16); ++i)
                region.addRect(RectL(b, rgn + 32 + 16 * i).normalized());
            // Regions are in device units, so only the last stage of the mapping applies; the
            // world and page transforms are left out.
            g.CombineClip(g.deviceToTarget.map(region), mode);
            break;
        }
        case 84:   // EXTTEXTOUTW
        case 83: { // EXTTEXTOUTA
            const qsizetype emrText = d + 28;
            const QPointF ref(b.I32(emrText), b.I32(emrText + 4));
            const quint32 chars = b.U32(emrText + 8);
            const quint32 offString = b.U32(emrText + 12);
            const quint32 options = b.U32(emrText + 16);
            const QRectF rect = RectL(b, emrText + 20);
            const quint32 offDx = b.U32(emrText + 36);
            const qsizetype start = end - size;
            const bool wide = type == 84;
            // String and advances are found by offsets from the start of the record. The character
            // limit bounds the work, and a narrow character takes one byte instead of two.
            if (chars > 100000 || !b.Has(start + offString, qsizetype(chars) * (wide ? 2 : 1))) break;
            QString text;
            if (wide) {
                for (quint32 i = 0; i < chars; ++i) text.append(QChar(b.U16(start + offString + 2 * i)));
            } else {
                text = Cp1252ToString(b.At(start + offString), chars);
            }
            QList<double> dx;
            // Offset 0 means that the record has no advances; the list then stays empty and the
            // font's own widths are used.
            if (offDx && b.Has(start + offDx, qsizetype(chars) * 4))
                for (quint32 i = 0; i < chars; ++i) dx.append(b.I32(start + offDx + 4 * i));
            g.Text(ref, text, dx, int(options), rect, true);
            break;
        }
        case 108: { // SMALLTEXTOUT: x, y, chars, options, graphics mode, scales, [clip], text
            const quint32 chars = b.U32(d + 8);
            const quint32 options = b.U32(d + 12);
            qsizetype at = d + 28;
            QRectF clip;
            // One option bit says that the rectangle is left out, in which case the text follows
            // 16 bytes earlier. The other, tested below, says that characters take one byte.
            const bool hasRect = !(options & 0x100);
            if (hasRect) {
                clip = RectL(b, at);
                at += 16;
            }
            const bool small = (options & 0x200) != 0;
            if (chars > 100000 || !b.Has(at, qsizetype(chars) * (small ? 1 : 2)) || at > end) break;
            QString text;
            if (small) {
                // bytes: glyph numbers with ETO_GLYPH_INDEX, else Windows-1252 characters
                text = (options & ETO_GLYPH_INDEX) ? QString::fromLatin1(b.At(at), chars) : Cp1252ToString(b.At(at), chars);
            } else {
                for (quint32 i = 0; i < chars; ++i) text.append(QChar(b.U16(at + 2 * i)));
            }
            // The two layout bits are removed, as Text knows only the GDI options. This record has
            // no advances, so the font's widths apply.
            g.Text(QPointF(b.I32(d), b.I32(d + 4)), text, {}, int(options & ~0x300u), clip, hasRect);
            break;
        }
        case 31:   // SCALEVIEWPORTEXTEX
        case 32: { // SCALEWINDOWEXTEX: xNum, xDenom, yNum, yDenom
            const double xn = b.I32(d), xd = b.I32(d + 4), yn = b.I32(d + 8), yd = b.I32(d + 12);
            // A zero denominator leaves the extent as it was. Otherwise an extent of 100 scaled by
            // 3 / 2 becomes 150.
            if (!xd || !yd) break;
            QSizeF &ext = type == 31 ? g.s.vpExt : g.s.winExt;
            ext = QSizeF(ext.width() * xn / xd, ext.height() * yn / yd);
            break;
        }
        case 118: { // GRADIENTFILL: bounds, vertex count, mesh count, mode, vertices, meshes
            const quint32 vertices = b.U32(d + 16);
            const quint32 meshes = b.U32(d + 20);
            const quint32 mode = b.U32(d + 24);
            const qsizetype vertexAt = d + 28;
            // Both counts are checked against the bytes that are left before use: a vertex takes
            // 16 bytes, a triangle 12 and a rectangle 8.
            if (mode > 2 || vertexAt > end || vertices > quint64(end - vertexAt) / 16) break;
            const qsizetype meshAt = vertexAt + qsizetype(vertices) * 16;
            const qsizetype meshSize = mode == 2 ? 12 : 8;
            if (meshes > quint64(end - meshAt) / meshSize) break;
            auto vertex = [&](quint32 index) {
                const qsizetype at = vertexAt + qsizetype(index) * 16;
                return GdiPlayer::GradientVertex{QPointF(b.I32(at), b.I32(at + 4)),
                                                 QColor(b.U16(at + 8) >> 8, b.U16(at + 10) >> 8, b.U16(at + 12) >> 8)};
            };
            for (quint32 m = 0; m < meshes; ++m) {
                const qsizetype at = meshAt + qsizetype(m) * meshSize;
                // A rectangle has two indexes. Setting the third to 0 lets it pass the common
                // range test below whenever the first index passes.
                const quint32 i0 = b.U32(at), i1 = b.U32(at + 4), i2 = mode == 2 ? b.U32(at + 8) : 0;
                if (i0 >= vertices || i1 >= vertices || i2 >= vertices) continue;
                if (mode == 2) {
                    const GdiPlayer::GradientVertex corners[3] = {vertex(i0), vertex(i1), vertex(i2)};
                    g.GradientTriangle(corners);
                } else {
                    g.GradientRect(vertex(i0), vertex(i1), mode == 1);
                }
            }
            break;
        }
        case 15: { // SETPIXELV: point, colour
            QPainterPath dot;
            dot.addRect(QRectF(b.I32(d), b.I32(d + 4), 1, 1));
            // A pixel is drawn as a square of one logical unit with a temporary solid brush. The
            // selected brush is put back afterwards, since the record must not change it.
            const GdiBrush brush = g.s.brush;
            g.s.brush = GdiBrush();
            g.s.brush.Color = ColorRef(b.U32(d + 8));
            g.Shape(dot, true, false);
            g.s.brush = brush;
            break;
        }
        case 81: { // STRETCHDIBITS
            const qsizetype start = end - size;
            const QImage image = DibToImage(b, start + b.U32(d + 40), b.U32(d + 44), start + b.U32(d + 48),
                                            b.U32(d + 52), false, g.bitmaps);
            const QRectF dest(b.I32(d + 16), b.I32(d + 20), b.I32(d + 64), b.I32(d + 68));
            g.Bitmap(image, dest,
                     SourceRect(image, b.I32(d + 24), b.I32(d + 28), b.I32(d + 32), b.I32(d + 36),
                                DibIsBottomUp(b, start + b.U32(d + 40))),
                     b.U32(d + 60));
            break;
        }
        case 80: { // SETDIBITSTODEVICE
            const qsizetype start = end - size;
            const QImage image = DibToImage(b, start + b.U32(d + 40), b.U32(d + 44), start + b.U32(d + 48),
                                            b.U32(d + 52), false, g.bitmaps);
            // This record does not scale: source and destination share one width and height.
            const double w = b.I32(d + 32), h = b.I32(d + 36);
            g.Bitmap(image, QRectF(b.I32(d + 16), b.I32(d + 20), w, h),
                     SourceRect(image, b.I32(d + 24), b.I32(d + 28), w, h, DibIsBottomUp(b, start + b.U32(d + 40))),
                     0x00CC0020);
            break;
        }
        case 76:    // BITBLT
        case 77:    // STRETCHBLT
        case 114: { // ALPHABLEND
            // bounds, destination, raster operation (the blend function for
            // ALPHABLEND), source origin, source transform, background colour,
            // colour usage, the bitmap's parts, and the source size unless BITBLT
            const qsizetype start = end - size;
            const QRectF dest(b.I32(d + 16), b.I32(d + 20), b.I32(d + 24), b.I32(d + 28));
            const quint32 rop = b.U32(d + 32);
            const quint32 offBmi = b.U32(d + 76), cbBmi = b.U32(d + 80), offBits = b.U32(d + 84),
                          cbBits = b.U32(d + 88);
            // Without a bitmap the raster operation works on the brush and the destination alone.
            // Blending needs a source, so that record then draws nothing.
            if (cbBmi == 0) {
                if (type != 114) g.PatBlt(dest, rop);
                break;
            }
            QSizeF source = dest.size();
            if (type != 76) source = QSizeF(b.I32(d + 92), b.I32(d + 96));
            // The source rectangle lies in the source's logical units, mapped
            // by its transform onto the bitmap's pixels (rows from the top).
            const QRectF src = XForm(b, d + 44).mapRect(QRectF(QPointF(b.I32(d + 36), b.I32(d + 40)), source));
            if (type == 114) {
                // For this record the field holds the blend settings. The top byte tells whether
                // the pixels carry alpha, the next is an opacity for the whole picture: 128 gives
                // about 0.5.
                const bool sourceAlpha = (rop >> 24 & 0xFF) == 1; // AC_SRC_ALPHA
                const QImage image = DibToImage(b, start + offBmi, cbBmi, start + offBits, cbBits, sourceAlpha, g.bitmaps);
                g.Bitmap(image, dest, src, 0x00CC0020, (rop >> 16 & 0xFF) / 255.0);
            } else {
                const QImage image = DibToImage(b, start + offBmi, cbBmi, start + offBits, cbBits, false, g.bitmaps);
                g.Bitmap(image, dest, src, rop);
            }
            break;
        }
        default: break; // comments (EMF+ included), palettes and others
        }
    }
}

// ------------------------------------------------------------ WMF

struct WmfBox {
    QRectF box; // logical units
    // Logical units per inch, used to turn the box into a physical size.
    double inch = 1440;
    qsizetype records = 0; // offset of the first record
};

// Accepts only files with the 22-byte placeable header in front of the 18-byte WMF header, because
// a plain WMF carries no box from which to scale it.
std::optional<WmfBox> ReadWmfBox(const Bytes &b) {
    if (b.Size() < 22 + 18 || b.U32(0) != 0x9AC6CDD7u) return std::nullopt;
    WmfBox w;
    const double l = b.I16(6), t = b.I16(8), r = b.I16(10), bo = b.I16(12);
    w.box = QRectF(QPointF(l, t), QPointF(r, bo));
    // A value of 0 would lead to a division by zero in the size computation, so 1440 takes its
    // place.
    w.inch = b.U16(14) ? b.U16(14) : 1440;
    const quint16 type = b.U16(22);
    const quint16 headerWords = b.U16(24);
    if ((type != 1 && type != 2) || headerWords != 9) return std::nullopt;
    w.records = 22 + 18;
    return w;
}

GdiFont ReadLogFont16(const Bytes &b, qsizetype off, qsizetype end) {
    GdiFont f;
    f.Height = b.I16(off);
    f.Escapement = b.I16(off + 4);
    f.Weight = b.I16(off + 8);
    f.Italic = b.U8(off + 10) != 0;
    f.Underline = b.U8(off + 11) != 0;
    f.StrikeOut = b.U8(off + 12) != 0;
    f.CharSet = b.U8(off + 13);
    QByteArray face;
    // The name may be cut short by the end of the record, so the loop stops there, at a zero byte
    // or after 32 bytes.
    for (qsizetype i = off + 18; i < end && i < off + 18 + 32; ++i) {
        const char c = char(b.U8(i));
        if (!c) break;
        face.append(c);
    }
    f.Face = Cp1252ToString(face);
    return f;
}

void PlayWmf(QPainter &painter, const Bytes &b, const QRectF &target) {
    const auto header = ReadWmfBox(b);
    if (!header) return;
    GdiPlayer g(painter, true);
    // The box serves as the first window, so a metafile that sets no window of its own still fills
    // the target. Later window records replace these values.
    g.s.winOrg = header->box.topLeft();
    g.s.winExt = header->box.size();
    // The page mapping of a WMF ends in a unit square, so stretching it by the target's size is
    // all that is left to do.
    g.deviceToTarget = QTransform::fromScale(target.width(), target.height()) *
                       QTransform::fromTranslate(target.left(), target.top());
    const double pxPerMm = header->inch / 25.4;
    g.devicePxPerMm = QSizeF(pxPerMm, pxPerMm);
    std::vector<std::optional<GdiObject>> table(std::max<size_t>(b.U16(22 + 10), 1));
    // Create records in a WMF carry no index: an object takes the lowest free slot, and later
    // records refer to that number. Each create record must therefore add something, even if it
    // cannot be drawn, or the numbers after it would shift.
    auto add = [&](const GdiObject &o) {
        for (auto &slot : table)
            if (!slot) {
                slot = o;
                return;
            }
        if (table.size() < kMaxObjects) table.push_back(o);
    };
    // WMF parameters are mostly stored in reverse order, so y comes before x. The points of
    // polygons below are the exception, with x first.
    auto point = [&](qsizetype off) { return QPointF(b.I16(off + 2), b.I16(off)); }; // y, x
    auto rect = [&](qsizetype off) { // bottom, right, top, left
        return QRectF(QPointF(b.I16(off + 6), b.I16(off + 4)), QPointF(b.I16(off + 2), b.I16(off)));
    };
    auto points = [&](qsizetype off, quint32 count, qsizetype end) {
        QPolygonF pts;
        if (off > end || count > quint64(end - off) / 4) return pts;
        for (quint32 i = 0; i < count; ++i) pts.append(QPointF(b.I16(off + 4 * i), b.I16(off + 4 * i + 2)));
        return pts;
    };

    qsizetype off = header->records;
    while (b.Has(off, 6)) {
        const quint32 words = b.U32(off);
        const quint16 function = b.U16(off + 4);
        // Sizes count 16-bit words and include the three words of the record's own head. Fewer
        // than three would not move the loop past that head.
        if (words < 3 || !b.Has(off, qsizetype(words) * 2)) break;
        const qsizetype d = off + 6;
        const qsizetype end = off + qsizetype(words) * 2;
        off = end;
        switch (function) {
        case 0x0000: return;
        case 0x0201: g.s.bkColor = ColorRef(b.U32(d)); break;
        case 0x0102: g.s.bkMode = b.U16(d); break;
        case 0x0103: g.s.mapMode = b.U16(d); break;
        case 0x0106: g.s.fillRule = b.U16(d) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case 0x0209: g.s.textColor = ColorRef(b.U32(d)); break;
        case 0x012E: g.s.textAlign = b.U16(d); break;
        case 0x020B: g.s.winOrg = point(d); break;
        case 0x020C: g.s.winExt = QSizeF(b.I16(d + 2), b.I16(d)); break;
        case 0x020F: g.s.winOrg += point(d); break;
        case 0x0410: { // SCALEWINDOWEXT: yDenom, yNum, xDenom, xNum
            const double yd = b.I16(d), yn = b.I16(d + 2), xd = b.I16(d + 4), xn = b.I16(d + 6);
            if (xd && yd) g.s.winExt = QSizeF(g.s.winExt.width() * xn / xd, g.s.winExt.height() * yn / yd);
            break;
        }
        case 0x0214: g.MoveTo(point(d)); break;
        case 0x0213: g.LineTo(point(d)); break;
        case 0x001E: g.SaveDC(); break;
        case 0x0127: g.RestoreDC(b.I16(d)); break;
        case 0x0416: g.IntersectClipRect(rect(d)); break;
        case 0x0415: g.ExcludeClipRect(rect(d)); break;
        case 0x041B: g.Rectangle(rect(d)); break;
        case 0x0418: g.Ellipse(rect(d)); break;
        // The corner's height and width come before the rectangle, which therefore starts 4 bytes
        // in.
        case 0x061C: g.RoundRect(rect(d + 4), QSizeF(b.I16(d + 2), b.I16(d))); break;
        case 0x0817:
        case 0x0830:
        case 0x081A: // ARC, CHORD, PIE: yEnd, xEnd, yStart, xStart, rect
            g.Arc(rect(d + 8), point(d + 4), point(d), function == 0x0817 ? 0 : function == 0x0830 ? 1 : 2);
            break;
        case 0x0324: g.Polygons({points(d + 2, b.U16(d), end)}); break;
        case 0x0325: g.Polyline(points(d + 2, b.U16(d), end), false); break;
        case 0x0538: { // POLYPOLYGON
            const quint16 polys = b.U16(d);
            // The points follow the table of counts. With 2 polygons they start at d + 6, and each
            // polygon moves the position on by 4 bytes per point.
            qsizetype at = d + 2 + qsizetype(polys) * 2;
            QList<QPolygonF> list;
            for (quint16 i = 0; i < polys && at <= end; ++i) {
                const quint16 n = b.U16(d + 2 + 2 * i);
                const QPolygonF poly = points(at, n, end);
                // points returns an empty list when the count does not fit, so the sizes differ
                // and reading stops; the polygons before it are still drawn.
                if (poly.size() != n) break;
                list.append(poly);
                at += qsizetype(n) * 4;
            }
            g.Polygons(list);
            break;
        }
        case 0x02FA: { // CREATEPENINDIRECT
            GdiObject o;
            o.kind = GdiObject::Pen;
            o.pen.Style = b.U16(d) & 0x0F;
            o.pen.Width = b.I16(d + 2);
            o.pen.Color = ColorRef(b.U32(d + 6));
            add(o);
            break;
        }
        case 0x02FC: { // CREATEBRUSHINDIRECT
            GdiObject o;
            o.kind = GdiObject::Brush;
            o.brush.Style = b.U16(d);
            o.brush.Color = ColorRef(b.U32(d + 2));
            o.brush.Hatch = b.U16(d + 6);
            add(o);
            break;
        }
        case 0x0142: { // DIBCREATEPATTERNBRUSH: style, usage, DIB
            GdiObject o;
            o.kind = GdiObject::Brush;
            o.brush.Style = BS_DIBPATTERNPT;
            o.brush.Pattern = PackedDibToImage(b, d + 4, end, g.bitmaps);
            add(o);
            break;
        }
        case 0x02FB: { // CREATEFONTINDIRECT
            GdiObject o;
            o.kind = GdiObject::Font;
            o.font = ReadLogFont16(b, d, end);
            add(o);
            break;
        }
        case 0x01F9: { // CREATEPATTERNBRUSH: a 16-bit bitmap head, 18 reserved bytes, the bits
            GdiObject o;
            o.kind = GdiObject::Brush;
            o.brush.Style = BS_PATTERN;
            // The two colours are those in force now: they are fixed into the pattern, and later
            // colour records do not change it.
            o.brush.Pattern = MonochromePattern(b, d, end, g.s.textColor, g.s.bkColor);
            if (o.brush.Pattern.isNull()) o.kind = GdiObject::Other; // a colour bitmap: not drawn
            add(o);
            break;
        }
        case 0x00F7: // CREATEPALETTE
        case 0x06FF: // CREATEREGION
        case 0x00F8: // CREATEBRUSH, CREATEBITMAPINDIRECT and CREATEBITMAP of early metafiles
        case 0x02FD:
        case 0x06FE: {
            GdiObject o;
            // These objects are not drawn with, but they take a slot so that the numbering of
            // later objects stays right.
            o.kind = GdiObject::Other;
            add(o);
            break;
        }
        case 0x012D: {
            const quint16 index = b.U16(d);
            // Numbers outside the table and empty slots leave the current selection unchanged.
            if (index < table.size() && table[index]) g.Select(*table[index]);
            break;
        }
        case 0x01F0: {
            const quint16 index = b.U16(d);
            // Frees the slot, which the next created object may take over.
            if (index < table.size()) table[index].reset();
            break;
        }
        case 0x0521: { // TEXTOUT: count, string (even), y, x
            const quint16 count = b.U16(d);
            const qsizetype textAt = d + 2;
            // The string is padded to an even length: 5 characters take 6 bytes, and the position
            // follows after them.
            const qsizetype after = textAt + ((count + 1) & ~1);
            if (!b.Has(textAt, count) || after + 4 > end) break;
            g.Text(QPointF(b.I16(after + 2), b.I16(after)), Cp1252ToString(b.At(textAt), count), {}, 0, QRectF(),
                   false);
            break;
        }
        case 0x0A32: { // EXTTEXTOUT: y, x, count, options, [rect], string, [dx]
            const QPointF ref(b.I16(d + 2), b.I16(d));
            const quint16 count = b.U16(d + 4);
            const quint16 options = b.U16(d + 6);
            qsizetype at = d + 8;
            QRectF box;
            // The rectangle is in the record only when one of these options asks for it, so the
            // options decide where the string begins.
            const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
            if (hasRect) {
                box = QRectF(QPointF(b.I16(at), b.I16(at + 2)), QPointF(b.I16(at + 4), b.I16(at + 6)));
                at += 8;
            }
            if (!b.Has(at, count) || at + count > end) break;
            const QString text = Cp1252ToString(b.At(at), count);
            at += (count + 1) & ~1;
            QList<double> dx;
            // The advances are optional and are taken only if the record has room for the full
            // set; otherwise the font's widths apply.
            if (at + qsizetype(count) * 2 <= end)
                for (quint16 i = 0; i < count; ++i) dx.append(b.I16(at + 2 * i));
            g.Text(ref, text, dx, options, box, hasRect);
            break;
        }
        case 0x0F43: { // STRETCHDIB: rop(4), usage, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
            const quint32 rop = b.U32(d);
            const qsizetype dib = d + 22;
            const QImage image = PackedDibToImage(b, dib, end, g.bitmaps);
            const QRectF dest(b.I16(d + 20), b.I16(d + 18), b.I16(d + 16), b.I16(d + 14));
            g.Bitmap(image, dest,
                     SourceRect(image, b.I16(d + 12), b.I16(d + 10), b.I16(d + 8), b.I16(d + 6),
                                DibIsBottomUp(b, dib)),
                     rop);
            break;
        }
        case 0x0B41:   // DIBSTRETCHBLT: rop(4), srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
        case 0x0940: { // DIBBITBLT: rop(4), ySrc, xSrc, height, width, yDest, xDest, DIB
            const bool stretch = function == 0x0B41;
            const quint32 rop = b.U32(d);
            const qsizetype fields = d + 4;
            const int n = stretch ? 8 : 6;
            // Without a bitmap the record holds the operation, the n fields and one unused word:
            // 24 bytes for the six-field form and 28 for the eight-field one. A longer record
            // carries a bitmap.
            const bool hasBitmap = qsizetype(words) * 2 > 6 + 4 + 2 * (n + 1);
            double srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest;
            qsizetype dib;
            if (stretch) {
                srcH = b.I16(fields), srcW = b.I16(fields + 2), ySrc = b.I16(fields + 4), xSrc = b.I16(fields + 6);
                destH = b.I16(fields + 8), destW = b.I16(fields + 10), yDest = b.I16(fields + 12),
                xDest = b.I16(fields + 14);
                dib = fields + 16;
            } else {
                ySrc = b.I16(fields), xSrc = b.I16(fields + 2);
                // This form has one size for both rectangles, so the picture is not scaled.
                destH = srcH = b.I16(fields + 4), destW = srcW = b.I16(fields + 6);
                yDest = b.I16(fields + 8), xDest = b.I16(fields + 10);
                dib = fields + 12;
            }
            const QRectF dest(xDest, yDest, destW, destH);
            if (!hasBitmap) {
                g.PatBlt(dest, rop);
                break;
            }
            const QImage image = PackedDibToImage(b, dib, end, g.bitmaps);
            g.Bitmap(image, dest, SourceRect(image, xSrc, ySrc, srcW, srcH, DibIsBottomUp(b, dib)), rop);
            break;
        }
        case 0x061D: { // PATBLT: rop(4), height, width, y, x
            g.PatBlt(QRectF(b.I16(d + 10), b.I16(d + 8), b.I16(d + 6), b.I16(d + 4)), b.U32(d));
            break;
        }
        default: break; // escapes, palettes, regions and others
        }
    }
}

} // namespace

// Finds the format and the natural size at 96 pixels per inch without replaying anything. If
// neither reader accepts the bytes, the header keeps its default values.
TMetafileHeader ReadMetafileHeader(const QByteArray &bytes) {
    const Bytes b(bytes.constData(), bytes.size());
    TMetafileHeader header;
    if (const auto emf = ReadEmfFrame(b)) {
        header.Kind = TMetafileKind::Emf;
        const QRectF frame = RectL(b, 24); // 0.01 mm
        // 2540 hundredths of a millimetre are an inch, so a frame 5080 wide gives 192 pixels. The
        // absolute value allows for frames with swapped corners.
        header.SizePx96 = QSize(int(std::lround(std::abs(frame.width()) / 2540.0 * 96)),
                                int(std::lround(std::abs(frame.height()) / 2540.0 * 96)));
    } else if (const auto wmf = ReadWmfBox(b)) {
        header.Kind = TMetafileKind::PlaceableWmf;
        // The box is divided by its units per inch: 2880 units at 1440 per inch are 2 inches, or
        // 192 pixels.
        header.SizePx96 = QSize(int(std::lround(std::abs(wmf->box.width()) / wmf->inch * 96)),
                                int(std::lround(std::abs(wmf->box.height()) / wmf->inch * 96)));
    }
    return header;
}

// Returns false, with nothing drawn, when the bytes are neither format. True means only that the
// header was accepted: a replay that stops early at a bad record still returns true.
bool PlayMetafile(QPainter &painter, const QByteArray &bytes, const QRectF &target) {
    const Bytes b(bytes.constData(), bytes.size());
    if (ReadEmfFrame(b)) {
        PlayEmf(painter, b, target);
        return true;
    }
    if (ReadWmfBox(b)) {
        PlayWmf(painter, b, target);
        return true;
    }
    return false;
}
