#include "catalogue/model/objectpool.h"

#include "foundation/programstate.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if VSK_OBJECT_POOL_BYPASS
#include <sanitizer/asan_interface.h>
#define VSK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VSK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VSK_POISON(p, n) ((void)(p), (void)(n))
#define VSK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
// Blocks are aligned to their size, so an object finds its block's header.
constexpr size_t kBlockSize = size_t(2) << 20;

// aSize rounded up to a multiple of aAlignment.
size_t RoundUp(size_t aSize, size_t aAlignment) { return (aSize + aAlignment - 1) / aAlignment * aAlignment; }

std::atomic<bool> gForced{false};
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { gForced = false; });

struct TFreeSlot {
    TFreeSlot *Next;
};
} // namespace

void SetObjectPoolsForced(bool aForced) { gForced = aForced; }
bool ObjectPoolsForced() { return gForced; }

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The header at the start of each block; its slots follow.
struct TObjectPool::TBlock {
    TFreeSlot *Free = nullptr; // freed slots of this block
    char *Next = nullptr;      // slots never handed out: Next up to End
    char *End = nullptr;
    size_t Live = 0;
    TBlock *RoomPrev = nullptr;
    TBlock *RoomNext = nullptr;
    bool InRoom = false;

    bool Full() const { return !Free && Next == End; }
};

TObjectPool::TObjectPool(size_t aObjectSize, size_t aAlignment)
    : fSize(RoundUp(std::max(aObjectSize, sizeof(TFreeSlot)), std::max(aAlignment, alignof(TFreeSlot)))) {}

TObjectPool::~TObjectPool() {
    while (!fBlocks.empty()) Release(fBlocks.back());
}

TObjectPool::TBlock *TObjectPool::NewBlock() {
    fBlocks.reserve(fBlocks.size() + 1);
    // Twice the size mapped, the aligned block kept.
    void *mapped = mmap(nullptr, 2 * kBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kBlockSize - 1) & ~(std::uintptr_t(kBlockSize) - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + 2 * kBlockSize - (aligned + kBlockSize))
        munmap(reinterpret_cast<void *>(aligned + kBlockSize), tail);
    char *base = reinterpret_cast<char *>(aligned);
#ifdef MADV_HUGEPAGE
    // One huge page where the system offers them for the asking.
    madvise(base, kBlockSize, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    // The pages are made in one call: far cheaper than a fault per page.
    madvise(base, kBlockSize, MADV_POPULATE_WRITE);
#endif
    auto *block = new (base) TBlock;
    block->Next = base + RoundUp(sizeof(TBlock), fSize);
    block->End = block->Next + (kBlockSize - size_t(block->Next - base)) / fSize * fSize;
    VSK_POISON(block->Next, size_t(block->End - block->Next));
    fBlocks.push_back(block);
    Link(block);
    return block;
}

TObjectPool::TBlock *TObjectPool::BlockOf(const void *aObject) const {
    return reinterpret_cast<TBlock *>(reinterpret_cast<std::uintptr_t>(aObject) & ~(std::uintptr_t(kBlockSize) - 1));
}

void TObjectPool::Link(TBlock *aBlock) {
    aBlock->InRoom = true;
    aBlock->RoomNext = fRoom;
    if (fRoom) fRoom->RoomPrev = aBlock;
    fRoom = aBlock;
}

void TObjectPool::Unlink(TBlock *aBlock) {
    if (aBlock->RoomPrev)
        aBlock->RoomPrev->RoomNext = aBlock->RoomNext;
    else
        fRoom = aBlock->RoomNext;
    if (aBlock->RoomNext) aBlock->RoomNext->RoomPrev = aBlock->RoomPrev;
    aBlock->RoomPrev = aBlock->RoomNext = nullptr;
    aBlock->InRoom = false;
}

void TObjectPool::Release(TBlock *aBlock) noexcept {
    if (aBlock->InRoom) Unlink(aBlock);
    fBlocks.erase(std::find(fBlocks.begin(), fBlocks.end(), aBlock));
    VSK_UNPOISON(aBlock, kBlockSize);
    munmap(aBlock, kBlockSize);
}

void *TObjectPool::Allocate() {
    std::lock_guard lock(fMutex);
    return AllocateLocked();
}

void TObjectPool::AllocateMany(void **aSlots, size_t aCount) {
    std::lock_guard lock(fMutex);
    size_t taken = 0;
    try {
        for (; taken < aCount; ++taken) aSlots[taken] = AllocateLocked();
    } catch (...) {
        while (taken > 0) FreeLocked(aSlots[--taken]);
        throw;
    }
}

void *TObjectPool::AllocateLocked() {
    TBlock *block = fRoom ? fRoom : NewBlock();
    void *object;
    if (block->Free) {
        object = block->Free;
        VSK_UNPOISON(object, fSize);
        block->Free = block->Free->Next;
    } else {
        object = block->Next;
        VSK_UNPOISON(object, fSize);
        block->Next += fSize;
    }
    ++block->Live;
    ++fLive;
    if (block->Full()) Unlink(block);
    return object;
}

void TObjectPool::Free(void *aObject) noexcept {
    std::lock_guard lock(fMutex);
    FreeLocked(aObject);
}

void TObjectPool::FreeLocked(void *aObject) noexcept {
    TBlock *block = BlockOf(aObject);
    auto *slot = static_cast<TFreeSlot *>(aObject);
    slot->Next = block->Free;
    block->Free = slot;
    VSK_POISON(reinterpret_cast<char *>(slot) + sizeof(TFreeSlot), fSize - sizeof(TFreeSlot));
    --fLive;
    // Every object of the block is gone: its pages go back to the system,
    // unless it is the only block with room (then it is kept, so that
    // allocating and freeing at the edge of a block maps nothing).
    const bool otherRoom = fRoom && (fRoom != block || block->RoomNext);
    if (--block->Live == 0 && otherRoom) {
        Release(block);
        return;
    }
    if (!block->InRoom) Link(block);
}

bool TObjectPool::Owns(const void *aObject) const {
    std::lock_guard lock(fMutex);
    return std::find(fBlocks.begin(), fBlocks.end(), BlockOf(aObject)) != fBlocks.end();
}

size_t TObjectPool::Live() const {
    std::lock_guard lock(fMutex);
    return fLive;
}

size_t TObjectPool::Blocks() const {
    std::lock_guard lock(fMutex);
    return fBlocks.size();
}
