// The main window opens the resource windows and installs the colour chooser.
#include "app/dialogs/picturewindows.h"
#include "app/dialogs/colourdialogs.h"
#include "app/dialogs/searchreplace.h"
#include "app/dialogs/variablefontwindows.h"

#include "shellfixture.h"

#include "board/widgets/propertywindow.h"

#include <QAction>
#include <QMdiArea>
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

} // namespace
