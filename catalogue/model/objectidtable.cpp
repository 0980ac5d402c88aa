#include "catalogue/model/objectidtable.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// Ids that differ only in these low bits keep neighbouring slots.
constexpr int kRunBits = 3;
// The longest probe a slot's byte holds.
constexpr size_t kMaxProbe = 255;
// Ids that at least go past the array before it gives way to a new run.
constexpr qsizetype kMinRunMisses = 16;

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

TObjectIdTable::TEntry TObjectIdTable::Find(qint64 aKey) const {
    if (aKey == 0 || aKey > fMaxKey) return TEntry{0, nullptr, nullptr};
    // An id in the array's range is nowhere else.
    if (const qsizetype r = RunIndex(aKey); r >= 0) {
        TCustomVskxObject *object = RunObject(size_t(r));
        return object ? TEntry{aKey, object, fClasses[RunClass(size_t(r))]} : TEntry{0, nullptr, nullptr};
    }
    const qsizetype i = IndexOf(aKey);
    return i < 0 ? TEntry{0, nullptr, nullptr} : fSlots[size_t(i)];
}

quint16 TObjectIdTable::ClassNumber(const TClassInfo *aClass) {
    if (fClasses[fLastClassNumber] == aClass) return fLastClassNumber;
    const auto it = std::find(fClasses.begin(), fClasses.end(), aClass);
    const size_t number = size_t(it - fClasses.begin());
    if (it == fClasses.end()) {
        if (number > std::numeric_limits<quint16>::max()) throw std::length_error("TObjectIdTable: classes");
        fClasses.push_back(aClass);
    }
    fLastClassNumber = quint16(number);
    return fLastClassNumber;
}

void TObjectIdTable::EnsurePages(size_t aLength) {
    const size_t pages = (aLength + kPageSize - 1) >> kPageBits;
    if (pages <= fPages.size()) return;
    fPages.reserve(std::max(pages, fPages.size() * 2));
    while (fPages.size() < pages) fPages.push_back(std::make_unique<TPage>());
}

void TObjectIdTable::ShrinkPages() {
    if (fRunSize == 0) {
        std::vector<std::unique_ptr<TPage>>().swap(fPages);
        return;
    }
    const size_t keep = (fRunLength >> kPageBits) + 1;
    while (fPages.size() > keep) fPages.pop_back();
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
    if (const qsizetype r = RunIndex(aKey); r >= 0 && RunObject(size_t(r))) {
        SetRunSlot(size_t(r), aObject, aClass);
        return;
    }
    if (const qsizetype i = IndexOf(aKey); i >= 0) {
        fSlots[size_t(i)] = TEntry{aKey, aObject, aClass};
        return;
    }
    InsertNew(aKey, aObject, aClass);
}

void TObjectIdTable::InsertNewElsewhere(qint64 aKey, TCustomVskxObject *aObject, const TClassInfo *aClass) {
    Q_ASSERT(aKey != 0 && aObject && !Find(aKey).Object);
    if (const qsizetype r = RunIndex(aKey); r >= 0) {
        SetRunSlot(size_t(r), aObject, aClass);
        ++fRunSize;
        fRunMisses = 0;
    } else if (ExtendsRun(aKey)) {
        const size_t slot = fRunLength == 0 ? 0 : size_t(quint64(aKey) - quint64(fRunFirst));
        // Room and class numbers first: nothing moves before the array can hold it.
        EnsurePages(slot + 1);
        ClassNumber(aClass);
        for (size_t passed = fRunLength; passed < slot; ++passed)
            if (const qsizetype i = IndexOf(RunKey(passed)); i >= 0) ClassNumber(fSlots[size_t(i)].Class);
        fRunMisses = 0;
        if (fRunLength == 0) fRunFirst = aKey;
        // The ids passed over join the array; those in the table move into it.
        while (fRunLength < slot) {
            const size_t passed = fRunLength++;
            RunObject(passed) = nullptr;
            const qint64 key = RunKey(passed);
            if (const qsizetype i = IndexOf(key); i >= 0) {
                const TEntry entry = fSlots[size_t(i)];
                SetRunSlot(passed, entry.Object, entry.Class);
                RemoveFromTable(key);
                ++fRunSize;
            }
        }
        ++fRunLength;
        SetRunSlot(slot, aObject, aClass);
        ++fRunSize;
    } else if (fRunMisses >= std::max(fRunSize, kMinRunMisses)) {
        // The array gives way to a new run once as many ids as it holds went
        // past it (ids handed out after a renumbering or a load): each entry
        // moves into the table at most once for every id that missed.
        MoveRunToTable();
        EnsurePages(1);
        ClassNumber(aClass);
        fRunFirst = aKey;
        fRunLength = 1;
        SetRunSlot(0, aObject, aClass);
        ++fRunSize;
    } else {
        // At most three quarters of the slots are taken.
        if (size_t(fTableSize + 1) * 4 > fCapacity * 3) ReserveTable(fTableSize + 1);
        Place(TEntry{aKey, aObject, aClass});
        ++fTableSize;
        ++fRunMisses;
    }
    fMaxKey = std::max(fMaxKey, aKey);
    ++fSize;
}

void TObjectIdTable::MoveRunToTable() {
    if (fRunSize > 0) {
        ReserveTable(fTableSize + fRunSize);
        qsizetype moved = 0;
        try {
            for (size_t i = 0; i < fRunLength; ++i)
                if (TCustomVskxObject *object = RunObject(i)) {
                    Place(TEntry{RunKey(i), object, fClasses[RunClass(i)]});
                    ++fTableSize;
                    ++moved;
                }
        } catch (...) {
            // Back as it was: each entry in the array only.
            for (size_t i = 0; i < fRunLength; ++i)
                if (RunObject(i) && moved-- > 0) RemoveFromTable(RunKey(i));
            throw;
        }
    }
    // The array's first page stays for the next run.
    fRunLength = 0;
    fRunSize = 0;
    if (fPages.size() > 1) fPages.resize(1);
    fRunMisses = 0;
}

bool TObjectIdTable::Remove(qint64 aKey) {
    if (aKey == 0) return false;
    if (const qsizetype r = RunIndex(aKey); r >= 0) {
        if (!RunObject(size_t(r))) return false;
        RunObject(size_t(r)) = nullptr;
        // Free slots at the end go, so that the array grows on from its last entry.
        while (fRunLength > 0 && !RunObject(fRunLength - 1)) --fRunLength;
        --fRunSize;
        ShrinkPages();
        if (--fSize == 0) clear();
        return true;
    }
    if (!RemoveFromTable(aKey)) return false;
    if (--fSize == 0) clear();
    return true;
}

bool TObjectIdTable::ExtendsRun(qint64 aKey) const {
    // Ids passed over at most: more would leave the array mostly free slots.
    constexpr quint64 kMaxGap = 16;
    if (fRunLength == 0) return true;
    const quint64 offset = quint64(aKey) - quint64(fRunFirst);
    const quint64 size = fRunLength;
    if (offset == size) return true;
    return offset > size && offset - size <= kMaxGap && (quint64(fRunSize) + 1) * 2 >= offset + 1;
}

bool TObjectIdTable::RemoveFromTable(qint64 aKey) {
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
    if (--fTableSize == 0) ClearTable();
    return true;
}

void TObjectIdTable::ClearTable() {
    fSlots.reset();
    fProbe.reset();
    fCapacity = 0;
    fTableSize = 0;
}

void TObjectIdTable::clear() {
    std::vector<std::unique_ptr<TPage>>().swap(fPages);
    fRunLength = 0;
    fRunFirst = 0;
    fRunSize = 0;
    fRunMisses = 0;
    fMaxKey = std::numeric_limits<qint64>::min();
    ClearTable();
    fSize = 0;
}

void TObjectIdTable::TrimMaxKey() {
    qint64 max = std::numeric_limits<qint64>::min();
    ForEach([&](const TEntry &aEntry) { max = std::max(max, aEntry.Key); });
    fMaxKey = max;
}

void TObjectIdTable::ReserveRun(qint64 aFirst, qsizetype aCount) {
    if (aCount <= 0) return;
    if (fRunLength == 0)
        EnsurePages(size_t(aCount));
    else if (aFirst == RunKey(fRunLength))
        EnsurePages(fRunLength + size_t(aCount));
}

void TObjectIdTable::ReserveTable(qsizetype aCount) {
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
