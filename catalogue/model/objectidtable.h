#pragma once
// The id -> object side of the object dictionary: an open-addressed table
// keyed by object id (never 0). Ids come in runs (handed out one after the
// other, and a saved file carries interleaved runs of them), so eight
// consecutive ids keep neighbouring slots, sharing cache lines, while each
// group of eight picks its place by a mixing hash: runs, ids that meet modulo
// the table size and ids that can be anything all spread evenly, so each
// operation takes a few probes whatever the pattern. Entries far from their
// slot take the place of those nearer theirs (robin hood), so a search ends
// early and removal moves the following entries back instead of leaving
// markers. A byte per slot keeps each entry's distance from its slot (0:
// free), so a probe reads the small byte array and compares a key only where
// the distance matches.

#include <QtGlobal>

#include <cstdlib>
#include <memory>

class TClassInfo;
class TCustomVskxObject;

class TObjectIdTable {
public:
    struct TEntry {
        qint64 Key;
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
        const quint8 *probes = fProbe.get();
        const TEntry *slots = fSlots.get();
        for (size_t i = 0; i < fCapacity; ++i)
            if (probes[i] != 0) aVisit(slots[i]);
    }

private:
    size_t Home(qint64 aKey) const;
    // Puts the entry into a table with room; false when a probe would grow
    // too long, with aEntry then holding the entry still to be placed.
    bool TryPlace(TEntry &aEntry);
    // Puts the entry into a table with room, growing it when a probe grows too long.
    void Place(TEntry aEntry);
    // The slot of the key, or -1.
    qsizetype IndexOf(qint64 aKey) const;
    // Moves the entries into aCapacity slots or more.
    void Rehash(size_t aCapacity);

    struct TFree {
        void operator()(void *p) const { std::free(p); }
    };
    std::unique_ptr<TEntry[], TFree> fSlots;
    // Per slot: 1 + the entry's distance from its home slot; 0: free.
    std::unique_ptr<quint8[], TFree> fProbe;
    size_t fCapacity = 0; // a power of two, or 0
    qsizetype fSize = 0;
};
