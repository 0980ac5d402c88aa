#pragma once
// One of the eight positions of a drawing item: a plain value in cm, or the
// signed sum of terms (a fixed value, a variable, a side of another item of the
// same container found by its uid). Reading and writing go through the solver
// of the owning item.

#include "Pmx/positiontypes.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TPmxContainer;
class TPmxDrawItem;
class TPmxPosition;

// A variable term is always worth this much (cm).
constexpr double kPmxVariableValue = 1.234;

// Counts every change of the anchor terms and of the items they can name (an
// item entering, leaving or moving in a container's list); a container looks
// for rings of anchors again when the count moved on since it last looked.
quint64 PmxAnchorRevision();
void PmxAnchorsChanged();

class TPmxPositionSourceItem {
public:
    explicit TPmxPositionSourceItem(TPmxPosition *aParent);
    TPmxPositionSourceItem(const TPmxPositionSourceItem &) = delete;
    TPmxPositionSourceItem &operator=(const TPmxPositionSourceItem &) = delete;

    // Fixed value 0, plus, no variable, no item, side stLeft.
    void Clear();
    // Copies value (whatever the kind), sign, kind, variable, item uid and side.
    void Assign(const TPmxPositionSourceItem &aSourceItem);

    TPmxPositionArithmeticEnum CalcType() const { return fCalcType; }
    void SetCalcType(TPmxPositionArithmeticEnum value) { fCalcType = value; }
    TPmxPositionSourceTypeEnum ValueType() const { return fValueType; }
    void SetValueType(TPmxPositionSourceTypeEnum value);
    const QString &VariableName() const { return fVariableName; }
    void SetVariableName(const QString &value) { fVariableName = value; }
    const QString &DrawItemId() const { return fDrawItemId; }
    void SetDrawItemId(const QString &value);
    TPmxPositionAnchorSideEnum DrawItemAnchorSide() const { return fDrawItemAnchorSide; }
    void SetDrawItemAnchorSide(TPmxPositionAnchorSideEnum value);

    // Fixed value; 1.234 for a variable; the referenced side's current value
    // (the stored value when the item is unknown).
    double Value() const;
    // Stored only for fixed-value terms.
    void SetValue(double aValue);
    // The stored value whatever the kind.
    double StoredValue() const { return fValue; }

    TPmxDrawItem *DrawItem() const;
    TPmxPosition *DrawItemPosition() const;
    QString DrawItemName() const;
    bool SameValue(const TPmxPositionSourceItem &aValue) const;
    QString DescribingText() const;

private:
    TPmxPosition *fParentPosition;
    double fValue = 0.0;
    TPmxPositionArithmeticEnum fCalcType = ctPlus;
    TPmxPositionSourceTypeEnum fValueType = vsValue;
    QString fVariableName;
    QString fDrawItemId;
    TPmxPositionAnchorSideEnum fDrawItemAnchorSide = stLeft;
};

// The owned terms of one position, in order.
class TPmxPositionSourceItemObjectlist {
public:
    explicit TPmxPositionSourceItemObjectlist(TPmxPosition *aOwner) : fOwner(aOwner) {}
    int Count() const { return static_cast<int>(fItems.size()); }
    TPmxPositionSourceItem *Items(int index) const;
    void Add(std::unique_ptr<TPmxPositionSourceItem> item) {
        if (fItems.empty()) fItems.reserve(2); // mostly an item term and a distance
        fItems.push_back(std::move(item));
        Changed();
    }
    void Delete(int index);
    void Clear();
    // Reading a term's item may have the solver change this list (a swap of
    // the item's positions): while a TReading lives, a term taken out stays
    // alive, so that a term at hand can still be read after its value.
    class TReading {
    public:
        explicit TReading(const TPmxPositionSourceItemObjectlist &aList) : fList(aList) { ++fList.fReading; }
        ~TReading() {
            if (--fList.fReading == 0) fList.fRetired.clear();
        }
        TReading(const TReading &) = delete;
        TReading &operator=(const TReading &) = delete;

    private:
        const TPmxPositionSourceItemObjectlist &fList;
    };
    // 0 for no terms; else the terms' values added or subtracted in order:
    // those in the list as each is reached.
    double CalcedValue() const;

private:
    void Changed();

    TPmxPosition *fOwner;
    std::vector<std::unique_ptr<TPmxPositionSourceItem>> fItems;
    // Terms taken out while the list is read.
    mutable std::vector<std::unique_ptr<TPmxPositionSourceItem>> fRetired;
    mutable int fReading = 0;
};

class TPmxPosition {
public:
    TPmxPosition(TPmxDrawItem *aParent, TPmxPositionAnchorSideEnum aSide, double aSimpleValue);
    ~TPmxPosition();
    TPmxPosition(const TPmxPosition &) = delete;
    TPmxPosition &operator=(const TPmxPosition &) = delete;

    // 32 hexadecimal digits, unique in the running program, never changed.
    QString PositionUid() const;
    quint64 PositionUidNumber() const { return fPositionUid; }
    // The number of a uid made here, 0 for any other text.
    static quint64 PositionUidNumberFromText(const QString &aUid);

    TPmxDrawItem *Parent() const { return fParent; }
    // The item's container, null when it has none.
    TPmxContainer *ParentContainer() const;
    TPmxPositionAnchorSideEnum side() const { return fSide; }

    // The value with the solver's rules (reading may re-solve the axis). An
    // anchored position that cuts a ring of anchors reads its stored value.
    double SimpleValue() { return GetSimpleValueDoRecalc(true); }
    void SetSimpleValue(double aValue);
    double GetSimpleValue() { return GetSimpleValueDoRecalc(true); }
    double GetSimpleValueDoRecalc(bool aDoRecalc);
    // The raw store; refuses a width or height that is not >= 0.
    void Set_f_SimpleValueVariable(double aValue);
    // The stored value without any rule.
    double StoredValue() const { return fSimpleValuex; }
    void DoParentDrawItemAdjustPositions();
    void DoParentDrawItemAdjustPositionsReplaceLeftTop();

    // Terms
    int SourceValueCount() const { return fSourceValueItemList.Count(); }
    bool IsCalcValue() const { return fSourceValueItemList.Count() > 0; }
    // Whether the container cut a ring of anchors here: the position keeps
    // its stored value instead of summing its terms (TPmxContainer::CutAnchorRings).
    bool CutsAnchorRing();
    void SetCutsAnchorRing(bool aCuts) { fCutsAnchorRing = aCuts; }
    // Tells the item that its anchors changed (a term added, removed or changed).
    void TermsChanged();
    // Where the container's walk for rings of anchors (aWalk) has come.
    enum TWalkMark : quint8 { kUnwalked, kOnWalk, kWalked, kCut };
    TWalkMark WalkMark(quint64 aWalk) const { return fWalk == aWalk ? fWalkMark : kUnwalked; }
    void SetWalkMark(quint64 aWalk, TWalkMark aMark) {
        fWalk = aWalk;
        fWalkMark = aMark;
    }
    TPmxPositionSourceItem *SourceValueItem(int aIndex) const;
    // Keeps the terms taken out alive while it lives: hold it while terms are
    // at hand and their values are read.
    [[nodiscard]] TPmxPositionSourceItemObjectlist::TReading ReadingTerms() const {
        return TPmxPositionSourceItemObjectlist::TReading(fSourceValueItemList);
    }
    void AddSourceValueItem(std::unique_ptr<TPmxPositionSourceItem> aValue);
    TPmxPositionSourceItem *CreateAddSourceValueItem();
    TPmxPositionSourceItem *CreateAddSourceValueItem(double aDistance);
    TPmxPositionSourceItem *CreateAddSourceValueItem(const QString &aDrawItemId,
                                                     TPmxPositionAnchorSideEnum aDrawItemAnchorSide);
    TPmxPositionSourceItem *CreateAddAssignSourceValueItem(const TPmxPositionSourceItem &aValueToAssign);
    void CreateConnection(const QString &aDrawItemUidToConnect, TPmxPositionAnchorSideEnum aDrawItemAnchorSide,
                          double aDistance);
    void CreateDrawItemConnection(const QString &aSourceDrawItemId, TPmxPositionAnchorSideEnum aDrawItemAnchorSide,
                                  double aDistance);
    void ClearCalcValues();
    void Clear(double aSimpleValuePreset = 0.0);
    void AddToSimpleValue(double aValue);
    void Assign(TPmxPosition &aSource, bool aDoParentDrawItemAdjustPositions = true);
    // Exchanges values and terms of two positions of the same item.
    static void SwapValues(TPmxPosition &aPosition1, TPmxPosition &aPosition2);
    bool SameValue(TPmxPosition &aPosition);
    QStringList UsedDrawItemIds() const;
    QList<TPmxDrawItem *> UsedDrawItems() const;
    QList<TPmxPosition *> GetDestinationAnchorPositions() const;
    void RemoveConnectionWithDrawItem(const QString &aDrawItemUidToRemove);
    void RemoveConnectionWithDrawItem(const TPmxDrawItem *aDrawItemToRemove);
    void UpdateUidFromChangeDict(const QHash<QString, QString> &aChangeDict);
    bool HasFixValue() const;
    double FixValueSum() const;
    void RemoveFixValues();
    void SetFixValue(double aValue);
    void AddToFixValue(double aValue);
    void RaiseIfIsCalcValue(const QString &aProcedureName, const QString &aVariablename) const;
    // False when an item term names a uid the container does not know; such
    // terms are recorded in the container's broken-anchor dictionary.
    bool CheckSourceItemData();

    bool ParentContainerIsNil(bool aRaiseIfNil, const QString &aRaiseFunctionname) const;
    void RegisterPositionToDict(bool aRaiseIfNil);
    void RemovePositionFromDict(bool aRaiseIfNil);

    QString DescribingText();
    QString DebugText() const;

private:
    void CreateUid();
    double CalcedValueGuarded();

    quint64 fPositionUid = 0;
    double fSimpleValuex;
    TPmxDrawItem *fParent;
    TPmxPositionAnchorSideEnum fSide;
    bool fEvaluating = false;
    bool fCutsAnchorRing = false;
    TWalkMark fWalkMark = kUnwalked;
    quint64 fWalk = 0;
    // The outermost read in which the terms were last added up.
    quint64 fEvaluatedInRead = 0;
    TPmxPositionSourceItemObjectlist fSourceValueItemList{this};
};

// Display texts use the German decimal comma and 6 significant digits.
QString PmxFloatText(double value);
