#pragma once
// A recorded drawing: a display list of painting steps in the drawing's own
// pixel frame (0, 0)-(Width, Height). Playing it maps that frame onto a target
// rectangle; nothing is clipped at the frame, so steps outside it still show.
//
// Fills and glyph runs are typed records: a drawing made of them alone can be
// saved into bytes and loaded back identically (SaveToBytes, LoadFromBytes).
// Glyph runs keep their text as glyphs, so a PDF device writes real text.
// Free painting steps (Add) cannot be saved.

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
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
    bool Empty() const { return fLoaded ? fLoadedEmpty : fRecords.isEmpty(); }

    // Drops the drawing and its size.
    void Clear();
    // Appends a painting step in frame coordinates.
    void Add(Step step) {
        if (fLoaded) Materialize();
        fRecords.append(Record(std::move(step)));
        fSaved = false;
    }
    // Fills a rectangle in a colour; `transform` is applied to the frame first.
    void AddFill(const QRectF &rect, const QColor &color, const QTransform &transform = QTransform());
    // The same with a brush of a colour and a style (solid or a hatch: its
    // lines alone); other brushes fill in their colour.
    void AddFill(const QRectF &rect, const QBrush &brush, const QTransform &transform = QTransform());
    // Draws the glyphs at their positions (frame coordinates) in a colour;
    // `transform` is applied to the frame first (identity for plain text).
    // The run's own underline, overline and strike-out are kept but Qt places
    // them badly under a scaling painter: record such bars as fills.
    void AddGlyphRun(const QGlyphRun &run, const QColor &color, const QTransform &transform = QTransform());
    // The same for glyphs of a font at their positions, without decoration.
    void AddGlyphs(const QRawFont &font, const QList<quint32> &indexes, const QList<QPointF> &positions,
                   const QColor &color, const QTransform &transform = QTransform());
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
    // were not written by it, leaving the drawing as it was. The drawing is
    // then kept as those bytes and drawn from them.
    void LoadFromBytes(const QByteArray &bytes);
    // The same, taking over the bytes.
    void LoadFromBytes(QByteArray &&bytes);
    // The saved form (SaveToBytes), leaving the drawing empty with its size;
    // a drawing kept as bytes hands them over without copying.
    QByteArray TakeBytes();
    // Keeps a drawing of fills and glyph runs alone as its saved bytes (what
    // LoadFromBytes gives): one block to draw from, saved without copying.
    void Compact();

private:
    struct Fill {
        QRectF Rect;
        QColor Color;
        QTransform Transform;
        Qt::BrushStyle Style = Qt::SolidPattern;
        QBrush Brush() const { return QBrush(Color, Style); }
    };
    // Glyphs and their positions in frame coordinates. The data lies in the
    // record's own lists or in the bytes the drawing keeps (fStorage).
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
    struct Header {
        int Width = 0;
        int Height = 0;
        qsizetype Count = 0;
        bool Plain = true;
    };

    // Whether every record is a fill or glyph run without a transform of its own.
    bool Plain() const;
    // Calls the visitor with each record (Step, Fill or Glyphs) in order.
    template <class F> void Visit(F &&visitor) const;
    // Reads saved bytes, calling the visitor with each fill and glyph run;
    // raises on bytes that were not written by SaveToBytes.
    template <class F> static Header Walk(const QByteArray &bytes, F &&visitor);
    // Turns a drawing kept as bytes into records, to be added to.
    void Materialize();
    void AddDecoratedGlyphs(const QRawFont &font, const QList<quint32> &indexes, const QList<QPointF> &positions,
                            const QColor &color, const QTransform &transform, quint8 decoration);
    // Keeps bytes just saved from the records as the drawing, without reading them again.
    bool AdoptSaved(QByteArray &bytes);

    int fWidth = 0;
    int fHeight = 0;
    QList<Record> fRecords;
    // The saved form: the whole drawing while fLoaded, else the bytes the
    // records' glyph runs refer to.
    QByteArray fStorage;
    // Whether fStorage is still the drawing's saved form (nothing changed since loading).
    bool fSaved = false;
    // Whether the drawing is fStorage alone (no records); its size is fWidth x fHeight.
    bool fLoaded = false;
    // Of a drawing kept as bytes: whether it is Plain() and empty.
    bool fLoadedPlain = true;
    bool fLoadedEmpty = true;
};
