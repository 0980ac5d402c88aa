#pragma once
// One table-driven description of a catalogue enumeration: per value its
// stored code and its display text, the default that unknown codes and texts
// give, and whether a look-up takes the first or the last matching value.
// Every conversion routine of the lens-data enumerations runs on such a table.

#include "catalogue/types/vskset.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/lngdata_Vsk6.h"
#include "foundation/stringlist.h"

#include <QString>
#include <QStringList>

#include <span>

// Where a display text comes from: an item of the catalogue text table, or a
// fixed text, optionally followed by a fixed suffix. An empty source gives an
// empty text.
struct TVsk6EnumText {
    int Item = -1;
    const char16_t *Fixed = nullptr;
    const char16_t *Suffix = nullptr;

    QString Value() const;
};
constexpr TVsk6EnumText Vsk6Lng(TjxLanguageItems_Vsk6 aItem, const char16_t *aSuffix = nullptr) {
    return {static_cast<int>(aItem), nullptr, aSuffix};
}
constexpr TVsk6EnumText Vsk6Fixed(const char16_t *aText) { return {-1, aText, nullptr}; }

template <class E>
struct TVsk6EnumValue {
    E Value;
    int Code;
    TVsk6EnumText Text;
};

// Which value a look-up by code or text gives when several match.
enum class TVsk6EnumMatch { First, Last };

// What a routine does with a value outside the enumeration (reachable only by
// a cast): by default it answers the default value's code and the outside text.
enum class TVsk6EnumOutside { Answer, RaiseOnName, RaiseOnIndexAndName };

template <class E>
class TVsk6EnumTable {
public:
    // aValues lists every value once, in ordinal order. aRoutine is the stem of
    // the routine names that raise ("vsk6Farbe").
    constexpr TVsk6EnumTable(std::span<const TVsk6EnumValue<E>> aValues, E aDefault, TVsk6EnumMatch aMatch,
                             const char16_t *aRoutine, TVsk6EnumText aOutsideText = {},
                             TVsk6EnumOutside aOutside = TVsk6EnumOutside::Answer)
        : fValues(aValues), fDefault(aDefault), fMatch(aMatch), fRoutine(aRoutine), fOutsideText(aOutsideText),
          fOutside(aOutside) {}

    constexpr int Count() const { return static_cast<int>(fValues.size()); }
    constexpr E Default() const { return fDefault; }
    constexpr bool IsValue(E aTyp) const {
        return static_cast<int>(aTyp) >= 0 && static_cast<int>(aTyp) < Count();
    }
    constexpr const TVsk6EnumValue<E> &Entry(int aOrdinal) const { return fValues[aOrdinal]; }

    int IndexFromTyp(E aTyp) const {
        if (IsValue(aTyp)) return fValues[static_cast<int>(aTyp)].Code;
        if (fOutside == TVsk6EnumOutside::RaiseOnIndexAndName) RaiseOutside(u"IndexFromTyp");
        return fValues[static_cast<int>(fDefault)].Code;
    }
    E TypFromIndex(int aCode) const {
        return Find([aCode](const TVsk6EnumValue<E> &v) { return v.Code == aCode; });
    }
    QString NameFromTyp(E aTyp) const {
        if (IsValue(aTyp)) return fValues[static_cast<int>(aTyp)].Text.Value();
        if (fOutside != TVsk6EnumOutside::Answer) RaiseOutside(u"NameFromTyp");
        return fOutsideText.Value();
    }
    // Display texts compare with case folded for the letters A-Z only.
    E TypFromName(const QString &aName) const {
        return Find([&aName](const TVsk6EnumValue<E> &v) { return SameTextAscii(v.Text.Value(), aName); });
    }
    bool NameIsValid(const QString &aName) const {
        for (const TVsk6EnumValue<E> &v : fValues)
            if (SameTextAscii(v.Text.Value(), aName)) return true;
        return false;
    }

    // The display texts of the members, in ordinal order.
    template <int N>
    QStringList SetToArray(const TVskSet<E, N> &aSet) const {
        QStringList result;
        for (const TVsk6EnumValue<E> &v : fValues)
            if (aSet.Contains(v.Value)) result.append(v.Text.Value());
        return result;
    }
    template <int N>
    void SetToStrings(TStringList &aList, const TVskSet<E, N> &aSet) const {
        aList.Clear();
        aList.AddStrings(SetToArray(aSet));
    }

private:
    template <class Pred>
    E Find(Pred aMatches) const {
        E result = fDefault;
        for (const TVsk6EnumValue<E> &v : fValues) {
            if (!aMatches(v)) continue;
            result = v.Value;
            if (fMatch == TVsk6EnumMatch::First) break;
        }
        return result;
    }
    [[noreturn]] void RaiseOutside(const char16_t *aSuffix) const {
        RaiseCaseNotHandled(QString::fromUtf16(fRoutine) + QString::fromUtf16(aSuffix), QStringLiteral("aTyp"));
    }

    std::span<const TVsk6EnumValue<E>> fValues;
    E fDefault;
    TVsk6EnumMatch fMatch;
    const char16_t *fRoutine;
    TVsk6EnumText fOutsideText;
    TVsk6EnumOutside fOutside;
};

// Checks at compile time that a table lists its values in ordinal order.
template <class E, std::size_t N>
constexpr bool Vsk6EnumInOrdinalOrder(const TVsk6EnumValue<E> (&aValues)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(aValues[i].Value) != i) return false;
    return true;
}
