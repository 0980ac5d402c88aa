#pragma once
// A set of the values 0..N-1 of an enumeration (or of small integers), one bit
// per ordinal. Sets of up to 64 members also convert to and from their bits,
// the form in which they are stored.

#include <QList>
#include <QtGlobal>

#include <array>
#include <initializer_list>

template <class E, int N>
class TVskSet {
    static_assert(N > 0, "a set needs at least one member");
    static constexpr int kWords = (N + 63) / 64;

public:
    using value_type = E;
    static constexpr int Size = N;

    constexpr TVskSet() = default;
    constexpr TVskSet(std::initializer_list<E> values) {
        for (E v : values) Include(v);
    }
    static constexpr TVskSet All() {
        TVskSet s;
        for (int i = 0; i < N; ++i) s.IncludeOrd(i);
        return s;
    }
    static constexpr TVskSet FromBits(quint64 bits)
        requires(N <= 64)
    {
        TVskSet s;
        s.fWords[0] = N == 64 ? bits : bits & ((quint64(1) << N) - 1);
        return s;
    }
    constexpr quint64 Bits() const
        requires(N <= 64)
    {
        return fWords[0];
    }

    // Values outside 0..N-1 are never members; including them does nothing.
    constexpr bool Contains(E v) const {
        const int i = static_cast<int>(v);
        return i >= 0 && i < N && ((fWords[i / 64] >> (i % 64)) & 1u) != 0;
    }
    constexpr void Include(E v) { IncludeOrd(static_cast<int>(v)); }
    constexpr void Exclude(E v) {
        const int i = static_cast<int>(v);
        if (i >= 0 && i < N) fWords[i / 64] &= ~(quint64(1) << (i % 64));
    }
    constexpr void Clear() { fWords = {}; }
    constexpr bool IsEmpty() const {
        for (quint64 w : fWords)
            if (w) return false;
        return true;
    }
    constexpr int Count() const {
        int n = 0;
        for (int i = 0; i < N; ++i) n += Contains(static_cast<E>(i)) ? 1 : 0;
        return n;
    }
    // The members in ordinal order.
    QList<E> Members() const {
        QList<E> result;
        for (int i = 0; i < N; ++i)
            if (Contains(static_cast<E>(i))) result.append(static_cast<E>(i));
        return result;
    }

    friend constexpr TVskSet operator+(TVskSet a, const TVskSet &b) {
        for (int i = 0; i < kWords; ++i) a.fWords[i] |= b.fWords[i];
        return a;
    }
    friend constexpr TVskSet operator-(TVskSet a, const TVskSet &b) {
        for (int i = 0; i < kWords; ++i) a.fWords[i] &= ~b.fWords[i];
        return a;
    }
    friend constexpr TVskSet operator*(TVskSet a, const TVskSet &b) {
        for (int i = 0; i < kWords; ++i) a.fWords[i] &= b.fWords[i];
        return a;
    }
    friend constexpr bool operator==(const TVskSet &a, const TVskSet &b) = default;

private:
    constexpr void IncludeOrd(int i) {
        if (i >= 0 && i < N) fWords[i / 64] |= quint64(1) << (i % 64);
    }
    std::array<quint64, kWords> fWords{};
};
