#pragma once
// A program-wide service that model code reaches through an interface (the
// notifier, the desktop): the installed one (a test, a scope), else the
// default one (the program's, set once at start-up), else a fallback that
// works without either.

#include <utility>

template <class T>
class TjxService {
public:
    explicit TjxService(T &aFallback) : fFallback(aFallback) {}
    T &Current() const { return fInstalled ? *fInstalled : fDefault ? *fDefault : fFallback; }
    // Each returns the one it replaces (nullptr: none); the caller keeps ownership.
    T *SetDefault(T *aService) { return std::exchange(fDefault, aService); }
    T *Install(T *aService) { return std::exchange(fInstalled, aService); }

private:
    T &fFallback;
    T *fDefault = nullptr;
    T *fInstalled = nullptr;
};

// Installs a service through its setter for the lifetime of the scope.
template <class T, T *(*Install)(T *)>
class TjxServiceScope {
public:
    explicit TjxServiceScope(T &aService) : fPrevious(Install(&aService)) {}
    ~TjxServiceScope() { Install(fPrevious); }
    TjxServiceScope(const TjxServiceScope &) = delete;
    TjxServiceScope &operator=(const TjxServiceScope &) = delete;

private:
    T *fPrevious;
};
