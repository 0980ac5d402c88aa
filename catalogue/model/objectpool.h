#pragma once
// Memory for objects of one size that a catalogue holds by the million (the
// price rows): taken from 2 MiB blocks whose pages are made in one step,
// freed slots reused first, every block but one given back when the last
// object goes. Thread-safe. Under AddressSanitizer each object comes from the
// global allocator, so that the sanitizer sees it.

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
    void Free(void *aObject) noexcept;
    // Objects allocated and not freed.
    size_t Live() const;
    size_t Blocks() const;

private:
    void NewBlock();
    // Hands out aBlock's slots from its start.
    void StartBlock(void *aBlock);
    void ReleaseBlocks(bool aKeepOne) noexcept;

    struct TFreeSlot {
        TFreeSlot *Next;
    };
    const size_t fSize;
    mutable std::mutex fMutex;
    std::vector<void *> fBlocks;
    TFreeSlot *fFree = nullptr;
    char *fNext = nullptr;
    char *fEnd = nullptr;
    size_t fLive = 0;
};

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
// (a derived class of another size goes to the global allocator).
#define VSK_POOLED_NEW(T)                                                                                       \
public:                                                                                                         \
    static void *operator new(size_t aSize);                                                                   \
    static void operator delete(void *aObject, size_t aSize) noexcept;

#define VSK_POOLED_NEW_IMPL(T)                                                                                  \
    static TObjectPool &T##Pool() {                                                                            \
        static TObjectPool *pool = new TObjectPool(sizeof(T), alignof(T)); /* outlives every static object */              \
        return *pool;                                                                                          \
    }                                                                                                          \
    void *T::operator new(size_t aSize) {                                                                      \
        if (VSK_OBJECT_POOL_BYPASS || aSize != sizeof(T)) return ::operator new(aSize);                        \
        return T##Pool().Allocate();                                                                           \
    }                                                                                                          \
    void T::operator delete(void *aObject, size_t aSize) noexcept {                                            \
        if (!aObject) return;                                                                                  \
        if (VSK_OBJECT_POOL_BYPASS || aSize != sizeof(T))                                                      \
            ::operator delete(aObject);                                                                        \
        else                                                                                                   \
            T##Pool().Free(aObject);                                                                           \
    }
