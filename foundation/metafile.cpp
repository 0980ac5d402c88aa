#include "foundation/metafile.h"

#include "foundation/exceptions.h"

#include <QHash>
#include <QRawFont>

#include <cstring>
#include <type_traits>

namespace {
// Fonts of saved glyph runs, by number. The table lives as long as the
// program (never freed, so no font outlives the font system at exit).
struct TFontTable {
    QList<QRawFont> fonts;
    QHash<QRawFont, int> index;
};

TFontTable &Fonts() {
    static TFontTable *table = new TFontTable;
    return *table;
}

int FontNumber(const QRawFont &font) {
    TFontTable &t = Fonts();
    const auto it = t.index.constFind(font);
    if (it != t.index.cend()) return it.value();
    const int n = int(t.fonts.size());
    t.fonts.append(font);
    t.index.insert(font, n);
    return n;
}

constexpr quint32 kMagic = 0x31464D54; // "TMF1"
enum : quint8 { kFill = 1, kGlyphs = 2 };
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
        if (n < 0 || n > (fIn.size() - fPos) / elementSize) Fail();
        return n;
    }
    bool AtEnd() const { return fPos == fIn.size(); }
    void Align(qsizetype alignment) {
        while (fPos % alignment != 0)
            if (Get<quint8>() != 0) Fail();
    }
    // The next `count` elements in place, without copying.
    template <class T> const T *Take(qsizetype count) {
        const qsizetype n = count * qsizetype(sizeof(T));
        if (count < 0 || n > fIn.size() - fPos) Fail();
        const T *data = reinterpret_cast<const T *>(fIn.constData() + fPos);
        fPos += n;
        return data;
    }
    [[noreturn]] static void Fail() {
        RaiseJxError(QStringLiteral("TMetafile.LoadFromBytes"), QStringLiteral("Ungültige Aufzeichnung"));
    }

private:
    const QByteArray &fIn;
    qsizetype fPos = 0;
};

void PutTransform(TWriteBytes &w, const QTransform &t) {
    const double m[9] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    w.PutArray(m, 9);
}

QTransform GetTransform(TReadBytes &r) {
    double m[9];
    r.GetArray(m, 9);
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}
} // namespace

void TMetafile::Clear() {
    fRecords.clear();
    fStorage.clear();
    fSaved = false;
    fWidth = 0;
    fHeight = 0;
}

void TMetafile::AddFill(const QRectF &rect, const QColor &color, const QTransform &transform) {
    fRecords.append(Record(Fill{rect, color, transform}));
    fSaved = false;
}

void TMetafile::AddGlyphRun(const QGlyphRun &run, const QColor &color, const QTransform &transform) {
    fRecords.append(Record(Glyphs{run, color, transform}));
    fSaved = false;
}

void TMetafile::Play(QPainter &painter) const {
    // Text is drawn with a plain pen in its colour; the painter's pen is set
    // only when it differs and given back at the end.
    const QPen outerPen = painter.pen();
    bool penChanged = false;
    const auto textPen = [&](const QColor &color) {
        const QPen &pen = painter.pen();
        if (pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color() == color) return;
        painter.setPen(color);
        penChanged = true;
    };
    for (const Record &record : fRecords) {
        if (const Step *step = std::get_if<Step>(&record)) {
            painter.save();
            (*step)(painter);
            painter.restore();
        } else if (const Fill *fill = std::get_if<Fill>(&record)) {
            if (fill->Transform.isIdentity()) {
                painter.fillRect(fill->Rect, fill->Color);
            } else {
                const QTransform frame = painter.transform();
                painter.setTransform(fill->Transform, true);
                painter.fillRect(fill->Rect, fill->Color);
                painter.setTransform(frame);
            }
        } else {
            const Glyphs &glyphs = std::get<Glyphs>(record);
            textPen(glyphs.Color);
            if (glyphs.Transform.isIdentity()) {
                painter.drawGlyphRun(QPointF(), glyphs.Run);
            } else {
                const QTransform frame = painter.transform();
                painter.setTransform(glyphs.Transform, true);
                painter.drawGlyphRun(QPointF(), glyphs.Run);
                painter.setTransform(frame);
            }
        }
    }
    if (penChanged) painter.setPen(outerPen);
}

void TMetafile::StretchDraw(QPainter &painter, const QRectF &target) const {
    if (fWidth <= 0 || fHeight <= 0) return;
    Draw(painter, target.topLeft(), target.width() / fWidth, target.height() / fHeight);
}

void TMetafile::Draw(QPainter &painter, const QPointF &origin, double scaleX, double scaleY) const {
    const QTransform outer = painter.transform();
    painter.setTransform(QTransform(scaleX, 0, 0, scaleY, origin.x(), origin.y()), true);
    Play(painter);
    painter.setTransform(outer);
}

QByteArray TMetafile::SaveToBytes() const {
    if (fSaved) return fStorage;
    for (const Record &record : fRecords)
        if (std::holds_alternative<Step>(record))
            RaiseJxError(QStringLiteral("TMetafile.SaveToBytes"),
                         QStringLiteral("Die Aufzeichnung enthält Zeichenschritte, die nicht gespeichert werden können"));
    const auto write = [this](TWriteBytes &w) {
        w.Put(kMagic);
        w.Put(qint32(fWidth));
        w.Put(qint32(fHeight));
        w.Put(qint32(fRecords.size()));
        for (const Record &record : fRecords) {
            if (const Fill *fill = std::get_if<Fill>(&record)) {
                w.Put(kFill);
                const double r[4] = {fill->Rect.x(), fill->Rect.y(), fill->Rect.width(), fill->Rect.height()};
                w.PutArray(r, 4);
                w.Put(quint32(fill->Color.rgba()));
                PutTransform(w, fill->Transform);
                continue;
            }
            const Glyphs &glyphs = std::get<Glyphs>(record);
            const QGlyphRun &run = glyphs.Run;
            w.Put(kGlyphs);
            w.Put(qint32(FontNumber(run.rawFont())));
            w.Put(quint32(glyphs.Color.rgba()));
            w.Put(quint8((run.overline() ? kOverline : 0) | (run.underline() ? kUnderline : 0) |
                         (run.strikeOut() ? kStrikeOut : 0)));
            PutTransform(w, glyphs.Transform);
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            // Drawing uses as many glyphs as there are both indexes and positions.
            const qsizetype n = std::min(indexes.size(), positions.size());
            w.Put(qint32(n));
            w.Align(alignof(QPointF));
            w.PutArray(positions.constData(), n);
            w.PutArray(indexes.constData(), n);
        }
    };
    TWriteBytes counter(nullptr);
    write(counter);
    QByteArray bytes(counter.Size(), Qt::Uninitialized);
    TWriteBytes writer(bytes.data());
    write(writer);
    return bytes;
}

void TMetafile::LoadFromBytes(const QByteArray &bytes) {
    static_assert(std::is_trivially_copyable_v<QPointF> && alignof(QPointF) % alignof(quint32) == 0);
    // The glyph runs refer to the glyphs and positions in the bytes
    // themselves, which the drawing keeps; bytes that are not aligned for
    // that, or only borrowed (QByteArray::fromRawData), are copied first.
    const auto aligned = [](const QByteArray &b) {
        return reinterpret_cast<quintptr>(b.constData()) % alignof(QPointF) == 0;
    };
    QByteArray storage = bytes;
    if (!aligned(storage) || storage.capacity() < storage.size()) {
        storage = QByteArray(bytes.constData(), bytes.size());
        if (!aligned(storage)) TReadBytes::Fail();
    }
    TReadBytes r(storage);
    if (r.Get<quint32>() != kMagic) TReadBytes::Fail();
    const int width = r.Get<qint32>();
    const int height = r.Get<qint32>();
    const qsizetype count = r.Count(1);
    QList<Record> records;
    records.reserve(count);
    const TFontTable &fonts = Fonts();
    for (qsizetype i = 0; i < count; ++i) {
        const quint8 kind = r.Get<quint8>();
        if (kind == kFill) {
            double q[4];
            r.GetArray(q, 4);
            const QColor color = QColor::fromRgba(r.Get<quint32>());
            records.append(Record(Fill{QRectF(q[0], q[1], q[2], q[3]), color, GetTransform(r)}));
        } else if (kind == kGlyphs) {
            const qint32 font = r.Get<qint32>();
            if (font < 0 || font >= fonts.fonts.size()) TReadBytes::Fail();
            const QColor color = QColor::fromRgba(r.Get<quint32>());
            const quint8 flags = r.Get<quint8>();
            const QTransform transform = GetTransform(r);
            const qsizetype n = r.Count(sizeof(QPointF) + sizeof(quint32));
            r.Align(alignof(QPointF));
            const QPointF *positions = r.Take<QPointF>(n);
            const quint32 *indexes = r.Take<quint32>(n);
            QGlyphRun run;
            run.setRawFont(fonts.fonts.at(font));
            run.setRawData(indexes, positions, int(n));
            run.setOverline(flags & kOverline);
            run.setUnderline(flags & kUnderline);
            run.setStrikeOut(flags & kStrikeOut);
            records.append(Record(Glyphs{run, color, transform}));
        } else {
            TReadBytes::Fail();
        }
    }
    if (!r.AtEnd()) TReadBytes::Fail();
    fWidth = width;
    fHeight = height;
    fRecords = std::move(records);
    fStorage = storage;
    fSaved = true;
}
