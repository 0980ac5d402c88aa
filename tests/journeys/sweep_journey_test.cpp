// Every control held to one rule: what a command does to the saved document
// and whether the document counts as changed agree, and a change reaches the
// views. Every enabled control of a scene (menu entries, buttons, boxes,
// edits, notes, lists and tables, the tool panels' fields) runs on the
// example document (a third page with a data field and a price, chapters, a
// note, a template and a group no page shows), answered "OK"/"Ja" and, where
// it asks, "Abbrechen"/"Nein". The oracle is the archive the document's own
// save writes, read back: it changes exactly when the document counts as
// changed, and loaded into a document of its own it saves the same; a run
// that keeps the document (cancelled, declined, or the OK of a row that
// does not edit) raises no change of it and draws no open board anew; an
// editing run delivers a change of what it changed and leaves every open
// board showing what it draws. The controls
// are found by walking the windows; one without a row fails the test by its
// name.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/core/settings.h"
#include "app/dialogs/colordialogs.h"
#include "app/dialogs/picturewindows.h"
#include "app/dialogs/searchreplace.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/evsk/evskconfig.h"
#include "app/pages/containerwindow.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/pagevariableframes.h"
#include "app/pages/pagewindow.h"
#include "app/pages/templatewindows.h"
#include "app/print/printtestutil.h"
#include "board/widgets/designboard.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pricesettings.h"
#include "foundation/canvas.h"
#include "foundation/stringlist.h"
#include "foundation/ziparchive.h"
#include "Pmx/filer.h"
#include "foundation/widgets/numedit.h"
#include "support/changerecorder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QBuffer>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

// Where a control is reached: the window that is active, with the first two
// pages open behind it (a cancelled run must not draw their boards anew),
// and what is selected in it.
enum class TScene {
    Page,           // the first page, every item selected
    SecondPage,     // the second page, every item selected
    Connect,        // the first page again, for the connect menu's entries: two items selected by each row
    PageList,       // "Inhalt", the second of three pages current and marked
    Templates,      // the template list, its first template current
    TemplateEditor, // the first template's editor
    Groups,         // the group list ("Objektliste"), its first group current
    GroupEditor,    // the first group's editor
    Colors,         // the color list, its first color current
    Variables,      // the variable list, its first variable current
    Fonts,          // the font list
    Pictures,       // the picture list, its first picture current
    Evsk,           // "Register / Einstellungen"
    Search,         // "Suchen - Ersetzen"
};
constexpr int kSceneCount = int(TScene::Search) + 1;

const char *SceneName(TScene aScene) {
    static const char *const kNames[] = {"Page",      "SecondPage",  "Connect",  "PageList", "Templates",
                                         "TemplateEditor", "Groups", "GroupEditor", "Colors", "Variables",
                                         "Fonts",     "Pictures",    "Evsk",     "Search"};
    return kNames[int(aScene)];
}

// What a row expects of its control.
enum TRowFlags : unsigned {
    kRuns = 0,          // asks nothing, and runs once; leaves the saved document as it was
    kAsks = 1u << 0,    // asks (a dialog, a question, a file, a number): runs answered OK, and Cancel
    kEdits = 1u << 1,   // the OK run changes the saved document
    // shows the document anew (the price mode): what a save writes of what it
    // shows changes with it, and back as it is switched back
    kDisplay = 1u << 2,
    kLoads = 1u << 3, // the OK run loads a document in place of this one: unchanged afterwards
    // shows the document otherwise and keeps it (the zoom, the guide lines,
    // the layers, the display switches of the boards, of a page ("SV", "GV")
    // and of the document ("IM", the watermark), windows arranged): its OK run
    // may draw open boards anew, and raise Drawing, the kind of the
    // document's display switches, but no other change of the document
    kShows = 1u << 4,
};

class SweepJourney;

// One control: where it is reached, how it is answered, and what OK does.
// A name that ends in "*" is a row for every control whose name begins so
// (the fields a window has in rows, made by one loop, with one handler): the
// sweep runs the first of them.
struct TSweepRow {
    const char *Control;
    TScene Scene;
    unsigned Flags = kRuns;
    // On OK: what is chosen in a file dialog (a name in the temporary
    // folder), typed into an edit (then Enter), or chosen in a box (an
    // entry's text; none: the entry after the current one).
    const char *Answer = nullptr;
    // What a number prompt is answered on OK.
    double Number = 2;
    // Done after the scene is prepared, before the control runs; changes
    // nothing of the document.
    std::function<void(SweepJourney &)> Prepare = {};
    // Fills the dialog before OK (the answer presses its OK button).
    std::function<void(QDialog &)> Fill = {};
    // The test that holds the control ("Suite.Name"), where the sweep does not run it.
    const char *HeldBy = nullptr;
};

// A control another test holds: its row names the test (which must exist).
TSweepRow Held(const char *aControl, TScene aScene, const char *aTest) {
    return {aControl, aScene, kRuns, nullptr, 2, {}, {}, aTest};
}

// Whether the row is the control's, by its name or its family's.
bool RowHolds(const TSweepRow &aRow, const QString &aControl) {
    const QString name = QString::fromUtf8(aRow.Control);
    return name.endsWith(u'*') ? aControl.startsWith(name.chopped(1)) : aControl == name;
}

const std::vector<TSweepRow> &Rows();

// The saved document, member by member (the archive's bytes differ in the
// members' times alone when nothing changed).
using TSaved = QMap<QString, QByteArray>;

// The members that differ, by name.
QString Differing(const TSaved &aBefore, const TSaved &aAfter) {
    QStringList names;
    for (auto it = aBefore.cbegin(); it != aBefore.cend(); ++it)
        if (aAfter.value(it.key(), it.value() + 'x') != it.value()) names << it.key();
    for (auto it = aAfter.cbegin(); it != aAfter.cend(); ++it)
        if (!aBefore.contains(it.key())) names << it.key();
    return names.join(QStringLiteral(", "));
}

// What one run of a control gave.
struct TRunResult {
    bool Found = false;
    TSaved Archive;
    QByteArray ArchiveBytes; // the archive as the save wrote it
    std::map<const TPmxContainer *, QByteArray> Containers; // before the run
    std::vector<TVsk6ChangeScope> Scopes;                   // each delivery's
    QStringList Stale; // the open boards that show other than they draw now
    bool Modified = false;
    TVsk6ChangeKinds Kinds;
    QStringList Redrawn; // the boards drawn anew, by their window's caption
    QStringList Asked;   // every question, dialog and prompt
};

std::string RunName(const TSweepRow &aRow, bool aOk) {
    return std::string(aRow.Control) + " (" + SceneName(aRow.Scene) +
           (aRow.Flags & kAsks ? (aOk ? ", OK)" : ", Abbrechen)") : ")");
}

class SweepJourney : public JourneyTest {
public:
    // The controls of the main window and of the active child window that
    // can be run now (enabled; the main window's shown), by their names: a
    // main window's control by its object name, an entry of a menu the
    // program fills when it opens by "menu > caption", a child window's
    // control by "class.object name". With aAllTabs every tab of the child
    // is shown once first, so that what a tab makes when shown is there.
    QMap<QString, QObject *> Controls(bool aAllTabs = false);
    // The row's control (the first of its family) where the scene has it, else nullptr.
    QObject *Control(const TSweepRow &aRow);
    // The scene set up, and what that posted run.
    void Prepare(TScene aScene) {
        Arrange(aScene);
        Drain();
    }
    // The scene set up; what that posted is still to run.
    void Arrange(TScene aScene);
    // The row's control run, answered OK or Cancel, with what it raised,
    // drew and asked.
    // With aEditing, what a save writes right after it (Archive) and whether
    // the open boards show what they draw now.
    TRunResult Run(const TSweepRow &aRow, bool aOk, bool aEditing = false);
    void Operate(QObject &aControl, const TSweepRow &aRow, bool aOk);
    void Reached(const TSweepRow &aRow, const TRunResult &aRun, const QString &aDiffering);
    // The two passes of a scene's rows (see Sweep's definition).
    enum TPasses : unsigned { kKeepingPass = 1, kEditingPass = 2, kBothPasses = 3 };
    // Runs the rows of the scene; see the definition. The editing runs, or
    // the aPart-th of aParts equal parts of them (0-based).
    void Sweep(TScene aScene, unsigned aPasses = kBothPasses, int aPart = 0, int aParts = 1);

    // What a save of the document writes, member by member, read back from
    // the archive the document's save made (its bytes into aBytes); every
    // container drawn first. aTextsFollow: after a change of what stored
    // texts derive from.
    TSaved Archive(bool aTextsFollow = true, QByteArray *aBytes = nullptr);
    // The archive loaded into a document of its own, as "Laden" loads it (the
    // program's price mode, language and display switches kept over the
    // load), and what a save of that writes, each member as the fingerprint
    // reads it (SavedMembers: the layout drawing derives in its stable form,
    // since a document loaded has not been drawn); compared with SavedMembers
    // of the sweep's document.
    TSaved Reloaded(const QByteArray &aArchive);
    // What each page, template and object group writes of itself.
    std::map<const TPmxContainer *, QByteArray> ContainerBytes();
    bool Modified() const { return window->Documents().Modified(); }
    // The document as it is counts as saved.
    void TakeAsSaved() { context->Root().SetUnmodified(); }
    // The sweep's document loaded anew, every window closed.
    void Reload();
    void Drain();
    TFormDesiSeite *PageWindow(int aPage);
    TFormDesiSeite *ActivePage() const;
    // The item alone selected (a click would keep the selection it is in).
    void SelectItem(const char *aName) { SelectItems({aName}); }
    // Exactly these items of the active page, template or group selected, the first one first.
    void SelectItems(std::initializer_list<const char *> aNames) {
        TStringList names;
        for (const char *name : aNames) names.Add(QString::fromUtf8(name));
        Active<TVsk6ContainerWindow>()->PMXDesignBoard1->Model().SelectDrawItems(names);
    }
    // The switches of the main window's tool bars and menus as they were at
    // the start (the pointer pressed, every kind selectable, every layer
    // shown, the price mode "EK"): what a run switched does not reach the next.
    void RestoreSwitches();
    template <class F> F *Active() const {
        QMdiSubWindow *sub = window->MdiArea()->currentSubWindow();
        return sub ? qobject_cast<F *>(sub->widget()) : nullptr;
    }
    void Press(const char *aButton) { Click(aButton); }

protected:
    SweepJourney() : printer(Path(QStringLiteral("drucker.pdf"))) {
        printer.printer->setResolution(72);
        printTarget = &printer;
    }
    void SetUp() override;

    QString file;
    TTestPrintOutput printer;
    std::vector<std::pair<QPointer<QObject>, bool>> fSwitches;
    int fPageCount = 0; // the pages of the sweep's document
};

void SweepJourney::SetUp() {
    JourneyTest::SetUp();
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(Path(QStringLiteral("bild.png")), "PNG"));
    ASSERT_TRUE(picture.save(Path(QStringLiteral("bild.bmp")), "BMP"));
    // A catalogue other than the document's, to import.
    WriteSf6Archive(Path(QStringLiteral("sf6.zip")));
    StartWithDocument(CopyExample(VskExamples::kDocumentFile));
    file = Path(QStringLiteral("sweep.jxg"));
    // Made once a run, then taken from its bytes.
    static QByteArray made;
    if (made.isEmpty()) {
        // The example with what the commands need to have something to do: a
        // third page, a chapter on the second and on the third, a note on the
        // first, a template and a group no page shows.
        TVsk6DesignerBaseObject &doc = context->Root();
        TVsk6DesiSeitenListe &pages = *doc.Seitenliste();
        pages.SeiteEinfuegen(QStringLiteral("Anhang"));
        for (const auto &[page, name] : {std::pair{1, "Einleitung"}, std::pair{2, "Anhang"}}) {
            TStringList chapter;
            chapter.Add(QLatin1String(name));
            pages.DesiSeiteFromIndex(page)->KapitelnamenZufuegen(chapter);
        }
        pages.DesiSeiteFromIndex(0)->SetNotizen(QStringLiteral("Notiz"));
        // The data field and the price of the second page on the third, which
        // no scene opens: what a save writes of them follows the document, not
        // what a board drew.
        for (const char *name : {"Stand", "PreisSph00Y"}) {
            const TPmxDrawItem *shown = pages.DesiSeiteFromIndex(1)->DrawItemByName(QLatin1String(name));
            ASSERT_TRUE(shown) << name;
            std::unique_ptr<TPersistent> made = CreateRegisteredObject(shown->ClassName());
            std::unique_ptr<TPmxDrawItem> item(static_cast<TPmxDrawItem *>(made.release()));
            item->Assign(shown);
            pages.DesiSeiteFromIndex(2)->AddDrawItemX(std::move(item), QLatin1String(name));
        }
        doc.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Leer"));
        doc.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Leer"));
        // Saved as every board draws it, so that drawing and loading it again
        // change nothing that is saved.
        for (int i = 0; i < pages.Count(); ++i) PageWindow(i);
        for (TCustomVsk6DesiPmxContainerList *list : {static_cast<TCustomVsk6DesiPmxContainerList *>(doc.SeitenVorlagenListe()),
                                                      static_cast<TCustomVsk6DesiPmxContainerList *>(doc.PmxObjektGruppeListe())})
            for (int i = 0; i < list->Count(); ++i) {
                auto *container = static_cast<TCustomVsk6DesiPmxContainer *>(list->ContObjectByIndex(i));
                if (auto *pageTemplate = jx_cast<TVsk6DesiSeitenVorlage>(container))
                    TFormSeitenvorlage::Execute(*context, pageTemplate);
                else if (auto *group = jx_cast<TVsk6DesiObjektGruppe>(container))
                    TFormDesiObjektGruppe::Execute(*context, group);
            }
        Click("SbPreiseAktualisieren");
        Drain();
        ASSERT_TRUE(window->Documents().SaveAs(file));
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        made = saved.readAll();
    } else {
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::WriteOnly) && saved.write(made) == made.size());
    }
    Reload();
    fPageCount = context->Root().Seitenliste()->Count();
    // Not the panels that show the selection's values (a press there edits the selection).
    QWidget *area = window->MdiArea();
    const auto showsSelection = [](const QWidget *aButton) {
        for (const QWidget *w = aButton; w; w = w->parentWidget())
            if (w->objectName() == QLatin1String("PanelPositionsProperties") ||
                w->objectName() == QLatin1String("PanelSchriftProperties") ||
                w->objectName() == QLatin1String("PanelButtonsVSK"))
                return true;
        return false;
    };
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isCheckable() && !area->isAncestorOf(button) && !showsSelection(button))
            fSwitches.push_back({button, button->isChecked()});
    for (QAction *action : window->findChildren<QAction *>())
        if (action->isCheckable() && !action->objectName().isEmpty() && action->associatedObjects().size() > 0)
            fSwitches.push_back({action, action->isChecked()});
}

void SweepJourney::RestoreSwitches() {
    // Twice: a button of a group may set its neighbours as it is pressed.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto &[control, checked] : fSwitches) {
            if (auto *button = qobject_cast<QAbstractButton *>(control.data()); button && button->isChecked() != checked)
                button->click();
            else if (auto *action = qobject_cast<QAction *>(control.data()); action && action->isChecked() != checked)
                action->trigger();
        }
}

void SweepJourney::Reload() {
    // A changed document is given up.
    prompts.YesNoCancelAnswers = {int(mrNo)};
    Choose(Action("MiLaden"), file);
    prompts.YesNoCancelAnswers.clear();
    Drain();
    ASSERT_FALSE(Modified());
}

void SweepJourney::Drain() {
    for (int i = 0; i < 3; ++i) {
        if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

TFormDesiSeite *SweepJourney::PageWindow(int aPage) {
    TVsk6DesiSeite *page = context->Root().Seitenliste()->DesiSeiteFromIndex(aPage);
    if (TFormDesiSeite *form = TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(*context, page)) return form;
    return TFormDesiSeite::Execute(*context, page);
}

TFormDesiSeite *SweepJourney::ActivePage() const { return Active<TFormDesiSeite>(); }

void SweepJourney::Arrange(TScene aScene) {
    using S = TScene;
    if (!window->isVisible()) window->show();
    QApplication::setActiveWindow(window.get());
    TVsk6AppContext &c = *context;
    TVsk6DesignerBaseObject &doc = c.Root();
    TFormDesiSeite *second = PageWindow(1);
    TFormDesiSeite *first = PageWindow(0);
    ASSERT_TRUE(first && second);
    const auto current = [](QAbstractItemView *aView, int aRow) {
        aView->clearSelection();
        aView->setCurrentIndex(aView->model()->index(aRow, 0));
        aView->selectionModel()->select(aView->model()->index(aRow, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    TFormJXMdiChildVorlage *active = nullptr;
    switch (aScene) {
    case S::Page:
    case S::Connect: active = first; break;
    case S::SecondPage: active = second; break;
    case S::PageList: {
        auto *list = TFormSeitenListe::Execute(c);
        list->EdFilter->clear();
        current(list->ListInhalt, 1);
        active = list;
        break;
    }
    case S::Templates:
    case S::Groups: {
        TFormDesiContainerList *list = aScene == S::Templates
                                           ? static_cast<TFormDesiContainerList *>(TFormSeitenvorlagenListe::Execute(c))
                                           : TFormDesiObjektGruppenListe::Execute(c);
        list->EdFilter->clear();
        current(list->ListEntries, 0);
        active = list;
        break;
    }
    case S::TemplateEditor:
        active = TFormSeitenvorlage::Execute(
            c, static_cast<TVsk6DesiSeitenVorlage *>(doc.SeitenVorlagenListe()->ContObjectByIndex(0)));
        break;
    case S::GroupEditor:
        active = TFormDesiObjektGruppe::Execute(
            c, static_cast<TVsk6DesiObjektGruppe *>(doc.PmxObjektGruppeListe()->ContObjectByIndex(0)));
        break;
    case S::Colors: {
        auto *list = TFormDesiFarbenListe::Execute(c);
        current(list->ListFarben, 0);
        active = list;
        break;
    }
    case S::Variables: {
        auto *list = TFormVariablenListe::Execute(c);
        current(list->ListVariablen, 0);
        active = list;
        break;
    }
    case S::Fonts: active = TFormDesiSchriftenliste::Execute(c); break;
    case S::Pictures: {
        auto *list = TFormBilderListe::Execute(c);
        list->EdFilter->clear();
        current(list->ListBilder, 0);
        active = list;
        break;
    }
    case S::Evsk: active = TFormEvskConfig::Execute(c); break;
    case S::Search: active = TFormSucheErsetzen::Execute(c); break;
    }
    ASSERT_TRUE(active) << SceneName(aScene);
    window->MdiArea()->setActiveSubWindow(active->SubWindow());
    RestoreSwitches();
    if (aScene == S::Page || aScene == S::SecondPage || aScene == S::Connect) {
        TFormDesiSeite *page = aScene == S::SecondPage ? second : first;
        page->PageControl->setCurrentIndex(0);
        // Everything selected (as "Markier" does, without drawing the board anew).
        TPmxDesignBoardModel &board = page->PMXDesignBoard1->Model();
        if (board.SelectedDrawItems().size() != board.PmxContainer()->DrawItemCount()) {
            TStringList names;
            for (const TPmxDrawItem *item : board.PmxContainer()->Itemlist()) names.Add(item->Name());
            board.SelectDrawItems(names);
        }
    }
}

// A widget a user works: a button, a box, an edit, a list or table (its
// cells). The parts of another control (a box's edit, a table's scroll bars)
// are that control's.
bool IsControl(const QWidget &aWidget) {
    if (aWidget.objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QTabBar *>(aWidget.parentWidget()))
        return false;
    for (const QWidget *w = aWidget.parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)) return false;
    if (const auto *edit = qobject_cast<const QLineEdit *>(&aWidget)) return !edit->isReadOnly();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(&aWidget)) return !text->isReadOnly();
    return qobject_cast<const QAbstractButton *>(&aWidget) || qobject_cast<const QComboBox *>(&aWidget) ||
           qobject_cast<const QAbstractSpinBox *>(&aWidget) ||
           (qobject_cast<const QAbstractItemView *>(&aWidget) && !qobject_cast<const QHeaderView *>(&aWidget));
}

// A control by its object name; one without, by the nearest named widget
// around it and its class ("ListInhalt/QTableCornerButton").
QString ControlName(const QWidget &aWidget, const QWidget &aTop) {
    if (!aWidget.objectName().isEmpty()) return aWidget.objectName();
    for (const QWidget *w = aWidget.parentWidget(); w && w != &aTop; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName() + u'/' + QLatin1String(aWidget.metaObject()->className());
    return QLatin1String(aWidget.metaObject()->className());
}

QMap<QString, QObject *> SweepJourney::Controls(bool aAllTabs) {
    QMap<QString, QObject *> controls;
    QWidget *area = window->MdiArea();
    // The pop-up menus of the tool buttons first: what the menu bar holds
    // too is then named by the menu bar's entry.
    // A window's popup menu is a window of its own: whose it is, its parents tell.
    const auto inArea = [area](const QObject *aObject) {
        for (const QObject *o = aObject; o; o = o->parent())
            if (o == area) return true;
        return false;
    };
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        if (inArea(menu) || !menu->title().isEmpty()) continue;
        for (QAction *action : menu->actions())
            if (action->isVisible() && action->isEnabled() && action->objectName().startsWith(QLatin1String("Mi")))
                controls.insert(action->objectName(), action);
    }
    // The menus told they open, as the user opens them, so that their
    // entries are enabled by their rules and those filled then are there.
    std::function<void(QMenu &, const QString &)> entries = [&](QMenu &aMenu, const QString &aPrefix) {
        Q_EMIT aMenu.aboutToShow();
        for (QAction *action : aMenu.actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            if (QMenu *sub = action->menu()) {
                const bool named = sub->objectName().startsWith(QLatin1String("Mi"));
                entries(*sub, named ? QString() : action->text() + QStringLiteral(" > "));
            } else if (action->isEnabled() && !action->objectName().isEmpty()) {
                const QString name = action->objectName().startsWith(QLatin1String("Mi")) && aPrefix.isEmpty()
                                         ? action->objectName()
                                         : (aPrefix.isEmpty() ? aMenu.title() + QStringLiteral(" > ") : aPrefix) +
                                               action->text();
                controls.insert(name, action);
            }
        }
    };
    for (QAction *top : window->menuBar()->actions())
        if (QMenu *menu = top->menu()) entries(*menu, QString());
    // The main window's buttons, boxes, edits and lists as shown (the tool
    // panels', the property window's); the child's below.
    for (QWidget *w : window->findChildren<QWidget *>())
        if (IsControl(*w) && w->isEnabled() && w->isVisibleTo(window.get()) && !area->isAncestorOf(w))
            controls.insert(ControlName(*w, *window), w);
    QMdiSubWindow *sub = window->MdiArea()->currentSubWindow();
    QWidget *child = sub ? sub->widget() : nullptr;
    if (!child) return controls;
    const QString prefix = QLatin1String(child->metaObject()->className()) + QLatin1Char('.');
    if (aAllTabs)
        for (QTabWidget *tabs : child->findChildren<QTabWidget *>()) {
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) tabs->setCurrentIndex(i);
            tabs->setCurrentIndex(shown);
        }
    // Every tab's, shown or not. A control a window has several times (its
    // frames' controls) is run once.
    for (QWidget *w : child->findChildren<QWidget *>())
        if (IsControl(*w) && w->isEnabled() && !controls.contains(prefix + ControlName(*w, *child)))
            controls.insert(prefix + ControlName(*w, *child), w);
    for (QMenu *menu : child->findChildren<QMenu *>()) {
        Q_EMIT menu->aboutToShow();
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && action->isVisible() && action->isEnabled() &&
                !action->objectName().isEmpty() && !action->objectName().startsWith(QLatin1String("_q_")))
                controls.insert(prefix + action->objectName(), action);
    }
    return controls;
}

QObject *SweepJourney::Control(const TSweepRow &aRow) {
    const QMap<QString, QObject *> controls = Controls();
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (RowHolds(aRow, it.key())) return it.value();
    return nullptr;
}

// Answers whatever the control asks while it lives: a modal dialog by its
// OK or Cancel button (filled first on OK where the row says how), the
// notifier's questions by Ja/OK or Nein/Abbrechen, the prompts, the file
// chooser and the print target by the row's answer or by cancelling; notes
// what was asked.
class TAnswering {
public:
    TAnswering(TScriptedChooser &aChooser, TScriptedPrompts &aPrompts, TjxRecordingNotifier &aNotifier,
               TTestPrintOutput &aPrinter, const TSweepRow &aRow, bool aOk, const QString &aFile,
               const QString &aMergePassword)
        : fChooser(aChooser), fPrompts(aPrompts), fNotifier(aNotifier), fPrinter(aPrinter), fOk(aOk),
          fFill(aRow.Fill), fPrintDialogs(aPrinter.dialogs) {
        fChooser.Answers = aOk && !aFile.isEmpty() ? QStringList{aFile} : QStringList();
        fChooser.Asked.clear();
        fPrompts.Asked.clear();
        fPrompts.Numbers = aOk ? QList<double>{aRow.Number} : QList<double>();
        fPrompts.Passwords = aOk ? QStringList{aMergePassword} : QStringList();
        fPrompts.YesNoCancelAnswers = {aOk ? int(mrYes) : int(mrCancel)};
        fPrompts.YesNoCancelAsked.clear();
        fPrinter.dialogOk = aOk;
        fPrinter.saveOk = aOk;
        fPrinter.saveName = aFile;
        fNotifier.Clear();
        fNotifier.OnShow = [this](const TjxMessage &aMessage) {
            const int buttons = aMessage.Buttons;
            // A message with one button tells; it asks nothing.
            if ((buttons & (buttons - 1)) != 0) fAsked << QStringLiteral("Frage: ") + aMessage.Text;
            if (buttons & mbYes) return fOk ? int(mrYes) : (buttons & mbNo ? int(mrNo) : int(mrCancel));
            return fOk || !(buttons & mbCancel) ? int(mrOk) : int(mrCancel);
        };
        fTimer.setInterval(0);
        QObject::connect(&fTimer, &QTimer::timeout, [this] { AnswerModal(); });
        fTimer.start();
    }
    ~TAnswering() {
        fNotifier.OnShow = nullptr;
        fPrompts.Numbers.clear();
        fPrompts.Passwords.clear();
        fPrompts.YesNoCancelAnswers.clear();
        fChooser.Answers.clear();
    }
    TAnswering(const TAnswering &) = delete;
    TAnswering &operator=(const TAnswering &) = delete;

    QStringList Asked() const {
        QStringList asked = fAsked;
        for (const TVsk6FileDialogSpec &spec : fChooser.Asked) asked << QStringLiteral("Datei: ") + spec.Title;
        for (const QString &prompt : fPrompts.Asked) asked << QStringLiteral("Eingabe: ") + prompt;
        for (const QString &question : fPrompts.YesNoCancelAsked) asked << QStringLiteral("Frage: ") + question;
        if (fPrinter.dialogs != fPrintDialogs) asked << QStringLiteral("Druckdialog");
        return asked;
    }

private:
    void AnswerModal() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        fAsked << QStringLiteral("Dialog: ") + QLatin1String(modal->metaObject()->className());
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        const QPointer<QDialog> shown(dialog);
        if (fOk && fFill) fFill(*dialog);
        if (!shown || !shown->isVisible()) return;
        if (auto *colors = qobject_cast<QColorDialog *>(dialog)) {
            if (fOk) colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
            fOk ? colors->accept() : colors->reject();
            return;
        }
        if (auto *button = dialog->findChild<QAbstractButton *>(QLatin1String(fOk ? "BtnOK" : "BtnCancel")))
            button->click();
        else
            fOk ? dialog->accept() : dialog->reject();
        // A dialog that refuses its OK (a field it finds wrong) is cancelled.
        if (shown && shown->isVisible() && QApplication::activeModalWidget() == shown) {
            fAsked << QStringLiteral("abgelehnt: ") + QLatin1String(shown->metaObject()->className());
            shown->reject();
        }
    }

    TScriptedChooser &fChooser;
    TScriptedPrompts &fPrompts;
    TjxRecordingNotifier &fNotifier;
    TTestPrintOutput &fPrinter;
    bool fOk;
    std::function<void(QDialog &)> fFill;
    int fPrintDialogs;
    QStringList fAsked;
    QTimer fTimer;
};

// The kinds of a change of what stored texts derive from: the prices and
// the catalogue, the variables, items changed behind their boards.
constexpr TVsk6ChangeKinds kDerivedSources = TVsk6ChangeKinds(TVsk6Change::Document) | TVsk6Change::Catalogue |
                                             TVsk6Change::Prices | TVsk6Change::Variables | TVsk6Change::Drawing;

// Whether the run changed what stored texts derive from (the price mode is a
// display row; the order of the pages decides which page's variables a
// template shows).
bool TextsFollow(const TSweepRow &aRow, TVsk6ChangeKinds aKinds) {
    return (aKinds & (kDerivedSources | TVsk6Change::Pages)) || (aRow.Flags & kDisplay);
}

TRunResult SweepJourney::Run(const TSweepRow &aRow, bool aOk, bool aEditing) {
    TRunResult result;
    Arrange(aRow.Scene);
    if (aRow.Prepare) aRow.Prepare(*this);
    Drain();
    // What an editing run changed is taken for the run's: its preparation
    // must have changed nothing. A run that is to keep the document is held
    // to that by what it leaves (the sweep then asks the preparation alone).
    if (aEditing) { EXPECT_FALSE(Modified()) << RunName(aRow, aOk) << ": its preparation counts as a change"; }
    QObject *control = Control(aRow);
    if (!control) {
        if (aEditing) result.Archive = Archive();
        result.Modified = Modified();
        return result;
    }
    result.Found = true;
    if (aEditing) result.Containers = ContainerBytes();
    const auto boards = [&] {
        std::map<TPmxDesignBoardModel *, std::pair<QString, int>> boards;
        for (QMdiSubWindow *sub : window->MdiArea()->subWindowList())
            for (TPMXDesignBoard *board : sub->widget()->findChildren<TPMXDesignBoard *>())
                boards[&board->Model()] = {sub->widget()->windowTitle(), board->Model().RefreshCacheBmpCount()};
        return boards;
    };
    const auto drawn = boards();
    const TChangeRecorder recorder(context->Changes());
    QObject scopes;
    QObject::connect(&context->Changes(), &TVsk6Changes::Changed, &scopes,
                     [&] { result.Scopes.push_back(context->Changes().Scope()); });
    {
        const TAnswering answering(chooser, prompts, notifier, printer, aRow, aOk,
                                   aRow.Answer ? Path(QString::fromUtf8(aRow.Answer)) : QString(),
                                   context->DesiIni().MergePassword());
        Operate(*control, aRow, aOk);
        Drain();
        result.Asked = answering.Asked();
    }
    for (const TVsk6ChangeKinds kinds : recorder.Kinds) result.Kinds |= kinds;
    // What a save writes right after the action, before anything asks whether
    // the document changed.
    if (aEditing) result.Archive = Archive(TextsFollow(aRow, result.Kinds), &result.ArchiveBytes);
    result.Modified = Modified();
    for (const auto &[board, now] : boards()) {
        if (!drawn.contains(board)) continue;
        if (drawn.at(board).second != now.second) result.Redrawn << now.first;
        // What the board shows is what it draws now.
        if (!aEditing) continue;
        const QImage shown = board->CacheBmp();
        board->RefreshCacheBmp(true);
        if (board->CacheBmp() != shown) result.Stale << now.first;
    }
    return result;
}

// The control worked as a user works it: an entry or button pressed, the
// row's text typed into an edit and Enter, an entry chosen in a box, a text
// typed into a note, a cell clicked and double-clicked.
void SweepJourney::Operate(QObject &aControl, const TSweepRow &aRow, bool aOk) {
    const QString text = QString::fromUtf8(aRow.Answer ? aRow.Answer : "2");
    if (auto *action = qobject_cast<QAction *>(&aControl)) {
        action->trigger();
    } else if (auto *button = qobject_cast<QAbstractButton *>(&aControl)) {
        button->click();
    } else if (auto *box = qobject_cast<QComboBox *>(&aControl)) {
        box->setFocus();
        const int index = aRow.Answer ? box->findText(text) : (box->currentIndex() + 1) % std::max(1, box->count());
        if (index < 0 && box->isEditable()) {
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), text);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        } else if (index >= 0 && index < box->count()) {
            box->setCurrentIndex(index);
            Q_EMIT box->activated(index);
            Q_EMIT box->textActivated(box->itemText(index));
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(&aControl)) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    } else if (auto *note = qobject_cast<QPlainTextEdit *>(&aControl)) {
        note->setFocus();
        note->selectAll();
        QTest::keyClicks(note, text);
        note->clearFocus();
    } else if (auto *view = qobject_cast<QAbstractItemView *>(&aControl)) {
        const QModelIndex current = view->currentIndex();
        const QModelIndex cell = current.isValid() ? current : view->model()->index(0, 0, view->rootIndex());
        view->scrollTo(cell);
        const QPoint at = view->visualRect(cell).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    } else {
        ADD_FAILURE() << RunName(aRow, aOk) << ": a control of a kind the sweep does not work ("
                      << aControl.metaObject()->className() << ")";
    }
}

TSaved SweepJourney::Archive(bool aTextsFollow, QByteArray *aBytes) {
    TVsk6DesignerBaseObject &doc = context->Root();
    // Where stored texts may have to follow, a save brings them up to date
    // first; then every container drawn, as a board or a print draws it, so
    // that what drawing derives from them (the size of a text that sizes
    // itself, the positions that follow) is alike in every archive compared;
    // then what a save writes.
    if (aTextsFollow) doc.SaveToBytes(false);
    std::vector<TPmxContainer *> containers;
    doc.AllPmxContainerToList(containers);
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    for (TPmxContainer *container : containers) {
        QPainter painter(&image);
        TCanvas canvas(painter);
        container->Draw(0, 0, canvas, 1, PmxDtAll, false);
    }
    QByteArray bytes = doc.SaveToBytes(false);
    if (aBytes) *aBytes = bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    TZipArchive zip;
    zip.Open(&stream, TZipMode::zmRead);
    TSaved members;
    for (int i = 0; i < zip.FileCount(); ++i) members.insert(zip.FileName(i), zip.Read(i));
    zip.Discard();
    return members;
}

TSaved SweepJourney::Reloaded(const QByteArray &aArchive) {
    const QString name = Path(QStringLiteral("neu geladen.jxg"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(aArchive) != aArchive.size()) {
        ADD_FAILURE() << "cannot write " << name.toStdString();
        return {};
    }
    file.close();
    const TVsk6DesignerBaseObject &doc = context->Root();
    TVsk6DesignerBaseObject fresh;
    fresh.Preiszuordnung()->SetAktiverDesiPreis(doc.Preiszuordnung()->AktiverDesiPreis());
    fresh.SetAktiveSprachNr(doc.AktiveSprachNr());
    fresh.SetHilightBackgroundEnabled(doc.HilightBackgroundEnabled());
    fresh.SetShowHiddenAsWatermark(doc.ShowHiddenAsWatermark());
    fresh.LoadFromFile(name);
    return fresh.SavedMembers(false);
}

std::map<const TPmxContainer *, QByteArray> SweepJourney::ContainerBytes() {
    std::vector<TPmxContainer *> containers;
    context->Root().AllPmxContainerToList(containers);
    std::map<const TPmxContainer *, QByteArray> bytes;
    for (TPmxContainer *container : containers) {
        QBuffer stream(&bytes[container]);
        stream.open(QIODevice::WriteOnly);
        TWriter writer(stream, 4096);
        container->WriteContainerData(writer);
        writer.FlushBuffer();
    }
    return bytes;
}

// What a change of the member shows the views: the kinds of which a run
// that changed it delivers one at least (Document stands for every kind).
TVsk6ChangeKinds NamingKinds(const QString &aMember) {
    using C = TVsk6Change;
    if (aMember == QLatin1String("Color.dat")) return C::Colors;
    if (aMember == QLatin1String("Variable.dat")) return C::Variables;
    if (aMember == QLatin1String("PictureList.dat")) return TVsk6ChangeKinds(C::Edited) | C::Drawing | C::Appearance;
    // The items of the pages, templates and groups, and the texts they take
    // from the catalogue, the prices, the variables and the colors.
    if (aMember == QLatin1String("Pages.dat") || aMember == QLatin1String("PagesTemplate.dat") ||
        aMember == QLatin1String("ObjectGroup.dat"))
        return TVsk6ChangeKinds(C::Pages) | C::Edited | C::Drawing | C::Appearance | C::Prices | C::Variables |
               C::Colors | C::Catalogue;
    if (TSf6Files::MemberNames().contains(aMember)) return C::Catalogue;
    // The price assignment and the print settings.
    if (aMember == QLatin1String("ini.dat")) return TVsk6ChangeKinds(C::Prices) | C::Edited;
    // The electronic price list's settings, presets, registers and pictures.
    return TVsk6ChangeKinds(C::Edited) | C::Languages | C::Prices;
}

// The scene's rows, in two passes from the sweep's document as loaded and
// drawn. First the runs that are to leave the saved document as it was:
// every cancelled run and the OK runs of the rows that do not edit, checked
// one by one against what counts as changed, what they raised and drew, and
// together against the saved archive (then one by one again, from the
// start, when it differs, to name the run). Then the editing OK runs one
// after another, each on the document the run before it left: what a save
// writes right after the run differs exactly when the document counts as
// changed, loaded anew it saves the same (Reloaded), and a run that changed
// it reached the views (Reached); one that found nothing to do there runs
// once more from the start. aPasses: both, or one of them; of the editing
// runs, a part that starts from the document as loaded too.
void SweepJourney::Sweep(TScene aScene, unsigned aPasses, int aPart, int aParts) {
    SCOPED_TRACE(SceneName(aScene));
    std::vector<std::pair<const TSweepRow *, bool>> keeping, editing;
    for (const TSweepRow &row : Rows()) {
        if (row.Scene != aScene || row.HeldBy) continue;
        if (row.Flags & kAsks) keeping.push_back({&row, false});
        (row.Flags & (kEdits | kDisplay | kLoads) ? editing : keeping).push_back({&row, true});
    }
    if (!(aPasses & kKeepingPass)) keeping.clear();
    if (!(aPasses & kEditingPass)) editing.clear();
    editing = {editing.begin() + std::ptrdiff_t(editing.size() * size_t(aPart) / size_t(aParts)),
               editing.begin() + std::ptrdiff_t(editing.size() * size_t(aPart + 1) / size_t(aParts))};
    // The document as loaded, the scene set up: what a save writes of it is
    // made once, and once more at the second load, which must give the same.
    std::optional<TSaved> loaded;
    int loads = 0;
    const auto fresh = [&] {
        Reload();
        Prepare(aScene);
        if (!loaded) {
            QByteArray bytes;
            loaded = Archive(true, &bytes);
            EXPECT_EQ(Differing(context->Root().SavedMembers(false), Reloaded(bytes)), QString())
                << "the document as loaded, loaded into a document of its own, saves otherwise";
        } else if (++loads == 1) {
            EXPECT_EQ(Differing(*loaded, Archive()), QString()) << "loaded again, the document saves otherwise";
        }
        return *loaded;
    };
    // What every run is held to, whatever it changed.
    const auto check = [&](const TSweepRow &aRow, bool aOk, const TRunResult &aRun) {
        SCOPED_TRACE(RunName(aRow, aOk) + ", asked: " + aRun.Asked.join(QStringLiteral(" / ")).toStdString());
        EXPECT_TRUE(aRun.Found) << "cannot be run where its row reaches it";
        if (!aRun.Found) return;
        EXPECT_EQ(!aRun.Asked.isEmpty(), bool(aRow.Flags & kAsks)) << "asks as its row says";
        // A run that keeps the document (every cancelled one, the OK run of a
        // row that does not edit) raises no change of it and draws no open
        // board anew: the same for Cancel and OK. Selection and Windows show
        // the document anew; every other kind is a change of it. A row that
        // shows the document otherwise may draw and raise Drawing on OK.
        if (aOk && (aRow.Flags & (kEdits | kDisplay | kLoads))) return;
        const bool shows = aOk && (aRow.Flags & kShows);
        const char *how = aOk ? "kept, it" : "cancelled, it";
        TVsk6ChangeKinds shown = TVsk6ChangeKinds(TVsk6Change::Selection) | TVsk6Change::Windows;
        if (shows) shown |= TVsk6Change::Drawing;
        const TVsk6ChangeKinds document = aRun.Kinds & ~shown;
        EXPECT_FALSE(document) << how << " raised " << ChangeKindNames(document);
        if (!shows) { EXPECT_EQ(aRun.Redrawn, QStringList()) << how << " drew these boards anew"; }
    };

    TSaved saved = fresh();
    bool fresh0 = true;
    for (const auto &[row, ok] : keeping) {
        const TRunResult run = Run(*row, ok);
        check(*row, ok, run);
        if (!run.Modified) continue;
        const QString differing = Differing(saved, Archive());
        fresh();
        Arrange(aScene);
        if (row->Prepare) row->Prepare(*this);
        Drain();
        if (Modified()) {
            ADD_FAILURE() << RunName(*row, ok) << ": its preparation counts as a change";
        } else {
            ADD_FAILURE() << RunName(*row, ok)
                          << (differing.isEmpty() ? " counts as changed, though the saved archive is the same"
                                                  : " changed the saved archive (" + differing.toStdString() +
                                                        "), though its row says it keeps it");
        }
        saved = fresh();
    }
    if (!keeping.empty() && !Differing(saved, Archive()).isEmpty()) {
        saved = fresh();
        for (const auto &[row, ok] : keeping) {
            Run(*row, ok);
            const QString differing = Differing(saved, Archive());
            if (differing.isEmpty()) continue;
            ADD_FAILURE() << RunName(*row, ok) << " changed the saved archive (" << differing.toStdString()
                          << ") and does not count as changed";
            saved = fresh();
        }
        fresh0 = false;
    }

    // The document is as loaded (the runs above kept it so) unless one by one
    // runs left it otherwise.
    if (!fresh0) saved = fresh();
    std::string after; // the editing run before, which left the document to the next
    for (const auto &[row, ok] : editing) {
        // The scenes open the first two pages: after deletions, the next run
        // starts from the start. The connect menu's entries each join their
        // pair of the page as loaded: one after another they would join the
        // items in rings.
        if (context->Root().Seitenliste()->Count() < fPageCount || (aScene == TScene::Connect && !after.empty())) {
            saved = fresh();
            after.clear();
        }
        TRunResult run = Run(*row, ok, true);
        QString differing = Differing(saved, run.Archive);
        if ((row->Flags & kEdits) && differing.isEmpty()) {
            // Nothing to do where the runs before it left the document (a
            // second "Links"): once more from the document as loaded.
            EXPECT_FALSE(run.Modified) << RunName(*row, ok) << " counts as changed, though the saved archive is the same";
            saved = fresh();
            after.clear();
            run = Run(*row, ok, true);
            differing = Differing(saved, run.Archive);
        }
        check(*row, ok, run);
        if (row->Flags & kLoads) {
            EXPECT_FALSE(run.Modified) << RunName(*row, ok) << " loaded, it counts as changed";
            // Another document, maybe: the sweep's comes again.
            saved = fresh();
            after.clear();
            continue;
        }
        EXPECT_EQ(!differing.isEmpty(), run.Modified)
            << RunName(*row, ok) << after
            << (run.Modified ? " counts as changed, though the saved archive is the same"
                             : " changed the saved archive (" + differing.toStdString() +
                                   ") and does not count as changed");
        if (row->Flags & kEdits) {
            EXPECT_FALSE(differing.isEmpty()) << RunName(*row, ok) << " changed nothing, though its row says it edits";
        }
        // What a save wrote holds the document: loaded into a document of its
        // own, it saves the same (a save writes nothing that the file does not
        // give back, such as a display switch of a page).
        if (!differing.isEmpty()) {
            EXPECT_EQ(Differing(context->Root().SavedMembers(false), Reloaded(run.ArchiveBytes)), QString())
                << RunName(*row, ok) << after << ": its archive, loaded into a document of its own, saves otherwise";
        }
        if (!differing.isEmpty() || run.Modified) Reached(*row, run, differing);
        after = " (after " + RunName(*row, ok) + ")";
        if (!(row->Flags & kDisplay)) TakeAsSaved();
        // A run that changed what texts derive from: what a save wrote right
        // after it is what a save writes once the document has been asked
        // whether it changed (the run's Modified, which brings those texts up
        // to date before the draws).
        if (TextsFollow(*row, run.Kinds)) {
            const QString stale = Differing(run.Archive, Archive(false));
            EXPECT_EQ(stale, QString()) << RunName(*row, ok) << ": a save right after it wrote a stored text that "
                                           "was not up to date";
        }
        if (row->Flags & kDisplay) {
            // What it showed is switched back as the next run is prepared.
            Prepare(aScene);
            saved = Archive();
        } else {
            saved = run.Archive;
        }
    }
}

// An editing run that changed the document reached the views: it delivered
// a change of the document, of a kind that shows each member it changed;
// each page, template or group whose content changed is named by a delivery
// (a kind every board follows, or a subject of what it shows); and every
// open board shows what it draws now.
void SweepJourney::Reached(const TSweepRow &aRow, const TRunResult &aRun, const QString &aDiffering) {
    const std::string name = RunName(aRow, true);
    const TVsk6ChangeKinds document = aRun.Kinds & ~(TVsk6ChangeKinds(TVsk6Change::Selection) | TVsk6Change::Windows);
    EXPECT_TRUE(document) << name << " changed the document (" << aDiffering.toStdString()
                          << ") and delivered no change of it (delivered: " << ChangeKindNames(aRun.Kinds) << ")";
    for (const QString &member : aDiffering.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const TVsk6ChangeKinds naming = NamingKinds(member) | TVsk6Change::Document;
        EXPECT_TRUE(aRun.Kinds & naming) << name << " changed " << member.toStdString() << " and delivered "
                                         << ChangeKindNames(aRun.Kinds) << ", none of " << ChangeKindNames(naming);
    }
    using C = TVsk6Change;
    // Raised without subjects: what every board follows, the pages as a list,
    // a page's own edit in its window.
    const TVsk6ChangeKinds unscoped = TVsk6ChangeKinds(C::Document) | C::Drawing | C::Appearance | C::Prices |
                                      C::Catalogue | C::Pages | C::Edited;
    static const char kNoBoard = 0; // a board that drew no change itself
    const auto *noBoard = reinterpret_cast<const TPmxDesignBoardModel *>(&kNoBoard);
    const std::map<const TPmxContainer *, QByteArray> now = ContainerBytes();
    for (const auto &[changed, bytes] : aRun.Containers) {
        const auto it = now.find(changed);
        if (it == now.end() || it->second == bytes) continue;
        const TPmxContainer *container = changed;
        const bool named = std::ranges::any_of(aRun.Scopes, [&](const TVsk6ChangeScope &aScope) {
            return (aScope.Unscoped() & unscoped) ||
                   aScope.Names([container] { return DrawnSubjects(*container); }, noBoard);
        });
        EXPECT_TRUE(named) << name << " changed \"" << container->ContainerName().toStdString()
                           << "\" and no delivery named it or what it shows";
    }
    EXPECT_EQ(aRun.Stale, QStringList()) << name << " left these boards showing what they showed before";
}

// ---------------------------------------------------------------- how rows prepare and answer

// Types the text into the dialog's edit of that name.
std::function<void(QDialog &)> Type(const char *aEdit, const char *aText) {
    return [aEdit, aText](QDialog &aDialog) {
        auto *edit = aDialog.findChild<QLineEdit *>(QLatin1String(aEdit));
        ASSERT_NE(edit, nullptr) << aEdit;
        edit->setText(QString::fromUtf8(aText));
    };
}

// Selects the line of that text in the dialog's list (the choice dialogs).
std::function<void(QDialog &)> Pick(const char *aText) {
    return [aText](QDialog &aDialog) {
        // A line that is gone leaves the choice empty: the run then changes nothing.
        auto *list = aDialog.findChild<QListWidget *>();
        const QList<QListWidgetItem *> found =
            list ? list->findItems(QString::fromUtf8(aText), Qt::MatchExactly) : QList<QListWidgetItem *>();
        if (found.isEmpty()) return;
        list->setCurrentItem(found.first());
        found.first()->setSelected(true);
    };
}

// The item alone selected.
std::function<void(SweepJourney &)> Select(const char *aItem) {
    return [aItem](SweepJourney &aSweep) { aSweep.SelectItem(aItem); };
}

// Two items of the page selected, the first one first: what the connect
// commands join, a pair of its own for each.
std::function<void(SweepJourney &)> Pair(const char *aFirst, const char *aSecond) {
    return [aFirst, aSecond](SweepJourney &aSweep) { aSweep.SelectItems({aFirst, aSecond}); };
}

// The tool button or the child window's button pressed first.
std::function<void(SweepJourney &)> Pressed(const char *aControl) {
    return [aControl](SweepJourney &aSweep) {
        QObject *control = aSweep.Controls().value(QString::fromUtf8(aControl));
        ASSERT_NE(control, nullptr) << aControl;
        qobject_cast<QAbstractButton *>(control)->click();
    };
}

// The page window's tab shown, so that what it holds is made.
std::function<void(SweepJourney &)> Tab(int aTab) {
    return [aTab](SweepJourney &aSweep) { aSweep.ActivePage()->PageControl->setCurrentIndex(aTab); };
}

} // namespace

// Every control that can be run in a scene has a row, in that scene or
// another; that a row's control runs where its row reaches it, the sweep of
// its scene holds. A row that names another test names one that is there.
TEST_F(SweepJourney, EveryControlHasARow) {
    std::map<QString, QString> found;
    // The scenes one after the other: setting one up changes nothing of the
    // document; its window closes after it, as a reload would close it.
    for (int s = 0; s < kSceneCount; ++s) {
        Prepare(TScene(s));
        for (const QString &name : Controls(true).keys()) found.try_emplace(name, QLatin1String(SceneName(TScene(s))));
        if (!ActivePage()) window->MdiArea()->closeActiveSubWindow();
        Drain();
    }
    QStringList missing;
    for (const auto &[control, scene] : found) {
        const QString &name = control;
        if (std::ranges::none_of(Rows(), [&name](const TSweepRow &aRow) { return RowHolds(aRow, name); }))
            missing << name + QStringLiteral(" (") + scene + u')';
    }
    EXPECT_EQ(missing, QStringList()) << "controls without a row";

    QString tests;
    QDirIterator sources(QStringLiteral(VSK_SOURCE_DIR "/tests"), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile source(sources.next());
        if (source.open(QIODevice::ReadOnly)) tests += QString::fromUtf8(source.readAll());
    }
    for (const TSweepRow &row : Rows()) {
        if (!row.HeldBy) continue;
        const QStringList test = QString::fromUtf8(row.HeldBy).split(u'.');
        const QRegularExpression defined(QStringLiteral("TEST(_F|_P)?\\(\\s*%1\\s*,\\s*%2\\s*\\)")
                                             .arg(test.value(0), test.value(1)));
        EXPECT_TRUE(test.size() == 2 && defined.match(tests).hasMatch())
            << row.Control << ": the test that holds it, " << row.HeldBy << ", is not there";
    }
}

namespace {

using S = TScene;

const std::vector<TSweepRow> &Rows() {
    static const std::vector<TSweepRow> rows = {
        // ---- the main window over the first page, every item selected
        // Datei
        {"MiLaden", S::Page, kAsks | kLoads, "sweep.jxg"},
        {"SbVskDateiLaden", S::Page, kAsks | kLoads, "sweep.jxg"},
        {"MiSpeichern", S::Page},
        {"SbVskDateiSpeichern", S::Page},
        {"MiSpeichernUnter", S::Page, kAsks, "kopie.jxg"},
        {"MiBeimSpeichernVSK6ViewerZusaetzezufuegen", S::Page},
        {"MiPreislistendatenZufuegen", S::Page, kAsks | kEdits, "sweep.jxg"},
        {"MiImportSf6Datei", S::Page, kAsks | kEdits, "sf6.zip"},
        {"MiDruckOhneSchnittmarken", S::Page, kAsks},
        {"MiDruckMitSchnittmarken1", S::Page, kAsks},
        {"MiDruckMitSchnittmarken2", S::Page, kAsks},
        {"MiDruckMitSchnittmarken3", S::Page, kAsks},
        {"SbDrucken", S::Page},
        {"SbTest", S::Page},
        {"MiSchnittmarken", S::Page, kAsks | kEdits, nullptr, 2, {},
         [](QDialog &aDialog) {
             auto *first = aDialog.findChild<TNumEdit *>();
             ASSERT_NE(first, nullptr);
             first->SetValue(first->value() + 1);
         }},
        {"MiPdfErzeugen", S::Page, kAsks, "seite.pdf"},
        {"MiXfdfInhaltsverknuepfung", S::Page, kAsks, "steuer.xfdf"},
        {"MiVSKDesiFile1", S::Page, kLoads},
        {"MiVSKDesiFile2", S::Page, kLoads},
        {"MiVSKDesiDir1", S::Page},
        {"MiBeenden", S::Page, kAsks},
        // Bearbeiten
        {"MiAendern", S::Page, kAsks | kEdits, nullptr, 2, {}, Type("EdSeitenName", "Einstärken neu")},
        {"SbAendern", S::Page, kAsks | kEdits, nullptr, 2, {}, Type("EdSeitenName", "Einstärken 2")},
        {"MiRueckgaengig", S::Page},
        {"SbRueck", S::Page},
        {"MiKopieren", S::Page},
        {"SbCopy", S::Page},
        {"MiEinfuegen", S::Page, kEdits, nullptr, 2, Pressed("SbCopy")},
        {"SbPaste", S::Page, kEdits, nullptr, 2, Pressed("SbCopy")},
        {"MiGruppieren", S::Page, kEdits},
        {"MiGruppierungEntfernen", S::Page},
        {"MiTextelementDurchVskElementErsetzen", S::Page, kEdits},
        {"MiSuchenErsetzen", S::Page},
        {"MiPreislistenvorgaben", S::Page, kAsks | kEdits, nullptr, 2, {},
         [](QDialog &aDialog) { aDialog.findChild<TNumEdit *>(QStringLiteral("EdNachkommastellen"))->SetValue(3); }},
        {"MiLeertexteFuellen", S::Page},
        {"MiNotizenAufAllenSeitenLoeschen", S::Page, kAsks | kEdits},
        {"MiAlleNotizenInDieZwischenablage", S::Page},
        // Ausrichten and the alignment bar
        {"MiAusrichtenLinks", S::Page, kEdits},
        {"SbAjustLeft", S::SecondPage, kEdits},
        {"MiAusrichtenRechts", S::Page, kEdits},
        {"SbAjustRight", S::SecondPage, kEdits},
        {"MiAusrichtenOben", S::Page, kEdits},
        {"SbAjustTop", S::SecondPage, kEdits},
        {"MiAusrichtenUnten", S::Page, kEdits},
        {"SbAjustBottom", S::SecondPage, kEdits},
        {"MiAusrichtenSenkrechtZentriert", S::Page, kEdits},
        {"SbAjustCenterVertical", S::SecondPage, kEdits},
        {"MiAusrichtenWaagerechtZentriert", S::Page, kEdits},
        {"SbAjustCenterHorizontal", S::SecondPage, kEdits},
        {"MiAusrichtenAbstandVertikal", S::Page, kEdits},
        {"SbAjustDistanceVertical", S::SecondPage, kEdits},
        {"MiAusrichtenAbstandHorizontal", S::Page},
        {"SbAjustDistanceHorizontal", S::SecondPage, kEdits},
        {"MiAusrichtenAbstandVertikalSetzen", S::Page, kAsks | kEdits},
        {"SbSetDistanceVertical", S::SecondPage, kAsks | kEdits},
        {"MiAusrichtenAbstandHorizontalSetzen", S::Page, kAsks | kEdits},
        {"SbSetDistanceHorizontal", S::SecondPage, kAsks | kEdits},
        {"MiAusrichtenUntereinander", S::Page, kEdits},
        {"SbUntereinander", S::SecondPage, kEdits},
        {"MiAusrichtenUntereinander15", S::Page, kEdits},
        {"SbUntereinander15", S::SecondPage, kEdits},
        {"MiAusrichtenUntereinanderX", S::Page, kAsks | kEdits},
        {"SbUntereinanderX", S::SecondPage, kAsks | kEdits},
        {"SbVerbindenUntereinander", S::Page, kEdits},
        {"SbVerbindenUntereinander15", S::Page, kEdits},
        {"SbVerbindenUntereinanderX", S::Page, kAsks | kEdits},
        {"MiAnHilfslinieAusrichten", S::Page},
        {"MiHilfslinienAutomatisch", S::Page},
        {"MiHilfslinieLinks", S::Page, kShows},
        {"SbHilfslinieLi", S::Page, kShows},
        {"MiHilfslinieRechts", S::Page, kShows},
        {"SbHilfslinieRe", S::Page, kShows},
        {"MiHilfslinieOben", S::Page, kShows},
        {"SbHilfslinieOb", S::Page, kShows},
        {"MiHilfslinieUnten", S::Page, kShows},
        {"SbHilfslinieUn", S::Page, kShows},
        {"MiAlleHilfslinienEntfernen", S::Page, kShows},
        {"SbHilfslinieDel", S::Page, kShows},
        {"SbSpacingKleiner", S::Page, kEdits},
        {"SbSpacingGroesser", S::Page, kEdits},
        {"SbStretchKleiner", S::Page, kEdits},
        {"SbStretchGroesser", S::Page, kEdits},
        {"SbLinienbreite", S::Page},
        // The connect and table menus under "Ausrichten" (the buttons
        // "Verbinden" and "Tabelle" open the same menus)
        {"Links > Links anhängen", S::Connect, kEdits, nullptr, 2, Pair("Titel", "Zeile1")},
        {"Links > Links anhängen - oben verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile1", "PreisSph00")},
        {"Links > Links anhängen - unten verbinden", S::Connect, kEdits, nullptr, 2, Pair("PreisSph00", "Zeile2")},
        {"Links > Links anhängen - mitte verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile2", "PreisSph03")},
        {"Links > Links anhängen - oben verbinden - unten verbinden", S::Connect, kEdits, nullptr, 2, Pair("PreisSph03", "Zeile3")},
        {"Links > Links verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile3", "PreisSph00X")},
        {"Rechts > Rechts anhängen", S::Connect, kEdits, nullptr, 2, Pair("Titel", "PreisSph00")},
        {"Rechts > Rechts anhängen - oben verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile1", "Zeile2")},
        {"Rechts > Rechts anhängen - unten verbinden", S::Connect, kEdits, nullptr, 2, Pair("PreisSph00", "PreisSph03")},
        {"Rechts > Rechts anhängen - mitte verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile2", "Zeile3")},
        {"Rechts > Rechts anhängen - oben verbinden - unten verbinden", S::Connect, kEdits, nullptr, 2, Pair("PreisSph03", "PreisSph00X")},
        {"Rechts > Rechts verbinden", S::Connect, kEdits, nullptr, 2, Pair("Titel", "Zeile2")},
        {"Oben > Oben anhängen", S::Connect, kEdits, nullptr, 2, Pair("Zeile1", "PreisSph03")},
        {"Oben > Oben anhängen - links verbinden", S::Connect, kEdits, nullptr, 2, Pair("PreisSph00", "Zeile3")},
        {"Oben > Oben anhängen - rechts verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile2", "PreisSph00X")},
        {"Oben > Oben anhängen - mitte verbinden", S::Connect, kEdits, nullptr, 2, Pair("Titel", "PreisSph03")},
        {"Oben > Oben anhängen - links verbinden - rechts verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile1", "Zeile3")},
        {"Oben > Oben verbinden", S::Connect, kEdits, nullptr, 2, Pair("PreisSph00", "PreisSph00X")},
        {"Unten > Unten anhängen", S::Connect, kEdits, nullptr, 2, Pair("Titel", "Zeile3")},
        {"Unten > Unten anhängen - links verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile1", "PreisSph00X")},
        {"Unten > Unten anhängen - rechts verbinden", S::Connect, kEdits, nullptr, 2, Pair("Titel", "PreisSph00X")},
        {"Unten > Unten anhängen - mitte verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile1", "Titel")},
        {"Unten > Unten anhängen - links verbinden - rechts verbinden", S::Connect, kEdits, nullptr, 2, Pair("PreisSph00", "Zeile1")},
        {"Unten > Unten verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile2", "PreisSph00")},
        {"Mitte > Mitte horizontal verbinden", S::Connect, kEdits, nullptr, 2, Pair("PreisSph03", "Zeile2")},
        {"Mitte > Mitte vertikal verbinden", S::Connect, kEdits, nullptr, 2, Pair("Zeile3", "PreisSph03")},
        {"Text in Element zentrieren > Text in Element zentrieren - links", S::Page},
        {"Text in Element zentrieren > Text in Element zentrieren - mitte", S::Page},
        {"Text in Element zentrieren > Text in Element zentrieren - rechts", S::Page},
        {"Verbindung entfernen > Entfernen", S::Page},
        {"Verbindung entfernen > Links entfernen", S::Page},
        {"Verbindung entfernen > Rechts entfernen", S::Page},
        {"Verbindung entfernen > Oben entfernen", S::Page},
        {"Verbindung entfernen > Unten entfernen", S::Page},
        {"Verbindung entfernen > Mitte horizontal entfernen", S::Page},
        {"Verbindung entfernen > Mitte vertikal entfernen", S::Page},
        {"Verbinden > Fix-Werte für Rahmen setzen", S::Page, kAsks},
        {"Verbindung verschieben > Horizontale Verbindung nach Links", S::Page},
        {"Verbindung verschieben > Horizontale Verbindung nach Rechts", S::Page},
        {"Verbindung verschieben > Vertikale Verbindung nach Oben", S::Page},
        {"Verbindung verschieben > Vertikale Verbindung nach Unten", S::Page},
        {"Tabelle > Tabelle erzeugen", S::Page, kAsks | kEdits},
        {"SbVerbinden", S::Page},
        {"SbTabelle", S::Page},
        {"SbDisconnect", S::Page},
        {"SbFehlerhaft", S::Page},
        // Preise: the price mode shows the prices anew
        {"MiPreiseEK", S::Page, kDisplay},
        {"MiPreiseBonusEK", S::Page, kDisplay},
        {"MiPreiseVK", S::Page, kDisplay},
        {"MiPreiseVKInklVers", S::Page, kDisplay},
        {"MiPreiseKalkVK", S::Page, kDisplay},
        {"MiPreiseAktualisieren", S::Page, kDisplay},
        {"SbPreiseAktualisieren", S::Page, kDisplay},
        {"MiPreiszusammensetzung", S::Page, kAsks},
        {"SbErweitert", S::Page, kAsks},
        {"MiSf6Uid", S::Page},
        {"MiPreiszuordnung", S::Page, kAsks},
        // Einstellungen, elektr. Preisliste, Fenster, Internet, test
        {"MiSpracheDeutschland", S::Page},
        {"MiRegisterEinstellungen", S::Page},
        {"MiNebeneinander", S::Page, kShows},
        {"MiKaskadieren", S::Page, kShows},
        {"MiAlleSchliessen", S::Page},
        {"MiFenster1", S::Page},
        {"MiFenster2", S::Page},
        {"MiVandaroAktualisieren", S::Page},
        {"MiTest1", S::Page},
        // The general tool bar's windows, zoom and board commands
        {"SbInhalt", S::Page},
        {"SbObjekt", S::Page},
        {"SbBilder", S::Page},
        {"SbVari", S::Page},
        {"SbFarb", S::Page},
        {"SbSchrift", S::Page},
        {"SbVorl", S::Page},
        {"SbZoomKleiner", S::Page, kShows},
        {"SbZoom100", S::Page, kShows},
        {"SbZoomGroesser", S::Page, kShows},
        {"SbZoomMaus", S::Page},
        {"SbFix", S::Page, kEdits},
        {"SbNoFix", S::Page},
        {"SbMarkier", S::Page},
        {"SbProp", S::Page},
        {"SbSV", S::Page, kShows},
        {"SbGV", S::Page, kShows},
        {"SbIM", S::Page, kShows},
        // The hide/show menu of "Aus-/Einblenden"
        {"SbAusEinblenden", S::Page},
        {"MiElementeAusblenden", S::Page, kEdits},
        {"MiElementeEinblenden", S::Page},
        {"MiAusgeblendeteElementeWasserzeichen", S::Page, kShows},
        // The position, line and font panels on the selection
        {"SbPosL", S::Page},
        {"SbPosR", S::Page},
        {"SbPosO", S::Page},
        {"SbPosU", S::Page},
        {"SbLinePt", S::Page},
        {"SbLineCm", S::Page},
        {"SbFontPt", S::Page},
        {"SbFontCm", S::Page},
        {"SbFett", S::Page, kEdits},
        {"SbKursiv", S::Page, kEdits},
        {"SbUnterstrichen", S::Page, kEdits},
        {"SbAlignL", S::Page, kEdits},
        {"SbAlignZ", S::Page, kEdits},
        {"SbAlignR", S::Page, kEdits},
        // The display switches and the connection panel
        {"SbVerbAus", S::Page},
        {"SbVerbAlle", S::Page, kShows},
        {"SbVerbMarkiert", S::Page, kShows},
        {"SbZiel1", S::Page},
        {"SbZielAlle", S::Page},
        {"SbQuelle1", S::Page},
        {"SbQuelleAlle", S::Page},
        {"SbLetztes", S::Page},
        {"SbSicht", S::Page, kShows},
        {"SbLineal", S::Page, kShows},
        {"SbAnHilfslin", S::Page, kShows},
        {"SbRand", S::Page, kShows},
        {"SbDef", S::Page},
        // The element buttons: the next item a click on the board makes
        {"SbNeuText", S::Page},
        {"SbNeuTextzeilen", S::Page},
        {"SbNeuRecht", S::Page},
        {"SbNeuKreis", S::Page},
        {"SbNeuDreieck", S::Page},
        {"SbNeuLinie", S::Page},
        {"SbNeuBild", S::Page},
        {"SbNeuJpeg", S::Page},
        {"SbNeuPng", S::Page},
        {"SbNeuPdf", S::Page},
        {"SbNeuSeitenvariable", S::Page},
        {"SbNeuWmf", S::Page},
        {"SbNeuLieferbereich", S::Page},
        {"SbNeuSvLieferbereichBalken", S::Page},
        {"SbNeuAction", S::Page},
        {"SbNeuObjekt", S::Page},
        {"SbNeuHilfslinieHor", S::Page},
        {"SbNeuHilfslinieVer", S::Page},
        {"SbNeuVsk", S::Page},
        {"SbNeuGlasLieferbereichBalken", S::Page},
        // The order of the items, their names, the selection by kind
        {"SbEinsNachHinten", S::Page, kEdits, nullptr, 2, Select("PreisSph00X")},
        {"SbGanzHinten", S::Page, kEdits, nullptr, 2, Select("PreisSph00X")},
        {"SbEinsNachVorne", S::Page, kEdits, nullptr, 2, Select("Titel")},
        {"SbGanzVorne", S::Page, kEdits, nullptr, 2, Select("Titel")},
        {"SbNameSetzen", S::Page, kAsks | kEdits, nullptr, 2, Select("Titel"), Type("EdName", "Ueberschrift")},
        {"SbMarkieren", S::Page, kAsks},
        {"SbNameKopieren", S::Page},
        {"SbMarkAlle", S::Page},
        {"SbMarkText", S::Page},
        {"SbMarkTZ", S::Page},
        {"SbMarkRech", S::Page},
        {"SbMarkKreis", S::Page},
        {"SbMarkDreie", S::Page},
        {"SbMarkLinie", S::Page},
        {"SbMarkBild", S::Page},
        {"SbMarkWMF", S::Page},
        {"SbMarkJpeg", S::Page},
        {"SbMarkPNG", S::Page},
        {"SbMarkVSK", S::Page},
        {"SbMarkSV", S::Page},
        {"SbMarkLieferb", S::Page},
        {"SbMarkAction", S::Page},
        {"SbMarkObjekt", S::Page},
        // The layers and languages
        {"SbL0", S::Page, kShows},
        {"SbL1", S::Page, kShows},
        {"SbL2", S::Page, kShows},
        {"SbL3", S::Page, kShows},
        {"SbL4", S::Page, kShows},
        {"SbL5", S::Page, kShows},
        {"SbL6", S::Page, kShows},
        {"SbL7", S::Page, kShows},
        {"SbL8", S::Page, kShows},
        {"SbL9", S::Page, kShows},
        {"SbL10", S::Page, kShows},
        {"SbL11", S::Page, kShows},
        {"SbL12", S::Page, kShows},
        {"SbL13", S::Page, kShows},
        {"SbL14", S::Page, kShows},
        {"SbL15", S::Page, kShows},
        {"SbL16", S::Page, kShows},
        {"SbLRot", S::Page},
        {"SbLayerAlle", S::Page},
        {"SbSp1", S::Page},
        {"SbDr1", S::Page},
        {"SbSp2", S::Page},
        {"SbDr2", S::Page},
        {"SbSp3", S::Page},
        {"SbDr3", S::Page},

        // The tool panels' fields on the selection (every item of the page)
        {"EdHorizontal", S::Page, kEdits, "2"},
        {"EdVertikal", S::Page, kEdits, "2"},
        {"CbSchrift", S::Page, kEdits},
        {"EdSchriftgroesse", S::Page, kEdits, "14"},
        {"EdText", S::Page, kEdits, "Neu"},
        {"CbSchriftvorlage", S::Page},
        {"CbVariable", S::Page},
        {"EdSteuercode", S::Page, kEdits, "X1"},
        // The catalogue has one lens, with one diameter and one cylinder: nothing else to choose.
        {"CbGlas", S::Page},
        {"CbDurchmesser", S::Page},
        {"CbSph", S::Page, kEdits},
        {"CbCyl", S::Page},
        {"CbZuschlag1", S::Page, kEdits},
        {"CbZuschlag2", S::Page, kEdits},
        {"CbZuschlag3", S::Page, kEdits},
        {"CbZuschlag4", S::Page, kEdits},
        {"CbZuschlag5", S::Page, kEdits},
        {"CbZoom", S::Page, kShows},
        // The property window: its item box and quick selection choose items;
        // a click on a field line edits the field in the dialog of its type.
        {"CbDrawItemList", S::Page},
        {"LbQuickselect", S::Page},
        Held("LbProperties", S::Page, "PropertyJourney.AClickOnAFieldLineSelectsItAndTheValueIsEditedInPlace"),

        // ---- the page window itself, with its tabs
        {"TFormDesiSeite.MiAendern", S::Page, kAsks | kEdits, nullptr, 2, {}, Type("EdSeitenName", "Einstärken 3")},
        {"TFormDesiSeite.BtnAddEditedOn", S::Page, kEdits, nullptr, 2, Tab(2)},
        {"TFormDesiSeite.BtnLoeschen", S::Page, kRuns, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.ChkDurchmesserRundeElliptischZusammenfassen", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.BtnAusgeblendeteElementeZufuegen", S::Page, kEdits, nullptr, 2,
         [](SweepJourney &aSweep) {
             TFormDesiSeite *page = aSweep.ActivePage();
             page->PageControl->setCurrentIndex(3);
             QListWidget *shown = page->fFrameSeitenVariablenAusgeblendeteElemente->LbAngezeigteElemente;
             shown->setCurrentRow(0);
             shown->item(0)->setSelected(true);
         }},
        {"TFormDesiSeite.BtnAusgeblendeteElementeEntfernen", S::Page, kRuns, nullptr, 2, Tab(3)},
        // A double click hides the item.
        {"TFormDesiSeite.LbAngezeigteElemente", S::Page, kEdits, nullptr, 2, Tab(3)},
        {"TFormDesiSeite.LbAusgeblendeteElemente", S::Page, kRuns, nullptr, 2, Tab(3)},
        {"TFormDesiSeite.EdFilter", S::Page, kRuns, "Zeile", 2, Tab(3)},
        {"TFormDesiSeite.MemoNotiz", S::Page, kEdits, "Notiz 2"},
        // The page variables: the lens rows' boxes (each row alike), the surcharges, the texts
        {"TFormDesiSeite.CbGlas", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.CbDurchmesser", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.CbDurchmesserAlternativ", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.CbZuschlag1", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.CbZuschlag2", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.CbZuschlag3", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.CbZuschlag4", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.CbZuschlag5", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.CbZuschlag", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.CbMaterial", S::Page, kEdits, nullptr, 2, Tab(1)},
        {"TFormDesiSeite.CbPreiszuordnungsNr", S::Page, kEdits, nullptr, 2, Tab(1)},
        // A lens or surcharge code the catalogue does not know chooses nothing.
        {"TFormDesiSeite.EdGlasEdv", S::Page, kRuns, "G1", 2, Tab(1)},
        {"TFormDesiSeite.EdPreismultiplikator", S::Page, kEdits, "2", 2, Tab(1)},
        {"TFormDesiSeite.EdLieferbereichsbalkenMin", S::Page, kEdits, "1", 2, Tab(1)},
        {"TFormDesiSeite.EdLieferbereichsbalkenMax", S::Page, kEdits, "9", 2, Tab(1)},
        {"TFormDesiSeite.EdDurchmessevorgabeTextNurRund", S::Page, kEdits, "rund", 2, Tab(1)},
        {"TFormDesiSeite.EdDurchmessevorgabeTextNurElliptisch", S::Page, kEdits, "ell", 2, Tab(1)},
        {"TFormDesiSeite.EdDurchmessevorgabeTextRundUndElliptisch", S::Page, kEdits, "beide", 2, Tab(1)},
        {"TFormDesiSeite.EdZuschlagEdv1", S::Page, kRuns, "Z1", 2, Tab(1)},
        {"TFormDesiSeite.EdZuschlagEdv2", S::Page, kRuns, "Z2", 2, Tab(1)},
        {"TFormDesiSeite.EdZuschlagEdvCode", S::Page, kEdits, "ZC", 2, Tab(1)},
        {"TFormDesiSeite.EdZuschlagPreismultiplikatorAlle", S::Page, kEdits, "2", 2, Tab(1)},
        {"TFormDesiSeite.EdTitel*", S::Page, kEdits, "Titel", 2, Tab(1)},
        {"TFormDesiSeite.EdFreiteText*", S::Page, kEdits, "frei", 2, Tab(1)},

        // ---- the page list "Inhalt", the second of three pages current and marked
        {"MiFenster3", S::PageList},
        {"TFormSeitenListe.BtnUp", S::PageList, kEdits},
        {"TFormSeitenListe.BtnDown", S::PageList, kEdits},
        {"TFormSeitenListe.BtnToIndex", S::PageList, kAsks | kEdits, nullptr, 1},
        {"TFormSeitenListe.BtnToTop", S::PageList, kEdits},
        {"TFormSeitenListe.BtnToBottom", S::PageList, kEdits},
        {"TFormSeitenListe.BtnInsertPagesAuto", S::PageList, kAsks | kEdits, nullptr, 2, {},
         [](QDialog &aDialog) {
             auto *lenses = aDialog.findChild<QListWidget *>(QStringLiteral("LbGlasliste"));
             ASSERT_TRUE(lenses && lenses->count() > 0);
             lenses->item(0)->setSelected(true);
         }},
        {"TFormSeitenListe.EdFilter", S::PageList, kRuns, "Ein"},
        {"TFormSeitenListe.EdFilter/QLineEditIconButton", S::PageList},
        // A double click opens the page.
        {"TFormSeitenListe.ListInhalt", S::PageList},
        {"TFormSeitenListe.ListInhalt/QTableCornerButton", S::PageList},
        {"TFormSeitenListe.BtnMarkChapters", S::PageList, kAsks, nullptr, 2, {}, Pick("Anhang")},
        {"TFormSeitenListe.MiNeu", S::PageList, kAsks | kEdits},
        {"SbNeu", S::PageList, kAsks | kEdits},
        {"MiNeu", S::PageList, kAsks | kEdits},
        {"TFormSeitenListe.MiAendern", S::PageList, kAsks | kEdits, nullptr, 2, {}, Type("EdSeitenName", "Veredelung")},
        {"SbAendern", S::PageList, kAsks | kEdits, nullptr, 2, {}, Type("EdSeitenName", "Veredelung 2")},
        {"SbCopy", S::PageList},
        {"SbPaste", S::PageList, kEdits, nullptr, 2, Pressed("SbCopy")},
        {"TFormSeitenListe.MiPrintable", S::PageList, kAsks},
        {"TFormSeitenListe.MiNotPrintable", S::PageList, kAsks | kEdits},
        {"TFormSeitenListe.MiRight", S::PageList, kAsks},
        {"TFormSeitenListe.MiLeft", S::PageList, kAsks | kEdits},
        {"TFormSeitenListe.MiScreenRight", S::PageList, kAsks | kEdits},
        {"TFormSeitenListe.MiScreenLeft", S::PageList, kAsks | kEdits},
        {"TFormSeitenListe.MiSticker", S::PageList, kAsks | kEdits},
        {"TFormSeitenListe.MiAssignChapters", S::PageList, kAsks | kEdits, nullptr, 2, {}, Pick("Anhang")},
        {"TFormSeitenListe.MiRemoveChapters", S::PageList, kAsks | kEdits, nullptr, 2, {}, Pick("Einleitung")},
        {"TFormSeitenListe.MiAssignTemplate", S::PageList, kAsks | kEdits, nullptr, 2, {}, Pick("Standardseite")},
        {"TFormSeitenListe.MiNumberPages", S::PageList, kAsks | kEdits},
        {"TFormSeitenListe.MiNumberSuffixes", S::PageList, kAsks | kEdits},
        {"TFormSeitenListe.MiMarkerColor", S::PageList, kAsks | kEdits},
        {"TFormSeitenListe.MiLoeschen", S::PageList, kAsks | kEdits},
        {"SbLoeschen", S::PageList, kAsks | kEdits},
        {"MiLoeschen", S::PageList, kAsks | kEdits},

        // ---- the template and group lists and editors
        {"TFormSeitenvorlagenListe.BtnMarkUnused", S::Templates},
        {"TFormSeitenvorlagenListe.EdFilter", S::Templates, kRuns, "Sta"},
        {"TFormSeitenvorlagenListe.EdFilter/QLineEditIconButton", S::Templates},
        // A double click opens the template's editor, or the page that uses it.
        {"TFormSeitenvorlagenListe.ListEntries", S::Templates},
        {"TFormSeitenvorlagenListe.ListEntries/QTableCornerButton", S::Templates},
        {"TFormSeitenvorlagenListe.ListUsage", S::Templates},
        {"TFormSeitenvorlagenListe.ListUsage/QTableCornerButton", S::Templates},
        {"TFormSeitenvorlagenListe.MiNeu", S::Templates, kAsks | kEdits},
        {"SbNeu", S::Templates, kAsks | kEdits},
        {"TFormSeitenvorlagenListe.MiAendern", S::Templates, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Standard")},
        {"SbAendern", S::Templates, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Standard 2")},
        {"SbCopy", S::Templates},
        {"SbPaste", S::Templates, kEdits, nullptr, 2, Pressed("SbCopy")},
        {"TFormSeitenvorlagenListe.MiLoeschen", S::Templates, kAsks | kEdits, nullptr, 2,
         Pressed("TFormSeitenvorlagenListe.BtnMarkUnused")},
        {"SbLoeschen", S::Templates, kAsks | kEdits, nullptr, 2, Pressed("TFormSeitenvorlagenListe.BtnMarkUnused")},
        {"TFormSeitenvorlage.MiAendern", S::TemplateEditor, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Standard 3")},
        {"SbAendern", S::TemplateEditor, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Standard 4")},
        {"TFormDesiObjektGruppenListe.BtnMarkUnused", S::Groups},
        {"TFormDesiObjektGruppenListe.EdFilter", S::Groups, kRuns, "Ko"},
        {"TFormDesiObjektGruppenListe.EdFilter/QLineEditIconButton", S::Groups},
        {"TFormDesiObjektGruppenListe.ListEntries", S::Groups},
        {"TFormDesiObjektGruppenListe.ListEntries/QTableCornerButton", S::Groups},
        {"TFormDesiObjektGruppenListe.ListUsage", S::Groups},
        {"TFormDesiObjektGruppenListe.ListUsage/QTableCornerButton", S::Groups},
        {"TFormDesiObjektGruppenListe.MiNeu", S::Groups, kAsks | kEdits},
        {"SbNeu", S::Groups, kAsks | kEdits},
        {"TFormDesiObjektGruppenListe.MiAendern", S::Groups, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Kopf")},
        {"SbAendern", S::Groups, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Kopf 2")},
        {"SbCopy", S::Groups},
        {"SbPaste", S::Groups, kEdits, nullptr, 2, Pressed("SbCopy")},
        {"TFormDesiObjektGruppenListe.MiLoeschen", S::Groups, kAsks | kEdits, nullptr, 2,
         Pressed("TFormDesiObjektGruppenListe.BtnMarkUnused")},
        {"SbLoeschen", S::Groups, kAsks | kEdits, nullptr, 2, Pressed("TFormDesiObjektGruppenListe.BtnMarkUnused")},
        {"TFormDesiObjektGruppe.MiAendern", S::GroupEditor, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Kopf 3")},
        {"SbAendern", S::GroupEditor, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Kopf 4")},
        // The frame's sides: the group's rectangle has them (the page's items do not).
        {"CbRandLinks", S::GroupEditor, kEdits, nullptr, 2, Select("Rahmen")},
        {"EdBreite", S::GroupEditor, kEdits, "15", 2, Select("Rahmen")},
        {"EdHoehe", S::GroupEditor, kEdits, "3", 2, Select("Rahmen")},
        // The line width is a line's: the sweep's document has none.
        Held("EdLinienbreite", S::GroupEditor, "ToolPanelTest.PositionEditsAndBorderBoxesWriteTheirFields"),
        {"CbRandRechts", S::GroupEditor, kEdits, nullptr, 2, Select("Rahmen")},
        {"CbRandOben", S::GroupEditor, kEdits, nullptr, 2, Select("Rahmen")},
        {"CbRandUnten", S::GroupEditor, kEdits, nullptr, 2, Select("Rahmen")},

        // ---- the color, variable, font and picture lists
        // A double click on a list's row changes it, as "Ändern" does.
        {"TFormDesiFarbenListe.ListFarben", S::Colors, kAsks | kEdits, nullptr, 2, {}, Type("EdFarbname", "Blau 3")},
        {"TFormDesiFarbenListe.ListFarben/QTableCornerButton", S::Colors},
        {"TFormDesiFarbenListe.MiNeu", S::Colors, kAsks | kEdits},
        {"SbNeu", S::Colors, kAsks | kEdits},
        {"TFormDesiFarbenListe.MiAendern", S::Colors, kAsks | kEdits, nullptr, 2, {}, Type("EdFarbname", "Blau")},
        {"SbAendern", S::Colors, kAsks | kEdits, nullptr, 2, {}, Type("EdFarbname", "Blau 2")},
        {"TFormDesiFarbenListe.MiLoeschen", S::Colors, kAsks | kEdits},
        {"SbLoeschen", S::Colors, kAsks | kEdits},
        {"TFormVariablenListe.ListVariablen", S::Variables, kAsks | kEdits, nullptr, 2, {}, Type("EdWert", "neu 3")},
        {"TFormVariablenListe.ListVariablen/QTableCornerButton", S::Variables},
        {"TFormVariablenListe.MiNeu", S::Variables, kAsks | kEdits},
        {"SbNeu", S::Variables, kAsks | kEdits},
        {"TFormVariablenListe.MiAendern", S::Variables, kAsks | kEdits, nullptr, 2, {}, Type("EdWert", "neu")},
        {"SbAendern", S::Variables, kAsks | kEdits, nullptr, 2, {}, Type("EdWert", "neu 2")},
        {"TFormVariablenListe.MiLoeschen", S::Variables, kAsks | kEdits},
        {"SbLoeschen", S::Variables, kAsks | kEdits},
        {"TFormDesiSchriftenliste.BtnLaden", S::Fonts},
        {"TFormDesiSchriftenliste.ListSchriften", S::Fonts},
        {"TFormDesiSchriftenliste.ListSchriften/QTableCornerButton", S::Fonts},
        {"TFormBilderListe.ChkFitToWindow", S::Pictures},
        {"TFormBilderListe.EdFilter", S::Pictures, kRuns, "Logo"},
        {"TFormBilderListe.EdFilter/QLineEditIconButton", S::Pictures},
        {"TFormBilderListe.ListBilder", S::Pictures, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Firmenlogo 3")},
        {"TFormBilderListe.ListBilder/QTableCornerButton", S::Pictures},
        // The pages that show the picture: a double click opens one.
        {"TFormBilderListe.ListSeitenListe", S::Pictures},
        {"TFormBilderListe.ListSeitenListe/QTableCornerButton", S::Pictures},
        {"TFormBilderListe.MiNeu", S::Pictures, kAsks | kEdits},
        {"SbNeu", S::Pictures, kAsks | kEdits},
        {"TFormBilderListe.MiAendern", S::Pictures, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Firmenlogo")},
        {"SbAendern", S::Pictures, kAsks | kEdits, nullptr, 2, {}, Type("EdName", "Firmenlogo 2")},
        // The picture is shown on a page: it stays, with a message.
        {"TFormBilderListe.MiLoeschen", S::Pictures},
        {"SbLoeschen", S::Pictures},
        {"TFormBilderListe.MiBildgroesseAendern", S::Pictures, kAsks},
        {"TFormBilderListe.MiInDateiSpeichern", S::Pictures, kAsks, "logo.png"},
        {"TFormBilderListe.MiBilderImportieren", S::Pictures, kAsks | kEdits, "bild.png"},

        // ---- "Register / Einstellungen"
        {"TFormEvskConfig.ChkHinweisAbgelaufenePreisliste", S::Evsk, kEdits},
        {"TFormEvskConfig.FButton", S::Evsk, kAsks},
        {"TFormEvskConfig.ChkDruckseiten", S::Evsk},
        {"TFormEvskConfig.ChkBildschirmseiten", S::Evsk},
        {"TFormEvskConfig.BtnSeiteZufuegen", S::Evsk},
        {"TFormEvskConfig.BtnSeiteEntfernen", S::Evsk, kAsks},
        {"TFormEvskConfig.BtnAuftoverknuepfung", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.ChkSplashLogoVerwenden", S::Evsk, kEdits},
        {"TFormEvskConfig.BtnFarbeAendern", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.BtnSplashLadenVariante1", S::Evsk, kAsks | kEdits, "bild.bmp"},
        {"TFormEvskConfig.BtnSplashLadenVariante2", S::Evsk, kAsks | kEdits, "bild.bmp"},
        {"TFormEvskConfig.BtnSplashLadenVariante3", S::Evsk, kAsks | kEdits, "bild.bmp"},
        {"TFormEvskConfig.BtnSplashEntfernenVariante1", S::Evsk},
        {"TFormEvskConfig.BtnSplashEntfernenVariante2", S::Evsk},
        {"TFormEvskConfig.BtnSplashEntfernenVariante3", S::Evsk},
        {"TFormEvskConfig.ChkSichtbarSpracheEvsk1", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkSichtbarSpracheEvsk2", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkSichtbarSpracheEvsk3", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkSichtbarSpracheDruck1", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkSichtbarSpracheDruck2", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkSichtbarSpracheDruck3", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisEK", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisEkVersicherung", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisVk", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisVkVersicherung", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisVk90", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisVk105", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisVk115", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisKalkVk", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisKalkVk90", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisKalkVk105", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkPreisKalkVk115", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkSpeedSchalterVariante1Enabled", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkSpeedSchalterVariante2Enabled", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkSpeedSchalterVariante3Enabled", S::Evsk, kEdits},
        {"TFormEvskConfig.BtnBildLadenSprache1", S::Evsk, kAsks | kEdits, "bild.bmp"},
        {"TFormEvskConfig.BtnBildLadenSprache2", S::Evsk, kAsks | kEdits, "bild.bmp"},
        {"TFormEvskConfig.BtnBildLadenSprache3", S::Evsk, kAsks | kEdits, "bild.bmp"},
        {"TFormEvskConfig.BtnBildEntfernenSprache1", S::Evsk},
        {"TFormEvskConfig.BtnBildEntfernenSprache2", S::Evsk},
        {"TFormEvskConfig.BtnBildEntfernenSprache3", S::Evsk},
        {"TFormEvskConfig.BtnHauptregisterOben", S::Evsk},
        {"TFormEvskConfig.BtnHauptregisterUnten", S::Evsk},
        {"TFormEvskConfig.BtnUnterregisterOben", S::Evsk},
        {"TFormEvskConfig.BtnUnterregisterUnten", S::Evsk},
        {"TFormEvskConfig.BtnSeitenEinfuegen", S::Evsk},
        {"TFormEvskConfig.BtnAlleSeitenEntfernen", S::Evsk},
        {"TFormEvskConfig.BtnVerknSeitenEinfuegen", S::Evsk, kAsks},
        {"TFormEvskConfig.BtnFarbe1HG", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.BtnFarbe1Schrift", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.BtnFarbe2HG", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.BtnFarbe2Schrift", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.BtnFarbeAG", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.BtnFarbeAGSchrift", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.BtnFarbeHervorgehoben", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.BtnFarbeHervorgehobenSchrift", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.BtnTitelleisteFarbe", S::Evsk, kAsks | kEdits},
        {"TFormEvskConfig.BtnDruckkaptielZufuegen", S::Evsk, kAsks | kEdits, nullptr, 2, {}, Pick("Einleitung")},
        {"TFormEvskConfig.BtnDruckkaptielEntfernen", S::Evsk, kAsks},
        {"TFormEvskConfig.ChkSeiteUebersichtAnzeigen", S::Evsk, kEdits},
        {"TFormEvskConfig.RbUpdatetypInstallationsprogramm", S::Evsk},
        {"TFormEvskConfig.RbUpdatetypStillesUpdate", S::Evsk, kEdits},
        {"TFormEvskConfig.BtnIncJXGVersion", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkKalkSchemaEinfacheKalkulation", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkKalkSchemaSchweizLevel12", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkKalkSchemaFormeltool", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkKalkSchemaSchweizEinfach", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkKalkSchemaSchweizEinfachSupersimple", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkKalkSchemaEmpfVkAnzeigen", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkBonusfaehigPrisma", S::Evsk, kEdits},
        {"TFormEvskConfig.ChkBonusfaehigCylinder", S::Evsk, kEdits},
        {"TFormEvskConfig.CbSprache1", S::Evsk, kEdits},
        {"TFormEvskConfig.CbSprache2", S::Evsk, kEdits},
        {"TFormEvskConfig.CbSprache3", S::Evsk, kEdits},
        {"TFormEvskConfig.EdEvskVariante1", S::Evsk, kEdits, "V1"},
        {"TFormEvskConfig.EdEvskVariante2", S::Evsk, kEdits, "V2"},
        {"TFormEvskConfig.EdEvskVariante3", S::Evsk, kEdits, "V3"},
        {"TFormEvskConfig.EdLayerHinweisText", S::Evsk, kEdits, "Hinweis"},
        {"TFormEvskConfig.EdRegisterId", S::Evsk, kEdits, "7"},
        {"TFormEvskConfig.EdVersionsinfoGueltigAb", S::Evsk, kEdits, "01.02.2030"},
        {"TFormEvskConfig.EdVersionsinfoGueltigBis", S::Evsk, kEdits, "01.03.2031"},
        {"TFormEvskConfig.EdVorgabenJXgVersion", S::Evsk, kEdits, "7"},
        {"TFormEvskConfig.EdVorgabenNameUpdatedatei", S::Evsk, kEdits, "update.exe"},
        {"TFormEvskConfig.EdVorgabenUrlOnlineInfo", S::Evsk, kEdits, "info"},
        {"TFormEvskConfig.EdVorgabenUrlUpdateDatei", S::Evsk, kEdits, "update"},
        {"TFormEvskConfig.MemoKalkulationshinweise", S::Evsk, kEdits, "Hinweis"},
        {"TFormEvskConfig.MemoVersionsinfoFreierText", S::Evsk, kEdits, "frei"},
        {"TFormEvskConfig.LbDruckKapitel", S::Evsk},
        {"TFormEvskConfig.EdAkLinks*", S::Evsk, kEdits, "3"},
        {"TFormEvskConfig.EdAkOben*", S::Evsk, kEdits, "3"},
        {"TFormEvskConfig.EdPreisbezeichnung*", S::Evsk, kEdits, "Preis"},
        // The list commands reach no list here: the window has no focused one.
        {"TFormEvskConfig.MiNeu", S::Evsk},
        {"TFormEvskConfig.MiAendern", S::Evsk},
        {"TFormEvskConfig.MiLoeschen", S::Evsk},
        {"SbNeu", S::Evsk},
        {"SbAendern", S::Evsk},
        {"SbLoeschen", S::Evsk},
        {"SbCopy", S::Evsk},
        {"SbPaste", S::Evsk},

        // ---- "Suchen - Ersetzen": the searches, then the replacements of all found
        // (none marked in a window just opened: each says so and asks nothing)
        {"TFormSucheErsetzen.BtnLineWidthSearch", S::Search},
        {"TFormSucheErsetzen.BtnLineWidthReplace", S::Search},
        {"TFormSucheErsetzen.BtnTextSearch", S::Search},
        {"TFormSucheErsetzen.BtnTextReplace", S::Search},
        {"TFormSucheErsetzen.BtnPricesSearch", S::Search},
        {"TFormSucheErsetzen.BtnBitmapsSearch", S::Search},
        {"TFormSucheErsetzen.BtnFontsSearch", S::Search},
        {"TFormSucheErsetzen.BtnFontReplace", S::Search},
        {"TFormSucheErsetzen.BtnAssignColorNames", S::Search, kAsks},
        {"TFormSucheErsetzen.BtnColorsSearch", S::Search},
        {"TFormSucheErsetzen.BtnColorsReplace", S::Search},
        {"TFormSucheErsetzen.BtnFontSizesSearch", S::Search},
        {"TFormSucheErsetzen.BtnFontSizeReplace", S::Search},
        {"TFormSucheErsetzen.BtnMarkAll", S::Search},
        // What is searched and what replaces it; a click on a list's line takes it as that.
        {"TFormSucheErsetzen.EdSearchText", S::Search, kRuns, "Zeile"},
        {"TFormSucheErsetzen.EdReplaceText", S::Search, kRuns, "Reihe"},
        {"TFormSucheErsetzen.EdLineWidthFrom", S::Search, kRuns, "0"},
        {"TFormSucheErsetzen.EdLineWidthTo", S::Search, kRuns, "5"},
        {"TFormSucheErsetzen.EdLineWidthNew", S::Search, kRuns, "1"},
        {"TFormSucheErsetzen.EdFontSizeNew", S::Search, kRuns, "12"},
        {"TFormSucheErsetzen.CbSearchColor", S::Search},
        {"TFormSucheErsetzen.CbReplaceColor", S::Search},
        {"TFormSucheErsetzen.LbUsedFonts", S::Search},
        {"TFormSucheErsetzen.LbScreenFonts", S::Search},
        {"TFormSucheErsetzen.LbMissingFonts", S::Search},
        {"TFormSucheErsetzen.LbUsedFontSizes", S::Search},
        {"TFormSucheErsetzen.ListResults", S::Search},
        {"TFormSucheErsetzen.ListResults/QTableCornerButton", S::Search},
    };
    return rows;
}

} // namespace

// The main window's menus and tool bars and the page window, over the first
// page: the runs that keep the document, and those that edit it, in two
// halves (three tests, that run beside each other).
TEST_F(SweepJourney, MainWindowAndPageWindowKeeping) { Sweep(S::Page, kKeepingPass); }
TEST_F(SweepJourney, MainWindowAndPageWindowEditingFirstHalf) { Sweep(S::Page, kEditingPass, 0, 2); }
TEST_F(SweepJourney, MainWindowAndPageWindowEditingSecondHalf) { Sweep(S::Page, kEditingPass, 1, 2); }

// The alignment bar's buttons on the second page: its menu's entries align the first.
TEST_F(SweepJourney, AlignmentBarOnTheSecondPage) { Sweep(S::SecondPage); }

// The connect menu's entries, each joining two items of the first page as loaded.
TEST_F(SweepJourney, ConnectMenu) { Sweep(S::Connect); }

TEST_F(SweepJourney, PageList) { Sweep(S::PageList); }

TEST_F(SweepJourney, TemplateAndGroupListsAndEditors) {
    for (const TScene scene : {S::Templates, S::TemplateEditor, S::Groups, S::GroupEditor}) Sweep(scene);
}

TEST_F(SweepJourney, ColorVariableFontAndPictureLists) {
    for (const TScene scene : {S::Colors, S::Variables, S::Fonts, S::Pictures}) Sweep(scene);
}

TEST_F(SweepJourney, ElectronicPriceListConfiguration) { Sweep(S::Evsk); }

TEST_F(SweepJourney, SearchAndReplace) { Sweep(S::Search); }

// Items of the first page linked in a chain below each other, then attached
// in pairs: reading an item's position has the solver swap the positions of
// an item whose terms are being read. The page draws, and what the commands
// changed counts as changed.
TEST_F(SweepJourney, AttachingItemsAChainLinksReadsNoTermTakenOut) {
    Prepare(S::Page);
    for (const char *name : {"MiAusrichtenAbstandVertikal", "SbVerbindenUntereinanderX",
                             "Links > Links anhängen - oben verbinden", "Links > Links anhängen - unten verbinden",
                             "Links > Links anhängen - mitte verbinden", "Rechts > Rechts anhängen - unten verbinden"}) {
        SCOPED_TRACE(name);
        const auto row = std::ranges::find_if(
            Rows(), [name](const TSweepRow &aRow) { return (aRow.Scene == S::Page || aRow.Scene == S::Connect) && qstrcmp(aRow.Control, name) == 0;
        });
        ASSERT_NE(row, Rows().end());
        EXPECT_TRUE(Run(*row, true).Modified);
        TakeAsSaved();
    }
    TPmxDesignBoardModel &board = ActivePage()->PMXDesignBoard1->Model();
    const int drawn = board.RefreshCacheBmpCount();
    board.RefreshCacheBmp();
    EXPECT_EQ(board.RefreshCacheBmpCount(), drawn + 1);
    EXPECT_EQ(Messages(), QStringList());
}
