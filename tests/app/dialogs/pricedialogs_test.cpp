// The price assignment, cut-mark and price-list defaults dialogs: loaded from
// and stored to their objects; the open boards refreshed after them.
#include "app/dialogs/pricedialogs.h"
#include "app/pages/pagewindow.h"

#include "pagesfixture.h"

#include "designer/pricesettings.h"
#include "designer/vskdata.h"
#include "designer/vskitems.h"
#include "foundation/widgets/numedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using PreisDialoge = PagesFixture;

TEST_F(PreisDialoge, PriceAssignmentAppendsAndKeepsAKindNotOffered) {
    Tvsk6DesiPreiszuordnung &z = *root->Preiszuordnung();
    z.SetPreisfeldName(1, QStringLiteral("Liste"));
    z.SetPreisfeld(1, dpEK, pftListenEk);
    z.SetPreisfeld(2, dpVk, pftImportierterVK);
    const Tvsk6DesiPreiszuordnung vorher = z;
    TFormPreiszuordnung form;
    form.LoadFrom(z);
    EXPECT_EQ(form.findChildren<QComboBox *>().size(), 25);
    QComboBox *ek1 = form.findChild<QComboBox *>(QStringLiteral("CbEK1"));
    QComboBox *vk2 = form.findChild<QComboBox *>(QStringLiteral("CbVK2"));
    ASSERT_TRUE(ek1 && vk2);
    EXPECT_EQ(ek1->count(), 15);
    EXPECT_EQ(ek1->currentText(), vsk6PreisFeldTypNameFromTyp(pftListenEk));
    EXPECT_EQ(vk2->count(), 16);
    EXPECT_EQ(vk2->currentText(), vsk6PreisFeldTypNameFromTyp(pftImportierterVK));
    form.StoreTo(z);
    for (int f = 1; f <= 5; ++f) {
        EXPECT_EQ(z.GetPreisfeldName(f), vorher.GetPreisfeldName(f));
        for (Tvsk6DesiPreis p : {dpEK, dpEkBonus, dpVk, dpVkInklVers, dpKalkVK})
            EXPECT_EQ(z.GetPreisfeld(f, p), vorher.GetPreisfeld(f, p)) << f << " " << p;
    }
    // A change reaches its field and price only.
    form.findChild<QLineEdit *>(QStringLiteral("EdBezeichnung3"))->setText(QStringLiteral("Neu"));
    QComboBox *kalk3 = form.findChild<QComboBox *>(QStringLiteral("CbKalkVK3"));
    kalk3->setCurrentText(vsk6PreisFeldTypNameFromTyp(pftKalkVK));
    form.StoreTo(z);
    EXPECT_EQ(z.GetPreisfeldName(3), QStringLiteral("Neu"));
    EXPECT_EQ(z.GetPreisfeld(3, dpKalkVK), pftKalkVK);
    EXPECT_EQ(z.GetPreisfeld(3, dpVk), vorher.GetPreisfeld(3, dpVk));
}

TEST_F(PreisDialoge, CutMarkDefaultsSetVersionOneOnlyAndNothingBeforeOk) {
    Tvsk6DesiDruckeinstellungen &d = *root->Druckeinstellungen();
    for (int v = 1; v <= 3; ++v) {
        d.SetSchnittmarkenImVordergrund(v, true);
        d.SetFarbflaechenUeberhang(v, 0.1 * v);
        d.SetFarbflaechenUeberhangDurchVergroessern(v, true);
        d.SetAbstandSchnittmarkeZumBeschnitt(v, 0.2 * v);
        d.SetLaengeSchnittmarke(v, 2.0 * v);
        d.SetDurchmesserAnlegekreuz(v, 0.7 * v);
        d.SetAbstandAnlegekreuz(v, 1.5 * v);
    }
    TFormSchnittmarkenEingabe form;
    form.LoadFrom(d);
    EXPECT_EQ(form.EdLaengeSchnittmarke[1]->text(), QStringLiteral("4.0000"));
    form.BtnStandardeinstellungen->click();
    // Cancel: the object was not touched.
    EXPECT_TRUE(d.GetSchnittmarkenImVordergrund(1));
    EXPECT_DOUBLE_EQ(d.GetLaengeSchnittmarke(1), 2.0);
    form.StoreTo(d);
    EXPECT_FALSE(d.GetSchnittmarkenImVordergrund(1));
    EXPECT_FALSE(d.GetFarbflaechenUeberhangDurchVergroessern(1));
    EXPECT_DOUBLE_EQ(d.GetFarbflaechenUeberhang(1), 0.3);
    EXPECT_DOUBLE_EQ(d.GetAbstandSchnittmarkeZumBeschnitt(1), 0.5);
    EXPECT_DOUBLE_EQ(d.GetLaengeSchnittmarke(1), 1.0);
    EXPECT_DOUBLE_EQ(d.GetDurchmesserAnlegekreuz(1), 0.5);
    EXPECT_DOUBLE_EQ(d.GetAbstandAnlegekreuz(1), 1.0);
    for (int v = 2; v <= 3; ++v) {
        EXPECT_TRUE(d.GetSchnittmarkenImVordergrund(v));
        EXPECT_TRUE(d.GetFarbflaechenUeberhangDurchVergroessern(v));
        EXPECT_DOUBLE_EQ(d.GetFarbflaechenUeberhang(v), 0.1 * v);
        EXPECT_DOUBLE_EQ(d.GetAbstandSchnittmarkeZumBeschnitt(v), 0.2 * v);
        EXPECT_DOUBLE_EQ(d.GetLaengeSchnittmarke(v), 2.0 * v);
        EXPECT_DOUBLE_EQ(d.GetDurchmesserAnlegekreuz(v), 0.7 * v);
        EXPECT_DOUBLE_EQ(d.GetAbstandAnlegekreuz(v), 1.5 * v);
    }
}

TEST_F(PreisDialoge, PriceListDefaultsRoundTrip) {
    Tvsk6DesignerPresetObject &p = *root->EvskPreset();
    TFormDesiPreislistenvorgabenDialog form;
    form.LoadFrom(p);
    EXPECT_TRUE(form.RbPoint->isChecked());
    form.EdNachkommastellen->SetValue(3);
    form.EdNachkommastellenDichte->SetValue(4);
    form.RbComma->setChecked(true);
    form.ChkPlusCylZeigen->setChecked(true);
    form.ChkDurchmesserreihenfolgeGrossNachKlein->setChecked(true);
    form.StoreTo(p);
    EXPECT_EQ(p.Nachkommastellen(), 3);
    EXPECT_EQ(p.NachkommastellenDichte(), 4);
    EXPECT_EQ(p.NachkommastellenAbbeZahl(), 2);
    EXPECT_TRUE(p.KommaSeparatorKommaStattPunkt());
    EXPECT_TRUE(p.PlusCylZeigen());
    EXPECT_TRUE(p.DurchmesserreihenfolgeGrossNachKlein());
    TFormDesiPreislistenvorgabenDialog again;
    again.LoadFrom(p);
    EXPECT_TRUE(again.RbComma->isChecked());
}

TEST_F(PreisDialoge, OpenBoardsShowNewPricesAtOnce) {
    RegisterVsk6DesignerItemClasses();
    TVsk6DesiSeite *seite = AddPage(QStringLiteral("S1"));
    auto owned = std::make_unique<TPmxDIVSKData>();
    TPmxDIVSKData *item = owned.get();
    seite->AddDrawItemX(std::move(owned), QStringLiteral("Preis"));
    item->SetGlascode(QStringLiteral("L1"));
    item->SetText(QStringLiteral("alt"));
    ASSERT_NE(TFormDesiSeite::Execute(context, seite), nullptr);
    item->SetText(QStringLiteral("alt"));
    context.Changes().Raise(TVsk6Change::Prices);
    EXPECT_NE(item->text(), QStringLiteral("alt"));
}

} // namespace
