// The run-time menu base: two-step construction, entries, clicks, popping up.

#include "foundation/widgets/dynamicmenu.h"

#include "foundation/notifier.h"

#include "controls_testutil.h"
#include "support/testutil.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QWidget>

namespace {

// A subclass with three entries and its own click handler.
class TThreeItemMenu : public TjxCustomDynamicMenu {
public:
    // The parent's type is left open so that one constructor serves all three kinds used below:
    // widget, menu and action. The key is passed on to the base, whose constructor asks for it.
    template <class P>
    TThreeItemMenu(TCreateKey key, P *parent) : TjxCustomDynamicMenu(key, parent) {}

    QList<QObject *> Clicked;
    bool Raise = false;
    // Only points at the entry: the owner of the menu object owns it, as the parent checks below
    // show.
    QAction *First = nullptr;

protected:
    // A virtual call made in the base constructor would not reach this override, so it has to run
    // as a second step after construction. That is why the tests build menus through Create.
    void CreateMenuItems() override {
        First = AddItem(QStringLiteral("Eins"));
        AddSeparator();
        AddNamedItem(QStringLiteral("Drei"), QStringLiteral("MenuDrei"));
    }
    // Raise throws before anything is recorded, so a failed click leaves Clicked as it was. The
    // base call at the end is what passes the click on to OnMenuItemClick.
    void MenuItemClick(QObject *Sender) override {
        if (Raise) RaiseJxError(QStringLiteral("TThreeItemMenu.MenuItemClick"), QStringLiteral("Fehler"));
        Clicked.append(Sender);
        TjxCustomDynamicMenu::MenuItemClick(Sender);
    }
};

// The base without overrides.
class TPlainMenu : public TjxCustomDynamicMenu {
public:
    TPlainMenu(TCreateKey key, QWidget *owner) : TjxCustomDynamicMenu(key, owner) {}
    using TjxCustomDynamicMenu::DoPopup;
};

QStringList Captions(const QList<QAction *> &actions) {
    QStringList list;
    // A separator has an empty text, so it is written as "-" to be visible in the comparison.
    for (QAction *a : actions) list.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

} // namespace

TEST(DynamicMenu, SubclassEntriesExistAfterEachConstructor) {
    const QStringList expected = Lst({"Eins", "-", "Drei"});
    QWidget owner;

    // On a widget the object makes a popup menu of its own, with menu and entries as children of
    // that widget.
    auto onControl = TjxCustomDynamicMenu::Create<TThreeItemMenu>(&owner);
    ASSERT_NE(onControl->PopupMenu(), nullptr);
    EXPECT_EQ(onControl->PopupMenu()->parent(), &owner);
    EXPECT_EQ(Captions(onControl->PopupMenu()->actions()), expected);
    EXPECT_EQ(onControl->First->parent(), &owner);

    auto *popup = new QMenu(&owner);
    // A given menu is filled directly, and the owner is that menu's parent, not the menu.
    auto onPopup = TjxCustomDynamicMenu::Create<TThreeItemMenu>(popup);
    EXPECT_EQ(onPopup->ParentMenu(), popup);
    EXPECT_EQ(onPopup->Owner(), &owner);
    EXPECT_EQ(Captions(popup->actions()), expected);

    QMenu mainMenu;
    QAction *item = mainMenu.addAction(QStringLiteral("Ansicht"));
    // An action gets a submenu for the entries, and PopupMenu() stays null. Here the entries
    // belong to the menu that holds the action.
    auto onItem = TjxCustomDynamicMenu::Create<TThreeItemMenu>(item);
    EXPECT_EQ(onItem->PopupMenu(), nullptr);
    ASSERT_NE(item->menu(), nullptr);
    EXPECT_EQ(Captions(item->menu()->actions()), expected);
    EXPECT_EQ(onItem->First->parent(), &mainMenu);
    EXPECT_EQ(onItem->First->objectName().left(4), QStringLiteral("Menu"));
}

TEST(DynamicMenu, ItemNamesAreUnique) {
    QWidget owner;
    auto menu = TjxCustomDynamicMenu::Create<TPlainMenu>(&owner);
    QAction *a = menu->AddItem(QStringLiteral("A"));
    QAction *b = menu->AddItem(QStringLiteral("A"));
    const QRegularExpression form(QStringLiteral("^Menu[0-9A-F]{32}$"));
    EXPECT_TRUE(form.match(a->objectName()).hasMatch()) << a->objectName().toStdString();
    EXPECT_TRUE(form.match(b->objectName()).hasMatch());
    EXPECT_NE(a->objectName(), b->objectName());
    QAction *separator = menu->AddSeparator();
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(separator->text(), QString()); // a style would write it beside the line
    // The caption "-" makes a separator here too, so the text must not be kept.
    EXPECT_TRUE(menu->AddNamedItem(QStringLiteral("-"), QStringLiteral("MenuStrich"))->text().isEmpty());
}

TEST(DynamicMenu, SubMenusTakeTheirEntries) {
    QWidget owner;
    auto menu = TjxCustomDynamicMenu::Create<TPlainMenu>(&owner);
    QList<QObject *> clicked;
    menu->OnMenuItemClick = [&](QObject *sender) { clicked.append(sender); };
    QAction *group = menu->AddSubMenu(QStringLiteral("Gruppe"));
    // With a group the entry goes into the group's submenu, so the top level shows just "Gruppe"
    // and "Außen". Clicks from both levels reach the same handler.
    QAction *inner = menu->AddItem(QStringLiteral("Innen"), group);
    QAction *outer = menu->AddItem(QStringLiteral("Außen"));
    ASSERT_NE(group->menu(), nullptr);
    EXPECT_EQ(Captions(menu->PopupMenu()->actions()), Lst({"Gruppe", "Außen"}));
    EXPECT_EQ(group->menu()->actions(), QList<QAction *>{inner});
    inner->trigger();
    outer->trigger();
    EXPECT_EQ(clicked, (QList<QObject *>{inner, outer}));
    // A null group is refused; it must not quietly put the entry on the top level.
    EXPECT_THROW(menu->AddItem(QStringLiteral("Nirgends"), nullptr), EjxArgumentNilException);
}

TEST(DynamicMenu, ClicksGoToTheHandler) {
    QWidget owner;
    auto menu = TjxCustomDynamicMenu::Create<TThreeItemMenu>(&owner);
    QList<QObject *> viaEvent;
    menu->OnMenuItemClick = [&](QObject *sender) { viaEvent.append(sender); };
    // One click has to arrive twice, first in the override and then in the event it hands on to.
    menu->First->trigger();
    EXPECT_EQ(menu->Clicked, QList<QObject *>{menu->First});
    EXPECT_EQ(viaEvent, QList<QObject *>{menu->First});

    // An error in the handler is shown, not thrown into Qt.
    TjxRecordingNotifier recorder;
    // While the scope lives, messages go to the recorder instead of a dialog. The recorder is
    // declared first so that it is destroyed after the scope that refers to it.
    TjxNotifierScope scope(recorder);
    menu->Raise = true;
    menu->First->trigger();
    ASSERT_EQ(recorder.Messages().size(), 1);
    EXPECT_TRUE(recorder.Messages()[0].Text.contains(QStringLiteral("Fehler")));

    // Without handler and override a click does nothing; once the menu object
    // is gone its entries no longer call it.
    auto plain = TjxCustomDynamicMenu::Create<TPlainMenu>(&owner);
    QAction *item = plain->AddItem(QStringLiteral("Leer"));
    item->trigger();
    int popups = 0;
    // With no OnPopup set this call must simply do nothing.
    plain->DoPopup(item);
    // Adds 1 only if the sender is the item passed in, so a wrong sender leaves the count at 0.
    plain->OnPopup = [&](QObject *sender) { popups += sender == item; };
    plain->DoPopup(item);
    EXPECT_EQ(popups, 1);
    // The entry outlives its menu object as a child of the owner, so it can still be triggered and
    // must then call nothing.
    plain.reset();
    item->trigger();
    menu.reset();
    // Three entries of the first menu, separator included, plus "Leer" make 4.
    EXPECT_EQ(owner.findChildren<QAction *>(Qt::FindDirectChildrenOnly).size(), 4); // the entries belong to the owner
}

TEST(DynamicMenu, PopupAtControl) {
    QWidget window;
    window.resize(200, 100);
    auto *control = new QWidget(&window);
    control->setGeometry(10, 20, 50, 30);
    window.show();
    auto menu = TjxCustomDynamicMenu::Create<TThreeItemMenu>(control);
    menu->PopupAtControl(control);
    EXPECT_TRUE(menu->PopupMenu()->isVisible());
    // The menu opens at the control's lower left corner, and the 30 is the control's height.
    EXPECT_EQ(menu->PopupMenu()->pos(), control->mapToGlobal(QPoint(0, 30)));
    menu->PopupMenu()->close();

    QMenu mainMenu;
    // A menu object built on an action has no popup menu to open, so the call throws and names the
    // class found and the one wanted.
    auto onItem = TjxCustomDynamicMenu::Create<TThreeItemMenu>(mainMenu.addAction(QStringLiteral("Ansicht")));
    EXPECT_THROW_MSG(onItem->PopupAtControl(control), EjxException,
                     QStringLiteral("\r\n\r\nTjxCustomDynamicMenu.PopupAtControl\r\n\r\nKlasse QAction nicht vom Type "
                                    "QMenu\r\n\r\n"));
}
