// The catalogue objects as data-access records, and the clean-up of option
// price-group matchings.

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataaccess.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/farbe.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/model/powerrange.h"
#include "catalogue/model/rk7groups.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>

namespace {

// The order here is the order of materials in the material/focal pair lists: their builders walk
// this table and skip what the catalogue does not hold. A material missing from the table would be
// left out of those lists even when the catalogue has it.
const Tvsk6Material kMaterialien[] = {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex};
// Sets the order of focal types in the focal type list and in the material/focal type pairs. As
// each type stands here once, it is listed at most once, however many focal groups share it.
const Tvsk6Einmehrstaerken kFocalTypes[] = {emEinstaerken, emEinstaerkenExtended, emBifo,
                                            emTrifo,       emGleitsicht,          emOffice};

} // namespace

// ---------------------------------------------------------------- material properties

TvskxDataAccessMaterialProperty TvskxDataMaterialEigenschaft::asDataAccessMaterialProperty() const {
    return TvskxDataAccessMaterialProperty::Create(fId, fBezeichnung, fMaterial, vsk6MaterialNameFromTyp(fMaterial),
                                                   fopticalIndex);
}

// The entries keep their list order, and whatever aResult held before is dropped. With an empty
// material set the result is empty.
void TvskxDataMaterialEigenschaftliste::asDataAccessMaterialProperties(const Tvsk6MaterialSet &aMaterialSet,
                                                                       TvskxDataAccessMaterialProperties &aResult) const {
    aResult.Clear();
    for (int i = 0; i < Count(); ++i)
        if (aMaterialSet.Contains(Items(i)->Material())) aResult.AddData(Items(i)->asDataAccessMaterialProperty());
}

void TvskxDataMaterialEigenschaftliste::asDataAccessMaterialProperties(TvskxDataAccessMaterialProperties &aResult) const {
    // Still runs through the filter, so an entry whose material lies outside kVsk6AlleMaterialien
    // is left out here too.
    asDataAccessMaterialProperties(kVsk6AlleMaterialien, aResult);
}

// ---------------------------------------------------------------- focal types and groups

TvskxDataAccessFocalType TvskxDataFocalGroupList::AsDataAccessFocalType(Tvsk6Einmehrstaerken aFocalType) const {
    return TvskxDataAccessFocalType::Create(aFocalType, vsk6EinmehrstaerkenNameFromTyp(aFocalType));
}

void TvskxDataFocalGroupList::AsDataAccessFocalTypes(TvskxDataAccessFocalTypes &aResult) const {
    aResult.Clear();
    // The set only says which types occur; the order comes from kFocalTypes, not from the order of
    // the groups.
    const Tvsk6EinmehrstaerkenSet set = AvailableFocalTypesAsSet();
    for (Tvsk6Einmehrstaerken f : kFocalTypes)
        if (set.Contains(f)) aResult.AddData(AsDataAccessFocalType(f));
}

// The name is read with index 1 and blkLang, as in the material/focal group records, so a group
// carries the same name in both lists. FocalGroupsToArrayFromNames must be given the same two
// arguments to find groups by these names.
TvskxDataAccessFocalGroup TvskxDataFocalGroup::AsDataAccessFocalGroup() const {
    return TvskxDataAccessFocalGroup::Create(fId, GetBezeichnung(1, blkLang), fFocalType);
}

void TvskxDataFocalGroupList::AsDataAccessFocalGroups(TvskxDataAccessFocalGroups &aResult) const {
    aResult.Clear();
    for (int i = 0; i < Count(); ++i) aResult.AddData(Items(i)->AsDataAccessFocalGroup());
}

// Walks the groups, not the names: the result is in list order, a name without a group is passed
// over silently, and groups that share a name are all returned. The pointers refer to the list's
// own items, so they are usable only as long as those live.
std::vector<TvskxDataFocalGroup *> TvskxDataFocalGroupList::FocalGroupsToArrayFromNames(
    const QStringList &aNames, int aIndex, TBezeichnungLangKurz aLangKurz) const {
    std::vector<TvskxDataFocalGroup *> result;
    for (int i = 0; i < Count(); ++i)
        if (aNames.contains(Items(i)->GetBezeichnung(aIndex, aLangKurz), Qt::CaseInsensitive))
            result.push_back(Items(i));
    return result;
}

// ---------------------------------------------------------------- material / focal pairs

QString TvskxMaterialFocalGroupHelper::ToName(Tvsk6Einmehrstaerken aFocalType, Tvsk6Material aMaterial,
                                              TVsk6GlastypNameReihenfolge aNamenReihenfolge) {
    const QString material = vsk6MaterialNameFromTyp(aMaterial);
    const QString focal = vsk6EinmehrstaerkenNameFromTyp(aFocalType);
    // For a material "M" and a focal type "F" the first case gives "M F", the second "F M".
    switch (aNamenReihenfolge) {
    case gtnrMaterialEinMehr: return material + QLatin1Char(' ') + focal;
    case gtnrEinMehrMaterial: return focal + QLatin1Char(' ') + material;
    }
    // Reached only by a value outside the two cases; the name is then empty, whereas the list
    // builders raise an error for such a value.
    return {};
}

TvskxDataAccessMaterialFocalType TvskxMaterialFocalGroupHelper::AsDataAccessMaterialFocalType(
    Tvsk6Einmehrstaerken aFocalType, Tvsk6Material aMaterial, TVsk6GlastypNameReihenfolge aNamenReihenfolge) {
    return TvskxDataAccessMaterialFocalType::Create(aFocalType, vsk6EinmehrstaerkenNameFromTyp(aFocalType), aMaterial,
                                                    vsk6MaterialNameFromTyp(aMaterial),
                                                    ToName(aFocalType, aMaterial, aNamenReihenfolge));
}

// Combines two independent sets: materials found in the property list and focal types found in the
// focal groups. A pair therefore does not prove that a lens with both exists; 2 materials and 3
// focal types always give 6 pairs.
void TvskxMaterialFocalGroupHelper::AsDataAccessMaterialFocalTypes(TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                                                                   TvskxDataAccessMaterialFocalTypes &aResult) const {
    aResult.Clear();
    const Tvsk6MaterialSet materialien = MaterialEigenschaftliste().AllMaterialInList();
    const Tvsk6EinmehrstaerkenSet focal = FocalGroupList().AvailableFocalTypesAsSet();
    // The outer loop decides what stays together. With materials M1, M2 and focal types F1, F2,
    // the first case lists M1/F1, M1/F2, M2/F1, M2/F2, the second M1/F1, M2/F1, M1/F2, M2/F2.
    switch (aNamenReihenfolge) {
    case gtnrMaterialEinMehr:
        for (Tvsk6Material m : kMaterialien)
            for (Tvsk6Einmehrstaerken f : kFocalTypes)
                if (materialien.Contains(m) && focal.Contains(f))
                    aResult.AddData(AsDataAccessMaterialFocalType(f, m, aNamenReihenfolge));
        return;
    case gtnrEinMehrMaterial:
        for (Tvsk6Einmehrstaerken f : kFocalTypes)
            for (Tvsk6Material m : kMaterialien)
                if (materialien.Contains(m) && focal.Contains(f))
                    aResult.AddData(AsDataAccessMaterialFocalType(f, m, aNamenReihenfolge));
        return;
    }
    // Both cases return, so only an unknown order gets here; aResult has already been emptied by
    // then.
    RaiseCaseNotHandled(QStringLiteral("TvskxMaterialFocalGroupHelper.AsDataAccessMaterialFocalTypes"),
                        QStringLiteral("aNamenReihenfolge"));
}

TvskxDataAccessMaterialFocalGroup TvskxMaterialFocalGroupHelper::AsDataAccessMaterialFocalGroup(
    const TvskxDataFocalGroup *aFocalGroup, Tvsk6Material aMaterial,
    TVsk6GlastypNameReihenfolge aNamenReihenfolge) const {
    // Must stay ahead of the record's creation, which dereferences aFocalGroup.
    CheckNotNil(aFocalGroup, QStringLiteral("TvskxMaterialFocalGroupHelper.AsDataAccessMaterialFocalGroup"),
                QStringLiteral("aFocalGroup"));
    return TvskxDataAccessMaterialFocalGroup::Create(aFocalGroup->Id(), aFocalGroup->FocalType(), aMaterial,
                                                     vsk6MaterialNameFromTyp(aMaterial),
                                                     aFocalGroup->GetBezeichnung(1, blkLang),
                                                     ToName(aFocalGroup, aMaterial, aNamenReihenfolge));
}

// Pairs groups, not focal types, with the materials present: two groups of the same focal type
// give separate entries. Groups keep their list order, materials follow kMaterialien, and the name
// order picks which of the two forms the outer loop.
void TvskxMaterialFocalGroupHelper::AsDataAccessMaterialFocalGroups(TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                                                                    TvskxDataAccessMaterialFocalGroups &aResult) const {
    aResult.Clear();
    const Tvsk6MaterialSet materialien = MaterialEigenschaftliste().AllMaterialInList();
    const TvskxDataFocalGroupList &groups = FocalGroupList();
    switch (aNamenReihenfolge) {
    case gtnrEinMehrMaterial:
        for (int i = 0; i < groups.Count(); ++i)
            for (Tvsk6Material m : kMaterialien)
                if (materialien.Contains(m))
                    aResult.AddData(AsDataAccessMaterialFocalGroup(groups.Items(i), m, aNamenReihenfolge));
        return;
    case gtnrMaterialEinMehr:
        for (Tvsk6Material m : kMaterialien)
            if (materialien.Contains(m))
                for (int i = 0; i < groups.Count(); ++i)
                    aResult.AddData(AsDataAccessMaterialFocalGroup(groups.Items(i), m, aNamenReihenfolge));
        return;
    }
    RaiseCaseNotHandled(QStringLiteral("TvskxMaterialFocalGroupHelper.DataAccessMaterialFocalGroups"),
                        QStringLiteral("aNamenReihenfolge"));
}

// ---------------------------------------------------------------- addresses

TvskxDataAccessAdress Tvsk6DataAdresse::asDataAccessAdress() const {
    // The separator becomes part of AdressName, the text shown in pick lists.
    return TvskxDataAccessAdress::Create(HerstellerNameSubName(QStringLiteral(" - ")), AdressCodeRec());
}

void Tvsk6DataAdressliste::asDataAccessAdresses(TvskxDataAccessAdresses &aResult) const {
    aResult.Clear();
    for (int i = 0; i < Count(); ++i) aResult.AddData(Items(i)->asDataAccessAdress());
}

// ---------------------------------------------------------------- options

TvskxDataAccessOption Tvsk6DataBeschichtung::asDataAccessOption() const {
    return TvskxDataAccessOption::Create(GetBezeichnung(1, blkLang), GetEDVCode(1), Entspiegelung(), Farbe(), Hart());
}

// Name and code are the colour's own, but the three category values come from the coating it
// belongs to. Without a parent coating they fall back to the "none" values.
TvskxDataAccessOption Tvsk6DataFarbe::asDataAccessOption() const {
    const Tvsk6DataBeschichtung *b = ParentBeschichtung();
    return TvskxDataAccessOption::Create(GetBezeichnung(1), GetEDVCode(1), b ? b->Entspiegelung() : etkeine,
                                         b ? b->Farbe() : faKeine, b ? b->Hart() : hasNein);
}

// A coating without colours is itself one option, filed under its group description. A coating
// with colours is no option: its own description becomes the group name and each colour an option
// in it, so "T" with 3 colours gives group "T" with 3 options. Coatings that yield the same group
// name share one group. The list must hold no null pointers.
void asDataAccessOptions(const Tvsk6DataBeschichtungSimpleList &aList, TvskxDataAccessOptions &aResult) {
    aResult.Clear();
    for (const Tvsk6DataBeschichtung *b : aList) {
        const Tvsk6DataFarbListe &farben = b->FarbListe();
        if (farben.Count() == 0) {
            aResult.AddData(b->GetGruppenBezeichnung(1), b->asDataAccessOption());
        } else {
            const QString gruppe = b->GetBezeichnung(1, blkLang);
            for (int i = 0; i < farben.Count(); ++i) aResult.AddData(gruppe, farben.Items(i)->asDataAccessOption());
        }
    }
}

// ---------------------------------------------------------------- lenses

TvskxDataAccessLens Tvsk6DataGlas::AsDataAccessLens() const {
    return TvskxDataAccessLens::Create(GetBezeichnung(1, blkLang), GetEDVCode(1), Material(), FocalGroupId());
}

// The code is compared exactly, case included, and the first match wins. A miss returns a default
// record, to be recognised by its empty LensCode; its material reads emSilikat as for a real lens.
TvskxDataAccessLens Tvsk6DataGlasliste::AsDataAccessLens(const QString &aLensCode) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GetEDVCode(1) == aLensCode) return Items(i)->AsDataAccessLens();
    return TvskxDataAccessLens();
}

namespace {

// The common part of both lens lists: filter, sort by name, convert. aKeep supplies the focal
// condition, the only point in which the two callers differ.
template <class Keep>
void CollectLenses(const Tvsk6DataGlasliste &aListe, const TvskxAdressCodeRec &aAdressCode,
                   const Tvsk6MaterialSet &aMaterialSet, double aOpticalIndex, Keep aKeep,
                   TvskxDataAccessLenses &aResult) {
    aResult.Clear();
    const Tvsk6Dataobject *root = aListe.Rootvsk6Dataobject();
    // Addresses and material properties are reached through the root, so a list without one yields
    // an empty result.
    if (!root) return;
    // An empty code leaves this null, which switches off the delivery test in the loop.
    Tvsk6DataAdresse *adresse =
        aAdressCode.IsEmpty() ? nullptr : root->Adressliste().AdresseObjectByAdressCode(aAdressCode);
    // Material and optical index are resolved once to property ids; the loop then only compares
    // each lens's property id with them.
    const QList<int> ids = root->MaterialEigenschaftliste().MaterialEigenschaftIdsByEigenschaft(aMaterialSet, aOpticalIndex);
    Tvsk6DataGlasSimpleList lenses;
    for (int i = 0; i < aListe.Count(); ++i) {
        Tvsk6DataGlas *glas = aListe.Items(i);
        if (adresse && !glas->IsLieferbarFuerAdresse(adresse)) continue;
        if (aKeep(*glas) && ids.contains(glas->MaterialEigenschaftId())) lenses.push_back(glas);
    }
    // Sorts by the same description that becomes LensName. Being stable, it leaves lenses whose
    // names compare equal in catalogue order, and as only collected pointers move, the catalogue's
    // own list stays as it was.
    std::stable_sort(lenses.begin(), lenses.end(), [](const Tvsk6DataGlas *a, const Tvsk6DataGlas *b) {
        return CompareTextAscii(a->GetBezeichnung(1, blkLang), b->GetBezeichnung(1, blkLang)) < 0;
    });
    for (const Tvsk6DataGlas *glas : lenses) aResult.AddData(glas->AsDataAccessLens());
}

} // namespace

void Tvsk6DataGlasliste::AsDataAccessLenses(const TvskxAdressCodeRec &aAdressCode, const Tvsk6MaterialSet &aMaterialSet,
                                            int aFocalgroupId, double aOpticalIndex,
                                            TvskxDataAccessLenses &aResult) const {
    // Group id 0 stands for every group; any other value must match exactly.
    CollectLenses(
        *this, aAdressCode, aMaterialSet, aOpticalIndex,
        [&](const Tvsk6DataGlas &g) { return aFocalgroupId == 0 || g.FocalGroupId() == aFocalgroupId; }, aResult);
}

void Tvsk6DataGlasliste::AsDataAccessLenses(const TvskxAdressCodeRec &aAdressCode, const Tvsk6MaterialSet &aMaterialSet,
                                            const Tvsk6EinmehrstaerkenSet &aFocalTypeSet, double aOpticalIndex,
                                            TvskxDataAccessLenses &aResult) const {
    // There is no wildcard here, unlike group id 0 in the other overload: an empty focal type set
    // gives an empty result.
    CollectLenses(
        *this, aAdressCode, aMaterialSet, aOpticalIndex,
        [&](const Tvsk6DataGlas &g) { return aFocalTypeSet.Contains(g.EinMehrstaerken()); }, aResult);
}

// ---------------------------------------------------------------- option price-group matchings

Tvsk6DataBeschichtung *TvskXDataPowerRangeListe::ParentBeschichtung() const {
    // Null when the parent is not a matching, so callers must be ready for that.
    const auto *matching = jx_cast<TvskXDataOptionPriceGroupMatching>(Parent());
    return matching ? matching->ParentBeschichtung() : nullptr;
}

void TvskXDataOptionPriceGroupMatching::DeleteNotExistingLensCodes() {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Without a root there is no lens list to check against, so the codes are left untouched.
    if (!root) return;
    const QStringList codes = fLenscodes->ToStringArray();
    QStringList kept;
    // Codes are looked up with index 1, the index the lens records use for LensCode. Order and
    // repeats of the surviving codes are kept.
    for (const QString &code : codes)
        if (root->Glasliste().GlasEdvCodeExists(code, 1)) kept.append(code);
    // Codes are only ever dropped, so comparing the counts is enough to detect a change: 5 codes
    // with 1 unknown leave 4 and are written back, while 5 of 5 skip the write.
    if (kept.size() != codes.size()) fLenscodes->SetStrings(kept);
}

// Cleans each matching in place; one that loses all its codes still stays in the list.
void TvskXDataOptionPriceGroupMatchingListe::DeleteNotExistingLensCodes() {
    for (int i = 0; i < Count(); ++i) Items(i)->DeleteNotExistingLensCodes();
}
