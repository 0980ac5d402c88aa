// The lens and surcharge selection: prices of the parts and their sum, the
// coupling of codes and names, and what OK and Cancel give back.
#include "app/pages/lensselection.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/types/valueroutines.h"
#include "designer/vskdata.h"
#include "support/modalanswerer.h"
#include "support/testutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const Tvsk6Durchmesser dm65 = Tvsk6Durchmesser::Create(65, 0, false);

// Builds a small catalogue with one lens and two coatings and opens the form on it. Only one lens
// price is set, 12.50 for sphere group 2, cylinder group 0, diameter 65 and price type 1, so a
// test that moves off any of these sees how a missing price is shown.
class LensSelection : public ::testing::Test {
protected:
    void SetUp() override {
        // After this call the form lists two price types, as a test below counts. ClearData(false)
        // in the empty catalogue test leaves none.
        root->ClearData(true);
        root->SetProgrammVersion(QStringLiteral("6.0.0"));
        Tvsk6DataGlas *lens = root->Glasliste().AddGlas();
        lens->SetEdvCode(1, QStringLiteral("L1"));
        lens->SetBezeichnung(1, blkLang, QStringLiteral("Einstärken 1.5"));
        for (int s : {2, 4}) lens->Preisgruppen().SetSph(s, true);
        for (int c : {0, 2}) lens->Preisgruppen().SetCyl(c, true);
        Tvsk6DataGlasWirkung *w = lens->WirkungsListe().AddWirkung();
        w->SetDM(dm65);
        w->SetSphVonBis(-6, 6);
        w->SetCylVonBisSf6(0, 2);
        // The last argument asks for a missing row to be created. The lens is new and has no rows
        // yet, so without it there would be none to set the price on.
        lens->GlasPreisListe().GetGlaspreis(2, 0, dm65, kEk, 0, true)->SetPreis(12.5);
        AddCoating(QStringLiteral("HC"), QStringLiteral("Hartschicht"), 8);
        AddCoating(QStringLiteral("ET"), QStringLiteral("Entspiegelung"), 20);
        form = std::make_unique<TFormGlasauswahl>(*root);
    }

    // Adds a coating with a code and a long name in language 1, and one price under price type 1.
    // The price row is created by the last argument, as for the lens.
    void AddCoating(const QString &aCode, const QString &aName, double aPrice) {
        Tvsk6DataBeschichtung *coating = root->Beschichtungsliste().AddBeschichtung();
        coating->SetEdvCode(1, aCode);
        coating->SetBezeichnung(1, blkLang, aName);
        coating->BeschichtungsPreisListe()
            .GetBeschichtungspreis(QString(), TvskxBeschichtungsPreisSf6Prop::create(emSilikat, bstEgal, bemEgal, QString()), kEk, true)
            ->SetPreis(aPrice);
    }

    static TLensSelectionValues Values() {
        TLensSelectionValues w;
        w.LensCode = QStringLiteral("L1");
        w.Diameter = dm65;
        w.Sph = 2;
        w.Cyl = 0;
        // "HC" is in the catalogue, "XX" is not, and the third slot is not given. One load thus
        // covers a found, an unknown and an empty surcharge.
        w.SurchargeCodes = {QStringLiteral("HC"), QStringLiteral("XX")};
        return w;
    }

    QString Surcharge(int i) const { return form->LabZuschlagPreis[i]->text(); }

    static constexpr int kEk = 1;
    // Declared before the form, which is built on *root, so that the form is destroyed first.
    std::unique_ptr<Tvsk6Dataobject> root = std::make_unique<Tvsk6Dataobject>();
    std::unique_ptr<TFormGlasauswahl> form;
};

TEST_F(LensSelection, PricesOfThePartsAndTheirSum) {
    form->LoadFrom(Values());
    EXPECT_EQ(form->CbGlas->currentText(), QStringLiteral("Einstärken 1.5"));
    EXPECT_EQ(form->CbDurchmesser->currentText(), QStringLiteral("65"));
    // The groups are shown with two digits, so 2 reads "02" and 0 reads "00".
    EXPECT_EQ(form->CbSph->currentText(), QStringLiteral("02"));
    EXPECT_EQ(form->CbCyl->currentText(), QStringLiteral("00"));
    EXPECT_EQ(form->CbZuschlag[0]->currentText(), QStringLiteral("Hartschicht"));
    EXPECT_EQ(form->LabGlasPreis->text(), QStringLiteral("12.50"));
    // A missing coating and an empty slot show "x.xx" and add nothing.
    EXPECT_EQ(Surcharge(0), QStringLiteral("8.00"));
    EXPECT_EQ(Surcharge(1), QStringLiteral("x.xx"));
    EXPECT_EQ(Surcharge(2), QStringLiteral("x.xx"));
    // 12.50 for the lens and 8.00 for the coating make 20.50; the two "x.xx" slots count as
    // nothing.
    EXPECT_EQ(form->LabSumme->text(), QStringLiteral("20.50"));

    // "Abziehen" negates the slot and lowers the sum.
    QTest::mouseClick(form->ChkZuschlagAbziehen[0], Qt::LeftButton);
    EXPECT_EQ(Surcharge(0), QStringLiteral("-8.00"));
    // The surcharge changes sides: 12.50 - 8.00 = 4.50, which is 16.00 below the sum before.
    EXPECT_EQ(form->LabSumme->text(), QStringLiteral("4.50"));

    // The empty first diameter gives a lens price of 0, not "x.xx".
    form->CbDurchmesser->setCurrentIndex(0);
    EXPECT_EQ(form->LabGlasPreis->text(), QStringLiteral("0.00"));
}

TEST_F(LensSelection, AMissingPriceRowIsZeroAndGetsCreated) {
    form->LoadFrom(Values());
    ASSERT_EQ(form->CbPreistyp->count(), 2);
    // Counted after LoadFrom, because showing the first price may itself touch the list; only the
    // change of price type is measured.
    const int rows = root->Glasliste().Items(0)->GlasPreisListe().Count();
    form->CbPreistyp->setCurrentIndex(1);
    EXPECT_EQ(form->LabGlasPreis->text(), QStringLiteral("0.00"));
    // Showing a price adds the empty row (creation switch on).
    EXPECT_EQ(root->Glasliste().Items(0)->GlasPreisListe().Count(), rows + 1);
}

TEST_F(LensSelection, AnUnknownLensKeepsTheListsAndShowsNoPrice) {
    form->LoadFrom(Values());
    const int diameters = form->CbDurchmesser->count();
    form->EdGlasEdv->setFocus();
    // The X goes into the code L1, which then matches no lens. The name empties, but the diameters
    // of the last lens stay in the list.
    QTest::keyClicks(form->EdGlasEdv, QStringLiteral("X"));
    EXPECT_EQ(form->CbGlas->currentText(), QString());
    EXPECT_EQ(form->CbDurchmesser->count(), diameters);
    EXPECT_EQ(form->LabGlasPreis->text(), QStringLiteral("x.xx"));
    // Surcharges are still computed.
    EXPECT_EQ(Surcharge(0), QStringLiteral("8.00"));
    EXPECT_EQ(form->LabSumme->text(), QStringLiteral("8.00"));
}

TEST_F(LensSelection, CodeAndNameKeepEachOtherInStep) {
    form->LoadFrom(Values());
    // The slot still holds "XX" from the loaded values; without clearing it, the typed text would
    // be added to that.
    form->EdZuschlag[1]->clear();
    QTest::keyClicks(form->EdZuschlag[1], QStringLiteral("ET"));
    EXPECT_EQ(form->CbZuschlag[1]->currentText(), QStringLiteral("Entspiegelung"));
    EXPECT_EQ(Surcharge(1), QStringLiteral("20.00"));

    const int hc = form->CbZuschlag[2]->findText(QStringLiteral("Hartschicht"));
    ASSERT_GE(hc, 0);
    form->CbZuschlag[2]->setCurrentIndex(hc);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the test emits it by hand. Choosing a name is what fills in the code.
    Q_EMIT form->CbZuschlag[2]->activated(hc);
    EXPECT_EQ(form->EdZuschlag[2]->text(), QStringLiteral("HC"));
    // The same coating may stand in two slots and counts each time: 12.50 + 8.00 + 20.00 + 8.00 =
    // 48.50.
    EXPECT_EQ(form->LabSumme->text(), QStringLiteral("48.50"));

    // Finds the empty entry of the lens list. Choosing it clears the code, and the price goes to
    // "x.xx" as for an unknown lens.
    const int lens = form->CbGlas->findText(QString());
    form->CbGlas->setCurrentIndex(lens);
    Q_EMIT form->CbGlas->activated(lens);
    EXPECT_EQ(form->EdGlasEdv->text(), QString());
    EXPECT_EQ(form->LabGlasPreis->text(), QStringLiteral("x.xx"));
}

TEST_F(LensSelection, OkWritesOnlyWhatTheUserChangedAndCancelNothing) {
    // A surcharge-only item: no lens, groups and diameter unset.
    TLensSelectionValues surchargeOnly;
    surchargeOnly.Sph = 0;
    // "hc-alt" is not in the catalogue. It has to come through the dialog unchanged, although the
    // form can find no name or price for it.
    surchargeOnly.SurchargeCodes = {QStringLiteral("HC"), QStringLiteral("hc-alt")};
    surchargeOnly.Subtract = {false, true};
    // Compares every field the test cares about, so that a value rewritten in another form, such
    // as an unset group turned into 0, counts as a difference.
    const auto same = [](const TLensSelectionValues &a, const TLensSelectionValues &b) {
        return a.LensCode == b.LensCode && a.Diameter.SameAs(b.Diameter) && a.Sph == b.Sph && a.Cyl == b.Cyl &&
               a.SurchargeCodes == b.SurchargeCodes && a.Subtract == b.Subtract;
    };

    // OK without a change gives the values back as they were.
    TLensSelectionValues values = surchargeOnly;
    TLensSelectionChanges changed;
    {
        // Execute blocks until the dialog closes, so the answerer is set up first. The block ends
        // it before the next dialog gets its own.
        TModalAnswerer<TFormGlasauswahl> ok([](TFormGlasauswahl &d) { d.BtnOK->click(); });
        EXPECT_TRUE(TFormGlasauswahl::Execute(*root, values, &changed));
    }
    EXPECT_FALSE(changed.LensCode || changed.Diameter || changed.Sph || changed.Cyl);
    // A value-initialised object of the same type has every flag false, so this checks all slots
    // at once.
    EXPECT_EQ(changed.SurchargeCodes, decltype(changed.SurchargeCodes){});
    EXPECT_EQ(changed.Subtract, decltype(changed.Subtract){});
    EXPECT_TRUE(same(values, surchargeOnly));

    // Changes, then Cancel: nothing is given back.
    const auto change = [](TFormGlasauswahl &d) {
        QTest::keyClicks(d.EdZuschlag[2], QStringLiteral("ET"));
        QTest::mouseClick(d.ChkZuschlagAbziehen[1], Qt::LeftButton);
    };
    {
        TModalAnswerer<TFormGlasauswahl> cancel([&](TFormGlasauswahl &d) {
            change(d);
            QTest::mouseClick(d.BtnCancel, Qt::LeftButton);
        });
        EXPECT_FALSE(TFormGlasauswahl::Execute(*root, values, &changed));
    }
    EXPECT_TRUE(same(values, surchargeOnly));

    // OK after the changes writes those two fields only.
    TModalAnswerer<TFormGlasauswahl> ok([&](TFormGlasauswahl &d) {
        change(d);
        d.BtnOK->click();
    });
    EXPECT_TRUE(TFormGlasauswahl::Execute(*root, values, &changed));
    EXPECT_TRUE(changed.SurchargeCodes[2] && changed.Subtract[1]);
    // Slot 1 had its tick changed but not its code. The two are flagged separately, so "hc-alt" is
    // not written again.
    EXPECT_FALSE(changed.LensCode || changed.Sph || changed.Cyl || changed.Diameter || changed.SurchargeCodes[1]);
    EXPECT_EQ(values.SurchargeCodes[2], QStringLiteral("ET"));
    EXPECT_FALSE(values.Subtract[1]);
    EXPECT_EQ(values.SurchargeCodes[1], QStringLiteral("hc-alt"));
}

TEST_F(LensSelection, AnEmptyCatalogueGivesEmptyListsAndZeroSum) {
    // The form was built while the catalogue was full. After LoadFrom it must show the emptied
    // one, and the loaded codes L1 and HC no longer find anything.
    root->ClearData(false);
    form->LoadFrom(Values());
    EXPECT_EQ(form->CbPreistyp->count(), 0);
    EXPECT_EQ(form->LabGlasPreis->text(), QStringLiteral("x.xx"));
    EXPECT_EQ(Surcharge(0), QStringLiteral("x.xx"));
    EXPECT_EQ(form->LabSumme->text(), QStringLiteral("0.00"));
    EXPECT_EQ(form->LabUIDManufacturer->text(), QString());
}

} // namespace

namespace {

// A surcharge-only item keeps its empty groups, diameter and codes through an
// unchanged dialog; a changed surcharge is the only value written back.
TEST_F(LensSelection, ItemKeepsWhatTheUserDidNotChange) {
    // Sets the texts to empty strings explicitly, so the test does not depend on what a new item
    // starts with. Such an empty group must not come back as a number.
    TPmxDIVSKData item;
    item.SetGlascode(QString());
    item.SetPreisgruppeSph(QString());
    item.SetPreisgruppeCyl(QString());
    item.SetDMSlash(QString());
    item.SetZuschlagCode(1, QStringLiteral("HC"));
    item.SetZuschlagCode(2, QStringLiteral("fremd"));
    item.SetZuschlagAbziehen(2, true);
    const TLensSelectionValues values = LensSelectionValuesOf(item);
    // The item counts its surcharges from 1 and the values from 0: slot 1 of the item is
    // SurchargeCodes[0], and EdZuschlag[2] below is slot 3.
    EXPECT_EQ(values.SurchargeCodes[0], QStringLiteral("HC"));

    TLensSelectionValues back = values;
    TLensSelectionChanges changed;
    {
        TModalAnswerer<TFormGlasauswahl> ok([](TFormGlasauswahl &d) { d.BtnOK->click(); });
        ASSERT_TRUE(TFormGlasauswahl::Execute(*root, back, &changed));
    }
    // Applying takes the flags along with the values, since the values alone do not tell an
    // untouched field from a changed one. After an unchanged dialog the item has to stay as it
    // was.
    ApplyLensSelectionChanges(back, changed, item);
    EXPECT_EQ(item.PreisgruppeSph(), QString());
    EXPECT_EQ(item.PreisgruppeCyl(), QString());
    EXPECT_EQ(item.DMSlash(), QString());
    EXPECT_EQ(item.GetZuschlagCode(2), QStringLiteral("fremd"));
    EXPECT_TRUE(item.ZuschlagAbziehen(2));

    TModalAnswerer<TFormGlasauswahl> surcharge([](TFormGlasauswahl &d) {
        QTest::keyClicks(d.EdZuschlag[2], QStringLiteral("ET"));
        d.BtnOK->click();
    });
    // The second dialog starts from the values the first one gave back and reuses the same flags
    // object, which has to describe this run.
    ASSERT_TRUE(TFormGlasauswahl::Execute(*root, back, &changed));
    ApplyLensSelectionChanges(back, changed, item);
    EXPECT_EQ(item.GetZuschlagCode(3), QStringLiteral("ET"));
    EXPECT_EQ(item.PreisgruppeSph(), QString());
    EXPECT_EQ(item.GetZuschlagCode(2), QStringLiteral("fremd"));
}

// The price composition of several items shows the first one's values and
// writes what the user changed into each, every other value of each kept;
// without items it shows nothing.
TEST_F(LensSelection, PriceCompositionWritesTheChangeIntoEveryItem) {
    {
        // Should a dialog open after all, it is cancelled and the test does not hang. Shown() then
        // tells that case from the expected one, as Execute would return false in both.
        TModalAnswerer<TFormGlasauswahl> none([](TFormGlasauswahl &d) { d.BtnCancel->click(); });
        EXPECT_FALSE(ExecutePriceComposition(*root, {}, nullptr));
        EXPECT_FALSE(none.Shown());
    }

    // The two items differ in lens code and in slots 1 and 3. If the values of the first were
    // copied whole into the second, "L2", "alt" and "C3" would be lost.
    TPmxDIVSKData first, second;
    first.SetZuschlagCode(1, QStringLiteral("HC"));
    second.SetGlascode(QStringLiteral("L2"));
    second.SetZuschlagCode(1, QStringLiteral("alt"));
    second.SetZuschlagCode(3, QStringLiteral("C3"));
    QString shown;
    TModalAnswerer<TFormGlasauswahl> ok([&](TFormGlasauswahl &d) {
        // Copied out while the dialog is open, because its edit fields cannot be read once the
        // call has returned.
        shown = d.EdZuschlag[0]->text();
        QTest::keyClicks(d.EdZuschlag[1], QStringLiteral("ET"));
        d.BtnOK->click();
    });
    ASSERT_TRUE(ExecutePriceComposition(*root, {&first, &second}, nullptr));
    EXPECT_EQ(shown, QStringLiteral("HC"));
    // Edit field 1 is slot 2, which was empty in both items, so "ET" can only have come from the
    // dialog.
    for (const TPmxDIVSKData *item : {&first, &second}) EXPECT_EQ(item->GetZuschlagCode(2), QStringLiteral("ET"));
    EXPECT_EQ(second.Glascode(), QStringLiteral("L2"));
    EXPECT_EQ(second.GetZuschlagCode(1), QStringLiteral("alt"));
    EXPECT_EQ(second.GetZuschlagCode(3), QStringLiteral("C3"));
}

} // namespace
