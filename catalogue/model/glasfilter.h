#pragma once
// The criteria by which the lens pickers and price-list items choose lenses,
// and the sorting of simple lens lists.

#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/valueroutines.h"

#include "foundation/serialdate.h"

#include <QStringList>

#include <vector>

class Tvsk6DataGlas;
class TvskxDataFocalGroup;
class TvskxDataLensGroup;
class TvskxDataMaterialEigenschaft;

enum Tvsk6DataGlasListeSortOption : quint8 {
    soNoSort,
    soSortByGlasCode,
    soSortByBezeichnung,
    soSortByCustomSortOrder
};

// Groups, material properties and focal groups compare as objects (identity).
struct Tvsk6DataGlasFilterRec {
    Tvsk6EinmehrstaerkenSet Sf6EinMehrstaerken;
    std::vector<const TvskxDataFocalGroup *> Rk7EinMehrstaerken; // empty admits all
    Tvsk6MaterialSet Sf6Material;
    std::vector<const TvskxDataMaterialEigenschaft *> Rk7Material; // empty admits all
    bool OhneRk7LensGroup = false;
    std::vector<const TvskxDataLensGroup *> Rk7LensGroups; // empty admits all
    double BrechungsIndex = 0;                              // 0 admits all
    TDateTime Lieferdatum = 0;                              // 0 admits all
    TVsk6LagerglasFilter LagerglasFilter = lgfAlleGlaeser;
    QStringList OhneGlasEDV; // excluded codes 1, case ignored
    Tvsk6DataGlasListeSortOption Sortierung = soNoSort;
    QString Suchbegriff;
    TBezeichnungsNrSet SucheInBezeichnungNr;
    TBezeichnungsNrSet SucheInGlasCodeNr;
    bool UseSpaceSeparatedFilterstring = true;
    TvskxQuickIndexSet QuickIndex; // empty admits all

    Tvsk6DataGlasFilterRec() { Clear(); }
    // Every focal kind, every material but emegal, numbers 1..10 searched, the rest empty.
    void Clear();

    static Tvsk6DataGlasFilterRec create() { return {}; }
    static Tvsk6DataGlasFilterRec create(const Tvsk6EinmehrstaerkenSet &aSf6EinMehrstaerken,
                                         const Tvsk6MaterialSet &aSf6Material);
    static Tvsk6DataGlasFilterRec create(const std::vector<const TvskxDataMaterialEigenschaft *> &aRk7Material);
    static Tvsk6DataGlasFilterRec create(const std::vector<const TvskxDataLensGroup *> &aRk7LensGroups);
    static Tvsk6DataGlasFilterRec create(const Tvsk6MaterialSet &aMaterial,
                                         const Tvsk6EinmehrstaerkenSet &aEinMehrstaerken, double aBrechungsIndex,
                                         const QString &aFilterstring,
                                         const TVsk6SuchFilteroptionenBezeichnungCode &aSuchFilteroptionen,
                                         bool aUseSpaceSeparatedFilterstring);

    // Both number sets emptied; designations 1..3 and code 1 as the switches say.
    void SetFromaSuchFilteroptionen(const TVsk6SuchFilteroptionenBezeichnungCode &aSuchFilteroptionen);
    bool ContainsRk7Material(const TvskxDataMaterialEigenschaft *aMaterial) const;
    bool ContainsRk7EinMehrstaerken(const TvskxDataFocalGroup *aEinMehrstaerken) const;
    // Empty filter, or at least one group in common.
    bool ContainsRk7LensGroup(const std::vector<TvskxDataLensGroup *> &aLensgroups) const;
};
