#pragma once
// Generic keyed arrays and sort helpers: a sparse two-dimensional array keyed
// by two integers with value arithmetic chosen by the value type, routines over
// arrays of numbers and texts, and a list of (text, value) pairs sorted by text.

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>

namespace jx_detail {
enum class TjxValueKind { Integer, Float, Int64, Unsupported };

template <class T>
constexpr TjxValueKind ValueKindOf() {
    if constexpr (std::is_same_v<T, qint32>)
        return TjxValueKind::Integer;
    else if constexpr (std::is_floating_point_v<T>)
        return TjxValueKind::Float;
    else if constexpr (std::is_same_v<T, qint64>)
        return TjxValueKind::Int64;
    else
        return TjxValueKind::Unsupported;
}

[[noreturn]] void RaiseUnsupportedType(const char *text);
[[noreturn]] void RaiseDivByZero();
// The divisor rounded half to even for integer division; raises for a divisor
// that rounds to 0 or is not a number. Divisors beyond the 64-bit range give
// fits = false (every quotient is then 0).
qint64 IntegerDivisor(double divisor, bool &fits);
qint64 DivInt64(qint64 value, qint64 divisor);
} // namespace jx_detail

template <class TDataValue>
class TjxArrayBase {
public:
    virtual ~TjxArrayBase() = default;

    virtual TDataValue ZeroValue() const {
        using namespace jx_detail;
        constexpr TjxValueKind kind = ValueKindOf<TDataValue>();
        if constexpr (kind == TjxValueKind::Unsupported)
            RaiseUnsupportedType("TjxArrayBase<TDataValue>.ZeroValue - Unsupported type");
        else
            return TDataValue(0);
    }

    // Integer kinds divide by the divisor rounded half to even, truncating.
    virtual TDataValue DivValues(const TDataValue &value, double divisor) const {
        using namespace jx_detail;
        constexpr TjxValueKind kind = ValueKindOf<TDataValue>();
        if constexpr (kind == TjxValueKind::Unsupported) {
            RaiseUnsupportedType("TjxArrayBase<TDataValue>.DivValues Unsupported type");
        } else if constexpr (kind == TjxValueKind::Float) {
            if (divisor == 0) RaiseDivByZero();
            return TDataValue(static_cast<long double>(value) / divisor);
        } else {
            bool fits = true;
            const qint64 d = IntegerDivisor(divisor, fits);
            if (!fits) return TDataValue(0);
            return TDataValue(DivInt64(value, d));
        }
    }

    virtual TDataValue DivValues(const TDataValue &value, qint32 divisor) const {
        using namespace jx_detail;
        constexpr TjxValueKind kind = ValueKindOf<TDataValue>();
        if constexpr (kind == TjxValueKind::Unsupported) {
            RaiseUnsupportedType("TjxArrayBase<TDataValue>.DivValues Unsupported type");
        } else {
            if (divisor == 0) RaiseDivByZero();
            if constexpr (kind == TjxValueKind::Float)
                return TDataValue(static_cast<long double>(value) / divisor);
            else
                return TDataValue(DivInt64(value, divisor));
        }
    }

    // Integer kinds wrap around on overflow.
    virtual TDataValue AddValue(const TDataValue &first, const TDataValue &second) const {
        using namespace jx_detail;
        constexpr TjxValueKind kind = ValueKindOf<TDataValue>();
        if constexpr (kind == TjxValueKind::Unsupported)
            RaiseUnsupportedType("TjxArrayBase<TDataValue>.AddValue - Unsupported type");
        else if constexpr (kind == TjxValueKind::Float)
            return TDataValue(static_cast<long double>(first) + second);
        else if constexpr (kind == TjxValueKind::Integer)
            return qint32(quint32(first) + quint32(second));
        else
            return qint64(quint64(first) + quint64(second));
    }

    virtual void Clear() = 0;
};

// Key of a cell of TjxArray.
struct TDim {
    qint32 DimX = 0;
    qint32 DimY = 0;

    constexpr TDim() = default;
    constexpr TDim(qint32 aDimX, qint32 aDimY) : DimX(aDimX), DimY(aDimY) {}
    static constexpr TDim Create(qint32 aDimX, qint32 aDimY) { return TDim(aDimX, aDimY); }
    friend constexpr bool operator==(const TDim &, const TDim &) = default;
};

inline size_t qHash(const TDim &key, size_t seed = 0) { return qHashMulti(seed, key.DimX, key.DimY); }

// Sparse array: only the cells that were set are stored; a cell never set reads
// as ZeroValue. Values that are objects are not owned.
template <class TIndexX, class TIndexY, class TDataValue>
class TjxArray : public TjxArrayBase<TDataValue> {
    static_assert(std::is_same_v<TIndexX, qint32> && std::is_same_v<TIndexY, qint32>,
                  "TjxArray is indexed by 32-bit integers");

public:
    TDataValue GetValue(TIndexX aIndexX, TIndexY aIndexY) const {
        const auto it = fArrayValues.constFind(TDim(aIndexX, aIndexY));
        return it == fArrayValues.constEnd() ? this->ZeroValue() : *it;
    }
    TDataValue Value(TIndexX aIndexX, TIndexY aIndexY) const { return GetValue(aIndexX, aIndexY); }
    void SetValue(TIndexX aIndexX, TIndexY aIndexY, const TDataValue &value) {
        fArrayValues.insert(TDim(aIndexX, aIndexY), value);
    }

    void AddValueToArray(TIndexX aIndexX, TIndexY aIndexY, const TDataValue &aValue) {
        SetValue(aIndexX, aIndexY, this->AddValue(GetValue(aIndexX, aIndexY), aValue));
    }

    // Sum over every pair (x, y) of the two index arrays, x outermost.
    TDataValue CalcSum(const QList<TIndexX> &aIndexX, const QList<TIndexY> &aIndexY) const {
        TDataValue result = this->ZeroValue();
        for (TIndexX x : aIndexX)
            for (TIndexY y : aIndexY) result = this->AddValue(result, GetValue(x, y));
        return result;
    }

    void Clear() override { fArrayValues.clear(); }

private:
    QHash<TDim, TDataValue> fArrayValues;
};

class TjxArrayProc {
public:
    // Ascending.
    static void SortDouble(QList<double> &values);
    // Ascending, folding only the ASCII letters (so 'ä' sorts after 'z').
    static void Sort(QStringList &values);
    // General format, 15 significant digits, decimal comma.
    static QStringList DoubleArrayToStrings(const QList<double> &values);
    static QString JoinStrings(const QStringList &items, const QString &aSeparator);
};

// Pairs of a text and a value, sorted by the texts (ASCII letters folded) in the
// chosen direction; descending until the direction is set.
template <class T>
class TjxStringValuePairList {
public:
    void AddPair(const QString &aString, const T &aValue) { fData.append({aString, aValue}); }

    void Sort() {
        if (FSortdirectionAscending)
            std::sort(fData.begin(), fData.end(),
                      [](const Pair &a, const Pair &b) { return CompareTextAscii(a.first, b.first) < 0; });
        else
            std::sort(fData.begin(), fData.end(),
                      [](const Pair &a, const Pair &b) { return CompareTextAscii(b.first, a.first) < 0; });
    }

    int Count() const { return int(fData.size()); }
    void Clear() { fData.clear(); }

    QString StringItem(int aIndex) const {
        CheckIndex(aIndex);
        return fData[aIndex].first;
    }
    void SetStringItem(int aIndex, const QString &value) {
        CheckIndex(aIndex);
        fData[aIndex].first = value;
    }
    T ValueItem(int aIndex) const {
        CheckIndex(aIndex);
        return fData[aIndex].second;
    }
    void SetValueItem(int aIndex, const T &value) {
        CheckIndex(aIndex);
        fData[aIndex].second = value;
    }

    bool SortdirectionAscending() const { return FSortdirectionAscending; }
    // A changed direction sorts at once.
    void SetSortdirectionAscending(bool value) {
        if (value == FSortdirectionAscending) return;
        FSortdirectionAscending = value;
        Sort();
    }

private:
    using Pair = std::pair<QString, T>;

    void CheckIndex(int aIndex) const {
        if (aIndex < 0 || aIndex >= Count())
            throw EArgumentOutOfRangeException(QStringLiteral("Argument außerhalb des Bereichs"));
    }

    QList<Pair> fData;
    bool FSortdirectionAscending = false;
};

class TjxStringIntegerPairList : public TjxStringValuePairList<qint32> {};
