#pragma once
// A panel of the main window's tools: a framed row or column of dense tool
// buttons, edits and boxes. A row goes on in a new line where it is too
// narrow for its controls; a column is set in a scroll area of its own
// (Vsk6ScrollingColumn) that scrolls it where it is too low.

#include <QComboBox>
#include <QFrame>
#include <QString>

#include <initializer_list>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPainter;
class QScrollArea;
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
    // The controls of a row keep to its start. A column's: with aStretch they
    // keep to its start and the rest stays empty, else they share its height.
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
    bool fStretch;
};

// The column in a new scroll area on the column's parent, named "Scroll"
// and the column's name, to be laid out where the column would be: it
// scrolls the column where it is too low for it, and is as wide as the
// column and, while it scrolls, its scroll bar.
QScrollArea *Vsk6ScrollingColumn(TVsk6ToolPanel &aColumn);
