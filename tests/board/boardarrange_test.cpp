// Alignment, distribution, stacking, groups, connections, fixed frame values
// and table creation on the selection.

#include "boardtestutil.h"

#include "Pmx/connections.h"
#include "Pmx/lineitem.h"
#include "Pmx/stringsitem.h"
#include "foundation/notifier.h"

// Adds two helpers to the board fixture: one lays out a row of unit items, the other reads the
// edges back in the same item order. The expected lists in the tests therefore follow the order of
// creation, not the order of position, and show which item went where.
class ArrangeTest : public BoardTest {
protected:
    // Items A, B, C, ... of width and height 1 at the given lefts (or tops), selected in that order.
    QList<TPmxDrawItem *> Row(const QList<double> &edges, bool horizontal) {
        QList<TPmxDrawItem *> items;
        QStringList names;
        for (qsizetype i = 0; i < edges.size(); ++i) {
            // The sum is an int, so it has to be cast back to a 16-bit character before QChar
            // takes it. Index 0 gives "A", index 2 gives "C".
            const QString name(QChar(char16_t(u'A' + i)));
            items.append(horizontal ? Add(name, edges[i], 0) : Add(name, 0, edges[i]));
            names.append(name);
        }
        // Selecting replaces nothing in the returned list: the pointers stay in creation order,
        // whatever order a command sorts the items into.
        Select(names);
        return items;
    }
    // Asks for the position through the anchor side, so one helper serves left, top, right and
    // bottom alike.
    static QList<double> Edges(const QList<TPmxDrawItem *> &items, TPmxPositionAnchorSideEnum side) {
        QList<double> edges;
        for (TPmxDrawItem *item : items) edges.append(item->PositionByAnchorSide(side).SimpleValue());
        return edges;
    }
};

// The items are one unit wide and high, so a right or bottom edge is the given value plus 1. Lefts
// of -8, -4 and -6 have right edges of -7, -3 and -5, and the largest is -3. A search that starts
// its maximum at 0 would give 0 here, and one that starts its minimum at a fixed bound would fail
// for lefts of 25000 and 30000.
TEST_F(ArrangeTest, EdgesAlignToTheTrueExtremeOfTheSelection) {
    const struct {
        void (TPmxDesignBoardModel::*command)();
        TPmxPositionAnchorSideEnum side;
        QList<double> before;
        double after;
    } cases[] = {
        {&TPmxDesignBoardModel::AjustLeft, stLeft, {2, 5, 3.5}, 2},
        {&TPmxDesignBoardModel::AjustLeft, stLeft, {25000, 30000}, 25000},
        {&TPmxDesignBoardModel::AjustTop, stTop, {4, -3, 1}, -3},
        {&TPmxDesignBoardModel::AjustRight, stRight, {-8, -4, -6}, -3}, // all negative: not 0
        {&TPmxDesignBoardModel::AjustRight, stRight, {1, 7, 2}, 8},
        {&TPmxDesignBoardModel::AjustBottom, stBottom, {-5, -9}, -4},
    };
    for (const auto &c : cases) {
        // Starts each case on an empty page, since the names begin at "A" again.
        Page().Clear();
        // The side under test picks the axis on which the values are laid out; the other
        // coordinate stays 0.
        const bool horizontal = c.side == stLeft || c.side == stRight;
        QList<TPmxDrawItem *> items = Row(c.before, horizontal);
        (board.get()->*c.command)();
        for (double edge : Edges(items, c.side)) EXPECT_DOUBLE_EQ(edge, c.after) << c.side;
    }
}

// Runs nine commands one after another on the same two items, then undoes them one by one. Each
// command starts from where the one before left the items, so the undo steps must be taken back in
// reverse order to reach the starting positions.
TEST_F(ArrangeTest, EveryAlignmentRecordsAnUndoStepFirst) {
    void (TPmxDesignBoardModel::*commands[])() = {
        &TPmxDesignBoardModel::AjustLeft,          &TPmxDesignBoardModel::AjustRight,
        &TPmxDesignBoardModel::AjustTop,           &TPmxDesignBoardModel::AjustBottom,
        &TPmxDesignBoardModel::AjustCenterHorizontal, &TPmxDesignBoardModel::AjustCenterVertical,
        &TPmxDesignBoardModel::AjustDistanceHorizontal, &TPmxDesignBoardModel::AjustDistanceVertical,
        &TPmxDesignBoardModel::AjustSizeToLineWidth,
    };
    // The two items differ in both coordinates and in size, so that edge and centre alignment have
    // something to move. Neither is a line, yet AjustSizeToLineWidth must record its step all the
    // same.
    Add(QStringLiteral("A"), 1, 2);
    Add(QStringLiteral("B"), 6, 9, 2, 3);
    board->SelectAllDrawItems();
    for (auto command : commands) {
        // The counters and positions are taken afresh before each command, because the checks
        // below look at the difference it makes and not at totals.
        const int lines = board->UndoList().Count();
        const int redraws = board->RefreshCacheBmpCount();
        const QPointF a = Pos(QStringLiteral("A")), b = Pos(QStringLiteral("B"));
        (board.get()->*command)();
        // For two selected items a command adds three lines. The first of them, at the old count,
        // is the marker at which the step begins.
        EXPECT_EQ(board->UndoList().Count(), lines + 3);
        EXPECT_TRUE(board->UndoList().At(lines).Marker);
        // Drawn once when an item moved, else not.
        const bool moved = Pos(QStringLiteral("A")) != a || Pos(QStringLiteral("B")) != b;
        // A command that finds the items already in place, for example because an earlier one
        // aligned them, still records its undo step but must not redraw.
        EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + (moved ? 1 : 0));
    }
    // Undone step by step back to where the items were.
    for (auto command : commands) {
        (void)command;
        // One call takes back a whole step of three lines. If a command recorded no step of its
        // own, nine calls would not end at the starting positions.
        board->Undo();
    }
    // Nothing but the positions is compared here.
    EXPECT_EQ(Pos(QStringLiteral("A")), QPointF(1, 2));
    EXPECT_EQ(Pos(QStringLiteral("B")), QPointF(6, 9));

    // Nothing selected: no step.
    board->UnSelectAllDrawItems();
    // The undos above have used up the list, so an empty list at the end shows both that they
    // removed their lines and that these two calls added none.
    board->AjustLeft();
    board->SetDistanceVertical(1);
    EXPECT_TRUE(board->UndoList().IsEmpty());
}

// Checks the order in which the reference item is chosen: a fixed selected item first, then the
// first selected item, then the lowest selected item in z-order. With nothing selected there is
// none.
TEST_F(ArrangeTest, ReferenceItemOfAlignment) {
    TPmxDrawItem *a = Add(QStringLiteral("A"));
    TPmxDrawItem *b = Add(QStringLiteral("B"));
    TPmxDrawItem *c = Add(QStringLiteral("C"));
    EXPECT_EQ(board->ItemToAjust(), nullptr);
    // Selected as C, B but created as A, B, C. The selection order and the z-order differ on
    // purpose, so that the fallback below can tell them apart.
    Select({QStringLiteral("C"), QStringLiteral("B")});
    board->SetFirstSelectedDrawitem(c);
    EXPECT_EQ(board->ItemToAjust(), c);
    board->SetFirstSelectedDrawitem(a); // not selected: the first selected in z-order
    EXPECT_EQ(board->ItemToAjust(), b);
    c->SetFixedOnDesignboard(true); // a fixed item wins
    board->SetFirstSelectedDrawitem(b);
    EXPECT_EQ(board->ItemToAjust(), c);
}

// The reference item stays put and the other one is moved onto its centre, one axis for each
// command.
TEST_F(ArrangeTest, CentringOnTheReferenceItem) {
    TPmxDrawItem *frame = Add(QStringLiteral("Rahmen"), 0, 0, 4, 4);
    TPmxDrawItem *box = Add(QStringLiteral("Box"), 10, 10, 1, 1);
    Select({QStringLiteral("Rahmen"), QStringLiteral("Box")});
    board->SetFirstSelectedDrawitem(frame);
    // Works on the vertical position: both items come to share a horizontal middle line. The
    // frame's middle is at 2 and the box is 1 high, so its top becomes 2 - 0.5 = 1.5 while its
    // left stays at 10.
    board->AjustCenterHorizontal();
    EXPECT_EQ(box->TopLeft(), QPointF(10, 1.5));
    board->AjustCenterVertical();
    EXPECT_EQ(box->TopLeft(), QPointF(1.5, 1.5));
    EXPECT_EQ(frame->TopLeft(), QPointF(0, 0));
}

// The outermost items keep their place and those between them are spread evenly: for 0, 1 and 7
// the middle one goes to 3.5. Sorting by number matters for the large and negative edges: -20000,
// -5 and 30 put the middle one at (-20000 + 30) / 2 = -9985, and 90000, 85000 and -1 put it at
// 44999.5. An order by text would take another item as the middle one.
TEST_F(ArrangeTest, DistributionSortsEdgesAsNumbersAndKeepsDuplicates) {
    const struct {
        QList<double> before;
        const double *distance;
        QList<double> after;
    } cases[] = {
        {{0, 1, 7}, nullptr, {0, 3.5, 7}},
        {{7, 0, 1}, nullptr, {7, 0, 3.5}},
        {{0, 0, 6}, nullptr, {0, 0, 6}}, // the duplicate stays where it is
        {{5}, nullptr, {5}},
        // Far out and negative edges keep their numeric order.
        {{-20000, -5, 30}, nullptr, {-20000, -9985, 30}},
        {{90000, 85000, -1}, nullptr, {90000, 44999.5, -1}},
    };
    // Both axes run through the same table, so the horizontal and the vertical command must give
    // the same numbers.
    for (bool horizontal : {true, false})
        for (const auto &c : cases) {
            Page().Clear();
            QList<TPmxDrawItem *> items = Row(c.before, horizontal);
            if (horizontal) board->AjustDistanceHorizontal();
            else board->AjustDistanceVertical();
            // The lists are compared exactly. That works because the expected values are whole or
            // half numbers, which a double holds without rounding.
            EXPECT_EQ(Edges(items, horizontal ? stLeft : stTop), c.after) << c.before.first();
        }
}

// The smallest edge stays and the others follow at the given distance in order of position. For 4,
// 2 and 9 the order is 2, 4, 9, which become 2, 3.5 and 5; the list shows them in creation order.
TEST_F(ArrangeTest, FixedSpacingFromTheSmallestEdge) {
    QList<TPmxDrawItem *> items = Row({4, 2, 9}, false);
    board->SetDistanceVertical(1.5);
    EXPECT_EQ(Edges(items, stTop), (QList<double>{3.5, 2, 5}));
    Page().Clear();
    // The distinct edges are -1, 3 and 10 and become -1, 1 and 3. The item at 3.0004 counts as a
    // duplicate of the one at 3 and takes no place in the row, so it stays where it is.
    items = Row({3, -1, 3.0004, 10}, true); // 3 and 3.0004 round to the same thousandth
    board->SetDistanceHorizontal(2);
    EXPECT_EQ(Edges(items, stLeft), (QList<double>{1, -1, 3.0004, 3}));
}

// The items are stacked in the order of their tops, A at 0, C at 2 and B at 5, and take the left
// edge of the topmost one. The step is the item height of 1 times the multiplier: with 1.5, C goes
// to 1.5 and B to 3.
TEST_F(ArrangeTest, StackingUnderEachOther) {
    const struct {
        double multiplier;
        QList<double> tops;
    } cases[] = {{1, {0, 2, 1}}, {1.5, {0, 3, 1.5}}};
    for (const auto &c : cases) {
        Page().Clear();
        TPmxDrawItem *a = Add(QStringLiteral("A"), 3, 0);
        TPmxDrawItem *b = Add(QStringLiteral("B"), 7, 5);
        TPmxDrawItem *d = Add(QStringLiteral("C"), 1, 2);
        board->SelectAllDrawItems();
        board->AjustItemsVertical(c.multiplier);
        EXPECT_EQ(Edges({a, b, d}, stTop), c.tops) << c.multiplier;
        // A is the topmost item and lies at 3, so B moves from 7 and C from 1 to that edge.
        EXPECT_EQ(Edges({a, b, d}, stLeft), (QList<double>{3, 3, 3}));
        // Unlike the alignment commands, stacking records no undo step.
        EXPECT_TRUE(board->UndoList().IsEmpty());
    }
    // B still stands where the last round, with multiplier 1.5, put it: left 3 and top 3.
    Select({QStringLiteral("B")});
    board->AjustItemsVertical(1); // one item: nothing
    EXPECT_EQ(Pos(QStringLiteral("B")), QPointF(3, 3));
}

// A line along the top runs horizontally, so its height is what takes the line width: 2 becomes
// 0.1. The rectangle in the same selection is no line and keeps its height of 2.
TEST_F(ArrangeTest, LinesTakeTheirWidthAsSize) {
    auto *line = Add<TPmxDILine>(QStringLiteral("Linie"), 0, 0, 5, 2);
    line->SetLineType(LtTopLine);
    line->SetLineWidth(0.1);
    Add(QStringLiteral("R"), 0, 0, 5, 2);
    board->SelectAllDrawItems();
    board->AjustSizeToLineWidth();
    EXPECT_DOUBLE_EQ(line->Height().SimpleValue(), 0.1);
    EXPECT_DOUBLE_EQ(Page().DrawItemByName(QStringLiteral("R"))->Height().SimpleValue(), 2.0);
}

// In these cases grouping is possible as soon as one selected item has group number 0, which means
// no group. Ungrouping is possible when all selected items have the same number, and 0 counts as
// such a number too. Hence {0, 0} allows both, {2, 3} neither. An empty selection allows neither.
TEST_F(ArrangeTest, GroupingTruthTable) {
    const struct {
        QList<int> groups;
        bool canGroup;
        bool canUnGroup;
    } cases[] = {
        {{}, false, false},      {{0}, true, true},       {{0, 0}, true, true},   {{3, 3}, false, true},
        {{3, 0}, true, false},   {{0, 3}, true, false},   {{2, 3}, false, false}, {{0, 2, 0}, true, false},
    };
    for (const auto &c : cases) {
        Page().Clear();
        QStringList names;
        for (int g : c.groups) {
            TPmxDrawItem *item = Add(QStringLiteral("R"));
            item->SetGroupNr(g);
            // Selection goes by name, so the name the item really got is read back instead of
            // relying on "R" for each of them.
            names.append(item->Name());
        }
        Select(names);
        EXPECT_EQ(board->CanGroup(), c.canGroup) << names.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(board->CanUnGroup(), c.canUnGroup) << names.join(QLatin1Char(',')).toStdString();
    }
}

// The new number follows the highest one on the page, even though the item that has it is not
// selected: with 4 in use the next group is 5, not 1.
TEST_F(ArrangeTest, GroupTakesTheNextFreeNumber) {
    Add(QStringLiteral("Alt"))->SetGroupNr(4);
    TPmxDrawItem *a = Add(QStringLiteral("A"));
    TPmxDrawItem *b = Add(QStringLiteral("B"));
    Select({QStringLiteral("A")});
    board->Group(); // one item: nothing
    EXPECT_EQ(a->GroupNr(), 0);
    Select({QStringLiteral("A"), QStringLiteral("B")});
    board->Group();
    EXPECT_EQ(a->GroupNr(), 5);
    EXPECT_EQ(b->GroupNr(), 5);
    // Group leaves the selection as it is, so ungrouping can follow at once and puts both items
    // back to number 0.
    board->UnGroup();
    EXPECT_EQ(a->GroupNr(), 0);
    EXPECT_EQ(b->GroupNr(), 0);
}

// The items are selected as B, A, C but lie from top to bottom as A, C, B. The two orders give
// different chains, so the targets show which one a command followed.
TEST_F(ArrangeTest, ConnectionsRedrawAndRenotify) {
    TPmxDrawItem *a = Add(QStringLiteral("A"), 0, 0);
    TPmxDrawItem *b = Add(QStringLiteral("B"), 0, 5);
    TPmxDrawItem *c = Add(QStringLiteral("C"), 0, 2);
    int notified = 0;
    // Counts in a local variable caught by reference. The checks ask just for more than zero, so
    // the number of announcements for each command is left open.
    board->OnPropertyValueChanged = [&](TPmxDesignBoardModel &) { ++notified; };
    Select({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")});
    const int redraws = board->RefreshCacheBmpCount();
    board->ConnectSelectedItemsSameSide(stLeft, true); // sorted by top: A, C, B
    // The connections form a chain and not a star: each item hangs on the one before it, and the
    // first has no anchor of its own.
    EXPECT_EQ(AnchorTarget(c, stLeft), a->Uid());
    EXPECT_EQ(AnchorTarget(b, stLeft), c->Uid());
    EXPECT_GT(board->RefreshCacheBmpCount(), redraws);
    EXPECT_GT(notified, 0);

    // The anchors must go before the second run, or the first chain would still be there beside
    // the new one.
    board->DisConnectSelectedItems();
    EXPECT_FALSE(b->HasAnchor());
    board->ConnectSelectedItemsSameSide(stLeft, false); // the selection's order: B, A, C
    EXPECT_EQ(AnchorTarget(a, stLeft), b->Uid());
    EXPECT_EQ(AnchorTarget(c, stLeft), a->Uid());

    // With a set of sides, just the anchors on those sides are removed. A has one on the left and
    // none on the top, so it stays connected here and comes free with the next call.
    board->DisConnectSelectedItems({stTop});
    EXPECT_TRUE(a->HasAnchor());
    board->DisConnectSelectedItems({stLeft});
    EXPECT_FALSE(a->HasAnchor());

    Select({QStringLiteral("A"), QStringLiteral("B")});
    // The first argument is the side that is stacked, the set names further sides to be joined to
    // the same item. B lies below A, so B gets both anchors.
    board->ConnectSelectedItemsVertical(stTop, {stLeft}, 1.0);
    EXPECT_EQ(AnchorTarget(b, stTop), a->Uid());
    EXPECT_EQ(AnchorTarget(b, stLeft), a->Uid());
    // The anchor changes its side but keeps its target: B's top is free afterwards and its bottom
    // hangs on A.
    board->MoveConnectionInSelectedItemsToOpposit(stTop);
    EXPECT_EQ(AnchorTarget(b, stTop), QString());
    EXPECT_EQ(AnchorTarget(b, stBottom), a->Uid());
    board->DisConnectSelectedItems();
    board->ConnectSelectedItemsHorizontal(stLeft, {stTop, stBottom});
    // Exactly one of the two may hold an anchor. Which one is left open, since both lie at the
    // same left edge here.
    EXPECT_TRUE(a->HasAnchor() != b->HasAnchor());
}

// A ring made by the connect commands is cut at one anchor (here B's top, which
// keeps B where the first command put it, and A hangs on it): the items stay
// where they are, redraw after redraw.
TEST_F(ArrangeTest, ConnectionsClosingARingDrawTheSameEveryTime) {
    TPmxDrawItem *a = Add(QStringLiteral("A"), 1, 1, 3, 1);
    TPmxDrawItem *b = Add(QStringLiteral("B"), 1, 4, 3, 2);
    Select({QStringLiteral("A"), QStringLiteral("B")});
    // A's top is at 1 and its height is 1, so B's top goes to 1 + 1.5 * 1 = 2.5.
    board->ConnectSelectedItemsVertical(stTop, {stLeft}, 1.5); // B half A's height below A
    board->ConnectSelectedItemsVertical(stBottom, {}, 1.0);    // A's bottom on B's top
    // Both anchors must really be stored, otherwise there would be no ring and the layout checks
    // below would prove nothing.
    ASSERT_EQ(AnchorTarget(b, stTop), a->Uid());
    ASSERT_EQ(AnchorTarget(a, stBottom), b->Uid());
    // Reads each side of both items, so a shift or a change of size on either axis shows up in the
    // comparison.
    auto layout = [&] {
        QList<double> values;
        for (TPmxDrawItem *item : {a, b})
            for (auto side : kPmxAllSides) values.append(item->PositionByAnchorSide(side).SimpleValue());
        return values;
    };
    const QList<double> drawn = layout();
    // B stays at 2.5, and A with its height of 1 ends there, so A's top is 1.5. If B's anchor were
    // followed once more, B would go to 1.5 + 1.5 = 3 and pull A down to 2, and the pair would
    // wander further with each redraw.
    EXPECT_DOUBLE_EQ(b->Top().SimpleValue(), 2.5);
    EXPECT_DOUBLE_EQ(b->Height().SimpleValue(), 2.0);
    EXPECT_DOUBLE_EQ(a->Top().SimpleValue(), 1.5);
    EXPECT_DOUBLE_EQ(a->Height().SimpleValue(), 1.0);
    for (int redraw = 1; redraw <= 3; ++redraw) {
        board->RefreshCacheBmp();
        EXPECT_EQ(layout(), drawn) << "redraw " << redraw;
    }
}

TEST_F(ArrangeTest, TextConnectsIntoTheOtherItemOnly) {
    // Messages are collected here for the time of the scope, so their text, title and number can
    // be checked.
    TjxRecordingNotifier notifier;
    TjxNotifierScope scope(notifier);
    TPmxDIText *text = AddText(QStringLiteral("T"));
    TPmxDrawItem *box = Add(QStringLiteral("Box"), 0, 0, 5, 5);
    Add(QStringLiteral("Drei"));
    const QString message = QStringLiteral("Markieren sie ein Textelement und ein weiteres Element. (2 Elemente)");
    // Three selections that must be refused: one item too many, two items without a text, and a
    // text alone.
    for (const QStringList &names : {QStringList{QStringLiteral("T"), QStringLiteral("Box"), QStringLiteral("Drei")},
                                     QStringList{QStringLiteral("Box"), QStringLiteral("Drei")},
                                     QStringList{QStringLiteral("T")}}) {
        // Cleared in each round, because exactly one message is expected for each refused
        // selection.
        notifier.Clear();
        Select(names);
        board->ConnectTextToItem(stHorizontalCenterBetweenLeftRight, stVerticalCenterBetweenTopBottom);
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages().first().Text, message);
        EXPECT_EQ(notifier.Messages().first().Title, QString());
        EXPECT_FALSE(text->HasAnchor());
    }
    notifier.Clear();
    // The text item may come second.
    Select({QStringLiteral("Box"), QStringLiteral("T")});
    board->ConnectTextToItem(stLeft, stVerticalCenterBetweenTopBottom);
    EXPECT_TRUE(notifier.Messages().isEmpty());
    // The anchors go on the text even though the box was selected first; the box is the target and
    // gets none.
    EXPECT_EQ(AnchorTarget(text, stLeft), box->Uid());
    EXPECT_EQ(AnchorTarget(text, stVerticalCenterBetweenTopBottom), box->Uid());
    EXPECT_FALSE(box->HasAnchor());
    // A multi-line text counts as a text.
    auto *lines = Add<TPmxDIStrings>(QStringLiteral("Zeilen"));
    Select({QStringLiteral("Zeilen"), QStringLiteral("Box")});
    board->ConnectTextToItem(stRight, stTop);
    EXPECT_EQ(AnchorTarget(lines, stRight), box->Uid());
}

// The dialog is replaced by a handler whose return value decides whether the values are applied.
TEST_F(ArrangeTest, FrameFixValuesThroughTheirDialog) {
    TPmxDrawItem *a = Add(QStringLiteral("A"), 1, 1, 2, 2);
    TPmxDrawItem *b = Add(QStringLiteral("B"), 0, 1, 2, 2);
    // B's left hangs on A's right side, 1 + 2 = 3, with an offset of 0.5. That gives the 3.5
    // checked after the cancelled dialog.
    b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0.5);
    Page().AdjustPositionsFromAllItems();
    Select({QStringLiteral("B")});
    int asked = 0;
    bool answer = false;
    // The handler fills in a new value in both rounds and differs just in its answer. The first
    // round therefore shows that a cancelled dialog drops values that were already entered.
    board->OnExecuteFrameFixValuesDialog = [&](TPmxDesignBoardModel &, TPmxPositionEditValues &values) {
        ++asked;
        EXPECT_TRUE(values.SetValues);
        EXPECT_FALSE(values.Left);
        values.Left = true;
        values.LeftValue = 4;
        return answer;
    };
    int changed = 0;
    board->OnPropertyValueChanged = [&](TPmxDesignBoardModel &) { ++changed; };
    board->SetFrameFixValues(); // cancelled
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_DOUBLE_EQ(b->Left().SimpleValue(), 3.5);
    answer = true;
    board->SetFrameFixValues();
    // The entered 4 replaces the offset of the connection, not the position: B lands at A's right
    // side plus 4, that is 3 + 4 = 7.
    EXPECT_DOUBLE_EQ(b->Left().SimpleValue(), 7.0);
    EXPECT_GT(changed, 0);
}

TEST_F(ArrangeTest, TablesThroughTheirDialog) {
    const TPmxCreateTableItemsVorgabe defaults = TPmxDesignBoardModel::DefaultTableItemsVorgabe();
    EXPECT_EQ(defaults.ColCount, 3);
    EXPECT_EQ(defaults.RowCount, 4);
    EXPECT_EQ(defaults.ColWidth, 2.0);
    EXPECT_EQ(defaults.RowHeight, 0.5);
    EXPECT_FALSE(defaults.CreateTextItems);
    EXPECT_EQ(defaults.Fontname, QStringLiteral("Arial"));
    EXPECT_EQ(defaults.FontSize, 12.0);
    EXPECT_EQ(defaults.Alignnent, TAlignment::taLeftJustify);

    int announced = 0;
    board->OnPropertyValueChanged = [&](TPmxDesignBoardModel &) { ++announced; };
    // Taken before both calls that must do nothing, so that neither the missing dialog nor the
    // cancelled one may cause a redraw.
    const int before = board->RefreshCacheBmpCount();
    board->CreateTableItems(); // no dialog: nothing
    board->OnExecuteTabellenvorgabenDialog = [](TPmxDesignBoardModel &, TPmxCreateTableItemsVorgabe &) { return false; };
    board->CreateTableItems(); // cancelled: nothing, not even drawn anew
    EXPECT_EQ(Page().DrawItemCount(), 0);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(board->RefreshCacheBmpCount(), before);
    board->OnExecuteTabellenvorgabenDialog = [](TPmxDesignBoardModel &, TPmxCreateTableItemsVorgabe &v) {
        // The dialog starts from the default values checked above. Two columns by one row then
        // give the two items expected below.
        EXPECT_EQ(v.ColCount, 3);
        v.ColCount = 2;
        v.RowCount = 1;
        return true;
    };
    const int redraws = board->RefreshCacheBmpCount();
    board->CreateTableItems();
    EXPECT_EQ(Page().DrawItemCount(), 2);
    EXPECT_NE(Page().DrawItemByName(QStringLiteral("Tabelle_1_1_1")), nullptr);
    // The table is drawn once as a whole and not once for each new item.
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + 1);
    // The new items are announced, so that the item list shows them.
    EXPECT_EQ(announced, 1);
}
