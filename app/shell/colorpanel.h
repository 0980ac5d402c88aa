#pragma once
// One colour field of the main window's colour panel: shows its colour,
// carries the colour's name as hint, and reports mouse presses.

#include <QColor>
#include <QFrame>

class TVsk6ColorPanel : public QFrame {
    Q_OBJECT
public:
    TVsk6ColorPanel(QWidget *aParent, int aIndex);
    int Index() const { return fIndex; }
    QColor Color() const { return fColor; }
    void SetColor(const QColor &aColor);

Q_SIGNALS:
    void Pressed(int aIndex, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers);

protected:
    void mousePressEvent(QMouseEvent *aEvent) override;
    void paintEvent(QPaintEvent *aEvent) override;

private:
    int fIndex;
    QColor fColor;
};
