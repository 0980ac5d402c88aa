// Every control held to one rule: what a command does to the saved document
// and whether the document counts as changed agree. Each menu entry, each
// tool button, and each button and popup entry of the list, editor and page
// windows runs on the example document (a third page, chapters, a note, a
// template and a group no page shows), answered "OK"/"Ja" and, where it
// asks, "Abbrechen"/"Nein": the saved members (SavedMembers: the layout
// drawing derives in its stable form) change exactly when the document counts
// as changed, and a cancelled or declined run raises no change of the
// document and draws no open board anew. The controls are found by walking
// the windows; one without a row fails the test by its name.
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
#include "designer/containers.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/numedit.h"
#include "support/changerecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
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

#include <algorithm>
#include <functional>
#include <map>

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
    // shows the document anew (the price mode, the texts as XX): what a save
    // writes of what it shows changes with it, and back as it is switched back
    kDisplay = 1u << 2,
    kLoads = 1u << 3, // the OK run loads a document in place of this one: unchanged afterwards
};

class SweepJourney;

// One control: where it is reached, how it is answered, and what OK does.
struct TSweepRow {
    const char *Control;
    TScene Scene;
    unsigned Flags = kRuns;
    // What is chosen in a file dialog on OK (a name in the temporary folder).
    const char *File = nullptr;
    // What a number prompt is answered on OK.
    double Number = 2;
    // Done after the scene is prepared, before the control runs; changes
    // nothing of the document.
    std::function<void(SweepJourney &)> Prepare = {};
    // Fills the dialog before OK (the answer presses its OK button).
    std::function<void(QDialog &)> Fill = {};
};

const std::vector<TSweepRow> &Rows();

// The saved document, member by member (the archive's bytes differ in the
// members' times alone when nothing changed), the layout drawing derives in
// its stable form.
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
    // The scene set up, and what that posted run.
    void Prepare(TScene aScene) {
        Arrange(aScene);
        Drain();
    }
    // The scene set up; what that posted is still to run.
    void Arrange(TScene aScene);
    // The row's control run, answered OK or Cancel, with what it raised,
    // drew and asked.
    TRunResult Run(const TSweepRow &aRow, bool aOk);
    // Runs the rows of the scene; see the definition.
    void Sweep(TScene aScene);

    TSaved Saved() { return context->Root().SavedMembers(false); }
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
    const auto isControl = [](const QAbstractButton *aButton) {
        const QString name = aButton->objectName();
        return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
               !qobject_cast<QTabBar *>(aButton->parentWidget()) && aButton->isEnabled();
    };
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (isControl(button) && button->isVisibleTo(window.get()) && !area->isAncestorOf(button))
            controls.insert(button->objectName(), button);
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
    // A control a window has several times (its frames' controls) is run once.
    for (QAbstractButton *button : child->findChildren<QAbstractButton *>())
        if (isControl(button) && !controls.contains(prefix + button->objectName()))
            controls.insert(prefix + button->objectName(), button);
    for (QMenu *menu : child->findChildren<QMenu *>()) {
        Q_EMIT menu->aboutToShow();
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && action->isVisible() && action->isEnabled() &&
                !action->objectName().isEmpty() && !action->objectName().startsWith(QLatin1String("_q_")))
                controls.insert(prefix + action->objectName(), action);
    }
    return controls;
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

TRunResult SweepJourney::Run(const TSweepRow &aRow, bool aOk) {
    TRunResult result;
    Arrange(aRow.Scene);
    if (aRow.Prepare) aRow.Prepare(*this);
    Drain();
    EXPECT_FALSE(Modified()) << RunName(aRow, aOk) << ": its preparation counts as a change";
    QObject *control = Controls().value(QString::fromUtf8(aRow.Control));
    if (!control) {
        result.Modified = Modified();
        return result;
    }
    result.Found = true;
    std::map<const TPmxDesignBoardModel *, std::pair<QString, int>> drawn;
    const auto boards = [&] {
        std::map<const TPmxDesignBoardModel *, std::pair<QString, int>> boards;
        for (QMdiSubWindow *sub : window->MdiArea()->subWindowList())
            for (const TPMXDesignBoard *board : sub->widget()->findChildren<TPMXDesignBoard *>())
                boards[&board->Model()] = {sub->widget()->windowTitle(), board->Model().RefreshCacheBmpCount()};
        return boards;
    };
    drawn = boards();
    const TChangeRecorder recorder(context->Changes());
    {
        const TAnswering answering(chooser, prompts, notifier, printer, aRow, aOk,
                                   aRow.File ? Path(QString::fromUtf8(aRow.File)) : QString(),
                                   context->DesiIni().MergePassword());
        if (auto *action = qobject_cast<QAction *>(control))
            action->trigger();
        else
            qobject_cast<QAbstractButton *>(control)->click();
        Drain();
        result.Asked = answering.Asked();
    }
    result.Modified = Modified();
    for (const TVsk6ChangeKinds kinds : recorder.Kinds) result.Kinds |= kinds;
    for (const auto &[board, now] : boards())
        if (drawn.contains(board) && drawn.at(board).second != now.second) result.Redrawn << now.first;
    return result;
}

// The scene's rows, in two passes from the sweep's document as loaded and
// drawn. First the runs that are to leave the saved document as it was:
// every cancelled run and the OK runs of the rows that do not edit, checked
// one by one against what counts as changed and together against the saved
// bytes (then one by one again, from the start, when these differ, to name
// the run). Then each editing OK run from where the run before it left the
// document: the saved bytes differ exactly when it counts as changed; one
// that found nothing to do there runs once more from the start.
void SweepJourney::Sweep(TScene aScene) {
    SCOPED_TRACE(SceneName(aScene));
    std::vector<std::pair<const TSweepRow *, bool>> keeping, editing;
    for (const TSweepRow &row : Rows()) {
        if (row.Scene != aScene) continue;
        if (row.Flags & kAsks) keeping.push_back({&row, false});
        (row.Flags & (kEdits | kDisplay | kLoads) ? editing : keeping).push_back({&row, true});
    }
    const auto fresh = [&] {
        Reload();
        Prepare(aScene);
        return Saved();
    };
    // What every run is held to, whatever it changed.
    const auto check = [&](const TSweepRow &aRow, bool aOk, const TRunResult &aRun) {
        SCOPED_TRACE(RunName(aRow, aOk) + ", asked: " + aRun.Asked.join(QStringLiteral(" / ")).toStdString());
        EXPECT_TRUE(aRun.Found) << "cannot be run where its row reaches it";
        if (!aRun.Found) return;
        EXPECT_EQ(!aRun.Asked.isEmpty(), bool(aRow.Flags & kAsks)) << "asks as its row says";
        if (aOk) return;
        // Selection and Windows show the document anew; every other kind is a change of it.
        const TVsk6ChangeKinds document = aRun.Kinds & ~(TVsk6ChangeKinds(TVsk6Change::Selection) | TVsk6Change::Windows);
        EXPECT_FALSE(document) << "cancelled, it raised " << ChangeKindNames(document);
        EXPECT_EQ(aRun.Redrawn, QStringList()) << "cancelled, it drew these boards anew";
    };

    TSaved saved = fresh();
    bool fresh0 = true;
    for (const auto &[row, ok] : keeping) {
        const TRunResult run = Run(*row, ok);
        check(*row, ok, run);
        if (!run.Modified) continue;
        const QString differing = Differing(saved, Saved());
        ADD_FAILURE() << RunName(*row, ok)
                      << (differing.isEmpty() ? " counts as changed, though the saved bytes are the same"
                                              : " changed the saved bytes (" + differing.toStdString() +
                                                    "), though its row says it keeps them");
        saved = fresh();
    }
    if (!Differing(saved, Saved()).isEmpty()) {
        saved = fresh();
        for (const auto &[row, ok] : keeping) {
            Run(*row, ok);
            const QString differing = Differing(saved, Saved());
            if (differing.isEmpty()) continue;
            ADD_FAILURE() << RunName(*row, ok) << " changed the saved bytes (" << differing.toStdString()
                          << ") and does not count as changed";
            saved = fresh();
        }
        fresh0 = false;
    }

    // The document is as loaded (the runs above kept it so) unless one by one
    // runs left it otherwise.
    if (!fresh0) saved = fresh();
    for (const auto &[row, ok] : editing) {
        // The scenes open the first two pages: after deletions, the next run starts from the start.
        if (context->Root().Seitenliste()->Count() < fPageCount) saved = fresh();
        TRunResult run = Run(*row, ok);
        TSaved now = Saved();
        QString differing = Differing(saved, now);
        if ((row->Flags & kEdits) && differing.isEmpty()) {
            // Nothing to do where the runs before it left the document (a
            // second "Links"): once more from the document as loaded.
            EXPECT_FALSE(run.Modified) << RunName(*row, ok) << " counts as changed, though the saved bytes are the same";
            saved = fresh();
            run = Run(*row, ok);
            now = Saved();
            differing = Differing(saved, now);
        }
        check(*row, ok, run);
        if (row->Flags & kLoads) {
            EXPECT_FALSE(run.Modified) << RunName(*row, ok) << " loaded, it counts as changed";
            // Another document, maybe: the sweep's comes again.
            saved = fresh();
            continue;
        }
        EXPECT_EQ(!differing.isEmpty(), run.Modified)
            << RunName(*row, ok)
            << (run.Modified ? " counts as changed, though the saved bytes are the same"
                             : " changed the saved bytes (" + differing.toStdString() + ") and does not count as changed");
        if (row->Flags & kEdits) EXPECT_FALSE(differing.isEmpty()) << RunName(*row, ok) << " changed nothing, though its row says it edits";
        if (row->Flags & kDisplay) {
            // What it showed is switched back as the next run is prepared.
            Prepare(aScene);
            saved = Saved();
        } else {
            saved = now;
            TakeAsSaved();
        }
    }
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
// its scene holds.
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
    QSet<QString> rows;
    for (const TSweepRow &row : Rows()) rows.insert(QString::fromUtf8(row.Control));
    QStringList missing;
    for (const auto &[name, scene] : found)
        if (!rows.contains(name)) missing << name + QStringLiteral(" (") + scene + u')';
    EXPECT_EQ(missing, QStringList()) << "controls without a row";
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
        {"MiHilfslinieLinks", S::Page},
        {"SbHilfslinieLi", S::Page},
        {"MiHilfslinieRechts", S::Page},
        {"SbHilfslinieRe", S::Page},
        {"MiHilfslinieOben", S::Page},
        {"SbHilfslinieOb", S::Page},
        {"MiHilfslinieUnten", S::Page},
        {"SbHilfslinieUn", S::Page},
        {"MiAlleHilfslinienEntfernen", S::Page},
        {"SbHilfslinieDel", S::Page},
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
        {"MiNebeneinander", S::Page},
        {"MiKaskadieren", S::Page},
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
        {"SbZoomKleiner", S::Page},
        {"SbZoom100", S::Page},
        {"SbZoomGroesser", S::Page},
        {"SbZoomMaus", S::Page},
        {"SbFix", S::Page, kEdits},
        {"SbNoFix", S::Page},
        {"SbMarkier", S::Page},
        {"SbProp", S::Page},
        {"SbSV", S::Page, kDisplay},
        {"SbGV", S::Page, kDisplay},
        {"SbIM", S::Page},
        // The hide/show menu of "Aus-/Einblenden"
        {"SbAusEinblenden", S::Page},
        {"MiElementeAusblenden", S::Page, kEdits},
        {"MiElementeEinblenden", S::Page},
        {"MiAusgeblendeteElementeWasserzeichen", S::Page},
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
        {"SbVerbAlle", S::Page},
        {"SbVerbMarkiert", S::Page},
        {"SbZiel1", S::Page},
        {"SbZielAlle", S::Page},
        {"SbQuelle1", S::Page},
        {"SbQuelleAlle", S::Page},
        {"SbLetztes", S::Page},
        {"SbSicht", S::Page},
        {"SbLineal", S::Page},
        {"SbAnHilfslin", S::Page},
        {"SbRand", S::Page},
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
        {"SbL0", S::Page},
        {"SbL1", S::Page},
        {"SbL2", S::Page},
        {"SbL3", S::Page},
        {"SbL4", S::Page},
        {"SbL5", S::Page},
        {"SbL6", S::Page},
        {"SbL7", S::Page},
        {"SbL8", S::Page},
        {"SbL9", S::Page},
        {"SbL10", S::Page},
        {"SbL11", S::Page},
        {"SbL12", S::Page},
        {"SbL13", S::Page},
        {"SbL14", S::Page},
        {"SbL15", S::Page},
        {"SbL16", S::Page},
        {"SbLRot", S::Page},
        {"SbLayerAlle", S::Page},
        {"SbSp1", S::Page},
        {"SbDr1", S::Page},
        {"SbSp2", S::Page},
        {"SbDr2", S::Page},
        {"SbSp3", S::Page},
        {"SbDr3", S::Page},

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
        {"CbRandRechts", S::GroupEditor, kEdits, nullptr, 2, Select("Rahmen")},
        {"CbRandOben", S::GroupEditor, kEdits, nullptr, 2, Select("Rahmen")},
        {"CbRandUnten", S::GroupEditor, kEdits, nullptr, 2, Select("Rahmen")},

        // ---- the color, variable, font and picture lists
        {"TFormDesiFarbenListe.MiNeu", S::Colors, kAsks | kEdits},
        {"SbNeu", S::Colors, kAsks | kEdits},
        {"TFormDesiFarbenListe.MiAendern", S::Colors, kAsks | kEdits, nullptr, 2, {}, Type("EdFarbname", "Blau")},
        {"SbAendern", S::Colors, kAsks | kEdits, nullptr, 2, {}, Type("EdFarbname", "Blau 2")},
        {"TFormDesiFarbenListe.MiLoeschen", S::Colors, kAsks | kEdits},
        {"SbLoeschen", S::Colors, kAsks | kEdits},
        {"TFormVariablenListe.MiNeu", S::Variables, kAsks | kEdits},
        {"SbNeu", S::Variables, kAsks | kEdits},
        {"TFormVariablenListe.MiAendern", S::Variables, kAsks | kEdits, nullptr, 2, {}, Type("EdWert", "neu")},
        {"SbAendern", S::Variables, kAsks | kEdits, nullptr, 2, {}, Type("EdWert", "neu 2")},
        {"TFormVariablenListe.MiLoeschen", S::Variables, kAsks | kEdits},
        {"SbLoeschen", S::Variables, kAsks | kEdits},
        {"TFormDesiSchriftenliste.BtnLaden", S::Fonts},
        {"TFormBilderListe.ChkFitToWindow", S::Pictures},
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
        {"TFormSucheErsetzen.BtnLineWidthSearch", S::Search},
        {"TFormSucheErsetzen.BtnLineWidthReplace", S::Search, kAsks},
        {"TFormSucheErsetzen.BtnTextSearch", S::Search},
        {"TFormSucheErsetzen.BtnTextReplace", S::Search, kAsks},
        {"TFormSucheErsetzen.BtnPricesSearch", S::Search},
        {"TFormSucheErsetzen.BtnBitmapsSearch", S::Search},
        {"TFormSucheErsetzen.BtnFontsSearch", S::Search},
        {"TFormSucheErsetzen.BtnFontReplace", S::Search},
        {"TFormSucheErsetzen.BtnAssignColorNames", S::Search, kAsks},
        {"TFormSucheErsetzen.BtnColorsSearch", S::Search},
        {"TFormSucheErsetzen.BtnColorsReplace", S::Search, kAsks},
        {"TFormSucheErsetzen.BtnFontSizesSearch", S::Search},
        {"TFormSucheErsetzen.BtnFontSizeReplace", S::Search},
        {"TFormSucheErsetzen.BtnMarkAll", S::Search},
    };
    return rows;
}

} // namespace

// The main window's menus and tool bars and the page window, over the first page.
TEST_F(SweepJourney, MainWindowAndPageWindow) { Sweep(S::Page); }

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
