/*
 * Decides which lenses meet a set of criteria and turns the matches into sorted lists or display
 * texts. A filter record starts in its cleared state, and a factory or caller then narrows single
 * fields. Each lens tests itself against the record, and all criteria must hold together. The lens
 * list walks its items in order, collects pointers to those that pass and sorts them as the record
 * asks. The text methods build on that same pass, so pickers and arrays follow the same rules.
 */
#include "catalogue/model/glasfilter.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/rk7groups.h"

#include "foundation/convert.h"
#include "foundation/stringlist.h"

#include "catalogue/model/vskxstrings.h"

#include <QScopeGuard>

#include <algorithm>

// ---------------------------------------------------------------- the record

void Tvsk6DataGlasFilterRec::Clear() {
    // The constructor calls this too, so every factory below begins with these values and changes
    // only the fields it names.
    Rk7EinMehrstaerken.clear();
    Rk7Material.clear();
    OhneRk7LensGroup = false;
    Rk7LensGroups.clear();
    BrechungsIndex = 0;
    Lieferdatum = 0;
    LagerglasFilter = lgfAlleGlaeser;
    OhneGlasEDV.clear();
    Sortierung = soNoSort;
    Suchbegriff.clear();
    UseSpaceSeparatedFilterstring = true;
    QuickIndex = TvskxQuickIndexSet();
    SucheInBezeichnungNr = TBezeichnungsNrSet();
    SucheInGlasCodeNr = TBezeichnungsNrSet();
    Sf6EinMehrstaerken = Tvsk6EinmehrstaerkenSet::All();
    Sf6Material = Tvsk6MaterialSet::All();
    // Must follow the assignment of All(), which would put emegal back. A default filter therefore
    // rejects lenses of that material.
    Sf6Material.Exclude(emegal);
    for (int nr = 1; nr <= 10; ++nr) {
        SucheInBezeichnungNr.Include(nr);
        SucheInGlasCodeNr.Include(nr);
    }
}

// The given sets replace the defaults entirely, so emegal is admitted if the caller's set contains
// it.
Tvsk6DataGlasFilterRec Tvsk6DataGlasFilterRec::create(const Tvsk6EinmehrstaerkenSet &aSf6EinMehrstaerken,
                                                      const Tvsk6MaterialSet &aSf6Material) {
    Tvsk6DataGlasFilterRec filter;
    filter.Sf6EinMehrstaerken = aSf6EinMehrstaerken;
    filter.Sf6Material = aSf6Material;
    return filter;
}

// Sf6Material keeps its default and is tested as well, so a listed property whose material is
// emegal still finds no lens.
Tvsk6DataGlasFilterRec Tvsk6DataGlasFilterRec::create(
    const std::vector<const TvskxDataMaterialEigenschaft *> &aRk7Material) {
    Tvsk6DataGlasFilterRec filter;
    filter.Rk7Material = aRk7Material;
    return filter;
}

// Relies on OhneRk7LensGroup staying false; if it were true, the groups stored here would be
// ignored.
Tvsk6DataGlasFilterRec Tvsk6DataGlasFilterRec::create(const std::vector<const TvskxDataLensGroup *> &aRk7LensGroups) {
    Tvsk6DataGlasFilterRec filter;
    filter.Rk7LensGroups = aRk7LensGroups;
    return filter;
}

// Material comes before focal kind here, the reverse of the two-argument overload.
Tvsk6DataGlasFilterRec Tvsk6DataGlasFilterRec::create(const Tvsk6MaterialSet &aMaterial,
                                                      const Tvsk6EinmehrstaerkenSet &aEinMehrstaerken,
                                                      double aBrechungsIndex, const QString &aFilterstring,
                                                      const TVsk6SuchFilteroptionenBezeichnungCode &aSuchFilteroptionen,
                                                      bool aUseSpaceSeparatedFilterstring) {
    Tvsk6DataGlasFilterRec filter;
    filter.Sf6Material = aMaterial;
    filter.Sf6EinMehrstaerken = aEinMehrstaerken;
    filter.BrechungsIndex = aBrechungsIndex;
    filter.Suchbegriff = aFilterstring;
    // Replaces the default numbers 1 to 10, so only the fields switched on by the caller remain in
    // the search sets.
    filter.SetFromaSuchFilteroptionen(aSuchFilteroptionen);
    filter.UseSpaceSeparatedFilterstring = aUseSpaceSeparatedFilterstring;
    return filter;
}

// With only Bezeichnung2 and EdvCode1 on, the sets become {2} and {1}. Numbers 4 to 10 are out of
// the search after this call.
void Tvsk6DataGlasFilterRec::SetFromaSuchFilteroptionen(const TVsk6SuchFilteroptionenBezeichnungCode &aSuchFilteroptionen) {
    SucheInBezeichnungNr = TBezeichnungsNrSet();
    SucheInGlasCodeNr = TBezeichnungsNrSet();
    if (aSuchFilteroptionen.Bezeichnung1) SucheInBezeichnungNr.Include(1);
    if (aSuchFilteroptionen.Bezeichnung2) SucheInBezeichnungNr.Include(2);
    if (aSuchFilteroptionen.Bezeichnung3) SucheInBezeichnungNr.Include(3);
    if (aSuchFilteroptionen.EdvCode1) SucheInGlasCodeNr.Include(1);
}

// A lens without a material property arrives as null, which passes an empty list but fails a list
// of real properties.
bool Tvsk6DataGlasFilterRec::ContainsRk7Material(const TvskxDataMaterialEigenschaft *aMaterial) const {
    return Rk7Material.empty() || std::ranges::find(Rk7Material, aMaterial) != Rk7Material.end();
}

bool Tvsk6DataGlasFilterRec::ContainsRk7EinMehrstaerken(const TvskxDataFocalGroup *aEinMehrstaerken) const {
    return Rk7EinMehrstaerken.empty() ||
           std::ranges::find(Rk7EinMehrstaerken, aEinMehrstaerken) != Rk7EinMehrstaerken.end();
}

// A lens in no group fails as soon as the filter names one, because any_of over an empty range is
// false.
bool Tvsk6DataGlasFilterRec::ContainsRk7LensGroup(const std::vector<TvskxDataLensGroup *> &aLensgroups) const {
    if (Rk7LensGroups.empty()) return true;
    return std::ranges::any_of(aLensgroups, [&](const TvskxDataLensGroup *g) {
        return std::ranges::find(Rk7LensGroups, g) != Rk7LensGroups.end();
    });
}

// ---------------------------------------------------------------- the lens

bool Tvsk6DataGlas::GlasFilterIsValid(const Tvsk6DataGlasFilterRec &aGlasFilter) const {
    if (!aGlasFilter.QuickIndex.IsEmpty() && !vsk6QuickIndexSetMatch(aGlasFilter.QuickIndex, fQuickIndex)) return false;
    const TvskxDataFocalGroup *focalGroup = FocalGroupOrNil();
    const TvskxDataMaterialEigenschaft *material = MaterialEigenschaftOrNil();
    if (!aGlasFilter.Sf6EinMehrstaerken.Contains(focalGroup ? focalGroup->FocalType() : emEinstaerken)) return false;
    if (!aGlasFilter.Sf6Material.Contains(material ? material->Material() : emSilikat)) return false;
    if (!aGlasFilter.ContainsRk7Material(material)) return false;
    if (!aGlasFilter.ContainsRk7EinMehrstaerken(focalGroup)) return false;
    const std::vector<TvskxDataLensGroup *> lensGroups = LensGroupsAsArray();
    // OhneRk7LensGroup takes precedence: when set, only lenses without groups pass and
    // Rk7LensGroups is not consulted.
    if (aGlasFilter.OhneRk7LensGroup ? !lensGroups.empty() : !aGlasFilter.ContainsRk7LensGroup(lensGroups)) return false;
    if (!IsBrechnungsIndexOrValueIsZero(aGlasFilter.BrechungsIndex)) return false;
    if (!Lieferbar(aGlasFilter.Lieferdatum)) return false;
    if (!LagerglasFilterisValid(aGlasFilter.LagerglasFilter)) return false;
    if (!aGlasFilter.OhneGlasEDV.isEmpty() && ContainsTextAscii(aGlasFilter.OhneGlasEDV, GetEDVCode(1))) return false;
    // The text search comes last and needs one hit only, either in a long or short designation or
    // in a code, each limited to its own number set.
    if (aGlasFilter.Suchbegriff.isEmpty()) return true;
    return BezeichnungContainsSearchtext(aGlasFilter.Suchbegriff, aGlasFilter.UseSpaceSeparatedFilterstring,
                                         aGlasFilter.SucheInBezeichnungNr, TBezeichnungLangKurzSet{blkLang, blkKurz}) ||
           GlasCodeContainsSearchtext(aGlasFilter.Suchbegriff, aGlasFilter.UseSpaceSeparatedFilterstring,
                                      aGlasFilter.SucheInGlasCodeNr);
}

bool Tvsk6DataGlas::LagerglasFilterisValid(TVsk6LagerglasFilter aLagerglasFilter) const {
    switch (aLagerglasFilter) {
    case lgfNurLagerGlaeser: return IsLagerGlas();
    case lgfKeineLagerGlaeser: return !IsLagerGlas();
    case lgfAlleGlaeser: break;
    }
    // Reached for lgfAlleGlaeser, and also for a value outside the enumeration, so both admit the
    // lens.
    return true;
}

bool Tvsk6DataGlas::BezeichnungContainsSearchtext(const QString &aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                                  const TBezeichnungsNrSet &aIndexToSearch,
                                                  const TBezeichnungLangKurzSet &aLangKurz) const {
    return aSearchtext.isEmpty() ||
           fBezeichnung.ContainsSearchText(aSearchtext, aUseSpaceSeparatedSearchtext, aIndexToSearch, aLangKurz);
}

bool Tvsk6DataGlas::GlasCodeContainsSearchtext(const QString &aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                               const TBezeichnungsNrSet &aIndexToSearch) const {
    return aSearchtext.isEmpty() || fEDVCode.ContainsSearchText(aSearchtext, aUseSpaceSeparatedSearchtext, aIndexToSearch);
}

// Without a root object the ids cannot be resolved, and the lens then looks groupless to the
// filter.
std::vector<TvskxDataLensGroup *> Tvsk6DataGlas::LensGroupsAsArray() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return {};
    return root->LensGroupList().LensGroupObjectsByIdAsArray(fLensGroupIds->IdList());
}

// Compares ids, not pointers as the filter record does, so a different object with the same id
// matches. Null entries are skipped, and an empty list yields false where the filter would admit
// everything.
bool Tvsk6DataGlas::ContainsMaterial(const std::vector<const TvskxDataMaterialEigenschaft *> &aMaterial) const {
    const TvskxDataMaterialEigenschaft *own = MaterialEigenschaftOrNil();
    return own && std::ranges::any_of(aMaterial, [&](const TvskxDataMaterialEigenschaft *m) {
               return m && m->Id() == own->Id();
           });
}

// Works from the stored group id without fetching the group object; an empty list yields false
// here too.
bool Tvsk6DataGlas::ContainsEinMehrStaerken(const std::vector<const TvskxDataFocalGroup *> &aEinMehrstaerken) const {
    return std::ranges::any_of(aEinMehrstaerken, [&](const TvskxDataFocalGroup *g) { return g && g->Id() == fFocalGroupId; });
}

// ---------------------------------------------------------------- sorting and lists

void SortBy(Tvsk6DataGlasSimpleList &aList, Tvsk6DataGlasListeSortOption aSortOption) {
    // The sorts are stable: lenses with equal keys keep the order in which they were collected.
    switch (aSortOption) {
    case soNoSort: return;
    case soSortByGlasCode:
        std::ranges::stable_sort(aList, [](const Tvsk6DataGlas *a, const Tvsk6DataGlas *b) {
            return CompareTextAscii(a->GetEDVCode(1), b->GetEDVCode(1)) < 0;
        });
        return;
    case soSortByBezeichnung:
        std::ranges::stable_sort(aList, [](const Tvsk6DataGlas *a, const Tvsk6DataGlas *b) {
            return CompareTextAscii(a->GetBezeichnung(1, blkLang), b->GetBezeichnung(1, blkLang)) < 0;
        });
        return;
    case soSortByCustomSortOrder:
        // Sorts ascending, with the member function serving as the projection that supplies the
        // key.
        std::ranges::stable_sort(aList, {}, &Tvsk6DataGlas::CustomSortOrderId);
        return;
    }
}

// Earlier contents of aList are dropped. With soNoSort the result keeps the order of this list.
void Tvsk6DataGlasliste::GlasObjectToList(Tvsk6DataGlasSimpleList &aList, const Tvsk6DataGlasFilterRec &aFilter) const {
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GlasFilterIsValid(aFilter)) aList.push_back(Items(i));
    SortBy(aList, aFilter.Sortierung);
}

Tvsk6DataGlasSimpleList Tvsk6DataGlasliste::AsArray() const {
    Tvsk6DataGlasSimpleList list;
    GlasObjectToList(list);
    return list;
}

void Tvsk6DataGlasliste::GlasBezeichnungenToStrings(TStringList &aStrings, const Tvsk6DataGlasFilterRec &aFilter,
                                                    int aBezeichnungsIndex, TBezeichnungLangKurz aLangKurz,
                                                    bool aMitLeerstring, bool aEdvCodeTabGlasname,
                                                    bool aAddObjects) const {
    Tvsk6DataGlasSimpleList glaeser;
    GlasObjectToList(glaeser, aFilter);
    aStrings.BeginUpdate();
    // Ends the update on every way out, including an exception while the texts are built, so Begin
    // and End stay paired.
    const auto endUpdate = qScopeGuard([&] { aStrings.EndUpdate(); });
    aStrings.Clear();
    // This row carries no object and shifts the others: the first lens then stands at index 1, not
    // 0.
    if (aMitLeerstring) aStrings.Add(QString());
    for (Tvsk6DataGlas *glas : glaeser) {
        // Sorting by designation uses the long form of number 1, so texts of another number or the
        // short form may appear unordered.
        QString text = glas->GetBezeichnung(aBezeichnungsIndex, aLangKurz);
        // Code and designation share the same number: index 2 gives code 2, a tab, then
        // designation 2.
        if (aEdvCodeTabGlasname) text = glas->GetEDVCode(aBezeichnungsIndex) + QLatin1Char('\t') + text;
        aStrings.AddObject(text, aAddObjects ? glas : nullptr);
    }
}

// Goes through a TStringList and passes no objects, as a QStringList holds text alone. The
// caller's list is replaced, not extended.
void Tvsk6DataGlasliste::GlasBezeichnungenToStrings(QStringList &aStrings, const Tvsk6DataGlasFilterRec &aFilter,
                                                    int aBezeichnungsIndex, TBezeichnungLangKurz aLangKurz,
                                                    bool aMitLeerstring) const {
    TStringList strings;
    GlasBezeichnungenToStrings(strings, aFilter, aBezeichnungsIndex, aLangKurz, aMitLeerstring, false, false);
    aStrings = strings.ToStringList();
}

// Uses the cleared filter, so emegal lenses are left out and the rows are unsorted.
void Tvsk6DataGlasliste::GlasBezeichnungenToStrings(QStringList &aStrings, bool aMitLeerstring) const {
    GlasBezeichnungenToStrings(aStrings, Tvsk6DataGlasFilterRec(), 1, blkLang, aMitLeerstring);
}
