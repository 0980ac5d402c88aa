/*
 * Works out an order for list rows without moving them: entry p of the result is the row that
 * belongs at position p. Without a sort column this is the plain or reversed row sequence.
 * Otherwise the fetch function is called once for each row, the keys are sorted and the row
 * numbers are read back from them.
 */
#include "foundation/listsort.h"

#include "foundation/convert.h"

#include <algorithm>
#include <numeric>

namespace {
struct SortKey {
    QString Text;
    double Number = 0;
    qint64 Color = 0;
    int Row = 0;
    bool IsNumber = false;
};

// Numbers before texts; then value or text, then colour.
int CompareKeys(const SortKey &a, const SortKey &b) {
    if (a.IsNumber != b.IsNumber) return a.IsNumber ? -1 : 1;
    if (a.IsNumber) {
        if (a.Number != b.Number) return a.Number < b.Number ? -1 : 1;
    } else if (const int c = CompareTextAscii(a.Text, b.Text)) {
        return c;
    }
    if (a.Color != b.Color) return a.Color < b.Color ? -1 : 1;
    return 0;
}
} // namespace

double TjxListSortOrder::NumberKey(const QString &aText) { return SafeStrToFloat(aText); }

std::vector<int> TjxListSortOrder::Sorted(int aCount, bool aByColumn, bool aAscending, const TFetch &aFetch) {
    // A negative count is treated as 0 and gives an empty order.
    std::vector<int> order(size_t(std::max(aCount, 0)));
    std::iota(order.begin(), order.end(), 0);
    if (!aByColumn || !aFetch) {
        if (!aAscending) std::reverse(order.begin(), order.end());
        return order;
    }
    std::vector<SortKey> keys(order.size());
    for (int r = 0; r < aCount; ++r) {
        SortKey &key = keys[size_t(r)];
        TjxListDataType kind = cdtString;
        TColor color = 0;
        aFetch(r, key.Text, kind, color);
        key.Row = r;
        key.Color = color;
        if (kind == cdtInteger || kind == cdtFloat) {
            key.IsNumber = true;
            key.Number = NumberKey(key.Text);
            key.Text.clear();
        }
    }
    if (aAscending)
        std::sort(keys.begin(), keys.end(), [](const SortKey &a, const SortKey &b) {
            const int c = CompareKeys(a, b);
            return c != 0 ? c < 0 : a.Row < b.Row;
        });
    else
        std::sort(keys.begin(), keys.end(), [](const SortKey &a, const SortKey &b) {
            const int c = CompareKeys(a, b);
            // Only the key comparison is turned round. Rows with equal keys stay in ascending row
            // order, which std::sort alone does not promise: the keys B, A, B give the rows 0, 2,
            // 1.
            return c != 0 ? c > 0 : a.Row < b.Row;
        });
    for (size_t p = 0; p < keys.size(); ++p) order[p] = keys[p].Row;
    return order;
}
