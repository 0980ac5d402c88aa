#include "catalogue/model/objectidtable.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

namespace {

// A probe longer than this in the id-valued placement grows the table or
// switches it to the mixing hash.
constexpr size_t kLongProbe = 64;
// A table this small may grow past eight slots per entry to part runs of ids.
constexpr size_t kSmallTable = 4096;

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
    return size_t(fMixed ? Mix(key) : key) & (fCapacity - 1);
}

size_t TObjectIdTable::Distance(size_t aSlot) const { return (aSlot - Home(fSlots[aSlot].Key)) & (fCapacity - 1); }

qsizetype TObjectIdTable::IndexOf(qint64 aKey) const {
    if (fCapacity == 0 || aKey == 0) return -1;
    const size_t mask = fCapacity - 1;
    // An entry nearer its home than this key would be to it ends the search.
    for (size_t i = Home(aKey), d = 0;; i = (i + 1) & mask, ++d) {
        const TEntry &e = fSlots[i];
        if (e.Key == 0) return -1;
        if (e.Key == aKey) return qsizetype(i);
        if (Distance(i) < d) return -1;
    }
}

const TObjectIdTable::TEntry *TObjectIdTable::Find(qint64 aKey) const {
    const qsizetype i = IndexOf(aKey);
    return i < 0 ? nullptr : &fSlots[size_t(i)];
}

size_t TObjectIdTable::Place(TEntry aEntry) {
    const size_t mask = fCapacity - 1;
    size_t longest = 0;
    for (size_t i = Home(aEntry.Key), d = 0;; i = (i + 1) & mask, ++d) {
        longest = std::max(longest, d);
        if (fSlots[i].Key == 0) {
            fSlots[i] = aEntry;
            return longest;
        }
        // The entry farther from its home takes the slot.
        const size_t other = Distance(i);
        if (other < d) {
            std::swap(aEntry, fSlots[i]);
            d = other;
        }
    }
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
    const size_t probe = Place(TEntry{aKey, aObject, aClass});
    ++fSize;
    if (probe > kLongProbe && !fMixed) {
        // Runs of ids that meet modulo the capacity part again in a larger
        // table; past eight slots per entry (and 4,096 slots) the ids are
        // mixed instead.
        if (fCapacity < std::max(size_t(fSize) * 8, kSmallTable)) {
            Rehash(fCapacity * 2);
        } else {
            fMixed = true;
            Rehash(fCapacity);
        }
    }
}

bool TObjectIdTable::Remove(qint64 aKey) {
    const qsizetype found = IndexOf(aKey);
    if (found < 0) return false;
    // The entries after it that are not at home move back by one.
    const size_t mask = fCapacity - 1;
    size_t i = size_t(found);
    for (size_t next = (i + 1) & mask; fSlots[next].Key != 0 && Distance(next) > 0; next = (next + 1) & mask) {
        fSlots[i] = fSlots[next];
        i = next;
    }
    fSlots[i] = TEntry{0, nullptr, nullptr};
    if (--fSize == 0) clear();
    return true;
}

void TObjectIdTable::clear() {
    fSlots.reset();
    fCapacity = 0;
    fSize = 0;
    fMixed = false;
}

void TObjectIdTable::reserve(qsizetype aCount) {
    // Twice the entries, at least 16 slots.
    const size_t wanted = std::bit_ceil(size_t(std::max<qsizetype>(aCount, 8)) * 2);
    if (wanted > fCapacity) Rehash(wanted);
}

void TObjectIdTable::Rehash(size_t aCapacity) {
    auto *slots = static_cast<TEntry *>(std::calloc(aCapacity, sizeof(TEntry)));
    if (!slots) throw std::bad_alloc();
    std::unique_ptr<TEntry[], TFree> old(slots);
    old.swap(fSlots);
    const size_t oldCapacity = fCapacity;
    fCapacity = aCapacity;
    for (size_t k = 0; k < oldCapacity; ++k)
        if (old[k].Key != 0) Place(old[k]);
}
