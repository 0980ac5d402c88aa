// Positions, position terms and the solver.

#include "pmxtestitems.h"

#include "foundation/exceptions.h"
#include "support/testutil.h"

#include <cmath>

namespace {
// A consistent axis has right = left + width and centre = left + width / 2. The expectations below
// list the values in this order.
struct Axis {
    double left, right, width, centre;
};
// The four reads run in the order written. They are not neutral: SimpleValue can solve the item,
// and with too many anchors it even drops one, as AnchoredEdges shows.
Axis Horizontal(TPmxDrawItem *i) {
    return {i->Left().SimpleValue(), i->Right().SimpleValue(), i->Width().SimpleValue(),
            i->HorizontalCenter().SimpleValue()};
}
void ExpectAxis(TPmxDrawItem *i, Axis expected) {
    const Axis a = Horizontal(i);
    EXPECT_DOUBLE_EQ(a.left, expected.left);
    EXPECT_DOUBLE_EQ(a.right, expected.right);
    EXPECT_DOUBLE_EQ(a.width, expected.width);
    EXPECT_DOUBLE_EQ(a.centre, expected.centre);
}
} // namespace

class PositionTest : public PmxTest {};

TEST_F(PositionTest, FreeItemFollowsEveryChange) {
    struct Row {
        TPmxPositionAnchorSideEnum side;
        double value;
        Axis expected;
    } rows[] = {
        {stLeft, 4, {4, 6, 2, 5}},
        {stWidth, 1, {1, 2, 1, 1.5}},
        {stRight, 2, {0, 2, 2, 1}},
        {stHorizontalCenterBetweenLeftRight, 5, {4, 6, 2, 5}},
    };
    for (const Row &row : rows) {
        // A new container per row, so that no row starts from the result of the one before.
        TPmxContainer c;
        TPmxDrawItem *item = Add(c, QStringLiteral("A"), 1, 0, 2, 1);
        ExpectAxis(item, {1, 3, 2, 2});
        item->PositionByAnchorSide(row.side).SetSimpleValue(row.value);
        SCOPED_TRACE(row.side);
        ExpectAxis(item, row.expected);
    }
}

TEST_F(PositionTest, TermsAddUp) {
    TPmxContainer c;
    TPmxDrawItem *x = Add(c, QStringLiteral("X"), 0, 0, 2, 1);
    TPmxDrawItem *b = Add(c, QStringLiteral("B"), 5, 0, 1, 1);
    // The connection creates two terms: term 0 is the right side of X, worth 2, and term 1 the
    // fixed distance 0.2.
    b->Left().CreateDrawItemConnection(x->Uid(), stRight, 0.2);
    EXPECT_DOUBLE_EQ(b->Left().SimpleValue(), 2.2);
    // The calc type decides the sign with which a term enters the sum: 2 - 0.2 = 1.8.
    b->Left().SourceValueItem(1)->SetCalcType(ctMinus);
    EXPECT_DOUBLE_EQ(b->Left().SimpleValue(), 1.8);
    // A plain item follows its anchor on the next read, keeping its width.
    x->Width().SetSimpleValue(3);
    EXPECT_DOUBLE_EQ(b->Right().SimpleValue(), 3.0 - 0.2 + 1.0);
    EXPECT_DOUBLE_EQ(b->Width().SimpleValue(), 1.0);

    // A variable is always worth 1.234.
    TPmxPositionSourceItem *v = b->Top().CreateAddSourceValueItem();
    v->SetValueType(vsVariable);
    v->SetVariableName(QStringLiteral("Abstand"));
    v->SetValue(99);  // ignored for a variable
    EXPECT_DOUBLE_EQ(b->Top().SimpleValue(), 1.234);
    EXPECT_EQ(v->StoredValue(), 0.0);
}

TEST_F(PositionTest, ConnectionsAndFixedDistances) {
    TPmxContainer c;
    TPmxDrawItem *x = Add(c, QStringLiteral("X"));
    TPmxDrawItem *b = Add(c, QStringLiteral("B"));
    TPmxPosition &p = b->Left();
    p.CreateDrawItemConnection(x->Uid(), stRight, 0);
    EXPECT_EQ(p.SourceValueCount(), 1);
    // Connecting to the same side again replaces the terms instead of adding to them. A distance
    // as small as 1e-13 counts as zero and gets no term of its own.
    p.CreateDrawItemConnection(x->Uid(), stRight, 1e-13);
    EXPECT_EQ(p.SourceValueCount(), 1);
    // A negative distance is stored as a plus term with a negative value, not as a minus term.
    p.CreateDrawItemConnection(x->Uid(), stRight, -0.2);
    ASSERT_EQ(p.SourceValueCount(), 2);
    EXPECT_EQ(p.SourceValueItem(1)->CalcType(), ctPlus);
    EXPECT_EQ(p.SourceValueItem(1)->Value(), -0.2);

    p.CreateAddSourceValueItem(0.3);
    EXPECT_TRUE(p.HasFixValue());
    // All fixed terms count together: -0.2 + 0.3 = 0.1.
    EXPECT_DOUBLE_EQ(p.FixValueSum(), 0.1);
    // Zero removes both fixed terms and leaves the connection alone. Setting 0.5 afterwards
    // creates a single new term, which AddToFixValue then raises to 0.75.
    p.SetFixValue(0);
    ASSERT_EQ(p.SourceValueCount(), 1);
    EXPECT_EQ(p.SourceValueItem(0)->ValueType(), vsDrawitem);
    p.SetFixValue(0.5);
    ASSERT_EQ(p.SourceValueCount(), 2);
    EXPECT_EQ(p.SourceValueItem(1)->Value(), 0.5);
    p.AddToFixValue(0.25);
    EXPECT_EQ(p.SourceValueItem(1)->Value(), 0.75);
    b->Top().SetFixValue(3);  // plain: left alone
    EXPECT_FALSE(b->Top().IsCalcValue());

    EXPECT_EQ(p.UsedDrawItemIds(), QStringList{x->Uid()});
    EXPECT_EQ(p.GetDestinationAnchorPositions(), QList<TPmxPosition *>{&x->Right()});
    // The id is matched regardless of case. The fixed distance goes along with the connection, so
    // the position is plain again.
    p.RemoveConnectionWithDrawItem(x->Uid().toLower());
    EXPECT_FALSE(p.IsCalcValue());
}

TEST_F(PositionTest, UnknownItemTermUsesStoredValueAndIsRecorded) {
    TPmxContainer c;
    TPmxDrawItem *b = Add(c, QStringLiteral("B"), 0, 0, 1, 1);
    // No item in the container has this id, so the term cannot be resolved and the position falls
    // back on its stored value, 0.
    TPmxPositionSourceItem *t = b->Top().CreateAddSourceValueItem(QStringLiteral("FEHLT"), stBottom);
    EXPECT_EQ(b->Top().SimpleValue(), 0.0);
    EXPECT_FALSE(b->Top().CheckSourceItemData());
    ASSERT_TRUE(c.DrawItemUidError().contains(b->Uid()));
    // The error is filed under the id of the item that holds the term, and names the missing
    // target and the side concerned.
    EXPECT_EQ(c.DrawItemUidError()[b->Uid()].TargetDrawItemId, QStringLiteral("FEHLT"));
    EXPECT_EQ(c.DrawItemUidError()[b->Uid()].side, stTop);
    EXPECT_EQ(t->DrawItem(), nullptr);
    // Deleting the item must also remove its error entry, or the container would go on reporting
    // an item it no longer has.
    c.DeleteDrawItem(b);
    EXPECT_TRUE(c.DrawItemUidError().isEmpty());
}

TEST_F(PositionTest, ClearSwapAndCompare) {
    TPmxContainer c;
    TPmxDrawItem *a = Add(c, QStringLiteral("A"), 1, 0, 2, 1);
    TPmxDrawItem *b = Add(c, QStringLiteral("B"), 5, 0, 1, 1);
    b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0);
    EXPECT_DOUBLE_EQ(b->Left().SimpleValue(), 3);
    // On a free item Clear drops the terms and resets the value to 0 too.
    b->Left().Clear();
    EXPECT_FALSE(b->Left().IsCalcValue());
    EXPECT_EQ(b->Left().SimpleValue(), 0.0);

    b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0);
    EXPECT_DOUBLE_EQ(b->Left().SimpleValue(), 3);
    b->SetFixedOnDesignboard(true);
    // With the item fixed on the design board, Clear still drops the terms but the value stays at
    // 3, so the item does not jump.
    b->Left().Clear();
    EXPECT_FALSE(b->Left().IsCalcValue());
    EXPECT_DOUBLE_EQ(b->Left().SimpleValue(), 3);
    b->SetFixedOnDesignboard(false);

    a->Left().CreateAddSourceValueItem(1.0);
    // Only positions of the same item may be swapped. The refusal comes before anything is
    // changed: afterwards the left side of A still has its term and the right side of B is still
    // plain.
    EXPECT_THROW_MSG(TPmxPosition::SwapValues(a->Left(), b->Right()), EjxException,
                     QStringLiteral("\r\n\r\nTPmxPosition.SwapValues\r\n\r\naPosition1.Parent <> aPosition2.Parent\r\n\r\n"));
    EXPECT_EQ(a->Left().SourceValueCount(), 1);
    EXPECT_FALSE(b->Right().IsCalcValue());

    TPmxDrawItem *d = Add(c, QStringLiteral("D"), 1, 0, 2, 1);
    d->Left().CreateAddSourceValueItem(1.0);
    // The terms are compared, not the items they belong to; a different calc type alone makes the
    // positions unequal.
    EXPECT_TRUE(a->Left().SameValue(d->Left()));
    d->Left().SourceValueItem(0)->SetCalcType(ctMinus);
    EXPECT_FALSE(a->Left().SameValue(d->Left()));
}

TEST_F(PositionTest, Texts) {
    TPmxContainer c;
    c.SetContainerName(QStringLiteral("Seite"));
    TPmxDrawItem *r = Add(c, QStringLiteral("Rechteck"), 0, 0, 4, 1);
    TPmxDrawItem *b = Add(c, QStringLiteral("B"), 2.5, 0, 1, 1);
    EXPECT_EQ(b->Left().DescribingText(), QStringLiteral("2,5"));
    b->Left().CreateDrawItemConnection(r->Uid(), stRight, 0.2);
    // The total stands in parentheses, followed by the terms separated by bars. An item term shows
    // name, side and value, and decimals use a comma.
    EXPECT_EQ(b->Left().DescribingText(), QStringLiteral("(4,2) Rechteck:rechts:4 | Fix:0,2"));
    b->Left().SourceValueItem(1)->SetCalcType(ctMinus);
    EXPECT_EQ(b->Left().SourceValueItem(1)->DescribingText(), QStringLiteral("minus Fix:0,2"));
    EXPECT_EQ(b->Top().DebugText(), QStringLiteral("Parentcontainer = Seite; Parent = B; Side = oben; Uid = ") +
                                        b->Top().PositionUid() + QLatin1Char(';'));
    // The message ends with the debug text of the position, which contains its uid, so the
    // expected text is put together at run time.
    EXPECT_THROW_MSG(b->Width().Set_f_SimpleValueVariable(-1.5), EjxException,
                     QStringLiteral("\r\n\r\nTPmxPosition.Set_f_SimpleValueVariable\r\n\r\nnegativer Wert \"-1,5\" für "
                                    "Seite \"Breite\" nicht erlaubt\r\n") +
                         b->Width().DebugText() + QStringLiteral("\r\n\r\n"));
    EXPECT_THROW(b->Height().Set_f_SimpleValueVariable(std::nan("")), EjxException);
    // Neither refused value may leave a trace in the stored width.
    EXPECT_DOUBLE_EQ(b->Width().SimpleValue(), 1.0);
}

TEST_F(PositionTest, CentreAnchoredLeftMoves) {
    TPmxContainer c;
    TPmxDrawItem *item = Add(c, QStringLiteral("A"), 1, 0, 4, 1);
    // The centre is now held at 3, so moving the left edge changes the width: left 2 leaves half a
    // width of 1, hence width 2 and right 4.
    item->HorizontalCenter().CreateAddSourceValueItem(3.0);
    item->Left().SetSimpleValue(2);
    EXPECT_DOUBLE_EQ(item->Width().SimpleValue(), 2);
    EXPECT_DOUBLE_EQ(item->Right().SimpleValue(), 4);
    try {
        // A left edge at 4 lies beyond the centre at 3 and would need a width of -2, which is
        // refused.
        item->Left().SetSimpleValue(4);
        FAIL() << "negative width accepted";
    } catch (const EjxException &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("für Seite \"Breite\" nicht erlaubt")));
    }
    // The exception leaves the solver midway; the marker for a running adjustment must be cleared
    // all the same.
    EXPECT_FALSE(item->AdjustPositionsInProgress());
}

TEST_F(PositionTest, AnchoredEdges) {
    TPmxContainer c;
    TPmxDrawItem *item = Add(c, QStringLiteral("A"), 0, 0, 2, 1);
    // The free left edge follows from the anchored right one and the width kept: 5 - 2 = 3.
    item->Right().CreateAddSourceValueItem(5.0);
    EXPECT_DOUBLE_EQ(item->Left().SimpleValue(), 3);

    // Inside out: the two anchors change places.
    TPmxDrawItem *out = Add(c, QStringLiteral("B"), 0, 0, 1, 1);
    out->Left().CreateAddSourceValueItem(5.0);
    out->Right().CreateAddSourceValueItem(2.0);
    EXPECT_DOUBLE_EQ(out->Width().SimpleValue(), 3);
    ExpectAxis(out, {2, 5, 3, 3.5});
    // With both edges anchored the width is fully determined, so it can neither be set nor grown;
    // AddToWidthExt reports this by returning false.
    EXPECT_FALSE(out->CanChangePositionValue(stWidth));
    EXPECT_FALSE(out->AddToWidthExt(1));
    EXPECT_DOUBLE_EQ(out->Width().SimpleValue(), 3);

    // Three anchors: reading the centre keeps width and left, drops the right.
    TPmxDrawItem *three = Add(c, QStringLiteral("C"), 0, 0, 1, 1);
    three->Left().CreateAddSourceValueItem(1.0);
    three->Right().CreateAddSourceValueItem(9.0);
    three->Width().CreateAddSourceValueItem(2.0);
    // Left 1 and width 2 put the centre at 2. The right anchor at 9 contradicts them and is
    // removed by the read itself, leaving two anchors.
    EXPECT_DOUBLE_EQ(three->HorizontalCenter().SimpleValue(), 2.0);
    EXPECT_TRUE(three->Left().IsCalcValue());
    EXPECT_TRUE(three->Width().IsCalcValue());
    EXPECT_FALSE(three->Right().IsCalcValue());
    EXPECT_EQ(three->HorizontalAnchorCount(), 2);
}

TEST_F(PositionTest, GrowMoveAndFixed) {
    TPmxContainer c;
    TPmxDrawItem *item = Add(c, QStringLiteral("A"), 1, 1, 2, 2);
    // 2 - 3 gives -1, so the item flips over its left edge: the edge at 1 becomes the right one
    // and the width is 1 again.
    EXPECT_TRUE(item->AddToWidthExt(-3));
    ExpectAxis(item, {0, 1, 1, 0.5});
    EXPECT_TRUE(item->AddToHeightExt(1));
    EXPECT_DOUBLE_EQ(item->Bottom().SimpleValue(), 4);

    TPmxDrawItem *anchored = Add(c, QStringLiteral("B"), 1, 1, 2, 2);
    anchored->Width().CreateAddSourceValueItem(2.0);
    // An anchor on the width alone already stops the horizontal move, while the vertical axis has
    // no anchor and still moves.
    anchored->MoveHorizontal(5);
    EXPECT_DOUBLE_EQ(anchored->Left().SimpleValue(), 1);
    anchored->MoveVertical(5);
    EXPECT_DOUBLE_EQ(anchored->Top().SimpleValue(), 6);

    TPmxDrawItem *fixed = Add(c, QStringLiteral("F"), 1, 1, 2, 2);
    fixed->SetFixedOnDesignboard(true);
    fixed->Left().SetSimpleValue(7);  // ignored
    EXPECT_DOUBLE_EQ(fixed->Left().SimpleValue(), 1);
    // Unlike a direct SetSimpleValue, MoveItems also shifts fixed items. The item's fixed state
    // and the container's switch must both be on again afterwards.
    c.MoveItems({fixed}, 1, 2);
    EXPECT_DOUBLE_EQ(fixed->Left().SimpleValue(), 2);
    EXPECT_DOUBLE_EQ(fixed->Top().SimpleValue(), 3);
    EXPECT_TRUE(fixed->FixedOnDesignboard());
    EXPECT_TRUE(c.FixedondesignboardEnabled);
}

TEST_F(PositionTest, SameValueSolvesNothing) {
    TPmxContainer c;
    TPmxDrawItem *item = Add(c, QStringLiteral("A"), 1, 0, 2, 1);
    // This setter writes the one side without solving the others. The 10 therefore serves as a
    // marker: it survives until a solve replaces it.
    item->Right().Set_f_SimpleValueVariable(10);  // inconsistent on purpose
    // A difference of 1e-13 counts as no change, so the marker stays. The real change to 2 solves
    // the axis and gives 2 + 2 = 4.
    item->Left().SetSimpleValue(1 + 1e-13);
    EXPECT_EQ(item->Right().StoredValue(), 10);
    item->Left().SetSimpleValue(2);
    EXPECT_EQ(item->Right().StoredValue(), 4);
}

TEST_F(PositionTest, FrameFixValues) {
    TPmxContainer c;
    TPmxDrawItem *x = Add(c, QStringLiteral("X"), 0, 0, 2, 2);
    TPmxDrawItem *b = Add(c, QStringLiteral("B"), 0, 0, 1, 1);
    b->Left().CreateDrawItemConnection(x->Uid(), stRight, 0.1);
    TPmxPositionEditValues values;
    values.Clear();
    EXPECT_TRUE(values.SetValues);
    // The flag of a side selects it for the edit, but a selected side without terms still receives
    // none.
    values.Left = true;
    values.LeftValue = 0.4;
    values.Top = true;  // plain: untouched
    values.TopValue = 9;
    // Setting replaces the fixed distance 0.1 with 0.4, which gives 2 + 0.4. The adding mode below
    // then raises it to 0.5.
    c.SetFrameFixValues(values, {b});
    EXPECT_DOUBLE_EQ(b->Left().SimpleValue(), 2.4);
    EXPECT_FALSE(b->Top().IsCalcValue());
    values.SetValues = false;
    values.AddValues = true;
    values.LeftValue = 0.1;
    b->SetFrameFixValues(values);
    EXPECT_DOUBLE_EQ(b->Left().SimpleValue(), 2.5);
    values.SetValues = true;
    values.AddValues = false;
    // A fixed distance set to 0 removes its term, so only the connection to X remains.
    values.LeftValue = 0;
    b->SetFrameFixValues(values);
    EXPECT_EQ(b->Left().SourceValueCount(), 1);
}

TEST_F(PositionTest, AnchorCyclesEnd) {
    TPmxContainer c;
    TPmxDrawItem *a = Add(c, QStringLiteral("A"), 0, 0, 1, 1);
    TPmxDrawItem *b = Add(c, QStringLiteral("B"), 3, 0, 1, 1);
    a->Left().CreateDrawItemConnection(b->Uid(), stRight, 0);
    b->Right().CreateDrawItemConnection(a->Uid(), stLeft, 0);
    // No particular value is expected of a cycle, only that the evaluation ends with a finite
    // number.
    EXPECT_TRUE(std::isfinite(a->Left().SimpleValue()));
    EXPECT_TRUE(std::isfinite(b->Right().SimpleValue()));
    c.AdjustPositionsFromAllItems();

    // An item anchored to itself, and a longer ring.
    TPmxDrawItem *s = Add(c, QStringLiteral("S"), 0, 0, 1, 1);
    s->Left().CreateDrawItemConnection(s->Uid(), stRight, 1);
    EXPECT_TRUE(std::isfinite(s->Right().SimpleValue()));
    TPmxDrawItem *r[3];
    for (int i = 0; i < 3; ++i) r[i] = Add(c, QStringLiteral("R"), i, 0, 1, 1);
    // Each top hangs 0.5 below the bottom of the next item and the last refers back to the first,
    // so no set of values can satisfy the whole ring.
    for (int i = 0; i < 3; ++i) r[i]->Top().CreateDrawItemConnection(r[(i + 1) % 3]->Uid(), stBottom, 0.5);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(r[i]->Bottom().SimpleValue()));
    EXPECT_TRUE(r[0]->CheckPositions());
}

TEST_F(PositionTest, LongChainsNeitherOverflowNorLoseShortOnes) {
    TPmxContainer c;
    std::vector<TPmxDrawItem *> items;
    // Every item is 1 wide and starts at the right edge of the one before, so item n belongs at
    // left = n.
    for (int i = 0; i < 2500; ++i) {
        items.push_back(Add(c, QStringLiteral("K"), 0, 0, 1, 1));
        if (i > 0) items[i]->Left().CreateDrawItemConnection(items[i - 1]->Uid(), stRight, 0);
    }
    // Deeper than the evaluation guard: ends with the stored values further back.
    EXPECT_TRUE(std::isfinite(items.back()->Right().SimpleValue()));
    // The order of these reads matters: 900, 1800 and 2499 lie at most 900 links apart, so each
    // can build on the values settled by the one before.
    EXPECT_DOUBLE_EQ(items[900]->Left().SimpleValue(), 900.0);
    // Each part now holds its values, so the next one reads right.
    EXPECT_DOUBLE_EQ(items[1800]->Left().SimpleValue(), 1800.0);
    EXPECT_DOUBLE_EQ(items.back()->Left().SimpleValue(), 2499.0);
}

TEST_F(PositionTest, ChainsThroughSolvedSidesTakeLinearTime) {
    // Each item spans from the centre of the one before to that centre plus
    // its width: both are plain sides of an anchored item, so every read of
    // one solves the item before again. Solved once per read, 60 items take
    // no time; solved on every read they took 3^60 steps.
    TPmxContainer c;
    std::vector<TPmxDrawItem *> items;
    for (int i = 0; i < 60; ++i) {
        items.push_back(Add(c, QStringLiteral("K"), 0, 0, 2, 1));
        if (i == 0) continue;
        const QString before = items[i - 1]->Uid();
        items[i]->Left().CreateDrawItemConnection(before, stHorizontalCenterBetweenLeftRight, 0);
        items[i]->Right().CreateDrawItemConnection(before, stHorizontalCenterBetweenLeftRight, 0);
        // Right ends up with two terms on the same item, its centre and its width. The centre thus
        // advances by 1 per item, which puts the left edge of item 59 at 59.
        items[i]->Right().CreateAddSourceValueItem(before, stWidth);
    }
    ExpectAxis(items.back(), {59, 61, 2, 60});
    // Moving the first item by 10 must reach the last one through all the solved sides, so values
    // kept from the earlier reads may not be reused.
    items.front()->Left().SetSimpleValue(10);
    ExpectAxis(items.back(), {69, 71, 2, 70});
}
