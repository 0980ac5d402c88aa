// The action set on a small table: menus and submenus in the table's order,
// list and radio entries, one handler for an entry and its button, and the
// enabled rules.
#include "app/shell/actions.h"
#include "app/shell/toolpanel.h"
#include "foundation/exceptions.h"
#include "support/testutil.h"

#include <QAction>
#include <QActionGroup>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

using A = TVsk6ActionId;
using R = TVsk6ActionRule;

// Fills the Run column for rows that need a handler. What the tests check is recorded by the
// runner passed to the action set, so this body can stay empty.
void Nothing(TFormVsk6DesignerHF &, const TVsk6ActionEvent &) {}

// Each row gives name, caption and, for a submenu, its parent. MiUnter names MiEins as parent and
// so stays out of the menu bar; its place inside MiEins comes from the row in kTable that first
// uses it.
const TVsk6MenuSpec kMenus[] = {
    {"MiEins", "&Eins"},
    {"MiUnter", "Unter", "MiEins"},
    {"MiZwei", "Zwei"},
};

// Row order is menu order. MiImport stands between MiLaden and the MiDatei rows, which puts
// MiUnter second in MiEins. Count = 3 with "%1" yields MiDatei1 to MiDatei3, and the separator
// comes once, before the first of them. Load has different rules for entry and button, so a test
// can switch one without the other.
const TVsk6ActionSpec kTable[] = {
    {.Id = A::Load, .Menu = "MiEins", .Entry = "MiLaden", .Caption = "&Laden",
     .Button = "SbLaden", .ButtonCaption = "Laden", .Hint = "Datei laden", .Enabled = R::DocumentFile,
     .ButtonEnabled = R::ListNew, .Run = Nothing},
    {.Id = A::ImportSf6, .Menu = "MiUnter", .Entry = "MiImport", .Caption = "Import", .Run = Nothing},
    {.Id = A::RecentDocument, .Menu = "MiEins", .Entry = "MiDatei%1", .Count = 3, .Flags = afSeparatorBefore,
     .Enabled = R::DocumentFile, .Run = Nothing},
    {.Id = A::Quit, .Menu = "MiEins", .Entry = "MiBeenden", .Caption = "Beenden", .Run = Nothing},
    {.Id = A::PriceEK, .Menu = "MiZwei", .Entry = "MiEK", .Caption = "EK", .Flags = afRadio, .Run = Nothing},
    {.Id = A::PriceVK, .Menu = "MiZwei", .Entry = "MiVK", .Caption = "VK", .Flags = afRadio | afChecked,
     .Run = Nothing},
    {.Id = A::FileNew, .Menu = "MiZwei", .Entry = "MiNeu", .Caption = "Neu", .Enabled = R::Never},
    {.Id = A::PropertyPanel, .Button = "SbProp", .ButtonCaption = "Prop",
     .Flags = afCheckable | afChecked | afToggled, .Run = Nothing},
};

// The reverse of the rows' order in kTable, so a bar that followed the table instead of this list
// would fail the layout check.
const A kBar[] = {A::PropertyPanel, A::Load};

class ActionSetTest : public ::testing::Test {
protected:
    // The runner writes one line per run: id, zero-based index in the list, text and check state.
    // A click on Load gives its id followed by "0 Laden 0".
    ActionSetTest()
        : actions({.Actions = kTable, .Menus = kMenus},
                  [this](const TVsk6ActionSpec &aSpec, const TVsk6ActionEvent &aEvent) {
                      runs.append(QStringLiteral("%1 %2 %3 %4")
                                      .arg(int(aSpec.Id))
                                      .arg(aEvent.Index)
                                      .arg(aEvent.Text)
                                      .arg(aEvent.Checked));
                  }) {
        actions.BuildMenus(*window.menuBar());
        // The window is the parent and owns the bar, so the plain pointer needs no delete.
        bar = new TVsk6ToolPanel(&window, QStringLiteral("Leiste"), Qt::Horizontal);
        actions.AddButtons(*bar, kBar);
    }
    // Separators have no name to compare, so they are written as "-"; one list comparison then
    // checks entries and separator places together.
    QStringList Names(const QMenu &aMenu) const {
        QStringList names;
        for (const QAction *a : aMenu.actions()) names.append(a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return names;
    }

    // Members are destroyed in reverse order: the action set goes before runs, which its runner
    // writes to, and before the window that holds the menus.
    QMainWindow window;
    QStringList runs;
    TVsk6ActionSet actions;
    TVsk6ToolPanel *bar = nullptr;
};

TEST_F(ActionSetTest, MenusFollowTheTableAndSubmenusComeWithTheirFirstEntry) {
    QStringList top;
    // Takes for granted that each action in the menu bar opens a menu, since the menu pointer is
    // used unchecked.
    for (const QAction *a : window.menuBar()->actions())
        top.append(a->menu()->objectName() + QLatin1Char('|') + a->text());
    EXPECT_EQ(top, (QStringList{QStringLiteral("MiEins|&Eins"), QStringLiteral("MiZwei|Zwei")}));
    // MiUnterItem is the entry that opens the submenu; the submenu itself answers to MiUnter.
    EXPECT_EQ(Names(*actions.Menu("MiEins")),
              (QStringList{QStringLiteral("MiLaden"), QStringLiteral("MiUnterItem"), QStringLiteral("-"),
                           QStringLiteral("MiDatei1"), QStringLiteral("MiDatei2"), QStringLiteral("MiDatei3"),
                           QStringLiteral("MiBeenden")}));
    EXPECT_EQ(Names(*actions.Menu("MiUnter")), QStringList{QStringLiteral("MiImport")});
    EXPECT_EQ(actions.Entries(A::RecentDocument).size(), 3);
    // Indexes start at 0, so a list of three ends at 2, and an index past the end gives null
    // instead of an exception.
    EXPECT_EQ(actions.Entry(A::RecentDocument, 3), nullptr);
    // The adjacent radio entries form one exclusive group.
    QAction *ek = actions.Entry(A::PriceEK);
    // Checked first because two entries without a group would also compare equal in the next line.
    ASSERT_NE(ek->actionGroup(), nullptr);
    EXPECT_EQ(ek->actionGroup(), actions.Entry(A::PriceVK)->actionGroup());
    EXPECT_TRUE(actions.Entry(A::PriceVK)->isChecked());
    ek->trigger();
    EXPECT_FALSE(actions.Entry(A::PriceVK)->isChecked());
    // R::Never takes effect while the menus are built; Enable has not been called yet.
    EXPECT_FALSE(actions.Entry(A::FileNew)->isEnabled());
    // The buttons in the bar's order, with their hints.
    EXPECT_EQ(bar->findChildren<QToolButton *>().size(), 2);
    EXPECT_EQ(actions.Button(A::Load)->toolTip(), QStringLiteral("Datei laden"));
    // A row without a Hint shows its button caption as the tip.
    EXPECT_EQ(actions.Button(A::PropertyPanel)->toolTip(), QStringLiteral("Prop"));
    EXPECT_LT(bar->layout()->indexOf(actions.Button(A::PropertyPanel)),
              bar->layout()->indexOf(actions.Button(A::Load)));
    EXPECT_EQ(actions.Button(A::ImportSf6), nullptr);
}

TEST_F(ActionSetTest, EntryAndButtonRunTheirRowWithWhatTheyShow) {
    // The entry's caption is "&Laden" and the button's "Laden", yet both record "Laden": the
    // mnemonic mark is dropped before the runner gets the text.
    actions.Entry(A::Load)->trigger();
    actions.Button(A::Load)->click();
    actions.Entries(A::RecentDocument)[1]->setText(QStringLiteral("/tmp/&b.jxg"));
    actions.Entries(A::RecentDocument)[1]->trigger();
    // A toggled row runs on every change of its check, also one by the program.
    actions.Button(A::PropertyPanel)->setChecked(false);
    EXPECT_EQ(runs, (QStringList{QStringLiteral("%1 0 Laden 0").arg(int(A::Load)),
                                 QStringLiteral("%1 0 Laden 0").arg(int(A::Load)),
                                 QStringLiteral("%1 1 /tmp/b.jxg 0").arg(int(A::RecentDocument)),
                                 QStringLiteral("%1 0 Prop 0").arg(int(A::PropertyPanel))}));
}

// A list grows after its last entry, its new entries named, enabled and run
// as the table's; a list that is long enough and a row without a list stay.
TEST_F(ActionSetTest, AListGrowsAfterItsLastEntry) {
    // An answer of false disables the rule's entries, while nullopt leaves the others untouched.
    // This runs before the list grows, so the new entries have a state to take over.
    actions.Enable([](R aRule) -> std::optional<bool> {
        if (aRule == R::DocumentFile) return false;
        return std::nullopt;
    });
    EXPECT_EQ(actions.EntriesAtLeast(A::RecentDocument, 2).size(), 3);
    // Two entries are missing from five, so MiDatei4 and MiDatei5 are inserted ahead of MiBeenden
    // and not at the end of the menu.
    const QList<QAction *> &entries = actions.EntriesAtLeast(A::RecentDocument, 5);
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(Names(*actions.Menu("MiEins")),
              (QStringList{QStringLiteral("MiLaden"), QStringLiteral("MiUnterItem"), QStringLiteral("-"),
                           QStringLiteral("MiDatei1"), QStringLiteral("MiDatei2"), QStringLiteral("MiDatei3"),
                           QStringLiteral("MiDatei4"), QStringLiteral("MiDatei5"), QStringLiteral("MiBeenden")}));
    EXPECT_FALSE(entries[4]->isEnabled()) << "as the rule set the others";
    // Qt ignores trigger() on a disabled action, so the entry is enabled by hand before its run is
    // checked.
    entries[4]->setEnabled(true);
    entries[4]->setText(QStringLiteral("fünf"));
    entries[4]->trigger();
    EXPECT_EQ(runs, QStringList{QStringLiteral("%1 4 fünf 0").arg(int(A::RecentDocument))});
    EXPECT_THROW_MSG(actions.EntriesAtLeast(A::Load, 2), Exception,
                     QStringLiteral("TVsk6ActionSet: Aktion ohne Liste von Einträgen: %1").arg(int(A::Load)));
}

TEST_F(ActionSetTest, RulesSetEntriesAndButtonsAndAnUnavailableEntrySaysSo) {
    actions.Enable([](R aRule) -> std::optional<bool> {
        if (aRule == R::DocumentFile) return false;
        if (aRule == R::ListNew) return true;
        return std::nullopt;
    });
    EXPECT_FALSE(actions.Entry(A::Load)->isEnabled());
    // The tip of a disabled entry is built from the raw caption, mnemonic mark included.
    EXPECT_EQ(actions.Entry(A::Load)->toolTip(), QStringLiteral("&Laden (noch nicht verfügbar)"));
    EXPECT_TRUE(actions.Button(A::Load)->isEnabled());
    // List entries change their captions: no hint of their own.
    EXPECT_EQ(actions.Entry(A::RecentDocument)->toolTip(), QString());
    // Rules the answer leaves out stay as they are.
    EXPECT_TRUE(actions.Entry(A::ImportSf6)->isEnabled());
    EXPECT_FALSE(actions.Entry(A::FileNew)->isEnabled());
    actions.Enable([](R aRule) -> std::optional<bool> {
        if (aRule == R::DocumentFile) return true;
        return std::nullopt;
    });
    EXPECT_TRUE(actions.Entry(A::Load)->isEnabled());
    // Once enabled, the entry shows what QAction itself derives from the text, without the mark
    // and the notice.
    EXPECT_EQ(actions.Entry(A::Load)->toolTip(), QStringLiteral("Laden"));
}

TEST(ActionSet, TableFaultsAreNamed) {
    // A repeated id is found in the constructor; a missing menu, as in the second table, shows up
    // when BuildMenus looks for it.
    const TVsk6ActionSpec twice[] = {{.Id = A::Load}, {.Id = A::Load}};
    EXPECT_THROW_MSG(TVsk6ActionSet({.Actions = twice}, nullptr), Exception,
                     QStringLiteral("TVsk6ActionSet: Aktion doppelt in der Tabelle: 1"));
    const TVsk6ActionSpec noMenu[] = {{.Id = A::Load, .Menu = "MiFehlt", .Entry = "MiLaden", .Caption = "Laden"}};
    TVsk6ActionSet set({.Actions = noMenu}, nullptr);
    QMenuBar menuBar;
    EXPECT_THROW_MSG(set.BuildMenus(menuBar), Exception,
                     QStringLiteral("TVsk6ActionSet: Menü fehlt in der Tabelle: MiFehlt"));
    // An id that has no row throws, unlike an index past the end of a list.
    EXPECT_THROW(set.Entries(A::Save), Exception);
}

} // namespace
