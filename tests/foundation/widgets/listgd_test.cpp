// The sorted list: display order against owner order across resorting, date
// cells, and the widget's painting and input, all headless.

#include "foundation/debuglog.h"
#include "foundation/widgets/listgd.h"
#include "foundation/widgets/listsort.h"
#include "foundation/notifier.h"

#include "support/testutil.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QWheelEvent>

namespace {
// One cell of column 0. Colour 0 means no colour of its own, as the background callback skips it;
// black can therefore not be set through this field.
struct Cell {
    QString text;
    TjxListDataType kind = cdtString;
    TColor color = 0;
};

// One column "Wert" (data column 0) plus a second column "Nr" holding the
// owner row, unless more columns are asked for.
struct GdOwner {
    std::vector<Cell> cells;
    QStringList captions{QStringLiteral("Wert"), QStringLiteral("Nr")};
    // Runs after the cell is filled and before it goes to the list. It can change the cell or just
    // count the questions.
    std::function<void(int c, int r, Cell &)> extra;
    QList<int> itemindexDuringData;
    TjxListGd *list = nullptr;
    bool recordItemindex = false;

    // The callbacks capture this, and the list pointer is kept so that the data callback can read
    // Itemindex while the list is in the middle of its work.
    void Attach(TjxListGd &l) {
        list = &l;
        l.OnGetItemCount = [this](int &n) { n = int(cells.size()); };
        l.OnGetColNames = [this](int i, QString &caption, int &w, Qt::Alignment &) {
            caption = i <= captions.size() ? captions[i - 1] : QString();
            w = 80;
        };
        l.OnGetItemData = [this](QString &text, TjxListDataType &kind, int c, int r) {
            if (recordItemindex) itemindexDuringData << list->Itemindex();
            // Row r is an owner row, never a display row, and is used as an index without a check.
            // Columns other than 0 give that row number as text, which makes the second column
            // show the order directly.
            Cell cell = c == 0 ? cells[size_t(r)] : Cell{QString::number(r)};
            if (extra) extra(c, r, cell);
            text = cell.text;
            kind = cell.kind;
        };
        l.OnGetItemBgColor = [this](TColor &color, int c, int r) {
            if (c == 0 && cells[size_t(r)].color) color = cells[size_t(r)].color;
        };
    }
    // Changes the owner's data only. The list notices at the next ItemCount, and even then it
    // sorts again only if the count went up.
    void SetTexts(const QStringList &texts, TjxListDataType kind = cdtString) {
        cells.clear();
        for (const QString &t : texts) cells.push_back(Cell{t, kind, 0});
    }
};

// Owner rows in display order.
QList<int> Order(TjxListGd &l) {
    // Position p in the result is the display row, the value there the owner row. The list {1, 2,
    // 0} thus shows owner row 1 at the top.
    QList<int> rows;
    for (int p = 0; p < l.ItemCount(); ++p) rows << l.DisplayToDataRow(p);
    return rows;
}

struct GdFixture : ::testing::Test {
    TjxListGd list;
    GdOwner owner;
    // No rows are loaded here, so a test can still switch sorting off or set a search mark before
    // the first ItemCount.
    void SetUp() override {
        list.resize(400, 250);
        owner.Attach(list);
    }
    void Show(const QStringList &texts, TjxListDataType kind = cdtString) {
        owner.SetTexts(texts, kind);
        // Fetches the count, builds the columns and sorts. Without it the list would not yet know
        // the new rows.
        list.ItemCount();
    }
};

QImage PaintList(TjxListCustom &list) {
    QImage image(list.width(), list.height(), QImage::Format_RGB32);
    // Black is neither a stripe nor the background colour, so a part that was not painted shows up
    // in the pixel checks. The picture uses the coordinates of the whole control, header included.
    image.fill(Qt::black);
    QPainter painter(&image);
    list.PaintRows(painter);
    return image;
}

QImage Region(const QImage &image, int x, int y, int w, int h) { return image.copy(x, y, w, h); }

// The position belongs to the receiving widget. Tests that compute it from the top of the list
// subtract the viewport's position first.
void SendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, mods);
    QApplication::sendEvent(w, &e);
}
} // namespace

TEST(ListSortOrder, TextAndNumberKeys) {
    // The callback reads owner row r and the result holds owner rows in display order, so the
    // expected lists below are row numbers, not texts.
    auto sorted = [](const std::vector<Cell> &cells, bool ascending) {
        const std::vector<int> order = TjxListSortOrder::Sorted(
            int(cells.size()), true, ascending, [&](int r, QString &t, TjxListDataType &k, TColor &c) {
                t = cells[size_t(r)].text;
                k = cells[size_t(r)].kind;
                c = cells[size_t(r)].color;
            });
        return QList<int>(order.begin(), order.end());
    };
    // Case-insensitive texts, equal texts grouped by colour, then by owner row.
    EXPECT_EQ(sorted({{QStringLiteral("b")}, {QStringLiteral("A")}, {QStringLiteral("a")}}, true),
              (QList<int>{1, 2, 0}));
    // Descending is not the ascending order read backwards, which would be 0, 2, 1. Equal texts
    // keep the owner's order in both directions, so "A" in row 1 stays before "a" in row 2.
    EXPECT_EQ(sorted({{QStringLiteral("b")}, {QStringLiteral("A")}, {QStringLiteral("a")}}, false),
              (QList<int>{0, 1, 2}));
    // The empty text comes first whatever its colour. The three equal texts then follow by colour
    // 1, 3, 5, which are rows 1, 3 and 0.
    EXPECT_EQ(sorted({{QStringLiteral("x"), cdtString, 5}, {QStringLiteral("X"), cdtString, 1}, {QString(), cdtString, 9},
                      {QStringLiteral("x"), cdtString, 3}},
                     true),
              (QList<int>{2, 1, 3, 0}));
    // Numbers by value: decimal comma or point, negatives, beyond 32 bits.
    const TjxListDataType f = cdtFloat;
    // Compared as text, "10" would come before "9,5". By value the order is -3, 9.25, 9.5, 10,
    // with both decimal signs accepted in one column.
    EXPECT_EQ(sorted({{QStringLiteral("10"), f}, {QStringLiteral("9,5"), f}, {QStringLiteral("9.25"), f},
                      {QStringLiteral("-3"), f}},
                     true),
              (QList<int>{3, 2, 1, 0}));
    // The fraction of a negative number must pull it down, not up: -3.5 comes before -3.25.
    EXPECT_EQ(sorted({{QStringLiteral("-5"), f}, {QStringLiteral("-10"), f}, {QStringLiteral("-3,5"), f},
                      {QStringLiteral("-3,25"), f}},
                     true),
              (QList<int>{1, 0, 2, 3}));
    const TjxListDataType i = cdtInteger;
    // An empty number sorts as zero would, after the negative value and before the positive ones.
    // The twenty-digit number exceeds 64 bits too and must still come last instead of wrapping
    // round to a negative key.
    EXPECT_EQ(sorted({{QStringLiteral("3000000000"), i}, {QStringLiteral("2147483647"), i},
                      {QStringLiteral("-3000000000"), i}, {QString(), i}, {QStringLiteral("99999999999999999999"), i}},
                     true),
              (QList<int>{2, 3, 1, 0, 4}));
    // Numbers before texts in a mixed column.
    EXPECT_EQ(sorted({{QStringLiteral("abc")}, {QStringLiteral("7"), i}}, true), (QList<int>{1, 0}));
    // Without a sort column the rows keep their order, reversed when descending.
    const std::vector<int> natural = TjxListSortOrder::Sorted(3, false, false, nullptr);
    // With no sort column there is nothing to read, so the callback may be null.
    EXPECT_EQ(QList<int>(natural.begin(), natural.end()), (QList<int>{2, 1, 0}));
}

TEST_F(GdFixture, SortsByColumnAndDirection) {
    Show({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a")});
    EXPECT_EQ(list.SortIndex(), 1);
    EXPECT_EQ(Order(list), (QList<int>{1, 2, 0}));
    QString text;
    TjxListDataType kind = cdtString;
    // GetItemData takes a display row. Row 2 on screen is owner row 0, which holds "b".
    list.GetItemData(text, kind, 0, 2);
    EXPECT_EQ(text, QStringLiteral("b"));
    list.SetSortType(lhdown);
    EXPECT_EQ(list.SortType(), lhdown);
    EXPECT_EQ(Order(list), (QList<int>{0, 1, 2}));
    // Second column: owner row numbers as text.
    list.SetSortIndex(2);
    // The new column starts ascending although the previous one was descending, so the direction
    // has to be set again after each change of column.
    EXPECT_EQ(Order(list), (QList<int>{0, 1, 2}));
    list.SetSortType(lhdown);
    EXPECT_EQ(Order(list), (QList<int>{2, 1, 0}));
    EXPECT_EQ(list.DataToDisplayRow(0), 2);
    // A row outside the list is returned unchanged in both directions, which lets -1 for "no row"
    // pass through.
    EXPECT_EQ(list.DataToDisplayRow(7), 7);
    EXPECT_EQ(list.DisplayToDataRow(-1), -1);
}

TEST_F(GdFixture, UnsortedKeepsNaturalOrder) {
    QStringList texts;
    // The texts run from "z11" down to "z0", so any sorting by text would change their order and
    // be noticed.
    for (int i = 0; i < 12; ++i) texts << QStringLiteral("z%1").arg(11 - i);
    // Must come before Show, whose ItemCount builds the columns and would otherwise sort by the
    // first one.
    list.SetSortEnabled(false);
    Show(texts);
    EXPECT_EQ(list.SortIndex(), 0);
    EXPECT_EQ(Order(list), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    list.SetSortType(lhdown);
    EXPECT_EQ(Order(list), (QList<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(GdFixture, ItemindexIsOwnerRowAndSurvivesResort) {
    Show({QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")});
    list.SetItemindex(1);
    EXPECT_EQ(list.Itemindex(), 1);
    EXPECT_EQ(list.SortedItemIndex(), 1);
    // The rows show as a, b, c, d, so owner row 0 with "d" is display row 3. Row 1 above is the
    // same in both counts and could not tell them apart.
    list.SetItemindex(0);
    EXPECT_EQ(list.SortedItemIndex(), 3);
    // A click on the second header column re-sorts; the owner row stays current.
    owner.recordItemindex = true;
    // The columns are 80 pixels wide, so x = 100 falls into the second. Press and release together
    // make up the header click.
    list.Header().MouseDown(100, 5);
    list.Header().MouseUp(100, 5);
    owner.recordItemindex = false;
    EXPECT_EQ(list.SortIndex(), 2);
    EXPECT_EQ(list.Itemindex(), 0);
    EXPECT_EQ(list.SortedItemIndex(), 0);
    // Read during a resort, Itemindex is -1.
    ASSERT_FALSE(owner.itemindexDuringData.isEmpty());
    // The order is being rebuilt while the owner is asked, so no display row can be mapped to an
    // owner row. An owner's data callback must therefore be ready for -1 here.
    EXPECT_TRUE(std::all_of(owner.itemindexDuringData.begin(), owner.itemindexDuringData.end(),
                            [](int i) { return i == -1; }));
    // Sets the current row by display position. It gives owner row 2 because the second column is
    // sorted ascending.
    list.SetSortedItemIndex(2);
    EXPECT_EQ(list.Itemindex(), 2);
}

TEST_F(GdFixture, MoreRowsResortBeforeUse) {
    Show({QStringLiteral("c"), QStringLiteral("a")});
    EXPECT_EQ(Order(list), (QList<int>{1, 0}));
    // The list is not told. It finds out when ItemCount asks for the count.
    owner.cells.push_back(Cell{QStringLiteral("b")});
    // Same count, changed data: the old order stays until a resort.
    owner.cells[0].text = QStringLiteral("0");
    // Three rows instead of two make ItemCount sort again, with the changed text of row 0 as well:
    // "0", "a", "b".
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(Order(list), (QList<int>{0, 1, 2}));
    owner.cells[0].text = QStringLiteral("z");
    EXPECT_EQ(Order(list), (QList<int>{0, 1, 2}));
    // Needed when texts change but the count does not. Only now does "z" move to the end, which
    // gives rows 1, 2, 0.
    list.Resort();
    EXPECT_EQ(Order(list), (QList<int>{1, 2, 0}));
}

TEST_F(GdFixture, SelectionAndChecksFollowOwnerRows) {
    Show({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")});
    list.SetMultiselect(true);
    // SetSelected takes a display row and stores the mark under the owner row: display row 0 is
    // owner row 1. ItemSelected and ItemChecked take owner rows instead, so the same number means
    // different rows in the two families.
    list.SetSelected(0, true);
    EXPECT_TRUE(list.ItemSelected(1));
    EXPECT_FALSE(list.ItemSelected(0));
    list.SetChecked(1, 2, true);
    EXPECT_TRUE(list.ItemChecked(1, 0));
    list.SetSortType(lhdown);
    EXPECT_EQ(Order(list), (QList<int>{0, 2, 1}));
    // Owner row 1 has moved from display row 0 to 2 and its mark went with it. Marks stored by
    // display row would now sit on "c".
    EXPECT_TRUE(list.GetSelected(2));
    EXPECT_TRUE(list.GetChecked(1, 0));
    list.SetItemSelected(0, true);
    EXPECT_TRUE(list.GetSelected(0));
    // An owner's selection handler sees owner rows.
    QList<int> rows;
    list.Onselected = [&](bool &selected, int row, bool) {
        rows << row;
        selected = false;
    };
    list.GetSelected(1);
    // Display row 1 is owner row 2 in the descending order, and the handler gets the 2.
    EXPECT_EQ(rows, (QList<int>{2}));
}

TEST_F(GdFixture, DateCells) {
    // The raw text the owner gives and the text the list hands out. Plain digits start with the
    // year; after an "A" the month comes first, then day and year. Six more digits are the time,
    // and a date of zeros shows as empty.
    struct Case {
        const char *text;
        const char *shown;
    } cases[] = {{"20231224", "24.12.2023"},
                 {"A12242023", "24.12.2023"},
                 {"20231224143000", "24.12.2023 14:30:00"},
                 {"A12242023143000", "24.12.2023 14:30:00"},
                 {"00000000", ""},
                 {"", ""}};
    owner.cells.clear();
    for (const Case &c : cases) owner.cells.push_back(Cell{QString::fromLatin1(c.text), cdtDate});
    // Keeps display row r equal to case r. Sorting by date would mix up the expected texts.
    list.SetSortEnabled(false);
    list.ItemCount();
    for (int r = 0; r < int(std::size(cases)); ++r) {
        QString text;
        TjxListDataType kind = cdtString;
        list.GetItemData(text, kind, 0, r);
        EXPECT_EQ(text, QString::fromLatin1(cases[r].shown)) << cases[r].text;
    }
    // The new format applies to the next read without reloading the list, because the text is
    // formatted each time a cell is asked for.
    list.SetDatumFormat(QStringLiteral("yyyy-mm-dd"));
    QString text;
    TjxListDataType kind = cdtString;
    list.GetItemData(text, kind, 0, 0);
    EXPECT_EQ(text, QStringLiteral("2023-12-24"));
}

TEST_F(GdFixture, PaintsStripesByDisplayLine) {
    Show({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const int top = list.HeaderControlHeight();
    const int h = list.RowHeight();
    const int x = 300;  // right of both columns
    QImage image = PaintList(list);
    // Even lines are grey and odd ones white, counted by display line. The stripe also has to fill
    // the part to the right of the last column.
    EXPECT_EQ(image.pixel(x, top + h / 2), qRgb(0xDD, 0xDD, 0xDD));
    EXPECT_EQ(image.pixel(x, top + h + h / 2), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(image.pixel(x, top + 2 * h + h / 2), qRgb(0xDD, 0xDD, 0xDD));
    // Lines beyond the rows are white.
    EXPECT_EQ(image.pixel(x, top + 3 * h + h / 2), qRgb(0xFF, 0xFF, 0xFF));
    // The current row shows in the selection colour (lightened navy without focus).
    list.SetItemindex(0);
    image = PaintList(list);
    EXPECT_EQ(QColor(image.pixel(x, top + h / 2)), ColorToQColor(ChangeBrightness(0x800000, 80)));
    // Each channel moves 80 percent of the way to 255: 0x80 becomes 0xE5 and 0 becomes 0xCC.
    EXPECT_EQ(list.SelectionColor(), 0xE5CCCC);
}

TEST_F(GdFixture, HiddenDataShowsHashesButIsStillAsked) {
    owner.SetTexts({QStringLiteral("erste Zeile"), QStringLiteral("zweite"), QStringLiteral("dritte Zeile")});
    // Gives all rows the same background. With stripes, the regions of two lines would differ even
    // if their contents were alike.
    for (Cell &c : owner.cells) c.color = clWhite;
    list.SetSortEnabled(false);
    list.ItemCount();
    const int top = list.HeaderControlHeight();
    const int h = list.RowHeight();
    QImage image = PaintList(list);
    // Shows first that the two cells differ, so that their equality further down proves something.
    EXPECT_NE(Region(image, 1, top + 2, 80, h - 2), Region(image, 1, top + h + 2, 80, h - 2));
    list.SetColShowData(0, false);
    int asked = 0;
    owner.extra = [&](int c, int, Cell &) { asked += c == 0; };
    image = PaintList(list);
    EXPECT_GE(asked, 3);
    // The texts have different lengths, yet both cells look the same, so the hashes do not give
    // away how long the hidden text is.
    EXPECT_EQ(Region(image, 2, top + 3, 78, h - 4), Region(image, 2, top + h + 3, 78, h - 4));
}

TEST_F(GdFixture, HighlightAndTwoHeaderRows) {
    owner.SetTexts({QStringLiteral("Preis 12,50")});
    list.SethighlightText(QStringLiteral("12"));
    list.ItemCount();
    const int top = list.HeaderControlHeight();
    QImage image = PaintList(list);
    int green = 0;
    for (int x = 1; x < 80; ++x)
        for (int y = top + 1; y < top + list.RowHeight(); ++y) {
            const QRgb p = image.pixel(x, y);
            // Counts pixels where green exceeds red and blue by more than 40. This leaves room for
            // smoothed text edges and ignores the grey stripe, whose channels are equal.
            green += qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40;
        }
    EXPECT_GT(green, 0);

    // Column "Nr" in a second header row: every list row is as high as both.
    list.SetIniHeaderData(QStringLiteral("1:80;2:80;$1$u"));
    const int rowHeight = list.Header().HeaderColumnHeight();
    // The two header rows share one border pixel, hence rowHeight - 1 for each and one pixel for
    // the closing line.
    EXPECT_EQ(list.RowHeight(), 2 * (rowHeight - 1) + 1);
    owner.extra = nullptr;
    // Replaces the owner's colour callback. A colour per column shows which of the two cells
    // covers a given spot.
    list.OnGetItemBgColor = [](TColor &color, int c, int) { color = c == 1 ? clRed : clWhite; };
    image = PaintList(list);
    const int t = list.HeaderControlHeight();
    EXPECT_EQ(image.pixel(60, t + 1 + 3), qRgb(255, 255, 255));
    // Both columns begin at the left edge now, so x = 60 lies in both, and only y decides. One
    // header row further down, less the shared pixel, is the cell of column 1.
    EXPECT_EQ(image.pixel(60, t + 1 + (rowHeight - 1) + 3), qRgb(255, 0, 0));
}

TEST_F(GdFixture, CheckBoxesDrawnAndToggledByMouse) {
    Show({QStringLiteral("a"), QStringLiteral("b")});
    list.SetColCheckable(1, true);
    list.SetItemChecked(1, 0, true);
    const QImage image = PaintList(list);
    const int top = list.HeaderControlHeight();
    const int h = list.Header().HeaderColumnHeight();
    // The box of row 0 is crossed, the one of row 1 is empty.
    const QImage box0 = Region(image, 80 + 2, top + 2 + 2, h - 6, h - 6);
    // The second column begins at x = 80. Both regions have the same size and inset, so the counts
    // of dark pixels can be compared directly.
    const QImage box1 = Region(image, 80 + 2, top + list.RowHeight() + 2 + 2, h - 6, h - 6);
    auto dark = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 100;
        return n;
    };
    // The frame is common to both boxes and cancels out. The margin of four pixels keeps small
    // drawing differences from passing as a cross.
    EXPECT_GT(dark(box0), dark(box1) + 4);
    // A click on the box of row 1 through the widget.
    const QPoint pos = QPoint(90, top + list.RowHeight() + 8) - list.viewport()->pos();
    SendMouse(list.viewport(), QEvent::MouseButtonPress, pos, Qt::LeftButton);
    SendMouse(list.viewport(), QEvent::MouseButtonRelease, pos, Qt::LeftButton);
    EXPECT_TRUE(list.ItemChecked(1, 1));
    // A click on a box toggles it and nothing else, so there is still no current row.
    EXPECT_EQ(list.Itemindex(), -1);
}

TEST_F(GdFixture, WidgetInput) {
    QStringList texts;
    for (int i = 0; i < 100; ++i) texts << QStringLiteral("Zeile %1").arg(i, 3, 10, QLatin1Char('0'));
    Show(texts);
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    const QPoint row2 = QPoint(40, list.HeaderControlHeight() + 2 * list.RowHeight() + 8) - list.viewport()->pos();
    SendMouse(list.viewport(), QEvent::MouseButtonPress, row2, Qt::LeftButton);
    SendMouse(list.viewport(), QEvent::MouseButtonRelease, row2, Qt::LeftButton);
    EXPECT_EQ(list.Itemindex(), 2);
    EXPECT_EQ(clicks, 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Keys go to the list itself, mouse and wheel events to its viewport.
    QApplication::sendEvent(&list, &down);
    EXPECT_EQ(list.Itemindex(), 3);
    EXPECT_EQ(clicks, 2);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(&list, &typed);
    EXPECT_EQ(list.IncSearchText(), QStringLiteral("z"));
    // Esc goes on to the form.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(&list, &esc);
    // Left unaccepted, the event passes to the parent, so a dialog can still be closed with Esc
    // while the list has the focus.
    EXPECT_FALSE(esc.isAccepted());
    // The wheel scrolls 4 rows a notch; the Qt bar follows.
    QWheelEvent wheel(QPointF(row2), list.viewport()->mapToGlobal(QPointF(row2)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &wheel);
    EXPECT_EQ(list.TopRow(), 4);
    // Both sides must agree: the list moves the bar after a wheel turn, and the bar moves the list
    // when its value is set below.
    EXPECT_EQ(list.verticalScrollBar()->value(), 4);
    // Moving the bar scrolls the rows.
    list.verticalScrollBar()->setValue(10);
    EXPECT_EQ(list.TopRow(), 10);
    // The list is never shown in this test, so isVisible would be false. isVisibleTo leaves the
    // hidden parent out of the answer.
    EXPECT_TRUE(list.verticalScrollBar()->isVisibleTo(&list));
}

TEST_F(GdFixture, OwnerErrorInInputIsReported) {
    Show({QStringLiteral("a")});
    TjxRecordingNotifier recorder;
    // Directs messages to the recorder until the end of the test. It is declared after the
    // recorder and is therefore destroyed before it.
    TjxNotifierScope scope(recorder);
    list.OnClick = [] { throw EjxException(QStringLiteral("kaputt")); };
    const QPoint row0 = QPoint(40, list.HeaderControlHeight() + 8) - list.viewport()->pos();
    SendMouse(list.viewport(), QEvent::MouseButtonPress, row0, Qt::LeftButton);
    SendMouse(list.viewport(), QEvent::MouseButtonRelease, row0, Qt::LeftButton);
    // Exactly one message for press and release together. The exception must not leave the event
    // handler, since Qt does not support exceptions passing through its event loop.
    ASSERT_EQ(recorder.Messages().size(), 1);
    EXPECT_EQ(recorder.Messages()[0].Text, QStringLiteral("kaputt"));
    // A painting error keeps the previous picture and goes no further.
    list.OnGetItemData = [](QString &, TjxListDataType &, int, int) { throw EjxException(QStringLiteral("x")); };
    EXPECT_NO_THROW(list.viewport()->repaint());
}

TEST_F(GdFixture, HeaderVisibilityAndFontSize) {
    Show({QStringLiteral("a"), QStringLiteral("b")});
    // The two answers differ here: VisibleHeader reads false while the header control counts as
    // visible within the list. It does not tell whether the header takes up room;
    // HeaderControlHeight does.
    EXPECT_FALSE(list.VisibleHeader());
    EXPECT_TRUE(list.HeaderControl()->isVisibleTo(&list));
    const int shown = list.VisibleRowCount();
    list.SetVisibleHeader(false);
    EXPECT_EQ(list.HeaderControlHeight(), 0);
    EXPECT_FALSE(list.HeaderControl()->isVisibleTo(&list));
    // Rows begin at the upper edge once the header is gone, so the same formula applies with a
    // header height of 0.
    EXPECT_EQ(list.RowFromPos(1), 0);
    EXPECT_GT(list.VisibleRowCount(), shown);
    EXPECT_EQ(list.viewport()->y(), 2);
    list.SetVisibleHeader(true);
    list.SetFontSize(10);
    EXPECT_EQ(list.Header().HeaderColumnHeight(), 24);
    EXPECT_EQ(list.HeaderControl()->height(), 24);
    EXPECT_EQ(list.font().pointSize(), 10);
    EXPECT_EQ(list.viewport()->y(), 25);
    // The hidden last header row takes no room.
    list.SetIniHeaderData(QStringLiteral("1:80;2:80;$1$u"));
    // Two header rows of 24 pixels with one shared: 2 * (24 - 1) + 1 = 47. With the last one
    // hidden, a list row is 24 high again and "Nr" has no line of its own.
    EXPECT_EQ(list.RowHeight(), 47);
    list.SetLastHeaderRowVisible(false);
    EXPECT_EQ(list.RowHeight(), 24);
    EXPECT_EQ(list.HeaderControl()->height(), 24);
}

TEST_F(GdFixture, PaintedCellsGoToTheDebugLogWhileItRecords) {
    Show({QStringLiteral("a"), QStringLiteral("b")});
    TjxDebugLog &log = GlobalDebugLog();
    // The log is shared by the whole program, so entries from elsewhere would spoil the counts. It
    // is cleared again after reading for the same reason.
    log.Clear();
    PaintList(list);
    EXPECT_EQ(log.LogCount(), 0);
    log.SetRecording(true);
    PaintList(list);
    // Stops recording before the log is read, so nothing is added while the loop runs over it.
    log.SetRecording(false);
    QStringList lines;
    for (int i = 0; i < log.LogCount(); ++i) lines << log.Items(i)->Info();
    log.Clear();
    // One entry per painted cell, row by row and from left to right within a row.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Paint -> a"), QStringLiteral("Paint -> 0"), QStringLiteral("Paint -> b"),
                                  QStringLiteral("Paint -> 1")}));
}
