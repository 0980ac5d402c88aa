/*
 * Keeps borrowed item pointers usable by storing each beside the test id the item had at that
 * moment; Get and Prune ask whether that id is still live before they touch the pointer. The
 * selection is a list for the order and a hash from item to list position, changed together. Items
 * hands out the pointers untested, so Prune has to come first once items may have been freed.
 */
#include "board/boardselection.h"

#include "Pmx/drawitem.h"

namespace {
bool InContainer(TPmxDrawItem *aItem, qint64 aTestId, const TPmxContainer *aContainer) {
    // The id test must stay ahead of ParentContainer(), which would otherwise read a freed item.
    return aItem && aContainer && TPmxDrawItem::IsLiveTestId(aTestId) && aItem->ParentContainer() == aContainer;
}
} // namespace

TPmxItemRef::TPmxItemRef(TPmxDrawItem *aItem) : fItem(aItem), fTestId(aItem ? aItem->TestId() : 0) {}

TPmxDrawItem *TPmxItemRef::Get(const TPmxContainer *aContainer) const {
    return InContainer(fItem, fTestId, aContainer) ? fItem : nullptr;
}

bool TPmxBoardSelection::Add(TPmxDrawItem *aItem) {
    if (!aItem || fIndex.contains(aItem)) return false;
    fIndex.insert(aItem, fEntries.size());
    fEntries.append({aItem, aItem->TestId()});
    return true;
}

bool TPmxBoardSelection::Remove(const TPmxDrawItem *aItem) {
    const auto it = fIndex.constFind(aItem);
    if (it == fIndex.constEnd()) return false;
    const qsizetype at = it.value();
    fEntries.removeAt(at);
    fIndex.erase(it);
    // Removing the last entry shifts no other position.
    if (at < fEntries.size()) Reindex();
    return true;
}

void TPmxBoardSelection::Clear() {
    fEntries.clear();
    fIndex.clear();
}

QList<TPmxDrawItem *> TPmxBoardSelection::Items() const {
    QList<TPmxDrawItem *> items;
    items.reserve(fEntries.size());
    for (const Entry &e : fEntries) items.append(e.item);
    return items;
}

void TPmxBoardSelection::Prune(const TPmxContainer *aContainer) {
    const qsizetype before = fEntries.size();
    fEntries.removeIf([aContainer](const Entry &e) { return !InContainer(e.item, e.testId, aContainer); });
    if (fEntries.size() != before) Reindex();
}

void TPmxBoardSelection::Reindex() {
    fIndex.clear();
    for (qsizetype i = 0; i < fEntries.size(); ++i) fIndex.insert(fEntries[i].item, i);
}
