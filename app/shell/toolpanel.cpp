#include "app/shell/toolpanel.h"

#include "foundation/widgets/controlhelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionToolButton>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace {

// Dense tool rows, so that every row fits a 1280-pixel screen: a caption's
// advance and ten pixels wide, at most as wide as a tool button would be.
class TCompactToolButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override {
        // Measured once per caption: layouts ask often.
        if (fHintText != text() || !fHint.isValid()) {
            fHint = Measured();
            fHintText = text();
        }
        return fHint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QSize Measured() const {
        ensurePolished();
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QString caption = text();
        if (option.toolButtonStyle != Qt::ToolButtonTextOnly || popupMode() == MenuButtonPopup ||
            caption.contains(QLatin1Char('&')) || caption.contains(QLatin1Char('\t')) ||
            caption.contains(QLatin1Char('\n')) || caption.contains(QChar::LineSeparator) ||
            caption.contains(QChar(0x9c))) {
            const QSize hint = QToolButton::sizeHint();
            return {std::min(hint.width(), fontMetrics().horizontalAdvance(caption) + 10), hint.height()};
        }
        // A single line without mnemonics: one layout of the caption gives the
        // text size QToolButton measures (natural width and line height,
        // rounded up) and the advance QFontMetrics measures (rounded), which
        // otherwise cost two layouts.
        QTextLayout layout(caption, font());
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        layout.endLayout();
        QSize textSize(qCeil(line.naturalTextWidth()) + 2 * fontMetrics().horizontalAdvance(QLatin1Char(' ')),
                       qCeil(line.height()));
        option.rect.setSize(textSize);
        const QSize hint = style()->sizeFromContents(QStyle::CT_ToolButton, &option, textSize, this);
        return {std::min(hint.width(), qRound(line.horizontalAdvance()) + 10), hint.height()};
    }

    mutable QString fHintText;
    mutable QSize fHint;
};

// The colour of a frame the style draws as a plain opaque line one pixel wide
// around its rectangle, found by drawing it on a small image; invalid for any
// other frame.
QColor PlainOutlineColor(const QWidget &aWidget, QStyleOptionFrame aOption) {
    constexpr int kWidth = 7, kHeight = 5;
    QImage probe(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    aOption.rect = probe.rect();
    {
        QPainter painter(&probe);
        aWidget.style()->drawControl(QStyle::CE_ShapedFrame, &aOption, &painter, &aWidget);
    }
    const QRgb line = probe.pixel(0, 0);
    if (qAlpha(line) != 255) return QColor();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool edge = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
            if (probe.pixel(x, y) != (edge ? line : QRgb(0))) return QColor();
        }
    return QColor::fromRgba(line);
}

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

// The style's frame where it is a plain line: as four filled edges, which
// cost a fraction of stroking it (a tall panel's sides are a span per row).
void TVsk6ToolPanel::paintEvent(QPaintEvent *aEvent) {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect r = option.rect;
    const QColor line =
        devicePixelRatio() == 1 && r.width() > 2 && r.height() > 2 ? PlainOutlineColor(*this, option) : QColor();
    if (!line.isValid()) {
        QFrame::paintEvent(aEvent);
        return;
    }
    QPainter painter(this);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), line);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
    painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), line);
    painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), line);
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

void TVsk6PanelComboBox::showEvent(QShowEvent *aEvent) {
    // QComboBox drops the size hint measured for the first layout when it is
    // first shown; its height only depends on the font, its width is fixed.
    QWidget::showEvent(aEvent);
}

QComboBox *TVsk6ToolPanel::AddCombo(const QString &aName, const QString &aLabel, int aWidth, bool aEditable,
                                    TVsk6PanelComboBox *aBox) {
    if (!aLabel.isEmpty()) AddWidget(new QLabel(aLabel, this));
    auto *box = Named(aBox ? aBox : new TVsk6PanelComboBox(this), aName);
    if (aEditable) {
        // As setEditable(true), which also makes the drop-down list: that
        // comes when the list is first opened.
        auto *edit = new QLineEdit(box);
        edit->setPalette(box->palette());
        box->setLineEdit(edit);
    }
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
