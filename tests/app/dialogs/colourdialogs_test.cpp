// The colour list, the colour properties dialog and the colour chooser.
#include "app/dialogs/colourdialogs.h"

#include "pagesfixture.h"

#include "designer/colours.h"
#include "foundation/widgets/numedit.h"

#include <QFrame>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Tests the colour windows without a modal dialog being run. The list window asks for a colour's
// properties through its PropertiesDialog function, which the tests replace by one that returns
// the answer at once. The properties form is driven by hand: LoadFrom copies a colour into it,
// ValueEdited takes over a field that was changed and refills the others, and StoreTo writes the
// result back. The checks then look at the project's colour list, which the windows and the
// fixture share.
class FarbDialoge : public PagesFixture {
protected:
    TVsk6DesignerFarbenliste &farben = *root->Farbenliste();
};

TEST_F(FarbDialoge, ListShowsIndexNameAndValuesAndANewColourCancelledLeavesTheList) {
    farben.FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(clRed);
    farben.FarbeEinfuegen(QStringLiteral("Blau"))->SetColor(clBlue);
    TFormDesiFarbenListe *form = TFormDesiFarbenListe::Execute();
    ASSERT_NE(form, nullptr);
    // The window is open already, so the second call must return it and not make a new one.
    EXPECT_EQ(TFormDesiFarbenListe::Execute(), form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Farbenliste"));
    ASSERT_EQ(form->ListFarben->rowCount(), 2);
    EXPECT_EQ(form->ListFarben->item(1, 0)->text(), QStringLiteral("001"));
    EXPECT_EQ(form->ListFarben->item(1, 0)->background().color(), QColor(0, 0, 255));
    EXPECT_EQ(form->ListFarben->item(1, 1)->text(), QStringLiteral("Blau"));
    EXPECT_EQ(form->ListFarben->item(1, 2)->text(), farben.FarbeFromIndex(1)->FarbWerteString());

    Tvsk6DesigerHFButtonSet buttons;
    // With no row selected only the button for a new colour is enabled.
    form->HfEnabledButtons(buttons);
    EXPECT_EQ(buttons, (Tvsk6DesigerHFButtonSet{hfdbNeu}));

    QString gezeigt;
    // Stands in for the properties dialog. It gets the new colour with its proposed name already
    // set, and false means cancelled, so Neu must leave the list at two colours.
    form->PropertiesDialog = [&](TVsk6DesignerFarbe &aFarbe, QWidget *) {
        gezeigt = aFarbe.Farbname();
        return false;
    };
    form->Neu();
    EXPECT_EQ(gezeigt, QStringLiteral("Farbe"));
    EXPECT_EQ(farben.Count(), 2);
    EXPECT_EQ(form->ListFarben->rowCount(), 2);

    // Returning true without touching the colour is an OK on the proposed values.
    form->PropertiesDialog = [](TVsk6DesignerFarbe &, QWidget *) { return true; };
    form->Neu();
    EXPECT_EQ(farben.Count(), 3);
    // Neu selects the colour it added, and with a selection change and delete become available.
    EXPECT_EQ(form->SelectedColour(), farben.FarbeFromIndex(2));
    form->HfEnabledButtons(buttons);
    EXPECT_EQ(buttons, (Tvsk6DesigerHFButtonSet{hfdbNeu, hfdbAendern, hfdbloeschen}));

    // Delete asks; No keeps it, Yes removes it.
    form->ListFarben->selectRow(0);
    // Queued first, because Loeschen asks while it runs.
    notifier.QueueAnswer(mrNo);
    form->Loeschen();
    EXPECT_EQ(farben.Count(), 3);
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Soll die Farbe \"Rot\" wirklich gelöscht werden?"));
    notifier.QueueAnswer(mrYes);
    // Row 0 is still selected after the No, so this call deletes Rot and Blau takes index 0.
    form->Loeschen();
    EXPECT_EQ(farben.Count(), 2);
    EXPECT_EQ(farben.FarbeFromIndex(0)->Farbname(), QStringLiteral("Blau"));
}

TEST_F(FarbDialoge, KeyBlackGivesBlackAndOkStoresTheConversion) {
    TVsk6DesignerFarbe *farbe = farben.FarbeEinfuegen(QStringLiteral("Weiss"));
    TFormFarbeigenschaften form;
    // Nothing has set this colour yet and it reads as white, so red shows 255.
    form.LoadFrom(*farbe);
    EXPECT_EQ(form.EdR->text(), QStringLiteral("255"));
    for (TNumEdit *edit : {form.EdC, form.EdM, form.EdY}) {
        edit->setText(QStringLiteral("0"));
        // The text was set by code, so the form is told of the edit by hand.
        form.ValueEdited(edit);
    }
    // K counts in percent, so 255 is limited to full black in the working colour although the
    // field goes on showing 255.
    form.EdK->setText(QStringLiteral("255"));
    form.ValueEdited(form.EdK);
    EXPECT_EQ(form.EdK->text(), QStringLiteral("255")); // the edited one keeps its text
    for (TNumEdit *edit : {form.EdR, form.EdG, form.EdB}) EXPECT_EQ(edit->text(), QStringLiteral("0"));
    EXPECT_EQ(form.PanelFarbe->palette().color(QPalette::Window), QColor(Qt::black));
    form.StoreTo(*farbe);
    // Black set through its RGB value gives the C, M, Y, K to expect; the typed 255 itself must
    // not be stored.
    TVsk6DesignerFarbe schwarz;
    schwarz.SetColor(clBlack);
    EXPECT_EQ(farbe->Color(), clBlack);
    EXPECT_EQ(std::tuple(farbe->C(), farbe->M(), farbe->Y(), farbe->K()),
              std::tuple(schwarz.C(), schwarz.M(), schwarz.Y(), schwarz.K()));

    // An RGB edit refills the CMYK edits.
    form.EdR->setText(QStringLiteral("255"));
    // Starting from black, red at 255 gives pure red, and the field for C must show the value
    // converted from it.
    form.ValueEdited(form.EdR);
    EXPECT_EQ(form.WorkingColour().Color(), clRed);
    EXPECT_EQ(form.EdC->text(), QString::number(form.WorkingColour().C()));
}

TEST_F(FarbDialoge, RenameReachesTheItems) {
    TVsk6DesignerFarbe *farbe = farben.FarbeEinfuegen(QStringLiteral("Haus"));
    TVsk6DesiSeite *seite = AddPage(QStringLiteral("S"));
    TPmxDrawItem *rect = AddRect(seite, QStringLiteral("R"));
    rect->SetStringField(QStringLiteral("Farbname"), QStringLiteral("Haus"));
    TFormFarbeigenschaften form;
    form.LoadFrom(*farbe);
    form.EdFarbname->setText(QStringLiteral("Hausfarbe"));
    // The rectangle holds the colour's name as text, so storing the new name has to carry it over
    // to the items that use the old one.
    form.StoreTo(*farbe);
    EXPECT_EQ(farbe->Farbname(), QStringLiteral("Hausfarbe"));
    EXPECT_EQ(rect->GetStringField(QStringLiteral("Farbname")), QStringLiteral("Hausfarbe"));
}

TEST_F(FarbDialoge, ChooserSelectsTheMatchingColourOrNone) {
    farben.FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(clRed);
    farben.FarbeEinfuegen(QStringLiteral("Blau"))->SetColor(clBlue);
    TFormDesiFarbenDialog form;
    form.LoadFrom(clBlue);
    EXPECT_EQ(form.ListFarben->rowCount(), 2);
    EXPECT_EQ(form.SelectedColor(), clBlue);
    TFormDesiFarbenDialog keine;
    // No colour matches this value, so nothing is selected and the result is 0.
    keine.LoadFrom(0x123456);
    EXPECT_TRUE(keine.ListFarben->selectedItems().isEmpty());
    EXPECT_EQ(keine.SelectedColor(), 0);
}

} // namespace
