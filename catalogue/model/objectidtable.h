#pragma once
// The id -> object side of the object dictionary, keyed by object id (never
// 0). Ids handed out one after the other go into a plain array indexed by
// their distance from the first of them: a new id just after the array's
// last slot extends it, an id inside its range takes its slot, so a
// catalogue built or imported in one go needs no hashing at all. The array
// keeps no ids (a slot's id is its place) and numbers the classes, so a slot
// takes ten bytes; it grows by pages, so it never moves or doubles. Every
// other id goes into an open-addressed table; once as many ids as the array
// holds went there, the array's entries move into the table too and the next
// id starts a new array. An id in the array's range is never in the table:
// ids the array grows over move from the table into it.
//
// The table: ids come in runs (a saved file carries interleaved runs of
// them), so eight consecutive ids keep neighbouring slots, sharing cache
// lines, while each group of eight picks its place by a mixing hash: runs,
// ids that meet modulo the table size and ids that can be anything all spread
// evenly, so each operation takes a few probes whatever the pattern. Entries far from their
// slot take the place of those nearer theirs (robin hood), so a search ends
// early and removal moves the following entries back instead of leaving
// markers. A byte per slot keeps each entry's distance from its slot (0:
// free), so a probe reads the small byte array and compares a key only where
// the distance matches.

#include <QtGlobal>

#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

class TClassInfo;
class TCustomVskxObject;

class TObjectIdTable {
public:
    struct TEntry {
        qint64 Key;
        TCustomVskxObject *Object;
        const TClassInfo *Class;
    };

    // The entry of the key; an entry without object when there is none.
    TEntry Find(qint64 aKey) const;
    // Inserts the entry or replaces the one with its key.
    void Insert(qint64 aKey, TCustomVskxObject *aObject, const TClassInfo *aClass);
    // Inserts an entry whose key is not in the table.
    void InsertNew(qint64 aKey, TCustomVskxObject *aObject, const TClassInfo *aClass) {
        Q_ASSERT(aKey != 0 && aObject);
        // Most often the id after the array's last slot, on a page it has, of the class met last.
        if (fRunLength > 0 && aKey == RunKey(fRunLength) && (fRunLength >> kPageBits) < fPages.size() &&
            fClasses[fLastClassNumber] == aClass) {
            RunClass(fRunLength) = fLastClassNumber;
            RunObject(fRunLength) = aObject;
            ++fRunLength;
            ++fRunSize;
            fRunMisses = 0;
            if (aKey > fMaxKey) fMaxKey = aKey;
            ++fSize;
            return;
        }
        InsertNewElsewhere(aKey, aObject, aClass);
    }
    // False when the key is not in the table.
    bool Remove(qint64 aKey);
    qsizetype size() const { return fSize; }
    // At least every key in the table: a larger key is not in it.
    qint64 MaxKey() const { return fMaxKey; }
    // MaxKey becomes the largest key held (after many keys went, as a renumbering leaves it).
    void TrimMaxKey();
    bool isEmpty() const { return fSize == 0; }
    void clear();
    // Room for the ids aFirst, aFirst + 1, ... (aCount of them) when they
    // will extend the array.
    void ReserveRun(qint64 aFirst, qsizetype aCount);
    // Every entry, in no particular order.
    template <class F> void ForEach(F aVisit) const {
        for (size_t i = 0; i < fRunLength; ++i)
            if (TCustomVskxObject *object = RunObject(i))
                aVisit(TEntry{RunKey(i), object, fClasses[RunClass(i)]});
        const quint8 *probes = fProbe.get();
        const TEntry *slots = fSlots.get();
        for (size_t i = 0; i < fCapacity; ++i)
            if (probes[i] != 0) aVisit(slots[i]);
    }

private:
    void InsertNewElsewhere(qint64 aKey, TCustomVskxObject *aObject, const TClassInfo *aClass);
    // The array's pages: 1024 slots each, the object (nullptr: free) and the class's number.
    static constexpr int kPageBits = 10;
    static constexpr size_t kPageSize = size_t(1) << kPageBits;
    struct TPage {
        TCustomVskxObject *Object[kPageSize];
        quint16 Class[kPageSize];
    };
    TCustomVskxObject *&RunObject(size_t aSlot) const { return fPages[aSlot >> kPageBits]->Object[aSlot & (kPageSize - 1)]; }
    quint16 &RunClass(size_t aSlot) const { return fPages[aSlot >> kPageBits]->Class[aSlot & (kPageSize - 1)]; }
    qint64 RunKey(size_t aSlot) const { return qint64(quint64(fRunFirst) + aSlot); }
    // The array slot of the key (or where it would be), or -1 outside the array's range.
    qsizetype RunIndex(qint64 aKey) const {
        const quint64 offset = quint64(aKey) - quint64(fRunFirst);
        return offset < quint64(fRunLength) ? qsizetype(offset) : -1;
    }
    // Stores the entry in an array slot below fRunLength.
    void SetRunSlot(size_t aSlot, TCustomVskxObject *aObject, const TClassInfo *aClass) {
        RunClass(aSlot) = ClassNumber(aClass);
        RunObject(aSlot) = aObject;
    }
    // The number of the class in fClasses, added when new.
    quint16 ClassNumber(const TClassInfo *aClass);
    // Pages for aLength slots (new slots free); raises, with nothing changed, when memory runs out.
    void EnsurePages(size_t aLength);
    // Frees the pages past the one after the array's last slot (all of them for an empty array).
    void ShrinkPages();
    // True when the key may extend the array: the id after its last slot, or
    // a few ids further while at least half of its slots stay taken (a new
    // object's parts register before the object itself).
    bool ExtendsRun(qint64 aKey) const;
    // Moves the array's entries into the table and empties the array.
    void MoveRunToTable();
    // Removes the key from the table only; false when it is not there.
    bool RemoveFromTable(qint64 aKey);
    size_t Home(qint64 aKey) const;
    // Puts the entry into a table with room; false when a probe would grow
    // too long, with aEntry then holding the entry still to be placed.
    bool TryPlace(TEntry &aEntry);
    // Puts the entry into a table with room, growing it when a probe grows too long.
    void Place(TEntry aEntry);
    // The table slot of the key, or -1.
    qsizetype IndexOf(qint64 aKey) const;
    // Room for aCount entries in the table without growing.
    void ReserveTable(qsizetype aCount);
    void ClearTable();
    // Moves the entries into aCapacity slots or more.
    void Rehash(size_t aCapacity);

    struct TFree {
        void operator()(void *p) const { std::free(p); }
    };
    // The ids fRunFirst, fRunFirst + 1, ... up to fRunLength slots.
    std::vector<std::unique_ptr<TPage>> fPages;
    size_t fRunLength = 0;
    qint64 fRunFirst = 0;
    qsizetype fRunSize = 0; // entries in the array
    // The classes of the array's entries by number.
    std::vector<const TClassInfo *> fClasses{nullptr};
    quint16 fLastClassNumber = 0;
    qsizetype fRunMisses = 0; // ids that went into the table since the array last grew
    // At least every key in the array and the table (the largest since clear()).
    qint64 fMaxKey = std::numeric_limits<qint64>::min();
    std::unique_ptr<TEntry[], TFree> fSlots;
    // Per slot: 1 + the entry's distance from its home slot; 0: free.
    std::unique_ptr<quint8[], TFree> fProbe;
    size_t fCapacity = 0; // a power of two, or 0
    qsizetype fTableSize = 0; // entries in the table
    qsizetype fSize = 0;      // all entries
};
