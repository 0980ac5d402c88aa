#pragma once
// A recorded drawing: a display list of painting steps in the drawing's own
// pixel frame (0, 0)-(Width, Height). Playing it maps that frame onto a target
// rectangle; nothing is clipped at the frame, so steps outside it still show.
//
// Fills and glyph runs are typed records: a drawing made of them alone can be
// saved into bytes and loaded back identically (SaveToBytes, LoadFromBytes).
// Glyph runs keep their text as glyphs, so a PDF device writes real text.
// Free painting steps (Add) cannot be saved.

#include <QByteArray>
#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <variant>

class TMetafile {
public:
    using Step = std::function<void(QPainter &)>;

    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    void SetWidth(int value) {
        if (value == fWidth) return;
        fWidth = value;
        fSaved = false;
    }
    void SetHeight(int value) {
        if (value == fHeight) return;
        fHeight = value;
        fSaved = false;
    }
    bool Empty() const { return fRecords.isEmpty(); }

    // Drops the drawing and its size.
    void Clear();
    // Appends a painting step in frame coordinates.
    void Add(Step step) {
        fRecords.append(Record(std::move(step)));
        fSaved = false;
    }
    // Fills a rectangle in a colour; `transform` is applied to the frame first.
    void AddFill(const QRectF &rect, const QColor &color, const QTransform &transform = QTransform());
    // Draws the glyphs at their positions (frame coordinates) in a colour;
    // `transform` is applied to the frame first (identity for plain text).
    // The run's own underline, overline and strike-out are kept but Qt places
    // them badly under a scaling painter: record such bars as fills.
    void AddGlyphRun(const QGlyphRun &run, const QColor &color, const QTransform &transform = QTransform());
    // Plays the steps in frame coordinates under the painter's transform.
    void Play(QPainter &painter) const;
    // Plays the drawing with its frame stretched onto the target rectangle;
    // nothing for an empty frame.
    void StretchDraw(QPainter &painter, const QRectF &target) const;
    // Plays the drawing with its frame's origin at `origin`, scaled by the
    // factors. With one factor for both directions on a painter that is only
    // moved, glyphs are drawn from their font at the device size (what the
    // transform would give, drawn faster).
    void Draw(QPainter &painter, const QPointF &origin, double scaleX, double scaleY) const;

    // The size, fills and glyph runs as bytes that stay valid while the
    // program runs (fonts are referred to by a program-wide table). Raises when
    // the drawing holds free painting steps.
    QByteArray SaveToBytes() const;
    // Replaces the drawing by one saved with SaveToBytes; raises on bytes that
    // were not written by it, leaving the drawing as it was.
    void LoadFromBytes(const QByteArray &bytes);

private:
    struct Fill {
        QRectF Rect;
        QColor Color;
        QTransform Transform;
    };
    // Glyphs and their positions in frame coordinates. The data lies in the
    // record's own lists or, in a loaded drawing, in the bytes it was loaded
    // from (fStorage).
    struct Glyphs {
        int Font = 0; // number in the program-wide font table
        QColor Color;
        QTransform Transform;
        quint8 Decoration = 0;
        QList<quint32> OwnIndexes;
        QList<QPointF> OwnPositions;
        const quint32 *Indexes = nullptr;
        const QPointF *Positions = nullptr;
        qsizetype Count = 0;
    };
    using Record = std::variant<Step, Fill, Glyphs>;

    // Whether every record is a fill or glyph run without a transform of its own.
    bool Plain() const;

    int fWidth = 0;
    int fHeight = 0;
    QList<Record> fRecords;
    // The bytes the drawing was loaded from: its glyph runs refer to them.
    QByteArray fStorage;
    // Whether fStorage is still the drawing's saved form (nothing changed since loading).
    bool fSaved = false;
};
