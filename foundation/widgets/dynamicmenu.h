#pragma once
// Base of the menus that are built in code: the menu owns or attaches to a
// popup menu or a menu item, a subclass adds its entries in CreateMenuItems,
// every entry's click goes to one virtual handler, and the menu pops up under
// a control.
//
// Menus are built in two steps so that CreateMenuItems runs in the finished
// subclass: construct only through Create<T>(...), which constructs the object
// and then calls CreateMenuItems. A subclass constructor takes the
// TCreateKey first and hands it on to this base.

#include "foundation/exceptions.h"
#include "foundation/object.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QMenu;
class QWidget;

class TjxCustomDynamicMenu : public TObject {
    JX_CLASS(TjxCustomDynamicMenu, TObject)

public:
    // Only Create<T> can make one, so no menu skips CreateMenuItems.
    class TCreateKey {
        friend class TjxCustomDynamicMenu;
        TCreateKey() = default;
    };

    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args &&...args) {
        std::unique_ptr<T> menu(new T(TCreateKey(), std::forward<Args>(args)...));
        static_cast<TjxCustomDynamicMenu *>(menu.get())->CreateMenuItems();
        return menu;
    }

    // A new popup menu owned by the control.
    TjxCustomDynamicMenu(TCreateKey, QWidget *aOwner);
    // Entries go into the given popup menu; its owner owns them.
    TjxCustomDynamicMenu(TCreateKey, QMenu *aParentPopupMenu);
    // Entries go under the given menu item as its sub-menu; the item's owner owns them.
    TjxCustomDynamicMenu(TCreateKey, QAction *aParentMenuItem);
    ~TjxCustomDynamicMenu() override;
    TjxCustomDynamicMenu(const TjxCustomDynamicMenu &) = delete;
    TjxCustomDynamicMenu &operator=(const TjxCustomDynamicMenu &) = delete;

    // An entry with a new unique name "Menu" + GUID.
    QAction *AddItem(const QString &aCaption);
    // An entry owned by the owner; the caption "-" makes a separator (shown without text).
    QAction *AddNamedItem(const QString &aCaption, const QString &aName);
    QAction *AddSeparator();
    // An entry that opens a sub-menu; AddItem(caption, it) puts entries into it.
    QAction *AddSubMenu(const QString &aCaption);
    // An entry in the sub-menu of aSubMenuItem.
    QAction *AddItem(const QString &aCaption, QAction *aSubMenuItem);

    // Shows the popup menu below the control's lower-left corner; raises when
    // the menu was built on a menu item.
    void PopupAtControl(QWidget *aControl);

    // The sub-menu of a menu item, made on first use: named after the item
    // with "Items", owned by the item's owner. A menu built on the item later
    // puts its entries into it, so a menu can be made when its sub-menu opens.
    static QMenu *SubMenuOfItem(QAction *aItem);

    QObject *Owner() const { return fOwner.data(); }
    // The popup menu or the menu item under which the entries are placed.
    QObject *ParentMenu() const { return fParentMenu.data(); }
    // The popup menu, or nullptr for a menu built on a menu item.
    QMenu *PopupMenu() const;

    std::function<void(QObject *Sender)> OnMenuItemClick;
    std::function<void(QObject *Sender)> OnPopup;

protected:
    // Adds the subclass's entries; empty here.
    virtual void CreateMenuItems() {}
    // Called with the clicked entry; calls OnMenuItemClick when set.
    virtual void MenuItemClick(QObject *Sender);
    // Calls OnPopup when set.
    virtual void DoPopup(QObject *Sender);

private:
    // A new entry whose click reaches MenuItemClick, not yet placed in a menu.
    QAction *NewItem(const QString &aCaption, const QString &aName);

    QPointer<QObject> fOwner;
    QPointer<QObject> fParentMenu;
    // Context of the entries' click connections: they end with this object.
    std::unique_ptr<QObject> fReceiver;
};
