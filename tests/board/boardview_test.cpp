// The view of the board: repaint bracket, cache image, zoom, offsets, sizes,
// scroll bars and drag frames.

#include "boardtestutil.h"

#include "foundation/exceptions.h"

#include <QColor>

#include <functional>

TEST_F(BoardTest, RepaintBracket) {
    EXPECT_THROW_MSG(board->RefreshCacheBmpEndUpdate(true), EjxException,
                     QStringLiteral("\r\n\r\nTPMXDesignBoard.RefreshCacheBmpEndUpdate\r\n\r\nFehlendes RefreshCacheBmpBeginUpdate\r\n\r\n"));

    const int redraws = board->RefreshCacheBmpCount();
    board->RefreshCacheBmpBeginUpdate();
    board->RefreshCacheBmpBeginUpdate();
    EXPECT_FALSE(board->CanRefreshCacheBmp());
    board->SetShowRuler(false);
    board->SetDrawOffset(1, 1);
    board->SetScale(2);
    board->RefreshCacheBmpEndUpdate(true);
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws);
    board->RefreshCacheBmp(true); // forced redraws happen inside a bracket too
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + 1);
    board->RefreshCacheBmpEndUpdate();
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + 2);
    EXPECT_TRUE(board->CanRefreshCacheBmp());
}

// A bracket that redraws only when its work asked for it: alone, inside
// another bracket and around one; the host's hook comes once before each
// redraw, the items still unpainted.
TEST_F(BoardTest, BracketWhenAskedRedrawsOnlyWhatItsWorkAsked) {
    int hooked = 0;
    board->OnRefreshCacheBmp = [&](TPmxDesignBoardModel &aBoard) {
        ++hooked;
        EXPECT_TRUE(aBoard.IsRefreshingCacheBmp());
    };
    const auto ask = [&] { board->RefreshCacheBmp(); };
    const auto whenAsked = [&](const std::function<void()> &aWork) { board->InRefreshBracketWhenAsked(aWork); };
    const struct {
        const char *What;
        std::function<void()> Work;
        int Redraws;
    } cases[] = {
        {"nothing asked", [&] { whenAsked([] {}); }, 0},
        {"asked twice", [&] { whenAsked([&] { ask(), ask(); }); }, 1},
        {"a bracket inside", [&] { whenAsked([&] { board->InRefreshBracket([] {}); }); }, 1},
        {"asked inside another, nothing outside", [&] { whenAsked([&] { whenAsked(ask); }); }, 1},
        {"nothing asked inside a bracket", [&] { board->InRefreshBracket([&] { whenAsked([] {}); }); }, 1},
        {"asked, then failing",
         [&] {
             EXPECT_THROW(whenAsked([&] {
                 ask();
                 throw Exception(QStringLiteral("kaputt"));
             }),
                          Exception);
         },
         1},
    };
    for (const auto &c : cases) {
        const int redraws = board->RefreshCacheBmpCount();
        hooked = 0;
        c.Work();
        EXPECT_EQ(board->RefreshCacheBmpCount() - redraws, c.Redraws) << c.What;
        EXPECT_EQ(hooked, c.Redraws) << c.What;
        EXPECT_TRUE(board->CanRefreshCacheBmp()) << c.What;
    }
}

TEST_F(BoardTest, RepaintBracketIsIgnoredDuringConstruction) {
    TPmxDesignBoardModel b(false);
    EXPECT_EQ(b.RefreshCacheBmpUpdateCount(), -10);
    b.RefreshCacheBmpEndUpdate(true);
    b.RefreshCacheBmpBeginUpdate();
    EXPECT_EQ(b.RefreshCacheBmpUpdateCount(), -10);
    const int redraws = b.RefreshCacheBmpCount();
    b.RefreshCacheBmp();
    EXPECT_EQ(b.RefreshCacheBmpCount(), redraws);
    b.AfterConstruction();
    EXPECT_EQ(b.RefreshCacheBmpUpdateCount(), 0);
    EXPECT_THROW(b.RefreshCacheBmpEndUpdate(true), EjxException);
}

TEST_F(BoardTest, RedrawDoesNotReenterAndRestoresFixing) {
    auto probe = std::make_unique<TBoardTestProbe>();
    TBoardTestProbe *p = probe.get();
    Page().AddDrawItemX(std::move(probe), QStringLiteral("Probe"));
    int draws = 0;
    bool fixingOff = false;
    p->OnDraw = [&] {
        ++draws;
        fixingOff = !Page().FixedondesignboardEnabled;
        EXPECT_TRUE(board->IsRefreshingCacheBmp());
        board->RefreshCacheBmp(true);
    };
    const int redraws = board->RefreshCacheBmpCount();
    board->RefreshCacheBmp();
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(fixingOff);
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws + 1);
    EXPECT_TRUE(Page().FixedondesignboardEnabled);

    // An error while drawing leaves the board able to redraw.
    p->OnDraw = [] { throw EjxException(QStringLiteral("kaputt")); };
    EXPECT_THROW(board->RefreshCacheBmp(), EjxException);
    EXPECT_FALSE(board->IsRefreshingCacheBmp());
    EXPECT_TRUE(Page().FixedondesignboardEnabled);
}

TEST_F(BoardTest, CacheCarriesTheBoardsResolutionAndStaysWithinTheScreen) {
    EXPECT_EQ(board->CacheBmp().logicalDpiX(), 254);
    EXPECT_EQ(board->CacheBmp().logicalDpiY(), 254);
    board->SetDrawDrawWidth(21);
    board->SetDrawDrawHeight(29.7);
    EXPECT_EQ(board->CacheBmp().size(), QSize(2120, 2990)); // the drawing plus 0.2 cm
    board->SetScale(4);
    EXPECT_EQ(board->CacheBmp().size(), QSize(4000, 3000));
    board->SetIsPreview(true);
    board->CacheBmpToDrawsize();
    EXPECT_EQ(board->CacheBmp().size(), QSize(2000, 1000));
}

TEST_F(BoardTest, ZoomToPosition) {
    int zoomed = 0;
    board->OnDesignBoardZoomed = [&](TPmxDesignBoardModel &) { ++zoomed; };
    board->SetDrawDrawWidth(100);
    board->SetDrawDrawHeight(100);
    // A 1 x 1 cm area on a 20 x 10 cm view: the larger factor 1/10 wins.
    board->ZoomToPosition(3, 4, 1, 1);
    EXPECT_DOUBLE_EQ(board->Scale(), 10.0);
    EXPECT_EQ(board->DrawOffsetX(), 3.0);
    EXPECT_EQ(board->DrawOffsetY(), 4.0);
    EXPECT_EQ(zoomed, 1);
    // (100 - 2) / 100 per step of the bar
    EXPECT_EQ(board->ScrollbarHor().Position, 3);
    EXPECT_EQ(board->ScrollbarVer().Position, 4);

    // A negative width and height: the area starts at left + width.
    board->SetScale(1);
    board->ZoomToPosition(8, 6, -4, -2);
    EXPECT_EQ(board->DrawOffsetX(), 4.0);
    EXPECT_EQ(board->DrawOffsetY(), 4.0);
    EXPECT_DOUBLE_EQ(board->Scale(), 5.0);
}

TEST_F(BoardTest, NarrowDrawingHidesTheScrollBar) {
    board->SetDrawDrawWidth(15); // 1500 px on a 2000 px board
    board->SetDrawDrawHeight(50);
    board->SetDrawOffset(3, 7);
    board->UpdateScrollbars();
    EXPECT_FALSE(board->ScrollbarHor().Visible);
    EXPECT_EQ(board->DrawOffsetX(), 0.0);
    EXPECT_TRUE(board->ScrollbarVer().Visible);
    EXPECT_EQ(board->DrawOffsetY(), 7.0);
    // Layout: the vertical bar at the right over the full height.
    const int e = board->ScrollbarExtent();
    EXPECT_EQ(board->ScrollbarVer().Geometry, QRect(2000 - e, 0, e, 1000));

    board->SetShowScroller(false);
    board->UpdateScrollbars();
    EXPECT_FALSE(board->ScrollbarVer().Visible);
    EXPECT_EQ(board->DrawOffsetY(), 0.0);
}

TEST_F(BoardTest, ScrollbarMapsItsPositionToTheOffset) {
    // The bars reach what the board beside the other bar does not show, plus 1 cm.
    const double e = board->ScrollbarExtent() / 100.0;
    board->SetDrawDrawWidth(50);  // 5000 px, 3000 beyond the board
    board->SetDrawDrawHeight(30); // 3000 px, 2000 beyond
    board->ScrollbarScroll(Qt::Horizontal, 50);
    EXPECT_DOUBLE_EQ(board->DrawOffsetX(), 50 * (30.0 + e + 1) / 100);
    EXPECT_EQ(board->ScrollbarHor().Position, 50);
    board->ScrollbarScroll(Qt::Vertical, 100);
    EXPECT_DOUBLE_EQ(board->DrawOffsetY(), 21.0 + e);
}

TEST_F(BoardTest, ScrollbarsFollowTheViewThroughZoomAndOffsets) {
    board->SetDrawDrawWidth(50);
    board->SetDrawDrawHeight(30);
    board->ScrollbarScroll(Qt::Vertical, 50);
    const double middle = board->DrawOffsetY();
    // Each bar shows where the view is: its position maps back onto the offset
    // within one step, and one step further scrolls on by one step.
    auto expectInStep = [&](const char *when) {
        for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
            const TPmxBoardScrollbar &bar = o == Qt::Horizontal ? board->ScrollbarHor() : board->ScrollbarVer();
            const double offset = o == Qt::Horizontal ? board->DrawOffsetX() : board->DrawOffsetY();
            const double step = board->ScrollRangeCm(o) / TPmxBoardScrollbar::kMax;
            EXPECT_NEAR(bar.Position * step, offset, step / 2 + 1e-9) << when;
        }
    };
    for (double scale : {2.0, 0.8, 4.0, 1.0}) {
        board->SetScale(scale);
        EXPECT_DOUBLE_EQ(board->DrawOffsetY(), middle) << scale; // the view stays where it was
        expectInStep("zoom");
    }
    board->SetScale(2);
    const double step = board->ScrollRangeCm(Qt::Vertical) / TPmxBoardScrollbar::kMax;
    board->ScrollbarScroll(Qt::Vertical, board->ScrollbarVer().Position + 1);
    EXPECT_GT(board->DrawOffsetY(), middle);
    EXPECT_LT(board->DrawOffsetY() - middle, 1.5 * step);
    board->SetDrawOffset(7, 3);
    expectInStep("offset");
    board->ZoomToPosition(40, 20, 4, 2);
    expectInStep("area zoom");

    // Zoomed out, a view beyond the drawing comes back to the end of the bar.
    board->SetScale(2);
    board->ScrollbarScroll(Qt::Vertical, 100);
    board->SetScale(0.5); // 1500 px high: 500 px, 10 cm, beyond the board
    EXPECT_DOUBLE_EQ(board->DrawOffsetY(), board->ScrollRangeCm(Qt::Vertical));
    EXPECT_EQ(board->ScrollbarVer().Position, 100);
}

TEST_F(BoardTest, SizeSetOnAShownBoardShowsTheBarsItNeeds) {
    board->SetDrawDrawWidth(10);
    board->SetDrawDrawHeight(5);
    EXPECT_FALSE(board->ScrollbarHor().Visible);
    EXPECT_FALSE(board->ScrollbarVer().Visible);
    board->SetDrawDrawHeight(29.7);
    EXPECT_TRUE(board->ScrollbarVer().Visible);
    EXPECT_FALSE(board->ScrollbarHor().Visible);
    // A drawing that fits the board but not beside the other bar needs its own bar.
    board->SetDrawDrawWidth(19.95);
    EXPECT_TRUE(board->ScrollbarHor().Visible);
    board->SetDrawDrawHeight(9.95);
    EXPECT_FALSE(board->ScrollbarHor().Visible);
    EXPECT_FALSE(board->ScrollbarVer().Visible);
}

TEST_F(BoardTest, PageOutlineLiesOnThePagesLastPixels) {
    board->SetShowRuler(false);
    board->SetDrawDrawWidth(4);
    board->SetDrawDrawHeight(3);
    board->RefreshCacheBmp(true);
    const QImage &cache = board->CacheBmp();
    const QColor silver(0xC0, 0xC0, 0xC0);
    for (QPoint p : {QPoint(0, 150), QPoint(399, 150), QPoint(200, 0), QPoint(200, 299)})
        EXPECT_EQ(cache.pixelColor(p), silver) << p.x() << "," << p.y();
    EXPECT_EQ(cache.pixelColor(400, 150), QColor(Qt::white)); // the mask beyond
    EXPECT_EQ(cache.pixelColor(200, 300), QColor(Qt::white));
    EXPECT_EQ(cache.pixelColor(200, 150), QColor(Qt::white));
}

TEST_F(BoardTest, OffsetsAndScrolling) {
    board->SetDrawDrawWidth(50);
    board->SetDrawDrawHeight(5);
    board->SetDrawOffsetPx(150, 250);
    EXPECT_DOUBLE_EQ(board->DrawOffsetX(), 1.5);
    EXPECT_DOUBLE_EQ(board->DrawOffsetY(), 2.5);
    EXPECT_EQ(board->DrawOffsetXPx(), 150);
    board->AddDrawOffsetPx(-50, 50);
    EXPECT_DOUBLE_EQ(board->DrawOffsetX(), 1.0);
    EXPECT_DOUBLE_EQ(board->DrawOffsetY(), 3.0);
    board->ScrollRight();
    EXPECT_DOUBLE_EQ(board->DrawOffsetX(), 30.0);
    board->ScrollBottom(); // the drawing is lower than the board: not below 0
    EXPECT_EQ(board->DrawOffsetY(), 0.0);
    board->ScrollLeft();
    board->ScrollTop();
    EXPECT_EQ(board->DrawOffsetX(), 0.0);
    EXPECT_EQ(board->BoardToCmX(250), 2.5);
    EXPECT_EQ(board->CmToBoardY(1.25), 125);
}

TEST_F(BoardTest, BoardSizesFromTheDrawing) {
    board->SetDrawDrawWidth(12);
    board->SetDrawDrawHeight(8);
    board->DesignboardAjust();
    EXPECT_EQ(board->BoardWidth(), 1220);
    EXPECT_EQ(board->BoardHeight(), 820);
    board->UpdateScrollbars(); // both bars hidden now
    board->DesignboardsizeToDrawsize();
    EXPECT_EQ(board->BoardWidth(), 1200);
    EXPECT_EQ(board->BoardHeight(), 800);
}

TEST_F(BoardTest, DragFramesFollowTheGesture) {
    TPmxDrawItem *a = Add(QStringLiteral("A"), 1, 2, 3, 1);
    Add(QStringLiteral("B"), 5, 2, 1, 1);
    board->SetDrawOffset(0.5, 0);
    board->SelectDrawItem(QStringLiteral("A"), true, true, true);
    EXPECT_TRUE(board->DragFrameIsSet());
    ASSERT_EQ(board->DragFrames().size(), 1);
    EXPECT_EQ(board->DragFrames()[0], (TPmxDragFrame{50, 200, 350, 300, true}));

    // Moving: the frames follow only once the drag passed 4 px.
    auto &g = board->Gesture();
    g.DragOffsetX = 0.03; // 3 px
    board->ReverseAllDragFrames();
    EXPECT_FALSE(g.DragMoveAccepted);
    EXPECT_EQ(board->DragFrames()[0].X1, 50);
    g.DragOffsetX = 0.05;
    board->ReverseAllDragFrames();
    EXPECT_TRUE(g.DragMoveAccepted);
    EXPECT_EQ(board->DragFrames()[0].X1, 55);

    // Resizing: the first item grows by the offsets.
    g = {};
    g.IsSizeing = true;
    g.DragOffsetX = 1;
    g.DragOffsetY = -0.5;
    EXPECT_EQ(board->DragFrames()[0], (TPmxDragFrame{50, 200, 450, 250, true}));
    g = {};
    board->UnSelectAllDrawItems();
    g.IsSizeing = true;
    EXPECT_TRUE(board->DragFrames().isEmpty());
    EXPECT_THROW_MSG(board->ReverseAllDragFrames(), EjxException,
                     QStringLiteral("\r\n\r\nTPMXDesignBoard.ReverseAllDragFrames\r\n\r\nkann nicht sein, dass kein Element markiert "
                     "ist\r\n\r\n"));

    // Marking an area from right to left.
    g = {};
    g.IsBereichmarkieren = true;
    g.MouseDownPosCmX = 4;
    g.MouseDownPosCmY = 1;
    g.DragOffsetX = -2;
    g.DragOffsetY = 1;
    EXPECT_EQ(board->DragFrames(), (QList<TPmxDragFrame>{{350, 100, 150, 200, false}}));
    (void)a;
}

// Pixels of the colour on the cache's row at yCm between two drawing positions (cm).
static int CountOnRow(const TPmxDesignBoardModel &b, double yCm, double fromCm, double toCm, const QColor &color) {
    int n = 0;
    const int y = b.CmToBoardY(yCm);
    for (int x = b.CmToBoardX(fromCm); x < b.CmToBoardX(toCm); ++x) n += b.CacheBmp().pixelColor(x, y) == color;
    return n;
}

TEST_F(BoardTest, CacheIsDrawnInOrder) {
    const QColor green(0, 128, 0);
    board->SetScale(0.5);
    board->SetDrawDrawWidth(20);
    board->SetDrawDrawHeight(10);
    board->SetShowRuler(false);
    TPmxDIRectangle *r = Add(QStringLiteral("R"), 2, 2, 4, 4);
    r->SetColor(clBlack);
    board->HilfslinienList(true).append(3.0);
    board->RefreshCacheBmp(true);
    // Guide lines (dashed) lie over the items unless asked to lie behind them.
    EXPECT_GT(CountOnRow(*board, 3, 2.5, 5.5, green), 50);
    board->SetHilfslienieNachVorne(false);
    board->RefreshCacheBmp();
    EXPECT_EQ(CountOnRow(*board, 3, 2.5, 5.5, green), 0);
    EXPECT_GT(CountOnRow(*board, 3, 7, 10, green), 50);
    board->SetShowHelplines(false);
    EXPECT_EQ(CountOnRow(*board, 3, 0, 20, green), 0);
    // The border is silver.
    EXPECT_EQ(board->CacheBmp().pixelColor(0, 200), QColor(0xC0, 0xC0, 0xC0));
}
