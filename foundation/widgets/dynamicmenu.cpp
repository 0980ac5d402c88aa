/*
 * Builds menus in code, where each entry is a QAction whose click runs through one guarded slot
 * into MenuItemClick and on to the OnMenuItemClick callback. The constructors settle the parent of
 * new entries and the menu or item they hang under; both are held weakly and turn null once their
 * target is deleted. NewItem makes and wires an entry, and its callers place it. SubMenuOfItem
 * supplies a missing sub-menu, so an item needs no preparation before entries go under it.
 */
#include "foundation/widgets/dynamicmenu.h"

#include "foundation/convert.h"
#include "foundation/widgets/eventguard.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

TjxCustomDynamicMenu::TjxCustomDynamicMenu(TCreateKey, QWidget *aOwner)
    : fOwner(aOwner), fReceiver(std::make_unique<QObject>()) {
    CheckNotNil(aOwner, QStringLiteral("TjxCustomDynamicMenu.Create"), QStringLiteral("aOwner"));
    // The widget deletes this menu as its Qt child, so menu and entries stay when this object
    // goes.
    fParentMenu = new QMenu(aOwner);
}

TjxCustomDynamicMenu::TjxCustomDynamicMenu(TCreateKey, QMenu *aParentPopupMenu)
    : fOwner(aParentPopupMenu ? aParentPopupMenu->parent() : nullptr), fParentMenu(aParentPopupMenu),
      fReceiver(std::make_unique<QObject>()) {
    // The initialisers above run before this check and therefore test the pointer for null
    // themselves.
    CheckNotNil(aParentPopupMenu, QStringLiteral("TjxCustomDynamicMenu.Create"), QStringLiteral("aParentPopupMenu"));
    // A popup menu without an owner owns its entries itself.
    if (!fOwner) fOwner = aParentPopupMenu;
}

TjxCustomDynamicMenu::TjxCustomDynamicMenu(TCreateKey, QAction *aParentMenuItem)
    : fOwner(aParentMenuItem ? aParentMenuItem->parent() : nullptr), fParentMenu(aParentMenuItem),
      fReceiver(std::make_unique<QObject>()) {
    CheckNotNil(aParentMenuItem, QStringLiteral("TjxCustomDynamicMenu.Create"), QStringLiteral("aParentMenuItem"));
    if (!fOwner) fOwner = aParentMenuItem;
}

TjxCustomDynamicMenu::~TjxCustomDynamicMenu() = default;

// Gives nullptr as well once the popup menu has been deleted.
QMenu *TjxCustomDynamicMenu::PopupMenu() const { return qobject_cast<QMenu *>(fParentMenu.data()); }

QAction *TjxCustomDynamicMenu::AddItem(const QString &aCaption) {
    return AddNamedItem(aCaption, QStringLiteral("Menu") + NewGuidIdent());
}

QAction *TjxCustomDynamicMenu::NewItem(const QString &aCaption, const QString &aName) {
    auto *item = new QAction(aCaption, fOwner.data());
    item->setObjectName(aName);
    if (aCaption == QLatin1String("-")) {
        // A style may write a separator's text beside its line.
        item->setSeparator(true);
        item->setText(QString());
    }
    // The lambda keeps a plain this, which is why fReceiver must be the context: entries can
    // outlive this object. An owner that is no widget casts to nullptr, and errors are then
    // reported without a window.
    QObject::connect(item, &QAction::triggered, fReceiver.get(),
                     jxGuardedSlot(lcFoundationWidgets(), qobject_cast<QWidget *>(fOwner.data()),
                                   [this, item] { MenuItemClick(item); }));
    return item;
}

QAction *TjxCustomDynamicMenu::AddNamedItem(const QString &aCaption, const QString &aName) {
    QAction *item = NewItem(aCaption, aName);
    // With the parent menu or item deleted, neither branch runs and the entry comes back unplaced.
    if (QMenu *menu = PopupMenu())
        menu->addAction(item);
    else if (auto *parentItem = qobject_cast<QAction *>(fParentMenu.data()))
        SubMenuOfItem(parentItem)->addAction(item);
    return item;
}

QAction *TjxCustomDynamicMenu::AddSeparator() { return AddItem(QStringLiteral("-")); }

QAction *TjxCustomDynamicMenu::AddSubMenu(const QString &aCaption) {
    QAction *item = AddItem(aCaption);
    SubMenuOfItem(item);
    return item;
}

QAction *TjxCustomDynamicMenu::AddItem(const QString &aCaption, QAction *aSubMenuItem) {
    CheckNotNil(aSubMenuItem, QStringLiteral("TjxCustomDynamicMenu.AddItem"), QStringLiteral("aSubMenuItem"));
    QAction *item = NewItem(aCaption, QStringLiteral("Menu") + NewGuidIdent());
    SubMenuOfItem(aSubMenuItem)->addAction(item);
    return item;
}

QMenu *TjxCustomDynamicMenu::SubMenuOfItem(QAction *aItem) {
    if (QMenu *menu = aItem->menu()) return menu;
    // A QMenu takes only a widget as parent; for an item whose parent is none, the connection
    // below frees the menu.
    auto *menu = new QMenu(qobject_cast<QWidget *>(aItem->parent()));
    menu->setObjectName(aItem->objectName() + QStringLiteral("Items"));
    // The sub-menu lives as long as its item.
    if (!menu->parent()) QObject::connect(aItem, &QObject::destroyed, menu, [menu] { delete menu; });
    aItem->setMenu(menu);
    return menu;
}

void TjxCustomDynamicMenu::MenuItemClick(QObject *Sender) {
    if (OnMenuItemClick) OnMenuItemClick(Sender);
}

void TjxCustomDynamicMenu::DoPopup(QObject *Sender) {
    if (OnPopup) OnPopup(Sender);
}

void TjxCustomDynamicMenu::PopupAtControl(QWidget *aControl) {
    CheckClassType(fParentMenu.data(), QMenu::staticMetaObject, QStringLiteral("TjxCustomDynamicMenu.PopupAtControl"),
                   true, true);
    CheckNotNil(aControl, QStringLiteral("TjxCustomDynamicMenu.PopupAtControl"), QStringLiteral("aControl"));
    // popup returns at once and does not wait for a choice, unlike exec.
    PopupMenu()->popup(aControl->mapToGlobal(QPoint(0, aControl->height())));
}
