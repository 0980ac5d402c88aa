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
    void AddGlyphRun(const QGlyphRun &run, const QColor &color, const QTransform &transform = QTransform());
    // Plays the steps in frame coordinates under the painter's transform.
    void Play(QPainter &painter) const;
    // Plays the drawing with its frame stretched onto the target rectangle;
    // nothing for an empty frame.
    void StretchDraw(QPainter &painter, const QRectF &target) const;
    // Plays the drawing with its frame's origin at `origin`, scaled by the
    // factors (the same factors give the same glyph scale for every drawing).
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
    struct Glyphs {
        QGlyphRun Run;
        QColor Color;
        QTransform Transform;
    };
    using Record = std::variant<Step, Fill, Glyphs>;

    int fWidth = 0;
    int fHeight = 0;
    QList<Record> fRecords;
    // The bytes the drawing was loaded from: its glyph runs refer to them.
    QByteArray fStorage;
    // Whether fStorage is still the drawing's saved form (nothing changed since loading).
    bool fSaved = false;
};
