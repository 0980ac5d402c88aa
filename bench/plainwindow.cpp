/*
 * Copies a live widget tree into plain data and builds it again from stock Qt classes. The
 * constructor runs Plan over the central widget and PlanMenu over the menus; Plan and PlanLayout
 * call each other down the tree, and Make and MakeLayout repeat that recursion when building.
 * Layout items name widgets by index into the Children of the node that owns the layout, so a
 * TLayout can only be read together with its TNode. The plan holds no pointer into the source
 * window, and each call of the member Make gives a separate window.
 */
#include "plainwindow.h"

#include "benchutil.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolButton>

#include <cstdio>

enum class TPlainKind { Widget, Frame, ToolButton, CheckBox, ComboBox, LineEdit, Label, ListWidget, Header, TabBar, Splitter, MdiArea, ScrollArea };

struct TPlainWindowPlan::TLayout {
    struct TItem {
        // MakeLayout tests this first: 0 or more is a widget, else Sub if set, else the spacer. An
        // index stays right when Children reallocates or the node is moved, which a pointer would
        // not.
        int Child = -1; // a widget of the owner's Children
        std::unique_ptr<TLayout> Sub;
        QSize Spacer; // else a spacer of this size hint
        QSizePolicy::Policy Horizontal = QSizePolicy::Minimum, Vertical = QSizePolicy::Minimum;
        int Stretch = 0;
        Qt::Alignment Alignment;
    };
    QBoxLayout::Direction Direction = QBoxLayout::TopToBottom;
    QMargins Margins;
    int Spacing = -1;
    std::vector<TItem> Items;
};

// Fields that do not apply to Kind keep their defaults, and Make does not read them in its switch.
struct TPlainWindowPlan::TNode {
    TPlainKind Kind = TPlainKind::Widget;
    QString Text, ToolTip;
    QStringList Items;
    bool Flag = false; // editable box, auto-raised button, expanding tab bar, resizing scroll area
    bool Checkable = false, Checked = false, Enabled = true, Hidden = false;
    // QFrame::Shape and QFrame::Shadow as ints, cast back in Make. A scroll area uses Shape alone.
    int Shape = 0, Shadow = 0;
    Qt::Orientation Orientation = Qt::Horizontal;
    QSize Min, Max;
    QSizePolicy Policy;
    Qt::FocusPolicy Focus = Qt::NoFocus;
    // Pane sizes of a splitter, or section sizes of a header, whose length also gives the model's
    // column count.
    QList<int> Sizes;
    std::unique_ptr<TLayout> Layout;
    // In layout order for a widget or frame, in pane order for a splitter; a scroll area has at
    // most one, its content.
    std::vector<TNode> Children;
};

struct TPlainWindowPlan::TMenu {
    struct TEntry {
        QString Text;
        QKeySequence Shortcut;
        bool Separator = false, Checkable = false;
        // Set only for an entry that opens a submenu. MakeMenu then captions it from Text, not
        // from the Title inside.
        std::unique_ptr<TMenu> Sub;
    };
    QString Title;
    std::vector<TEntry> Entries;
};

namespace {

using TNode = TPlainWindowPlan::TNode;
using TLayout = TPlainWindowPlan::TLayout;
using TMenu = TPlainWindowPlan::TMenu;

TNode Plan(const QWidget &aWidget);

// A layout of our own (the wrapping tool row) is made as a plain row of the
// same items: stock Qt has no wrapping layout.
std::unique_ptr<TLayout> PlanLayout(const QLayout &aLayout, TNode &aOwner) {
    auto plan = std::make_unique<TLayout>();
    const auto *box = qobject_cast<const QBoxLayout *>(&aLayout);
    plan->Direction = box ? box->direction() : QBoxLayout::LeftToRight;
    plan->Margins = aLayout.contentsMargins();
    plan->Spacing = aLayout.spacing();
    for (int i = 0; i < aLayout.count(); ++i) {
        QLayoutItem *item = aLayout.itemAt(i);
        TLayout::TItem planned;
        // Only box layouts are asked for a stretch; items of other layouts get 0.
        planned.Stretch = box ? box->stretch(i) : 0;
        planned.Alignment = item->alignment();
        if (QWidget *w = item->widget()) {
            aOwner.Children.push_back(Plan(*w));
            // Taken after the push, so the first child gets 1 - 1 = 0.
            planned.Child = int(aOwner.Children.size()) - 1;
        } else if (QLayout *sub = item->layout()) {
            // The same owner is passed down, as in Qt the widgets of a nested layout are children
            // of the widget that carries the outer one. A row of a label, a nested layout with two
            // buttons and an edit gives the label index 0, the buttons 1 and 2 and the edit 3.
            planned.Sub = PlanLayout(*sub, aOwner);
        } else if (QSpacerItem *spacer = item->spacerItem()) {
            planned.Spacer = spacer->sizeHint();
            planned.Horizontal = spacer->sizePolicy().horizontalPolicy();
            planned.Vertical = spacer->sizePolicy().verticalPolicy();
        } else {
            benchutil::Fail("plain window: a layout item of another kind is left out");
            // Skips the push below: an item with neither Child nor Sub would be built as a spacer.
            continue;
        }
        plan->Items.push_back(std::move(planned));
    }
    return plan;
}

// qobject_cast also accepts subclasses, so a class derived from a stock one is recorded as that
// stock kind. QLabel, QListWidget, QHeaderView, QSplitter, QMdiArea and QScrollArea all derive
// from QFrame, so the QFrame test must stay in the last branch or it would catch them.
TNode Plan(const QWidget &aWidget) {
    TNode node;
    node.Min = aWidget.minimumSize();
    node.Max = aWidget.maximumSize();
    node.Policy = aWidget.sizePolicy();
    node.Focus = aWidget.focusPolicy();
    // The effective state: a widget below a disabled parent reads false as well.
    node.Enabled = aWidget.isEnabled();
    // The widget's own state. Testing isVisible instead would also mark widgets that are out of
    // sight only because an ancestor is hidden.
    node.Hidden = aWidget.isHidden();
    node.ToolTip = aWidget.toolTip();
    if (auto *b = qobject_cast<const QToolButton *>(&aWidget)) {
        node.Kind = TPlainKind::ToolButton;
        node.Text = b->text();
        node.Flag = b->autoRaise();
        node.Checkable = b->isCheckable();
        node.Checked = b->isChecked();
    } else if (auto *c = qobject_cast<const QCheckBox *>(&aWidget)) {
        node.Kind = TPlainKind::CheckBox;
        node.Text = c->text();
        node.Checked = c->isChecked();
    } else if (auto *box = qobject_cast<const QComboBox *>(&aWidget)) {
        node.Kind = TPlainKind::ComboBox;
        node.Flag = box->lineEdit() != nullptr;
        for (int i = 0; i < box->count(); ++i) node.Items << box->itemText(i);
        // For an editable box this may be typed text that is in none of the items.
        node.Text = box->currentText();
    } else if (auto *edit = qobject_cast<const QLineEdit *>(&aWidget)) {
        node.Kind = TPlainKind::LineEdit;
        node.Text = edit->text();
    } else if (auto *label = qobject_cast<const QLabel *>(&aWidget)) {
        node.Kind = TPlainKind::Label;
        node.Text = label->text();
    } else if (auto *list = qobject_cast<const QListWidget *>(&aWidget)) {
        node.Kind = TPlainKind::ListWidget;
        for (int i = 0; i < list->count(); ++i) node.Items << list->item(i)->text();
    } else if (auto *header = qobject_cast<const QHeaderView *>(&aWidget)) {
        node.Kind = TPlainKind::Header;
        node.Orientation = header->orientation();
        if (QAbstractItemModel *model = header->model())
            for (int i = 0; i < header->count(); ++i)
                node.Items << model->headerData(i, header->orientation()).toString();
        // By logical index like the captions, so entry i of Items and of Sizes belong to the same
        // section.
        for (int i = 0; i < header->count(); ++i) node.Sizes << header->sectionSize(i);
    } else if (auto *tabs = qobject_cast<const QTabBar *>(&aWidget)) {
        node.Kind = TPlainKind::TabBar;
        node.Flag = tabs->expanding();
        for (int i = 0; i < tabs->count(); ++i) node.Items << tabs->tabText(i);
    } else if (auto *splitter = qobject_cast<const QSplitter *>(&aWidget)) {
        node.Kind = TPlainKind::Splitter;
        node.Orientation = splitter->orientation();
        // Meaningful once the splitter has been laid out, which is one reason the window must be
        // shown before it is planned.
        node.Sizes = splitter->sizes();
        for (int i = 0; i < splitter->count(); ++i) node.Children.push_back(Plan(*splitter->widget(i)));
    } else if (qobject_cast<const QMdiArea *>(&aWidget)) {
        // The area alone is recorded, without its sub-windows.
        node.Kind = TPlainKind::MdiArea;
    } else if (auto *scroll = qobject_cast<const QScrollArea *>(&aWidget)) {
        node.Kind = TPlainKind::ScrollArea;
        node.Flag = scroll->widgetResizable();
        node.Shape = scroll->frameShape();
        if (const QWidget *content = scroll->widget()) node.Children.push_back(Plan(*content));
    } else {
        if (auto *frame = qobject_cast<const QFrame *>(&aWidget)) {
            node.Kind = TPlainKind::Frame;
            node.Shape = frame->frameShape();
            node.Shadow = frame->frameShadow();
        }
        // Children are reached through the layout only; without one the node stays a leaf.
        if (const QLayout *layout = aWidget.layout()) node.Layout = PlanLayout(*layout, node);
    }
    return node;
}

void PlanMenu(const QMenu &aMenu, TMenu &aPlan) {
    aPlan.Title = aMenu.title();
    for (QAction *a : aMenu.actions()) {
        TMenu::TEntry entry;
        entry.Text = a->text();
        entry.Shortcut = a->shortcut();
        entry.Separator = a->isSeparator();
        entry.Checkable = a->isCheckable();
        if (QMenu *sub = a->menu()) {
            entry.Sub = std::make_unique<TMenu>();
            // Recurses into the submenu's own heap object, so the later move of entry leaves the
            // filled plan in place.
            PlanMenu(*sub, *entry.Sub);
        }
        aPlan.Entries.push_back(std::move(entry));
    }
}

QWidget *Make(const TNode &aNode, QWidget *aParent);

// The layout is returned without a parent; the caller's setLayout or addLayout takes it over.
// Widgets are created as children of aWidget at every nesting depth, matching the shared Children
// of the plan.
QBoxLayout *MakeLayout(const TLayout &aPlan, const TNode &aOwner, QWidget *aWidget) {
    auto *layout = new QBoxLayout(aPlan.Direction);
    layout->setContentsMargins(aPlan.Margins);
    layout->setSpacing(aPlan.Spacing);
    for (const TLayout::TItem &item : aPlan.Items) {
        if (item.Child >= 0)
            layout->addWidget(Make(aOwner.Children[std::size_t(item.Child)], aWidget), item.Stretch, item.Alignment);
        else if (item.Sub)
            layout->addLayout(MakeLayout(*item.Sub, aOwner, aWidget), item.Stretch);
        else
            layout->addItem(new QSpacerItem(item.Spacer.width(), item.Spacer.height(), item.Horizontal, item.Vertical));
    }
    return layout;
}

// The switch sets what is special to the kind, the lines after it what all widgets share. The
// result belongs to aParent.
QWidget *Make(const TNode &aNode, QWidget *aParent) {
    QWidget *widget = nullptr;
    switch (aNode.Kind) {
    case TPlainKind::ToolButton: {
        auto *b = new QToolButton(aParent);
        b->setText(aNode.Text);
        b->setAutoRaise(aNode.Flag);
        // Must come before setChecked, which has no effect on a button that is not checkable.
        b->setCheckable(aNode.Checkable);
        b->setChecked(aNode.Checked);
        widget = b;
        break;
    }
    case TPlainKind::CheckBox: {
        auto *c = new QCheckBox(aNode.Text, aParent);
        c->setChecked(aNode.Checked);
        widget = c;
        break;
    }
    case TPlainKind::ComboBox: {
        auto *box = new QComboBox(aParent);
        // As the main window does: an edit without the drop-down list that
        // setEditable would make at once.
        if (aNode.Flag) box->setLineEdit(new QLineEdit(box));
        box->addItems(aNode.Items);
        // After the items, because a box that is not editable can only select a text it already
        // has. With items A and B and the text B, adding them makes A current and this call moves
        // to B.
        box->setCurrentText(aNode.Text);
        widget = box;
        break;
    }
    case TPlainKind::LineEdit: widget = new QLineEdit(aNode.Text, aParent); break;
    case TPlainKind::Label: widget = new QLabel(aNode.Text, aParent); break;
    case TPlainKind::ListWidget: {
        auto *list = new QListWidget(aParent);
        list->addItems(aNode.Items);
        widget = list;
        break;
    }
    case TPlainKind::Header: {
        auto *header = new QHeaderView(aNode.Orientation, aParent);
        // The header does not own its model, so the model is made its child. The columns come from
        // Sizes; for a vertical header setVerticalHeaderLabels adds the rows it needs.
        auto *model = new QStandardItemModel(0, int(aNode.Sizes.size()), header);
        if (aNode.Orientation == Qt::Horizontal) model->setHorizontalHeaderLabels(aNode.Items);
        else model->setVerticalHeaderLabels(aNode.Items);
        header->setModel(model);
        // Sections exist only once the model is set, so resizing has to follow setModel.
        for (int i = 0; i < aNode.Sizes.size(); ++i) header->resizeSection(i, aNode.Sizes[i]);
        widget = header;
        break;
    }
    case TPlainKind::TabBar: {
        auto *tabs = new QTabBar(aParent);
        tabs->setExpanding(aNode.Flag);
        for (const QString &text : aNode.Items) tabs->addTab(text);
        widget = tabs;
        break;
    }
    case TPlainKind::Splitter: {
        auto *splitter = new QSplitter(aNode.Orientation, aParent);
        for (const TNode &child : aNode.Children) splitter->addWidget(Make(child, splitter));
        // Sizes are matched to panes by index, so all panes must have been added.
        splitter->setSizes(aNode.Sizes);
        widget = splitter;
        break;
    }
    case TPlainKind::MdiArea: widget = new QMdiArea(aParent); break;
    case TPlainKind::ScrollArea: {
        auto *scroll = new QScrollArea(aParent);
        scroll->setFrameShape(QFrame::Shape(aNode.Shape));
        scroll->setWidgetResizable(aNode.Flag);
        if (!aNode.Children.empty()) scroll->setWidget(Make(aNode.Children.front(), scroll));
        widget = scroll;
        break;
    }
    case TPlainKind::Frame:
    case TPlainKind::Widget: {
        if (aNode.Kind == TPlainKind::Frame) {
            auto *frame = new QFrame(aParent);
            frame->setFrameShape(QFrame::Shape(aNode.Shape));
            frame->setFrameShadow(QFrame::Shadow(aNode.Shadow));
            widget = frame;
        } else {
            widget = new QWidget(aParent);
        }
        // MakeLayout needs the finished widget as parent for the children, so the layout is made
        // and set last.
        if (aNode.Layout) widget->setLayout(MakeLayout(*aNode.Layout, aNode, widget));
        break;
    }
    }
    // Together with the maximum this also restores fixed sizes: a height fixed at 24 was planned
    // as minimum 24 and maximum 24.
    widget->setMinimumSize(aNode.Min);
    widget->setMaximumSize(aNode.Max);
    widget->setSizePolicy(aNode.Policy);
    widget->setFocusPolicy(aNode.Focus);
    widget->setEnabled(aNode.Enabled);
    if (!aNode.ToolTip.isEmpty()) widget->setToolTip(aNode.ToolTip);
    // An explicit hide keeps the widget hidden when its parent is shown later.
    if (aNode.Hidden) widget->hide();
    return widget;
}

// Builds captions, shortcuts and check marks only; no action is connected to anything. A separator
// is tested first, so its other fields are ignored.
void MakeMenu(const TMenu &aPlan, QMenu &aMenu) {
    for (const TMenu::TEntry &entry : aPlan.Entries) {
        if (entry.Separator) {
            aMenu.addSeparator();
        } else if (entry.Sub) {
            MakeMenu(*entry.Sub, *aMenu.addMenu(entry.Text));
        } else {
            QAction *action = aMenu.addAction(entry.Text);
            action->setShortcut(entry.Shortcut);
            action->setCheckable(entry.Checkable);
        }
    }
}

} // namespace

// aWindow must have a central widget, as it is dereferenced here.
TPlainWindowPlan::TPlainWindowPlan(const QMainWindow &aWindow)
    : fCentral(std::make_unique<TNode>(Plan(*aWindow.centralWidget()))), fSize(aWindow.size()) {
    // menuWidget is asked because menuBar would create a bar in a window that has none. Bar
    // actions without a menu are passed over.
    if (auto *bar = qobject_cast<QMenuBar *>(aWindow.menuWidget()))
        for (QAction *a : bar->actions())
            if (QMenu *menu = a->menu()) PlanMenu(*menu, fBarMenus.emplace_back());
    // Direct children only: a menu made by QMenuBar::addMenu is a child of the bar, and a submenu
    // usually one of its menu, so neither is planned a second time.
    for (QMenu *popup : aWindow.findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) PlanMenu(*popup, fPopups.emplace_back());
}

// Defined here, where TNode and TMenu are complete, as destroying the members requires.
TPlainWindowPlan::~TPlainWindowPlan() = default;

std::unique_ptr<QMainWindow> TPlainWindowPlan::Make() const {
    auto window = std::make_unique<QMainWindow>();
    // menuBar creates the bar on first use, so a plan without bar menus leaves the window without
    // one.
    for (const TMenu &menu : fBarMenus) MakeMenu(menu, *window->menuBar()->addMenu(menu.Title));
    for (const TMenu &popup : fPopups) MakeMenu(popup, *new QMenu(popup.Title, window.get()));
    // The :: picks the free function; a bare Make would name this member.
    window->setCentralWidget(::Make(*fCentral, window.get()));
    window->resize(fSize);
    return window;
}
