/*
 * Ties a drawing item to its container's dictionaries, copies it and stores it as a versioned
 * record. Entering a container settles uid and name first, and the item must leave the
 * dictionaries before either key changes, because entries are found by them. A uid read from a
 * record waits in fUidOnLoad until the item enters a container; if it is taken there, the shared
 * uid change dictionary tells referring anchors which uid to use instead. WriteData and ReadData
 * mirror each other field by field, and Assign copies by running one into the other. Serial
 * numbers and live flags are shared by all items in the process.
 */
#include "Pmx/drawitem.h"

#include "Pmx/container.h"
#include "Pmx/filer.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/programstate.h"

#include <QBuffer>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// One instance serves the whole process. Constructor and destructor of TPmxDrawItem keep liveCount
// and liveTestIds in step, while ChangeUid fills uidChangeDict.
struct ClassState {
    int liveCount = 0;
    qint64 lastTestId = 0;
    std::vector<bool> liveTestIds; // indexed by serial number
    QHash<QString, QString> uidChangeDict;

    // The vector at least doubles when it grows, so numbering many items does not resize it each
    // time: id 1 gives size 2, id 2 gives max(3, 4) = 4, id 4 gives max(5, 8) = 8. Slots added
    // this way start as not live.
    void SetLive(qint64 id, bool live) {
        const auto index = static_cast<size_t>(id);
        if (index >= liveTestIds.size()) liveTestIds.resize(std::max<size_t>(index + 1, liveTestIds.size() * 2));
        liveTestIds[index] = live;
    }
    // The sign is tested before the cast, as a negative id would turn into a huge index. An id
    // beyond the vector was not given out since the last reset and counts as not live.
    bool IsLive(qint64 id) const {
        return id >= 0 && static_cast<size_t>(id) < liveTestIds.size() && liveTestIds[static_cast<size_t>(id)];
    }
};

// The platform's green (red 0, green 128, blue 0).
constexpr TColor clGreenNoContent = 0x008000;

// A local static is built on the first call, so an item created during static initialisation
// elsewhere still finds the state ready.
ClassState &State() {
    static ClassState state;
    return state;
}

// Serial numbers start again only when no item is alive to hold one.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    // Both branches empty the uid change dictionary. With items alive the counter must run on, or
    // a new item would get the number of a living one.
    if (State().liveCount == 0)
        TPmxDrawItem::ResetClassState();
    else
        TPmxDrawItem::ClearUIdChangeDict();
});

} // namespace

// ------------------------------------------------------------ lifecycle

TPmxDrawItem::TPmxDrawItem() {
    ClassState &state = State();
    ++state.liveCount;
    // Counted up before use: the first item gets 1, so 0 is free to mean no item.
    fTestId = ++state.lastTestId;
    state.SetLive(fTestId, true);
    FName = QStringLiteral("DrawItem");
    // This setter and the next are virtual, but called from here they run this class's versions;
    // overrides in derived kinds do not take part in construction.
    SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet());
    SetFixedOnDesignboard(false);
}

TPmxDrawItem::~TPmxDrawItem() {
    // The container is told while the item is still registered and its uid can still be looked up;
    // only then does the item leave the dictionaries.
    if (fParentContainer) {
        try {
            fParentContainer->RemoveCalcWithDrawItem(this);
            RemoveFromDict(true);
        } catch (...) {
            // A destructor must not throw; the container is left as it is.
        }
    }
    // Runs after the container calls, also when one of them threw, so the serial number stays live
    // as long as the container may still look at the item.
    ClassState &state = State();
    --state.liveCount;
    state.SetLive(fTestId, false);
}

int TPmxDrawItem::LiveItemCount() { return State().liveCount; }

bool TPmxDrawItem::IsLiveTestId(qint64 aTestId) { return State().IsLive(aTestId); }

// Lets a holder of a serial number find out whether the item still exists without touching a
// pointer to it.
void TPmxDrawItem::CheckDrawItemIsValid(qint64 aTestId) {
    if (!IsLiveTestId(aTestId))
        RaiseJxError(QStringLiteral("TPmxDrawItem.CheckDrawItemIsValid"),
                     QStringLiteral("Object nicht gültig: ") + QString::number(aTestId));
}

const QHash<QString, QString> &TPmxDrawItem::UidChangeDict() { return State().uidChangeDict; }

void TPmxDrawItem::ClearUIdChangeDict() { State().uidChangeDict.clear(); }

// Sets aside room only. Worth calling before many uids change, so that the hash is not rebuilt
// again and again.
void TPmxDrawItem::ReserveUidChangeDict(qsizetype n) { State().uidChangeDict.reserve(n); }

// The cast is unchecked: aClass must be TPmxDrawItem or derive from it. The caller owns the new
// item.
std::unique_ptr<TPmxDrawItem> TPmxDrawItem::CreateToRead(const TClassInfo &aClass) {
    return std::unique_ptr<TPmxDrawItem>(static_cast<TPmxDrawItem *>(aClass.CreateToRead()));
}

// liveCount is left alone. If an item were alive, its number would read as dead from here on and
// be given out a second time.
void TPmxDrawItem::ResetClassState() {
    ClassState &state = State();
    state.lastTestId = 0;
    state.liveTestIds.clear();
    state.uidChangeDict.clear();
}

// ------------------------------------------------------------ names and container

void TPmxDrawItem::SetName(const QString &aName) {
    // Must come before the assignment, because the old entry is found by the old FName. Without a
    // container both dictionary calls do nothing and only the name is stored.
    RemoveFromNameDict(false);
    FName = aName;
    RegisterToNameDict(false);
}

void TPmxDrawItem::RegisterToNameDict(bool aRaiseIfNil) {
    if (!fParentContainer) {
        if (aRaiseIfNil)
            RaiseJxError(QStringLiteral("TPmxDrawItem.RegisterToNameDict"), QStringLiteral("ParentContainer = nil"));
        return;
    }
    // Items without a name stay out of the dictionary, so several of them can share a container.
    if (FName.isEmpty()) return;
    auto &dict = fParentContainer->fDrawItemNameDict;
    const qsizetype before = dict.size();
    // One lookup does both test and insert: a missing name is added and the size grows. With 5
    // names, a new one makes 6 and the slot is ours; if the size stays 5 and the slot holds
    // another item, the name is taken and the call raises.
    TPmxDrawItem *&slot = dict[FName];
    if (dict.size() != before || slot == this) {
        slot = this;
        return;
    }
    RaiseJxError(QStringLiteral("TPmxDrawItem.RegisterToNameDict"),
                 QStringLiteral("Der Name \"") + FName + QStringLiteral("\" ist bereits von einem anderen DrawItem registriert"));
}

// The lenient counterpart of RegisterToNameDict: a taken name changes this item's own name instead
// of raising. The container must already be set.
void TPmxDrawItem::EnterNameDictUnderFreeName() {
    if (FName.isEmpty()) return;
    auto &dict = fParentContainer->fDrawItemNameDict;
    const qsizetype before = dict.size();
    TPmxDrawItem *&slot = dict[FName];
    if (dict.size() != before) {
        slot = this;
        return;
    }
    if (slot == this) return;
    // The slot belongs to another item and is left untouched. The reference must not be used after
    // the insert below, which may move the entries.
    FName = fParentContainer->GetNextFreeDrawItemName(FName);
    dict.insert(FName, this);
}

// The name is taken out through the container's NameDictRemoved, not by a direct removal from the
// dictionary. FName itself is kept.
void TPmxDrawItem::RemoveFromNameDict(bool aRaiseIfNil) {
    if (!fParentContainer) {
        if (aRaiseIfNil)
            RaiseJxError(QStringLiteral("TPmxDrawItem.RemoveFromNameDict"), QStringLiteral("ParentContainer = nil"));
        return;
    }
    if (FName.isEmpty()) return;
    // Only our own entry: another item may hold the name.
    if (fParentContainer->fDrawItemNameDict.value(FName, nullptr) == this) fParentContainer->NameDictRemoved(FName);
}

// The strict way in: a name already taken in the new container raises. EnterContainer with the
// flag set would rename the item instead.
void TPmxDrawItem::SetParentContainer(TPmxContainer *aParentContainer) { EnterContainer(aParentContainer, false); }

// Moves the item from one container to another: leave the old dictionaries, try the uid from the
// record, switch the pointer, enter the new dictionaries. The order matters, since each step
// relies on fParentContainer still being, or already being, the right one.
void TPmxDrawItem::EnterContainer(TPmxContainer *aParentContainer, bool aTakeFreeName) {
    if (aParentContainer == fParentContainer) return;
    RemoveFromDict(false);
    // A uid change that succeeds enters the item under its new uid already.
    bool entered = false;
    if (!fUidOnLoad.isEmpty()) {
        // Called while fParentContainer is still the old one, because ChangeUid recognises an
        // entering item by that difference. Example: the record says A and the container already
        // has an A; the item keeps its own uid B, the change dictionary notes A -> B, and the item
        // is entered under B below.
        entered = ChangeUid(fUidOnLoad, aParentContainer);
        // Used once only: a later move to another container keeps the uid the item has by then.
        fUidOnLoad.clear();
    }
    fParentContainer = aParentContainer;
    // A null container raises here, after the item has left its old one. With a uid from a record
    // still pending, the null check in ChangeUid comes first.
    if (ParentContainerIsNil(true, QStringLiteral("TPmxDrawItem.RegisterToDict"))) return;
    EnterDicts(!entered, aTakeFreeName);
}

// The container can switch the fixing off for its items; the stored flag is kept and counts again
// once the container allows it.
bool TPmxDrawItem::GetFixedOnDesignboard() const {
    if (fParentContainer && !fParentContainer->FixedondesignboardEnabled) return false;
    return FFixedOnDesignboard;
}

void TPmxDrawItem::SetFixedOnDesignboard(bool afixed) { FFixedOnDesignboard = afixed; }

void TPmxDrawItem::clearDatenfeldData() {
    // Only items bound to a data field lose their content; content entered by hand stays.
    if (!GetDatenfeld1().isEmpty()) ClearContent();
}

bool TPmxDrawItem::IsType(std::initializer_list<TClass> aItemTypes) const {
    // No classes means no filter. A list holding nothing but null classes is not the same: it
    // matches no item and gives false.
    if (aItemTypes.size() == 0) return true;
    for (TClass cls : aItemTypes)
        if (cls && InheritsFrom(*cls)) return true;
    return false;
}

// ------------------------------------------------------------ positions

TPmxPosition &TPmxDrawItem::PositionByAnchorSide(TPmxPositionAnchorSideEnum aAnchorSide) {
    // Returns the member itself, so a caller changes the item through the reference. A value
    // outside the eight sides raises.
    switch (aAnchorSide) {
    case stLeft: return FLeft;
    case stTop: return FTop;
    case stRight: return fRight;
    case stBottom: return fBottom;
    case stHorizontalCenterBetweenLeftRight: return fHorizontalCenter;
    case stVerticalCenterBetweenTopBottom: return fVerticalCenter;
    case stWidth: return FWidth;
    case stHeight: return FHeight;
    }
    RaiseCaseNotHandled(QStringLiteral("TPmxDrawItem.PositionByAnchorSide"), QStringLiteral("aAnchorSide"));
}

// Built from near side and extent, so fRight and fBottom are not read here, whereas the corner
// methods below do read them.
QRectF TPmxDrawItem::DrawRect() {
    const double left = FLeft.SimpleValue();
    const double top = FTop.SimpleValue();
    return QRectF(left, top, FWidth.SimpleValue(), FHeight.SimpleValue());
}

QPointF TPmxDrawItem::TopLeft() { return QPointF(FLeft.SimpleValue(), FTop.SimpleValue()); }
QPointF TPmxDrawItem::TopRight() { return QPointF(fRight.SimpleValue(), FTop.SimpleValue()); }
QPointF TPmxDrawItem::BottomRight() { return QPointF(fRight.SimpleValue(), fBottom.SimpleValue()); }
QPointF TPmxDrawItem::BottomLeft() { return QPointF(FLeft.SimpleValue(), fBottom.SimpleValue()); }

bool TPmxDrawItem::PointInDrawRect(double aX, double aY) {
    const QRectF r = PaintedRect();
    // With left 2 and width 3, x = 5 is a hit and 5.1 is not. A rectangle of zero width can still
    // be hit on its line; one of negative width cannot be hit at all.
    return r.left() <= aX && aX <= r.left() + r.width() && r.top() <= aY && aY <= r.top() + r.height();
}

bool TPmxDrawItem::SamePosition(double aLeft, double aTop) {
    return PmxSameValue(FLeft.SimpleValue(), aLeft) && PmxSameValue(FTop.SimpleValue(), aTop);
}

// Far sides and centres of the source are not taken over, so anchors it has there do not come
// along.
void TPmxDrawItem::AssignPosition(TPmxDrawItem &aDrawItem) {
    FLeft.Assign(aDrawItem.FLeft);
    FTop.Assign(aDrawItem.FTop);
    FHeight.Assign(aDrawItem.FHeight);
    FWidth.Assign(aDrawItem.FWidth);
}

void TPmxDrawItem::CenterItemHorizontalInRect(const QRectF &aRect) {
    // Rectangle from 2 with width 10, item width 4: 2 + 5 - 2 = 5. An item wider than the
    // rectangle sticks out equally on both sides: with width 14 it starts at 0 and ends at 14,
    // around 2 to 12.
    FLeft.SetSimpleValue(aRect.left() + aRect.width() / 2 - FWidth.SimpleValue() / 2);
}

void TPmxDrawItem::CenterItemVerticalInRect(const QRectF &aRect) {
    FTop.SetSimpleValue(aRect.top() + aRect.height() / 2 - FHeight.SimpleValue() / 2);
}

void TPmxDrawItem::CenterItemInRect(const QRectF &aRect) {
    CenterItemHorizontalInRect(aRect);
    CenterItemVerticalInRect(aRect);
}

// Centres on the other item's positions, not on PaintedRect, so a turned text counts with its
// unturned rectangle.
void TPmxDrawItem::CenterItemHorizontalInItem(TPmxDrawItem &aItem) { CenterItemHorizontalInRect(aItem.DrawRect()); }
void TPmxDrawItem::CenterItemVerticalInItem(TPmxDrawItem &aItem) { CenterItemVerticalInRect(aItem.DrawRect()); }
void TPmxDrawItem::CenterItemInItem(TPmxDrawItem &aItem) { CenterItemInRect(aItem.DrawRect()); }

// ------------------------------------------------------------ drawing

TRect TPmxDrawItem::DrawRectPx(const TCanvas &aCanvas, double aScale, double aOffsetCmX, double aOffsetCmY) {
    // Width and height are converted on their own and added to the pixel corner, so the item keeps
    // its pixel size wherever it stands. The price is that the right edge may differ by a pixel
    // from converting left + width. The offsets move the corner only; a size has no place to
    // shift.
    const int left = CmToPixelX(aCanvas, FLeft.SimpleValue() - aOffsetCmX, aScale);
    const int top = CmToPixelY(aCanvas, FTop.SimpleValue() - aOffsetCmY, aScale);
    const int width = CmToPixelX(aCanvas, FWidth.SimpleValue(), aScale);
    const int height = CmToPixelY(aCanvas, FHeight.SimpleValue(), aScale);
    return TRect(left, top, left + width, top + height);
}

void TPmxDrawItem::DrawBackgroundRectangle(double offsetX, double OffsetY, TCanvas &aCanvas, double scale,
                                           TBrushStyle aBrushStyle, TColor aColor) {
    // Only the brush style is put back, also when drawing throws. Pen colour, pen width and brush
    // colour stay as set here, so a caller that draws on must set its own.
    const TBrushStyle oldStyle = aCanvas.Brush.Style;
    aCanvas.Brush.Style = aBrushStyle;
    aCanvas.Pen.Color = aColor;
    aCanvas.Brush.Color = aColor;
    aCanvas.Pen.Width = 0;
    try {
        aCanvas.Rectangle(DrawRectPx(aCanvas, scale, offsetX, OffsetY));
    } catch (...) {
        aCanvas.Brush.Style = oldStyle;
        throw;
    }
    aCanvas.Brush.Style = oldStyle;
}

void TPmxDrawItem::DrawNoContent(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType) {
    DrawNoContent(aCanvas, DrawRectPx(aCanvas, scale, offsetX, OffsetY));
}

void TPmxDrawItem::DrawNoContent(TCanvas &aCanvas, const TRect &aRect) {
    const TPen oldPen = aCanvas.Pen;
    const TBrush oldBrush = aCanvas.Brush;
    aCanvas.Pen.Width = 1;
    aCanvas.Pen.Color = clGreenNoContent;
    aCanvas.Brush.Color = clGreenNoContent;
    aCanvas.Brush.Style = TBrushStyle::bsSolid;
    aCanvas.Rectangle(aRect);
    aCanvas.Pen = oldPen;
    aCanvas.Brush = oldBrush;
}

QString TPmxDrawItem::GetFontErsatz(const QString &aFont) const {
    return fParentContainer ? fParentContainer->GetFontErsatz(aFont) : aFont;
}

QString TPmxDrawItem::LanguageText(TjxLanguageItems_Pmx aItem) {
    return jxLanguageObjectPmx().LanguageItemValueFromType(aItem, true);
}

// ------------------------------------------------------------ anchors to other items

void TPmxDrawItem::RemoveCalcFromPosition(TPmxPositionAnchorSideEnum aSide) {
    PositionByAnchorSide(aSide).ClearCalcValues();
}

void TPmxDrawItem::RemoveCalcFromPosition() {
    for (auto side : kPmxAllSides) RemoveCalcFromPosition(side);
}

void TPmxDrawItem::RemoveCalcFromPosition(TPmxPositionAnchorSideEnumSet aSideSet) {
    for (auto side : kPmxAllSides)
        if (aSideSet.Contains(side)) RemoveCalcFromPosition(side);
}

void TPmxDrawItem::RemoveCalcFromPositionWithDrawItem(const QString &aDrawItemUidToRemoveFromCalc) {
    for (auto side : kPmxAllSides) PositionByAnchorSide(side).RemoveConnectionWithDrawItem(aDrawItemUidToRemoveFromCalc);
}

void TPmxDrawItem::RemoveCalcFromPositionWithDrawItem(const TPmxDrawItem *aDrawItemToRemoveFromCalc) {
    CheckNotNil(aDrawItemToRemoveFromCalc, QStringLiteral("TPmxDrawItem.RemoveCalcFromPositionWithDrawItem"),
                QStringLiteral("aDrawItemToRemoveFromCalc"));
    RemoveCalcFromPositionWithDrawItem(aDrawItemToRemoveFromCalc->Uid());
}

// Runs at most once per set of old data: the fields are copied and cleared first, whatever the
// outcome. Anchors already present win over the old data, and that counts as success.
bool TPmxDrawItem::ConvertConnectData() {
    if (FConnectTo.isEmpty()) return true;
    const QString target = FConnectTo;
    const TPmxConnectPosition position = FConnectPosition;
    const TPmxConnectPosition flush = FConnectPositionBuendig;
    const double distance = FConnectDistance;
    FConnectTo.clear();
    FConnectDistance = 0.0;
    FConnectPosition = CpNone;
    FConnectPositionBuendig = CpNone;
    if (HasAnchor()) return true;
    TPmxDrawItem *other = fParentContainer ? fParentContainer->DrawItemByName(target) : nullptr;
    if (!other) return false;
    const QString uid = other->Uid();
    // The position names the side of the target at which this item sits, with the distance as the
    // gap between them. Target left at 10, distance 0.5, CpLeft: our right edge is tied to 10 -
    // 0.5 = 9.5. To the right and below, the gap is added instead.
    switch (position) {
    case CpLeft: fRight.CreateConnection(uid, stLeft, -distance); break;
    case CpRight: FLeft.CreateConnection(uid, stRight, distance); break;
    case CpTop: fBottom.CreateConnection(uid, stTop, -distance); break;
    case CpBottom: FTop.CreateConnection(uid, stBottom, distance); break;
    case CpNone: break;
    default: RaiseCaseNotHandled(QStringLiteral("TPmxDrawItem.ConvertConnectData"), QStringLiteral("ConnectPosition"));
    }
    // Flush means equal edges, so the same side is tied on both items without a gap. It usually
    // fixes the other axis: CpBottom above with CpLeft here puts the item under the target with
    // left edges in line.
    switch (flush) {
    case CpLeft: FLeft.CreateConnection(uid, stLeft, 0.0); break;
    case CpRight: fRight.CreateConnection(uid, stRight, 0.0); break;
    case CpTop: FTop.CreateConnection(uid, stTop, 0.0); break;
    case CpBottom: fBottom.CreateConnection(uid, stBottom, 0.0); break;
    case CpNone: break;
    default:
        RaiseCaseNotHandled(QStringLiteral("TPmxDrawItem.ConvertConnectData"), QStringLiteral("ConnectPositionBuendig"));
    }
    return true;
}

// ------------------------------------------------------------ dictionaries and uids

bool TPmxDrawItem::ParentContainerIsNil(bool aRaiseIfNil, const QString &aRaiseFunctionname) const {
    if (fParentContainer) return false;
    if (aRaiseIfNil) RaiseJxError(aRaiseFunctionname, QStringLiteral("ParentContainer = nil"));
    return true;
}

void TPmxDrawItem::RegisterToDict(bool aRaiseIfNil) {
    if (ParentContainerIsNil(aRaiseIfNil, QStringLiteral("TPmxDrawItem.RegisterToDict"))) return;
    EnterDicts(true, false);
}

// Needs a container. aItemDict is false when ChangeUid has already added the item under its new
// uid; adding it again would be a second entry for the same item.
void TPmxDrawItem::EnterDicts(bool aItemDict, bool aTakeFreeName) {
    if (aItemDict) fParentContainer->fDrawItemDict.AddDrawItem(this);
    if (aTakeFreeName) EnterNameDictUnderFreeName();
    else RegisterToNameDict(true);
    // The eight positions: the position dictionary is built anew when next asked.
    fParentContainer->fPositionDict.Invalidate();
}

// Clears the dictionaries only; fParentContainer stays set, and EnterContainer replaces it
// afterwards.
void TPmxDrawItem::RemoveFromDict(bool aRaiseIfNil) {
    if (ParentContainerIsNil(aRaiseIfNil, QStringLiteral("TPmxDrawItem.RemoveFromDict"))) return;
    fParentContainer->fPositionDict.Invalidate();
    RemoveFromNameDict(true);
    // Reads fUid directly, since Uid() would make a uid for an item that has none.
    fParentContainer->fDrawItemUidError.remove(fUid);
    fParentContainer->fDrawItemDict.RemoveDrawItem(this);
}

// Refuses to replace an existing uid, because anchors of other items may refer to it; ChangeUid is
// the way to replace one.
void TPmxDrawItem::CreateUid() {
    if (!fUid.isEmpty())
        RaiseJxError(QStringLiteral("TPmxDrawItem.CreateUid"), QStringLiteral("Für das Objekt wurde schon eine Uid erzeugt"));
    fUid = NewGuidIdent();
}

// Overwrites without asking, so Uid() calls it only while fUid is empty. It can be const because
// fUid is mutable.
const QString &TPmxDrawItem::MakeUid() const {
    fUid = NewGuidIdent();
    return fUid;
}

// Returns true when the item now carries aNewUid, and false when that uid was taken and the item
// keeps its own. In the second case the entry runs from the wanted uid to the kept one, so that
// anchors read with the wanted uid can be led to this item.
bool TPmxDrawItem::ChangeUid(const QString &aNewUid, TPmxContainer *aParentContainer) {
    CheckNotNil(aParentContainer, QStringLiteral("TPmxDrawItem.ChangeUid"), QStringLiteral("aParentContainer"));
    QHash<QString, QString> &changes = State().uidChangeDict;
    TPmxDrawItemDict &dict = aParentContainer->fDrawItemDict;
    // An item that is only entering the container has no entry there yet: it
    // takes a free uid there in one step.
    const bool entering = fParentContainer != aParentContainer;
    if (entering ? !dict.AddIfFree(aNewUid, this) : dict.Contains(aNewUid)) {
        // Uid() makes a uid here if the item has none yet. An earlier entry for the same wanted
        // uid is replaced, so if a record is read in twice, its references go to the later copy.
        changes.insert(aNewUid, Uid());
        return false;
    }
    // A uid never made was never seen: nothing refers to it.
    if (fUid.isEmpty()) {
        fUid = aNewUid;
        return true;
    }
    // As with the name dictionary, a size that does not grow shows that the key was there. An old
    // uid may be replaced only once until the dictionary is cleared; a second entry would make its
    // successor ambiguous.
    const qsizetype before = changes.size();
    try {
        QString &mapped = changes[fUid];
        if (changes.size() == before)
            RaiseJxError(QStringLiteral("TPmxDrawItem.ChangeUid"), QStringLiteral("Doppelter Schlüssel: ") + fUid);
        mapped = aNewUid;
    } catch (...) {
        // An entering item was already added under the new uid by AddIfFree, so that entry has to
        // go again before the error travels on.
        if (entering) dict.RemoveDrawItem(aNewUid);
        throw;
    }
    // The item leaves under its old uid and comes back under the new one; changing fUid first
    // would leave the old entry behind. An entering item already stands under the new uid.
    if (!entering) dict.RemoveDrawItem(this);
    fUid = aNewUid;
    if (!entering) dict.AddDrawItem(this);
    return true;
}

// Call it once the uids have settled, since it maps with whatever entries exist at that moment.
// Connect target and hiding reference need no mapping: they hold names, not uids.
void TPmxDrawItem::UpdateUidFromChangeDict() {
    const QHash<QString, QString> &changes = State().uidChangeDict;
    if (changes.isEmpty()) return;
    for (TPmxPosition *p : {&FLeft, &FTop, &fRight, &fBottom, &FWidth, &FHeight, &fHorizontalCenter, &fVerticalCenter})
        p->UpdateUidFromChangeDict(changes);
}

TPmxDrawItem *TPmxDrawItem::DrawItemFromUid(const QString &aUid) const {
    return fParentContainer ? fParentContainer->DrawItemfromId(aUid) : nullptr;
}

QString TPmxDrawItem::DrawItemNameFromUid(const QString &aUid) const {
    return fParentContainer ? fParentContainer->DrawItemNameFromId(aUid) : QString();
}

// ------------------------------------------------------------ virtual operations

void TPmxDrawItem::Assign(const TPersistent *Source) {
    // Null, an object of another family and the item itself are ignored silently; only a drawing
    // item of a different class raises.
    if (!Source || !Source->Is<TPmxDrawItem>() || Source == this) return;
    // The source is not strictly read-only: WriteData is not const and may solve the source's
    // positions before writing them.
    auto *source = const_cast<TPmxDrawItem *>(static_cast<const TPmxDrawItem *>(Source));
    if (&source->ClassType() != &ClassType())
        RaiseJxError(QStringLiteral("TPmxDrawItem.Assign"), QStringLiteral("Ein ") + source->ClassName() +
                                                                QStringLiteral(" kann nicht in ein ") + ClassName() +
                                                                QStringLiteral(" kopiert werden"));
    QByteArray bytes;
    bytes.reserve(AssignStreamSize());
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    {
        // The writer lives in its own block and is flushed, so that all bytes are in the buffer
        // before reading starts.
        TWriter writer(stream, AssignBufferSize());
        source->WriteData(writer);
        writer.FlushBuffer();
    }
    stream.seek(0);
    TReader reader(stream, AssignBufferSize());
    // WriteData puts the class name first and ReadData expects it to be gone already.
    reader.ReadString();
    // The name is copied as well, so a target in the same container as a named source would raise
    // in SetName. The source's uid lands in fUidOnLoad and does not replace the target's own here.
    ReadData(reader);
}

namespace {
// The anchor terms of the position, as a list; the value of a term that
// names an item is the side it names as it stands, unless aStable.
void WritePositionTerms(TWriter &aWriter, const TPmxPosition &aPosition, bool aStable = false) {
    // A term's value read may take the term out of the list.
    const auto reading = aPosition.ReadingTerms();
    aWriter.WriteListBegin();
    for (int i = 0; i < aPosition.SourceValueCount(); ++i) {
        const TPmxPositionSourceItem *term = aPosition.SourceValueItem(i);
        // Five fields per term; ReadPositionData takes them back in exactly this order.
        aWriter.WriteInteger(static_cast<qint32>(TPmxPositionArithmeticEnumHelper::IntegerFromType(term->CalcType())));
        aWriter.WriteInteger(static_cast<qint32>(TPmxPositionSourceTypeEnumHelper::IntegerFromType(term->ValueType())));
        aWriter.WriteFloat(aStable ? term->StoredValue() : term->Value());
        aWriter.WriteString(term->DrawItemId());
        aWriter.WriteInteger(
            static_cast<qint32>(TPmxPositionAnchorSideEnumHelper::IntegerFromType(term->DrawItemAnchorSide())));
    }
    aWriter.WriteListEnd();
}
} // namespace

void TPmxDrawItem::WritePositionData(TWriter &Writer, TPmxPosition &aPosition) {
    Writer.WriteFloat(aPosition.SimpleValue());
    WritePositionTerms(Writer, aPosition);
}

QByteArray TPmxDrawItem::StablePositionData() {
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    {
        TWriter writer(stream, 256);
        WriteStableAxis(writer, true);
        WriteStableAxis(writer, false);
        // The writer holds bytes back in its buffer; without the flush the result could be cut
        // short.
        writer.FlushBuffer();
    }
    return bytes;
}

// On an axis the anchors are the user's (the item and side a term names,
// not the value it reads there) and the values they give are derived; of the values not anchored the solver keeps two: the near side
// and the extent without anchors, the extent beside one anchor, the near side
// beside an anchored extent; the far side and the centre follow. An extent
// that follows the content is derived with its anchors (drawing drops them),
// and without anchors the side it keeps stands for the item's place, to a
// millionth of a centimetre: moved by the width measured, it carries the
// rounding of the subtraction.
void TPmxDrawItem::WriteStableAxis(TWriter &aWriter, bool aHorizontal) {
    // The four positions are named by role, so that one body serves both axes.
    TPmxPosition &nearSide = aHorizontal ? FLeft : FTop;
    TPmxPosition &farSide = aHorizontal ? fRight : fBottom;
    TPmxPosition &extent = aHorizontal ? FWidth : FHeight;
    TPmxPosition &centre = aHorizontal ? fHorizontalCenter : fVerticalCenter;
    const bool follows = ExtentFollowsContent(aHorizontal);
    int anchors = 0;
    for (TPmxPosition *p : {&nearSide, &farSide, &extent, &centre}) {
        if (follows && p == &extent) continue;
        WritePositionTerms(aWriter, *p, true);
        if (!p->IsCalcValue()) continue;
        ++anchors;
        // Where a ring of anchors is cut, the value kept there is the user's.
        if (p->CutsAnchorRing()) aWriter.WriteFloat(p->StoredValue());
    }
    // Two anchors settle an axis: left 2 and right 7 give width 5 and centre 4.5, so no value
    // needs to be added.
    if (anchors >= 2) return;
    if (follows) {
        if (anchors == 0) {
            TPmxPosition &kept = aHorizontal ? PositionByAnchorSide(SideKeptByContentWidth()) : nearSide;
            // Rounding hides tiny solver noise: 2.5000000004 and 2.4999999996 cm both become
            // 2500000, so the item does not look moved.
            const double millionths = std::nearbyint(kept.SimpleValue() * 1e6);
            // a place no integer holds (infinite, not a number, beyond 9e12 cm) stands as it is
            if (std::abs(millionths) < 9e18)
                aWriter.WriteInteger(static_cast<qint64>(millionths));
            else
                aWriter.WriteFloat(kept.SimpleValue());
        }
        return;
    }
    // Example: right anchored at 10 and width 4 writes only 4, since left 6 follows. With the
    // width anchored only the left is written, and with no anchor both are.
    if (anchors == 0 || extent.IsCalcValue()) aWriter.WriteFloat(nearSide.SimpleValue());
    if (!extent.IsCalcValue()) aWriter.WriteFloat(extent.SimpleValue());
}

void TPmxDrawItem::ReadPositionData(TReader &Reader, TPmxPosition &aPosition, int aVersion) {
    aPosition.Set_f_SimpleValueVariable(Reader.ReadFloat());
    // New terms are appended, so the old ones must go first, or an item that is read into twice
    // would keep both sets.
    aPosition.ClearCalcValues();
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) {
        TPmxPositionSourceItem *term = aPosition.CreateAddSourceValueItem();
        term->SetCalcType(TPmxPositionArithmeticEnumHelper::TypeFromInteger(Reader.ReadInteger()));
        term->SetValueType(TPmxPositionSourceTypeEnumHelper::TypeFromInteger(Reader.ReadInteger()));
        // Version 7 records carry no value per term. Reading one there would shift every field
        // after it.
        if (aVersion > 7) term->SetValue(Reader.ReadFloat());
        term->SetDrawItemId(Reader.ReadString());
        term->SetDrawItemAnchorSide(TPmxPositionAnchorSideEnumHelper::TypeFromInteger(Reader.ReadInteger()));
    }
    Reader.ReadListEnd();
}

// The order of fields is the format: ReadData has no names or lengths to go by. A field added or
// moved here needs a higher kRecordVersion and a matching version test there.
void TPmxDrawItem::WriteData(TWriter &Writer) {
    Writer.WriteString(ClassName());
    Writer.WriteInteger(static_cast<qint32>(kRecordVersion));
    Writer.WriteString(FName);
    Writer.WriteString(Uid());
    Writer.WriteBoolean(GetFixedOnDesignboard());
    // Solved before any is written where a solve can exchange or drop anchors
    // (an axis with two or more): reading one of them while it is written
    // could change those of a position already written.
    if (HorizontalAnchorCount() >= 2 || VerticalAnchorCount() >= 2) AdjustAllPositions();
    // The short form leaves out derived values, and ReadData has no branch for it; such a record
    // serves for comparing, not for loading.
    if (Writer.StableLayoutOnly()) {
        WriteStableAxis(Writer, true);
        WriteStableAxis(Writer, false);
    } else {
        // Remembered before the first position, so that the writer knows where the derived layout
        // starts.
        const qint64 positions = Writer.Position();
        for (TPmxPosition *p :
             {&FLeft, &FTop, &FWidth, &FHeight, &fRight, &fBottom, &fHorizontalCenter, &fVerticalCenter})
            WritePositionData(Writer, *p);
        if (Writer.MarksDerivedLayout()) Writer.MarkDerivedLayout(positions, StablePositionData());
    }
    Writer.WriteInteger(static_cast<qint32>(FLayerNr));
    Writer.WriteString(GetDatenfeld1());
    Writer.WriteString(FConnectTo);
    Writer.WriteInteger(static_cast<qint32>(ConnectPositionToInteger(FConnectPosition)));
    Writer.WriteInteger(static_cast<qint32>(ConnectPositionToInteger(FConnectPositionBuendig)));
    Writer.WriteFloat(FConnectDistance);
    Writer.WriteInteger(static_cast<qint32>(fGroupNr));
    Writer.WriteString(fAusblendenBezugsElement);
}

void TPmxDrawItem::ReadData(TReader &Reader) {
    // The item counts as not fixed while its positions are read; the stored flag is set only after
    // them. DoScaleBy lifts the flag in the same way.
    SetFixedOnDesignboard(false);
    const int version = Reader.ReadInteger();
    // Checked before other fields are read, as the layout of an unknown version cannot be
    // followed.
    if (version < 1 || version > kRecordVersion)
        RaiseJxError(QStringLiteral("TPmxDrawItem.ReadData"),
                     QStringLiteral("Unbekannte Datensatzversion ") + QString::number(version));
    SetName(Reader.ReadString());
    // Only kept for later: EnterContainer tries to claim it. Records before version 6 have no uid,
    // so the item makes its own on first use.
    if (version >= 6) fUidOnLoad = Reader.ReadString();
    const bool fixed = version >= 2 ? Reader.ReadBoolean() : false;
    // Up to version 6 a position was a plain number and only four were stored. The anchors are
    // dropped first, so the number read stands on its own.
    if (version <= 6) {
        for (TPmxPosition *p : {&FLeft, &FTop, &FWidth, &FHeight}) {
            p->ClearCalcValues();
            p->SetSimpleValue(Reader.ReadFloat());
        }
    } else {
        for (TPmxPosition *p :
             {&FLeft, &FTop, &FWidth, &FHeight, &fRight, &fBottom, &fHorizontalCenter, &fVerticalCenter})
            ReadPositionData(Reader, *p, version);
    }
    // Keeps the low byte, so a number out of range wraps instead of raising: 300 becomes 44.
    FLayerNr = static_cast<quint8>(Reader.ReadInteger() & 0xFF);
    SetDatenfeld1(Reader.ReadString());
    FConnectTo = Reader.ReadString();
    FConnectPosition = ConnectPositionFromInteger(Reader.ReadInteger());
    FConnectPositionBuendig = version >= 3 ? ConnectPositionFromInteger(Reader.ReadInteger()) : CpNone;
    FConnectDistance = Reader.ReadFloat();
    SetFixedOnDesignboard(fixed);
    // Older records leave group and hiding reference as they were before the read, unlike the
    // flush position above, which falls back to CpNone.
    if (version >= 4) fGroupNr = Reader.ReadInteger();
    if (version >= 5) fAusblendenBezugsElement = Reader.ReadString();
}

bool TPmxDrawItem::AusgeblendetwegenBezugsElement() {
    // An item stays visible without a reference, without a container, or when no item of that name
    // exists.
    if (fAusblendenBezugsElement.isEmpty() || !fParentContainer) return false;
    TPmxDrawItem *reference = fParentContainer->DrawItemByName(fAusblendenBezugsElement);
    return reference && reference->HidesReferencingItems();
}

void TPmxDrawItem::DoScaleBy(double relPointX, double RelPointy, double Value) {
    const bool fixed = GetFixedOnDesignboard();
    SetFixedOnDesignboard(false);
    try {
        // Stretches the distance to the fixed point: point 2, left 5, factor 2 gives 2 + 3 * 2 =
        // 8, while a left edge at 2 stays put. Width and height are simply multiplied.
        FLeft.SetSimpleValue(relPointX + (FLeft.SimpleValue() - relPointX) * Value);
        FTop.SetSimpleValue(RelPointy + (FTop.SimpleValue() - RelPointy) * Value);
        FWidth.SetSimpleValue(FWidth.SimpleValue() * Value);
        FHeight.SetSimpleValue(FHeight.SimpleValue() * Value);
    } catch (...) {
        SetFixedOnDesignboard(fixed);
        throw;
    }
    SetFixedOnDesignboard(fixed);
}

void TPmxDrawItem::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType) {
    // Both the item's own flag and the container's switch must be on; an item without a container
    // shows no highlight.
    if (fHilightBackground && fParentContainer && fParentContainer->HilightBackgroundEnabled())
        DrawBackgroundRectangle(offsetX, OffsetY, aCanvas, scale, TBrushStyle::bsBDiagonal, fHilightBackgroundColor);
}

void TPmxDrawItem::RefreshSizeFromContent(TCanvas &aCanvas) {
    RefreshWidthFromContent(aCanvas);
    RefreshHeighFromContent(aCanvas);
}

void TPmxDrawItem::RefreshSize() {
    RefreshWidth();
    RefreshHeight();
}

void TPmxDrawItem::ChangeAssignedDrawItemName(const QString &aOldName, const QString &aNewName) {
    // Inside a container, its own rule decides whether the stored name means the renamed item;
    // only without one are the two texts compared directly.
    const bool refers = fParentContainer ? fParentContainer->NameRefersTo(fAusblendenBezugsElement, aOldName)
                                         : SameTextAscii(fAusblendenBezugsElement, aOldName);
    if (refers) fAusblendenBezugsElement = aNewName;
}

void TPmxDrawItem::ChangeColorName(const QString &, const QString &) {
    throw EAbstractError(QStringLiteral("Abstrakter Fehler"));
}

// ------------------------------------------------------------ TPmxDrawItemSimpleList

void TPmxDrawItemSimpleList::UpdateUidFromChangeDict() {
    for (TPmxDrawItem *item : *this)
        if (item) item->UpdateUidFromChangeDict();
}

void TPmxDrawItemSimpleList::RemoveConnetionIfNotInList() {
    // Collected first, so that each anchor term costs one hash lookup instead of a walk through
    // the list.
    QSet<const TPmxDrawItem *> members;
    for (const TPmxDrawItem *item : *this)
        if (item) members.insert(item);
    for (TPmxDrawItem *item : *this) {
        if (!item) continue;
        for (auto side : kPmxAllSides) {
            TPmxPosition &position = item->PositionByAnchorSide(side);
            for (int i = position.SourceValueCount() - 1; i >= 0; --i) {
                const TPmxPositionSourceItem *term = position.SourceValueItem(i);
                if (term->ValueType() != vsDrawitem) continue;
                // A uid that leads to no item gives null, which is not in the set, so dangling
                // anchors go as well. The same holds for an item without a container, where no uid
                // can be looked up.
                if (!members.contains(item->DrawItemFromUid(term->DrawItemId()))) {
                    // One outside item clears all terms of the position, fixed amounts included,
                    // since the remainder would no longer describe a place. The loop must stop
                    // here because term and index refer to the list just emptied.
                    position.ClearCalcValues();
                    break;
                }
            }
        }
    }
}
