#pragma once
// A record holding one value of an enumeration: it converts to and from the
// value and clears to its default.

template <class E, E Default>
struct TVskEnumRecord {
    E fValue = Default;

    constexpr TVskEnumRecord() = default;
    constexpr TVskEnumRecord(E aValue) : fValue(aValue) {}
    constexpr operator E() const { return fValue; }

    static constexpr E DefaultValue() { return Default; }
    constexpr void Clear() { fValue = Default; }
};
