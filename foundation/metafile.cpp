/*
 * Records fills, glyph runs and free drawing steps and plays them back on a QPainter, at their own
 * size or scaled. A drawing is held either as a list of records or, after loading or compacting,
 * as one block of bytes that is read in place; Visit hides the difference, and adding to a loaded
 * drawing first turns it back into records. Glyph runs name their font by its number in a table
 * shared by the whole program, so saved bytes are meaningful only within the program run that
 * wrote them.
 */
#include "foundation/metafile.h"

#include "foundation/exceptions.h"
#include "foundation/glyphdrawing.h"
#include "foundation/programstate.h"

#include <QHash>
#include <QPair>
#include <QRawFont>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace {
// Fonts of glyph runs, by number. The table lives as long as the program
// (never freed, so no font outlives the font system at exit).
struct TFontTable {
    // The position in this list is the font's number. Fonts are only appended, so a number once
    // given out stays valid.
    QList<QRawFont> fonts;
    // The way back from a font to its number, through which equal fonts share one entry.
    QHash<QRawFont, int> index;
    // The fonts at other pixel sizes, for drawing at a scale.
    QHash<QPair<int, double>, QRawFont> scaled;
    // The last one asked for (texts of a page mostly share font and size).
    int lastNumber = -1;
    double lastSize = 0;
    QRawFont lastScaled;
    // The run glyphs are handed to the painter in; kept to spare its allocation.
    QGlyphRun run;
};

TFontTable &Fonts() {
    static auto *table = new TFontTable;
    return *table;
}

// The fonts themselves stay: recordings refer to them by number.
void ResetScaledFonts() {
    TFontTable &t = Fonts();
    t.scaled.clear();
    // No font has the number -1, so the next request cannot match the emptied entry.
    t.lastNumber = -1;
    t.lastSize = 0;
    t.lastScaled = QRawFont();
}
// The constant exists for its initialiser, which registers the reset while the program starts.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset(&ResetScaledFonts);

int FontNumber(const QRawFont &font) {
    TFontTable &t = Fonts();
    const auto it = t.index.constFind(font);
    if (it != t.index.cend()) return it.value();
    // The size before appending is the new font's position, so the numbers run 0, 1, 2 without
    // gaps.
    const int n = int(t.fonts.size());
    t.fonts.append(font);
    t.index.insert(font, n);
    return n;
}

// The font of glyph run font number at scale; a copy (shared data), which
// later calls leave as it is.
QRawFont ScaledFont(int number, double scale) {
    TFontTable &t = Fonts();
    const QRawFont &font = t.fonts.at(number);
    // The key holds the resulting pixel size, not the scale: a font of 12 pixels at 1.5 is filed
    // under 18.
    const QPair<int, double> key(number, font.pixelSize() * scale);
    // Comparing the doubles exactly is enough, as the same font and scale give the same product. A
    // miss merely costs the hash lookup.
    if (number == t.lastNumber && key.second == t.lastSize) return t.lastScaled;
    auto it = t.scaled.constFind(key);
    if (it == t.scaled.cend()) {
        // The table is emptied as a whole before the insertion, which then supplies a fresh
        // iterator. Fonts handed out earlier are copies and are not affected.
        if (t.scaled.size() >= 256) t.scaled.clear(); // zooming through many sizes
        QRawFont scaled = font;
        scaled.setPixelSize(key.second);
        it = t.scaled.insert(key, scaled);
    }
    t.lastNumber = number;
    t.lastSize = key.second;
    t.lastScaled = it.value();
    return t.lastScaled;
}

constexpr quint32 kMagic = 0x33464D54; // "TMF3"
// Record kinds; a record with a transform of its own has kTransformed added, a
// fill of a hatch kPatterned (its brush style follows its colour).
enum : quint8 { kFill = 1, kGlyphs = 2, kPatterned = 0x40, kTransformed = 0x80 };
// Removing these bits leaves the bare kind: 0xC1 is a fill with both a hatch and a transform.
constexpr quint8 kKindFlags = kPatterned | kTransformed;

// The brush styles a fill keeps: solid and the hatches.
bool FillStyle(Qt::BrushStyle style) {
    // Relies on Qt numbering the line hatches from HorPattern to DiagCrossPattern without a gap.
    // Dense patterns, gradients and textures fall outside.
    return style == Qt::SolidPattern || (style >= Qt::HorPattern && style <= Qt::DiagCrossPattern);
}
enum : quint8 { kOverline = 1, kUnderline = 2, kStrikeOut = 4 };

// Writes into memory of the size a first, counting pass found (out null).
class TWriteBytes {
public:
    explicit TWriteBytes(char *out) : fOut(out) {}
    template <class T> void Put(const T &value) { PutArray(&value, 1); }
    template <class T> void PutArray(const T *data, qsizetype count) {
        static_assert(std::is_trivially_copyable_v<T>);
        const qsizetype n = count * qsizetype(sizeof(T));
        if (fOut && n > 0) std::memcpy(fOut + fSize, static_cast<const void *>(data), size_t(n));
        // The size advances in the counting pass as well, so Align sees the same offsets and pads
        // alike in both passes.
        fSize += n;
    }
    // Pads with zeros to a multiple of the alignment (from the start of the bytes).
    void Align(qsizetype alignment) {
        while (fSize % alignment != 0) Put(quint8(0));
    }
    qsizetype Size() const { return fSize; }

private:
    char *fOut;
    qsizetype fSize = 0;
};

// Reads values in sequence and raises an error as soon as a read would pass the end. It holds only
// a reference, so the byte array must outlive the reader and also any pointer obtained from Take.
class TReadBytes {
public:
    explicit TReadBytes(const QByteArray &in) : fIn(in) {}
    template <class T> T Get() {
        T value;
        GetArray(&value, 1);
        return value;
    }
    template <class T> void GetArray(T *data, qsizetype count) {
        static_assert(std::is_trivially_copyable_v<T>);
        const qsizetype n = count * qsizetype(sizeof(T));
        if (count < 0 || n > fIn.size() - fPos) Fail();
        if (n > 0) std::memcpy(static_cast<void *>(data), fIn.constData() + fPos, size_t(n));
        fPos += n;
    }
    // A count of elements of the given size that still fit into the bytes.
    qsizetype Count(qsizetype elementSize) {
        const qint32 n = Get<qint32>();
        // Bounding the count by the bytes left keeps the size calculation of a following Take
        // within the data. With 100 bytes left and elements of 20 bytes, 5 is accepted and 6 is
        // not.
        if (n < 0 || n > (fIn.size() - fPos) / elementSize) Fail();
        return n;
    }
    void Align(qsizetype alignment) {
        while (fPos % alignment != 0)
            if (Get<quint8>() != 0) Fail();
    }
    // The next `count` elements in place, without copying.
    template <class T> const T *Take(qsizetype count) {
        const qsizetype n = count * qsizetype(sizeof(T));
        if (count < 0 || n > fIn.size() - fPos) Fail();
        // Points straight into the bytes, so the position must already be aligned for T. Walk sees
        // to this with Align, and LoadFromBytes by checking the start address.
        const T *data = reinterpret_cast<const T *>(fIn.constData() + fPos);
        fPos += n;
        return data;
    }
    bool AtEnd() const { return fPos == fIn.size(); }
    [[noreturn]] static void Fail() {
        RaiseJxError(QStringLiteral("TMetafile.LoadFromBytes"), QStringLiteral("Ungültige Aufzeichnung"));
    }

private:
    const QByteArray &fIn;
    qsizetype fPos = 0;
};

void PutTransform(TWriteBytes &w, const QTransform &t) {
    // Row by row, in the order of QTransform's nine-value constructor, which GetTransform relies
    // on.
    const double m[9] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    w.PutArray(m, 9);
}

QTransform GetTransform(TReadBytes &r) {
    double m[9];
    r.GetArray(m, 9);
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}

// Text is drawn with a plain pen in its colour; the painter's pen is set only
// when it differs and given back at the end.
class TTextPen {
public:
    explicit TTextPen(QPainter &painter) : fPainter(painter) {}
    ~TTextPen() {
        if (fOuter) fPainter.setPen(*fOuter);
    }
    void Use(const QColor &color) {
        const QPen &pen = fPainter.pen();
        if (pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color() == color) return;
        // pen refers to the painter's own pen, so it has to be copied before setPen replaces it.
        // Later changes leave the first copy alone.
        if (!fOuter) fOuter = pen;
        fPainter.setPen(color);
    }

private:
    QPainter &fPainter;
    // The painter's pen before the first change.
    std::optional<QPen> fOuter;
};

// Runs the drawing under a transform of the painter's frame (none for identity).
template <class F> void UnderTransform(QPainter &painter, const QTransform &transform, F draw) {
    if (transform.isIdentity()) {
        draw();
        return;
    }
    const QTransform frame = painter.transform();
    // With true the transform is combined with the painter's current one instead of replacing it,
    // so the record is placed within the frame of the whole drawing.
    painter.setTransform(transform, true);
    draw();
    painter.setTransform(frame);
}
} // namespace

void TMetafile::Clear() {
    // The records go before the storage, because glyph records made from loaded bytes may point
    // into it.
    fRecords.clear();
    fStorage.clear();
    fSaved = false;
    fLoaded = false;
    fWidth = 0;
    fHeight = 0;
}

void TMetafile::AddFill(const QRectF &rect, const QColor &color, const QTransform &transform) {
    // The byte form cannot be appended to, so a loaded drawing becomes a list of records first.
    if (fLoaded) Materialize();
    fRecords.append(Record(Fill{rect, color, transform}));
    fSaved = false;
}

void TMetafile::AddFill(const QRectF &rect, const QBrush &brush, const QTransform &transform) {
    // Such a brush paints nothing, so no record is made.
    if (brush.style() == Qt::NoBrush) return;
    if (fLoaded) Materialize();
    // Styles that the byte format does not keep are reduced to a solid fill in the brush's colour.
    fRecords.append(Record(
        Fill{rect, brush.color(), transform, FillStyle(brush.style()) ? brush.style() : Qt::SolidPattern}));
    fSaved = false;
}

void TMetafile::AddGlyphRun(const QGlyphRun &run, const QColor &color, const QTransform &transform) {
    AddDecoratedGlyphs(run.rawFont(), run.glyphIndexes(), run.positions(), color, transform,
                       quint8((run.overline() ? kOverline : 0) | (run.underline() ? kUnderline : 0) |
                              (run.strikeOut() ? kStrikeOut : 0)));
}

void TMetafile::AddGlyphs(const QRawFont &font, const QList<quint32> &indexes, const QList<QPointF> &positions,
                          const QColor &color, const QTransform &transform) {
    AddDecoratedGlyphs(font, indexes, positions, color, transform, 0);
}

void TMetafile::AddDecoratedGlyphs(const QRawFont &font, const QList<quint32> &indexes,
                                   const QList<QPointF> &positions, const QColor &color, const QTransform &transform,
                                   quint8 decoration) {
    if (fLoaded) Materialize();
    Glyphs g;
    g.Font = FontNumber(font);
    g.Color = color;
    g.Transform = transform;
    g.Decoration = decoration;
    g.OwnIndexes = indexes;
    g.OwnPositions = positions;
    // Drawing uses as many glyphs as there are both indexes and positions.
    g.Count = std::min(g.OwnIndexes.size(), g.OwnPositions.size());
    // The pointers lead into the record's own lists. Moving or sharing a QList keeps its buffer,
    // so they stay valid in fRecords as long as the lists are not modified.
    g.Indexes = g.OwnIndexes.constData();
    g.Positions = g.OwnPositions.constData();
    fRecords.append(Record(std::move(g)));
    fSaved = false;
}

// Checks the bytes and hands each record to the visitor as soon as it is read. An error may
// therefore come after some records have been visited, and callers that must not stop halfway
// first collect or test. The glyph pointers passed on are valid only as long as the bytes.
template <class F> TMetafile::Header TMetafile::Walk(const QByteArray &bytes, F &&visitor) {
    TReadBytes r(bytes);
    if (r.Get<quint32>() != kMagic) TReadBytes::Fail();
    Header header;
    header.Width = r.Get<qint32>();
    header.Height = r.Get<qint32>();
    // Each record takes at least one byte, so a count above the number of bytes left is refused at
    // once.
    header.Count = r.Count(1);
    const qsizetype fonts = Fonts().fonts.size();
    for (qsizetype i = 0; i < header.Count; ++i) {
        const quint8 kind = r.Get<quint8>();
        const bool transformed = kind & kTransformed;
        if (transformed) header.Plain = false;
        if ((kind & ~kKindFlags) == kFill) {
            double q[4];
            r.GetArray(q, 4);
            Fill fill{QRectF(q[0], q[1], q[2], q[3]), QColor::fromRgba(r.Get<quint32>()), QTransform()};
            if (kind & kPatterned) {
                fill.Style = Qt::BrushStyle(r.Get<quint8>());
                if (!FillStyle(fill.Style)) TReadBytes::Fail();
            }
            if (transformed) fill.Transform = GetTransform(r);
            visitor(std::as_const(fill));
        } else if ((kind & ~kTransformed) == kGlyphs) {
            Glyphs g;
            g.Font = r.Get<qint32>();
            // The number is an index into the font table of the running program, so one not given
            // out there is refused before anything draws with it.
            if (g.Font < 0 || g.Font >= fonts) TReadBytes::Fail();
            g.Color = QColor::fromRgba(r.Get<quint32>());
            g.Decoration = r.Get<quint8>();
            if (transformed) g.Transform = GetTransform(r);
            // Each glyph needs a point and an index, 20 bytes where a point has 16, so three
            // glyphs need 60 bytes.
            g.Count = r.Count(sizeof(QPointF) + sizeof(quint32));
            r.Align(alignof(QPointF));
            g.Positions = r.Take<QPointF>(g.Count);
            // Needs no padding of its own, because the alignment of a point is a multiple of that
            // of an index.
            g.Indexes = r.Take<quint32>(g.Count);
            visitor(std::as_const(g));
        } else {
            // Unknown kinds end here, and so does a glyph record with kPatterned set, as the test
            // for glyphs masks only kTransformed.
            TReadBytes::Fail();
        }
    }
    if (!r.AtEnd()) TReadBytes::Fail();
    return header;
}

template <class F> void TMetafile::Visit(F &&visitor) const {
    if (fLoaded) {
        Walk(fStorage, visitor);
        return;
    }
    for (const Record &record : fRecords) std::visit(visitor, record);
}

void TMetafile::Materialize() {
    QList<Record> records;
    // The records are collected in a local list, so fRecords is untouched if Walk raises an error.
    // Glyphs read by Walk point into fStorage, which is why it is kept and not cleared here.
    Walk(fStorage, [&](const auto &record) { records.append(Record(record)); });
    fRecords = std::move(records);
    fLoaded = false;
}

bool TMetafile::Plain() const {
    if (fLoaded) return fLoadedPlain;
    for (const Record &record : fRecords) {
        if (const Glyphs *g = std::get_if<Glyphs>(&record)) {
            if (!g->Transform.isIdentity()) return false;
        } else if (const Fill *f = std::get_if<Fill>(&record)) {
            if (!f->Transform.isIdentity()) return false;
        } else {
            // A free drawing step counts as not plain: its output cannot be scaled by working on
            // stored positions.
            return false;
        }
    }
    return true;
}

namespace {
void DrawGlyphs(QPainter &painter, const QRawFont &font, const quint32 *indexes, const QPointF *positions,
                qsizetype count, quint8 decoration, TjxGlyphDrawing how) {
    if (how == TjxGlyphDrawing::Nothing) return;
    QGlyphRun &run = Fonts().run;
    run.setRawFont(font);
    // setRawData refers to the arrays without copying them, so they must live until the run has
    // been drawn. As the run is shared, its font, data and all three decorations are set anew on
    // each call.
    run.setRawData(indexes, positions, int(count));
    run.setOverline(decoration & kOverline);
    run.setUnderline(decoration & kUnderline);
    run.setStrikeOut(decoration & kStrikeOut);
    jxDrawGlyphRun(painter, QPointF(), run, how);
}

// Merges several lambdas into one visitor; overload resolution then picks the one for the record's
// type.
template <class... F> struct TOverloads : F... {
    using F::operator()...;
};
template <class... F> TOverloads(F...) -> TOverloads<F...>;
} // namespace

void TMetafile::Play(QPainter &painter) const {
    TTextPen pen(painter);
    Visit(TOverloads{[&](const Step &step) {
                         // A step may change any painter state, hence the full save and restore.
                         // Fills and glyphs touch only the transform and the pen, which
                         // UnderTransform and TTextPen put back.
                         painter.save();
                         step(painter);
                         painter.restore();
                     },
                     [&](const Fill &fill) {
                         UnderTransform(painter, fill.Transform, [&] { painter.fillRect(fill.Rect, fill.Brush()); });
                     },
                     [&](const Glyphs &g) {
                         pen.Use(g.Color);
                         UnderTransform(painter, g.Transform, [&] {
                             const QRawFont &font = Fonts().fonts.at(g.Font);
                             DrawGlyphs(painter, font, g.Indexes, g.Positions, g.Count, g.Decoration,
                                        jxGlyphDrawingOf(painter, font.pixelSize()));
                         });
                     }});
}

void TMetafile::StretchDraw(QPainter &painter, const QRectF &target) const {
    // An empty size would mean dividing by zero, so nothing is drawn. Otherwise a drawing 200 wide
    // on a target 300 wide gets a horizontal scale of 1.5.
    if (fWidth <= 0 || fHeight <= 0) return;
    Draw(painter, target.topLeft(), target.width() / fWidth, target.height() / fHeight);
}

void TMetafile::Draw(QPainter &painter, const QPointF &origin, double scaleX, double scaleY) const {
    // The direct way below needs one positive scale for both axes, a painter that is at most
    // shifted, and records without steps or transforms of their own. Everything else goes through
    // the painter's transform, including a scale that is not a number, since it fails the
    // comparison.
    if (!(scaleX == scaleY && scaleX > 0 && painter.transform().type() <= QTransform::TxTranslate && Plain())) {
        const QTransform outer = painter.transform();
        painter.setTransform(QTransform(scaleX, 0, 0, scaleY, origin.x(), origin.y()), true);
        Play(painter);
        painter.setTransform(outer);
        return;
    }
    // The positions scaled here and the glyphs from their font at the device size.
    const double scale = scaleX;
    TTextPen pen(painter);
    QVarLengthArray<QPointF, 64> positions;
    // Plain has ruled out steps at this point; the empty overload is there because the visitor
    // must accept every record type.
    Visit(TOverloads{[](const Step &) {},
                     [&](const Fill &fill) {
                         // With the origin (10, 20) and scale 2, a fill at (5, 5) of size 30 by 10
                         // lands at (20, 30) with size 60 by 20.
                         painter.fillRect(QRectF(origin + fill.Rect.topLeft() * scale, fill.Rect.size() * scale),
                                          fill.Brush());
                     },
                     [&](const Glyphs &g) {
                         // Glyphs beyond the bound get no font of their size.
                         const TjxGlyphDrawing how =
                             jxGlyphDrawingOf(painter, Fonts().fonts.at(g.Font).pixelSize() * scale);
                         if (how == TjxGlyphDrawing::Nothing) return;
                         pen.Use(g.Color);
                         positions.resize(g.Count);
                         // The buffer is reused from run to run, which works because DrawGlyphs is
                         // finished with it before the next run resizes it.
                         for (qsizetype i = 0; i < g.Count; ++i) positions[i] = origin + g.Positions[i] * scale;
                         DrawGlyphs(painter, ScaledFont(g.Font, scale), g.Indexes, positions.constData(), g.Count,
                                    g.Decoration, how);
                     }});
}

QByteArray TMetafile::SaveToBytes() const {
    if (fSaved) return fStorage;
    if (fLoaded) {
        // Only the size changed since loading.
        QByteArray bytes = fStorage;
        const qint32 size[2] = {fWidth, fHeight};
        // Width and height follow directly after the magic number. Calling data() detaches the
        // copy, so fStorage keeps its old bytes.
        std::memcpy(bytes.data() + sizeof(kMagic), size, sizeof(size));
        return bytes;
    }
    for (const Record &record : fRecords)
        if (std::holds_alternative<Step>(record))
            RaiseJxError(QStringLiteral("TMetafile.SaveToBytes"),
                         QStringLiteral("Die Aufzeichnung enthält Zeichenschritte, die nicht gespeichert werden können"));
    // Runs twice, first to count and then to write, and must produce the same sequence both times.
    // Walk reads the fields in exactly this order, so a change to one needs the same change in the
    // other.
    const auto write = [this](TWriteBytes &w) {
        w.Put(kMagic);
        w.Put(qint32(fWidth));
        w.Put(qint32(fHeight));
        w.Put(qint32(fRecords.size()));
        for (const Record &record : fRecords) {
            if (const Fill *fill = std::get_if<Fill>(&record)) {
                const bool transformed = !fill->Transform.isIdentity();
                const bool patterned = fill->Style != Qt::SolidPattern;
                // The flags tell the reader which optional fields follow. A solid fill without a
                // transform takes 37 bytes: 1 for the kind, 32 for the rectangle and 4 for the
                // colour.
                w.Put(quint8(kFill | (transformed ? kTransformed : 0) | (patterned ? kPatterned : 0)));
                const double r[4] = {fill->Rect.x(), fill->Rect.y(), fill->Rect.width(), fill->Rect.height()};
                w.PutArray(r, 4);
                w.Put(quint32(fill->Color.rgba()));
                if (patterned) w.Put(quint8(fill->Style));
                if (transformed) PutTransform(w, fill->Transform);
                continue;
            }
            const Glyphs &g = std::get<Glyphs>(record);
            const bool transformed = !g.Transform.isIdentity();
            w.Put(quint8(kGlyphs | (transformed ? kTransformed : 0)));
            w.Put(qint32(g.Font));
            w.Put(quint32(g.Color.rgba()));
            w.Put(g.Decoration);
            if (transformed) PutTransform(w, g.Transform);
            w.Put(qint32(g.Count));
            // A first glyph record without a transform starts at 16 and has its count end at 30;
            // with an alignment of 8, two zero bytes bring the points to 32.
            w.Align(alignof(QPointF));
            w.PutArray(g.Positions, g.Count);
            w.PutArray(g.Indexes, g.Count);
        }
    };
    TWriteBytes counter(nullptr);
    write(counter);
    // Leaving the bytes uninitialised is enough, because the second pass fills every one of them,
    // padding included.
    QByteArray bytes(counter.Size(), Qt::Uninitialized);
    TWriteBytes writer(bytes.data());
    write(writer);
    return bytes;
}

namespace {
bool Aligned(const QByteArray &bytes) {
    return reinterpret_cast<quintptr>(bytes.constData()) % alignof(QPointF) == 0;
}
} // namespace

// Makes a copy that shares the data and passes it on as a temporary, which selects the overload
// below.
void TMetafile::LoadFromBytes(const QByteArray &bytes) { LoadFromBytes(QByteArray(bytes)); }

void TMetafile::LoadFromBytes(QByteArray &&bytes) {
    static_assert(std::is_trivially_copyable_v<QPointF> && alignof(QPointF) % alignof(quint32) == 0);
    // The drawing is drawn from the glyphs and positions in the bytes
    // themselves, which it keeps; bytes that are not aligned for that, or
    // only borrowed (QByteArray::fromRawData), are copied first.
    QByteArray storage = std::move(bytes);
    // An array made by fromRawData reports a capacity of 0, which is how borrowed bytes are
    // recognised.
    if (!Aligned(storage) || storage.capacity() < storage.size()) {
        storage = QByteArray(storage.constData(), storage.size());
        if (!Aligned(storage)) TReadBytes::Fail();
    }
    // The whole block is checked before any member changes, so an error leaves the current drawing
    // as it was.
    const Header header = Walk(storage, [](const auto &) {});
    fWidth = header.Width;
    fHeight = header.Height;
    fRecords.clear();
    fStorage = std::move(storage);
    // Stands for the size as well as the records: SaveToBytes returns fStorage as it is while this
    // is set.
    fSaved = true;
    fLoaded = true;
    fLoadedPlain = header.Plain;
    fLoadedEmpty = header.Count == 0;
}

QByteArray TMetafile::TakeBytes() {
    // The storage is moved out only if it matches the drawing, size included; otherwise the bytes
    // are made first, and an error there leaves the drawing intact. Unlike Clear, this keeps the
    // width and height.
    QByteArray bytes = fLoaded && fSaved ? std::move(fStorage) : SaveToBytes();
    fRecords.clear();
    fStorage.clear();
    fSaved = false;
    fLoaded = false;
    return bytes;
}

// Turns the records into the byte form. A drawing with free steps stays as it is, since
// SaveToBytes would raise an error for it.
void TMetafile::Compact() {
    if (fLoaded) return;
    for (const Record &record : fRecords)
        if (std::holds_alternative<Step>(record)) return;
    QByteArray bytes = SaveToBytes();
    // Adopting spares a second walk through bytes that were only just written. If it is refused,
    // bytes is unchanged and LoadFromBytes makes a suitable copy.
    if (!AdoptSaved(bytes)) LoadFromBytes(std::move(bytes));
}

bool TMetafile::AdoptSaved(QByteArray &bytes) {
    if (!Aligned(bytes) || bytes.capacity() < bytes.size()) return false;
    // What LoadFromBytes would read from them: the size is the drawing's own.
    const bool plain = Plain();
    // Like the plain flag above, this has to be taken from the records before they are cleared.
    const bool empty = fRecords.isEmpty();
    fRecords.clear();
    fStorage = std::move(bytes);
    fSaved = true;
    fLoaded = true;
    fLoadedPlain = plain;
    fLoadedEmpty = empty;
    return true;
}
