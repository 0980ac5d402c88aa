/*
 * Lets a user compose the price of a price-list item from a lens, its diameter, sph and cyl groups
 * and five surcharge slots, and writes back only what was changed. Loading fills the lists, enters
 * the given codes, looks up the matching names and keeps a snapshot of the control texts; storing
 * compares a second snapshot with the first. The code edits are the leading state: name combos are
 * translated into codes, and pricing reads the codes. The functions at the end carry the values
 * between data items and the dialog, so that one pass can change several items while their other
 * values stay as they were.
 */
#include "app/pages/lensselection.h"

#include "app/core/logging.h"
#include "app/pages/windowhelpers.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/adresse.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/types/valueroutines.h"
#include "designer/vskdata.h"
#include "foundation/convert.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The dialog's control arrays, the value arrays and the slots 1 to 5 of a data item are all walked
// with this one count.
constexpr int kZ = TLensSelectionValues::kZuschlagCount;

QString PriceText(double aPreis) { return FloatToStr2Decimals(false, aPreis); }
const QString kMissing = QStringLiteral("x.xx");

// Used both to find a group in the sph and cyl combos and to write it into an item, so the two
// forms stay the same.
QString TwoDigits(int aGruppe) { return IntToZeroStr(aGruppe, 2); }

} // namespace

// Builds and connects the controls but reads nothing from the data object; LoadFrom has to run
// before the dialog shows usable lists or prices.
TFormGlasauswahl::TFormGlasauswahl(Tvsk6Dataobject &aDataobject, QWidget *aOwner)
    : QDialog(aOwner), fDataobject(aDataobject) {
    setObjectName(QStringLiteral("FormGlasauswahl"));
    setWindowTitle(QStringLiteral("Glasauswahl"));
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    CbPreistyp = named(new QComboBox(this), "CbPreistyp");
    // These entries stand only until FillGlaspreisCb puts in the names from the data object.
    CbPreistyp->addItems({QStringLiteral("Preis 1"), QStringLiteral("Preis 2"), QStringLiteral("Preis 3"),
                          QStringLiteral("Preis 4"), QStringLiteral("Preis 5")});
    EdGlasEdv = named(new QLineEdit(this), "EdGlasEdv");
    CbGlas = named(new QComboBox(this), "CbGlas");
    LabGlasPreis = named(new QLabel(this), "LabGlasPreis");
    CbDurchmesser = named(new QComboBox(this), "CbDurchmesser");
    CbSph = named(new QComboBox(this), "CbSph");
    CbCyl = named(new QComboBox(this), "CbCyl");
    CbMaterial = named(new QComboBox(this), "CbMaterial");
    LabSumme = named(new QLabel(this), "LabSumme");
    LabUIDManufacturer = named(new QLabel(this), "LabUIDManufacturer");

    auto *grid = new QGridLayout;
    // Columns are 0 caption, 1 code, 2 name, 3 subtract mark, 4 price. The last widget of a row
    // advances the counter, so a further widget for the same row has to be added before it.
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Preistyp"), this), row, 0);
    grid->addWidget(CbPreistyp, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("Glas"), this), row, 0);
    grid->addWidget(EdGlasEdv, row, 1);
    grid->addWidget(CbGlas, row, 2);
    grid->addWidget(LabGlasPreis, row++, 4, Qt::AlignRight);
    auto *gruppen = new QHBoxLayout;
    for (auto [text, combo] : {std::pair{"Ø", CbDurchmesser}, std::pair{"Sph", CbSph}, std::pair{"Cyl", CbCyl},
                               std::pair{"Material", CbMaterial}}) {
        // The diameter sign lies outside ASCII, so the captions are decoded as UTF-8.
        gruppen->addWidget(new QLabel(QString::fromUtf8(text), this));
        gruppen->addWidget(combo, 1);
    }
    grid->addLayout(gruppen, row++, 1, 1, 3);
    for (int i = 0; i < kZ; ++i) {
        const QString nr = QString::number(i + 1);
        EdZuschlag[i] = new QLineEdit(this);
        EdZuschlag[i]->setObjectName(QStringLiteral("EdZuschlag") + nr);
        CbZuschlag[i] = new QComboBox(this);
        CbZuschlag[i]->setObjectName(QStringLiteral("CbZuschlag") + nr);
        ChkZuschlagAbziehen[i] = new QCheckBox(QStringLiteral("Abziehen"), this);
        ChkZuschlagAbziehen[i]->setObjectName(QStringLiteral("ChkZuschlagAbziehen") + nr);
        LabZuschlagPreis[i] = new QLabel(this);
        LabZuschlagPreis[i]->setObjectName(QStringLiteral("LabZuschlagPreis") + nr);
        grid->addWidget(new QLabel(QStringLiteral("Zuschlag ") + nr, this), row, 0);
        grid->addWidget(EdZuschlag[i], row, 1);
        grid->addWidget(CbZuschlag[i], row, 2);
        grid->addWidget(ChkZuschlagAbziehen[i], row, 3);
        grid->addWidget(LabZuschlagPreis[i], row++, 4, Qt::AlignRight);
    }
    grid->addWidget(new QLabel(QStringLiteral("Summe"), this), row, 3);
    grid->addWidget(LabSumme, row++, 4, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("UID"), this), row, 0);
    grid->addWidget(LabUIDManufacturer, row++, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(4, 70);
    EdGlasEdv->setMaximumWidth(90);
    CbGlas->setMinimumWidth(260);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
    // The user's own edits and choices look the other side up; the program's writes do not.
    connect(EdGlasEdv, &QLineEdit::textEdited, this, jxGuardedSlot(lcApp(), this, [this] { EdGlasEdvChange(); }));
    // The activated signal comes only from the user, and also when the entry already shown is
    // picked again, which then writes its code anew.
    connect(CbGlas, &QComboBox::activated, this, jxGuardedSlot(lcApp(), this, [this] { CbGlasChange(); }));
    for (int i = 0; i < kZ; ++i) {
        // The slot number is captured by value because the handler runs long after the loop has
        // ended.
        connect(EdZuschlag[i], &QLineEdit::textEdited, this,
                jxGuardedSlot(lcApp(), this, [this, i] { EdZuschlagChange(i); }));
        connect(CbZuschlag[i], &QComboBox::activated, this,
                jxGuardedSlot(lcApp(), this, [this, i] { CbZuschlagChange(i); }));
        connect(ChkZuschlagAbziehen[i], &QCheckBox::clicked, this,
                jxGuardedSlot(lcApp(), this, [this] { CalcPreise(); }));
    }
    // Unlike activated, currentIndexChanged also fires when the program moves the index with
    // signals unblocked. CalcPreise may therefore run in the middle of a refill, and the handlers
    // call it once more at their end to settle the prices.
    for (QComboBox *combo : {CbPreistyp, CbDurchmesser, CbSph, CbCyl, CbMaterial})
        connect(combo, &QComboBox::currentIndexChanged, this, jxGuardedSlot(lcApp(), this, [this] { CalcPreise(); }));
}

// On cancel it returns before StoreTo, so neither the values nor the change flags of the caller
// are touched.
bool TFormGlasauswahl::Execute(Tvsk6Dataobject &aDataobject, TLensSelectionValues &aWerte,
                               TLensSelectionChanges *aGeaendert, QWidget *aOwner) {
    TModalForm<TFormGlasauswahl> form(aDataobject, aOwner);
    form->LoadFrom(aWerte);
    if (form.Exec() != QDialog::Accepted) return false;
    const TLensSelectionChanges changes = form->StoreTo(aWerte);
    if (aGeaendert) *aGeaendert = changes;
    return true;
}

// The order matters: the name lists must be filled before the codes are entered, because each code
// lookup selects a name in them, and the snapshot must come last.
void TFormGlasauswahl::LoadFrom(const TLensSelectionValues &aWerte) {
    FillGlaspreisCb();
    ShowUidManufacturer();
    FillZuschListe();
    FillGlasListe();
    {
        const QSignalBlocker block(EdGlasEdv);
        EdGlasEdv->setText(aWerte.LensCode);
    }
    // Setting the text does not emit textEdited, so the lookup is called by hand. It has to
    // precede the three selections below, since it fills the lists they choose from.
    EdGlasEdvChange();
    SelectComboText(CbDurchmesser, aWerte.Diameter.AsString());
    SelectComboText(CbSph, TwoDigits(aWerte.Sph));
    SelectComboText(CbCyl, TwoDigits(aWerte.Cyl));
    for (int i = 0; i < kZ; ++i) {
        {
            const QSignalBlocker block(EdZuschlag[i]);
            EdZuschlag[i]->setText(aWerte.SurchargeCodes[i]);
        }
        EdZuschlagChange(i);
        ChkZuschlagAbziehen[i]->setChecked(aWerte.Subtract[i]);
    }
    // Setting a check mark from code does not emit clicked. Without this call the sum would lack
    // the subtract mark of the last slot, which is set after that slot's own calculation.
    CalcPreise();
    // Records what the controls really show, not what was passed in, so a value that its combo
    // does not offer is not mistaken for a change by the user.
    fLoaded = TakeSnapshot();
}

// Price designation and material are left out because they only steer the displayed prices and
// have no counterpart in the values handed back.
TFormGlasauswahl::Snapshot TFormGlasauswahl::TakeSnapshot() const {
    Snapshot s;
    s.LensCode = EdGlasEdv->text();
    s.Diameter = ComboBoxGetText(CbDurchmesser);
    s.Sph = ComboBoxGetText(CbSph);
    s.Cyl = ComboBoxGetText(CbCyl);
    for (int i = 0; i < kZ; ++i) {
        s.SurchargeCodes[i] = EdZuschlag[i]->text();
        s.Subtract[i] = ChkZuschlagAbziehen[i]->isChecked();
    }
    return s;
}

// A value counts as changed when its control text differs from the one after loading; an edit that
// was taken back does not count. Unchanged fields of aWerte are not written, so they keep their
// original content even where the control showed something else.
TLensSelectionChanges TFormGlasauswahl::StoreTo(TLensSelectionValues &aWerte) const {
    const Snapshot jetzt = TakeSnapshot();
    TLensSelectionChanges g;
    g.LensCode = jetzt.LensCode != fLoaded.LensCode;
    g.Diameter = jetzt.Diameter != fLoaded.Diameter;
    g.Sph = jetzt.Sph != fLoaded.Sph;
    g.Cyl = jetzt.Cyl != fLoaded.Cyl;
    if (g.LensCode) aWerte.LensCode = jetzt.LensCode;
    if (g.Diameter) aWerte.Diameter = Tvsk6Durchmesser::Create(jetzt.Diameter);
    if (g.Sph) aWerte.Sph = SafeStrToInt(jetzt.Sph);
    if (g.Cyl) aWerte.Cyl = SafeStrToInt(jetzt.Cyl);
    for (int i = 0; i < kZ; ++i) {
        g.SurchargeCodes[i] = jetzt.SurchargeCodes[i] != fLoaded.SurchargeCodes[i];
        g.Subtract[i] = jetzt.Subtract[i] != fLoaded.Subtract[i];
        if (g.SurchargeCodes[i]) aWerte.SurchargeCodes[i] = jetzt.SurchargeCodes[i];
        if (g.Subtract[i]) aWerte.Subtract[i] = jetzt.Subtract[i];
    }
    return g;
}

void TFormGlasauswahl::FillGlaspreisCb() {
    QStringList namen;
    fDataobject.Preisbezeichnungsliste().PreisBezeichnungenToStrings(namen, false, QString());
    RefillCombo(CbPreistyp, namen);
    if (!namen.isEmpty()) {
        // Blocked so that choosing the first designation does not start a calculation before the
        // lens and surcharges are loaded.
        const QSignalBlocker block(CbPreistyp);
        CbPreistyp->setCurrentIndex(0);
    }
}

void TFormGlasauswahl::ShowUidManufacturer() {
    const Tvsk6DataAdressliste &adressen = fDataobject.Adressliste();
    // Only the first address supplies the UID; without addresses the label is emptied.
    LabUIDManufacturer->setText(adressen.Count() > 0 ? adressen.AdresseObjectByIndex(0)->UidManufacturer()
                                                     : QString());
}

void TFormGlasauswahl::FillZuschListe() {
    TStringList namen;
    fDataobject.Beschichtungsliste().AlleBeschichtungsnamenToStrings(namen, true, kfRk7Sf6, kPageMaterials, kPageCoatingTypes, 0,
                                                                     false, false, QString(), false);
    const QStringList texte = namen.ToStringList();
    // Every slot gets the same list, so one surcharge can be chosen in several slots and is then
    // priced in each of them.
    for (QComboBox *combo : CbZuschlag) RefillCombo(combo, texte);
    RefillCombo(CbMaterial, PageMaterialNames());
}

void TFormGlasauswahl::FillGlasListe() {
    QStringList namen;
    fDataobject.Glasliste().GlasBezeichnungenToStrings(namen, true);
    RefillCombo(CbGlas, namen);
}

void TFormGlasauswahl::FillDurchmesserSphCyl() {
    const Tvsk6DataGlas *glas = fDataobject.Glasliste().GlasObjectByEdvCode(EdGlasEdv->text(), 1);
    // With an unknown code, which is normal while one is still being typed, the combos keep their
    // present entries and the material stays.
    if (!glas) return;
    QStringList texte;
    glas->WirkungsListe().GlasDruchmesserToStrings(texte, nullptr, 0, false, 0, 0, 0, 0, false, true, true);
    RefillCombo(CbDurchmesser, texte);
    glas->Preisgruppen().SphToStrings(texte, true);
    RefillCombo(CbSph, texte);
    glas->Preisgruppen().CylToStrings(texte, true);
    RefillCombo(CbCyl, texte);
    // The lens presets the material. The user may choose another one afterwards, which holds until
    // the next successful lens lookup.
    SelectComboText(CbMaterial, vsk6MaterialNameFromTyp(glas->Material()));
}

// Runs on each keystroke in the code edit and leaves that edit alone, so typing is not disturbed.
void TFormGlasauswahl::EdGlasEdvChange() {
    SelectComboText(CbGlas, fDataobject.Glasliste().GlasnameByEdvCode(EdGlasEdv->text(), 1, blkLang));
    FillDurchmesserSphCyl();
    CalcPreise();
}

// The code has to be written first, because both calls below find the lens through the code edit
// and not through this combo.
void TFormGlasauswahl::CbGlasChange() {
    {
        const QSignalBlocker block(EdGlasEdv);
        EdGlasEdv->setText(fDataobject.Glasliste().GlasEdvCodeByName(ComboBoxGetText(CbGlas), 1, blkLang));
    }
    FillDurchmesserSphCyl();
    CalcPreise();
}

void TFormGlasauswahl::EdZuschlagChange(int aSlot) {
    SelectComboText(CbZuschlag[aSlot], fDataobject.Beschichtungsliste().BeschichtungsNameByEdvCode(EdZuschlag[aSlot]->text()));
    CalcPreise();
}

// The chosen name is turned into its code at once, since CalcPreise and TakeSnapshot read the code
// edit of the slot.
void TFormGlasauswahl::CbZuschlagChange(int aSlot) {
    {
        const QSignalBlocker block(EdZuschlag[aSlot]);
        EdZuschlag[aSlot]->setText(
            fDataobject.Beschichtungsliste().BeschichtungsEdvCodeByName(ComboBoxGetText(CbZuschlag[aSlot]), 1, QString()));
    }
    CalcPreise();
}

// Recomputes every price label and the sum from the current control contents. For example, a lens
// at 100, a surcharge at 20 and one at 15 marked for subtraction show 100, 20 and -15, and the sum
// is 105.
void TFormGlasauswahl::CalcPreise() {
    const int preisId = fDataobject.Preisbezeichnungsliste().PreisbezeichnungIdByName(ComboBoxGetText(CbPreistyp));
    double summe = 0;
    const QString glasEdv = EdGlasEdv->text();
    Tvsk6BeschichtungEinMehr einMehr = bemEgal;
    const int cyl = SafeStrToInt(ComboBoxGetText(CbCyl));
    if (Tvsk6DataGlas *glas = fDataobject.Glasliste().GlasObjectByEdvCode(glasEdv, 1)) {
        const Tvsk6Durchmesser dm = Tvsk6Durchmesser::Create(ComboBoxGetText(CbDurchmesser));
        // A known lens without a diameter counts as 0 and shows a zero price; the missing mark is
        // kept for a lens code that is not found.
        const double preis = dm.IsEmpty() ? 0.0
                                          : glas->GlasPreisListe().GetGlaspreisValue(
                                                SafeStrToInt(ComboBoxGetText(CbSph)), cyl, dm, preisId, 0, true);
        summe += preis;
        LabGlasPreis->setText(PriceText(preis));
        einMehr = vsk6BeschichtungEinMehrFromEinmehrstaerken(glas->EinMehrstaerken());
    } else {
        // The sum then starts at 0 and einMehr stays at bemEgal, but the surcharges below are
        // still priced.
        LabGlasPreis->setText(kMissing);
    }
    // The cyl group alone decides: group 0 is priced as spherical, any other as toric.
    const Tvsk6BeschichtungSphTor sphTor = cyl != 0 ? bstTorisch : bstSphaerisch;
    Tvsk6Material material = vsk6MaterialTypFromName(ComboBoxGetText(CbMaterial));
    // The price key needs a definite material, so an undetermined one is priced as emSilikat.
    if (material == emegal) material = emSilikat;
    // One key serves all slots, as material, shape and lens are the same for each surcharge of the
    // item.
    const auto key = TvskxBeschichtungsPreisSf6Prop::create(material, sphTor, einMehr, glasEdv);
    for (int i = 0; i < kZ; ++i) {
        Tvsk6DataBeschichtung *besch =
            fDataobject.Beschichtungsliste().BeschichtungsObjectByEdvCode(EdZuschlag[i]->text(), 1);
        if (!besch) {
            LabZuschlagPreis[i]->setText(kMissing);
            // An unknown surcharge adds nothing to the sum, and the remaining slots are still
            // calculated.
            continue;
        }
        double preis =
            besch->BeschichtungsPreisListe().GetBeschichtungspreisValueEgalVerwenden(QString(), key, preisId, true);
        // The sign is turned before both the sum and the label, so the label shows the amount
        // exactly as it enters the sum.
        if (ChkZuschlagAbziehen[i]->isChecked()) preis = -preis;
        summe += preis;
        LabZuschlagPreis[i]->setText(PriceText(preis));
    }
    LabSumme->setText(PriceText(summe));
}

TLensSelectionValues LensSelectionValuesOf(const TPmxDIVSKData &aItem) {
    TLensSelectionValues werte;
    werte.LensCode = aItem.Glascode();
    werte.Diameter = Tvsk6Durchmesser::Create(aItem.DMSlash());
    werte.Sph = SafeStrToInt(aItem.PreisgruppeSph());
    werte.Cyl = SafeStrToInt(aItem.PreisgruppeCyl());
    for (int i = 0; i < kZ; ++i) {
        // The item numbers its surcharges from 1, the arrays from 0: index 0 holds surcharge 1 and
        // index 4 surcharge 5.
        werte.SurchargeCodes[i] = aItem.GetZuschlagCode(i + 1);
        werte.Subtract[i] = aItem.ZuschlagAbziehen(i + 1);
    }
    return werte;
}

// Calls a setter only for a flagged value; the numbers go back into the item as text, in the form
// the combos use.
void ApplyLensSelectionChanges(const TLensSelectionValues &aWerte, const TLensSelectionChanges &aGeaendert,
                               TPmxDIVSKData &aItem) {
    if (aGeaendert.LensCode) aItem.SetGlascode(aWerte.LensCode);
    if (aGeaendert.Diameter) aItem.SetDMSlash(aWerte.Diameter.AsString());
    if (aGeaendert.Sph) aItem.SetPreisgruppeSph(TwoDigits(aWerte.Sph));
    if (aGeaendert.Cyl) aItem.SetPreisgruppeCyl(TwoDigits(aWerte.Cyl));
    for (int i = 0; i < kZ; ++i) {
        if (aGeaendert.SurchargeCodes[i]) aItem.SetZuschlagCode(i + 1, aWerte.SurchargeCodes[i]);
        if (aGeaendert.Subtract[i]) aItem.SetZuschlagAbziehen(i + 1, aWerte.Subtract[i]);
    }
}

// The pointers must not be null. With two items that have different lenses, changing only the
// diameter gives both the new diameter while each keeps its own lens code.
bool ExecutePriceComposition(Tvsk6Dataobject &aDataobject, const QList<TPmxDIVSKData *> &aItems, QWidget *aOwner) {
    if (aItems.isEmpty()) return false;
    TLensSelectionValues werte = LensSelectionValuesOf(*aItems.first());
    TLensSelectionChanges geaendert;
    if (!TFormGlasauswahl::Execute(aDataobject, werte, &geaendert, aOwner)) return false;
    for (TPmxDIVSKData *item : aItems) ApplyLensSelectionChanges(werte, geaendert, *item);
    return true;
}
