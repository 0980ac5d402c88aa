#pragma once
// Memory for objects of one size that a catalogue holds by the million (the
// price rows): taken from 2 MiB blocks whose pages are made in one step,
// freed slots of a block reused first. A block whose objects are all gone
// goes back to the system while another block has room (so one empty block
// at most is kept for the next objects). Thread-safe.
//
// Under AddressSanitizer objects come from the global allocator, so that the
// sanitizer sees each one, unless a test forces the pools on
// (SetObjectPoolsForced): then freed slots are poisoned, and a pooled class
// gives each object back to where it came from.

#include <cstddef>
#include <mutex>
#include <vector>

class TObjectPool {
public:
    // Slots of aObjectSize bytes, aligned to aAlignment (a power of two).
    explicit TObjectPool(size_t aObjectSize, size_t aAlignment = alignof(std::max_align_t));
    ~TObjectPool();
    TObjectPool(const TObjectPool &) = delete;
    TObjectPool &operator=(const TObjectPool &) = delete;

    // Raises std::bad_alloc when no memory is left.
    void *Allocate();
    // aCount slots into aSlots under one lock; raises std::bad_alloc, with
    // none taken, when no memory is left.
    void AllocateMany(void **aSlots, size_t aCount);
    void Free(void *aObject) noexcept;
    // Whether aObject lies in one of the pool's blocks.
    bool Owns(const void *aObject) const;
    // Objects allocated and not freed.
    size_t Live() const;
    size_t Blocks() const;

private:
    struct TBlock;
    void *AllocateLocked();
    void FreeLocked(void *aObject) noexcept;
    TBlock *NewBlock();
    TBlock *BlockOf(const void *aObject) const;
    // Puts the block first in the list of blocks with room.
    void Link(TBlock *aBlock);
    // Takes the block out of the list of blocks with room.
    void Unlink(TBlock *aBlock);
    void Release(TBlock *aBlock) noexcept;

    const size_t fSize;
    mutable std::mutex fMutex;
    std::vector<TBlock *> fBlocks;
    TBlock *fRoom = nullptr; // blocks with a free slot, most recent first
    size_t fLive = 0;
};

// Whether the pools are used even under AddressSanitizer (tests; the
// program-state reset turns it off).
void SetObjectPoolsForced(bool aForced);
bool ObjectPoolsForced();

// Hands memory the allocator keeps in its free lists back to the system
// (after a large catalogue was freed or a large import has ended).
void ReleaseFreedMemory();
// A catalogue of this many objects frees enough for that to pay.
inline constexpr int kReleaseFreedMemoryObjects = 10000;

#if defined(__SANITIZE_ADDRESS__)
#define VSK_OBJECT_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VSK_OBJECT_POOL_BYPASS 1
#endif
#endif
#ifndef VSK_OBJECT_POOL_BYPASS
#define VSK_OBJECT_POOL_BYPASS 0
#endif

// Class-wide new and delete through a pool for objects of exactly class T
// (a derived class of another size goes to the global allocator). NewMany
// takes the memory of aCount objects of exactly T at once, as operator new
// gives it (an object made in it with placement new is deleted as usual);
// FreeMany gives back slots left unused.
#define VSK_POOLED_NEW(T)                                                                                       \
public:                                                                                                         \
    static void *operator new(size_t aSize);                                                                   \
    static void operator delete(void *aObject, size_t aSize) noexcept;                                         \
    static void NewMany(void **aSlots, size_t aCount);                                                         \
    static void FreeMany(void **aSlots, size_t aCount) noexcept;

#define VSK_POOLED_NEW_IMPL(T)                                                                                  \
    static TObjectPool &T##Pool() {                                                                            \
        static TObjectPool *pool = new TObjectPool(sizeof(T), alignof(T)); /* outlives every static object */  \
        return *pool;                                                                                          \
    }                                                                                                          \
    void *T::operator new(size_t aSize) {                                                                      \
        if ((VSK_OBJECT_POOL_BYPASS && !ObjectPoolsForced()) || aSize != sizeof(T)) return ::operator new(aSize); \
        return T##Pool().Allocate();                                                                           \
    }                                                                                                          \
    void T::operator delete(void *aObject, size_t aSize) noexcept {                                            \
        if (!aObject) return;                                                                                  \
        if (aSize != sizeof(T) || (VSK_OBJECT_POOL_BYPASS && !T##Pool().Owns(aObject)))                        \
            ::operator delete(aObject);                                                                        \
        else                                                                                                   \
            T##Pool().Free(aObject);                                                                           \
    }                                                                                                          \
    void T::NewMany(void **aSlots, size_t aCount) {                                                            \
        if (!VSK_OBJECT_POOL_BYPASS || ObjectPoolsForced()) return T##Pool().AllocateMany(aSlots, aCount);     \
        size_t taken = 0;                                                                                      \
        try {                                                                                                  \
            for (; taken < aCount; ++taken) aSlots[taken] = ::operator new(sizeof(T));                         \
        } catch (...) {                                                                                        \
            while (taken > 0) ::operator delete(aSlots[--taken]);                                              \
            throw;                                                                                             \
        }                                                                                                      \
    }                                                                                                          \
    void T::FreeMany(void **aSlots, size_t aCount) noexcept {                                                  \
        for (size_t i = 0; i < aCount; ++i) T::operator delete(aSlots[i], sizeof(T));                          \
    }
