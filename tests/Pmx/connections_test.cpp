// The connection commands: chains, same-side anchors, a text placed inside an
// item, moving an anchor to the opposite side, and the lists of connected items.

#include "pagetestitems.h"

#include "Pmx/connections.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"

#include "foundation/exceptions.h"
#include "support/testutil.h"

class ConnectionTest : public PageTest {
protected:
    // The page owns the items that Add puts into it; the tests hold plain pointers, valid as long
    // as the item stays on the page.
    TPmxContainer page;
};

TEST_F(ConnectionTest, HorizontalChainsValidateFirst) {
    // The numbers after the name are left and top, then width and height where given. The items
    // are listed out of order on purpose of the sort: their lefts are 5, 1 and 3.
    TPmxDrawItem *at5 = Add(page, QStringLiteral("a"), 5, 1);
    TPmxDrawItem *at1 = Add(page, QStringLiteral("b"), 1, 3);
    TPmxDrawItem *at3 = Add(page, QStringLiteral("c"), 3, 2);
    TPmxDrawItemSimpleList items{at5, at1, at3};
    // Top and vertical centre would both fix the vertical position, so at most one of them may
    // accompany a horizontal chain. The chain side itself must be horizontal, which rules out
    // stTop below.
    EXPECT_THROW_MSG(page.ConnectItemsHorizontal(items, stLeft, {stTop, stVerticalCenterBetweenTopBottom}),
                     EjxException, JxMessage("TPmxContainer.ConnectItemsHorizontal", QStringLiteral("Unerlaubte Anchors")));
    EXPECT_THROW_MSG(page.ConnectItemsHorizontal(items, stTop, {}), EjxException,
                     JxMessage("TPmxContainer.ConnectItemsHorizontal", QStringLiteral("aConnectSide nicht gültig")));
    // Both errors came before the list was sorted or an anchor was set, so a rejected call leaves
    // everything as it was.
    EXPECT_EQ(items, (TPmxDrawItemSimpleList{at5, at1, at3}));
    EXPECT_FALSE(at5->HasAnchor());

    // The list itself is sorted by left, and each item is then tied to its predecessor. The first
    // one gets no anchor and stays the free end that moves the chain.
    page.ConnectItemsHorizontal(items, stLeft, {stTop});
    EXPECT_EQ(items, (TPmxDrawItemSimpleList{at1, at3, at5}));
    EXPECT_FALSE(at1->HasAnchor());
    EXPECT_EQ(at3->Left().SourceValueItem(0)->DrawItemId(), at1->Uid());
    EXPECT_EQ(at5->Left().SourceValueItem(0)->DrawItemId(), at3->Uid());
    // Moving the head moves the rest: at1 covers 0 to 1, at3 starts at 1 and at5 at 2. The top of
    // 3 also comes from at1.
    at1->Left().SetSimpleValue(0);
    EXPECT_DOUBLE_EQ(at5->Left().SimpleValue(), 2.0);
    EXPECT_DOUBLE_EQ(at5->Top().SimpleValue(), 3.0);

    TPmxDrawItemSimpleList reversed{at1, at3, at5};
    // A chain on the right side sorts the other way round: at5 becomes the head, and each right
    // side is tied to the left side of the item before it.
    page.ConnectItemsHorizontal(reversed, stRight, {});
    EXPECT_EQ(reversed.first(), at5);
    EXPECT_EQ(at3->Right().SourceValueItem(0)->DrawItemAnchorSide(), stLeft);

    // A single item has no predecessor to be tied to, so all three commands leave it without an
    // anchor.
    TPmxDrawItemSimpleList one{Add(page, QStringLiteral("allein"), 9, 9)};
    page.ConnectItemsHorizontal(one, stLeft, {});
    page.ConnectItemsVertical(one, stTop, {}, 1.0);
    page.ConnectItemsSameSide(one, stLeft, true);
    EXPECT_FALSE(one.first()->HasAnchor());
}

TEST_F(ConnectionTest, VerticalChainsKeepTheirGap) {
    TPmxDrawItem *upper = Add(page, QStringLiteral("a"), 1, 1, 3, 2);
    TPmxDrawItem *lower = Add(page, QStringLiteral("b"), 2, 5, 3, 2);
    TPmxDrawItemSimpleList items{lower, upper};
    // In a vertical chain the roles are swapped: stTop is refused as the extra anchor and stLeft
    // as the chain side.
    EXPECT_THROW(page.ConnectItemsVertical(items, stTop, {stTop}, 1.0), EjxException);
    EXPECT_THROW(page.ConnectItemsVertical(items, stLeft, {}, 1.0), EjxException);
    page.ConnectItemsVertical(items, stTop, {stLeft}, 1.5);
    // The last argument is not the gap itself. The items are 2 high and 1.5 gives a gap of 1,
    // which fits a step of 1.5 heights: 1.5 * 2 - 2 = 1. The earlier gap of 5 - 3 = 2 is given up.
    EXPECT_DOUBLE_EQ(lower->Top().SimpleValue() - upper->Bottom().SimpleValue(), 1.0);
    EXPECT_DOUBLE_EQ(lower->Left().SimpleValue(), 1.0);

    // Upwards they stand apart as well.
    TPmxDrawItem *c = Add(page, QStringLiteral("c"), 1, 10, 3, 2);
    TPmxDrawItem *d = Add(page, QStringLiteral("d"), 1, 14, 3, 2);
    TPmxDrawItemSimpleList up{c, d};
    // Sorting starts from the lowest item, so d stays at 14 and c is the one that moves: its
    // bottom goes from 12 to 13.
    page.ConnectItemsVertical(up, stBottom, {stHorizontalCenterBetweenLeftRight}, 1.5);
    EXPECT_EQ(up.first(), d);
    EXPECT_DOUBLE_EQ(d->Top().SimpleValue() - c->Bottom().SimpleValue(), 1.0);
}

TEST_F(ConnectionTest, SameSideTakesTheFirstItemsValue) {
    TPmxDrawItem *a = Add(page, QStringLiteral("a"), 3, 4);
    TPmxDrawItem *b = Add(page, QStringLiteral("b"), 5, 1);
    TPmxDrawItem *c = Add(page, QStringLiteral("c"), 7, 2);
    TPmxDrawItemSimpleList items{a, b, c};
    // With sorting requested, a width is refused as the connect side; without sorting the same
    // side is accepted further down.
    EXPECT_THROW_MSG(page.ConnectItemsSameSide(items, stWidth, true), EjxException,
                     JxMessage("TPmxContainer.ConnectItemsSameSide",
                               QStringLiteral("Case-Item nicht berücksichtigt -> aConnectSide")));
    page.ConnectItemsSameSide(items, stLeft, true); // sorted by top: b, c, a
    EXPECT_EQ(items, (TPmxDrawItemSimpleList{b, c, a}));
    // The value comes from the first item after sorting, which is b with left 5, and not from a,
    // which the caller put first with left 3.
    EXPECT_DOUBLE_EQ(a->Left().SimpleValue(), 5.0);
    EXPECT_DOUBLE_EQ(c->Left().SimpleValue(), 5.0);
    TPmxDrawItemSimpleList unsorted{a, b};
    // Without sorting the caller's order counts, so a leads and b takes its width from a.
    page.ConnectItemsSameSide(unsorted, stWidth, false);
    EXPECT_EQ(b->Width().SourceValueItem(0)->DrawItemId(), a->Uid());
}

TEST_F(ConnectionTest, TextPlacedInsideAnItem) {
    TPmxDrawItem *frame = Add(page, QStringLiteral("Rahmen"), 2, 2, 6, 3);
    auto *text = Add<TPmxTestText>(page, QStringLiteral("Text"), 0, 0, 2, 1);
    // An anchor from before the command shows two things: a refused call keeps it, and a
    // successful one removes it when it conflicts with the new position.
    text->Top().CreateDrawItemConnection(frame->Uid(), stTop, 0);
    // Two vertical sides leave the horizontal position open, so the pair is refused.
    EXPECT_THROW(page.ConnectTextToItem(text, frame, stTop, stTop), EjxException);
    EXPECT_TRUE(text->Top().IsCalcValue()); // nothing changed before the error
    // The vertical centre now decides the height on the page; the old top anchor has to go, or two
    // anchors would fix the same direction. The frame's centre is 2 + 3 / 2 = 3.5, and a text 1
    // high then has its top at 3.
    page.ConnectTextToItem(text, frame, stRight, stVerticalCenterBetweenTopBottom);
    EXPECT_FALSE(text->Top().IsCalcValue());
    // The side is a sum of two sources: the frame's right side at 8 and a fixed inset of -0.2,
    // together 7.8.
    ASSERT_EQ(text->Right().SourceValueCount(), 2);
    EXPECT_EQ(text->Right().SourceValueItem(1)->ValueType(), vsValue);
    EXPECT_DOUBLE_EQ(text->Right().SourceValueItem(1)->Value(), -0.2);
    EXPECT_DOUBLE_EQ(text->Right().SimpleValue(), 7.8);
    EXPECT_DOUBLE_EQ(text->Top().SimpleValue(), 3.0);
    // The inset points inwards on every side used here, so at left and top it is added: 2 + 0.2 =
    // 2.2.
    page.ConnectTextToItem(text, frame, stLeft, stTop);
    EXPECT_DOUBLE_EQ(text->Left().SimpleValue(), 2.2);
    EXPECT_DOUBLE_EQ(text->Top().SimpleValue(), 2.2);
}

TEST_F(ConnectionTest, MovingAnAnchorToTheOppositeSide) {
    TPmxDrawItem *x = Add(page, QStringLiteral("X"), 5, 1, 2, 1);
    TPmxDrawItem *item = Add(page, QStringLiteral("I"), 0, 1, 1, 1);
    item->Left().CreateDrawItemConnection(x->Uid(), stRight, 0.5);
    EXPECT_DOUBLE_EQ(item->Left().SimpleValue(), 7.5);
    // A width has no opposite side, so the call changes nothing and the left anchor remains.
    item->MoveConnectionToOpposit(stWidth);
    EXPECT_TRUE(item->Left().IsCalcValue());
    // The anchor is mirrored on both ends: instead of the item's left on the right side of X, the
    // item's right now hangs on the left of X. The distance changes its sign: 5 - 0.5 = 4.5, and
    // with a width of 1 the left is 3.5.
    page.MoveConnectionToOpposit({item}, stLeft);
    EXPECT_FALSE(item->Left().IsCalcValue());
    ASSERT_EQ(item->Right().SourceValueCount(), 2);
    EXPECT_EQ(item->Right().SourceValueItem(0)->DrawItemAnchorSide(), stLeft);
    EXPECT_EQ(item->Right().SourceValueItem(1)->CalcType(), ctMinus);
    EXPECT_DOUBLE_EQ(item->Right().SimpleValue(), 4.5);
    EXPECT_DOUBLE_EQ(item->Left().SimpleValue(), 3.5);
    // The right is anchored now: moving the (plain) left does nothing.
    item->MoveConnectionToOpposit(stLeft);
    EXPECT_EQ(item->Right().SourceValueCount(), 2);
}

TEST_F(ConnectionTest, ConnectedItemsAndSides) {
    TPmxDrawItem *a = Add(page, QStringLiteral("a"), 1, 1);
    TPmxDrawItem *b = Add(page, QStringLiteral("b"), 3, 1);
    TPmxDrawItem *c = Add(page, QStringLiteral("c"), 5, 1);
    b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0);
    c->Left().CreateDrawItemConnection(b->Uid(), stRight, 0);
    c->Top().CreateDrawItemConnection(a->Uid(), stTop, 0);
    // No item on the page has this uid, so the anchor has a target that cannot be found.
    c->Bottom().CreateDrawItemConnection(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), stTop, 0);
    // The list follows the anchors, here left, top and bottom, and holds a null entry for the
    // missing target. Callers must check the entries before use; the AddConnectionItemsToList
    // variants leave it out.
    EXPECT_EQ(c->GetAllConnectionItems(false), (QList<TPmxDrawItem *>{b, a, nullptr}));
    TPmxDrawItemSimpleList flat, deep;
    c->AddConnectionItemsToList(flat, false);
    c->AddConnectionItemsToList(deep, true);
    EXPECT_EQ(flat, (TPmxDrawItemSimpleList{b, a}));
    // Following the chain reaches a twice, directly from c and through b, but it is entered once.
    EXPECT_EQ(deep, (TPmxDrawItemSimpleList{b, a}));
    TPmxDrawItemSimpleList fromB;
    b->AddConnectionItemsToList(fromB, true);
    EXPECT_EQ(fromB, TPmxDrawItemSimpleList{a});

    TPmxDrawItem *copy = Add(page, QStringLiteral("copy"), 9, 9, 4, 4);
    // The sides are taken over with their anchors, not just as values, so the copy stays tied to b
    // and gives up its own width of 4 for the 1 of c.
    copy->AssignSides(*c);
    EXPECT_DOUBLE_EQ(copy->Left().SimpleValue(), c->Left().SimpleValue());
    EXPECT_TRUE(copy->Left().IsCalcValue());
    EXPECT_DOUBLE_EQ(copy->Width().SimpleValue(), 1.0);

    TPmxDrawItemSimpleList list{a, c, b};
    // Sorted by the solved values: a is at 1, b at 2 behind it and c at 3. The lefts given at
    // creation no longer count for b and c.
    list.SortBySideDescending(stLeft);
    EXPECT_EQ(list, (TPmxDrawItemSimpleList{c, b, a}));
    EXPECT_THROW_MSG(list.Assign(flat), EjxException,
                     JxMessage("TPmxDrawItemSimpleList.Assign", QStringLiteral("Funktion nicht vollständig implementiert")));
}

TEST_F(ConnectionTest, TableOfAnchoredCells) {
    TPmxCreateTableItemsVorgabe table;
    table.ColCount = 2;
    table.RowCount = 3;
    table.ColWidth = 2;
    table.RowHeight = 1;
    page.CreateTableItems(table);
    TStringList names;
    page.ItemNamesToStrings(names, false);
    // The name holds the number of the table, then the column, then the row. The cells are created
    // column by column.
    EXPECT_EQ(names.ToStringList(), Strs({"Tabelle_1_1_1", "Tabelle_1_1_2", "Tabelle_1_1_3", "Tabelle_1_2_1",
                                          "Tabelle_1_2_2", "Tabelle_1_2_3"}));
    auto cell = [&](const char *name) {
        // The cast is unchecked, so the name must be that of an existing rectangle.
        return static_cast<TPmxDIRectangle *>(page.DrawItemByName(QString::fromLatin1(name)));
    };
    // The colour shows the part a cell plays: the corner is red, the rest of the first row yellow,
    // the rest of the first column green, and the inner cells grey.
    EXPECT_EQ(cell("Tabelle_1_1_1")->Color(), RGBToColor(255, 0, 0));
    EXPECT_EQ(cell("Tabelle_1_2_1")->Color(), RGBToColor(255, 255, 0));
    EXPECT_EQ(cell("Tabelle_1_1_3")->Color(), RGBToColor(0, 255, 0));
    EXPECT_EQ(cell("Tabelle_1_2_2")->Color(), RGBToColor(192, 192, 192));
    EXPECT_EQ(cell("Tabelle_1_2_2")->BorderColor(), clBlack);
    EXPECT_DOUBLE_EQ(cell("Tabelle_1_2_2")->BorderWidth(), 0.01);
    TPmxDIRectangle *last = cell("Tabelle_1_2_3");
    EXPECT_DOUBLE_EQ(last->Left().SimpleValue(), 2.0);
    EXPECT_DOUBLE_EQ(last->Top().SimpleValue(), 2.0);
    EXPECT_DOUBLE_EQ(last->Right().SimpleValue(), 4.0);
    EXPECT_DOUBLE_EQ(last->Bottom().SimpleValue(), 3.0);
    // The first row fixes the column widths, the first column the row heights.
    cell("Tabelle_1_2_1")->Width().SetSimpleValue(3);
    cell("Tabelle_1_1_2")->Height().SetSimpleValue(2);
    // Column one stays 2 wide and column two is now 3, so the right edge is 5. Rows one and two
    // are 1 and 2 high, so the third starts at 3.
    EXPECT_DOUBLE_EQ(last->Right().SimpleValue(), 5.0);
    EXPECT_DOUBLE_EQ(last->Top().SimpleValue(), 3.0);

    // The settings are reused, so column width 2 and row height 1 still apply. The second table on
    // the page gets the next number in its names.
    table.CreateTextItems = true;
    table.ColCount = 1;
    table.RowCount = 1;
    table.Fontname = QStringLiteral("Arial");
    table.FontSize = 12;
    table.Alignnent = TAlignment::taRightJustify;
    page.CreateTableItems(table);
    auto *text = jx_cast<TPmxDIText>(page.DrawItemByName(QStringLiteral("Tabelle_2_1_1_Text")));
    ASSERT_NE(text, nullptr);
    // The text comes after its rectangle in the list and therefore lies in front of it.
    EXPECT_EQ(page.IndexOfDrawItem(text), page.DrawItemCount() - 1);
    EXPECT_EQ(text->FontName(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(text->TextHightPT(), 12.0);
    // Right alignment puts the anchor on the right side of the cell, with the inset of 0.2: 2 -
    // 0.2 = 1.8.
    EXPECT_EQ(text->Right().SourceValueItem(0)->DrawItemId(), page.DrawItemIdFromName(QStringLiteral("Tabelle_2_1_1")));
    EXPECT_DOUBLE_EQ(text->Right().SimpleValue(), 1.8);
    EXPECT_TRUE(text->VerticalCenter().IsCalcValue());
}

TEST_F(ConnectionTest, SmallGapsAfterTextsBecomeSpaces) {
    auto *text = Add<TPmxDIText>(page, QStringLiteral("Text"), 1, 1, 2, 0.5);
    TPmxDrawItem *near = Add(page, QStringLiteral("nah"), 0, 1);
    TPmxDrawItem *far = Add(page, QStringLiteral("fern"), 0, 2);
    // Two gaps on either side of the limit: 0.3 is small enough to become a space, 0.6 stays a
    // fixed distance.
    near->Left().CreateDrawItemConnection(text->Uid(), stRight, 0.3);
    far->Left().CreateDrawItemConnection(text->Uid(), stRight, 0.6);
    TPmxDrawItem *frame = Add(page, QStringLiteral("Rahmen"), 5, 1, 1, 1);
    auto *second = Add<TPmxDIText>(page, QStringLiteral("Text2"), 1, 3, 2, 0.5);
    // Here the text is the item that carries the anchor, and its distance is negative because it
    // ends before the frame. The space is still noted at the text.
    second->Right().CreateDrawItemConnection(frame->Uid(), stLeft, -0.2);
    page.ReorgFixAbstandToLeerzeichen();
    EXPECT_FALSE(near->Left().HasFixValue());
    // Just the fixed distance is dropped; the anchor to the text remains.
    EXPECT_TRUE(near->Left().IsCalcValue());
    EXPECT_TRUE(text->TextAddSpace());
    EXPECT_TRUE(far->Left().HasFixValue());
    EXPECT_FALSE(second->Right().HasFixValue());
    EXPECT_TRUE(second->TextAddSpace());
}
