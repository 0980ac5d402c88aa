// Drawing a whole container: bleed sides, hidden items and watermarks,
// switched-off layers, the background container, clipping, crop marks and
// register crosses, and the same page on images, screen pixmaps and PDF.

#include "pagetestitems.h"

#include "Pmx/shapeitems.h"
#include "support/testutil.h"


namespace {
// Bounding box of the pixels of a colour.
QRect BoxOf(const QImage &image, QRgb color) {
    // A default QRect is null, and uniting it with a first pixel gives just that pixel. If no
    // pixel matches, the null rectangle is returned, which is why tests compare with QRect() to
    // say "this colour is nowhere". The colour must be given without alpha, because the mask
    // strips it from the image's side.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == color) box |= QRect(x, y, 1, 1);
    return box;
}

// Works on brightness, not on blackness, so the grey rim of a smoothed line can still count. Pure
// red (qGray 87) and pure blue (39) are dark here too.
bool Dark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
} // namespace

// Base for the drawing tests. The boxes record each call they get in Calls, so a test can check
// both the pixels and the arguments the container handed down.
class DrawTest : public PageTest {
protected:
    // Sizes and positions are in centimetres. The container holds the item; the returned pointer
    // is just for setting it up and reading its calls.
    TPmxTestBox *Box(TPmxContainer &c, const QString &name, double left, double top, double width, double height,
                     TColor color = clBlack) {
        auto *box = Add<TPmxTestBox>(c, name, left, top, width, height);
        box->Color = color;
        return box;
    }
    // Draws with clipping on. The painter ends with this function, so the image can be read or
    // painted again afterwards. The image is not cleared, so a second call paints over the first
    // one's result.
    static void DrawOn(TestImage &img, TPmxContainer &c, double offsetX = 0, double offsetY = 0, double scale = 1) {
        QPainter painter(&img.image);
        TCanvas canvas(painter);
        c.Draw(offsetX, offsetY, canvas, scale, PmxDtAll, true);
    }
};

// The side set is a bit mask: 1 left, 2 top, 4 right, 8 bottom. An item gets a bit for each page
// edge it touches.
TEST_F(DrawTest, BleedSidesOfItemsTouchingThePageEdge) {
    TPmxContainer page;
    page.SetDrawDrawWidth(21);
    page.SetDrawDrawHeight(29.7);
    page.SetSchnittmarkeErweitern(true);
    page.SetSchnittmarkenueberhangWert(0.3);
    struct Case {
        const char *name;
        double left, top, width, height;
        quint8 sides;
    };
    // Touching is judged very tightly. "rechts" ends at 19 + 2 = 21, the page width, and gets 4;
    // "fast rechts" ends at 20.998 and gets nothing. On the left even 0.0001 cm is too far away.
    // "ganz" touches all four edges: 1 + 2 + 4 + 8 = 15.
    const Case cases[] = {{"links", 0, 5, 2, 1, 1},          {"fast links", 0.0001, 5, 2, 1, 0},
                          {"rechts", 19, 5, 2, 1, 4},        {"fast rechts", 18.998, 5, 2, 1, 0},
                          {"oben", 5, 0, 2, 1, 2},           {"unten", 5, 28.7, 2, 1, 8},
                          {"ganz", 0, 0, 21, 29.7, 15}};
    for (const Case &c : cases) Box(page, QString::fromLatin1(c.name), c.left, c.top, c.width, c.height);
    // At 7 dots per inch the 21 x 29.7 cm page is about 58 x 82 pixels, so all of it fits on a
    // small image. The pixels don't matter in this test.
    TestImage img(60, 90, 7);
    // The items' bleed values are read after a draw, so the page is drawn again after each change
    // of its settings below.
    DrawOn(img, page);
    for (const Case &c : cases) {
        TPmxDrawItem *item = page.DrawItemByName(QString::fromLatin1(c.name));
        EXPECT_EQ(item->Schnittmarkenueberhang().AsByte(), c.sides) << c.name;
        EXPECT_TRUE(item->SchnittmarkeErweitern());
        EXPECT_EQ(item->SchnittmarkenueberhangWert(), 0.3);
    }
    // Sides the page does not allow, and bleed switched off.
    TSchnittmarkenueberhangSet onlyTop;
    onlyTop.Include(pmxsuhTop);
    page.SetSchnittmarkenueberhang(onlyTop);
    DrawOn(img, page);
    // "ganz" touches all four edges, but the page now allows just the top: 15 cut down to 2.
    EXPECT_EQ(page.DrawItemByName(QStringLiteral("ganz"))->Schnittmarkenueberhang().AsByte(), 2);
    page.SetSchnittmarkeErweitern(false);
    DrawOn(img, page);
    // Switching bleed off has to clear what the earlier draws left on the items, not merely leave
    // it unused.
    for (const Case &c : cases) {
        TPmxDrawItem *item = page.DrawItemByName(QString::fromLatin1(c.name));
        EXPECT_TRUE(item->Schnittmarkenueberhang().IsEmpty()) << c.name;
        EXPECT_FALSE(item->SchnittmarkeErweitern());
    }
}

TEST_F(DrawTest, HiddenItemsAndWatermarks) {
    TPmxContainerList list;
    TPmxContainer *page = AddPage(list, QStringLiteral("Seite"));
    TPmxTestBox *visible = Box(*page, QStringLiteral("Sichtbar"), 0.5, 0.5, 1, 1);
    TPmxTestBox *hidden = Box(*page, QStringLiteral("Versteckt"), 2, 0.5, 1, 1);
    auto *empty = Add<TPmxTestText>(*page, QStringLiteral("Leer"), 4, 4, 0.5, 0.5);
    TPmxTestBox *byReference = Box(*page, QStringLiteral("Bezug"), 2, 2, 1, 1);
    // Nothing but this reference to "Leer" keeps the box from being drawn; it is not in the list
    // of hidden names.
    byReference->SetAusblendenBezugsElement(empty->Name());
    // Written in lower case on purpose: the item is called "Versteckt", so the names must be
    // compared without regard to case.
    page->AusgeblendeteItems().Add(QStringLiteral("versteckt"));

    TestImage img(200, 200, 254 / 4); // 25 pixels per cm
    DrawOn(img, *page);
    EXPECT_EQ(visible->Calls.size(), 1);
    EXPECT_TRUE(hidden->Calls.isEmpty());
    EXPECT_TRUE(byReference->Calls.isEmpty());
    // 2.2 cm across and 0.6 cm down, which is inside the hidden box.
    EXPECT_EQ(img.Pixel(55, 15), kWhite);

    list.SetShowHiddenAsWatermark(true);
    DrawOn(img, *page);
    // Exactly one call, as the first draw made none. ASSERT stops the test here if the list is
    // empty, since the next line reads its first entry.
    ASSERT_EQ(hidden->Calls.size(), 1);
    // The caller asked for PmxDtAll; the container swaps the drawing type for hidden items, and
    // the item itself decides how a watermark looks.
    EXPECT_EQ(hidden->Calls[0].type, PmxDtAusgeblendet);
    EXPECT_EQ(byReference->Calls.size(), 1);
    EXPECT_EQ(img.Pixel(50, 12), kGrey); // the watermark's frame
    EXPECT_EQ(img.Pixel(13, 13), kBlack);

    // Without a list a container never shows watermarks.
    std::unique_ptr<TPmxContainer> standalone = std::make_unique<TPmxContainer>();
    // Here the name matches exactly, so the missing call can't be blamed on the comparison of
    // names.
    standalone->AusgeblendeteItems().Add(QStringLiteral("Versteckt"));
    TPmxTestBox *alone = Box(*standalone, QStringLiteral("Versteckt"), 0, 0, 1, 1);
    TestImage other(50, 50, 96);
    DrawOn(other, *standalone);
    EXPECT_TRUE(alone->Calls.isEmpty());
}

TEST_F(DrawTest, SwitchedOffLayersAndTheirRedPlaceholders) {
    TPmxContainer page;
    TPmxTestBox *box = Box(page, QStringLiteral("Ebene 3"), 1, 1, 2, 1);
    box->SetLayerNr(3);
    page.SetEnabledLayer(3, false);
    TestImage img(100, 100, 254 / 4);
    DrawOn(img, page);
    EXPECT_TRUE(box->Calls.isEmpty());
    // A layer that is off leaves no trace at all until the red placeholders are asked for.
    EXPECT_EQ(BoxOf(img.image, kRed), QRect());
    page.SetUnvisibleLayerRed(true);
    // Counted before the draw, so that the check at the end shows that no helper item made for the
    // placeholder outlives the draw.
    const int live = TPmxDrawItem::LiveItemCount();
    DrawOn(img, page);
    EXPECT_TRUE(box->Calls.isEmpty());
    // The box lies at 1, 1 cm and is 2 x 1 cm, at about 25 pixels per cm. The placeholder covers
    // the same area, although the box itself is never called.
    EXPECT_EQ(BoxOf(img.image, kRed), QRect(25, 25, 50, 25));
    EXPECT_EQ(img.Pixel(30, 40), kWhite); // hatched, not filled throughout
    EXPECT_EQ(TPmxDrawItem::LiveItemCount(), live);
}

TEST_F(DrawTest, BackgroundContainerIsDrawnFirstWithThePagesSettings) {
    // Declared before the page that points to it, so it is destroyed after the page.
    TPmxContainer templ;
    TPmxTestBox *under = Box(templ, QStringLiteral("Vorlage"), 0, 0, 2, 2, clRed);
    TPmxTestBox *layered = Box(templ, QStringLiteral("Ebene"), 3, 0, 1, 1, clRed);
    layered->SetLayerNr(7);
    TPmxContainer page;
    page.SetBackgroundConatiner1(&templ);
    page.SetEnabledLayer(7, false);
    page.SetSchnittmarkenueberhangWert(0.2);
    page.AusgeblendeteItems().Add(QStringLiteral("x"));
    Box(page, QStringLiteral("Seite"), 1, 1, 2, 2, clBlack);
    TestImage img(150, 150, 254 / 4);
    DrawOn(img, page);
    EXPECT_EQ(under->Calls.size(), 1);
    EXPECT_TRUE(layered->Calls.isEmpty());
    // Drawing writes the page's layers, bleed width and hidden names into the template itself, and
    // they stay there afterwards. A template shared by several pages therefore carries the
    // settings of the page drawn last.
    EXPECT_FALSE(templ.EnabledLayer(7));
    EXPECT_EQ(templ.SchnittmarkenueberhangWert(), 0.2);
    EXPECT_EQ(templ.AusgeblendeteItems().ToStringList(), Strs({"x"}));
    // The template's box covers pixels 0 to about 50, the page's box starts near 25. So (10, 10)
    // shows the template alone and (30, 30) is where the two overlap.
    EXPECT_EQ(img.Pixel(10, 10), kRed);
    EXPECT_EQ(img.Pixel(30, 30), kBlack); // the page's item lies over the template's
    // The drawing mode reaches the items of both.
    QPainter painter(&img.image);
    TCanvas canvas(painter);
    page.Draw(0, 0, canvas, 1.0, PmxDtOnlyBlackRestWhite, true);
    // The last call is read because both boxes already hold one from the first draw.
    EXPECT_EQ(under->Calls.last().type, PmxDtOnlyBlackRestWhite);
    EXPECT_EQ(static_cast<TPmxTestBox *>(page.DrawItemByName(QStringLiteral("Seite")))->Calls.last().type,
              PmxDtOnlyBlackRestWhite);
}

TEST_F(DrawTest, ClippedLeftOfTheBleedEdgeOnly) {
    TPmxContainer page;
    page.SetDrawDrawWidth(3);
    page.SetSchnittmarkenueberhangWert(0.3);
    Box(page, QStringLiteral("links"), -1, 0, 2, 1);
    Box(page, QStringLiteral("rechts"), 2.5, 0, 2, 1);
    TestImage img(600, 100, 254); // 100 pixels per cm
    // The offset is subtracted, so -1 moves everything 1 cm to the right: the page's left edge
    // falls on pixel 100 and its right edge on 400.
    DrawOn(img, page, -1.0, 0.0);
    // The clip starts 0.3 cm left of the page edge, at pixel 100 - 30 = 70. The box itself would
    // begin at pixel 0.
    EXPECT_EQ(img.Pixel(69, 50), kWhite);
    EXPECT_EQ(img.Pixel(70, 50), kBlack);
    // "rechts" runs from 2.5 to 4.5 cm, so to pixel 550. It shows in full even beyond page edge
    // plus bleed at 430, so there is no clip on this side.
    EXPECT_EQ(img.Pixel(549, 50), kBlack); // beyond the page's right edge
    // Without clipping the whole item shows.
    TestImage unclipped(600, 100, 254);
    {
        QPainter painter(&unclipped.image);
        TCanvas canvas(painter);
        page.Draw(-1.0, 0.0, canvas, 1.0, PmxDtAll, false);
        // Asked while the painter is still active; the block then ends it before the image is
        // read.
        EXPECT_FALSE(painter.hasClipping());
    }
    EXPECT_EQ(unclipped.Pixel(0, 50), kBlack);
}

TEST_F(DrawTest, CanvasStateIsRestoredAndAnchorsAreMarked) {
    TPmxContainer page;
    TPmxTestBox *a = Box(page, QStringLiteral("A"), 1, 1, 1, 1, RGBToColor(0, 0, 255));
    TPmxTestBox *b = Box(page, QStringLiteral("B"), 3, 1, 1, 1, RGBToColor(0, 0, 255));
    // A's right edge is at 2 cm, and 1 cm more gives 3, the place B already has. The connection
    // changes B's mark, not its position.
    b->Left().CreateDrawItemConnection(a->Uid(), stRight, 1);
    TPmxTestBox *broken = Box(page, QStringLiteral("C"), 1, 3, 1, 1, RGBToColor(0, 0, 255));
    // An id that belongs to no item on the page, so the connection has no origin to hang on.
    broken->Left().CreateDrawItemConnection(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), stLeft, 1);
    // Rebuilt after both connections are made, so that the dictionary knows them when the marks
    // are drawn.
    page.PositionAnchorData().ReBuildOriginAndDestinationDict();
    page.SetPositionAnchorVisibility(pavdAll, false, 0, 0);
    TestImage img(250, 250, 254 / 2); // 50 pixels per cm
    QPainter painter(&img.image);
    TCanvas canvas(painter);
    // Unusual values, so that a pen or brush left over from an item's drawing can't pass for the
    // caller's own.
    canvas.Pen.Color = RGBToColor(1, 2, 3);
    canvas.Pen.Width = 4;
    canvas.Brush.Style = TBrushStyle::bsCross;
    page.Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    EXPECT_EQ(canvas.Pen.Color, RGBToColor(1, 2, 3));
    EXPECT_EQ(canvas.Pen.Width, 4);
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsCross);
    EXPECT_FALSE(painter.hasClipping());
    // The painter has to finish before the pixels are read.
    painter.end();
    EXPECT_EQ(img.Pixel(52, 52), kYellow); // A is a root: yellow frame
    // B starts at 3 cm, pixel 150, and 75 is the middle of its height. C starts at pixel 50, with
    // its middle at 175.
    EXPECT_EQ(img.Pixel(152, 75), kOlive); // B's left hangs on A: olive, solid innermost
    EXPECT_EQ(img.Pixel(51, 175), kRed);      // C's broken left
}

TEST_F(DrawTest, HighlightBackgroundOnlyInsideAList) {
    TPmxContainerList list;
    TPmxContainer standalone;
    TPmxContainer *page = AddPage(list, QStringLiteral("P"));
    for (TPmxContainer *c : {&standalone, page}) {
        TPmxTestBox *box = Box(*c, QStringLiteral("A"), 0, 0, 1, 1);
        // Without its own filling the box can't hide the highlight, so red shows exactly when the
        // container paints it.
        box->Fill = false;
        box->SetHilightBackground(true);
        box->SetHilightBackgroundColor(clRed);
    }
    TestImage img(60, 60, 254 / 2);
    DrawOn(img, standalone);
    EXPECT_EQ(BoxOf(img.image, kRed), QRect());
    DrawOn(img, *page);
    EXPECT_EQ(BoxOf(img.image, kRed), QRect());
    // The item's own flag was set all along; the list's switch must be on as well before 1 cm, or
    // 50 pixels, turns red.
    list.SetHilightBackgroundEnabled(true);
    DrawOn(img, *page);
    EXPECT_EQ(BoxOf(img.image, kRed), QRect(0, 0, 50, 50));
}

// ------------------------------------------------------------ crop marks

class CutMarkTest : public DrawTest {
protected:
    // A 2 x 1 cm page filled by one black box.
    void SetUp() override {
        // GoogleTest builds a new fixture for each test, so every test starts with its own page
        // and a box without recorded calls.
        DrawTest::SetUp();
        page.SetDrawDrawWidth(2);
        page.SetDrawDrawHeight(1);
        box = Box(page, QStringLiteral("Fläche"), 0, 0, 2, 1);
    }
    void Marks(TCanvas &canvas, double crossDistance, double crossDiameter, bool enlarge = false,
               double bleed = 0.3) {
        // The fixed 0.3 is the gap between page and mark, 0.5 the length of a mark. Together they
        // push the page 0.8 cm in from the image's corner.
        page.DrawMitSchnittmarke(0, 0, canvas, 1.0, PmxDtAll, 0.3, 0.5, crossDistance, crossDiameter, false, bleed,
                                 enlarge);
    }
    // At 600 pixels per inch: L = T = 189, R = 661, B = 425; a = 71, c = 118.
    static void ExpectMarksAt600(const QImage &image, int tolerance) {
        // With tolerance 0 this looks at one pixel, with 1 at the 3 x 3 pixels around it. The
        // checks for "not dark" near an edge move outwards by the tolerance, so that the wider
        // search doesn't run into the edge.
        auto dark = [&](int x, int y) {
            for (int dx = -tolerance; dx <= tolerance; ++dx)
                for (int dy = -tolerance; dy <= tolerance; ++dy)
                    if (Dark(image, x + dx, y + dy)) return true;
            return false;
        };
        // Top-left vertical mark from (189, 118) up to, not including, (189, 0).
        EXPECT_TRUE(dark(189, 118));
        EXPECT_TRUE(dark(189, 60));
        EXPECT_TRUE(dark(189, 2));
        EXPECT_FALSE(dark(189, 121 + tolerance));
        EXPECT_FALSE(dark(189, 150));
        // Its horizontal partner and the marks at the other corners.
        EXPECT_TRUE(dark(60, 189));
        EXPECT_TRUE(dark(661, 60));
        EXPECT_TRUE(dark(800, 189));
        EXPECT_TRUE(dark(189, 500));
        EXPECT_TRUE(dark(60, 425));
        EXPECT_TRUE(dark(661, 500));
        EXPECT_TRUE(dark(800, 425));
        EXPECT_FALSE(dark(150, 150));
        EXPECT_FALSE(dark(700, 470));
        // The page.
        EXPECT_TRUE(dark(190, 190));
        EXPECT_TRUE(dark(659, 423));
        // The test box notes its bleed sides but paints its plain size, so the strip beside the
        // page stays white even with bleed on.
        EXPECT_FALSE(dark(189 - 3 - tolerance, 300));
        EXPECT_FALSE(dark(662 + 2 + tolerance, 300));
        // Register crosses 94 pixels outside, 71 pixels wide.
        EXPECT_TRUE(dark(95, 307));
        EXPECT_TRUE(dark(95, 273));
        EXPECT_TRUE(dark(425, 95));
        EXPECT_TRUE(dark(755, 307));
        EXPECT_TRUE(dark(425, 519));
        EXPECT_TRUE(dark(61, 307)); // the circle's left
    }

    TPmxContainer page;
    // Held by the page; the pointer is kept for reading the recorded calls.
    TPmxTestBox *box = nullptr;
};

TEST_F(CutMarkTest, MarksAndCrossesAtTheirPixels) {
    // Room for the page and 189 pixels on each side: 661 + 189 = 850 and 425 + 189 = 614.
    TestImage img(860, 620, 600);
    {
        QPainter painter(&img.image);
        TCanvas canvas(painter);
        Marks(canvas, 0.4, 0.3);
    }
    ExpectMarksAt600(img.image, 0);
    // The exact ends of the top-left vertical mark.
    EXPECT_EQ(img.Pixel(189, 1), kBlack);
    EXPECT_EQ(img.Pixel(189, 0), kWhite);
    EXPECT_EQ(img.Pixel(189, 119), kWhite);
    EXPECT_EQ(img.Pixel(95, 341), kBlack);
    EXPECT_EQ(img.Pixel(95, 342), kWhite);
    // The page lies exactly inside the frame.
    EXPECT_EQ(BoxOf(img.image.copy(150, 150, 560, 320), kBlack).translated(150, 150), QRect(189, 189, 472, 236));

    // Bleed kept, switched off afterwards; the page was drawn with it on.
    EXPECT_EQ(page.SchnittmarkenueberhangWert(), 0.3);
    EXPECT_FALSE(page.SchnittmarkeErweitern());
    ASSERT_EQ(box->Calls.size(), 1);
    EXPECT_EQ(box->Calls[0].sides.AsByte(), 15);
    // 0 - (0.3 + 0.5): the gap and the mark length move the page to the right and down.
    EXPECT_DOUBLE_EQ(box->Calls[0].offsetX, -0.8);
    EXPECT_DOUBLE_EQ(box->Calls[0].scale, 1.0);
}

TEST_F(CutMarkTest, NoCrossesAtTinySizes) {
    // Either value being next to nothing is enough to drop the crosses. The crop mark checked
    // below must still be there.
    for (auto [distance, diameter] : {std::pair{0.001, 0.3}, std::pair{0.4, 0.001}}) {
        TestImage img(860, 620, 600);
        {
            QPainter painter(&img.image);
            TCanvas canvas(painter);
            Marks(canvas, distance, diameter);
        }
        EXPECT_EQ(img.Pixel(95, 307), kWhite);
        EXPECT_EQ(img.Pixel(425, 95), kWhite);
        EXPECT_EQ(img.Pixel(189, 60), kBlack);
    }
}

TEST_F(CutMarkTest, BleedByEnlarging) {
    // The height stays 1 cm, so a factor taken from the height would be 1.6 and clearly differ
    // from the one expected here.
    page.SetDrawDrawWidth(21);
    TestImage img(200, 120, 20);
    QPainter painter(&img.image);
    TCanvas canvas(painter);
    Marks(canvas, 0, 0, true);
    ASSERT_EQ(box->Calls.size(), 1);
    // The page grows by 0.3 cm on both sides: (21 + 0.6) / 21, about 1.029.
    EXPECT_DOUBLE_EQ(box->Calls[0].scale, 21.6 / 21);
    // The enlarged page starts 0.3 cm further left than the frame, at 0.5 cm instead of 0.8.
    EXPECT_DOUBLE_EQ(box->Calls[0].offsetX, 0.3 - 0.8);
    // The enlarging already provides the bleed, so the items must not add their own; the page's
    // bleed value is therefore 0.
    EXPECT_TRUE(box->Calls[0].sides.IsEmpty());
    EXPECT_EQ(page.SchnittmarkenueberhangWert(), 0.0);
    EXPECT_FALSE(page.SchnittmarkeErweitern());
}

TEST_F(CutMarkTest, AreasTouchingTheEdgeBleedToTheirExactPixels) {
    // A rectangle filling the page, in blue so the black marks stay apart.
    page.DeleteDrawItem(box);
    auto *area = Add<TPmxDIRectangle>(page, QStringLiteral("Fläche"), 0, 0, 2, 1);
    area->SetColor(RGBToColor(0, 0, 255));
    area->SetBorderColor(RGBToColor(0, 0, 255));
    area->SetBorderWidth(0);
    auto *inside = Add<TPmxDIRectangle>(page, QStringLiteral("innen"), 0.5, 0.2, 1, 0.6);
    inside->SetColor(RGBToColor(255, 0, 0));
    inside->SetBorderColor(RGBToColor(255, 0, 0));
    inside->SetBorderWidth(0);
    TestImage img(200, 150, 254 / 2); // 50 pixels per cm
    {
        QPainter painter(&img.image);
        TCanvas canvas(painter);
        Marks(canvas, 0, 0);
    }
    // Frame 40..140 x 40..90; the 0.3 cm bleed reaches 15 pixels beyond it on
    // every side, on the left up to the clip edge.
    EXPECT_EQ(BoxOf(img.image, kBlue), QRect(QPoint(25, 25), QPoint(155, 105)));
    // An item away from the edges keeps its size.
    EXPECT_EQ(BoxOf(img.image, kRed), QRect(QPoint(65, 50), QPoint(115, 80)));
    // The marks start right at the bleed's corner.
    EXPECT_EQ(img.Pixel(40, 24), kBlack);
    EXPECT_EQ(img.Pixel(24, 40), kBlack);
    EXPECT_EQ(img.Pixel(156, 90), kBlack);
}

TEST_F(CutMarkTest, MarksInFrontOrBehindThePage) {
    // A box reaching over the top-left mark.
    Box(page, QStringLiteral("über"), -0.5, -0.8, 0.6, 0.6, RGBToColor(0, 0, 255));
    for (bool front : {true, false}) {
        TestImage img(860, 620, 600);
        {
            QPainter painter(&img.image);
            TCanvas canvas(painter);
            // Cross size, cross distance and bleed are all 0, so nothing but the box and the mark
            // meets at the checked pixel.
            page.DrawMitSchnittmarke(0, 0, canvas, 1.0, PmxDtAll, 0.3, 0.5, 0, 0, front, 0, false);
        }
        // The box covers about x 71 to 212 and y 0 to 141, so the mark's pixel (189, 60) lies
        // under it or over it, depending on the order of drawing.
        EXPECT_EQ(img.Pixel(189, 60), front ? kBlack : 0x0000FFu) << front;
    }
}

// ------------------------------------------------------------ the same page on every device

TEST_F(DrawTest, SameLayoutAtTwoResolutionsAndOnScreen) {
    TPmxContainer page;
    page.SetDrawDrawWidth(4);
    page.SetDrawDrawHeight(3);
    const QList<TColor> colors{RGBToColor(255, 0, 0), RGBToColor(0, 160, 0), RGBToColor(0, 0, 255)};
    Box(page, QStringLiteral("a"), 0.3, 0.4, 1.7, 0.9, colors[0]);
    Box(page, QStringLiteral("b"), 2.13, 0.5, 1.2, 2.1, colors[1]);
    Box(page, QStringLiteral("c"), 0.5, 1.9, 1.33, 0.77, colors[2]);
    TestImage low(160, 120, 96);
    TestImage high(320, 240, 192);
    DrawOn(low, page);
    DrawOn(high, page);
    // The callback passes the zoom on as the drawing scale, so that the screen ends up with the
    // size of the 96 dpi image.
    const QImage onScreen = PaintOnScreen(QSize(160, 120), [&](TCanvas &canvas, double zoom) {
        page.Draw(0, 0, canvas, zoom, PmxDtAll, true);
    });
    for (TColor color : colors) {
        // The alpha bits are cut off because BoxOf compares without them.
        const QRgb rgb = ColorToQColor(color).rgb() & 0xFFFFFF;
        const QRect l = BoxOf(low.image, rgb);
        const QRect h = BoxOf(high.image, rgb);
        // Two empty boxes would pass the comparisons below without showing anything.
        ASSERT_FALSE(l.isEmpty());
        // Each resolution rounds for itself: 0.3 cm is 11.3 pixels at 96 dpi and 22.7 at 192, so
        // doubling 11 can miss by one.
        EXPECT_NEAR(h.left(), 2 * l.left(), 1);
        EXPECT_NEAR(h.top(), 2 * l.top(), 1);
        EXPECT_NEAR(h.width(), 2 * l.width(), 1);
        EXPECT_NEAR(h.height(), 2 * l.height(), 1);
        EXPECT_EQ(BoxOf(onScreen, rgb), l);
    }
}

TEST_F(CutMarkTest, PdfOutputMatchesTheImage) {
    // The same 860 x 620 pixels as a paper size, about 36.4 x 26.2 mm, so that the PDF turned back
    // into an image at 600 dpi has the same coordinates.
    const QPageSize size(QSizeF(860 * 25.4 / 600, 620 * 25.4 / 600), QPageSize::Millimeter);
    const PdfImages pdf = PaintIntoPdfs(size, 600, 600, 600, false, [&](TCanvas &canvas) {
        EXPECT_EQ(canvas.DpiX(), 600);
        Marks(canvas, 0.4, 0.3);
    });
    for (const QImage &image : {pdf.fromWriter, pdf.fromPrinter}) {
        ASSERT_FALSE(image.isNull());
        // One pixel of tolerance, since the PDF has been rendered again and edges may land beside
        // their pixel.
        ExpectMarksAt600(image, 1);
    }
}
