#pragma once
// Order-option ranges: the values an option may take for a product (a range
// with step, a set of numbers or a set of texts, optionally with a
// recommended value). The root owns one list of named ranges; every lens and
// coating refers to at most one range per option through its range
// assignment, stored as the ids of its ranges.

#include "catalogue/model/keyedlists.h"
#include "catalogue/model/vskxobject.h"

#include "catalogue/types/orderoptionfields.h"

#include <vector>

class Tvsk6DataGlas;
class TvskxDataOrderOptionRangeList;
using Tvsk6DataGlasSimpleList = std::vector<Tvsk6DataGlas *>;

class TvskxDataOrderOptionRange : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionRange, TCustomVskxObject)
    VSKX_XML_TAGNAME("OOR")
public:
    enum TValueKind : quint8 { vkNumValue, vkNumValues, vkTextValue };

    explicit TvskxDataOrderOptionRange(const TVskxCreate &aCreate);

    TvskxOrderOptionsFeldTypEnum OrderOption() const { return fOrderOption; }
    void SetOrderOption(TvskxOrderOptionsFeldTypEnum aValue) { fOrderOption = aValue; }
    const QString &RangeName() const { return fRangeName; }
    void SetRangeName(const QString &aValue) { fRangeName = aValue; }
    TValueKind ValueKind() const { return fValueKind; }
    void SetValueKind(TValueKind aValue) { fValueKind = aValue; }
    double NumValueFrom() const { return fNumValueFrom; }
    void SetNumValueFrom(double aValue) { fNumValueFrom = aValue; }
    double NumValueTo() const { return fNumValueTo; }
    void SetNumValueTo(double aValue) { fNumValueTo = aValue; }
    double NumValueStep() const { return fNumValueStep; }
    void SetNumValueStep(double aValue) { fNumValueStep = aValue; }
    // The numbers (ascending, each once) and the texts.
    Tvsk6DataFloatValueDictionary &NumValues() const { return *fNumValues; }
    Tvsk6DataStringDictionary &TextValues() const { return *fTextValues; }
    bool RecommendedUsed() const { return fRecommendedUsed; }
    void SetRecommendedUsed(bool aValue) { fRecommendedUsed = aValue; }
    double NumValuesRecommendedNumValue() const { return fNumValuesRecommendedNumValue; }
    void SetNumValuesRecommendedNumValue(double aValue) { fNumValuesRecommendedNumValue = aValue; }
    const QString &TextValuesRecommendedTextValue() const { return fTextValuesRecommendedTextValue; }
    void SetTextValuesRecommendedTextValue(const QString &aValue) { fTextValuesRecommendedTextValue = aValue; }

    int Id() const { return fId; }
    // Stores the value, then CheckId.
    void SetId(int aValue);
    // A new id when the id is 0 or below.
    void CheckId();
    // The parent list's NextFreeId; raises when the parent is no range list.
    void CreateNewId();
    QString IdStr() const { return QString::number(fId); }
    TvskxDataOrderOptionRangeList *ParentOrderOptionRangeList() const;

    // "Range", "Num-Values" or "Text-Values".
    QString ValueKindStr() const;
    // From, to, step in the point format for a numeric range; empty otherwise.
    QString ValueFromStr() const;
    QString ValueToStr() const;
    QString ValueStepStr() const;
    // Empty without a recommended value; the number or the text otherwise.
    QString ValueRecommendedStr() const;
    // Empty for a numeric range; the numbers ascending (decimal comma) or the
    // texts sorted ignoring case, joined by the separator.
    QString ValueListStr(const QString &aSeparator) const;
    // The option's RK7 schema name, " - ", the range name.
    QString CombinedRangeName() const;
    // The same option and from, to and step equal within 1e-12 (relative to
    // the smaller magnitude, at least 1e-12); the kind is not compared.
    bool MatchValues(TvskxOrderOptionsFeldTypEnum aOrderOption, double aNumValueFrom, double aNumValueTo,
                     double aNumValueStep) const;
    // Emptied, then the root's lenses (list order) whose range assignment holds this range.
    void FillLensList(Tvsk6DataGlasSimpleList &aLensList) const;

    // A numeric range 0, 0, 0 without recommended value, both value sets
    // emptied; option, name and id stay.
    void ClearData(bool InitData) override;
    // "ID", "OO", "RAN", then by kind "NVF"/"NVT"/"NVS", "NVL" or "TVL", then
    // "NVR" or "TVR" when a recommended value is given. "NVL" and "TVL" set the kind.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    const TVskxFieldTable &XmlFields() const override;

private:
    friend struct TOrderOptionRangeFields;

    TvskxOrderOptionsFeldTypEnum fOrderOption = ooftNichtgefuellt;
    QString fRangeName;
    TValueKind fValueKind = vkNumValue;
    double fNumValueFrom = 0;
    double fNumValueTo = 0;
    double fNumValueStep = 0;
    std::unique_ptr<Tvsk6DataFloatValueDictionary> fNumValues;
    std::unique_ptr<Tvsk6DataStringDictionary> fTextValues;
    bool fRecommendedUsed = false;
    double fNumValuesRecommendedNumValue = 0;
    QString fTextValuesRecommendedTextValue;
    qint32 fId = 0;
};

using TvskxDataOrderOptionRangeArray = std::vector<TvskxDataOrderOptionRange *>;

// A non-owning list of ranges, whatever their option.
class TvskxDataOrderOptionRangeListSimple : public std::vector<TvskxDataOrderOptionRange *> {
public:
    using std::vector<TvskxDataOrderOptionRange *>::vector;

    // A range has the name, case ignored.
    bool RangeNameExist(const QString &aRangename) const;
    // aDefault when free, else aDefault followed by the first free number 1..10000; raises beyond.
    QString NextFreeRangeName(const QString &aDefault) const;
};

// The catalogue's ranges ("OORL").
class TvskxDataOrderOptionRangeList : public TVskxObjectList<TvskxDataOrderOptionRange> {
    JX_CLASS(TvskxDataOrderOptionRangeList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("OORL")
public:
    explicit TvskxDataOrderOptionRangeList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    TvskxDataOrderOptionRange *AddOrderOptionRange() { return AddNew(); }
    // A numeric range; raises "Rangename schon vorhanden: " + name when a
    // range of the option has the name, "Range bereits vorhanden" when one
    // has the values; nothing is added then.
    TvskxDataOrderOptionRange *AddOrderOptionRange(TvskxOrderOptionsFeldTypEnum aOrderOption, const QString &aRangename,
                                                   double aNumValueFrom, double aNumValueTo, double aNumValueStep);
    // The range of the option with the values, else a new one named by
    // NextFreeRangeName(option, aPreferedRangenameOnAdd).
    TvskxDataOrderOptionRange *GetOrAddOrderOptionRange(TvskxOrderOptionsFeldTypEnum aOrderOption,
                                                        const QString &aPreferedRangenameOnAdd, double aNumValueFrom,
                                                        double aNumValueTo, double aNumValueStep);

    TvskxDataOrderOptionRange *OrderOptionRangeByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    TvskxDataOrderOptionRange *OrderOptionRangeById(int aId) const;
    // The first range for which MatchValues holds.
    TvskxDataOrderOptionRange *OrderOptionRangeByValue(TvskxOrderOptionsFeldTypEnum aOrderOption, double aNumValueFrom,
                                                       double aNumValueTo, double aNumValueStep) const;
    // The ranges of the option in list order (none for ooftNichtgefuellt); all ranges.
    TvskxDataOrderOptionRangeListSimple OrderOptionRangesAsArray(TvskxOrderOptionsFeldTypEnum aOrderOption) const;
    TvskxDataOrderOptionRangeListSimple OrderOptionRangesAsArray() const;
    QStringList OrderOptionRangeNamesToStringArray(TvskxOrderOptionsFeldTypEnum aOrderOption) const;
    bool RangeNameExist(TvskxOrderOptionsFeldTypEnum aOrderOption, const QString &aRangename) const {
        return OrderOptionRangesAsArray(aOrderOption).RangeNameExist(aRangename);
    }
    QString NextFreeRangeName(TvskxOrderOptionsFeldTypEnum aOrderOption, const QString &aDefault) const {
        return OrderOptionRangesAsArray(aOrderOption).NextFreeRangeName(aDefault);
    }

    // The largest id (0 for none) + 1.
    int NextFreeId() const;
    // Every range's CheckId (duplicate ids stay).
    void CheckIds();

    // Load steps, run in this order with CheckIds last. Every lens's, then
    // every coating's range assignment resolves the range ids it read.
    void ResolveLoadedAssignments();
    // The old per-product ranges of every lens, then of every coating, become
    // shared ranges named "OldSF6Range", assigned to the product; the old
    // ranges are cleared.
    void ReorgSF6DataToRK7();
    // Deletes every range without option.
    void CheckOrderOptions();

    // Ranges of the root's list leave the products' assignments when they are
    // deleted or extracted: the references then count as absent.
    void ClearData(bool InitData) override;

protected:
    void Notify(const TCustomVskxObject *aItem, TVskxListNotification aAction) override;

private:
    // True when this is the root's range list.
    bool IsRootList() const;
};

// The ranges a lens or coating uses, at most one per option ("OORAS": the
// base elements, then one "ID" per range in order). A reference to a range
// that is no longer in the catalogue's list counts as absent.
class TvskxDataOrderOptionRangeAssignment : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionRangeAssignment, TCustomVskxObject)
    VSKX_XML_TAGNAME("OORAS")
public:
    explicit TvskxDataOrderOptionRangeAssignment(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    // The references, also those no longer in the catalogue's list.
    int OrderOptionRangeCount() const { return int(fOrderOptionRanges.size()); }
    // The range at the position, nullptr when it is no longer in the
    // catalogue's list; a position outside raises the list-index error.
    TvskxDataOrderOptionRange *OrderOptionRange(int aIndex) const;
    TvskxDataOrderOptionRangeListSimple OrderOptionRangesToArray() const;
    // Replaces the range held for the same option.
    void AddOrderOptionRange(TvskxDataOrderOptionRange *aOrderOptionRange);
    // The catalogue's range with the id, added; nullptr and no change when none has it.
    TvskxDataOrderOptionRange *AddOrderOptionRangeId(int aId);
    // From the last reference back, the first range still in the catalogue's list for the option.
    TvskxDataOrderOptionRange *OrderOptionRangeByOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption) const;
    QString OrderOptionRangeNameByOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption) const;
    // The first reference to the range removed.
    void RemoveOrderOptionRange(const TvskxDataOrderOptionRange *aOrderOptionRange);
    bool ContainsOrderOptionRange(const TvskxDataOrderOptionRange *aOrderOptionRange) const;

    // The references and the ids read but not yet resolved emptied.
    void ClearData(bool InitData) override;
    // "ID" of every range still in the catalogue's list. Ids read during a
    // whole-catalogue load wait for ResolveLoadedRangeIds (the range list may
    // come after the products); otherwise they are resolved at the end tag
    // through the root's range list.
    const TVskxFieldTable &XmlFields() const override;
    void XmlEndElement(TVskxXmlReader &aReader) override;
    // The ids read resolved through the catalogue's range list and added in
    // order; ids naming no range are dropped.
    void ResolveLoadedRangeIds();
    // References to ranges for which aGone holds become absent (their places stay).
    template <class Gone> void ForgetRanges(Gone aGone) {
        for (TvskxDataOrderOptionRange *&range : fOrderOptionRanges)
            if (range && aGone(range)) range = nullptr;
    }

private:
    // The range is in the root's range list.
    bool IsValid(const TvskxDataOrderOptionRange *aRange) const;

    TvskxDataOrderOptionRangeListSimple fOrderOptionRanges;
    std::vector<int> fLoadedRangeIds;
};

// The field of a lens or coating for its range assignment: "OORAS", written
// only when the assignment holds a range.
template <auto M> TVskxField VskxOrderOptionRangeAssignment() {
    TVskxField f = VskxChild<M>("OORAS");
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &) {
        const auto &assignment = vskx_detail::Member<M>(n);
        if (assignment && !assignment->OrderOptionRangesToArray().empty()) assignment->SaveToXmlStream(w);
    };
    return f;
}
