#include "catalogue/model/objectpool.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace {
constexpr size_t kBlockSize = size_t(2) << 20;

// aSize rounded up to a multiple of aAlignment.
size_t RoundUp(size_t aSize, size_t aAlignment) { return (aSize + aAlignment - 1) / aAlignment * aAlignment; }
} // namespace

TObjectPool::TObjectPool(size_t aObjectSize, size_t aAlignment)
    : fSize(RoundUp(std::max(aObjectSize, sizeof(TFreeSlot)), std::max(aAlignment, alignof(TFreeSlot)))) {}

void TObjectPool::StartBlock(void *aBlock) {
    fNext = static_cast<char *>(aBlock);
    fEnd = fNext + kBlockSize / fSize * fSize;
}

TObjectPool::~TObjectPool() { ReleaseBlocks(false); }

void TObjectPool::NewBlock() {
    fBlocks.reserve(fBlocks.size() + 1);
    // The pages are made in one call: far cheaper than a fault per page.
    void *block = mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    fBlocks.push_back(block);
    StartBlock(block);
}

void *TObjectPool::Allocate() {
    std::lock_guard lock(fMutex);
    void *object;
    if (fFree) {
        object = fFree;
        fFree = fFree->Next;
    } else {
        if (fNext == fEnd) NewBlock();
        object = fNext;
        fNext += fSize;
    }
    ++fLive;
    return object;
}

void TObjectPool::Free(void *aObject) noexcept {
    std::lock_guard lock(fMutex);
    auto *slot = static_cast<TFreeSlot *>(aObject);
    slot->Next = fFree;
    fFree = slot;
    if (--fLive == 0) ReleaseBlocks(true);
}

void TObjectPool::ReleaseBlocks(bool aKeepOne) noexcept {
    const size_t keep = aKeepOne && !fBlocks.empty() ? 1 : 0;
    for (size_t i = keep; i < fBlocks.size(); ++i) munmap(fBlocks[i], kBlockSize);
    fBlocks.resize(keep);
    fFree = nullptr;
    if (keep)
        StartBlock(fBlocks[0]);
    else
        fNext = fEnd = nullptr;
}

size_t TObjectPool::Live() const {
    std::lock_guard lock(fMutex);
    return fLive;
}

size_t TObjectPool::Blocks() const {
    std::lock_guard lock(fMutex);
    return fBlocks.size();
}
