/*
 * Models order option sets, the groups and rules built from them, and the queries that find where
 * a group or rule is used. Each group owns a set list, which answers questions about its options
 * by copying its item pointers into a simple list that does the set arithmetic. Groups and rules
 * draw new ids from the list they sit in, so an item without a positive id needs that parent
 * first. Usage queries start at the root data object and scan lenses and coatings for the id. A
 * change to a group or rule list directly below the root's order option data triggers a cleanup of
 * id assignments there.
 */
#include "catalogue/pricing/orderoptiongroups.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/orderoptionassignment.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QSet>

#include <type_traits>

using E = TvskxOrderOptionsFeldTypEnum;

// The set is built by the lambda on the first call and shared afterwards, so callers get a
// reference that stays valid for the rest of the program.
const TvskxOrderOptionsFeldTypSet &NonRk7OrderOptionsFeldTypen() {
    static const TvskxOrderOptionsFeldTypSet set = [] {
        TvskxOrderOptionsFeldTypSet s{ooftEinschleifPD,
                                      ooftFassungsvorneigungGradmm,
                                      ooftBasiskurveFlachSteil,
                                      ooftPraeferenz,
                                      ooftProgressionslaengeNahFernpunkte,
                                      ooftBrandingPosition,
                                      ooftGravurBitmap,
                                      ooftGravurposition,
                                      ooftRefraktionsabstandFerne,
                                      ooftDesignwert};
        // Both bounds are included. The loop walks the numeric enum values, so ooftFeld900 to
        // ooftFeld949 must stay contiguous; an enumerator inserted between them would join the set
        // as well.
        for (int t = ooftFeld900; t <= ooftFeld949; ++t) s.Include(E(t));
        return s;
    }();
    return set;
}

// ---------------------------------------------------------------- set record

int TvskxDataOrderOptionSetDataRec::compare(const TvskxDataOrderOptionSetDataRec &a,
                                            const TvskxDataOrderOptionSetDataRec &b) {
    // The mandatory flag outranks the options: an optional record sorts before a mandatory one,
    // whatever options they hold.
    if (a.IsMandatory != b.IsMandatory) return a.IsMandatory ? 1 : -1;
    // The lowest type that only one record contains decides, and the record containing it is the
    // greater one. For options {2} against {1}, type 0 is equal, then type 1 is only in b, so the
    // result is -1. The order therefore does not follow the size of the sets.
    for (int t = 0; t < kOrderOptionsFeldTypCount; ++t) {
        const bool inA = a.OrderOptions.Contains(E(t));
        if (inA != b.OrderOptions.Contains(E(t))) return inA ? 1 : -1;
    }
    return 0;
}

QString TvskxDataOrderOptionSetDataRec::AsString() const {
    return (IsMandatory ? QStringLiteral("Mandatory - ") : QStringLiteral("Optional - ")) +
           TvskxOrderOptionsFeldTyp::SetToString(OrderOptions, QStringLiteral(", "));
}

// ---------------------------------------------------------------- set

QString TvskxDataOrderOptionSet::IsMandatoryStr() const {
    return fData.IsMandatory ? QStringLiteral("Pflicht") : QStringLiteral("Optional");
}

QStringList TvskxDataOrderOptionSet::OrderOptionsAsStringArray() const {
    return TvskxOrderOptionsFeldTyp::SetToNameArray(fData.OrderOptions);
}

QString TvskxDataOrderOptionSet::OrderOptionsAsString(const QString &aSeparator) const {
    return OrderOptionsAsStringArray().join(aSeparator);
}

// Null both for a set without a parent and for one below another kind of node; the Is check is
// what makes the static_cast valid.
TvskxDataOrderOptionSetList *TvskxDataOrderOptionSet::ParentOrderOptionSetList() const {
    TVskxNode *parent = Parent();
    return parent && parent->Is<TvskxDataOrderOptionSetList>() ? static_cast<TvskxDataOrderOptionSetList *>(parent)
                                                               : nullptr;
}

// Climbs two levels, from set to set list to group, and gives null as soon as one of them is
// absent or of another type.
TvskxDataOrderOptionGroupCustom *TvskxDataOrderOptionSet::ParentOrderOptionGroupCustom() const {
    const TvskxDataOrderOptionSetList *list = ParentOrderOptionSetList();
    return list ? list->ParentOrderOptionGroupCustom() : nullptr;
}

void TvskxDataOrderOptionSet::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fData.Clear();
}

// Bridges between the XML field table and fData. The casts are unchecked and hold because these
// functions are registered only in the table of TvskxDataOrderOptionSet, so the node passed in
// must be such a set.
struct TOrderOptionSetFields {
    static TvskxDataOrderOptionSetDataRec &Data(TVskxNode &aNode) {
        return static_cast<TvskxDataOrderOptionSet &>(aNode).fData;
    }
    static const TvskxDataOrderOptionSetDataRec &Data(const TVskxNode &aNode) {
        return static_cast<const TvskxDataOrderOptionSet &>(aNode).fData;
    }
    // Any number above zero counts as mandatory, so 1 and 2 both read as true, while 0 and
    // negative numbers read as false.
    static void ReadMandatory(TVskxNode &aNode, const QString &aText) {
        Data(aNode).IsMandatory = SafeStrToInt(aText) > 0;
    }
    static void WriteMandatory(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) {
        aWriter.Bool(aField.Name, Data(aNode).IsMandatory, false, TVskxBoolForm::Digit);
    }
    // Adds one option per call and never resets the set, so repeated OO elements build it up one
    // by one. Options already in the object stay unless ClearData ran first.
    static void ReadOption(TVskxNode &aNode, const QString &aText) {
        Data(aNode).OrderOptions.Include(TvskxOrderOptionsFeldTyp::TypFromIndex(SafeStrToInt(aText)));
    }
    // Counterpart of ReadOption: writes one OO element per member. The number stored is the one
    // from IndexFromTyp, not the enum value, so reordering the enum leaves files readable as long
    // as that mapping is kept.
    static void WriteOptions(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) {
        for (E typ : Data(aNode).OrderOptions.Members())
            aWriter.Int(aField.Name, TvskxOrderOptionsFeldTyp::IndexFromTyp(typ), false);
    }
};

const TVskxFieldTable &TvskxDataOrderOptionSet::XmlFields() const {
    using F = TOrderOptionSetFields;
    // The base class table comes first and is extended by the fields of this class. The table is
    // static and shared by all instances, so it must not depend on the state of a single object.
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxCustom("IM", &F::ReadMandatory, &F::WriteMandatory),
                                           VskxCustom("OO", &F::ReadOption, &F::WriteOptions),
                                       });
    return table;
}

// ---------------------------------------------------------------- simple list of sets

void TvskxDataOrderOptionSetSimpleList::Assign(const TvskxDataOrderOptionSetSimpleList &aSource) {
    // Assigning a vector from its own iterators is undefined, so self-assignment is raised as an
    // error before assign runs.
    if (&aSource == this)
        RaiseJxError(QStringLiteral("TvskxDataOrderOptionSetSimpleList.Assign"), QStringLiteral("self = aSource"));
    // Copies the pointers only; both lists then refer to the same set objects.
    assign(aSource.begin(), aSource.end());
}

TvskxOrderOptionsFeldTypSet TvskxDataOrderOptionSetSimpleList::UsedOrderOptionsAsSet() const {
    TvskxOrderOptionsFeldTypSet used;
    for (const TvskxDataOrderOptionSet *set : *this) used = used + set->OrderOptions();
    return used;
}

// An option counts as mandatory as soon as one mandatory set holds it, even if an optional set
// holds it too. A mandatory {A, B} and an optional {B, C} give {A, B}.
TvskxOrderOptionsFeldTypSet TvskxDataOrderOptionSetSimpleList::MandatoryOrderOptionsAsSet() const {
    TvskxOrderOptionsFeldTypSet used;
    for (const TvskxDataOrderOptionSet *set : *this)
        if (set->IsMandatory()) used = used + set->OrderOptions();
    return used;
}

// The numbers are zero-based list positions in ascending order. An option found in the first and
// third set gives 0 and 2; an option found nowhere gives an empty list.
QList<int> TvskxDataOrderOptionSetSimpleList::ItemNrFromOrderOption(E aOrderOption) const {
    QList<int> numbers;
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i]->OrderOptions().Contains(aOrderOption)) numbers.append(int(i));
    return numbers;
}

QString TvskxDataOrderOptionSetSimpleList::ItemNrFromOrderOption(E aOrderOption, const QString &aSeparator) const {
    return IntegerArrayToStr(ItemNrFromOrderOption(aOrderOption), aSeparator);
}

TvskxDataOrderOptionSetDataRecArray TvskxDataOrderOptionSetSimpleList::AsOrderOptionSetDataRecArray() const {
    TvskxDataOrderOptionSetDataRecArray records;
    records.reserve(size());
    for (const TvskxDataOrderOptionSet *set : *this) records.push_back(set->OrderOptionSetDataRec());
    return records;
}

// Equality is decided by IsSame and not by pointer, so a different object can match. The first
// match wins, and -1 means none.
int TvskxDataOrderOptionSetSimpleList::IndexOfSameItem(const TvskxDataOrderOptionSet &aItemToTest) const {
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i]->IsSame(aItemToTest)) return int(i);
    return -1;
}

// Each item is looked up on its own, so how often it occurs does not matter: [A, A] is fully
// contained in [A]. An empty aItemsToTest gives true.
bool TvskxDataOrderOptionSetSimpleList::containsAllItems(const TvskxDataOrderOptionSetSimpleList &aItemsToTest) const {
    for (const TvskxDataOrderOptionSet *set : aItemsToTest)
        if (!ContainsItem(*set)) return false;
    return true;
}

// Each entry of aItemsToDelete removes at most one match, the first: [A, A, B] without [A] leaves
// [A, B]. Only the pointers are erased; the sets themselves are not deleted. aItemsToDelete must
// be a different list, because erase invalidates iterators into this one.
void TvskxDataOrderOptionSetSimpleList::RemoveSameItems(const TvskxDataOrderOptionSetSimpleList &aItemsToDelete) {
    for (const TvskxDataOrderOptionSet *set : aItemsToDelete) {
        const int index = IndexOfSameItem(*set);
        if (index >= 0) erase(begin() + index);
    }
}

// Keeps the first of several equal sets and the order of the rest, so [A, B, A, C] becomes [A, B,
// C]. The result is collected apart and swapped in at the end, which keeps the loop over this list
// valid. Dropped sets are not deleted here.
void TvskxDataOrderOptionSetSimpleList::RemoveDoubleItems() {
    TvskxDataOrderOptionSetSimpleList kept;
    for (TvskxDataOrderOptionSet *set : *this)
        if (!kept.ContainsItem(*set)) kept.push_back(set);
    swap(kept);
}

// ---------------------------------------------------------------- owned set list

TvskxDataOrderOptionSet *TvskxDataOrderOptionSetList::AddOrderOptionSet(const TvskxDataOrderOptionSetDataRec &aRec) {
    // The new set is created through the list first and filled afterwards, so the returned pointer
    // refers to the list's own item and not to a copy of aRec.
    TvskxDataOrderOptionSet *set = AddOrderOptionSet();
    set->SetOrderOptionSetDataRec(aRec);
    return set;
}

std::vector<TvskxDataOrderOptionSet *> TvskxDataOrderOptionSetList::AsArray() const {
    TvskxDataOrderOptionSetSimpleList list;
    ToSimpleList(list);
    return list;
}

// Replaces the former content of aList with pointers to this list's items. They are borrowed and
// must not be used after the item is destroyed.
void TvskxDataOrderOptionSetList::ToSimpleList(TvskxDataOrderOptionSetSimpleList &aList) const {
    aList.clear();
    for (int i = 0; i < Count(); ++i) aList.push_back(Items(i));
}

TvskxOrderOptionsFeldTypSet TvskxDataOrderOptionSetList::UsedOrderOptionsAsSet() const {
    TvskxDataOrderOptionSetSimpleList list;
    ToSimpleList(list);
    return list.UsedOrderOptionsAsSet();
}

TvskxDataOrderOptionSetDataRecArray TvskxDataOrderOptionSetList::AsOrderOptionSetDataRecArray() const {
    TvskxDataOrderOptionSetSimpleList list;
    ToSimpleList(list);
    return list.AsOrderOptionSetDataRecArray();
}

// Intersects the options in use with the fixed non-RK7 set; an empty result means that no set here
// holds such an option.
TvskxOrderOptionsFeldTypSet TvskxDataOrderOptionSetList::NonRk7OrderOptions() const {
    return UsedOrderOptionsAsSet() * NonRk7OrderOptionsFeldTypen();
}

TvskxDataOrderOptionGroupCustom *TvskxDataOrderOptionSetList::ParentOrderOptionGroupCustom() const {
    TVskxNode *parent = Parent();
    return parent && parent->Is<TvskxDataOrderOptionGroupCustom>()
               ? static_cast<TvskxDataOrderOptionGroupCustom *>(parent)
               : nullptr;
}

// ---------------------------------------------------------------- group base

TvskxDataOrderOptionGroupCustom::TvskxDataOrderOptionGroupCustom(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate) {
    fOrderOptionSetList = NewList<TvskxDataOrderOptionSetList>();
}

// Derived classes must supply their own tag and must not call this version, because it raises an
// error instead of returning a value.
QString TvskxDataOrderOptionGroupCustom::XmlTagname() const {
    RaiseJxError(QStringLiteral("TvskxDataOrderOptionGroupCustom.xmlTagName"),
                 QStringLiteral("Funktion muss ohne inherited überschrieben werden"));
}

void TvskxDataOrderOptionGroupCustom::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // The list is emptied but not replaced: it is created once in the constructor, and the other
    // methods dereference it without a null check.
    fOrderOptionSetList->ClearData(false);
}

const TVskxFieldTable &TvskxDataOrderOptionGroupCustom::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxChild<&TvskxDataOrderOptionGroupCustom::fOrderOptionSetList>("OOSL"),
                                       });
    return table;
}

// ---------------------------------------------------------------- ids of groups and rules

namespace {

// The id routines shared by groups and rules; aWhat names the parent in the nil check.
template <class T, class L>
void CreateNewIdIn(T &aItem, L *aList, const char *aClass, const char *aParentName, qint32 &aId) {
    // An item outside a list of the expected type arrives here with a null aList, so this check
    // has to come before the call to NextFreeId.
    CheckNotNil(aList, QLatin1String(aClass) + QStringLiteral(".CreateNewId"), QLatin1String(aParentName));
    aId = aList->NextFreeId();
}

// Gives null for an item without a parent as well as for one below a node of another type, which
// CreateNewId then reports as an error.
template <class L> L *ParentListOf(const TVskxNode &aItem) {
    TVskxNode *parent = aItem.Parent();
    return parent && parent->Is<L>() ? static_cast<L *>(parent) : nullptr;
}

using TUses = bool (*)(const TvskxDataOrderOptionAssignment &, int);
// HasGroupId and HasRuleId share the signature TUses, which lets one product scan serve both
// groups and rules.
bool HasGroupId(const TvskxDataOrderOptionAssignment &aAssignment, int aId) {
    return aAssignment.GroupIds().ContainsGroupId(aId);
}
bool HasRuleId(const TvskxDataOrderOptionAssignment &aAssignment, int aId) {
    return aAssignment.RuleIds().ContainsRuleId(aId);
}

// aList emptied, then the root's lenses or coatings (list order) whose assignment uses the id.
template <class Product>
void UsingProducts(const Tvsk6Dataobject *aRoot, std::vector<Product *> &aList, TUses aUses, int aId) {
    // Clearing comes before the root check, so an item outside a data tree yields an empty list
    // and not the caller's old entries.
    aList.clear();
    if (!aRoot) return;
    // The lambda is called at once to pick the list that fits Product. The branch must be if
    // constexpr because the two lists have different types, and the return type const auto & hands
    // back a reference instead of a copy.
    const auto &products = [&]() -> const auto & {
        if constexpr (std::is_same_v<Product, Tvsk6DataGlas>)
            return aRoot->Glasliste();
        else
            return aRoot->Beschichtungsliste();
    }
    ();
    for (int i = 0; i < products.Count(); ++i)
        if (aUses(products.Items(i)->OrderOptionsRK7(), aId)) aList.push_back(products.Items(i));
}

// Runs the full scan and counts the hits, so it costs as much as filling the list. A caller that
// needs both should fill the list once and take its size.
template <class Product> int UsingCount(const Tvsk6Dataobject *aRoot, TUses aUses, int aId) {
    std::vector<Product *> list;
    UsingProducts(aRoot, list, aUses, aId);
    return int(list.size());
}

} // namespace

// A value of zero or below is not kept but replaced by a fresh id, which requires a parent list;
// SetId(5) works without one. Whether another group already has the id is not tested here, that is
// the job of CheckIds in the group list.
void TvskxDataOrderOptionGroup::SetId(int aValue) {
    fId = aValue;
    CheckId();
}

void TvskxDataOrderOptionGroup::CheckId() {
    if (fId <= 0) CreateNewId();
}

void TvskxDataOrderOptionGroup::CreateNewId() {
    CreateNewIdIn(*this, ParentOrderOptionGroups(), "TvskxDataOrderOptionGroup", "ParentOrderOptionGroups", fId);
}

TvskxDataOrderOptionGroupList *TvskxDataOrderOptionGroup::ParentOrderOptionGroups() const {
    return ParentListOf<TvskxDataOrderOptionGroupList>(*this);
}

void TvskxDataOrderOptionGroup::FillUsedLensesToList(Tvsk6DataGlasSimpleList &aLensList) const {
    UsingProducts(Rootvsk6Dataobject(), aLensList, &HasGroupId, fId);
}

int TvskxDataOrderOptionGroup::UsedLensesCount() const {
    return UsingCount<Tvsk6DataGlas>(Rootvsk6Dataobject(), &HasGroupId, fId);
}

void TvskxDataOrderOptionGroup::FillUsedOptionsToList(Tvsk6DataBeschichtungSimpleList &aOptionList) const {
    UsingProducts(Rootvsk6Dataobject(), aOptionList, &HasGroupId, fId);
}

int TvskxDataOrderOptionGroup::UsedOptionsCount() const {
    return UsingCount<Tvsk6DataBeschichtung>(Rootvsk6Dataobject(), &HasGroupId, fId);
}

// Appends to aErrorInfo without clearing it, so the messages of several groups can be gathered in
// one list. The two checks are independent: one reports a group without sets, the other names the
// options not meant for RK7.
void TvskxDataOrderOptionGroup::FillErrorInfoToStrings(QStringList &aErrorInfo) const {
    TvskxDataOrderOptionGroupCustom::FillErrorInfoToStrings(aErrorInfo);
    if (IsEmpty())
        aErrorInfo.append(QStringLiteral("Die OrderOptionGroup ") + fInternalDescription +
                          QStringLiteral(" enthält keine OrderOptionSets"));
    const TvskxOrderOptionsFeldTypSet nonRk7 = OrderOptionSetList().NonRk7OrderOptions();
    if (!nonRk7.IsEmpty())
        aErrorInfo.append(QStringLiteral("Die OrderOptionGroup \"") + fInternalDescription +
                          QStringLiteral("\" enthält die OrderOptions \"") +
                          TvskxOrderOptionsFeldTyp::SetToCommaText(nonRk7) +
                          QStringLiteral("\", die nicht für RK7 vorgesehen sind."));
}

void TvskxDataOrderOptionGroup::ClearData(bool InitData) {
    TvskxDataOrderOptionGroupCustom::ClearData(InitData);
    // Written directly, because SetId(0) would draw a new id at once and raise an error for a
    // group without a parent list.
    fId = 0;
    fInternalDescription.clear();
}

struct TOrderOptionGroupFields {
    // Goes through SetId, so an id of zero or below in the file is replaced while reading. The
    // group must already sit in its list at that point.
    static void ReadId(TVskxNode &aNode, const QString &aText) {
        static_cast<TvskxDataOrderOptionGroup &>(aNode).SetId(SafeStrToInt(aText));
    }
    static void WriteId(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) {
        aWriter.Int(aField.Name, static_cast<const TvskxDataOrderOptionGroup &>(aNode).fId, false);
    }
};

const TVskxFieldTable &TvskxDataOrderOptionGroup::XmlFields() const {
    using F = TOrderOptionGroupFields;
    static const TVskxFieldTable table(TvskxDataOrderOptionGroupCustom::XmlFields(),
                                       {
                                           VskxCustom("ID", &F::ReadId, &F::WriteId),
                                           VskxText<&TvskxDataOrderOptionGroup::fInternalDescription>("INDES", true),
                                       });
    return table;
}

// ---------------------------------------------------------------- rule

TvskxDataOrderOptionRule::TvskxDataOrderOptionRule(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    // A rule holds its options in two separate parts, and both exist from construction on.
    FMatching = NewPart<TvskxDataOrderOptionMatching>(aCreate.CreateObjectId());
    FReplacement = NewPart<TvskxDataOrderOptionReplacement>(aCreate.CreateObjectId());
}

void TvskxDataOrderOptionRule::SetId(int aValue) {
    fId = aValue;
    CheckId();
}

// Same scheme as for groups: only ids of zero or below are replaced, and the new number comes from
// the rule list above this rule.
void TvskxDataOrderOptionRule::CheckId() {
    if (fId <= 0) CreateNewId();
}

void TvskxDataOrderOptionRule::CreateNewId() {
    CreateNewIdIn(*this, ParentOrderOptionRules(), "TvskxDataOrderOptionRule", "ParentOrderOptionRules", fId);
}

TvskxDataOrderOptionRuleList *TvskxDataOrderOptionRule::ParentOrderOptionRules() const {
    return ParentListOf<TvskxDataOrderOptionRuleList>(*this);
}

void TvskxDataOrderOptionRule::FillUsedLensesToList(Tvsk6DataGlasSimpleList &aLensList) const {
    UsingProducts(Rootvsk6Dataobject(), aLensList, &HasRuleId, fId);
}

int TvskxDataOrderOptionRule::UsedLensesCount() const {
    return UsingCount<Tvsk6DataGlas>(Rootvsk6Dataobject(), &HasRuleId, fId);
}

void TvskxDataOrderOptionRule::FillUsedOptionsToList(Tvsk6DataBeschichtungSimpleList &aOptionList) const {
    UsingProducts(Rootvsk6Dataobject(), aOptionList, &HasRuleId, fId);
}

int TvskxDataOrderOptionRule::UsedOptionsCount() const {
    return UsingCount<Tvsk6DataBeschichtung>(Rootvsk6Dataobject(), &HasRuleId, fId);
}

// Looks only at the global rules of the root; use by lenses and coatings is counted by the two
// methods before. Without a root the count is 0.
int TvskxDataOrderOptionRule::UsedGlobalRulesCount() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->OrderOptionData().GlobalRules().RuleIdCount(fId) : 0;
}

// Collects each place where this rule is assigned, together with its priority: lenses first, then
// coatings, then the global rules. Rule 7 with priority 2 on one lens and priority 5 among the
// global rules leads to two entries, (2, 7, lens code, attLens) and (5, 7, empty code,
// attGlobalRule).
void TvskxDataOrderOptionRule::FillRulePrioAllocation(
    TvskxDataOrderOptionRulePrioAllocationSimpleData &aRulePrioAllocation) const {
    aRulePrioAllocation.Clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    // Adds an entry per matching record and not per product, so a product that lists the rule
    // twice contributes twice, whereas FillUsedLensesToList names each lens at most once.
    const auto addFrom = [&](const TvskxDataOrderOptionRulePrioList &aPrios,
                             TvskxDataOrderOptionRulePrioRecAllocationEnum aAllocation, const QString &aCode) {
        for (int i = 0; i < aPrios.Count(); ++i)
            if (aPrios.Items(i)->RuleId() == fId)
                aRulePrioAllocation.Add(aPrios.Items(i)->Prio(), fId, aCode, aAllocation);
    };
    const Tvsk6DataGlasliste &glaeser = root->Glasliste();
    for (int i = 0; i < glaeser.Count(); ++i)
        addFrom(glaeser.Items(i)->OrderOptionsRK7().RuleIds(), attLens, glaeser.Items(i)->GetEDVCode(1));
    const Tvsk6DataBeschichtungsliste &beschichtungen = root->Beschichtungsliste();
    for (int i = 0; i < beschichtungen.Count(); ++i)
        addFrom(beschichtungen.Items(i)->OrderOptionsRK7().RuleIds(), attOption,
                beschichtungen.Items(i)->GetEDVCode(1));
    // Global rules belong to no product, hence the empty code; attGlobalRule tells these entries
    // apart.
    addFrom(root->OrderOptionData().GlobalRules(), attGlobalRule, QString());
}

void TvskxDataOrderOptionRule::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // As with groups, the field is set directly so that clearing does not draw a new id.
    fId = 0;
    fInternalDescription.clear();
}

struct TOrderOptionRuleFields {
    static void ReadId(TVskxNode &aNode, const QString &aText) {
        static_cast<TvskxDataOrderOptionRule &>(aNode).SetId(SafeStrToInt(aText));
    }
    static void WriteId(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) {
        aWriter.Int(aField.Name, static_cast<const TvskxDataOrderOptionRule &>(aNode).fId, false);
    }
};

const TVskxFieldTable &TvskxDataOrderOptionRule::XmlFields() const {
    using F = TOrderOptionRuleFields;
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxCustom("ID", &F::ReadId, &F::WriteId),
                                           VskxText<&TvskxDataOrderOptionRule::fInternalDescription>("INDES", true),
                                           VskxChild<&TvskxDataOrderOptionRule::FMatching>("OOM"),
                                           VskxChild<&TvskxDataOrderOptionRule::FReplacement>("OORE"),
                                       });
    return table;
}

// ---------------------------------------------------------------- lists of groups and rules

template <class T> T *TvskxDataOrderOptionIdList<T>::ObjectById(int aId) const {
    for (int i = 0; i < this->Count(); ++i)
        if (this->Items(i)->Id() == aId) return this->Items(i);
    return nullptr;
}

template <class T>
T *TvskxDataOrderOptionIdList<T>::ObjectByInternalDescription(const QString &aInternalDescription) const {
    for (int i = 0; i < this->Count(); ++i)
        if (SameTextAscii(this->Items(i)->InternalDescription(), aInternalDescription)) return this->Items(i);
    return nullptr;
}

template <class T> QStringList TvskxDataOrderOptionIdList<T>::InternalDescriptionsAsArray() const {
    QStringList names;
    for (int i = 0; i < this->Count(); ++i) names.append(this->Items(i)->InternalDescription());
    return names;
}

// Gives the order option data only if this list is its direct child. A list of the same type held
// anywhere else gets null, so changing it leaves the assignments of the root alone.
template <class T> TvskxDataOrderOptionData *TvskxDataOrderOptionIdList<T>::RootOrderOptionData() const {
    Tvsk6Dataobject *root = this->Rootvsk6Dataobject();
    TVskxNode *parent = this->Parent();
    if (!root || !parent || parent != &root->OrderOptionData()) return nullptr;
    return &root->OrderOptionData();
}

// Runs the cleanup after the base class has handled the change, and for every action, not just
// removals.
template <class T>
void TvskxDataOrderOptionIdList<T>::Notify(const TCustomVskxObject *aItem, TVskxListNotification aAction) {
    TVskxObjectList<T>::Notify(aItem, aAction);
    if (TvskxDataOrderOptionData *data = RootOrderOptionData()) data->RemoveUnvalidIdAssignments();
}

template <class T> void TvskxDataOrderOptionIdList<T>::ClearData(bool InitData) {
    // Has to be read before the base call, which empties the list. A list that was already empty
    // then skips the cleanup, since no id has disappeared.
    const bool hadItems = this->Count() > 0;
    TVskxObjectList<T>::ClearData(InitData);
    if (!hadItems) return;
    if (TvskxDataOrderOptionData *data = RootOrderOptionData()) data->RemoveUnvalidIdAssignments();
}

// The template members are defined in this source file, so other units can link only against the
// instantiations listed here. A further item type needs its own line and must offer Id and
// InternalDescription.
template class TvskxDataOrderOptionIdList<TvskxDataOrderOptionGroup>;
template class TvskxDataOrderOptionIdList<TvskxDataOrderOptionRule>;

TvskxDataOrderOptionGroup *TvskxDataOrderOptionGroupList::AddOrderOptionGroup(const QString &aInternalDescription) {
    // Determined before the new group joins the list, so the group itself cannot influence which
    // number is free.
    const int id = NextFreeId();
    TvskxDataOrderOptionGroup *group = AddOrderOptionGroup();
    group->SetInternalDescription(aInternalDescription);
    group->SetId(id);
    return group;
}

// After the base check, a second pass resolves duplicates in list order. With ids 3, 5, 3 the
// first group keeps 3 and the third gets a new one, so references to 3 then mean the first group.
void TvskxDataOrderOptionGroupList::CheckIds() {
    TvskxDataOrderOptionIdList::CheckIds();
    QSet<int> seen;
    for (int i = 0; i < Count(); ++i) {
        TvskxDataOrderOptionGroup *group = Items(i);
        if (seen.contains(group->Id())) group->CreateNewId();
        // Inserted after a possible replacement, so a newly drawn id also counts as taken for the
        // groups that follow.
        seen.insert(group->Id());
    }
}

QString TvskxDataOrderOptionGroupList::InternalDescriptionsFromId(int aId) const {
    const TvskxDataOrderOptionGroup *group = ObjectById(aId);
    return group ? group->InternalDescription() : QString();
}

// Not found is reported as 0, while the rule list uses -1 for the same case, so the two results
// must not be tested alike.
int TvskxDataOrderOptionGroupList::IdFromInternalDescriptions(const QString &aInternalDescription) const {
    const TvskxDataOrderOptionGroup *group = ObjectByInternalDescription(aInternalDescription);
    return group ? group->Id() : 0;
}

// Compares addresses, not contents: an equal group that lives elsewhere does not count.
bool TvskxDataOrderOptionGroupList::OrderOptionGroupCustomExists(const TvskxDataOrderOptionGroupCustom *aValue) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == aValue) return true;
    return false;
}

void TvskxDataOrderOptionGroupList::FillSimpleList(TvskxDataOrderOptionGroupSimpleList &aSimpleList) const {
    aSimpleList.clear();
    for (int i = 0; i < Count(); ++i) aSimpleList.push_back(Items(i));
}

// The whole record arrays must be equal, including the order of the sets, so a group with [X, Y]
// is not found by [Y, X]. An empty aValue finds the first group without sets.
TvskxDataOrderOptionGroup *TvskxDataOrderOptionGroupList::OrderOptionGroupObjectByOrderOptionSetDataRecArray(
    const TvskxDataOrderOptionSetDataRecArray &aValue) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->OrderOptionSetList().AsOrderOptionSetDataRecArray() == aValue) return Items(i);
    return nullptr;
}

TvskxDataOrderOptionGroup *
TvskxDataOrderOptionGroupList::AddGroupByOrderOptionSetDataRec(const QString &aname,
                                                               const TvskxDataOrderOptionSetDataRec &aRec) {
    // An existing group with this content is reused and keeps its own description; aname is used
    // only when a new group has to be created.
    if (TvskxDataOrderOptionGroup *group = OrderOptionGroupObjectByOrderOptionSetDataRec(aRec)) return group;
    TvskxDataOrderOptionGroup *group = AddOrderOptionGroup(aname);
    group->OrderOptionSetList().AddOrderOptionSet(aRec);
    return group;
}

void TvskxDataOrderOptionGroupList::FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const {
    for (int i = 0; i < Count(); ++i) Items(i)->FillRk7FehlerinfoToStrings(aFehlerInfo);
}

// Replaces the content of aStrings with the sorted descriptions, and groups with the same
// description appear as one entry.
void TvskxDataOrderOptionGroupSimpleList::GroupNamesToStrings(QStringList &aStrings) const {
    QStringList names;
    for (const TvskxDataOrderOptionGroup *group : *this) names.append(group->InternalDescription());
    aStrings = SortedNoDup(names);
}

TvskxOrderOptionsFeldTypSet TvskxDataOrderOptionGroupSimpleList::UsedOrderOptionsAsSet() const {
    TvskxOrderOptionsFeldTypSet used;
    for (const TvskxDataOrderOptionGroup *group : *this) used = used + group->UsedOrderOptionsAsSet();
    return used;
}

TvskxDataOrderOptionRule *TvskxDataOrderOptionRuleList::AddOrderOptionRule(const QString &aInternalDescription) {
    // Fetched before the rule is added, in the same order of steps as AddOrderOptionGroup.
    const int id = NextFreeId();
    TvskxDataOrderOptionRule *rule = AddOrderOptionRule();
    rule->SetInternalDescription(aInternalDescription);
    rule->SetId(id);
    return rule;
}

QString TvskxDataOrderOptionRuleList::InternalDescriptionFromId(int aId) const {
    const TvskxDataOrderOptionRule *rule = ObjectById(aId);
    return rule ? rule->InternalDescription() : QString();
}

int TvskxDataOrderOptionRuleList::IdFromInternalDescription(const QString &aInternalDescription) const {
    const TvskxDataOrderOptionRule *rule = ObjectByInternalDescription(aInternalDescription);
    return rule ? rule->Id() : -1;
}

// A rule is no group itself, so the address is compared with both of its parts; either match is
// enough.
bool TvskxDataOrderOptionRuleList::OrderOptionGroupCustomExists(const TvskxDataOrderOptionGroupCustom *aValue) const {
    for (int i = 0; i < Count(); ++i)
        if (aValue == &Items(i)->Matching() || aValue == &Items(i)->Replacement()) return true;
    return false;
}
