/*
 * Implements the id-carrying catalogue objects (material properties, country, focal, lens and
 * option groups), the lists around them and helpers that join a focal group name with a material
 * name. An object without an id takes one from its parent list, one above the highest found there,
 * so it has to be in a list first. Name searches walk the list from the start, ignore ASCII case
 * and return the first hit. Membership of a lens in a lens group is kept by the lens, so lens
 * groups go through the root data object to find their lenses. The helpers read a joined name back
 * by building the candidate names and comparing, not by cutting the text apart.
 */
#include "catalogue/model/rk7groups.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/vskxbezfields.h"
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"
#include "foundation/countrycodes.h"
#include "foundation/exceptions.h"
#include "foundation/stringhelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Three-way comparison for sorting. Values that TightSame takes as equal give 0, so a sort moves
// on to its next key instead of ordering by rounding differences.
int CompareFloat(double a, double b) { return TightSame(a, b) ? 0 : (a < b ? -1 : 1); }

// The order here is visible outside: it sets the sequence of materials in the generated name lists
// and decides which pair FirstPairByName meets first when two joined names are equal. emegal is
// part of it, so it is tried when reading a name, while the ToStrings methods filter by a material
// set.
const Tvsk6Material kAlleMaterialien[] = {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex};

// The first pair (focal groups outer, aInner inner, in order) whose name
// equals aname ignoring the case of A-Z; aGroup nullptr when none.
template <class Inner, class T, class NameOf>
bool FirstPairByName(const TvskxDataFocalGroupList &aGroups, const Inner &aInner, const QString &aname,
                     TvskxDataFocalGroup *&aGroup, T &aFound, NameOf aNameOf) {
    // The name of each pair is built anew for every comparison, so the cost grows with groups
    // times inner items until a hit ends the search.
    for (int i = 0; i < aGroups.Count(); ++i)
        for (const auto &item : aInner)
            if (SameTextAscii(aNameOf(aGroups.Items(i), item), aname)) {
                aGroup = aGroups.Items(i);
                // The item is copied out, so the result stays valid after a temporary container
                // passed as aInner is gone.
                aFound = item;
                return true;
            }
    // aFound keeps whatever the caller had in it when nothing matches. Both FromName methods
    // therefore set their own default after a false return.
    aGroup = nullptr;
    return false;
}

// The lines sorted and without duplicates, an empty first line when asked.
QStringList SortedWithEmptyLine(const QStringList &aLines, bool aMitLeerstring) {
    QStringList lines = SortedNoDup(aLines);
    // An empty entry sorts to the front, so looking at the first line is enough to avoid a second
    // blank: "B", "", "A" becomes "", "A", "B" and gets nothing added, while "B", "A" becomes "",
    // "A", "B" through the prepend.
    if (aMitLeerstring && (lines.isEmpty() || !lines.front().isEmpty())) lines.prepend(QString());
    return lines;
}

} // namespace

// ---------------------------------------------------------------- small ids

void TVskxIdObject::SetId(int aValue) {
    // Zero or a negative value is a request for a new id: SetId(0) in a list whose highest id is 7
    // stores 8. A positive value is taken as it is, with no test for another object that has the
    // same one.
    fId = aValue;
    CheckId();
}

// Repairs a missing id and nothing else; a positive id stays even if it occurs twice in the list.
void TVskxIdObject::CheckId() {
    if (fId <= 0) CreateNewId();
}

// Replaces the current id unconditionally, so a caller that wants to keep a valid one has to go
// through CheckId. The object's own old id takes part in the scan when the object is in the list.
void TVskxIdObject::CreateNewId() {
    // Each concrete class answers this by casting its parent to its own list type; an object
    // outside such a list has nothing to number itself against.
    const TCustomVskxObjectList *liste = ParentIdList();
    // RaiseNil has to leave by exception, because liste is dereferenced right after this block.
    // ParentIdListName serves just for the message.
    if (!liste) {
        const QString name = ParentIdListName();
        RaiseNil(ClassName() + QStringLiteral(".CreateNewId"), name);
    }
    fId = VskxNextFreeId(*liste);
}

// Gives highest id plus one and does not fill gaps: 1, 2, 5 leads to 6, and an empty list leads to
// 1. If the entry with the highest id is removed, its number is given out again.
int VskxNextFreeId(const TCustomVskxObjectList &aList) {
    // Starting at 0 keeps unset and negative ids out of the result, so the returned id is at least
    // 1.
    int highest = 0;
    // The static_cast checks nothing at run time; the function may be used just for lists whose
    // elements derive from TVskxIdObject.
    for (int i = 0; i < aList.Count(); ++i)
        highest = std::max(highest, static_cast<const TVskxIdObject *>(aList.vsk6Object(i))->Id());
    return highest + 1;
}

// Runs in list order, and each repaired id counts in the scan for the next one: 0, 0, 4 becomes 5,
// 6, 4. A pass over a list with several missing ids therefore cannot hand out the same number
// twice.
void VskxCheckIds(TCustomVskxObjectList &aList) {
    for (int i = 0; i < aList.Count(); ++i) static_cast<TVskxIdObject *>(aList.vsk6Object(i))->CheckId();
}

// ---------------------------------------------------------------- material properties

QString TvskxDataMaterialEigenschaft::MaterialStr() const { return vsk6MaterialNameFromTyp(fMaterial); }

// Compares the material name exactly, including case, unlike the name searches in the lists.
void TvskxDataMaterialEigenschaft::SetMaterialStr(const QString &aValue) {
    // The default is set before the search, so a text that fits no material gives emSilikat rather
    // than leaving the former value.
    fMaterial = emSilikat;
    for (Tvsk6Material m : kAlleMaterialien)
        if (vsk6MaterialNameFromTyp(m) == aValue) {
            fMaterial = m;
            return;
        }
}

// The text carries four decimals, so feeding it back through SetopticalIndexStr can round the
// stored value: 1.60008 returns as 1.6001. The Abbe number and the specific weight use two
// decimals.
QString TvskxDataMaterialEigenschaft::opticalIndexStr() const { return FloatToStrDecimals(4, false, false, fopticalIndex); }
// Blanks are taken out before the conversion, so padded input is read like the bare number; the
// setters below do the same.
void TvskxDataMaterialEigenschaft::SetopticalIndexStr(const QString &aValue) { fopticalIndex = SafeStrToFloat(RemoveBlanks(aValue)); }
QString TvskxDataMaterialEigenschaft::abbeStr() const { return FloatToStrDecimals(2, false, false, fabbe); }
void TvskxDataMaterialEigenschaft::SetabbeStr(const QString &aValue) { fabbe = SafeStrToFloat(RemoveBlanks(aValue)); }
QString TvskxDataMaterialEigenschaft::specificWeightStr() const {
    return FloatToStrDecimals(2, false, false, fspecificWeight);
}
void TvskxDataMaterialEigenschaft::SetspecificWeightStr(const QString &aValue) {
    fspecificWeight = SafeStrToFloat(RemoveBlanks(aValue));
}

// Two entries count as the same material data when the material is identical and the three numbers
// agree within TightSame. Name and id play no part, so a renamed entry is still found by
// MaterialEigenschaftObjectByData.
bool TvskxDataMaterialEigenschaft::MatchMaterialEigenschaften(Tvsk6Material aMaterial, double aOpticalIndex,
                                                              double aAbbe, double aSpecificWeight) const {
    return fMaterial == aMaterial && TightSame(fopticalIndex, aOpticalIndex) && TightSame(fabbe, aAbbe) &&
           TightSame(fspecificWeight, aSpecificWeight);
}

TvskxDataMaterialEigenschaftliste *TvskxDataMaterialEigenschaft::ParentMaterialEigenschaftliste() const {
    return jx_cast<TvskxDataMaterialEigenschaftliste>(Parent());
}

// Supplies CreateNewId with the list to scan for ids; the name below it goes into the error raised
// when the object has no such parent.
TCustomVskxObjectList *TvskxDataMaterialEigenschaft::ParentIdList() const { return ParentMaterialEigenschaftliste(); }
QString TvskxDataMaterialEigenschaft::ParentIdListName() const { return QStringLiteral("ParentMaterialEigenschaftliste"); }

// Sets the id to 0 and does not draw a new one, so a cleared object needs CheckId, SetId or
// CreateNewId before it can be addressed by id again.
void TvskxDataMaterialEigenschaft::ClearData(bool InitData) {
    TVskxIdObject::ClearData(InitData);
    fMaterial = emSilikat;
    fopticalIndex = 0;
    fabbe = 0;
    fBezeichnung.clear();
    fId = 0;
    fspecificWeight = 0;
}

const TVskxFieldTable &TvskxDataMaterialEigenschaft::XmlFields() const {
    // Built on the first call and then shared by all instances. The entries therefore hold member
    // pointers and capture-free functions that receive the node, never the address of one object.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxText<&TvskxDataMaterialEigenschaft::fBezeichnung>("BEZ01", true),
            VskxInt<&TvskxDataMaterialEigenschaft::fId>("ID"),
            VskxCustom(
                "MAT",
                [](TVskxNode &n, const QString &t) {
                    // The cast relies on the table being applied to nodes of this class. Reading
                    // and writing both go through the material index conversion, so the numeric
                    // value of the enum does not reach the XML and a change must be made on both
                    // sides.
                    static_cast<TvskxDataMaterialEigenschaft &>(n).fMaterial = Tvsk6MaterialHelper::TypeFromIndexStr(t);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, vsk6MaterialIndexFromTyp(static_cast<const TvskxDataMaterialEigenschaft &>(n).fMaterial),
                          false);
                }),
            VskxFloat<&TvskxDataMaterialEigenschaft::fopticalIndex>("OPIN"),
            VskxFloat<&TvskxDataMaterialEigenschaft::fabbe>("AB"),
            VskxFloat<&TvskxDataMaterialEigenschaft::fspecificWeight>("SPWE"),
        });
    return table;
}

// Orders by material, then optical index, then specific weight. The Abbe number is not a key, and
// entries equal in all three keep their list order because the sort is stable. Index/weight pairs
// 1.6/2.4, 1.5/2.5, 1.5/2.4 of one material come out as 1.5/2.4, 1.5/2.5, 1.6/2.4.
void SortByMaterialOpticalIndex(TvskxDataMaterialEigenschaftSimpleList &aList) {
    std::stable_sort(aList.begin(), aList.end(), [](const TvskxDataMaterialEigenschaft *a,
                                                    const TvskxDataMaterialEigenschaft *b) {
        if (a->Material() != b->Material()) return a->Material() < b->Material();
        // A nonzero c means the indexes really differ and settles the order; on 0 the weight
        // decides.
        if (const int c = CompareFloat(a->opticalIndex(), b->opticalIndex())) return c < 0;
        return CompareFloat(a->specificWeight(), b->specificWeight()) < 0;
    });
}

// Settles the name before anything is added, so a duplicate raises while the list is still
// unchanged. An empty name is replaced by one built from the data; a name in use is either
// altered, when aChangeBezeichnungIfExists is set, or refused.
TvskxDataMaterialEigenschaft *TvskxDataMaterialEigenschaftliste::AddMaterialEigenschaft(
    const QString &aBezeichnung, bool aChangeBezeichnungIfExists, Tvsk6Material aMaterial, double aOpticalIndex,
    double aAbbe, double aSpecificWeight) {
    QString name = aBezeichnung;
    if (name.isEmpty())
        name = MaterialEigenschaftBezeichnungGetValidName(
            MaterialEigenschaftBezeichnungVorschlag(aMaterial, aOpticalIndex, aAbbe, aSpecificWeight));
    if (aChangeBezeichnungIfExists) name = MaterialEigenschaftBezeichnungGetValidName(name);
    // The lookup ignores ASCII case, so "Glas a" is refused when "Glas A" exists.
    if (MaterialEigenschaftObjectByName(name))
        RaiseJxError(QStringLiteral("TvskxDataMaterialEigenschaftliste.AddMaterialEigenschaft"),
                     QStringLiteral("Bezeichnung schon vorhanden"));
    TvskxDataMaterialEigenschaft *item = AddMaterialEigenschaft();
    item->SetBezeichnung(name);
    // Has to follow the insertion above, because the id comes from a scan of the parent list; an
    // object not yet in it would raise here.
    item->CreateNewId();
    item->SetMaterial(aMaterial);
    item->SetopticalIndex(aOpticalIndex);
    item->Setabbe(aAbbe);
    item->SetspecificWeight(aSpecificWeight);
    return item;
}

TvskxDataMaterialEigenschaft *TvskxDataMaterialEigenschaftliste::AddMaterialEigenschaft(Tvsk6Material aMaterial,
                                                                                       double aOpticalIndex,
                                                                                       double aAbbe,
                                                                                       double aSpecificWeight) {
    // The empty name makes the full overload build a proposal and turn it into a free name, so the
    // caller need not care about names.
    return AddMaterialEigenschaft(QString(), false, aMaterial, aOpticalIndex, aAbbe, aSpecificWeight);
}

void TvskxDataMaterialEigenschaftliste::ClearData(bool InitData) {
    TVskxIdObjectList::ClearData(InitData);
    // Without InitData the list just goes through the base clearing, so no default entries get
    // mixed with data loaded afterwards.
    if (!InitData) return;
    // One entry with zero values for each of these four materials; emegal gets none. Their names
    // come from the proposal, their ids from the scan, which on an emptied list gives 1 to 4.
    for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex}) AddMaterialEigenschaft(m, 0, 0, 0);
    CheckIds();
}

// Returns the first entry in list order, not the one with the lowest index, so the order of the
// list matters when a material has several entries.
TvskxDataMaterialEigenschaft *TvskxDataMaterialEigenschaftliste::FirstMaterialEigenschaftFromVsk6Material(
    Tvsk6Material aMaterial) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Material() == aMaterial) return Items(i);
    return nullptr;
}

// Duplicates are removed after formatting, so 1.50001 and 1.50002 both become "1.5000" and appear
// once. The fixed four decimals keep text order equal to numeric order for values from 0 up to
// below 10.
void TvskxDataMaterialEigenschaftliste::AllOpticalIndexesToStrings(QStringList &aStrings) const {
    QStringList texts;
    for (int i = 0; i < Count(); ++i) texts.append(QString::number(Items(i)->opticalIndex(), 'f', 4));
    aStrings = SortedNoDup(texts);
}

QStringList TvskxDataMaterialEigenschaftliste::MaterialEigenschaftNamenAsArray(const Tvsk6MaterialSet &aMaterialSet,
                                                                              bool MitLeerstring) const {
    QStringList names;
    MaterialEigenschaftNamenToStrings(aMaterialSet, names, MitLeerstring);
    return names;
}

QStringList TvskxDataMaterialEigenschaftliste::MaterialEigenschaftNamenAsArray(bool MitLeerstring) const {
    QStringList names;
    MaterialEigenschaftNamenToStrings(names, MitLeerstring);
    return names;
}

// Gives an empty text for an unknown id, which a caller cannot tell from an entry whose name is
// empty.
QString TvskxDataMaterialEigenschaftliste::MaterialEigenschaftNameById(int aId) const {
    const TvskxDataMaterialEigenschaft *item = ObjectById(aId);
    return item ? item->Bezeichnung() : QString();
}

TvskxDataMaterialEigenschaft *TvskxDataMaterialEigenschaftliste::MaterialEigenschaftObjectByName(
    const QString &aBezeichnung) const {
    // An empty name finds nothing, even if an entry has no name. As the name checks go through
    // this method, an empty name also never counts as taken.
    if (aBezeichnung.isEmpty()) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->Bezeichnung(), aBezeichnung)) return Items(i);
    return nullptr;
}

// 0 works as "not found" because generated ids start at 1.
int TvskxDataMaterialEigenschaftliste::MaterialEigenschaftIdByName(const QString &aBezeichnung) const {
    const TvskxDataMaterialEigenschaft *item = MaterialEigenschaftObjectByName(aBezeichnung);
    return item ? item->Id() : 0;
}

// Can change the list: with aCreateIfNotExists a miss adds an entry with a generated name and a
// new id. Values within the TightSame tolerance of an existing entry reuse that entry, so repeated
// calls with the same data do not pile up copies.
TvskxDataMaterialEigenschaft *TvskxDataMaterialEigenschaftliste::MaterialEigenschaftObjectByData(
    Tvsk6Material aMaterial, double aOpticalIndex, double aAbbe, double aSpecificWeight, bool aCreateIfNotExists) {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->MatchMaterialEigenschaften(aMaterial, aOpticalIndex, aAbbe, aSpecificWeight)) return Items(i);
    return aCreateIfNotExists ? AddMaterialEigenschaft(aMaterial, aOpticalIndex, aAbbe, aSpecificWeight) : nullptr;
}

// Joins the material name with " I:", " A:" and " G:", each followed by its number. The text
// depends on the data alone, so equal data give equal text; AddMaterialEigenschaft therefore
// passes it through MaterialEigenschaftBezeichnungGetValidName.
QString TvskxDataMaterialEigenschaftliste::MaterialEigenschaftBezeichnungVorschlag(Tvsk6Material aMaterial,
                                                                                   double aOpticalIndex, double aAbbe,
                                                                                   double aSpecificWeight) {
    return vsk6MaterialNameFromTyp(aMaterial) + QStringLiteral(" I:") + FloatToStrPoint(false, aOpticalIndex) +
           QStringLiteral(" A:") + FloatToStrPoint(false, aAbbe) + QStringLiteral(" G:") +
           FloatToStrPoint(false, aSpecificWeight);
}

// The callback reports a name as taken using the same case-blind lookup as the duplicate check in
// AddMaterialEigenschaft, so the two agree on what is free. Changing one without the other would
// let an accepted name raise there.
QString TvskxDataMaterialEigenschaftliste::MaterialEigenschaftBezeichnungGetValidName(const QString &aBezeichnung) const {
    return VskxValidName(aBezeichnung, [&](const QString &n) { return MaterialEigenschaftObjectByName(n) != nullptr; });
}

void TvskxDataMaterialEigenschaftliste::MaterialEigenschaftNamenToStrings(const Tvsk6MaterialSet &aMaterialSet,
                                                                          QStringList &aStrings,
                                                                          bool MitLeerstring) const {
    // The entries are collected as objects first because the order depends on material, index and
    // weight, which can't be recovered from the names. Unlike the focal group names, equal names
    // are not merged.
    TvskxDataMaterialEigenschaftSimpleList items;
    for (int i = 0; i < Count(); ++i)
        if (aMaterialSet.Contains(Items(i)->Material())) items.push_back(Items(i));
    SortByMaterialOpticalIndex(items);
    aStrings.clear();
    if (MitLeerstring) aStrings.append(QString());
    for (const TvskxDataMaterialEigenschaft *item : items) aStrings.append(item->Bezeichnung());
}

void TvskxDataMaterialEigenschaftliste::MaterialEigenschaftNamenToStrings(QStringList &aStrings,
                                                                          bool MitLeerstring) const {
    // Entries with emegal are left out here; a caller who wants them has to use the overload with
    // a set that contains it.
    MaterialEigenschaftNamenToStrings(Tvsk6MaterialSet{emSilikat, emKunststoff, emPolycarbonat, emTrivex}, aStrings,
                                      MitLeerstring);
}

// Walks the list and not the names: the result has list order, unknown names drop out, and a name
// given twice yields its entry once. If several entries share a name, all of them are returned.
TvskxDataMaterialEigenschaftArray TvskxDataMaterialEigenschaftliste::MaterialEigenschaftObjectArrayByNames(
    const QStringList &aStrings) const {
    TvskxDataMaterialEigenschaftArray result;
    for (int i = 0; i < Count(); ++i)
        if (ContainsTextAscii(aStrings, Items(i)->Bezeichnung())) result.push_back(Items(i));
    return result;
}

// The ids follow list order, so position n does not belong to aStrings[n]. With entries 1, 2, 3
// the names of 3 and 1 give 1, 3.
QList<int> TvskxDataMaterialEigenschaftliste::MaterialEigenschaftIdsByNames(const QStringList &aStrings) const {
    QList<int> ids;
    for (const TvskxDataMaterialEigenschaft *item : MaterialEigenschaftObjectArrayByNames(aStrings)) ids.append(item->Id());
    return ids;
}

void TvskxDataMaterialEigenschaftliste::MaterialEigenschaftObjectsByNames(
    const QStringList &aStrings, TvskxDataMaterialEigenschaftSimpleList &aMaterialEigenschaftList) const {
    aMaterialEigenschaftList = MaterialEigenschaftObjectArrayByNames(aStrings);
}

// Follows the order of aIds, unlike the search by names. Unknown ids are skipped and repeated ones
// stay: 3, 1, 3, 9 in a list with ids 1 to 3 gives entries 3, 1, 3.
TvskxDataMaterialEigenschaftArray TvskxDataMaterialEigenschaftliste::MaterialEigenschaftObjectArrayByIds(
    const QList<int> &aIds) const {
    TvskxDataMaterialEigenschaftArray result;
    for (int id : aIds)
        if (TvskxDataMaterialEigenschaft *item = ObjectById(id)) result.push_back(item);
    return result;
}

// Copies the pointers, not the entries. The array is a snapshot: later additions to the list do
// not show in it, while changes to an entry do.
TvskxDataMaterialEigenschaftArray TvskxDataMaterialEigenschaftliste::AllMaterialEigenschaftToObjectArray() const {
    TvskxDataMaterialEigenschaftArray result;
    for (int i = 0; i < Count(); ++i) result.push_back(Items(i));
    return result;
}

TvskxDataMaterialEigenschaftArray TvskxDataMaterialEigenschaftliste::AllMaterialEigenschaftToObjectArray(
    Tvsk6Material aMaterial) const {
    TvskxDataMaterialEigenschaftArray result;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Material() == aMaterial) result.push_back(Items(i));
    return result;
}

QList<int> TvskxDataMaterialEigenschaftliste::MaterialEigenschaftIdsByEigenschaft(
    const Tvsk6MaterialSet &aMaterialSet) const {
    // Index 0 switches the index filter off in the overload below.
    return MaterialEigenschaftIdsByEigenschaft(aMaterialSet, 0);
}

QList<int> TvskxDataMaterialEigenschaftliste::MaterialEigenschaftIdsByEigenschaft(const Tvsk6MaterialSet &aMaterialSet,
                                                                                  double aOpticalIndex) const {
    QList<int> ids;
    for (int i = 0; i < Count(); ++i) {
        const TvskxDataMaterialEigenschaft *item = Items(i);
        if (!aMaterialSet.Contains(item->Material())) continue;
        // With aOpticalIndex 0 each entry of a wanted material passes; with 1.6 just those whose
        // index is the same within TightSame. Entries with index 0, such as the defaults from
        // ClearData, can't be asked for on their own.
        if (!doubZero(aOpticalIndex) && !TightSame(item->opticalIndex(), aOpticalIndex)) continue;
        ids.append(item->Id());
    }
    return ids;
}

// Built from the entries on each call, so it follows changes to the list at once.
// TvskxMaterialFocalGroupHelper uses it to offer no material without an entry.
Tvsk6MaterialSet TvskxDataMaterialEigenschaftliste::AllMaterialInList() const {
    Tvsk6MaterialSet set;
    for (int i = 0; i < Count(); ++i) set.Include(Items(i)->Material());
    return set;
}

void TvskxDataMaterialEigenschaftliste::AllMaterialInListToStrings(QStringList &aStrings) const {
    aStrings = vsk6MaterialSetToArray(AllMaterialInList());
}

// ---------------------------------------------------------------- country groups

TvskxDataCountryGroup::TvskxDataCountryGroup(const TVskxCreate &aCreate) : TVskxIdObject(aCreate) {
    // The dictionary is made once here and then reused; the other methods use it without a null
    // test.
    fvsk6StringsCountryCodes = NewPart<Tvsk6DataStringDictionary>(aCreate.CreateObjectId());
    // XmlFields registers the same child under "COCO", so the two tag names have to be changed
    // together.
    fvsk6StringsCountryCodes->SetXmlTagname(QStringLiteral("COCO"));
    fvsk6StringsCountryCodes->SetXmlSubTagName(QStringLiteral("CODE"));
}

QString TvskxDataCountryGroup::CountryCodesStr(const QString &aSeparator) const {
    return CountryCodesArray().join(aSeparator);
}

QString TvskxDataCountryGroup::CountryNames(const QString &aSeparator) const {
    QStringList names;
    for (const QString &code : CountryCodesArray()) {
        const QString name = TjxCountryCodes::CountryNameFromAlpha2(code, QString());
        // Codes for which the lookup gives no name are left out, so the text can hold fewer parts
        // than CountryCodesStr and the two can't be matched by position.
        if (!name.isEmpty()) names.append(name);
    }
    return names.join(aSeparator);
}

// The answer comes from the parent list; a group outside any list counts as not used.
bool TvskxDataCountryGroup::CountryGroupIdIsUsed() const {
    const TvskxDataCountryGroupList *liste = ParentCountryGroupList();
    return liste && liste->CountryGroupIdIsUsed(fId);
}

TvskxDataCountryGroupList *TvskxDataCountryGroup::ParentCountryGroupList() const {
    return jx_cast<TvskxDataCountryGroupList>(Parent());
}

TCustomVskxObjectList *TvskxDataCountryGroup::ParentIdList() const { return ParentCountryGroupList(); }
QString TvskxDataCountryGroup::ParentIdListName() const { return QStringLiteral("ParentCountryGroupList"); }

void TvskxDataCountryGroup::ClearData(bool InitData) {
    TVskxIdObject::ClearData(InitData);
    // Emptied in place rather than replaced, so the part created in the constructor lives on.
    fvsk6StringsCountryCodes->ClearData(InitData);
    fBezeichnung.clear();
    fId = 0;
}

const TVskxFieldTable &TvskxDataCountryGroup::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxText<&TvskxDataCountryGroup::fBezeichnung>("BEZ", true),
                                           VskxInt<&TvskxDataCountryGroup::fId>("ID"),
                                           VskxChild<&TvskxDataCountryGroup::fvsk6StringsCountryCodes>("COCO"),
                                       });
    return table;
}

// Takes the name as given. There is no duplicate check as in AddMaterialEigenschaft, and with two
// equal names CountryGroupObjectByName reaches just the first group.
TvskxDataCountryGroup *TvskxDataCountryGroupList::AddCountryGroup(const QString &aBezeichnung,
                                                                  const QStringList &aCountryCodes) {
    TvskxDataCountryGroup *group = AddCountryGroup();
    group->SetBezeichnung(aBezeichnung);
    group->SetCountryCodesArray(aCountryCodes);
    return group;
}

void TvskxDataCountryGroupList::CountryGroupNamenToStrings(QStringList &aStrings, bool MitLeerstring) const {
    aStrings.clear();
    if (MitLeerstring) aStrings.append(QString());
    // Names stay in list order and repeats are kept, so without the blank line the position equals
    // the index in the list; with it, everything moves by one.
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->Bezeichnung());
}

TvskxDataCountryGroup *TvskxDataCountryGroupList::CountryGroupObjectByName(const QString &aBezeichnung) const {
    if (aBezeichnung.isEmpty()) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->Bezeichnung(), aBezeichnung)) return Items(i);
    return nullptr;
}

int TvskxDataCountryGroupList::CountryGroupIdByName(const QString &aBezeichnung) const {
    const TvskxDataCountryGroup *group = CountryGroupObjectByName(aBezeichnung);
    return group ? group->Id() : 0;
}

// A code that belongs to several groups appears once, and the order is that of the text, not of
// the groups.
void TvskxDataCountryGroupList::AllCountryCodesToStrings(QStringList &aStrings) const {
    QStringList codes;
    for (int i = 0; i < Count(); ++i) codes += Items(i)->CountryCodesArray();
    aStrings = SortedNoDup(codes);
}

// Ids without a group are passed over, so the result can be shorter than aIds and positions need
// not correspond.
QStringList TvskxDataCountryGroupList::CountryGroupNamesFromIds(const QList<int> &aIds) const {
    QStringList names;
    for (int id : aIds)
        if (const TvskxDataCountryGroup *group = ObjectById(id)) names.append(group->Bezeichnung());
    return names;
}

QList<int> TvskxDataCountryGroupList::CountryGroupIdsFromNames(const QStringList &aNames) const {
    QList<int> ids;
    // An id of 0 means the name was not found and drops it. Names go through one by one, so here,
    // unlike MaterialEigenschaftIdsByNames, the order of the input is kept.
    for (const QString &name : aNames)
        if (const int id = CountryGroupIdByName(name)) ids.append(id);
    return ids;
}

// ---------------------------------------------------------------- focal groups

QString TvskxDataFocalGroup::FocalTypeStr() const { return vsk6EinmehrstaerkenNameFromTyp(fFocalType); }

// Needs the exact name. Anything unknown, including an empty text that names no type, ends as
// emEinstaerken.
void TvskxDataFocalGroup::SetFocalTypeStr(const QString &aValue) {
    fFocalType = emEinstaerken;
    // Counting from emEinstaerken to emOffice relies on the enum being contiguous; a new type has
    // to lie between the two to be found here, listed by AvailableFocalTypesToStrings and created
    // by ClearData.
    for (int i = emEinstaerken; i <= emOffice; ++i)
        if (vsk6EinmehrstaerkenNameFromTyp(Tvsk6Einmehrstaerken(i)) == aValue) {
            fFocalType = Tvsk6Einmehrstaerken(i);
            return;
        }
}

// The check guards the array access; a number outside the valid range reads as an empty text
// instead of raising.
QString TvskxDataFocalGroup::GetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const {
    return BezeichnungsNrIsValid(aIndex) ? fBezeichnung.LangKurz[aLangKurz].Value[aIndex] : QString();
}

void TvskxDataFocalGroup::SetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value) {
    // A write with an invalid number is dropped without any sign to the caller.
    if (BezeichnungsNrIsValid(aIndex)) fBezeichnung.LangKurz[aLangKurz].Value[aIndex] = Value;
}

TvskxDataFocalGroupList *TvskxDataFocalGroup::ParentFocalGroupList() const {
    return jx_cast<TvskxDataFocalGroupList>(Parent());
}

TCustomVskxObjectList *TvskxDataFocalGroup::ParentIdList() const { return ParentFocalGroupList(); }
QString TvskxDataFocalGroup::ParentIdListName() const { return QStringLiteral("ParentFocalGroupList"); }

void TvskxDataFocalGroup::ClearData(bool InitData) {
    TVskxIdObject::ClearData(InitData);
    fId = 0;
    fFocalType = emEinstaerken;
    fBezeichnung.Clear();
}

const TVskxFieldTable &TvskxDataFocalGroup::XmlFields() const {
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxInt<&TvskxDataFocalGroup::fId>("ID"),
            VSKX_BEZ_LK_FIELDS_00_INTERLEAVED(&TvskxDataFocalGroup::fBezeichnung, "BEZL", "BEZK"),
            VskxCustom(
                "FT",
                [](TVskxNode &n, const QString &t) {
                    // Stored as an index, converted back by the matching function in the writer
                    // below, so both conversions have to stay in step.
                    static_cast<TvskxDataFocalGroup &>(n).fFocalType = vsk6EinmehrstaerkenTypFromIndex(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, vsk6EinmehrstaerkenIndexFromTyp(static_cast<const TvskxDataFocalGroup &>(n).fFocalType),
                          false);
                }),
        });
    return table;
}

// Shortens one particular short name while an element is being read: a short name that equals
// "Einstärken erweitert" exactly becomes "Einstärken erw.". Long names keep the full text, and
// other short names are not touched.
void TvskxDataFocalGroup::XmlEndElement(TVskxXmlReader &aReader) {
    static const QString kLang = QStringLiteral("Einstärken erweitert");
    for (int nr = 1; nr <= 10; ++nr) {
        // A reference, so the assignment below changes the stored name and not a copy.
        QString &kurz = fBezeichnung.LangKurz[blkKurz].Value[nr];
        if (kurz == kLang) kurz = QStringLiteral("Einstärken erw.");
    }
    TVskxIdObject::XmlEndElement(aReader);
}

TvskxDataFocalGroup *TvskxDataFocalGroupList::AddFocalGroup() {
    // Fetched before AddNew, so the new entry plays no part in the scan. The id is positive, which
    // means SetId stores it without drawing another one.
    const int id = NextFreeId();
    TvskxDataFocalGroup *group = AddNew();
    group->SetId(id);
    return group;
}

// Fills name number 1 alone. Its long form is the one both helpers use in their joined names.
TvskxDataFocalGroup *TvskxDataFocalGroupList::AddFocalGroup(const QString &aBezeichnungLang1,
                                                            const QString &aBezeichnungKurz1,
                                                            Tvsk6Einmehrstaerken aFocalType) {
    TvskxDataFocalGroup *group = AddFocalGroup();
    group->SetBezeichnung(1, blkLang, aBezeichnungLang1);
    group->SetBezeichnung(1, blkKurz, aBezeichnungKurz1);
    group->SetFocalType(aFocalType);
    return group;
}

TvskxDataFocalGroup *TvskxDataFocalGroupList::AddFocalGroup(Tvsk6Einmehrstaerken aFocalType) {
    const QString name = vsk6EinmehrstaerkenNameFromTyp(aFocalType);
    // Long and short name start out the same.
    return AddFocalGroup(name, name, aFocalType);
}

// Searches a single name slot. An invalid aIndex makes GetBezeichnung return empty texts, which a
// nonempty name can't equal, so the result is then nullptr.
TvskxDataFocalGroup *TvskxDataFocalGroupList::FocalGroupObjectByName(const QString &aBezeichnung, int aIndex,
                                                                     TBezeichnungLangKurz aLangKurz) const {
    if (aBezeichnung.isEmpty()) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetBezeichnung(aIndex, aLangKurz), aBezeichnung)) return Items(i);
    return nullptr;
}

int TvskxDataFocalGroupList::FocalGroupIdByName(const QString &aBezeichnung, int aIndex,
                                                TBezeichnungLangKurz aLangKurz) const {
    const TvskxDataFocalGroup *group = FocalGroupObjectByName(aBezeichnung, aIndex, aLangKurz);
    return group ? group->Id() : 0;
}

// The name is made free within the given number and length only; the same text may still occur as
// another group's name in a different slot.
QString TvskxDataFocalGroupList::FocalGroupBezeichnungGetValidName(const QString &aBezeichnung, int aIndex,
                                                                   TBezeichnungLangKurz aLangKurz) const {
    return VskxValidName(aBezeichnung,
                         [&](const QString &n) { return FocalGroupObjectByName(n, aIndex, aLangKurz) != nullptr; });
}

void TvskxDataFocalGroupList::FocalGroupLongNamesToStrings(QStringList &aStrings, int aBezeichnungsNr,
                                                           TBezeichnungLangKurz aBezeichnungLangKurz,
                                                           bool aMitLeerstring) const {
    QStringList names;
    for (int i = 0; i < Count(); ++i) names.append(Items(i)->GetBezeichnung(aBezeichnungsNr, aBezeichnungLangKurz));
    // Sorted and without duplicates, so a line number says nothing about the index of the group in
    // the list; a chosen line has to be resolved by name.
    aStrings = SortedWithEmptyLine(names, aMitLeerstring);
}

Tvsk6Einmehrstaerken TvskxDataFocalGroupList::EinMehrstaerkenFromFocalGroupBezeichnung(
    const QString &aBezeichnung, int aIndex, TBezeichnungLangKurz aLangKurz) const {
    const TvskxDataFocalGroup *group = FocalGroupObjectByName(aBezeichnung, aIndex, aLangKurz);
    // An unknown name gives the same answer as a real emEinstaerken group; callers that need the
    // difference have to use FocalGroupObjectByName.
    return group ? group->FocalType() : emEinstaerken;
}

Tvsk6EinmehrstaerkenSet TvskxDataFocalGroupList::AvailableFocalTypesAsSet() const {
    Tvsk6EinmehrstaerkenSet set;
    for (int i = 0; i < Count(); ++i) set.Include(Items(i)->FocalType());
    return set;
}

std::vector<TvskxDataFocalGroup *> TvskxDataFocalGroupList::AllFocalGroupsToArray() const {
    std::vector<TvskxDataFocalGroup *> groups;
    for (int i = 0; i < Count(); ++i) groups.push_back(Items(i));
    return groups;
}

QStringList TvskxDataFocalGroupList::FocalGroupLongNamesAsArray(int aBezeichnungsNr,
                                                                TBezeichnungLangKurz aBezeichnungLangKurz,
                                                                bool aMitLeerstring) const {
    QStringList names;
    FocalGroupLongNamesToStrings(names, aBezeichnungsNr, aBezeichnungLangKurz, aMitLeerstring);
    return names;
}

QString TvskxDataFocalGroupList::FocalGroupNameById(int aId, int aIndex, TBezeichnungLangKurz aLangKurz) const {
    const TvskxDataFocalGroup *group = ObjectById(aId);
    return group ? group->GetBezeichnung(aIndex, aLangKurz) : QString();
}

void TvskxDataFocalGroupList::AvailableFocalTypesToStrings(QStringList &aStrings) const {
    // Going through the set gives each type once and in enum order, however many groups share it
    // and wherever they stand in the list.
    const Tvsk6EinmehrstaerkenSet set = AvailableFocalTypesAsSet();
    aStrings.clear();
    for (int i = emEinstaerken; i <= emOffice; ++i)
        if (set.Contains(Tvsk6Einmehrstaerken(i))) aStrings.append(vsk6EinmehrstaerkenNameFromTyp(Tvsk6Einmehrstaerken(i)));
}

void TvskxDataFocalGroupList::ClearData(bool InitData) {
    TVskxIdObjectList::ClearData(InitData);
    if (!InitData) return;
    // One group for each type, in enum order. On an emptied list AddFocalGroup numbers them from 1
    // upward.
    for (int i = emEinstaerken; i <= emOffice; ++i) AddFocalGroup(Tvsk6Einmehrstaerken(i));
    CheckIds();
}

// ---------------------------------------------------------------- lens groups and option groups

QString TvskxDataGroupBase::GetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const {
    return BezeichnungsNrIsValid(aIndex) ? fBezeichnung.LangKurz[aLangKurz].Value[aIndex] : QString();
}

void TvskxDataGroupBase::SetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value) {
    if (BezeichnungsNrIsValid(aIndex)) fBezeichnung.LangKurz[aLangKurz].Value[aIndex] = Value;
}

// The id returns to 0, so the group needs a new one before lenses can refer to it: FillGlasListe
// looks for lenses by this id.
void TvskxDataGroupBase::ClearData(bool InitData) {
    TVskxIdObject::ClearData(InitData);
    fId = 0;
    fBezeichnung.Clear();
    fInterneVerwendung = false;
}

const TVskxFieldTable &TvskxDataGroupBase::XmlFields() const {
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxInt<&TvskxDataGroupBase::fId>("ID"),
            VSKX_BEZ_LK_FIELDS_00_INTERLEAVED(&TvskxDataGroupBase::fBezeichnung, "BEZL", "BEZK"),
            VskxBool<&TvskxDataGroupBase::fInterneVerwendung>("IV"),
        });
    return table;
}

// The search is written once for lens and option groups. Count and Items need this-> because they
// come from a base that depends on T and would not be found by an unqualified call.
template <class T>
T *TvskxDataGroupListBase<T>::GroupObjectByName(const QString &aBezeichnung, int aIndex,
                                                TBezeichnungLangKurz aLangKurz) const {
    if (aBezeichnung.isEmpty()) return nullptr;
    for (int i = 0; i < this->Count(); ++i)
        if (SameTextAscii(this->Items(i)->GetBezeichnung(aIndex, aLangKurz), aBezeichnung)) return this->Items(i);
    return nullptr;
}

template <class T>
void TvskxDataGroupListBase<T>::GroupNamesToStrings(QStringList &aStrings, int aBezeichnungsNr,
                                                    TBezeichnungLangKurz aBezeichnungLangKurz,
                                                    bool aMitLeerstring) const {
    QStringList names;
    for (int i = 0; i < this->Count(); ++i)
        names.append(this->Items(i)->GetBezeichnung(aBezeichnungsNr, aBezeichnungLangKurz));
    // Groups with the same name merge into one line, so the result may have fewer lines than the
    // list has groups.
    aStrings = SortedWithEmptyLine(names, aMitLeerstring);
}

template <class T>
QString TvskxDataGroupListBase<T>::GroupNamesAsString(int aBezeichnungsNr, TBezeichnungLangKurz aBezeichnungLangKurz,
                                                      bool aMitLeerstring) const {
    QStringList names;
    GroupNamesToStrings(names, aBezeichnungsNr, aBezeichnungLangKurz, aMitLeerstring);
    return LinesToText(names);
}

// The template bodies stand in this source file, so other source files can link just against the
// types instantiated here. A further group type needs its own line.
template class TvskxDataGroupListBase<TvskxDataLensGroup>;
template class TvskxDataGroupListBase<TvskxDataOptionGroup>;

// The group keeps no list of its lenses: each lens is asked whether it holds this group's id. A
// changed group id therefore loses the lenses that still carry the old one.
void TvskxDataLensGroup::FillGlasListe(Tvsk6DataGlasSimpleList &aGlasListe) const {
    aGlasListe.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // The output is already cleared, so a group without a root object yields an empty list and not
    // stale entries.
    if (!root) return;
    const Tvsk6DataGlasliste &glaeser = root->Glasliste();
    for (int i = 0; i < glaeser.Count(); ++i)
        if (glaeser.Items(i)->ContainsLensGroupId(fId)) aGlasListe.push_back(glaeser.Items(i));
}

// Can be const because the lens, not the group, records the membership. A null lens is reported by
// CheckNotNil before it is used.
void TvskxDataLensGroup::AddLens(Tvsk6DataGlas *aDataGlas) const {
    CheckNotNil(aDataGlas, QStringLiteral("TvskxDataLensGroup.AddLens"), QStringLiteral("aDataGlas"));
    aDataGlas->AddLensGroup(this);
}

void TvskxDataLensGroup::AddLenses(const Tvsk6DataGlasSimpleList &aGlasListe) const {
    // Lenses are added one after the other with no rollback: for A, null, B the error comes after
    // A has joined, and B is not reached.
    for (Tvsk6DataGlas *glas : aGlasListe) AddLens(glas);
}

TvskxDataLensGroupList *TvskxDataLensGroup::ParentLensGroupList() const {
    return jx_cast<TvskxDataLensGroupList>(Parent());
}

TCustomVskxObjectList *TvskxDataLensGroup::ParentIdList() const { return ParentLensGroupList(); }
QString TvskxDataLensGroup::ParentIdListName() const { return QStringLiteral("ParentLensGroupList"); }

void TvskxDataLensGroupList::LensGroupNamesToStrings(TStringList &aStrings, int aBezeichnungsNr,
                                                     TBezeichnungLangKurz aBezeichnungLangKurz,
                                                     const QString &aStringinFirstRow) const {
    QStringList names;
    // No blank line is asked for here because the caller supplies the text for the first row,
    // which has to go in after the sorted names so that it is not sorted among them.
    GroupNamesToStrings(names, aBezeichnungsNr, aBezeichnungLangKurz, false);
    aStrings.Clear();
    aStrings.AddStrings(names);
    InsertFirstString(aStrings, aStringinFirstRow);
}

// The counterpart to FillGlasListe: it collects the lenses that hold no lens group id at all,
// again leaving the list empty when there is no root object.
void TvskxDataLensGroupList::FillGlasListeMitGlaeserOhneLensgroup(Tvsk6DataGlasSimpleList &aGlasListe) const {
    aGlasListe.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const Tvsk6DataGlasliste &glaeser = root->Glasliste();
    for (int i = 0; i < glaeser.Count(); ++i)
        if (glaeser.Items(i)->LensGroupIdCount() == 0) aGlasListe.push_back(glaeser.Items(i));
}

TvskxDataOptionGroupList *TvskxDataOptionGroup::ParentOptionGroupList() const {
    return jx_cast<TvskxDataOptionGroupList>(Parent());
}

TCustomVskxObjectList *TvskxDataOptionGroup::ParentIdList() const { return ParentOptionGroupList(); }
QString TvskxDataOptionGroup::ParentIdListName() const { return QStringLiteral("ParentOptionGroupList"); }

// ---------------------------------------------------------------- naming helpers

TvskxCustomHelper::TvskxCustomHelper(Tvsk6Dataobject *aRootvsk6Dataobject) : fRootvsk6Dataobject(aRootvsk6Dataobject) {
    // Checked once here because the list accessors dereference the pointer without a test. The
    // helper keeps the bare pointer, so the root object has to outlive it.
    CheckNotNil(aRootvsk6Dataobject, QStringLiteral("TvskxCustomHelper.create"), QStringLiteral("aRootvsk6Dataobject"));
}

TvskxDataFocalGroupList &TvskxCustomHelper::FocalGroupList() const { return fRootvsk6Dataobject->FocalGroupList(); }

TvskxDataMaterialEigenschaftliste &TvskxCustomHelper::MaterialEigenschaftliste() const {
    return fRootvsk6Dataobject->MaterialEigenschaftliste();
}

QString TvskxMaterialFocalGroupHelper::ToName(const TvskxDataFocalGroup *aFocalGroup, Tvsk6Material aMaterial,
                                              TVsk6GlastypNameReihenfolge aNamenReihenfolge) const {
    CheckNotNil(aFocalGroup, QStringLiteral("TvskxMaterialFocalGroupHelper.ToName"), QStringLiteral("aFocalGroup"));
    const QString material = vsk6MaterialNameFromTyp(aMaterial);
    // The long form of name number 1 is used, so changing that name changes the joined names, and
    // a joined name saved earlier no longer resolves.
    const QString group = aFocalGroup->GetBezeichnung(1, blkLang);
    // With material "M" and group "G", gtnrMaterialEinMehr gives "M G"; any other value gives "G
    // M".
    return aNamenReihenfolge == gtnrMaterialEinMehr ? material + QLatin1Char(' ') + group
                                                    : group + QLatin1Char(' ') + material;
}

// Compares against names made by ToName instead of cutting at a blank, since a group name may hold
// blanks itself, as "Einstärken erweitert" does. aNamenReihenfolge has to be the one the name was
// built with. On a miss the group is nullptr and the material emegal.
void TvskxMaterialFocalGroupHelper::FromName(const QString &aname, TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                                             TvskxDataFocalGroup *&aFocalGroup, Tvsk6Material &aMaterial) const {
    if (!FirstPairByName(FocalGroupList(), kAlleMaterialien, aname, aFocalGroup, aMaterial,
                         [&](const TvskxDataFocalGroup *g, Tvsk6Material m) { return ToName(g, m, aNamenReihenfolge); }))
        aMaterial = emegal;
}

TvskxDataFocalGroup *TvskxMaterialFocalGroupHelper::EinmehrstaerkenFromName(
    const QString &aname, TVsk6GlastypNameReihenfolge aNamenReihenfolge) const {
    TvskxDataFocalGroup *group = nullptr;
    Tvsk6Material material = emegal;
    FromName(aname, aNamenReihenfolge, group, material);
    return group;
}

// emegal is the answer for an unknown name as well as for a pair that really has it; the group
// from FromName tells the two apart.
Tvsk6Material TvskxMaterialFocalGroupHelper::MaterialFromName(const QString &aname,
                                                              TVsk6GlastypNameReihenfolge aNamenReihenfolge) const {
    TvskxDataFocalGroup *group = nullptr;
    Tvsk6Material material = emegal;
    FromName(aname, aNamenReihenfolge, group, material);
    return material;
}

void TvskxMaterialFocalGroupHelper::ArraySetFromName(const QString &aname,
                                                     TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                                                     std::vector<TvskxDataFocalGroup *> &aFocalGroups,
                                                     Tvsk6MaterialSet &aMaterialSet) const {
    aFocalGroups.clear();
    aMaterialSet = Tvsk6MaterialSet();
    RaiseNotImplemented(
        QStringLiteral("TvskxMaterialFocalGroupHelper.ArraySetFromName -> Nur Ein Element Wird zurück gegeben. Warum"));
}

// Appends to aStrings and does not clear it, unlike the overload below. The groups form the outer
// loop for both name orders.
void TvskxMaterialFocalGroupHelper::ToStrings(QStringList &aStrings, const Tvsk6MaterialSet &aMaterialSet,
                                              TVsk6GlastypNameReihenfolge aNamenReihenfolge) const {
    const TvskxDataFocalGroupList &groups = FocalGroupList();
    for (int i = 0; i < groups.Count(); ++i)
        for (Tvsk6Material m : kAlleMaterialien)
            if (aMaterialSet.Contains(m)) aStrings.append(ToName(groups.Items(i), m, aNamenReihenfolge));
}

void TvskxMaterialFocalGroupHelper::ToStrings(QStringList &aStrings,
                                              TVsk6GlastypNameReihenfolge aNamenReihenfolge) const {
    aStrings.clear();
    // Limits the names to materials that have at least one entry in the property list; with no
    // entries the result is empty.
    const Tvsk6MaterialSet materials = MaterialEigenschaftliste().AllMaterialInList();
    const TvskxDataFocalGroupList &groups = FocalGroupList();
    // The part that stands first in the name varies slowest, which keeps lines with the same
    // beginning together. For groups G1, G2 and materials M1, M2 the first case gives "G1 M1", "G1
    // M2", "G2 M1", "G2 M2", the second "M1 G1", "M1 G2", "M2 G1", "M2 G2".
    switch (aNamenReihenfolge) {
    case gtnrEinMehrMaterial:
        for (int i = 0; i < groups.Count(); ++i)
            for (Tvsk6Material m : kAlleMaterialien)
                if (materials.Contains(m)) aStrings.append(ToName(groups.Items(i), m, aNamenReihenfolge));
        return;
    case gtnrMaterialEinMehr:
        for (Tvsk6Material m : kAlleMaterialien)
            if (materials.Contains(m))
                for (int i = 0; i < groups.Count(); ++i) aStrings.append(ToName(groups.Items(i), m, aNamenReihenfolge));
        return;
    }
    // Reached just by a value outside the two cases, since both return; aStrings is already empty
    // by then.
    RaiseCaseNotHandled(QStringLiteral("TvskxMaterialFocalGroupHelper.ToStrings"), QStringLiteral("aNamenReihenfolge"));
}

// Uses the entry's own name and not that of its material, so several entries of one material give
// different names as long as they are named differently.
QString TvskxMaterialEigenschaftFocalGroupHelper::ToName(const TvskxDataFocalGroup *aFocalGroup,
                                                         const TvskxDataMaterialEigenschaft *aMaterialEigenschaft,
                                                         TVsk6GlastypNameReihenfolge aNamenReihenfolge) const {
    const QString where = QStringLiteral("TvskxMaterialEigenschaftFocalGroupHelper.ToName");
    CheckNotNil(aFocalGroup, where, QStringLiteral("aFocalGroup"));
    CheckNotNil(aMaterialEigenschaft, where, QStringLiteral("aMaterialEigenschaft"));
    const QString group = aFocalGroup->GetBezeichnung(1, blkLang);
    return aNamenReihenfolge == gtnrMaterialEinMehr ? aMaterialEigenschaft->Bezeichnung() + QLatin1Char(' ') + group
                                                    : group + QLatin1Char(' ') + aMaterialEigenschaft->Bezeichnung();
}

void TvskxMaterialEigenschaftFocalGroupHelper::ToStrings(QStringList &aStrings,
                                                         TVsk6GlastypNameReihenfolge aNamenReihenfolge) const {
    aStrings.clear();
    const TvskxDataFocalGroupList &groups = FocalGroupList();
    const TvskxDataMaterialEigenschaftliste &properties = MaterialEigenschaftliste();
    // Each group is joined with each entry, so 3 groups and 4 entries give 12 lines. The lines are
    // grouped by focal group whichever part comes first in the name.
    for (int i = 0; i < groups.Count(); ++i)
        for (int j = 0; j < properties.Count(); ++j)
            aStrings.append(ToName(groups.Items(i), properties.Items(j), aNamenReihenfolge));
}

void TvskxMaterialEigenschaftFocalGroupHelper::ToStrings(
    QStringList &aStrings, const std::vector<TvskxDataFocalGroup *> &aFocalGroup,
    const std::vector<TvskxDataMaterialEigenschaft *> &aMaterialEigenschaft,
    TVsk6GlastypNameReihenfolge aNamenReihenfolge, bool aClear) const {
    // Works on a separate list that starts from the old lines when aClear is false; ToName raises
    // on a null pointer in either vector.
    QStringList names = aClear ? QStringList() : aStrings;
    for (const TvskxDataFocalGroup *group : aFocalGroup)
        for (const TvskxDataMaterialEigenschaft *property : aMaterialEigenschaft)
            names.append(ToName(group, property, aNamenReihenfolge));
    aStrings = std::move(names); // unchanged when a name raises
}

void TvskxMaterialEigenschaftFocalGroupHelper::FromName(const QString &aname,
                                                        TVsk6GlastypNameReihenfolge aNamenReihenfolge,
                                                        TvskxDataFocalGroup *&aFocalGroup,
                                                        TvskxDataMaterialEigenschaft *&aMaterialEigenschaft) const {
    // The array of entries is a temporary that lives until the call has ended; the pointer copied
    // from it refers to the entry in the list and stays usable. On a miss both results are
    // nullptr, so either one shows the failure.
    if (!FirstPairByName(FocalGroupList(), MaterialEigenschaftliste().AllMaterialEigenschaftToObjectArray(), aname,
                         aFocalGroup, aMaterialEigenschaft,
                         [&](const TvskxDataFocalGroup *g, const TvskxDataMaterialEigenschaft *m) {
                             return ToName(g, m, aNamenReihenfolge);
                         }))
        aMaterialEigenschaft = nullptr;
}

TvskxDataFocalGroup *TvskxMaterialEigenschaftFocalGroupHelper::EinmehrstaerkenFromName(
    const QString &aname, TVsk6GlastypNameReihenfolge aNamenReihenfolge) const {
    TvskxDataFocalGroup *group = nullptr;
    TvskxDataMaterialEigenschaft *property = nullptr;
    FromName(aname, aNamenReihenfolge, group, property);
    return group;
}

TvskxDataMaterialEigenschaft *TvskxMaterialEigenschaftFocalGroupHelper::MaterialFromName(
    const QString &aname, TVsk6GlastypNameReihenfolge aNamenReihenfolge) const {
    TvskxDataFocalGroup *group = nullptr;
    TvskxDataMaterialEigenschaft *property = nullptr;
    FromName(aname, aNamenReihenfolge, group, property);
    return property;
}

void TvskxMaterialEigenschaftFocalGroupHelper::ArrayFromName(
    const QString &, TVsk6GlastypNameReihenfolge, std::vector<TvskxDataFocalGroup *> &aFocalGroup,
    std::vector<TvskxDataMaterialEigenschaft *> &aMaterialEigenschaft) const {
    aFocalGroup.clear();
    aMaterialEigenschaft.clear();
    RaiseNotImplemented(
        QStringLiteral("TvskxMaterialFocalGroupHelper.ArraySetFromName -> Nur Ein Element Wird zurück gegeben. Warum"));
}
