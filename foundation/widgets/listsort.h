#pragma once
// Display order of the sorted owner-data list: the owner's rows ordered by the
// cells of one column. Text cells compare with ASCII-only letter folding, number
// cells (cdtInteger, cdtFloat) by their value; equal cells are ordered by their
// background colour, then by owner row. Without a sort column the rows keep
// their own order. The direction applies to the whole key.

#include "foundation/color.h"
#include "foundation/widgets/listconst.h"

#include <QString>

#include <functional>
#include <vector>

class TjxListSortOrder {
public:
    // Fetches the cell of the sort column in owner row aRow.
    using TFetch = std::function<void(int aRow, QString &aText, TjxListDataType &aKind, TColor &aColor)>;

    // The owner rows 0 .. aCount - 1 in display order; aFetch is asked once per
    // row, and only when aByColumn is true.
    static std::vector<int> Sorted(int aCount, bool aByColumn, bool aAscending, const TFetch &aFetch);

    // The value a number cell sorts by (decimal comma or point).
    static double NumberKey(const QString &aText);
};
