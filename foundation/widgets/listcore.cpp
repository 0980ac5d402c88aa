/*
 * Holds the state and behaviour of a list whose texts, and optionally its row count, selection and
 * check marks, come from the owner through callbacks. Mouse and key input ends in
 * SetLocalItemIndex, which clamps the current row and scrolls to it through SetTopRow; the scroll
 * bar's position is what decides the first row shown. The current row and the selection are
 * separate: a mouse drag only records a range, which RowMarked shows inverted and ApplyMouseRange
 * writes into the selection on release. Sizes, fonts, columns and the row count all feed the
 * scroll bar limits, so a change to one of them has to run the scroll bar methods again.
 */
#include "foundation/widgets/listcore.h"

#include "foundation/convert.h"

namespace {
// Holds back the selection-count notification while a bulk operation runs.
class SelCountHold {
public:
    // The old value is kept rather than assuming true, so a hold inside another one leaves the
    // outer hold in force.
    explicit SelCountHold(bool &flag) : fFlag(flag), fOld(flag) { fFlag = false; }
    ~SelCountHold() { fFlag = fOld; }
    SelCountHold(const SelCountHold &) = delete;
    SelCountHold &operator=(const SelCountHold &) = delete;

private:
    bool &fFlag;
    bool fOld;
};

// The limits may come in either order, since a drag can run upwards. With both at -1 no real row
// lies between them, which is how an absent range is written.
bool Between(int r, int a, int b) { return std::min(a, b) <= r && r <= std::max(a, b); }
} // namespace

TjxListCore::TjxListCore(TjxListHeaderLayout *aHeader) : fHeader(aHeader) {
    if (!fHeader) {
        fOwnHeader = std::make_unique<TjxListHeaderLayout>();
        fHeader = fOwnHeader.get();
    }
    // The callbacks capture this list, and assigning them replaces those set before, so a header
    // passed in serves one list at a time. It must also outlive the list, because the destructor
    // still writes to it.
    fHeader->OnColSizePosChanged = [this] { UpdateColumns(); };
    fHeader->OnSortColChanged = [this] { SortColChanged(); };
    SetVScrollbar();
}

TjxListCore::~TjxListCore() {
    fHeader->OnColSizePosChanged = nullptr;
    fHeader->OnSortColChanged = nullptr;
}

// ---------------------------------------------------------------- owner protocol

int TjxListCore::GetItemCount() {
    // The columns are created on the first request for the count, since the owner sets its
    // callbacks after construction. CreateColnames sets ColnamesCreated before it calls out, so a
    // nested request does not start it again.
    if (!ColnamesCreated && OnGetColNames) {
        CreateColnames();
        if (fHeader->SortIndex() < 1) fHeader->SetSortIndex(1);
    }
    if (OnGetItemCount) {
        int count = 0;
        OnGetItemCount(count);
        count = std::max(count, 0);
        // SetItemCount comes back here through SetVScrollbar. It has stored the new count by then,
        // so the comparison finds no difference and the recursion ends, provided the owner reports
        // the same number again.
        if (count != fItemCount) SetItemCount(count);
        return count;
    }
    return fItemCount;
}

void TjxListCore::SetItemCount(int Value) {
    fItemCount = std::max(Value, 0);
    const int visible = VisibleRowCount();
    // Moves the top row up when the list has shrunk below it: with 100 items, 10 visible rows and
    // top row 95, row 91 is requested. With 3 items the request is -6, which SetTopRow raises to
    // the bar's minimum. This comes before SetVScrollbar, because a bar that gets hidden there
    // keeps its old position.
    if (fItemCount - visible < TopRow() + 1) SetTopRow(fItemCount - visible + 1);
    SetVScrollbar();
    LayoutScrollbars();
}

void TjxListCore::GetItemData(QString &aDataString, TjxListDataType &aDataType, int aCol, int aRow) {
    if (OnGetItemData) OnGetItemData(aDataString, aDataType, aCol, aRow);
}

void TjxListCore::GetItemBgColor(TColor &aColor, int aCol, int aRow) {
    if (OnGetItemBgColor) OnGetItemBgColor(aColor, aCol, aRow);
}

// ---------------------------------------------------------------- columns

void TjxListCore::CreateColnames() {
    if (OnGetColNames) {
        fHeader->ClearAllColumns();
        ColnamesCreated = true;
        // Data indexes start at 1 and the first empty caption ends the list, so the owner must
        // name its columns without a gap; a column to be left out keeps its caption and is hidden
        // with SetColVisible. FMaxRows, when positive, limits the number of columns here.
        for (int dataIndex = 1;; ++dataIndex) {
            QString caption;
            int width = 50;
            Qt::Alignment align = Qt::AlignLeft;
            OnGetColNames(dataIndex, caption, width, align);
            if (!caption.isEmpty() && ColVisible(dataIndex))
                fHeader->addColumndirect(caption, dataIndex, dataIndex, 0, width, align, false);
            if (caption.isEmpty() || dataIndex >= 1000 || (FMaxRows > 0 && dataIndex >= FMaxRows)) break;
        }
        InvalidateRows();
    }
    LayoutScrollbars();
    RefreshColnames();
}

void TjxListCore::addColumndirect(const QString &ColumnText, int DataIndex, int acol, int aRow, int width,
                                  Qt::Alignment align, bool aDoInvalidate) {
    fHeader->addColumndirect(ColumnText, DataIndex, acol, aRow, width, align, aDoInvalidate);
    if (aDoInvalidate) InvalidateRows();
}

void TjxListCore::RefreshColnames() {
    if (OnGetColNames) {
        const int count = ColCount();
        for (int dataIndex = 1; dataIndex <= count; ++dataIndex) {
            QString caption;
            int width = 50;
            Qt::Alignment align = Qt::AlignLeft;
            // Width and alignment are asked for but dropped; the header receives just the caption,
            // so the column widths in use are kept.
            OnGetColNames(dataIndex, caption, width, align);
            fHeader->SetColumName(dataIndex, caption);
        }
    }
    fHeader->Invalidate();
    LayoutScrollbars();
}

namespace {
bool ReadFlag(const std::vector<bool> &flags, int index, bool unset) {
    return index >= 0 && size_t(index) < flags.size() ? flags[size_t(index)] : unset;
}

void WriteFlag(std::vector<bool> &flags, int index, bool value, bool unset) {
    if (index < 0) return;
    // Growing fills the gap with the default: hiding index 3 in an empty vector stores true, true,
    // true, false, and the lower indexes still read as before.
    if (size_t(index) >= flags.size()) flags.resize(size_t(index) + 1, unset);
    flags[size_t(index)] = value;
}
} // namespace

// Visibility goes by data index, which starts at 1, while the checkable flag is looked up by a
// column number starting at 0. Columns never set are visible and show their data, but are not
// checkable.
bool TjxListCore::ColVisible(int DataIndex) const { return ReadFlag(fColVisible, DataIndex, true); }
void TjxListCore::SetColVisible(int DataIndex, bool value) { WriteFlag(fColVisible, DataIndex, value, true); }
bool TjxListCore::ColShowData(int aCol) const { return ReadFlag(fColShowData, aCol, true); }
void TjxListCore::SetColShowData(int aCol, bool value) { WriteFlag(fColShowData, aCol, value, true); }
bool TjxListCore::ColCheckable(int aCol) const { return aCol >= 0 && ReadFlag(fColCheckable, aCol, false); }
void TjxListCore::SetColCheckable(int aCol, bool value) { WriteFlag(fColCheckable, aCol, value, false); }

void TjxListCore::SetIniHeaderData(const QString &text) {
    // The columns must exist before the saved layout is applied; created later, CreateColnames
    // would clear the header and lose it.
    if (!ColnamesCreated) CreateColnames();
    fHeader->SetINIstring(text);
    LayoutScrollbars();
    InvalidateRows();
}

QString TjxListCore::DatumFormatOhneJahr() const {
    QString format = FDatumFormat;
    // Removing every y turns "dd.mm.yyyy" into "dd.mm.", and the TrimChar calls deal with the
    // separator left over.
    format.remove(QLatin1Char('y'), Qt::CaseInsensitive);
    return TrimChar(TrimChar(format, QLatin1Char('.')), QLatin1Char(':'));
}

void TjxListCore::UpdateColumns() {
    // LayoutScrollbars goes first because it decides whether the horizontal bar is visible, and
    // SetHScrollbar does nothing for a hidden one.
    LayoutScrollbars();
    SetVScrollbar();
    SetHScrollbar();
    InvalidateRows();
    DoColSizePosChanged();
}

void TjxListCore::DoColSizePosChanged() {
    if (OnColSizePosChanged) OnColSizePosChanged();
}

void TjxListCore::SortColChanged() { Resort(); }

int TjxListCore::GetSortIndex() { return fHeader->SortIndex(); }

// The header's change notification usually resorts already; a second sort of
// the same order is left out.
void TjxListCore::SetSortIndex(int Value) {
    if (Value == fHeader->SortIndex()) return;
    const int resorts = fResortCount;
    fHeader->SetSortIndex(Value);
    if (resorts == fResortCount) Resort();
}

void TjxListCore::SetSortType(TLhSortType Value) {
    // The same comparison as in SetSortIndex: a count that has not moved after the header call
    // means that the notification did not resort, so it is done here.
    const int resorts = fResortCount;
    fHeader->SortCols().SetSortType(GetSortIndex(), Value);
    if (resorts == fResortCount) Resort();
}

void TjxListCore::SetVisibleHeader(bool Value) {
    FVisibleHeader = Value;
    fHeader->SetVisible(Value);
    LayoutScrollbars();
    RepaintAll();
}

// ---------------------------------------------------------------- rows

int TjxListCore::GetLocalItemIndex() { return std::min(fLocalItemIndex, GetItemCount() - 1); }

void TjxListCore::SetLocalItemIndex(int a) {
    const int count = GetItemCount();
    // -1 stands for no current row. In an empty list the upper limit is -1 as well, so every value
    // ends there.
    a = std::min(std::max(a, -1), count - 1);
    // In single selection the mark is a range of one row at the current row; the selection itself
    // stays empty.
    if (!FMultiselect) {
        UnselectAll(false);
        fInvertSelectBegin = fInvertSelectEnd = a;
    }
    fLocalItemIndex = a;
    if (a >= 0) {
        const int visible = VisibleRowCount();
        if (a < TopRow()) SetTopRow(a);
        // With 10 visible rows and top row 0, row 10 does not scroll yet, while row 11 makes row 4
        // the top one. EnsureItemVisible uses a tighter test, which is why the key handling calls
        // it afterwards.
        if (TopRow() + visible < a) SetTopRow(a - visible + 3);
        if (TopRow() < 0) SetTopRow(0);
    } else if (count > 0) {
        SetTopRow(0);
    }
    InvalidateRows();
}

int TjxListCore::GetItemindex() { return GetLocalItemIndex(); }

void TjxListCore::SetItemindex(int Value) { SetLocalItemIndex(Value); }

// Steps past the end stop at the last row, but steps above row 0 end at -1, which leaves no
// current row.
void TjxListCore::MoveItemindex(int aDelta) { SetLocalItemIndex(GetLocalItemIndex() + aDelta); }

void TjxListCore::SelectFirstItemindex() {
    if (GetItemCount() > 0) SetItemindex(0);
}

void TjxListCore::SelectLastItemindex() {
    const int count = GetItemCount();
    if (count > 0) SetItemindex(count - 1);
}

bool TjxListCore::IsFirstItem() { return GetItemindex() == 0; }

// An empty list has index -1 and count 0, so this is true there, while IsFirstItem is false.
bool TjxListCore::IsLastItem() { return GetItemindex() + 1 == GetItemCount(); }

void TjxListCore::EnsureItemVisible() {
    if (fLocalItemIndex < 0) return;
    const int count = GetItemCount();
    // Here the clamped index is stored, whereas GetLocalItemIndex clamps just the value it returns
    // and lets a temporarily short list recover the old row.
    if (fLocalItemIndex > count - 1) fLocalItemIndex = count - 1;
    const int current = fLocalItemIndex;
    if (current >= 0) {
        const int visible = VisibleRowCount();
        if (current < TopRow()) SetTopRow(current);
        // Keeps one more row in view below the current one: with 10 visible rows and current row
        // 20 the top row becomes at least 12, showing rows 12 to 21.
        if (TopRow() < current - visible + 2) SetTopRow(current - visible + 2);
    }
    SetVScrollbar();
    InvalidateRows();
}

// ---------------------------------------------------------------- settings

void TjxListCore::SetMultiselect(bool value) {
    FMultiselect = value;
    InvalidateRows();
}

void TjxListCore::SetExtendedSelect(bool value) {
    FExtendedSelect = value;
    InvalidateRows();
}

void TjxListCore::SetFontSize(int value) {
    FFontSize = value;
    // The row font and the header height change first, so that the visible rows are then counted
    // with the new heights. Size 10 gives a header row of 24 pixels.
    FontSizeChanged(value);
    fHeader->SetHeaderColumnHeight(value * 2 + 4);
    LayoutScrollbars();
    SetVScrollbar();
    InvalidateRows();
}

void TjxListCore::SetEnableSelectSearchtext(bool value) {
    FEnableSelectSearchtext = value;
    // A search text set while the search was off is looked up now, since DoIncSearch ignores it
    // until the flag is on.
    if (value) DoIncSearch();
}

void TjxListCore::SetIncSearchText(const QString &value) {
    FIncSearchtext = value;
    if (!value.isEmpty()) DoIncSearch();
}

// ---------------------------------------------------------------- geometry and scrolling

void TjxListCore::SetControlSize(int aWidth, int aHeight) {
    // Has to be read before the new size is stored, otherwise the first layout could not be told
    // from a later one.
    const bool hadRoom = VisibleRowCount() > 0;
    fWidth = aWidth;
    fHeight = aHeight;
    LayoutScrollbars();
    SetVScrollbar();
    // A list that gets its first room for rows (laid out after the owner chose
    // the current row) shows the current row.
    if (!hadRoom && VisibleRowCount() > 0 && fLocalItemIndex >= 0) EnsureItemVisible();
    InvalidateRows();
}

void TjxListCore::SetVBarWidth(int aVBarWidth) {
    fVBarWidth = aVBarWidth;
    LayoutScrollbars();
}

int TjxListCore::VisibleRowCount() const {
    // Counts whole rows: a height of 224 with a 20-pixel header and 20-pixel rows gives 10. Before
    // the control has its size the result can be zero or negative, so callers must not take it for
    // a positive number.
    return (fHeight - HeaderControlHeight() - 4) / std::max(RowHeight(), 1);
}

void TjxListCore::SetTopRow(int v) {
    // A value below the minimum is raised, but one at or above Max is ignored rather than clamped.
    // Max is the count from the last SetVScrollbar that showed the bar.
    v = std::max(v, fVBar.Min);
    if (v < fVBar.Max && v != fVBar.Position) {
        fVBar.SetPosition(v);
        ScrollbarsChanged();
    }
}

int TjxListCore::RowFromPos(int y) {
    const int top = HeaderControlHeight();
    if (y <= top) return -1;
    // A point below the last row counts as the last row, and an empty list gives -1. With a
    // 20-pixel header, 16-pixel rows and top row 5, y 60 hits row 7.
    return std::min(TopRow() + (y - top) / std::max(RowHeight(), 1), GetItemCount() - 1);
}

void TjxListCore::SetVScrollbar() {
    const int count = GetItemCount();
    const int visible = VisibleRowCount();
    fVBar.Visible = count >= visible && count > 0;
    if (fVBar.Visible) {
        fVBar.Min = 0;
        fVBar.PageSize = visible < count ? visible : 0;
        fVBar.LargeChange = visible - 2;
        fVBar.Max = count;
        // The old position is set again once the new limits are in place, so that it is judged
        // against them.
        fVBar.SetPosition(fVBar.Position);
    }
    ScrollbarsChanged();
}

void TjxListCore::LayoutScrollbars() {
    fHBar.Visible = fHeader->MaxHeaderRowWidth() >= fWidth;
    if (!fHBar.Visible) {
        // Without the bar the user could not scroll back, so both the bar and the header return to
        // offset 0.
        fHBar.Position = 0;
        if (fHeader->hScrolloffset() != 0) fHeader->SethScrolloffset(0);
    }
    SetHScrollbar();
    ScrollbarsChanged();
}

void TjxListCore::SetHScrollbar() {
    if (!fHBar.Visible) return;
    fHBar.Min = 0;
    fHBar.Max = fHeader->MaxHeaderRowWidth();
    // The page is the width left beside the vertical bar: 300 pixels with a 16-pixel bar give 284.
    const int room = fWidth - fVBarWidth;
    fHBar.PageSize = fHBar.Max < room ? 1 : room;
    fHBar.LargeChange = fHBar.PageSize;
    fHBar.SetPosition(fHBar.Position);
}

void TjxListCore::VScrolled(int aPosition) {
    const int count = GetItemCount();
    // The last row may be scrolled up to the top of the view but not beyond it.
    if (count > 0 && aPosition >= count - 1) aPosition = count - 1;
    fVBar.SetPosition(aPosition);
    InvalidateRows();
}

void TjxListCore::HScrolled(int aPosition) {
    fHBar.SetPosition(aPosition);
    // The position is read back from the bar, so header and rows shift by the value the bar has
    // taken.
    fHeader->SethScrolloffset(fHBar.Position);
    InvalidateRows();
}

// ---------------------------------------------------------------- selection and check boxes

void TjxListCore::DoSelected(bool &Selected, int aRow, bool aSetSelected) {
    // Selected carries the value in both directions: it is written when aSetSelected is true and
    // filled in otherwise. In single selection or for a row out of range it stays untouched, so
    // GetSelected returns its initial false. An owner's handler replaces the local array
    // completely.
    if (!FMultiselect || aRow < 0 || aRow >= GetItemCount()) return;
    if (Onselected)
        Onselected(Selected, aRow, aSetSelected);
    else if (aSetSelected)
        SetLocalSelected(aRow, Selected);
    else
        Selected = LocalSelected(aRow);
}

bool TjxListCore::GetSelected(int aRow) {
    bool selected = false;
    DoSelected(selected, aRow, false);
    return selected;
}

void TjxListCore::SetSelected(int aRow, bool Value) {
    bool selected = Value;
    DoSelected(selected, aRow, true);
    SelcountChanged();
}

void TjxListCore::DoChecked(bool &aChecked, int aCol, int aRow, bool aSetChecked) {
    // Unlike the selection, check marks also work in single selection. The bool is again input or
    // result, depending on aSetChecked.
    if (aRow < 0 || aRow >= GetItemCount() || aCol < 0 || aCol >= ColCount()) return;
    if (FOnChecked)
        FOnChecked(aChecked, aCol, aRow, aSetChecked);
    else if (aSetChecked)
        SetLocalChecked(aCol, aRow, aChecked);
    else
        aChecked = LocalChecked(aCol, aRow);
}

bool TjxListCore::GetChecked(int aCol, int aRow) {
    bool checked = false;
    DoChecked(checked, aCol, aRow, false);
    return checked;
}

void TjxListCore::SetChecked(int aCol, int aRow, bool Value) {
    bool checked = Value;
    DoChecked(checked, aCol, aRow, true);
    // A check mark reports through the same notification as the selection, so its handler also
    // runs when the selected count is unchanged.
    SelcountChanged();
}

bool TjxListCore::LocalSelected(int aRow) const {
    return aRow >= 0 && size_t(aRow) < fLocalSelectedArray.size() && fLocalSelectedArray[size_t(aRow)];
}

void TjxListCore::SetLocalSelected(int aRow, bool value) {
    // The array grows in steps of ten with unselected rows: row 25 in an empty array makes it 30
    // long. Rows beyond its end read as unselected.
    if (aRow < 0) return;
    while (fLocalSelectedArray.size() <= size_t(aRow)) fLocalSelectedArray.resize(fLocalSelectedArray.size() + 10);
    fLocalSelectedArray[size_t(aRow)] = value;
}

bool TjxListCore::LocalChecked(int aCol, int aRow) const { return fLocalCheckedItems.GetValue(aCol, aRow) > 0; }

void TjxListCore::SetLocalChecked(int aCol, int aRow, bool value) {
    fLocalCheckedItems.SetValue(aCol, aRow, value ? 1 : 0);
}

void TjxListCore::SelcountChanged() {
    if (FSelcountChange && FEnableSelCountChange) FSelcountChange();
}

void TjxListCore::UnselectAll(bool aDoClick) {
    // This is enough when the list keeps the selection itself; the loop below is for an owner that
    // keeps it behind Onselected and has to be told row by row.
    fLocalSelectedArray.clear();
    // In single-selection mode no row reads selected.
    if (FMultiselect) {
        SelCountHold hold(FEnableSelCountChange);
        const int count = GetItemCount();
        for (int r = 0; r < count; ++r)
            if (GetSelected(r)) SetSelected(r, false);
    }
    SelcountChanged();
    RepaintAll();
    if (aDoClick) DoClick();
}

void TjxListCore::SelectAll(bool aDoClick) {
    {
        // The block ends the hold before SelcountChanged, which would otherwise stay silent; the
        // handler thus runs once instead of once per row.
        SelCountHold hold(FEnableSelCountChange);
        const int count = GetItemCount();
        for (int r = 0; r < count; ++r) SetSelected(r, true);
    }
    SelcountChanged();
    RepaintAll();
    if (aDoClick) DoClick();
}

void TjxListCore::SelectXItems(int aItemCount, bool aDoClick) {
    UnselectAll(false);
    // DoSelected drops rows past the end, so aItemCount may exceed the number of items.
    for (int r = 0; r < aItemCount; ++r) SetSelected(r, true);
    InvalidateRows();
    if (aDoClick) DoClick();
}

int TjxListCore::Selcount() {
    // Asks for every row anew, through the owner's handler if there is one, so the cost grows with
    // the list. Single selection gives 0.
    const int count = GetItemCount();
    int selected = 0;
    for (int r = 0; r < count; ++r)
        if (GetSelected(r)) ++selected;
    return selected;
}

bool TjxListCore::RowMarked(int r) {
    // Inside the drag range the selection shows inverted: with rows 2 and 3 selected and a range
    // from 3 to 5, rows 2, 4 and 5 are marked. That is the selection ApplyMouseRange would leave.
    if (GetSelected(r) != Between(r, fInvertSelectBegin, fInvertSelectEnd)) return true;
    return !FMultiselect && r == GetLocalItemIndex();
}

void TjxListCore::DoClick() {
    if (OnClick) OnClick();
}

// ---------------------------------------------------------------- mouse, wheel, keyboard

void TjxListCore::ApplyMouseRange() {
    {
        SelCountHold hold(FEnableSelCountChange);
        const int from = std::min(fInvertSelectBegin, fInvertSelectEnd);
        const int to = std::max(fInvertSelectBegin, fInvertSelectEnd);
        for (int r = from; r <= to; ++r) SetSelected(r, !GetSelected(r));
    }
    SelcountChanged();
    // The range must go once it is applied, or RowMarked would invert the toggled rows a second
    // time and show the state from before.
    fInvertSelectBegin = fInvertSelectEnd = -1;
    FMouseIsDown = false;
    InvalidateRows();
}

void TjxListCore::MouseDown(TjxListButton aButton, Qt::KeyboardModifiers aShift, int X, int Y, bool aDoubleClick) {
    // In multiple selection a right click leaves the selection and the current row as they are.
    const bool rowButton = aButton == TjxListButton::Left || (aButton == TjxListButton::Right && !FMultiselect);
    if (rowButton && Y > HeaderControlHeight()) {
        const int r = RowFromPos(Y);
        if (r >= 0) {
            const int height = std::max(RowHeight(), 1);
            // The header is asked for the column with a y inside a single row height: 65 with
            // 20-pixel rows becomes 5.
            int y = Y;
            while (y > height) y -= height;
            const int c = fHeader->DataIndexFromMousePos(X + HScrollPos(), y) - 1;
            // A click on a check box column toggles the mark and neither moves the current row nor
            // starts a drag.
            if (c >= 0 && ColCheckable(c)) {
                SetChecked(c, r, !GetChecked(c, r));
            } else {
                // Without extended selection, clicks in a multiple selection add to or remove from
                // what is selected; with it, a click without Shift starts afresh. The row itself
                // changes on release.
                if (!FMultiselect || (FExtendedSelect && !(aShift & Qt::ShiftModifier))) UnselectAll(false);
                fInvertSelectBegin = fInvertSelectEnd = r;
                SetLocalItemIndex(r);
                FMouseIsDown = true;
            }
            InvalidateRows();
        }
    }
    if (aDoubleClick) FMouseIsDown = false;
    if (OnMouseDown) OnMouseDown(aButton, aShift, X, Y);
}

void TjxListCore::MouseMove(bool aLeftDown, int X, int Y) {
    Q_UNUSED(X);
    if (!FMouseIsDown || !aLeftDown || Y <= HeaderControlHeight()) return;
    const int r = RowFromPos(Y);
    // In single selection the start follows the pointer, so the range stays one row long;
    // otherwise it stays at the row pressed first.
    if (!FMultiselect) fInvertSelectBegin = r;
    SetLocalItemIndex(r);
    fInvertSelectEnd = r;
    InvalidateRows();
}

void TjxListCore::MouseUp(TjxListButton aButton) {
    // The range is applied before the click is reported, so a handler of OnClick sees the finished
    // selection.
    if (FMouseIsDown && aButton == TjxListButton::Left) ApplyMouseRange();
    DoClick();
}

bool TjxListCore::MouseWheel(int aDelta, bool aLeftDown, int X, int Y) {
    Q_UNUSED(X);
    // Rows that all fit do not scroll.
    if (fVBar.Visible) {
        // A delta of 120 moves four rows, and one below 30 moves none because the division drops
        // the fraction.
        fVBar.SetPosition(std::min(fVBar.Position - aDelta / 30, fVBar.Max - 1));
        ScrollbarsChanged();
    }
    if (aLeftDown) {
        // Read after scrolling, since another row may now lie under the resting pointer; a drag
        // then extends to it.
        const int r = RowFromPos(Y);
        fInvertSelectEnd = r;
        if (!FMultiselect) fInvertSelectBegin = r;
        SetLocalItemIndex(r);
    }
    InvalidateRows();
    return true;
}

void TjxListCore::KeyDown(TjxListKey aKey, Qt::KeyboardModifiers aShift) {
    const bool shift = aShift & Qt::ShiftModifier;
    // The current row before the key moves it. fShiftDownItem remembers where the run with Shift
    // held began and is dropped at the first key without Shift.
    int anchor = GetLocalItemIndex();
    if (!shift)
        fShiftDownItem = -1;
    else if (fShiftDownItem < 0)
        fShiftDownItem = anchor;
    if (aKey == TjxListKey::Space && FMultiselect) {
        const int current = GetLocalItemIndex();
        SetSelected(current, !GetSelected(current));
        InvalidateRows();
    }
    switch (aKey) {
    case TjxListKey::PageUp:
    case TjxListKey::PageDown:
    case TjxListKey::End:
    case TjxListKey::Home:
    case TjxListKey::Up:
    case TjxListKey::Down: break;
    default: return;
    }
    // Moving by key ends the incremental search, so the next character typed starts a new text.
    FIncSearchtext.clear();
    if (!FMultiselect || (FExtendedSelect && !shift)) UnselectAll(false);
    const int visible = VisibleRowCount();
    const int top = TopRow();
    const int count = GetItemCount();
    switch (aKey) {
    case TjxListKey::Down:
        if (GetLocalItemIndex() < count - 1) SetLocalItemIndex(GetLocalItemIndex() + 1);
        break;
    case TjxListKey::Up:
        if (GetLocalItemIndex() > 0) SetLocalItemIndex(GetLocalItemIndex() - 1);
        break;
    case TjxListKey::PageDown:
        // The first press goes to the lower edge of the view and the next ones a page further:
        // with top row 0 and 10 visible rows, row 3 leads to 8 and then to 18.
        if (GetLocalItemIndex() < top + visible - 2)
            SetLocalItemIndex(top + visible - 2);
        else
            SetLocalItemIndex(GetLocalItemIndex() + visible);
        break;
    case TjxListKey::PageUp:
        if (GetLocalItemIndex() > top)
            SetLocalItemIndex(top);
        else
            SetLocalItemIndex(GetLocalItemIndex() - visible + 1);
        break;
    case TjxListKey::Home: SetLocalItemIndex(0); break;
    case TjxListKey::End: SetLocalItemIndex(count - 1); break;
    default: break;
    }
    // Paging up past the start has been clamped to -1, meaning no row, and is brought back to the
    // first one. An empty list stays at -1.
    if (GetLocalItemIndex() < 0) SetLocalItemIndex(0);
    const int current = GetLocalItemIndex();
    if (FMultiselect && shift) {
        // The rows are toggled, so the row handled by the previous step is left out: Shift and
        // Down from row 5 toggles 5 and 6, the next press just 7.
        if (anchor != fShiftDownItem) anchor += anchor < current ? 1 : -1;
        SelCountHold hold(FEnableSelCountChange);
        for (int r = std::min(anchor, current); r <= std::max(anchor, current); ++r) SetSelected(r, !GetSelected(r));
    } else if (!FMultiselect || FExtendedSelect) {
        // In multiple selection without extended selection this is skipped: the arrow keys move
        // the current row alone and Space toggles it.
        SetSelected(current, true);
    }
    if (FMultiselect && shift) SelcountChanged();
    EnsureItemVisible();
    DoClick();
}

void TjxListCore::KeyPress(QChar aChar) {
    const char16_t code = aChar.unicode();
    // Control characters such as backspace and characters above 255 do not enter the search text.
    if (code < 32 || code > 255) return;
    FIncSearchtext += aChar;
    DoIncSearch();
}

void TjxListCore::DoIncSearch() {
    if (!FEnableSelectSearchtext || FIncSearchtext.isEmpty()) return;
    const int count = GetItemCount();
    const int columns = ColCount();
    const qsizetype length = FIncSearchtext.size();
    // The search starts at row 0 each time and compares the beginning of each cell, so the topmost
    // matching row wins, whichever column matches. Without a match, current row and selection stay
    // as they are.
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columns; ++c) {
            QString text;
            TjxListDataType kind = cdtString;
            GetItemData(text, kind, c, r);
            if (text.size() < length || CompareTextAscii(text.left(length), FIncSearchtext) != 0) continue;
            if (!FMultiselect || FExtendedSelect) UnselectAll(false);
            // The row found becomes the current one; in multiple selection it is not selected by
            // this.
            SetLocalItemIndex(r);
            EnsureItemVisible();
            return;
        }
    }
}
