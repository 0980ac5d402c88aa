#pragma once
// The board's references to items it does not own: they notice when the item
// was freed or left the shown container, so the board never reaches a freed
// item through them.

#include <QHash>
#include <QList>

class TPmxContainer;
class TPmxDrawItem;

// One item, or none.
class TPmxItemRef {
public:
    TPmxItemRef() = default;
    explicit TPmxItemRef(TPmxDrawItem *aItem);
    // The item while it lives in the container; nullptr otherwise.
    TPmxDrawItem *Get(const TPmxContainer *aContainer) const;
    void Clear() { *this = TPmxItemRef(); }

private:
    TPmxDrawItem *fItem = nullptr;
    qint64 fTestId = 0;
};

// The selection: items in the order they were selected, each once.
class TPmxBoardSelection {
public:
    int Count() const { return static_cast<int>(fEntries.size()); }
    bool IsEmpty() const { return fEntries.isEmpty(); }
    bool Contains(const TPmxDrawItem *aItem) const { return fIndex.contains(aItem); }
    // False when the item was selected already.
    bool Add(TPmxDrawItem *aItem);
    bool Remove(const TPmxDrawItem *aItem);
    void Clear();
    // The items in selection order.
    QList<TPmxDrawItem *> Items() const;
    TPmxDrawItem *At(int aIndex) const { return fEntries[aIndex].item; }
    // Drops the items that were freed or are not in the container.
    void Prune(const TPmxContainer *aContainer);

private:
    struct Entry {
        TPmxDrawItem *item;
        qint64 testId;
    };
    void Reindex();

    QList<Entry> fEntries;
    QHash<const TPmxDrawItem *, qsizetype> fIndex;
};
