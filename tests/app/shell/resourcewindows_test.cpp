// The main window opens the resource windows and installs the colour chooser;
// what the list windows change reaches the main window and the boards.
#include "app/dialogs/picturewindows.h"
#include "app/dialogs/colordialogs.h"
#include "app/dialogs/pagepropertydialogs.h"
#include "app/dialogs/searchreplace.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/evsk/evskconfig.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/templatewindows.h"

#include "shellfixture.h"

#include "app/pages/pagewindow.h"
#include "board/widgets/designboard.h"
#include "board/widgets/propertywindow.h"
#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/pages.h"
#include "designer/variables.h"
#include "foundation/programstate.h"
#include "Pmx/textitem.h"
#include "support/modalanswerer.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace {

TEST_F(ShellTest, ToolButtonsOpenTheResourceWindowsAndTheSettingsCommandsAreAvailable) {
    MakeWindow();
    Find<QToolButton>("SbFarb")->click();
    Find<QToolButton>("SbVari")->click();
    Find<QToolButton>("SbSchrift")->click();
    Find<QToolButton>("SbBilder")->click();
    EXPECT_NE(TFormDesiFarbenListe::Instance(*context), nullptr);
    EXPECT_NE(TFormVariablenListe::Instance(*context), nullptr);
    EXPECT_NE(TFormDesiSchriftenliste::Instance(*context), nullptr);
    EXPECT_NE(TFormBilderListe::Instance(*context), nullptr);
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 4);
    for (const char *name : {"MiSuchenErsetzen", "MiSchnittmarken", "MiPreiszuordnung", "MiPreislistenvorgaben"})
        EXPECT_TRUE(Find<QAction>(name)->isEnabled()) << name;
    EXPECT_TRUE(bool(window->PMXProperties()->CustomColorDialog()));
    Find<QAction>("MiSuchenErsetzen")->trigger();
    EXPECT_NE(TFormSucheErsetzen::Instance(*context), nullptr);
}

// The list windows' commands raise what they changed: the colour fields, the
// data fields on an open page, and the page window's caption and tab follow.
TEST_F(ShellTest, ListWindowCommandsReachThePanelsAndTheBoards) {
    MakeWindow();
    const auto field = [this] { return Find<QFrame>("PanelFarbe1")->toolTip(); };
    TFormDesiFarbenListe *colors = TFormDesiFarbenListe::Execute(*context);
    {
        TModalAnswerer<TFormFarbeigenschaften> answer([](TFormFarbeigenschaften &d) {
            d.EdFarbname->setText(QString::fromUtf8("Grün"));
            d.BtnOK->click();
        });
        colors->Neu();
    }
    EXPECT_EQ(field(), QString::fromUtf8("Grün"));
    notifier.QueueAnswer(mrYes);
    colors->Loeschen();
    EXPECT_EQ(field(), QString());

    TVsk6DesignerVariable *variable = context->Root().VariablenListe()->NeueVariable();
    variable->SetVarName(QStringLiteral("Firma"));
    TVsk6DesiSeite *documentPage = context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Alt"));
    auto owned = std::make_unique<TPmxDIText>();
    TPmxDIText *text = owned.get();
    text->SetDatenfeld1(QString::number(variable->Id()));
    documentPage->AddDrawItemX(std::move(owned), QStringLiteral("T"));
    TFormDesiSeite *page = TFormDesiSeite::Execute(*context, documentPage);
    ASSERT_TRUE(page);
    TFormVariablenListe *variables = TFormVariablenListe::Execute(*context);
    variables->ListVariablen->selectRow(context->Root().VariablenListe()->IndexByObject(variable));
    {
        TModalAnswerer<TFormVariablenEigenschaften> answer([](TFormVariablenEigenschaften &d) {
            d.EdWert->setText(QStringLiteral("Muster GmbH"));
            d.BtnOK->click();
        });
        variables->Aendern();
    }
    EXPECT_EQ(text->text(), QStringLiteral("Muster GmbH"));

    // The page dialogs as the program gives them (the test program installs them).
    window->MdiArea()->setActiveSubWindow(page->SubWindow());
    TModalAnswerer<TFormSeitenEigenschaften> answer([](TFormSeitenEigenschaften &d) {
        d.EdSeitenName->setText(QStringLiteral("Neu"));
        d.BtnOK->click();
    });
    page->Aendern();
    EXPECT_TRUE(answer.Shown());
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Neu"));
    const QTabBar *tabs = Find<QTabBar>("TabFensterliste");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    EXPECT_TRUE(captions.contains(QStringLiteral("Neu"))) << captions.join(u'|').toStdString();
    EXPECT_EQ(MessageTexts(), QStringList{QString::fromUtf8("Soll die Farbe \"Grün\" wirklich gelöscht werden?")});
}

// The open window of a kind, as a child window.
template <class W> struct Single {
    static TFormJXMdiChildVorlage *Execute(TVsk6AppContext &aContext) { return W::Execute(aContext); }
    static TFormJXMdiChildVorlage *Instance(const TVsk6AppContext &aContext) { return W::Instance(aContext); }
};

// The windows that are open once, each with how it opens and is found.
struct TSingleWindow {
    const char *name;
    TFormJXMdiChildVorlage *(*execute)(TVsk6AppContext &);
    TFormJXMdiChildVorlage *(*instance)(const TVsk6AppContext &);
};
template <class W> constexpr TSingleWindow SingleWindow(const char *aName) {
    return {aName, &Single<W>::Execute, &Single<W>::Instance};
}
const TSingleWindow kSingleWindows[] = {
    SingleWindow<TFormSeitenListe>("Seitenliste"),
    SingleWindow<TFormSeitenvorlagenListe>("Seitenvorlagen"),
    SingleWindow<TFormDesiObjektGruppenListe>("Objektgruppen"),
    SingleWindow<TFormDesiFarbenListe>("Farben"),
    SingleWindow<TFormVariablenListe>("Variablen"),
    SingleWindow<TFormDesiSchriftenliste>("Schriften"),
    SingleWindow<TFormBilderListe>("Bilder"),
    SingleWindow<TFormSucheErsetzen>("Suchen"),
    SingleWindow<TFormEvskConfig>("Evsk"),
};

// Each of the windows that are open once: a second Execute brings the same
// window, closing it forgets it, and so does the program-state reset.
TEST_F(ShellTest, SingleWindowsOpenOnceAndAreForgottenWhenClosedOrReset) {
    MakeWindow();
    for (const TSingleWindow &w : kSingleWindows) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.instance(*context), nullptr);
        QWidget *first = w.execute(*context);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(w.instance(*context), first);
        EXPECT_EQ(w.execute(*context), first);
        EXPECT_EQ(window->MdiArea()->activeSubWindow()->widget(), first);
    }
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), qsizetype(std::size(kSingleWindows)));
    delete kSingleWindows[0].instance(*context);
    EXPECT_EQ(kSingleWindows[0].instance(*context), nullptr);
    ResetProgramState();
    // The forgotten windows close with the main window.
    for (const TSingleWindow &w : kSingleWindows) EXPECT_EQ(w.instance(*context), nullptr) << w.name;
    EXPECT_TRUE(context->Windows().IsEmpty());
}

// A program started after another finds none of the first one's windows: its
// windows are its own, made on its context, in its main window's area.
TEST_F(ShellTest, TwoContextsOneAfterAnotherShareNoWindow) {
    MakeWindow();
    for (const TSingleWindow &w : kSingleWindows) ASSERT_NE(w.execute(*context), nullptr) << w.name;
    const TVsk6AppContext *first = context.get();
    EXPECT_FALSE(first->Windows().IsEmpty());
    CloseProgram();
    MakeWindow();
    for (const TSingleWindow &w : kSingleWindows) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.instance(*context), nullptr);
        TFormJXMdiChildVorlage *opened = w.execute(*context);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(&opened->Context(), context.get());
        EXPECT_TRUE(window->MdiArea()->subWindowList().contains(opened->SubWindow()));
    }
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), qsizetype(std::size(kSingleWindows)));
}

} // namespace
