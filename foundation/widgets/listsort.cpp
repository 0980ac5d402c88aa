/*
 * Turns the cells of one column into a list of owner row numbers. Sorted reads each row once into
 * a compact key, number texts going through NumberKey, and then picks one of three routes: plain
 * or reversed row order without a sort column, SortedNumbers when no text cell turned up, or a
 * sort with CompareKeys otherwise. Owner row numbers settle ties in both sorted routes, so the
 * result is fully determined although std::sort is not stable.
 */
#include "foundation/widgets/listsort.h"

#include "foundation/convert.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {
// Text cells leave Number at 0 and keep their string outside the key, found through Row, so that
// sorting swaps small records and no strings.
struct SortKey {
    double Number = 0;
    qint64 Color = 0;
    int Row = 0;
    bool IsNumber = false;
};

// Plain decimal numbers of at most 15 digits ("-12,50", "3.25", "1000"): the
// value is exact, as the general conversion gives it, at a fraction of its
// cost. Anything else is left to the general conversion.
bool QuickNumber(QStringView text, double &value) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (n > 0 && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'))) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    quint64 mantissa = 0;
    int digits = 0;
    int fraction = 0;
    bool separator = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Leading zeros count as digits too. Up to 15 digits the mantissa stays below 2^53, so
            // a double holds it exactly, and fraction cannot pass the last index of kPow10.
            if (++digits > 15) return false;
            mantissa = mantissa * 10 + (c - u'0');
            fraction += separator;
        } else if ((c == u',' || c == u'.') && !separator) {
            separator = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    // "-12,50" arrives here as mantissa 1250 with fraction 2: 1250 / 100 gives 12.5, then the sign
    // is applied. A single division of two exact values rounds at most once.
    value = double(mantissa) / kPow10[fraction];
    if (negative) value = -value;
    return true;
}

// Numbers before texts; then value or text, then colour.
int CompareKeys(const SortKey &a, const SortKey &b, const std::vector<QString> &texts) {
    if (a.IsNumber != b.IsNumber) return a.IsNumber ? -1 : 1;
    if (a.IsNumber) {
        if (a.Number != b.Number) return a.Number < b.Number ? -1 : 1;
    } else if (const int c = CompareTextAscii(texts[size_t(a.Row)], texts[size_t(b.Row)])) {
        return c;
    }
    if (a.Color != b.Color) return a.Color < b.Color ? -1 : 1;
    return 0;
}
// A column of numbers only: (value, colour, row) packed into a pair that
// compares as a whole; the row is stored so that ties keep the owner's order
// in both directions.
std::vector<int> SortedNumbers(const std::vector<SortKey> &keys, bool ascending) {
    std::vector<std::pair<double, quint64>> packed(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        // Flipping the top bit makes unsigned comparison follow signed 32-bit order: -1 becomes
        // 0x7FFFFFFF and 0 becomes 0x80000000, so -1 still sorts first.
        const quint64 color = quint64(quint32(keys[i].Color) ^ 0x80000000u) << 32;
        // Descending order uses std::greater, which would also reverse ties. Storing the
        // complement prevents that: rows 2 and 5 become 2147483645 and 2147483642, and row 2 still
        // comes first.
        const quint64 row = ascending ? quint64(keys[i].Row) : quint64(0x7FFFFFFF - keys[i].Row);
        packed[i] = {keys[i].Number, color | row};
    }
    if (ascending)
        std::sort(packed.begin(), packed.end());
    else
        std::sort(packed.begin(), packed.end(), std::greater<>());
    std::vector<int> order(keys.size());
    for (size_t p = 0; p < packed.size(); ++p) {
        const int row = int(packed[p].second & 0xFFFFFFFFu);
        order[p] = ascending ? row : 0x7FFFFFFF - row;
    }
    return order;
}
} // namespace

double TjxListSortOrder::NumberKey(const QString &aText) {
    double value = 0;
    return QuickNumber(aText, value) ? value : SafeStrToFloat(aText);
}

std::vector<int> TjxListSortOrder::Sorted(int aCount, bool aByColumn, bool aAscending, const TFetch &aFetch) {
    const size_t count = size_t(std::max(aCount, 0));
    if (!aByColumn || !aFetch) {
        std::vector<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        if (!aAscending) std::reverse(order.begin(), order.end());
        return order;
    }
    std::vector<SortKey> keys(count);
    // Texts by row, made only when a text cell turns up.
    std::vector<QString> texts;
    QString text;
    for (int r = 0; r < aCount; ++r) {
        SortKey &key = keys[size_t(r)];
        TjxListDataType kind = cdtString;
        TColor color = 0;
        text.clear();
        aFetch(r, text, kind, color);
        key.Row = r;
        key.Color = color;
        if (kind == cdtInteger || kind == cdtFloat) {
            key.IsNumber = true;
            key.Number = NumberKey(text);
        } else {
            // The vector is indexed by owner row, so it needs its full size at once. Being empty
            // after the loop thus proves that no text cell was met.
            if (texts.empty()) texts.resize(count);
            texts[size_t(r)] = std::move(text);
        }
    }
    if (texts.empty()) return SortedNumbers(keys, aAscending);
    if (aAscending)
        std::sort(keys.begin(), keys.end(), [&texts](const SortKey &a, const SortKey &b) {
            const int c = CompareKeys(a, b, texts);
            // The row decides only when the keys are equal, and it compares the same way in the
            // descending branch, where just the sign test on c is turned round.
            return c != 0 ? c < 0 : a.Row < b.Row;
        });
    else
        std::sort(keys.begin(), keys.end(), [&texts](const SortKey &a, const SortKey &b) {
            const int c = CompareKeys(a, b, texts);
            return c != 0 ? c > 0 : a.Row < b.Row;
        });
    std::vector<int> order(count);
    for (size_t p = 0; p < count; ++p) order[p] = keys[p].Row;
    return order;
}
