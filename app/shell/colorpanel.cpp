#include "app/shell/colorpanel.h"

#include <QMouseEvent>

TVsk6ColorPanel::TVsk6ColorPanel(QWidget *aParent, int aIndex) : QFrame(aParent), fIndex(aIndex) {
    setFrameShape(QFrame::Box);
    setFixedSize(18, 18);
    setAutoFillBackground(true);
}

void TVsk6ColorPanel::SetColor(const QColor &aColor) {
    fColor = aColor;
    QPalette p = palette();
    p.setColor(QPalette::Window, aColor);
    setPalette(p);
}

void TVsk6ColorPanel::mousePressEvent(QMouseEvent *aEvent) {
    Q_EMIT Pressed(fIndex, aEvent->button(), aEvent->modifiers());
    aEvent->accept();
}
