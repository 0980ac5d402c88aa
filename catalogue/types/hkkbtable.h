#pragma once
// Read access to the rows of the work-position tables.

#include <vector>

// A field of a row, or aOutside for an index outside the table.
template <class Row, class T>
T HkkbRowField(const std::vector<Row> &aRows, int aIndex, T Row::*aField, T aOutside = T()) {
    return aIndex >= 0 && aIndex < static_cast<int>(aRows.size()) ? aRows[aIndex].*aField : aOutside;
}
