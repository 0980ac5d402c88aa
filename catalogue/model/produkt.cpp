/*
 * Holds the codes and designations of a catalogue product and reads or changes where it can be
 * delivered: in export groups, product groups and addresses. That state is read from and written
 * to the group or address, under the product's EDV code 1. The lists of groups and addresses come
 * from the root object; without one, the list getters come back empty and the list-based setters
 * do nothing. Plain setters touch just the entries that are named, while the Absolut ones write to
 * every entry of the list. Most text and array variants build on the methods that fill a string
 * list.
 */
#include "catalogue/model/produkt.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/gruppen.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringhelpers.h"
#include "foundation/stringlist.h"

Tvsk6DataProdukt::Tvsk6DataProdukt(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

QString Tvsk6DataProdukt::GetEDVCode(int aIndex) const {
    // An invalid index gives an empty text, and the setter ignores it without a message, so
    // callers get no sign that nothing was stored.
    return BezeichnungsNrIsValid(aIndex) ? fEDVCode.Value[aIndex] : QString();
}

void Tvsk6DataProdukt::SetEdvCode(int aIndex, const QString &NeuEdv) {
    // Writes the field and nothing else. Since delivery is looked up under code 1, a product whose
    // code 1 changes afterwards reads the entries of its new code.
    if (BezeichnungsNrIsValid(aIndex)) fEDVCode.Value[aIndex] = NeuEdv;
}

QString Tvsk6DataProdukt::GetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const {
    return BezeichnungsNrIsValid(aIndex) ? fBezeichnung.LangKurz[aLangKurz].Value[aIndex] : QString();
}

void Tvsk6DataProdukt::SetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value) {
    if (BezeichnungsNrIsValid(aIndex)) fBezeichnung.LangKurz[aLangKurz].Value[aIndex] = Value;
}

void Tvsk6DataProdukt::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fEDVCode.Clear();
    fBezeichnung.Clear();
    // The info object is emptied, not replaced, so it has to exist whenever ClearData runs.
    // Delivery entries in groups and addresses are not touched.
    fInfo->ClearData(InitData);
}

void Tvsk6DataProdukt::GetExportgruppen(QStringList &aStrings, bool aLieferbar) const {
    aStrings.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const QString code = GetEDVCode(1);
    const Tvsk6DataExportgruppenliste &gruppen = root->ExportgruppenListe();
    // The flag selects the side: true lists the groups that deliver the product, false those that
    // do not. Together the two calls cover all export groups.
    for (int i = 0; i < gruppen.Count(); ++i)
        if (LieferbarkeitIn(*gruppen.Items(i)).IsEdvCodeLieferbar(code) == aLieferbar)
            aStrings.append(gruppen.Items(i)->Bezeichnung());
}

QString Tvsk6DataProdukt::GetExportgruppen(bool aLieferbar, bool aWortAlleExportgruppen,
                                           const QString &aSeperator) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return QString();
    QStringList names;
    GetExportgruppen(names, aLieferbar);
    return root->ExportgruppenListe().ExportgruppenText(names, aWortAlleExportgruppen, aSeperator);
}

bool Tvsk6DataProdukt::ExportgruppeZugewiesen(const QString &aExportgruppe) const {
    QStringList names;
    // Only groups that deliver the product are searched, so an unknown group name and a group that
    // does not deliver it both give false.
    GetExportgruppen(names, true);
    return ContainsTextAscii(names, aExportgruppe);
}

void Tvsk6DataProdukt::SetExportgruppen(const QStringList &aStrings, bool aLieferbar) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    // Names without a matching group are passed over silently, and groups that are not named keep
    // their state. SetExportgruppenAbsolut is the variant that also resets the others.
    for (const QString &name : aStrings)
        if (const Tvsk6DataExportgruppe *gruppe = root->ExportgruppenListe().ExportgruppeObjectByName(name))
            LieferbarkeitIn(*gruppe).SetEdvCodeLieferbar(GetEDVCode(1), aLieferbar);
}

void Tvsk6DataProdukt::SetExportgruppen(const QString &aText, bool aLieferbar) {
    SetExportgruppen(SplitLines(aText), aLieferbar);
}

void Tvsk6DataProdukt::GetProduktgruppen(QStringList &aStrings, int aBezeichnungsNr,
                                         TBezeichnung123Order aStufenweiseAbwaerts, bool aLieferbar) const {
    aStrings.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const QString code = GetEDVCode(1);
    const Tvsk6DataProduktgruppenliste &groups = root->ProduktgruppenListe();
    // Works like GetExportgruppen, except that the name comes from Bezeichnung123, so
    // aBezeichnungsNr and the order decide which designation of the group appears.
    for (int i = 0; i < groups.Count(); ++i)
        if (LieferbarkeitIn(*groups.Items(i)).IsEdvCodeLieferbar(code) == aLieferbar)
            aStrings.append(groups.Items(i)->Bezeichnung123(aBezeichnungsNr, aStufenweiseAbwaerts));
}

QString Tvsk6DataProdukt::GetProduktgruppen(int aBezeichnungsNr, bool aLieferbar, bool aWortAlleProduktgruppen,
                                            const QString &aSeperator) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return QString();
    QStringList names;
    GetProduktgruppen(names, aBezeichnungsNr, TBezeichnung123Order::No1, aLieferbar);
    // The words depend on the count alone. If 5 of 5 groups are found they replace the list, and
    // with aLieferbar false that means no group delivers the product. An empty group list also
    // gives the words, as 0 equals 0.
    if (aWortAlleProduktgruppen && names.size() == root->ProduktgruppenListe().Count())
        return QStringLiteral("Alle Produktgruppen");
    // The names as text: trailing blanks and breaks cut, breaks replaced by the separator.
    return root->ExportgruppenListe().ExportgruppenText(names, false, aSeperator);
}

void Tvsk6DataProdukt::SetProduktgruppen(const QStringList &aStrings, int aBezeichnungsNr, bool aLieferbar) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    // The names have to be given in the designation chosen by aBezeichnungsNr, because the groups
    // are looked up by that one. Unknown names are skipped.
    for (const QString &name : aStrings)
        if (Tvsk6DataProduktgruppe *group = root->ProduktgruppenListe().ProduktgruppeObjectByName(name, aBezeichnungsNr))
            LieferbarkeitIn(*group).SetEdvCodeLieferbar(GetEDVCode(1), aLieferbar);
}

void Tvsk6DataProdukt::SetProduktgruppen(const QString &aText, int aBezeichnungsNr, bool aLieferbar) {
    SetProduktgruppen(SplitLines(aText), aBezeichnungsNr, aLieferbar);
}

bool Tvsk6DataProdukt::ProduktgruppeZugewiesen(const QString &aProduktgruppe, int aBezeichnungsNr) const {
    QStringList names;
    GetProduktgruppen(names, aBezeichnungsNr, TBezeichnung123Order::No1, true);
    return ContainsTextAscii(names, aProduktgruppe);
}

void Tvsk6DataProdukt::LadenFortschritt(const QString &aElement, const TCustomVskxObjectList *aListe) const {
    // Reacts to elements made of B or b and a number of one or two characters, such as "B1" or
    // "b2". Other elements end the method before the root object is needed.
    if (aElement.size() < 2 || aElement.size() > 3 || (aElement[0] != u'B' && aElement[0] != u'b')) return;
    bool ok = false;
    const int nr = QStringView(aElement).mid(1).toInt(&ok);
    // toInt would also read "01" and "+1" as 1, so a leading 0 or plus sign is refused here. "B1"
    // therefore reports progress and "B01" does not.
    if (!ok || !BezeichnungsNrIsValid(nr) || aElement[1] == u'0' || aElement[1] == u'+') return;
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root || !aListe) return;
    // The code and the long designation are taken under the number from the element, followed by
    // the current count of the list in brackets.
    root->Vsk6InfoString(LanguageText(vsk6Lng000_LadenVon) + QLatin1Char(' ') + GetEDVCode(nr) + QStringLiteral("  ") + GetBezeichnung(nr, blkLang) +
                         QStringLiteral("   (") + QString::number(aListe->Count()) + QLatin1Char(')'));
}

QStringList Tvsk6DataProdukt::GetProduktgruppenAsArray(int aBezeichnungsNr, bool aLieferbar) const {
    QStringList names;
    GetProduktgruppen(names, aBezeichnungsNr, TBezeichnung123Order::No1, aLieferbar);
    return names;
}

void Tvsk6DataProdukt::SetProduktgruppenAbsolut(const QStringList &aProduktgruppen, int aBezeichnungsNr,
                                                bool aLieferbar) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const QString code = GetEDVCode(1);
    const Tvsk6DataProduktgruppenliste &groups = root->ProduktgruppenListe();
    for (int i = 0; i < groups.Count(); ++i) {
        // Named groups get aLieferbar and the others the opposite, so no earlier state survives.
        // With the groups A, B and C and the name B, true switches B on and A and C off, while
        // false does the reverse. An empty name list with true switches all of them off.
        const bool named = ContainsTextAscii(aProduktgruppen, groups.Items(i)->GetBezeichnung(aBezeichnungsNr));
        LieferbarkeitIn(*groups.Items(i)).SetEdvCodeLieferbar(code, named ? aLieferbar : !aLieferbar);
    }
}

QStringList Tvsk6DataProdukt::GetExportgruppenAsStringArray(bool aLieferbar) const {
    QStringList names;
    GetExportgruppen(names, aLieferbar);
    return names;
}

void Tvsk6DataProdukt::SetExportgruppenAbsolut(const QStringList &aStrings) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const QString code = GetEDVCode(1);
    const Tvsk6DataExportgruppenliste &gruppen = root->ExportgruppenListe();
    // Named groups deliver the product afterwards and the others do not, so an empty list
    // withdraws it from every export group.
    for (int i = 0; i < gruppen.Count(); ++i)
        LieferbarkeitIn(*gruppen.Items(i)).SetEdvCodeLieferbar(code, ContainsTextAscii(aStrings, gruppen.Items(i)->Bezeichnung()));
}

bool Tvsk6DataProdukt::IsLieferbarFuerAdresse(Tvsk6DataAdresse *aAdresse) const {
    // Reading goes through LieferbarkeitMitExportgruppen, whereas the address setters write
    // through LieferbarkeitIn. What is read here need not equal what was last set for the address.
    // A null address counts as not deliverable.
    return aAdresse && LieferbarkeitMitExportgruppen(*aAdresse).IsEdvCodeLieferbar(GetEDVCode(1));
}

std::vector<Tvsk6DataAdresse *> Tvsk6DataProdukt::GetLieferbarFuerAdressen(bool aLieferbar) const {
    std::vector<Tvsk6DataAdresse *> result;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return result;
    const Tvsk6DataAdressliste &adressen = root->Adressliste();
    // The result holds the address objects of the root's list, not copies, so the pointers must
    // not be kept beyond the life of those addresses.
    for (int i = 0; i < adressen.Count(); ++i)
        if (IsLieferbarFuerAdresse(adressen.Items(i)) == aLieferbar) result.push_back(adressen.Items(i));
    return result;
}

void Tvsk6DataProdukt::GetLieferbarFuerAdresse(QStringList &aStrings, bool aLieferbar) const {
    aStrings.clear();
    // Lenses and coatings ask for the manufacturer name with different types, so the same address
    // can appear under a different name for each.
    const TExportgruppeTypeSet art{IstGlas() ? egtGlas : egtBeschichtung};
    for (const Tvsk6DataAdresse *adresse : GetLieferbarFuerAdressen(aLieferbar))
        aStrings.append(adresse->HerstellerNameKombiniert(hnktNameSubName, art, QStringLiteral(" - ")));
}

QString Tvsk6DataProdukt::GetLieferbarFuerAdresse(bool aLieferbar, const QString &aTrenner) const {
    QStringList names;
    GetLieferbarFuerAdresse(names, aLieferbar);
    return StringsToLine(TStringList(names), aTrenner);
}

QStringList Tvsk6DataProdukt::GetLieferbarFuerAdresseAsArray(bool aLieferbar) const {
    QStringList names;
    GetLieferbarFuerAdresse(names, aLieferbar);
    return names;
}

void Tvsk6DataProdukt::SetLieferbarFuerAdresse(const QStringList &aStringArray, bool aLieferbar) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    // An address is found by its combined manufacturer name, and names that match none are
    // skipped. Addresses that are not named keep their state.
    for (const QString &name : aStringArray)
        if (Tvsk6DataAdresse *adresse = root->Adressliste().AdresseObjectByHerstellernameKombiniert(hnktNameSubName, name))
            LieferbarkeitIn(*adresse).SetEdvCodeLieferbar(GetEDVCode(1), aLieferbar);
}

void Tvsk6DataProdukt::SetLieferbarFuerAdresse(const QString &, bool) {
    throw Exception(ClassName() + QStringLiteral(".SetLieferbarFuerAdresse -> Funktion nicht komplett"));
}

void Tvsk6DataProdukt::SetLieferbarFuerAdresseAbsolut(const QStringList &aStringArray, bool aLieferbar) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const QString code = GetEDVCode(1);
    const Tvsk6DataAdressliste &adressen = root->Adressliste();
    for (int i = 0; i < adressen.Count(); ++i) {
        // The given names are compared with the combined name built with " - ", so they have to
        // use the same separator. An address whose name is not matched gets the opposite of
        // aLieferbar.
        const bool named = ContainsTextAscii(aStringArray, adressen.Items(i)->HerstellerNameKombiniert(
                                                               hnktNameSubName, QStringLiteral(" - ")));
        LieferbarkeitIn(*adressen.Items(i)).SetEdvCodeLieferbar(code, named ? aLieferbar : !aLieferbar);
    }
}

Tvsk6Dataobject *Tvsk6DataProdukt::SameRoot(const Tvsk6DataProdukt *aSource) const {
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Gives nullptr for a null source, a missing root or two different roots. Delivery is looked
    // up by code within one root, so a code from another catalogue could not be used for copying.
    return aSource && root && root == aSource->Rootvsk6Dataobject() ? root : nullptr;
}

void Tvsk6DataProdukt::CopyLieferbarkeit(const Tvsk6DataProdukt *aSource, bool aExportgruppen, bool aProduktgruppen,
                                         bool aAdressen) {
    // SameRoot also covers a null aSource, which is why the source can be used below without a
    // test of its own.
    const Tvsk6Dataobject *root = SameRoot(aSource);
    if (!root) return;
    const QString ziel = GetEDVCode(1);
    const QString quelle = aSource->GetEDVCode(1);
    // Each flag selects one kind of list, and in it the state is copied for every entry. The
    // target code comes first in the call and the source code second; swapping them would
    // overwrite the source.
    if (aExportgruppen)
        for (int i = 0; i < root->ExportgruppenListe().Count(); ++i)
            LieferbarkeitIn(*root->ExportgruppenListe().Items(i)).CopyLieferbarkeitByEdvCode(ziel, quelle);
    if (aProduktgruppen)
        for (int i = 0; i < root->ProduktgruppenListe().Count(); ++i)
            LieferbarkeitIn(*root->ProduktgruppenListe().Items(i)).CopyLieferbarkeitByEdvCode(ziel, quelle);
    if (aAdressen)
        for (int i = 0; i < root->Adressliste().Count(); ++i)
            LieferbarkeitIn(*root->Adressliste().Items(i)).CopyLieferbarkeitByEdvCode(ziel, quelle);
}
