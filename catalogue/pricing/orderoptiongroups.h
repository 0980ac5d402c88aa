#pragma once
// The RK7 side of the order options: option sets with a mandatory flag,
// named groups of sets, and rules that replace matching sets by others. The
// catalogue's order-option data (orderoptionassignment.h) owns the groups and
// rules; lenses and coatings refer to them by id.

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/orderoptionfields.h"

#include <vector>

class TvskxDataOrderOptionData;
class TvskxDataOrderOptionGroupCustom;
class TvskxDataOrderOptionGroupList;
class TvskxDataOrderOptionRuleList;
class TvskxDataOrderOptionSetList;

// The option kinds the RK7 catalogue has no element for.
const TvskxOrderOptionsFeldTypSet &NonRk7OrderOptionsFeldTypen();

// The value of one option set.
struct TvskxDataOrderOptionSetDataRec {
    bool IsMandatory = false;
    TvskxOrderOptionsFeldTypSet OrderOptions;

    static TvskxDataOrderOptionSetDataRec create(bool aIsMandatory, const TvskxOrderOptionsFeldTypSet &aOrderOptions) {
        return {aIsMandatory, aOrderOptions};
    }
    void Clear() { *this = {}; }
    void Init(bool aIsMandatory, const TvskxOrderOptionsFeldTypSet &aOrderOptions) {
        IsMandatory = aIsMandatory;
        OrderOptions = aOrderOptions;
    }
    bool IsSame(const TvskxDataOrderOptionSetDataRec &aOther) const { return *this == aOther; }
    // Optional before mandatory; then, from option kind 0 upward, at the first
    // kind only one of them holds, the one holding it is the greater.
    static int compare(const TvskxDataOrderOptionSetDataRec &a, const TvskxDataOrderOptionSetDataRec &b);
    // "Mandatory - " or "Optional - ", then the option names joined by ", ".
    QString AsString() const;
    friend bool operator==(const TvskxDataOrderOptionSetDataRec &, const TvskxDataOrderOptionSetDataRec &) = default;
};
using TvskxDataOrderOptionSetDataRecArray = std::vector<TvskxDataOrderOptionSetDataRec>;

// One option set ("OOS").
class TvskxDataOrderOptionSet : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionSet, TCustomVskxObject)
    VSKX_XML_TAGNAME("OOS")
public:
    explicit TvskxDataOrderOptionSet(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    const TvskxDataOrderOptionSetDataRec &OrderOptionSetDataRec() const { return fData; }
    void SetOrderOptionSetDataRec(const TvskxDataOrderOptionSetDataRec &aValue) { fData = aValue; }
    bool IsMandatory() const { return fData.IsMandatory; }
    void SetIsMandatory(bool aValue) { fData.IsMandatory = aValue; }
    const TvskxOrderOptionsFeldTypSet &OrderOptions() const { return fData.OrderOptions; }
    void SetOrderOptions(const TvskxOrderOptionsFeldTypSet &aValue) { fData.OrderOptions = aValue; }
    TvskxOrderOptionsFeldTypArray OrderOptionsAsArray() const { return fData.OrderOptions.Members(); }
    void AddOrderOption(const TvskxOrderOptionsFeldTypSet &aValue) { fData.OrderOptions = fData.OrderOptions + aValue; }
    void AddOrderOption(TvskxOrderOptionsFeldTypEnum aValue) { fData.OrderOptions.Include(aValue); }
    void RemoveOrderOption(const TvskxOrderOptionsFeldTypSet &aValue) {
        fData.OrderOptions = fData.OrderOptions - aValue;
    }
    void RemoveOrderOption(TvskxOrderOptionsFeldTypEnum aValue) { fData.OrderOptions.Exclude(aValue); }
    // "Pflicht" or "Optional".
    QString IsMandatoryStr() const;
    QStringList OrderOptionsAsStringArray() const;
    QString OrderOptionsAsString(const QString &aSeparator) const;
    bool IsSame(const TvskxDataOrderOptionSet &aItemToTest) const { return fData.IsSame(aItemToTest.fData); }
    bool IsSame(const TvskxDataOrderOptionSetDataRec &aItemToTest) const { return fData.IsSame(aItemToTest); }
    TvskxDataOrderOptionSetList *ParentOrderOptionSetList() const;
    TvskxDataOrderOptionGroupCustom *ParentOrderOptionGroupCustom() const;

    void ClearData(bool InitData) override;
    // "IM" (always), one "OO" per option kind, ascending, holding its SF6 index.
    const TVskxFieldTable &XmlFields() const override;

private:
    friend struct TOrderOptionSetFields;
    TvskxDataOrderOptionSetDataRec fData;
};

// A non-owning list of option sets, with the set operations the rules use;
// sets are compared by their values.
class TvskxDataOrderOptionSetSimpleList : public std::vector<TvskxDataOrderOptionSet *> {
public:
    using std::vector<TvskxDataOrderOptionSet *>::vector;

    // This list emptied, then the sets of aSource in order; raises for aSource itself.
    void Assign(const TvskxDataOrderOptionSetSimpleList &aSource);
    TvskxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;
    TvskxOrderOptionsFeldTypArray UsedOrderOptionsAsArray() const { return UsedOrderOptionsAsSet().Members(); }
    TvskxOrderOptionsFeldTypSet MandatoryOrderOptionsAsSet() const;
    // The 0-based positions of the sets holding the option, ascending; joined by the separator.
    QList<int> ItemNrFromOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption) const;
    QString ItemNrFromOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption, const QString &aSeparator) const;
    TvskxDataOrderOptionSetDataRecArray AsOrderOptionSetDataRecArray() const;
    bool IsSame(const TvskxDataOrderOptionSetDataRecArray &aValue) const {
        return AsOrderOptionSetDataRecArray() == aValue;
    }
    // The first position of a set of the same value; -1 when none.
    int IndexOfSameItem(const TvskxDataOrderOptionSet &aItemToTest) const;
    bool ContainsItem(const TvskxDataOrderOptionSet &aItemToTest) const { return IndexOfSameItem(aItemToTest) >= 0; }
    // Every set of the test list has a set of the same value here.
    bool containsAllItems(const TvskxDataOrderOptionSetSimpleList &aItemsToTest) const;
    // For each set to delete, in order, the first set of the same value here is removed.
    void RemoveSameItems(const TvskxDataOrderOptionSetSimpleList &aItemsToDelete);
    // Of every group of sets of the same value only the first stays.
    void RemoveDoubleItems();
};

// The owned sets of a group, a matching or a replacement ("OOSL").
class TvskxDataOrderOptionSetList : public TVskxObjectList<TvskxDataOrderOptionSet> {
    JX_CLASS(TvskxDataOrderOptionSetList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("OOSL")
public:
    explicit TvskxDataOrderOptionSetList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    TvskxDataOrderOptionSet *AddOrderOptionSet() { return AddNew(); }
    TvskxDataOrderOptionSet *AddOrderOptionSet(const TvskxDataOrderOptionSetDataRec &aOrderOptionSetDataRec);
    std::vector<TvskxDataOrderOptionSet *> AsArray() const;
    // aList emptied, then the sets in order.
    void ToSimpleList(TvskxDataOrderOptionSetSimpleList &aList) const;
    TvskxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;
    TvskxDataOrderOptionSetDataRecArray AsOrderOptionSetDataRecArray() const;
    // The used options that the RK7 catalogue has no element for.
    TvskxOrderOptionsFeldTypSet NonRk7OrderOptions() const;
    bool ContainsNonnRk7OrderOptions() const { return !NonRk7OrderOptions().IsEmpty(); }
    TvskxDataOrderOptionGroupCustom *ParentOrderOptionGroupCustom() const;
};

// A container of one owned set list; only its derived classes are written.
class TvskxDataOrderOptionGroupCustom : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionGroupCustom, TCustomVskxObject)
public:
    // Raises: only the derived classes have an element.
    QString XmlTagname() const override;

    TvskxDataOrderOptionSetList &OrderOptionSetList() const { return *fOrderOptionSetList; }
    TvskxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const { return fOrderOptionSetList->UsedOrderOptionsAsSet(); }
    bool IsEmpty() const { return fOrderOptionSetList->Count() == 0; }

    // The sets deleted.
    void ClearData(bool InitData) override;
    // The set list "OOSL".
    const TVskxFieldTable &XmlFields() const override;

protected:
    explicit TvskxDataOrderOptionGroupCustom(const TVskxCreate &aCreate);

private:
    std::unique_ptr<TvskxDataOrderOptionSetList> fOrderOptionSetList;
};

class Tvsk6DataBeschichtung;
class Tvsk6DataGlas;
// As the lens and coating lists declare them.
using Tvsk6DataGlasSimpleList = std::vector<Tvsk6DataGlas *>;
using Tvsk6DataBeschichtungSimpleList = std::vector<Tvsk6DataBeschichtung *>;

// A named group of option sets ("OOG") with an id of its own.
class TvskxDataOrderOptionGroup : public TvskxDataOrderOptionGroupCustom {
    JX_CLASS(TvskxDataOrderOptionGroup, TvskxDataOrderOptionGroupCustom)
    VSKX_XML_TAGNAME("OOG")
public:
    explicit TvskxDataOrderOptionGroup(const TVskxCreate &aCreate) : TvskxDataOrderOptionGroupCustom(aCreate) {}

    int Id() const { return fId; }
    // Stores the value, then CheckId.
    void SetId(int aValue);
    // A new id when the id is 0 or below.
    void CheckId();
    // The parent list's NextFreeId; raises when the parent is no group list.
    void CreateNewId();
    QString IdStr() const { return QString::number(fId); }
    TvskxDataOrderOptionGroupList *ParentOrderOptionGroups() const;
    const QString &InternalDescription() const { return fInternalDescription; }
    void SetInternalDescription(const QString &aValue) { fInternalDescription = aValue; }

    // The root's lenses / coatings (list order) whose assignment holds the group's id.
    void FillUsedLensesToList(Tvsk6DataGlasSimpleList &aLensList) const;
    int UsedLensesCount() const;
    void FillUsedOptionsToList(Tvsk6DataBeschichtungSimpleList &aOptionList) const;
    int UsedOptionsCount() const;

    // "Die OrderOptionGroup ... enthält keine OrderOptionSets" for a group
    // without sets; a line naming the option kinds the RK7 catalogue lacks.
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override;
    void FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const { FillErrorInfoToStrings(aFehlerInfo); }

    // Id 0, description empty, sets deleted.
    void ClearData(bool InitData) override;
    // "OOSL", "ID", "INDES" (left out when empty).
    const TVskxFieldTable &XmlFields() const override;

private:
    friend struct TOrderOptionGroupFields;
    qint32 fId = 0;
    QString fInternalDescription;
};

// The sets a rule looks for ("OOM") and the sets it puts in their place ("OORE").
class TvskxDataOrderOptionMatching : public TvskxDataOrderOptionGroupCustom {
    JX_CLASS(TvskxDataOrderOptionMatching, TvskxDataOrderOptionGroupCustom)
    VSKX_XML_TAGNAME("OOM")
public:
    explicit TvskxDataOrderOptionMatching(const TVskxCreate &aCreate) : TvskxDataOrderOptionGroupCustom(aCreate) {}
};

class TvskxDataOrderOptionReplacement : public TvskxDataOrderOptionGroupCustom {
    JX_CLASS(TvskxDataOrderOptionReplacement, TvskxDataOrderOptionGroupCustom)
    VSKX_XML_TAGNAME("OORE")
public:
    explicit TvskxDataOrderOptionReplacement(const TVskxCreate &aCreate) : TvskxDataOrderOptionGroupCustom(aCreate) {}
};

class TvskxDataOrderOptionRulePrioAllocationSimpleData;

// A rule ("OORU"): where all sets of its matching are found, they are
// replaced by the sets of its replacement.
class TvskxDataOrderOptionRule : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionRule, TCustomVskxObject)
    VSKX_XML_TAGNAME("OORU")
public:
    explicit TvskxDataOrderOptionRule(const TVskxCreate &aCreate);

    int Id() const { return fId; }
    void SetId(int aValue);
    void CheckId();
    void CreateNewId();
    QString IdStr() const { return QString::number(fId); }
    TvskxDataOrderOptionRuleList *ParentOrderOptionRules() const;
    const QString &InternalDescription() const { return fInternalDescription; }
    void SetInternalDescription(const QString &aValue) { fInternalDescription = aValue; }
    TvskxDataOrderOptionMatching &Matching() const { return *FMatching; }
    TvskxDataOrderOptionReplacement &Replacement() const { return *FReplacement; }

    // The root's lenses / coatings whose rule priorities name the rule.
    void FillUsedLensesToList(Tvsk6DataGlasSimpleList &aLensList) const;
    int UsedLensesCount() const;
    void FillUsedOptionsToList(Tvsk6DataBeschichtungSimpleList &aOptionList) const;
    int UsedOptionsCount() const;
    // How many global rule priorities name the rule.
    int UsedGlobalRulesCount() const;
    // Emptied, then a record for every rule priority of the rule: the
    // lenses', the coatings', then the global ones.
    void FillRulePrioAllocation(TvskxDataOrderOptionRulePrioAllocationSimpleData &aRulePrioAllocation) const;
    void FillRk7FehlerinfoToStrings(QStringList &) const {}

    // Id 0, description empty; matching and replacement stay.
    void ClearData(bool InitData) override;
    // "ID", "INDES", "OOM", "OORE".
    const TVskxFieldTable &XmlFields() const override;

private:
    friend struct TOrderOptionRuleFields;
    qint32 fId = 0;
    QString fInternalDescription;
    std::unique_ptr<TvskxDataOrderOptionMatching> FMatching;
    std::unique_ptr<TvskxDataOrderOptionReplacement> FReplacement;
};

// The base of the group and rule lists: after an item is deleted or
// extracted, the catalogue's assignments drop the ids that no longer exist.
template <class T> class TvskxDataOrderOptionIdList : public TVskxObjectList<T> {
public:
    // The largest id (negative ids ignored, 0 for none) + 1.
    int NextFreeId() const {
        int highest = 0;
        for (int i = 0; i < this->Count(); ++i) highest = qMax(highest, this->Items(i)->Id());
        return highest + 1;
    }
    // Every item's CheckId.
    void CheckIds() {
        for (int i = 0; i < this->Count(); ++i) this->Items(i)->CheckId();
    }
    // The first item with the id / the description (case ignored); nullptr when none.
    T *ObjectById(int aId) const;
    T *ObjectByInternalDescription(const QString &aInternalDescription) const;
    QStringList InternalDescriptionsAsArray() const;
    void InternalDescriptionsToStrings(QStringList &aStrings) const { aStrings = InternalDescriptionsAsArray(); }
    // Also clears the catalogue's assignments.
    void ClearData(bool InitData) override;

protected:
    explicit TvskxDataOrderOptionIdList(const TVskxCreate &aCreate) : TVskxObjectList<T>(aCreate) {}
    void Notify(const TCustomVskxObject *aItem, TVskxListNotification aAction) override;
    // The order-option data that owns the list when it is the root's; nullptr otherwise.
    TvskxDataOrderOptionData *RootOrderOptionData() const;
};

// A non-owning list of groups.
class TvskxDataOrderOptionGroupSimpleList : public std::vector<TvskxDataOrderOptionGroup *> {
public:
    using std::vector<TvskxDataOrderOptionGroup *>::vector;

    // The descriptions sorted without duplicates, replacing aStrings.
    void GroupNamesToStrings(QStringList &aStrings) const;
    // The union of the groups' options.
    TvskxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;
};

class TvskxDataOrderOptionGroupList : public TvskxDataOrderOptionIdList<TvskxDataOrderOptionGroup> {
    JX_CLASS(TvskxDataOrderOptionGroupList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("OOGS")
public:
    explicit TvskxDataOrderOptionGroupList(const TVskxCreate &aCreate) : TvskxDataOrderOptionIdList(aCreate) {}

    // A new group with id 0; a new group with the description and a new id.
    TvskxDataOrderOptionGroup *AddOrderOptionGroup() { return AddNew(); }
    TvskxDataOrderOptionGroup *AddOrderOptionGroup(const QString &aInternalDescription);
    // Every group's CheckId, then a new id for every group whose id an earlier group has.
    void CheckIds();

    TvskxDataOrderOptionGroup *OrderOptionGroupObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    TvskxDataOrderOptionGroup *OrderOptionGroupObjectById(int aId) const { return ObjectById(aId); }
    TvskxDataOrderOptionGroup *OrderOptionGroupObjectByInternalDescription(const QString &aInternalDescription) const {
        return ObjectByInternalDescription(aInternalDescription);
    }
    // Empty / 0 when none.
    QString InternalDescriptionsFromId(int aId) const;
    int IdFromInternalDescriptions(const QString &aInternalDescription) const;
    bool OrderOptionGroupCustomExists(const TvskxDataOrderOptionGroupCustom *aValue) const;
    // Emptied, then every group.
    void FillSimpleList(TvskxDataOrderOptionGroupSimpleList &aSimpleList) const;
    // The first group whose sets are the same as the array / the one record.
    TvskxDataOrderOptionGroup *
    OrderOptionGroupObjectByOrderOptionSetDataRecArray(const TvskxDataOrderOptionSetDataRecArray &aValue) const;
    TvskxDataOrderOptionGroup *
    OrderOptionGroupObjectByOrderOptionSetDataRec(const TvskxDataOrderOptionSetDataRec &aRec) const {
        return OrderOptionGroupObjectByOrderOptionSetDataRecArray({aRec});
    }
    // The group that consists of exactly this one set, else a new group named
    // aname (or the record's text) with a new id holding it.
    TvskxDataOrderOptionGroup *AddGroupByOrderOptionSetDataRec(const TvskxDataOrderOptionSetDataRec &aRec) {
        return AddGroupByOrderOptionSetDataRec(aRec.AsString(), aRec);
    }
    TvskxDataOrderOptionGroup *AddGroupByOrderOptionSetDataRec(const QString &aname,
                                                               const TvskxDataOrderOptionSetDataRec &aRec);
    void FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const;
};

class TvskxDataOrderOptionRuleList : public TvskxDataOrderOptionIdList<TvskxDataOrderOptionRule> {
    JX_CLASS(TvskxDataOrderOptionRuleList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("OORS")
public:
    explicit TvskxDataOrderOptionRuleList(const TVskxCreate &aCreate) : TvskxDataOrderOptionIdList(aCreate) {}

    TvskxDataOrderOptionRule *AddOrderOptionRule() { return AddNew(); }
    TvskxDataOrderOptionRule *AddOrderOptionRule(const QString &aInternalDescription);
    TvskxDataOrderOptionRule *OrderOptionRuleObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    TvskxDataOrderOptionRule *OrderOptionRuleObjectFromId(int aId) const { return ObjectById(aId); }
    TvskxDataOrderOptionRule *OrderOptionRuleObjectFromInternalDescription(const QString &aInternalDescription) const {
        return ObjectByInternalDescription(aInternalDescription);
    }
    // Empty / -1 when none.
    QString InternalDescriptionFromId(int aId) const;
    int IdFromInternalDescription(const QString &aInternalDescription) const;
    // The object is the matching or the replacement of one of the rules.
    bool OrderOptionGroupCustomExists(const TvskxDataOrderOptionGroupCustom *aValue) const;
    void FillRk7FehlerinfoToStrings(QStringList &) const {}
};
