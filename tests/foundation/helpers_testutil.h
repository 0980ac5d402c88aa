#pragma once
// Small helpers shared by the tests of the foundation helpers.

#include "foundation/canvas.h"
#include "foundation/object.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

inline QString S(const char *text) { return QString::fromUtf8(text); }

inline QStringList Q(std::initializer_list<const char *> texts) {
    QStringList list;
    for (const char *t : texts) list.append(S(t));
    return list;
}

// An object to attach to list entries.
class TThing : public TObject {
    JX_CLASS(TThing, TObject)
};

// An image filled with the ground colour and painted through a canvas.
inline QImage PaintImage(int width, int height, TColor ground, const std::function<void(TCanvas &)> &draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ColorToQColor(ground));
    QPainter painter(&image);
    TCanvas canvas(painter);
    draw(canvas);
    return image;
}
