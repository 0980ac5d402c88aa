#include "app/shell/colorpanel.h"

#include <QMouseEvent>
#include <QPainter>

TVsk6ColorPanel::TVsk6ColorPanel(QWidget *aParent, int aIndex) : QFrame(aParent), fIndex(aIndex) {
    setFrameShape(QFrame::Box);
    setFixedSize(18, 18);
}

void TVsk6ColorPanel::SetColor(const QColor &aColor) {
    if (fColor == aColor) return;
    fColor = aColor;
    update();
}

void TVsk6ColorPanel::paintEvent(QPaintEvent *aEvent) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), fColor);
    painter.end();
    QFrame::paintEvent(aEvent);
}

void TVsk6ColorPanel::mousePressEvent(QMouseEvent *aEvent) {
    Q_EMIT Pressed(fIndex, aEvent->button(), aEvent->modifiers());
    aEvent->accept();
}
