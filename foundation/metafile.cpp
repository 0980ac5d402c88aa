#include "foundation/metafile.h"

void TMetafile::Clear() {
    fSteps.clear();
    fWidth = 0;
    fHeight = 0;
}

void TMetafile::Play(QPainter &painter) const {
    for (const Step &step : fSteps) {
        painter.save();
        step(painter);
        painter.restore();
    }
}

void TMetafile::StretchDraw(QPainter &painter, const QRectF &target) const {
    if (fWidth <= 0 || fHeight <= 0) return;
    painter.save();
    QTransform frame;
    frame.translate(target.x(), target.y());
    frame.scale(target.width() / fWidth, target.height() / fHeight);
    painter.setTransform(frame, true);
    Play(painter);
    painter.restore();
}
