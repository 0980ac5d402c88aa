// Automatic pages and the page properties dialog.
#include "app/dialogs/pagepropertydialogs.h"

#include "pagesfixture.h"

#include "designer/picturelist.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/dateedit.h"
#include "foundation/widgets/numedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

class PageDialogs : public PagesFixture {
protected:
    void AddGlas(const QString &aCode, const QString &aName, std::initializer_list<const char *> aDurchmesser) {
        Tvsk6DataGlas *glas = root->Vsk6Dataobject()->Glasliste().AddGlas();
        glas->SetEdvCode(1, aCode);
        glas->SetBezeichnung(1, blkLang, aName);
        for (const char *dm : aDurchmesser) {
            Tvsk6DataGlasWirkung *w = glas->WirkungsListe().AddWirkung();
            w->SetDM(Tvsk6Durchmesser::Create(QLatin1String(dm)));
            w->SetSphVonBis(-6, 6);
        }
    }
    static void Select(TFormSeitenAutomatischEinfuegen &aForm, const QString &aText) {
        const QList<QListWidgetItem *> found = aForm.LbGlasliste->findItems(aText, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << aText.toStdString();
        found.first()->setSelected(true);
    }
};

TEST_F(PageDialogs, AutomaticPagesFromTwoDesignationsWithAPrefix) {
    AddGlas(QStringLiteral("A1"), QStringLiteral("Glas A"), {"50", "55", "60/65"});
    AddGlas(QStringLiteral("B1"), QStringLiteral("Glas B"), {"50", "55"});
    root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
    TFormSeitenAutomatischEinfuegen form(context);
    EXPECT_EQ(form.LbGlasliste->count(), 3);
    EXPECT_EQ(form.CbMaterial->count(), 5);
    EXPECT_EQ(form.CbEinMehr->count(), 7);
    // An empty entry, then the coatings sorted (the catalogue's own prism and cylinder ones too).
    EXPECT_EQ(form.CbSurcharge[7][1]->itemText(0), QString());
    EXPECT_EQ(form.CbSurcharge[7][1]->itemText(1), QStringLiteral("Entspiegelung"));
    EXPECT_EQ(form.CbSurcharge[7][1]->count(), form.CbSurcharge[0][0]->count());
    Select(form, QStringLiteral("Glas A"));
    Select(form, QStringLiteral("Glas B"));
    form.EdPrafix->setText(QStringLiteral("EL "));
    form.CbSurcharge[0][0]->setCurrentText(QStringLiteral("Hartschicht"));
    form.CbSurcharge[0][1]->setCurrentText(QStringLiteral("Entspiegelung"));
    form.ChkGlasnameNachFreifeldS1Z1->setChecked(true);
    form.CbSeitenvorlagen->setCurrentText(QStringLiteral("Vorlage"));
    notifier.QueueAnswer(mrYes);
    ASSERT_TRUE(form.BtnOKClick());
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Sollen die Seiten erzeugt werden?"));

    TVsk6DesiSeitenListe &seiten = *root->Seitenliste();
    ASSERT_EQ(seiten.Count(), 2);
    const std::pair<const char *, const char *> erwartet[] = {{"EL Glas A", "60/65"}, {"EL Glas B", "50"}};
    for (int p = 0; p < 2; ++p) {
        TVsk6DesiSeite *seite = seiten.DesiSeiteFromIndex(p);
        EXPECT_EQ(seite->ContainerName(), QString::fromUtf8(erwartet[p].first));
        EXPECT_EQ(seite->RechtsLinks(), vsk6DesigBildschirmoptimiertRechts);
        EXPECT_EQ(seite->SeitenVorlagenName(), QStringLiteral("Vorlage"));
        const TVsk6DesignerSeitenVariablenObject &sv = seite->SeitenVariablen();
        EXPECT_EQ(sv.GetFreiText(1, 1), QString::fromUtf8(erwartet[p].first).mid(3));
        for (int slot = 1; slot <= 8; ++slot) {
            EXPECT_EQ(sv.GetGlasEDV(slot), p == 0 ? QStringLiteral("A1") : QStringLiteral("B1")) << slot;
            EXPECT_EQ(sv.GetGlasDurchmesserStr(slot), QString::fromUtf8(erwartet[p].second)) << slot;
        }
        EXPECT_EQ(sv.GetGlasTitel(2, 1), QStringLiteral("HC"));
        EXPECT_EQ(sv.GetGlasTitel(3, 1), QStringLiteral("ET"));
        EXPECT_EQ(sv.GetGlasZuschlagEdv(1, 1), QStringLiteral("HC"));
        EXPECT_EQ(sv.GetGlasZuschlagEdv(2, 1), QStringLiteral("ET"));
        EXPECT_EQ(sv.GetGlasZuschlagEdv(1, 2), QString());
    }
}

TEST_F(PageDialogs, AutomaticPagesWithoutSelectionAskAndCreateNothingAndCopyKeepsIdAndName) {
    TFormSeitenAutomatischEinfuegen leer(context);
    notifier.QueueAnswer(mrNo);
    EXPECT_FALSE(leer.BtnOKClick());
    notifier.QueueAnswer(mrYes);
    EXPECT_TRUE(leer.BtnOKClick());
    EXPECT_EQ(root->Seitenliste()->Count(), 0);

    TVsk6DesiSeite *quelle = AddPage(QStringLiteral("Muster"));
    AddRect(quelle, QStringLiteral("Rahmen"));
    TFormSeitenAutomatischEinfuegen form(context);
    form.CbInhaltKopierenVon->setCurrentText(QStringLiteral("Muster"));
    Select(form, QString::fromUtf8("Einstärken 1.5"));
    form.CreateSeiten();
    ASSERT_EQ(root->Seitenliste()->Count(), 2);
    TVsk6DesiSeite *neu = root->Seitenliste()->DesiSeiteFromIndex(1);
    EXPECT_EQ(neu->ContainerName(), QString::fromUtf8("Einstärken 1.5"));
    EXPECT_NE(neu->ContainerId(), quelle->ContainerId());
    EXPECT_NE(neu->DrawItemByName(QStringLiteral("Rahmen")), nullptr);
    EXPECT_EQ(neu->SeitenVariablen().GetGlasDurchmesserStr(1), QStringLiteral("65"));
}

TEST_F(PageDialogs, PagePropertiesUnchangedKeepEverything) {
    TVsk6DesiPictureList &bilder = *root->PictureListe();
    TPmxPictureListItem *bild = bilder.NewPicture(QStringLiteral("Zeichnung"));
    root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("V1"));
    TVsk6DesiSeite *seite = AddPage(QStringLiteral("Seite"));
    seite->SetDruckName(QStringLiteral("Druck"));
    seite->SetSeitennummer(QStringLiteral("7"));
    seite->SetSeitennummerZusatz(QStringLiteral("a"));
    seite->SetRechtsLinks(vsk6DesigBildschirmoptimiertLinks);
    seite->SetDruckbar(false);
    seite->SetDrawDrawWidth(21.00049);
    seite->SetDrawDrawHeight(29.7);
    seite->SetBildTechnischeZeichnungId(bild->Id());
    seite->KapitelListe().Add(QStringLiteral("K1"));
    seite->KapitelListe().Add(QStringLiteral("K2"));
    seite->SetInfoFarbe(0x123456);
    seite->SetBearbeitetAm(46000.75);
    TFormSeitenEigenschaften form;
    form.LoadVorgaben(*root);
    form.LoadData(*seite);
    EXPECT_TRUE(form.RbScreenLeft->isChecked());
    EXPECT_FALSE(form.CbSeitenGroesse->isEnabled());
    EXPECT_EQ(form.EdSeitenbreite->text(), QStringLiteral("21.000"));
    form.SaveData(*seite);
    EXPECT_EQ(seite->ContainerName(), QStringLiteral("Seite"));
    EXPECT_EQ(seite->DruckName(), QStringLiteral("Druck"));
    EXPECT_EQ(seite->Seitennummer(), QStringLiteral("7"));
    EXPECT_EQ(seite->SeitennummerZusatz(), QStringLiteral("a"));
    EXPECT_EQ(seite->RechtsLinks(), vsk6DesigBildschirmoptimiertLinks);
    EXPECT_FALSE(seite->Druckbar());
    EXPECT_EQ(seite->SeitenVorlagenName(), QString());
    EXPECT_DOUBLE_EQ(seite->DrawDrawWidth(), 21.00049);
    EXPECT_DOUBLE_EQ(seite->DrawDrawHeight(), 29.7);
    EXPECT_EQ(seite->BildTechnischeZeichnungId(), bild->Id());
    EXPECT_EQ(seite->KapitelListe().ToStringList(), QStringList({QStringLiteral("K1"), QStringLiteral("K2")}));
    EXPECT_EQ(seite->InfoFarbe(), 0x123456);
    EXPECT_DOUBLE_EQ(seite->BearbeitetAm(), 46000.75);

    // Changes: the sticker kind, a template, a cleared drawing gives id 0.
    form.RbSticker->setChecked(true);
    form.CbSeitenVorlage->setCurrentText(QStringLiteral("V1"));
    form.CbBildTechnischeZeichnung->setCurrentIndex(0);
    form.EdSeitenbreite->SetValue(20);
    form.SaveData(*seite);
    EXPECT_EQ(seite->RechtsLinks(), vsk6DesigAufkleber);
    EXPECT_EQ(seite->SeitenVorlagenName(), QStringLiteral("V1"));
    EXPECT_EQ(seite->BildTechnischeZeichnungId(), 0);
}

} // namespace
