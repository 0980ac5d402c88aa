#pragma once
// The main window's colour panel ("PanelFarben"): 23 fields for the
// document's colours, then black and white. A field shows its colour,
// carries the colour's name as hint, and reports mouse presses.

#include "app/shell/toolpanel.h"

#include <QColor>
#include <QFrame>

#include <array>

class TVsk6DesignerFarbenliste;

// One colour field.
class TVsk6ColorPanel : public QFrame {
    Q_OBJECT
public:
    TVsk6ColorPanel(QWidget *aParent, int aIndex);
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

class TVsk6ColorsPanel : public TVsk6ToolPanel {
    Q_OBJECT
public:
    static constexpr int kDocumentColors = 23;
    static constexpr int kFields = kDocumentColors + 2;

    explicit TVsk6ColorsPanel(QWidget *aParent);
    // The document's colours with their names; fields without one are white.
    void Fill(const TVsk6DesignerFarbenliste &aColors);
    const TVsk6ColorPanel &Field(int aIndex) const { return *fFields.at(aIndex); }

Q_SIGNALS:
    // A field was pressed (its index, from 0).
    void Pressed(int aIndex, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers);

private:
    std::array<TVsk6ColorPanel *, kFields> fFields{};
};
