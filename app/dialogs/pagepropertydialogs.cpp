/*
 * Two dialogs for pages, and the colour box that one of them uses. The first filters the lens
 * catalogue by material and focal kind and, after a confirmed OK, inserts one page for each
 * selected lens and fills its lens slots. The second copies the properties of one page into its
 * widgets and writes them back only after OK; its LoadVorgaben has to run before LoadData, which
 * selects names in the boxes filled there. InstallPageDialogs hands both to the application
 * context as callbacks, through which other code opens them.
 */
#include "app/dialogs/pagepropertydialogs.h"
#include "app/core/logging.h"
#include "app/dialogs/dialoghelpers.h"

#include "app/core/appcontext.h"
#include "app/pages/windowhelpers.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glasfilter.h"
#include "catalogue/model/glaswirkung.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/pagevariabletexts.h"
#include "designer/picturelist.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/dateedit.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"
#include "foundation/widgets/numedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The order here and in kFocalKinds fixes the rows of the filter boxes: FillData puts an empty row
// in front, so row n stands for entry n - 1. FillGlasBeschliste counts back the same way.
constexpr Tvsk6Material kMaterials[] = {emSilikat, emKunststoff, emPolycarbonat, emTrivex};
constexpr Tvsk6Einmehrstaerken kFocalKinds[] = {emEinstaerken, emEinstaerkenExtended, emBifo,
                                             emTrifo,        emGleitsicht,          emOffice};

QStringList Rows(const TStringList &aStrings) { return aStrings.ToStringList(); }

// The first of the lens's sorted diameters with a value above 59, else the first.
Tvsk6Durchmesser AutoDiameter(const Tvsk6DataGlas &aGlas) {
    const Tvsk6DurchmesserArray durchmesser = aGlas.WirkungsListe().GlasdurchmesserAsArray();
    // With 55/55, 60/65 and 70/70 the result is 60/65; with only 50/50 and 55/55 nothing is above
    // 59 and the first, 50/50, is taken. A lens without diameters gives the cleared value.
    for (const Tvsk6Durchmesser &dm : durchmesser)
        if (dm.Dm1() > 59 || dm.Dm2() > 59) return dm;
    return durchmesser.empty() ? Tvsk6Durchmesser::Cleared() : durchmesser.front();
}

} // namespace

// ---------------------------------------------------------------- colour box

void FillStandardColors(QComboBox &aBox) {
    // A TColor has red in its lowest byte and blue in its highest, the reverse of the usual web
    // notation: 0x0000FF is red.
    const std::pair<const char *, TColor> farben[] = {
        {"Schwarz", 0x000000}, {"Kastanienbraun", 0x000080}, {"Grün", 0x008000}, {"Olivgrün", 0x008080},
        {"Marineblau", 0x800000}, {"Violett", 0x800080}, {"Blaugrün", 0x808000}, {"Grau", 0x808080},
        {"Silber", 0xC0C0C0}, {"Rot", 0x0000FF}, {"Hellgrün", 0x00FF00}, {"Gelb", 0x00FFFF},
        {"Blau", 0xFF0000}, {"Fuchsia", 0xFF00FF}, {"Aquamarin", 0xFFFF00}, {"Weiß", 0xFFFFFF},
    };
    aBox.clear();
    for (const auto &[name, farbe] : farben) {
        QPixmap muster(16, 12);
        muster.fill(ColorToQColor(farbe));
        // The outline is one pixel larger than the width and height given, so 15 by 11 frames the
        // whole 16 by 12 swatch. The temporary painter ends with this statement, before the pixmap
        // goes into the icon.
        QPainter(&muster).drawRect(0, 0, 15, 11);
        // The value goes along as item data; SelectColor searches by it and ChosenColor reads it
        // back, so the names are for display only.
        aBox.addItem(QIcon(muster), QString::fromUtf8(name), farbe);
    }
}

void SelectColor(QComboBox &aBox, TColor aColor) {
    int index = aBox.findData(aColor);
    // A colour outside the standard ones gets an entry of its own, so that ChosenColor returns it
    // unchanged. 0x0A141E is added as "RGB 30, 20, 10" and stays in the box until it is filled
    // anew.
    if (index < 0) {
        QPixmap muster(16, 12);
        muster.fill(ColorToQColor(aColor));
        const QColor c = ColorToQColor(aColor);
        aBox.addItem(QIcon(muster), QStringLiteral("RGB %1, %2, %3").arg(c.red()).arg(c.green()).arg(c.blue()), aColor);
        index = aBox.count() - 1;
    }
    aBox.setCurrentIndex(index);
}

// A box without a current entry has no data, and toInt then gives 0, the same value as black.
TColor ChosenColor(const QComboBox &aBox) { return aBox.currentData().toInt(); }

// ---------------------------------------------------------------- automatic pages

TFormSeitenAutomatischEinfuegen::TFormSeitenAutomatischEinfuegen(TVsk6AppContext &aContext, QWidget *aOwner)
    : QDialog(aOwner), fRoot(aContext.Root()) {
    setObjectName(QStringLiteral("FormSeitenAutomatischEinfuegen"));
    setWindowTitle(QStringLiteral("Seiten Automatisch einfügen"));
    CbMaterial = Named(new QComboBox(this), QStringLiteral("CbMaterial"));
    CbEinMehr = Named(new QComboBox(this), QStringLiteral("CbEinMehr"));
    // The boxes are still empty here, so their width is set by a number of characters and not by
    // their contents.
    for (QComboBox *box : {CbMaterial, CbEinMehr}) box->setMinimumContentsLength(16);
    LbGlasliste = new QListWidget(this);
    LbGlasliste->setObjectName(QStringLiteral("LbGlasliste"));
    // Several lenses can be selected at once; each becomes a page.
    LbGlasliste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EdPrafix = Named(new QLineEdit(this), QStringLiteral("EdPrafix"));
    ChkGlasnameNachFreifeldS1Z1 = new QCheckBox(QStringLiteral("Glasname in das FreieFeld  Spalte 1 Zeile 1"), this);
    ChkGlasnameNachFreifeldS1Z1->setObjectName(QStringLiteral("ChkGlasnameNachFreifeldS1Z1"));
    CbInhaltKopierenVon = Named(new QComboBox(this), QStringLiteral("CbInhaltKopierenVon"));
    CbSeitenvorlagen = Named(new QComboBox(this), QStringLiteral("CbSeitenvorlagen"));

    auto *filter = new QFormLayout;
    filter->addRow(QStringLiteral("Material"), CbMaterial);
    filter->addRow(QStringLiteral("Ein-/Mehrstärken"), CbEinMehr);
    auto *links = new QVBoxLayout;
    links->addLayout(filter);
    links->addWidget(LbGlasliste, 1);

    auto *gruppen = new QGridLayout;
    for (int g = 0; g < kLensGroups; ++g) {
        auto *gruppe = new QGroupBox(QStringLiteral("Glas %1").arg(g + 1), this);
        auto *form = new QFormLayout(gruppe);
        for (int z = 0; z < 2; ++z) {
            // Names count from 1 while the array counts from 0: g 0 and z 1 give "CbG1Z2".
            CbSurcharge[g][z] = Named(new QComboBox(gruppe), QStringLiteral("CbG%1Z%2").arg(g + 1).arg(z + 1));
            CbSurcharge[g][z]->setMinimumContentsLength(18);
            form->addRow(QStringLiteral("Zuschlag %1").arg(z + 1), CbSurcharge[g][z]);
        }
        // Two groups to a row: g 1 lands in row 0, column 1, and g 2 would start row 1.
        gruppen->addWidget(gruppe, g / 2, g % 2);
    }
    auto *rechts = new QVBoxLayout;
    auto *oben = new QFormLayout;
    oben->addRow(QStringLiteral("Präfix"), EdPrafix);
    rechts->addLayout(oben);
    rechts->addLayout(gruppen);
    rechts->addWidget(ChkGlasnameNachFreifeldS1Z1);
    auto *unten = new QFormLayout;
    unten->addRow(QStringLiteral("Inhalt kopieren von"), CbInhaltKopierenVon);
    unten->addRow(QStringLiteral("Seitenvorlage"), CbSeitenvorlagen);
    rechts->addLayout(unten);

    auto *mitte = new QHBoxLayout;
    mitte->addLayout(links, 2);
    mitte->addLayout(rechts, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(mitte);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
    // OK asks first.
    disconnect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    // accept runs only after a Yes, when the pages are already made. The direct connection had to
    // go, because it would close the dialog after a No as well.
    connect(BtnOK, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] {
                if (BtnOKClick()) accept();
            }));
    connect(CbMaterial, &QComboBox::currentIndexChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { FillGlasBeschliste(); }));
    connect(CbEinMehr, &QComboBox::currentIndexChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { FillGlasBeschliste(); }));
    // Comes last because it fills boxes and lists created above.
    FillData();
}

void TFormSeitenAutomatischEinfuegen::FillData() {
    const TVsk6DesignerBaseObject &root = fRoot;
    // Clearing and filling move the current index, and each move would run FillGlasBeschliste.
    // With the signals blocked it runs just once, by the call below.
    const QSignalBlocker b1(CbMaterial), b2(CbEinMehr);
    CbMaterial->clear();
    // The empty first row stands for no restriction. It becomes the current one, so the dialog
    // opens with the unfiltered lists.
    CbMaterial->addItem(QString());
    for (Tvsk6Material m : kMaterials) CbMaterial->addItem(vsk6MaterialNameFromTyp(m));
    CbEinMehr->clear();
    CbEinMehr->addItem(QString());
    for (Tvsk6Einmehrstaerken e : kFocalKinds) CbEinMehr->addItem(vsk6EinmehrstaerkenNameFromTyp(e));
    FillGlasBeschliste();
    TStringList namen;
    root.SeitenVorlagenListe()->VorlagenNamenToStrings(namen, true);
    CbSeitenvorlagen->clear();
    CbSeitenvorlagen->addItems(Rows(namen));
    // The same list is used again, so the template names have to go before the page names come in.
    namen.Clear();
    root.Seitenliste()->SeitenNamenToStrings(namen, true);
    CbInhaltKopierenVon->clear();
    CbInhaltKopierenVon->addItems(Rows(namen));
}

// Rebuilds the lens list and the surcharge boxes from the two filter boxes. It runs once from
// FillData and again whenever the index of either filter changes.
void TFormSeitenAutomatischEinfuegen::FillGlasBeschliste() {
    const Tvsk6Dataobject &katalog = *fRoot.Vsk6Dataobject();
    Tvsk6MaterialSet materialien;
    // Row 2 picks kMaterials[1], emKunststoff. Row 0, or no row at all, includes the whole table.
    if (CbMaterial->currentIndex() > 0) materialien.Include(kMaterials[CbMaterial->currentIndex() - 1]);
    else
        for (Tvsk6Material m : kMaterials) materialien.Include(m);
    Tvsk6EinmehrstaerkenSet einMehr;
    // Same rule as for the material: row 1 picks emEinstaerken, row 0 includes every entry of
    // kFocalKinds.
    if (CbEinMehr->currentIndex() > 0) einMehr.Include(kFocalKinds[CbEinMehr->currentIndex() - 1]);
    else
        for (Tvsk6Einmehrstaerken e : kFocalKinds) einMehr.Include(e);
    QStringList glaeser;
    // CreateSeiten finds a lens again by the text of its row, with the same 1 and blkLang.
    // Changing either here means changing it there too, or the lenses are no longer found.
    katalog.Glasliste().GlasBezeichnungenToStrings(glaeser, Tvsk6DataGlasFilterRec::create(einMehr, materialien), 1,
                                                   blkLang, false);
    LbGlasliste->clear();
    LbGlasliste->addItems(glaeser);
    TStringList beschichtungen;
    // The surcharges depend on the chosen material only; the focal kind is not passed on.
    katalog.Beschichtungsliste().AlleBeschichtungsnamenToStrings(beschichtungen, true, kfRk7Sf6, materialien,
                                                                 kVsk6AlleBeschichtungsTypen, 0, true, false,
                                                                 QString(), false);
    const QStringList texte = Rows(beschichtungen);
    // Each box gets the same names and then stands on its first row. A change of filter therefore
    // starts the choice of surcharges over, as it does with the selected lenses.
    for (auto &gruppe : CbSurcharge)
        for (QComboBox *box : gruppe) {
            box->clear();
            box->addItems(texte);
        }
}

bool TFormSeitenAutomatischEinfuegen::BtnOKClick() {
    // Any answer but Yes returns false, which keeps the dialog open with its choices intact.
    if (MsgYesNoOwner(this, QStringLiteral("Sollen die Seiten erzeugt werden?")) != mrYes) return false;
    CreateSeiten();
    return true;
}

// Inserts the pages straight into the document's page list. Each page goes through the same order:
// insert, copy from the source page if one is chosen, then name, side, template and lens data on
// top, so that these win over what was copied.
void TFormSeitenAutomatischEinfuegen::CreateSeiten() {
    TVsk6DesignerBaseObject &root = fRoot;
    TVsk6DesiSeitenListe &seiten = *root.Seitenliste();
    const Tvsk6Dataobject &katalog = *root.Vsk6Dataobject();
    const QString prafix = EdPrafix->text();
    const QString kopieVon = CbInhaltKopierenVon->currentText();
    const QString vorlage = CbSeitenvorlagen->currentText();
    // Walks the rows and not selectedItems, whose order Qt does not promise, so the pages are made
    // in the order of the list.
    for (int row = 0; row < LbGlasliste->count(); ++row) {
        if (!LbGlasliste->item(row)->isSelected()) continue;
        const QString bezeichnung = LbGlasliste->item(row)->text();
        // A page without a page to copy from takes the size of a new page.
        TVsk6DesiSeite *seite = seiten.InsertNewPage(prafix + bezeichnung);
        // Without a chosen name, or when no page has it, the new page stays as inserted. The new
        // page is itself in the list by now and could be the one found, hence the check against
        // copying it onto itself.
        if (!kopieVon.isEmpty())
            if (TVsk6DesiSeite *quelle = seiten.DesiSeiteFromName(kopieVon); quelle && quelle != seite) {
                // Kept across Assign, so that the copy does not end up with the id of its source.
                const int id = seite->ContainerId();
                seite->Assign(quelle);
                seite->SetContainerId(id);
            }
        // The name was given on insertion already, but Assign may have replaced it with that of
        // the source.
        seite->SetContainerName(prafix + bezeichnung);
        // The side is the same for all pages made here, whatever the source page had.
        seite->SetRechtsLinks(vsk6DesigBildschirmoptimiertRechts);
        // An empty choice leaves the template as the insertion or the copy made it.
        if (!vorlage.isEmpty()) seite->SetSeitenVorlagenName(vorlage);
        const Tvsk6DataGlas *glas = katalog.Glasliste().GlasObjectByName(bezeichnung, 1, blkLang);
        // When the catalogue has no lens of that name, the page remains, with its name, side and
        // template but without lens data, and the next row follows.
        if (!glas) continue;
        TVsk6DesignerSeitenVariablenObject &sv = seite->SeitenVariablen();
        if (ChkGlasnameNachFreifeldS1Z1->isChecked()) sv.SetFreiText(1, 1, bezeichnung);
        // Code and diameter are read once per lens and go into every slot; the slots of a page
        // differ only in their surcharges.
        const QString glasEdv = glas->GetEDVCode(1);
        const Tvsk6Durchmesser durchmesser = AutoDiameter(*glas);
        for (int g = 0; g < kLensGroups; ++g) {
            // Slots count from 1, the groups of boxes from 0.
            const int slot = g + 1;
            const QString z1 = CbSurcharge[g][0]->currentText();
            const QString z2 = CbSurcharge[g][1]->currentText();
            // Title 1 is emptied, titles 2 and 3 belong to the first and second surcharge. Empty
            // texts are written as well, because a copied page brings titles of its own that would
            // otherwise remain.
            sv.SetGlasTitel(1, slot, QString());
            sv.SetGlasTitel(2, slot, z1.isEmpty() ? QString() : ZuschlagEdvFromName(sv, z1));
            sv.SetGlasTitel(3, slot, z2.isEmpty() ? QString() : ZuschlagEdvFromName(sv, z2));
            sv.SetGlasEDV(slot, glasEdv);
            sv.SetGlasDurchmesser(slot, durchmesser);
            SetGlasZuschlagName(sv, 1, slot, z1);
            SetGlasZuschlagName(sv, 2, slot, z2);
        }
    }
}

bool TFormSeitenAutomatischEinfuegen::Execute(TVsk6AppContext &aContext, QWidget *aOwner) {
    TModalForm<TFormSeitenAutomatischEinfuegen> form(aContext, aOwner);
    // The pages exist before Exec returns, since BtnOKClick makes them ahead of accept; the result
    // only tells the caller whether that happened.
    return form.Exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------- page properties

TFormSeitenEigenschaften::TFormSeitenEigenschaften(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormSeitenEigenschaften"));
    setWindowTitle(QStringLiteral("Seiteneigenschaften"));
    EdSeitenName = Named(new QLineEdit(this), QStringLiteral("EdSeitenName"));
    EdDruckName = Named(new QLineEdit(this), QStringLiteral("EdDruckName"));
    EdSeitenNummer = Named(new QLineEdit(this), QStringLiteral("EdSeitenNummer"));
    EdSeitennummerZusatz = Named(new QLineEdit(this), QStringLiteral("EdSeitennummerZusatz"));
    auto *seite = new QGroupBox(QStringLiteral("Seite"), this);
    // Radio buttons with the same parent exclude one another, so all five are created in the one
    // group box.
    const auto radio = [seite](const char *aName, const char *aText) {
        return NamedControl<QRadioButton>(seite, aName, aText);
    };
    RbRight = radio("RbRight", "Rechte Seite");
    RbLeft = radio("RbLeft", "Linke Seite");
    RbScreenRight = radio("RbScreenRight", "Bildschirmoptimiert Rechts");
    RbScreenLeft = radio("RbScreenLeft", "Bildschirmoptimiert Links");
    RbSticker = radio("RbSticker", "Aufkleber");
    auto *seiteLayout = new QVBoxLayout(seite);
    for (QRadioButton *rb : {RbRight, RbLeft, RbScreenRight, RbScreenLeft, RbSticker})
        seiteLayout->addWidget(rb);
    CbSeitenVorlage = Named(new QComboBox(this), QStringLiteral("CbSeitenVorlage"));
    ChkDruckbar = new QCheckBox(QStringLiteral("Druckbar"), this);
    ChkDruckbar->setObjectName(QStringLiteral("ChkDruckbar"));
    auto *groesse = new QGroupBox(QStringLiteral("Seitengröße"), this);
    EdSeitenbreite = NewNumberEdit(groesse, QStringLiteral("EdSeitenbreite"), 3);
    EdSeitenHoehe = NewNumberEdit(groesse, QStringLiteral("EdSeitenHoehe"), 3);
    CbSeitenGroesse = Named(new QComboBox(groesse), QStringLiteral("CbSeitenGroesse"));
    CbSeitenGroesse->addItem(QStringLiteral("A4"));
    // Shown for information only: loading and saving do not use this box, the size comes from the
    // two number edits.
    CbSeitenGroesse->setEnabled(false);
    LabTemplateSize =
        Named(new QLabel(QStringLiteral("Größe der Seitenvorlage"), groesse), QStringLiteral("LabTemplateSize"));
    LabTemplateSize->hide();
    auto *groesseLayout = new QFormLayout(groesse);
    groesseLayout->addRow(QString(), CbSeitenGroesse);
    groesseLayout->addRow(QStringLiteral("Breite"), EdSeitenbreite);
    groesseLayout->addRow(QStringLiteral("Höhe"), EdSeitenHoehe);
    groesseLayout->addRow(LabTemplateSize);
    CbBildTechnischeZeichnung = Named(new QComboBox(this), QStringLiteral("CbBildTechnischeZeichnung"));
    MemoKapitelListe = new QPlainTextEdit(this);
    MemoKapitelListe->setObjectName(QStringLiteral("MemoKapitelListe"));
    MemoKapitelListe->setMaximumHeight(90);
    CbColor = Named(new QComboBox(this), QStringLiteral("CbColor"));
    // The standard colours do not depend on a document, so they can be filled here; the template
    // and picture names wait for LoadVorgaben.
    FillStandardColors(*CbColor);
    EdBearbeitetAm = new TjxDateEdit(this);
    EdBearbeitetAm->setObjectName(QStringLiteral("EdBearbeitetAm"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Seitenname"), EdSeitenName);
    form->addRow(QStringLiteral("Druckname"), EdDruckName);
    form->addRow(QStringLiteral("Seitennummer"), EdSeitenNummer);
    form->addRow(QStringLiteral("Seitennummerzusatz"), EdSeitennummerZusatz);
    form->addRow(QStringLiteral("Seitenvorlage"), CbSeitenVorlage);
    form->addRow(QString(), ChkDruckbar);
    form->addRow(QStringLiteral("Technische Zeichnung"), CbBildTechnischeZeichnung);
    form->addRow(QStringLiteral("Kapitelliste"), MemoKapitelListe);
    form->addRow(QStringLiteral("Farbe"), CbColor);
    form->addRow(QStringLiteral("Bearbeitet am:"), EdBearbeitetAm);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(seite);
    rechts->addWidget(groesse);
    rechts->addStretch();
    auto *mitte = new QHBoxLayout;
    mitte->addLayout(form, 3);
    mitte->addLayout(rechts, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(mitte);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
    // Needs BtnOK, which OkCancelRow sets, and therefore comes after the layout.
    fPageSize = new TVsk6PageSizeFields(*this, BtnOK, EdSeitenbreite, EdSeitenHoehe);
    connect(CbSeitenVorlage, &QComboBox::currentIndexChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { ShowTemplateSize(); }));
}

void TFormSeitenEigenschaften::LoadVorgaben(const TVsk6DesignerBaseObject &aRoot) {
    // Set before the box is filled: the filling moves the current index, which calls
    // ShowTemplateSize, and that looks the name up in this list. The pointer is borrowed, so the
    // document must outlive the dialog.
    fTemplates = aRoot.SeitenVorlagenListe();
    TStringList namen;
    aRoot.SeitenVorlagenListe()->VorlagenNamenToStrings(namen, true);
    CbSeitenVorlage->clear();
    CbSeitenVorlage->addItems(Rows(namen));
    namen.Clear();
    aRoot.PictureListe()->PictureNamesToStrings(namen, AllPictureTypes());
    CbBildTechnischeZeichnung->clear();
    // The empty row stands for no drawing; SaveData stores it as id 0.
    CbBildTechnischeZeichnung->addItem(QString());
    CbBildTechnischeZeichnung->addItems(Rows(namen));
}

void TFormSeitenEigenschaften::LoadData(const TVsk6DesiSeite &aSeite) {
    EdSeitenName->setText(aSeite.ContainerName());
    EdDruckName->setText(aSeite.DruckName());
    EdSeitenNummer->setText(aSeite.Seitennummer());
    EdSeitennummerZusatz->setText(aSeite.SeitennummerZusatz());
    switch (aSeite.RechtsLinks()) {
    case vsk6DesigRechts: RbRight->setChecked(true); break;
    case vsk6DesigLinks: RbLeft->setChecked(true); break;
    case vsk6DesigBildschirmoptimiertRechts: RbScreenRight->setChecked(true); break;
    case vsk6DesigBildschirmoptimiertLinks: RbScreenLeft->setChecked(true); break;
    // Any value besides the four above ends up here, and SaveData then writes it as
    // vsk6DesigAufkleber.
    default: RbSticker->setChecked(true); break;
    }
    SelectComboText(CbSeitenVorlage, aSeite.SeitenVorlagenName(), TComboText::Exact);
    ChkDruckbar->setChecked(aSeite.Druckbar());
    fPageSize->Load(aSeite.DrawDrawWidth(), aSeite.DrawDrawHeight());
    // Called directly as well, because a selection that leaves the index where it was sends no
    // signal.
    ShowTemplateSize();
    const TVsk6DesignerBaseObject *root = aSeite.RootObject();
    // The page stores the id of the picture while the box lists names, so the id is translated
    // here and back in SaveData. A page without a root has no picture list and is treated like one
    // without a drawing.
    SelectComboText(CbBildTechnischeZeichnung,
                    root ? root->PictureListe()->NameById(aSeite.BildTechnischeZeichnungId()) : QString(),
                    TComboText::Exact);
    // One chapter to a line; SaveData splits at the same character.
    MemoKapitelListe->setPlainText(aSeite.KapitelListe().ToStringList().join(QLatin1Char('\n')));
    SelectColor(*CbColor, aSeite.InfoFarbe());
    fEditDate = aSeite.BearbeitetAm();
    // The edit gets whole days only: 45000.75 is shown as 45000. The full value stays in
    // fEditDate.
    EdBearbeitetAm->SetDate(std::floor(fEditDate));
    // Read back from the edit and not taken from the floor, so that the comparison in SaveData
    // also holds if the edit keeps the date differently.
    fEditDateShown = EdBearbeitetAm->Date();
}

void TFormSeitenEigenschaften::SaveData(TVsk6DesiSeite &aSeite) const {
    aSeite.SetContainerName(EdSeitenName->text());
    aSeite.SetDruckName(EdDruckName->text());
    aSeite.SetSeitennummer(EdSeitenNummer->text());
    aSeite.SetSeitennummerZusatz(EdSeitennummerZusatz->text());
    // With none of the first four checked the page becomes a sticker, the counterpart of the
    // default case in LoadData.
    aSeite.SetRechtsLinks(RbRight->isChecked()             ? vsk6DesigRechts
                          : RbLeft->isChecked()            ? vsk6DesigLinks
                          : RbScreenRight->isChecked() ? vsk6DesigBildschirmoptimiertRechts
                          : RbScreenLeft->isChecked()  ? vsk6DesigBildschirmoptimiertLinks
                                                            : vsk6DesigAufkleber);
    aSeite.SetDruckbar(ChkDruckbar->isChecked());
    aSeite.SetSeitenVorlagenName(CbSeitenVorlage->currentText());
    aSeite.SetDrawDrawWidth(fPageSize->Width());
    aSeite.SetDrawDrawHeight(fPageSize->Height());
    const TVsk6DesignerBaseObject *root = aSeite.RootObject();
    const QString bild = CbBildTechnischeZeichnung->currentText();
    // A negative answer from IdByName becomes 0, so a name the list does not know is stored like
    // no drawing.
    aSeite.SetBildTechnischeZeichnungId(root && !bild.isEmpty() ? std::max(0, root->PictureListe()->IdByName(bild))
                                                                : 0);
    // Emptied first, since the loop adds to it. Blank lines are dropped: "A", an empty line and
    // "B" give two chapters.
    aSeite.KapitelListe().Clear();
    for (const QString &kapitel : MemoKapitelListe->toPlainText().split(QLatin1Char('\n')))
        if (!kapitel.isEmpty()) aSeite.KapitelListe().Add(kapitel);
    aSeite.SetInfoFarbe(ChosenColor(*CbColor));
    // An unchanged date returns with its fraction: loaded as 45000.75 and shown as 45000, it is
    // stored as 45000.75. Changed to 45001, it is stored as 45001. Going to another day and back
    // counts as unchanged.
    aSeite.SetBearbeitetAm(EdBearbeitetAm->Date() == fEditDateShown ? fEditDate : EdBearbeitetAm->Date());
}

void TFormSeitenEigenschaften::ShowTemplateSize() {
    const QString name = CbSeitenVorlage->currentText();
    // Null without a template list, without a chosen name or when the name is not found. The size
    // fields then get no template size and the label is hidden.
    const TVsk6DesiSeitenVorlage *vorlage =
        fTemplates && !name.isEmpty() ? fTemplates->SeitenVorlageFromName(name) : nullptr;
    fPageSize->ShowTemplateSize(vorlage ? std::optional(QSizeF(vorlage->DrawDrawWidth(), vorlage->DrawDrawHeight()))
                                        : std::nullopt);
    LabTemplateSize->setVisible(vorlage != nullptr);
}

bool TFormSeitenEigenschaften::Execute(TVsk6AppContext &aContext, TVsk6DesiSeite &aSeite, QWidget *aOwner) {
    TModalForm<TFormSeitenEigenschaften> form(aOwner);
    form->LoadVorgaben(aContext.Root());
    form->LoadData(aSeite);
    // Until here the page has only been read, so a Cancel leaves it as it was.
    if (form.Exec() != QDialog::Accepted) return false;
    form->SaveData(aSeite);
    return true;
}

void InstallPageDialogs(TVsk6AppContext &aContext) {
    TVsk6Dialogs &dialoge = aContext.Dialogs();
    // Both callbacks hold the context by reference, so it has to live as long as they can be
    // called.
    dialoge.PageProperties = [&aContext](QWidget *aOwner, TVsk6DesiSeite &aSeite) {
        return TFormSeitenEigenschaften::Execute(aContext, aSeite, aOwner);
    };
    dialoge.InsertPagesAutomatically = [&aContext](QWidget *aOwner) {
        return TFormSeitenAutomatischEinfuegen::Execute(aContext, aOwner);
    };
}
