// The windows as the user opens them in the main window with the example
// document: each opens inside the window area (a dialog over the main window)
// with its captions whole, and every dialog class of the windows is among
// them; arranging them leaves the main window as it is and keeps them inside
// the visible area, and the progress window opens centred over it.
#include "journeyfixture.h"

#include "support/modalanswerer.h"
#include "support/windowfit.h"

#include "app/dialogs/colordialogs.h"
#include "app/dialogs/pagepropertydialogs.h"
#include "app/dialogs/picturewindows.h"
#include "app/dialogs/pricedialogs.h"
#include "app/dialogs/searchreplace.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/evsk/evskconfig.h"
#include "app/evsk/evskdialogs.h"
#include "app/pages/lensselection.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/pagewindow.h"
#include "app/pages/templatewindows.h"
#include "app/pages/windowhelpers.h"
#include "app/print/printtarget.h"
#include "app/widgets/forminfomessage.h"
#include "board/widgets/iteminputdlgs.h"
#include "board/widgets/farbauswahl.h"
#include "board/widgets/positiondlg.h"
#include "board/widgets/propertywindow.h"
#include "foundation/widgets/numedit.h"
#include "designer/colors.h"
#include "designer/evskregisters.h"
#include "designer/picturelist.h"
#include "designer/variables.h"
#include "Pmx/connections.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

namespace {

class WindowsJourney : public JourneyTest {
protected:
    void Load() {
        Start();
        Choose(Action("MiLaden"), CopyExample("muster.jxg"));
        QCoreApplication::processEvents();
    }
    TVsk6DesignerBaseObject &Root() const { return context->Root(); }
    // The window of class F that the tool button or the menu entry opens.
    template <class F> F *OpenByButton(const char *aButton) {
        Click(aButton);
        return F::Instance(*context);
    }
    template <class F> F *OpenByMenu(const char *aEntry) {
        Action(aEntry)->trigger();
        return F::Instance(*context);
    }
    // The editor window of the first entry of that list window, opened by a double click.
    template <class L, class E> E *OpenFirstEntry(const char *aButton) {
        DoubleClickRow(OpenByButton<L>(aButton)->ListEntries, 0);
        return MdiWindows<E>(*context).value(0);
    }
};

// A dialog of class D as its command builds it (on the main window's context
// where it takes one), loaded by aLoad.
template <class D>
std::function<std::unique_ptr<QWidget>()> Dialog(TFormVsk6DesignerHF *aOwner, std::function<void(D &)> aLoad = {}) {
    return [aOwner, aLoad] {
        std::unique_ptr<D> dialog;
        if constexpr (std::is_constructible_v<D, TVsk6AppContext &, QWidget *>)
            dialog = std::make_unique<D>(aOwner->Context(), aOwner);
        else
            dialog = std::make_unique<D>(aOwner);
        if (aLoad) aLoad(*dialog);
        return std::unique_ptr<QWidget>(std::move(dialog));
    };
}

// The dialog classes of the windows, read from the sources: every class
// declared in a header of app/ or board/widgets/ that derives from a Qt
// dialog, directly or through classes of the widget folders. A class that
// others derive from counts through them.
QStringList WindowDialogClasses() {
    const QString root = QStringLiteral(VSK_SOURCE_DIR);
    const QStringList reported{QStringLiteral("app"), QStringLiteral("board/widgets")};
    const QStringList folders = reported + QStringList{QStringLiteral("foundation/widgets")};
    static const QRegularExpression declaration(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)"));
    static const QRegularExpression base(QStringLiteral(R"(\b(?:public|protected|private)\s+(\w+))"));
    static const QRegularExpression qtDialog(QStringLiteral(R"(^Q(\w*Dialog|MessageBox|Wizard)$)"));
    QMap<QString, QStringList> bases;
    QSet<QString> inReported;
    for (const QString &folder : folders) {
        QDirIterator files(root + u'/' + folder, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = declaration.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch m = match.next();
                for (auto each = base.globalMatch(m.captured(2)); each.hasNext();)
                    bases[m.captured(1)] << each.next().captured(1);
                if (reported.contains(folder)) inReported.insert(m.captured(1));
            }
        }
    }
    QSet<QString> dialogs, derivedFrom;
    for (bool grown = true; grown;) {
        grown = false;
        for (auto it = bases.cbegin(); it != bases.cend(); ++it)
            for (const QString &b : it.value())
                if (!dialogs.contains(it.key()) && (qtDialog.match(b).hasMatch() || dialogs.contains(b))) {
                    dialogs.insert(it.key());
                    grown = true;
                }
    }
    for (const QString &d : dialogs)
        for (const QString &b : bases.value(d)) derivedFrom.insert(b);
    QStringList found;
    for (const QString &d : dialogs)
        if (inReported.contains(d) && !derivedFrom.contains(d)) found << d;
    found.sort();
    return found;
}

// Every page of every tab widget of the window shown in turn (an inner one
// within its outer page); the faults of each view, named by its page.
QStringList FaultsOnEveryPage(QMdiSubWindow &aWindow) {
    QStringList faults = WindowFitFaults(aWindow);
    for (QTabWidget *tabs : aWindow.findChildren<QTabWidget *>()) {
        // A page's parent is the tab widget's stack.
        for (QWidget *w = tabs; w && w != &aWindow; w = w->parentWidget()) {
            QWidget *stack = w->parentWidget();
            auto *outer = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr);
            if (outer && outer->indexOf(w) >= 0) outer->setCurrentWidget(w);
        }
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            for (const QString &fault : WindowFitFaults(aWindow))
                faults << tabs->tabText(i) + QStringLiteral(": ") + fault;
        }
    }
    faults.removeDuplicates();
    return faults;
}

TEST_F(WindowsJourney, EveryChildWindowOpensInsideTheAreaWithItsCaptionsWhole) {
    Load();
    ASSERT_EQ(window->size(), QSize(1280, 800));
    const QSize area = window->MdiArea()->viewport()->size();
    struct TRow {
        const char *Name;
        std::function<TFormJXMdiChildVorlage *()> Open;
    };
    const TRow rows[] = {
        {"Inhalt", [&] { return OpenByButton<TFormSeitenListe>("SbInhalt"); }},
        {"page window", [&] { return OpenPage(0); }},
        {"Vorl", [&] { return OpenByButton<TFormSeitenvorlagenListe>("SbVorl"); }},
        {"template window", [&] { return OpenFirstEntry<TFormSeitenvorlagenListe, TFormSeitenvorlage>("SbVorl"); }},
        {"Objekt", [&] { return OpenByButton<TFormDesiObjektGruppenListe>("SbObjekt"); }},
        {"object-group window",
         [&] { return OpenFirstEntry<TFormDesiObjektGruppenListe, TFormDesiObjektGruppe>("SbObjekt"); }},
        {"Bilder", [&] { return OpenByButton<TFormBilderListe>("SbBilder"); }},
        {"Vari", [&] { return OpenByButton<TFormVariablenListe>("SbVari"); }},
        {"Schrift", [&] { return OpenByButton<TFormDesiSchriftenliste>("SbSchrift"); }},
        {"Farb", [&] { return OpenByButton<TFormDesiFarbenListe>("SbFarb"); }},
        {"Suchen - Ersetzen", [&] { return OpenByMenu<TFormSucheErsetzen>("MiSuchenErsetzen"); }},
        {"Register / Einstellungen", [&] { return OpenByMenu<TFormEvskConfig>("MiRegisterEinstellungen"); }},
    };
    for (const TRow &row : rows) {
        TFormJXMdiChildVorlage *form = row.Open();
        QCoreApplication::processEvents();
        ASSERT_TRUE(form && form->SubWindow()) << row.Name;
        EXPECT_EQ(window->MdiArea()->viewport()->size(), area) << row.Name << ": the area keeps its size";
        EXPECT_EQ(FaultsOnEveryPage(*form->SubWindow()), QStringList()) << row.Name;
        window->CloseAllMdiChildren();
    }
    EXPECT_EQ(window->size(), QSize(1280, 800));
}

// A list window that makes new entries offers "Neu" as soon as it opens, as
// the button and the entry of "Bearbeiten", before any row is clicked.
TEST_F(WindowsJourney, EveryListWindowOffersNeuAsSoonAsItOpens) {
    Load();
    for (const char *button : {"SbInhalt", "SbVorl", "SbObjekt", "SbBilder", "SbVari", "SbFarb"}) {
        SCOPED_TRACE(button);
        Click(button);
        QCoreApplication::processEvents();
        EXPECT_TRUE(NamedChild<QToolButton>(*window, QStringLiteral("SbNeu"))->isEnabled());
        EXPECT_TRUE(Action("MiNeu")->isEnabled());
        window->CloseAllMdiChildren();
        QCoreApplication::processEvents();
        EXPECT_FALSE(NamedChild<QToolButton>(*window, QStringLiteral("SbNeu"))->isEnabled()) << "closed";
    }
}

TEST_F(WindowsJourney, EveryDialogOpensOverTheMainWindowWithItsCaptionsWhole) {
    Load();
    TVsk6DesignerBaseObject &root = Root();
    TVsk6DesiSeite *page = root.Seitenliste()->DesiSeiteFromIndex(0);
    TVsk6DesignerFarbe *color = root.Farbenliste()->FarbeEinfuegen(QStringLiteral("Hausfarbe"));
    TVsk6DesignerVariable *variable = root.VariablenListe()->NeueVariable();
    TVsk6DesiSeitenVorlage *pageTemplate = root.SeitenVorlagenListe()->SeitenVorlageFromIndex(0);
    TVsk6DesiObjektGruppe *group = root.PmxObjektGruppeListe()->ObjektGruppeFromIndex(0);
    ASSERT_TRUE(page && color && variable && pageTemplate && group && !page->Itemlist().empty());
    TPmxDrawItem *item = page->Itemlist().front();
    TPmxPictureListItem *picture = root.PictureListe()->NewPicture(QStringLiteral("Logo"));
    TVsk6EvskUnterregister *subRegister =
        root.EvskHauptregisterListe()->NeuesHauptregister()->UnterregisterListe()->NeuesUnterregister();
    TPmxCreateTableItemsVorgabe tableDefaults;
    QPrinter printer(QPrinter::HighResolution);
    TFormVsk6DesignerHF *owner = window.get();
    const std::pair<const char *, std::function<std::unique_ptr<QWidget>()>> rows[] = {
        {"page properties", Dialog<TFormSeitenEigenschaften>(owner, [&](auto &d) {
             d.LoadVorgaben(root);
             d.LoadData(*page);
         })},
        {"insert pages", Dialog<TFormSeitenAutomatischEinfuegen>(owner)},
        {"price assignment",
         Dialog<TFormPreiszuordnung>(owner, [&](auto &d) { d.LoadFrom(*root.Preiszuordnung()); })},
        {"cut marks",
         Dialog<TFormSchnittmarkenEingabe>(owner, [&](auto &d) { d.LoadFrom(*root.Druckeinstellungen()); })},
        {"price-list defaults",
         Dialog<TFormDesiPreislistenvorgabenDialog>(owner, [&](auto &d) { d.LoadFrom(*root.EvskPreset()); })},
        {"color properties", Dialog<TFormFarbeigenschaften>(owner, [&](auto &d) { d.LoadFrom(*color); })},
        {"variable properties", Dialog<TFormVariablenEigenschaften>(owner, [&](auto &d) { d.LoadFrom(*variable); })},
        {"color choice", Dialog<TFormDesiFarbenDialog>(owner)},
        {"template properties", Dialog<TFormSeitenvorlageEigenschaften>(owner, [&](auto &d) { d.LoadFrom(*pageTemplate); })},
        {"object-group properties",
         Dialog<TFormDesiObjektGruppeEigenschaften>(owner, [&](auto &d) { d.LoadFrom(*group); })},
        {"page numbering",
         Dialog<TFormDesiSeitenNummerieren>(owner, [](auto &d) { d.LoadFrom(QString(), 1, QString()); })},
        {"picture properties", Dialog<TFormDesiBildEigenschaften>(owner, [&](auto &d) { d.LoadFrom(*picture); })},
        {"main register", Dialog<TFormDesiEvskHauptRegisterEingabe>(owner, [](auto &d) { d.LoadValues({}); })},
        {"sub-register",
         Dialog<TFormDesiEvskUnterRegisterEingabe>(owner, [&](auto &d) { d.LoadFrom(*subRegister); })},
        {"page chooser", Dialog<TFormSeitennamenAuswaehlen>(owner)},
        {"position", Dialog<TFormPmxDialogPosition>(owner, [&](auto &d) { d.LoadPosition(item->Left()); })},
        {"position with formula", Dialog<TFormPmxDialogPosition>(owner, [&](auto &d) {
             d.LoadPosition(item->Left());
             d.ShowFormel(true);
         })},
        {"table defaults",
         Dialog<TFormPmxDialogTabellenvorgaben>(owner, [&](auto &d) { d.LoadVorgabe(tableDefaults, *page); })},
        {"frame values", Dialog<TFormPmxDialogFrameFixValues>(owner)},
        {"item color choice", Dialog<TFormPmxFarbAuswahl2>(owner)},
        {"color slots", Dialog<TFormPmxFarbAuswahl>(owner, [&](auto &d) {
             d.Setup(Path(QStringLiteral("farben.ini")), Path(QStringLiteral("farben2.ini")), clBlack);
         })},
        {"text input", Dialog<TFormPMXTextEingabe>(owner)},
        {"text choice input", Dialog<TFormPMXTextEingabeCB>(owner)},
        {"list choice", Dialog<TFormPMXTextAuswahlLb>(owner)},
        {"lines input", Dialog<TFormPMXTextZeilenEingabe>(owner)},
        {"yes-no input", Dialog<TFormPMXBooleanEingabe>(owner)},
        {"item names", Dialog<TFormPmxPropChangeNameDialog>(owner)},
        {"lens selection", [&] {
             return std::unique_ptr<QWidget>(std::make_unique<TFormGlasauswahl>(*root.Vsk6Dataobject(), owner));
         }},
        {"print dialog",
         [&] { return std::unique_ptr<QWidget>(std::make_unique<TVsk6PrintDialog>(&printer, owner)); }},
    };
    // Each shown without its modal loop.
    QStringList checked;
    for (const auto &[name, open] : rows) {
        std::unique_ptr<QWidget> dialog = open();
        checked << QString::fromLatin1(dialog->metaObject()->className());
        dialog->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(WindowFitFaults(*dialog, window->frameGeometry()), QStringList()) << name;
    }
    // Every dialog class of the windows has its row: a new dialog gets one here.
    const QStringList classes = WindowDialogClasses();
    QStringList missing, unknown;
    for (const QString &name : classes)
        if (!checked.contains(name)) missing << name;
    for (const QString &name : checked)
        if (!classes.contains(name)) unknown << name;
    EXPECT_EQ(missing, QStringList()) << "dialog classes of the windows without a row";
    EXPECT_EQ(unknown, QStringList()) << "rows of a class the sources show as no dialog of the windows";
}

// The page dialogs as the program installs them: "Neu" and "Ändern" of the
// page list, "Ändern" of the page window and "Seiten auto. einfügen" run
// their dialogs from the main window.
TEST_F(WindowsJourney, PageCommandsRunTheirDialogsFromTheMainWindow) {
    Load();
    TVsk6DesiSeitenListe &pages = *Root().Seitenliste();
    const int count = pages.Count();
    const auto rename = [](const char *aName) {
        return [aName](TFormSeitenEigenschaften &d) {
            d.EdSeitenName->setText(QString::fromUtf8(aName));
            d.BtnOK->click();
        };
    };

    // "Neu" in the page list: the new page opens in its window.
    TFormSeitenListe *list = OpenByButton<TFormSeitenListe>("SbInhalt");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(NamedChild<QToolButton>(*window, QStringLiteral("SbNeu"))->isEnabled());
    {
        TModalAnswerer<TFormSeitenEigenschaften> answer(rename("Rückseite"));
        Click("SbNeu");
        EXPECT_TRUE(answer.Shown());
    }
    ASSERT_EQ(pages.Count(), count + 1);
    TVsk6DesiSeite *added = pages.DesiSeiteFromName(QStringLiteral("Rückseite"));
    ASSERT_NE(added, nullptr);
    TFormDesiSeite *page = TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(*context, added);
    ASSERT_NE(page, nullptr);

    // "Ändern" in the page window renames its page and its caption.
    window->MdiArea()->setActiveSubWindow(page->SubWindow());
    ASSERT_TRUE(NamedChild<QToolButton>(*window, QStringLiteral("SbAendern"))->isEnabled());
    {
        TModalAnswerer<TFormSeitenEigenschaften> answer(rename("Rückseite innen"));
        Click("SbAendern");
        EXPECT_TRUE(answer.Shown());
    }
    EXPECT_EQ(added->ContainerName(), QStringLiteral("Rückseite innen"));
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Rückseite innen"));

    // "Ändern" in the page list on its current row.
    window->MdiArea()->setActiveSubWindow(list->SubWindow());
    list->ListInhalt->setCurrentIndex(list->ListInhalt->model()->index(0, 0));
    TVsk6DesiSeite *first = list->SelectedSeite();
    ASSERT_NE(first, nullptr);
    {
        TModalAnswerer<TFormSeitenEigenschaften> answer(rename("Titelseite"));
        Action("MiAendern")->trigger();
        EXPECT_TRUE(answer.Shown());
    }
    EXPECT_EQ(first->ContainerName(), QStringLiteral("Titelseite"));

    // "Seiten auto. einfügen": a page for the first lens of the list.
    ASSERT_TRUE(list->BtnInsertPagesAuto->isEnabled());
    QString lens;
    {
        TModalAnswerer<TFormSeitenAutomatischEinfuegen> answer([&](TFormSeitenAutomatischEinfuegen &d) {
            ASSERT_GT(d.LbGlasliste->count(), 0);
            d.LbGlasliste->item(0)->setSelected(true);
            lens = d.LbGlasliste->item(0)->text();
            d.BtnOK->click();
        });
        notifier.QueueAnswer(mrYes);
        list->BtnInsertPagesAuto->click();
        EXPECT_TRUE(answer.Shown());
    }
    EXPECT_EQ(pages.Count(), count + 2);
    EXPECT_NE(pages.DesiSeiteFromName(lens), nullptr) << lens.toStdString();
    EXPECT_EQ(list->SeitenGefiltert().size(), std::size_t(count + 2));
}

// In the page dialog of the page list's "ändern", Ctrl+A selects "Breite"
// and "Höhe" as it does a text field, so that what is typed replaces the
// value; OK with a page wider than 508 cm is refused with the limit said, the
// dialog stays open with the value for correction, and the corrected size is
// taken.
TEST_F(WindowsJourney, PageSizeTypedOverWithCtrlAAndAPageNoPdfHoldsRefused) {
    Load();
    TFormSeitenListe *list = OpenByButton<TFormSeitenListe>("SbInhalt");
    ASSERT_NE(list, nullptr);
    // "Veredelungen" has no template: its own size counts
    list->ListInhalt->setCurrentIndex(list->ListInhalt->model()->index(1, 0));
    TVsk6DesiSeite *page = list->SelectedSeite();
    ASSERT_EQ(page, Root().Seitenliste()->DesiSeiteFromIndex(1));
    const auto typeOver = [](TNumEdit *aEdit, const char *aText) {
        aEdit->setFocus(Qt::TabFocusReason);
        aEdit->setCursorPosition(aEdit->text().size());
        QTest::keyClick(aEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(aEdit, QLatin1String(aText));
        return aEdit->text();
    };
    QStringList seen;
    bool stayedOpen = false;
    {
        TModalAnswerer<TFormSeitenEigenschaften> answer([&](TFormSeitenEigenschaften &d) {
            seen << d.EdSeitenbreite->text() << typeOver(d.EdSeitenbreite, "2520");
            d.BtnOK->click();
            stayedOpen = d.isVisible();
            seen << d.EdSeitenbreite->text();
            seen << typeOver(d.EdSeitenbreite, "25") << typeOver(d.EdSeitenHoehe, "28");
            d.BtnOK->click();
        });
        Action("MiAendern")->trigger();
        ASSERT_TRUE(answer.Shown());
    }
    EXPECT_EQ(seen, Strs({"21.000", "2520", "2520", "25", "28"}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(
                              "Die Breite von 2520 cm ist zu groß.\r\nEine Seite kann höchstens 508 cm breit und "
                              "508 cm hoch sein: größere Seiten lassen sich weder drucken noch als PDF ausgeben.")});
    EXPECT_EQ(page->DrawDrawWidth(), 25);
    EXPECT_EQ(page->DrawDrawHeight(), 28);
}

// "Breite" or "Höhe" of 0 cm or less typed into the page dialog (the page
// list's "ändern") or the template dialog (the template list's) is refused on
// OK as a side over 508 cm is: the message names the side and the rule, the
// dialog stays open with what was typed and that field focused, and the page
// or template keeps its size (21 x 29.7 cm in the example).
TEST_F(WindowsJourney, PageAndTemplateSidesOfZeroOrLessRefused) {
    Load();
    const QString rule = QString::fromUtf8("\r\nEine Seite muss breiter und höher als 0 cm sein.");
    const struct {
        bool page;                  // else the template
        const char *width, *height; // typed; nullptr: left as shown
        const char *said;
    } cases[] = {
        {true, "0", nullptr, "Die Breite von 0 cm ist zu klein."},
        {true, nullptr, "-5", "Die Höhe von -5 cm ist zu klein."},
        {false, "-0,5", nullptr, "Die Breite von -0,5 cm ist zu klein."},
        {false, nullptr, "0", "Die Höhe von 0 cm ist zu klein."},
        {false, "0", "-5", "Die Breite von 0 cm und die Höhe von -5 cm sind zu klein."},
    };
    const auto typeOver = [](TNumEdit *aEdit, const char *aText) {
        aEdit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(aEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(aEdit, QLatin1String(aText));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.page ? "page " : "template ") << c.width << " x " << c.height);
        notifier.Clear();
        QStringList typed, after;
        bool stayedOpen = false, focused = false;
        const auto answer = [&](QDialog &aDialog, QPushButton *aOk, TNumEdit *aWidth, TNumEdit *aHeight) {
            if (c.width) typeOver(aWidth, c.width);
            if (c.height) typeOver(aHeight, c.height);
            typed = QStringList{aWidth->text(), aHeight->text()};
            aOk->click();
            stayedOpen = aDialog.isVisible();
            after = QStringList{aWidth->text(), aHeight->text()};
            focused = aDialog.focusWidget() == (c.width ? aWidth : aHeight);
            aDialog.reject();
        };
        TPmxContainer *sized = nullptr;
        if (c.page) {
            TFormSeitenListe *list = OpenByButton<TFormSeitenListe>("SbInhalt");
            ASSERT_NE(list, nullptr);
            // "Veredelungen" has no template: its own size counts
            list->ListInhalt->setCurrentIndex(list->ListInhalt->model()->index(1, 0));
            sized = list->SelectedSeite();
            TModalAnswerer<TFormSeitenEigenschaften> dialog([&](TFormSeitenEigenschaften &d) {
                answer(d, d.BtnOK, d.EdSeitenbreite, d.EdSeitenHoehe);
            });
            Click("SbAendern");
            ASSERT_TRUE(dialog.Shown());
        } else {
            TFormSeitenvorlagenListe *list = OpenByButton<TFormSeitenvorlagenListe>("SbVorl");
            ASSERT_NE(list, nullptr);
            list->ListEntries->setCurrentIndex(list->ListEntries->model()->index(0, 0));
            sized = list->SeitenvorlageFromIndex(0);
            TModalAnswerer<TFormSeitenvorlageEigenschaften> dialog([&](TFormSeitenvorlageEigenschaften &d) {
                answer(d, d.BtnOK, d.EdWidth, d.EdHeight);
            });
            Click("SbAendern");
            ASSERT_TRUE(dialog.Shown());
        }
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(after, typed);
        EXPECT_TRUE(focused);
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(c.said) + rule});
        ASSERT_NE(sized, nullptr);
        EXPECT_DOUBLE_EQ(sized->DrawDrawWidth(), 21);
        EXPECT_DOUBLE_EQ(sized->DrawDrawHeight(), 29.7);
    }
}

// Two page windows of one caption (two chapters "Einstärken"): the tab of
// the active one is highlighted, and each tab brings its own window.
TEST_F(WindowsJourney, WindowsOfOneCaptionEachHaveTheirTab) {
    Load();
    Root().Seitenliste()->DesiSeiteFromIndex(1)->SetContainerName(QString::fromUtf8("Einstärken"));
    TFormDesiSeite *first = OpenPage(0);
    TFormDesiSeite *second = OpenPage(1);
    ASSERT_TRUE(first && second && first != second);
    ASSERT_EQ(first->windowTitle(), second->windowTitle());
    auto *tabs = NamedChild<QTabBar>(*window, QStringLiteral("TabFensterliste"));
    // the page list's tab and one for each page window, in the order they opened
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), first->windowTitle());
    EXPECT_EQ(tabs->tabText(2), second->windowTitle());
    EXPECT_EQ(window->WindowTab(first->SubWindow()), 1);
    EXPECT_EQ(window->WindowTab(second->SubWindow()), 2);
    EXPECT_EQ(tabs->currentIndex(), 2) << "the second window is active";
    const std::pair<int, TFormDesiSeite *> clicks[] = {{1, first}, {2, second}, {1, first}};
    for (const auto &[tab, page] : clicks) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        EXPECT_EQ(window->MdiArea()->currentSubWindow(), page->SubWindow()) << tab;
        EXPECT_EQ(tabs->currentIndex(), tab);
    }
    // activated otherwise (the "Fenster" menu, a click in it): its own tab
    window->MdiArea()->setActiveSubWindow(second->SubWindow());
    EXPECT_EQ(tabs->currentIndex(), 2);
}

TEST_F(WindowsJourney, ArrangingTheWindowsLeavesTheMainWindowAsItIs) {
    Load();
    // Windows whose least sizes do not fit side by side in the area.
    OpenPage(0);
    OpenPage(1);
    Action("MiRegisterEinstellungen")->trigger();
    Action("MiSuchenErsetzen")->trigger();
    Click("SbVorl");
    ASSERT_EQ(window->MdiArea()->subWindowList().size(), 6);
    const QRect shown = window->geometry();
    for (const char *entry : {"MiNebeneinander", "MiKaskadieren", "MiNebeneinander", "MiAlleSchliessen"}) {
        Action(entry)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->geometry(), shown) << entry;
        EXPECT_LE(window->minimumSizeHint().width(), shown.width()) << entry;
        EXPECT_LE(window->minimumSizeHint().height(), shown.height()) << entry;
        // The colour panels, the layer buttons and the property window stay in the window.
        for (const char *panel : {"PanelFarben", "PanelLayer", "PanelProperties"}) {
            const auto *widget = window->findChild<QFrame *>(QLatin1String(panel));
            EXPECT_TRUE(window->rect().contains(QRect(widget->mapTo(window.get(), QPoint()), widget->size())))
                << entry << " " << panel;
        }
    }
    EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
}

// "Nebeneinander" and "Kaskadieren" keep every window inside the visible part
// of the area with its captions whole, without scroll bars, also from an area
// scrolled away from its corner: tiles side by side without overlapping where
// the windows' least sizes fit, the cascade from the visible top left corner.
TEST_F(WindowsJourney, ArrangedWindowsStayInsideTheVisibleArea) {
    Load();
    QMdiArea *area = window->MdiArea();
    struct TRow {
        const char *Name;
        std::function<void()> Open;
        bool TilesApart; // the least sizes fit side by side
    };
    const TRow rows[] = {
        // The page list's buttons are wider than half the area.
        {"page list and two pages",
         [&] {
             OpenPage(0);
             OpenPage(1);
         },
         true},
        {"pages, configuration, search, templates",
         [&] {
             OpenPage(0);
             OpenPage(1);
             Action("MiRegisterEinstellungen")->trigger();
             Action("MiSuchenErsetzen")->trigger();
             Click("SbVorl");
         },
         false},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.Name);
        row.Open();
        QCoreApplication::processEvents();
        const QList<QMdiSubWindow *> windows = area->subWindowList();
        ASSERT_GE(windows.size(), 3);
        // A window dragged far out, the area scrolled to it.
        windows.first()->move(area->viewport()->width() + 400, area->viewport()->height() + 300);
        QCoreApplication::processEvents();
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        ASSERT_GT(area->horizontalScrollBar()->value(), 0);
        for (const char *entry : {"MiNebeneinander", "MiKaskadieren"}) {
            SCOPED_TRACE(entry);
            Action(entry)->trigger();
            QCoreApplication::processEvents();
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(area->verticalScrollBar()->isVisible());
            for (QMdiSubWindow *sub : windows)
                EXPECT_EQ(WindowFitFaults(*sub), QStringList()) << sub->windowTitle().toStdString();
            if (entry == std::string_view("MiKaskadieren")) {
                EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).first()->pos(), QPoint(0, 0));
            } else if (row.TilesApart) {
                for (QMdiSubWindow *sub : windows)
                    for (QMdiSubWindow *other : windows)
                        EXPECT_TRUE(sub == other || !sub->geometry().intersects(other->geometry()))
                            << sub->windowTitle().toStdString() << " over " << other->windowTitle().toStdString();
            }
        }
        window->CloseAllMdiChildren();
        QCoreApplication::processEvents();
    }
}

// "Nebeneinander" with ten windows open, more than fit side by side in the
// area at their least sizes: every window lies inside the visible area and
// shows its whole title bar, no window above it in the stacking order
// covering any of it (the rows overlap, each over the one above it);
// "Kaskadieren" keeps the same.
TEST_F(WindowsJourney, TenWindowsTiledEachShowItsCaption) {
    Load();
    QMdiArea *area = window->MdiArea();
    OpenPage(0);
    OpenPage(1);
    for (const char *button : {"SbVorl", "SbObjekt", "SbBilder", "SbVari", "SbFarb", "SbSchrift"}) Click(button);
    Action("MiSuchenErsetzen")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(area->subWindowList().size(), 10);
    for (const char *entry : {"MiNebeneinander", "MiKaskadieren", "MiNebeneinander"}) {
        SCOPED_TRACE(entry);
        Action(entry)->trigger();
        QCoreApplication::processEvents();
        // Bottom first; the cascade keeps the current window on top.
        const QList<QMdiSubWindow *> stacked = area->subWindowList(QMdiArea::StackingOrder);
        if (entry == std::string_view("MiKaskadieren")) { EXPECT_EQ(stacked.last(), area->currentSubWindow()); }
        for (qsizetype i = 0; i < stacked.size(); ++i) {
            QMdiSubWindow *sub = stacked[i];
            const std::string title = sub->windowTitle().toStdString();
            EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry())) << title;
            const QRect caption(sub->pos(), QSize(sub->width(), sub->widget()->mapTo(sub, QPoint()).y()));
            ASSERT_GT(caption.height(), 10) << title;
            for (qsizetype j = i + 1; j < stacked.size(); ++j)
                EXPECT_FALSE(caption.intersects(stacked[j]->geometry()))
                    << title << " under " << stacked[j]->windowTitle().toStdString();
        }
    }
}

// The progress window as the SF6 import shows it: its caption and where it opens.
class ShowRecorder : public QObject {
public:
    QStringList Titles;
    QList<QRect> Frames;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override {
        if (aEvent->type() == QEvent::Show) {
            const auto *w = static_cast<QWidget *>(aWatched);
            Titles << w->windowTitle();
            Frames << w->frameGeometry();
        }
        return false;
    }
};

TEST_F(WindowsJourney, ProgressWindowOpensCentredOverTheMainWindowWithItsGermanTitle) {
    TFormInfoMessage form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bitte warten..."));
    progressSink = &form;
    ShowRecorder shows;
    form.installEventFilter(&shows);
    Start();
    form.SetMainWindow(window.get());
    window->setGeometry(120, 90, 1000, 700);
    QCoreApplication::processEvents();
    Choose(Action("MiImportSf6Datei"), CopyExample("katalog.zip"));
    ASSERT_EQ(shows.Titles, QStringList{QStringLiteral("Bitte warten...")});
    const QPoint centre = shows.Frames.first().center();
    const QPoint mainCentre = window->frameGeometry().center();
    EXPECT_LE((centre - mainCentre).manhattanLength(), 2) << centre.x() << "," << centre.y();
    EXPECT_EQ(form.LabTitel->text(), QStringLiteral("Bitte warten..."));
    EXPECT_FALSE(form.isVisible());
}

} // namespace
