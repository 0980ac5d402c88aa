#include "catalogue/model/glas.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/vskxbezfields.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/gruppen.h"

#include "foundation/convert.h"

Tvsk6DataGlas::Tvsk6DataGlas(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fOrderOptionsSf6 = NewPart<Tvsk6DataOrderOptionsSf6>(aCreate.CreateObjectId());
    fOrderOptionsRK7 = NewPart<TvskxDataOrderOptionAssignment>(aCreate.CreateObjectId());
    fOrderOptionRanges = NewPart<TvskxDataOrderOptionRangeAssignment>(aCreate.CreateObjectId());
    fOrderOptions = std::make_unique<Tvsk6DataOrderOptionsSf6Rk7>(fOrderOptionRanges.get(), fOrderOptionsRK7.get(),
                                                                 fOrderOptionsSf6.get());
    fInfo = NewPart<Tvsk6DataInfo>(aCreate.CreateObjectId());
}

Tvsk6DataGlasliste *Tvsk6DataGlas::ParentGlasliste() const { return jx_cast<Tvsk6DataGlasliste>(Parent()); }

QString Tvsk6DataGlas::GetEDVCode(int aIndex) const {
    return BezeichnungsNrIsValid(aIndex) ? fEDVCode.Value[aIndex] : QString();
}

void Tvsk6DataGlas::SetEdvCode(int aIndex, const QString &NeuEdv) {
    if (BezeichnungsNrIsValid(aIndex)) fEDVCode.Value[aIndex] = NeuEdv;
}

QString Tvsk6DataGlas::GetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const {
    return BezeichnungsNrIsValid(aIndex) ? fBezeichnung.LangKurz[aLangKurz].Value[aIndex] : QString();
}

void Tvsk6DataGlas::SetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value) {
    if (BezeichnungsNrIsValid(aIndex)) fBezeichnung.LangKurz[aLangKurz].Value[aIndex] = Value;
}

void Tvsk6DataGlas::GetExportgruppen(QStringList &aStrings, bool aLieferbar) const {
    aStrings.clear();
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        root->ExportgruppenListe().GlasExportgruppenToStrings(GetEDVCode(1), aStrings, aLieferbar);
}

QString Tvsk6DataGlas::GetExportgruppen(bool aLieferbar, bool aWortAlleExportgruppen, const QString &aSeperator) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return QString();
    QStringList names;
    GetExportgruppen(names, aLieferbar);
    return root->ExportgruppenListe().ExportgruppenText(names, aWortAlleExportgruppen, aSeperator);
}

bool Tvsk6DataGlas::ExportgruppeZugewiesen(const QString &aExportgruppe) const {
    QStringList names;
    GetExportgruppen(names, true);
    return ContainsTextAscii(names, aExportgruppe);
}

void Tvsk6DataGlas::SetExportgruppen(const QStringList &aStrings, bool aLieferbar) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    for (const QString &name : aStrings)
        if (Tvsk6DataExportgruppe *gruppe = root->ExportgruppenListe().ExportgruppeObjectByName(name))
            gruppe->LieferbareGlaeser().SetGlasEDVCodeLieferbar(GetEDVCode(1), aLieferbar);
}

void Tvsk6DataGlas::SetExportgruppen(const QString &aText, bool aLieferbar) {
    SetExportgruppen(SplitLines(aText), aLieferbar);
}

void Tvsk6DataGlas::AssignLieferbarkeit(const Tvsk6DataGlas &aSource) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root || root != aSource.Rootvsk6Dataobject()) return;
    const QString ziel = GetEDVCode(1);
    const QString quelle = aSource.GetEDVCode(1);
    const Tvsk6DataExportgruppenliste &export_ = root->ExportgruppenListe();
    for (int i = 0; i < export_.Count(); ++i) export_.Items(i)->LieferbareGlaeser().CopyLieferbarkeitByEdvCode(ziel, quelle);
    const Tvsk6DataProduktgruppenliste &produkt = root->ProduktgruppenListe();
    for (int i = 0; i < produkt.Count(); ++i) produkt.Items(i)->LieferbareGlaeser().CopyLieferbarkeitByEdvCode(ziel, quelle);
    const Tvsk6DataAdressliste &adressen = root->Adressliste();
    for (int i = 0; i < adressen.Count(); ++i)
        adressen.Items(i)->LieferbareGlaeserLokal().CopyLieferbarkeitByEdvCode(ziel, quelle);
}

void Tvsk6DataGlas::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fEDVCode.Clear();
    fBezeichnung.Clear();
    fInfo->ClearData(InitData);
}

const TVskxFieldTable &Tvsk6DataGlas::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VSKX_BEZ_FIELDS(&Tvsk6DataGlas::fEDVCode, "EDV"),
                                           VSKX_BEZ_LK_FIELDS(&Tvsk6DataGlas::fBezeichnung, blkLang, "B"),
                                           VSKX_BEZ_LK_FIELDS(&Tvsk6DataGlas::fBezeichnung, blkKurz, "KB"),
                                           VskxChild<&Tvsk6DataGlas::fInfo>("DINFO"),
                                           VskxChild<&Tvsk6DataGlas::fOrderOptionsSf6>("OROP"),
                                           VskxChild<&Tvsk6DataGlas::fOrderOptionsRK7>("OOIDS"),
                                       });
    return table;
}

QString Tvsk6DataGlas::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("Glas ") + GetBezeichnung(1, blkLang) +
                                                        QLatin1Char('(') + GetEDVCode(1) + QLatin1Char(')'));
}

// ---------------------------------------------------------------- list

Tvsk6DataGlas *Tvsk6DataGlasliste::GlasObjectByEdvCode(const QString &aEdvCode, int aBezeichnungsNr) const {
    const QString code = TrimRightBlanks(aEdvCode);
    if (code.isEmpty()) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetEDVCode(aBezeichnungsNr), code)) return Items(i);
    return nullptr;
}

void Tvsk6DataGlasliste::AlleGlasEdvCodesToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->GetEDVCode(1));
}

void Tvsk6DataGlasliste::GlasEdvCodesFromGlasnamen(const QStringList &aGlasnamen, QStringList &aEdvCodes) const {
    aEdvCodes.clear();
    for (int i = 0; i < Count(); ++i)
        if (ContainsTextAscii(aGlasnamen, Items(i)->GetBezeichnung(1, blkLang))) aEdvCodes.append(Items(i)->GetEDVCode(1));
}

void Tvsk6DataGlasliste::GlasnamenFromEdvCodes(const QStringList &aEdvCodes, QStringList &aGlasnamen,
                                               TBezeichnungLangKurz aLangKurz, bool aSorted) const {
    QStringList names;
    if (aSorted) {
        for (int i = 0; i < Count(); ++i)
            if (ContainsTextAscii(aEdvCodes, Items(i)->GetEDVCode(1))) names.append(Items(i)->GetBezeichnung(1, aLangKurz));
    } else {
        for (const QString &code : aEdvCodes) {
            const Tvsk6DataGlas *glas = GlasObjectByEdvCode(code, 1);
            names.append(glas ? glas->GetBezeichnung(1, aLangKurz) : QString());
        }
    }
    aGlasnamen = names;
}
