/*
 * Works out the value of one side of a draw item. A position has a stored value and a list of
 * terms; without terms the stored value counts, with terms their sum does, each term being a
 * number, a variable or a side of another draw item. Reads therefore run from position to position
 * through the container, which finds items by id, and the counters shared here keep such a walk
 * finite and spare repeated work. A write stores the value and lets the parent item adjust its
 * other sides. While the container is loading or absent, a read gives the stored value and a write
 * adjusts nothing else.
 */
#include "Pmx/position.h"

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QRandomGenerator>

#include <algorithm>
#include <iterator>

namespace {
// Position uids are never stored: a random prefix for the running program and
// a counter make them unique and cheap.
quint64 UidPrefix() {
    // Drawn once, on the first call, and kept until the program ends. The lowest bit is set, so
    // the prefix is never 0.
    static const quint64 prefix = QRandomGenerator::system()->generate64() | 1u;
    return prefix;
}
// Raised before use, so the first uid is 1 and 0 stays free to mean "no uid", as CreateUid and
// PositionUidNumberFromText take it.
quint64 gLastPositionUid = 0;

// Pads to 16 digits, so 255 gives "00000000000000FF". The fixed width lets a uid text be split at
// its middle.
QString Hex16(quint64 value) { return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0')).toUpper(); }

const QString &UidPrefixText() {
    static const QString text = Hex16(UidPrefix());
    return text;
}

// Nested evaluations of calculated positions: deeper chains return the stored
// value instead of recursing further.
constexpr int kMaxEvaluationDepth = 1000;
// Counts the CalcedValueGuarded calls under way over all positions, not per position.
int gEvaluationDepth = 0;

// Reads nest: a calculated position reads the sides it refers to, and a plain
// position on an anchored axis solves that axis, which reads the item's other
// positions. Within one outermost read nothing but solving changes a value, so
// an axis solved (or a sum taken) once in it stands for the rest of it; without
// that, items anchored to two sides of an anchored item cost twice as much per
// step along a chain.
int gReadDepth = 0;
// Number of the current outermost read. Positions and items remember the number they were last
// worked out in, so raising it makes all earlier marks stale without visiting them.
quint64 gOutermostRead = 0;

// Only ever raised, so code that remembers a revision can tell by comparing whether anchors have
// changed since.
quint64 gAnchorRevision = 1;

// Holds one level of reading for as long as it lives, also when an exception ends the read. A copy
// would lower the depth twice, hence no copying.
class ReadScope {
public:
    ReadScope() {
        // Only a read entered from outside gets a new number; nested reads share it, and with it
        // the results already found.
        if (gReadDepth++ == 0) ++gOutermostRead;
    }
    ~ReadScope() { --gReadDepth; }
    ReadScope(const ReadScope &) = delete;
    ReadScope &operator=(const ReadScope &) = delete;
};

QString FloatToStrComma(double value) { return FormatFloatGeneral(value, 15, 0, QLatin1Char(',')); }
} // namespace

QString PmxFloatText(double value) { return FormatFloatGeneral(value, 6, 0, QLatin1Char(',')); }

quint64 PmxAnchorRevision() { return gAnchorRevision; }

void PmxAnchorsChanged() { ++gAnchorRevision; }

// ------------------------------------------------------------ TPmxPositionSourceItem

TPmxPositionSourceItem::TPmxPositionSourceItem(TPmxPosition *aParent) : fParentPosition(aParent) {
    // A term without a position is refused here, so the other methods use fParentPosition without
    // a check.
    CheckNotNil(aParent, QStringLiteral("TPmxPositionSourceItem.Create"), QStringLiteral("aParent"));
}

void TPmxPositionSourceItem::Clear() {
    fParentPosition->TermsChanged();
    fValueType = vsValue;
    fCalcType = ctPlus;
    fValue = 0.0;
    fVariableName.clear();
    fDrawItemId.clear();
    fDrawItemAnchorSide = stLeft;
}

// Copies everything but the parent position. The copied draw item id is therefore looked up in the
// container of this term's own position.
void TPmxPositionSourceItem::Assign(const TPmxPositionSourceItem &aSourceItem) {
    fParentPosition->TermsChanged();
    fValue = aSourceItem.fValue;
    fCalcType = aSourceItem.fCalcType;
    fValueType = aSourceItem.fValueType;
    fVariableName = aSourceItem.fVariableName;
    fDrawItemId = aSourceItem.fDrawItemId;
    fDrawItemAnchorSide = aSourceItem.fDrawItemAnchorSide;
}

double TPmxPositionSourceItem::Value() const {
    switch (fValueType) {
    case vsValue: return fValue;
    // Each variable gives the same constant, whatever its name.
    case vsVariable: return kPmxVariableValue;
    case vsDrawitem: {
        TPmxDrawItem *item = DrawItem();
        // Reading the other side may in turn sum that side's terms, which is how chains of anchors
        // are followed. When the item is not found, the term falls back to its own number instead
        // of raising; CheckSourceItemData is what records the missing id.
        return item ? item->PositionByAnchorSide(fDrawItemAnchorSide).SimpleValue() : fValue;
    }
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxPositionSourceItem.GetValue"), QStringLiteral("fValueType"));
}

// Reported because the type decides whether the term is an anchor to another item at all.
void TPmxPositionSourceItem::SetValueType(TPmxPositionSourceTypeEnum value) {
    fValueType = value;
    fParentPosition->TermsChanged();
}

void TPmxPositionSourceItem::SetDrawItemId(const QString &value) {
    fDrawItemId = value;
    fParentPosition->TermsChanged();
}

void TPmxPositionSourceItem::SetDrawItemAnchorSide(TPmxPositionAnchorSideEnum value) {
    fDrawItemAnchorSide = value;
    fParentPosition->TermsChanged();
}

// Ignored unless the term is a fixed value, so the type has to be set before the number. No change
// is reported, since a number does not alter which items are linked.
void TPmxPositionSourceItem::SetValue(double aValue) {
    if (fValueType == vsValue) fValue = aValue;
}

// Looks the item up by id on each call and keeps no pointer, so an item the container no longer
// knows gives nullptr.
TPmxDrawItem *TPmxPositionSourceItem::DrawItem() const {
    TPmxContainer *container = fParentPosition->ParentContainer();
    return container ? container->DrawItemfromId(fDrawItemId) : nullptr;
}

// Gives the position referred to without reading its value, so nothing is calculated here. Fixed
// values, variables and missing items give nullptr.
TPmxPosition *TPmxPositionSourceItem::DrawItemPosition() const {
    if (fValueType != vsDrawitem) return nullptr;
    TPmxDrawItem *item = DrawItem();
    return item ? &item->PositionByAnchorSide(fDrawItemAnchorSide) : nullptr;
}

QString TPmxPositionSourceItem::DrawItemName() const {
    TPmxDrawItem *item = DrawItem();
    return item ? item->Name() : QString();
}

bool TPmxPositionSourceItem::SameValue(const TPmxPositionSourceItem &aValue) const {
    if (fValueType != aValue.fValueType || fCalcType != aValue.fCalcType) return false;
    switch (fValueType) {
    case vsValue: return PmxSameValue(fValue, aValue.fValue);
    case vsVariable: return SameTextAscii(fVariableName, aValue.fVariableName);
    case vsDrawitem:
        // Compares the items' names, not their ids, so terms from two containers match when their
        // items are named alike. Two missing items both have an empty name and match as well.
        return SameTextAscii(DrawItemName(), aValue.DrawItemName()) &&
               fDrawItemAnchorSide == aValue.fDrawItemAnchorSide;
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxPositionSourceItem.SameValue"), QStringLiteral("aValue"));
}

// Builds the sign, the kind and the current value: a subtracted fixed value of 1.5 reads "minus
// Fix:1,5".
QString TPmxPositionSourceItem::DescribingText() const {
    // The value read may take this term out of its list.
    const auto reading = fParentPosition->ReadingTerms();
    QString text = fCalcType == ctMinus ? QStringLiteral("minus ") : QString();
    switch (fValueType) {
    case vsValue: text += QStringLiteral("Fix:") + PmxFloatText(Value()); break;
    case vsVariable: text += QStringLiteral("Var:") + fVariableName + QLatin1Char(':') + PmxFloatText(Value()); break;
    case vsDrawitem:
        text += DrawItemName() + QLatin1Char(':') +
                TPmxPositionAnchorSideEnumHelper::LngStringFromType(fDrawItemAnchorSide) + QLatin1Char(':') +
                PmxFloatText(Value());
        break;
    }
    return text;
}

// ------------------------------------------------------------ TPmxPositionSourceItemObjectlist

TPmxPositionSourceItem *TPmxPositionSourceItemObjectlist::Items(int index) const {
    if (index < 0 || index >= Count())
        RaiseIndexOutOfRange(index, QStringLiteral("TPmxPositionSourceItemObjectlist.Items"), QStringLiteral("aIndex"));
    return fItems[static_cast<size_t>(index)].get();
}

void TPmxPositionSourceItemObjectlist::Delete(int index) {
    if (index < 0 || index >= Count())
        RaiseIndexOutOfRange(index, QStringLiteral("TPmxPositionSourceItemObjectlist.Delete"), QStringLiteral("aIndex"));
    // During a read, a caller further up the stack may still be using this term. It is moved to
    // the retired list instead of being destroyed, and this has to happen before the erase.
    if (fReading) fRetired.push_back(std::move(fItems[static_cast<size_t>(index)]));
    fItems.erase(fItems.begin() + index);
    Changed();
}

void TPmxPositionSourceItemObjectlist::Clear() {
    // Clearing an empty list changes nothing, so no change is reported and whatever was worked out
    // from the anchors stays valid.
    if (fItems.empty()) return;
    if (fReading) std::move(fItems.begin(), fItems.end(), std::back_inserter(fRetired));
    fItems.clear();
    Changed();
}

void TPmxPositionSourceItemObjectlist::Changed() { fOwner->TermsChanged(); }

// Adds and subtracts the terms in list order: an item side at 5, plus 2, minus 0.5 gives 6.5. An
// empty list gives 0, so callers ask IsCalcValue first.
double TPmxPositionSourceItemObjectlist::CalcedValue() const {
    // Marks the list as being read for the whole loop, so that Delete and Clear called from a
    // nested read retire terms instead of destroying the one in use.
    const TReading reading(*this);
    double result = 0.0;
    // By index: the list may change while a term is read.
    for (size_t i = 0; i < fItems.size(); ++i) {
        const TPmxPositionSourceItem *term = fItems[i].get();
        switch (term->CalcType()) {
        case ctPlus: result += term->Value(); break;
        case ctMinus: result -= term->Value(); break;
        default:
            RaiseCaseNotHandled(QStringLiteral("TPmxPositionSourceItemObjectlist.CalcedValue"),
                                QStringLiteral("SourceValueItem(a).CalcType"));
        }
    }
    return result;
}

// ------------------------------------------------------------ TPmxPosition

TPmxPosition::TPmxPosition(TPmxDrawItem *aParent, TPmxPositionAnchorSideEnum aSide, double aSimpleValue)
    : fSimpleValuex(aSimpleValue), fParent(aParent), fSide(aSide) {
    CheckNotNil(aParent, QStringLiteral("TPmxPosition.create"), QStringLiteral("aParent"));
    CreateUid();
}

TPmxPosition::~TPmxPosition() = default;

void TPmxPosition::CreateUid() {
    // A position keeps its uid for life; the constructor gives it one, so any later call raises.
    if (fPositionUid != 0)
        RaiseJxError(QStringLiteral("TPmxPosition.CreateUid"),
                     QStringLiteral("Für das Objekt wurde schon eine Uid erzeugt"));
    fPositionUid = ++gLastPositionUid;
}

QString TPmxPosition::PositionUid() const { return UidPrefixText() + Hex16(fPositionUid); }

// Reverses PositionUid: 16 digits of prefix, then 16 digits of counter. A text of another length,
// from another run of the program or with a broken number gives 0, which no position has as its
// uid.
quint64 TPmxPosition::PositionUidNumberFromText(const QString &aUid) {
    if (aUid.size() != 32 || !aUid.startsWith(UidPrefixText(), Qt::CaseInsensitive)) return 0;
    bool ok = false;
    const quint64 number = QStringView(aUid).mid(16).toULongLong(&ok, 16);
    return ok ? number : 0;
}

TPmxContainer *TPmxPosition::ParentContainer() const {
    CheckNotNil(fParent, QStringLiteral("TPmxPosition.GetParentConatiner"), QStringLiteral("Parent"));
    return fParent->ParentContainer();
}

void TPmxPosition::SetSimpleValue(double aValue) {
    // An unchanged value ends here without an adjustment, and so does any value for an item fixed
    // on the design board.
    if (PmxSameValue(aValue, fSimpleValuex) || fParent->GetFixedOnDesignboard()) return;
    // Stored before the adjustment, which works from this position's new value. On a position with
    // terms the next calculating read puts their sum back.
    Set_f_SimpleValueVariable(aValue);
    DoParentDrawItemAdjustPositions();
}

// Takes one of three ways: a position with terms returns their sum, a plain position on an
// anchored axis has the item solve that axis first, and any other returns what is stored. Missing
// items are recorded on the way but do not stop the read.
double TPmxPosition::GetSimpleValueDoRecalc(bool aDoRecalc) {
    TPmxContainer *container = fParent->ParentContainer();
    if (!container || container->IsLoading()) return fSimpleValuex;
    CheckSourceItemData();
    const ReadScope read;
    if (IsCalcValue()) {
        // Has to come before fCutsAnchorRing is read, as it brings that flag up to date. If A's
        // left refers to B's left and B's left to A's, the position that cuts the ring answers
        // with its stored value and the other can be summed.
        container->UpdateAnchorRingCuts();
        return fCutsAnchorRing ? fSimpleValuex : CalcedValueGuarded();
    }
    if (aDoRecalc && fParent->HasAnchorInSameDirection(*this)) {
        const bool horizontal = TPmxPositionAnchorSideEnumHelper::IsHorizontal(fSide);
        // An axis already solved in this outermost read is not solved again; its stored value is
        // current.
        if (fParent->AxisSolvedInRead(horizontal) != gOutermostRead) {
            // Asked before the call below. If the item is already adjusting, this read is nested
            // in that work, and marking the axis as solved would let later reads take unfinished
            // values.
            const bool solves = !fParent->AdjustPositionsInProgress();
            DoParentDrawItemAdjustPositionsReplaceLeftTop();
            if (solves) fParent->SetAxisSolvedInRead(horizontal, gOutermostRead);
        }
    }
    return fSimpleValuex;
}

void TPmxPosition::TermsChanged() { fParent->AnchorsChanged(); }

bool TPmxPosition::CutsAnchorRing() {
    TPmxContainer *container = fParent->ParentContainer();
    if (!container) return false;
    // The flag is only as good as the last update, so it is refreshed before it is returned.
    // Without a container there is no ring to cut.
    container->UpdateAnchorRingCuts();
    return fCutsAnchorRing;
}

double TPmxPosition::CalcedValueGuarded() {
    // A chain deeper than the guard, or a ring of anchors made while it is
    // read (the container cuts rings before they are read), reads the stored
    // value instead of recursing without end.
    if (fEvaluating || gEvaluationDepth >= kMaxEvaluationDepth || fEvaluatedInRead == gOutermostRead)
        return fSimpleValuex;
    // Puts the flag and the depth back even when a term raises. Otherwise the position would count
    // as being evaluated from then on and would answer with its stored value for good.
    struct Guard {
        bool &flag;
        explicit Guard(bool &f) : flag(f) {
            flag = true;
            ++gEvaluationDepth;
        }
        ~Guard() {
            flag = false;
            --gEvaluationDepth;
        }
    } guard(fEvaluating);
    const double sum = fSourceValueItemList.CalcedValue();
    // Goes through the checked setter, so terms that add up to a negative width or height raise
    // here. The stored value is also what further reads in the same outermost read return.
    if (!PmxSameValue(sum, fSimpleValuex)) Set_f_SimpleValueVariable(sum);
    // Set only after the sum has been stored, so a failed evaluation leaves no mark and is tried
    // again.
    fEvaluatedInRead = gOutermostRead;
    return sum;
}

void TPmxPosition::Set_f_SimpleValueVariable(double aValue) {
    // Written as a negation so that NaN is refused too. Zero is allowed, and sides other than
    // width and height may be negative.
    if ((fSide == stWidth || fSide == stHeight) && !(aValue >= 0))
        RaiseJxError(QStringLiteral("TPmxPosition.Set_f_SimpleValueVariable"),
                     QStringLiteral("negativer Wert \"") + FloatToStrComma(aValue) + QStringLiteral("\" für Seite \"") +
                         TPmxPositionAnchorSideEnumHelper::LngStringFromType(fSide) +
                         QStringLiteral("\" nicht erlaubt") + kPmxCrLf + DebugText());
    fSimpleValuex = aValue;
}

void TPmxPosition::DoParentDrawItemAdjustPositions() {
    TPmxContainer *container = fParent->ParentContainer();
    if (container && !container->IsLoading()) fParent->AdjustPositions(*this);
}

void TPmxPosition::DoParentDrawItemAdjustPositionsReplaceLeftTop() {
    // For a plain position on an anchored axis the item's width or height is handed over in place
    // of this position, so reading a plain left does not pass that left on as the side to adjust
    // from.
    if (!IsCalcValue() && fParent->HasAnchorInSameDirection(*this)) {
        if (TPmxPositionAnchorSideEnumHelper::IsHorizontal(fSide))
            fParent->AdjustPositions(fParent->Width());
        else
            fParent->AdjustPositions(fParent->Height());
    } else {
        fParent->AdjustPositions(*this);
    }
}

TPmxPositionSourceItem *TPmxPosition::SourceValueItem(int aIndex) const { return fSourceValueItemList.Items(aIndex); }

// Takes ownership. The term goes on reporting to, and looking up items through, the position it
// was made with, so it should have been made for this one.
void TPmxPosition::AddSourceValueItem(std::unique_ptr<TPmxPositionSourceItem> aValue) {
    CheckNotNil(aValue.get(), QStringLiteral("TPmxPosition.AddSourceValueItem"), QStringLiteral("aValue"));
    fSourceValueItemList.Add(std::move(aValue));
}

TPmxPositionSourceItem *TPmxPosition::CreateAddSourceValueItem() {
    auto term = std::make_unique<TPmxPositionSourceItem>(this);
    // Fetched before the move empties the pointer. The list owns the term; the caller only borrows
    // it.
    TPmxPositionSourceItem *result = term.get();
    fSourceValueItemList.Add(std::move(term));
    return result;
}

TPmxPositionSourceItem *TPmxPosition::CreateAddSourceValueItem(double aDistance) {
    TPmxPositionSourceItem *term = CreateAddSourceValueItem();
    term->SetCalcType(ctPlus);
    // Has to precede SetValue, which ignores the number for any other type.
    term->SetValueType(vsValue);
    term->SetValue(aDistance);
    return term;
}

TPmxPositionSourceItem *TPmxPosition::CreateAddSourceValueItem(const QString &aDrawItemId,
                                                               TPmxPositionAnchorSideEnum aDrawItemAnchorSide) {
    TPmxPositionSourceItem *term = CreateAddSourceValueItem();
    term->SetCalcType(ctPlus);
    term->SetValueType(vsDrawitem);
    term->SetDrawItemId(aDrawItemId);
    term->SetDrawItemAnchorSide(aDrawItemAnchorSide);
    return term;
}

TPmxPositionSourceItem *TPmxPosition::CreateAddAssignSourceValueItem(const TPmxPositionSourceItem &aValueToAssign) {
    TPmxPositionSourceItem *term = CreateAddSourceValueItem();
    term->Assign(aValueToAssign);
    return term;
}

// Adds to the terms already there. A distance of 0.5 gives two terms, the other item's side and a
// fixed 0.5; a distance of practically 0 gives only the first.
void TPmxPosition::CreateConnection(const QString &aDrawItemUidToConnect,
                                    TPmxPositionAnchorSideEnum aDrawItemAnchorSide, double aDistance) {
    CreateAddSourceValueItem(aDrawItemUidToConnect, aDrawItemAnchorSide);
    if (!TightZero(aDistance)) CreateAddSourceValueItem(aDistance);
}

void TPmxPosition::CreateDrawItemConnection(const QString &aSourceDrawItemId,
                                            TPmxPositionAnchorSideEnum aDrawItemAnchorSide, double aDistance) {
    // Unlike CreateConnection, replaces all earlier terms.
    fSourceValueItemList.Clear();
    CreateConnection(aSourceDrawItemId, aDrawItemAnchorSide, aDistance);
}

void TPmxPosition::ClearCalcValues() { fSourceValueItemList.Clear(); }

void TPmxPosition::Clear(double aSimpleValuePreset) {
    // Terms first: solving with them still in place would put their sum back.
    ClearCalcValues();
    SetSimpleValue(aSimpleValuePreset);
}

void TPmxPosition::AddToSimpleValue(double aValue) { SetSimpleValue(SimpleValue() + aValue); }

void TPmxPosition::Assign(TPmxPosition &aSource, bool aDoParentDrawItemAdjustPositions) {
    // Assigning to itself would clear the very terms that are to be copied.
    if (&aSource == this) return;
    // Comes before the terms are touched, so a value refused for this side raises with the old
    // terms still in place.
    Set_f_SimpleValueVariable(aSource.SimpleValue());
    fSourceValueItemList.Clear();
    for (int i = 0; i < aSource.SourceValueCount(); ++i) CreateAddAssignSourceValueItem(*aSource.SourceValueItem(i));
    if (aDoParentDrawItemAdjustPositions) DoParentDrawItemAdjustPositions();
}

void TPmxPosition::SwapValues(TPmxPosition &aPosition1, TPmxPosition &aPosition2) {
    if (aPosition1.Parent() != aPosition2.Parent())
        RaiseJxError(QStringLiteral("TPmxPosition.SwapValues"), QStringLiteral("aPosition1.Parent <> aPosition2.Parent"));
    // Belongs to the same item, since terms find their container through it. It starts from the
    // stored value, which takes no calculation.
    TPmxPosition temp(aPosition1.Parent(), aPosition1.side(), aPosition1.StoredValue());
    temp.Assign(aPosition1);
    aPosition1.Assign(aPosition2);
    aPosition2.Assign(temp);
}

// Values are compared as read, then the terms pair by pair in list order, so the same terms in
// another order count as different.
bool TPmxPosition::SameValue(TPmxPosition &aPosition) {
    if (!PmxSameValue(SimpleValue(), aPosition.SimpleValue())) return false;
    if (SourceValueCount() != aPosition.SourceValueCount()) return false;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (!SourceValueItem(i)->SameValue(*aPosition.SourceValueItem(i))) return false;
    return true;
}

QStringList TPmxPosition::UsedDrawItemIds() const {
    QStringList result;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (SourceValueItem(i)->ValueType() == vsDrawitem) result.append(SourceValueItem(i)->DrawItemId());
    return result;
}

// Runs parallel to UsedDrawItemIds: an item used twice appears twice and one that is not found
// appears as nullptr, so callers must check each entry. GetDestinationAnchorPositions leaves
// missing ones out instead.
QList<TPmxDrawItem *> TPmxPosition::UsedDrawItems() const {
    QList<TPmxDrawItem *> result;
    TPmxContainer *container = fParent->ParentContainer();
    for (const QString &uid : UsedDrawItemIds()) result.append(container ? container->DrawItemfromId(uid) : nullptr);
    return result;
}

QList<TPmxPosition *> TPmxPosition::GetDestinationAnchorPositions() const {
    QList<TPmxPosition *> result;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (TPmxPosition *p = SourceValueItem(i)->DrawItemPosition()) result.append(p);
    return result;
}

void TPmxPosition::RemoveConnectionWithDrawItem(const QString &aDrawItemUidToRemove) {
    for (int i = 0; i < SourceValueCount(); ++i) {
        const TPmxPositionSourceItem *term = SourceValueItem(i);
        if (term->ValueType() == vsDrawitem && SameTextAscii(term->DrawItemId(), aDrawItemUidToRemove)) {
            // One matching term drops the whole list, distances included, since a distance means
            // nothing without its item. The position is then plain with its stored value. The loop
            // must end here, as the term it looked at is gone.
            fSourceValueItemList.Clear();
            return;
        }
    }
}

void TPmxPosition::RemoveConnectionWithDrawItem(const TPmxDrawItem *aDrawItemToRemove) {
    CheckNotNil(aDrawItemToRemove, QStringLiteral("TPmxPosition.RemoveConnectionWithDrawItem"),
                QStringLiteral("aDrawItemToRemove"));
    RemoveConnectionWithDrawItem(aDrawItemToRemove->Uid());
}

// Replaces the ids found in the dictionary and leaves all others as they are, for instance after
// items were given new uids.
void TPmxPosition::UpdateUidFromChangeDict(const QHash<QString, QString> &aChangeDict) {
    for (int i = 0; i < SourceValueCount(); ++i) {
        TPmxPositionSourceItem *term = SourceValueItem(i);
        if (term->ValueType() != vsDrawitem) continue;
        const auto it = aChangeDict.constFind(term->DrawItemId());
        if (it != aChangeDict.constEnd()) term->SetDrawItemId(it.value());
    }
}

bool TPmxPosition::HasFixValue() const {
    for (int i = 0; i < SourceValueCount(); ++i)
        if (SourceValueItem(i)->ValueType() == vsValue) return true;
    return false;
}

double TPmxPosition::FixValueSum() const {
    double sum = 0.0;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (SourceValueItem(i)->ValueType() == vsValue) sum += SourceValueItem(i)->StoredValue();
    return sum;
}

void TPmxPosition::RemoveFixValues() {
    // Runs backwards because Delete moves the later terms down by one; going forwards would skip
    // the term after each removed one.
    for (int i = SourceValueCount() - 1; i >= 0; --i)
        if (SourceValueItem(i)->ValueType() == vsValue) fSourceValueItemList.Delete(i);
}

// Works on positions with terms only. A value of practically 0 removes the fixed terms, any other
// goes into the first fixed term, and a new term is added when there is none.
void TPmxPosition::SetFixValue(double aValue) {
    if (!IsCalcValue()) return;
    if (TightZero(aValue)) {
        RemoveFixValues();
        return;
    }
    for (int i = 0; i < SourceValueCount(); ++i)
        if (SourceValueItem(i)->ValueType() == vsValue) {
            SourceValueItem(i)->SetValue(aValue);
            return;
        }
    CreateAddSourceValueItem(aValue);
}

void TPmxPosition::AddToFixValue(double aValue) {
    if (!IsCalcValue()) return;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (SourceValueItem(i)->ValueType() == vsValue) {
            SourceValueItem(i)->SetValue(SourceValueItem(i)->StoredValue() + aValue);
            return;
        }
    CreateAddSourceValueItem(aValue);
}

void TPmxPosition::RaiseIfIsCalcValue(const QString &aProcedureName, const QString &aVariablename) const {
    if (IsCalcValue()) RaiseJxError(aProcedureName, aVariablename);
}

// Returns false when a term names an item the container does not know. Errors are kept under the
// parent item's uid, so only the first one found for an item is recorded, whichever of its sides
// it is.
bool TPmxPosition::CheckSourceItemData() {
    TPmxContainer *container = fParent->ParentContainer();
    if (!container) return true;
    bool ok = true;
    for (int i = 0; i < SourceValueCount(); ++i) {
        const TPmxPositionSourceItem *term = SourceValueItem(i);
        if (term->ValueType() != vsDrawitem || container->DrawItemfromId(term->DrawItemId())) continue;
        ok = false;
        auto &errors = container->DrawItemUidError();
        if (!errors.contains(fParent->Uid()))
            errors.insert(fParent->Uid(),
                          TPositionSourceItemErrorRec::Create(term->DrawItemId(), fParent->Name(), fSide));
    }
    return ok;
}

// Checks the item before its container, as the container is reached through it. A missing one
// either raises in the caller's name or gives true, as the caller asks.
bool TPmxPosition::ParentContainerIsNil(bool aRaiseIfNil, const QString &aRaiseFunctionname) const {
    if (!fParent) {
        if (aRaiseIfNil) RaiseJxError(aRaiseFunctionname, QStringLiteral("TPmxPosition.Parent = nil"));
        return true;
    }
    if (!fParent->ParentContainer()) {
        if (aRaiseIfNil) RaiseJxError(aRaiseFunctionname, QStringLiteral("ParentContainer = nil"));
        return true;
    }
    return false;
}

void TPmxPosition::RegisterPositionToDict(bool aRaiseIfNil) {
    if (ParentContainerIsNil(aRaiseIfNil, QStringLiteral("TPmxPosition.RegisterPositionToDict"))) return;
    fParent->ParentContainer()->PositionDict().AddPosition(this);
}

void TPmxPosition::RemovePositionFromDict(bool aRaiseIfNil) {
    if (ParentContainerIsNil(aRaiseIfNil, QStringLiteral("TPmxPosition.RemovePositionFromDict"))) return;
    fParent->ParentContainer()->PositionDict().RemovePosition(this);
}

// A plain position gives just its value. With fixed terms of 1.5 and 0.5 the text is "(2) Fix:1,5
// | Fix:0,5".
QString TPmxPosition::DescribingText() {
    const QString value = PmxFloatText(SimpleValue());
    if (!IsCalcValue()) return value;
    QStringList parts;
    for (int i = 0; i < SourceValueCount(); ++i) parts.append(SourceValueItem(i)->DescribingText());
    return QLatin1Char('(') + value + QStringLiteral(") ") + parts.join(QStringLiteral(" | "));
}

// Reads no value and copes with a missing parent or container, because error messages are built
// with it, among them the one raised while a value is being stored.
QString TPmxPosition::DebugText() const {
    QString text;
    TPmxContainer *container = fParent ? fParent->ParentContainer() : nullptr;
    text += container ? QStringLiteral("Parentcontainer = ") + container->ContainerName() + QStringLiteral("; ")
                      : QStringLiteral("Parentcontainer = nil; ");
    text += fParent ? QStringLiteral("Parent = ") + fParent->Name() + QStringLiteral("; ")
                    : QStringLiteral("Parent = nil; ");
    text += QStringLiteral("Side = ") + TPmxPositionAnchorSideEnumHelper::LngStringFromType(fSide) +
            QStringLiteral("; ") + QStringLiteral("Uid = ") + PositionUid() + QLatin1Char(';');
    return text;
}
