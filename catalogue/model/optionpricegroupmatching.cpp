/*
 * Describes which lenses, materials and power ranges one price group of a coating covers, and
 * translates that between stored XML, the RK7 option price set and the coarser SF6 view of
 * material, spherical/toric and single/multifocal. A matching stores only codes and ids; the
 * objects behind them are looked up through the root data object on each call, so without a root
 * these look-ups find nothing. A lens selection takes precedence over material properties. The
 * list answers SF6 questions from the entries that pass CanUseAsSf6Match. Prices sit in the parent
 * coating's price list, keyed by the matching's GUID.
 */
#include "catalogue/model/optionpricegroupmatching.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/model/vskxstrings.h"

#include "catalogue/types/rk7optionprice.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

namespace {
// A matching set to exactly these four counts as unrestricted by material, see
// RK7UsesMaterialPropertyIds. The test there is for equality, not for containment.
const Tvsk6MaterialSet kAlleMaterialien{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
}

// Creates the parts once; the other methods use them without a null test. The tag names set here
// are the ones XmlStartElement compares with, so a change has to be made in both places.
TvskXDataOptionPriceGroupMatching::TvskXDataOptionPriceGroupMatching(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate) {
    const bool ids = aCreate.CreateObjectId();
    fMaterialPropertyIds = NewPart<Tvsk6DataIdList>(ids);
    fMaterialPropertyIds->SetXmlTagname(QStringLiteral("MPID"));
    fLenscodes = NewPart<Tvsk6DataStringDictionary>(ids);
    fLenscodes->SetXmlTagname(QStringLiteral("LECO"));
    // Both dictionaries name their entries CODE; the enclosing LECO or OPCO element tells them
    // apart.
    fLenscodes->SetXmlSubTagName(QStringLiteral("CODE"));
    fLensGroupIds = NewPart<Tvsk6DataIdList>(ids);
    fLensGroupIds->SetXmlTagname(QStringLiteral("LGID"));
    fOptioncodes = NewPart<Tvsk6DataStringDictionary>(ids);
    fOptioncodes->SetXmlTagname(QStringLiteral("OPCO"));
    fOptioncodes->SetXmlSubTagName(QStringLiteral("CODE"));
    fPowerRanges = NewList<TvskXDataPowerRangeListe>();
}

// Raises instead of returning an empty GUID, because prices are filed under it in the coating's
// price list. WriteXmlData reads the field directly and so does not pass this check.
QString TvskXDataOptionPriceGroupMatching::MatchingGuid() const {
    if (fMatchingGuid.isEmpty())
        RaiseJxError(QStringLiteral("TvskXDataOptionPriceGroupMatching.MatchingGuid"),
                     QStringLiteral("fMatchingGuid darf niemals leer sein"));
    return fMatchingGuid;
}

void TvskXDataOptionPriceGroupMatching::SetMaterial(Tvsk6MaterialSet aValue) {
    // The set holds concrete materials only, so the "any" value is taken out. aValue is a copy,
    // the caller's set stays as it was.
    aValue.Exclude(emegal);
    fMaterial = aValue;
}

TvskXDataOptionPriceGroupMatchingListe *TvskXDataOptionPriceGroupMatching::ParentOptionPriceGroupMatchingListe() const {
    return jx_cast<TvskXDataOptionPriceGroupMatchingListe>(Parent());
}

// Goes up two levels, from matching to list to coating. Null when the matching is not in a list,
// which callers have to expect.
Tvsk6DataBeschichtung *TvskXDataOptionPriceGroupMatching::ParentBeschichtung() const {
    const TvskXDataOptionPriceGroupMatchingListe *liste = ParentOptionPriceGroupMatchingListe();
    return liste ? liste->ParentBeschichtung() : nullptr;
}

// Counts what is stored, not what it resolves to: a selected lens group without a single lens
// still makes this true, and Rk7LenscodesAsArray then returns an empty list.
bool TvskXDataOptionPriceGroupMatching::RK7UsesLenses() const {
    return fLenscodes->Count() > 0 || fLensGroupIds->Count() > 0;
}

// Whether the matching has to be expressed through material properties. False as soon as lenses
// are selected, so the two kinds of selection exclude each other, and false when the material
// covers everything. A true result also guarantees a root object, on which the callers rely.
bool TvskXDataOptionPriceGroupMatching::RK7UsesMaterialPropertyIds() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root || RK7UsesLenses() || fMaterial == kAlleMaterialien) return false;
    const TvskxDataMaterialEigenschaftliste &properties = root->MaterialEigenschaftliste();
    // Selecting every property is no restriction, nor is selecting nothing. With 5 properties in
    // the list and no material set, 0 ids give false, 2 ids give true and 5 ids give false. A
    // material set other than the complete one gives true even with 0 ids.
    return !(fMaterial == properties.AllMaterialInList()) && fMaterialPropertyIds->Count() != properties.Count() &&
           (!fMaterial.IsEmpty() || fMaterialPropertyIds->Count() > 0);
}

// Expands the lens selection into plain lens codes: the stored codes plus code 1 of each lens that
// belongs to a selected group, sorted and without duplicates. With an address, codes it cannot be
// supplied with are dropped; null means no such filter. Without a root only the stored codes are
// returned, as groups cannot be resolved.
QStringList TvskXDataOptionPriceGroupMatching::Rk7LenscodesAsArray(Tvsk6DataAdresse *aAdresse) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!RK7UsesLenses()) return {};
    QStringList codes = fLenscodes->ToStringArray();
    if (root) {
        const Tvsk6DataGlasliste &glaeser = root->Glasliste();
        for (int i = 0; i < glaeser.Count(); ++i)
            for (int gruppe : fLensGroupIds->IdList())
                if (glaeser.Items(i)->ContainsLensGroupId(gruppe)) {
                    codes.append(glaeser.Items(i)->GetEDVCode(1));
                    // One group is enough: a lens in groups 3 and 7, both selected, is added once.
                    break;
                }
    }
    // A lens can be stored by its code and also come in through a group, so duplicates are removed
    // after both sources are merged.
    codes = SortedNoDup(codes);
    if (aAdresse) {
        const Tvsk6DataLieferbareGlaeser &lieferbar = aAdresse->LieferbareGlaeserMitExportgruppenUpdate();
        // Removing entries keeps the sorted order, so no second sort is needed.
        codes.removeIf([&](const QString &code) { return !lieferbar.IsGlasEdvCodeLieferbar(code); });
    }
    return codes;
}

// Union of the properties whose material is in fMaterial and those picked by id. If properties 1
// and 2 have the selected material and ids 2 and 5 are stored, the result is 1, 2, 5.
QList<int> TvskXDataOptionPriceGroupMatching::Rk7MaterialPropertyIdsAsArray() const {
    QList<int> ids;
    if (!RK7UsesMaterialPropertyIds()) return ids;
    // The root needs no test here, RK7UsesMaterialPropertyIds has returned false without one.
    const TvskxDataMaterialEigenschaftliste &properties = Rootvsk6Dataobject()->MaterialEigenschaftliste();
    TvskxDataMaterialEigenschaftSimpleList items;
    // Has to run before the picked properties are added, because it clears the list it fills.
    properties.MaterialEigenschaftObjectsByMaterialSet(fMaterial, items);
    AddAndIgnoreDuplicate(items, properties.MaterialEigenschaftObjectArrayByIds(fMaterialPropertyIds->IdList()));
    return AsIdArray(items);
}

// Materials of the lenses the matching expands to. Codes without a lens in the catalogue add
// nothing, and an address narrows the result to what it can be supplied with.
Tvsk6MaterialSet TvskXDataOptionPriceGroupMatching::UsedMaterialFromLenses(Tvsk6DataAdresse *aAdresse) const {
    Tvsk6MaterialSet set;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return set;
    for (const QString &code : Rk7LenscodesAsArray(aAdresse))
        if (const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(code, 1)) set.Include(glas->Material());
    return set;
}

Tvsk6MaterialSet TvskXDataOptionPriceGroupMatching::UsedMaterialFromRk7MaterialPropertyIds() const {
    const QList<int> ids = Rk7MaterialPropertyIdsAsArray();
    // Besides saving the look-up this guards the next line: ids exist only when there is a root.
    if (ids.isEmpty()) return {};
    return Rootvsk6Dataobject()->MaterialEigenschaftliste().UsedMaterialByIds(ids);
}

// SF6 data is looked up by lens, material, spherical/toric and single/multifocal only. A matching
// that also depends on option codes cannot be expressed that way and is left out, as is one whose
// power ranges do not fit.
bool TvskXDataOptionPriceGroupMatching::CanUseAsSf6Match() const {
    return (fGueltigFuerKatalogFormat == kfRk7Sf6 || fGueltigFuerKatalogFormat == kfSf6) && OptionCodeCount() == 0 &&
           fPowerRanges->CanUseAsSf6RangeForOptionPriceGroupMatching();
}

// Union of the three places a material can come from. With lenses selected the property part is
// empty, but fMaterial still counts. No address is passed, so the result does not depend on what a
// customer can be supplied with.
Tvsk6MaterialSet TvskXDataOptionPriceGroupMatching::Sf6Material() const {
    return UsedMaterialFromLenses(nullptr) + UsedMaterialFromRk7MaterialPropertyIds() + fMaterial;
}

// Tests one code without expanding the groups over the whole lens list as Rk7LenscodesAsArray
// does. The stored codes are compared first and need no root; only then is the lens looked up and
// its group membership tested.
bool TvskXDataOptionPriceGroupMatching::ContainsLensCode(const QString &aGlasEdv) const {
    if (ContainsTextAscii(fLenscodes->ToStringArray(), aGlasEdv)) return true;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const Tvsk6DataGlas *glas = root ? root->Glasliste().GlasObjectByEdvCode(aGlasEdv, 1) : nullptr;
    if (!glas) return false;
    for (int gruppe : fLensGroupIds->IdList())
        if (glas->ContainsLensGroupId(gruppe)) return true;
    return false;
}

void TvskXDataOptionPriceGroupMatching::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // An existing GUID survives clearing, since the coating's prices refer to it. A matching
    // without one gets a new GUID here, so MatchingGuid can be called afterwards.
    if (fMatchingGuid.isEmpty()) fMatchingGuid = NewGuidIdent();
    fBezeichnung.clear();
    fMaterial.Clear();
    fMaterialPropertyIds->ClearData(InitData);
    fLenscodes->ClearData(InitData);
    fLensGroupIds->ClearData(InitData);
    fOptioncodes->ClearData(InitData);
    fPowerRanges->ClearData(InitData);
    // The default passes the format test of CanUseAsSf6Match; it remains in force when the XML
    // read afterwards has no GFKF element.
    fGueltigFuerKatalogFormat = kfRk7Sf6;
}

void TvskXDataOptionPriceGroupMatching::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    aWriter.Text("GUID", fMatchingGuid, false);
    aWriter.Text("BEZ", fBezeichnung, true);
    aWriter.Int("GFKF", TvskxKatalogFormatVerwendung::EnumAsInteger(fGueltigFuerKatalogFormat), false);
    // One MAT element for each material, none for an empty set. The reader collects them one by
    // one with Include.
    for (Tvsk6Material material : fMaterial.Members()) aWriter.Int("MAT", Tvsk6MaterialHelper::IndexFromType(material), false);
    fMaterialPropertyIds->SaveToXmlStream(aWriter);
    fLenscodes->SaveToXmlStream(aWriter);
    fLensGroupIds->SaveToXmlStream(aWriter);
    fOptioncodes->SaveToXmlStream(aWriter);
    fPowerRanges->SaveToXmlStream(aWriter);
}

// Simple values are read on the spot, while the parts get the reader handed over and read their
// own content. Unknown elements go to the base class. MAT elements add to the materials already
// present, so the object should be cleared before loading.
void TvskXDataOptionPriceGroupMatching::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    QString text;
    if (SameTextAscii(aElement, QStringLiteral("GUID"))) {
        if (aReader.ReadText(text)) fMatchingGuid = text;
    } else if (SameTextAscii(aElement, QStringLiteral("BEZ"))) {
        if (aReader.ReadText(text)) fBezeichnung = text;
    } else if (SameTextAscii(aElement, QStringLiteral("GFKF"))) {
        if (aReader.ReadText(text))
            fGueltigFuerKatalogFormat = TvskxKatalogFormatVerwendung::EnumFromInteger(SafeStrToInt(text), false);
    } else if (SameTextAscii(aElement, QStringLiteral("MAT"))) {
        if (aReader.ReadText(text)) fMaterial.Include(Tvsk6MaterialHelper::TypeFromIndexStr(text));
        // This path changes the set without SetMaterial, so the rule that it holds no "any" value
        // is applied here again.
        fMaterial.Exclude(emegal);
    } else if (SameTextAscii(aElement, QStringLiteral("MPID"))) {
        aReader.HandOver(*fMaterialPropertyIds);
    } else if (SameTextAscii(aElement, QStringLiteral("LECO"))) {
        aReader.HandOver(*fLenscodes);
    } else if (SameTextAscii(aElement, QStringLiteral("LGID"))) {
        aReader.HandOver(*fLensGroupIds);
    } else if (SameTextAscii(aElement, QStringLiteral("OPCO"))) {
        aReader.HandOver(*fOptioncodes);
    } else if (SameTextAscii(aElement, QStringLiteral("PORAL"))) {
        // The constructor sets no tag for the power ranges, so this name has to agree with the one
        // their list class brings along.
        aReader.HandOver(*fPowerRanges);
    } else {
        TCustomVskxObject::XmlStartElement(aReader, aElement);
    }
}

// ---------------------------------------------------------------- list

TvskXDataOptionPriceGroupMatching *TvskXDataOptionPriceGroupMatchingListe::MatchingObjectByGuid(const QString &aGuid) const {
    // The first hit in list order wins. MatchingGuid raises on an empty GUID, so an entry without
    // one ends the search with an exception if it comes before the hit.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->MatchingGuid(), aGuid)) return Items(i);
    return nullptr;
}

TvskXDataOptionPriceGroupMatching *TvskXDataOptionPriceGroupMatchingListe::MatchingObjectByName(const QString &aName) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->Bezeichnung(), aName)) return Items(i);
    return nullptr;
}

Tvsk6DataBeschichtung *TvskXDataOptionPriceGroupMatchingListe::ParentBeschichtung() const {
    return jx_cast<Tvsk6DataBeschichtung>(Parent());
}

// Union over the SF6-capable entries; empty when there are none.
Tvsk6MaterialSet TvskXDataOptionPriceGroupMatchingListe::GetSf6MaterialSet() const {
    Tvsk6MaterialSet set;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsSf6Match()) set = set + Items(i)->Sf6Material();
    return set;
}

// True means no SF6-capable entry distinguishes spherical from toric. A single one that does makes
// it false, and a list without SF6-capable entries gives true.
bool TvskXDataOptionPriceGroupMatchingListe::GetSf6SpHTorEgal() const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsSf6Match() && !Items(i)->PowerRanges().GetSf6SpHTorEgal()) return false;
    return true;
}

// Same rule as GetSf6SpHTorEgal, for single vision against multifocal.
bool TvskXDataOptionPriceGroupMatchingListe::GetSf6EinMehrEgal() const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsSf6Match() && !Items(i)->PowerRanges().GetSf6EinMehrEgal()) return false;
    return true;
}

// Collects the distinct combinations of "open for spherical/toric" and "open for
// single/multifocal" among the ranges of the material-based entries. An entry without ranges plus
// one with a range that is spherical only but open for single/multifocal give two families:
// {false, true} and {true, true}.
QList<TSf6Kindfamilie> TvskXDataOptionPriceGroupMatchingListe::GetSf6Kindfamilien() const {
    bool vorhanden[2][2] = {}; // [sph/tor open][single/multi open]
    int anzahl = 0;
    const auto merke = [&](bool aSphTorEgal, bool aEinMehrEgal) {
        // Counted before the flag is set, so a combination that occurs again does not raise the
        // count.
        if (!vorhanden[aSphTorEgal][aEinMehrEgal]) ++anzahl;
        vorhanden[aSphTorEgal][aEinMehrEgal] = true;
    };
    for (int i = 0; i < Count(); ++i) {
        const TvskXDataOptionPriceGroupMatching *m = Items(i);
        // Entries with a lens selection do not form families of their own. They still have a say
        // in the fallback below, whose two list-wide flags take them into account.
        if (!m->CanUseAsSf6Match() || m->RK7UsesLenses()) continue;
        const TvskXDataPowerRangeListe &ranges = m->PowerRanges();
        // No range means no restriction, so the entry is open in both respects.
        if (ranges.Count() == 0) merke(true, true);
        for (int r = 0; r < ranges.Count(); ++r) {
            const TvskXDataPowerRange *range = ranges.PowerRangeObjectByIndex(r);
            merke(range->SphaerischTorisch() == bstEgal, range->EinMehrstaerken() == bemEgal);
        }
    }
    // With no or one combination there is nothing to split, and one family from the list-wide
    // flags is returned. The result therefore has at least one element; for an empty list it is
    // {true, true}.
    if (anzahl < 2) return {TSf6Kindfamilie{GetSf6SpHTorEgal(), GetSf6EinMehrEgal()}};
    QList<TSf6Kindfamilie> familien;
    // The fixed order makes the result independent of the order of the entries and puts the
    // restricted families before the open ones.
    for (bool sphTorEgal : {false, true})
        for (bool einMehrEgal : {false, true})
            if (vorhanden[sphTorEgal][einMehrEgal]) familien.append(TSf6Kindfamilie{sphTorEgal, einMehrEgal});
    return familien;
}

QStringList TvskXDataOptionPriceGroupMatchingListe::GetSf6SonderPreisGlasEDVCodes(Tvsk6DataAdresse *aAdresse) const {
    QStringList codes;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsSf6Match()) codes += Items(i)->Rk7LenscodesAsArray(aAdresse);
    // Each entry's codes are already sorted and unique, but two entries can name the same lens.
    return SortedNoDup(codes);
}

void TvskXDataOptionPriceGroupMatchingListe::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // Set before the base class handles the element, so it does not depend on what becomes of that
    // element.
    fXmlScanlineUsed = true;
    TVskxObjectList::XmlStartElement(aReader, aElement);
}

// Builds the RK7 matching for one SF6 combination, with a name made from its parts. For toric and
// single vision it gets one power range with cylinder 0.25 to 99 and addition 0 to 0, and the name
// ends in "/Tor/Einst".
TvskXDataOptionPriceGroupMatching *TvskXDataOptionPriceGroupMatchingListe::AddMatching(Tvsk6Material aMaterial,
                                                                                      Tvsk6BeschichtungSphTor aSphTor,
                                                                                      Tvsk6BeschichtungEinMehr aEinMehr) {
    TvskXDataOptionPriceGroupMatching *matching = AddMatching();
    QString name = Tvsk6MaterialHelper::NameStringFromType(aMaterial);
    Tvsk6MaterialSet material;
    material.Include(aMaterial);
    // SetMaterial drops the "any" value, so for emegal the material set ends up empty while the
    // name is still taken from emegal.
    matching->SetMaterial(material);
    // When both are open no range is added, because a matching without ranges counts as open in
    // both respects.
    if (aSphTor != bstEgal || aEinMehr != bemEgal) {
        // Both limits go into the same range, so that they describe one combination and not two
        // alternatives.
        TvskXDataPowerRange *range = matching->PowerRanges().AddPowerRange();
        if (aSphTor == bstSphaerisch) {
            name += QStringLiteral("/Sph");
            range->SetUseCylinder(true);
            // Cylinder 0 to 0 stands for spherical, 0.25 to 99 for toric; the addition below
            // separates single vision from multifocal with the same numbers.
            range->SetCylinder(0, 0);
        } else if (aSphTor == bstTorisch) {
            name += QStringLiteral("/Tor");
            range->SetUseCylinder(true);
            range->SetCylinder(0.25, 99);
        }
        if (aEinMehr == bemEinstaerken) {
            name += QStringLiteral("/Einst");
            range->SetUseAddition(true);
            range->SetAddition(0, 0);
        } else if (aEinMehr == bemMehrstaerken) {
            name += QStringLiteral("/Mehrst");
            range->SetUseAddition(true);
            range->SetAddition(0.25, 99);
        }
    }
    matching->SetBezeichnung(name);
    return matching;
}

QString TvskXDataOptionPriceGroupMatchingListe::MatchingNameByGuid(const QString &aGuid) const {
    const TvskXDataOptionPriceGroupMatching *matching = MatchingObjectByGuid(aGuid);
    // An unknown GUID gives an empty name, not an error.
    return matching ? matching->Bezeichnung() : QString();
}

QString TvskXDataOptionPriceGroupMatchingListe::MatchingGuidByName(const QString &aName) const {
    const TvskXDataOptionPriceGroupMatching *matching = MatchingObjectByName(aName);
    return matching ? matching->MatchingGuid() : QString();
}

void TvskXDataOptionPriceGroupMatchingListe::MatchingNamesToStrings(QStringList &aStrings) const {
    QStringList namen;
    for (int i = 0; i < Count(); ++i) namen.append(Items(i)->Bezeichnung());
    // Replaces what aStrings held before; a name used by several entries appears once.
    aStrings = SortedNoDup(namen);
}

// Finds the entry that applies to SF6 data in two passes. A lens hit wins over any material hit,
// wherever it stands in the list, and ignores the other arguments: if entry 2 contains the lens
// and entry 0 fits material and powers, entry 2 is returned. Within a pass the first entry wins,
// so list order matters.
TvskXDataOptionPriceGroupMatching *TvskXDataOptionPriceGroupMatchingListe::OptimalRk7MatchingObjectForSf6Data(
    Tvsk6BeschichtungSphTor aSphTor, Tvsk6BeschichtungEinMehr aEinMehr, const QString &aSonderPreisGlasEDV,
    Tvsk6Material aMaterial) const {
    if (!aSonderPreisGlasEDV.isEmpty())
        for (int i = 0; i < Count(); ++i)
            if (Items(i)->CanUseAsSf6Match() && Items(i)->ContainsLensCode(aSonderPreisGlasEDV)) return Items(i);
    // Also reached when a lens was given but no entry contains it. All three criteria must then
    // fit the same entry. Lens-based entries take part too, through the materials of their lenses.
    for (int i = 0; i < Count(); ++i) {
        const TvskXDataOptionPriceGroupMatching *m = Items(i);
        // The cheap test stands first, because Sf6Material may walk the whole lens list to resolve
        // groups.
        if (m->CanUseAsSf6Match() && m->Sf6Material().Contains(aMaterial) &&
            m->PowerRanges().Sf6SphaerischTorisch().Contains(aSphTor) &&
            m->PowerRanges().Sf6EinMehrstaerken().Contains(aEinMehr))
            return Items(i);
    }
    return nullptr;
}

QString TvskXDataOptionPriceGroupMatchingListe::OptimalRk7MatchingGuidForSf6Data(Tvsk6BeschichtungSphTor aSphTor,
                                                                                 Tvsk6BeschichtungEinMehr aEinMehr,
                                                                                 const QString &aSonderPreisGlasEDV,
                                                                                 Tvsk6Material aMaterial) const {
    const TvskXDataOptionPriceGroupMatching *m =
        OptimalRk7MatchingObjectForSf6Data(aSphTor, aEinMehr, aSonderPreisGlasEDV, aMaterial);
    // An empty string means that no entry fits.
    return m ? m->MatchingGuid() : QString();
}

// ---------------------------------------------------------------- codes and names

void TvskXDataOptionPriceGroupMatching::SetLenscodesAsArray(const QStringList &aCodes) {
    // The old codes are gone even if none of the new ones is accepted.
    fLenscodes->Clear();
    for (const QString &code : aCodes) AddLensCode(code);
}

// Takes only codes of lenses in the catalogue, so the lenses have to be present first, and without
// a root nothing is added. Loading from XML bypasses this test and fills fLenscodes directly.
void TvskXDataOptionPriceGroupMatching::AddLensCode(const QString &aCode) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (root && root->Glasliste().GlasObjectByEdvCode(aCode, 1)) fLenscodes->Add(aCode);
}

// Option codes are checked against the coatings of the catalogue in the same way; codes not found
// there are dropped silently.
void TvskXDataOptionPriceGroupMatching::SetOptioncodesAsArray(const QStringList &aCodes) {
    fOptioncodes->Clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    for (const QString &code : aCodes)
        if (root && root->Beschichtungsliste().BeschichtungsObjectByEdvCode(code, 1)) fOptioncodes->Add(code);
}

QStringList TvskXDataOptionPriceGroupMatching::MaterialAsStringArray() const {
    QStringList namen;
    for (Tvsk6Material m : fMaterial.Members()) namen.append(vsk6MaterialNameFromTyp(m));
    return namen;
}

bool TvskXDataOptionPriceGroupMatching::IsValidNewBezeichnung(const QString &aName) const {
    if (aName.isEmpty()) return false;
    // Has to come before the search in the list, which would find this object itself and report
    // the unchanged name as taken. It also lets the unchanged name pass without a parent list.
    if (aName == fBezeichnung) return true;
    const TvskXDataOptionPriceGroupMatchingListe *liste = ParentOptionPriceGroupMatchingListe();
    if (!liste)
        RaiseJxError(QStringLiteral("TvskXDataOptionPriceGroupMatching.IsValidNewBezeichnung"),
                     QStringLiteral("Parent <> TvskXDataOptionPriceGroupMatchingListe"));
    return liste->MatchingObjectByName(aName) == nullptr;
}

QString TvskXDataOptionPriceGroupMatching::MaterialKurzInfo() const {
    QString info = MaterialAsStringArray().join(QStringLiteral("; "));
    if (fMaterialPropertyIds->Count() > 0)
        info += QStringLiteral(" - ") + QString::number(fMaterialPropertyIds->Count()) +
                QStringLiteral(" Materialeigenschaften");
    return info;
}

// Counts the stored entries without resolving them: 2 groups and 5 codes give "2 Glasgruppen - 5
// Gläser". Empty when no lenses are selected.
QString TvskXDataOptionPriceGroupMatching::LensKurzInfo() const {
    QStringList teile;
    if (fLensGroupIds->Count() > 0) teile.append(QString::number(fLensGroupIds->Count()) + QStringLiteral(" Glasgruppen"));
    if (fLenscodes->Count() > 0) teile.append(QString::number(fLenscodes->Count()) + QStringLiteral(" Gläser"));
    return teile.join(QStringLiteral(" - "));
}

// Derives a name from the selection. With lenses it is their number after groups are expanded and
// the address filter is applied, so the address can change it; otherwise it names the materials.
// Empty when neither yields anything, for which GetAsB2BCatalogOptionPriceSet has its fallbacks.
QString TvskXDataOptionPriceGroupMatching::BezeichnungFromData(Tvsk6DataAdresse *aAdresse) const {
    if (RK7UsesLenses()) return QString::number(Rk7LenscodesAsArray(aAdresse).size()) + QStringLiteral(" GläserX");
    const Tvsk6MaterialSet material = Sf6Material();
    // Tests for containment, so further materials in the set do not prevent the collective name.
    if (material.Contains(emSilikat) && material.Contains(emKunststoff) && material.Contains(emPolycarbonat) &&
        material.Contains(emTrivex))
        return QStringLiteral("Alle Materialien");
    QStringList namen;
    for (Tvsk6Material m : material.Members()) namen.append(vsk6MaterialNameFromTyp(m));
    return namen.join(QLatin1Char(';'));
}

// Keeps only ids known to the catalogue; without a root the selection ends up empty. aIds must not
// be the matching's own id list, which is emptied before aIds is read.
void TvskXDataOptionPriceGroupMatching::SetMaterialPropertyIdsAsArray(const QList<int> &aIds) {
    fMaterialPropertyIds->IdList().clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    for (int id : aIds)
        if (root->MaterialEigenschaftliste().MaterialEigenschaftObjectById(id)) fMaterialPropertyIds->IdList().append(id);
}

// Follows the same rules as SetMaterialPropertyIdsAsArray, checked against the lens groups.
void TvskXDataOptionPriceGroupMatching::SetLensGroupIdsAsArray(const QList<int> &aIds) {
    fLensGroupIds->IdList().clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    for (int id : aIds)
        if (root->LensGroupList().LensGroupObjectById(id)) fLensGroupIds->IdList().append(id);
}

QStringList TvskXDataOptionPriceGroupMatching::MaterialPropertyNamesAsArray() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->MaterialEigenschaftliste().MaterialEigenschaftNamesByIds(fMaterialPropertyIds->IdList())
                : QStringList();
}

void TvskXDataOptionPriceGroupMatching::SetMaterialPropertyNamesAsArray(const QStringList &aNames) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Without a root an empty list is passed on, which clears the selection.
    SetMaterialPropertyIdsAsArray(root ? root->MaterialEigenschaftliste().MaterialEigenschaftIdsByNames(aNames)
                                       : QList<int>());
}

QStringList TvskXDataOptionPriceGroupMatching::LensGroupNamesAsArray(int aIndex, TBezeichnungLangKurz aLangKurz) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->LensGroupList().LensGroupNamesByIds(fLensGroupIds->IdList(), aIndex, aLangKurz)
                : QStringList();
}

void TvskXDataOptionPriceGroupMatching::SetLensGroupNamesAsArray(const QStringList &aNames, int aIndex,
                                                                 TBezeichnungLangKurz aLangKurz) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    SetLensGroupIdsAsArray(root ? root->LensGroupList().LensGroupIdsByNames(aNames, aIndex, aLangKurz) : QList<int>());
}

// ---------------------------------------------------------------- RK7 option price set

TB2BCatalogOptionPriceSet TvskXDataOptionPriceGroupMatching::GetAsB2BCatalogOptionPriceSet(
    Tvsk6DataAdresse *aAdresse, const QList<int> &aPriceIds) const {
    TB2BCatalogOptionPriceSet set;
    Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    QString name = BezeichnungFromData(aAdresse);
    // The name falls back from the selection to the coating's long name and then to a fixed text,
    // so the price set is not left without one.
    if (name.isEmpty() && besch) name = besch->GetBezeichnung(1, blkLang);
    if (name.isEmpty()) name = QStringLiteral("Unknown Data");
    set.PriceSetName.SetValue(name);
    // At most one of the two selections is filled, as RK7UsesMaterialPropertyIds is false when
    // lenses are used. If both stay empty, SetasB2BCatalogOptionPriceSet reads that as all
    // materials.
    if (RK7UsesLenses()) set.matching.lensCodes.SetAsStringArray(Rk7LenscodesAsArray(aAdresse));
    if (RK7UsesMaterialPropertyIds()) set.matching.materialPropertyIds.SetAsIntegerArray(Rk7MaterialPropertyIdsAsArray());
    set.matching.optionCodes.SetAsStringArray(OptioncodesAsArray());
    for (int i = 0; i < fPowerRanges->Count(); ++i)
        set.matching.powerRanges.Add(fPowerRanges->Items(i)->asB2BCatalogPowerRange());
    // Each requested price id gets an entry, with 0 when there is no parent coating. The look-up
    // uses the same key as the import: GUID, default SF6 properties and price id.
    for (int id : aPriceIds) {
        const double wert = besch ? besch->BeschichtungsPreisListe().GetBeschichtungspreisValue(
                                        MatchingGuid(), TvskxBeschichtungsPreisSf6Prop(), id, false)
                                  : 0;
        set.prices.SetPriceValue(id, wert);
    }
    return set;
}

void TvskXDataOptionPriceGroupMatching::SetasB2BCatalogOptionPriceSet(const TB2BCatalogOptionPriceSet &aSet) {
    static const QString where = QStringLiteral("TvskXDataOptionPriceGroupMatching.SetasB2BCatalogOptionPriceSet");
    Tvsk6DataBeschichtung *lParentBeschichtung = ParentBeschichtung();
    // Checked before ClearData, so that a missing coating does not cost the matching its present
    // data.
    CheckNotNil(lParentBeschichtung, where, QStringLiteral("lParentBeschichtung"));
    // Keeps the GUID or creates one, so the prices further down are written under the key this
    // matching already had.
    ClearData(false);
    // Only the first selection present is taken: with 2 lens codes and 3 property ids the ids are
    // ignored. If neither is given the matching is set to all materials of the property list, the
    // counterpart of an export that left both empty.
    if (aSet.matching.lensCodes.Count() > 0)
        SetLenscodesAsArray(aSet.matching.lensCodes.GetAsStringArray());
    else if (aSet.matching.materialPropertyIds.Count() > 0)
        SetMaterialPropertyIdsAsArray(aSet.matching.materialPropertyIds.GetAsIntegerArray());
    else if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        SetMaterial(root->MaterialEigenschaftliste().AllMaterialInList());
    SetOptioncodesAsArray(aSet.matching.optionCodes.GetAsStringArray());
    for (const TB2BCatalogPowerRange &range : aSet.matching.powerRanges.fdata)
        fPowerRanges->AddPowerRange()->SetasB2BCatalogPowerRange(range);
    // Writes only the price ids contained in aSet; other prices of the coating are not touched by
    // this loop.
    for (const TB2BCatalogPricesItemRec &price : aSet.prices.fdata) {
        Tvsk6DataBeschichtungspreis *lBeschichtungspreis = lParentBeschichtung->BeschichtungsPreisListe().GetBeschichtungspreis(
            MatchingGuid(), TvskxBeschichtungsPreisSf6Prop(), price.AttribPriceFieldId, true);
        CheckNotNil(lBeschichtungspreis, where, QStringLiteral("lBeschichtungspreis"));
        lBeschichtungspreis->SetPreis(price.Value);
    }
    // Has to be last, because the name is derived from the selection set above. The name carried
    // by aSet is not used.
    fBezeichnung = BezeichnungFromData(nullptr);
}

// ---------------------------------------------------------------- catalogue look-ups the matchings use

void AddAndIgnoreDuplicate(TvskxDataMaterialEigenschaftSimpleList &aList, TvskxDataMaterialEigenschaft *aItem) {
    // Compares pointers, so two objects with the same id would both be kept. Null is skipped,
    // which lets AsIdArray read the items without a test.
    if (aItem && std::find(aList.begin(), aList.end(), aItem) == aList.end()) aList.push_back(aItem);
}

void AddAndIgnoreDuplicate(TvskxDataMaterialEigenschaftSimpleList &aList,
                           const TvskxDataMaterialEigenschaftArray &aItems) {
    for (TvskxDataMaterialEigenschaft *item : aItems) AddAndIgnoreDuplicate(aList, item);
}

QList<int> AsIdArray(const TvskxDataMaterialEigenschaftSimpleList &aList) {
    QList<int> ids;
    for (const TvskxDataMaterialEigenschaft *item : aList) ids.append(item->Id());
    return ids;
}

QStringList TvskxDataMaterialEigenschaftliste::MaterialEigenschaftNamesByIds(const QList<int> &aIds) const {
    QStringList names;
    for (const TvskxDataMaterialEigenschaft *item : MaterialEigenschaftObjectArrayByIds(aIds))
        names.append(item->Bezeichnung());
    return names;
}

// Replaces the content of aList; the result follows the order of the property list.
void TvskxDataMaterialEigenschaftliste::MaterialEigenschaftObjectsByMaterialSet(
    const Tvsk6MaterialSet &aMaterialSet, TvskxDataMaterialEigenschaftSimpleList &aList) const {
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (aMaterialSet.Contains(Items(i)->Material())) aList.push_back(Items(i));
}

Tvsk6MaterialSet TvskxDataMaterialEigenschaftliste::UsedMaterialByIds(const QList<int> &aIds) const {
    Tvsk6MaterialSet set;
    for (const TvskxDataMaterialEigenschaft *item : MaterialEigenschaftObjectArrayByIds(aIds))
        set.Include(item->Material());
    return set;
}

// Walks the groups and not the names, so the ids come in list order. A name shared by two groups
// gives both ids, and an unknown name gives none.
QList<int> TvskxDataLensGroupList::LensGroupIdsByNames(const QStringList &aNames, int aIndex,
                                                       TBezeichnungLangKurz aLangKurz) const {
    QList<int> ids;
    for (int i = 0; i < Count(); ++i)
        if (ContainsTextAscii(aNames, Items(i)->GetBezeichnung(aIndex, aLangKurz))) ids.append(Items(i)->Id());
    return ids;
}

QStringList TvskxDataLensGroupList::LensGroupNamesByIds(const QList<int> &aIds, int aIndex,
                                                        TBezeichnungLangKurz aLangKurz) const {
    QStringList names;
    for (const TvskxDataLensGroup *group : LensGroupObjectsByIdAsArray(aIds))
        names.append(group->GetBezeichnung(aIndex, aLangKurz));
    return names;
}

QString TvskxDataLensGroupList::LensGroupNameById(int aId, int aIndex, TBezeichnungLangKurz aLangKurz) const {
    const TvskxDataLensGroup *group = ObjectById(aId);
    return group ? group->GetBezeichnung(aIndex, aLangKurz) : QString();
}

// Appends in source order what is not there yet. An item that occurs twice in aSource is also
// added once, since the search covers what was just appended.
void AddItems(Tvsk6DataBeschichtungSimpleList &aList, const Tvsk6DataBeschichtungSimpleList &aSource) {
    for (Tvsk6DataBeschichtung *besch : aSource)
        if (std::find(aList.begin(), aList.end(), besch) == aList.end()) aList.push_back(besch);
}

// Follows the order of aCodes and skips codes without a lens. Unlike AddItems it does not remove
// duplicates, so a repeated code gives the lens twice.
void Tvsk6DataGlasliste::GlasObjectToListByGlasCodes(Tvsk6DataGlasSimpleList &aList, const QStringList &aCodes,
                                                     int aBezeichnungsNr) const {
    aList.clear();
    for (const QString &code : aCodes)
        if (Tvsk6DataGlas *glas = GlasObjectByEdvCode(code, aBezeichnungsNr)) aList.push_back(glas);
}

void Tvsk6DataBeschichtungsliste::BeschichtungsObjectToListFromOptionCodes(Tvsk6DataBeschichtungSimpleList &aList,
                                                                           const QStringList &aCodes) const {
    aList.clear();
    for (const QString &code : aCodes)
        if (Tvsk6DataBeschichtung *besch = BeschichtungsObjectByEdvCode(code, 1)) aList.push_back(besch);
}

// ---------------------------------------------------------------- the coating's RK7 option groups

void Tvsk6DataBeschichtung::OptionGroupsToList(std::vector<TvskxDataOptionGroup *> &aList) const {
    // The result is replaced, not extended. It follows the order of the catalogue's group list,
    // and stored ids without a group there are left out.
    aList.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const TvskxDataOptionGroupList &groups = root->OptionGroupList();
    for (int i = 0; i < groups.Count(); ++i)
        if (ContainsOptionGroupId(groups.Items(i)->Id())) aList.push_back(groups.Items(i));
}

// Null is accepted, so AddOptionGroupByName can pass its look-up result on unchecked;
// DeleteOptionGroup does the same.
void Tvsk6DataBeschichtung::AddOptionGroup(const TvskxDataOptionGroup *aOptionGroup) {
    if (aOptionGroup) AddOptionGroupId(aOptionGroup->Id());
}

void Tvsk6DataBeschichtung::DeleteOptionGroup(const TvskxDataOptionGroup *aOptionGroup) {
    if (aOptionGroup) DeleteOptionGroupId(aOptionGroup->Id());
}

void Tvsk6DataBeschichtung::OptionGroupNamesToStrings(QStringList &aStrings, int aIndex,
                                                      TBezeichnungLangKurz aLangKurz) const {
    std::vector<TvskxDataOptionGroup *> groups;
    OptionGroupsToList(groups);
    // Appends to aStrings without clearing it, unlike MatchingNamesToStrings. Callers that want
    // only these names pass an empty list.
    for (const TvskxDataOptionGroup *group : groups) aStrings.append(group->GetBezeichnung(aIndex, aLangKurz));
}

// Names sorted and without duplicates, one to a line. With aMitLeerstring, the groups B, A, B give
// an empty line, then A and B.
QString Tvsk6DataBeschichtung::OptionGroupNamesAsString(int aIndex, TBezeichnungLangKurz aLangKurz,
                                                        bool aMitLeerstring) const {
    QStringList names;
    OptionGroupNamesToStrings(names, aIndex, aLangKurz);
    names = SortedNoDup(names);
    // An empty name sorts to the front, so looking at the first entry is enough to avoid a second
    // empty one.
    if (aMitLeerstring && (names.isEmpty() || !names.front().isEmpty())) names.prepend(QString());
    return LinesToText(names);
}

void Tvsk6DataBeschichtung::AddOptionGroupByName(const QString &aName, int aIndex, TBezeichnungLangKurz aLangKurz) {
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        AddOptionGroup(root->OptionGroupList().OptionGroupObjectByName(aName, aIndex, aLangKurz));
}

void Tvsk6DataBeschichtung::DeleteOptionGroupByName(const QString &aName, int aIndex, TBezeichnungLangKurz aLangKurz) {
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        DeleteOptionGroup(root->OptionGroupList().OptionGroupObjectByName(aName, aIndex, aLangKurz));
}

void Tvsk6DataBeschichtung::AddOptionGroupByName(const QStringList &aNames, int aIndex, TBezeichnungLangKurz aLangKurz) {
    for (const QString &name : aNames) AddOptionGroupByName(name, aIndex, aLangKurz);
}

void Tvsk6DataBeschichtung::DeleteOptionGroupByName(const QStringList &aNames, int aIndex,
                                                    TBezeichnungLangKurz aLangKurz) {
    // Each name is looked up by itself, so one that is not found does not stop the others.
    for (const QString &name : aNames) DeleteOptionGroupByName(name, aIndex, aLangKurz);
}
