// The anchor index: roots, which items show their anchors, the sides each
// item marks, change detection, broken anchors, and the marks as pixels.

#include "pagetestitems.h"

#include "foundation/exceptions.h"
#include "support/testutil.h"

class AnchorTest : public PageTest {
protected:
    // B's left hangs on A's right; C's top hangs on B's bottom.
    void SetUp() override {
        PageTest::SetUp();
        a = Add(page, QStringLiteral("A"), 1, 1, 2, 2);
        b = Add(page, QStringLiteral("B"), 4, 1, 2, 2);
        c = Add(page, QStringLiteral("C"), 4, 4, 2, 2);
        b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0);
        c->Top().CreateDrawItemConnection(b->Uid(), stBottom, 0);
        page.PositionAnchorData().ReBuildOriginAndDestinationDict();
    }
    TPmxPositionAnchorVisibilityEnum Visibility(TPmxDrawItem *item) {
        return page.PositionAnchorData().DrawItemVisibility(item);
    }

    TPmxContainer page;
    TPmxDrawItem *a = nullptr;
    TPmxDrawItem *b = nullptr;
    TPmxDrawItem *c = nullptr;
};

TEST_F(AnchorTest, IndexRootsAndSides) {
    TPmxPositionAnchorData &data = page.PositionAnchorData();
    EXPECT_EQ(data.GetDestinationPositionsFromOriginPosition(&b->Left()), QList<TPmxPosition *>{&a->Right()});
    EXPECT_EQ(data.GetOriginPositionsFromDestinationPosition(&a->Right()), QList<TPmxPosition *>{&b->Left()});
    EXPECT_TRUE(data.GetOriginPositionsFromDestinationPosition(&a->Left()).isEmpty());
    // A holds B horizontally; B holds C vertically while hanging on A only horizontally.
    EXPECT_TRUE(data.IsRoot(a));
    EXPECT_TRUE(data.IsRoot(b));
    EXPECT_FALSE(data.IsRoot(c));

    page.SetPositionAnchorVisibility(pavdAll, false, 0, 0);
    const TPmxAnchorHilight ha = page.AnchorHilightData(a);
    EXPECT_TRUE(ha.IsRoot);
    EXPECT_EQ(ha.VisibleSideDestinationOuter, TPmxPositionAnchorSideEnumSet{stRight});
    EXPECT_TRUE(ha.VisibleSideDestinationInner.IsEmpty());
    EXPECT_TRUE(ha.VisibleSideOriginInner.IsEmpty());
    const TPmxAnchorHilight hb = page.AnchorHilightData(b);
    EXPECT_EQ(hb.VisibleSideOriginOuter, TPmxPositionAnchorSideEnumSet{stLeft});
    EXPECT_EQ(hb.VisibleSideDestinationOuter, TPmxPositionAnchorSideEnumSet{stBottom});
    EXPECT_EQ(Visibility(c), prdvMajor);
    EXPECT_EQ(Visibility(a), prdvRoot);

    // Same side: inner; unlike sides mark nothing.
    b->Left().CreateDrawItemConnection(a->Uid(), stLeft, 0);
    c->Top().CreateDrawItemConnection(b->Uid(), stVerticalCenterBetweenTopBottom, 0);
    page.PositionAnchorData().ReBuildOriginAndDestinationDict();
    EXPECT_EQ(page.AnchorHilightData(a).VisibleSideDestinationInner, TPmxPositionAnchorSideEnumSet{stLeft});
    EXPECT_EQ(page.AnchorHilightData(b).VisibleSideOriginInner, TPmxPositionAnchorSideEnumSet{stLeft});
    EXPECT_TRUE(page.AnchorHilightData(c).VisibleSideOriginInner.IsEmpty());
    EXPECT_TRUE(page.AnchorHilightData(c).VisibleSideOriginOuter.IsEmpty());

    page.SetPositionAnchorVisibleDrawItemAmount(pavdNone);
    const TPmxAnchorHilight none = page.AnchorHilightData(a);
    EXPECT_FALSE(none.IsRoot);
    EXPECT_TRUE(none.VisibleSideDestinationInner.IsEmpty());
    EXPECT_FALSE(data.GetOriginPositionsFromDestinationPosition(&a->Left()).isEmpty());
}

TEST_F(AnchorTest, SelectedItemsWithDepths) {
    TPmxPositionAnchorData &data = page.PositionAnchorData();
    data.SetSelectedDrawItems({b});
    page.SetPositionAnchorVisibility(pavdSelected, false, 1, 0);
    EXPECT_EQ(Visibility(b), prdvMajor);
    EXPECT_EQ(Visibility(a), prdvMajor);
    EXPECT_EQ(Visibility(c), prdvNone);
    data.SetVisibleOriginDepth(1);
    EXPECT_EQ(Visibility(c), prdvMinor);
    EXPECT_TRUE(page.AnchorHilightData(c).IsMinorColor);

    // With roots shown: every root, and the selected item itself.
    data.SetSelectedDrawItems({c});
    page.SetPositionAnchorVisibility(pavdSelected, true, 0, 0);
    EXPECT_EQ(Visibility(a), prdvRoot);
    EXPECT_EQ(Visibility(b), prdvRoot);
    EXPECT_EQ(Visibility(c), prdvRoot);

    // The search follows positions: C's top reaches B's bottom, which hangs on
    // nothing, so A stays out at any depth.
    page.SetPositionAnchorVisibility(pavdSelected, false, 2, 0);
    EXPECT_EQ(Visibility(b), prdvMajor);
    EXPECT_EQ(Visibility(a), prdvNone);
    a->Right().CreateDrawItemConnection(c->Uid(), stLeft, 0); // c.top -> b.bottom, a.right -> c.left
    b->Bottom().CreateDrawItemConnection(a->Uid(), stTop, 0);
    page.PositionAnchorData().ReBuildOriginAndDestinationDict();
    EXPECT_EQ(Visibility(a), prdvMajor);

    TPmxContainer other;
    TPmxDrawItem *foreign = Add(other, QStringLiteral("X"));
    EXPECT_THROW_MSG(data.SetSelectedDrawItems({a, foreign}), EjxException,
                     JxMessage("TPmxPositionAnchorData.SetDrawItems",
                               QStringLiteral("aSelectedDrawItem \"") + foreign->Uid() +
                                   QStringLiteral("\"ist nicht in ParentContainerDrawItemDict vorhanden")));
}

TEST_F(AnchorTest, SnapshotNoticesChangedAnchors) {
    TPmxPositionAnchorData &data = page.PositionAnchorData();
    data.TakeSnapShot();
    data.ReBuildOriginAndDestinationDict();
    EXPECT_TRUE(data.IsEqualToSnapshot());
    // An origin gains a destination that other anchors already use: the lists differ.
    c->Top().CreateConnection(a->Uid(), stRight, 0);
    data.ReBuildOriginAndDestinationDict();
    EXPECT_FALSE(data.IsEqualToSnapshot());
    data.TakeSnapShot();
    a->Top().CreateDrawItemConnection(c->Uid(), stTop, 0);
    data.ReBuildOriginAndDestinationDict();
    EXPECT_FALSE(data.IsEqualToSnapshot());
}

TEST_F(AnchorTest, StaleIndexIsPassedOver) {
    page.SetPositionAnchorVisibility(pavdAll, false, 0, 0);
    page.PositionAnchorData().SetSelectedDrawItems({a, c});
    page.DeleteDrawItem(a);
    page.SetPositionAnchorVisibility(pavdSelected, true, 3, 3); // the deleted selected item is left out
    EXPECT_EQ(Visibility(c), prdvRoot);
    EXPECT_EQ(Visibility(b), prdvRoot);
    // The index still names A's positions.
    EXPECT_TRUE(page.PositionAnchorData().GetOriginPositionsFromDestinationPosition(&b->Bottom()).size() == 1);
    EXPECT_TRUE(page.AnchorHilightData(b).VisibleSideOriginOuter.IsEmpty());
}

TEST_F(AnchorTest, BrokenAnchorsAreListedAndDrawnRed) {
    TPmxDrawItem *broken = Add(page, QStringLiteral("D"), 1, 1, 2, 1);
    // An unknown item counts with the term's stored value, 0, plus 1.
    broken->Top().CreateDrawItemConnection(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), stBottom, 1);
    EXPECT_EQ(broken->PositionSourceItemSideErrors(), TPmxPositionAnchorSideEnumSet{stTop});
    EXPECT_EQ(page.DrawItemsWithConnectionErrorsToArray(), QList<TPmxDrawItem *>{broken});
    EXPECT_EQ(page.DrawItemUidError().value(broken->Uid()).ParentName, QStringLiteral("D"));

    TestImage img(400, 300, 254); // 100 pixels per cm
    QPainter painter(&img.image);
    TCanvas canvas(painter);
    broken->DrawConncetionError(canvas, 1.0, 0.0, 0.0);
    painter.end();
    for (int y : {100, 101, 102})
        for (int x : {100, 200, 300}) EXPECT_EQ(img.Pixel(x, y), kRed) << x << "," << y;
    EXPECT_EQ(img.Pixel(150, 103), kWhite);
    EXPECT_EQ(img.Pixel(100, 150), kWhite);
}

TEST(AnchorMarks, BandsOfLinesAlongTheSides) {
    TestImage img(60, 60, 96);
    QPainter painter(&img.image);
    TCanvas canvas(painter);
    TPmxTestShape item;
    canvas.Pen.Color = RGBToColor(128, 0, 0);
    const TRect rect(10, 10, 40, 30);
    item.DrawConncetionSide(canvas, rect, stRight, {TPenStyle::psDot, TPenStyle::psDot, TPenStyle::psSolid});
    canvas.Pen.Color = RGBToColor(128, 128, 0);
    item.DrawConncetionSide(canvas, rect, stHorizontalCenterBetweenLeftRight,
                            {TPenStyle::psSolid, TPenStyle::psSolid, TPenStyle::psSolid});
    item.DrawConncetionSide(canvas, rect, stWidth, {TPenStyle::psSolid});
    painter.end();
    // The innermost line is solid from top to bottom, end pixel included.
    for (int y = 10; y <= 30; ++y) EXPECT_EQ(img.Pixel(38, y), kMaroon) << y;
    int dotted = 0;
    for (int y = 10; y <= 30; ++y) dotted += img.Pixel(40, y) == kMaroon;
    EXPECT_GT(dotted, 5);
    EXPECT_LT(dotted, 21);
    // A centre band of three around x = 25.
    for (int x : {24, 25, 26}) EXPECT_EQ(img.Pixel(x, 20), kOlive) << x;
    EXPECT_EQ(img.Pixel(23, 20), kWhite);
    EXPECT_EQ(img.Pixel(27, 20), kWhite);
}

TEST(AnchorMarks, HighlightOfARoot) {
    TestImage img(60, 60, 254);
    QPainter painter(&img.image);
    TCanvas canvas(painter);
    TPmxTestShape item; // at (0, 0), 1 x 1 cm: pixels 0..100 at 100 pixels per cm, the image is smaller
    TPmxAnchorHilight marks;
    marks.VisibleSideOriginInner.Include(stTop);
    marks.VisibleSideDestinationOuter.Include(stLeft);
    canvas.Pen.Style = TPenStyle::psDash;
    item.DrawConncetionHilight(canvas, marks, 0.3, 0.0, 0.0); // 30 x 30 pixels
    EXPECT_EQ(canvas.Pen.Style, TPenStyle::psDash);
    painter.end();
    // Left: maroon, dotted, dotted, solid from the edge inwards.
    EXPECT_EQ(img.Pixel(2, 15), kMaroon);
    // Top: olive, solid first.
    EXPECT_EQ(img.Pixel(15, 0), kOlive);
    EXPECT_EQ(img.Pixel(15, 5), kWhite);
}

TEST_F(AnchorTest, LoadedContainerIndexesItsAnchors) {
    TPmxContainer loaded;
    ASSERT_EQ(Load(loaded, Save(page)), 1);
    loaded.SetPositionAnchorVisibility(pavdAll, false, 0, 0);
    TPmxDrawItem *loadedA = loaded.DrawItemByName(QStringLiteral("A"));
    EXPECT_TRUE(loaded.PositionAnchorData().IsRoot(loadedA));
    EXPECT_EQ(loaded.AnchorHilightData(loadedA).VisibleSideDestinationOuter, TPmxPositionAnchorSideEnumSet{stRight});
}
