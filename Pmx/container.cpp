/*
 * Keeps an owned list of drawing items in z-order, the first entry at the back and the last on
 * top, together with look-ups by name, uid and position uid. Items enter through AddDrawItemX,
 * which settles a free name and registers them; code that swaps the list as a whole empties or
 * rebuilds the dictionaries itself. A saved record starts with a marker that the load functions
 * consume before ReadContainerData reads the versioned rest, and a failed read puts the previous
 * content back. Containers can show one another through groups and backgrounds, so walks across
 * them carry a path or a hop limit to end in a ring.
 */
#include "Pmx/container.h"

#include "Pmx/classregistry.h"
#include "Pmx/containerlist.h"
#include "Pmx/diobjektgruppe.h"
#include "Pmx/filer.h"
#include "Pmx/picture.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "foundation/systemerrors.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QScopedValueRollback>

namespace {
// Stands in front of the record, outside its list, so that the load functions can recognise a
// container before they touch their own content.
const QString kBegin = QStringLiteral("PMXContainerBegin");
// First string inside the list of a versioned record. Any other string found there is taken as the
// container name of a version 1 record.
const QString kBegin2 = QStringLiteral("PMXContainerBegin2");
// Stands where the next class name would be and so ends the item loop of the reader.
const QString kEnd = QStringLiteral("PMXContainerEnd");
constexpr int kFileBufferSize = 200000;
} // namespace

// ------------------------------------------------------------ dictionaries

void TPmxPositionDict::AddPosition(TPmxPosition *aPosition) {
    CheckNotNil(aPosition, QStringLiteral("TPmxPositionDict.AddPosition"), QStringLiteral("aPosition"));
    // The position is not stored here: the dictionary is only marked as out of date, and the next
    // look-up collects all positions anew. Adding many items in a row therefore costs one Build,
    // not one for each position.
    if (!fStale) Invalidate();
}

void TPmxPositionDict::RemovePosition(const TPmxPosition *aPosition) {
    if (!fStale) Invalidate();
}

// Collects the positions of all sides of the owner's items from scratch. It is const because the
// look-ups call it on demand when the dictionary is stale.
void TPmxPositionDict::Build() const {
    fDict.clear();
    fDict.reserve(static_cast<qsizetype>(fOwner.DrawItemCount()) * kPmxSideCount);
    for (int i = 0; i < fOwner.DrawItemCount(); ++i) {
        TPmxDrawItem *item = fOwner.DrawItemByIndex(i);
        // AddDrawItemX puts an item into the list before the item has its container set. Such an
        // item is passed over here until it belongs to the owner.
        if (item->ParentContainer() != &fOwner) continue;
        for (auto side : kPmxAllSides) {
            TPmxPosition *position = &item->PositionByAnchorSide(side);
            TPmxPosition *&slot = fDict[position->PositionUidNumber()];
            // Two different positions under one uid would make look-ups ambiguous, so this raises.
            // fStale is cleared only after the loop, so after such an error the next look-up
            // builds again instead of using a half-filled dictionary.
            if (slot && slot != position)
                RaiseJxError(QStringLiteral("TPmxPositionDict.AddPosition"),
                             QStringLiteral("PositionUid wurde bereits unter einem anderen Element zugefügt") + kPmxCrLf +
                                 slot->DebugText() + kPmxCrLf + position->DebugText());
            slot = position;
        }
    }
    fStale = false;
}

TPmxPosition *TPmxPositionDict::PositionFromId(const QString &aUid) const {
    return PositionFromUidNumber(TPmxPosition::PositionUidNumberFromText(aUid));
}

TPmxPosition *TPmxPositionDict::PositionFromUidNumber(quint64 aUidNumber) const {
    // 0 means that there is no uid. It is answered before the staleness check and so never starts
    // a Build.
    if (!aUidNumber) return nullptr;
    if (fStale) Build();
    return fDict.value(aUidNumber, nullptr);
}

int TPmxPositionDict::Count() const {
    if (fStale) Build();
    return static_cast<int>(fDict.size());
}

void TPmxDrawItemDict::AddDrawItem(TPmxDrawItem *aDrawItem) {
    CheckNotNil(aDrawItem, QStringLiteral("TPmxDrawItemDict.AddDrawItem"), QStringLiteral("aDrawItem"));
    // An entry already stored under this uid is replaced; AddIfFree is the variant that leaves it
    // alone.
    fDict.insert(aDrawItem->Uid(), aDrawItem);
    aDrawItem->AnchorsChanged();
}

// Stores the item only if the uid is not in use, with a single look-up. The index operator creates
// a missing entry, so the size tells both cases apart: with 3 entries a new uid makes it 4 and the
// slot is filled, while a known uid leaves it at 3 and the result is false.
bool TPmxDrawItemDict::AddIfFree(const QString &aUid, TPmxDrawItem *aDrawItem) {
    CheckNotNil(aDrawItem, QStringLiteral("TPmxDrawItemDict.AddDrawItem"), QStringLiteral("aDrawItem"));
    const qsizetype before = fDict.size();
    TPmxDrawItem *&slot = fDict[aUid];
    if (fDict.size() == before) return false;
    slot = aDrawItem;
    aDrawItem->AnchorsChanged();
    return true;
}

void TPmxDrawItemDict::RemoveDrawItem(TPmxDrawItem *aDrawItem) {
    CheckNotNil(aDrawItem, QStringLiteral("TPmxDrawItemDict.RemoveDrawItem"), QStringLiteral("aDrawItem"));
    // Only the item's own entry: another item may have been stored under the uid.
    auto it = fDict.find(aDrawItem->Uid());
    if (it != fDict.end() && it.value() == aDrawItem) fDict.erase(it);
    // Announced even if no entry was erased, which happens when another item holds the uid.
    PmxAnchorsChanged();
}

// The order is that of the dictionary, not the z-order; Itemlist gives the latter. The pointers
// stay owned by the container.
void TPmxDrawItemDict::ToSimpleList(TPmxDrawItemSimpleList &aList) const {
    aList.clear();
    for (TPmxDrawItem *item : fDict) aList.append(item);
}

// ------------------------------------------------------------ construction

TPmxContainer::TPmxContainer() : fPositionAnchorData(std::make_unique<TPmxPositionAnchorData>(this)) {
    // A new container starts with every layer switched on.
    FEnabledLayer.set();
    RefreshAllFonts();
}

TPmxContainer::~TPmxContainer() { FreeAllItems(); }

void TPmxContainer::FreeAllItems() {
    // Every item goes: none needs to lose its anchors to the others first.
    for (auto &item : fItemlist) item->DetachFromContainer();
    // The dictionaries hold plain pointers, so they are emptied before the first item is
    // destroyed. No look-up can then return an item that is already gone.
    ClearAllDicts();
    while (!fItemlist.empty()) fItemlist.pop_back();
}

// Removes the items, the hidden names and the look-ups. Name, id, guid, page size, layers and font
// replacements stay as they are.
void TPmxContainer::Clear() {
    FreeAllItems();
    fAusgeblendeteItems.Clear();
    ClearAllDicts();
    RebuildDict();
    fTempContainerSize = 0;
}

// Hands all items to the caller, who owns them from then on, in their z-order. The container is
// left empty and usable.
std::vector<std::unique_ptr<TPmxDrawItem>> TPmxContainer::ClearNoDestroy() {
    std::vector<std::unique_ptr<TPmxDrawItem>> items = std::move(fItemlist);
    // A moved-from vector is valid but its content is not specified, so it is emptied explicitly
    // before RebuildDict walks it.
    fItemlist.clear();
    // Handed over without container, so that they enter any container again
    // (this one included) and never point at a container that is gone.
    for (auto &item : items) item->DetachFromContainer();
    fDrawItemUidError.clear();
    RebuildDict();
    return items;
}

void TPmxContainer::Assign(const TPersistent *Source) {
    CheckClassTypeStrict(Source, TPmxContainer::StaticClass(), QStringLiteral("TPmxContainer.Assign"));
    auto *source = const_cast<TPmxContainer *>(static_cast<const TPmxContainer *>(Source));
    // Without this check, assigning a container to itself would clear the very items that are to
    // be copied.
    if (source == this) return;
    Clear();
    CopyItemsFromContainer(*source, nullptr);
    fContainerName = source->fContainerName;
    fContainerId = source->fContainerId;
    fContainerGUID = source->fContainerGUID;
    FIsPreview = source->FIsPreview;
    FSchnittmarkeErweitern = source->FSchnittmarkeErweitern;
    // Takes the size that is in effect at the source, which may come from its background
    // container. It goes straight into the field because SetDrawDrawWidth ignores values while
    // this container takes its size from a background.
    FDrawDrawWidth = source->DrawDrawWidth();
    FDrawDrawheight = source->DrawDrawHeight();
    FEnabledLayer = source->FEnabledLayer;
    FFontErsatzQuelle = source->FFontErsatzQuelle;
    FFontErsatzErsetzenMit = source->FFontErsatzErsetzenMit;
    FFontersatzAktiv = source->FFontersatzAktiv;
    fSchnittmarkenueberhangWert = source->fSchnittmarkenueberhangWert;
    fFreiDefDaten = source->fFreiDefDaten;
    fAusgeblendeteItems.Assign(source->fAusgeblendeteItems);
}

void TPmxContainer::CopyItemsFromContainer(TPmxContainer &aPmxContainer, TStringList *EinfuegeNamen) {
    CopyItems(aPmxContainer.Itemlist(), EinfuegeNamen);
}

// Adds a copy of each given item behind the ones already here. If EinfuegeNamen is given, it is
// emptied first and receives the names really used, which can differ from those of the sources.
void TPmxContainer::CopyItems(const QList<TPmxDrawItem *> &aItems, TStringList *EinfuegeNamen) {
    const QScopedValueRollback<bool> loading(fIsLoading, true);
    TPmxDrawItemSimpleList copies;
    if (EinfuegeNamen) EinfuegeNamen->Clear();
    for (TPmxDrawItem *source : aItems) {
        std::unique_ptr<TPersistent> object = CreateRegisteredObject(source->ClassName());
        // An item whose class is not registered, or is not a TPmxDrawItem, is left out without an
        // error. EinfuegeNamen can therefore be shorter than aItems and must not be matched to it
        // by index.
        if (!object || !object->Is<TPmxDrawItem>()) continue;
        std::unique_ptr<TPmxDrawItem> copy(static_cast<TPmxDrawItem *>(object.release()));
        copies.append(copy.get());
        copy->Assign(source);
        // If the source is called "Text" and that name is taken here, the copy becomes "Text1", or
        // the next number that is free.
        const QString used = AddDrawItemX(std::move(copy), GetNextFreeDrawItemName(source->Name()));
        if (EinfuegeNamen) EinfuegeNamen->Add(used);
    }
    // Done only when every copy is in, because a copy may refer to one that was added after it.
    // Only the copies are updated; items that were here before keep their references.
    copies.UpdateUidFromChangeDict();
    ConvertConnectData();
    RebuildDict();
    // Comes last because anchors name their target by uid and are resolved through the
    // dictionaries, which have just been rebuilt.
    AdjustPositionsFromAllItems();
}

// ------------------------------------------------------------ items and names

TPmxDrawItemSimpleList TPmxContainer::Itemlist() const {
    // Each call builds a new list of plain pointers. Changing that list does not change the
    // container, and a loop over it is not disturbed when items are added to the container.
    TPmxDrawItemSimpleList list;
    list.reserve(static_cast<qsizetype>(fItemlist.size()));
    for (const auto &item : fItemlist) list.append(item.get());
    return list;
}

// Takes ownership, puts the item on top of the z-order and returns the name it really got. Callers
// must go on with the returned name, since a taken ItemName is varied.
QString TPmxContainer::AddDrawItemX(std::unique_ptr<TPmxDrawItem> aPmxDrawItem, const QString &ItemName) {
    CheckNotNil(aPmxDrawItem.get(), QStringLiteral("TPmxContainer.AddDrawItemX"), QStringLiteral("aPmxDrawItem"));
    TPmxDrawItem *item = aPmxDrawItem.get();
    // An item that already names a container gets its free name worked out here, before SetName;
    // one without a container settles it while entering, in the other branch.
    if (item->ParentContainer()) {
        const QString used = GetNextFreeDrawItemName(ItemName);
        fItemlist.push_back(std::move(aPmxDrawItem));
        item->SetName(used);
        item->SetParentContainer(this);
    } else {
        // An item from outside takes the name or its next free variant as it
        // enters the name dictionary (one look-up while the name is free).
        fItemlist.push_back(std::move(aPmxDrawItem));
        item->SetName(ItemName);
        item->EnterContainer(this, true);
    }
    item->AdjustPositionsLeftTop();
    if (auto *group = jx_cast<TPmxDIObjektGruppe>(item)) group->RepairObjektgruppeReference();
    return item->Name();
}

TPmxDrawItem *TPmxContainer::DrawItemByName(const QString &ItemName) const {
    return fDrawItemNameDict.value(ItemName, nullptr);
}

TPmxDrawItem *TPmxContainer::DrawItemByIndex(int aIndex) const {
    // An index outside the list raises, whereas the look-ups by name and uid return nullptr for an
    // unknown item.
    if (aIndex < 0 || aIndex >= DrawItemCount())
        RaiseIndexOutOfRange(aIndex, QStringLiteral("TPmxContainer.DrawItemByIndex"), QStringLiteral("aIndex"));
    return fItemlist[static_cast<size_t>(aIndex)].get();
}

int TPmxContainer::IndexOfDrawItem(const TPmxDrawItem *aDrawItem) const {
    // Compares addresses only and never reads through aDrawItem, so a pointer to an item that is
    // not in this container simply gives -1.
    for (size_t i = 0; i < fItemlist.size(); ++i)
        if (fItemlist[i].get() == aDrawItem) return static_cast<int>(i);
    return -1;
}

QString TPmxContainer::DrawItemIdFromName(const QString &aname) const {
    const TPmxDrawItem *item = DrawItemByName(aname);
    return item ? item->Uid() : QString();
}

QString TPmxContainer::DrawItemNameFromId(const QString &aId) const {
    const TPmxDrawItem *item = DrawItemfromId(aId);
    return item ? item->Name() : QString();
}

// Searches in three steps: the name dictionary, then the exact name in the list for items the
// dictionary does not know, then the looser SameTextAscii comparison. An exactly spelled item thus
// wins even if a loosely matching one stands before it; among loose matches the backmost is taken.
int TPmxContainer::IndexOfNamePreferExact(const QString &aname) const {
    if (const TPmxDrawItem *exact = DrawItemByName(aname)) return IndexOfDrawItem(exact);
    for (size_t i = 0; i < fItemlist.size(); ++i)
        if (fItemlist[i]->Name() == aname) return static_cast<int>(i);
    for (size_t i = 0; i < fItemlist.size(); ++i)
        if (SameTextAscii(fItemlist[i]->Name(), aname)) return static_cast<int>(i);
    return -1;
}

int TPmxContainer::DrawitemSortPosition(const QString &aDrawitemName) const {
    return IndexOfNamePreferExact(aDrawitemName);
}

// Returns the name itself if it is free, otherwise the name with the first free number appended.
// With "Box", "Box1" and "Box2" in use, asking for "Box" gives "Box3". The number is always
// appended to the whole name, so a taken "Box1" leads to "Box11". The name is not reserved by this
// call.
QString TPmxContainer::GetNextFreeDrawItemName(const QString &aname) {
    if (!fDrawItemNameDict.contains(aname)) return aname;
    for (int i = fFreeNameHint.value(aname, 1);; ++i) {
        QString candidate = aname + QString::number(i);
        if (!fDrawItemNameDict.contains(candidate)) {
            // Remembers where the search ended, so that adding many items of one name does not
            // start at 1 each time. The number itself is stored, not the next one, because the
            // caller may not use the candidate.
            fFreeNameHint.insert(aname, i);
            return candidate;
        }
    }
}

void TPmxContainer::NameDictRemoved(const QString &aName) {
    fDrawItemNameDict.remove(aName);
    // A hint is right only while names are just added: it says that all lower numbers are taken. A
    // removed "Box1" would make the hint 3 for "Box" skip a free name, so all hints are dropped.
    fFreeNameHint.clear();
}

// Returns the name really given, which may carry a number, or an empty string if nothing was
// changed.
QString TPmxContainer::ChangeDrawItemName(const QString &aOldName, const QString &aNewName) {
    // Names that are equal for SameTextAscii count as no change, so the item keeps its old
    // spelling.
    if (SameTextAscii(aOldName, aNewName)) return QString();
    TPmxDrawItem *item = DrawItemByName(aOldName);
    if (!item) return QString();
    const QString newName = GetNextFreeDrawItemName(aNewName);
    // References by name are kept in every item, so each one is told about the change, the renamed
    // item included. They get newName, not aNewName, because the wanted name may have been taken.
    for (const auto &each : fItemlist) each->ChangeAssignedDrawItemName(aOldName, newName);
    item->SetName(newName);
    return newName;
}

void TPmxContainer::DeleteDrawItem(const QString &DrawItemName) {
    if (TPmxDrawItem *item = DrawItemByName(DrawItemName)) DeleteDrawItem(item);
}

void TPmxContainer::DeleteDrawItem(TPmxDrawItem *aPmxDrawItem) {
    const int index = IndexOfDrawItem(aPmxDrawItem);
    if (index >= 0) DeleteDrawItemAtListPos(index);
}

void TPmxContainer::DeleteDrawItemAtListPos(int aListPos) {
    if (aListPos < 0 || aListPos >= DrawItemCount())
        RaiseIndexOutOfRange(aListPos, QStringLiteral("TPmxContainer.DeleteDrawItemAtListPos"),
                             QStringLiteral("aListPos"));
    // The item leaves the list before it is destroyed, so that anything its destructor reaches
    // through the container no longer finds it there.
    std::unique_ptr<TPmxDrawItem> item = std::move(fItemlist[static_cast<size_t>(aListPos)]);
    fItemlist.erase(fItemlist.begin() + aListPos);
    item.reset();
}

// Takes the item out of the container and passes ownership to the caller; nullptr if no name
// matches.
std::unique_ptr<TPmxDrawItem> TPmxContainer::DeleteDrawItemNoDestroy(const QString &DrawItemName) {
    const int index = IndexOfNamePreferExact(DrawItemName);
    if (index < 0) return nullptr;
    std::unique_ptr<TPmxDrawItem> &slot = fItemlist[static_cast<size_t>(index)];
    // The dictionary entries are removed while the item still belongs to this container;
    // DetachFromContainer cuts that tie further down.
    slot->RemoveFromDict(true);
    // Moved out before the erase, which shifts the later entries and leaves the reference slot
    // pointing at something else.
    std::unique_ptr<TPmxDrawItem> item = std::move(slot);
    fItemlist.erase(fItemlist.begin() + index);
    item->DetachFromContainer();
    return item;
}

void TPmxContainer::GetItemNames(TStringList &aItemnames, bool aUseItemNamesFromObjektgruppe) const {
    aItemnames.Clear();
    QList<const TPmxContainer *> path;
    CollectItemNames(aItemnames, aUseItemNamesFromObjektgruppe, path);
}

void TPmxContainer::CollectItemNames(TStringList &aItemnames, bool aUseItemNamesFromObjektgruppe,
                                     QList<const TPmxContainer *> &aPath) const {
    // A container already on the path (a chain of groups leading back) is not entered again.
    if (aPath.contains(this)) return;
    // The path holds only the containers between the start and this one, and the entry is removed
    // again at the end. A container shown by two groups side by side is therefore listed twice,
    // while a ring ends at the first repetition.
    aPath.append(this);
    for (const auto &item : fItemlist) {
        // The item goes along as the object of the entry, which tells apart equal names that come
        // from different containers.
        aItemnames.AddObject(item->Name(), item.get());
        if (!aUseItemNamesFromObjektgruppe) continue;
        if (const auto *group = jx_cast<TPmxDIObjektGruppe>(item.get()))
            if (const TPmxContainer *shown = group->PmxContainer())
                shown->CollectItemNames(aItemnames, true, aPath);
    }
    if (aUseItemNamesFromObjektgruppe && FBackgroundConatiner1)
        FBackgroundConatiner1->CollectItemNames(aItemnames, true, aPath);
    aPath.removeLast();
}

void TPmxContainer::ItemNamesToStrings(TStringList &aItemnames, bool aSorted) const {
    // Unsorted means in z-order and with every entry kept, even if names repeat.
    if (!aSorted) {
        aItemnames.Clear();
        for (const auto &item : fItemlist) aItemnames.Add(item->Name());
        return;
    }
    // Sorting and dropping duplicates happen in a list of its own, so that the caller's list keeps
    // its own settings.
    TStringList sorted;
    sorted.SetSorted(true);
    sorted.SetDuplicates(TDuplicates::dupIgnore);
    for (const auto &item : fItemlist) sorted.Add(item->Name());
    aItemnames.Clear();
    aItemnames.AddStrings(sorted);
}

// ------------------------------------------------------------ z-order

void TPmxContainer::MoveDrawItem(int from, int to) {
    // The target index counts in the list after the item has been taken out. Moving 1 to 3 in A B
    // C D first leaves A C D and then gives A C D B. Neither index is checked here; the callers
    // pass only valid ones.
    if (from == to) return;
    auto item = std::move(fItemlist[static_cast<size_t>(from)]);
    fItemlist.erase(fItemlist.begin() + from);
    fItemlist.insert(fItemlist.begin() + to, std::move(item));
    PmxAnchorsChanged();
}

void TPmxContainer::DrawItemToFrontMost(const QString &aname) {
    const int index = IndexOfNamePreferExact(aname);
    if (index >= 0) MoveDrawItem(index, DrawItemCount() - 1);
}

void TPmxContainer::DrawItemToBackMost(const QString &aname) {
    const int index = IndexOfNamePreferExact(aname);
    if (index >= 0) MoveDrawItem(index, 0);
}

void TPmxContainer::DrawItemToFrontStep(const QString &aname) {
    const int index = IndexOfNamePreferExact(aname);
    // An item already on top stays where it is; without the second test the insertion would go
    // past the end of the list.
    if (index >= 0 && index < DrawItemCount() - 1) MoveDrawItem(index, index + 1);
}

void TPmxContainer::DrawItemToBackStep(const QString &aname) {
    const int index = IndexOfNamePreferExact(aname);
    if (index > 0) MoveDrawItem(index, index - 1);
}

// ------------------------------------------------------------ hit tests

TPmxDrawItem *TPmxContainer::DrawItemAtPos(double x, double y, bool aOnlyLayerEnabled, bool aExcludeHiddenItems) {
    // Runs from the end of the list because the last item lies on top, so the first hit is the one
    // seen at that point.
    for (auto it = fItemlist.rbegin(); it != fItemlist.rend(); ++it) {
        TPmxDrawItem *item = it->get();
        if (aOnlyLayerEnabled && !EnabledLayer(item->LayerNr())) continue;
        if (aExcludeHiddenItems && ItemIstAusgeblendet(item)) continue;
        if (item->PointInDrawRect(x, y)) return item;
    }
    return nullptr;
}

// Applies the same tests as DrawItemAtPos but collects all hits, the topmost first.
QList<TPmxDrawItem *> TPmxContainer::DrawItemsAtPos(double x, double y, bool aOnlyLayerEnabled,
                                                    bool aExcludeHiddenItems) {
    QList<TPmxDrawItem *> result;
    for (auto it = fItemlist.rbegin(); it != fItemlist.rend(); ++it) {
        TPmxDrawItem *item = it->get();
        if (aOnlyLayerEnabled && !EnabledLayer(item->LayerNr())) continue;
        if (aExcludeHiddenItems && ItemIstAusgeblendet(item)) continue;
        if (item->PointInDrawRect(x, y)) result.append(item);
    }
    return result;
}

QList<TPmxDrawItem *> TPmxContainer::GetItemNamesImBereich(double aLeft, double aTop, double awidth, double aHeight,
                                                           bool aNurAktiveLayer, bool aExcludeHiddenItems) {
    // A rectangle drawn to the left or upwards arrives with a negative size and is turned round:
    // left 10 with width -4 becomes left 6 with width 4.
    if (awidth < 0) {
        aLeft += awidth;
        awidth = -awidth;
    }
    if (aHeight < 0) {
        aTop += aHeight;
        aHeight = -aHeight;
    }
    QList<TPmxDrawItem *> result;
    // Runs from back to front, so the result is in z-order, the reverse of DrawItemsAtPos.
    for (const auto &each : fItemlist) {
        TPmxDrawItem *item = each.get();
        if (aNurAktiveLayer && !EnabledLayer(item->LayerNr())) continue;
        if (aExcludeHiddenItems && ItemIstAusgeblendet(item)) continue;
        const QRectF r = item->PaintedRect();
        if (RectsOverlap(aLeft, aTop, awidth, aHeight, r.left(), r.top(), r.width(), r.height())) result.append(item);
    }
    return result;
}

// ------------------------------------------------------------ layers and hidden items

bool TPmxContainer::EnabledLayer(int aIndex) const {
    // A number outside the range counts as switched off, so an item on such a layer is not found
    // by searches limited to enabled layers.
    return aIndex >= 0 && aIndex < kLayerCount && FEnabledLayer.test(static_cast<size_t>(aIndex));
}

void TPmxContainer::SetEnabledLayer(int aIndex, bool aenable) {
    QList<const TPmxContainer *> path;
    SetEnabledLayerGuarded(aIndex, aenable, path);
}

void TPmxContainer::SetEnabledLayerGuarded(int aIndex, bool aenable, QList<const TPmxContainer *> &aPath) {
    // An invalid layer and a container already on the path both end the walk here. The path keeps
    // groups that lead back to their own container from recursing without end. A container reached
    // by two separate ways is set twice, with the same result.
    if (aIndex < 0 || aIndex >= kLayerCount || aPath.contains(this)) return;
    FEnabledLayer.set(static_cast<size_t>(aIndex), aenable);
    aPath.append(this);
    // The groups shown by the items follow.
    for (const auto &item : fItemlist)
        if (const auto *group = jx_cast<TPmxDIObjektGruppe>(item.get()))
            if (TPmxContainer *shown = group->PmxContainer()) shown->SetEnabledLayerGuarded(aIndex, aenable, aPath);
    aPath.removeLast();
}

void TPmxContainer::AssignLayer(const TPmxContainer &aPmxContainer) {
    // All switches at once: the same as setting each one, passed on once.
    QList<const TPmxContainer *> path;
    AssignLayerGuarded(aPmxContainer.FEnabledLayer, path);
}

void TPmxContainer::AssignLayerGuarded(const std::bitset<kLayerCount> &aLayers, QList<const TPmxContainer *> &aPath) {
    if (aPath.contains(this)) return;
    // Replaces all switches in one step, so the groups are walked once instead of once for each
    // layer.
    FEnabledLayer = aLayers;
    aPath.append(this);
    for (const auto &item : fItemlist)
        if (const auto *group = jx_cast<TPmxDIObjektGruppe>(item.get()))
            if (TPmxContainer *shown = group->PmxContainer()) shown->AssignLayerGuarded(aLayers, aPath);
    aPath.removeLast();
}

bool TPmxContainer::ItemIstAusgeblendet(const TPmxDrawItem *aPmxDrawItem) const {
    // Most of the work is saved here when nothing is hidden, as the hit tests ask for each item.
    if (!aPmxDrawItem || fAusgeblendeteItems.IsEmpty()) return false;
    const QString &name = aPmxDrawItem->Name();
    for (int i = 0; i < fAusgeblendeteItems.Count(); ++i)
        if (NameRefersTo(fAusgeblendeteItems[i], name)) return true;
    return false;
}

// An exact match always counts. A loose one counts only if no item bears the reference exactly as
// its name, since the reference then means that item and must not hide its near namesake as well.
bool TPmxContainer::NameRefersTo(const QString &aReference, const QString &aName) const {
    if (aReference == aName) return true;
    return SameTextAscii(aReference, aName) && !DrawItemByName(aReference);
}

bool TPmxContainer::HilightBackgroundEnabled() const {
    return FParentPmxContainerList && FParentPmxContainerList->HilightBackgroundEnabled();
}

bool TPmxContainer::ShowHiddenAsWatermark() const {
    return FParentPmxContainerList && FParentPmxContainerList->ShowHiddenAsWatermark();
}

TPmxPictureList *TPmxContainer::PictureList() const {
    // Inside a container list, the list's pictures take precedence and the container's own pointer
    // is not looked at; that one serves a container standing alone. ObjektList follows the same
    // rule.
    return FParentPmxContainerList ? FParentPmxContainerList->PictureList() : FPictureList;
}

TPmxContainerList *TPmxContainer::ObjektList() const {
    return FParentPmxContainerList ? FParentPmxContainerList->ObjektList() : fObjektList;
}

void TPmxContainer::ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) {
    for (const auto &item : fItemlist) item->ChangeColorName(aOldColorName, aNewColorName);
}

// ------------------------------------------------------------ properties

namespace {
// The container whose size counts: the background chain while its size is used.
const TPmxContainer *SizeSource(const TPmxContainer *c) {
    // Follows the backgrounds as long as each container takes its size from the next. The limit of
    // 64 hops ends the walk if the chain leads back to itself.
    for (int hop = 0; hop < 64 && c->UseBackgroundcontainerSize() && c->BackgroundConatiner1(); ++hop)
        c = c->BackgroundConatiner1();
    return c;
}
} // namespace

double TPmxContainer::DrawDrawWidth() const {
    const TPmxContainer *source = SizeSource(this);
    return source->FDrawDrawWidth;
}

void TPmxContainer::SetDrawDrawWidth(double value) {
    // While the size comes from a background, a value set here is ignored and the stored one kept.
    // Once the background is no longer used, that stored value counts again.
    if (FUseBackgroundcontainerSize && FBackgroundConatiner1) return;
    FDrawDrawWidth = value;
}

double TPmxContainer::DrawDrawHeight() const {
    const TPmxContainer *source = SizeSource(this);
    return source->FDrawDrawheight;
}

void TPmxContainer::SetDrawDrawHeight(double value) {
    if (FUseBackgroundcontainerSize && FBackgroundConatiner1) return;
    FDrawDrawheight = value;
}

QString TPmxContainer::FontErsatzQuelle(int aIndex) const {
    // The index counts from 1, so 1 is element 0 of the array. Outside the range reading gives an
    // empty string and writing does nothing; the other indexed texts below work alike.
    return aIndex >= 1 && aIndex <= kFontErsatzCount ? FFontErsatzQuelle[static_cast<size_t>(aIndex - 1)] : QString();
}

void TPmxContainer::SetFontErsatzQuelle(int aIndex, const QString &value) {
    if (aIndex >= 1 && aIndex <= kFontErsatzCount) FFontErsatzQuelle[static_cast<size_t>(aIndex - 1)] = value;
}

QString TPmxContainer::FontErsatzErsetzenMit(int aIndex) const {
    return aIndex >= 1 && aIndex <= kFontErsatzCount ? FFontErsatzErsetzenMit[static_cast<size_t>(aIndex - 1)]
                                                     : QString();
}

void TPmxContainer::SetFontErsatzErsetzenMit(int aIndex, const QString &value) {
    if (aIndex >= 1 && aIndex <= kFontErsatzCount) FFontErsatzErsetzenMit[static_cast<size_t>(aIndex - 1)] = value;
}

QString TPmxContainer::FreiDefDaten(int aIndex) const {
    return aIndex >= 1 && aIndex <= kFreiDefDatenCount ? fFreiDefDaten[static_cast<size_t>(aIndex - 1)] : QString();
}

void TPmxContainer::SetFreiDefDaten(int aIndex, const QString &value) {
    if (aIndex >= 1 && aIndex <= kFreiDefDatenCount) fFreiDefDaten[static_cast<size_t>(aIndex - 1)] = value;
}

// ------------------------------------------------------------ persistence

void TPmxContainer::WriteContainerData(TWriter &Writer) {
    const qint64 start = Writer.Position();
    Writer.WriteString(kBegin);
    Writer.WriteListBegin();
    Writer.WriteString(kBegin2);
    // The reader decides by this number which fields follow, so a new field needs a higher version
    // and a matching test in ReadContainerRecord.
    Writer.WriteInteger(static_cast<qint32>(kRecordVersion));
    Writer.WriteString(fContainerName);
    Writer.WriteInteger(static_cast<qint32>(fContainerId));
    Writer.WriteString(fContainerGUID);
    // The order in the file is the z-order; reading appends the items one by one and so restores
    // it.
    for (const auto &item : fItemlist) item->WriteData(Writer);
    Writer.WriteString(kEnd);
    Writer.WriteListEnd();
    // Size and texts follow after the end of the list. The size written is the one in effect, so a
    // container using its background's size stores that size.
    Writer.WriteFloat(DrawDrawWidth());
    Writer.WriteFloat(DrawDrawHeight());
    for (const QString &text : fFreiDefDaten) Writer.WriteString(text);
    // The record as it is in a file; the fingerprint's stable form leaves the
    // container as it was.
    if (Writer.StableLayoutOnly()) return;
    fTempContainerSize = static_cast<int>(Writer.Position() - start);
    RefreshAllFonts();
}

// Holds what reading a record overwrites. Layers and font replacements are not part of a record
// and so need no copy here.
struct TPmxContainer::SavedContent {
    std::vector<std::unique_ptr<TPmxDrawItem>> items;
    TStringList hidden;
    QString name, guid;
    int id = 0, size = 0;
    double width = 0.0, height = 0.0;
    std::array<QString, kFreiDefDatenCount> freiDefDaten;
};

void TPmxContainer::RestoreContent(SavedContent &saved) {
    // Items read before the failure are destroyed first. The saved ones were never detached, so
    // they return with their container still set and only have to be registered again by
    // RebuildDict.
    FreeAllItems();
    fItemlist = std::move(saved.items);
    fAusgeblendeteItems.Assign(saved.hidden);
    fContainerName = saved.name;
    fContainerGUID = saved.guid;
    fContainerId = saved.id;
    fTempContainerSize = saved.size;
    // Set directly, because the setter would drop the value while a background supplies the size.
    FDrawDrawWidth = saved.width;
    FDrawDrawheight = saved.height;
    fFreiDefDaten = saved.freiDefDaten;
    RebuildDict();
}

// Reads the record from its list begin on; the caller has already consumed the opening marker. The
// versions add up: 2 brings the size, 3 the id, 4 the texts and 5 the guid. It changes the
// container as it goes, and ReadContainerData undoes that if it throws.
void TPmxContainer::ReadContainerRecord(TReader &Reader, qint64 start) {
    const QString where = QStringLiteral("TPmxContainer.ReadContainerData");
    Reader.ReadListBegin();
    const QString first = Reader.ReadString();
    int version = 1;
    if (SameTextAscii(first, kBegin2)) {
        version = Reader.ReadInteger();
        // A higher version may hold fields at places this code does not know, so reading on would
        // misinterpret the bytes that follow.
        if (version < 1 || version > kRecordVersion)
            RaiseJxError(where, QStringLiteral("Unbekannte Datensatzversion ") + QString::number(version));
        fContainerName = Reader.ReadString();
    } else {
        fContainerName = first;
    }
    if (version >= 3) fContainerId = Reader.ReadInteger();
    // Records before version 5 carry no guid and get a fresh one, so loading such a record twice
    // gives two different guids.
    fContainerGUID = version >= 5 ? Reader.ReadString() : CreateGuid();
    QHash<QString, TClass> classes; // the record's class names, looked up once each
    std::vector<TPmxDrawItem *> unresolved;
    while (!Reader.EndOfList()) {
        const QString className = Reader.ReadString();
        TClass cls = classes.value(className, nullptr);
        if (!cls) {
            // Tested only for a name that is not yet in the cache; the end marker never gets into
            // it, because only usable item classes are inserted.
            if (SameTextAscii(className, kEnd)) break;
            cls = GetClass(className);
            if (!cls)
                throw EReadError(where + QStringLiteral(": ") + className + QStringLiteral(" wurde nicht registriert."));
            if (!cls->CanCreate() || !cls->InheritsFrom(TPmxDrawItem::StaticClass()))
                throw EReadError(where + QStringLiteral(": ") + className + QStringLiteral(" ist kein DrawItem."));
            classes.insert(className, cls);
        }
        std::unique_ptr<TPmxDrawItem> item = TPmxDrawItem::CreateToRead(*cls);
        item->ReadData(Reader);
        TPmxDrawItem *added = item.get();
        // Copied before the call, because the same call hands the item over. The name may still
        // change there if an earlier item already took it.
        const QString name = item->Name();
        AddDrawItemX(std::move(item), name);
        // Anchors to the items read so far are found while the item is at
        // hand; the others are looked at once every item is in.
        if (!AnchorsFound(*added)) unresolved.push_back(added);
    }
    Reader.ReadListEnd();
    if (version >= 2) {
        // Both numbers are read into variables first, so the stream moves past them even if the
        // setters ignore them because of a background.
        const double width = Reader.ReadFloat();
        const double height = Reader.ReadFloat();
        SetDrawDrawWidth(width);
        SetDrawDrawHeight(height);
    }
    if (version >= 4)
        for (QString &text : fFreiDefDaten) text = Reader.ReadString();
    fTempContainerSize = static_cast<int>(Reader.Position() - start);
    // The items entered the dictionaries one by one as they were added, so
    // these stand as a rebuild would leave them; only old broken anchors go.
    fDrawItemUidError.clear();
    // Old connect data becomes anchors to items that exist, never broken ones.
    ConvertConnectData();
    RecordBrokenAnchors(unresolved);
    fPositionAnchorData->Invalidate();
}

// Tells whether every term that points to an item finds it at this moment. A false result is not
// yet an error during reading, as the target may follow later in the record; RecordBrokenAnchors
// decides once all items are in.
bool TPmxContainer::AnchorsFound(TPmxDrawItem &aItem) const {
    for (auto side : kPmxAllSides) {
        const TPmxPosition &position = aItem.PositionByAnchorSide(side);
        for (int i = 0; i < position.SourceValueCount(); ++i) {
            const TPmxPositionSourceItem *term = position.SourceValueItem(i);
            if (term->ValueType() == vsDrawitem && !DrawItemfromId(term->DrawItemId())) return false;
        }
    }
    return true;
}

void TPmxContainer::RecordBrokenAnchors(const std::vector<TPmxDrawItem *> &aItems) {
    for (TPmxDrawItem *item : aItems) {
        bool broken = false;
        for (auto side : kPmxAllSides) {
            TPmxPosition &position = item->PositionByAnchorSide(side);
            // The loop does not stop at the first broken side, so all sides of the item are
            // checked. The log still gets a single line for the item.
            if (position.IsCalcValue() && !position.CheckSourceItemData()) broken = true;
        }
        if (!broken) continue;
        const TPositionSourceItemErrorRec error = fDrawItemUidError.value(item->Uid());
        GlobalDebugLog().AddInfo(QStringLiteral("TPmxContainer.ReadContainerData: \"") + item->Name() + QStringLiteral("\" in \"") +
               fContainerName + QStringLiteral("\" ist an ein Element verankert, das es nicht gibt (Seite \"") +
               TPmxPositionAnchorSideEnumHelper::LngStringFromType(error.side) + QStringLiteral("\", Uid ") +
               error.TargetDrawItemId + QStringLiteral(")."));
    }
}

// Replaces the content by the record, or leaves it as before: any exception during reading
// restores the saved state and is passed on.
void TPmxContainer::ReadContainerData(TReader &Reader) {
    const qint64 start = Reader.Position();
    const QScopedValueRollback<bool> loading(fIsLoading, true);
    const TPmxPictureLoadReport pictureReport; // undecodable pictures: one warning
    // This dictionary is shared by all containers, so translations left from an earlier operation
    // must go before new uids are entered.
    TPmxDrawItem::ClearUIdChangeDict();

    // What the container holds stays aside until the record has been read.
    SavedContent saved;
    saved.items = std::move(fItemlist);
    fItemlist.clear();
    saved.hidden.Assign(fAusgeblendeteItems);
    saved.name = fContainerName;
    saved.guid = fContainerGUID;
    saved.id = fContainerId;
    saved.size = fTempContainerSize;
    saved.width = FDrawDrawWidth;
    saved.height = FDrawDrawheight;
    saved.freiDefDaten = fFreiDefDaten;
    // The saved items keep their container but are no longer found by name or uid, so the names
    // and uids in the record meet empty dictionaries.
    ClearAllDicts();
    fAusgeblendeteItems.Clear();
    // A container read alone: room for as many items as the bytes left can
    // hold (an item record takes well over 128 bytes), so that the
    // dictionaries do not grow step by step. In a list the bytes left are
    // the records after it: nothing is reserved.
    if (!fReadingInList) {
        // With 128000 bytes left this reserves room for 1000 items; from 12.8 million bytes on the
        // cap of 100000 applies, however large the stream is.
        const qsizetype room = static_cast<qsizetype>(std::min<qint64>(Reader.BytesLeft() / 128, 100000));
        fItemlist.reserve(static_cast<size_t>(room));
        fDrawItemDict.Reserve(room);
        fDrawItemNameDict.reserve(room);
        TPmxDrawItem::ReserveUidChangeDict(room);
    }
    try {
        ReadContainerRecord(Reader, start);
    } catch (...) {
        // Catches everything, not only read errors, because any exception would otherwise leave
        // the container half filled.
        RestoreContent(saved);
        throw;
    }
    // The old items are destroyed when saved goes out of scope. Detached before that, they have no
    // tie left to the dictionaries, which by now belong to the new items.
    for (auto &item : saved.items) item->DetachFromContainer();
}

void TPmxContainer::ReadContainerDataInList(TReader &Reader) {
    // Set back when the call ends, by an exception too, so a later read of this container alone
    // reserves room again.
    const QScopedValueRollback<bool> inList(fReadingInList, true);
    ReadContainerData(Reader);
}

void TPmxContainer::SaveToFile(const QString &aFilename, const QString &DateiBezeichnung) {
    try {
        jxWriteFileWhole(aFilename, [&](QIODevice &aFile) {
            TWriter writer(aFile, kFileBufferSize);
            writer.WriteString(DateiBezeichnung);
            WriteContainerData(writer);
            // The writer buffers, so the rest must reach the device before the function is left
            // and the file is completed.
            writer.FlushBuffer();
        });
    } catch (const EjxFileWriteError &e) {
        throw EWriteError(QStringLiteral("Datei \"") + aFilename + QStringLiteral("\" kann nicht geschrieben werden. ") +
                          e.Details());
    }
}

// Returns 1 for a loaded container and 0 if the second string is not the marker. In the latter
// case the container is untouched, but the description is still handed out.
int TPmxContainer::LoadFromFile(const QString &aFilename, QString &DateiBezeichnung) {
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Datei \"") + aFilename + QStringLiteral("\" kann nicht geöffnet werden. ") +
                         FileErrorText(file));
    TReader reader(file, kFileBufferSize);
    const QString description = reader.ReadString();
    const QString marker = reader.ReadString();
    if (!SameTextAscii(marker, kBegin)) {
        DateiBezeichnung = description;
        return 0;
    }
    ReadContainerData(reader);
    // Assigned only after the read has succeeded, so an exception leaves the caller's text as it
    // was.
    DateiBezeichnung = description;
    return 1;
}

// Writes the record without a description in front, unlike SaveToFile. To read such a stream,
// LoadFromStream is called with aReadFirstStringAsDummy set to false.
void TPmxContainer::SaveToStream(QIODevice &aStream) {
    TWriter writer(aStream, kFileBufferSize);
    WriteContainerData(writer);
    writer.FlushBuffer();
}

int TPmxContainer::LoadFromStream(QIODevice &aStream, bool aReadFirstStringAsDummy) {
    // An empty stream stands for an empty container: the content is cleared and the special result
    // 100 tells this case from a normal read.
    if (aStream.size() == 0) {
        Clear();
        return 100;
    }
    // Reading always starts at the beginning, wherever the stream stood when it was passed in.
    aStream.seek(0);
    TReader reader(aStream, kFileBufferSize);
    if (aReadFirstStringAsDummy) reader.ReadString();
    if (SameTextAscii(reader.ReadString(), kBegin)) ReadContainerData(reader);
    return 1;
}

// Builds an identifier of digits from local date and time plus a random number, not a GUID in the
// standard form. The seconds come before the minutes and are not padded: 14:07:09.042 contributes
// 14, 9, 07 and 042.
QString TPmxContainer::CreateGuid() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return IntToZeroStr(d.year(), 4) + IntToZeroStr(d.month(), 2) + IntToZeroStr(d.day(), 2) +
           IntToZeroStr(t.hour(), 2) + QString::number(t.second()) + IntToZeroStr(t.minute(), 2) +
           IntToZeroStr(t.msec(), 3) + IntToZeroStr(QRandomGenerator::global()->bounded(100000), 6);
}

// ------------------------------------------------------------ positions

void TPmxContainer::AdjustPositionsFromAllItems() {
    for (size_t i = 0; i < fItemlist.size(); ++i) fItemlist[i]->AdjustAllPositions();
}

void TPmxContainer::MoveItems(const QList<TPmxDrawItem *> &aItems, double aHorizontal, double aVertical) {
    // Switched off for the duration of the move and restored afterwards, also if an item throws.
    const QScopedValueRollback<bool> fixing(FixedondesignboardEnabled, false);
    for (TPmxDrawItem *item : aItems) {
        if (!item) continue;
        item->MoveHorizontal(aHorizontal);
        item->MoveVertical(aVertical);
    }
}

void TPmxContainer::MoveItems(double aHorizontal, double aVertical) { MoveItems(Itemlist(), aHorizontal, aVertical); }

void TPmxContainer::SetFrameFixValues(const TPmxPositionEditValues &aValues, const QList<TPmxDrawItem *> &aDrawItems) {
    for (TPmxDrawItem *item : aDrawItems)
        if (item) item->SetFrameFixValues(aValues);
}

void TPmxContainer::RemoveCalcWithDrawItem(const QString &aDrawItemUidToRemoveFromCalc) {
    for (const auto &item : fItemlist) item->RemoveCalcFromPositionWithDrawItem(aDrawItemUidToRemoveFromCalc);
}

void TPmxContainer::RemoveCalcWithDrawItem(const TPmxDrawItem *aDrawItemToRemoveFromCalc) {
    CheckNotNil(aDrawItemToRemoveFromCalc, QStringLiteral("TPmxContainer.RemoveCalcWithDrawItem"),
                QStringLiteral("aDrawItemToRemoveFromCalc"));
    // Taken once before the loop, which then works with the uid alone. All items are visited, the
    // given one included.
    const QString uid = aDrawItemToRemoveFromCalc->Uid();
    for (const auto &item : fItemlist) {
        if (!item) continue;
        TPmxDrawItem::CheckDrawItemIsValid(item->TestId());
        item->RemoveCalcFromPositionWithDrawItem(uid);
    }
}

void TPmxContainer::ConvertConnectData() {
    for (size_t i = 0; i < fItemlist.size(); ++i) {
        TPmxDrawItem *item = fItemlist[i].get();
        if (item->ConnectTo().isEmpty()) continue;
        // Copied before the conversion, because the message needs the old target after
        // ConvertConnectData has dealt with it.
        const QString target = item->ConnectTo();
        if (!item->ConvertConnectData())
            GlobalDebugLog().AddInfo(QStringLiteral("TPmxContainer.ConvertConnectData: \"") + item->Name() +
                   QStringLiteral("\" in \"") + fContainerName + QStringLiteral("\" ist mit \"") + target +
                   QStringLiteral("\" verbunden, das es nicht gibt; die Verbindung wurde verworfen."));
    }
}

// ------------------------------------------------------------ field names and number texts

void TPmxContainer::GetDrawItemFieldNames(const QString &aItemName, TStringList &aItemFieldnames) const {
    // Emptied first, so an unknown item name gives an empty list and not the fields of an earlier
    // call.
    aItemFieldnames.Clear();
    if (TPmxDrawItem *item = DrawItemByName(aItemName)) item->GetFieldNames(aItemFieldnames);
}

QString TPmxContainer::UpdateKommaSeperator(const QString &aText) const {
    return fKommaSeparatorKommaStattPunkt ? PointToComma(aText) : CommaToPoint(aText);
}

// ------------------------------------------------------------ dictionaries and uids

TPmxDrawItem *TPmxContainer::DrawItemfromId(const QString &aUid) const {
    if (aUid.isEmpty()) return nullptr;
    return fDrawItemDict.DrawItemFromId(aUid);
}

// All look-ups are emptied together, because an entry left in one of them could still point to an
// item that is about to go. The items themselves are not touched.
void TPmxContainer::ClearAllDicts() {
    fPositionDict.Clear();
    fDrawItemDict.Clear();
    fDrawItemUidError.clear();
    fDrawItemNameDict.clear();
    fFreeNameHint.clear();
}

// Registers the items again in z-order. Needed wherever the list was filled or exchanged without
// each item entering on its own.
void TPmxContainer::RebuildDict() {
    ClearAllDicts();
    for (size_t i = 0; i < fItemlist.size(); ++i) fItemlist[i]->RegisterToDict(true);
}

void TPmxContainer::RemoveDrawItemFromAllDict(TPmxDrawItem *aDrawItem) {
    CheckNotNil(aDrawItem, QStringLiteral("TPmxContainer.RemoveDrawItemFromAllDict"), QStringLiteral("aDrawItem"));
    aDrawItem->RemoveFromDict(true);
}

void TPmxContainer::RenewDrawItemUids() {
    TPmxDrawItem::ClearUIdChangeDict();
    // Two passes are needed: if the first item is anchored to the second, the second's new uid
    // does not exist yet when the first one is changed. So all uids are renewed first, and then
    // the references are translated from old to new.
    for (const auto &item : fItemlist) item->ChangeUid(NewGuidIdent(), this);
    for (const auto &item : fItemlist) item->UpdateUidFromChangeDict();
}
