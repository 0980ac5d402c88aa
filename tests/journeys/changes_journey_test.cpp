// One user action, one delivery: with the example document (and two pages
// more), each action a user takes reaches the views in one delivery of the
// change notification, and no board is drawn again unless what it shows
// changed. And what the panels and the property window show after the
// changes that used to leave them behind.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/dialogs/colordialogs.h"
#include "app/dialogs/pagepropertydialogs.h"
#include "app/dialogs/picturewindows.h"
#include "app/dialogs/pricedialogs.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/pages/pagewindow.h"
#include "app/pages/templatewindows.h"
#include "app/print/printtestutil.h" // the PDF printer and the PDF reading
#include "app/shell/propertypanels.h"
#include "board/widgets/designboard.h"
#include "board/widgets/propertywindow.h"
#include "designer/colors.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/variables.h"
#include "foundation/color.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/container.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"
#include "support/changerecorder.h"
#include "support/modalanswerer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>

namespace {

class ChangesJourney : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        file = CopyExample(VskExamples::kDocumentFile);
        StartWithDocument(file);
    }

    template <class T> T *Find(const char *aName) const { return NamedChild<T>(*window, QLatin1String(aName)); }
    // The window open once of class L, brought forward by its button.
    template <class L> L *FindIn(const char *aButton) {
        Click(aButton);
        return L::Instance(*context);
    }
    TFormPMXProperties *Properties() const { return Find<TFormPMXProperties>("PMXProperties"); }
    // The property window's value of the field ("" without that line).
    QString Line(const QString &aField) const {
        const QListWidget *lines = Properties()->LbProperties;
        for (int i = 0; i < lines->count(); ++i)
            if (lines->item(i)->text().section(QLatin1Char('\t'), 0, 0) == aField)
                return lines->item(i)->text().section(QLatin1Char('\t'), 1);
        return QString();
    }
    QString Text(const char *aControl) const {
        if (auto *box = window->findChild<QComboBox *>(QLatin1String(aControl))) return box->currentText();
        return Find<QLineEdit>(aControl)->text();
    }
    // The tab of the window with that caption clicked, as a user switches windows.
    void ClickTab(const QString &aCaption) {
        auto *tabs = Find<QTabBar>("TabFensterliste");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == aCaption) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "no tab " << aCaption.toStdString();
    }
    QTableView *PageList() const { return Find<QTableView>("ListInhalt"); }
    TFormDesiSeite *ActivePage() const { return qobject_cast<TFormDesiSeite *>(ActiveBoardWindow()); }
    // The active window when it shows a board (a page, template or object group).
    TVsk6ContainerWindow *ActiveBoardWindow() const {
        QMdiSubWindow *sub = window->MdiArea()->currentSubWindow();
        return sub ? qobject_cast<TVsk6ContainerWindow *>(sub->widget()) : nullptr;
    }
    // The open boards (of pages, templates and object groups) with how often
    // each has drawn its picture.
    std::map<const TPmxDesignBoardModel *, int> Drawn() const {
        std::map<const TPmxDesignBoardModel *, int> drawn;
        for (QMdiSubWindow *sub : window->MdiArea()->subWindowList())
            if (auto *form = qobject_cast<TVsk6ContainerWindow *>(sub->widget()))
                drawn[&form->PMXDesignBoard1->Model()] = form->PMXDesignBoard1->Model().RefreshCacheBmpCount();
        return drawn;
    }
    // What an action leaves to the event loop runs before it is measured: the
    // posted calls, the deferred deletes of closed windows, the paints.
    static void Drain() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    static void ClickRow(QTableView *aList, int aRow) {
        QTest::mouseClick(aList->viewport(), Qt::LeftButton, {},
                          aList->visualRect(aList->model()->index(aRow, 0)).center());
    }

    QString file;
};

// What one action gave: the deliveries, and the redraws of the board of the
// window active afterwards and of every other open board (a board made by
// the action counts from when it was made with its first, empty picture).
struct TGiven {
    int Deliveries = 0;
    int Active = 0;
    std::vector<int> Others;
    // What the deliveries carried.
    TVsk6ChangeKinds Kinds;
};

// One user action, after what prepares it: the deliveries it should give,
// the redraws of the board then active and of each other open board. The
// page list and the color list are windows without a board: then only the
// other boards count. An action that only looks (opens, switches, selects)
// changes nothing of the document: it raises no kind but Selection and Windows.
struct TAction {
    const char *What;
    std::function<void()> Prepare, Act;
    int Deliveries, Active, Others;
    bool Edits = true;
};

class ActionJourney : public ChangesJourney {
protected:
    void SetUp() override {
        ChangesJourney::SetUp();
        // The example's two pages and two more, so that four page windows can be open.
        for (const char *name : {"Seite 3", "Seite 4"})
            context->Root().Seitenliste()->SeiteEinfuegen(QLatin1String(name));
        context->Changes().Raise(TVsk6Change::Pages);
        madeDrawn = TPMXDesignBoard().Model().RefreshCacheBmpCount();
    }

    TGiven Measure(const TAction &aAction) {
        if (aAction.Prepare) aAction.Prepare();
        Drain();
        const auto before = Drawn();
        const int deliveries = context->Changes().Deliveries();
        const TChangeRecorder raised(context->Changes());
        aAction.Act();
        Drain();
        TGiven given{context->Changes().Deliveries() - deliveries, 0, {}, {}};
        for (const TVsk6ChangeKinds kinds : raised.Kinds) given.Kinds |= kinds;
        const TVsk6ContainerWindow *active = ActiveBoardWindow();
        for (const auto &[board, drawn] : Drawn()) {
            const int redrawn = drawn - (before.contains(board) ? before.at(board) : madeDrawn);
            if (active && board == &active->PMXDesignBoard1->Model())
                given.Active = redrawn;
            else
                given.Others.push_back(redrawn);
        }
        return given;
    }
    void Expect(const TAction &aAction, const TGiven &aGiven) {
        SCOPED_TRACE(aAction.What);
        EXPECT_EQ(aGiven.Deliveries, aAction.Deliveries);
        EXPECT_EQ(aGiven.Active, aAction.Active);
        for (const int redrawn : aGiven.Others) EXPECT_EQ(redrawn, aAction.Others);
        if (!aAction.Edits) { EXPECT_EQ(aGiven.Kinds & ~(TVsk6Change::Selection | TVsk6Change::Windows), {}); }
    }

    void ClickRow(int aRow) { ChangesJourney::ClickRow(PageList(), aRow); }
    // The panel's field typed anew, as a user types.
    void TypeInto(const char *aEdit, const QString &aText) {
        auto *edit = Find<QLineEdit>(aEdit);
        edit->selectAll();
        QTest::keyClicks(edit, aText);
    }
    using ChangesJourney::ClickRow;
    void DoubleClickRow(int aRow) {
        QTest::mouseDClick(PageList()->viewport(), Qt::LeftButton, {},
                           PageList()->visualRect(PageList()->model()->index(aRow, 0)).center());
    }
    // "Inhalt" and a click on the page's row: the double click opens it.
    TAction OpenPage(const char *aWhat, int aRow) {
        return {aWhat,
                [this, aRow] {
                    Click("SbInhalt");
                    ClickRow(aRow);
                },
                [this, aRow] {
                    DoubleClickRow(aRow);
                    captions << ActivePage()->windowTitle();
                },
                1, 1, 0, false};
    }
    TAction SwitchTo(const char *aWhat, int aPage) {
        return {aWhat, nullptr, [this, aPage] { ClickTab(captions.at(aPage)); }, 1, 0, 0, false};
    }
    // A click on the tab of the active page window's own tabs ("Notiz", ...).
    void ClickPageTab(const QString &aText) {
        QTabBar *tabs = ActivePage()->PageControl->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).startsWith(aText)) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "no tab " << aText.toStdString();
    }
    // The tool button clicked and the dialog it opens answered with OK, after aFill.
    template <class D> void ClickAnswered(const char *aButton, std::function<void(D &)> aFill = {}) {
        TModalAnswerer<D> answer([&](D &d) {
            if (aFill) aFill(d);
            d.BtnOK->click();
        });
        Click(aButton);
        EXPECT_TRUE(answer.Shown()) << aButton;
    }
    // The tool button clicked and its question answered with Yes.
    void ClickConfirmed(const char *aButton) {
        notifier.QueueAnswer(mrYes);
        Click(aButton);
    }
    // The list window of page templates or object groups, brought forward by its button.
    template <class L> QTableView *EntryList(const char *aButton) {
        Click(aButton);
        L *list = L::Instance(*context);
        return list ? list->ListEntries : nullptr;
    }
    // The editor of the list's first entry opened from its list, and the item clicked on its board.
    template <class L> void EditFirstEntry(const char *aButton, const QString &aItem) {
        JourneyTest::DoubleClickRow(EntryList<L>(aButton), 0);
        TVsk6ContainerWindow *editor = ActiveBoardWindow();
        ASSERT_TRUE(editor);
        ClickItem(*editor, aItem);
    }
    // A click on the close box in the frame of the active window.
    void ClickCloseBox() {
        QMdiSubWindow *sub = window->MdiArea()->currentSubWindow();
        ASSERT_TRUE(sub);
        // The title bar as the sub-window lays it out.
        QStyleOptionTitleBar option;
        option.initFrom(sub);
        option.subControls = QStyle::SC_All;
        option.titleBarFlags = sub->windowFlags();
        option.titleBarState = sub->windowState() | Qt::WindowActive;
        const QStyle *style = sub->style();
        const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &option, sub) ? 0 : 4;
        option.rect =
            QRect(border, border, sub->width() - 2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
        const QRect box = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, sub);
        ASSERT_FALSE(box.isEmpty());
        // The box is pressed where the mouse hovers; a move to where the
        // cursor already is sends no event, so it comes from elsewhere.
        QTest::mouseMove(sub, sub->rect().center());
        QTest::mouseMove(sub, box.center());
        QTest::mouseClick(sub, Qt::LeftButton, {}, box.center());
    }

    int madeDrawn = 0;
    QStringList captions; // of the page windows, as they opened
};

} // namespace

TEST_F(ActionJourney, EachActionReachesTheViewsOnceAndDrawsOnlyWhatChanged) {
    const TAction actions[] = {
        {"Inhalt: the page list opens", nullptr, [&] { Click("SbInhalt"); }, 1, 0, 0, false},
        {"a click on a page's row", nullptr, [&] { ClickRow(0); }, 1, 0, 0, false},
        OpenPage("a double click on it: the page opens, drawn once", 0),
        {"a click on an item", nullptr, [&] { ClickItem(*ActivePage(), QStringLiteral("PreisSph00")); }, 1, 0, 0,
         false},
        {"a click on the same item", nullptr, [&] { ClickItem(*ActivePage(), QStringLiteral("PreisSph00")); }, 1, 0,
         0, false},
        OpenPage("the second page opens", 1),
        SwitchTo("two pages open: switching to the first", 0),
        SwitchTo("two pages open: switching to the second", 1),
        OpenPage("the third page opens", 2),
        OpenPage("the fourth page opens", 3),
        SwitchTo("four pages open: switching to the first", 0),
        SwitchTo("four pages open: switching to the third", 2),
        SwitchTo("four pages open: switching back to the first", 0),
        {"the page window's own tab: Notiz", nullptr, [&] { ClickPageTab(QStringLiteral("Notiz")); }, 1, 0, 0,
         false},
        {"the page window's own tab: back to the board", nullptr,
         [&] { ClickPageTab(QStringLiteral("Designerseite")); }, 1, 0, 0, false},
        {"a panel edit: the left side", nullptr, [&] { TypeInto("EdHorizontal", QStringLiteral("3")); }, 1, 1, 0},
        // What changes no item raises no change and draws nothing: the price
        // item sizes its width itself.
        {"a panel edit the item refuses: B of the price item", nullptr,
         [&] { TypeInto("EdBreite", QStringLiteral("3")); }, 1, 0, 0, false},
        {"Shift+right on the price item, whose width follows its text", nullptr,
         [&] { QTest::keyClick(ActivePage()->PMXDesignBoard1, Qt::Key_Right, Qt::ShiftModifier); }, 0, 0, 0,
         false},
        {"a board command: align left, the price item alone", nullptr, [&] { Click("SbAjustLeft"); }, 1, 0, 0,
         false},
        {"a board command: FIX", nullptr, [&] { Click("SbFix"); }, 1, 1, 0},
        {"a board command: align left, everything selected", [&] { Click("SbMarkier"); },
         [&] { Click("SbAjustLeft"); }, 1, 1, 0},
        {"Rück with nothing left to undo",
         [&] {
             while (!ActivePage()->PMXDesignBoard1->Model().UndoList().IsEmpty()) Click("SbRueck");
         },
         [&] { Click("SbRueck"); }, 0, 0, 0, false},
        {"a menu dialog, OK: Preislistenvorgaben", nullptr,
         [&] {
             TModalAnswerer<TFormDesiPreislistenvorgabenDialog> answer([](TFormDesiPreislistenvorgabenDialog &d) {
                 d.EdNachkommastellen->SetValue(3);
                 d.BtnOK->click();
             });
             Action("MiPreislistenvorgaben")->trigger();
         },
         1, 1, 1},
        {"a menu dialog, Cancel: Preislistenvorgaben", nullptr,
         [&] {
             TModalAnswerer<TFormDesiPreislistenvorgabenDialog> answer(
                 [](TFormDesiPreislistenvorgabenDialog &d) { d.BtnCancel->click(); });
             Action("MiPreislistenvorgaben")->trigger();
         },
         0, 0, 0, false},
        {"Preise aktualisieren", nullptr, [&] { Click("SbPreiseAktualisieren"); }, 1, 1, 1},
        {"SF6 import", nullptr, [&] { Choose(Action("MiImportSf6Datei"), CopyExample(VskExamples::kCatalogueFile)); },
         1, 1, 1},
        {"page list Neu, OK: the new page opens, drawn once", [&] { Click("SbInhalt"); },
         [&] {
             TModalAnswerer<TFormSeitenEigenschaften> answer([](TFormSeitenEigenschaften &d) { d.BtnOK->click(); });
             Click("SbNeu");
         },
         1, 1, 0},
        {"color list Neu, OK", [&] { Click("SbFarb"); },
         [&] {
             TModalAnswerer<TFormFarbeigenschaften> answer([](TFormFarbeigenschaften &d) { d.BtnOK->click(); });
             Click("SbNeu");
         },
         1, 0, 0},
        {"the close box: the active page window closes", [&] { ClickTab(captions.at(0)); },
         [&] { ClickCloseBox(); }, 1, 0, 0, false},
        {"Ctrl+F4: the active page window closes",
         [&] {
             ClickTab(captions.at(1));
             ClickItem(*ActivePage(), QStringLiteral("Titel"));
         },
         [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier); }, 1, 0, 0, false},
        {"Laden without saving: every window closes", nullptr,
         [&] {
             prompts.YesNoCancelAnswers = {int(mrNo)};
             Choose(Action("MiLaden"), file);
         },
         1, 0, 0},
    };
    for (const TAction &action : actions) Expect(action, Measure(action));
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(Messages(), QStringList());
}

// The commands of "Bearbeiten" on the active page's selection.
TEST_F(ActionJourney, EditMenuCommandsOnTheBoardReachTheViewsOnce) {
    // Everything selected, and "Bearbeiten" opened, which enables the entries that fit.
    const auto selectAll = [&] {
        Click("SbMarkier");
        Q_EMIT Find<QMenu>("MiBearbeiten")->aboutToShow();
    };
    const TAction actions[] = {
        OpenPage("the first page opens", 0),
        {"Gruppieren", selectAll, [&] { Action("MiGruppieren")->trigger(); }, 1, 1, 0},
        {"Gruppierung entfernen", selectAll, [&] { Action("MiGruppierungEntfernen")->trigger(); }, 1, 1, 0},
        {"Leertexte füllen, no text empty: draws nothing", nullptr,
         [&] { Action("MiLeertexteFuellen")->trigger(); }, 1, 0, 0, false},
        {"Leertexte füllen, the title emptied",
         [&] {
             TPmxContainer &page = *ActivePage()->PMXDesignBoard1->Model().PmxContainer();
             jx_cast<TPmxDIText>(page.DrawItemByName(QStringLiteral("Titel")))->Settext(QString());
         },
         [&] { Action("MiLeertexteFuellen")->trigger(); }, 1, 1, 0},
    };
    // A command that raises nothing leaves the views behind: it fails here.
    for (const TAction &action : actions) Expect(action, Measure(action));
    EXPECT_EQ(Messages(), QStringList());
}

// The commands of the list windows and the editors of templates and object
// groups, answered with OK or Yes, and the page list's moves: one delivery
// each; only the board that shows what changed is drawn. The one page open
// shows none of what they change.
TEST_F(ActionJourney, ListAndEditorCommandsReachTheViewsOnceAndDrawOnlyWhatShowsTheirChange) {
    using Template = TFormSeitenvorlagenListe;
    using Group = TFormDesiObjektGruppenListe;
    const auto pageList = [&](int aRow) {
        return [this, aRow] {
            Click("SbInhalt");
            ClickRow(aRow);
        };
    };
    const auto selectRow = [&](const char *aButton, const char *aList, int aRow) {
        return [this, aButton, aList, aRow] {
            Click(aButton);
            ClickRow(Find<QTableView>(aList), aRow);
        };
    };
    const auto inList = [&](auto aEntryList, int aRow) {
        return [aEntryList, aRow] { ClickRow(aEntryList(), aRow); };
    };
    const auto templates = [this] { return EntryList<Template>("SbVorl"); };
    const auto groups = [this] { return EntryList<Group>("SbObjekt"); };
    const auto deleteOnBoard = [this] { QTest::keyClick(ActiveBoardWindow()->PMXDesignBoard1, Qt::Key_Delete); };
    const auto notPrintable = [this] {
        notifier.QueueAnswer(mrYes);
        Find<QAction>("MiNotPrintable")->trigger();
    };
    const TAction actions[] = {
        OpenPage("Seite 3 opens", 2),
        // The popup's entries name the marked pages: only an open one is drawn.
        {"page list popup Nicht druckbar zuweisen, Ja: a page not open", pageList(3), notPrintable, 1, 0, 0},
        {"page list popup Nicht druckbar zuweisen, Ja: the open page", pageList(2), notPrintable, 1, 0, 1},
        {"page list Ändern, OK", pageList(3), [&] { ClickAnswered<TFormSeitenEigenschaften>("SbAendern"); }, 1, 0,
         0},
        {"page list o", pageList(3), [&] { Find<QPushButton>("BtnUp")->click(); }, 1, 0, 0},
        {"page list u", pageList(0), [&] { Find<QPushButton>("BtnDown")->click(); }, 1, 0, 0},
        {"page list abs", pageList(0),
         [&] {
             prompts.Numbers = {3};
             Find<QPushButton>("BtnToIndex")->click();
         },
         1, 0, 0},
        {"page list to the top", pageList(3), [&] { Find<QPushButton>("BtnToTop")->click(); }, 1, 0, 0},
        {"page list to the bottom", pageList(0), [&] { Find<QPushButton>("BtnToBottom")->click(); }, 1, 0, 0},
        {"page list Löschen, Ja: a page not open", pageList(3), [&] { ClickConfirmed("SbLoeschen"); }, 1, 0, 0},
        {"group list Neu, OK: its editor opens, drawn once", [&] { Click("SbObjekt"); },
         [&] { ClickAnswered<TFormDesiObjektGruppeEigenschaften>("SbNeu"); }, 1, 1, 0},
        {"group list Ändern, OK", inList(groups, 0),
         [&] { ClickAnswered<TFormDesiObjektGruppeEigenschaften>("SbAendern"); }, 1, 0, 0},
        {"group list Löschen, Ja: the unused group and its editor go",
         [&] { FindIn<Group>("SbObjekt")->BtnMarkUnused->click(); }, [&] { ClickConfirmed("SbLoeschen"); }, 1, 0, 0},
        {"the group editor: an item deleted", [&] { EditFirstEntry<Group>("SbObjekt", QStringLiteral("Firma")); },
         deleteOnBoard, 1, 1, 0},
        {"template list Neu, OK: its editor opens, drawn once", [&] { Click("SbVorl"); },
         [&] { ClickAnswered<TFormSeitenvorlageEigenschaften>("SbNeu"); }, 1, 1, 0},
        {"template list Ändern, OK", inList(templates, 0),
         [&] { ClickAnswered<TFormSeitenvorlageEigenschaften>("SbAendern"); }, 1, 0, 0},
        {"template list Löschen, Ja: the unused template and its editor go",
         [&] { FindIn<Template>("SbVorl")->BtnMarkUnused->click(); }, [&] { ClickConfirmed("SbLoeschen"); }, 1, 0, 0},
        {"the template editor: an item deleted",
         [&] { EditFirstEntry<Template>("SbVorl", QStringLiteral("Fuss")); }, deleteOnBoard, 1, 1, 0},
        {"color list Neu, OK", [&] { Click("SbFarb"); }, [&] { ClickAnswered<TFormFarbeigenschaften>("SbNeu"); }, 1,
         0, 0},
        {"color list Ändern, OK: a color no open board shows", selectRow("SbFarb", "ListFarben", 0),
         [&] {
             ClickAnswered<TFormFarbeigenschaften>("SbAendern",
                                                   [](TFormFarbeigenschaften &d) { d.TakeColor(0x0000FF); });
         },
         1, 0, 0},
        {"color list Löschen, Ja", selectRow("SbFarb", "ListFarben", 1), [&] { ClickConfirmed("SbLoeschen"); }, 1,
         0, 0},
        {"variable list Neu, OK", [&] { Click("SbVari"); },
         [&] { ClickAnswered<TFormVariablenEigenschaften>("SbNeu"); }, 1, 0, 0},
        {"variable list Ändern, OK: a variable no open board shows", selectRow("SbVari", "ListVariablen", 0),
         [&] {
             ClickAnswered<TFormVariablenEigenschaften>(
                 "SbAendern", [](TFormVariablenEigenschaften &d) { d.EdWert->setText(QStringLiteral("neu")); });
         },
         1, 0, 0},
        {"variable list Löschen, Ja", selectRow("SbVari", "ListVariablen", 1), [&] { ClickConfirmed("SbLoeschen"); },
         1, 0, 0},
        {"alle schliessen: every window closes", nullptr, [&] { Action("MiAlleSchliessen")->trigger(); }, 1, 0, 0,
         false},
        {"Notizen auf allen Seiten löschen, Ja, with two windows open: both close",
         [&] {
             JourneyTest::OpenPage(0);
             JourneyTest::OpenPage(1);
             ASSERT_EQ(Drawn().size(), 2u);
         },
         [&] {
             notifier.QueueAnswer(mrYes);
             Action("MiNotizenAufAllenSeitenLoeschen")->trigger();
         },
         1, 0, 0},
    };
    for (const TAction &action : actions) Expect(action, Measure(action));
    EXPECT_TRUE(Drawn().empty());
    // Each question once, and nothing else.
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Soll \"nicht Druckbar\" zugewiesen werden?"),
                                       QStringLiteral("Soll \"nicht Druckbar\" zugewiesen werden?"),
                                       QStringLiteral("Sollen die markierten Seiten gelöscht werden?"),
                                       QStringLiteral("Sollen die markierten Objekte gelöscht werden?"),
                                       QStringLiteral("Sollen die markierten Seitenvorlagen gelöscht werden?"),
                                       QStringLiteral("Soll die Farbe \"Farbe\" wirklich gelöscht werden?"),
                                       QStringLiteral("Möchten Sie die Variable wirklich entfernen?"),
                                       QStringLiteral("Sollen die Notizen auf allen Seiten gelöscht werden?\r\n\r\n"
                                                      "Achtung: Dabei werden alle Fenster geschlossen.")}));
}


namespace {

// The first page open with a rectangle added, whose fill color the property
// window reads from the item, and its title selected: what the panels and
// the property window show of it, against what they show when the item is
// selected afresh.
class StaleViewJourney : public ChangesJourney {
protected:
    StaleViewJourney() : printer(Path(QStringLiteral("drucker.pdf"))) { printTarget = &printer; }
    void SetUp() override {
        ChangesJourney::SetUp();
        TVsk6DesiSeite &seite = *context->Root().Seitenliste()->DesiSeiteFromIndex(0);
        auto rectangle = std::make_unique<TPmxDIRectangle>();
        for (auto [position, value] : {std::pair{&TPmxDrawItem::Left, 12.0}, std::pair{&TPmxDrawItem::Top, 10.0},
                                       std::pair{&TPmxDrawItem::Width, 3.0}, std::pair{&TPmxDrawItem::Height, 2.0}})
            (rectangle.get()->*position)().SetSimpleValue(value);
        seite.AddDrawItemX(std::move(rectangle), QStringLiteral("Kasten"));
        context->Root().Farbenliste()->FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(0x0000FF);
        context->Changes().Raise(TVsk6Change::Colors | TVsk6Change::Pages);
        page = OpenPage(0);
        ASSERT_TRUE(page);
        ClickItem(*page, QStringLiteral("Titel"));
    }
    // The values the property window shows of the item, selected afresh.
    QString LineAfresh(const QString &aItem, const QString &aField) {
        ClickItem(*page, aItem == QStringLiteral("Titel") ? QStringLiteral("Zeile1") : QStringLiteral("Titel"));
        ClickItem(*page, aItem);
        return Line(aField);
    }

    // The page window made the active one and printed with "Drucken": the text of its sheet.
    QString Printed(TFormDesiSeite &aPage) {
        for (QMdiSubWindow *sub : window->MdiArea()->subWindowList())
            if (sub->widget() == &aPage) window->MdiArea()->setActiveSubWindow(sub);
        Click("SbDrucken");
        const QStringList sheets = PageTexts(Path(QStringLiteral("drucker.pdf")));
        return sheets.size() == 1 ? sheets[0] : QString();
    }

    TFormDesiSeite *page = nullptr;
    TTestPrintOutput printer;
};

} // namespace

// What a page shows, changed in the window of its own: the template and the
// object group in their editors, a color, a variable and a picture in their
// lists. The example's first page shows the template "Standardseite" (which
// shows the group "Kopfzeile") and the color "Firmenblau"; the second shows
// the group directly, the picture "Logo" and the variable "Stand"; a third,
// empty page shows none of it. The group shows the variable "Ort" in a data
// field, the template "Saison". Each open page that shows what changed is
// drawn once and shows the change; the others are not drawn. A data field
// shows the variable's new value on the screen and in the print.
TEST_F(StaleViewJourney, APageRedrawsOnceWhenWhatItShowsChangedInAnotherWindow) {
    TVsk6DesignerBaseObject &root = context->Root();
    root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Leer"));
    // A text showing a new variable through its data field, in the container of that name.
    const auto dataField = [&](TPmxContainer &aContainer, const QString &aVariable, double aLeft, double aTop) {
        TVsk6DesignerVariable *variable = root.VariablenListe()->NeueVariable();
        variable->SetVarName(aVariable);
        variable->SetWert(aVariable + QStringLiteral(" alt"));
        auto text = std::make_unique<TPmxDIText>();
        TPmxDIText *item = text.get();
        aContainer.AddDrawItemX(std::move(text), aVariable);
        item->SetFontName(QStringLiteral("Arial"));
        item->SetTextHight(0.5);
        item->SetAutoSize(true);
        item->Left().SetSimpleValue(aLeft);
        item->Top().SetSimpleValue(aTop);
        item->SetDatenfeld1(QString::number(variable->Id()));
        return item;
    };
    TPmxDIText *inGroup = dataField(*root.PmxObjektGruppeListe()->ContObjectByIndex(0), QStringLiteral("Ort"), 13, 1.2);
    TPmxDIText *inTemplate =
        dataField(*root.SeitenVorlagenListe()->ContObjectByIndex(0), QStringLiteral("Saison"), 14, 5);
    context->Changes().Raise(TVsk6Change::Pages | TVsk6Change::Variables | TVsk6Change::Drawing);
    const std::vector<TFormDesiSeite *> pages = {page, OpenPage(1), OpenPage(2)};
    for (const TFormDesiSeite *shown : pages) ASSERT_TRUE(shown);
    const QString logo = Path(QStringLiteral("rot.png"));
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(logo));
    // The editor of the first entry of the list window opened by the button,
    // the item clicked there and deleted with the key.
    const auto deleteInEditor = [&]<class L>(const char *aButton, const QString &aItem) {
        Click(aButton);
        DoubleClickRow(L::Instance(*context)->ListEntries, 0);
        auto *editor = qobject_cast<TVsk6ContainerWindow *>(window->MdiArea()->currentSubWindow()->widget());
        ASSERT_TRUE(editor);
        ClickItem(*editor, aItem);
        QTest::keyClick(editor->PMXDesignBoard1, Qt::Key_Delete);
        ASSERT_FALSE(editor->Container()->DrawItemByName(aItem));
    };
    // The row of the list window opened by the button changed through its dialog.
    const auto changeRow = [&]<class D>(const char *aButton, const char *aList, int aRow,
                                        std::function<void(D &)> aChange) {
        Click(aButton);
        ClickRow(Find<QTableView>(aList), aRow);
        TModalAnswerer<D> answer([&](D &d) {
            aChange(d);
            d.BtnOK->click();
        });
        Click("SbAendern");
        ASSERT_TRUE(answer.Shown());
    };
    const auto changeFirst = [&]<class D>(const char *aButton, const char *aList, std::function<void(D &)> aChange) {
        changeRow.operator()<D>(aButton, aList, 0, aChange);
    };
    // The variable of the list's row given a new value in the variable list.
    const auto changeVariable = [&](int aRow, const QString &aValue) {
        return [=, &changeRow] {
            changeRow.operator()<TFormVariablenEigenschaften>(
                "SbVari", "ListVariablen", aRow, [=](TFormVariablenEigenschaften &d) { d.EdWert->setText(aValue); });
        };
    };
    const struct {
        const char *What;
        std::function<void()> Change;
        std::set<int> Shown; // the pages that show it
        // A data field the change gives this text, on the screen and in the print.
        TPmxDIText *DataField = nullptr;
        QString Text = {};
    } cases[] = {
        {"a data field in the object group: its variable changed in the variable list",
         changeVariable(1, QStringLiteral("Ort neu")), {0, 1}, inGroup, QStringLiteral("Ort neu")},
        {"a data field in the template: its variable changed in the variable list",
         changeVariable(2, QStringLiteral("Saison neu")), {0}, inTemplate, QStringLiteral("Saison neu")},
        {"the object group: an item deleted in its editor",
         [&] {
             deleteInEditor.operator()<TFormDesiObjektGruppenListe>("SbObjekt", QStringLiteral("Firma"));
         },
         {0, 1}},
        {"the template: its object group item deleted in its editor",
         [&] {
             deleteInEditor.operator()<TFormSeitenvorlagenListe>("SbVorl", QStringLiteral("Kopf"));
         },
         {0}},
        {"the color: Firmenblau changed in the color list",
         [&] {
             changeFirst.operator()<TFormFarbeigenschaften>(
                 "SbFarb", "ListFarben", [](TFormFarbeigenschaften &d) { d.TakeColor(0x00FF00); });
         },
         {0}},
        {"the variable: Stand changed in the variable list",
         [&] {
             changeFirst.operator()<TFormVariablenEigenschaften>(
                 "SbVari", "ListVariablen",
                 [](TFormVariablenEigenschaften &d) { d.EdWert->setText(QStringLiteral("Preise gültig ab 1. Juli")); });
         },
         {1}},
        {"the picture: Logo loaded anew in the picture list",
         [&] {
             changeFirst.operator()<TFormDesiBildEigenschaften>(
                 "SbBilder", "ListBilder", [&](TFormDesiBildEigenschaften &d) { d.LoadPictureFile(logo); });
         },
         {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Drain();
        std::vector<int> drawn;
        std::vector<QImage> shown;
        for (const TFormDesiSeite *p : pages) {
            drawn.push_back(p->PMXDesignBoard1->Model().RefreshCacheBmpCount());
            shown.push_back(p->PMXDesignBoard1->Model().CacheBmp().copy());
        }
        c.Change();
        Drain();
        for (int i = 0; i < int(pages.size()); ++i) {
            SCOPED_TRACE(pages[i]->windowTitle().toStdString());
            const TPmxDesignBoardModel &board = pages[i]->PMXDesignBoard1->Model();
            EXPECT_EQ(board.RefreshCacheBmpCount() - drawn[i], c.Shown.contains(i) ? 1 : 0);
            if (c.Shown.contains(i)) { EXPECT_NE(board.CacheBmp(), shown[i]) << "shows the change"; }
        }
        if (!c.DataField) continue;
        // What the boards drew, before a print brings anything up to date.
        EXPECT_EQ(c.DataField->text(), c.Text) << "on the screen";
        for (int i : c.Shown) EXPECT_TRUE(Printed(*pages[i]).contains(c.Text)) << pages[i]->windowTitle().toStdString();
    }
    EXPECT_EQ(Messages(), QStringList());
}

// A left click on a document color colors the selected item: the property
// window's "Farbe" shows the new color at once, as when the item is selected
// again (the rectangle takes it only as it is drawn).
TEST_F(StaleViewJourney, AColorFieldClickShowsTheNewColorInThePropertyWindow) {
    for (const QString &item : {QStringLiteral("Titel"), QStringLiteral("Kasten")}) {
        SCOPED_TRACE(item.toStdString());
        ClickItem(*page, item);
        const QString before = Line(QStringLiteral("Farbe"));
        ASSERT_FALSE(before.isEmpty());
        // the field of the document's last color, "Rot"
        const int red = context->Root().Farbenliste()->Count();
        QTest::mouseClick(Find<QWidget>(QStringLiteral("PanelFarbe%1").arg(red).toUtf8().constData()), Qt::LeftButton);
        ASSERT_EQ(page->Vsk6DesignerSeite()->DrawItemByName(item)->GetStringField(QStringLiteral("Farbname")),
                  QStringLiteral("Rot"));
        const QString shown = Line(QStringLiteral("Farbe"));
        EXPECT_NE(shown, before);
        EXPECT_EQ(shown, LineAfresh(item, QStringLiteral("Farbe")));
    }
    EXPECT_EQ(Messages(), QStringList());
}

// "GV" and "SV" fill the texts with XX and back: the position panel's "B"
// and the property window's "Rahmen Breite" show the width the item has
// then, at each press.
TEST_F(StaleViewJourney, XxSwitchesShowTheNewWidthInThePanelAndThePropertyWindow) {
    ClickItem(*page, QStringLiteral("PreisSph00"));
    for (const char *button : {"SbGV", "SbSV"})
        for (const int press : {1, 2}) {
            SCOPED_TRACE(std::string(button) + " " + std::to_string(press));
            Click(button);
            const QString width =
                PmxFloatText(page->Vsk6DesignerSeite()->DrawItemByName(QStringLiteral("PreisSph00"))->Width().SimpleValue());
            EXPECT_EQ(Text("EdBreite"), width);
            EXPECT_EQ(Line(QStringLiteral("Rahmen Breite")), width);
        }
    EXPECT_EQ(Messages(), QStringList());
}

// "SV" and "GV" act on the active page only: each is down exactly while the
// page shown has its texts as XX, as another page is opened or a tab
// switches back, and keeps its state over the page list.
TEST_F(StaleViewJourney, XxSwitchesShowWhatTheActivePageShows) {
    const auto activate = [&](const QString &aCaption) {
        for (QMdiSubWindow *sub : window->MdiArea()->subWindowList())
            if (sub->widget()->windowTitle() == aCaption) window->MdiArea()->setActiveSubWindow(sub);
        ASSERT_EQ(window->MdiArea()->currentSubWindow()->widget()->windowTitle(), aCaption);
    };
    const QString first = page->windowTitle();
    for (const char *name : {"SbSV", "SbGV"}) {
        SCOPED_TRACE(name);
        auto *button = Find<QToolButton>(name);
        activate(first);
        Click(name);
        ASSERT_TRUE(button->isChecked());
        TFormDesiSeite *second = OpenPage(1);
        ASSERT_TRUE(second);
        EXPECT_FALSE(button->isChecked()) << "the second page shows its texts";
        activate(QStringLiteral("Inhalt"));
        EXPECT_FALSE(button->isChecked());
        activate(first);
        EXPECT_TRUE(button->isChecked()) << "the first page shows XX";
        Click(name);
        EXPECT_FALSE(button->isChecked());
    }
    EXPECT_EQ(Messages(), QStringList());
}

// "GV" and "SV" draw "XX" in place of the texts of the page's price and
// page-variable items; the items keep their texts, so the font panel's
// "Text" and the property window's "Text" go on showing the price and the
// page variable, when the switch is pressed as when the item is selected
// afresh.
TEST_F(StaleViewJourney, XxSwitchesLeaveTheTextBarShowingTheItemsText) {
    TVsk6DesiSeite &seite = *page->Vsk6DesignerSeite();
    seite.SeitenVariablen().SetFreiText(1, 1, QStringLiteral("Frei eins"));
    AddFreeTextVariable(seite, QStringLiteral("Freitext"), 12, 14);
    context->Changes().Raise(TVsk6Change::Drawing);
    const struct {
        const char *button;
        const char *item;
    } cases[] = {{"SbGV", "PreisSph00"}, {"SbSV", "Freitext"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        const QString name = QString::fromLatin1(c.item);
        auto *item = jx_cast<TPmxDIText>(seite.DrawItemByName(name));
        ASSERT_TRUE(item);
        ClickItem(*page, name);
        const QString text = Text("EdText");
        ASSERT_FALSE(text.isEmpty());
        ASSERT_NE(text, QStringLiteral("XX"));
        ASSERT_EQ(item->DisplayText(), text);
        Click(c.button);
        ASSERT_TRUE(Find<QToolButton>(c.button)->isChecked());
        EXPECT_EQ(item->DisplayText(), QStringLiteral("XX")) << "drawn so";
        EXPECT_EQ(Text("EdText"), text);
        EXPECT_EQ(Line(QStringLiteral("Text")), text);
        EXPECT_EQ(LineAfresh(name, QStringLiteral("Text")), text);
        EXPECT_EQ(Text("EdText"), text);
        Click(c.button);
        EXPECT_EQ(item->DisplayText(), text);
        EXPECT_EQ(Text("EdText"), text);
    }
    EXPECT_EQ(Messages(), QStringList());
}

// "SV" and "GV" show a page's switches: after a load closed every window
// they are up, a press without a page leaves them so, and over the page
// list they show the page window last active until it closes.
TEST_F(StaleViewJourney, XxSwitchesAreUpWithoutAPageOpen) {
    const char *names[] = {"SbSV", "SbGV"};
    for (const char *name : names) Click(name);
    for (const char *name : names) ASSERT_TRUE(Find<QToolButton>(name)->isChecked()) << name;
    prompts.YesNoCancelAnswers = {int(mrNo)};
    Choose(Action("MiLaden"), file);
    Drain();
    ASSERT_TRUE(window->MdiArea()->subWindowList().isEmpty());
    for (const char *name : names) {
        EXPECT_FALSE(Find<QToolButton>(name)->isChecked()) << name << " after the load";
        Click(name);
        EXPECT_FALSE(Find<QToolButton>(name)->isChecked()) << name << " pressed without a page";
    }
    page = OpenPage(0);
    ASSERT_TRUE(page);
    for (const char *name : names) {
        EXPECT_FALSE(Find<QToolButton>(name)->isChecked()) << name << " on the page loaded";
        Click(name);
        EXPECT_TRUE(Find<QToolButton>(name)->isChecked()) << name;
    }
    ClickTab(QStringLiteral("Inhalt"));
    for (const char *name : names) {
        EXPECT_TRUE(Find<QToolButton>(name)->isChecked()) << name << " over the page list";
        Click(name);
        EXPECT_TRUE(Find<QToolButton>(name)->isChecked()) << name << " pressed over the page list";
    }
    page->SubWindow()->close();
    Drain();
    ASSERT_NE(window->MdiArea()->currentSubWindow(), nullptr);
    for (const char *name : names)
        EXPECT_FALSE(Find<QToolButton>(name)->isChecked()) << name << " with the page closed";
    EXPECT_EQ(Messages(), QStringList());
}

// Without a board the position, font and price-list panels show nothing and
// take nothing, however the active window changed: "Inhalt" after a dialog
// over the page, the page list's tab, the page window closed.
TEST_F(StaleViewJourney, WithoutABoardThePanelsAreEmptyAndDisabled) {
    ClickItem(*page, QStringLiteral("PreisSph00X"));
    std::vector<const char *> fields = {"EdHorizontal", "EdVertikal", "EdBreite", "EdHoehe", "EdText"};
    for (const TVsk6PriceListField &row : TVsk6PriceListPanel::Fields()) fields.push_back(row.Name);
    const auto expectShown = [&](bool aShown) {
        QStringList labels;
        for (const char *name : fields) {
            auto *control = Find<QWidget>(name);
            EXPECT_EQ(control->isEnabled(), aShown) << name;
            if (!aShown) { EXPECT_EQ(Text(name), QString()) << name; }
            // A field's label is greyed with it.
            for (const QLabel *label : window->findChildren<QLabel *>())
                if (label->buddy() == control) {
                    labels.append(label->text());
                    EXPECT_EQ(label->isEnabled(), aShown) << name;
                }
        }
        EXPECT_EQ(labels.join(QLatin1Char(' ')), QStringLiteral("B H Text Steuercode Glas DM Sph Cyl Zuschl."));
        EXPECT_EQ(Text("EdSteuercode"), aShown ? QStringLiteral("K1") : QString());
    };
    const struct {
        const char *What;
        std::function<void()> Leave;
    } cases[] = {
        {"Inhalt after a dialog",
         [&] {
             TModalAnswerer<TFormDesiPreislistenvorgabenDialog> answer(
                 [](TFormDesiPreislistenvorgabenDialog &d) { d.BtnCancel->click(); });
             Action("MiPreislistenvorgaben")->trigger();
             ASSERT_TRUE(answer.Shown());
             Click("SbInhalt");
         }},
        {"the page list's tab", [&] { ClickTab(QStringLiteral("Inhalt")); }},
        {"the page window closed", [&] { page->SubWindow()->close(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        if (!page) page = OpenPage(0);
        ASSERT_TRUE(page);
        ClickTab(page->windowTitle());
        ClickItem(*page, QStringLiteral("PreisSph00X"));
        expectShown(true);
        c.Leave();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!window->MdiArea()->findChild<TFormDesiSeite *>()) page = nullptr;
        ASSERT_EQ(ActivePage(), nullptr);
        expectShown(false);
        // Typing into a disabled box changes nothing.
        QTest::keyClicks(Find<QLineEdit>("EdText"), QStringLiteral("neu"));
        EXPECT_EQ(Text("EdText"), QString());
        TPmxDrawItem *item =
            context->Root().Seitenliste()->DesiSeiteFromIndex(0)->DrawItemByName(QStringLiteral("PreisSph00X"));
        EXPECT_EQ(item->GetStringField(QStringLiteral("Text")), QStringLiteral("20.50"));
    }
    EXPECT_EQ(Messages(), QStringList());
}
