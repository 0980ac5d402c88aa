/*
 * Checks the waiting window through its own methods and through the free functions ShowInfoMessage
 * and HideInfoMessage, which reach a form while a TVsk6ProgressSinkScope has it installed as the
 * sink. A call carries the info text, the title and whether to show the window; the form's own
 * method also takes a window to show again on hiding.
 */
#include "app/widgets/forminfomessage.h"

#include "designer/progress.h"

#include <QLabel>
#include <QWindow>

#include <gtest/gtest.h>

TEST(FormInfoMessage, CarriesItsControlNamesAndCaptions) {
    TFormInfoMessage form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bitte warten..."));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("LabTitel"))->text(), QStringLiteral("Bitte warten ..."));
    EXPECT_NE(form.findChild<QLabel *>(QStringLiteral("labInfo")), nullptr);
    EXPECT_FALSE(form.isVisible());
}

TEST(FormInfoMessage, EmptyTitleKeepsTheShownTitleAndTheInfoTextIsAlwaysSet) {
    TFormInfoMessage form;
    // Declared after the form, so it ends first and the form is no longer the sink when it is
    // destroyed.
    TVsk6ProgressSinkScope scope(form);
    ShowInfoMessage(QStringLiteral("Laden"), QStringLiteral("Bitte warten..."), true);
    EXPECT_TRUE(form.isVisible());
    // Up on the screen before the caller goes on with its work.
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_TRUE(form.windowHandle()->isExposed());
    ShowInfoMessage(QStringLiteral("Bilder laden"), QString(), false);
    // The title from the first call has no blank before the dots, unlike the initial caption, so
    // this also proves that the first call replaced it.
    EXPECT_EQ(form.LabTitel->text(), QStringLiteral("Bitte warten..."));
    // The caption is the title shown.
    ShowInfoMessage(QStringLiteral("Seite 1 von 2 wird gedruckt"), QStringLiteral("Drucken"), false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Drucken"));
    EXPECT_EQ(form.LabTitel->text(), QStringLiteral("Drucken"));
    ShowInfoMessage(QStringLiteral("Bilder laden"), QString(), false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Drucken"));
    EXPECT_EQ(form.labInfo->text(), QStringLiteral("Bilder laden"));
    ShowInfoMessage(QString(), QString(), false);
    EXPECT_EQ(form.labInfo->text(), QString());
    HideInfoMessage();
    EXPECT_FALSE(form.isVisible());
}

TEST(FormInfoMessage, HidingShowsTheLastWindowAgain) {
    TFormInfoMessage form;
    QWidget first, second;
    // Neither widget has been shown yet, so a visible one below was shown by the hiding.
    form.ShowInfoMessage(QStringLiteral("Speichern"), QString(), true, &first);
    // Without aShow the remembered window stays.
    form.ShowInfoMessage(QStringLiteral("Seiten speichern"), QString(), false, &second);
    form.HideInfoMessage();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(first.isVisible());
    EXPECT_FALSE(second.isVisible());

    // Shown again without a window: hiding only hides.
    first.hide();
    form.ShowInfoMessage(QStringLiteral("Laden"), QString(), true, nullptr);
    form.HideInfoMessage();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(first.isVisible());
}

TEST(Vsk6Progress, ShowsNothingUntilASinkIsInstalled) {
    ShowInfoMessage(QStringLiteral("Laden"), QStringLiteral("Bitte warten..."), true);
    HideInfoMessage();
    TFormInfoMessage form;
    {
        TVsk6ProgressSinkScope scope(form);
        // Compared as sink pointers, because a base class part may lie at another address than the
        // form itself.
        EXPECT_EQ(&Vsk6Progress(), static_cast<TVsk6ProgressSink *>(&form));
    }
    EXPECT_NE(&Vsk6Progress(), static_cast<TVsk6ProgressSink *>(&form));
}
