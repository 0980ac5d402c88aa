#pragma once
// The catalogue-wide group lists of the B2B side: material properties (a
// named material with index, Abbe number and weight; a lens points to one),
// country groups (named sets of country codes), focal groups (a named focal
// kind; a lens points to one), lens groups and option groups (free groupings
// of lenses and coatings). Each item carries a small id of its own, above 0
// and unique within its list, by which other objects refer to it; and the
// helpers that name pairs of material and focal group.

#include "catalogue/model/keyedlists.h"
#include "catalogue/model/vskxobject.h"

#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/enums.h"

#include <QList>
#include <QStringList>

#include <vector>

class Tvsk6DataGlas;
struct TB2BCatalogLensMaterialProperty;
struct TvskxDataAccessFocalGroup;
struct TvskxDataAccessFocalGroups;
struct TvskxDataAccessFocalType;
struct TvskxDataAccessFocalTypes;
struct TvskxDataAccessMaterialFocalGroup;
struct TvskxDataAccessMaterialFocalGroups;
struct TvskxDataAccessMaterialFocalType;
struct TvskxDataAccessMaterialFocalTypes;
struct TvskxDataAccessMaterialProperties;
struct TvskxDataAccessMaterialProperty;
using Tvsk6DataGlasSimpleList = std::vector<Tvsk6DataGlas *>;

// ---------------------------------------------------------------- small ids

// An item with a small id of its own within its list.
class TVskxIdObject : public TCustomVskxObject {
    JX_CLASS(TVskxIdObject, TCustomVskxObject)
public:
    int Id() const { return fId; }
    // Stores the value, then CheckId.
    void SetId(int aValue);
    // A new id when the id is 0 or less.
    void CheckId();
    // The parent list's next free id; raises the nil error naming the parent list without one.
    void CreateNewId();
    QString IdStr() const { return QString::number(fId); }

protected:
    explicit TVskxIdObject(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}
    // The parent when it is a list of the matching class.
    virtual TCustomVskxObjectList *ParentIdList() const = 0;
    // "<Class>.CreateNewId" and the parent list's name, for the nil error.
    virtual QString ParentIdListName() const = 0;

    qint32 fId = 0;
};

// Largest id (counting from 0) + 1.
int VskxNextFreeId(const TCustomVskxObjectList &aList);
// CheckId of every item in list order.
void VskxCheckIds(TCustomVskxObjectList &aList);

// A list of items with small ids.
template <class T>
class TVskxIdObjectList : public TVskxObjectList<T> {
public:
    int NextFreeId() const { return VskxNextFreeId(*this); }
    void CheckIds() { VskxCheckIds(*this); }
    // The first item with the id, nullptr when none.
    T *ObjectById(int aId) const {
        for (int i = 0; i < this->Count(); ++i)
            if (this->Items(i)->Id() == aId) return this->Items(i);
        return nullptr;
    }

protected:
    explicit TVskxIdObjectList(const TVskxCreate &aCreate) : TVskxObjectList<T>(aCreate) {}
};

// A unique name: aName itself when aExists(aName) is False, else the first
// free of aName + " (1)", " (2)", ...
template <class Exists>
QString VskxValidName(const QString &aName, Exists aExists) {
    if (!aExists(aName)) return aName;
    for (int n = 1;; ++n) {
        const QString name = aName + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
        if (!aExists(name)) return name;
    }
}

// ---------------------------------------------------------------- material properties

class TvskxDataMaterialEigenschaftliste;

class TvskxDataMaterialEigenschaft : public TVskxIdObject {
    JX_CLASS(TvskxDataMaterialEigenschaft, TVskxIdObject)
    VSKX_XML_TAGNAME("MAEI")
public:
    explicit TvskxDataMaterialEigenschaft(const TVskxCreate &aCreate) : TVskxIdObject(aCreate) {}

    const QString &Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString &aValue) { fBezeichnung = aValue; }
    Tvsk6Material Material() const { return fMaterial; }
    void SetMaterial(Tvsk6Material aValue) { fMaterial = aValue; }
    // The material's display text; the setter takes the material with that text, emSilikat when none.
    QString MaterialStr() const;
    void SetMaterialStr(const QString &aValue);
    double opticalIndex() const { return fopticalIndex; }
    void SetopticalIndex(double aValue) { fopticalIndex = aValue; }
    double abbe() const { return fabbe; }
    void Setabbe(double aValue) { fabbe = aValue; }
    double specificWeight() const { return fspecificWeight; }
    void SetspecificWeight(double aValue) { fspecificWeight = aValue; }
    // 4, 2 and 2 decimals; the setters read "," or "." and 0 for no number.
    QString opticalIndexStr() const;
    void SetopticalIndexStr(const QString &aValue);
    QString abbeStr() const;
    void SetabbeStr(const QString &aValue);
    QString specificWeightStr() const;
    void SetspecificWeightStr(const QString &aValue);

    // Same material and the three numbers equal within 1e-12 relative.
    bool MatchMaterialEigenschaften(Tvsk6Material aMaterial, double aOpticalIndex, double aAbbe,
                                    double aSpecificWeight) const;
    // The RK7 record (emegal raises in the material bridge) and back.
    TB2BCatalogLensMaterialProperty MaterialEigenschaftRk7() const;
    void SetMaterialEigenschaftRk7(const TB2BCatalogLensMaterialProperty &aValue);
    TvskxDataAccessMaterialProperty asDataAccessMaterialProperty() const;
    TvskxDataMaterialEigenschaftliste *ParentMaterialEigenschaftliste() const;

    void ClearData(bool InitData) override;
    // "BEZ01" (left out when empty), "ID", "MAT", "OPIN", "AB", "SPWE".
    const TVskxFieldTable &XmlFields() const override;

protected:
    TCustomVskxObjectList *ParentIdList() const override;
    QString ParentIdListName() const override;

private:
    Tvsk6Material fMaterial = emSilikat;
    double fopticalIndex = 0;
    double fabbe = 0;
    QString fBezeichnung;
    double fspecificWeight = 0;
};

using TvskxDataMaterialEigenschaftSimpleList = std::vector<TvskxDataMaterialEigenschaft *>;
using TvskxDataMaterialEigenschaftArray = std::vector<TvskxDataMaterialEigenschaft *>;

// Sorted by material, then optical index, then specific weight (numbers
// equal within 1e-12 relative).
void SortByMaterialOpticalIndex(TvskxDataMaterialEigenschaftSimpleList &aList);
// Appends the item (the items, in order) unless the list holds it; nullptr is skipped.
void AddAndIgnoreDuplicate(TvskxDataMaterialEigenschaftSimpleList &aList, TvskxDataMaterialEigenschaft *aItem);
void AddAndIgnoreDuplicate(TvskxDataMaterialEigenschaftSimpleList &aList,
                           const TvskxDataMaterialEigenschaftArray &aItems);
// The ids of the items, in the list's order.
QList<int> AsIdArray(const TvskxDataMaterialEigenschaftSimpleList &aList);

class TvskxDataMaterialEigenschaftliste : public TVskxIdObjectList<TvskxDataMaterialEigenschaft> {
    JX_CLASS(TvskxDataMaterialEigenschaftliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("MAEIL")
public:
    explicit TvskxDataMaterialEigenschaftliste(const TVskxCreate &aCreate) : TVskxIdObjectList(aCreate) {}

    // A new item without id.
    TvskxDataMaterialEigenschaft *AddMaterialEigenschaft() { return AddNew(); }
    // An empty name becomes the proposal of the four values (made unique);
    // with aChangeBezeichnungIfExists the name is made unique; a name that an
    // item has raises "Bezeichnung schon vorhanden". The new item gets an id.
    TvskxDataMaterialEigenschaft *AddMaterialEigenschaft(const QString &aBezeichnung, bool aChangeBezeichnungIfExists,
                                                         Tvsk6Material aMaterial, double aOpticalIndex, double aAbbe,
                                                         double aSpecificWeight);
    TvskxDataMaterialEigenschaft *AddMaterialEigenschaft(Tvsk6Material aMaterial, double aOpticalIndex, double aAbbe,
                                                         double aSpecificWeight);

    TvskxDataMaterialEigenschaft *MaterialEigenschaftObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int MaterialEigenschaftIndexByObject(const TvskxDataMaterialEigenschaft *aObject) const {
        return FastIndexOf(aObject);
    }
    // nullptr for an empty name; the first item with the name (case ignored).
    TvskxDataMaterialEigenschaft *MaterialEigenschaftObjectByName(const QString &aBezeichnung) const;
    int MaterialEigenschaftIdByName(const QString &aBezeichnung) const;
    TvskxDataMaterialEigenschaft *MaterialEigenschaftObjectById(int aId) const { return ObjectById(aId); }
    // The first matching item; when none, a new one (four-value add) when asked, else nullptr.
    TvskxDataMaterialEigenschaft *MaterialEigenschaftObjectByData(Tvsk6Material aMaterial, double aOpticalIndex,
                                                                  double aAbbe, double aSpecificWeight,
                                                                  bool aCreateIfNotExists);
    // "<material> I:<index> A:<abbe> G:<weight>", 15 significant digits with ".".
    static QString MaterialEigenschaftBezeichnungVorschlag(Tvsk6Material aMaterial, double aOpticalIndex,
                                                           double aAbbe, double aSpecificWeight);
    QString MaterialEigenschaftBezeichnungGetValidName(const QString &aBezeichnung) const;
    // Emptied; an empty line first when asked; the names of the items whose
    // material is in the set, sorted by material and optical index.
    void MaterialEigenschaftNamenToStrings(const Tvsk6MaterialSet &aMaterialSet, QStringList &aStrings,
                                           bool MitLeerstring) const;
    void MaterialEigenschaftNamenToStrings(QStringList &aStrings, bool MitLeerstring) const;
    // The items, in list order, whose name is among aStrings (case ignored).
    TvskxDataMaterialEigenschaftArray MaterialEigenschaftObjectArrayByNames(const QStringList &aStrings) const;
    QList<int> MaterialEigenschaftIdsByNames(const QStringList &aStrings) const;
    void MaterialEigenschaftObjectsByNames(const QStringList &aStrings,
                                           TvskxDataMaterialEigenschaftSimpleList &aMaterialEigenschaftList) const;
    // The items in the order of the ids; unknown ids skipped.
    TvskxDataMaterialEigenschaftArray MaterialEigenschaftObjectArrayByIds(const QList<int> &aIds) const;
    TvskxDataMaterialEigenschaftArray AllMaterialEigenschaftToObjectArray() const;
    TvskxDataMaterialEigenschaftArray AllMaterialEigenschaftToObjectArray(Tvsk6Material aMaterial) const;
    // The ids of the items whose material is in the set; with an optical
    // index other than 0 that index must match too.
    QList<int> MaterialEigenschaftIdsByEigenschaft(const Tvsk6MaterialSet &aMaterialSet) const;
    QList<int> MaterialEigenschaftIdsByEigenschaft(const Tvsk6MaterialSet &aMaterialSet, double aOpticalIndex) const;
    // The set of the items' materials.
    Tvsk6MaterialSet AllMaterialInList() const;
    // The names of the items of the ids, in the ids' order; unknown ids skipped.
    QStringList MaterialEigenschaftNamesByIds(const QList<int> &aIds) const;
    // Emptied, then the items, in list order, whose material is in the set.
    void MaterialEigenschaftObjectsByMaterialSet(const Tvsk6MaterialSet &aMaterialSet,
                                                 TvskxDataMaterialEigenschaftSimpleList &aList) const;
    // The materials of the items of the ids.
    Tvsk6MaterialSet UsedMaterialByIds(const QList<int> &aIds) const;
    // The base clearing; with InitData one property each of silicate,
    // plastic, polycarbonate and Trivex (numbers 0, proposed names), then ids.
    void ClearData(bool InitData) override;
    // The first item of the material; nullptr when none.
    TvskxDataMaterialEigenschaft *FirstMaterialEigenschaftFromVsk6Material(Tvsk6Material aMaterial) const;
    // Emptied, then the optical indexes with 4 decimals ("."), each once, sorted.
    void AllOpticalIndexesToStrings(QStringList &aStrings) const;
    // The names of MaterialEigenschaftNamenToStrings; without a set the four real materials.
    QStringList MaterialEigenschaftNamenAsArray(const Tvsk6MaterialSet &aMaterialSet, bool MitLeerstring) const;
    QStringList MaterialEigenschaftNamenAsArray(bool MitLeerstring) const;
    // The name of the item with the id; empty when none.
    QString MaterialEigenschaftNameById(int aId) const;
    // Emptied, then the display texts of AllMaterialInList.
    void AllMaterialInListToStrings(QStringList &aStrings) const;
    // Emptied, then the properties whose material is in the set, in list order.
    void asDataAccessMaterialProperties(const Tvsk6MaterialSet &aMaterialSet,
                                        TvskxDataAccessMaterialProperties &aResult) const;
    // The same for the four real materials.
    void asDataAccessMaterialProperties(TvskxDataAccessMaterialProperties &aResult) const;
};

// ---------------------------------------------------------------- country groups

class TvskxDataCountryGroupList;

class TvskxDataCountryGroup : public TVskxIdObject {
    JX_CLASS(TvskxDataCountryGroup, TVskxIdObject)
    VSKX_XML_TAGNAME("COGR")
public:
    explicit TvskxDataCountryGroup(const TVskxCreate &aCreate);

    const QString &Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString &aValue) { fBezeichnung = aValue; }
    Tvsk6DataStringDictionary &CountryCodes() const { return *fvsk6StringsCountryCodes; }
    QStringList CountryCodesArray() const { return fvsk6StringsCountryCodes->ToStringArray(); }
    void SetCountryCodesArray(const QStringList &aCodes) { fvsk6StringsCountryCodes->SetStrings(aCodes); }
    void AddCountryCode(const QString &aCode) { fvsk6StringsCountryCodes->Add(aCode); }
    // The codes joined by the separator.
    QString CountryCodesStr(const QString &aSeparator = QStringLiteral(", ")) const;
    // The country names of the codes (unknown codes skipped), joined by the separator.
    QString CountryNames(const QString &aSeparator = QStringLiteral(", ")) const;
    // The parent list's answer for the group's id.
    bool CountryGroupIdIsUsed() const;
    TvskxDataCountryGroupList *ParentCountryGroupList() const;
    // A group without country codes: "Zur CountryGroup "<name>" Wurden keine Länderkürzel ausgewählt".
    void FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const;

    void ClearData(bool InitData) override;
    // "BEZ" (left out when empty), "ID", "COCO" with one "CODE" per code.
    const TVskxFieldTable &XmlFields() const override;

protected:
    TCustomVskxObjectList *ParentIdList() const override;
    QString ParentIdListName() const override;

private:
    QString fBezeichnung;
    std::unique_ptr<Tvsk6DataStringDictionary> fvsk6StringsCountryCodes;
};

class TvskxDataCountryGroupList : public TVskxIdObjectList<TvskxDataCountryGroup> {
    JX_CLASS(TvskxDataCountryGroupList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("COCOLI")
public:
    explicit TvskxDataCountryGroupList(const TVskxCreate &aCreate) : TVskxIdObjectList(aCreate) {}

    // A new item without id.
    TvskxDataCountryGroup *AddCountryGroup() { return AddNew(); }
    TvskxDataCountryGroup *AddCountryGroup(const QString &aBezeichnung, const QStringList &aCountryCodes);
    // Emptied; an empty line first when asked; the names in list order.
    void CountryGroupNamenToStrings(QStringList &aStrings, bool MitLeerstring) const;
    TvskxDataCountryGroup *CountryGroupObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int CountryGroupIndexByObject(const TvskxDataCountryGroup *aObject) const { return FastIndexOf(aObject); }
    // nullptr for an empty name; the first with the name (case ignored).
    TvskxDataCountryGroup *CountryGroupObjectByName(const QString &aBezeichnung) const;
    TvskxDataCountryGroup *CountryGroupObjectById(int aId) const { return ObjectById(aId); }
    int CountryGroupIdByName(const QString &aBezeichnung) const;
    bool CountryGroupNameExists(const QString &aBezeichnung) const {
        return CountryGroupObjectByName(aBezeichnung) != nullptr;
    }
    // Emptied, then every group's codes, sorted and without duplicates.
    void AllCountryCodesToStrings(QStringList &aStrings) const;
    // In id order; unknown ids / names skipped.
    QStringList CountryGroupNamesFromIds(const QList<int> &aIds) const;
    QList<int> CountryGroupIdsFromNames(const QStringList &aNames) const;
    // An empty list: "Es wurden keine Countrygroups angelegt"; else the groups' checks.
    void FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const;
    // Always False: no catalogue object refers to country groups by id.
    bool CountryGroupIdIsUsed(int aId) const { return false; }
};

// ---------------------------------------------------------------- focal groups

class TvskxDataFocalGroupList;

class TvskxDataFocalGroup : public TVskxIdObject {
    JX_CLASS(TvskxDataFocalGroup, TVskxIdObject)
    VSKX_XML_TAGNAME("FOGR")
public:
    explicit TvskxDataFocalGroup(const TVskxCreate &aCreate) : TVskxIdObject(aCreate) {}

    Tvsk6Einmehrstaerken FocalType() const { return fFocalType; }
    void SetFocalType(Tvsk6Einmehrstaerken aValue) { fFocalType = aValue; }
    // The focal kind's display text; the setter takes the kind with that text, emEinstaerken when none.
    QString FocalTypeStr() const;
    void SetFocalTypeStr(const QString &aValue);
    // Designation aIndex 1..10; empty / not stored outside.
    QString GetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const;
    void SetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value);
    TvskxDataFocalGroupList *ParentFocalGroupList() const;
    // Id, long designation 1 and focal kind.
    TvskxDataAccessFocalGroup AsDataAccessFocalGroup() const;

    void ClearData(bool InitData) override;
    // "ID", "BEZL01", "BEZK01", ..., "BEZK10" (left out when empty), "FT".
    const TVskxFieldTable &XmlFields() const override;
    // A short designation read as "Einstärken erweitert" is kept as "Einstärken erw.".
    void XmlEndElement(TVskxXmlReader &aReader) override;

protected:
    TCustomVskxObjectList *ParentIdList() const override;
    QString ParentIdListName() const override;

private:
    Tvsk6Einmehrstaerken fFocalType = emEinstaerken;
    TBezeichnungDataLangKurz fBezeichnung;
};

class TvskxDataFocalGroupList : public TVskxIdObjectList<TvskxDataFocalGroup> {
    JX_CLASS(TvskxDataFocalGroupList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("FOGRL")
public:
    explicit TvskxDataFocalGroupList(const TVskxCreate &aCreate) : TVskxIdObjectList(aCreate) {}

    // A new group with the next free id.
    TvskxDataFocalGroup *AddFocalGroup();
    TvskxDataFocalGroup *AddFocalGroup(const QString &aBezeichnungLang1, const QString &aBezeichnungKurz1,
                                       Tvsk6Einmehrstaerken aFocalType);
    // Long and short designation 1 are the focal kind's display text.
    TvskxDataFocalGroup *AddFocalGroup(Tvsk6Einmehrstaerken aFocalType);

    TvskxDataFocalGroup *FocalGroupObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    TvskxDataFocalGroup *FocalGroupObjectById(int aId) const { return ObjectById(aId); }
    int FocalGroupIndexByObject(const TvskxDataFocalGroup *aObject) const { return FastIndexOf(aObject); }
    // nullptr for an empty name; the first with designation aIndex equal (case ignored).
    TvskxDataFocalGroup *FocalGroupObjectByName(const QString &aBezeichnung, int aIndex,
                                                TBezeichnungLangKurz aLangKurz) const;
    int FocalGroupIdByName(const QString &aBezeichnung, int aIndex, TBezeichnungLangKurz aLangKurz) const;
    QString FocalGroupBezeichnungGetValidName(const QString &aBezeichnung, int aIndex,
                                              TBezeichnungLangKurz aLangKurz) const;
    // Designation aBezeichnungsNr of every group, sorted, without duplicates;
    // an empty first line when asked.
    void FocalGroupLongNamesToStrings(QStringList &aStrings, int aBezeichnungsNr,
                                      TBezeichnungLangKurz aBezeichnungLangKurz, bool aMitLeerstring) const;
    std::vector<TvskxDataFocalGroup *> AllFocalGroupsToArray() const;
    QStringList FocalGroupLongNamesAsArray(int aBezeichnungsNr, TBezeichnungLangKurz aBezeichnungLangKurz,
                                           bool aMitLeerstring) const;
    // Designation aIndex of the group with the id; empty when none.
    QString FocalGroupNameById(int aId, int aIndex, TBezeichnungLangKurz aLangKurz) const;
    // The focal kind of the named group, emEinstaerken when none.
    Tvsk6Einmehrstaerken EinMehrstaerkenFromFocalGroupBezeichnung(const QString &aBezeichnung, int aIndex,
                                                                   TBezeichnungLangKurz aLangKurz) const;
    Tvsk6EinmehrstaerkenSet AvailableFocalTypesAsSet() const;
    // The focal kind and its display text.
    TvskxDataAccessFocalType AsDataAccessFocalType(Tvsk6Einmehrstaerken aFocalType) const;
    // Emptied, then one entry per focal kind some group has, in kind order.
    void AsDataAccessFocalTypes(TvskxDataAccessFocalTypes &aResult) const;
    // Emptied, then one entry per group in list order.
    void AsDataAccessFocalGroups(TvskxDataAccessFocalGroups &aResult) const;
    // The groups, in list order, whose designation aIndex is among the names.
    std::vector<TvskxDataFocalGroup *> FocalGroupsToArrayFromNames(const QStringList &aNames, int aIndex,
                                                                   TBezeichnungLangKurz aLangKurz) const;
    // Emptied, then the display texts of that set.
    void AvailableFocalTypesToStrings(QStringList &aStrings) const;

    // Clears; with InitData one group per focal kind (ids 1 to 6).
    void ClearData(bool InitData) override;
    // The group's "ID" then replaces the fresh id.
    TCustomVskxObject *XmlAddNewItem() override { return AddFocalGroup(); }
};

// ---------------------------------------------------------------- lens groups and option groups

// A group with a small id, ten long and short designations and an
// internal-use flag.
class TvskxDataGroupBase : public TVskxIdObject {
    JX_CLASS(TvskxDataGroupBase, TVskxIdObject)
public:
    // Designation aIndex 1..10; empty / not stored outside.
    QString GetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const;
    void SetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value);
    bool InterneVerwendung() const { return fInterneVerwendung; }
    void SetInterneVerwendung(bool aValue) { fInterneVerwendung = aValue; }
    // All twenty designations empty.
    bool BezeichnungIsEmpty() const { return fBezeichnung.IsEmpty(); }

    void ClearData(bool InitData) override;
    // "ID", "BEZL01", "BEZK01", ..., "BEZK10" (left out when empty), "IV" ("1"/"0").
    const TVskxFieldTable &XmlFields() const override;

protected:
    explicit TvskxDataGroupBase(const TVskxCreate &aCreate) : TVskxIdObject(aCreate) {}

private:
    TBezeichnungDataLangKurz fBezeichnung;
    bool fInterneVerwendung = false;
};

// The list part the two group lists share.
template <class T>
class TvskxDataGroupListBase : public TVskxIdObjectList<T> {
public:
    // A new group with the next free id.
    T *AddGroup() {
        const int id = this->NextFreeId();
        T *group = this->AddNew();
        group->SetId(id);
        return group;
    }
    T *AddGroup(const QString &aBezeichnungLang1, const QString &aBezeichnungKurz1) {
        T *group = AddGroup();
        group->SetBezeichnung(1, blkLang, aBezeichnungLang1);
        group->SetBezeichnung(1, blkKurz, aBezeichnungKurz1);
        group->SetInterneVerwendung(false);
        return group;
    }
    // nullptr for an empty name; the first with designation aIndex equal (case ignored).
    T *GroupObjectByName(const QString &aBezeichnung, int aIndex, TBezeichnungLangKurz aLangKurz) const;
    int GroupIdByName(const QString &aBezeichnung, int aIndex, TBezeichnungLangKurz aLangKurz) const {
        const T *group = GroupObjectByName(aBezeichnung, aIndex, aLangKurz);
        return group ? group->Id() : 0;
    }
    QString GroupBezeichnungGetValidName(const QString &aBezeichnung, int aIndex,
                                         TBezeichnungLangKurz aLangKurz) const {
        return VskxValidName(aBezeichnung, [&](const QString &n) { return GroupObjectByName(n, aIndex, aLangKurz); });
    }
    // Designation aBezeichnungsNr of every group, sorted, without duplicates; an empty first line when asked.
    void GroupNamesToStrings(QStringList &aStrings, int aBezeichnungsNr, TBezeichnungLangKurz aBezeichnungLangKurz,
                             bool aMitLeerstring) const;
    // The same lines as one text, each ended by a line break.
    QString GroupNamesAsString(int aBezeichnungsNr, TBezeichnungLangKurz aBezeichnungLangKurz,
                               bool aMitLeerstring) const;

    // Clears; with InitData CheckIds (there are no default groups).
    void ClearData(bool InitData) override {
        TVskxIdObjectList<T>::ClearData(InitData);
        if (InitData) this->CheckIds();
    }
    TCustomVskxObject *XmlAddNewItem() override { return AddGroup(); }

protected:
    explicit TvskxDataGroupListBase(const TVskxCreate &aCreate) : TVskxIdObjectList<T>(aCreate) {}
};

class TvskxDataLensGroupList;

class TvskxDataLensGroup : public TvskxDataGroupBase {
    JX_CLASS(TvskxDataLensGroup, TvskxDataGroupBase)
    VSKX_XML_TAGNAME("LEGR")
public:
    explicit TvskxDataLensGroup(const TVskxCreate &aCreate) : TvskxDataGroupBase(aCreate) {}

    // The lenses of the catalogue (in list order) that belong to this group.
    void FillGlasListe(Tvsk6DataGlasSimpleList &aGlasListe) const;
    // The lens gets this group's id; a missing lens raises the nil error.
    void AddLens(Tvsk6DataGlas *aDataGlas) const;
    void AddLenses(const Tvsk6DataGlasSimpleList &aGlasListe) const;
    TvskxDataLensGroupList *ParentLensGroupList() const;

protected:
    TCustomVskxObjectList *ParentIdList() const override;
    QString ParentIdListName() const override;
};

using TvskxDataLensGroupSimpleList = std::vector<TvskxDataLensGroup *>;

class TvskxDataLensGroupList : public TvskxDataGroupListBase<TvskxDataLensGroup> {
    JX_CLASS(TvskxDataLensGroupList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("LEGRL")
public:
    explicit TvskxDataLensGroupList(const TVskxCreate &aCreate) : TvskxDataGroupListBase(aCreate) {}

    TvskxDataLensGroup *AddLensGroup() { return AddGroup(); }
    TvskxDataLensGroup *AddLensGroup(const QString &aBezeichnungLang1, const QString &aBezeichnungKurz1) {
        return AddGroup(aBezeichnungLang1, aBezeichnungKurz1);
    }
    TvskxDataLensGroup *LensGroupObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    TvskxDataLensGroup *LensGroupObjectById(int aId) const { return ObjectById(aId); }
    // For each id the first group with it, in the ids' order; unknown ids skipped.
    std::vector<TvskxDataLensGroup *> LensGroupObjectsByIdAsArray(const QList<int> &aIds) const {
        std::vector<TvskxDataLensGroup *> groups;
        for (int id : aIds)
            if (TvskxDataLensGroup *group = ObjectById(id)) groups.push_back(group);
        return groups;
    }
    int LensGroupIndexByObject(const TvskxDataLensGroup *aObject) const { return FastIndexOf(aObject); }
    TvskxDataLensGroup *LensGroupObjectByName(const QString &aBezeichnung, int aIndex,
                                              TBezeichnungLangKurz aLangKurz) const {
        return GroupObjectByName(aBezeichnung, aIndex, aLangKurz);
    }
    int LensGroupIdByName(const QString &aBezeichnung, int aIndex, TBezeichnungLangKurz aLangKurz) const {
        return GroupIdByName(aBezeichnung, aIndex, aLangKurz);
    }
    QString LensGroupBezeichnungGetValidName(const QString &aBezeichnung, int aIndex,
                                             TBezeichnungLangKurz aLangKurz) const {
        return GroupBezeichnungGetValidName(aBezeichnung, aIndex, aLangKurz);
    }
    void LensGroupNamesToStrings(QStringList &aStrings, int aBezeichnungsNr, TBezeichnungLangKurz aBezeichnungLangKurz,
                                 bool aMitLeerstring) const {
        GroupNamesToStrings(aStrings, aBezeichnungsNr, aBezeichnungLangKurz, aMitLeerstring);
    }
    // The names without empty line, then aStringinFirstRow put first (at its
    // sorted place in a sorted target).
    void LensGroupNamesToStrings(TStringList &aStrings, int aBezeichnungsNr,
                                 TBezeichnungLangKurz aBezeichnungLangKurz, const QString &aStringinFirstRow) const;
    QString LensGroupNamesAsString(int aBezeichnungsNr, TBezeichnungLangKurz aBezeichnungLangKurz,
                                   bool aMitLeerstring) const {
        return GroupNamesAsString(aBezeichnungsNr, aBezeichnungLangKurz, aMitLeerstring);
    }
    // Emptied, then every lens of the catalogue without lens-group id, in lens-list order.
    void FillGlasListeMitGlaeserOhneLensgroup(Tvsk6DataGlasSimpleList &aGlasListe) const;
    // The ids of the groups, in list order, whose designation is among the names (case ignored).
    QList<int> LensGroupIdsByNames(const QStringList &aNames, int aIndex, TBezeichnungLangKurz aLangKurz) const;
    // The designations of the groups of the ids, in the ids' order; unknown ids skipped.
    QStringList LensGroupNamesByIds(const QList<int> &aIds, int aIndex, TBezeichnungLangKurz aLangKurz) const;
    // Empty when no group has the id.
    QString LensGroupNameById(int aId, int aIndex, TBezeichnungLangKurz aLangKurz) const;
};

class TvskxDataOptionGroupList;

class TvskxDataOptionGroup : public TvskxDataGroupBase {
    JX_CLASS(TvskxDataOptionGroup, TvskxDataGroupBase)
    VSKX_XML_TAGNAME("OPGR")
public:
    explicit TvskxDataOptionGroup(const TVskxCreate &aCreate) : TvskxDataGroupBase(aCreate) {}
    TvskxDataOptionGroupList *ParentOptionGroupList() const;

protected:
    TCustomVskxObjectList *ParentIdList() const override;
    QString ParentIdListName() const override;
};

using TvskxDataOptionGroupSimpleList = std::vector<TvskxDataOptionGroup *>;

class TvskxDataOptionGroupList : public TvskxDataGroupListBase<TvskxDataOptionGroup> {
    JX_CLASS(TvskxDataOptionGroupList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("OPGRL")
public:
    explicit TvskxDataOptionGroupList(const TVskxCreate &aCreate) : TvskxDataGroupListBase(aCreate) {}

    TvskxDataOptionGroup *AddOptionGroup() { return AddGroup(); }
    TvskxDataOptionGroup *AddOptionGroup(const QString &aBezeichnungLang1, const QString &aBezeichnungKurz1) {
        return AddGroup(aBezeichnungLang1, aBezeichnungKurz1);
    }
    TvskxDataOptionGroup *OptionGroupObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    TvskxDataOptionGroup *OptionGroupObjectById(int aId) const { return ObjectById(aId); }
    int OptionGroupIndexByObject(const TvskxDataOptionGroup *aObject) const { return FastIndexOf(aObject); }
    TvskxDataOptionGroup *OptionGroupObjectByName(const QString &aBezeichnung, int aIndex,
                                                  TBezeichnungLangKurz aLangKurz) const {
        return GroupObjectByName(aBezeichnung, aIndex, aLangKurz);
    }
    int OptionGroupIdByName(const QString &aBezeichnung, int aIndex, TBezeichnungLangKurz aLangKurz) const {
        return GroupIdByName(aBezeichnung, aIndex, aLangKurz);
    }
    QString OptionGroupBezeichnungGetValidName(const QString &aBezeichnung, int aIndex,
                                               TBezeichnungLangKurz aLangKurz) const {
        return GroupBezeichnungGetValidName(aBezeichnung, aIndex, aLangKurz);
    }
    void OptionGroupNamesToStrings(QStringList &aStrings, int aBezeichnungsNr,
                                   TBezeichnungLangKurz aBezeichnungLangKurz, bool aMitLeerstring) const {
        GroupNamesToStrings(aStrings, aBezeichnungsNr, aBezeichnungLangKurz, aMitLeerstring);
    }
    QString OptionGroupNamesAsString(int aBezeichnungsNr, TBezeichnungLangKurz aBezeichnungLangKurz,
                                     bool aMitLeerstring) const {
        return GroupNamesAsString(aBezeichnungsNr, aBezeichnungLangKurz, aMitLeerstring);
    }
};

// ---------------------------------------------------------------- naming helpers

// A helper bound to a catalogue root (not owned).
class TvskxCustomHelper {
public:
    // A missing root raises the nil error.
    explicit TvskxCustomHelper(Tvsk6Dataobject *aRootvsk6Dataobject);
    virtual ~TvskxCustomHelper() = default;
    Tvsk6Dataobject *Rootvsk6Dataobject() const { return fRootvsk6Dataobject; }

protected:
    TvskxDataFocalGroupList &FocalGroupList() const;
    TvskxDataMaterialEigenschaftliste &MaterialEigenschaftliste() const;

private:
    Tvsk6Dataobject *fRootvsk6Dataobject;
};

// Names of the pairs of a focal group and a material.
class TvskxMaterialFocalGroupHelper : public TvskxCustomHelper {
public:
    using TvskxCustomHelper::TvskxCustomHelper;

    // The material's text and the group's long designation 1, in the given
    // order, joined by a blank; a missing group raises the nil error.
    QString ToName(const TvskxDataFocalGroup *aFocalGroup, Tvsk6Material aMaterial,
                   TVsk6GlastypNameReihenfolge aNamenReihenfolge) const;
    // The first pair (groups in list order, materials emegal..emTrivex)
    // whose name equals aname (case ignored); nullptr and emegal when none.
    void FromName(const QString &aname, TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                  TvskxDataFocalGroup *&aFocalGroup, Tvsk6Material &aMaterial) const;
    TvskxDataFocalGroup *EinmehrstaerkenFromName(const QString &aname,
                                                 TVsk6GlastypNameReihenfolge aNamenReihenfolge) const;
    Tvsk6Material MaterialFromName(const QString &aname, TVsk6GlastypNameReihenfolge aNamenReihenfolge) const;
    // Empties both outputs and raises the not-implemented error.
    void ArraySetFromName(const QString &aname, TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                          std::vector<TvskxDataFocalGroup *> &aFocalGroups, Tvsk6MaterialSet &aMaterialSet) const;
    // Appends (without emptying) the name of every group with every material of the set.
    void ToStrings(QStringList &aStrings, const Tvsk6MaterialSet &aMaterialSet,
                   TVsk6GlastypNameReihenfolge aNamenReihenfolge) const;
    // Emptied, then the names of the groups with the materials the catalogue's material properties use.
    void ToStrings(QStringList &aStrings, TVsk6GlastypNameReihenfolge aNamenReihenfolge) const;

    // The texts of material and focal kind joined by a blank in the given order; empty for another order.
    static QString ToName(Tvsk6Einmehrstaerken aFocalType, Tvsk6Material aMaterial,
                          TVsk6GlastypNameReihenfolge aNamenReihenfolge);
    static TvskxDataAccessMaterialFocalType AsDataAccessMaterialFocalType(Tvsk6Einmehrstaerken aFocalType,
                                                                          Tvsk6Material aMaterial,
                                                                          TVsk6GlastypNameReihenfolge aNamenReihenfolge);
    // Emptied; every material the material properties use with every focal
    // kind the focal groups have, the outer loop as the order names first.
    void AsDataAccessMaterialFocalTypes(TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                                        TvskxDataAccessMaterialFocalTypes &aResult) const;
    TvskxDataAccessMaterialFocalGroup AsDataAccessMaterialFocalGroup(const TvskxDataFocalGroup *aFocalGroup,
                                                                     Tvsk6Material aMaterial,
                                                                     TVsk6GlastypNameReihenfolge aNamenReihenfolge) const;
    // Emptied; every focal group with every material the material properties
    // use, the outer loop as the order names first.
    void AsDataAccessMaterialFocalGroups(TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                                         TvskxDataAccessMaterialFocalGroups &aResult) const;
};

// Names of the pairs of a focal group and a material property.
class TvskxMaterialEigenschaftFocalGroupHelper : public TvskxCustomHelper {
public:
    using TvskxCustomHelper::TvskxCustomHelper;

    // The property's name and the group's long designation 1, in the given
    // order, joined by a blank; a missing one raises the nil error.
    QString ToName(const TvskxDataFocalGroup *aFocalGroup, const TvskxDataMaterialEigenschaft *aMaterialEigenschaft,
                   TVsk6GlastypNameReihenfolge aNamenReihenfolge) const;
    // Emptied, then for every focal group every material property.
    void ToStrings(QStringList &aStrings, TVsk6GlastypNameReihenfolge aNamenReihenfolge) const;
    // Inside one update bracket, emptied when asked, then the names of the
    // groups of aFocalGroup (outer) with the properties of aMaterialEigenschaft.
    void ToStrings(QStringList &aStrings, const std::vector<TvskxDataFocalGroup *> &aFocalGroup,
                   const std::vector<TvskxDataMaterialEigenschaft *> &aMaterialEigenschaft,
                   TVsk6GlastypNameReihenfolge aNamenReihenfolge, bool aClear) const;
    // The first pair (focal groups outer, properties inner, list order)
    // whose name equals aname (A-Z case ignored); both nullptr when none.
    void FromName(const QString &aname, TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                  TvskxDataFocalGroup *&aFocalGroup, TvskxDataMaterialEigenschaft *&aMaterialEigenschaft) const;
    TvskxDataFocalGroup *EinmehrstaerkenFromName(const QString &aname,
                                                 TVsk6GlastypNameReihenfolge aNamenReihenfolge) const;
    TvskxDataMaterialEigenschaft *MaterialFromName(const QString &aname,
                                                   TVsk6GlastypNameReihenfolge aNamenReihenfolge) const;
    // Unfinished: empties both arrays and raises the not-implemented error.
    void ArrayFromName(const QString &aname, TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                       std::vector<TvskxDataFocalGroup *> &aFocalGroup,
                       std::vector<TvskxDataMaterialEigenschaft *> &aMaterialEigenschaft) const;
};
