/*
 * Measures a laid-out window and answers with one line of text per layout fault, or an empty list
 * when none is found. The widget checks walk the window's visible descendants, so the window must
 * be shown before they run. WindowFitFaults joins the window's place in its area with the cut
 * captions and the overlaps. UnreachableControls and CutColumns are called on their own; the
 * former leaves the scroll areas where it scrolled them.
 */
#include "support/windowfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>

#include <vector>

QString RectText(const QRect &aRect) {
    return QStringLiteral("%1,%2 %3x%4").arg(aRect.x()).arg(aRect.y()).arg(aRect.width()).arg(aRect.height());
}

namespace {

QString Describe(const QWidget &aWidget, const QString &aText) {
    const QString name =
        aWidget.objectName().isEmpty() ? QLatin1String(aWidget.metaObject()->className()) : aWidget.objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, aText);
}

// The width the caption needs inside the widget, and the width it has there.
std::pair<int, int> CaptionSpace(const QWidget &aWidget) {
    if (const auto *label = qobject_cast<const QLabel *>(&aWidget)) {
        // A wrapped label is judged by height: a text that needs 45 pixels at the present width is
        // cut in a label 30 high. The pair then holds heights, not widths.
        if (label->wordWrap()) return {label->heightForWidth(label->width()), label->height()};
        return {label->minimumSizeHint().width(), label->width()};
    }
    if (const auto *button = qobject_cast<const QPushButton *>(&aWidget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The mnemonic flag measures "&Open" as "Open". An icon adds its width and 4 pixels: a
        // text of 60 beside an icon of 16 needs 80.
        int need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        if (!button->icon().isNull()) need += button->iconSize().width() + 4;
        return {need, contents.width()};
    }
    // The size hint covers the indicator as well as the text, so it is held against the whole
    // width.
    if (qobject_cast<const QCheckBox *>(&aWidget) || qobject_cast<const QRadioButton *>(&aWidget))
        return {aWidget.sizeHint().width(), aWidget.width()};
    if (const auto *box = qobject_cast<const QGroupBox *>(&aWidget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The box bounds the label's rectangle: for a title of 120 in a box 100 wide at most 100
        // counts, so the title is reported.
        return {box->fontMetrics().size(Qt::TextShowMnemonic, box->title()).width(),
                std::min(label.width(), box->width())};
    }
    return {0, 0};
}

QString Caption(const QWidget &aWidget) {
    if (const auto *label = qobject_cast<const QLabel *>(&aWidget)) return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&aWidget)) return button->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(&aWidget)) return box->title();
    // An edit or a combo box has no caption: CutCaptions skips it, and the control checks describe
    // it with empty quotes.
    return QString();
}

} // namespace

QStringList CutCaptions(const QWidget &aWindow) {
    QStringList cut;
    for (const QWidget *widget : aWindow.findChildren<QWidget *>()) {
        if (!widget->isVisible()) continue;
        const QString caption = Caption(*widget);
        if (caption.isEmpty()) continue;
        const auto [need, has] = CaptionSpace(*widget);
        if (need > has) cut << Describe(*widget, caption) + QStringLiteral(" needs %1, has %2").arg(need).arg(has);
    }
    return cut;
}

namespace {

// The part of the widget its ancestors up to the window leave in view, in the window's coordinates.
QRect ShownRect(const QWidget &aWidget, const QWidget &aWindow) {
    // The walk stops before the window, whose own rectangle therefore cuts nothing here;
    // UnreachableControls adds that. A control 100 wide at x 250 in a viewport 300 wide at x 0
    // keeps 50, and one wholly outside gives an empty rectangle.
    QRect shown(aWidget.mapTo(&aWindow, QPoint()), aWidget.size());
    for (const QWidget *parent = aWidget.parentWidget(); parent && parent != &aWindow; parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(&aWindow, QPoint()), parent->size());
    return shown;
}

// A control a user reads or works: a button, a label with a text, an edit, a box.
bool IsControl(const QWidget &aWidget) {
    if (const auto *label = qobject_cast<const QLabel *>(&aWidget)) return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton *>(&aWidget) || qobject_cast<const QLineEdit *>(&aWidget) ||
           qobject_cast<const QComboBox *>(&aWidget) || qobject_cast<const QAbstractSpinBox *>(&aWidget);
}

// The visible controls of the window, without the parts of a control (a
// box's edit, a spin box's buttons, a tab bar's scroll buttons).
std::vector<QWidget *> Controls(const QWidget &aWindow) {
    std::vector<QWidget *> controls;
    for (QWidget *widget : aWindow.findChildren<QWidget *>()) {
        if (!widget->isVisible() || !IsControl(*widget)) continue;
        // An editable combo box contains a line edit; counted apart, the two would be reported as
        // overlapping.
        bool part = false;
        for (const QWidget *parent = widget->parentWidget(); parent && parent != &aWindow && !part;
             parent = parent->parentWidget())
            part = IsControl(*parent) || qobject_cast<const QTabBar *>(parent);
        if (!part) controls.push_back(widget);
    }
    return controls;
}

} // namespace

QStringList OverlappingControls(const QWidget &aWindow) {
    struct TShown {
        const QWidget *Widget;
        QRect Rect;
    };
    std::vector<TShown> shown;
    for (const QWidget *widget : Controls(aWindow)) {
        const QRect rect = ShownRect(*widget, aWindow);
        // A control scrolled or clipped out of view covers nothing, so it takes no part in the
        // comparison.
        if (!rect.isEmpty()) shown.push_back({widget, rect});
    }
    QStringList faults;
    // Each pair is compared once. Controls that only touch pass: one at x 0 and 100 wide ends at
    // pixel 99, so a neighbour from x 100 does not intersect it.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i].Rect.intersects(shown[j].Rect))
                faults << Describe(*shown[i].Widget, Caption(*shown[i].Widget)) + QStringLiteral(" over ") +
                              Describe(*shown[j].Widget, Caption(*shown[j].Widget));
    return faults;
}

QStringList UnreachableControls(const QWidget &aWindow) {
    QStringList faults;
    // Each control is judged at its own scroll position, so the controls need not all be in view
    // together.
    for (QWidget *control : Controls(aWindow)) {
        // from the innermost scroll area out, each scrolled to the control
        for (QWidget *parent = control->parentWidget(); parent && parent != &aWindow; parent = parent->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(parent)) area->ensureWidgetVisible(control, 0, 0);
        // Taken after the scrolling, which moves the control.
        const QRect whole(control->mapTo(&aWindow, QPoint()), control->size());
        const QRect shown = ShownRect(*control, aWindow) & aWindow.rect();
        // Any clipped part is a fault: a control 400 wide in a viewport 300 wide is reported
        // wherever it is scrolled.
        if (shown != whole)
            faults << Describe(*control, Caption(*control)) +
                          QStringLiteral(" at %1 shows %2").arg(RectText(whole), RectText(shown));
    }
    return faults;
}

namespace {

// The window's rectangle outside the area, then the cut captions of its
// widgets, then the controls drawn over each other.
QStringList Faults(const QWidget &aWindow, const QRect &aRect, const QRect &aArea) {
    QStringList faults;
    // Both rectangles must be in the same coordinates. A window that fills its area exactly is
    // contained and passes.
    if (!aArea.contains(aRect))
        faults << QStringLiteral("window %1 outside its area %2").arg(RectText(aRect), RectText(aArea));
    return faults + CutCaptions(aWindow) + OverlappingControls(aWindow);
}

} // namespace

QStringList WindowFitFaults(const QMdiSubWindow &aWindow) {
    const QMdiArea *area = aWindow.mdiArea();
    if (!area) return {QStringLiteral("not in an area")};
    // The subwindow's geometry is relative to the viewport it lies in, so the viewport's own
    // rectangle is the matching area.
    return Faults(aWindow, aWindow.geometry(), area->viewport()->rect());
}

QStringList WindowFitFaults(const QWidget &aWindow, const QRect &aArea) {
    // The frame counts too, so a title bar outside the area is a fault. For a top-level window
    // aArea is in screen coordinates.
    return Faults(aWindow, aWindow.frameGeometry(), aArea);
}

QStringList CutColumns(const QTableView &aTable) {
    QStringList cut;
    const QHeaderView *header = aTable.horizontalHeader();
    const QAbstractItemModel *model = aTable.model();
    // The header takes logical indexes here, so c is also the model's column when sections have
    // been moved.
    for (int c = 0; c < header->count(); ++c) {
        const int width = header->sectionSize(c);
        if (width < header->sectionSizeHint(c))
            cut << QStringLiteral("column %1: title needs %2, has %3")
                       .arg(c)
                       .arg(header->sectionSizeHint(c))
                       .arg(width);
        for (int r = 0; r < model->rowCount(); ++r) {
            QStyleOptionViewItem option;
            option.initFrom(aTable.viewport());
            const QModelIndex cell = model->index(r, c);
            const int need = aTable.itemDelegate()->sizeHint(option, cell).width();
            // Title and cells are judged apart: a column 80 wide whose title needs 90 and two of
            // whose cells need 100 gives three lines.
            if (width < need)
                cut << QStringLiteral("column %1: \"%2\" needs %3, has %4")
                           .arg(c)
                           .arg(cell.data().toString())
                           .arg(need)
                           .arg(width);
        }
    }
    return cut;
}
