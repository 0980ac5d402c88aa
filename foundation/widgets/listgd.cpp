/*
 * Keeps a sorted view over an owner-data list by holding two inverse permutations, display
 * position to owner row and back. Resort rebuilds both from the header's sort column and
 * direction, and the overrides translate a position through them before calling the base class, so
 * the owner sees its own row numbers. Resort itself reads through the unmapped base methods, and
 * fResortInProgress keeps it from being entered again.
 */
#include "foundation/widgets/listgd.h"

#include "foundation/convert.h"
#include "foundation/widgets/listsort.h"

TjxListGd::TjxListGd(QWidget *aOwner) : TjxListCustom(aOwner) {}

int TjxListGd::DisplayToDataRow(int aPosition) const {
    return aPosition >= 0 && size_t(aPosition) < fSortedRowFromLocalRowList.size()
               ? fSortedRowFromLocalRowList[size_t(aPosition)]
               : aPosition;
}

int TjxListGd::DataToDisplayRow(int aRow) const {
    return aRow >= 0 && size_t(aRow) < fLocalRowFromSortedRowList.size() ? fLocalRowFromSortedRowList[size_t(aRow)]
                                                                         : aRow;
}

bool TjxListGd::GetSelected(int aRow) { return TjxListCustom::GetSelected(DisplayToDataRow(aRow)); }

void TjxListGd::SetSelected(int aRow, bool Value) { TjxListCustom::SetSelected(DisplayToDataRow(aRow), Value); }

bool TjxListGd::GetChecked(int aCol, int aRow) { return TjxListCustom::GetChecked(aCol, DisplayToDataRow(aRow)); }

void TjxListGd::SetChecked(int aCol, int aRow, bool Value) {
    TjxListCustom::SetChecked(aCol, DisplayToDataRow(aRow), Value);
}

int TjxListGd::GetItemindex() { return fResortInProgress ? -1 : DisplayToDataRow(GetLocalItemIndex()); }

void TjxListGd::SetItemindex(int Value) { SetLocalItemIndex(DataToDisplayRow(Value)); }

int TjxListGd::GetItemCount() {
    const int count = TjxListCustom::GetItemCount();
    // A changed row count is noticed here and rebuilds the order. The flag test stops a count
    // query made during Resort from starting another one.
    if (!fResortInProgress && size_t(count) != fSortedRowFromLocalRowList.size()) Resort();
    return count;
}

void TjxListGd::GetItemData(QString &aDataString, TjxListDataType &aDataType, int aCol, int aRow) {
    TjxListCustom::GetItemData(aDataString, aDataType, aCol, DisplayToDataRow(aRow));
    if (aDataType != cdtDate || aDataString.isEmpty()) return;
    // For example A12312024235959 becomes 20241231235959: characters 5 to 8 hold the year, 1 to 4
    // month and day, 9 to 14 the time.
    QString compact = aDataString;
    // "A" + month and day + year + time: dates that sort by month and day first.
    if (compact.startsWith(QLatin1Char('A'))) compact = compact.mid(5, 4) + compact.mid(1, 4) + compact.mid(9, 6);
    aDataString = CompactDateTimeToDisplayStr(compact, DatumFormat(), DatumZeitFormat());
}

void TjxListGd::GetItemBgColor(TColor &aColor, int aCol, int aRow) {
    TjxListCustom::GetItemBgColor(aColor, aCol, DisplayToDataRow(aRow));
}

void TjxListGd::SortColChanged() {
    if (fResortInProgress) return;
    // The current item is read as an owner row before the order changes and set again afterwards,
    // so the same row stays current at its new position.
    const int current = GetItemindex();
    Resort();
    SetItemindex(current);
}

void TjxListGd::Resort() {
    if (fResortInProgress) return;
    // The destructor clears the flag on an exception too; otherwise later calls would return early
    // and the order would stay frozen.
    struct Guard {
        bool &flag;
        explicit Guard(bool &f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(fResortInProgress);
    const int count = TjxListCustom::GetItemCount();
    const int sortIndex = GetSortIndex();
    // Sort index 0 means unsorted, so index 1 stands for data column 0.
    const int column = sortIndex - 1;
    const bool ascending = Header().SortCols().SortType(sortIndex) == lhup;
    std::vector<int> order = TjxListSortOrder::Sorted(
        count, sortIndex != 0 && Header().SortEnabled(), ascending,
        [&](int aRow, QString &aText, TjxListDataType &aKind, TColor &aColor) {
            TjxListCustom::GetItemData(aText, aKind, column, aRow);
            aColor = 0;
            TjxListCustom::GetItemBgColor(aColor, column, aRow);
        });
    // Inverts the order: {2, 0, 1} gives {1, 2, 0}, because owner row 2 is shown first, row 0
    // second and row 1 third.
    fLocalRowFromSortedRowList.assign(order.size(), 0);
    for (size_t p = 0; p < order.size(); ++p) fLocalRowFromSortedRowList[size_t(order[p])] = int(p);
    fSortedRowFromLocalRowList = std::move(order);
    NoteResorted();
    InvalidateRows();
}

void TjxListGd::SetLastHeaderRowVisible(bool value) {
    Header().SetLastRowVisible(value);
    LayoutScrollbars();
    InvalidateRows();
}

void TjxListGd::SethighlightText(const QString &value) {
    SetHighlightTextValue(value);
    ClearTruncateCache();
    InvalidateRows();
}

void TjxListGd::SetItemSelected(int aIndex, bool value) {
    SetLocalSelected(aIndex, value);
    InvalidateRows();
}

void TjxListGd::SetItemChecked(int aCol, int aIndex, bool value) {
    SetLocalChecked(aCol, aIndex, value);
    InvalidateRows();
}
