#pragma once
// The id -> object side of the object dictionary: an open-addressed table
// keyed by object id (never 0). Ids are handed out one after the other, so
// the table first places an id at the slot of its own value: a run of new
// ids fills neighbouring slots and finds its slot without probing. Ids that
// pile up on each other grow the table once a probe grows long, and switch
// it to a mixing hash when that would make it too sparse (ids read from a
// file can be anything). Entries far from their slot take the place of those
// nearer theirs (robin hood), so a search ends early and removal moves the
// following entries back instead of leaving markers.

#include <QtGlobal>

#include <cstdlib>
#include <memory>

class TClassInfo;
class TCustomVskxObject;

class TObjectIdTable {
public:
    struct TEntry {
        qint64 Key; // 0: free
        TCustomVskxObject *Object;
        const TClassInfo *Class;
    };

    const TEntry *Find(qint64 aKey) const;
    // Inserts the entry or replaces the one with its key.
    void Insert(qint64 aKey, TCustomVskxObject *aObject, const TClassInfo *aClass);
    // Inserts an entry whose key is not in the table.
    void InsertNew(qint64 aKey, TCustomVskxObject *aObject, const TClassInfo *aClass);
    // False when the key is not in the table.
    bool Remove(qint64 aKey);
    qsizetype size() const { return fSize; }
    bool isEmpty() const { return fSize == 0; }
    void clear();
    // Room for aCount entries without growing.
    void reserve(qsizetype aCount);
    // Every entry, in no particular order.
    template <class F> void ForEach(F aVisit) const {
        for (size_t i = 0; i < fCapacity; ++i)
            if (fSlots[i].Key != 0) aVisit(fSlots[i]);
    }

private:
    size_t Home(qint64 aKey) const;
    // How far the entry in aSlot lies from its home slot.
    size_t Distance(size_t aSlot) const;
    // Puts the entry into a table with room; answers the longest probe.
    size_t Place(TEntry aEntry);
    // The slot of the key, or -1.
    qsizetype IndexOf(qint64 aKey) const;
    void Rehash(size_t aCapacity);

    struct TFree {
        void operator()(TEntry *p) const { std::free(p); }
    };
    // Zeroed memory from calloc: a large table costs pages only where entries land.
    std::unique_ptr<TEntry[], TFree> fSlots;
    size_t fCapacity = 0; // a power of two, or 0
    qsizetype fSize = 0;
    bool fMixed = false;
};
