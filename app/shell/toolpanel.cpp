#include "app/shell/toolpanel.h"

#include "foundation/widgets/controlhelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionToolButton>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace {

// Dense tool rows, so that every row fits a 1280-pixel screen: a caption's
// advance and ten pixels wide, at most as wide as a tool button would be.
class TCompactToolButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override {
        // Measured once per caption, font and style: layouts ask often.
        if (fHintText != text() || !fHint.isValid()) {
            fHint = Measured();
            fHintText = text();
        }
        return fHint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *aEvent) override {
        // A new font or style is measured anew, as QToolButton does.
        if (aEvent->type() == QEvent::FontChange || aEvent->type() == QEvent::StyleChange) fHint = QSize();
        QToolButton::changeEvent(aEvent);
    }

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

// An edit as wide as the text of its widest value needs to be shown whole:
// the text, the two pixels QLineEdit keeps free beside it, the cursor, the
// edit's margins and the style's frame; measured anew for a new font or style.
class TValueEdit : public QLineEdit {
public:
    TValueEdit(QWidget *aParent, const QString &aWidest) : QLineEdit(aParent), fWidest(aWidest) { FitWidth(); }

protected:
    void changeEvent(QEvent *aEvent) override {
        QLineEdit::changeEvent(aEvent);
        if (aEvent->type() == QEvent::FontChange || aEvent->type() == QEvent::StyleChange) FitWidth();
    }

private:
    void FitWidth() {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QMargins text = textMargins();
        const QMargins contents = contentsMargins();
        const int width = fontMetrics().horizontalAdvance(fWidest) + 2 * 2 + 1 + text.left() + text.right() +
                          contents.left() + contents.right();
        const QSize size(width, fontMetrics().height());
        setFixedWidth(style()->sizeFromContents(QStyle::CT_LineEdit, &option, size, this).width());
    }

    QString fWidest;
};

// The colour of a frame the style draws as a plain opaque line one pixel wide
// around its rectangle, found by drawing it on a small image; invalid for any
// other frame. Kept per style, palette and kind of frame, as few kinds are drawn.
QColor PlainOutlineColor(const QWidget &aWidget, QStyleOptionFrame aOption) {
    struct TProbe {
        QPointer<const QStyle> Style;
        qint64 Palette;
        QStyle::State State;
        Qt::LayoutDirection Direction;
        int Shape, LineWidth, MidLineWidth, Features;
        QColor Line;
    };
    static std::vector<TProbe> probes;
    const QStyle *style = aWidget.style();
    const TProbe key{style,
                     aOption.palette.cacheKey(),
                     aOption.state,
                     aOption.direction,
                     int(aOption.frameShape),
                     aOption.lineWidth,
                     aOption.midLineWidth,
                     int(aOption.features),
                     {}};
    const auto same = [&key](const TProbe &aProbe) {
        return aProbe.Style == key.Style && aProbe.Palette == key.Palette && aProbe.State == key.State &&
               aProbe.Direction == key.Direction && aProbe.Shape == key.Shape && aProbe.LineWidth == key.LineWidth &&
               aProbe.MidLineWidth == key.MidLineWidth && aProbe.Features == key.Features;
    };
    for (const TProbe &probe : probes)
        if (same(probe)) return probe.Line;

    constexpr int kWidth = 7, kHeight = 5;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    aOption.rect = image.rect();
    {
        QPainter painter(&image);
        style->drawControl(QStyle::CE_ShapedFrame, &aOption, &painter, &aWidget);
    }
    const QRgb edgeColor = image.pixel(0, 0);
    bool plain = qAlpha(edgeColor) == 255;
    for (int y = 0; y < kHeight && plain; ++y)
        for (int x = 0; x < kWidth && plain; ++x) {
            const bool edge = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
            plain = image.pixel(x, y) == (edge ? edgeColor : QRgb(0));
        }
    const QColor line = plain ? QColor::fromRgba(edgeColor) : QColor();
    // Probes of styles gone are dropped; a handful of kinds remain.
    std::erase_if(probes, [](const TProbe &aProbe) { return !aProbe.Style; });
    if (probes.size() < 16) {
        probes.push_back(key);
        probes.back().Line = line;
    }
    return line;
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

bool Vsk6PaintPlainFrame(const QWidget &aWidget, const QStyleOptionFrame &aOption, QPainter &aPainter) {
    const QRect r = aOption.rect;
    if (aWidget.devicePixelRatio() != 1 || r.width() <= 2 || r.height() <= 2) return false;
    const QColor line = PlainOutlineColor(aWidget, aOption);
    if (!line.isValid()) return false;
    aPainter.fillRect(QRect(r.left(), r.top(), r.width(), 1), line);
    aPainter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
    aPainter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), line);
    aPainter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), line);
    return true;
}

void TVsk6ToolPanel::paintEvent(QPaintEvent *) {
    QStyleOptionFrame option;
    initStyleOption(&option);
    QPainter painter(this);
    if (!Vsk6PaintPlainFrame(*this, option, painter)) drawFrame(&painter);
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

void TVsk6ToolPanel::AddLabelled(const QString &aLabel, QWidget *aControl) {
    if (!aLabel.isEmpty()) {
        // The label names its control, so that it can look as the control does.
        auto *label = new QLabel(aLabel, this);
        label->setBuddy(aControl);
        AddWidget(label);
    }
    AddWidget(aControl);
}

QLineEdit *TVsk6ToolPanel::AddEdit(const QString &aName, const QString &aLabel, int aWidth) {
    auto *edit = Named(new QLineEdit(this), aName);
    edit->setFixedWidth(aWidth);
    AddLabelled(aLabel, edit);
    return edit;
}

QLineEdit *TVsk6ToolPanel::AddValueEdit(const QString &aName, const QString &aLabel, const QString &aWidest) {
    auto *edit = Named(new TValueEdit(this, aWidest), aName);
    AddLabelled(aLabel, edit);
    return edit;
}

void TVsk6PanelComboBox::showEvent(QShowEvent *aEvent) {
    // QComboBox drops the size hint measured for the first layout when it is
    // first shown; its height only depends on the font, its width is fixed.
    QWidget::showEvent(aEvent);
}

QComboBox *TVsk6ToolPanel::AddCombo(const QString &aName, const QString &aLabel, int aWidth, bool aEditable,
                                    TVsk6PanelComboBox *aBox) {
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
    AddLabelled(aLabel, box);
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
    aButton->setToolTip(aButton->toolTip() + QStringLiteral(" (noch nicht verfügbar)"));
}
