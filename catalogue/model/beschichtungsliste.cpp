/*
 * Manages the coatings of a catalogue: it creates and removes them, finds them and their tints by
 * code or name, filters them into lists for selection, and merges duplicates. Most look-ups end in
 * BeschichtungsObjectByEdvCode or BeschichtungsObjectByName, and most selections in
 * BeschichtungsObjectToList; the other methods turn the result into codes, names or tints. Code
 * number 1 is the key by which groups, combinations, formulas and matchings refer to a coating, so
 * removal goes through Remove, which clears up those references before the object leaves the list.
 * Loading from XML holds back sorting until the end element is reached.
 */
#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/kombination.h"
#include "catalogue/model/produktliste.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/gruppen.h"

#include "foundation/convert.h"
#include "foundation/stringhelpers.h"
#include "foundation/stringlist.h"

// ---------------------------------------------------------------- items

const QStringList &Tvsk6DataBeschichtungsliste::PrismaCylinderCodes() {
    // Function-local static, built on the first call and shared by later ones.
    // CreatePrismaCylinder walks it in this order, so new entries are added in this order too.
    static const QStringList codes = {QStringLiteral("Z1"), QStringLiteral("Z2"), QStringLiteral("Z3"),
                                      QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                                      QStringLiteral("P4"), QStringLiteral("P5"), QStringLiteral("P6")};
    return codes;
}

// Carries a changed code 1 through the catalogue, comparing codes without regard to case. Without
// a root object or with an empty old code nothing happens; an empty old code would otherwise match
// entries that simply have no code. Remove calls this with an empty new code.
void Tvsk6DataBeschichtungsliste::ChangeBeschEDVCodeReferences(const QString &aAltEdv, const QString &aNeuEdv) {
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root || aAltEdv.isEmpty()) return;
    // These calls also run when the new code is empty, which is how a removal reaches the groups
    // and, further down, the addresses.
    root->ProduktgruppenListe().ChangeBeschEDVCode(aAltEdv, aNeuEdv);
    root->ExportgruppenListe().ChangeBeschEDVCode(aAltEdv, aNeuEdv);
    // The addresses' own sets too: a renamed coating must stay excluded where it was.
    Tvsk6DataAdressliste &adressen = root->Adressliste();
    for (int i = 0; i < adressen.Count(); ++i)
        adressen.Items(i)->LieferbareBeschichtungenLokal().ChangeBeschEDVCode(aAltEdv, aNeuEdv);
    // On removal the work ends here: formulas and matchings of the coatings keep the old code,
    // since there is no new one to write into them.
    if (aNeuEdv.isEmpty()) return;
    // Local formulas that take their price from the coating, and matchings
    // restricted to combinations with it, by its code.
    for (int b = 0; b < Count(); ++b) {
        const Tvsk6DataBeschichtungspreisListe &preise = Items(b)->BeschichtungsPreisListe();
        for (int p = 0; p < preise.Count(); ++p) {
            // A formula may name a coating other than the one it belongs to, so the price lists of
            // all coatings are walked, not just those of the renamed one.
            Tvsk6DataFormelLokalBeschichtung &formel = preise.Items(p)->LokaleFormel();
            if (SameTextAscii(formel.QuelleBeschichtungEDV(), aAltEdv)) formel.SetQuelleBeschichtungEDV(aNeuEdv);
        }
        const TvskXDataOptionPriceGroupMatchingListe &matchings = Items(b)->OptionPriceGroupMatchingListe();
        for (int m = 0; m < matchings.Count(); ++m) {
            Tvsk6DataStringDictionary &codes = matchings.Items(m)->Optioncodes();
            // The codes are edited in a local string list, so a change reaches the dictionary only
            // through SetStrings below. The flag spares dictionaries without the old code from
            // being written again.
            QStringList liste = codes.ToStringArray();
            bool changed = false;
            for (QString &code : liste)
                if (SameTextAscii(code, aAltEdv)) {
                    code = aNeuEdv;
                    changed = true;
                }
            if (changed) codes.SetStrings(liste);
        }
    }
}

// Takes a coating out together with its references and returns the index it had, or -1 if the
// object is not in this list, in which case nothing is changed.
int Tvsk6DataBeschichtungsliste::Remove(const TCustomVskxObject *aObject) {
    const int index = FastIndexOf(aObject);
    if (index < 0) return -1;
    // Combinations and references are found by code 1, which is read from the item itself, so both
    // steps must come before Delete. Without a root object only the item is deleted.
    if (Tvsk6Dataobject *root = Rootvsk6Dataobject())
        root->KombinationsListe().DelKombiBesch(Items(index)->GetEDVCode(1));
    ChangeBeschEDVCodeReferences(Items(index)->GetEDVCode(1), QString());
    Delete(index);
    return index;
}

// Makes sure there is a coating for each prism and cylinder code. With OverrideExisting a coating
// found under the code is replaced by a fresh one; otherwise it is left as it is, including what
// the user entered in it.
void Tvsk6DataBeschichtungsliste::CreatePrismaCylinder(bool OverrideExisting) {
    for (const QString &code : PrismaCylinderCodes()) {
        Tvsk6DataBeschichtung *besch = BeschichtungsObjectByEdvCode(code, 1);
        if (besch && OverrideExisting) {
            // Goes through Remove, so combinations with the old entry are deleted as well. The
            // pointer is then set to null, both because it must not be used again and because this
            // leads past the check below into creating the new entry.
            Remove(besch);
            besch = nullptr;
        }
        if (besch) continue;
        besch = AddBeschichtung();
        besch->SetEdvCode(1, code);
        besch->SetSf6ImportMaterialSet(kVsk6AlleMaterialien);
    }
}

// The base class clears first; the prism and cylinder entries are added afterwards, so they are
// not lost in the clearing. With InitData false the list does not get them here.
void Tvsk6DataBeschichtungsliste::ClearData(bool InitData) {
    TVskxObjectList::ClearData(InitData);
    if (InitData) CreatePrismaCylinder(true);
}

void Tvsk6DataBeschichtungsliste::DoSortCustomSortOrderId() {
    // The sort is started through an item, and the first one stands in for the list; an empty list
    // has nothing to sort.
    if (Count() > 0) Items(0)->DoSortCustomSortOrderId();
}

void Tvsk6DataBeschichtungsliste::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // Lowered before the base class handles the element and raised again in XmlEndElement, so that
    // the order is restored once at the end and not while items are still coming in.
    fCustomSortOrderIdCanResort = false;
    TVskxObjectList::XmlStartElement(aReader, aElement);
}

void Tvsk6DataBeschichtungsliste::XmlEndElement(TVskxXmlReader &aReader) {
    // The flag has to be raised before the sort is called, and the sort runs before the base class
    // finishes the element.
    fCustomSortOrderIdCanResort = true;
    DoSortCustomSortOrderId();
    TVskxObjectList::XmlEndElement(aReader);
}

// Items read from XML start with both flags false, set before their content is read. Items made by
// CreatePrismaCylinder keep whatever AddBeschichtung gives them.
TCustomVskxObject *Tvsk6DataBeschichtungsliste::XmlAddNewItem() {
    Tvsk6DataBeschichtung *besch = AddBeschichtung();
    besch->SetSf6ImportEinMehrEgal(false);
    besch->SetSf6ImportSpHTorEgal(false);
    return besch;
}

// ---------------------------------------------------------------- look-ups

Tvsk6DataBeschichtung *Tvsk6DataBeschichtungsliste::BeschichtungsObjectByEdvCode(const QString &aEdvCode,
                                                                                 int aBezeichnungsNr) const {
    // The look-up goes through the cache member fBeschEdvCache, which is passed along with the
    // list; this is the path taken by nearly all code look-ups below.
    return VskxProduktByEdvCode(*this, fBeschEdvCache, aEdvCode, aBezeichnungsNr);
}

Tvsk6DataBeschichtung *Tvsk6DataBeschichtungsliste::BeschichtungsObjectByEdvCode(
    const QString &aEdvCode, const TBezeichnungsNrSet &aBezeichnungsNrSet) const {
    // Numbers are tried in rising order, so the smallest number in the set that gives a hit
    // decides: with 2 and 5 in the set, a hit under 2 wins even if another coating has the code
    // under 5. Numbers outside 1 to 10 are ignored.
    for (int nr = 1; nr <= 10; ++nr)
        if (aBezeichnungsNrSet.Contains(nr))
            if (Tvsk6DataBeschichtung *besch = BeschichtungsObjectByEdvCode(aEdvCode, nr)) return besch;
    return nullptr;
}

// Several coatings may share a name. The first match is the answer unless a glass code is given;
// then each later match that suits the glass's material replaces it. With matches A, B and C of
// which B and C suit the glass, the result is C; if none suits, it stays A. An empty name finds
// nothing.
Tvsk6DataBeschichtung *Tvsk6DataBeschichtungsliste::BeschichtungsObjectByName(const QString &aBezeichnung,
                                                                              int aBezeichnungsNr,
                                                                              const QString &aGlasEdvCode) const {
    if (aBezeichnung.isEmpty()) return nullptr;
    Tvsk6DataBeschichtung *result = nullptr;
    const Tvsk6DataGlas *glas = nullptr;
    bool glasGesucht = false;
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataBeschichtung *besch = Items(i);
        if (!SameTextAscii(besch->GetBezeichnung(aBezeichnungsNr, blkLang), aBezeichnung)) continue;
        if (!result) {
            result = besch;
            continue;
        }
        if (aGlasEdvCode.isEmpty()) continue;
        // The glass is looked up only when a second coating of the same name turns up, and just
        // once. The flag is needed besides the pointer, because a null glass may also mean that
        // the search was made and failed.
        if (!glasGesucht) {
            glasGesucht = true;
            if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
                glas = root->Glasliste().GlasObjectByEdvCode(aGlasEdvCode, 1);
        }
        if (glas && besch->Sf6MaterialSetFromOptionPriceGroupMatching().Contains(glas->Material())) result = besch;
    }
    return result;
}

QString Tvsk6DataBeschichtungsliste::BeschichtungsEdvCodeByName(const QString &aBezeichnung, int aBezeichnungsNr,
                                                               const QString &aGlasEdvCode) const {
    // The number selects both the designation to search by and the code to return. Not found gives
    // an empty string.
    const Tvsk6DataBeschichtung *besch = BeschichtungsObjectByName(aBezeichnung, aBezeichnungsNr, aGlasEdvCode);
    return besch ? besch->GetEDVCode(aBezeichnungsNr) : QString();
}

QString Tvsk6DataBeschichtungsliste::BeschichtungsNameByEdvCode(const QString &aEdvCode) const {
    const Tvsk6DataBeschichtung *besch = BeschichtungsObjectByEdvCode(aEdvCode, 1);
    return besch ? besch->GetBezeichnung(1, blkLang) : QString();
}

bool Tvsk6DataBeschichtungsliste::BeschichtungIsFarbe(const QString &aBeschEdv) const {
    const Tvsk6DataBeschichtung *besch = BeschichtungsObjectByEdvCode(aBeschEdv, 1);
    // An unknown code counts as not tinted, so callers can't tell it from a coating without tint
    // by this result; the three checks below behave alike.
    return besch && besch->Farbe() != faKeine;
}

bool Tvsk6DataBeschichtungsliste::BeschichtungIsET(const QString &aBeschEdv) const {
    const Tvsk6DataBeschichtung *besch = BeschichtungsObjectByEdvCode(aBeschEdv, 1);
    return besch && besch->Entspiegelung() != etkeine;
}

bool Tvsk6DataBeschichtungsliste::BeschichtungsNameIsFarbe(const QString &aBeschichtungsname) const {
    // No glass code is passed, so where several coatings share the name the first in the list
    // decides.
    const Tvsk6DataBeschichtung *besch = BeschichtungsObjectByName(aBeschichtungsname, 1, QString());
    return besch && besch->Farbe() != faKeine;
}

bool Tvsk6DataBeschichtungsliste::BeschichtungsNameIsET(const QString &aBeschichtungsname) const {
    const Tvsk6DataBeschichtung *besch = BeschichtungsObjectByName(aBeschichtungsname, 1, QString());
    return besch && besch->Entspiegelung() != etkeine;
}

// ---------------------------------------------------------------- selections and name lists

void Tvsk6DataBeschichtungsliste::BeschichtungsObjectToList(Tvsk6DataBeschichtungSimpleList &aList,
                                                            TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                                            const Tvsk6MaterialSet &aMaterial,
                                                            const Tvsk6BeschichtungsTypSet &aBeschichtungsTyp,
                                                            const QString &aSuchbegriff, TDateTime aLieferdatum) const {
    // Common filter behind the code and name lists. A coating must pass every test, and the
    // survivors keep their list order. The entries are the list's own objects, not copies, so they
    // must not be used after the coating is removed.
    aList.clear();
    // A full set switches its test off altogether. That differs from intersecting with it: a
    // coating whose own set is empty passes here but would fail an intersection.
    const bool alleMaterialien = aMaterial == kVsk6AlleMaterialien;
    const bool alleTypen = aBeschichtungsTyp == kVsk6AlleBeschichtungsTypen;
    const QString such = aSuchbegriff.toLower();
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataBeschichtung *besch = Items(i);
        const TvskxKatalogFormatVerwendungEnum format = besch->GueltigFuerKatalogFormat();
        // Only the direct clash between kfSf6 and kfRk7 excludes a coating. Any other value, on
        // the coating or in the request, fits both.
        if ((format == kfSf6 && aKatalogFormatVerwendungEnum == kfRk7) ||
            (format == kfRk7 && aKatalogFormatVerwendungEnum == kfSf6))
            continue;
        // Dates up to 1 mean that no delivery date is asked for, so an unset date of 0 lets
        // everything through.
        if (aLieferdatum > 1 && !besch->Lieferbar(aLieferdatum)) continue;
        if (!alleMaterialien && (besch->Sf6MaterialSetFromOptionPriceGroupMatching() * aMaterial).IsEmpty()) continue;
        if (!alleTypen && (besch->BeschichtungsTypSet() * aBeschichtungsTyp).IsEmpty()) continue;
        // The search term is matched as a part of code 1 or of the designation, with both sides in
        // lower case; a hit in either is enough. An empty term switches the test off.
        if (!such.isEmpty() && !besch->GetEDVCode(1).toLower().contains(such) &&
            !besch->GetBezeichnung(1, blkLang).toLower().contains(such))
            continue;
        aList.push_back(besch);
    }
}

void Tvsk6DataBeschichtungsliste::AlleBeschichtungsEdvCodesToStrings(
    QStringList &aStrings, bool MitLeerstring, TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
    const Tvsk6MaterialSet &aMaterial, const Tvsk6BeschichtungsTypSet &aBeschichtungsTyp, TDateTime aLieferdatum,
    const QString &aSuchbegriff) const {
    Tvsk6DataBeschichtungSimpleList list;
    BeschichtungsObjectToList(list, aKatalogFormatVerwendungEnum, aMaterial, aBeschichtungsTyp, aSuchbegriff,
                              aLieferdatum);
    // Codes stay in list order and are not freed of duplicates; the empty string, if wanted, is
    // the first entry.
    aStrings.clear();
    if (MitLeerstring) aStrings.append(QString());
    for (const Tvsk6DataBeschichtung *besch : list) aStrings.append(besch->GetEDVCode(1));
}

void Tvsk6DataBeschichtungsliste::AlleBeschichtungsnamenToStrings(
    TStringList &aStrings, bool MitLeerstring, TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
    const Tvsk6MaterialSet &aMaterial, const Tvsk6BeschichtungsTypSet &aBeschichtungsTyp, TDateTime aLieferdatum,
    bool /*aSorted*/, bool aEdvCodeTabBeschichtungsname, const QString &aSuchbegriff, bool aAddObjects) const {
    Tvsk6DataBeschichtungSimpleList list;
    BeschichtungsObjectToList(list, aKatalogFormatVerwendungEnum, aMaterial, aBeschichtungsTyp, aSuchbegriff,
                              aLieferdatum);
    // Collected in a sorted list without duplicates first, so coatings of the same name give one
    // line. The empty string is added like any other entry and takes its place through the
    // sorting.
    const auto sorted = CreateSortedStringListNoDup();
    if (MitLeerstring) sorted->Add(QString());
    for (Tvsk6DataBeschichtung *besch : list) {
        // With the code in front the lines sort by code, and coatings that share a name but not a
        // code remain separate lines.
        const QString name = aEdvCodeTabBeschichtungsname
                                 ? besch->GetEDVCode(1) + QLatin1Char('\t') + besch->GetBezeichnung(1, blkLang)
                                 : besch->GetBezeichnung(1, blkLang);
        sorted->AddObject(name, aAddObjects ? besch : nullptr);
    }
    aStrings.BeginUpdate();
    aStrings.Clear();
    // Text and object are copied together, so each line keeps the coating it was added with, or
    // null if objects weren't asked for.
    for (int i = 0; i < sorted->Count(); ++i) aStrings.AddObject(sorted->Strings(i), sorted->Objects(i));
    aStrings.EndUpdate();
}

void Tvsk6DataBeschichtungsliste::AlleBeschichtungsEdvCodesAusserhalbLieferdatumToStrings(QStringList &aStrings,
                                                                                         TDateTime aDatum) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->Lieferbar(aDatum)) aStrings.append(Items(i)->GetEDVCode(1));
}

void Tvsk6DataBeschichtungsliste::AlleBeschichtungsEdvCodesToStringsCustomOrder(QStringList &aStrings,
                                                                               const QStringList *aEdvVorlage) const {
    aStrings.clear();
    for (const Tvsk6DataBeschichtung *besch : VskxCustomOrder(*this)) {
        const QString code = besch->GetEDVCode(1);
        // The template only filters; the order comes from VskxCustomOrder. A null template lets
        // all codes through, while an empty one lets none through.
        if (!aEdvVorlage || ContainsTextAscii(*aEdvVorlage, code)) aStrings.append(code);
    }
}

void Tvsk6DataBeschichtungsliste::AlleBeschichtungsnamenToStringsCustomOrder(
    QStringList &aStrings, bool MitLeerstring, TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
    const Tvsk6MaterialSet &aMaterial, const Tvsk6BeschichtungsTypSet &aBeschichtungsTyp, TDateTime aLieferdatum) const {
    // Works in two steps: the filter yields the permitted codes in list order, then the custom
    // order picks from them. The names are looked up by code only at the end, so coatings of the
    // same name each keep their own line.
    QStringList codes;
    AlleBeschichtungsEdvCodesToStrings(codes, false, aKatalogFormatVerwendungEnum, aMaterial, aBeschichtungsTyp,
                                       aLieferdatum, QString());
    QStringList ordered;
    AlleBeschichtungsEdvCodesToStringsCustomOrder(ordered, &codes);
    aStrings.clear();
    if (MitLeerstring) aStrings.append(QString());
    for (const QString &code : ordered) aStrings.append(BeschichtungsNameByEdvCode(code));
}

void Tvsk6DataBeschichtungsliste::BeschichtungsEdvCodesFromNamen(const QStringList &aBeschichtungsnamen,
                                                                 QStringList &aEdvCodes) const {
    // Walks the coatings rather than the names, so the result is in list order and names without a
    // coating leave no trace. A name shared by two coatings gives both codes. Collecting in a
    // local list allows the same object to be passed as input and output.
    QStringList codes;
    for (int i = 0; i < Count(); ++i)
        if (ContainsTextAscii(aBeschichtungsnamen, Items(i)->GetBezeichnung(1, blkLang)))
            codes.append(Items(i)->GetEDVCode(1));
    aEdvCodes = codes;
}

void Tvsk6DataBeschichtungsliste::BeschichtungsnamenFromEdvCodes(const QStringList &aEdvCodes,
                                                                 QStringList &aBeschichtungsnamen,
                                                                 bool aFarbNamenVerwenden) const {
    QStringList names;
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6DataBeschichtung *besch = Items(i);
        if (!ContainsTextAscii(aEdvCodes, besch->GetEDVCode(1))) continue;
        // With the flag set, a tinted coating is represented by the names of its tints instead of
        // its own. The same list is handed on for each coating, so this relies on the call adding
        // to it without clearing it.
        if (aFarbNamenVerwenden && besch->Farbe() != faKeine)
            besch->FarbListe().AlleFarbnamenToStrings(names, false);
        else
            names.append(besch->GetBezeichnung(1, blkLang));
    }
    aBeschichtungsnamen = names;
}

void Tvsk6DataBeschichtungsliste::BezeichnungToEdvCodeTabBezeichnung(const QStringList &aBezeichnungen,
                                                                     QStringList &aEdvCodeTabBezeichnungen) const {
    QStringList result;
    for (const QString &name : aBezeichnungen)
        result.append(BeschichtungsEdvCodeByName(name, 1, QString()) + QLatin1Char('\t') + name);
    aEdvCodeTabBezeichnungen = result;
}

void Tvsk6DataBeschichtungsliste::BeschichtungsObjectsToStringsVorgabe(TStringList &aStrings) const {
    // Each string is taken as code 1 and gets its coating as object, or null if there is none.
    // Objects set before are overwritten; the strings stay untouched.
    for (int i = 0; i < aStrings.Count(); ++i) aStrings.SetObjects(i, BeschichtungsObjectByEdvCode(aStrings[i], 1));
}

void Tvsk6DataBeschichtungsliste::GruppennamenToStrings(QStringList &aStrings, int aIndex) const {
    QStringList names;
    for (int i = 0; i < Count(); ++i) {
        const QString name = Items(i)->GetGruppenBezeichnung(aIndex);
        if (!name.isEmpty()) names.append(name);
    }
    // Coatings without a group designation are skipped above, so the result has no empty entry;
    // group names used by several coatings appear once.
    aStrings = SortedNoDup(names);
}

// ---------------------------------------------------------------- tints across coatings

Tvsk6DataFarbe *Tvsk6DataBeschichtungsliste::FarbObjectFromFarbEdv(const QString &aFarbEdv) const {
    if (aFarbEdv.isEmpty()) return nullptr;
    // Coatings are searched in list order and the first one holding the code wins, so a tint code
    // used in two coatings leads to the earlier one.
    for (int i = 0; i < Count(); ++i)
        if (Tvsk6DataFarbe *farbe = Items(i)->FarbListe().FarbObjectByEdvCode(aFarbEdv, 1)) return farbe;
    return nullptr;
}

QString Tvsk6DataBeschichtungsliste::FarbEdvCodeFromFarbnamen(const QString &aFarbname) const {
    for (int i = 0; i < Count(); ++i) {
        const QString code = Items(i)->FarbListe().FarbEdvCodeByName(aFarbname, 1);
        if (!code.isEmpty()) return code;
    }
    return QString();
}

Tvsk6DataFarbe *Tvsk6DataBeschichtungsliste::FarbObjectFromFarbNamen(const QString &aFarbname) const {
    // Goes by way of the code. An unknown name gives an empty code, which the look-up answers with
    // null. Where a code occurs more than once, the object returned is the first tint with that
    // code, not necessarily the one whose name matched.
    return FarbObjectFromFarbEdv(FarbEdvCodeFromFarbnamen(aFarbname));
}

QString Tvsk6DataBeschichtungsliste::FarbFarbnamenFromFarbEdvCode(const QString &aFarbEdvCode) const {
    for (int i = 0; i < Count(); ++i) {
        const QString name = Items(i)->FarbListe().FarbnameByEdvCode(aFarbEdvCode);
        if (!name.isEmpty()) return name;
    }
    return QString();
}

Tvsk6DataBeschichtung *Tvsk6DataBeschichtungsliste::BeschichtungsObjectFromFarbEdv(const QString &aFarbEdv) const {
    const Tvsk6DataFarbe *farbe = FarbObjectFromFarbEdv(aFarbEdv);
    // The tint knows its coating, so the search needs to be made only once, for the tint.
    return farbe ? farbe->ParentBeschichtung() : nullptr;
}

QString Tvsk6DataBeschichtungsliste::BeschichtungsEdvFromFarbEdv(const QString &aFarbEdv) const {
    const Tvsk6DataBeschichtung *besch = BeschichtungsObjectFromFarbEdv(aFarbEdv);
    return besch ? besch->GetEDVCode(1) : QString();
}

QString Tvsk6DataBeschichtungsliste::BeschichtungsNameFromFarbEdv(const QString &aFarbEdv) const {
    const Tvsk6DataBeschichtung *besch = BeschichtungsObjectFromFarbEdv(aFarbEdv);
    return besch ? besch->GetBezeichnung(1, blkLang) : QString();
}

void Tvsk6DataBeschichtungsliste::BeschichtungsEdvFromFarbEdv(const QStringList &aSlFarbEdv,
                                                              QStringList &aSlBeschichtungsEdv) const {
    QStringList codes;
    // An unknown tint code contributes an empty string. As the result is sorted and without
    // duplicates, its entries can't be paired with the input by position.
    for (const QString &farbEdv : aSlFarbEdv) codes.append(BeschichtungsEdvFromFarbEdv(farbEdv));
    aSlBeschichtungsEdv = SortedNoDup(codes);
}

void Tvsk6DataBeschichtungsliste::FarbFarbnamenFromFarbEdvCodes(const QStringList &aFarbEDVCodes,
                                                                QStringList &aFarbnamen) const {
    QStringList names;
    // One entry for each code, empty if the code is unknown, so the positions of input and output
    // match. The reverse method below keeps the same rule.
    for (const QString &code : aFarbEDVCodes) names.append(FarbFarbnamenFromFarbEdvCode(code));
    aFarbnamen = names;
}

void Tvsk6DataBeschichtungsliste::FarbEdvCodesFromFarbnamen(const QStringList &aFarbnamen,
                                                            QStringList &aFarbEDVCodes) const {
    QStringList codes;
    for (const QString &name : aFarbnamen) codes.append(FarbEdvCodeFromFarbnamen(name));
    aFarbEDVCodes = codes;
}

namespace {
// Per coating code (designation number 1) the designations or codes 1 of all its tints.
void TintTexts(const Tvsk6DataBeschichtungsliste &aListe, const QStringList &aEdvCodes, QStringList &aTexts,
               void (Tvsk6DataFarbListe::*aAppend)(QStringList &, bool) const) {
    // The member pointer chooses names or codes, and each tint list adds to the same local list.
    // Codes without a coating are skipped. Assigning only at the end lets aTexts be the same
    // object as aEdvCodes.
    QStringList texts;
    for (const QString &code : aEdvCodes)
        if (const Tvsk6DataBeschichtung *besch = aListe.BeschichtungsObjectByEdvCode(code, 1))
            (besch->FarbListe().*aAppend)(texts, false);
    aTexts = texts;
}
} // namespace

void Tvsk6DataBeschichtungsliste::FarbnamenFromBeschichtungsEDVCodes(const QStringList &aEdvCodes,
                                                                     QStringList &aFarbnamen) const {
    TintTexts(*this, aEdvCodes, aFarbnamen, &Tvsk6DataFarbListe::AlleFarbnamenToStrings);
}

void Tvsk6DataBeschichtungsliste::FarbnamenFromBeschichtungsEDVCode(const QString &aEdvCode,
                                                                    QStringList &aFarbnamen) const {
    FarbnamenFromBeschichtungsEDVCodes(QStringList{aEdvCode}, aFarbnamen);
}

void Tvsk6DataBeschichtungsliste::FarbEDVCodesFromBeschichtungsEDVCodes(const QStringList &aEdvCodes,
                                                                        QStringList &aFarbEDVCodes) const {
    TintTexts(*this, aEdvCodes, aFarbEDVCodes, &Tvsk6DataFarbListe::AlleFarbEdvCodesToStrings);
}

void Tvsk6DataBeschichtungsliste::FarbEDVCodesFromBeschichtungsEDVCode(const QString &aEdvCode,
                                                                       QStringList &aFarbEDVCodes) const {
    FarbEDVCodesFromBeschichtungsEDVCodes(QStringList{aEdvCode}, aFarbEDVCodes);
}

void Tvsk6DataBeschichtungsliste::FarbnamenFromBeschichtungsNamen(const QStringList &aBeschichtungsnamen,
                                                                  QStringList &aFarbnamen) const {
    QStringList codes;
    // Names are turned into codes first, so the tints come out in the order of the coatings in the
    // list, and a name shared by several coatings brings the tints of all of them.
    BeschichtungsEdvCodesFromNamen(aBeschichtungsnamen, codes);
    FarbnamenFromBeschichtungsEDVCodes(codes, aFarbnamen);
}

void Tvsk6DataBeschichtungsliste::FarbnamenFromBeschichtungsName(const QString &aBeschichtungsName,
                                                                 QStringList &aFarbnamen) const {
    // The text may hold several coating names, one on each line.
    FarbnamenFromBeschichtungsNamen(SplitLines(aBeschichtungsName), aFarbnamen);
}

void Tvsk6DataBeschichtungsliste::AlleFarbnamenToStrings(QStringList &aStrings, bool MitLeerstring,
                                                         TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                                         const Tvsk6MaterialSet &aMaterial, bool /*aSorted*/,
                                                         TDateTime aLieferdatum) const {
    // True chooses the designations, false in the method below the codes; all else is shared in
    // AlleFarbTexte.
    AlleFarbTexte(aStrings, MitLeerstring, aKatalogFormatVerwendungEnum, aMaterial, aLieferdatum, true);
}

void Tvsk6DataBeschichtungsliste::AlleFarbEdvCodesToStrings(QStringList &aStrings, bool MitLeerstring,
                                                            TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                                            const Tvsk6MaterialSet &aMaterial,
                                                            TDateTime aLieferdatum) const {
    AlleFarbTexte(aStrings, MitLeerstring, aKatalogFormatVerwendungEnum, aMaterial, aLieferdatum, false);
}

void Tvsk6DataBeschichtungsliste::AlleFarbTexte(QStringList &aStrings, bool MitLeerstring,
                                                TvskxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                                const Tvsk6MaterialSet &aMaterial, TDateTime aLieferdatum,
                                                bool aNamen) const {
    QStringList codes;
    // Restricted to coatings of type btFarbe. Material, format and date are tested on the coating;
    // the tints themselves are not filtered.
    AlleBeschichtungsEdvCodesToStrings(codes, MitLeerstring, aKatalogFormatVerwendungEnum, aMaterial, {btFarbe},
                                       aLieferdatum, QString());
    TintTexts(*this, codes, aStrings,
              aNamen ? &Tvsk6DataFarbListe::AlleFarbnamenToStrings : &Tvsk6DataFarbListe::AlleFarbEdvCodesToStrings);
    // Puts the empty string in front only if the list doesn't already begin with one, so it isn't
    // doubled. An empty result becomes a list with just the empty string.
    if (MitLeerstring && (aStrings.isEmpty() || !aStrings.front().isEmpty())) aStrings.prepend(QString());
}

// ---------------------------------------------------------------- prices

void Tvsk6DataBeschichtungsliste::ClearFixPreise(int aPreisbezeichnungsId) {
    for (int i = 0; i < Count(); ++i) Items(i)->BeschichtungsPreisListe().ClearFixPreise(aPreisbezeichnungsId);
}

void Tvsk6DataBeschichtungsliste::DeletePreisBezeichnung(int aPreisbezeichnungsId) {
    for (int i = 0; i < Count(); ++i) Items(i)->BeschichtungsPreisListe().DeletePreisBezeichnung(aPreisbezeichnungsId);
}

// ---------------------------------------------------------------- duplicate reports

namespace {
// Lines "key\tcoating code...\t..." (four parts); the report entries of the
// lines whose first parts equal a neighbour's (case ignored), made by aEntry;
// true when there are any.
bool DuplicateTintReport(const QStringList &aLines, QStringList &aReport,
                         QString (*aEntry)(const QStringList &aParts)) {
    aReport.clear();
    // Sorting brings lines with the same first part next to each other, so comparing neighbours is
    // enough. Lines that agree in all parts collapse into one here and don't count as duplicates
    // of each other.
    const QStringList lines = SortedNoDup(aLines);
    QStringList duplicates;
    for (int i = 1; i < lines.size(); ++i) {
        if (!SameTextAscii(lines[i - 1].section(QLatin1Char('\t'), 0, 0), lines[i].section(QLatin1Char('\t'), 0, 0)))
            continue;
        // Both neighbours are taken. In a run of three lines L1, L2, L3 with the same key this
        // collects L1, L2, L2, L3; the second SortedNoDup below reduces that to one entry for each
        // line.
        duplicates.append(lines[i - 1]);
        duplicates.append(lines[i]);
    }
    for (const QString &line : SortedNoDup(duplicates)) aReport.append(aEntry(line.split(QLatin1Char('\t'))));
    return !aReport.isEmpty();
}
} // namespace

bool Tvsk6DataBeschichtungsliste::DoppelteFarbnamenFehlerVorhanden(QStringList &aProtokoll) const {
    // The designation of the tint stands first because the first part is the key that is compared.
    // The other parts make lines of different coatings distinct and supply the text of the report.
    QStringList lines;
    for (int b = 0; b < Count(); ++b) {
        const Tvsk6DataBeschichtung *coating = Items(b);
        for (int f = 0; f < coating->FarbListe().Count(); ++f) {
            const Tvsk6DataFarbe *tint = coating->FarbListe().Items(f);
            lines.append(QStringList{tint->GetBezeichnung(1), coating->GetBezeichnung(1, blkLang), tint->GetEDVCode(1),
                                     coating->GetEDVCode(1)}
                              .join(QLatin1Char('\t')));
        }
    }
    // tint designation, coating designation, tint code, coating code
    return DuplicateTintReport(lines, aProtokoll, [](const QStringList &t) {
        // Entries read tint designation, then coating code and coating designation in brackets;
        // value() gives an empty string if a part is absent.
        return t.value(0) + QStringLiteral(" (") + t.value(3) + QLatin1Char(' ') + t.value(1) + QLatin1Char(')');
    });
}

bool Tvsk6DataBeschichtungsliste::DoppelteFarbEdvCodeFehlerVorhanden(QStringList &aProtokoll) const {
    // Same procedure with the tint code as key. The order of the parts differs from the method
    // above, so the indices in the entry function must be changed together with the order here. A
    // tint T1 of coating B7 named Sun is reported as "T1 (B7 Sun)".
    QStringList lines;
    for (int b = 0; b < Count(); ++b) {
        const Tvsk6DataBeschichtung *coating = Items(b);
        for (int f = 0; f < coating->FarbListe().Count(); ++f) {
            const Tvsk6DataFarbe *tint = coating->FarbListe().Items(f);
            lines.append(QStringList{tint->GetEDVCode(1), coating->GetEDVCode(1), tint->GetBezeichnung(1),
                                     coating->GetBezeichnung(1, blkLang)}
                              .join(QLatin1Char('\t')));
        }
    }
    // tint code, coating code, tint designation, coating designation
    return DuplicateTintReport(lines, aProtokoll, [](const QStringList &t) {
        return t.value(0) + QStringLiteral(" (") + t.value(1) + QLatin1Char(' ') + t.value(3) + QLatin1Char(')');
    });
}

// ---------------------------------------------------------------- SF4 codes

namespace {
// The order matters to MaterialBySf4EdvCode, where the last match wins: emegal stands first so
// that a specific material with the same code takes precedence over it.
constexpr Tvsk6Material kSf4Materialien[] = {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex};

// Leading and trailing blanks and control characters removed.
QString TrimControls(const QString &aText) {
    // Everything up to and including the blank counts as removable. If the text holds nothing
    // else, both ends meet and the result is empty, which the caller checks for.
    qsizetype a = 0, b = aText.size();
    while (a < b && aText[a].unicode() <= u' ') ++a;
    while (b > a && aText[b - 1].unicode() <= u' ') --b;
    return aText.mid(a, b - a);
}
} // namespace

Tvsk6DataBeschichtung *Tvsk6DataBeschichtungsliste::BeschichtungsObjectBySf4EdvCode(const QString &aSf4BeschEdv) const {
    // Materials without an SF4 code return an empty string, so an empty search code would match
    // nearly any coating.
    if (aSf4BeschEdv.isEmpty()) return nullptr;
    Tvsk6DataBeschichtung *result = nullptr;
    for (int i = 0; i < Count(); ++i)
        for (Tvsk6Material m : kSf4Materialien)
            if (SameTextAscii(Items(i)->GetSF4EdvCode(m), aSf4BeschEdv)) {
                // The break leaves only the loop over the materials. The search goes on through
                // the remaining coatings, so if several have the code, the last one in the list is
                // returned.
                result = Items(i);
                break;
            }
    return result;
}

QString Tvsk6DataBeschichtungsliste::BeschEdvBySf4EdvCode(const QString &aSf4BeschEdv) const {
    const Tvsk6DataBeschichtung *besch = BeschichtungsObjectBySf4EdvCode(aSf4BeschEdv);
    // An SF4 code that belongs to no coating is handed back unchanged, so the result is not proof
    // that the coating exists.
    return besch ? besch->GetEDVCode(1) : aSf4BeschEdv;
}

Tvsk6Material Tvsk6DataBeschichtungsliste::MaterialBySf4EdvCode(const QString &aSf4BeschEdv) const {
    // Default for an unknown code. Otherwise the last material in kSf4Materialien with the code
    // wins: the same code under emegal and emKunststoff gives emKunststoff.
    Tvsk6Material result = emSilikat;
    if (const Tvsk6DataBeschichtung *besch = BeschichtungsObjectBySf4EdvCode(aSf4BeschEdv))
        for (Tvsk6Material m : kSf4Materialien)
            if (SameTextAscii(besch->GetSF4EdvCode(m), aSf4BeschEdv)) result = m;
    return result;
}

// Merges coatings that share an SF4 designation and then shortens codes. The merging must come
// first, because it gathers the SF4 codes of several materials in one coating, and the second
// phase needs at least two codes to compare.
void Tvsk6DataBeschichtungsliste::Sf4DoublettenZusammenfassen() {
    // First phase: a coating whose SF4 designation (exact) is one of an
    // earlier coating's is merged into that one; after each merge the walk
    // starts again from the first coating.
    const auto passt = [](const Tvsk6DataBeschichtung &aKandidat, const QString &aReferenzText) {
        for (Tvsk6Material m : {emSilikat, emKunststoff, emTrivex, emPolycarbonat}) {
            const QString bez = aKandidat.GetSF4Bezeichnung(m);
            // The line breaks on both sides make this a comparison of whole lines: "AB" is not
            // found in a line "ABC". Case counts here, unlike in the code comparisons. Empty
            // designations are passed over, as they would say nothing about two coatings belonging
            // together.
            if (!bez.isEmpty() && aReferenzText.contains(QStringLiteral("\r\n") + bez + QStringLiteral("\r\n")))
                return true;
        }
        return false;
    };
    int referenz = 0;
    while (referenz < Count()) {
        Tvsk6DataBeschichtung *r = Items(referenz);
        Tvsk6DataBeschichtung *treffer = nullptr;
        // Prisms and cylinders are left out both as target and as candidate, so they are never
        // merged.
        if (!r->IsPrismaOrZylinder()) {
            // The added line breaks let the first and last designation of the text match as well,
            // which otherwise would have no break on one side.
            const QString text = QStringLiteral("\r\n") + r->SF4Bezeichnungen() + QStringLiteral("\r\n");
            for (int k = referenz + 1; k < Count() && !treffer; ++k)
                if (!Items(k)->IsPrismaOrZylinder() && passt(*Items(k), text)) treffer = Items(k);
        }
        if (!treffer) {
            ++referenz;
            continue;
        }
        // Only gaps are filled; a designation the earlier coating already has is kept. Code and
        // designation are taken over as a pair, so the code always belongs to the designation
        // beside it.
        for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat})
            if (r->GetSF4Bezeichnung(m).isEmpty() && !treffer->GetSF4Bezeichnung(m).isEmpty()) {
                r->SetSF4EdvCode(m, treffer->GetSF4EdvCode(m));
                r->SetSF4Bezeichnung(m, treffer->GetSF4Bezeichnung(m));
            }
        // Tints and prices have to be taken over before Remove, since the merged coating is gone
        // afterwards. Remove also deletes the combinations with its code; the earlier coating
        // keeps its own code.
        r->FarbListe().AddFarbenFromFarbliste(treffer->FarbListe());
        r->BeschichtungsPreisListe().AddPreiseFromBeschichtungspreisliste(treffer->BeschichtungsPreisListe());
        Remove(treffer);
        // The merged coating may now carry designations it lacked before, so it can match a
        // coating already passed. Starting again finds such chains, and since each merge shortens
        // the list, the loop ends.
        referenz = 0;
    }

    // Second phase: code 1 shortened to the head (characters 1 to 3) or the
    // tail (4 to 6) that all its SF4 codes share. A shortening that would
    // give an empty code or one another coating has is left out, so no two
    // coatings end with the same code.
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataBeschichtung *besch = Items(i);
        // Empty codes are left out, as they would spoil the comparison of heads and tails. With
        // fewer than two codes there is nothing to be shared.
        QStringList codes;
        for (Tvsk6Material m : kSf4Materialien)
            if (!besch->GetSF4EdvCode(m).isEmpty()) codes.append(besch->GetSF4EdvCode(m));
        if (codes.size() < 2) continue;
        bool kopf = true, ende = true;
        for (int c = 1; c < codes.size(); ++c) {
            // Every code is compared with the first, ignoring case. "ABC123" and "ABC456" share
            // the head, "XY1SUN" and "XY2SUN" the tail. For codes of up to three characters mid(3,
            // 3) is empty, so such codes count as sharing a tail.
            kopf = kopf && SameTextAscii(codes[c].mid(0, 3), codes[0].mid(0, 3));
            ende = ende && SameTextAscii(codes[c].mid(3, 3), codes[0].mid(3, 3));
        }
        if (!kopf && !ende) continue;
        const QString alt = besch->GetEDVCode(1);
        // The piece is cut from code 1, not from the SF4 codes, and the head is preferred if both
        // are shared. Code 1 "ABC123" becomes "ABC" by the head, "XY1SUN" becomes "SUN" by the
        // tail. A code 1 of three characters or fewer has an empty tail and is left as it is.
        const QString neu = TrimControls(kopf ? alt.mid(0, 3) : alt.mid(3, 3));
        if (neu.isEmpty()) continue;
        bool vergeben = false;
        // Compares with the current codes, including those shortened earlier in this loop. If two
        // coatings would both become "ABC", the first gets it and the second keeps its long code.
        for (int k = 0; k < Count() && !vergeben; ++k)
            vergeben = k != i && SameTextAscii(Items(k)->GetEDVCode(1), neu);
        if (!vergeben) besch->SetEdvCode(1, neu);
    }
}

// A snapshot in list order that can be sorted without disturbing the list itself. It holds
// pointers to the list's objects, so it goes stale when coatings are added or removed.
Tvsk6DataBeschichtungSimpleList Tvsk6DataBeschichtungsliste::AsArray() const {
    Tvsk6DataBeschichtungSimpleList list;
    list.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i) list.push_back(Items(i));
    return list;
}

void SortByCode(Tvsk6DataBeschichtungSimpleList &aList) {
    // The sort is stable, so coatings with equal codes keep their previous order. Sorting by
    // designation first and by code afterwards therefore leaves equal codes ordered by
    // designation.
    std::ranges::stable_sort(aList, [](const Tvsk6DataBeschichtung *a, const Tvsk6DataBeschichtung *b) {
        return CompareTextAscii(a->GetEDVCode(1), b->GetEDVCode(1)) < 0;
    });
}

void SortByBezeichnung(Tvsk6DataBeschichtungSimpleList &aList) {
    std::ranges::stable_sort(aList, [](const Tvsk6DataBeschichtung *a, const Tvsk6DataBeschichtung *b) {
        // Compares designation 1 in blkLang, the same text the name lists show; equal designations
        // keep their previous order.
        return CompareTextAscii(a->GetBezeichnung(1, blkLang), b->GetBezeichnung(1, blkLang)) < 0;
    });
}

void Assign(Tvsk6DataBeschichtungSimpleList &aList, const Tvsk6DataBeschichtungSimpleList &aSource) {
    // Copies the pointers only, so both lists then refer to the same coatings.
    if (&aList != &aSource) aList = aSource;
}
