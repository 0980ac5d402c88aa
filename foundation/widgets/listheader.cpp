/*
 * Lays out, sorts, paints and drags the columns of a list header that may have several rows. The
 * layout owns the columns, while the rows hold plain pointers that fix their place, so a column
 * can change rows without being recreated. A mouse press notes the column to resize or move, moves
 * update its width or the drop target, and the release sorts, moves or ends the resize. SetHeight
 * works out the height from rows and visibility and reports a change to the widget; sort and size
 * changes go out through callbacks. The widget adds the Qt events and buffered painting.
 */
#include "foundation/widgets/listheader.h"

#include "foundation/color.h"
#include "foundation/convert.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/exceptions.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// ---------------------------------------------------------------- header row

void TjxListHeaderRow::addColumn(TjxListHeaderColumn *HeaderColumn, int acol) {
    // A position outside the row, -1 included, appends the column.
    if (acol < 0 || acol >= Count())
        fColumns.push_back(HeaderColumn);
    else
        fColumns.insert(fColumns.begin() + acol, HeaderColumn);
}

// A negative position raises, while one past the end gives nullptr, so a caller that has not
// checked Count must expect null.
TjxListHeaderColumn *TjxListHeaderRow::GetColumn(int acol) const {
    if (acol < 0) RaiseIndexOutOfRange(acol, QStringLiteral("TjxListHeaderRow.GetColumn"), QStringLiteral("acol"));
    return acol < Count() ? fColumns[size_t(acol)] : nullptr;
}

int TjxListHeaderRow::IndexOf(const TjxListHeaderColumn *column) const {
    const auto it = std::find(fColumns.begin(), fColumns.end(), column);
    return it == fColumns.end() ? -1 : int(it - fColumns.begin());
}

void TjxListHeaderRow::Remove(const TjxListHeaderColumn *column) {
    fColumns.erase(std::remove(fColumns.begin(), fColumns.end(), column), fColumns.end());
}

int TjxListHeaderRow::HeaderRowWidth() const {
    int width = 0;
    for (const TjxListHeaderColumn *c : fColumns) width += c->width;
    return width;
}

// Returns the first column whose right edge lies beyond x. With widths 50 and 30, x = 49 gives 0
// and x = 50 gives 1; x = 200 also gives 1, since the space after the last column counts as part
// of it. Only an empty row gives -1.
int TjxListHeaderRow::GetColFromMousepos(int x) const {
    if (fColumns.empty()) return -1;
    int edge = 0;
    for (int i = 0; i < Count(); ++i) {
        edge += fColumns[size_t(i)]->width;
        if (edge > x) return i;
    }
    return Count() - 1;
}

// A splitter is the right edge of a column with 4 pixels to either side. The last match wins: with
// widths 50 and 4 the edges are 50 and 54, and x = 52 picks column 1, so a very narrow column can
// still be pulled wider.
int TjxListHeaderRow::GetColFromMouseposOverSplitter(int x) const {
    int result = -1;
    int edge = 0;
    for (int i = 0; i < Count(); ++i) {
        edge += fColumns[size_t(i)]->width;
        if (edge - 5 < x && x < edge + 5) result = i;
    }
    return result;
}

// ---------------------------------------------------------------- sort columns

TSortCols::TSortCols() : FSortColList(kColumnCount), FSortTypeList(kColumnCount, lhup) {
    // The list starts as 0, 1, 2 and so on, which puts 0 in front, the value the header treats as
    // unsorted.
    for (int i = 0; i < kColumnCount; ++i) FSortColList[size_t(i)] = i;
}

int TSortCols::SortColFromSortNumber(int aSortNumber) const {
    if (aSortNumber < 0)
        RaiseIndexOutOfRange(aSortNumber, QStringLiteral("TSortCols.SortColFromSortNumber"),
                             QStringLiteral("aSortNumber"));
    return aSortNumber < kColumnCount ? FSortColList[size_t(aSortNumber)] : -1;
}

// Moves v to the front and keeps the others in their order: {0, 1, 2, 3} with v = 2 becomes {2, 0,
// 1, 3}. An unknown v changes nothing and notifies nobody, while a v that is already in front
// still notifies.
void TSortCols::SetFirstSortCol(int v) {
    const auto it = std::find(FSortColList.begin(), FSortColList.end(), v);
    if (it == FSortColList.end()) return;
    std::rotate(FSortColList.begin(), it, it + 1);
    SortColChanged();
}

TLhSortType TSortCols::SortType(int aSortCol) const {
    if (aSortCol < 0)
        RaiseIndexOutOfRange(aSortCol, QStringLiteral("TSortCols.SortType"), QStringLiteral("aSortCol"));
    return aSortCol < kColumnCount ? FSortTypeList[size_t(aSortCol)] : lhup;
}

void TSortCols::SetSortType(int aSortCol, TLhSortType value) {
    if (aSortCol < 0)
        RaiseIndexOutOfRange(aSortCol, QStringLiteral("TSortCols.SortType"), QStringLiteral("aSortCol"));
    // Numbers past the table are ignored without a notification, matching SortType, which reports
    // lhup for them.
    if (aSortCol >= kColumnCount) return;
    FSortTypeList[size_t(aSortCol)] = value;
    SortColChanged();
}

void TSortCols::ReverseSortType(int aSortCol) { SetSortType(aSortCol, SortType(aSortCol) == lhup ? lhdown : lhup); }

QString TSortCols::SortTypeAsString(int aSortCol) const {
    return SortType(aSortCol) == lhup ? QStringLiteral("u") : QStringLiteral("d");
}

// Text other than u or d, in either case, leaves the direction as it was.
void TSortCols::SetSortTypeAsString(int aSortCol, const QString &value) {
    if (SameTextAscii(value, QStringLiteral("u")))
        SetSortType(aSortCol, lhup);
    else if (SameTextAscii(value, QStringLiteral("d")))
        SetSortType(aSortCol, lhdown);
}

void TSortCols::SortColChanged() {
    if (OnSortColChanged) OnSortColChanged();
}

// ---------------------------------------------------------------- header layout

TjxListHeaderLayout::TjxListHeaderLayout() {
    SetSortCols(std::make_unique<TSortCols>());
    // Set directly instead of through SetHeight, so construction reports no height change.
    fHeight = FVisible ? HeaderHeight() : 0;
}

TjxListHeaderLayout::~TjxListHeaderLayout() = default;

// Takes ownership of the new sort state and connects it to this layout's own callback, so a
// listener on the layout keeps working after the exchange. Null is ignored, because FSortCols is
// used elsewhere without a test.
void TjxListHeaderLayout::SetSortCols(std::unique_ptr<TSortCols> value) {
    if (!value) return;
    FSortCols = std::move(value);
    FSortCols->OnSortColChanged = [this] { DoSortColChanged(); };
}

void TjxListHeaderLayout::DoSortColChanged() {
    if (OnSortColChanged) OnSortColChanged();
}

void TjxListHeaderLayout::DoColSizePosChanged() {
    if (OnColSizePosChanged) OnColSizePosChanged();
}

void TjxListHeaderLayout::addColumndirect(const QString &ColumnText, int DataIndex, int acol, int aRow, int width,
                                          Qt::Alignment align, bool aDoInvalidate) {
    // A negative DataIndex asks for the next free number: one above the highest in use, or 0 for
    // the first column.
    if (DataIndex < 0) {
        DataIndex = 0;
        bool any = false;
        int highest = 0;
        for (const auto &c : FAllColumns) {
            highest = any ? std::max(highest, c->DataIndex) : c->DataIndex;
            any = true;
        }
        if (any) DataIndex = highest + 1;
    }
    // A caption that starts with nv_, in either case, creates no column at all, so a later lookup
    // of its DataIndex finds nothing from this call.
    if (SameTextAscii(ColumnText.left(3), QStringLiteral("nv_"))) return;
    auto column = std::make_unique<TjxListHeaderColumn>();
    column->ColumnText = ColumnText;
    column->width = width;
    column->DataIndex = DataIndex;
    column->align = align;
    TjxListHeaderColumn *added = column.get();
    // FAllColumns owns the column from here on; the row below gets only the plain pointer.
    FAllColumns.push_back(std::move(column));
    const int row = std::max(aRow, 0);
    EnsureRow(row);
    FRows[size_t(row)]->addColumn(added, acol);
    SetHeight();
    if (aDoInvalidate) Redraw();
}

// Searches from the end, so of several columns with the same DataIndex the one added last is
// found.
TjxListHeaderColumn *TjxListHeaderLayout::ColumnFromDataIndex(int adataindex) const {
    for (auto it = FAllColumns.rbegin(); it != FAllColumns.rend(); ++it)
        if ((*it)->DataIndex == adataindex) return it->get();
    return nullptr;
}

void TjxListHeaderLayout::SetColumName(int adataindex, const QString &aValue) {
    if (TjxListHeaderColumn *c = ColumnFromDataIndex(adataindex)) c->ColumnText = aValue;
}

int TjxListHeaderLayout::GetColWidthFromDataIndex(int adataindex) const {
    const TjxListHeaderColumn *c = ColumnFromDataIndex(adataindex);
    return c ? c->width : 10;
}

void TjxListHeaderLayout::SetColWidthFromDataIndex(int adataindex, int aColWidth) {
    if (TjxListHeaderColumn *c = ColumnFromDataIndex(adataindex)) c->width = aColWidth;
}

// With the last row switched off, 3 rows count as 2, but a single row still counts as 1, so the
// header does not lose its only row.
int TjxListHeaderLayout::HeaderRowCount() const {
    const int n = RowCountAll();
    return (!FLastRowVisible && n >= 2) ? n - 1 : n;
}

const TjxListHeaderRow &TjxListHeaderLayout::Row(int aRow) const {
    if (aRow < 0 || aRow >= RowCountAll())
        RaiseIndexOutOfRange(aRow, QStringLiteral("TjxListHeader.Row"), QStringLiteral("aRow"));
    return *FRows[size_t(aRow)];
}

int TjxListHeaderLayout::HeaderColCountInRow(int aRow) const { return Row(aRow).Count(); }

TjxListHeaderColumn *TjxListHeaderLayout::GetHeaderColumn(int acol, int aRow) const {
    return Row(aRow).GetColumn(acol);
}

int TjxListHeaderLayout::MaxHeaderRowWidth() const {
    int width = 0;
    for (const auto &row : FRows) width = std::max(width, row->HeaderRowWidth());
    return width;
}

// Neighbouring rows share one border pixel, hence h - 1 for each row plus 1 at the end: two rows
// of 20 give 39. The result is at least 4, even without rows.
int TjxListHeaderLayout::HeaderHeight() const {
    const int h = Fheadercolumnheight;
    int r = HeaderRowCount();
    // A dragged column shows one empty row more while the mouse is below the rows.
    if (Dragging() && FMousePoint.y() > r * (h - 1)) ++r;
    return std::max(r * (h - 1) + 1, 4);
}

// HeightChanged runs only when the value differs, so this can be called after each mouse move
// without laying out the list again.
void TjxListHeaderLayout::SetHeight() {
    const int height = FVisible ? HeaderHeight() : 0;
    if (height == fHeight) return;
    fHeight = height;
    HeightChanged(height);
}

// The lower bound of 1 prevents a division by zero. Rows hidden by FLastRowVisible are counted
// too, and -1 means below all rows, which a drag takes as the wish for a new row.
int TjxListHeaderLayout::GetHeaderRowFromMousepos(int Y) const {
    const int h = std::max(Fheadercolumnheight, 1);
    const int n = Y <= h ? 0 : (Y - 1) / h;
    return n < RowCountAll() ? n : -1;
}

int TjxListHeaderLayout::DataIndexFromMousePos(int x, int Y) const {
    const int row = GetHeaderRowFromMousepos(Y);
    if (row < 0) return -1;
    const int col = FRows[size_t(row)]->GetColFromMousepos(x);
    return col < 0 ? -1 : FRows[size_t(row)]->GetColumn(col)->DataIndex;
}

// The rows and the drag pointers refer to columns owned by FAllColumns, so they are cleared before
// the columns are destroyed.
void TjxListHeaderLayout::ClearAllColumns() {
    ClearRows();
    FResizeItem = FMoveItem = FInsertBeforeItem = FInsertBehindItem = nullptr;
    FAllColumns.clear();
}

void TjxListHeaderLayout::ClearRows() { FRows.clear(); }

int TjxListHeaderLayout::SortIndex() const { return fSortEnabled ? FSortCols->FirstSortCol() : 0; }

void TjxListHeaderLayout::SetSortIndex(int v) {
    FSortCols->SetFirstSortCol(v);
    Redraw();
}

// Sort index 0 stands for unsorted. Switching off puts 0 in front; switching on moves to 1 only if
// 0 is still in front. The flag must be set first, because SortIndex reports 0 while it is off.
void TjxListHeaderLayout::SetSortEnabled(bool v) {
    fSortEnabled = v;
    if (!v)
        SetSortIndex(0);
    else if (SortIndex() == 0)
        SetSortIndex(1);
}

// Writes the rows as DataIndex:width pairs, then the sort index and direction. Two rows sorted
// ascending by column 1 give 1:50,2:30;3:80;$1$u. Each row ends with a semicolon, which
// SetINIstring relies on to count them.
QString TjxListHeaderLayout::INIstring() const {
    QString text;
    for (const auto &row : FRows) {
        if (row->Count() == 0) continue;
        for (int i = 0; i < row->Count(); ++i) {
            const TjxListHeaderColumn *c = row->GetColumn(i);
            if (i > 0) text += QLatin1Char(',');
            text += QString::number(c->DataIndex) + QLatin1Char(':') + QString::number(c->width);
        }
        text += QLatin1Char(';');
    }
    const int sortIndex = SortIndex();
    return text + QLatin1Char('$') + QString::number(sortIndex) + QLatin1Char('$') +
           FSortCols->SortTypeAsString(sortIndex);
}

// Rearranges existing columns from the text of INIstring and creates none: numbers without a
// column are skipped, and columns the text does not name stay in their row. Text without a dollar
// sign leaves the sorting alone.
void TjxListHeaderLayout::SetINIstring(const QString &t) {
    QString layout = t;
    bool hasSort = false;
    int sortIndex = 0;
    QString sortType;
    const QString dollar = QStringLiteral("$");
    if (t.contains(dollar)) {
        hasSort = true;
        sortIndex = SafeStrToInt(StrToken(t, dollar, 2));
        sortType = StrToken(t, dollar, 3);
        layout = StrToken(t, dollar, 1);
    }
    const QString semicolon = QStringLiteral(";");
    const QString comma = QStringLiteral(",");
    const QString colon = QStringLiteral(":");
    const int rowCount = StrSeparatorCount(layout, semicolon);
    // Counts the commas of all rows together, an upper limit for the cells of any one row; the
    // surplus tokens are skipped as empty below.
    const int cellCount = StrSeparatorCount(layout, comma) + 1;
    for (int i = 1; i <= rowCount; ++i) {
        const QString rowText = StrToken(layout, semicolon, i);
        for (int j = 1; j <= cellCount; ++j) {
            const QString cell = StrToken(rowText, comma, j);
            const QString indexPart = StrToken(cell, colon, 1);
            const QString widthPart = StrToken(cell, colon, 2);
            if (indexPart.isEmpty() || widthPart.isEmpty()) continue;
            TjxListHeaderColumn *column = ColumnFromDataIndex(SafeStrToInt(indexPart));
            if (!column) continue;
            column->width = SafeStrToInt(widthPart);
            RemoveFromRows(column);
            // Rows are counted from 1 here, so row 0 is left to columns the text does not name. If
            // none remain in it, RemoveEmptyRows drops it and the others move up. In a row that
            // began empty, j is never below the current count, so cells are appended in text
            // order.
            EnsureRow(i);
            FRows[size_t(i)]->addColumn(column, j);
        }
    }
    RemoveEmptyRows();
    SetHeight();
    Redraw();
    if (hasSort) {
        SetSortIndex(sortIndex);
        // The index is read back, because SetSortIndex ignores an unknown number and SortIndex
        // gives 0 while sorting is off.
        FSortCols->SetSortTypeAsString(SortIndex(), sortType);
    }
    DoColSizePosChanged();
}

// Stored negated: scrolling by 30 gives -30, which painting adds to the column positions and the
// mouse code subtracts from X.
void TjxListHeaderLayout::SethScrolloffset(int v) {
    FhPaintoffset = -v;
    Redraw();
}

void TjxListHeaderLayout::SetVisible(bool v) {
    FVisible = v;
    SetHeight();
    Redraw();
}

void TjxListHeaderLayout::SetLastRowVisible(bool v) {
    FLastRowVisible = v;
    SetHeight();
}

void TjxListHeaderLayout::SetHeaderColumnHeight(int v) {
    Fheadercolumnheight = v;
    SetHeight();
}

void TjxListHeaderLayout::RemoveFromRows(const TjxListHeaderColumn *column) {
    for (auto &row : FRows) row->Remove(column);
}

void TjxListHeaderLayout::EnsureRow(int aRow) {
    while (RowCountAll() <= aRow) FRows.push_back(std::make_unique<TjxListHeaderRow>());
}

// Removing a row shifts the ones after it, so row numbers obtained earlier no longer hold.
void TjxListHeaderLayout::RemoveEmptyRows() {
    FRows.erase(std::remove_if(FRows.begin(), FRows.end(), [](const auto &row) { return row->Count() == 0; }),
                FRows.end());
}

// ---------------------------------------------------------------- mouse

bool TjxListHeaderLayout::OverSplitter(int X, int Y) const {
    const int row = GetHeaderRowFromMousepos(Y);
    return row >= 0 && FRows[size_t(row)]->GetColFromMouseposOverSplitter(X - FhPaintoffset) >= 0;
}

// Notes what the press could become. Close to a splitter both FResizeItem and FMoveItem are set,
// and MouseMove and MouseUp give the resize precedence. The press point is kept so that MouseUp
// can tell a click from a drag.
void TjxListHeaderLayout::MouseDown(int X, int Y) {
    FocusParent();
    FMousePoint = QPoint(X, Y);
    if (Y >= HeaderHeight()) return;
    const int x = X - FhPaintoffset;
    const int row = GetHeaderRowFromMousepos(Y);
    FResizeItem = nullptr;
    FMoveItem = nullptr;
    if (row >= 0) {
        const TjxListHeaderRow &r = *FRows[size_t(row)];
        const int split = r.GetColFromMouseposOverSplitter(x);
        if (split >= 0) FResizeItem = r.GetColumn(split);
        const int col = r.GetColFromMousepos(x);
        if (col >= 0) FMoveItem = r.GetColumn(col);
    }
    FMouseDownPoint = QPoint(X, Y);
    if (FResizeItem) FResizePoint = QPoint(X, Y);
}

void TjxListHeaderLayout::MouseMove(int X, int Y) {
    FMousePoint = QPoint(X, Y);
    if (FResizeItem) {
        // The distance is measured from the previous move, so FResizePoint must advance each time.
        // Width 50 pressed at 50 becomes 60 at X = 60, then 58 at X = 58. A width of 4 is the
        // minimum.
        FResizeItem->width = std::max(FResizeItem->width + X - FResizePoint.x(), 4);
        FResizePoint = QPoint(X, Y);
        Redraw();
        DoColSizePosChanged();
    } else if (FMoveItem) {
        ComputeDropTarget(X - FhPaintoffset, Y);
        // During a drag the height depends on the mouse position, so the extra empty row comes and
        // goes here.
        SetHeight();
        Redraw();
    } else {
        CursorChanged(OverSplitter(X, Y));
    }
}

// The left half of a column means insert before it, the right half behind it. For a column from
// 100 to 150 the middle is 125, so x = 110 selects before and x = 130 behind. Below all rows both
// targets stay null, which MoveColumn turns into a new row.
void TjxListHeaderLayout::ComputeDropTarget(int x, int Y) {
    FInsertBeforeItem = nullptr;
    FInsertBehindItem = nullptr;
    const int row = GetHeaderRowFromMousepos(Y);
    if (row < 0) return;
    const TjxListHeaderRow &r = *FRows[size_t(row)];
    int left = 0;
    for (int i = 0; i < r.Count(); ++i) {
        TjxListHeaderColumn *c = r.GetColumn(i);
        const int right = left + c->width;
        const double middle = right - c->width / 2.0;
        if (left < x && x < middle)
            FInsertBeforeItem = c;
        else if (middle <= x && x < right)
            FInsertBehindItem = c;
        left = right;
    }
    // To the right of the last column no half matches, and the drop goes behind that column.
    if (!FInsertBeforeItem && !FInsertBehindItem && r.Count() > 0) FInsertBehindItem = r.GetColumn(r.Count() - 1);
}

// Dropping a column on itself changes nothing. The column is taken out before the target position
// is looked up, so the position is already right for the shortened row: moving A behind C in A, B,
// C leaves B, C, finds C at 1 and inserts at 2.
void TjxListHeaderLayout::MoveColumn() {
    if (FRows.empty() || !FMoveItem || FInsertBeforeItem == FMoveItem || FInsertBehindItem == FMoveItem) return;
    RemoveFromRows(FMoveItem);
    if (FInsertBeforeItem) {
        for (auto &row : FRows) {
            const int at = row->IndexOf(FInsertBeforeItem);
            if (at >= 0) row->addColumn(FMoveItem, at);
        }
    } else if (FInsertBehindItem) {
        for (auto &row : FRows) {
            const int at = row->IndexOf(FInsertBehindItem);
            if (at >= 0) row->addColumn(FMoveItem, at + 1);
        }
    } else {
        FRows.push_back(std::make_unique<TjxListHeaderRow>());
        FRows.back()->addColumn(FMoveItem, -1);
    }
    // The move may have emptied the column's old row. Dragging the only column below its row
    // therefore ends with one row again.
    RemoveEmptyRows();
}

// Without a resize, a release at the press point is a click: it reverses the direction of the
// current sort column or makes another one current. Any other release drops the column. A resize
// needs no further work, because MouseMove has already applied the width.
void TjxListHeaderLayout::MouseUp(int X, int Y) {
    FMousePoint = QPoint(X, Y);
    TjxListHeaderColumn *pressed = FMoveItem;
    const bool resized = FResizeItem != nullptr;
    if (pressed && !resized) {
        if (!PointsDiffer(FMouseDownPoint, QPoint(X, Y))) {
            if (SortIndex() == pressed->DataIndex)
                FSortCols->ReverseSortType(pressed->DataIndex);
            else
                SetSortIndex(pressed->DataIndex);
        } else {
            MoveColumn();
            DoColSizePosChanged();
        }
    }
    // The drag state is cleared before SetHeight, so the extra row shown during the drag
    // disappears.
    FResizeItem = FMoveItem = FInsertBeforeItem = FInsertBehindItem = nullptr;
    SetHeight();
    Redraw();
}

// ---------------------------------------------------------------- header widget

namespace {

int RowHeightForFont(const QFont &font) {
    // Qt reports no point size for a font set in pixels, so it is derived at 96 dots per inch: 16
    // pixels give 12 points and a row height of 28.
    int points = font.pointSize();
    if (points <= 0) points = std::max(1, font.pixelSize() * 72 / 96);
    return points * 2 + 4;
}
} // namespace

TjxListHeader::TjxListHeader(QWidget *aOwner) : QWidget(aOwner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is down, and the splitter cursor would
    // not appear on hovering.
    setMouseTracking(true);
    SetHeaderColumnHeight(RowHeightForFont(font()));
    resize(30, Height());
}

void TjxListHeader::Redraw() { update(); }

void TjxListHeader::HeightChanged(int aHeight) {
    resize(width(), aHeight);
    if (OnHeightChanged) OnHeightChanged();
}

// The header hands the focus to its list, so that the keyboard works there after a click on a
// caption.
void TjxListHeader::FocusParent() {
    QWidget *list = parentWidget();
    if (list && list->focusPolicy() != Qt::NoFocus && !list->hasFocus()) list->setFocus(Qt::MouseFocusReason);
}

void TjxListHeader::CursorChanged(bool aSplit) {
    if (aSplit)
        setCursor(Qt::SplitHCursor);
    else
        unsetCursor();
}

void TjxListHeader::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) update();
}

// Paints into a new image and replaces fBuffer only on success, so after an error the last good
// picture stays on screen. The image has the size in device pixels, which keeps the text sharp on
// scaled displays.
void TjxListHeader::paintEvent(QPaintEvent *) {
    const qreal ratio = devicePixelRatioF();
    QImage next(size() * ratio, QImage::Format_RGB32);
    next.setDevicePixelRatio(ratio);
    const bool painted = jxGuardedLogOnly(
        lcFoundationWidgets(), QStringLiteral("TjxListHeader.Paint"),
        [&] {
            // The painter lives only inside the lambda and so has ended before the image is moved
            // into fBuffer.
            QPainter painter(&next);
            PaintHeader(painter);
        },
        &fLoggedPaintErrors);
    if (painted)
        fBuffer = std::move(next);
    else
        QApplication::beep();
    QPainter screen(this);
    if (!fBuffer.isNull()) screen.drawImage(0, 0, fBuffer);
}

void TjxListHeader::PaintHeader(QPainter &painter) {
    TCanvas canvas(painter);
    const TColor face = QColorToColor(palette().color(QPalette::Button));
    const int w = width();
    const int hh = HeaderHeight();
    const int h = HeaderColumnHeight();
    canvas.Pen = TPen{face, 1, TPenStyle::psSolid};
    canvas.Brush = TBrush{face, TBrushStyle::bsSolid};
    canvas.FillRect(TRect(0, 0, w, height()));
    if (hh > 1) {
        canvas.Pen.Color = clNavy;
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Rectangle(0, 0, 2, hh);
    }
    const int sortIndex = SortIndex();
    const QString mark = SortCols().SortType(sortIndex) == lhup ? QStringLiteral("▲ ") : QStringLiteral("▼ ");
    for (int r = 0; r < RowCountAll(); ++r) {
        const TjxListHeaderRow &row = Row(r);
        const int y = r * (h - 1);
        int x = hPaintoffset();
        for (int i = 0; i < row.Count(); ++i) {
            const TjxListHeaderColumn *column = row.GetColumn(i);
            const int cw = column->width;
            const int left = x;
            x += cw;
            const QRect inner(left + 1, y + 1, cw - 2, h - 2);
            // Skips columns scrolled out of view and also a hidden last row: with h = 20 and one
            // of two rows shown, the widget is 20 high and the inner area of the second row starts
            // at 20.
            if (!inner.intersects(rect())) continue;
            canvas.Pen = TPen{clBlack, 1, TPenStyle::psSolid};
            canvas.Brush = TBrush{face, TBrushStyle::bsSolid};
            canvas.Font = TFont(font());
            canvas.Font.Color = clBlack;
            // Right and bottom reach one pixel into the next cell, so neighbours share their
            // border line.
            canvas.Rectangle(left, y, left + cw + 1, y + h);
            QString caption = column->ColumnText;
            const bool sorted = column->DataIndex == sortIndex;
            canvas.Font.setBold(sorted);
            if (sorted) caption = mark + caption;
            caption = TruncateCellText(canvas, caption, QString(), fsBold, cw - 4);
            // Right-aligned text keeps 3 pixels free at the edge: with width 100 and text 40 the
            // offset is 54, the text starts at 57 and ends at 97.
            const int offset = (column->align & Qt::AlignRight) ? cw - canvas.TextWidth(caption) - 6 : 0;
            canvas.TextRect(TRect(inner.left(), inner.top(), inner.left() + inner.width(), inner.top() + inner.height()),
                            left + offset + 3, y + 3, caption);
            // White lines at the top and left and gray ones at the bottom and right make the cell
            // look raised.
            canvas.Pen.Color = clWhite;
            canvas.Polyline({QPoint(left + cw - 1, y + 1), QPoint(left + 1, y + 1), QPoint(left + 1, y + h - 1)});
            canvas.Pen.Color = clGray;
            canvas.Polyline({QPoint(left + cw - 1, y + 1), QPoint(left + cw - 1, y + h - 2), QPoint(left + 1, y + h - 2)});
            canvas.Pen.Color = clNavy;
            // During a drag a navy line two pixels wide marks the side of the cell where the
            // column would be inserted.
            if (column == InsertBeforeItem()) {
                canvas.Polyline({QPoint(left + 1, y + 1), QPoint(left + 1, y + h - 1)});
                canvas.Polyline({QPoint(left + 2, y + 1), QPoint(left + 2, y + h - 1)});
            }
            if (column == InsertBehindItem()) {
                canvas.Polyline({QPoint(left + cw - 1, y + 1), QPoint(left + cw - 1, y + h - 1)});
                canvas.Polyline({QPoint(left + cw - 2, y + 1), QPoint(left + cw - 2, y + h - 1)});
            }
        }
    }
}

// The mouse handlers run the layout code inside jxGuarded, since an exception must not pass
// through Qt's event dispatch.
void TjxListHeader::mousePressEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    jxGuarded(lcFoundationWidgets(), this, [&] { MouseDown(p.x(), p.y()); });
}

void TjxListHeader::mouseMoveEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    jxGuarded(lcFoundationWidgets(), this, [&] { MouseMove(p.x(), p.y()); });
}

void TjxListHeader::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    jxGuarded(lcFoundationWidgets(), this, [&] { MouseUp(p.x(), p.y()); });
}
