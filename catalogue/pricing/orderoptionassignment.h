#pragma once
// Rule priorities and order-option assignments: every lens and coating
// refers to order-option groups by id and to rules with a priority (a smaller
// number is tried first); the catalogue's order-option data owns the groups,
// the rules and the global rule priorities. Working records edit priorities
// across lenses, coatings and the global rules; the combined view puts a
// product's SF6 channels beside its RK7 options.

#include "catalogue/pricing/orderoptiongroups.h"

#include <memory>
#include <optional>

class Tvsk6DataOrderOptionsSf6;
class TvskxDataOrderOptionRangeAssignment;
class TvskxDataOrderOptionRulePrioList;

// A rule id with its priority.
struct TvskxDataOrderOptionRulePrioRec {
    int Prio = 0;
    int RuleId = 0;
    friend bool operator==(const TvskxDataOrderOptionRulePrioRec &, const TvskxDataOrderOptionRulePrioRec &) = default;
};

// Where a rule priority is used.
enum TvskxDataOrderOptionRulePrioRecAllocationEnum : quint8 { attNone, attGlobalRule, attLens, attOption };

struct TvskxDataOrderOptionRulePrioRecAllocation {
    // "", "Global Rule", "Glas", "Zuschlag"; a value outside raises the case error.
    static QString EnumAsString(TvskxDataOrderOptionRulePrioRecAllocationEnum aValue);
};

// A rule priority with where it is used; the product code counts for lenses and coatings only.
struct TvskxDataOrderOptionRulePrioAllocationRec {
    int Prio = 0;
    int RuleId = 0;
    TvskxDataOrderOptionRulePrioRecAllocationEnum Allocation = attNone;
    QString ProductCode;
    // Prio, rule id and allocation equal and, for lenses and coatings, the codes equal ignoring case.
    bool SameAs(const TvskxDataOrderOptionRulePrioAllocationRec &aOther) const;
};

// A rule priority ("RUP").
class TvskxDataOrderOptionRulePrio : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionRulePrio, TCustomVskxObject)
    VSKX_XML_TAGNAME("RUP")
public:
    explicit TvskxDataOrderOptionRulePrio(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    int Prio() const { return fPrio; }
    void SetPrio(int aValue) { fPrio = aValue; }
    QString PrioStr() const { return QString::number(fPrio); }
    int RuleId() const { return fRuleId; }
    void SetRuleId(int aValue) { fRuleId = aValue; }
    // The description of the rule; empty when it does not exist. Writing
    // takes the id of the rule with the description, -1 when none.
    QString RuleInternalDescription() const;
    void SetRuleInternalDescription(const QString &aValue);
    // The root's rule with the id; nullptr when none. Writing takes the id of
    // a rule of the root's rule list and changes nothing for any other.
    TvskxDataOrderOptionRule *Rule() const;
    void SetRule(const TvskxDataOrderOptionRule *aValue);
    TvskxDataOrderOptionRulePrioRec RulePrio() const { return {fPrio, fRuleId}; }
    void SetRulePrio(const TvskxDataOrderOptionRulePrioRec &aValue) {
        fPrio = aValue.Prio;
        fRuleId = aValue.RuleId;
    }
    // The rule's matching and replacement; nullptr when the rule does not exist.
    TvskxDataOrderOptionMatching *Matching() const;
    TvskxDataOrderOptionReplacement *Replacement() const;
    TvskxDataOrderOptionRulePrioList *ParentRulePrioList() const;
    // The parent list's; without parent list attNone, an empty code and False.
    bool GetAllocationData(TvskxDataOrderOptionRulePrioRecAllocationEnum &aAllocation, QString &aProductCode) const;
    // "Global Rule", or "Glas (code)", "Zuschlag (code)"; empty without allocation data.
    QString AllocationDataAsString() const;
    // The rule exists and every set of its matching has a set of the same value in the list.
    bool MatchOrderOptionSetList(const TvskxDataOrderOptionSetSimpleList &aOrderOptionSetList) const;
    // False, aCorrected untouched, when the rule does not exist. Otherwise
    // aCorrected is a copy of the list less, for each matching set, the first
    // set of the same value, followed by the replacement's sets; True.
    bool ProcessOrderOptionSetList(const TvskxDataOrderOptionSetSimpleList &aOrderOptionSetList,
                                   TvskxDataOrderOptionSetSimpleList &aOrderOptionSetListCorrected) const;

    void ClearData(bool InitData) override;
    // "PR", "RID", both always; read as they stand.
    const TVskxFieldTable &XmlFields() const override;

private:
    qint32 fPrio = 0;
    qint32 fRuleId = 0;
};

// A non-owning list of rule priorities.
class TvskxDataOrderOptionRulePrioSimpleList : public std::vector<TvskxDataOrderOptionRulePrio *> {
public:
    using std::vector<TvskxDataOrderOptionRulePrio *>::vector;

    // Ascending by prio; equal prios by the rules' descriptions, case ignored.
    void SortByPrioInternalDescription();
    // The first rule priority whose rule matches the sets; nullptr when none.
    TvskxDataOrderOptionRulePrio *
    GetMatchingOrderOptionRulePrio(const TvskxDataOrderOptionSetSimpleList &aOrderOptionSetList) const;
    // The rules' descriptions sorted without duplicates, replacing aStrings.
    void RuleNamesToStrings(QStringList &aStrings) const;
};

// Rule priorities as working records, for editing them across lenses,
// coatings and the global rules; not part of the catalogue XML.
class TvskxDataOrderOptionRulePrioAllocationSimpleData {
public:
    // Raises without root.
    explicit TvskxDataOrderOptionRulePrioAllocationSimpleData(Tvsk6Dataobject *aRootvsk6Dataobject);
    Tvsk6Dataobject *Rootvsk6Dataobject() const { return fRootvsk6Dataobject; }

    void Clear() { fDataArray.clear(); }
    int Count() const { return int(fDataArray.size()); }
    void Assign(const TvskxDataOrderOptionRulePrioAllocationSimpleData &aData) { fDataArray = aData.fDataArray; }
    const std::vector<TvskxDataOrderOptionRulePrioAllocationRec> &DataArray() const { return fDataArray; }

    void Add(const TvskxDataOrderOptionRulePrioAllocationRec &aRulePrio) { fDataArray.push_back(aRulePrio); }
    void Add(int aPrio, int aRuleId) { Add({aPrio, aRuleId, attNone, QString()}); }
    void Add(int aPrio, int aRuleId, const QString &aProductCode,
             TvskxDataOrderOptionRulePrioRecAllocationEnum aAllocation) {
        Add({aPrio, aRuleId, aAllocation, aProductCode});
    }
    // The rule id from the description, -1 when none.
    void Add(int aPrio, const QString &aRuleName);
    void Add(const TvskxDataOrderOptionRulePrioAllocationSimpleData &aData);

    // By index; an index outside 0..Count-1 raises the range error.
    int GetPrio(int aIndex) const { return At(aIndex).Prio; }
    void SetPrio(int aIndex, int aValue) { At(aIndex).Prio = aValue; }
    int GetRuleId(int aIndex) const { return At(aIndex).RuleId; }
    void SetRuleId(int aIndex, int aValue) { At(aIndex).RuleId = aValue; }
    QString GetRuleName(int aIndex) const;
    void SetRuleName(int aIndex, const QString &aValue);
    TvskxDataOrderOptionRulePrioRecAllocationEnum GetAllocation(int aIndex) const { return At(aIndex).Allocation; }
    void SetAllocation(int aIndex, TvskxDataOrderOptionRulePrioRecAllocationEnum aValue) {
        At(aIndex).Allocation = aValue;
    }
    // Empty unless the allocation is a lens or a coating.
    QString GetProductCode(int aIndex) const;
    void SetProductCode(int aIndex, const QString &aValue) { At(aIndex).ProductCode = aValue; }
    const TvskxDataOrderOptionRulePrioAllocationRec &RulePrio(int aIndex) const { return At(aIndex); }
    QString AllocationStr(int aIndex) const {
        return TvskxDataOrderOptionRulePrioRecAllocation::EnumAsString(At(aIndex).Allocation);
    }
    QString PrioStr(int aIndex) const { return QString::number(At(aIndex).Prio); }
    // Long designation 1 of the lens or coating with the product code; empty for other allocations.
    QString ProductName(int aIndex) const;
    void Delete(int aIndex);

    // Every record the same as the given one removed.
    void Delete(const TvskxDataOrderOptionRulePrioAllocationRec &aRulePrio);
    void DeletePrio(int aPrio);
    bool Contains(const TvskxDataOrderOptionRulePrioAllocationRec &aRulePrio) const;
    bool PrioExists(int aPrio) const;
    int IndexFromPrio(int aPrio) const;
    // Never below 1; 1 when empty.
    int PrioMin() const;
    int PrioMax() const;
    QList<int> PriosAsArray() const;
    QStringList RuleNamesAsArray() const;
    void RuleNamesToStrings(QStringList &aStrings) const { aStrings = RuleNamesAsArray(); }

    // Free priority values (those no record has).
    int PrioMinFreeValue() const { return PrioDecToFreeValue(PrioMin()); }
    int PrioMaxFreeValue() const { return PrioMax() + 1; }
    // From aFromValue + 1 (1 for a negative value) up to the first free value.
    int PrioIncToFreeValue(int aFromValue) const;
    // From aFromValue - 1 down while used; below 1 the first free value from 1 up.
    int PrioDecToFreeValue(int aFromValue) const;
    // Down from aFromValue - 1 to the next used value (stopping at 0), then PrioDecToFreeValue of it.
    int PrioDecItemToFreeValue(int aFromValue) const;
    // Up from aFromValue + 1 to the next used value (stopping above PrioMax), then PrioIncToFreeValue of it.
    int PrioIncItemToFreeValue(int aFromValue) const;

private:
    TvskxDataOrderOptionRulePrioAllocationRec &At(int aIndex);
    const TvskxDataOrderOptionRulePrioAllocationRec &At(int aIndex) const;
    void CheckArrayRange(int aIndex) const;
    void CheckRoot(const char *aOperation) const;
    TvskxDataOrderOptionRuleList &Rules() const;

    Tvsk6Dataobject *fRootvsk6Dataobject;
    std::vector<TvskxDataOrderOptionRulePrioAllocationRec> fDataArray;
};

// Rule priorities ("RPL"): of a lens, of a coating, or the global ones.
class TvskxDataOrderOptionRulePrioList : public TVskxObjectList<TvskxDataOrderOptionRulePrio> {
    JX_CLASS(TvskxDataOrderOptionRulePrioList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("RPL")
public:
    explicit TvskxDataOrderOptionRulePrioList(const TVskxCreate &aCreate);
    ~TvskxDataOrderOptionRulePrioList() override;

    TvskxDataOrderOptionRulePrio *AddOrderOptionRulePrio() { return AddNew(); }
    TvskxDataOrderOptionRulePrio *AddOrderOptionRulePrio(int aPrio, int aRuleId);
    TvskxDataOrderOptionRulePrio *AddOrderOptionRulePrio(const TvskxDataOrderOptionRulePrioRec &aRulePrio) {
        return AddOrderOptionRulePrio(aRulePrio.Prio, aRulePrio.RuleId);
    }
    TvskxDataOrderOptionRulePrio *ObjectByRuleId(int aRuleId) const;
    bool ContainsRuleId(int aRuleId) const { return ObjectByRuleId(aRuleId) != nullptr; }
    int RuleIdCount(int aRuleId) const;
    // Never below 1; 1 when empty.
    int PrioMin() const;
    int PrioMax() const;
    QList<int> PriosAsArray() const;
    QStringList RuleNamesAsArray() const;
    void RuleNamesToStrings(QStringList &aStrings) const { aStrings = RuleNamesAsArray(); }
    std::vector<TvskxDataOrderOptionRulePrioRec> RulePrioAsArray() const;

    // Every rule priority added; with an option set only those whose rule's
    // matching uses one of the options (a rule priority without rule is skipped).
    void AddItemsToOrderOptionRulePrioSimpleList(TvskxDataOrderOptionRulePrioSimpleList &aList) const;
    void AddItemsToOrderOptionRulePrioSimpleList(TvskxDataOrderOptionRulePrioSimpleList &aList,
                                                 const TvskxOrderOptionsFeldTypSet &aUsedOrderOptions) const;
    // The same after emptying aList.
    void FillOrderOptionRulePrioToSimpleList(TvskxDataOrderOptionRulePrioSimpleList &aList) const;
    void FillOrderOptionRulePrioToSimpleList(TvskxDataOrderOptionRulePrioSimpleList &aList,
                                             const TvskxOrderOptionsFeldTypSet &aUsedOrderOptions) const;

    // Global rules when the order-option data is an ancestor, else the
    // coating's or the lens's code 1; False when none of them is.
    bool GetAllocationData(TvskxDataOrderOptionRulePrioRecAllocationEnum &aAllocation, QString &aProductCode) const;
    // aData emptied, then one record per rule priority with this list's
    // allocation; raises when the allocation cannot be found.
    void FillSimpleData(TvskxDataOrderOptionRulePrioAllocationSimpleData &aData) const;
    // The list's own working records, filled (made on first use; raises without root).
    TvskxDataOrderOptionRulePrioAllocationSimpleData &RulePrioSimpleData();
    // Keeps the rule priorities that aData holds (removing them from aData),
    // deletes the others, then appends one for every record left.
    void SetFromSimpleData(TvskxDataOrderOptionRulePrioAllocationSimpleData &aData);
    // Deletes every rule priority whose rule does not exist.
    void RemoveUnvalidIds();
    void FillRk7FehlerinfoToStrings(QStringList &) const {}

private:
    std::unique_ptr<TvskxDataOrderOptionRulePrioAllocationSimpleData> fLocalRulePrioSimpleData;
};

// The id of an order-option group ("GID").
class TvskxDataOrderOptionGroupId : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionGroupId, TCustomVskxObject)
    VSKX_XML_TAGNAME("GID")
public:
    explicit TvskxDataOrderOptionGroupId(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    int GroupId() const { return fGroupId; }
    void SetGroupId(int aValue) { fGroupId = aValue; }
    // The group's description, empty when it does not exist; writing takes
    // the id of the group with the description, 0 when none.
    QString GroupName() const;
    void SetGroupName(const QString &aValue);
    // The root's group with the id; nullptr when none. Writing takes the id
    // of the group (0 for none).
    TvskxDataOrderOptionGroup *Group() const;
    void SetGroup(const TvskxDataOrderOptionGroup *aValue) { fGroupId = aValue ? aValue->Id() : 0; }
    // The options of the group's sets; raises when the group does not exist.
    TvskxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;

    // "Mindestens eine OrderOptionGroupname enthält keinen Text" when the group name is empty.
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override;
    void ClearData(bool InitData) override;
    // "GRID".
    const TVskxFieldTable &XmlFields() const override;

private:
    qint32 fGroupId = 0;
};

// A non-owning list of group ids.
class TvskxDataOrderOptionGroupIdSimpleList : public std::vector<TvskxDataOrderOptionGroupId *> {
public:
    using std::vector<TvskxDataOrderOptionGroupId *>::vector;

    // The union of the options of the groups that exist.
    TvskxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;
};

// The group ids of a product ("GIDL").
class TvskxDataOrderOptionGroupIdList : public TVskxObjectList<TvskxDataOrderOptionGroupId> {
    JX_CLASS(TvskxDataOrderOptionGroupIdList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("GIDL")
public:
    explicit TvskxDataOrderOptionGroupIdList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    TvskxDataOrderOptionGroupId *AddOrderOptionGroupId() { return AddNew(); }
    // Raise when the list already holds the group or no group has the id /
    // the description; nothing is added then.
    TvskxDataOrderOptionGroupId *AddOrderOptionGroupId(int aGroupId);
    void AddOrderOptionGroupIds(const QList<int> &aGroupIds);
    TvskxDataOrderOptionGroupId *AddOrderOptionGroupName(const QString &aGroupName);

    TvskxDataOrderOptionGroupId *ObjectByGroupId(int aGroupId) const;
    bool ContainsGroupId(int aGroupId) const { return ObjectByGroupId(aGroupId) != nullptr; }
    TvskxDataOrderOptionGroupId *ObjectByGroupName(const QString &aGroupName) const;
    // Every entry with the id / whose group does not exist deleted.
    void RemoveOrderOptionGroupId(int aGroupId);
    void RemoveUnvalidIds();

    // The group names in order.
    QStringList GroupNamesAsArray() const;
    // Entries whose group name is not among the names are deleted, the names
    // not yet held are added in order.
    void SetGroupNamesAsArray(const QStringList &aValue);
    void GroupNamesToStrings(QStringList &aStrings) const { aStrings = GroupNamesAsArray(); }
    // The groups in order, nullptr for a missing one.
    std::vector<TvskxDataOrderOptionGroup *> GroupsAsArray() const;
    void AddItemsToOrderOptionGroupIdSimpleList(TvskxDataOrderOptionGroupIdSimpleList &aList) const;
    void FillOrderOptionGroupIdSimpleList(TvskxDataOrderOptionGroupIdSimpleList &aList) const;
    // The union of the options of the groups that exist.
    TvskxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;
};

// The order options of a lens or coating in the RK7 way ("OOIDS").
class TvskxDataOrderOptionAssignment : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionAssignment, TCustomVskxObject)
    VSKX_XML_TAGNAME("OOIDS")
public:
    explicit TvskxDataOrderOptionAssignment(const TVskxCreate &aCreate);

    TvskxDataOrderOptionGroupIdList &GroupIds() const { return *fGroupIds; }
    TvskxDataOrderOptionRulePrioList &RuleIds() const { return *fRuleIds; }
    // At least one group id or rule priority.
    bool ContainsData() const { return fGroupIds->Count() > 0 || fRuleIds->Count() > 0; }
    void RemoveUnvalidIds();
    TvskxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const { return fGroupIds->UsedOrderOptionsAsSet(); }

    // The base reset, then the rule-id and group-id lists.
    void ClearData(bool InitData) override;
    // "GIDL", then "RPL".
    const TVskxFieldTable &XmlFields() const override;

private:
    std::unique_ptr<TvskxDataOrderOptionRulePrioList> fRuleIds;
    std::unique_ptr<TvskxDataOrderOptionGroupIdList> fGroupIds;
};

// The catalogue's groups, rules and global rule priorities ("OOO").
class TvskxDataOrderOptionData : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionData, TCustomVskxObject)
    VSKX_XML_TAGNAME("OOO")
public:
    explicit TvskxDataOrderOptionData(const TVskxCreate &aCreate);

    TvskxDataOrderOptionGroupList &Groups() const { return *FGroups; }
    TvskxDataOrderOptionRuleList &Rules() const { return *FRules; }
    TvskxDataOrderOptionRulePrioList &GlobalRules() const { return *FGlobalRules; }
    // A group, or the matching or replacement of a rule.
    bool OrderOptionGroupCustomExists(const TvskxDataOrderOptionGroupCustom *aValue) const;
    // The root's lenses', coatings' and global rule priorities drop group
    // and rule ids that no longer exist.
    void RemoveUnvalidIdAssignments();
    void FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const {
        FGroups->FillRk7FehlerinfoToStrings(aFehlerInfo);
    }

    // The three lists cleared.
    void ClearData(bool InitData) override;
    // "OOGS", "OORS", "RPL".
    const TVskxFieldTable &XmlFields() const override;

private:
    std::unique_ptr<TvskxDataOrderOptionGroupList> FGroups;
    std::unique_ptr<TvskxDataOrderOptionRuleList> FRules;
    std::unique_ptr<TvskxDataOrderOptionRulePrioList> FGlobalRules;
};

// A product's SF6 channels beside its RK7 options (a view; owns nothing).
class Tvsk6DataOrderOptionsSf6Rk7 {
public:
    // The root is that of the SF6 channels (it changes when a loaded catalogue is taken over).
    Tvsk6DataOrderOptionsSf6Rk7(Tvsk6DataOrderOptionsSf6 *aOrderOptionsSf6, TvskxDataOrderOptionAssignment *aOrderOptionsRK7,
                                TvskxDataOrderOptionRangeAssignment *aOrderOptionRanges)
        : fOrderOptionsSf6(aOrderOptionsSf6), fOrderOptionsRK7(aOrderOptionsRK7), fOrderOptionRanges(aOrderOptionRanges) {}

    Tvsk6DataOrderOptionsSf6 &OrderOptionsSf6() const { return *fOrderOptionsSf6; }
    TvskxDataOrderOptionAssignment &OrderOptionsRK7() const { return *fOrderOptionsRK7; }
    TvskxDataOrderOptionRangeAssignment &OrderOptionRanges() const { return *fOrderOptionRanges; }

    // The SF6 channels' options together with the RK7 groups' options.
    TvskxOrderOptionsFeldTypSet OrderOptionsSF6RK7() const;
    // SF6 options the RK7 side lacks / RK7 options the SF6 side lacks, less
    // the RK7-only kinds and the kinds without RK7 element.
    TvskxOrderOptionsFeldTypSet OrderOptionsSF6RK7MissingInRK7() const;
    TvskxOrderOptionsFeldTypSet OrderOptionsSF6RK7MissingInSF6() const;
    // Those sets as display lines.
    void OrderOptionsSF6RK7MissingInRK7ToStrings(QStringList &aStrings) const;
    void OrderOptionsSF6RK7MissingInSF6ToStrings(QStringList &aStrings) const;

private:
    Tvsk6DataOrderOptionsSf6 *fOrderOptionsSf6;
    TvskxDataOrderOptionAssignment *fOrderOptionsRK7;
    TvskxDataOrderOptionRangeAssignment *fOrderOptionRanges;
};

// aList emptied, then the products of the list (in order) whose SF6 or RK7 options hold the option.
template <class List, class Product>
void ProductsWithOrderOption(const List &aProducts, std::vector<Product *> &aList,
                             TvskxOrderOptionsFeldTypEnum aOrderOption) {
    aList.clear();
    for (int i = 0; i < aProducts.Count(); ++i)
        if (aProducts.Items(i)->OrderOptions().OrderOptionsSF6RK7().Contains(aOrderOption))
            aList.push_back(aProducts.Items(i));
}
