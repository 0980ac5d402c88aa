// The price assignment, cut-mark and price-list defaults dialogs as the menu
// runs them, answered from inside their exec(): what OK stores, what Cancel
// keeps, the change they raise; the open boards refreshed after them.
#include "app/dialogs/pricedialogs.h"
#include "app/pages/pagewindow.h"

#include "pagesfixture.h"

#include "designer/pricesettings.h"
#include "designer/vskdata.h"
#include "designer/vskitems.h"
#include "foundation/widgets/numedit.h"
#include "support/modalanswerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

using PriceDialogs = PagesFixture;

// Two passes over the same assignment: OK on an untouched dialog must write back exactly what was
// read, then a single edit must leave its neighbours as they were. The second pass can still
// compare with the first copy because the first pass is proven to change nothing.
TEST_F(PriceDialogs, PriceAssignmentAppendsAndKeepsAKindNotOffered) {
    Tvsk6DesiPreiszuordnung &assignment = *root->Preiszuordnung();
    assignment.SetPreisfeldName(1, QStringLiteral("Liste"));
    assignment.SetPreisfeld(1, dpEK, pftListenEk);
    assignment.SetPreisfeld(2, dpVk, pftImportierterVK);
    // Taken by value, since assignment is a reference to the live object that OK writes into. A
    // reference here would compare the object with itself.
    const Tvsk6DesiPreiszuordnung before = assignment;
    {
        // The answerer has to exist before the edit call, which does not return until the dialog
        // closes. The surrounding block ends its life before the next answerer for the same dialog
        // class is created.
        TModalAnswerer<TFormPreiszuordnung> unchanged([](TFormPreiszuordnung &d) {
            // One combo box for each pair of field and price: 5 fields times 5 prices gives 25,
            // the same pairs the loop below compares.
            EXPECT_EQ(d.findChildren<QComboBox *>().size(), 25);
            QComboBox *ek1 = d.findChild<QComboBox *>(QStringLiteral("CbEK1"));
            QComboBox *vk2 = d.findChild<QComboBox *>(QStringLiteral("CbVK2"));
            // ASSERT_TRUE leaves just this lambda, not the test, but it does so before the
            // pointers are used.
            ASSERT_TRUE(ek1 && vk2);
            EXPECT_EQ(ek1->count(), 15);
            EXPECT_EQ(ek1->currentText(), vsk6PreisFeldTypNameFromTyp(pftListenEk));
            // One entry more than CbEK1 has, 16 against 15. The stored kind pftImportierterVK has
            // to be in the list to be shown as current, otherwise OK would write another kind
            // back.
            EXPECT_EQ(vk2->count(), 16);
            EXPECT_EQ(vk2->currentText(), vsk6PreisFeldTypNameFromTyp(pftImportierterVK));
            d.BtnOK->click();
        });
        ASSERT_TRUE(EditPriceAssignment(context, nullptr));
        // Without this check the expectations inside the lambda could be skipped silently if the
        // dialog had not come up.
        ASSERT_TRUE(unchanged.Shown());
    }
    for (int f = 1; f <= 5; ++f) {
        EXPECT_EQ(assignment.GetPreisfeldName(f), before.GetPreisfeldName(f));
        // Covers all 25 pairs, among them field 2 with dpVk, whose kind is the one at risk of
        // being lost on the way through its combo box.
        for (Tvsk6DesiPreis p : {dpEK, dpEkBonus, dpVk, dpVkInklVers, dpKalkVK})
            EXPECT_EQ(assignment.GetPreisfeld(f, p), before.GetPreisfeld(f, p)) << f << " " << p;
    }
    // A change reaches its field and price only.
    TModalAnswerer<TFormPreiszuordnung> changed([](TFormPreiszuordnung &d) {
        d.findChild<QLineEdit *>(QStringLiteral("EdBezeichnung3"))->setText(QStringLiteral("Neu"));
        QComboBox *kalk3 = d.findChild<QComboBox *>(QStringLiteral("CbKalkVK3"));
        // On a combo box that is not editable, setCurrentText picks the entry with this text and
        // leaves the selection alone when there is none. The stored pftKalkVK checked below thus
        // also depends on the kind being offered.
        kalk3->setCurrentText(vsk6PreisFeldTypNameFromTyp(pftKalkVK));
        d.BtnOK->click();
    });
    ASSERT_TRUE(EditPriceAssignment(context, nullptr));
    EXPECT_EQ(assignment.GetPreisfeldName(3), QStringLiteral("Neu"));
    EXPECT_EQ(assignment.GetPreisfeld(3, dpKalkVK), pftKalkVK);
    // Another price of the same field 3, to show that the edit of dpKalkVK does not spill over
    // within the field.
    EXPECT_EQ(assignment.GetPreisfeld(3, dpVk), before.GetPreisfeld(3, dpVk));
}

// Each version starts with values scaled by its number, so the lengths are 2, 4 and 6 and a mix-up
// of versions shows. For version 1 all starting values differ from the defaults expected later,
// for example 0.1 against 0.3 for the overhang.
TEST_F(PriceDialogs, CutMarkDefaultsSetVersionOneOnlyAndNothingBeforeOk) {
    Tvsk6DesiDruckeinstellungen &settings = *root->Druckeinstellungen();
    for (int v = 1; v <= 3; ++v) {
        settings.SetSchnittmarkenImVordergrund(v, true);
        settings.SetFarbflaechenUeberhang(v, 0.1 * v);
        settings.SetFarbflaechenUeberhangDurchVergroessern(v, true);
        settings.SetAbstandSchnittmarkeZumBeschnitt(v, 0.2 * v);
        settings.SetLaengeSchnittmarke(v, 2.0 * v);
        settings.SetDurchmesserAnlegekreuz(v, 0.7 * v);
        settings.SetAbstandAnlegekreuz(v, 1.5 * v);
    }
    // Captures settings by reference so that the callback can read the live object while the
    // dialog is still open.
    TModalAnswerer<TFormSchnittmarkenEingabe> answer([&](TFormSchnittmarkenEingabe &d) {
        // The array of edits counts from 0 and the versions from 1: index 1 is version 2, whose
        // length is 2.0 * 2, shown with four decimals.
        EXPECT_EQ(d.EdLaengeSchnittmarke[1]->text(), QStringLiteral("4.0000"));
        d.BtnStandardeinstellungen->click();
        // Before OK the object is not touched.
        EXPECT_TRUE(settings.GetSchnittmarkenImVordergrund(1));
        // Still the starting value 2.0 after the defaults button was clicked; the default 1.0
        // arrives with OK.
        EXPECT_DOUBLE_EQ(settings.GetLaengeSchnittmarke(1), 2.0);
        d.BtnOK->click();
    });
    ASSERT_TRUE(EditCutMarks(context, nullptr));
    // From here on version 1 must hold the default values, both switches off and the five measures
    // replaced.
    EXPECT_FALSE(settings.GetSchnittmarkenImVordergrund(1));
    EXPECT_FALSE(settings.GetFarbflaechenUeberhangDurchVergroessern(1));
    EXPECT_DOUBLE_EQ(settings.GetFarbflaechenUeberhang(1), 0.3);
    EXPECT_DOUBLE_EQ(settings.GetAbstandSchnittmarkeZumBeschnitt(1), 0.5);
    EXPECT_DOUBLE_EQ(settings.GetLaengeSchnittmarke(1), 1.0);
    EXPECT_DOUBLE_EQ(settings.GetDurchmesserAnlegekreuz(1), 0.5);
    EXPECT_DOUBLE_EQ(settings.GetAbstandAnlegekreuz(1), 1.0);
    // The expected values are computed with the same expressions as in the setup, so rounding such
    // as that of 0.1 * 3 is the same on both sides.
    for (int v = 2; v <= 3; ++v) {
        EXPECT_TRUE(settings.GetSchnittmarkenImVordergrund(v));
        EXPECT_TRUE(settings.GetFarbflaechenUeberhangDurchVergroessern(v));
        EXPECT_DOUBLE_EQ(settings.GetFarbflaechenUeberhang(v), 0.1 * v);
        EXPECT_DOUBLE_EQ(settings.GetAbstandSchnittmarkeZumBeschnitt(v), 0.2 * v);
        EXPECT_DOUBLE_EQ(settings.GetLaengeSchnittmarke(v), 2.0 * v);
        EXPECT_DOUBLE_EQ(settings.GetDurchmesserAnlegekreuz(v), 0.7 * v);
        EXPECT_DOUBLE_EQ(settings.GetAbstandAnlegekreuz(v), 1.5 * v);
    }
}

// The first dialog stores changed values, the second must show one of them again, which proves
// both directions between the preset and the controls.
TEST_F(PriceDialogs, PriceListDefaultsRoundTrip) {
    Tvsk6DesignerPresetObject &preset = *root->EvskPreset();
    {
        TModalAnswerer<TFormDesiPreislistenvorgabenDialog> answer([](TFormDesiPreislistenvorgabenDialog &d) {
            // The point is the starting choice, so the comma found in the preset afterwards comes
            // from this dialog.
            EXPECT_TRUE(d.RbPoint->isChecked());
            d.EdNachkommastellen->SetValue(3);
            d.EdNachkommastellenDichte->SetValue(4);
            d.RbComma->setChecked(true);
            d.ChkPlusCylZeigen->setChecked(true);
            d.ChkDurchmesserreihenfolgeGrossNachKlein->setChecked(true);
            d.BtnOK->click();
        });
        ASSERT_TRUE(EditPriceListDefaults(context, nullptr));
    }
    EXPECT_EQ(preset.Nachkommastellen(), 3);
    EXPECT_EQ(preset.NachkommastellenDichte(), 4);
    // The answer did not touch this number of decimals, so 2 has to come through OK unchanged
    // beside the two neighbours that were set.
    EXPECT_EQ(preset.NachkommastellenAbbeZahl(), 2);
    EXPECT_TRUE(preset.KommaSeparatorKommaStattPunkt());
    EXPECT_TRUE(preset.PlusCylZeigen());
    EXPECT_TRUE(preset.DurchmesserreihenfolgeGrossNachKlein());
    TModalAnswerer<TFormDesiPreislistenvorgabenDialog> again([](TFormDesiPreislistenvorgabenDialog &d) {
        EXPECT_TRUE(d.RbComma->isChecked());
        d.BtnCancel->click();
    });
    EXPECT_FALSE(EditPriceListDefaults(context, nullptr));
    // A dialog that was not opened could also yield false above; this tells Cancel from that case.
    EXPECT_TRUE(again.Shown());
}

// The menu's dialogs on the document: OK raises the change of the prices once
// (the cut marks, which show in no view, an edit of the document), Cancel
// raises nothing.
TEST_F(PriceDialogs, OkRaisesThePriceChangeOnceAndCancelNothing) {
    // One row for each dialog: Edit opens it and returns its result, Answer clicks inside it,
    // RaisedOnOk is the exact list of changes expected after OK. Edit and Answer of a row must
    // belong to the same dialog class, because Answer casts to it without a check.
    struct Case {
        const char *Name;
        std::function<bool()> Edit;
        std::function<void(QDialog &aDialog, bool aOk)> Answer;
        QList<TVsk6ChangeKinds> RaisedOnOk;
    };
    QList<TVsk6ChangeKinds> raised;
    // Context object of the connection. Declared after raised, it is destroyed first and takes the
    // connection with it, so the lambda cannot write into a list that is gone.
    QObject receiver;
    QObject::connect(&context.Changes(), &TVsk6Changes::Changed, &receiver,
                     [&](TVsk6ChangeKinds aKinds) { raised << aKinds; });
    // Generic because QDialog itself has no BtnOK or BtnCancel; the rows cast to the concrete
    // class before calling it.
    const auto answer = [](auto &aDialog, bool aOk) { (aOk ? aDialog.BtnOK : aDialog.BtnCancel)->click(); };
    const Case cases[] = {
        {"price assignment", [&] { return EditPriceAssignment(context, nullptr); },
         [&](QDialog &d, bool ok) { answer(static_cast<TFormPreiszuordnung &>(d), ok); },
         {TVsk6Change::Prices}},
        {"price-list defaults", [&] { return EditPriceListDefaults(context, nullptr); },
         [&](QDialog &d, bool ok) { answer(static_cast<TFormDesiPreislistenvorgabenDialog &>(d), ok); },
         {TVsk6Change::Prices}},
        {"cut marks", [&] { return EditCutMarks(context, nullptr); },
         [&](QDialog &d, bool ok) { answer(static_cast<TFormSchnittmarkenEingabe &>(d), ok); },
         {TVsk6Change::Edited}},
    };
    for (const Case &c : cases) {
        // No value is altered in either pass, so the change is expected for OK as such and not for
        // a difference in the data.
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Name << (ok ? " OK" : " Cancel"));
            // Emptied for each pass, so that the comparison with the whole list also catches a
            // change raised twice.
            raised.clear();
            TModalAnswerer<QDialog> dialog([&](QDialog &d) { c.Answer(d, ok); });
            EXPECT_EQ(c.Edit(), ok);
            EXPECT_TRUE(dialog.Shown());
            EXPECT_EQ(raised, ok ? c.RaisedOnOk : QList<TVsk6ChangeKinds>());
        }
    }
}

TEST_F(PriceDialogs, OpenBoardsShowNewPricesAtOnce) {
    RegisterVsk6DesignerItemClasses();
    TVsk6DesiSeite *page = AddPage(QStringLiteral("S1"));
    auto owned = std::make_unique<TPmxDIVSKData>();
    // The plain pointer is taken before the move, since the page owns the item afterwards.
    TPmxDIVSKData *item = owned.get();
    page->AddDrawItemX(std::move(owned), QStringLiteral("Preis"));
    item->SetGlascode(QStringLiteral("L1"));
    item->SetText(QStringLiteral("alt"));
    ASSERT_NE(TFormDesiSeite::Execute(context, page), nullptr);
    // Set again after the window was opened, so that a refresh during the opening cannot be what
    // changes the text. The check follows the raised change with no event processing between, so
    // the refresh has to happen within Raise.
    item->SetText(QStringLiteral("alt"));
    context.Changes().Raise(TVsk6Change::Prices);
    EXPECT_NE(item->text(), QStringLiteral("alt"));
}

} // namespace
