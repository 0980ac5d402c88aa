// The page window: one window per page with the named items selected, the
// notes tab, page variables applied at once, undo with Ctrl+Z.
#include "app/pages/pagewindow.h"
#include "app/pages/pagevariableframes.h"

#include "pagesfixture.h"

#include "board/widgets/designboard.h"
#include "designer/vskitems.h"
#include "foundation/serialdate.h"
#include "Pmx/textitem.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The page and its three rectangles exist before a window is opened on them; a test that passes no
// names opens the page without asking for a selection.
class PageWindow : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        page = AddPage(QStringLiteral("Seite 12"));
        for (const char *name : {"R1", "R2", "R3"}) AddRect(page, QLatin1String(name));
    }
    // Sorted, so a comparison does not depend on the order in which the board lists its selection.
    static QStringList Selected(TFormDesiSeite *aForm) {
        QStringList names;
        for (TPmxDrawItem *item : aForm->PMXDesignBoard1->Model().SelectedDrawItems()) names << item->Name();
        names.sort();
        return names;
    }
    TVsk6DesiSeite *page = nullptr;
};

TEST_F(PageWindow, OpeningAPageTwiceGivesOneWindowWithTheNewSelection) {
    // Without a page no window is made, and callers get null back.
    EXPECT_EQ(TFormDesiSeite::Execute(context, nullptr), nullptr);
    // The names to select are separated by line feeds; R2 is not named and has to stay unselected.
    TFormDesiSeite *form = TFormDesiSeite::Execute(context, page, QStringLiteral("R1\nR3"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Seite 12"));
    EXPECT_EQ(form->PMXDesignBoard1->Model().PmxContainer(), page);
    EXPECT_EQ(Selected(form), Strs({"R1", "R3"}));
    EXPECT_EQ(form->PageControl->tabText(0), QStringLiteral("Designerseite"));
    EXPECT_EQ(form->PageControl->tabText(1), QStringLiteral("Seitenvariablen"));
    EXPECT_EQ(form->PageControl->tabText(3), QStringLiteral("Elemente ausblenden"));
    EXPECT_GT(main->FillWindowMenu, 0);

    AddPage(QStringLiteral("Andere"));
    // Index 1 is the page added second. With its window open too, the check for the active window
    // further down has two candidates to tell apart.
    TFormDesiSeite *other = TFormDesiSeite::Execute(context, root->Seitenliste()->DesiSeiteFromIndex(1));
    EXPECT_NE(other, form);
    // Opened again, the window is activated and selects; its board is not drawn anew.
    const int drawn = form->PMXDesignBoard1->Model().RefreshCacheBmpCount();
    // The new selection replaces R1 and R3 instead of adding to them, and "fehlt", which names no
    // item, is passed over without an error.
    EXPECT_EQ(TFormDesiSeite::Execute(context, page, QStringLiteral("R2\nfehlt")), form);
    EXPECT_EQ(main->Area.subWindowList().size(), 2);
    EXPECT_EQ(main->Area.activeSubWindow(), form->SubWindow());
    EXPECT_EQ(Selected(form), Strs({"R2"}));
    EXPECT_EQ(form->PMXDesignBoard1->Model().RefreshCacheBmpCount(), drawn);

    Tvsk6DesigerHFButtonSet buttons;
    // R2 is selected at this point. The whole set is compared, so one more enabled button would
    // fail as well.
    form->HfEnabledButtons(buttons);
    EXPECT_EQ(buttons, (Tvsk6DesigerHFButtonSet{hfdbcopy, hfdbPaste}));

    // Renamed pages show their names after the change of the pages; closing lets go of the page.
    page->SetContainerName(QStringLiteral("Neu"));
    // The title is read right after this call, so the change has to reach the window before Raise
    // returns.
    context.Changes().Raise(TVsk6Change::Pages);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Neu"));
    TFormDesiSeite::CloseFormFromVsk6DesiSeite(context, page);
    // The lookup by page finds nothing as soon as the window is closed, even though the widget
    // itself may still be waiting for its deletion.
    EXPECT_EQ(TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(context, page), nullptr);
    // Runs the pending deletions before the windows are counted; the one left belongs to "Andere".
    ProcessDeletes();
    EXPECT_EQ(main->Area.subWindowList().size(), 1);
}

TEST_F(PageWindow, NotesFollowTheMemoAndTheTabCountsLines) {
    page->SetNotizen(QStringLiteral("alt"));
    TFormDesiSeite *form = TFormDesiSeite::Execute(context, page);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->MemoNotiz->toPlainText(), QStringLiteral("alt"));
    // The caption uses "Zeilen" for a single line as well, and an empty note drops the count
    // altogether.
    EXPECT_EQ(form->PageControl->tabText(2), QStringLiteral("Notiz - 1 Zeilen"));
    form->MemoNotiz->clear();
    EXPECT_EQ(form->PageControl->tabText(2), QStringLiteral("Notiz"));
    // Typed key by key into the memo, with Return between the words, so both the caption and the
    // stored note have to follow the edits without a save.
    QTest::keyClicks(form->MemoNotiz, QStringLiteral("eins"));
    QTest::keyClick(form->MemoNotiz, Qt::Key_Return);
    QTest::keyClicks(form->MemoNotiz, QStringLiteral("zwei"));
    QTest::keyClick(form->MemoNotiz, Qt::Key_Return);
    QTest::keyClicks(form->MemoNotiz, QStringLiteral("drei"));
    EXPECT_EQ(form->PageControl->tabText(2), QStringLiteral("Notiz - 3 Zeilen"));
    // The memo separates lines with "\n" while the page stores "\r\n"; code comparing the two has
    // to convert.
    EXPECT_EQ(page->Notizen(), QStringLiteral("eins\r\nzwei\r\ndrei"));
}

// "Bearbeitet am" zufuegen adds a line of its own, ended, and hands the
// keyboard to the note: what is typed next, spaces too, starts the line after
// it (not pressing the button again). The page takes the date and time.
TEST_F(PageWindow, EditedOnAddsAnEndedLineAndTheNoteTakesTheTyping) {
    // The area has to be shown and active, because QApplication::focusWidget, checked below, gives
    // a widget only when the application has the focus in a window.
    main->Area.show();
    QApplication::setActiveWindow(&main->Area);
    TFormDesiSeite *form = TFormDesiSeite::Execute(context, page);
    ASSERT_NE(form, nullptr);
    form->PageControl->setCurrentIndex(2);
    // The three notes differ in how they end: empty, an open line, and a finished line. Only
    // "eins" needs a line end put in before the new line; for "eins\n" a further one would leave a
    // blank line.
    const struct {
        const char *Notes, *Typed;
    } cases[] = {
        {"", "Bearbeitet am 07.03.2026\nNeue Notiz"},
        {"eins", "eins\nBearbeitet am 07.03.2026\nNeue Notiz"},
        {"eins\n", "eins\nBearbeitet am 07.03.2026\nNeue Notiz"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Notes);
        // Replaces the text left by the previous case, so each case starts from its own note.
        form->MemoNotiz->setPlainText(QLatin1String(c.Notes));
        QTest::mouseClick(form->BtnAddEditedOn, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), form->MemoNotiz);
        // Typed where the keyboard is.
        QTest::keyClicks(nullptr, QStringLiteral("Neue Notiz"));
        EXPECT_EQ(form->MemoNotiz->toPlainText(), QString::fromUtf8(c.Typed));
        EXPECT_EQ(page->Notizen(), QString::fromUtf8(c.Typed).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    }
    // The expected value includes the clock's time of day, not just the date.
    EXPECT_EQ(page->BearbeitetAm(), QDateTimeToSerial(QDateTime(QDate(2026, 3, 7), QTime(14, 30))));
    // After the last case the note has "eins", the date line and "Neue Notiz", which makes three
    // lines.
    EXPECT_EQ(form->PageControl->tabText(2), QStringLiteral("Notiz - 3 Zeilen"));
}

TEST_F(PageWindow, PageVariablesShowAtOnce) {
    page->SeitenVariablen().SetFreiText(1, 1, QStringLiteral("ab 12.50"));
    TFormDesiSeite *form = TFormDesiSeite::Execute(context, page);
    ASSERT_NE(form, nullptr);
    auto item = std::make_unique<TPmxDIVSKSeitenVariable>();
    // The pointer is taken before the item moves into the page, which owns it from then on.
    TPmxDIVSKSeitenVariable *pv = item.get();
    pv->SetStringField(QStringLiteral("Anzeigetyp"), QStringLiteral("Freier Text"));
    page->AddDrawItemX(std::move(item), QStringLiteral("PV"));
    // Emptied so that the text expected below has to be filled in by the board and cannot be left
    // over from adding the item.
    pv->Settext(QString());
    TPmxDesignBoardModel &board = form->PMXDesignBoard1->Model();
    // The item was added to the page directly, so the board's handler for new items is called by
    // hand; it is what gives the item its text from the page variables.
    board.OnNewDrawItemInserted(board, pv);
    EXPECT_EQ(pv->Gettext(), QStringLiteral("ab 12.50"));

    // An edit in the "Seitenvariablen" tab reaches the item at once.
    form->PageControl->setCurrentIndex(1);
    EXPECT_EQ(form->findChild<TFrameSeitenVariablenEingabe *>(), form->PageVariableInput());
    // EdFreiteText[0][0] is free text (1, 1), the one stored at the start.
    QLineEdit *frei = form->PageVariableInput()->EdFreiteText[0][0];
    EXPECT_EQ(frei->text(), QStringLiteral("ab 12.50"));
    frei->clear();
    QTest::keyClicks(frei, QStringLiteral("neu"));
    EXPECT_EQ(pv->Gettext(), QStringLiteral("neu"));

    // Hiding an item in its tab applies when the tab changes.
    auto *hidden = form->fFrameSeitenVariablenAusgeblendeteElemente;
    form->PageControl->setCurrentIndex(3);
    // Row 0 is R1, the first rectangle of the fixture and the name expected in the page's list
    // afterwards.
    hidden->LbAngezeigteElemente->item(0)->setSelected(true);
    QTest::mouseClick(hidden->BtnAusgeblendeteElementeZufuegen, Qt::LeftButton);
    form->PageControl->setCurrentIndex(0);
    EXPECT_EQ(page->AusgeblendeteItems().Count(), 1);
    EXPECT_EQ(page->AusgeblendeteItems()[0], QStringLiteral("R1"));
}

TEST_F(PageWindow, TheHiddenItemsTabMakesItsControlsWhenFirstShown) {
    main->Area.resize(900, 650);
    // A widget counts as visible only when its parents are shown too, so without this the
    // isVisible checks below would fail.
    main->Area.show();
    TFormDesiSeite *form = TFormDesiSeite::Execute(context, page);
    ASSERT_NE(form, nullptr);
    TFrameSeitenVariablenAusgeblendeteElemente *hidden = form->fFrameSeitenVariablenAusgeblendeteElemente;
    // The frame exists from the start but its control pointers are null until tab 3 is first
    // shown. Code that reaches into the frame earlier has to allow for that.
    EXPECT_EQ(hidden->LbAngezeigteElemente, nullptr);
    // The other tabs leave it unmade.
    for (int tab : {1, 2, 0}) {
        // The round ends on tab 0, so the later step to tab 3 is a real change of tab.
        form->PageControl->setCurrentIndex(tab);
        EXPECT_EQ(hidden->LbAngezeigteElemente, nullptr) << "tab " << tab;
    }

    form->PageControl->setCurrentIndex(3);
    ASSERT_NE(hidden->LbAngezeigteElemente, nullptr);
    QListWidget *shown = hidden->LbAngezeigteElemente;
    QListWidget *hiddenList = hidden->LbAusgeblendeteElemente;
    for (QWidget *control : std::initializer_list<QWidget *>{shown, hiddenList, hidden->EdFilter,
                                                             hidden->BtnAusgeblendeteElementeZufuegen})
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    // Laid out at once: the two lists side by side, filling the tab's height.
    EXPECT_LT(shown->geometry().right(), hiddenList->geometry().left());
    // Guards against lists that are made but keep a small default size because no layout has run
    // yet.
    EXPECT_GT(shown->height(), hidden->height() / 2);
    // Stops the test if a row is missing, since item(2) would then be null.
    ASSERT_EQ(shown->count(), 3);
    EXPECT_EQ(shown->item(2)->text(), QStringLiteral("R3"));
}

TEST_F(PageWindow, CtrlZUndoesTheLastMove) {
    TFormDesiSeite *form = TFormDesiSeite::Execute(context, page, QStringLiteral("R2"));
    ASSERT_NE(form, nullptr);
    TPmxDesignBoardModel &board = form->PMXDesignBoard1->Model();
    TPmxDrawItem *r2 = page->DrawItemByName(QStringLiteral("R2"));
    // The state to return to is stored before the move. Left is 1 from AddRect, the move by 3
    // makes it 4, and undo has to bring back 1.
    board.AllSelectedDrawitemposToUndoList();
    r2->Left().AddToSimpleValue(3);
    EXPECT_EQ(r2->Left().SimpleValue(), 4);
    // The shortcut is pressed on a board that is shown, in the active window and focused, as it
    // would be for a user.
    main->Area.show();
    QApplication::setActiveWindow(&main->Area);
    main->Area.setActiveSubWindow(form->SubWindow());
    form->PMXDesignBoard1->setFocus();
    QTest::keyClick(form->PMXDesignBoard1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(r2->Left().SimpleValue(), 1);
}

TEST_F(PageWindow, ANewPageWindowFillsTheShownAreaSoMuchOfThePageShows) {
    main->Area.resize(900, 650);
    main->Area.show();
    TFormDesiSeite *form = TFormDesiSeite::Execute(context, page);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->SubWindow(), nullptr);
    // The viewport leaves out the frame of the area, so this is the space a sub-window can really
    // fill.
    const QRect area = main->Area.viewport()->rect();
    EXPECT_EQ(form->SubWindow()->geometry(), area);
    // For a viewport 900 wide the board would have to be wider than 675, so the controls around it
    // may take less than a quarter of the width.
    EXPECT_GT(form->PMXDesignBoard1->width(), area.width() * 3 / 4);
    EXPECT_GT(form->PMXDesignBoard1->height(), area.height() / 2);
}

} // namespace
