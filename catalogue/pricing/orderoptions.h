#pragma once
// The order options of a lens or coating, as held in the catalogue: the four
// SF6 ordering channels ("OROP", with the old per-option value ranges
// "OORA"), the RK7 assignment of option groups and rules ("OOIDS"), the
// assignment of shared option ranges ("OORAS", not part of the catalogue
// XML), and the combined view over the three.

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/orderoptionfields.h"

#include <array>

class Tvsk6DataOrderOptionsRangeSf6Deprecated : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataOrderOptionsRangeSf6Deprecated, TCustomVskxObject)
    VSKX_XML_TAGNAME("OORA")
public:
    explicit Tvsk6DataOrderOptionsRangeSf6Deprecated(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    bool GetUseRange(TvskxOrderOptionsFeldTypEnum aTyp) const { return fRanges[aTyp].UseRange; }
    void SetUseRange(TvskxOrderOptionsFeldTypEnum aTyp, bool aValue) { fRanges[aTyp].UseRange = aValue; }
    double GetMinValue(TvskxOrderOptionsFeldTypEnum aTyp) const { return fRanges[aTyp].MinValue; }
    void SetMinValue(TvskxOrderOptionsFeldTypEnum aTyp, double aValue) { fRanges[aTyp].MinValue = aValue; }
    double GetMaxValue(TvskxOrderOptionsFeldTypEnum aTyp) const { return fRanges[aTyp].MaxValue; }
    void SetMaxValue(TvskxOrderOptionsFeldTypEnum aTyp, double aValue) { fRanges[aTyp].MaxValue = aValue; }
    double GetStufeValue(TvskxOrderOptionsFeldTypEnum aTyp) const { return fRanges[aTyp].StufeValue; }
    void SetStufeValue(TvskxOrderOptionsFeldTypEnum aTyp, double aValue) { fRanges[aTyp].StufeValue = aValue; }

    void ClearData(bool InitData) override;
    // For every option with a range, in ascending order: "URANG", "MINV",
    // "MAXV", "STUV", each followed by the option's SF6 index.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    // A value element also switches the option's range on.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    struct TRange {
        bool UseRange = false;
        double MinValue = 0;
        double MaxValue = 0;
        double StufeValue = 0;
    };
    std::array<TRange, kOrderOptionsFeldTypCount> fRanges{};
};

class Tvsk6DataOrderOptionsSf6 : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataOrderOptionsSf6, TCustomVskxObject)
    VSKX_XML_TAGNAME("OROP")
public:
    explicit Tvsk6DataOrderOptionsSf6(const TVskxCreate &aCreate);

    const TvskxOrderOptionsFeldTypSet &OptionsTelFaxMuss() const { return fOptionsTelFaxMuss; }
    const TvskxOrderOptionsFeldTypSet &OptionsTelFaxDFUEMuss() const { return fOptionsTelFaxDFUEMuss; }
    const TvskxOrderOptionsFeldTypSet &OptionsDFUEMuss() const { return fOptionsDFUEMuss; }
    const TvskxOrderOptionsFeldTypSet &OptionsTelFaxDFUEKann() const { return fOptionsTelFaxDFUEKann; }
    // The union of the three mandatory sets / of all four.
    TvskxOrderOptionsFeldTypSet OptionsMuss() const;
    TvskxOrderOptionsFeldTypSet OptionsVerwendet() const;
    // The channel of an option (oopNone when in no set).
    TvskxOrderOptionsSf6PrioEnum GetOrderOptionPrio(TvskxOrderOptionsFeldTypEnum aOrderOption) const;
    // Takes the option out of every set, then into the set of the channel (none for oopNone).
    void SetOrderOptionPrio(TvskxOrderOptionsFeldTypEnum aOrderOption, TvskxOrderOptionsSf6PrioEnum Value);
    void RemoveOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption);
    Tvsk6DataOrderOptionsRangeSf6Deprecated &OrderOptionsRangeDeprecated() const {
        return *fOrderOptionsRangeSf6Deprecated;
    }

    void ClearData(bool InitData) override;
    // "MUTE", "KADU", "MUDU", "MUTEDU": one element per option of the
    // channel, ascending, as its SF6 index. Reading keeps every option in one
    // channel; an index that names no option is ignored.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    TvskxOrderOptionsFeldTypSet fOptionsTelFaxMuss;
    TvskxOrderOptionsFeldTypSet fOptionsTelFaxDFUEMuss;
    TvskxOrderOptionsFeldTypSet fOptionsDFUEMuss;
    TvskxOrderOptionsFeldTypSet fOptionsTelFaxDFUEKann;
    std::unique_ptr<Tvsk6DataOrderOptionsRangeSf6Deprecated> fOrderOptionsRangeSf6Deprecated;
};

class TvskxDataOrderOptionRulePrio : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionRulePrio, TCustomVskxObject)
    VSKX_XML_TAGNAME("RUP")
public:
    explicit TvskxDataOrderOptionRulePrio(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}
    int Prio() const { return fPrio; }
    void SetPrio(int aValue) { fPrio = aValue; }
    int RuleId() const { return fRuleId; }
    void SetRuleId(int aValue) { fRuleId = aValue; }
    void ClearData(bool InitData) override;
    // "PR", "RID", always.
    const TVskxFieldTable &XmlFields() const override;

private:
    qint32 fPrio = 0;
    qint32 fRuleId = 0;
};

class TvskxDataOrderOptionRulePrioList : public TVskxObjectList<TvskxDataOrderOptionRulePrio> {
    JX_CLASS(TvskxDataOrderOptionRulePrioList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("RPL")
public:
    explicit TvskxDataOrderOptionRulePrioList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}
    TvskxDataOrderOptionRulePrio *AddRulePrio(int aPrio, int aRuleId) {
        TvskxDataOrderOptionRulePrio *item = AddNew();
        item->SetPrio(aPrio);
        item->SetRuleId(aRuleId);
        return item;
    }
};

class TvskxDataOrderOptionGroupId : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionGroupId, TCustomVskxObject)
    VSKX_XML_TAGNAME("GID")
public:
    explicit TvskxDataOrderOptionGroupId(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}
    int GroupId() const { return fGroupId; }
    void SetGroupId(int aValue) { fGroupId = aValue; }
    void ClearData(bool InitData) override;
    // "GRID".
    const TVskxFieldTable &XmlFields() const override;

private:
    qint32 fGroupId = 0;
};

class TvskxDataOrderOptionGroupIdList : public TVskxObjectList<TvskxDataOrderOptionGroupId> {
    JX_CLASS(TvskxDataOrderOptionGroupIdList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("GIDL")
public:
    explicit TvskxDataOrderOptionGroupIdList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}
    TvskxDataOrderOptionGroupId *AddGroupId(int aGroupId) {
        TvskxDataOrderOptionGroupId *item = AddNew();
        item->SetGroupId(aGroupId);
        return item;
    }
};

class TvskxDataOrderOptionAssignment : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionAssignment, TCustomVskxObject)
    VSKX_XML_TAGNAME("OOIDS")
public:
    explicit TvskxDataOrderOptionAssignment(const TVskxCreate &aCreate);
    TvskxDataOrderOptionRulePrioList &RuleIds() const { return *fRuleIds; }
    TvskxDataOrderOptionGroupIdList &GroupIds() const { return *fGroupIds; }
    void ClearData(bool InitData) override;
    // "GIDL", then "RPL".
    const TVskxFieldTable &XmlFields() const override;

private:
    std::unique_ptr<TvskxDataOrderOptionRulePrioList> fRuleIds;
    std::unique_ptr<TvskxDataOrderOptionGroupIdList> fGroupIds;
};

// The shared option ranges a product uses; not part of the catalogue XML
// (only the base elements are written).
class TvskxDataOrderOptionRangeAssignment : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionRangeAssignment, TCustomVskxObject)
    VSKX_XML_TAGNAME("OORAS")
public:
    explicit TvskxDataOrderOptionRangeAssignment(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}
};

// The view over a product's SF6 channels, RK7 assignment and range
// assignment (none of them owned).
class Tvsk6DataOrderOptionsSf6Rk7 {
public:
    Tvsk6DataOrderOptionsSf6Rk7(Tvsk6DataOrderOptionsSf6 *aOrderOptionsSf6,
                                TvskxDataOrderOptionAssignment *aOrderOptionsRK7,
                                TvskxDataOrderOptionRangeAssignment *aOrderOptionRanges)
        : fOrderOptionsSf6(aOrderOptionsSf6), fOrderOptionsRK7(aOrderOptionsRK7), fOrderOptionRanges(aOrderOptionRanges) {}
    Tvsk6DataOrderOptionsSf6 &OrderOptionsSf6() const { return *fOrderOptionsSf6; }
    TvskxDataOrderOptionAssignment &OrderOptionsRK7() const { return *fOrderOptionsRK7; }
    TvskxDataOrderOptionRangeAssignment &OrderOptionRanges() const { return *fOrderOptionRanges; }

private:
    Tvsk6DataOrderOptionsSf6 *fOrderOptionsSf6;
    TvskxDataOrderOptionAssignment *fOrderOptionsRK7;
    TvskxDataOrderOptionRangeAssignment *fOrderOptionRanges;
};
