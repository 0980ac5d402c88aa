// The list's behaviour without a widget: owner protocol, columns, rows and
// scrolling, and the selection state machine driven by mouse, wheel and keys.

#include "foundation/widgets/listcore.h"

#include "support/testutil.h"

#include <QStringList>

namespace {
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// An owner with rows of three columns A, B, C; cell texts "r<row>c<col>"
// unless given.
struct Owner {
    int rows = 30;
    QStringList captions{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    int width = 60;
    // Records every column number the list asks for, in order and with repeats, so that a test can
    // see where the questions stop.
    QList<int> askedColumns;
    std::function<QString(int, int)> cell = [](int c, int r) { return QStringLiteral("r%1c%2").arg(r).arg(c); };
    int clicks = 0;
    int selcount = 0;

    // Each callback captures this, so an Owner must stay at its address for as long as the list
    // calls it. The list is told nothing of later changes to the fields: a new rows value is seen
    // at the next question for the count.
    void Attach(TjxListCore &l) {
        l.OnGetItemCount = [this](int &n) { n = rows; };
        l.OnGetColNames = [this](int i, QString &caption, int &w, Qt::Alignment &) {
            askedColumns << i;
            // Column numbers start at 1, so caption i comes from captions[i - 1]. A number past
            // the end gives an empty caption, which tells the list that there are no more columns.
            caption = i <= captions.size() ? captions[i - 1] : QString();
            w = width;
        };
        l.OnGetItemData = [this](QString &text, TjxListDataType &, int c, int r) { text = cell(c, r); };
        l.OnClick = [this] { ++clicks; };
        l.FSelcountChange = [this] { ++selcount; };
    }
};

// 9 visible rows of 20 pixels below a header of 20.
struct ListFixture : ::testing::Test {
    TjxListCore list;
    Owner owner;
    void SetUp() override {
        owner.Attach(list);
        list.SetControlSize(300, 204);
        // This call also does work: it fetches the row count and builds the columns through the
        // owner's callbacks. The tests below rely on both being done.
        ASSERT_EQ(list.ItemCount(), 30);
        ASSERT_EQ(list.VisibleRowCount(), 9);
    }
    // Y in the middle of display line i.
    int LineY(int i) const { return list.HeaderControlHeight() + i * list.RowHeight() + 10; }
    // The line counts from the top of the view, so it equals the row only while the top row is 0.
    // Press and release both belong to a click, because a multi-selection is changed only at the
    // release. The last argument of MouseDown marks a double click.
    void Click(int line, Qt::KeyboardModifiers shift = kNone, TjxListButton button = TjxListButton::Left) {
        list.MouseDown(button, shift, 20, LineY(line), false);
        list.MouseUp(button);
    }
    // Asks for each row through GetSelected, so the answer includes an owner's selection handler
    // and the single-selection rule. No selected row gives an empty string.
    QString Selected() {
        QStringList rows;
        for (int r = 0; r < list.ItemCount(); ++r)
            if (list.GetSelected(r)) rows << QString::number(r);
        return rows.join(QLatin1Char(','));
    }
};
} // namespace

TEST(ListCoreColumns, CreateColnamesStopRules) {
    {
        TjxListCore list;
        Owner owner;
        owner.captions = {QStringLiteral("A"), QStringLiteral("B")};
        owner.Attach(list);
        list.ItemCount();
        EXPECT_EQ(list.ColCount(), 2);
        // Two captions need three questions: the empty third one ends the list of columns. Only
        // the first three are compared, since the list may ask again later.
        EXPECT_EQ(owner.askedColumns.mid(0, 3), (QList<int>{1, 2, 3}));
        // A new list sorts by its first column.
        EXPECT_EQ(list.GetSortIndex(), 1);
    }
    {
        TjxListCore list;
        Owner owner;
        owner.Attach(list);
        list.SetMaxRows(1);
        list.CreateColnames();
        EXPECT_EQ(list.ColCount(), 1);
        // The limit of one column stops the questions before column 2, although the owner has
        // three captions. Column 1 is asked twice on the way.
        EXPECT_EQ(owner.askedColumns, (QList<int>{1, 1}));
    }
    {
        // Hidden captions and columns switched off are skipped, the next one is still asked.
        TjxListCore list;
        Owner owner;
        owner.captions = {QStringLiteral("nv_id"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
        owner.Attach(list);
        // This number counts from 1 like the question for captions, so 3 means "C". The switch
        // must be set before CreateColnames, which reads it while it builds the columns.
        list.SetColVisible(3, false);
        list.CreateColnames();
        EXPECT_EQ(list.ColCount(), 2);
        // Each entry is column number and width. Columns that are left out do not renumber the
        // rest: "B" stays 2 and "D" stays 4, both with the owner's width of 60.
        EXPECT_EQ(list.IniHeaderData(), QStringLiteral("2:60,4:60;$0$u"));
    }
}

TEST(ListCoreColumns, FlagsAndHeaderData) {
    TjxListCore list;
    EXPECT_TRUE(list.ColVisible(5));
    EXPECT_TRUE(list.ColShowData(5));
    EXPECT_FALSE(list.ColCheckable(5));
    EXPECT_FALSE(list.ColCheckable(-1));
    // Setting a flag for column 3 leaves the columns before it at their defaults, which the checks
    // on column 2 and column 1 below confirm. The defaults differ by flag: visible and showing
    // data, but not checkable.
    list.SetColCheckable(3, true);
    list.SetColShowData(2, false);
    EXPECT_TRUE(list.ColCheckable(3));
    EXPECT_FALSE(list.ColCheckable(2));
    EXPECT_FALSE(list.ColShowData(2));
    EXPECT_TRUE(list.ColShowData(1));
    EXPECT_EQ(list.DatumFormatOhneJahr(), QStringLiteral("dd.mm"));
    list.SetDatumFormat(QStringLiteral("YYYY-mm-dd"));
    // The upper case year is recognised too. Only the separator after the month goes with a year
    // at the end; with the year in front, its hyphen stays.
    EXPECT_EQ(list.DatumFormatOhneJahr(), QStringLiteral("-mm-dd"));

    Owner owner;
    owner.Attach(list);
    int changed = 0;
    list.OnColSizePosChanged = [&] { ++changed; };
    list.SetIniHeaderData(QStringLiteral("3:40,1:70;2:20;$3$d"));
    EXPECT_EQ(list.IniHeaderData(), QStringLiteral("3:40,1:70;2:20;$3$d"));
    // The semicolon puts column 2 into a second header row, and a list row is as high as both.
    // Adjoining rows share one pixel: 2 * (20 - 1) + 1 = 39.
    EXPECT_EQ(list.RowHeight(), 39);
    // The owner hears once about the whole layout, not once per column.
    EXPECT_EQ(changed, 1);
}

TEST(ListCoreRows, CountCurrentRowAndScrolling) {
    TjxListCore list;
    // With no callbacks attached, the column is put into the header by hand and the row count
    // comes from SetItemCount.
    list.Header().addColumndirect(QStringLiteral("A"), 1, -1, 0, 50, Qt::AlignLeft, false);
    list.SetControlSize(300, 204);
    list.SetItemCount(7);
    EXPECT_EQ(list.ItemCount(), 7);
    EXPECT_FALSE(list.VScrollBar().Visible);
    // An index past the end is limited to the last row, so 12 becomes 6 with seven rows. An empty
    // list has no valid index, and any attempt to set one there leaves -1.
    list.SetLocalItemIndex(12);
    EXPECT_EQ(list.Itemindex(), 6);
    list.SetItemCount(0);
    EXPECT_EQ(list.Itemindex(), -1);
    list.SetLocalItemIndex(5);
    EXPECT_EQ(list.Itemindex(), -1);
    EXPECT_FALSE(list.VScrollBar().Visible);

    list.SetItemCount(100);
    const TjxListScrollBar &bar = list.VScrollBar();
    EXPECT_TRUE(bar.Visible);
    EXPECT_EQ(bar.Max, 100);
    EXPECT_EQ(bar.PageSize, 9);
    // A page step is two rows shorter than the page, 9 - 2 = 7, so rows from the old page stay in
    // view.
    EXPECT_EQ(bar.LargeChange, 7);
    EXPECT_EQ(list.RowFromPos(20), -1);
    EXPECT_EQ(list.RowFromPos(21), 0);
    // The row is the distance below the header divided by the row height: (60 - 20) / 20 = 2. Y =
    // 20 still counts as header, hence the -1 above.
    EXPECT_EQ(list.RowFromPos(60), 2);
    // Far below the last row: the current row is brought into view at line V - 3.
    list.SetLocalItemIndex(50);
    EXPECT_EQ(list.TopRow(), 44);
    list.SetLocalItemIndex(40);
    // A row above the view is treated differently from one below it: it becomes the top row
    // itself.
    EXPECT_EQ(list.TopRow(), 40);
    list.MoveItemindex(-1);
    EXPECT_EQ(list.Itemindex(), 39);
    EXPECT_EQ(list.TopRow(), 39);
    list.SelectLastItemindex();
    EXPECT_TRUE(list.IsLastItem());
    list.SelectFirstItemindex();
    EXPECT_TRUE(list.IsFirstItem());
    EXPECT_EQ(list.TopRow(), 0);
    // The position is not limited to the visible lines: (2000 - 20) / 20 = 99, far below the
    // control but still a row of the list.
    EXPECT_EQ(list.RowFromPos(2000), 99);
    // Fewer rows pull the top row back.
    list.SetLocalItemIndex(95);
    list.SetItemCount(20);
    // The top row is limited to count - V + 1, here 20 - 9 + 1 = 12. Rows 12 to 19 then fill eight
    // lines and the ninth stays empty.
    EXPECT_EQ(list.TopRow(), 12);
    list.SetItemCount(5);
    EXPECT_EQ(list.TopRow(), 0);
    // The vertical bar follows the control height.
    list.SetControlSize(300, 84);
    // The lower control leaves 84 - 20 = 64 pixels, room for three rows, so five rows no longer
    // fit.
    EXPECT_TRUE(list.VScrollBar().Visible);
}

// The owner picks the current row before the list is laid out (no room for
// a row yet); once the list gets its size, that row is in view.
TEST(ListCoreRows, CurrentRowInViewOnceTheListGetsRoom) {
    TjxListCore list;
    Owner owner;
    owner.Attach(list);
    list.SetControlSize(100, 30);
    ASSERT_EQ(list.VisibleRowCount(), 0);
    list.SetLocalItemIndex(5);
    // Without a visible line the top row ends up past the current row. This must hold first, or
    // the checks after the resize would pass without the list having moved anything.
    ASSERT_GT(list.TopRow(), 5);
    list.SetControlSize(300, 204);
    EXPECT_LE(list.TopRow(), 5);
    EXPECT_LT(5, list.TopRow() + list.VisibleRowCount());
    // Later resizes leave the scroll position to the user.
    list.VScrolled(20);
    // The current row is still 5 and out of view here. Were every resize to bring it back, the
    // user would lose the place scrolled to.
    list.SetControlSize(300, 184);
    EXPECT_EQ(list.TopRow(), 20);
}

namespace {
// Three columns of 150 pixels in a control 300 pixels wide.
struct WideList {
    TjxListCore list;
    Owner owner;
    WideList() {
        owner.width = 150;
        owner.Attach(list);
        list.SetControlSize(300, 204);
        // Makes the list ask for its columns. Until then the header has no width that the
        // horizontal bar could follow.
        list.ItemCount();
    }
};
} // namespace

TEST(ListCoreRows, HorizontalBarFollowsHeaderWidth) {
    WideList wide;
    TjxListCore &list = wide.list;
    EXPECT_TRUE(list.HScrollBar().Visible);
    EXPECT_EQ(list.HScrollBar().Max, 450);
    // The thirty rows need a vertical bar as well, and its width is taken from the 300 pixels that
    // the columns can use.
    EXPECT_EQ(list.HScrollBar().PageSize, 300 - list.VBarWidth());
    list.HScrolled(120);
    EXPECT_EQ(list.HScrollPos(), 120);
    EXPECT_EQ(list.Header().hScrolloffset(), 120);
    // All 450 pixels fit now. The offset must return to 0 in the list and in the header, since
    // without a bar the user could not scroll the first column back into view.
    list.SetControlSize(500, 204);
    EXPECT_FALSE(list.HScrollBar().Visible);
    EXPECT_EQ(list.HScrollPos(), 0);
    EXPECT_EQ(list.Header().hScrolloffset(), 0);
}

TEST_F(ListFixture, SingleSelection) {
    list.SetLocalItemIndex(3);
    Click(5);
    EXPECT_EQ(list.Itemindex(), 5);
    EXPECT_EQ(list.Selcount(), 0);
    EXPECT_EQ(Selected(), QString());
    // In single selection the mark follows the current row alone. The stored selection takes no
    // part, so Selcount stays 0 and GetSelected reads false even for the marked row.
    EXPECT_TRUE(list.RowMarked(5));
    EXPECT_FALSE(list.RowMarked(3));
    // The right button also makes a row current.
    Click(2, kNone, TjxListButton::Right);
    EXPECT_EQ(list.Itemindex(), 2);
    // Two clicks, one for each mouse button. SetLocalItemIndex at the start moved the current row
    // without a click.
    EXPECT_EQ(owner.clicks, 2);
}

TEST_F(ListFixture, MultiSelectionTogglesClickedAndDraggedRows) {
    list.SetMultiselect(true);
    Click(1);
    Click(3);
    EXPECT_EQ(Selected(), QStringLiteral("1,3"));
    Click(1);
    EXPECT_EQ(Selected(), QStringLiteral("3"));
    // Drag from row 2 to row 5: rows 2 to 5 toggle; the range shows inverted meanwhile.
    list.MouseDown(TjxListButton::Left, kNone, 20, LineY(2), false);
    list.MouseMove(true, 20, LineY(4));
    list.MouseMove(true, 20, LineY(5));
    // A drag shows the result before it exists: rows in the range are painted inverted while the
    // selection itself still holds only row 3. Code that needs the real state must ask
    // GetSelected, not RowMarked.
    EXPECT_TRUE(list.RowMarked(4));
    EXPECT_FALSE(list.RowMarked(3));
    EXPECT_EQ(Selected(), QStringLiteral("3"));
    // The release applies the range from 2 to 5. Row 3 was selected and drops out; 2, 4 and 5 come
    // in.
    list.MouseUp(TjxListButton::Left);
    EXPECT_EQ(Selected(), QStringLiteral("2,4,5"));
    EXPECT_EQ(list.Itemindex(), 5);
    // -1 means that no drag is open. A value left behind would keep inverting rows in the display.
    EXPECT_EQ(list.InvertSelectBegin(), -1);
    // A double click toggles once, not twice.
    list.MouseDown(TjxListButton::Left, kNone, 20, LineY(7), false);
    list.MouseUp(TjxListButton::Left);
    list.MouseDown(TjxListButton::Left, kNone, 20, LineY(7), true);
    list.MouseUp(TjxListButton::Left);
    EXPECT_EQ(Selected(), QStringLiteral("2,4,5,7"));
    // The right button does not select in multi-selection mode, but clicks.
    const int clicks = owner.clicks;
    Click(8, kNone, TjxListButton::Right);
    EXPECT_EQ(Selected(), QStringLiteral("2,4,5,7"));
    EXPECT_EQ(owner.clicks, clicks + 1);
}

TEST_F(ListFixture, ExtendedSelectionByMouse) {
    list.SetMultiselect(true);
    list.SetExtendedSelect(true);
    Click(2);
    Click(4);
    EXPECT_EQ(Selected(), QStringLiteral("4"));
    // Shift adds the clicked row alone, not the range up to it: row 5 stays out. On a row that is
    // already selected, Shift takes it out again.
    Click(6, kShift);
    EXPECT_EQ(Selected(), QStringLiteral("4,6"));
    Click(4, kShift);
    EXPECT_EQ(Selected(), QStringLiteral("6"));
    // Ctrl has no part in the selection: a Ctrl click is a plain click.
    Click(1, Qt::ControlModifier);
    EXPECT_EQ(Selected(), QStringLiteral("1"));
    EXPECT_EQ(list.Selcount(), 1);
}

TEST_F(ListFixture, ExtendedSelectionByKeyboard) {
    list.SetMultiselect(true);
    list.SetExtendedSelect(true);
    Click(3);
    EXPECT_EQ(Selected(), QStringLiteral("3"));
    const int clicks = owner.clicks;
    list.KeyDown(TjxListKey::Down, kNone);
    EXPECT_EQ(Selected(), QStringLiteral("4"));
    // The first Shift step after a plain key starts afresh at the new row, so row 4 drops out.
    // From the second step on the rows add up.
    list.KeyDown(TjxListKey::Down, kShift);
    EXPECT_EQ(Selected(), QStringLiteral("5"));
    list.KeyDown(TjxListKey::Down, kShift);
    EXPECT_EQ(Selected(), QStringLiteral("5,6"));
    EXPECT_EQ(list.Itemindex(), 6);
    // Each of the three Down keys raised a click, so an owner that reacts to OnClick also follows
    // the keyboard.
    EXPECT_EQ(owner.clicks, clicks + 3);
    // Left and Right do nothing; Space toggles the current row.
    list.KeyDown(TjxListKey::Left, kNone);
    EXPECT_EQ(owner.clicks, clicks + 3);
    list.KeyDown(TjxListKey::Space, kNone);
    EXPECT_EQ(Selected(), QStringLiteral("5"));
    list.KeyDown(TjxListKey::Home, kNone);
    EXPECT_EQ(Selected(), QStringLiteral("0"));
    list.KeyDown(TjxListKey::End, kNone);
    EXPECT_EQ(Selected(), QStringLiteral("29"));
    // The last row comes to line V - 3 = 6, the same place as a row brought in from far below,
    // which leaves two empty lines under it.
    EXPECT_EQ(list.TopRow(), 29 - 9 + 3);
}

TEST_F(ListFixture, PageKeys) {
    list.SetLocalItemIndex(2);
    list.KeyDown(TjxListKey::PageDown, kNone);
    // The first page key goes to the last but one line in view: 0 + 9 - 2 = 7. From there the next
    // one moves a whole page, 7 + 9 = 16, and the view follows to 16 - 6 = 10.
    EXPECT_EQ(list.Itemindex(), 7);
    list.KeyDown(TjxListKey::PageDown, kNone);
    EXPECT_EQ(list.Itemindex(), 16);
    EXPECT_EQ(list.TopRow(), 10);
    list.KeyDown(TjxListKey::PageUp, kNone);
    // Upwards the first key goes to the top row in view, 10. The next goes to 10 - 9 + 1 = 2,
    // which becomes the top row, and the third is limited to row 0.
    EXPECT_EQ(list.Itemindex(), 10);
    list.KeyDown(TjxListKey::PageUp, kNone);
    EXPECT_EQ(list.Itemindex(), 2);
    EXPECT_EQ(list.TopRow(), 2);
    list.KeyDown(TjxListKey::PageUp, kNone);
    EXPECT_EQ(list.Itemindex(), 0);
    list.KeyDown(TjxListKey::Up, kNone);
    EXPECT_EQ(list.Itemindex(), 0);
    // Without a current row the first key makes row 0 current.
    list.SetLocalItemIndex(-1);
    list.KeyDown(TjxListKey::Up, kNone);
    EXPECT_EQ(list.Itemindex(), 0);
}

TEST_F(ListFixture, OwnerKeepsTheSelection) {
    std::vector<bool> owned(30, false);
    QList<int> asked;
    int writes = 0;
    // One handler serves both directions: with set it stores the value, without it it fills
    // selected in. It indexes owned without a check, so the list must pass rows from 0 to 29 only.
    list.Onselected = [&](bool &selected, int row, bool set) {
        if (set) {
            owned[size_t(row)] = selected;
            ++writes;
        } else {
            asked << row;
            selected = owned[size_t(row)];
        }
    };
    list.SetMultiselect(true);
    Click(2);
    Click(4);
    EXPECT_TRUE(owned[2] && owned[4]);
    // With a handler attached the list's own store stays untouched, so there is one place that
    // holds the truth.
    EXPECT_FALSE(list.LocalSelected(2));
    asked.clear();
    writes = 0;
    const int notes = owner.selcount;
    list.UnselectAll(false);
    EXPECT_EQ(asked.size(), 30);
    // Thirty questions but two writes: only rows that were selected are written back. The owner
    // gets one change note for the whole run rather than one per row.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(std::count(owned.begin(), owned.end(), true), 0);
    EXPECT_EQ(owner.selcount, notes + 1);
    list.SelectAll(true);
    EXPECT_EQ(list.Selcount(), 30);
    list.SelectXItems(3, false);
    // Starting from thirty selected rows, the call must also clear the rest and not just select
    // the first three.
    EXPECT_EQ(Selected(), QStringLiteral("0,1,2"));
}

TEST_F(ListFixture, OwnStoresAndBounds) {
    list.SetMultiselect(true);
    list.SetSelected(25, true);
    // Rows outside 0 to 29 are ignored without an error, so the count below stays at 1.
    list.SetSelected(-1, true);
    list.SetSelected(30, true);
    EXPECT_TRUE(list.LocalSelected(25));
    EXPECT_FALSE(list.LocalSelected(31));
    EXPECT_EQ(list.Selcount(), 1);
    list.SetChecked(1, 4, true);
    // The data columns are 0 to 2, so column 3 stores nothing, and the same goes for row 30 below.
    list.SetChecked(3, 4, true);
    list.SetChecked(1, 30, true);
    EXPECT_TRUE(list.GetChecked(1, 4));
    EXPECT_FALSE(list.GetChecked(3, 4));
    EXPECT_FALSE(list.LocalChecked(1, 30));
    list.SetChecked(1, 4, false);
    EXPECT_FALSE(list.GetChecked(1, 4));
    // Single selection reads nothing selected, whatever is stored.
    list.SetMultiselect(false);
    EXPECT_FALSE(list.GetSelected(25));
}

TEST_F(ListFixture, CheckBoxClickTogglesOnlyTheBox) {
    list.SetMultiselect(true);
    // Counts data columns from 0, so 1 is "B", unlike the caption numbers, which start at 1.
    list.SetColCheckable(1, true);
    Click(5);
    ASSERT_EQ(Selected(), QStringLiteral("5"));
    // Column B lies from x = 60 to 120 (data column 1).
    list.MouseDown(TjxListButton::Left, kNone, 70, LineY(2), false);
    list.MouseUp(TjxListButton::Left);
    EXPECT_TRUE(list.GetChecked(1, 2));
    EXPECT_EQ(list.Itemindex(), 5);
    EXPECT_EQ(Selected(), QStringLiteral("5"));
    list.MouseDown(TjxListButton::Left, kNone, 70, LineY(2), false);
    list.MouseUp(TjxListButton::Left);
    EXPECT_FALSE(list.GetChecked(1, 2));
    // An owner's check boxes.
    bool box = false;
    list.FOnChecked = [&](bool &checked, int c, int r, bool set) {
        if (set)
            box = checked;
        else
            checked = box;
    };
    // There is no release before the check: the press alone toggles the box, while a row in
    // multi-selection changes only at the release.
    list.MouseDown(TjxListButton::Left, kNone, 70, LineY(3), false);
    EXPECT_TRUE(box);
    EXPECT_FALSE(list.LocalChecked(1, 3));
}

TEST(ListCoreCheckBox, ScrolledHorizontallyHitsColumnUnderMouse) {
    WideList wide;
    TjxListCore &list = wide.list;
    list.SetColCheckable(1, true);
    list.HScrolled(150);
    // x = 10 shows the start of column B (150 .. 300).
    list.MouseDown(TjxListButton::Left, kNone, 10, 35, false);
    // The offset is added before the column is looked up: 10 + 150 = 160 lies in "B". Without it
    // the click would hit "A", which has no box.
    EXPECT_TRUE(list.GetChecked(1, 0));
    EXPECT_EQ(list.Itemindex(), -1);
}

TEST_F(ListFixture, IncrementalSearch) {
    // Two rows match "ab" in different columns and in mixed case. All other cells read "x" and the
    // row number.
    owner.cell = [](int c, int r) {
        if (r == 17 && c == 2) return QStringLiteral("ABc");
        if (r == 21 && c == 0) return QStringLiteral("aBd");
        return QStringLiteral("x%1").arg(r);
    };
    list.KeyPress(QLatin1Char('a'));
    list.KeyPress(QLatin1Char('b'));
    EXPECT_EQ(list.Itemindex(), 17);
    EXPECT_GE(list.TopRow(), 17 - 9 + 2);
    list.KeyPress(QLatin1Char('D'));
    EXPECT_EQ(list.Itemindex(), 21);
    // No match: nothing changes.
    list.KeyPress(QLatin1Char('q'));
    EXPECT_EQ(list.Itemindex(), 21);
    // The letter without a match stays in the search text, so further typing keeps failing until
    // the text is cleared.
    EXPECT_EQ(list.IncSearchText(), QStringLiteral("abDq"));
    // Characters above the single-byte range and control characters are not search text. They are
    // dropped, and the text so far stays.
    list.KeyPress(QChar(0x20AC));
    list.KeyPress(QChar(9));
    EXPECT_EQ(list.IncSearchText(), QStringLiteral("abDq"));
    // A navigation key starts a new search.
    list.KeyDown(TjxListKey::Down, kNone);
    EXPECT_EQ(list.IncSearchText(), QString());
    list.KeyPress(QLatin1Char('x'));
    list.KeyPress(QLatin1Char('2'));
    // The search begins at the first row, not at the current one. Row 22 was current and also
    // reads "x2...", but row 2 comes first.
    EXPECT_EQ(list.Itemindex(), 2);
    // Switched off, typing does not search; switching on searches at once.
    list.SetEnableSelectSearchtext(false);
    // The text is stored while searching is off, though the current row stays. Switching it on
    // then uses the stored text.
    list.SetIncSearchText(QStringLiteral("ab"));
    EXPECT_EQ(list.Itemindex(), 2);
    list.SetEnableSelectSearchtext(true);
    EXPECT_EQ(list.Itemindex(), 17);
}

TEST_F(ListFixture, Wheel) {
    EXPECT_TRUE(list.MouseWheel(-120, false, 20, 50));
    EXPECT_EQ(list.TopRow(), 4);
    list.MouseWheel(-2400, false, 20, 50);
    // Twenty notches would be 80 rows, and the move ends with the last row on top. The wheel may
    // thus scroll further than the limit that applies when the row count shrinks.
    EXPECT_EQ(list.TopRow(), 29);
    list.MouseWheel(-120, false, 20, 50);
    EXPECT_EQ(list.TopRow(), 29);
    list.MouseWheel(60, false, 20, 50);
    // A part of a notch counts in proportion: 60 is half of 120, so two rows instead of four.
    EXPECT_EQ(list.TopRow(), 27);
    list.MouseWheel(2400, false, 20, 50);
    EXPECT_EQ(list.TopRow(), 0);
    // With the left button held the row under the mouse becomes current.
    list.MouseDown(TjxListButton::Left, kNone, 20, LineY(1), false);
    list.MouseWheel(-120, true, 20, LineY(3));
    EXPECT_EQ(list.Itemindex(), 7);
    list.MouseUp(TjxListButton::Left);
    // Rows that all fit do not scroll.
    owner.rows = 5;
    // The list learns of the new count only by asking, so this call must come before the wheel.
    list.ItemCount();
    list.MouseWheel(-120, false, 20, 50);
    EXPECT_EQ(list.TopRow(), 0);
}
