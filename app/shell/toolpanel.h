#pragma once
// A panel of the main window's tools: a framed row or column of dense tool
// buttons, edits and boxes, each added before the panel's closing stretch.

#include <QComboBox>
#include <QFrame>
#include <QString>

#include <initializer_list>

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QLineEdit;
class QPainter;
class QStyleOptionFrame;
class QToolButton;

// Paints the frame of aOption as four filled edges where the style draws it
// as a plain opaque line one pixel wide around its rectangle: stroking that
// line costs a span per row of a tall frame's sides. False, with nothing
// painted, for any other frame, which the caller then draws (QFrame::drawFrame).
bool Vsk6PaintPlainFrame(const QWidget &aWidget, const QStyleOptionFrame &aOption, QPainter &aPainter);

// A box of a tool panel, of fixed width: its size hint is not measured anew
// when it is first shown, which changes nothing but another layout pass.
class TVsk6PanelComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void showEvent(QShowEvent *aEvent) override;
};

class TVsk6ToolPanel : public QFrame {
    Q_OBJECT
public:
    // With aStretch the controls keep to the start and the rest stays empty.
    TVsk6ToolPanel(QWidget *aParent, const QString &aName, Qt::Orientation aOrientation, bool aStretch = true);

    // A dense tool button; the hint defaults to the caption.
    QToolButton *AddButton(const QString &aName, const QString &aCaption, const QString &aHint = QString(),
                           bool aCheckable = false);
    // An edit or box of fixed width, after a label when one is given.
    QLineEdit *AddEdit(const QString &aName, const QString &aLabel, int aWidth);
    // An edit as wide as its widest value, aWidest, needs to be shown whole.
    QLineEdit *AddValueEdit(const QString &aName, const QString &aLabel, const QString &aWidest);
    // aBox: a box of a derived class to add in place of a plain one.
    QComboBox *AddCombo(const QString &aName, const QString &aLabel, int aWidth, bool aEditable,
                        TVsk6PanelComboBox *aBox = nullptr);
    void AddWidget(QWidget *aWidget);
    // The control, after a label naming it (QLabel::buddy) when one is given.
    void AddLabelled(const QString &aLabel, QWidget *aControl);
    void AddSpacing(int aSize);

    // The buttons made checkable in one group of the panel.
    QButtonGroup *Group(std::initializer_list<QAbstractButton *> aButtons, bool aExclusive = true);
    // A button whose command comes later: disabled, with a hint that says so.
    static void MarkPending(QToolButton *aButton);

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    QBoxLayout *Box() const;
    bool fStretch;
};
