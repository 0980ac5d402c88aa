#include "app/shell/toolpanel.h"

#include "foundation/widgets/controlhelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionToolButton>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <climits>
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

// A row of controls that goes on in a new line where its width does not
// hold the next control, so that none is narrowed or lies over another.
// Each control keeps its size hint (one wider than a whole line takes the
// line, not less than its least width); each line is as high as its
// highest control, which the others are centred in; a label stays on the
// line of the control it names. Spaced as a QHBoxLayout: the layout's
// spacing between two controls, a spacer's width without it; a spacer that
// would start a line is dropped.
class TWrappingRow : public QLayout {
public:
    explicit TWrappingRow(QWidget *aParent) : QLayout(aParent) {}
    ~TWrappingRow() override { qDeleteAll(fItems); }

    void addItem(QLayoutItem *aItem) override {
        fItems.append(aItem);
        invalidate();
    }
    int count() const override { return int(fItems.size()); }
    QLayoutItem *itemAt(int aIndex) const override { return fItems.value(aIndex); }
    QLayoutItem *takeAt(int aIndex) override {
        if (aIndex < 0 || aIndex >= fItems.size()) return nullptr;
        invalidate();
        return fItems.takeAt(aIndex);
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int aWidth) const override {
        if (aWidth != fHeightFor.first) fHeightFor = {aWidth, Arrange(QRect(0, 0, aWidth, 0), false).height()};
        return fHeightFor.second;
    }
    // All controls on one line.
    QSize sizeHint() const override { return Arrange(QRect(0, 0, INT_MAX / 2, 0), false); }
    // The widest control, on a line as high as the highest.
    QSize minimumSize() const override {
        int width = 0;
        for (const QLayoutItem *item : fItems)
            if (!item->isEmpty()) width = std::max(width, item->minimumSize().width());
        const QMargins margins = contentsMargins();
        return {width + margins.left() + margins.right(), sizeHint().height()};
    }
    void setGeometry(const QRect &aRect) override {
        QLayout::setGeometry(aRect);
        Arrange(aRect, true);
    }
    void invalidate() override {
        fHeightFor = {-1, 0};
        QLayout::invalidate();
    }

private:
    // The controls laid out in aRect's width, placed there when aPlace: the
    // size used, the widest line's width and the lines' height.
    QSize Arrange(const QRect &aRect, bool aPlace) const {
        const QMargins margins = contentsMargins();
        const QRect area = aRect.marginsRemoved(margins);
        struct TPlaced {
            QLayoutItem *Item;
            int X, Width;
        };
        std::vector<TPlaced> line;
        int x = area.x(), y = area.y(), lineHeight = 0, widest = 0;
        bool controlOnLine = false;
        const auto endLine = [&] {
            if (line.empty()) return;
            if (aPlace)
                for (const TPlaced &placed : line)
                    placed.Item->setGeometry(QRect(placed.X, y, placed.Width, lineHeight));
            widest = std::max(widest, x - area.x());
            y += lineHeight + spacing();
            line.clear();
            x = area.x();
            lineHeight = 0;
            controlOnLine = false;
        };
        const auto hintOf = [](const QLayoutItem *aItem) {
            return aItem->sizeHint().expandedTo(aItem->minimumSize()).boundedTo(aItem->maximumSize());
        };
        const auto widthOf = [&](const QLayoutItem *aItem) {
            return std::max(std::min(hintOf(aItem).width(), area.width()), aItem->minimumSize().width());
        };
        for (qsizetype i = 0; i < fItems.size(); ++i) {
            QLayoutItem *item = fItems[i];
            const bool spacer = item->spacerItem() != nullptr;
            // a hidden control
            if (item->isEmpty() && !spacer) continue;
            const QSize hint = hintOf(item);
            const int width = widthOf(item);
            const int gap = controlOnLine && !spacer ? spacing() : 0;
            // A label goes on the line of the control it names, next to it.
            int kept = width;
            const auto *label = qobject_cast<const QLabel *>(item->widget());
            const QLayoutItem *next = fItems.value(i + 1);
            if (label && label->buddy() && next && next->widget() == label->buddy() && !next->isEmpty())
                kept += spacing() + widthOf(next);
            if (!line.empty() && x + gap + kept > area.x() + area.width()) {
                endLine();
                if (spacer) continue;
                line.push_back({item, x, width});
            } else {
                if (spacer && line.empty()) continue;
                line.push_back({item, x + gap, width});
                x += gap;
            }
            x += width;
            if (!spacer) {
                lineHeight = std::max(lineHeight, hint.height());
                controlOnLine = true;
            }
        }
        endLine();
        // no spacing below the last line
        const int height = y > area.y() ? y - area.y() - spacing() : 0;
        return {widest + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
    }

    QList<QLayoutItem *> fItems;
    mutable std::pair<int, int> fHeightFor{-1, 0};
};

// The scroll area of a column: no frame, no horizontal scrolling, as wide as
// the column and its vertical scroll bar while that is shown.
class TColumnScrollArea : public QScrollArea {
public:
    explicit TColumnScrollArea(TVsk6ToolPanel &aColumn) : QScrollArea(aColumn.parentWidget()) {
        setObjectName(QStringLiteral("Scroll") + aColumn.objectName());
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        setWidgetResizable(true);
        // Made as high as the column, not at a child's first small size: a
        // window of room for it lays it out without a scroll bar from the start.
        resize(aColumn.sizeHint());
        setWidget(&aColumn);
        verticalScrollBar()->installEventFilter(this);
    }
    QSize sizeHint() const override { return {Width(), widget()->sizeHint().height()}; }
    // As low as its scroll bar.
    QSize minimumSizeHint() const override { return {Width(), verticalScrollBar()->sizeHint().height()}; }

protected:
    bool eventFilter(QObject *aObject, QEvent *aEvent) override {
        // The bar shown or hidden: the area needs another width.
        if (aObject == verticalScrollBar() && (aEvent->type() == QEvent::Show || aEvent->type() == QEvent::Hide))
            updateGeometry();
        return QScrollArea::eventFilter(aObject, aEvent);
    }

private:
    int Width() const {
        const QScrollBar *bar = verticalScrollBar();
        return widget()->sizeHint().width() + (bar->isVisibleTo(this) ? bar->sizeHint().width() : 0);
    }
};

} // namespace

TVsk6ToolPanel::TVsk6ToolPanel(QWidget *aParent, const QString &aName, Qt::Orientation aOrientation, bool aStretch)
    : QFrame(aParent), fStretch(aStretch) {
    setObjectName(aName);
    setFrameShape(QFrame::StyledPanel);
    QLayout *layout = nullptr;
    if (aOrientation == Qt::Vertical) {
        auto *column = new QVBoxLayout(this);
        if (aStretch) column->addStretch();
        layout = column;
    } else {
        layout = new TWrappingRow(this);
    }
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
}

QScrollArea *Vsk6ScrollingColumn(TVsk6ToolPanel &aColumn) { return new TColumnScrollArea(aColumn); }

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

// A column's controls go before its closing stretch.
void TVsk6ToolPanel::AddWidget(QWidget *aWidget) {
    if (auto *column = qobject_cast<QBoxLayout *>(layout()))
        column->insertWidget(column->count() - int(fStretch), aWidget);
    else
        layout()->addWidget(aWidget);
}

void TVsk6ToolPanel::AddSpacing(int aSize) {
    if (auto *column = qobject_cast<QBoxLayout *>(layout()))
        column->insertSpacing(column->count() - int(fStretch), aSize);
    else
        layout()->addItem(new QSpacerItem(aSize, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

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
