#pragma once
// A recorded drawing: a display list of painting steps in the drawing's own
// pixel frame (0, 0)-(Width, Height). Playing it maps that frame onto a target
// rectangle; nothing is clipped at the frame, so steps outside it still show.

#include <QList>
#include <QPainter>
#include <QRectF>

#include <functional>

class TMetafile {
public:
    using Step = std::function<void(QPainter &)>;

    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    void SetWidth(int value) { fWidth = value; }
    void SetHeight(int value) { fHeight = value; }
    bool Empty() const { return fSteps.isEmpty(); }

    // Drops the drawing and its size.
    void Clear();
    // Appends a painting step in frame coordinates.
    void Add(Step step) { fSteps.append(std::move(step)); }
    // Plays the steps in frame coordinates under the painter's transform.
    void Play(QPainter &painter) const;
    // Plays the drawing with its frame stretched onto the target rectangle;
    // nothing for an empty frame.
    void StretchDraw(QPainter &painter, const QRectF &target) const;

private:
    int fWidth = 0;
    int fHeight = 0;
    QList<Step> fSteps;
};
