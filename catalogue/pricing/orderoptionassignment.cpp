/*
 * Ties order option rules and groups to lenses, coatings and the catalogue as a whole, and applies
 * the rules to lists of option sets. The stored items hold just an id, with a priority for rules,
 * and look up the rule or group in the root's order option data on demand, so a lookup comes back
 * empty once its target is gone. For editing, RulePrioSimpleData copies a rule list into plain
 * records and SetFromSimpleData writes records back. RemoveUnvalidIdAssignments drops ids that no
 * longer resolve. The last part compares the options used on the SF6 and RK7 sides.
 */
#include "catalogue/pricing/orderoptionassignment.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/orderoptions.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QSet>

#include <algorithm>

namespace {

// The root's rule with the id; nullptr without root or rule.
TvskxDataOrderOptionRule *RuleOf(const Tvsk6Dataobject *aRoot, int aRuleId) {
    return aRoot ? aRoot->OrderOptionData().Rules().OrderOptionRuleObjectFromId(aRuleId) : nullptr;
}

// The counterpart of RuleOf for groups, likewise nullptr without root or match.
TvskxDataOrderOptionGroup *GroupOf(const Tvsk6Dataobject *aRoot, int aGroupId) {
    return aRoot ? aRoot->OrderOptionData().Groups().OrderOptionGroupObjectById(aGroupId) : nullptr;
}

} // namespace

// ---------------------------------------------------------------- allocation records

QString TvskxDataOrderOptionRulePrioRecAllocation::EnumAsString(TvskxDataOrderOptionRulePrioRecAllocationEnum aValue) {
    switch (aValue) {
    case attNone: return QString();
    case attGlobalRule: return QStringLiteral("Global Rule");
    case attLens: return QStringLiteral("Glas");
    case attOption: return QStringLiteral("Zuschlag");
    }
    // Reached when aValue is none of the enumerators. No return follows, so this call must not
    // come back.
    RaiseCaseNotHandled(QStringLiteral("TvskxDataOrderOptionRulePrioRecAllocation.EnumAsString"),
                        QStringLiteral("aValue"));
}

// The product code counts for lens and coating records alone, and its case is ignored. Two
// attGlobalRule records with the same Prio and RuleId are the same even when their codes differ;
// two attLens records with "A1" and "a1" are the same, with "A1" and "A2" they are not.
bool TvskxDataOrderOptionRulePrioAllocationRec::SameAs(const TvskxDataOrderOptionRulePrioAllocationRec &aOther) const {
    if (Prio != aOther.Prio || RuleId != aOther.RuleId || Allocation != aOther.Allocation) return false;
    return (Allocation != attLens && Allocation != attOption) || SameTextAscii(ProductCode, aOther.ProductCode);
}

// ---------------------------------------------------------------- rule priority

QString TvskxDataOrderOptionRulePrio::RuleInternalDescription() const {
    const TvskxDataOrderOptionRule *rule = Rule();
    return rule ? rule->InternalDescription() : QString();
}

void TvskxDataOrderOptionRulePrio::SetRuleInternalDescription(const QString &aValue) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Without root the id becomes -1, whereas ClearData leaves 0. The old id is lost in either
    // case, even when the description matches no rule.
    fRuleId = root ? root->OrderOptionData().Rules().IdFromInternalDescription(aValue) : -1;
}

TvskxDataOrderOptionRule *TvskxDataOrderOptionRulePrio::Rule() const { return RuleOf(Rootvsk6Dataobject(), fRuleId); }

void TvskxDataOrderOptionRulePrio::SetRule(const TvskxDataOrderOptionRule *aValue) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Only a rule that is in the root's own list is taken, because the id alone is stored and
    // would mean another rule, or none, elsewhere. In all other cases, nullptr included, the old
    // id stays.
    if (root && aValue && root->OrderOptionData().Rules().FastContainsObject(aValue)) fRuleId = aValue->Id();
}

// Points into the rule itself, which is shared by the priorities naming the same id. The pointer
// is valid only while that rule exists.
TvskxDataOrderOptionMatching *TvskxDataOrderOptionRulePrio::Matching() const {
    TvskxDataOrderOptionRule *rule = Rule();
    return rule ? &rule->Matching() : nullptr;
}

TvskxDataOrderOptionReplacement *TvskxDataOrderOptionRulePrio::Replacement() const {
    TvskxDataOrderOptionRule *rule = Rule();
    return rule ? &rule->Replacement() : nullptr;
}

TvskxDataOrderOptionRulePrioList *TvskxDataOrderOptionRulePrio::ParentRulePrioList() const {
    TVskxNode *parent = Parent();
    return parent && parent->Is<TvskxDataOrderOptionRulePrioList>()
               ? static_cast<TvskxDataOrderOptionRulePrioList *>(parent)
               : nullptr;
}

// The priority knows nothing of its owner and asks its list. Outside a list both outputs are still
// set, so callers need not prepare them.
bool TvskxDataOrderOptionRulePrio::GetAllocationData(TvskxDataOrderOptionRulePrioRecAllocationEnum &aAllocation,
                                                     QString &aProductCode) const {
    if (const TvskxDataOrderOptionRulePrioList *list = ParentRulePrioList())
        return list->GetAllocationData(aAllocation, aProductCode);
    aAllocation = attNone;
    aProductCode.clear();
    return false;
}

QString TvskxDataOrderOptionRulePrio::AllocationDataAsString() const {
    TvskxDataOrderOptionRulePrioRecAllocationEnum allocation = attNone;
    QString code;
    if (!GetAllocationData(allocation, code)) return QString();
    QString text = TvskxDataOrderOptionRulePrioRecAllocation::EnumAsString(allocation);
    // Gives for example "Glas (A1)" for a lens with the code A1 and plain "Global Rule" for a
    // catalogue-wide rule, whose code is empty.
    if (!code.isEmpty()) text += QStringLiteral(" (") + code + QLatin1Char(')');
    return text;
}

// The rule's matching sets are the ones that must be found in the given list, not the other way
// round; further sets in the list do not prevent a match. An id without rule does not match.
bool TvskxDataOrderOptionRulePrio::MatchOrderOptionSetList(
    const TvskxDataOrderOptionSetSimpleList &aOrderOptionSetList) const {
    const TvskxDataOrderOptionMatching *matching = Matching();
    if (!matching) return false;
    TvskxDataOrderOptionSetSimpleList sets;
    matching->OrderOptionSetList().ToSimpleList(sets);
    return aOrderOptionSetList.containsAllItems(sets);
}

// Replaces the sets the rule matches by the sets of its replacement. It does not test whether the
// rule matches; that is the task of MatchOrderOptionSetList. For an id without rule it returns
// false and leaves the output as it was.
bool TvskxDataOrderOptionRulePrio::ProcessOrderOptionSetList(
    const TvskxDataOrderOptionSetSimpleList &aOrderOptionSetList,
    TvskxDataOrderOptionSetSimpleList &aOrderOptionSetListCorrected) const {
    const TvskxDataOrderOptionRule *rule = Rule();
    if (!rule) return false;
    // Works on a copy and swaps it in at the end, so both parameters may be the same list.
    TvskxDataOrderOptionSetSimpleList corrected(aOrderOptionSetList.begin(), aOrderOptionSetList.end());
    TvskxDataOrderOptionSetSimpleList sets;
    rule->Matching().OrderOptionSetList().ToSimpleList(sets);
    // Removal comes before the insertion, so a set that is in both the matching and the
    // replacement is still in the result. With the sets A, B, C, the matching B and the
    // replacement D the result is A, C, D.
    corrected.RemoveSameItems(sets);
    rule->Replacement().OrderOptionSetList().ToSimpleList(sets);
    corrected.insert(corrected.end(), sets.begin(), sets.end());
    aOrderOptionSetListCorrected.swap(corrected);
    return true;
}

void TvskxDataOrderOptionRulePrio::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fPrio = 0;
    fRuleId = 0;
}

const TVskxFieldTable &TvskxDataOrderOptionRulePrio::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxInt<&TvskxDataOrderOptionRulePrio::fPrio>("PR"),
                                           VskxInt<&TvskxDataOrderOptionRulePrio::fRuleId>("RID"),
                                       });
    return table;
}

// ---------------------------------------------------------------- simple list of rule priorities

void TvskxDataOrderOptionRulePrioSimpleList::SortByPrioInternalDescription() {
    // Lower priorities come first, and equal ones are ordered by the description of their rule.
    // The sort is stable, so entries equal in both keep their order. A priority without rule has
    // an empty description.
    std::stable_sort(begin(), end(), [](const TvskxDataOrderOptionRulePrio *a, const TvskxDataOrderOptionRulePrio *b) {
        if (a->Prio() != b->Prio()) return a->Prio() < b->Prio();
        return CompareTextAscii(a->RuleInternalDescription(), b->RuleInternalDescription()) < 0;
    });
}

// The first match in list order wins; the priority numbers are not looked at. For the lowest one
// to win, the list must be sorted with SortByPrioInternalDescription beforehand.
TvskxDataOrderOptionRulePrio *TvskxDataOrderOptionRulePrioSimpleList::GetMatchingOrderOptionRulePrio(
    const TvskxDataOrderOptionSetSimpleList &aOrderOptionSetList) const {
    for (TvskxDataOrderOptionRulePrio *prio : *this)
        if (prio->MatchOrderOptionSetList(aOrderOptionSetList)) return prio;
    return nullptr;
}

// Sorted and without duplicates, so the positions do not correspond to those of the list. An id
// without rule contributes an empty name.
void TvskxDataOrderOptionRulePrioSimpleList::RuleNamesToStrings(QStringList &aStrings) const {
    QStringList names;
    for (const TvskxDataOrderOptionRulePrio *prio : *this) names.append(prio->RuleInternalDescription());
    aStrings = SortedNoDup(names);
}

// ---------------------------------------------------------------- working records

TvskxDataOrderOptionRulePrioAllocationSimpleData::TvskxDataOrderOptionRulePrioAllocationSimpleData(
    Tvsk6Dataobject *aRootvsk6Dataobject)
    : fRootvsk6Dataobject(aRootvsk6Dataobject) {
    // The records hold ids only, and names are found through this root, so it is demanded from the
    // start.
    CheckNotNil(aRootvsk6Dataobject, QStringLiteral("TvskxDataOrderOptionRulePrioAllocationSimpleData.Create"),
                QStringLiteral("aRootvsk6Dataobject"));
}

void TvskxDataOrderOptionRulePrioAllocationSimpleData::CheckArrayRange(int aIndex) const {
    // On an empty list the range is 0 to -1, so no index passes.
    CheckIndexRange(aIndex, 0, Count() - 1,
                    QStringLiteral("TvskxDataOrderOptionRulePrioAllocationSimpleData.CheckArrayRange"));
}

TvskxDataOrderOptionRulePrioAllocationRec &TvskxDataOrderOptionRulePrioAllocationSimpleData::At(int aIndex) {
    CheckArrayRange(aIndex);
    return fDataArray[size_t(aIndex)];
}

const TvskxDataOrderOptionRulePrioAllocationRec &
TvskxDataOrderOptionRulePrioAllocationSimpleData::At(int aIndex) const {
    CheckArrayRange(aIndex);
    return fDataArray[size_t(aIndex)];
}

// Puts the name of the calling method into the error text; aOperation is that bare name.
void TvskxDataOrderOptionRulePrioAllocationSimpleData::CheckRoot(const char *aOperation) const {
    CheckNotNil(fRootvsk6Dataobject,
                QStringLiteral("TvskxDataOrderOptionRulePrioAllocationSimpleData.") + QLatin1String(aOperation),
                QStringLiteral("fRootvsk6Dataobject"));
}

// Dereferences the root without a check of its own, so the root must still be set when this is
// called.
TvskxDataOrderOptionRuleList &TvskxDataOrderOptionRulePrioAllocationSimpleData::Rules() const {
    return fRootvsk6Dataobject->OrderOptionData().Rules();
}

// The name is turned into an id at once; renaming the rule later does not affect the record.
void TvskxDataOrderOptionRulePrioAllocationSimpleData::Add(int aPrio, const QString &aRuleName) {
    Add(aPrio, Rules().IdFromInternalDescription(aRuleName));
}

void TvskxDataOrderOptionRulePrioAllocationSimpleData::Add(
    const TvskxDataOrderOptionRulePrioAllocationSimpleData &aData) {
    // Inserting a vector's own range into itself is undefined, as the insertion may move the
    // elements. With the copy, adding an object to itself doubles its records.
    const auto records = aData.fDataArray; // aData may be this object
    fDataArray.insert(fDataArray.end(), records.begin(), records.end());
}

QString TvskxDataOrderOptionRulePrioAllocationSimpleData::GetRuleName(int aIndex) const {
    CheckRoot("GetRuleName");
    return Rules().InternalDescriptionFromId(At(aIndex).RuleId);
}

void TvskxDataOrderOptionRulePrioAllocationSimpleData::SetRuleName(int aIndex, const QString &aValue) {
    CheckRoot("SetRuleName");
    At(aIndex).RuleId = Rules().IdFromInternalDescription(aValue);
}

// A code held by a record of another allocation is hidden, in line with SameAs, which ignores it
// there too.
QString TvskxDataOrderOptionRulePrioAllocationSimpleData::GetProductCode(int aIndex) const {
    const TvskxDataOrderOptionRulePrioAllocationRec &rec = At(aIndex);
    return rec.Allocation == attLens || rec.Allocation == attOption ? rec.ProductCode : QString();
}

// Looks the code up among the lenses or the coatings, depending on the allocation. A code that is
// not found gives an empty name, the same result as for records without a product.
QString TvskxDataOrderOptionRulePrioAllocationSimpleData::ProductName(int aIndex) const {
    CheckRoot("ProductName");
    const TvskxDataOrderOptionRulePrioAllocationRec &rec = At(aIndex);
    switch (rec.Allocation) {
    case attNone:
    case attGlobalRule: return QString();
    case attLens: {
        const Tvsk6DataGlas *glas = fRootvsk6Dataobject->Glasliste().GlasObjectByEdvCode(rec.ProductCode, 1);
        return glas ? glas->GetBezeichnung(1, blkLang) : QString();
    }
    case attOption: {
        const Tvsk6DataBeschichtung *besch =
            fRootvsk6Dataobject->Beschichtungsliste().BeschichtungsObjectByEdvCode(rec.ProductCode, 1);
        return besch ? besch->GetBezeichnung(1, blkLang) : QString();
    }
    }
    // Reached only when Allocation is none of the enumerators, as the cases above all return.
    RaiseCaseNotHandled(QStringLiteral("TvskxDataOrderOptionRulePrioAllocationSimpleData.ProductName"),
                        QStringLiteral("Allocation"));
}

void TvskxDataOrderOptionRulePrioAllocationSimpleData::Delete(int aIndex) {
    CheckArrayRange(aIndex);
    fDataArray.erase(fDataArray.begin() + aIndex);
}

void TvskxDataOrderOptionRulePrioAllocationSimpleData::Delete(
    const TvskxDataOrderOptionRulePrioAllocationRec &aRulePrio) {
    // Erasing shifts the remaining records, so a reference into the vector would change its
    // content during the comparison. All records that are the same go, not just the first.
    const TvskxDataOrderOptionRulePrioAllocationRec rec = aRulePrio; // may be one of the records
    std::erase_if(fDataArray, [&](const TvskxDataOrderOptionRulePrioAllocationRec &r) { return r.SameAs(rec); });
}

// Removes every record with the priority, whatever its rule or product.
void TvskxDataOrderOptionRulePrioAllocationSimpleData::DeletePrio(int aPrio) {
    std::erase_if(fDataArray, [&](const TvskxDataOrderOptionRulePrioAllocationRec &r) { return r.Prio == aPrio; });
}

bool TvskxDataOrderOptionRulePrioAllocationSimpleData::Contains(
    const TvskxDataOrderOptionRulePrioAllocationRec &aRulePrio) const {
    return std::any_of(fDataArray.begin(), fDataArray.end(),
                       [&](const TvskxDataOrderOptionRulePrioAllocationRec &r) { return r.SameAs(aRulePrio); });
}

bool TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioExists(int aPrio) const { return IndexFromPrio(aPrio) >= 0; }

// The first record wins when several share a priority. PrioExists relies on the -1 for none.
int TvskxDataOrderOptionRulePrioAllocationSimpleData::IndexFromPrio(int aPrio) const {
    for (size_t i = 0; i < fDataArray.size(); ++i)
        if (fDataArray[i].Prio == aPrio) return int(i);
    return -1;
}

// Never below 1: the priorities 3 and 5 give 3, but 0 and 5 give 1, as does an empty list.
int TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioMin() const {
    if (fDataArray.empty()) return 1;
    int prio = fDataArray.front().Prio;
    for (const auto &rec : fDataArray) prio = qMin(prio, rec.Prio);
    return qMax(prio, 1);
}

// Starts at 1, so an empty list and one with only smaller values both give 1.
int TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioMax() const {
    int prio = 1;
    for (const auto &rec : fDataArray) prio = qMax(prio, rec.Prio);
    return prio;
}

QList<int> TvskxDataOrderOptionRulePrioAllocationSimpleData::PriosAsArray() const {
    QList<int> prios;
    for (const auto &rec : fDataArray) prios.append(rec.Prio);
    return prios;
}

// In record order with repetitions kept, so the names line up with PriosAsArray index by index.
QStringList TvskxDataOrderOptionRulePrioAllocationSimpleData::RuleNamesAsArray() const {
    CheckRoot("RuleNamesAsArray");
    QStringList names;
    for (const auto &rec : fDataArray) names.append(Rules().InternalDescriptionFromId(rec.RuleId));
    return names;
}

// The next unused priority above aFromValue, itself excluded. With 1, 2 and 4 in use, 1 gives 3
// and 4 gives 5. A negative start begins at 1.
int TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioIncToFreeValue(int aFromValue) const {
    int value = aFromValue < 0 ? 1 : aFromValue + 1;
    while (PrioExists(value)) ++value;
    return value;
}

// The next unused priority below aFromValue. With 2, 3 and 5 in use, 4 passes 3 and 2 and gives 1.
int TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioDecToFreeValue(int aFromValue) const {
    int value = aFromValue - 1;
    while (PrioExists(value)) --value;
    // Below 1 nothing is handed out, so the search turns round and takes the lowest free value
    // from 1 upwards. With 1, 2 and 4 in use, 3 runs down to 0 and comes back as 3.
    return value < 1 ? PrioIncToFreeValue(0) : value;
}

// Finds a place before the next record below, not just the next lower number. The loop passes the
// free values down to that record, and PrioDecToFreeValue then looks beneath it. With 2, 5 and 8
// in use, 8 stops at 5 and gives 4, while PrioDecToFreeValue would give 7.
int TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioDecItemToFreeValue(int aFromValue) const {
    int value = aFromValue - 1;
    while (value > 0 && !PrioExists(value)) --value;
    // When no record lies below, value is 0 or less here and the result is normally the lowest
    // free priority.
    return PrioDecToFreeValue(value);
}

// The upward counterpart: passes the free values up to the next record and takes the first free
// one behind it. With 2, 5 and 8 in use, 2 stops at 5 and gives 6. The bound by PrioMax ends the
// loop when no record lies above.
int TvskxDataOrderOptionRulePrioAllocationSimpleData::PrioIncItemToFreeValue(int aFromValue) const {
    const int highest = PrioMax();
    int value = aFromValue + 1;
    while (value <= highest && !PrioExists(value)) ++value;
    return PrioIncToFreeValue(value);
}

// ---------------------------------------------------------------- rule priority list

TvskxDataOrderOptionRulePrioList::TvskxDataOrderOptionRulePrioList(const TVskxCreate &aCreate)
    : TVskxObjectList(aCreate) {}

// Defined here, where the type of the record buffer held by the list is complete, as is needed to
// delete it.
TvskxDataOrderOptionRulePrioList::~TvskxDataOrderOptionRulePrioList() = default;

// Neither the rule nor the priority is checked: an unknown id or a priority already in use is
// accepted.
TvskxDataOrderOptionRulePrio *TvskxDataOrderOptionRulePrioList::AddOrderOptionRulePrio(int aPrio, int aRuleId) {
    TvskxDataOrderOptionRulePrio *prio = AddOrderOptionRulePrio();
    prio->SetPrio(aPrio);
    prio->SetRuleId(aRuleId);
    return prio;
}

// The first match; RuleIdCount tells whether the rule is entered more than once, which the list
// allows.
TvskxDataOrderOptionRulePrio *TvskxDataOrderOptionRulePrioList::ObjectByRuleId(int aRuleId) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->RuleId() == aRuleId) return Items(i);
    return nullptr;
}

int TvskxDataOrderOptionRulePrioList::RuleIdCount(int aRuleId) const {
    int n = 0;
    for (int i = 0; i < Count(); ++i) n += Items(i)->RuleId() == aRuleId ? 1 : 0;
    return n;
}

// The same rule as for the records: an empty list gives 1, and the result does not fall below 1.
int TvskxDataOrderOptionRulePrioList::PrioMin() const {
    if (Count() == 0) return 1;
    int prio = Items(0)->Prio();
    for (int i = 1; i < Count(); ++i) prio = qMin(prio, Items(i)->Prio());
    return qMax(prio, 1);
}

int TvskxDataOrderOptionRulePrioList::PrioMax() const {
    int prio = 1;
    for (int i = 0; i < Count(); ++i) prio = qMax(prio, Items(i)->Prio());
    return prio;
}

QList<int> TvskxDataOrderOptionRulePrioList::PriosAsArray() const {
    QList<int> prios;
    for (int i = 0; i < Count(); ++i) prios.append(Items(i)->Prio());
    return prios;
}

QStringList TvskxDataOrderOptionRulePrioList::RuleNamesAsArray() const {
    QStringList names;
    for (int i = 0; i < Count(); ++i) names.append(Items(i)->RuleInternalDescription());
    return names;
}

std::vector<TvskxDataOrderOptionRulePrioRec> TvskxDataOrderOptionRulePrioList::RulePrioAsArray() const {
    std::vector<TvskxDataOrderOptionRulePrioRec> prios;
    for (int i = 0; i < Count(); ++i) prios.push_back(Items(i)->RulePrio());
    return prios;
}

// Appends, so the priorities of several lists can be collected in one. The pointers still belong
// to this list and go stale when an item is deleted.
void TvskxDataOrderOptionRulePrioList::AddItemsToOrderOptionRulePrioSimpleList(
    TvskxDataOrderOptionRulePrioSimpleList &aList) const {
    for (int i = 0; i < Count(); ++i) aList.push_back(Items(i));
}

void TvskxDataOrderOptionRulePrioList::AddItemsToOrderOptionRulePrioSimpleList(
    TvskxDataOrderOptionRulePrioSimpleList &aList, const TvskxOrderOptionsFeldTypSet &aUsedOrderOptions) const {
    for (int i = 0; i < Count(); ++i) {
        const TvskxDataOrderOptionMatching *matching = Items(i)->Matching();
        // The product of the sets is their intersection: one shared option is enough. Priorities
        // whose rule cannot be found are left out here, while the overload without a set takes
        // them.
        if (matching && !(matching->UsedOrderOptionsAsSet() * aUsedOrderOptions).IsEmpty()) aList.push_back(Items(i));
    }
}

// Unlike the Add variants, empties aList first.
void TvskxDataOrderOptionRulePrioList::FillOrderOptionRulePrioToSimpleList(
    TvskxDataOrderOptionRulePrioSimpleList &aList) const {
    aList.clear();
    AddItemsToOrderOptionRulePrioSimpleList(aList);
}

void TvskxDataOrderOptionRulePrioList::FillOrderOptionRulePrioToSimpleList(
    TvskxDataOrderOptionRulePrioSimpleList &aList, const TvskxOrderOptionsFeldTypSet &aUsedOrderOptions) const {
    aList.clear();
    AddItemsToOrderOptionRulePrioSimpleList(aList, aUsedOrderOptions);
}

// The kind is derived from the owner: order option data means a catalogue-wide rule, a coating or
// a lens a product rule with its code 1. Without any of these the result is false, with attNone
// and an empty code.
bool TvskxDataOrderOptionRulePrioList::GetAllocationData(TvskxDataOrderOptionRulePrioRecAllocationEnum &aAllocation,
                                                         QString &aProductCode) const {
    aProductCode.clear();
    if (ParentFromClass<TvskxDataOrderOptionData>()) {
        aAllocation = attGlobalRule;
        return true;
    }
    if (const auto *besch = ParentFromClass<Tvsk6DataBeschichtung>()) {
        aAllocation = attOption;
        aProductCode = besch->GetEDVCode(1);
        return true;
    }
    if (const auto *glas = ParentFromClass<Tvsk6DataGlas>()) {
        aAllocation = attLens;
        aProductCode = glas->GetEDVCode(1);
        return true;
    }
    aAllocation = attNone;
    return false;
}

void TvskxDataOrderOptionRulePrioList::FillSimpleData(TvskxDataOrderOptionRulePrioAllocationSimpleData &aData) const {
    TvskxDataOrderOptionRulePrioRecAllocationEnum allocation = attNone;
    QString code;
    // Checked before aData is emptied, so its records survive when the list has no known owner.
    if (!GetAllocationData(allocation, code))
        RaiseJxError(QStringLiteral("TvskxDataOrderOptionRulePrioList.FillSimpleData"),
                     QStringLiteral("GetAllocationData fehlerhaft"));
    aData.Clear();
    // All records get the same code and allocation, since they share one list and thus one owner.
    for (int i = 0; i < Count(); ++i) aData.Add(Items(i)->Prio(), Items(i)->RuleId(), code, allocation);
}

// The buffer belongs to the list and is refilled on every call, so a later call overwrites changes
// made in it. The reference also ends when the root has changed, as a new buffer is then made.
TvskxDataOrderOptionRulePrioAllocationSimpleData &TvskxDataOrderOptionRulePrioList::RulePrioSimpleData() {
    if (!fLocalRulePrioSimpleData || fLocalRulePrioSimpleData->Rootvsk6Dataobject() != Rootvsk6Dataobject())
        fLocalRulePrioSimpleData =
            std::make_unique<TvskxDataOrderOptionRulePrioAllocationSimpleData>(Rootvsk6Dataobject());
    FillSimpleData(*fLocalRulePrioSimpleData);
    return *fLocalRulePrioSimpleData;
}

void TvskxDataOrderOptionRulePrioList::SetFromSimpleData(TvskxDataOrderOptionRulePrioAllocationSimpleData &aData) {
    // The records serve as a work list: one that matches an item is taken out of aData and the
    // item stays, an item without match is deleted. What is left in aData afterwards is new. Going
    // backwards keeps the indexes still to be visited valid after Delete.
    for (int i = Count() - 1; i >= 0; --i) {
        const TvskxDataOrderOptionRulePrioAllocationRec rec{Items(i)->Prio(), Items(i)->RuleId(), attNone, QString()};
        // Delete(rec) takes out all equal records at once. Of two equal items, the one further
        // back therefore stays and the other is deleted.
        if (aData.Contains(rec))
            aData.Delete(rec);
        else
            Delete(i);
    }
    // New items go to the end, so the list order need not follow aData. The records added here
    // remain in aData.
    for (const TvskxDataOrderOptionRulePrioAllocationRec &rec : aData.DataArray())
        AddOrderOptionRulePrio(rec.Prio, rec.RuleId);
}

// Without root no id can be resolved, so the list ends up empty.
void TvskxDataOrderOptionRulePrioList::RemoveUnvalidIds() {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    for (int i = Count() - 1; i >= 0; --i)
        if (!RuleOf(root, Items(i)->RuleId())) Delete(i);
}

// ---------------------------------------------------------------- group ids

QString TvskxDataOrderOptionGroupId::GroupName() const {
    const TvskxDataOrderOptionGroup *group = Group();
    return group ? group->InternalDescription() : QString();
}

void TvskxDataOrderOptionGroupId::SetGroupName(const QString &aValue) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Without root the id becomes 0, the same value as after ClearData.
    fGroupId = root ? root->OrderOptionData().Groups().IdFromInternalDescriptions(aValue) : 0;
}

TvskxDataOrderOptionGroup *TvskxDataOrderOptionGroupId::Group() const {
    return GroupOf(Rootvsk6Dataobject(), fGroupId);
}

TvskxOrderOptionsFeldTypSet TvskxDataOrderOptionGroupId::UsedOrderOptionsAsSet() const {
    const TvskxDataOrderOptionGroup *group = Group();
    // A missing group is an error here, while the lists skip such ids when they collect the used
    // options.
    CheckNotNil(group, QStringLiteral("TvskxDataOrderOptionGroupId.UsedOrderOptionsAsSet"),
                QStringLiteral("lGroup = nil"));
    return group->UsedOrderOptionsAsSet();
}

void TvskxDataOrderOptionGroupId::FillErrorInfoToStrings(QStringList &aErrorInfo) const {
    TCustomVskxObject::FillErrorInfoToStrings(aErrorInfo);
    // The name is empty both when the group is missing and when it has no description, so either
    // is reported.
    if (GroupName().isEmpty())
        aErrorInfo.append(QStringLiteral("Mindestens eine OrderOptionGroupname enthält keinen Text"));
}

void TvskxDataOrderOptionGroupId::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fGroupId = 0;
}

const TVskxFieldTable &TvskxDataOrderOptionGroupId::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxInt<&TvskxDataOrderOptionGroupId::fGroupId>("GRID"),
                                       });
    return table;
}

// The union over the groups found; ids without group add nothing.
TvskxOrderOptionsFeldTypSet TvskxDataOrderOptionGroupIdSimpleList::UsedOrderOptionsAsSet() const {
    TvskxOrderOptionsFeldTypSet used;
    for (const TvskxDataOrderOptionGroupId *id : *this)
        if (const TvskxDataOrderOptionGroup *group = id->Group()) used = used + group->UsedOrderOptionsAsSet();
    return used;
}

// An id may be in the list once and must belong to a group of the root. Both checks come before
// the item is made, so a refused id leaves the list unchanged.
TvskxDataOrderOptionGroupId *TvskxDataOrderOptionGroupIdList::AddOrderOptionGroupId(int aGroupId) {
    const QString where = QStringLiteral("TvskxDataOrderOptionGroupIdList.AddOrderOptionGroupId");
    if (ContainsGroupId(aGroupId))
        RaiseJxError(where, QStringLiteral("aGroupId bereits in IdList vorhanden: ") + QString::number(aGroupId));
    if (!GroupOf(Rootvsk6Dataobject(), aGroupId))
        RaiseJxError(where,
                     QStringLiteral("aGroupId nicht in OrderOptionData vorhanden: ") + QString::number(aGroupId));
    TvskxDataOrderOptionGroupId *item = AddOrderOptionGroupId();
    item->SetGroupId(aGroupId);
    return item;
}

void TvskxDataOrderOptionGroupIdList::AddOrderOptionGroupIds(const QList<int> &aGroupIds) {
    // The first refused id ends the loop by its error; the ids before it stay in the list. A
    // repeated id such as 3, 3 is refused at its second turn.
    for (int id : aGroupIds) AddOrderOptionGroupId(id);
}

TvskxDataOrderOptionGroupId *TvskxDataOrderOptionGroupIdList::AddOrderOptionGroupName(const QString &aGroupName) {
    const QString where = QStringLiteral("TvskxDataOrderOptionGroupIdList.AddOrderOptionGroupName");
    // The names are compared, not the ids, and their case is ignored.
    if (ObjectByGroupName(aGroupName))
        RaiseJxError(where, QStringLiteral("aGroupName bereits in IdList vorhanden: ") + aGroupName);
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const TvskxDataOrderOptionGroup *group =
        root ? root->OrderOptionData().Groups().OrderOptionGroupObjectByInternalDescription(aGroupName) : nullptr;
    if (!group) RaiseJxError(where, QStringLiteral("aGroupName nicht in OrderOptionData vorhanden: ") + aGroupName);
    TvskxDataOrderOptionGroupId *item = AddOrderOptionGroupId();
    // Stores the id, so the assignment still holds after the group is renamed.
    item->SetGroupId(group->Id());
    return item;
}

TvskxDataOrderOptionGroupId *TvskxDataOrderOptionGroupIdList::ObjectByGroupId(int aGroupId) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GroupId() == aGroupId) return Items(i);
    return nullptr;
}

// An id without group has an empty name, so an empty aGroupName finds the first such item.
TvskxDataOrderOptionGroupId *TvskxDataOrderOptionGroupIdList::ObjectByGroupName(const QString &aGroupName) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GroupName(), aGroupName)) return Items(i);
    return nullptr;
}

// Goes on after a hit, so repeated ids are removed too.
void TvskxDataOrderOptionGroupIdList::RemoveOrderOptionGroupId(int aGroupId) {
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->GroupId() == aGroupId) Delete(i);
}

void TvskxDataOrderOptionGroupIdList::RemoveUnvalidIds() {
    for (int i = Count() - 1; i >= 0; --i)
        if (!Items(i)->Group()) Delete(i);
}

QStringList TvskxDataOrderOptionGroupIdList::GroupNamesAsArray() const {
    QStringList names;
    for (int i = 0; i < Count(); ++i) names.append(Items(i)->GroupName());
    return names;
}

// Keeps the items whose names are wanted, deletes the others and adds what is missing. With A, B,
// C in the list and B, D wanted, C and A are deleted, B stays and D is added. Kept items retain
// their order and come before the new ones, whatever the order in aValue.
void TvskxDataOrderOptionGroupIdList::SetGroupNamesAsArray(const QStringList &aValue) {
    QStringList names = aValue;
    for (int i = Count() - 1; i >= 0; --i) {
        const QString name = Items(i)->GroupName();
        const int index = IndexOfTextAscii(names, name);
        if (index < 0)
            Delete(i);
        else
            names.removeAt(index);
    }
    // An unknown name raises here, after the deletions are done, so the list is then left partly
    // changed. The same happens for a name given twice, since the loop above takes out just one of
    // them.
    for (const QString &name : names) AddOrderOptionGroupName(name);
}

std::vector<TvskxDataOrderOptionGroup *> TvskxDataOrderOptionGroupIdList::GroupsAsArray() const {
    std::vector<TvskxDataOrderOptionGroup *> groups;
    // Ids without group yield nullptr, so the positions match those of the list and callers must
    // check the entries.
    for (int i = 0; i < Count(); ++i) groups.push_back(Items(i)->Group());
    return groups;
}

void TvskxDataOrderOptionGroupIdList::AddItemsToOrderOptionGroupIdSimpleList(
    TvskxDataOrderOptionGroupIdSimpleList &aList) const {
    for (int i = 0; i < Count(); ++i) aList.push_back(Items(i));
}

void TvskxDataOrderOptionGroupIdList::FillOrderOptionGroupIdSimpleList(
    TvskxDataOrderOptionGroupIdSimpleList &aList) const {
    aList.clear();
    AddItemsToOrderOptionGroupIdSimpleList(aList);
}

// Goes through the simple list so that ids without group are skipped instead of raising an error.
TvskxOrderOptionsFeldTypSet TvskxDataOrderOptionGroupIdList::UsedOrderOptionsAsSet() const {
    TvskxDataOrderOptionGroupIdSimpleList list;
    FillOrderOptionGroupIdSimpleList(list);
    return list.UsedOrderOptionsAsSet();
}

// ---------------------------------------------------------------- assignment and data

TvskxDataOrderOptionAssignment::TvskxDataOrderOptionAssignment(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate) {
    fRuleIds = NewList<TvskxDataOrderOptionRulePrioList>();
    fGroupIds = NewList<TvskxDataOrderOptionGroupIdList>();
}

void TvskxDataOrderOptionAssignment::RemoveUnvalidIds() {
    fGroupIds->RemoveUnvalidIds();
    fRuleIds->RemoveUnvalidIds();
}

// "RPL" is also the element of the catalogue-wide rules in the order option data; the surrounding
// element tells the two apart.
const TVskxFieldTable &TvskxDataOrderOptionAssignment::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxChild<&TvskxDataOrderOptionAssignment::fGroupIds>("GIDL"),
                                           VskxChild<&TvskxDataOrderOptionAssignment::fRuleIds>("RPL"),
                                       });
    return table;
}

TvskxDataOrderOptionData::TvskxDataOrderOptionData(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    FGroups = NewList<TvskxDataOrderOptionGroupList>();
    FRules = NewList<TvskxDataOrderOptionRuleList>();
    FGlobalRules = NewList<TvskxDataOrderOptionRulePrioList>();
}

// Looks in both places that can hold such an object, the groups and the rules.
bool TvskxDataOrderOptionData::OrderOptionGroupCustomExists(const TvskxDataOrderOptionGroupCustom *aValue) const {
    return FGroups->OrderOptionGroupCustomExists(aValue) || FRules->OrderOptionGroupCustomExists(aValue);
}

// Lenses, coatings and the global rules refer to rules and groups by number, so they do not notice
// when one disappears. This goes through all of them and drops ids that no longer resolve; it must
// run before a freed id is given to a new rule or group, or the old entries would point to that
// one.
void TvskxDataOrderOptionData::RemoveUnvalidIdAssignments() {
    if (Tvsk6Dataobject *root = Rootvsk6Dataobject()) {
        Tvsk6DataGlasliste &glaeser = root->Glasliste();
        for (int i = 0; i < glaeser.Count(); ++i) glaeser.Items(i)->OrderOptionsRK7().RemoveUnvalidIds();
        Tvsk6DataBeschichtungsliste &beschichtungen = root->Beschichtungsliste();
        for (int i = 0; i < beschichtungen.Count(); ++i) beschichtungen.Items(i)->OrderOptionsRK7().RemoveUnvalidIds();
    }
    FGlobalRules->RemoveUnvalidIds();
}

// Clears the definitions and the global rules only; assignments at lenses and coatings are not
// touched.
void TvskxDataOrderOptionData::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    FGroups->ClearData(InitData);
    FRules->ClearData(InitData);
    FGlobalRules->ClearData(InitData);
}

const TVskxFieldTable &TvskxDataOrderOptionData::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxChild<&TvskxDataOrderOptionData::FGroups>("OOGS"),
                                           VskxChild<&TvskxDataOrderOptionData::FRules>("OORS"),
                                           VskxChild<&TvskxDataOrderOptionData::FGlobalRules>("RPL"),
                                       });
    return table;
}

// ---------------------------------------------------------------- combined view

namespace {
// The kinds left out of the comparison of both sides: RK7-only and without RK7 element.
TvskxOrderOptionsFeldTypSet NotCompared() {
    // Starts from one group of kinds and adds those without an SF6 index. Both differences below
    // subtract the result, so a kind left out is reported on neither side.
    TvskxOrderOptionsFeldTypSet set = NonRk7OrderOptionsFeldTypen();
    for (int t = 0; t < kOrderOptionsFeldTypCount; ++t)
        if (!TvskxOrderOptionsFeldTyp::HasSf6Index(TvskxOrderOptionsFeldTypEnum(t)))
            set.Include(TvskxOrderOptionsFeldTypEnum(t));
    return set;
}
} // namespace

TvskxOrderOptionsFeldTypSet Tvsk6DataOrderOptionsSf6Rk7::OrderOptionsSF6RK7() const {
    // The sum of the sets is their union, here without leaving any kind out.
    return fOrderOptionsSf6->OptionsVerwendet() + fOrderOptionsRK7->UsedOrderOptionsAsSet();
}

// With x, y, z used in SF6, y and w in RK7 and z not compared, the result is x. The opposite
// method gives w for the same sets.
TvskxOrderOptionsFeldTypSet Tvsk6DataOrderOptionsSf6Rk7::OrderOptionsSF6RK7MissingInRK7() const {
    return fOrderOptionsSf6->OptionsVerwendet() - fOrderOptionsRK7->UsedOrderOptionsAsSet() - NotCompared();
}

TvskxOrderOptionsFeldTypSet Tvsk6DataOrderOptionsSf6Rk7::OrderOptionsSF6RK7MissingInSF6() const {
    return fOrderOptionsRK7->UsedOrderOptionsAsSet() - fOrderOptionsSf6->OptionsVerwendet() - NotCompared();
}

void Tvsk6DataOrderOptionsSf6Rk7::OrderOptionsSF6RK7MissingInRK7ToStrings(QStringList &aStrings) const {
    fOrderOptionsSf6->OrderOptionsNames().Sf6OptionsToStrings(aStrings, OrderOptionsSF6RK7MissingInRK7());
}

void Tvsk6DataOrderOptionsSf6Rk7::OrderOptionsSF6RK7MissingInSF6ToStrings(QStringList &aStrings) const {
    // The names come from the SF6 side here as well, although the options are the ones it does not
    // use.
    fOrderOptionsSf6->OrderOptionsNames().Sf6OptionsToStrings(aStrings, OrderOptionsSF6RK7MissingInSF6());
}

void TvskxDataOrderOptionAssignment::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fRuleIds->ClearData(InitData);
    fGroupIds->ClearData(InitData);
}
