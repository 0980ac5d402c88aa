// The board's popup menus: the connect menu's entries as data, the board
// they ask for, and their clicks on the board.

#include "boardtestutil.h"

#include "board/widgets/boardmenus.h"
#include "board/widgets/designboard.h"

#include "Pmx/connections.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {
using E = TPmxMenuConnectItems::TEntry;
using M = TPmxMenuConnectItems;

// One expected row of the connect menu. Side is the main side of the command and sides the further
// ones to connect or remove. The order of the members matters, since the table below fills them by
// position.
struct TExpected {
    const char *caption;
    // A pointer to a member of the menu class, not to an action. It is applied to a real menu with
    // (*menu).*field, so a row can name the field its action must be stored in.
    QAction *M::*field;
    E::TCommand command;
    TPmxPositionAnchorSideEnum side;
    TPmxPositionAnchorSideEnumSet sides;
    // Compared only for cmConnectTextToItem. In the other rows the stLeft is a filler and says
    // nothing about the entry.
    TPmxPositionAnchorSideEnum sideVertical;
    bool separator;
};

// Short names that keep the table readable. H appears as a further side in rows that attach above
// or below, V in rows that attach to the left or right.
constexpr auto H = stHorizontalCenterBetweenLeftRight;
constexpr auto V = stVerticalCenterBetweenTopBottom;

// The connect menu as it must be, row by row.
const TExpected kConnectMenu[] = {
    {"Links anhängen", &M::MiAnhLeft, E::cmConnectHorizontal, stLeft, {}, stLeft, false},
    {"Links anhängen - oben verbinden", &M::MiAnhLeftVerbTop, E::cmConnectHorizontal, stLeft, {stTop}, stLeft, false},
    {"Links anhängen - unten verbinden", &M::MiAnhLeftVerbBottom, E::cmConnectHorizontal, stLeft, {stBottom}, stLeft, false},
    {"Links anhängen - mitte verbinden", &M::MiAnhLeftVerbMid, E::cmConnectHorizontal, stLeft, {V}, stLeft, false},
    {"Links anhängen - oben verbinden - unten verbinden", &M::MiAnhLeftVerbTopBottom, E::cmConnectHorizontal, stLeft, {stTop, stBottom}, stLeft, false},
    {"Links verbinden", &M::MiVerbLeft, E::cmConnectSameSide, stLeft, {}, stLeft, true},
    {"Rechts anhängen", &M::MiAnhRechts, E::cmConnectHorizontal, stRight, {}, stLeft, false},
    {"Rechts anhängen - oben verbinden", &M::MiAnhRechtsVerbTop, E::cmConnectHorizontal, stRight, {stTop}, stLeft, false},
    {"Rechts anhängen - unten verbinden", &M::MiAnhRechtsVerbBottom, E::cmConnectHorizontal, stRight, {stBottom}, stLeft, false},
    {"Rechts anhängen - mitte verbinden", &M::MiAnhRechtsVerbMid, E::cmConnectHorizontal, stRight, {V}, stLeft, false},
    {"Rechts anhängen - oben verbinden - unten verbinden", &M::MiAnhRechtsVerbTopBottom, E::cmConnectHorizontal, stRight, {stTop, stBottom}, stLeft, false},
    {"Rechts verbinden", &M::MiVerbRechts, E::cmConnectSameSide, stRight, {}, stLeft, true},
    {"Oben anhängen", &M::MiAnhOben, E::cmConnectVertical, stTop, {}, stLeft, false},
    {"Oben anhängen - links verbinden", &M::MiAnhObenVerbLeft, E::cmConnectVertical, stTop, {stLeft}, stLeft, false},
    {"Oben anhängen - rechts verbinden", &M::MiAnhObenVerbRight, E::cmConnectVertical, stTop, {stRight}, stLeft, false},
    {"Oben anhängen - mitte verbinden", &M::MiAnhObenVerbMid, E::cmConnectVertical, stTop, {H}, stLeft, false},
    {"Oben anhängen - links verbinden - rechts verbinden", &M::MiAnhObenVerbRightLeft, E::cmConnectVertical, stTop, {stLeft, stRight}, stLeft, false},
    {"Oben verbinden", &M::MiVerbOben, E::cmConnectSameSide, stTop, {}, stLeft, true},
    {"Unten anhängen", &M::MiAnhUnten, E::cmConnectVertical, stBottom, {}, stLeft, false},
    {"Unten anhängen - links verbinden", &M::MiAnhUntenVerbLeft, E::cmConnectVertical, stBottom, {stLeft}, stLeft, false},
    {"Unten anhängen - rechts verbinden", &M::MiAnhUntenVerbRight, E::cmConnectVertical, stBottom, {stRight}, stLeft, false},
    {"Unten anhängen - mitte verbinden", &M::MiAnhUntenVerbMid, E::cmConnectVertical, stBottom, {H}, stLeft, false},
    {"Unten anhängen - links verbinden - rechts verbinden", &M::MiAnhUntenVerbRightLeft, E::cmConnectVertical, stBottom, {stLeft, stRight}, stLeft, false},
    {"Unten verbinden", &M::MiVerbUnten, E::cmConnectSameSide, stBottom, {}, stLeft, true},
    {"Mitte vertikal verbinden", &M::MiVerbMidVert, E::cmConnectSameSide, V, {}, stLeft, false},
    {"Mitte horizontal verbinden", &M::MiVerbMidHor, E::cmConnectSameSide, H, {}, stLeft, true},
    {"Text in Element zentrieren - links", &M::MiVerbTextZentrierenLeft, E::cmConnectTextToItem, stLeft, {}, V, false},
    {"Text in Element zentrieren - mitte", &M::MiVerbTextZentrierenMid, E::cmConnectTextToItem, H, {}, V, false},
    {"Text in Element zentrieren - rechts", &M::MiVerbTextZentrierenRight, E::cmConnectTextToItem, stRight, {}, V, true},
    {"Entfernen", &M::MiVerbEntfernen, E::cmDisConnectAll, stLeft, {}, stLeft, false},
    {"Links entfernen", &M::MiVerbEntfernenLeft, E::cmDisConnect, stLeft, {stLeft}, stLeft, false},
    {"Rechts entfernen", &M::MiVerbEntfernenRight, E::cmDisConnect, stLeft, {stRight}, stLeft, false},
    {"Oben entfernen", &M::MiVerbEntfernenTop, E::cmDisConnect, stLeft, {stTop}, stLeft, false},
    {"Unten entfernen", &M::MiVerbEntfernenBottom, E::cmDisConnect, stLeft, {stBottom}, stLeft, false},
    {"Mitte vertikal entfernen", &M::MiVerbEntfernenMidVert, E::cmDisConnect, stLeft, {V}, stLeft, false},
    {"Mitte horizontal entfernen", &M::MiVerbEntfernenMidHor, E::cmDisConnect, stLeft, {H}, stLeft, true},
    {"Fix-Werte für Rahmen setzen", &M::MiFixwerteSetzen, E::cmSetFrameFixValues, stLeft, {}, stLeft, true},
    {"Horizontale Verbindung nach Links", &M::MiHorizontaleVerbindungNachLinks, E::cmMoveConnectionToOpposit, stRight, {}, stLeft, false},
    {"Horizontale Verbindung nach Rechts", &M::MiHorizontaleVerbindungNachRechts, E::cmMoveConnectionToOpposit, stLeft, {}, stLeft, false},
    {"Vertikale Verbindung nach Oben", &M::MiVertikaleVerbindungNachOben, E::cmMoveConnectionToOpposit, stBottom, {}, stLeft, false},
    {"Vertikale Verbindung nach Unten", &M::MiVertikaleVerbindungNachUnten, E::cmMoveConnectionToOpposit, stTop, {}, stLeft, false},
};

// The entry of the menu or one of its sub-menus.
QAction *ActionIn(const QMenu *aMenu, const QString &aCaption) {
    // Searches in menu order and goes down into each sub-menu. An action that opens a sub-menu is
    // never returned itself, so asking for "Links" finds nothing although a sub-menu has that
    // title.
    for (QAction *a : aMenu->actions()) {
        if (a->menu()) {
            // A sub-menu without a match must not end the search; the loop goes on with the next
            // action.
            if (QAction *found = ActionIn(a->menu(), aCaption)) return found;
        } else if (a->text() == aCaption) {
            return a;
        }
    }
    return nullptr;
}

QAction *ActionOf(const TjxCustomDynamicMenu &aMenu, const QString &aCaption) {
    return ActionIn(aMenu.PopupMenu(), aCaption);
}
} // namespace

// Sets up a connect menu that works on a real design board widget and triggers its actions as a
// click would. The items belong to the widget's own model, not to the board of the base fixture,
// so tests go through Model() and AddTo(). Messages raised during a click are collected by the
// recording notifier.
class MenuTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Comes before the widget and the menu, so that the recording notifier is already in place
        // while they are created and used.
        scope = std::make_unique<TjxNotifierScope>(notifier);
        widget = std::make_unique<TPMXDesignBoard>(&owner);
        menu = TjxCustomDynamicMenu::Create<TPmxMenuConnectItems>(&owner);
        // The handler passes the board back through the reference. It reads the widget pointer at
        // the time of the call, and tests replace the handler to try a missing board.
        menu->OnGetDesignBoard = [this](TObject &, TPMXDesignBoard *&b) { b = widget.get(); };
        // Lets a test set the modifiers member instead of holding a real key. The member is read
        // at each call, so a change takes effect on the next click.
        menu->KeyboardModifiers = [this] { return modifiers; };
    }
    void TearDown() override {
        // Runs against the order of SetUp. The menu goes first because its handler gives out the
        // widget, and the notifier scope goes last so that it covers the destruction of both.
        menu.reset();
        widget.reset();
        scope.reset();
        BoardTest::TearDown();
    }
    TPmxDesignBoardModel &Model() { return widget->Model(); }
    // All items made here are 2 wide and 1 high. Captions and names in this file contain umlauts,
    // hence fromUtf8.
    TPmxDrawItem *AddTo(const char *name, double left, double top) {
        return Add(*Model().PmxContainer(), QString::fromUtf8(name), left, top, 2, 1);
    }
    void Click(const char *caption) {
        QAction *action = ActionOf(*menu, QString::fromUtf8(caption));
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs
        // on, so later checks may fail as well.
        ASSERT_NE(action, nullptr) << caption;
        action->trigger();
    }

    TjxRecordingNotifier notifier;
    std::unique_ptr<TjxNotifierScope> scope;
    // Declared before the widget and the menu, which are both created with it, so it is destroyed
    // after them.
    QWidget owner;
    std::unique_ptr<TPMXDesignBoard> widget;
    std::unique_ptr<TPmxMenuConnectItems> menu;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

TEST_F(MenuTest, ConnectMenuEntriesAsData) {
    const QList<E> &entries = TPmxMenuConnectItems::Entries();
    ASSERT_EQ(entries.size(), 41);
    // Both sizes are fixed before the loop, because the table's index is also used to read the
    // entries.
    ASSERT_EQ(std::size(kConnectMenu), 41u);
    QStringList shown;
    for (size_t i = 0; i < std::size(kConnectMenu); ++i) {
        const TExpected &x = kConnectMenu[i];
        const E &e = entries[static_cast<qsizetype>(i)];
        const QString caption = QString::fromUtf8(x.caption);
        EXPECT_EQ(QString::fromUtf8(e.Caption), caption);
        EXPECT_EQ(e.Command, x.command) << x.caption;
        EXPECT_EQ(e.Side, x.side) << x.caption;
        EXPECT_TRUE(e.Sides == x.sides) << x.caption;
        // The vertical side has a meaning only when a text is centred in an item, so other
        // commands are not checked for it.
        if (x.command == E::cmConnectTextToItem) { EXPECT_EQ(e.SideVertical, x.sideVertical) << x.caption; }
        EXPECT_EQ(e.SeparatorAfter, x.separator) << x.caption;
        // Each entry sits in its own field.
        ASSERT_NE((*menu).*x.field, nullptr) << x.caption;
        // Comparing the caption through the row's own field catches two entries whose actions were
        // stored in each other's fields.
        EXPECT_EQ(((*menu).*x.field)->text(), caption);
        shown.append(caption);
        // Builds a flat list in which "-" ends each run. The last row has no separator, so the
        // list ends with a caption.
        if (x.separator) shown.append(QStringLiteral("-"));
    }
    // The runs between separators became sub-menus (a single entry stays in the
    // menu); the entries keep their order, and no separator shows a text.
    QStringList built;
    QStringList top;
    for (QAction *a : menu->PopupMenu()->actions()) {
        EXPECT_TRUE(!a->isSeparator() || a->text().isEmpty());
        top.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        // Separators of the built menu are noted in top only. They do not stand between all runs:
        // "Links" and "Rechts" follow each other directly, so the ends of runs are added to built
        // below instead.
        if (a->isSeparator()) continue;
        if (!a->menu()) {
            built.append(a->text());
        } else {
            for (QAction *entry : a->menu()->actions()) {
                // A sub-menu must be flat: no separators and no further menus inside.
                EXPECT_FALSE(entry->isSeparator()) << a->text().toStdString();
                EXPECT_EQ(entry->menu(), nullptr);
                built.append(entry->text());
            }
        }
        built.append(QStringLiteral("-"));
    }
    // The loop writes "-" after each run, the last one included. Without removing that one, built
    // would be one longer than shown.
    built.removeLast();
    EXPECT_EQ(built, shown);
    QStringList expectedTop;
    for (const char *caption : {"Links", "Rechts", "Oben", "Unten", "Mitte", "-", "Text in Element zentrieren", "-",
                                "Verbindung entfernen", "-", "Fix-Werte für Rahmen setzen", "-",
                                "Verbindung verschieben"})
        expectedTop.append(QString::fromUtf8(caption));
    EXPECT_EQ(top, expectedTop);
}

TEST_F(MenuTest, NoConnectMenuIsTallerThanAScreenOf1000Pixels) {
    QList<QMenu *> menus{menu->PopupMenu()};
    for (QAction *a : menu->PopupMenu()->actions())
        if (a->menu()) menus.append(a->menu());
    // The table has nine runs. "Fix-Werte für Rahmen setzen" is alone in its run and stays an
    // action, which leaves eight sub-menus and the popup menu itself.
    EXPECT_EQ(menus.size(), 9);
    // The limit is 500 pixels. sizeHint depends on the style and font in use, so the result can
    // vary between systems.
    for (QMenu *m : menus) EXPECT_LT(m->sizeHint().height(), 1000 / 2);
}

TEST_F(MenuTest, WithoutABoardHandlerAClickRaises) {
    menu->OnGetDesignBoard = nullptr;
    // Called directly, the missing handler raises an exception. The click below takes the same
    // way, but there the exception has to end as one message at the notifier and not leave
    // trigger().
    EXPECT_THROW(menu->GetDesignBoard(), EjxException);
    Click("Entfernen");
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_TRUE(notifier.Messages().first().Text.contains(QStringLiteral("fOnGetDesignBoard=nil")));
    EXPECT_TRUE(notifier.Messages().first().Text.contains(QStringLiteral("TPmxCustomDynamicMenu.GetDesignBoard")));
}

TEST_F(MenuTest, AHandlerWithoutABoardMakesClicksDoNothing) {
    int asked = 0;
    // Leaves b at nullptr, as it was handed in. Having a handler that supplies no board is a
    // different case from having no handler: nothing is raised and no message appears.
    menu->OnGetDesignBoard = [&](TObject &sender, TPMXDesignBoard *&b) {
        EXPECT_EQ(&sender, menu.get());
        EXPECT_EQ(b, nullptr);
        ++asked;
    };
    int clicked = 0;
    menu->OnMenuItemClick = [&](QObject *) { ++clicked; };
    TPmxDrawItem *a = AddTo("A", 0, 0);
    // The item is connected to itself only so that there is an anchor to remove. That it is still
    // there after the click shows that the command did not run.
    a->Left().CreateDrawItemConnection(a->Uid(), stTop, 0);
    Model().SelectAllDrawItems();
    Click("Entfernen");
    EXPECT_EQ(asked, 1);
    // The general click event is raised even when there is no board to work on.
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(a->HasAnchor());
    EXPECT_TRUE(notifier.Messages().isEmpty());
}

TEST_F(MenuTest, ConnectingWithShiftKeepsTheSelectionOrder) {
    TPmxDrawItem *low = AddTo("Unten", 0, 5);
    TPmxDrawItem *high = AddTo("Oben", 3, 1);
    // The lower item is selected first, so the selection order and the order by top position are
    // opposite. Only then can the two clicks below give different results.
    Model().AddToSelection(low);
    Model().AddToSelection(high);
    Click("Links verbinden"); // sorted by top: "Oben" first
    // The first item in the order is the one the others connect to, and it gets no anchor itself.
    // Sorted by top that is "Oben" at 1, before "Unten" at 5.
    EXPECT_EQ(AnchorTarget(low, stLeft), high->Uid());
    EXPECT_FALSE(high->HasAnchor());

    // Clears the first connection, so that the anchors found after the next click come from that
    // click alone.
    Click("Entfernen");
    EXPECT_FALSE(low->HasAnchor());
    modifiers = Qt::ShiftModifier; // the selection's order: "Unten" first
    Click("Links verbinden");
    EXPECT_EQ(AnchorTarget(high, stLeft), low->Uid());
    EXPECT_FALSE(low->HasAnchor());

    // Moves the connection from the left side to the right. The left edge is no longer calculated,
    // while the target stays the same item.
    Click("Horizontale Verbindung nach Rechts");
    EXPECT_FALSE(high->Left().IsCalcValue());
    EXPECT_EQ(AnchorTarget(high, stRight), low->Uid());
}

TEST_F(MenuTest, TextCentringNeedsATextAndOneOtherItem) {
    auto *t = Add<TPmxDIText>(*Model().PmxContainer(), QStringLiteral("T"), 0, 0, 1, 1);
    TPmxDrawItem *box = AddTo("Box", 0, 0);
    // A third item makes the selection wrong for this command, which needs exactly one text and
    // one other item. The click must then only give the message and connect nothing.
    AddTo("Drei", 5, 5);
    Model().SelectAllDrawItems();
    Click("Text in Element zentrieren - mitte");
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages().first().Text,
              QStringLiteral("Markieren sie ein Textelement und ein weiteres Element. (2 Elemente)"));
    EXPECT_FALSE(t->HasAnchor());

    // Leaves the text and the box selected, so the same entry now works.
    Model().RemoveFromSelection(Model().Drawitembyname(QStringLiteral("Drei")));
    Click("Text in Element zentrieren - mitte");
    // The entry carries two sides, its main side for the horizontal centre and its vertical side
    // for the other. Both have to lead to the box, or the text would be centred in one direction
    // only.
    EXPECT_EQ(AnchorTarget(t, stHorizontalCenterBetweenLeftRight), box->Uid());
    EXPECT_EQ(AnchorTarget(t, stVerticalCenterBetweenTopBottom), box->Uid());
}

TEST_F(MenuTest, FrameFixValuesAskTheBoardsDialog) {
    int asked = 0;
    // Takes the place of the dialog and returns false without changing the values. No item is on
    // the board, so the check is only that the click reaches the dialog once.
    Model().OnExecuteFrameFixValuesDialog = [&](TPmxDesignBoardModel &, TPmxPositionEditValues &) {
        ++asked;
        return false;
    };
    Click("Fix-Werte für Rahmen setzen");
    EXPECT_EQ(asked, 1);
}

TEST_F(MenuTest, TableMenuCreatesATable) {
    // A second menu of its own. The board handler set in SetUp belongs to the connect menu, so
    // this one starts without any.
    auto tables = TjxCustomDynamicMenu::Create<TPmxMenuTables>(&owner);
    QStringList captions;
    for (QAction *a : tables->PopupMenu()->actions()) captions.append(a->text());
    EXPECT_EQ(captions, QStringList{QStringLiteral("Tabelle erzeugen")});
    EXPECT_EQ(tables->MiTabelleErzeugen->text(), QStringLiteral("Tabelle erzeugen"));

    tables->MiTabelleErzeugen->trigger(); // no handler
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_TRUE(notifier.Messages().first().Text.contains(QStringLiteral("fOnGetDesignBoard=nil")));

    tables->OnGetDesignBoard = [this](TObject &, TPMXDesignBoard *&b) { b = widget.get(); };
    // Returns true and leaves the values as they were handed in, so the table is built from the
    // defaults.
    Model().OnExecuteTabellenvorgabenDialog = [](TPmxDesignBoardModel &, TPmxCreateTableItemsVorgabe &) {
        return true;
    };
    tables->MiTabelleErzeugen->trigger();
    // Three columns by four rows make 12 cells, with one item for each. The board was empty
    // before, so this also shows that the first click, without a handler, created nothing.
    EXPECT_EQ(Model().DrawItemCount(), 12); // the defaults: 3 columns, 4 rows
}
