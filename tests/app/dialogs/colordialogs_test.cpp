// The colour list, the colour properties dialog and the colour chooser.
#include "app/dialogs/colordialogs.h"

#include "pagesfixture.h"

#include "designer/colors.h"
#include "foundation/widgets/numedit.h"
#include "support/changerecorder.h"
#include "support/modalanswerer.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <array>

namespace {

// Drives the colour list window, the properties dialog and the chooser on the colour list of the
// fixture's project, and checks both what the widgets show and what the project holds afterwards.
// The properties dialog runs modally, so a test first sets up a TModalAnswerer whose function
// edits the dialog and clicks a button while Execute or Neu is still waiting. The typing tests
// instead show the dialog themselves and send keys, because focus and Tab decide when a field is
// refilled. The dialog works on a colour of its own, and the project's colour changes on OK only.
class ColorDialogs : public PagesFixture {
protected:
    // Refers to the project's own list, so what a dialog adds or deletes is seen here at once. The
    // base class is built first and must have set root by then.
    TVsk6DesignerFarbenliste &colors = *root->Farbenliste();
};

TEST_F(ColorDialogs, ListShowsIndexNameAndValuesAndANewColorCancelledLeavesTheList) {
    colors.FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(clRed);
    colors.FarbeEinfuegen(QStringLiteral("Blau"))->SetColor(clBlue);
    TFormDesiFarbenListe *form = TFormDesiFarbenListe::Execute(context);
    ASSERT_NE(form, nullptr);
    // A second call must hand back the window already open and not make another.
    EXPECT_EQ(TFormDesiFarbenListe::Execute(context), form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Farbenliste"));
    ASSERT_EQ(form->ListFarben->rowCount(), 2);
    // Row 1 is the second colour: the index counts from 0 and is shown with three digits. Its cell
    // also carries the colour as background.
    EXPECT_EQ(form->ListFarben->item(1, 0)->text(), QStringLiteral("001"));
    EXPECT_EQ(form->ListFarben->item(1, 0)->background().color(), QColor(0, 0, 255));
    EXPECT_EQ(form->ListFarben->item(1, 1)->text(), QStringLiteral("Blau"));
    EXPECT_EQ(form->ListFarben->item(1, 2)->text(), colors.FarbeFromIndex(1)->FarbWerteString());

    Tvsk6DesigerHFButtonSet buttons;
    // No row is selected yet, so there is nothing to change or delete and only the button for a
    // new colour is enabled.
    form->HfEnabledButtons(buttons);
    EXPECT_EQ(buttons, (Tvsk6DesigerHFButtonSet{hfdbNeu}));

    // A new color cancelled changes nothing and announces nothing; on OK the colors change once.
    const TChangeRecorder raised(context.Changes());
    QString shown;
    {
        // Must exist before Neu is called, because Neu does not return until the dialog is closed.
        // The name is noted inside, while the dialog still exists.
        TModalAnswerer<TFormFarbeigenschaften> cancel([&](TFormFarbeigenschaften &d) {
            shown = d.EdFarbname->text();
            d.BtnCancel->click();
        });
        form->Neu();
    }
    EXPECT_EQ(shown, QStringLiteral("Farbe"));
    EXPECT_EQ(colors.Count(), 2);
    EXPECT_EQ(form->ListFarben->rowCount(), 2);
    EXPECT_EQ(raised.Kinds, QList<TVsk6ChangeKinds>());

    TModalAnswerer<TFormFarbeigenschaften> ok([](TFormFarbeigenschaften &d) { d.BtnOK->click(); });
    form->Neu();
    // Adding the colour and taking over the dialog's values must be announced as one change, not
    // as two.
    EXPECT_EQ(raised.Count(TVsk6Change::Colors), 1);
    EXPECT_EQ(colors.Count(), 3);
    // The new colour is selected afterwards, which is why the buttons for change and delete are
    // enabled now.
    EXPECT_EQ(form->SelectedColor(), colors.FarbeFromIndex(2));
    form->HfEnabledButtons(buttons);
    EXPECT_EQ(buttons, (Tvsk6DesigerHFButtonSet{hfdbNeu, hfdbAendern, hfdbloeschen}));

    // Delete asks; No keeps it, Yes removes it.
    form->ListFarben->selectRow(0);
    // The answer has to be queued before the call, as Loeschen asks its question before it
    // returns.
    notifier.QueueAnswer(mrNo);
    form->Loeschen();
    EXPECT_EQ(colors.Count(), 3);
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Soll die Farbe \"Rot\" wirklich gelöscht werden?"));
    notifier.QueueAnswer(mrYes);
    // The selection has outlived the No, so the same row is deleted now and Blau moves up to index
    // 0.
    form->Loeschen();
    EXPECT_EQ(colors.Count(), 2);
    EXPECT_EQ(colors.FarbeFromIndex(0)->Farbname(), QStringLiteral("Blau"));
}

TEST_F(ColorDialogs, KeyBlackGivesBlackAndOkStoresTheConversion) {
    TVsk6DesignerFarbe *color = colors.FarbeEinfuegen(QStringLiteral("Weiss"));
    {
        // A colour just added is white until something sets it, hence 255 in the red field.
        TModalAnswerer<TFormFarbeigenschaften> answer([](TFormFarbeigenschaften &d) {
            EXPECT_EQ(d.EdR->text(), QStringLiteral("255"));
            for (TNumEdit *edit : {d.EdC, d.EdM, d.EdY}) {
                edit->setText(QStringLiteral("0"));
                // The text is set by code and not typed, so the test reports the edit itself. This
                // is the step that takes the value over and refills the other fields.
                d.ValueEdited(edit);
            }
            // 255 is more than the 100 percent K can have. The working colour is limited to full
            // black, so red, green and blue go to 0.
            d.EdK->setText(QStringLiteral("255"));
            d.ValueEdited(d.EdK);
            EXPECT_EQ(d.EdK->text(), QStringLiteral("255")); // the edited one keeps its text
            for (TNumEdit *edit : {d.EdR, d.EdG, d.EdB}) EXPECT_EQ(edit->text(), QStringLiteral("0"));
            EXPECT_EQ(d.PanelFarbe->palette().color(QPalette::Window), QColor(Qt::black));
            d.BtnOK->click();
        });
        ASSERT_TRUE(TFormFarbeigenschaften::Execute(*color));
    }
    // A black made from its RGB value serves as the measure: the stored C, M, Y, K must equal what
    // that conversion gives, so the typed 255 may not reach the colour.
    TVsk6DesignerFarbe black;
    black.SetColor(clBlack);
    EXPECT_EQ(color->Color(), clBlack);
    EXPECT_EQ(std::tuple(color->C(), color->M(), color->Y(), color->K()),
              std::tuple(black.C(), black.M(), black.Y(), black.K()));

    // An RGB edit refills the CMYK edits.
    TModalAnswerer<TFormFarbeigenschaften> answer([](TFormFarbeigenschaften &d) {
        // The colour is black at this point, so raising red alone to 255 gives pure red.
        d.EdR->setText(QStringLiteral("255"));
        d.ValueEdited(d.EdR);
        EXPECT_EQ(d.WorkingColor().Color(), clRed);
        EXPECT_EQ(d.EdC->text(), QString::number(d.WorkingColor().C()));
        d.BtnCancel->click();
    });
    EXPECT_FALSE(TFormFarbeigenschaften::Execute(*color));
    // Without this check, the false from Execute could also mean that the dialog never appeared.
    EXPECT_TRUE(answer.Shown());
}

// The dialog shown and active, so that typing and Tab reach its edits.
void ShowActive(QWidget &aDialog) {
    aDialog.show();
    // A widget has the keyboard focus only while its window is the active one; without this the
    // hasFocus checks would fail.
    QApplication::setActiveWindow(&aDialog);
}

// Looks the field up by its object name and gives nullptr when there is none, so the names in the
// tables below must match the dialog's.
TNumEdit *Edit(QWidget &aDialog, const char *aName) { return aDialog.findChild<TNumEdit *>(QLatin1String(aName)); }

// Types into an edit as a user does: its text selected, then the keys.
void Type(TNumEdit *aEdit, const QString &aText) {
    // With the mouse as the reason the field does not select its text by itself, as it would on
    // Tab, so the selection is made here and the keys replace the old value.
    aEdit->setFocus(Qt::MouseFocusReason);
    aEdit->selectAll();
    QTest::keyClicks(aEdit, aText);
}

// Puts the four values into one array so that a comparison covers them all and prints them
// together.
std::array<int, 4> Cmyk(const TVsk6DesignerFarbe &aColor) { return {aColor.C(), aColor.M(), aColor.Y(), aColor.K()}; }

TEST_F(ColorDialogs, TypedValuesStayWhileTypingAndShowWhatIsKeptOnLeaving) {
    // C, M, Y, K are kept as whole percentages: an R, G or B they cannot give
    // becomes the nearest one they can; values out of range are limited.
    struct Case {
        const char *Edit;
        const char *Typed;
        const char *Shown; // after Tab
        std::array<int, 4> Kept;
    };
    // Red 200 shows the rounding: the nearest whole percentage is C = 22, 22 percent of 255 is
    // about 56, and 255 - 56 leaves 199. Red 229 is what C = 10 gives, so it stays. Green 300 is
    // limited to 255 and C 150 to 100.
    const Case cases[] = {
        {"EdR", "200", "199", {22, 0, 0, 0}},  {"EdR", "229", "229", {10, 0, 0, 0}},
        {"EdG", "300", "255", {0, 0, 0, 0}},   {"EdB", "0", "0", {0, 0, 100, 0}},
        {"EdC", "150", "100", {100, 0, 0, 0}}, {"EdK", "40", "40", {0, 0, 0, 40}},
    };
    TVsk6DesignerFarbe *color = colors.FarbeEinfuegen(QStringLiteral("Weiss"));
    for (const Case &c : cases) {
        // A new dialog for each case, loaded from the same white colour, so no case builds on the
        // values of the one before.
        TFormFarbeigenschaften form;
        form.LoadFrom(*color);
        ShowActive(form);
        TNumEdit *edit = Edit(form, c.Edit);
        Type(edit, QString::fromLatin1(c.Typed));
        ASSERT_TRUE(edit->hasFocus()) << c.Edit;
        // While the field has the focus it keeps what was typed, even 300; the working colour
        // already holds the limited and rounded value.
        EXPECT_EQ(edit->text(), QLatin1String(c.Typed)) << c.Edit << " " << c.Typed;
        EXPECT_EQ(Cmyk(form.WorkingColor()), c.Kept) << c.Edit << " " << c.Typed;
        // Leaving the field is what replaces the typed text by the value kept.
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QLatin1String(c.Shown)) << c.Edit << " " << c.Typed;
        const TVsk6DesignerFarbe &kept = form.WorkingColor();
        const std::pair<const char *, int> values[] = {{"EdR", kept.R()}, {"EdG", kept.G()}, {"EdB", kept.B()},
                                                      {"EdC", kept.C()}, {"EdM", kept.M()}, {"EdY", kept.Y()},
                                                      {"EdK", kept.K()}};
        // After leaving, all seven fields must agree with the working colour, not just the one
        // edited.
        for (const auto &[name, value] : values)
            EXPECT_EQ(Edit(form, name)->text(), QString::number(value)) << c.Edit << " " << c.Typed << ": " << name;
        EXPECT_EQ(form.PanelFarbe->palette().color(QPalette::Window), ColorToQColor(kept.Color()));
    }
    EXPECT_EQ(Cmyk(*color), (std::array<int, 4>{0, 0, 0, 0})); // nothing confirmed
}

TEST_F(ColorDialogs, TypedCmykIsStoredAndShownAgainAsTyped) {
    // 50/50/50/0 and 0/0/0/50 are the same RGB grey; OK keeps what was typed.
    TVsk6DesignerFarbe *color = colors.FarbeEinfuegen(QStringLiteral("Grau"));
    {
        TModalAnswerer<TFormFarbeigenschaften> answer([](TFormFarbeigenschaften &d) {
            QApplication::setActiveWindow(&d);
            // Each field is left by Tab before the next is typed into, so the percentages must
            // also survive the refilling in between.
            for (const char *name : {"EdC", "EdM", "EdY"}) {
                Type(Edit(d, name), QStringLiteral("50"));
                QTest::keyClick(Edit(d, name), Qt::Key_Tab);
            }
            EXPECT_EQ(Edit(d, "EdR")->text(), QStringLiteral("127"));
            d.BtnOK->click();
        });
        ASSERT_TRUE(TFormFarbeigenschaften::Execute(*color));
    }
    EXPECT_EQ(Cmyk(*color), (std::array<int, 4>{50, 50, 50, 0}));
    EXPECT_EQ(color->Color(), RGBToColor(127, 127, 127));

    QStringList shown;
    // OK without any edit must not work the percentages out anew from RGB 127/127/127, which could
    // give 0/0/0/50 instead.
    TModalAnswerer<TFormFarbeigenschaften> again([&](TFormFarbeigenschaften &d) {
        for (const char *name : {"EdR", "EdG", "EdB", "EdC", "EdM", "EdY", "EdK"}) shown << Edit(d, name)->text();
        d.BtnOK->click();
    });
    ASSERT_TRUE(TFormFarbeigenschaften::Execute(*color));
    EXPECT_EQ(shown, Strs({"127", "127", "127", "50", "50", "50", "0"}));
    EXPECT_EQ(Cmyk(*color), (std::array<int, 4>{50, 50, 50, 0}));
}

TEST_F(ColorDialogs, RenameReachesTheItems) {
    TVsk6DesignerFarbe *color = colors.FarbeEinfuegen(QStringLiteral("Haus"));
    TVsk6DesiSeite *page = AddPage(QStringLiteral("S"));
    TPmxDrawItem *rect = AddRect(page, QStringLiteral("R"));
    // The rectangle refers to its colour by name, so a rename that did not reach it would leave it
    // with a name no colour has.
    rect->SetStringField(QStringLiteral("Farbname"), QStringLiteral("Haus"));
    TModalAnswerer<TFormFarbeigenschaften> answer([](TFormFarbeigenschaften &d) {
        d.EdFarbname->setText(QStringLiteral("Hausfarbe"));
        d.BtnOK->click();
    });
    ASSERT_TRUE(TFormFarbeigenschaften::Execute(*color));
    EXPECT_EQ(color->Farbname(), QStringLiteral("Hausfarbe"));
    EXPECT_EQ(rect->GetStringField(QStringLiteral("Farbname")), QStringLiteral("Hausfarbe"));
}

TEST_F(ColorDialogs, ChooserSelectsTheMatchingColorOrNone) {
    colors.FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(clRed);
    colors.FarbeEinfuegen(QStringLiteral("Blau"))->SetColor(clBlue);
    TFormDesiFarbenDialog form(context);
    form.LoadFrom(clBlue);
    EXPECT_EQ(form.ListFarben->rowCount(), 2);
    EXPECT_EQ(form.SelectedColor(), clBlue);
    TFormDesiFarbenDialog none(context);
    // No colour in the list has this value, so no row may be selected, not even the first or the
    // nearest.
    none.LoadFrom(0x123456);
    EXPECT_TRUE(none.ListFarben->selectedItems().isEmpty());
    // 0 stands for no selection here, but it is a colour value too; the check of the selected
    // items is what tells the two apart.
    EXPECT_EQ(none.SelectedColor(), 0);
}

} // namespace
