// The main window opens the resource windows and installs the colour chooser.
#include "app/dialogs/picturewindows.h"
#include "app/dialogs/colourdialogs.h"
#include "app/dialogs/searchreplace.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/templatewindows.h"

#include "shellfixture.h"

#include "board/widgets/propertywindow.h"
#include "foundation/programstate.h"

#include <QAction>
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
    EXPECT_NE(TFormDesiFarbenListe::Instance(), nullptr);
    EXPECT_NE(TFormVariablenListe::Instance(), nullptr);
    EXPECT_NE(TFormDesiSchriftenliste::Instance(), nullptr);
    EXPECT_NE(TFormBilderListe::Instance(), nullptr);
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 4);
    for (const char *name : {"MiSuchenErsetzen", "MiSchnittmarken", "MiPreiszuordnung", "MiPreislistenvorgaben"})
        EXPECT_TRUE(Find<QAction>(name)->isEnabled()) << name;
    EXPECT_TRUE(bool(window->PMXProperties()->CustomColorDialog()));
    Find<QAction>("MiSuchenErsetzen")->trigger();
    EXPECT_NE(TFormSucheErsetzen::Instance(), nullptr);
}

// The open window of a kind, as a widget.
template <class W> struct Single {
    static QWidget *Execute() { return W::Execute(); }
    static QWidget *Instance() { return W::Instance(); }
};

// Each of the windows that are open once: a second Execute brings the same
// window, closing it forgets it, and so does the program-state reset.
TEST_F(ShellTest, SingleWindowsOpenOnceAndAreForgottenWhenClosedOrReset) {
    MakeWindow();
    const struct {
        const char *name;
        QWidget *(*execute)();
        QWidget *(*instance)();
    } windows[] = {
        {"Seitenliste", &Single<TFormSeitenListe>::Execute, &Single<TFormSeitenListe>::Instance},
        {"Seitenvorlagen", &Single<TFormSeitenvorlagenListe>::Execute, &Single<TFormSeitenvorlagenListe>::Instance},
        {"Objektgruppen", &Single<TFormDesiObjektGruppenListe>::Execute,
         &Single<TFormDesiObjektGruppenListe>::Instance},
        {"Farben", &Single<TFormDesiFarbenListe>::Execute, &Single<TFormDesiFarbenListe>::Instance},
        {"Variablen", &Single<TFormVariablenListe>::Execute, &Single<TFormVariablenListe>::Instance},
        {"Schriften", &Single<TFormDesiSchriftenliste>::Execute, &Single<TFormDesiSchriftenliste>::Instance},
        {"Bilder", &Single<TFormBilderListe>::Execute, &Single<TFormBilderListe>::Instance},
        {"Suchen", &Single<TFormSucheErsetzen>::Execute, &Single<TFormSucheErsetzen>::Instance},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.instance(), nullptr);
        QWidget *first = w.execute();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(w.instance(), first);
        EXPECT_EQ(w.execute(), first);
        EXPECT_EQ(window->MdiArea()->activeSubWindow()->widget(), first);
    }
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), qsizetype(std::size(windows)));
    delete windows[0].instance();
    EXPECT_EQ(windows[0].instance(), nullptr);
    ResetProgramState();
    // The forgotten windows close with the main window.
    for (const auto &w : windows) EXPECT_EQ(w.instance(), nullptr) << w.name;
}

} // namespace
