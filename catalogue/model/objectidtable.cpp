#include "catalogue/model/objectidtable.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

namespace {

// Ids that differ only in these low bits keep neighbouring slots.
constexpr int kRunBits = 3;
// The longest probe a slot's byte holds.
constexpr size_t kMaxProbe = 255;

quint64 Mix(quint64 x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

size_t TObjectIdTable::Home(qint64 aKey) const {
    const quint64 key = quint64(aKey);
    const quint64 run = key >> kRunBits;
    return size_t((Mix(run) << kRunBits) | (key - (run << kRunBits))) & (fCapacity - 1);
}

qsizetype TObjectIdTable::IndexOf(qint64 aKey) const {
    if (fCapacity == 0 || aKey == 0) return -1;
    const size_t mask = fCapacity - 1;
    const quint8 *probes = fProbe.get();
    const TEntry *slots = fSlots.get();
    // A free slot, or an entry nearer its home than this key would be, ends the search.
    for (size_t i = Home(aKey), probe = 1;; i = (i + 1) & mask, ++probe) {
        const size_t other = probes[i];
        if (other < probe) return -1;
        if (other == probe && slots[i].Key == aKey) return qsizetype(i);
    }
}

const TObjectIdTable::TEntry *TObjectIdTable::Find(qint64 aKey) const {
    const qsizetype i = IndexOf(aKey);
    return i < 0 ? nullptr : &fSlots[size_t(i)];
}

bool TObjectIdTable::TryPlace(TEntry &aEntry) {
    const size_t mask = fCapacity - 1;
    quint8 *probes = fProbe.get();
    TEntry *slots = fSlots.get();
    for (size_t i = Home(aEntry.Key), probe = 1;; i = (i + 1) & mask, ++probe) {
        if (probe > kMaxProbe) return false;
        const size_t other = probes[i];
        if (other == 0) {
            slots[i] = aEntry;
            probes[i] = quint8(probe);
            return true;
        }
        // The entry farther from its home takes the slot.
        if (other < probe) {
            std::swap(aEntry, slots[i]);
            probes[i] = quint8(probe);
            probe = other;
        }
    }
}

void TObjectIdTable::Place(TEntry aEntry) {
    while (!TryPlace(aEntry)) Rehash(fCapacity * 2);
}

void TObjectIdTable::Insert(qint64 aKey, TCustomVskxObject *aObject, const TClassInfo *aClass) {
    Q_ASSERT(aKey != 0 && aObject);
    if (const qsizetype i = IndexOf(aKey); i >= 0) {
        fSlots[size_t(i)] = TEntry{aKey, aObject, aClass};
        return;
    }
    InsertNew(aKey, aObject, aClass);
}

void TObjectIdTable::InsertNew(qint64 aKey, TCustomVskxObject *aObject, const TClassInfo *aClass) {
    Q_ASSERT(aKey != 0 && aObject && IndexOf(aKey) < 0);
    // At most three quarters of the slots are taken.
    if (size_t(fSize + 1) * 4 > fCapacity * 3) reserve(fSize + 1);
    Place(TEntry{aKey, aObject, aClass});
    ++fSize;
}

bool TObjectIdTable::Remove(qint64 aKey) {
    const qsizetype found = IndexOf(aKey);
    if (found < 0) return false;
    // The entries after it that are not at home move back by one.
    const size_t mask = fCapacity - 1;
    quint8 *probes = fProbe.get();
    TEntry *slots = fSlots.get();
    size_t i = size_t(found);
    for (size_t next = (i + 1) & mask; probes[next] > 1; next = (next + 1) & mask) {
        slots[i] = slots[next];
        probes[i] = quint8(probes[next] - 1);
        i = next;
    }
    // a free slot's entry is never read
    probes[i] = 0;
    if (--fSize == 0) clear();
    return true;
}

void TObjectIdTable::clear() {
    fSlots.reset();
    fProbe.reset();
    fCapacity = 0;
    fSize = 0;
}

void TObjectIdTable::reserve(qsizetype aCount) {
    // Twice the entries, at least 16 slots.
    const size_t wanted = std::bit_ceil(size_t(std::max<qsizetype>(aCount, 8)) * 2);
    if (wanted > fCapacity) Rehash(wanted);
}

void TObjectIdTable::Rehash(size_t aCapacity) {
    std::unique_ptr<TEntry[], TFree> oldSlots(std::move(fSlots));
    std::unique_ptr<quint8[], TFree> oldProbe(std::move(fProbe));
    const size_t oldCapacity = fCapacity;
    // A probe that grows too long in the new table doubles it once more.
    for (;; aCapacity *= 2) {
        fSlots.reset(static_cast<TEntry *>(std::calloc(aCapacity, sizeof(TEntry))));
        fProbe.reset(static_cast<quint8 *>(std::calloc(aCapacity, 1)));
        if (!fSlots || !fProbe) {
            fSlots = std::move(oldSlots);
            fProbe = std::move(oldProbe);
            fCapacity = oldCapacity;
            throw std::bad_alloc();
        }
        fCapacity = aCapacity;
        bool placed = true;
        for (size_t k = 0; k < oldCapacity && placed; ++k) {
            TEntry entry = oldSlots[k];
            if (oldProbe[k] != 0) placed = TryPlace(entry);
        }
        if (placed) return;
    }
}
