#pragma once
// Value types that name the eight positions of a drawing item and the parts of
// a calculated position, with their stored codes and display texts.

#include <QString>
#include <QtGlobal>

#include <array>
#include <initializer_list>

class TStringList;

// One of the eight positions of an item. The ordinal order is the order in
// which the engine goes through all sides.
enum TPmxPositionAnchorSideEnum : quint8 {
    stLeft,
    stTop,
    stRight,
    stBottom,
    stHorizontalCenterBetweenLeftRight,
    stVerticalCenterBetweenTopBottom,
    stWidth,
    stHeight,
};
constexpr int kPmxSideCount = 8;
constexpr std::array<TPmxPositionAnchorSideEnum, kPmxSideCount> kPmxAllSides = {
    stLeft, stTop, stRight, stBottom, stHorizontalCenterBetweenLeftRight, stVerticalCenterBetweenTopBottom,
    stWidth, stHeight};

// A set of sides, one bit per ordinal.
class TPmxPositionAnchorSideEnumSet {
public:
    constexpr TPmxPositionAnchorSideEnumSet() = default;
    constexpr TPmxPositionAnchorSideEnumSet(std::initializer_list<TPmxPositionAnchorSideEnum> sides) {
        for (auto s : sides) fBits = static_cast<quint8>(fBits | Bit(s));
    }
    static constexpr TPmxPositionAnchorSideEnumSet FromBits(quint8 bits) {
        TPmxPositionAnchorSideEnumSet s;
        s.fBits = bits;
        return s;
    }
    constexpr quint8 Bits() const { return fBits; }
    constexpr bool Contains(TPmxPositionAnchorSideEnum side) const { return (fBits & Bit(side)) != 0; }
    constexpr bool IsEmpty() const { return fBits == 0; }
    constexpr void Include(TPmxPositionAnchorSideEnum side) { fBits = static_cast<quint8>(fBits | Bit(side)); }
    constexpr void Exclude(TPmxPositionAnchorSideEnum side) { fBits = static_cast<quint8>(fBits & ~Bit(side)); }
    constexpr void Clear() { fBits = 0; }
    friend constexpr bool operator==(TPmxPositionAnchorSideEnumSet a, TPmxPositionAnchorSideEnumSet b) {
        return a.fBits == b.fBits;
    }

private:
    static constexpr quint8 Bit(TPmxPositionAnchorSideEnum s) { return static_cast<quint8>(1u << (s & 7)); }
    quint8 fBits = 0;
};

constexpr TPmxPositionAnchorSideEnumSet kPmxHorizontalSides{stLeft, stRight, stHorizontalCenterBetweenLeftRight,
                                                            stWidth};
constexpr TPmxPositionAnchorSideEnumSet kPmxVerticalSides{stTop, stBottom, stVerticalCenterBetweenTopBottom,
                                                          stHeight};

struct TPmxPositionAnchorSideEnumHelper {
    TPmxPositionAnchorSideEnum Value = stLeft;

    static int IntegerFromType(TPmxPositionAnchorSideEnum aValue);
    // Unknown codes give stLeft.
    static TPmxPositionAnchorSideEnum TypeFromInteger(int aValue);
    static QString LngStringFromType(TPmxPositionAnchorSideEnum aValue);
    // Exact comparison (case and blanks count); unknown texts give stLeft.
    static TPmxPositionAnchorSideEnum TypeFromLngString(const QString &aValue);
    // Clears the list and adds the display texts of the sides in the set.
    static void LngStringsToList(TPmxPositionAnchorSideEnumSet aSet, TStringList &aList);
    static bool IsOppositSide(TPmxPositionAnchorSideEnum aSide, TPmxPositionAnchorSideEnum aOther);
    static TPmxPositionAnchorSideEnum OppositSide(TPmxPositionAnchorSideEnum aSourceSide);
    static bool IsHorizontal(TPmxPositionAnchorSideEnum aSide) { return kPmxHorizontalSides.Contains(aSide); }
    static bool IsVertical(TPmxPositionAnchorSideEnum aSide) { return kPmxVerticalSides.Contains(aSide); }
    static bool IsSameSide(TPmxPositionAnchorSideEnum a, TPmxPositionAnchorSideEnum b) { return a == b; }

    int AsInteger() const { return IntegerFromType(Value); }
    void FromInteger(int aValue) { Value = TypeFromInteger(aValue); }
    QString AsLngString() const { return LngStringFromType(Value); }
    void FromLngString(const QString &aValue) { Value = TypeFromLngString(aValue); }
    TPmxPositionAnchorSideEnum Opposit() const { return OppositSide(Value); }
    bool IsHorizontal() const { return IsHorizontal(Value); }
    bool IsVertical() const { return IsVertical(Value); }
    bool IsSameSide(TPmxPositionAnchorSideEnum aOther) const { return Value == aOther; }
};

struct TPmxPositionAnchorSideEnumSetHelper {
    // True when the set equals one of the sets exactly.
    static bool IsOneOf(TPmxPositionAnchorSideEnumSet aSet,
                        std::initializer_list<TPmxPositionAnchorSideEnumSet> aSets);
};

// Sign of a term.
enum TPmxPositionArithmeticEnum : quint8 { ctPlus, ctMinus };

struct TPmxPositionArithmeticEnumHelper {
    TPmxPositionArithmeticEnum Value = ctPlus;

    static int IntegerFromType(TPmxPositionArithmeticEnum aValue);
    static TPmxPositionArithmeticEnum TypeFromInteger(int aValue) { return aValue == 1 ? ctMinus : ctPlus; }
    int AsInteger() const { return IntegerFromType(Value); }
    void FromInteger(int aValue) { Value = TypeFromInteger(aValue); }
    void Swap();
};

// Kind of a term: a fixed value, a variable, or a side of another item.
enum TPmxPositionSourceTypeEnum : quint8 { vsValue, vsVariable, vsDrawitem };

struct TPmxPositionSourceTypeEnumHelper {
    TPmxPositionSourceTypeEnum Value = vsValue;

    static int IntegerFromType(TPmxPositionSourceTypeEnum aValue);
    static TPmxPositionSourceTypeEnum TypeFromInteger(int aValue);
    int AsInteger() const { return IntegerFromType(Value); }
    void FromInteger(int aValue) { Value = TypeFromInteger(aValue); }
};

// The eight values of one item, indexed by side.
struct TPmxPositionAnchorSideData {
    std::array<double, kPmxSideCount> Values{};
    // True when a value is not >= 0 (NaN counts as negative).
    bool HasNegativValue() const;
};

// The anchor marks of one item as the container draws them.
struct TPmxAnchorHilight {
    TPmxPositionAnchorSideEnumSet VisibleSideOriginInner;
    TPmxPositionAnchorSideEnumSet VisibleSideOriginOuter;
    TPmxPositionAnchorSideEnumSet VisibleSideDestinationInner;
    TPmxPositionAnchorSideEnumSet VisibleSideDestinationOuter;
    bool IsMinorColor = false;
    bool IsRoot = false;

    void Clear() { *this = TPmxAnchorHilight(); }
    bool ContainsSideOriginInner(TPmxPositionAnchorSideEnum aSide) const {
        return VisibleSideOriginInner.Contains(aSide);
    }
    bool ContainsSideOriginOuter(TPmxPositionAnchorSideEnum aSide) const {
        return VisibleSideOriginOuter.Contains(aSide);
    }
    bool ContainsSideDestinationInner(TPmxPositionAnchorSideEnum aSide) const {
        return VisibleSideDestinationInner.Contains(aSide);
    }
    bool ContainsSideDestinationOuter(TPmxPositionAnchorSideEnum aSide) const {
        return VisibleSideDestinationOuter.Contains(aSide);
    }
    bool ContainsSideOriginInnerOrOuter(TPmxPositionAnchorSideEnum aSide) const {
        return ContainsSideOriginInner(aSide) || ContainsSideOriginOuter(aSide);
    }
    bool ContainsSideDestinationInnerOrOuter(TPmxPositionAnchorSideEnum aSide) const {
        return ContainsSideDestinationInner(aSide) || ContainsSideDestinationOuter(aSide);
    }
};

// The position engine's same-value test: |a - b| <= max(min(|a|, |b|) * 1e-12,
// 1e-12). Its zero test is TightZero (foundation/convert.h).
bool PmxSameValue(double a, double b);
