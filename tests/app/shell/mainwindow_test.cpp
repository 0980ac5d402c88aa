// Start-up state, the window list and menu, the list buttons of the active
// child and the quit question.
#include "shellfixture.h"

#include "designer/baseobject.h"
#include "designer/evsksettings.h"
#include "designer/pricesettings.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/versioninfo.h"
#include "Pmx/classregistry.h"
#include "Pmx/textitem.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/pagewindow.h"
#include "app/pages/templatewindows.h"
#include "app/shell/boardpanels.h"
#include "board/widgets/designboard.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/variables.h"

#include <array>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <string_view>

namespace {

TEST_F(ShellTest, StartUpState) {
    MakeWindow();
    // The blanks belong to the expected caption: two before the version and four after it.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("JAXTERN Vandaro  ") + TVersionInfo().FileVersion(4) + QStringLiteral("    "));
    QStringList menus;
    for (QAction *a : window->menuBar()->actions()) menus.append(a->text());
    // The whole list is compared at once, so the order of the menus is fixed here as well as their
    // texts.
    EXPECT_EQ(menus, QStringList({QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"), QStringLiteral("Ausrichten"),
                                  QStringLiteral("Preise"), QStringLiteral("&Einstellungen"),
                                  QStringLiteral("elektr. Preisliste"), QStringLiteral("&Fenster"),
                                  QStringLiteral("&Internet"), QStringLiteral("&Hilfe"), QStringLiteral("test")}));
    // "VK" as the form marks it is replaced by "EK".
    EXPECT_TRUE(Find<QAction>("MiPreiseEK")->isChecked());
    EXPECT_FALSE(Find<QAction>("MiPreiseVK")->isChecked());
    EXPECT_EQ(context->Root().Preiszuordnung()->AktiverDesiPreis(), dpEK);
    EXPECT_FALSE(Find<QAction>("MiBeimSpeichernVSK6ViewerZusaetzezufuegen")->isChecked());
    // "Speichern" of a document never saved asks for a name: enabled as its entry.
    EXPECT_TRUE(Find<QToolButton>("SbVskDateiSpeichern")->isEnabled());
    EXPECT_TRUE(Find<QToolButton>("SbVskDateiLaden")->isEnabled());
    // With no child window open these have nothing to act on. ListButtonsFollowTheActiveChild
    // covers what an active child changes.
    for (const char *name : {"SbNeu", "SbAendern", "SbLoeschen", "SbCopy", "SbPaste"})
        EXPECT_FALSE(Find<QToolButton>(name)->isEnabled()) << name;
    for (const char *name : {"SbMarkAlle", "SbDef", "SbProp", "SbL0", "SbL16", "SbLRot", "SbPosL", "SbPosU", "SbLinePt",
                             "SbFontPt", "SbVerbAus", "SbZielAlle", "SbQuelleAlle", "SbSicht", "SbLineal", "SbAnHilfslin",
                             "SbRand"})
        EXPECT_TRUE(Find<QToolButton>(name)->isChecked()) << name;
    for (const char *name : {"SbPosO", "SbLetztes", "SbNeuText"})
        EXPECT_FALSE(Find<QToolButton>(name)->isChecked()) << name;
    // isHidden() asks for the panel's own state. isVisible() would also be false merely because a
    // parent is not shown.
    EXPECT_TRUE(Find<QFrame>("PanelDebug")->isHidden());
    EXPECT_EQ(Find<QTabBar>("TabFensterliste")->count(), 0);
    // The layer hint is compared with what the document's settings return, not with a fixed text,
    // so changed settings texts do not break the test.
    EXPECT_EQ(Find<QToolButton>("SbL3")->toolTip(), context->Root().EvskVorgaben()->GetLayerHinweisText(3));
    EXPECT_EQ(Find<QToolButton>("SbDr2")->toolTip(), QStringLiteral("Druckvorgabe 2"));
    // Commands whose windows come later are visibly unavailable; the
    // price-list element kinds wait for their classes.
    EXPECT_FALSE(Find<QToolButton>("SbZm")->isEnabled());
    EXPECT_TRUE(Find<QToolButton>("SbTest")->isEnabled());
    // Each element button must be enabled exactly when the class registry knows its class, so the
    // expectation follows the registry when a class is added. Classes whose names start with
    // "THilfslinie" are left out; SbNeuHilfslinieHor is expected to be enabled further down
    // without asking the registry.
    for (const TVsk6ItemKind &element : TVsk6ElementPanel::Kinds()) {
        if (!QString::fromLatin1(element.ClassName).startsWith(QStringLiteral("THilfslinie"))) {
            EXPECT_EQ(Find<QToolButton>(element.Name)->isEnabled(),
                      GetClass(QString::fromLatin1(element.ClassName)) != nullptr)
                << element.ClassName;
        }
    }
    for (const char *name : {"SbNeuText", "SbNeuHilfslinieHor", "SbMarkText"})
        EXPECT_TRUE(Find<QToolButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(Find<QAction>("MiPdfErzeugen")->isEnabled());
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(ShellTest, LanguageMenuHasGermanCheckedAndOnlyTheOthersDisabled) {
    MakeWindow();
    auto *menu = Find<QMenu>("MiSprache");
    QStringList texts, enabled, checked;
    for (QAction *a : menu->actions()) {
        texts << a->text();
        if (a->isEnabled()) enabled << a->text();
        if (a->isChecked()) checked << a->text();
    }
    EXPECT_EQ(texts.join(QLatin1Char(' ')),
              QStringLiteral("Deutschland England Frankreich Italien Ungarn Spanien Niederlande"));
    EXPECT_EQ(enabled, QStringList{QStringLiteral("Deutschland")});
    EXPECT_EQ(checked, QStringList{QStringLiteral("Deutschland")});
    // A click on it keeps it the checked one.
    QAction *deutsch = Find<QAction>("MiSpracheDeutschland");
    // The menu must be open before the entry's geometry gives a place to click. A real click
    // matters here because a checkable action on its own toggles when clicked, which would take
    // the mark off the only checked language.
    menu->popup(window->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(deutsch).center());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(deutsch->isChecked());
    EXPECT_FALSE(Find<QAction>("MiSpracheEngland")->isChecked());
    EXPECT_FALSE(Find<QAction>("MiKonfiguration")->isEnabled());
}

TEST_F(ShellTest, ShownWindowListsTheFontsAndOpensTheConnectAndTableMenus) {
    MakeWindow();
    auto *fonts = Find<QComboBox>("CbSchrift");
    // Set before the window is shown, so that the checks below can tell whether filling the list
    // leaves typed text alone. Afterwards the text must still be "Arial" and the index -1, even
    // where Arial is one of the listed families.
    fonts->setEditText(QStringLiteral("Arial"));
    window->show();
    QApplication::processEvents();
    QStringList families;
    for (int i = 0; i < fonts->count(); ++i) families.append(fonts->itemText(i));
    // Same families in the same order as FontFamilyNames(), with none added or dropped.
    EXPECT_EQ(families, FontFamilyNames());
    // A family of several foundries once, by its plain name.
    if (const QString family = FamilyOfSeveralFoundries(); !family.isEmpty()) {
        EXPECT_EQ(families.count(family), 1) << family.toStdString();
    }
    EXPECT_EQ(fonts->currentIndex(), -1);
    EXPECT_EQ(fonts->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(fonts->width(), 170);

    for (const auto &[button, first] :
         {std::pair{"SbVerbinden", "Links"}, std::pair{"SbTabelle", "Tabelle erzeugen"}}) {
        // The menu has to open without blocking: click() must return before the active pop-up can
        // be asked for.
        Find<QToolButton>(button)->click();
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr) << button;
        EXPECT_EQ(popup->actions().first()->text(), QString::fromUtf8(first)) << button;
        // Closed so that the next round finds the pop-up of its own button and not this one.
        popup->close();
    }
}

// The sub-menus "Verbinden" and "Tabelle" under "Ausrichten" get their
// entries when first opened, as the pop-up menus of their buttons.
TEST_F(ShellTest, AlignMenuFillsItsConnectAndTableSubMenusWhenOpened) {
    MakeWindow();
    struct TCase {
        const char *Entry, *Menu, *First;
        qsizetype Count;
    };
    // Each case names the entry, the sub-menu it carries, the text of the first item and the
    // number of items after filling.
    for (const TCase &c : {TCase{"MiAusrichtenVerbinden", "MiAusrichtenVerbindenItems", "Links", 13},
                           TCase{"MiAusrichtenTabelle", "MiAusrichtenTabelleItems", "Tabelle erzeugen", 1}}) {
        auto *menu = Find<QMenu>(c.Menu);
        EXPECT_EQ(Find<QAction>(c.Entry)->menu(), menu) << c.Menu;
        // Nothing is filled in advance; the items appear only with the first aboutToShow.
        EXPECT_TRUE(menu->actions().isEmpty()) << c.Menu;
        // Opened twice, filled once.
        Q_EMIT menu->aboutToShow();
        Q_EMIT menu->aboutToShow();
        // A second filling would show as 26 instead of 13 items, or 2 instead of 1. The assertion
        // also protects first() below from an empty list.
        ASSERT_EQ(menu->actions().size(), c.Count) << c.Menu;
        EXPECT_EQ(menu->actions().first()->text(), QString::fromUtf8(c.First)) << c.Menu;
    }
    // The first item is itself a sub-menu, and it must already have its own entries without having
    // been opened.
    QMenu *links = Find<QMenu>("MiAusrichtenVerbindenItems")->actions().first()->menu();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->actions().first()->text(), QStringLiteral("Links anhängen"));
}

// The zoom and font boxes take typed text, completed inline from their
// entries without regard to case, and open their lists (the font box with a
// board to write to).
TEST_F(ShellTest, ZoomAndFontBoxesCompleteTypedTextAndOpenTheirLists) {
    MakeWindow();
    window->show();
    OpenPage(QStringLiteral("Seite"));
    QApplication::processEvents();
    // The typed text is only the start of the entry: "28" has to grow to "280%" for the check to
    // pass, so it fails if nothing is completed.
    for (const auto &[name, typed, completed] : {std::tuple{"CbZoom", "28", "280%"},
                                                 std::tuple{"CbSchrift", "liberation s", "Liberation Sans"}}) {
        // name is a plain character pointer, so it is wrapped in a string_view to compare the text
        // and not the address. The skip ends the whole test, but the zoom box stands first in the
        // list and has been checked by then.
        if (name == std::string_view("CbSchrift") && !FontFamilyNames().contains(QStringLiteral("Liberation Sans")))
            GTEST_SKIP() << "Liberation Sans is not installed: no font box entry to complete the typed text to";
        auto *box = Find<QComboBox>(name);
        ASSERT_TRUE(box->isEditable()) << name;
        ASSERT_NE(box->completer(), nullptr) << name;
        EXPECT_EQ(box->completer()->completionMode(), QCompleter::InlineCompletion) << name;
        box->setFocus();
        // Emptied first, so that the completion works on the typed keys alone and not on text left
        // in the box.
        box->clearEditText();
        QTest::keyClicks(box->lineEdit(), QString::fromUtf8(typed));
        // Compared without regard to case because inline completion may keep the typed letters as
        // they are: "liberation s" can become "liberation Sans".
        EXPECT_TRUE(box->currentText().startsWith(QString::fromUtf8(completed), Qt::CaseInsensitive))
            << name << ": " << box->currentText().toStdString();
        box->showPopup();
        EXPECT_TRUE(box->view()->isVisible()) << name;
        // The opened list offers every entry of the box, not just those matching the typed text.
        EXPECT_EQ(box->view()->model()->rowCount(), box->count()) << name;
        box->hidePopup();
    }
}

TEST_F(ShellTest, DocumentCommandsDisabledWithoutDocumentFile) {
    // The argument false makes the window without a document file. The menu entries and the tool
    // buttons for loading and saving must then agree in being disabled.
    MakeWindow(false);
    for (const char *name : {"MiLaden", "MiSpeichern", "MiSpeichernUnter", "MiPreislistendatenZufuegen"})
        EXPECT_FALSE(Find<QAction>(name)->isEnabled()) << name;
    for (const char *name : {"SbVskDateiLaden", "SbVskDateiSpeichern"})
        EXPECT_FALSE(Find<QToolButton>(name)->isEnabled()) << name;
    // The import does not depend on the document file and stays available.
    EXPECT_TRUE(Find<QAction>("MiImportSf6Datei")->isEnabled());
}

// Every open window has its tab and its entry in "Fenster", also beyond
// nine: the first nine entries are chosen by their digit, the others show
// their number without one.
TEST_F(ShellTest, ElevenChildrenGiveElevenTabsAndElevenMenuEntries) {
    MakeWindow();
    for (int i = 1; i <= 11; ++i) OpenPlain(QStringLiteral("Fenster %1").arg(i));
    auto *tabs = Find<QTabBar>("TabFensterliste");
    ASSERT_EQ(tabs->count(), 11);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Fenster 1"));
    EXPECT_EQ(tabs->tabText(10), QStringLiteral("Fenster 11"));
    EXPECT_EQ(tabs->currentIndex(), 10);
    // Collects what a user would see: hidden entries are passed over, as are actions whose object
    // name does not start with "MiFenster".
    const auto visibleEntries = [&] {
        QStringList texts;
        for (const QAction *a : Find<QMenu>("MiFenster")->actions())
            if (a->isVisible() && a->objectName().startsWith(QLatin1String("MiFenster"))) texts.append(a->text());
        return texts;
    };
    // The entries are brought up to date when the menu is about to open. Emitting the signal does
    // that without showing a pop-up, and a test that leaves it out reads the state of the previous
    // opening.
    Q_EMIT Find<QMenu>("MiFenster")->aboutToShow();
    QStringList expected;
    // The number stands twice in the pattern, the mnemonic mark once. For 3 this gives "&3)
    // Fenster 3", for 10 the mark is empty and it gives "10) Fenster 10".
    for (int i = 1; i <= 11; ++i)
        expected.append(QStringLiteral("%1%2) Fenster %2").arg(i <= 9 ? QStringLiteral("&") : QString()).arg(i));
    EXPECT_EQ(visibleEntries(), expected);
    EXPECT_EQ(Find<QAction>("MiFenster10")->text(), QStringLiteral("10) Fenster 10"));
    // The order 3, 11, 10 makes each trigger change the active window, since the eleventh is
    // active at the start. An entry that does nothing is therefore noticed.
    Find<QAction>("MiFenster3")->trigger();
    EXPECT_EQ(window->MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Fenster 3"));
    Find<QAction>("MiFenster11")->trigger();
    EXPECT_EQ(window->MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Fenster 11"));
    Find<QAction>("MiFenster10")->trigger();
    EXPECT_EQ(window->MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Fenster 10"));
    // The tab order stays the order of first appearance.
    EXPECT_EQ(tabs->tabText(9), QStringLiteral("Fenster 10"));
    EXPECT_EQ(tabs->currentIndex(), 9);
    // Tabs count from 0 and the menu entries from 1, so index 7 is the window "Fenster 8".
    Q_EMIT tabs->tabBarClicked(7);
    EXPECT_EQ(window->MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Fenster 8"));
    window->MdiArea()->currentSubWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(tabs->count(), 10);
    // The menu opened again lists the ten left; the entries made for eleven stay, hidden.
    Q_EMIT Find<QMenu>("MiFenster")->aboutToShow();
    const QStringList ten = visibleEntries();
    ASSERT_EQ(ten.size(), 10);
    // With the eighth window gone those behind it move up one place. Index 7 now holds "Fenster 9"
    // under the digit 8, and index 9 holds "Fenster 11" under 10, without a mnemonic.
    EXPECT_EQ(ten.at(7), QStringLiteral("&8) Fenster 9"));
    EXPECT_EQ(ten.at(9), QStringLiteral("10) Fenster 11"));
    EXPECT_FALSE(Find<QAction>("MiFenster11")->isVisible());
    // The same action brought "Fenster 10" before. An entry belongs to a place in the list, and
    // each opening of the menu ties it to the window now at that place.
    Find<QAction>("MiFenster10")->trigger();
    EXPECT_EQ(window->MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Fenster 11"));
    window->CloseAllMdiChildren();
    QApplication::processEvents();
    EXPECT_EQ(tabs->count(), 0);
    // An entry of a window closed since the menu opened does nothing.
    Find<QAction>("MiFenster1")->trigger();
    EXPECT_EQ(window->MdiArea()->currentSubWindow(), nullptr);
    // Only this opening hides the entries; until then they still stand for the ten windows listed
    // last.
    Q_EMIT Find<QMenu>("MiFenster")->aboutToShow();
    EXPECT_EQ(visibleEntries(), QStringList());
}

// Many windows: as many entries as windows, each bringing its own.
TEST_F(ShellTest, EveryWindowOfManyIsReachedFromItsMenuEntry) {
    MakeWindow();
    constexpr int kWindows = 40;
    for (int i = 1; i <= kWindows; ++i) OpenPlain(QStringLiteral("Fenster %1").arg(i));
    Q_EMIT Find<QMenu>("MiFenster")->aboutToShow();
    // Counting down means that every entry after the first one tried has to change the active
    // window, from 40 to 39 and so on. One that did nothing would leave the previous caption
    // standing.
    for (int i = kWindows; i >= 1; --i) {
        QAction *entry = NamedChild<QAction>(*window, QStringLiteral("MiFenster%1").arg(i));
        ASSERT_TRUE(entry->isVisible()) << i;
        entry->trigger();
        EXPECT_EQ(window->MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Fenster %1").arg(i));
    }
}

TEST_F(ShellTest, SameCaptionActivatesTheFirst) {
    MakeWindow();
    TFormJXMdiChildVorlage *first = OpenPlain(QStringLiteral("Seite"));
    OpenPlain(QStringLiteral("Andere"));
    OpenPlain(QStringLiteral("seite"));
    // "SEITE" fits both the first and the third window when case is ignored. The one opened first
    // must win, although the third was opened last.
    window->ActivateChildByCaption(QStringLiteral("SEITE"));
    EXPECT_EQ(window->MdiArea()->currentSubWindow(), first->SubWindow());
}

// A menu entry brings the window it was made for, also where captions repeat.
TEST_F(ShellTest, WindowEntryOfASameCaptionBringsItsOwnWindow) {
    MakeWindow();
    TFormJXMdiChildVorlage *first = OpenPlain(QStringLiteral("Seite"));
    OpenPlain(QStringLiteral("Andere"));
    TFormJXMdiChildVorlage *third = OpenPlain(QStringLiteral("Seite"));
    // Puts the first "Seite" in front, so that entry 3 has to change the window. A search by
    // caption would stop at the first one and fail the pointer comparison below.
    window->MdiArea()->setActiveSubWindow(first->SubWindow());
    Q_EMIT Find<QMenu>("MiFenster")->aboutToShow();
    EXPECT_EQ(Find<QAction>("MiFenster3")->text(), QStringLiteral("&3) Seite"));
    Find<QAction>("MiFenster3")->trigger();
    EXPECT_EQ(window->MdiArea()->currentSubWindow(), third->SubWindow());
    // The way back shows that the entries keep to their own windows in both directions without the
    // menu being opened again.
    Find<QAction>("MiFenster1")->trigger();
    EXPECT_EQ(window->MdiArea()->currentSubWindow(), first->SubWindow());
}

// A '&' in a window's caption is shown as such in its menu entry and tab, and
// both still find their window.
TEST_F(ShellTest, WindowWithAnAmpersandInItsCaptionIsFoundFromItsEntryAndTab) {
    MakeWindow();
    OpenPlain(QStringLiteral("Preise & Aufpreise"));
    OpenPlain(QStringLiteral("Andere"));
    auto *tabs = Find<QTabBar>("TabFensterliste");
    ASSERT_EQ(tabs->count(), 2);
    // The tab text is the caption with its '&' doubled, so the two are not equal. Whatever leads
    // from a tab or entry to its window cannot simply compare the shown text with the caption.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Preise && Aufpreise"));
    Q_EMIT tabs->tabBarClicked(0);
    EXPECT_EQ(window->MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Preise & Aufpreise"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    Q_EMIT tabs->tabBarClicked(1);
    // The other window has to be in front before the menu entry is tried; otherwise the entry
    // would pass without doing anything.
    ASSERT_EQ(window->MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Andere"));
    Q_EMIT Find<QMenu>("MiFenster")->aboutToShow();
    EXPECT_EQ(Find<QAction>("MiFenster1")->text(), QStringLiteral("&1) Preise && Aufpreise"));
    Find<QAction>("MiFenster1")->trigger();
    EXPECT_EQ(window->MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Preise & Aufpreise"));
}

TEST_F(ShellTest, ListButtonsFollowTheActiveChild) {
    MakeWindow();
    // The page window allows changing, copying and pasting, but neither new nor delete. The
    // buttons must take this over as soon as the window becomes active.
    TTestPageWindow *page = OpenPage(QStringLiteral("001 - 1"));
    EXPECT_FALSE(Find<QToolButton>("SbNeu")->isEnabled());
    EXPECT_TRUE(Find<QToolButton>("SbAendern")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("SbLoeschen")->isEnabled());
    EXPECT_TRUE(Find<QToolButton>("SbCopy")->isEnabled());
    EXPECT_TRUE(Find<QAction>("MiEinfuegen")->isEnabled());
    // Button and menu entry lead to the same call of the active child. A count of 2 shows that
    // each one arrives, and arrives once.
    Find<QToolButton>("SbAendern")->click();
    Find<QAction>("MiAendern")->trigger();
    EXPECT_EQ(page->AendernCalls, 2);
    EXPECT_EQ(window->ActualDesignBoard(), page->DesignBoard());
    EXPECT_EQ(window->ActiveDesiSeite(), page->DesiSeite());
    // A child with the base protocol (search window, font list) offers nothing.
    OpenPlain(QStringLiteral("Suchen"));
    for (const char *name : {"SbNeu", "SbAendern", "SbLoeschen", "SbCopy", "SbPaste"})
        EXPECT_FALSE(Find<QToolButton>(name)->isEnabled()) << name;
    // The board belongs to the active child and is not remembered from the page before. Code
    // asking for it has to expect null while a window without a board is in front.
    EXPECT_EQ(window->ActualDesignBoard(), nullptr);
}

TEST_F(ShellTest, QuitQuestionComesBeforeAnyChildCloses) {
    MakeWindow();
    for (int i = 1; i <= 3; ++i) OpenPage(QStringLiteral("Seite %1").arg(i));
    // The pages made for the windows are the document as it stands.
    context->Root().SetUnmodified();
    // Stays -1 if the question is never asked, which the comparison with 3 then reports.
    int openAtQuestion = -1;
    notifier.OnShow = [&](const TjxMessage &) {
        // Counted while the question is being asked. A count taken after close() would not tell at
        // which moment the children went.
        openAtQuestion = int(window->MdiArea()->subWindowList().size());
        return int(mrNo);
    };
    EXPECT_FALSE(window->close());
    EXPECT_EQ(openAtQuestion, 3);
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Möchten Sie wirklich das Programm beenden?")});
    // Answering no must leave everything in place: the three children and the main window itself.
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 3);
    EXPECT_TRUE(window->isVisible());
    notifier.OnShow = [](const TjxMessage &) { return int(mrYes); };
    EXPECT_TRUE(window->close());
    // Lets work that the closing has posted to the event loop run before the list of sub-windows
    // is read.
    QApplication::processEvents();
    EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
}

TEST_F(ShellTest, HideMenuWithoutPageDoesNothing) {
    MakeWindow();
    auto *entry = window->findChild<QAction *>(QStringLiteral("MiElementeAusblenden"));
    ASSERT_NE(entry, nullptr);
    // No page is active, so there is no selection to hide. The entry must take this quietly,
    // without a message.
    entry->trigger();
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(ShellTest, RenamedVariableUpdatesDataFieldsOnAllBoards) {
    MakeWindow();
    TVsk6DesignerVariable *variable = context->Root().VariablenListe()->NeueVariable();
    variable->SetVarName(QStringLiteral("Firma"));
    std::vector<TPmxDIText *> texts;
    for (int i = 0; i < 2; ++i) {
        TTestPageWindow *page = OpenPage(QStringLiteral("Seite %1").arg(i));
        auto text = std::make_unique<TPmxDIText>();
        // The field refers to the variable by its number written as text, not by its name.
        text->SetDatenfeld1(QString::number(variable->Id()));
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
        // The board's model owns the item from then on, and the pointer is good only while it
        // does.
        texts.push_back(text.get());
        page->DesignBoard()->Model().AddDrawItem(std::move(text));
    }
    variable->SetWert(QStringLiteral("Muster GmbH"));
    // The boards update their texts in answer to this notice, so it must come after the new value
    // is set. Both boards are checked, although only one of them can be active.
    context->Changes().Raise(TVsk6Change::Variables | TVsk6Change::Appearance);
    for (TPmxDIText *text : texts) EXPECT_EQ(text->text(), QStringLiteral("Muster GmbH"));
}

TEST_F(ShellTest, HideMenuHidesTheSelectedItemsOfTheActivePage) {
    MakeWindow();
    TTestPageWindow *page = OpenPage(QStringLiteral("Seite"));
    TPmxDesignBoardModel &board = page->DesignBoard()->Model();
    // The model takes ownership and returns the plain pointer, which is needed further down to
    // select the same item again.
    TPmxDrawItem *item = board.AddDrawItem(std::make_unique<TPmxDIText>());
    board.SelectAllDrawItems();
    window->findChild<QAction *>(QStringLiteral("MiElementeAusblenden"))->trigger();
    // The hidden items are kept with the page's variables, so the list belongs to the page and not
    // to the window showing it.
    EXPECT_EQ(page->DesiSeite()->SeitenVariablen().AusgeblendeteItems()->Count(), 1);
    EXPECT_EQ(board.SelectedCount(), 0);
    // Hiding has emptied the selection, so the item is selected again by hand to give the next
    // command something to show.
    board.AddToSelection(item);
    window->findChild<QAction *>(QStringLiteral("MiElementeEinblenden"))->trigger();
    EXPECT_EQ(page->DesiSeite()->SeitenVariablen().AusgeblendeteItems()->Count(), 0);
    QAction *watermark = window->findChild<QAction *>(QStringLiteral("MiAusgeblendeteElementeWasserzeichen"));
    watermark->trigger();
    // The watermark switch is read from the document root, so it is not a setting of the single
    // page.
    EXPECT_TRUE(context->Root().ShowHiddenAsWatermark());
}

TEST_F(ShellTest, PageWindowsAreOpenedAndTheirBoardsServed) {
    MakeWindow();
    TVsk6DesiSeite *seite = context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    Find<QToolButton>("SbInhalt")->click();
    Find<QToolButton>("SbObjekt")->click();
    Find<QToolButton>("SbVorl")->click();
    QStringList kinds;
    // Creation order makes the list follow the three clicks, whichever window is active. The class
    // name from the meta object tells which kind of window each button opened.
    for (QMdiSubWindow *sub : window->MdiArea()->subWindowList(QMdiArea::CreationOrder))
        kinds.append(QString::fromLatin1(sub->widget()->metaObject()->className()));
    EXPECT_EQ(kinds, QStringList({QStringLiteral("TFormSeitenListe"), QStringLiteral("TFormDesiObjektGruppenListe"),
                                  QStringLiteral("TFormSeitenvorlagenListe")}));
    EXPECT_EQ(Find<QTabBar>("TabFensterliste")->count(), 3);
    TFormDesiSeite *page = TFormDesiSeite::Execute(*context, seite);
    ASSERT_NE(page, nullptr);
    // The form sits inside an MDI sub-window, which is its parent widget. That sub-window is what
    // the area can activate, and the board and page queries below follow it.
    window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(page->parentWidget()));
    EXPECT_EQ(window->ActualDesignBoard(), page->PMXDesignBoard1);
    EXPECT_EQ(window->ActiveDesiSeite(), seite);
    EXPECT_TRUE(Find<QToolButton>("SbCopy")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("SbNeu")->isEnabled());
    // The layer buttons reach the page window's board.
    Find<QToolButton>("SbL5")->click();
    // Read from the page and not from the board, so the click has reached the document's own layer
    // state.
    EXPECT_FALSE(seite->EnabledLayer(5));
}

// Opening a window builds the tabs once; activating one redraws no board.
TEST_F(ShellTest, OpeningOrActivatingAWindowFillsTheTabsOnceAndRedrawsNoBoard) {
    MakeWindow();
    window->show();
    TVsk6DesiSeite *eins = context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    TVsk6DesiSeite *zwei = context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Zwei"));
    // The counter runs on from the start of the window, so only differences say anything. It is
    // read again before each step to keep the steps apart.
    int fills = window->WindowMenuFillCount();
    TFormDesiSeite *first = TFormDesiSeite::Execute(*context, eins);
    EXPECT_EQ(window->WindowMenuFillCount() - fills, 1) << "page window";
    fills = window->WindowMenuFillCount();
    ASSERT_NE(TFormDesiSeite::Execute(*context, zwei), nullptr);
    EXPECT_EQ(window->WindowMenuFillCount() - fills, 1) << "second page window";
    fills = window->WindowMenuFillCount();
    Find<QToolButton>("SbInhalt")->click();
    EXPECT_EQ(window->WindowMenuFillCount() - fills, 1) << "page list";

    const TPmxDesignBoardModel &board = first->PMXDesignBoard1->Model();
    const int redraws = board.RefreshCacheBmpCount();
    fills = window->WindowMenuFillCount();
    // The page list was opened last, so this changes the active window for certain. The set of
    // windows stays the same, hence no new filling and no redraw.
    window->MdiArea()->setActiveSubWindow(first->SubWindow());
    EXPECT_EQ(board.RefreshCacheBmpCount() - redraws, 0);
    EXPECT_EQ(window->WindowMenuFillCount() - fills, 0) << "the same windows keep their tabs";
    const QTabBar *tabs = Find<QTabBar>("TabFensterliste");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Eins"));
    EXPECT_EQ(window->ActualDesignBoard(), first->PMXDesignBoard1);
    // A new caption is a new tab text; the closed active window loses its tab.
    first->setWindowTitle(QStringLiteral("Eins neu"));
    // The first page window was opened first and has tab 0. Its new caption must arrive without
    // the menu being opened.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Eins neu"));
    first->SubWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(tabs->count(), 2);
    ASSERT_NE(window->MdiArea()->currentSubWindow(), nullptr);
    // Which window comes forward after the closing is left to the area. The test therefore asks
    // only that the current tab and the current window agree.
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), window->MdiArea()->currentSubWindow()->windowTitle());
}

// "IM" switches the document's highlighting: every open board is redrawn once.
TEST_F(ShellTest, HighlightSwitchRedrawsEveryOpenBoardOnce) {
    MakeWindow();
    // These pointers lead into boards of the page windows and are good as long as the windows stay
    // open, which they do throughout the test.
    const std::array<const TPmxDesignBoardModel *, 2> boards = {
        &OpenPage(QStringLiteral("Eins"))->DesignBoard()->Model(),
        &OpenPage(QStringLiteral("Zwei"))->DesignBoard()->Model()};
    // The first click switches the highlighting on, the second off, and either one must redraw.
    for (const bool on : {true, false}) {
        const std::array<int, 2> redraws = {boards[0]->RefreshCacheBmpCount(), boards[1]->RefreshCacheBmpCount()};
        Find<QToolButton>("SbIM")->click();
        EXPECT_EQ(context->Root().HilightBackgroundEnabled(), on);
        // Exactly 1 for both boards: 0 would leave the inactive page out of date, 2 would be a
        // redraw too many.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(boards[i]->RefreshCacheBmpCount() - redraws[i], 1) << i << " " << on;
    }
}

// A board bringing up its property window while the panel is hidden presses
// "Prop": panel and button agree again.
// "SV" and "GV" switch the XX form of the active page's variables and price
// texts, each click redrawing its board once; a window without a page leaves
// the page alone.
TEST_F(ShellTest, XxSwitchesSetTheActivePageAndRedrawItsBoard) {
    MakeWindow();
    TTestPageWindow *page = OpenPage(QStringLiteral("Seite"));
    TVsk6DesiSeite &seite = *page->DesiSeite();
    const TPmxDesignBoardModel &board = page->DesignBoard()->Model();
    // Each button stands beside a function that reads the page setting it drives, so one loop can
    // test both. The functions hold the page by reference and ask for the present value at every
    // call.
    const std::pair<const char *, std::function<bool()>> cases[] = {
        {"SbSV", [&] { return seite.SeitenVariablen().TextDataMitXXAnzeigen(); }},
        {"SbGV", [&] { return seite.VSKTextMitXXFuellen(); }}};
    for (const auto &[name, shown] : cases) {
        auto *button = Find<QToolButton>(name);
        // Two clicks each, on and then off. Both settings are therefore off when the plain window
        // is opened below.
        for (const bool checked : {true, false}) {
            const int redraws = board.RefreshCacheBmpCount();
            button->click();
            EXPECT_EQ(button->isChecked(), checked) << name;
            EXPECT_EQ(shown(), checked) << name;
            EXPECT_EQ(board.RefreshCacheBmpCount() - redraws, 1) << name;
        }
    }
    OpenPlain(QStringLiteral("Liste"));
    for (const auto &[name, shown] : cases) {
        // The page's settings start this part as false, so a click that still reached the page
        // would turn one true and be noticed.
        Find<QToolButton>(name)->click();
        EXPECT_FALSE(shown()) << name;
    }
}

TEST_F(ShellTest, ABoardShowingItsPropertiesPressesProp) {
    MakeWindow();
    // The window must be shown, because isVisible() of the panel is false as long as its window is
    // not.
    window->show();
    TVsk6DesiSeite *seite = context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    TFormDesiSeite *page = TFormDesiSeite::Execute(*context, seite);
    ASSERT_NE(page, nullptr);
    auto *prop = Find<QToolButton>("SbProp");
    // "Prop" is pressed from the start, so one click releases it and hides the panel. The
    // assertion makes sure of this; otherwise the rest would prove nothing.
    prop->click();
    ASSERT_FALSE(prop->isChecked());
    EXPECT_FALSE(Find<QFrame>("PanelProperties")->isVisible());
    // Called on the board's model and not through the button, so the request has to travel from
    // the board to the window, which then shows the panel and presses the button.
    page->PMXDesignBoard1->Model().showProperties();
    EXPECT_TRUE(prop->isChecked());
    EXPECT_TRUE(Find<QFrame>("PanelProperties")->isVisible());
}

} // namespace
