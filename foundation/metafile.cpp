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

class TWriteBytes {
public:
    explicit TWriteBytes(QByteArray &out) : fOut(out) {}
    template <class T> void Put(const T &value) {
        static_assert(std::is_trivially_copyable_v<T>);
        fOut.append(reinterpret_cast<const char *>(&value), sizeof(T));
    }
    template <class T> void PutArray(const T *data, qsizetype count) {
        static_assert(std::is_trivially_copyable_v<T>);
        fOut.append(reinterpret_cast<const char *>(data), count * qsizetype(sizeof(T)));
    }

private:
    QByteArray &fOut;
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
    fWidth = 0;
    fHeight = 0;
}

void TMetafile::AddFill(const QRectF &rect, const QColor &color, const QTransform &transform) {
    fRecords.append(Record(Fill{rect, color, transform}));
}

void TMetafile::AddGlyphRun(const QGlyphRun &run, const QColor &color, const QTransform &transform) {
    fRecords.append(Record(Glyphs{run, color, transform}));
}

void TMetafile::Play(QPainter &painter) const {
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
            const QPen pen = painter.pen();
            painter.setPen(glyphs.Color);
            if (glyphs.Transform.isIdentity()) {
                painter.drawGlyphRun(QPointF(), glyphs.Run);
            } else {
                const QTransform frame = painter.transform();
                painter.setTransform(glyphs.Transform, true);
                painter.drawGlyphRun(QPointF(), glyphs.Run);
                painter.setTransform(frame);
            }
            painter.setPen(pen);
        }
    }
}

void TMetafile::StretchDraw(QPainter &painter, const QRectF &target) const {
    if (fWidth <= 0 || fHeight <= 0) return;
    const QTransform outer = painter.transform();
    QTransform frame;
    frame.translate(target.x(), target.y());
    frame.scale(target.width() / fWidth, target.height() / fHeight);
    painter.setTransform(frame, true);
    Play(painter);
    painter.setTransform(outer);
}

QByteArray TMetafile::SaveToBytes() const {
    QByteArray bytes;
    TWriteBytes w(bytes);
    w.Put(kMagic);
    w.Put(qint32(fWidth));
    w.Put(qint32(fHeight));
    w.Put(qint32(fRecords.size()));
    for (const Record &record : fRecords) {
        if (std::holds_alternative<Step>(record))
            RaiseJxError(QStringLiteral("TMetafile.SaveToBytes"),
                         QStringLiteral("Die Aufzeichnung enthält Zeichenschritte, die nicht gespeichert werden können"));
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
        w.Put(qint32(indexes.size()));
        w.PutArray(indexes.constData(), indexes.size());
        w.Put(qint32(positions.size()));
        w.PutArray(positions.constData(), positions.size());
    }
    return bytes;
}

void TMetafile::LoadFromBytes(const QByteArray &bytes) {
    static_assert(std::is_trivially_copyable_v<QPointF>);
    TReadBytes r(bytes);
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
            QList<quint32> indexes(r.Count(sizeof(quint32)));
            r.GetArray(indexes.data(), indexes.size());
            QList<QPointF> positions(r.Count(sizeof(QPointF)));
            r.GetArray(positions.data(), positions.size());
            QGlyphRun run;
            run.setRawFont(fonts.fonts.at(font));
            run.setGlyphIndexes(indexes);
            run.setPositions(positions);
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
}
