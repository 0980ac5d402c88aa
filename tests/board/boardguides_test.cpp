// Guide lines and the position undo list.

#include "boardtestutil.h"

#include <cmath>
#include <limits>

// Covers the board's guide lines and the undo list for item positions. Guide lines are held in two
// sorted lists chosen by the bool argument: left and right sides go to the false list, the bottom
// side to the true one. The undo list works in steps, a marker followed by one line for each
// selected item, and a step must be recorded before the items move. Undo writes the positions
// after the last marker back and removes that step.
TEST_F(BoardTest, GuideLinesStaySortedWithoutDuplicates) {
    for (double v : {3.0, 1.0, 2.0, 2.0}) board->addHilfsLinie(true, v);
    EXPECT_EQ(board->HilfslinienList(true), (QList<double>{1, 2, 3}));
    EXPECT_TRUE(board->HilfslinienList(false).isEmpty());
    // Equal within the board's precision counts as the same line.
    board->addHilfsLinie(true, 2.0 + 1e-13);
    EXPECT_EQ(board->GetHilfsLinieCount(true), 3);
    board->addHilfsLinie(true, -1.5);
    board->addHilfsLinie(true, 10);
    // QList compares doubles exactly, so the near-equal line has replaced the stored 2.0 by 2 +
    // 1e-13, although the count stayed at 3.
    EXPECT_EQ(board->HilfslinienList(true), (QList<double>{-1.5, 1, 2 + 1e-13, 3, 10}));

    board->deleteHilfsLinieAtPos(true, 3.0);
    // There is no line at 4.0, so this call must change nothing.
    board->deleteHilfsLinieAtPos(true, 4.0);
    EXPECT_EQ(board->HilfslinienList(true), (QList<double>{-1.5, 1, 2 + 1e-13, 10}));
}

TEST_F(BoardTest, GuideLineIndexesOutsideTheListAreRefused) {
    for (double v : {1.0, 2.0}) board->addHilfsLinie(false, v);
    // With two lines only 0 and 1 are valid; 2 is the first index past the end. The smallest int
    // would overflow if an index check negated it or subtracted from it.
    for (int nr : {-1, 2, 99, std::numeric_limits<int>::min()}) {
        board->deleteHilfsLinie(false, nr);
        // A refused index reads as 0.0, which is also a possible line position, so the result
        // alone does not tell a caller that the index was wrong.
        EXPECT_EQ(board->GetHilfsLiniePosFromNr(false, nr), 0.0) << nr;
    }
    EXPECT_EQ(board->GetHilfsLinieCount(false), 2);
    EXPECT_EQ(board->GetHilfsLiniePosFromNr(false, 1), 2.0);
    // Removing index 0 moves the later line down: 2.0 was at index 1 and is now at 0.
    board->deleteHilfsLinie(false, 0);
    EXPECT_EQ(board->HilfslinienList(false), QList<double>{2.0});
    const int redraws = board->RefreshCacheBmpCount();
    board->deleteAllHilfsLinie(false);
    EXPECT_TRUE(board->HilfslinienList(false).isEmpty());
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + 1);
}

TEST_F(BoardTest, GuideLinePickReachFollowsTheZoom) {
    board->addHilfsLinie(true, 5.0);
    board->addHilfsLinie(true, 8.0);
    // The rows fit a reach of 0.1 divided by the scale. At scale 2 that is 0.05, so 5.04 finds the
    // line at 5 and 5.06 does not; at scale 10 it is 0.01, so 5.011 misses. The result is the
    // index in the sorted list, or -1 for no line.
    const struct {
        double scale;
        double pos;
        int nr;
    } cases[] = {{2, 5.04, 0}, {2, 5.06, -1}, {2, 4.96, 0}, {1, 5.09, 0}, {1, 7.95, 1}, {1, 6.5, -1}, {10, 5.011, -1}};
    for (const auto &c : cases) {
        board->SetScale(c.scale);
        EXPECT_EQ(board->GetHilfsLinieNrFromPos(true, c.pos), c.nr) << c.scale << " " << c.pos;
    }
}

TEST_F(BoardTest, GuideLinesAtTheSelectedItems) {
    Add(QStringLiteral("A"), 1, 2, 3, 4);
    Add(QStringLiteral("B"), 5, 6, 1, 1);
    board->SelectAllDrawItems();
    // Left edges are 1 and 5, right edges 1 + 3 = 4 and 5 + 1 = 6, bottom edges 2 + 4 = 6 and 6 +
    // 1 = 7. CpNone adds nothing to either list.
    board->addHilfsLinieAtSelectedDrawitem(CpLeft);
    board->addHilfsLinieAtSelectedDrawitem(CpRight);
    board->addHilfsLinieAtSelectedDrawitem(CpBottom);
    board->addHilfsLinieAtSelectedDrawitem(CpNone);
    EXPECT_EQ(board->HilfslinienList(false), (QList<double>{1, 4, 5, 6}));
    EXPECT_EQ(board->HilfslinienList(true), (QList<double>{6, 7}));
}

TEST_F(BoardTest, UndoTakesBackOneStepAtATime) {
    Add(QStringLiteral("A"), 1, 1);
    Add(QStringLiteral("B"), 2, 2);
    Add(QStringLiteral("C"), 3, 3);
    board->SelectAllDrawItems();
    // Records the positions first and moves afterwards. The other way round, undo would restore
    // the place the items had just been moved to.
    auto moveAll = [&](double dx, double dy) {
        board->AllSelectedDrawitemposToUndoList();
        for (TPmxDrawItem *item : board->SelectedDrawItems()) {
            item->Left().AddToSimpleValue(dx);
            item->Top().AddToSimpleValue(dy);
        }
    };
    moveAll(1, 0.5);
    moveAll(2, 2);
    EXPECT_EQ(board->UndoList().Count(), 8);
    EXPECT_EQ(board->UndoList().Line(4), QString());
    EXPECT_EQ(board->UndoList().Line(5), QStringLiteral("A\t2000\t1500"));
    int notified = 0;
    board->OnPropertyValueChanged = [&](TPmxDesignBoardModel &) { ++notified; };

    board->Undo();
    EXPECT_EQ(Pos(QStringLiteral("A")), QPointF(2, 1.5));
    EXPECT_EQ(Pos(QStringLiteral("C")), QPointF(4, 3.5));
    EXPECT_EQ(board->UndoList().Count(), 4);
    EXPECT_GT(notified, 0);
    board->Undo();
    EXPECT_EQ(Pos(QStringLiteral("A")), QPointF(1, 1));
    EXPECT_EQ(Pos(QStringLiteral("B")), QPointF(2, 2));
    EXPECT_TRUE(board->UndoList().IsEmpty());
    // Nothing left, also after a marker without a step: nothing moves, is
    // announced or drawn.
    board->AddMarkerToUndoList();
    // The two undos before this raised the count, so it starts again from zero for the undo that
    // has nothing to do.
    notified = 0;
    const int drawn = board->RefreshCacheBmpCount();
    board->Undo();
    EXPECT_EQ(Pos(QStringLiteral("B")), QPointF(2, 2));
    EXPECT_TRUE(board->UndoList().IsEmpty());
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(board->RefreshCacheBmpCount(), drawn);
}

TEST_F(BoardTest, UndoSkipsItemsThatAreGoneAndNamesWithTabs) {
    // The name itself looks like a recorded line with its tabs and numbers. It must come back
    // whole, not be cut at its first tab.
    TPmxDrawItem *tab = Add(QStringLiteral("Name\tmit\t1\t2"), 1, 2);
    Add(QStringLiteral("Weg"), 3, 3);
    board->SelectAllDrawItems();
    board->AllSelectedDrawitemposToUndoList();
    board->AddMarkerToUndoList(); // markers behind each other go together
    board->AllSelectedDrawitemposToUndoList();
    tab->Left().SetSimpleValue(7);
    tab->Top().SetSimpleValue(8);
    // The deleted item has a line in both steps. Undo has to pass over it and still restore the
    // other item.
    Page().DeleteDrawItem(QStringLiteral("Weg"));
    board->Undo();
    EXPECT_EQ(tab->TopLeft(), QPointF(1, 2));
    // The first step is still there.
    EXPECT_EQ(board->UndoList().Count(), 3);
    EXPECT_EQ(board->UndoList().At(1).Name, QStringLiteral("Name\tmit\t1\t2"));
    // No selection: no step.
    board->UnSelectAllDrawItems();
    board->AllSelectedDrawitemposToUndoList();
    EXPECT_EQ(board->UndoList().Count(), 3);
}

TEST_F(BoardTest, UndoPositionsAreThousandthsRoundedHalfToEven) {
    // The factors of 2.0625 and 1.1875 are exact in binary, so 2062.5 and 1187.5 are true halves:
    // they go to the even neighbours 2062 and 1188.
    const struct {
        double cm;
        qint64 recorded;
    } cases[] = {{2.0625, 2062}, {1.1875, 1188}, {-1.0625, -1062}, {0.0004, 0}, {123456.789, 123456789}};
    for (const auto &c : cases) {
        TPmxBoardUndoList list;
        ASSERT_TRUE(list.AddItem(QStringLiteral("A"), c.cm, 0));
        EXPECT_EQ(list.At(0).Left, c.recorded) << c.cm;
    }
    TPmxDrawItem *a = Add(QStringLiteral("A"), 2.0625, 0);
    board->SelectAllDrawItems();
    board->AllSelectedDrawitemposToUndoList();
    a->Left().SetSimpleValue(9);
    board->Undo();
    // The position was recorded as 2062, so undo returns 2.062 and not 2.0625. Anything finer than
    // a thousandth is lost on the way.
    EXPECT_DOUBLE_EQ(a->Left().SimpleValue(), 2.062);

    // A position without such a number is dropped; the list goes on.
    TPmxBoardUndoList list;
    EXPECT_FALSE(list.AddItem(QStringLiteral("A"), std::numeric_limits<double>::quiet_NaN(), 0));
    // A thousand times 1e300 is far beyond the range of qint64, so it is refused like NaN, and
    // neither call may leave a line behind.
    EXPECT_FALSE(list.AddItem(QStringLiteral("A"), 1e300, 0));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(BoardTest, UndoListKeepsTheNewest16000Lines) {
    TPmxBoardUndoList list;
    list.AddMarker();
    for (int i = 0; i < 15999; ++i) list.AddItem(QString::number(i), i, 0);
    EXPECT_EQ(list.Count(), 16000);
    EXPECT_EQ(list.Line(0), QString()); // the marker is still first
    list.AddItem(QStringLiteral("neu"), 1, 1); // line 16001
    EXPECT_EQ(list.Count(), TPmxBoardUndoList::kMaxLines);
    EXPECT_EQ(list.At(0).Name, QStringLiteral("0")); // the marker went
    EXPECT_EQ(list.Line(15999), QStringLiteral("neu\t1000\t1000"));

    // On the board, an undo then goes back to the empty list.
    Add(QStringLiteral("A"), 0, 0);
    board->SelectAllDrawItems();
    board->AllSelectedDrawitemposToUndoList();
    // One marker and 16001 item lines are 16002 in all, so the two oldest go, the marker among
    // them. With no marker left, undo takes the whole list as one step.
    for (int i = 0; i < 16000; ++i) board->DrawitemposToUndoList(Page().DrawItemByIndex(0));
    EXPECT_FALSE(board->UndoList().At(0).Marker);
    board->Undo();
    EXPECT_TRUE(board->UndoList().IsEmpty());
}
