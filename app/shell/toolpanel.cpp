#include "app/shell/toolpanel.h"

#include "foundation/widgets/controlhelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Dense tool rows, so that every row fits a 1280-pixel screen.
class TCompactToolButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override {
        // Measured once per caption: layouts ask often.
        if (fHintText != text() || !fHint.isValid()) {
            const QSize hint = QToolButton::sizeHint();
            fHint = {std::min(hint.width(), fontMetrics().horizontalAdvance(text()) + 10), hint.height()};
            fHintText = text();
        }
        return fHint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    mutable QString fHintText;
    mutable QSize fHint;
};

} // namespace

TVsk6ToolPanel::TVsk6ToolPanel(QWidget *aParent, const QString &aName, Qt::Orientation aOrientation, bool aStretch)
    : QFrame(aParent), fStretch(aStretch) {
    setObjectName(aName);
    setFrameShape(QFrame::StyledPanel);
    QBoxLayout *layout = aOrientation == Qt::Vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(this))
                                                      : static_cast<QBoxLayout *>(new QHBoxLayout(this));
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    if (aStretch) layout->addStretch();
    // A narrow window cuts a row of tools off instead of growing past the screen.
    if (aOrientation == Qt::Horizontal) setMinimumWidth(1);
}

QBoxLayout *TVsk6ToolPanel::Box() const { return static_cast<QBoxLayout *>(layout()); }

void TVsk6ToolPanel::AddWidget(QWidget *aWidget) { Box()->insertWidget(Box()->count() - int(fStretch), aWidget); }

void TVsk6ToolPanel::AddSpacing(int aSize) { Box()->insertSpacing(Box()->count() - int(fStretch), aSize); }

QToolButton *TVsk6ToolPanel::AddButton(const QString &aName, const QString &aCaption, const QString &aHint,
                                       bool aCheckable) {
    auto *button = Named(new TCompactToolButton(this), aName);
    button->setText(aCaption);
    button->setToolTip(aHint.isEmpty() ? aCaption : aHint);
    button->setCheckable(aCheckable);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    AddWidget(button);
    return button;
}

QLineEdit *TVsk6ToolPanel::AddEdit(const QString &aName, const QString &aLabel, int aWidth) {
    if (!aLabel.isEmpty()) AddWidget(new QLabel(aLabel, this));
    auto *edit = Named(new QLineEdit(this), aName);
    edit->setFixedWidth(aWidth);
    AddWidget(edit);
    return edit;
}

QComboBox *TVsk6ToolPanel::AddCombo(const QString &aName, const QString &aLabel, int aWidth, bool aEditable,
                                    QComboBox *aBox) {
    if (!aLabel.isEmpty()) AddWidget(new QLabel(aLabel, this));
    auto *box = Named(aBox ? aBox : new QComboBox(this), aName);
    box->setEditable(aEditable);
    box->setFixedWidth(aWidth);
    box->setInsertPolicy(QComboBox::NoInsert);
    AddWidget(box);
    return box;
}

QButtonGroup *TVsk6ToolPanel::Group(std::initializer_list<QAbstractButton *> aButtons, bool aExclusive) {
    auto *group = new QButtonGroup(this);
    group->setExclusive(aExclusive);
    for (QAbstractButton *b : aButtons) {
        b->setCheckable(true);
        group->addButton(b);
    }
    return group;
}

void TVsk6ToolPanel::MarkPending(QToolButton *aButton) {
    aButton->setEnabled(false);
    aButton->setProperty("vskPending", true);
    aButton->setToolTip(aButton->toolTip() + QStringLiteral(" (noch nicht verfügbar)"));
}
