#include "catalogue/model/beschichtung.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/vskxbezfields.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/gruppen.h"

#include "foundation/convert.h"

Tvsk6DataBeschichtung::Tvsk6DataBeschichtung(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fOrderOptionsSf6 = NewPart<Tvsk6DataOrderOptionsSf6>(aCreate.CreateObjectId());
    fOrderOptionsRK7 = NewPart<TvskxDataOrderOptionAssignment>(aCreate.CreateObjectId());
    fOrderOptionRanges = NewPart<TvskxDataOrderOptionRangeAssignment>(aCreate.CreateObjectId());
    fOrderOptions = std::make_unique<Tvsk6DataOrderOptionsSf6Rk7>(fOrderOptionRanges.get(), fOrderOptionsRK7.get(),
                                                                 fOrderOptionsSf6.get());
    fInfo = NewPart<Tvsk6DataInfo>(aCreate.CreateObjectId());
}

Tvsk6DataBeschichtungsliste *Tvsk6DataBeschichtung::ParentBeschichtungsliste() const {
    return jx_cast<Tvsk6DataBeschichtungsliste>(Parent());
}

QString Tvsk6DataBeschichtung::GetEDVCode(int aIndex) const {
    return BezeichnungsNrIsValid(aIndex) ? fEDVCode.Value[aIndex] : QString();
}

void Tvsk6DataBeschichtung::SetEdvCode(int aIndex, const QString &NeuEdv) {
    if (BezeichnungsNrIsValid(aIndex)) fEDVCode.Value[aIndex] = NeuEdv;
}

QString Tvsk6DataBeschichtung::GetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const {
    return BezeichnungsNrIsValid(aIndex) ? fBezeichnung.LangKurz[aLangKurz].Value[aIndex] : QString();
}

void Tvsk6DataBeschichtung::SetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value) {
    if (BezeichnungsNrIsValid(aIndex)) fBezeichnung.LangKurz[aLangKurz].Value[aIndex] = Value;
}

void Tvsk6DataBeschichtung::GetExportgruppen(QStringList &aStrings, bool aLieferbar) const {
    aStrings.clear();
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        root->ExportgruppenListe().BeschichtungExportgruppenToStrings(GetEDVCode(1), aStrings, aLieferbar);
}

QString Tvsk6DataBeschichtung::GetExportgruppen(bool aLieferbar, bool aWortAlleExportgruppen,
                                                const QString &aSeperator) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return QString();
    QStringList names;
    GetExportgruppen(names, aLieferbar);
    return root->ExportgruppenListe().ExportgruppenText(names, aWortAlleExportgruppen, aSeperator);
}

bool Tvsk6DataBeschichtung::ExportgruppeZugewiesen(const QString &aExportgruppe) const {
    QStringList names;
    GetExportgruppen(names, true);
    return ContainsTextAscii(names, aExportgruppe);
}

void Tvsk6DataBeschichtung::SetExportgruppen(const QStringList &aStrings, bool aLieferbar) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    for (const QString &name : aStrings)
        if (Tvsk6DataExportgruppe *gruppe = root->ExportgruppenListe().ExportgruppeObjectByName(name))
            gruppe->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(GetEDVCode(1), aLieferbar);
}

void Tvsk6DataBeschichtung::SetExportgruppen(const QString &aText, bool aLieferbar) {
    SetExportgruppen(SplitLines(aText), aLieferbar);
}

Tvsk6Dataobject *Tvsk6DataBeschichtung::SameRoot(const Tvsk6DataBeschichtung *aSource) const {
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return aSource && root && root == aSource->Rootvsk6Dataobject() ? root : nullptr;
}

void Tvsk6DataBeschichtung::AssignLieferbarkeit(const Tvsk6DataBeschichtung &aSource) {
    if (!SameRoot(&aSource)) return;
    AssignExportgruppenFromBeschichtung(&aSource);
    AssignProduktgruppeFromBeschichtung(&aSource);
    AssignLieferbarFuerAdresseFromBeschichtung(&aSource);
}

void Tvsk6DataBeschichtung::AssignProduktgruppeFromBeschichtung(const Tvsk6DataBeschichtung *aSource) {
    const Tvsk6Dataobject *root = SameRoot(aSource);
    if (!root) return;
    const Tvsk6DataProduktgruppenliste &gruppen = root->ProduktgruppenListe();
    for (int i = 0; i < gruppen.Count(); ++i)
        gruppen.Items(i)->LieferbareBeschichtungen().CopyLieferbarkeitByEdvCode(GetEDVCode(1), aSource->GetEDVCode(1));
}

void Tvsk6DataBeschichtung::AssignExportgruppenFromBeschichtung(const Tvsk6DataBeschichtung *aSource) {
    const Tvsk6Dataobject *root = SameRoot(aSource);
    if (!root) return;
    const Tvsk6DataExportgruppenliste &gruppen = root->ExportgruppenListe();
    for (int i = 0; i < gruppen.Count(); ++i)
        gruppen.Items(i)->LieferbareBeschichtungen().CopyLieferbarkeitByEdvCode(GetEDVCode(1), aSource->GetEDVCode(1));
}

void Tvsk6DataBeschichtung::AssignLieferbarFuerAdresseFromBeschichtung(const Tvsk6DataBeschichtung *aSource) {
    const Tvsk6Dataobject *root = SameRoot(aSource);
    if (!root) return;
    const Tvsk6DataAdressliste &adressen = root->Adressliste();
    for (int i = 0; i < adressen.Count(); ++i)
        adressen.Items(i)->LieferbareBeschichtungenLokal().CopyLieferbarkeitByEdvCode(GetEDVCode(1),
                                                                                       aSource->GetEDVCode(1));
}

void Tvsk6DataBeschichtung::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fEDVCode.Clear();
    fBezeichnung.Clear();
    fInfo->ClearData(InitData);
}

const TVskxFieldTable &Tvsk6DataBeschichtung::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VSKX_BEZ_FIELDS(&Tvsk6DataBeschichtung::fEDVCode, "EDV"),
                                           VSKX_BEZ_LK_FIELDS(&Tvsk6DataBeschichtung::fBezeichnung, blkLang, "B"),
                                           VSKX_BEZ_LK_FIELDS(&Tvsk6DataBeschichtung::fBezeichnung, blkKurz, "KB"),
                                           VskxChild<&Tvsk6DataBeschichtung::fInfo>("DINFO"),
                                           VskxChild<&Tvsk6DataBeschichtung::fOrderOptionsSf6>("OROP"),
                                           VskxChild<&Tvsk6DataBeschichtung::fOrderOptionsRK7>("OOIDS"),
                                       });
    return table;
}

QString Tvsk6DataBeschichtung::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("Beschichtung ") + GetBezeichnung(1, blkLang) +
                                                        QLatin1Char('(') + GetEDVCode(1) + QLatin1Char(')'));
}

// ---------------------------------------------------------------- list

Tvsk6DataBeschichtung *Tvsk6DataBeschichtungsliste::BeschichtungsObjectByEdvCode(const QString &aEdvCode,
                                                                                 int aBezeichnungsNr) const {
    const QString code = TrimRightBlanks(aEdvCode);
    if (code.isEmpty()) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetEDVCode(aBezeichnungsNr), code)) return Items(i);
    return nullptr;
}

void Tvsk6DataBeschichtungsliste::AlleBeschichtungsEdvCodesToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->GetEDVCode(1));
}

void Tvsk6DataBeschichtungsliste::BeschichtungsEdvCodesFromNamen(const QStringList &aBeschichtungsnamen,
                                                                 QStringList &aEdvCodes) const {
    aEdvCodes.clear();
    for (int i = 0; i < Count(); ++i)
        if (ContainsTextAscii(aBeschichtungsnamen, Items(i)->GetBezeichnung(1, blkLang)))
            aEdvCodes.append(Items(i)->GetEDVCode(1));
}

void Tvsk6DataBeschichtungsliste::BeschichtungsnamenFromEdvCodes(const QStringList &aEdvCodes,
                                                                 QStringList &aBeschichtungsnamen) const {
    QStringList names;
    for (int i = 0; i < Count(); ++i)
        if (ContainsTextAscii(aEdvCodes, Items(i)->GetEDVCode(1))) names.append(Items(i)->GetBezeichnung(1, blkLang));
    aBeschichtungsnamen = names;
}
