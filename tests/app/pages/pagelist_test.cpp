// The page list: filter, cells, moves, numbering over the marked rows, new,
// delete and the stored column layout.
#include "app/pages/pagewindow.h"
#include "app/pages/pagelistwindow.h"

#include "pagesfixture.h"
#include "support/changerecorder.h"
#include "support/modalanswerer.h"
#include "support/windowfit.h"

#include "app/core/settings.h"
#include "board/widgets/designboard.h"
#include "designer/picturelist.h"
#include "foundation/serialdate.h"
#include "foundation/widgets/numedit.h"

#include <QAction>
#include <QBuffer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace {

// Fixture for the page list tests. A test adds pages to the document through AddPages, opens the
// window through Open, then compares two views of the same data: ListNames gives the pages in
// document order, Names gives the rows that the filter lets through. SelectRows and SetCurrentRow
// are kept apart because the window treats marked rows and the current row as different things:
// popup entries and numbering act on the marks, moves and Aendern on the current row.
class PageList : public PagesFixture {
protected:
    void AddPages(std::initializer_list<const char *> aNames) {
        for (const char *name : aNames) AddPage(QString::fromUtf8(name));
    }
    // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value; the
    // test goes on after a failure here.
    TFormSeitenListe *Open() {
        TFormSeitenListe *form = TFormSeitenListe::Execute(context);
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Reads the rows as filtered, so a page hidden by the filter is missing here while ListNames
    // still has it.
    static QStringList Names(const TFormSeitenListe *aForm) {
        QStringList names;
        for (const TVsk6DesiSeite *seite : aForm->SeitenGefiltert()) names << seite->ContainerName();
        return names;
    }
    // Asks the document's own list by index, so neither the filter nor the state of the window has
    // a say in the result.
    QStringList ListNames() const {
        QStringList names;
        for (int i = 0; i < root->Seitenliste()->Count(); ++i) names << root->Seitenliste()->SeitenNameFromIndex(i);
        return names;
    }
    // Adds to the selection without clearing it, so rows marked earlier stay marked and a second
    // call extends the first. The Rows flag widens the cell in column 0 to its whole row. The
    // current row is not touched.
    static void SelectRows(TFormSeitenListe *aForm, std::initializer_list<int> aRows) {
        QItemSelectionModel *selection = aForm->ListInhalt->selectionModel();
        for (int row : aRows)
            selection->select(aForm->Model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // NoUpdate moves the current row without changing the selection, which lets a test have a
    // current row that differs from the marked ones.
    static void SetCurrentRow(TFormSeitenListe *aForm, int aRow) {
        aForm->ListInhalt->selectionModel()->setCurrentIndex(aForm->Model().index(aRow, 0),
                                                            QItemSelectionModel::NoUpdate);
    }
};

TEST_F(PageList, OneWindowFilteredByNameMarksClearedOnRebuild) {
    AddPages({"VK Einstaerken", "Gleitsicht-VK", "EK"});
    TFormSeitenListe *form = Open();
    // A second Execute gives back the window that is already open instead of making another.
    EXPECT_EQ(TFormSeitenListe::Execute(context), form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Inhalt"));
    EXPECT_EQ(form->Model().columnCount(), 13);
    // Selecting the row sets the mark on the page itself, as the next check shows, so the mark can
    // be read later even when the filter has taken the row away.
    SelectRows(form, {2});
    EXPECT_TRUE(root->Seitenliste()->DesiSeiteFromIndex(2)->Markiert());

    // Typed in lower case against names in upper case: the filter ignores case and finds the text
    // at any place in the name. "EK" has no "vk" and drops out, and its mark goes with the rebuild
    // although its row is no longer there to be deselected.
    QTest::keyClicks(form->EdFilter, QStringLiteral("vk"));
    EXPECT_EQ(Names(form), Strs({"VK Einstaerken", "Gleitsicht-VK"}));
    EXPECT_FALSE(root->Seitenliste()->DesiSeiteFromIndex(2)->Markiert());
    for (QPushButton *b : {form->BtnUp, form->BtnDown, form->BtnToIndex, form->BtnToTop, form->BtnToBottom,
                           form->BtnMarkChapters, form->BtnInsertPagesAuto})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    // An empty filter lets all three pages through again and brings the hidden buttons back.
    form->EdFilter->clear();
    EXPECT_EQ(Names(form).size(), 3);
    EXPECT_FALSE(form->BtnUp->isHidden());

    // Pages changed elsewhere: a repaint keeps the marks, a page gone rebuilds the rows.
    SelectRows(form, {0});
    context.Changes().Raise(TVsk6Change::Pages);
    EXPECT_EQ(form->MarkedPages().size(), 1u);
    // Removes "Gleitsicht-VK" directly from the document. The list window learns of it through the
    // change raised next, where the row set no longer fits the pages and has to be built again.
    root->Seitenliste()->DeleteByObject(root->Seitenliste()->DesiSeiteFromIndex(1));
    context.Changes().Raise(TVsk6Change::Pages);
    EXPECT_EQ(Names(form), Strs({"VK Einstaerken", "EK"}));
}

TEST_F(PageList, CellTexts) {
    AddPages({"A", "B", "C", "D"});
    // Only the second page gets special values; the others keep their defaults, which is what the
    // "Druckbar" check on row 0 relies on.
    TVsk6DesiSeite *b = root->Seitenliste()->DesiSeiteFromIndex(1);
    b->SetDruckbar(false);
    b->SetRechtsLinks(vsk6DesigBildschirmoptimiertLinks);
    // The line break has two characters, CR and LF, yet the cell must show a single blank in their
    // place so the note stays on one line.
    b->SetNotizen(QStringLiteral("Zeile 1\r\nZeile 2"));
    b->SetBearbeitetAm(QDateTimeToSerial(QDateTime(QDate(2026, 1, 2), QTime(9, 5))));
    // The colour has its red part in the lowest byte, so 0x0000FF is red and not blue; the
    // background check on the marker column holds this order.
    b->SetInfoFarbe(0x0000FF);
    b->SetSeitennummer(QStringLiteral("12"));
    TFormSeitenListe *form = Open();
    const TPageListModel &m = form->Model();
    auto cell = [&](int row, int col) { return m.data(m.index(row, col), Qt::DisplayRole).toString(); };
    // Two pages share a sheet: rows 0 and 1 are "001 - 1" and "001 - 2", row 2 starts the second
    // sheet with "002 - 1".
    EXPECT_EQ((QStringList{cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0)}),
              Strs({"001 - 1", "001 - 2", "002 - 1", "002 - 2"}));
    EXPECT_EQ(cell(0, TPageListModel::colPrintable), QStringLiteral("Druckbar"));
    EXPECT_EQ(cell(1, TPageListModel::colPrintable), QString());
    EXPECT_EQ(cell(1, TPageListModel::colSide), QStringLiteral("BL"));
    EXPECT_EQ(cell(1, TPageListModel::colNotes), QStringLiteral("Zeile 1 Zeile 2"));
    // The date is written as year, month, day, hour and minute without separators, each padded
    // with zeros: 2 January 2026, 9:05 becomes 202601020905. Text in this form sorts by time.
    EXPECT_EQ(cell(1, TPageListModel::colEditedOn), QStringLiteral("202601020905"));
    EXPECT_EQ(cell(1, TPageListModel::colPage), QStringLiteral("12"));
    EXPECT_GT(m.data(m.index(1, TPageListModel::colStoredSize), Qt::DisplayRole).toLongLong(), 0);
    EXPECT_EQ(m.data(m.index(1, TPageListModel::colMarker), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    QStringList titles;
    // The titles are checked in logical order, which also fixes the column numbers that the stored
    // layout depends on.
    for (int c = 0; c < m.columnCount(); ++c) titles << m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titles, Strs({"Blatt", "Marker", "Seite", "Seitenzusatz", "R/L", "Druckbar", "Name", "Seitenvorlage",
                            "Technische Zeichnung", "Speicherbelegung", "Notiz", "Bearbeitet am", "Druckname"}));
}

// The stored size of a page is saved again only when the page changed (or
// anything may have), the technical drawings come from one pass over the
// picture list per fill or repaint; the cells stay what the page gives.
TEST_F(PageList, StoredSizesAndDrawingsAreWorkedOutOnlyWhenPagesChange) {
    AddPages({"S1", "S2", "S3"});
    TVsk6DesiPictureList &bilder = *root->PictureListe();
    // Id 2 is given twice on purpose. The lookup must settle on the first picture with an id, so a
    // page with drawing 2 shows "Zwei" and not "Zwei doppelt".
    for (auto [id, name] : {std::pair{1, "Eins"}, std::pair{2, "Zwei"}, std::pair{2, "Zwei doppelt"}}) {
        auto bild = std::make_unique<TPmxPictureListItem>();
        bild->SetId(id);
        bild->SetPictureName(QLatin1String(name));
        bilder.AddItem(std::move(bild));
    }
    std::vector<TVsk6DesiSeite *> seiten;
    for (int i = 0; i < 3; ++i) seiten.push_back(root->Seitenliste()->DesiSeiteFromIndex(i));
    seiten[0]->SetBildTechnischeZeichnungId(2);
    seiten[1]->SetBildTechnischeZeichnungId(1);
    // No picture has the id 7. The cell must then show the same as the page's own lookup does,
    // which askAll compares.
    seiten[2]->SetBildTechnischeZeichnungId(7);
    AddRect(seiten[2], QStringLiteral("R"));
    TFormSeitenListe *form = Open();
    const TPageListModel &m = form->Model();
    // Every cell asked, as a view painting the list asks them; then each
    // shown row is checked against the page itself.
    auto askAll = [&] {
        // The first pass fills whatever the model caches, so the comparison below reads values
        // that may come from the cache.
        for (int r = 0; r < m.rowCount(); ++r)
            for (int c = 0; c < m.columnCount(); ++c) (void)m.data(m.index(r, c), Qt::DisplayRole);
        // The expected size is the number of bytes the page writes when saved here, past the
        // model. A size cached before a change would differ from it.
        for (int r = 0; r < m.rowCount(); ++r) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            m.Page(r)->SaveToStream(buffer);
            EXPECT_EQ(m.data(m.index(r, TPageListModel::colStoredSize), Qt::DisplayRole).toLongLong(), buffer.size())
                << "row " << r;
            EXPECT_EQ(m.data(m.index(r, TPageListModel::colDrawing), Qt::DisplayRole).toString(),
                      m.Page(r)->BildTechnischeZeichnungName())
                << "row " << r;
        }
    };
    // The work since the last look at it, held as upper bounds: a cache that
    // gets better may do less, never more. What the list shows is checked
    // against the pages themselves (askAll), so a cache that keeps a stale
    // size fails there.
    int sizesSeen = 0, passesSeen = 0;
    // Gives the count since the previous call and remembers the new total: with totals of 3 and
    // then 4 the second call returns 1. Each call therefore starts a new measuring span, and a
    // step without a call is counted in the next one.
    const auto sizesComputed = [&] {
        return m.StoredSizesComputed() - std::exchange(sizesSeen, m.StoredSizesComputed());
    };
    const auto pictureListPasses = [&] {
        return m.PictureListPasses() - std::exchange(passesSeen, m.PictureListPasses());
    };
    askAll();
    // The second round changes nothing in between, so it must be served from what the first one
    // worked out.
    askAll();
    EXPECT_LE(sizesComputed(), 3) << "one per page, none for the second look";
    EXPECT_LE(pictureListPasses(), 1) << "one for the fill";
    EXPECT_EQ(m.data(m.index(0, TPageListModel::colDrawing), Qt::DisplayRole).toString(), QStringLiteral("Zwei"));

    // A popup action: the marked page only.
    SelectRows(form, {1});
    // The answer has to be queued before the entry is triggered, because the entry asks its
    // question while it runs.
    notifier.QueueAnswer(mrYes);
    form->findChild<QAction *>(QStringLiteral("MiNotPrintable"))->trigger();
    ASSERT_FALSE(seiten[1]->Druckbar());
    askAll();
    EXPECT_LE(sizesComputed(), 1) << "the marked page";
    EXPECT_LE(pictureListPasses(), 1) << "one for the repaint";

    // The current page's properties cancelled: nothing announced, no size computed again.
    SetCurrentRow(form, 0);
    // Lives to the end of the test, but is looked at just once, right after the cancelled dialog,
    // while nothing else has been raised.
    const TChangeRecorder raised(context.Changes());
    // Returning false stands for a cancelled dialog; the page is left unchanged.
    context.Dialogs().PageProperties = [](QWidget *, TVsk6DesiSeite &) { return false; };
    form->Aendern();
    askAll();
    EXPECT_EQ(raised.Kinds.size(), 0);
    EXPECT_LE(sizesComputed(), 0);

    // Changing the current page's properties: that page, now larger.
    context.Dialogs().PageProperties = [](QWidget *, TVsk6DesiSeite &aSeite) {
        aSeite.SetSeitennummer(QStringLiteral("eine lange Seitennummer"));
        return true;
    };
    SetCurrentRow(form, 0);
    // Taken before the change so that growth can be shown afterwards; the longer page number must
    // make the saved page bigger.
    const qint64 vorher = m.data(m.index(0, TPageListModel::colStoredSize), Qt::DisplayRole).toLongLong();
    form->Aendern();
    askAll();
    EXPECT_LE(sizesComputed(), 1) << "the changed page";
    EXPECT_GT(m.data(m.index(0, TPageListModel::colStoredSize), Qt::DisplayRole).toLongLong(), vorher);

    // Filtering changes no page.
    form->EdFilter->setText(QStringLiteral("S"));
    askAll();
    EXPECT_LE(sizesComputed(), 0);
    // The picture passes were last read after the popup entry, so this span holds two events: the
    // repaint after Aendern and the fill by the filter.
    EXPECT_LE(pictureListPasses(), 2) << "the repaint after the properties and the filter's fill";

    // A page open in its window may have changed on its board: every repaint takes it again.
    ASSERT_NE(TFormDesiSeite::Execute(context, seiten[2]), nullptr);
    // Draws on the page without raising a change, so the list has no notice that its size is out
    // of date.
    AddRect(seiten[2], QStringLiteral("R2"));
    // The filter's rebuild dropped the earlier mark on row 1, so row 0 is now the one marked page.
    // With the page open in its window that makes at most two sizes to take.
    SelectRows(form, {0});
    notifier.QueueAnswer(mrYes);
    form->findChild<QAction *>(QStringLiteral("MiNotPrintable"))->trigger();
    askAll();
    EXPECT_LE(sizesComputed(), 2) << "the marked page and the page open in its window";

    // Told that anything may have changed: every page again, and the pictures.
    bilder.ItemByIndex(0)->SetPictureName(QStringLiteral("Eins neu"));
    context.Changes().Raise(TVsk6Change::Document);
    askAll();
    EXPECT_LE(sizesComputed(), 3) << "every page";
    EXPECT_EQ(m.data(m.index(1, TPageListModel::colDrawing), Qt::DisplayRole).toString(), QStringLiteral("Eins neu"));

    // A page without a window changed while another window was active (search
    // and replace, a price update): activating the list takes every page again.
    AddRect(seiten[0], QStringLiteral("R3"));
    form->SubWindow()->mdiArea()->setActiveSubWindow(form->SubWindow());
    askAll();
    EXPECT_LE(sizesComputed(), 3) << "every page";
}

// After a move the moved page is the current row and the one marked page,
// its row selected; the other marks are cleared.
void ExpectMovedPage(const TFormSeitenListe *aForm, const char *aName, int aRow) {
    // An ASSERT in a helper ends the helper and not the calling test. Here it keeps the following
    // lines from using a page, a row or a mark that is not there.
    ASSERT_TRUE(aForm->SelectedSeite());
    EXPECT_EQ(aForm->SelectedSeite()->ContainerName(), QLatin1String(aName));
    EXPECT_EQ(aForm->ListInhalt->currentIndex().row(), aRow);
    const QModelIndexList rows = aForm->ListInhalt->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1) << aName;
    EXPECT_EQ(rows.first().row(), aRow);
    ASSERT_EQ(aForm->MarkedPages().size(), 1u);
    EXPECT_EQ(aForm->MarkedPages().front(), aForm->SelectedSeite());
}

TEST_F(PageList, MovesKeepThePageCurrentAndMarkedAndClearOtherMarks) {
    AddPages({"S1", "S2", "S3", "S4", "S5"});
    TFormSeitenListe *form = Open();
    // Rows 0 and 4 are marked while row 2 is current. The button must move the current page S3,
    // and the marks on S1 and S5 must be gone afterwards.
    SelectRows(form, {0, 4});
    SetCurrentRow(form, 2);
    QTest::mouseClick(form->BtnToTop, Qt::LeftButton);
    EXPECT_EQ(ListNames(), Strs({"S3", "S1", "S2", "S4", "S5"}));
    ExpectMovedPage(form, "S3", 0);

    // A page clicked in the list, moved up twice: each "o" takes that page, shown selected.
    form->SubWindow()->show();
    // A real click at the middle of the cell, in viewport coordinates. It goes through the view's
    // own selection handling and so sets the current row and the mark together, unlike the
    // helpers.
    QTest::mouseClick(form->ListInhalt->viewport(), Qt::LeftButton, {},
                      form->ListInhalt->visualRect(form->Model().index(4, 0)).center());
    ASSERT_EQ(form->MarkedPages(), std::vector{root->Seitenliste()->DesiSeiteFromIndex(4)});
    QTest::mouseClick(form->BtnUp, Qt::LeftButton);
    EXPECT_EQ(ListNames(), Strs({"S3", "S1", "S2", "S5", "S4"}));
    ExpectMovedPage(form, "S5", 3);
    QTest::mouseClick(form->BtnUp, Qt::LeftButton);
    EXPECT_EQ(ListNames(), Strs({"S3", "S1", "S5", "S2", "S4"}));
    ExpectMovedPage(form, "S5", 2);

    QTest::mouseClick(form->BtnDown, Qt::LeftButton);
    EXPECT_EQ(ListNames(), Strs({"S3", "S1", "S2", "S5", "S4"}));
    ExpectMovedPage(form, "S5", 3);
    // S5 is still marked from the move before, but S1 is now current. S1 moves down past S2, which
    // shows that the current row decides and not the mark.
    SetCurrentRow(form, 1);
    QTest::mouseClick(form->BtnDown, Qt::LeftButton);
    EXPECT_EQ(ListNames(), Strs({"S3", "S2", "S1", "S5", "S4"}));
    ExpectMovedPage(form, "S1", 2);
    SetCurrentRow(form, 0);
    QTest::mouseClick(form->BtnDown, Qt::LeftButton);
    EXPECT_EQ(ListNames(), Strs({"S2", "S3", "S1", "S5", "S4"}));

    // "abs" asks the new index (current row + 1 shown); 10 in a list of 5 moves to the end.
    prompts.Answer = 10;
    QTest::mouseClick(form->BtnToIndex, Qt::LeftButton);
    EXPECT_EQ(prompts.Captions.first(), QStringLiteral("Neuer Index"));
    // S3 stands at index 1 here, so the prompt must offer 2: the user counts from 1, the list from
    // 0.
    EXPECT_EQ(prompts.Shown, 2);
    EXPECT_EQ(ListNames(), Strs({"S2", "S1", "S5", "S4", "S3"}));
    ExpectMovedPage(form, "S3", 4);
    // A huge number also moves to the end; a negative one to the top.
    prompts.Answer = 1e15;
    QTest::mouseClick(form->BtnToIndex, Qt::LeftButton);
    EXPECT_EQ(ListNames(), Strs({"S2", "S1", "S5", "S4", "S3"}));
    prompts.Answer = -1e15;
    QTest::mouseClick(form->BtnToIndex, Qt::LeftButton);
    EXPECT_EQ(ListNames(), Strs({"S3", "S2", "S1", "S5", "S4"}));
    // S4 is the last page and 10 lies past the end, so the target is its own place and the order
    // is kept.
    SetCurrentRow(form, 4);
    prompts.Answer = 10;
    QTest::mouseClick(form->BtnToIndex, Qt::LeftButton);
    EXPECT_EQ(ListNames(), Strs({"S3", "S2", "S1", "S5", "S4"}));
    // Cancelled: nothing moves.
    SetCurrentRow(form, 0);
    // An answer without a value stands for a cancelled prompt, which is different from any number,
    // 0 included.
    prompts.Answer.reset();
    QTest::mouseClick(form->BtnToIndex, Qt::LeftButton);
    EXPECT_EQ(ListNames(), Strs({"S3", "S2", "S1", "S5", "S4"}));
}

// A move raises the change of the pages once when the page moved and
// nothing when it already stands where it would go; so does a popup entry
// that was declined or changes no marked page.
TEST_F(PageList, MovesAndPopupEntriesRaiseOnlyWhatChanged) {
    AddPages({"S1", "S2", "S3"});
    TFormSeitenListe *form = Open();
    using F = TFormSeitenListe;
    const struct {
        const char *What;
        int Row;
        // Pointers to members let the table name a button before it is fetched from the form, with
        // form->*c.Button in the loop.
        QPushButton *F::*Button;
        bool Moves;
    } moves[] = {
        {"o on the first", 0, &F::BtnUp, false},         {"to the top on the first", 0, &F::BtnToTop, false},
        {"u on the last", 2, &F::BtnDown, false},        {"to the bottom on the last", 2, &F::BtnToBottom, false},
        {"o on the second", 1, &F::BtnUp, true},         {"u on the second", 1, &F::BtnDown, true},
        {"to the top from the second", 1, &F::BtnToTop, true}, {"to the bottom from the second", 1, &F::BtnToBottom, true},
    };
    // The moves are not undone between cases, so the names at each row change as the loop runs.
    // The cases hold all the same, because each one speaks of a position and compares the order
    // just before and just after its click.
    for (const auto &c : moves) {
        SCOPED_TRACE(c.What);
        SetCurrentRow(form, c.Row);
        const QStringList before = ListNames();
        // Created after the current row is set, so it records just what the click raises.
        const TChangeRecorder raised(context.Changes());
        QTest::mouseClick(form->*c.Button, Qt::LeftButton);
        EXPECT_EQ(ListNames() != before, c.Moves);
        if (c.Moves)
            EXPECT_EQ(raised.Count(TVsk6Change::Pages), 1);
        else
            EXPECT_EQ(raised.Kinds, QList<TVsk6ChangeKinds>());
    }

    // The last move left its page marked, and SelectRows only adds to the marks. Filling the rows
    // again first leaves row 1 as the single marked page.
    form->Filter();
    SelectRows(form, {1});
    const struct {
        const char *What;
        const char *Entry;
        int Answer;
        bool Changes;
    } entries[] = {
        {"declined", "MiNotPrintable", mrNo, false},
        {"the page is printable already", "MiPrintable", mrYes, false},
        {"done", "MiNotPrintable", mrYes, true},
    };
    // The order matters: the page is printable until the last entry, so "MiPrintable" finds
    // nothing to change although it is confirmed, and "MiNotPrintable" then does.
    for (const auto &c : entries) {
        SCOPED_TRACE(c.What);
        notifier.QueueAnswer(c.Answer);
        const TChangeRecorder raised(context.Changes());
        form->findChild<QAction *>(QLatin1String(c.Entry))->trigger();
        // Both kinds must arrive combined in one raise; two separate raises would make the list of
        // kinds longer and fail.
        EXPECT_EQ(raised.Kinds, c.Changes ? QList<TVsk6ChangeKinds>{TVsk6Change::Pages | TVsk6Change::Appearance}
                                          : QList<TVsk6ChangeKinds>());
    }
}

TEST_F(PageList, NumberingCountsOnlyTheMarkedRowsInOrder) {
    AddPages({"S1", "S2", "S3", "S4", "S5"});
    root->Seitenliste()->DesiSeiteFromIndex(0)->SetSeitennummer(QStringLiteral("alt"));
    TFormSeitenListe *form = Open();
    // Marked in the order 4, 1, 3, but numbered by row: row 1 gets S-5a, row 3 S-6a and row 4
    // S-7a. The unmarked row 2 uses up no number, and "alt" in row 0 is kept.
    SelectRows(form, {4, 1, 3});
    form->NumberPages(QStringLiteral("S-"), 5, QStringLiteral("a"), false);
    QStringList numbers;
    for (int i = 0; i < 5; ++i) numbers << root->Seitenliste()->SeitenNumerFromIndex(i);
    EXPECT_EQ(numbers, Strs({"alt", "S-5a", "", "S-6a", "S-7a"}));
    // With true as the last argument the numbers go to the supplement and not to the page number.
    // Row 3 is the second marked row, so counting from 1 gives it "2".
    form->NumberPages(QString(), 1, QString(), true);
    EXPECT_EQ(root->Seitenliste()->SeitenNummerZusatzFromIndex(3), QStringLiteral("2"));
    EXPECT_EQ(root->Seitenliste()->SeitenNummerZusatzFromIndex(0), QString());

    QString prefix, suffix;
    int start = 0;
    // Has to be set up before Execute, which does not return until the dialog is closed; the
    // answerer fills in the fields and presses OK from inside.
    TModalAnswerer<TFormDesiSeitenNummerieren> answer([](TFormDesiSeitenNummerieren &d) {
        EXPECT_EQ(d.EdStartNumber->text(), QStringLiteral("0"));
        QTest::keyClicks(d.EdPrefix, QStringLiteral("S-"));
        d.BtnOK->click();
    });
    ASSERT_TRUE(TFormDesiSeitenNummerieren::Execute(prefix, start, suffix));
    EXPECT_EQ(prefix, QStringLiteral("S-"));
    EXPECT_EQ(start, 0);
}

TEST_F(PageList, PopupEffectsAskFirstAndActOnMarkedPages) {
    AddPages({"S1", "S2", "S3"});
    TFormSeitenListe *form = Open();
    SelectRows(form, {0, 2});
    // Declined, so the marked page 0 must still be printable. This question is also the first
    // message, which is why the next one is read at index 1.
    notifier.QueueAnswer(mrNo);
    form->AssignPrintable(false);
    EXPECT_TRUE(root->Seitenliste()->DesiSeiteFromIndex(0)->Druckbar());
    notifier.QueueAnswer(mrYes);
    form->AssignSide(vsk6DesigAufkleber);
    ASSERT_EQ(notifier.Messages().size(), 2);
    EXPECT_EQ(notifier.Messages()[1].Text, QStringLiteral("Soll \"Aufkleber\" zugewiesen werden?"));
    EXPECT_EQ(root->Seitenliste()->DesiSeiteFromIndex(2)->RechtsLinks(), vsk6DesigAufkleber);
    // Row 1 is not marked and keeps the side it was created with.
    EXPECT_EQ(root->Seitenliste()->DesiSeiteFromIndex(1)->RechtsLinks(), vsk6DesigRechts);

    TStringList kapitel;
    kapitel.Add(QStringLiteral("Gleitsicht"));
    form->AssignChapters(kapitel, false);
    EXPECT_EQ(root->Seitenliste()->DesiSeiteFromIndex(2)->KapitelListe().Count(), 1);
    // Finds the pages that carry the chapter, which are the two it was just assigned to. Marks and
    // selected rows are both counted, since the pages and the view have to agree.
    form->MarkChapters(kapitel);
    EXPECT_EQ(form->MarkedPages().size(), 2u);
    EXPECT_EQ(form->ListInhalt->selectionModel()->selectedRows().size(), 2);
}

TEST_F(PageList, NewPageCancelledLeavesTheListAndNeedsTheDialog) {
    AddPages({"Seite"});
    TFormSeitenListe *form = Open();
    Tvsk6DesigerHFButtonSet buttons;
    // No page properties dialog is set yet, and a new page cannot be made without one, so the
    // button must be off.
    form->HfEnabledButtons(buttons);
    EXPECT_FALSE(buttons.Contains(hfdbNeu));

    QString gezeigt;
    bool antwort = false;
    // Holds its variables by reference: the answer can be switched to true further down without
    // setting the dialog again, and the text shows what page the dialog was given.
    context.Dialogs().PageProperties = [&](QWidget *, TVsk6DesiSeite &aSeite) {
        gezeigt = aSeite.ContainerName() + QStringLiteral(" %1x%2").arg(aSeite.DrawDrawWidth()).arg(aSeite.DrawDrawHeight());
        return antwort;
    };
    form->HfEnabledButtons(buttons);
    EXPECT_TRUE(buttons.Contains(hfdbNeu));
    // Cancelled: the list, its filter and its rows stay as they were, and nothing is raised.
    form->EdFilter->setText(QStringLiteral("x"));
    const int rows = form->Model().rowCount();
    {
        const TChangeRecorder raised(context.Changes());
        form->Neu();
        EXPECT_EQ(raised.Kinds, QList<TVsk6ChangeKinds>());
    }
    // The dialog already sees a finished page with a free name: "Seite" is taken, so the new one
    // is "Seite1".
    EXPECT_EQ(gezeigt, QStringLiteral("Seite1 20x30"));
    EXPECT_EQ(ListNames(), Strs({"Seite"}));
    EXPECT_EQ(form->EdFilter->text(), QStringLiteral("x"));
    EXPECT_EQ(form->Model().rowCount(), rows);

    form->EdFilter->clear();

    antwort = true;
    form->Neu();
    EXPECT_EQ(ListNames(), Strs({"Seite", "Seite1"}));
    // Once confirmed, the new page is not just added to the list but also opened in its own
    // window.
    EXPECT_NE(TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(context, root->Seitenliste()->DesiSeiteFromIndex(1)), nullptr);
}

TEST_F(PageList, DeletingMarkedPagesClosesTheirWindowsFirst) {
    AddPages({"S1", "S2", "S3"});
    // The pointer is valid until the confirmed Loeschen; after that the test goes by names and
    // windows alone.
    TVsk6DesiSeite *s2 = root->Seitenliste()->DesiSeiteFromIndex(1);
    AddRect(s2, QStringLiteral("R"));
    ASSERT_NE(TFormDesiSeite::Execute(context, s2), nullptr);
    TFormSeitenListe *form = Open();
    SelectRows(form, {1});
    notifier.QueueAnswer(mrNo);
    // Declined: the page and its open window must both still be there.
    form->Loeschen();
    EXPECT_EQ(ListNames().size(), 3);
    EXPECT_NE(TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(context, s2), nullptr);

    SelectRows(form, {1});
    notifier.QueueAnswer(mrYes);
    form->Loeschen();
    EXPECT_EQ(notifier.Messages().back().Text, QStringLiteral("Sollen die markierten Seiten gelöscht werden?"));
    EXPECT_EQ(ListNames(), Strs({"S1", "S3"}));
    // Closed windows are destroyed later, so the pending deletes have to run before the windows
    // are counted. The one left over is the list itself.
    ProcessDeletes();
    EXPECT_TRUE(MdiWindows<TFormDesiSeite>(context).isEmpty());
    EXPECT_EQ(main->Area.subWindowList().size(), 1);
}

TEST_F(PageList, CopiedPagesArePastedWithFreshNames) {
    AddPages({"S1", "S2"});
    root->Seitenliste()->DesiSeiteFromIndex(1)->SetSeitennummer(QStringLiteral("7"));
    TFormSeitenListe *form = Open();
    SelectRows(form, {1});
    SetCurrentRow(form, 1);
    form->SaveToClipBoard();
    Tvsk6DesigerHFButtonSet buttons;
    form->HfEnabledButtons(buttons);
    EXPECT_TRUE(buttons.Contains(hfdbPaste));
    EXPECT_TRUE(buttons.Contains(hfdbcopy));
    // With this filter the pasted page might not be shown. Pasting must therefore empty the
    // filter, so that all three rows are visible.
    form->EdFilter->setText(QStringLiteral("S1"));
    form->LoadFromClipBoard();
    EXPECT_EQ(form->EdFilter->text(), QString());
    ASSERT_EQ(ListNames().size(), 3);
    // The name S2 is taken, so the copy has to get another one, while its page number "7" comes
    // along unchanged.
    EXPECT_NE(ListNames()[2], QStringLiteral("S2"));
    EXPECT_EQ(root->Seitenliste()->SeitenNumerFromIndex(2), QStringLiteral("7"));
    EXPECT_EQ(Names(form).size(), 3);
}

TEST_F(PageList, ColumnLayoutIsStoredAndLoaded) {
    AddPages({"S1"});
    TFormSeitenListe *form = Open();
    QHeaderView *header = form->ListInhalt->horizontalHeader();
    // moveSection takes visual positions. No column has been moved yet, so the logical number of
    // the name column is also its place.
    header->moveSection(TPageListModel::colName, 0);
    header->resizeSection(TPageListModel::colName, 222);
    form->SubWindow()->close();
    // The old window must really be gone, otherwise Open would hand it back and the stored layout
    // would never be read.
    ProcessDeletes();
    EXPECT_EQ(TFormSeitenListe::Instance(context), nullptr);
    const QString stored = context.DesiIni().ReadValue(QStringLiteral("positions\\listheader\\"), QStringLiteral("Seitenliste1"));
    // Each part is the column number counted from 1 and the width, in the order shown on screen.
    // The name column has the logical index 6, so it comes first as 7:222, followed by the
    // untouched columns 1 and 2.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("7:222;1:70;2:50;"))) << stored.toStdString();

    form = Open();
    header = form->ListInhalt->horizontalHeader();
    EXPECT_EQ(header->logicalIndex(0), TPageListModel::colName);
    EXPECT_EQ(header->sectionSize(TPageListModel::colName), 222);
    // Unreadable parts are skipped.
    context.DesiIni().WriteValue(QStringLiteral("positions\\listheader\\"), QStringLiteral("Seitenliste1"),
                                 QStringLiteral("x;99:10;3:abc;2:60"));
    form->SubWindow()->close();
    ProcessDeletes();
}

TEST_F(PageList, OpensInsideTheAreaWideEnoughForItsButtonsAndFirstColumns) {
    main->Area.resize(900, 650);
    main->Area.show();
    TFormSeitenListe *form = Open();
    ASSERT_NE(form->SubWindow(), nullptr);
    EXPECT_EQ(WindowFitFaults(*form->SubWindow()), QStringList());
    for (QPushButton *b : {form->BtnInsertPagesAuto, form->BtnMarkChapters})
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    // The columns up to "Druckbar" show without scrolling.
    const QHeaderView *header = form->ListInhalt->horizontalHeader();
    // Position plus width gives the right edge of the column within the viewport; it may touch the
    // viewport's edge but not pass it.
    EXPECT_LE(header->sectionViewportPosition(5) + header->sectionSize(5), form->ListInhalt->viewport()->width());
}

// The button bar at every width the list takes: tiled narrow beside others,
// at the width it opens with, maximized. Every button, the filter and its
// label show whole inside the window, none over another or over the list.
TEST_F(PageList, ButtonBarShowsEveryControlApartAtEveryWidth) {
    // Wider than the largest fixed width in the loop, so that the area does not limit the window
    // and maximizing gives one more, larger width.
    main->Area.resize(1600, 1000);
    main->Area.show();
    TFormSeitenListe *form = Open();
    QMdiSubWindow *sub = form->SubWindow();
    ASSERT_NE(sub, nullptr);
    const QList<QWidget *> controls = {form->BtnUp,        form->BtnDown,           form->BtnToIndex,
                                       form->BtnToTop,     form->BtnToBottom,       form->BtnInsertPagesAuto,
                                       form->BtnMarkChapters, form->LabFilter, form->EdFilter};
    // 0: the narrowest the window can be made; -1: maximized.
    for (const int width : {0, 380, 520, 640, 775, 1000, -1}) {
        SCOPED_TRACE(width);
        if (width < 0) {
            sub->showMaximized();
        } else {
            // Leaves the maximized state before the size is set, so that the given size takes
            // effect.
            sub->showNormal();
            // A width of 0 is raised to the window's minimum, which depends on fonts and style;
            // that is why the exact width is checked below just for values above 0.
            sub->resize(std::max(width, sub->minimumSizeHint().width()), 560);
        }
        // The layout follows the new size through events, so the positions are right only after
        // these have run.
        QCoreApplication::processEvents();
        if (width < 0) { EXPECT_EQ(sub->width(), main->Area.viewport()->width()); }
        if (width > 0) { EXPECT_EQ(sub->width(), width); }
        // Everything is mapped into the form's coordinates, as the controls may sit in different
        // parents and could not be compared otherwise.
        const QRect list(form->ListInhalt->mapTo(form, QPoint(0, 0)), form->ListInhalt->size());
        for (QWidget *control : controls) {
            const QRect rect(control->mapTo(form, QPoint(0, 0)), control->size());
            EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
            EXPECT_TRUE(form->rect().contains(rect)) << control->objectName().toStdString();
            // QRect::bottom() is the last row inside the rectangle, so a control from 0 with a
            // height of 30 ends at 29 and a list starting at 30 passes. One shared pixel row
            // fails.
            EXPECT_GT(list.top(), rect.bottom()) << control->objectName().toStdString();
        }
        EXPECT_EQ(OverlappingControls(*form), QStringList());
        EXPECT_EQ(CutCaptions(*form), QStringList());
    }
    sub->showNormal();
}

TEST_F(PageList, PagesInsertedAutomaticallyAreAnnouncedToTheOtherViews) {
    AddPage(QStringLiteral("A"));
    int added = 0;
    // Stands in for the dialog: it adds as many pages as the variable says at the time of the
    // click and reports whether there were any. It raises nothing itself, so the announcement has
    // to come from the list window.
    context.Dialogs().InsertPagesAutomatically = [&](QWidget *) {
        for (int i = 0; i < added; ++i) AddPage(QStringLiteral("neu"));
        return added > 0;
    };
    TFormSeitenListe *form = TFormSeitenListe::Execute(context);
    ASSERT_NE(form, nullptr);
    const TChangeRecorder raised(context.Changes());
    // Cancelled or nothing inserted: nothing to announce.
    form->BtnInsertPagesAuto->click();
    EXPECT_EQ(raised.Count(TVsk6Change::Pages), 0);
    added = 2;
    form->BtnInsertPagesAuto->click();
    // Two pages were inserted, yet they are announced together in one change.
    EXPECT_EQ(raised.Count(TVsk6Change::Pages), 1);
    EXPECT_EQ(form->SeitenGefiltert().size(), 3u);
}

// Notes typed in a page's window show in the list's "Notiz" cell at once,
// with the page's stored size taken again; no board is drawn anew for it.
TEST_F(PageList, NotesTypedInAPageWindowShowInTheNotesColumn) {
    AddPages({"S1", "S2"});
    TVsk6DesiSeite *seite = root->Seitenliste()->DesiSeiteFromIndex(1);
    TFormSeitenListe *form = Open();
    TFormDesiSeite *page = TFormDesiSeite::Execute(context, seite);
    ASSERT_NE(page, nullptr);
    const TPageListModel &m = form->Model();
    const QModelIndex notes = m.index(1, TPageListModel::colNotes);
    const QModelIndex size = m.index(1, TPageListModel::colStoredSize);
    const qint64 sizeBefore = m.data(size, Qt::DisplayRole).toLongLong();
    const int redraws = page->PMXDesignBoard1->Model().RefreshCacheBmpCount();
    // Set up after both windows are open, so that signals from opening them do not count as news
    // of the note.
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

    QTest::keyClicks(page->MemoNotiz, QStringLiteral("Neue Notiz"));
    // The update may be waiting in the event queue, so it is given the chance to run before the
    // cells are read.
    QCoreApplication::processEvents();

    // dataChanged names the top left and bottom right cells, both included. The model may report a
    // larger block than the one cell, so the test asks whether the block contains it.
    const auto covers = [](const QList<QVariant> &aSignal, const QModelIndex &aCell) {
        const auto from = aSignal[0].value<QModelIndex>(), to = aSignal[1].value<QModelIndex>();
        return from.row() <= aCell.row() && aCell.row() <= to.row() && from.column() <= aCell.column() &&
               aCell.column() <= to.column();
    };
    EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const auto &aSignal) { return covers(aSignal, notes); }))
        << "the view is told that the cell changed";
    EXPECT_EQ(m.data(notes, Qt::DisplayRole).toString(), QStringLiteral("Neue Notiz"));
    // The size must have been saved anew as well: the ten typed characters make the page larger
    // than before.
    EXPECT_GT(m.data(size, Qt::DisplayRole).toLongLong(), sizeBefore);
    EXPECT_EQ(page->PMXDesignBoard1->Model().RefreshCacheBmpCount(), redraws);
}

} // namespace
