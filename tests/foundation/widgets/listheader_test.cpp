// Header layout without a widget: columns and rows, the stored layout text,
// sort columns, heights and the mouse handling.

#include "foundation/exceptions.h"
#include "foundation/widgets/listheader.h"

#include "support/testutil.h"

#include <QStringList>

namespace {
// Row contents as "1,3|2" (data indices, rows separated by "|").
QString Rows(const TjxListHeaderLayout &h) {
    // An empty row adds an empty string, so a gap shows up as two separators in a row: "5,0||4" is
    // row 0 with columns 5 and 0, an empty row 1, and row 2 with column 4.
    QStringList rows;
    for (int r = 0; r < h.RowCountAll(); ++r) {
        QStringList cols;
        // GetHeaderColumn takes the column before the row, and its column is the position within
        // that row, not the data index.
        for (int c = 0; c < h.HeaderColCountInRow(r); ++c)
            cols << QString::number(h.GetHeaderColumn(c, r)->DataIndex);
        rows << cols.join(QLatin1Char(','));
    }
    return rows.join(QLatin1Char('|'));
}

// A header holding data indices 1..n in row 0, width 50 each.
void Fill(TjxListHeaderLayout &h, int n) {
    // The index is also passed as the position. It lies past the end of the row at that moment, so
    // the column is appended. Column k then covers x from 50 * (k - 1) to 50 * k - 1, which the
    // mouse tests rely on: x = 70 is column 2.
    for (int i = 1; i <= n; ++i)
        h.addColumndirect(QStringLiteral("Spalte %1").arg(i), i, i, 0, 50, Qt::AlignLeft, false);
}

// Counts the two notifications of a layout. The callbacks capture this, so the object must neither
// move nor go away while the layout can still fire.
struct Counters {
    int sort = 0;
    int sizePos = 0;
    void Attach(TjxListHeaderLayout &h) {
        h.OnSortColChanged = [this] { ++sort; };
        h.OnColSizePosChanged = [this] { ++sizePos; };
    }
};
} // namespace

TEST(ListHeaderRow, MousePositionsAndSplitter) {
    TjxListHeaderColumn a{100, QStringLiteral("a"), 1}, b{50, QStringLiteral("b"), 2};
    TjxListHeaderRow row;
    EXPECT_EQ(row.GetColFromMousepos(10), -1);
    // Position 5 in an empty row is past the end and means append. Inserting a at 0 afterwards
    // puts it in front, so a covers 0 to 99 and b 100 to 149.
    row.addColumn(&b, 5);
    row.addColumn(&a, 0);
    EXPECT_EQ(row.HeaderRowWidth(), 150);
    // Positions outside the row are clamped to the first or last column; only an empty row gives
    // -1.
    EXPECT_EQ(row.GetColFromMousepos(-7), 0);
    EXPECT_EQ(row.GetColFromMousepos(99), 0);
    EXPECT_EQ(row.GetColFromMousepos(100), 1);
    EXPECT_EQ(row.GetColFromMousepos(500), 1);
    // An edge can be grabbed from 4 pixels on either side. The edge of a is at 100, so 96 to 104
    // hit it and 95 does not; 147 is 3 pixels from the edge of b at 150.
    EXPECT_EQ(row.GetColFromMouseposOverSplitter(95), -1);
    EXPECT_EQ(row.GetColFromMouseposOverSplitter(96), 0);
    EXPECT_EQ(row.GetColFromMouseposOverSplitter(104), 0);
    EXPECT_EQ(row.GetColFromMouseposOverSplitter(147), 1);
    // An index past the end gives a null pointer, a negative one raises.
    EXPECT_EQ(row.GetColumn(2), nullptr);
    EXPECT_THROW(row.GetColumn(-1), EjxArgumentOutOfRangeException);
}

TEST(ListHeaderSortCols, PriorityDirectionAndText) {
    TSortCols s;
    int fired = 0;
    s.OnSortColChanged = [&] { ++fired; };
    EXPECT_EQ(s.FirstSortCol(), 0);
    s.SetFirstSortCol(5);
    EXPECT_EQ(s.FirstSortCol(), 5);
    // Choosing a column moves it to the front and shifts the ones before it back by one. From
    // 0,1,2,3,4,5,6 the choice of 5 makes 5,0,1,2,3,4,6, so number 5 is now column 4 and number 6
    // is untouched.
    EXPECT_EQ(s.SortColFromSortNumber(1), 0);
    EXPECT_EQ(s.SortColFromSortNumber(5), 4);
    EXPECT_EQ(s.SortColFromSortNumber(6), 6);
    s.SetFirstSortCol(3);
    // The former first column becomes the second criterion: 3,5,0,1,2,4,6.
    EXPECT_EQ(s.SortColFromSortNumber(1), 5);
    EXPECT_EQ(fired, 2);
    // Columns outside the range are ignored without a notification, so the count stays at 2.
    s.SetFirstSortCol(1001);
    s.SetFirstSortCol(-1);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(s.SortColFromSortNumber(1001), -1);

    s.SetSortTypeAsString(7, QStringLiteral("D"));
    EXPECT_EQ(s.SortType(7), lhdown);
    EXPECT_EQ(s.SortTypeAsString(7), QStringLiteral("d"));
    // The direction letter is read in either case, but an unknown one leaves the direction as it
    // was.
    s.SetSortTypeAsString(7, QStringLiteral("x"));
    EXPECT_EQ(s.SortType(7), lhdown);
    s.ReverseSortType(7);
    EXPECT_EQ(s.SortTypeAsString(7), QStringLiteral("u"));
    s.SetSortType(1001, lhdown);
    // Above the range the write is dropped and the read gives lhup; a negative index raises
    // instead.
    EXPECT_EQ(s.SortType(1001), lhup);
    EXPECT_THROW(s.SortType(-1), EjxArgumentOutOfRangeException);
    EXPECT_THROW(s.SortColFromSortNumber(-1), EjxArgumentOutOfRangeException);
}

TEST(ListHeader, AddColumnsDropsHiddenCaptionsAndNumbersMissingIndices) {
    TjxListHeaderLayout h;
    // A data index of -1 asks for a number. The first column gets 0; "Neu" below gets 5, one above
    // the largest index held, as the dropped 7 and 8 do not count.
    h.addColumndirect(QStringLiteral("Name"), -1, -1, 0, 80, Qt::AlignLeft, false);
    h.addColumndirect(QStringLiteral("NV_intern"), 7, -1, 0, 80, Qt::AlignLeft, false);
    h.addColumndirect(QStringLiteral("nV_x"), 8, -1, 0, 80, Qt::AlignLeft, false);
    // Row 2 does not exist yet, so it is created together with an empty row 1.
    h.addColumndirect(QStringLiteral("Preis"), 4, -1, 2, 60, Qt::AlignRight, false);
    // The negative row is taken as row 0, and position 0 puts the column in front of "Name".
    h.addColumndirect(QStringLiteral("Neu"), -1, 0, -3, 30, Qt::AlignLeft, false);
    EXPECT_EQ(h.ColCount(), 3);
    EXPECT_EQ(Rows(h), QStringLiteral("5,0||4"));
    EXPECT_EQ(h.GetColWidthFromDataIndex(4), 60);
    // An unknown data index reads as width 10, and setting its width does nothing.
    EXPECT_EQ(h.GetColWidthFromDataIndex(9), 10);
    h.SetColWidthFromDataIndex(4, 77);
    h.SetColWidthFromDataIndex(9, 77);
    EXPECT_EQ(h.GetColWidthFromDataIndex(4), 77);
    h.SetColumName(5, QStringLiteral("Neu2"));
    EXPECT_EQ(h.GetHeaderColumn(0, 0)->ColumnText, QStringLiteral("Neu2"));
    // The widest row counts: row 0 has 30 + 80 = 110, row 2 has 77.
    EXPECT_EQ(h.MaxHeaderRowWidth(), 110);
    h.ClearAllColumns();
    EXPECT_EQ(h.ColCount(), 0);
    EXPECT_EQ(h.RowCountAll(), 0);
    EXPECT_EQ(h.MaxHeaderRowWidth(), 0);
}

TEST(ListHeader, LayoutTextRoundTrip) {
    TjxListHeaderLayout h;
    Counters n;
    n.Attach(h);
    Fill(h, 3);
    // The text holds index:width pairs, commas within a row and ";" after each row, then the sort
    // column and its direction, each behind a "$".
    h.SetINIstring(QStringLiteral("1:120,2:80;3:50;$2$d"));
    EXPECT_EQ(Rows(h), QStringLiteral("1,2|3"));
    EXPECT_EQ(h.INIstring(), QStringLiteral("1:120,2:80;3:50;$2$d"));
    EXPECT_EQ(h.SortIndex(), 2);
    EXPECT_EQ(h.SortCols().SortType(2), lhdown);
    // The counter was attached before Fill, so this single notification covers three added columns
    // and the whole layout text.
    EXPECT_EQ(n.sizePos, 1);
    // Applying the same text again keeps it.
    h.SetINIstring(h.INIstring());
    EXPECT_EQ(h.INIstring(), QStringLiteral("1:120,2:80;3:50;$2$d"));
}

TEST(ListHeader, LayoutTextReadingRules) {
    {
        TjxListHeaderLayout h;
        Fill(h, 2);
        h.SetINIstring(QStringLiteral("2:70;1:40;$1$u"));
        // Both columns left the row they were added in, and that emptied row does not remain.
        EXPECT_EQ(Rows(h), QStringLiteral("2|1"));
        EXPECT_EQ(h.GetColWidthFromDataIndex(2), 70);
        EXPECT_EQ(h.GetColWidthFromDataIndex(1), 40);
        EXPECT_EQ(h.SortIndex(), 1);
        EXPECT_EQ(h.SortCols().SortType(1), lhup);
        EXPECT_EQ(h.INIstring(), QStringLiteral("2:70;1:40;$1$u"));
    }
    {
        // Without ";" no column changes, without "$" the sort stays.
        TjxListHeaderLayout h;
        Fill(h, 2);
        h.SetSortIndex(2);
        h.SetINIstring(QStringLiteral("1:40,2:70"));
        EXPECT_EQ(Rows(h), QStringLiteral("1,2"));
        EXPECT_EQ(h.GetColWidthFromDataIndex(1), 50);
        EXPECT_EQ(h.SortIndex(), 2);
    }
    {
        // Columns the text does not name stay in their row above the restored rows.
        TjxListHeaderLayout h;
        Fill(h, 3);
        // A width of 0 is accepted as given and not raised to a minimum.
        h.SetINIstring(QStringLiteral("2:0;"));
        EXPECT_EQ(Rows(h), QStringLiteral("1,3|2"));
        EXPECT_EQ(h.GetColWidthFromDataIndex(2), 0);
    }
    {
        // Malformed parts are skipped or read as 0 and never raise.
        TjxListHeaderLayout h;
        Fill(h, 3);
        h.SetSortIndex(3);
        // "1:" has no width and is skipped, so column 1 keeps its old row above the restored ones.
        // "3:abc" reads as width 0, index 9 is unknown, the empty part between ";;" makes no row,
        // and "zz" gives sort column 0.
        EXPECT_NO_THROW(h.SetINIstring(QStringLiteral("x:5,1:,:9,9:10,3:abc;;2:33;$zz$q")));
        EXPECT_EQ(Rows(h), QStringLiteral("1|3|2"));
        EXPECT_EQ(h.GetColWidthFromDataIndex(3), 0);
        EXPECT_EQ(h.GetColWidthFromDataIndex(2), 33);
        EXPECT_EQ(h.SortIndex(), 0);
        EXPECT_NO_THROW(h.SetINIstring(QStringLiteral("$-4$d$")));
        EXPECT_NO_THROW(h.SetINIstring(QString()));
    }
}

TEST(ListHeader, SortEnabledAndLayoutText) {
    TjxListHeaderLayout h;
    Fill(h, 2);
    h.SetSortIndex(2);
    h.SortCols().SetSortType(0, lhdown);
    h.SetSortEnabled(false);
    EXPECT_EQ(h.SortIndex(), 0);
    // While sorting is off, column 0 is the sort column, and its own direction is written, not
    // that of column 2.
    EXPECT_EQ(h.INIstring(), QStringLiteral("1:50,2:50;$0$d"));
    h.SetSortEnabled(true);
    // Turning sorting on again starts at column 1; the earlier choice of 2 does not come back.
    EXPECT_EQ(h.SortIndex(), 1);
}

TEST(ListHeader, Heights) {
    TjxListHeaderLayout h;
    EXPECT_EQ(h.HeaderHeight(), 4);
    Fill(h, 2);
    EXPECT_EQ(h.HeaderHeight(), 20);
    EXPECT_EQ(h.Height(), 20);
    h.SetINIstring(QStringLiteral("1:50;2:50;"));
    EXPECT_EQ(h.HeaderRowCount(), 2);
    // The second row adds 19 pixels, not 20: 20 + 19 = 39.
    EXPECT_EQ(h.HeaderHeight(), 39);
    h.SetLastRowVisible(false);
    EXPECT_EQ(h.HeaderRowCount(), 1);
    EXPECT_EQ(h.HeaderHeight(), 20);
    EXPECT_EQ(h.Height(), 20);
    h.SetVisible(false);
    // Hiding the header zeroes Height only; HeaderHeight still tells what the rows need.
    EXPECT_EQ(h.Height(), 0);
    EXPECT_EQ(h.HeaderHeight(), 20);
    h.SetVisible(true);
    h.SetHeaderColumnHeight(22);
    EXPECT_EQ(h.Height(), 22);
    // Rows by mouse: n * h < Y <= (n + 1) * h.
    h.SetLastRowVisible(true);
    EXPECT_EQ(h.GetHeaderRowFromMousepos(-3), 0);
    // With a height of 22, row 0 reaches to 22 and row 1 to 44. Above the header counts as row 0,
    // but 45 is below the last row and gives -1.
    EXPECT_EQ(h.GetHeaderRowFromMousepos(22), 0);
    EXPECT_EQ(h.GetHeaderRowFromMousepos(23), 1);
    EXPECT_EQ(h.GetHeaderRowFromMousepos(45), -1);
    EXPECT_EQ(h.DataIndexFromMousePos(10, 30), 2);
    EXPECT_EQ(h.DataIndexFromMousePos(10, 50), -1);
}

TEST(ListHeader, ClickSortsAndReverses) {
    TjxListHeaderLayout h;
    Counters n;
    n.Attach(h);
    Fill(h, 3);
    // Within 5 pixels it is a click: column 2 becomes the sort column.
    h.MouseDown(70, 10);
    h.MouseMove(75, 15);
    h.MouseUp(75, 15);
    EXPECT_EQ(h.SortIndex(), 2);
    EXPECT_EQ(n.sort, 1);
    h.MouseDown(70, 10);
    h.MouseUp(70, 10);
    // A click on the column that is already the sort column turns its direction from up to down.
    EXPECT_EQ(h.SortCols().SortType(2), lhdown);
    EXPECT_EQ(n.sort, 2);
    EXPECT_EQ(n.sizePos, 0);
    // Sorting disabled: a click always writes the sort column.
    h.SetSortEnabled(false);
    h.MouseDown(70, 10);
    h.MouseUp(70, 10);
    EXPECT_EQ(h.SortCols().FirstSortCol(), 2);
    // The direction is still down: with sorting off, this click on column 2 did not reverse it.
    EXPECT_EQ(h.SortCols().SortType(2), lhdown);
}

TEST(ListHeader, DragMovesColumns) {
    TjxListHeaderLayout h;
    Counters n;
    n.Attach(h);
    Fill(h, 3);
    // 6 pixels is a move: column 1 dropped on the right half of column 3.
    h.MouseDown(10, 10);
    h.MouseMove(140, 10);
    // Column 3 covers 100 to 149 with its middle at 125, so 140 is in the right half and the drop
    // goes behind it.
    EXPECT_EQ(h.InsertBehindItem(), h.GetHeaderColumn(2, 0));
    h.MouseUp(140, 10);
    EXPECT_EQ(Rows(h), QStringLiteral("2,3,1"));
    EXPECT_EQ(n.sizePos, 1);
    EXPECT_EQ(n.sort, 0);
    // Before the left half of a column.
    h.MouseDown(110, 10);
    h.MouseMove(10, 10);
    EXPECT_EQ(h.InsertBeforeItem(), h.GetHeaderColumn(0, 0));
    h.MouseUp(10, 10);
    EXPECT_EQ(Rows(h), QStringLiteral("1,2,3"));
    // Below the rows: the header shows an empty row and the column gets a row of its own.
    h.MouseDown(60, 10);
    h.MouseMove(60, 30);
    // The extra row exists already during the drag, before the button is released.
    EXPECT_EQ(h.HeaderHeight(), 39);
    EXPECT_EQ(h.InsertBeforeItem(), nullptr);
    EXPECT_EQ(h.InsertBehindItem(), nullptr);
    h.MouseUp(60, 30);
    EXPECT_EQ(Rows(h), QStringLiteral("1,3|2"));
    EXPECT_EQ(h.HeaderHeight(), 39);
    // Dropped back into the first row behind the last column; the empty row goes.
    h.MouseDown(10, 30);
    h.MouseMove(300, 10);
    h.MouseUp(300, 10);
    EXPECT_EQ(Rows(h), QStringLiteral("1,3,2"));
    // Dropping a column on itself changes nothing.
    h.MouseDown(10, 10);
    h.MouseMove(40, 10);
    h.MouseUp(40, 10);
    EXPECT_EQ(Rows(h), QStringLiteral("1,3,2"));
}

TEST(ListHeader, ResizeAtColumnEdge) {
    TjxListHeaderLayout h;
    Counters n;
    n.Attach(h);
    Fill(h, 2);
    EXPECT_TRUE(h.OverSplitter(52, 5));
    EXPECT_FALSE(h.OverSplitter(40, 5));
    h.MouseDown(52, 5);
    EXPECT_TRUE(h.Resizing());
    h.MouseMove(62, 5);
    // The width follows the distance moved, not the mouse position: 50 + (62 - 52) = 60, so
    // grabbing beside the edge makes no jump.
    EXPECT_EQ(h.GetColWidthFromDataIndex(1), 60);
    h.MouseMove(0, 5);
    // The movement would give 50 + (0 - 52) = -2; the width stops at 4, so the column can still be
    // grabbed.
    EXPECT_EQ(h.GetColWidthFromDataIndex(1), 4);
    h.MouseUp(0, 5);
    EXPECT_EQ(n.sizePos, 2);
    EXPECT_EQ(n.sort, 0);
    EXPECT_EQ(Rows(h), QStringLiteral("1,2"));
    // Scrolled: the edge moves with the offset.
    h.SethScrolloffset(20);
    // Column 1 is now 4 wide, so the edge of column 2 is at 4 + 50 = 54, and with an offset of 20
    // it appears at 34.
    EXPECT_TRUE(h.OverSplitter(34, 5));
}
