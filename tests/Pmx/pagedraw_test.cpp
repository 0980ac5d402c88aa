// A page with every item kind: drawn alike on images of two resolutions, on a
// screen pixmap and into PDF (through the printer and the PDF writer), and
// saved, loaded and copied through the clipboard without change.

#include "pagetestitems.h"

#include "support/picturebytes.h"
#include "support/rendercheck.h"

#include "Pmx/lineitem.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"


namespace {
// Page size in cm. The tests turn it into pixels with / 2.54 × dpi and into millimetres with × 10.
constexpr double kPageWidth = 10.0;
constexpr double kPageHeight = 8.0;

// The colour is plain RGB without alpha. SetUp picks the colours by their index in the table
// below, so the order of the entries must match the items there; the name appears in failure
// messages. Solid colours must differ by at least 40 in some channel for BoxNear to separate them.
// The closest pair, 0xC08000 and 0x804000, is 64 apart in red and green.
struct Kind {
    const char *name;
    QRgb color;
};
// Each kind in a colour of its own.
const Kind kKinds[] = {
    {"Text", 0xFF0000},    {"Zeilen", 0x00A000},  {"Rechteck", 0x0000FF}, {"Kreis", 0xFF00FF},
    {"Dreieck", 0x00C0C0}, {"Linie", 0xC08000},   {"Gruppe", 0x804000},
};

// Bounding box of the pixels close to a colour (anti-aliased edges are left out).
QRect BoxNear(const QImage &image, QRgb color) {
    // Starts out empty and stays so if no pixel matches, which the callers test for.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Each channel must lie within 39 of the colour. A pixel half covered by blue on white
            // is about (128, 128, 255), far outside that, so blurred edges do not widen the box.
            if (qAbs(qRed(p) - qRed(color)) < 40 && qAbs(qGreen(p) - qGreen(color)) < 40 &&
                qAbs(qBlue(p) - qBlue(color)) < 40)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

TColor ToColor(QRgb rgb) { return RGBToColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

void ExpectSameBox(const QRect &actual, const QRect &expected, int tolerance, const char *what) {
    // Without this, two empty boxes would agree and an item that was never drawn would pass. The
    // assertion leaves this function only; the calling test goes on.
    ASSERT_FALSE(expected.isEmpty()) << what;
    EXPECT_NEAR(actual.left(), expected.left(), tolerance) << what;
    EXPECT_NEAR(actual.top(), expected.top(), tolerance) << what;
    EXPECT_NEAR(actual.right(), expected.right(), tolerance) << what;
    EXPECT_NEAR(actual.bottom(), expected.bottom(), tolerance) << what;
}

// The colour of block (column, row) of the image page below.
QRgb BlockColor(int column, int row) { return qRgb(32 * column + 8, 32 * row + 8, 240 - 16 * (column + row)); }

// A one-page PDF (2 × 2 inches) filled by an 8 × 8-pixel RGB image, each pixel
// of its own colour, stored uncompressed row by row (24 bytes a row).
QByteArray ImagePagePdf() {
    // Three bytes a pixel, row by row from the top: 8 × 8 × 3 = 192, the length stated in the
    // image object below. Both must change together.
    QByteArray pixels;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const QRgb c = BlockColor(column, row);
            pixels.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        }
    // A PDF image fills the unit square, so this matrix stretches it to 144 × 144 points, the
    // whole page. At 72 points an inch that is 2 inches.
    const QByteArray content = "q 144 0 0 144 0 0 cm /Im0 Do Q\n";
    // The references inside rely on the objects being numbered from 1 in this order: catalog, page
    // tree, page, content, image.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 144 144] /Resources << /XObject << /Im0 5 0 R >> >> "
        "/Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
        "/Length 192 >>\nstream\n" + pixels + "\nendstream",
    };
    return picture_bytes::PdfOfObjects(objects);
}
} // namespace

// Builds one page with the real item kinds, each at a fixed place and in a colour of its own, so
// that the tests can find an item in a picture by its colour.
class PageDrawTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Cleared and filled anew for each test, so that what an earlier test registered plays no
        // part. The clearing has to come first.
        ResetClassRegistry();
        RegisterPmxClasses();
        groups.SetObjektList(&groups);
        pages.SetObjektList(&groups);
        TPmxContainer *group = AddPage(groups, QStringLiteral("Logo"));
        // The group is filled before the page's item names it, because that item takes its size,
        // 1.5 × 1 cm, from this rectangle.
        auto *inGroup = Add<TPmxDIRectangle>(*group, QStringLiteral("Fläche"), 0, 0, 1.5, 1);
        inGroup->SetColor(ToColor(kKinds[6].color));
        inGroup->SetBorderColor(ToColor(kKinds[6].color));

        page = AddPage(pages, QStringLiteral("Seite 1"));
        page->SetDrawDrawWidth(kPageWidth);
        page->SetDrawDrawHeight(kPageHeight);
        auto *text = Add<TPmxDIText>(*page, QStringLiteral("Text"), 0.5, 0.5, 5, 1.2);
        text->SetFontName(QStringLiteral("Arial"));
        text->SetTextHightPT(28);
        text->SetText(QStringLiteral("Gleitsicht 1,6"));
        text->SetColor(ToColor(kKinds[0].color));
        auto *lines = Add<TPmxDIStrings>(*page, QStringLiteral("Zeilen"), 0.5, 2.5, 4, 2);
        lines->SetFontName(QStringLiteral("Arial"));
        lines->SetTextHightPT(20);
        lines->Lines().Add(QStringLiteral("Einstärken"));
        lines->Lines().Add(QStringLiteral("Höhe 30 mm"));
        lines->SetColor(ToColor(kKinds[1].color));
        auto *rect = Add<TPmxDIRectangle>(*page, QStringLiteral("Rechteck"), 6, 0.5, 3, 1.5);
        rect->SetColor(ToColor(kKinds[2].color));
        // Border and fill share one colour here and in the other shapes, so the box found by
        // colour covers the shape including its border.
        rect->SetBorderColor(ToColor(kKinds[2].color));
        auto *circle = Add<TPmxDICircle>(*page, QStringLiteral("Kreis"), 6, 2.5, 2, 2);
        circle->SetColor(ToColor(kKinds[3].color));
        circle->SetBorderColor(ToColor(kKinds[3].color));
        auto *triangle = Add<TPmxDIVSKTriangle>(*page, QStringLiteral("Dreieck"), 8.5, 2.5, 1.2, 1.2);
        triangle->SetColor(ToColor(kKinds[4].color));
        triangle->SetBorderColor(ToColor(kKinds[4].color));
        auto *line = Add<TPmxDILine>(*page, QStringLiteral("Linie"), 0.5, 5.5, 9, 0.5);
        line->SetLineType(LtAnsteigend);
        line->SetLineWidth(0.1);
        line->SetColor(ToColor(kKinds[5].color));
        // Has no entry in the colour table: outside the preview its frame is black, which is not
        // close to any colour there.
        auto *action = Add<TPmxDIAction>(*page, QStringLiteral("Aktion"), 0.3, 6.5, 2, 1);
        action->SetActionName(QStringLiteral("Seite 2"));
        auto *groupItem = Add<TPmxDIObjektGruppe>(*page, QStringLiteral("Gruppe"), 6, 6.5);
        groupItem->SetObjektGruppeName(QStringLiteral("Logo"));
    }

    // The page on a paint device at zoom 1 (its own resolution decides the pixels).
    void Paint(QPaintDevice &device) {
        QPainter painter(&device);
        TCanvas canvas(painter);
        page->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    }

    TPmxContainerList groups;
    TPmxContainerList pages;
    TPmxContainer *page = nullptr;
};

TEST_F(PageDrawTest, SameLayoutOnEveryDevice) {
    // 10 cm at 96 dpi are 377.95 pixels; the added 1 leaves room for the partly covered pixel at
    // the edge.
    TestImage low(kPageWidth / 2.54 * 96 + 1, kPageHeight / 2.54 * 96 + 1, 96);
    TestImage high(kPageWidth / 2.54 * 192 + 1, kPageHeight / 2.54 * 192 + 1, 192);
    Paint(low.image);
    Paint(high.image);

    // Painted at the size of the 96 dpi image and compared with it without tolerance below, so the
    // screen has to match to the pixel.
    const QImage onScreen = PaintOnScreen(low.image.size(), [&](TCanvas &canvas, double zoom) {
        page->Draw(0, 0, canvas, zoom, PmxDtAll, true);
    });
    const QPageSize size(QSizeF(kPageWidth * 10, kPageHeight * 10), QPageSize::Millimeter);
    // The last of the three numbers is the resolution of the images that come back. It is 192, so
    // they can be compared directly with the larger image.
    const PdfImages pdf = PaintIntoPdfs(size, 192, 600, 192, true, [&](TCanvas &canvas) {
        page->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    });
    ASSERT_FALSE(pdf.fromWriter.isNull());
    ASSERT_FALSE(pdf.fromPrinter.isNull());

    for (const Kind &kind : kKinds) {
        const QRect l = BoxNear(low.image, kind.color);
        const QRect h = BoxNear(high.image, kind.color);
        ASSERT_FALSE(l.isEmpty()) << kind.name;
        // Built from position and size, because QRect counts its right edge as the last pixel: 10
        // to 19 has width 10 and doubles to 20 to 39, while doubling the edges would give 20 to
        // 38.
        const QRect doubled(2 * l.left(), 2 * l.top(), 2 * l.width(), 2 * l.height());
        ExpectSameBox(h, doubled, 3, kind.name);
        ExpectSameBox(BoxNear(onScreen, kind.color), l, 0, kind.name);
        ExpectSameBox(BoxNear(pdf.fromWriter, kind.color), h, 3, kind.name);
        ExpectSameBox(BoxNear(pdf.fromPrinter, kind.color), h, 3, kind.name);
    }
    // The group's rectangle lies at the item's place: 6 cm, 6.5 cm.
    const QRect group = BoxNear(high.image, kKinds[6].color);
    // At 192 dpi the item's corner is at about 453.5 and 491.3 pixels. The rectangle starts at the
    // group's origin, so it must begin right there.
    EXPECT_NEAR(group.left(), 6 / 2.54 * 192, 2); // the border may lie a pixel outside
    EXPECT_NEAR(group.top(), 6.5 / 2.54 * 192, 2);
}

// The page of every kind inside crop marks and register crosses, a band at its
// bottom edge running over the cut edge by the bleed.
TEST_F(PageDrawTest, CutMarksMatchTheControl) {
    // Ends at 7.2 + 0.8 = 8 cm, exactly the page height, and spans the full width. It therefore
    // touches the page's edge on three sides, where the bleed applies.
    auto *band = Add<TPmxDIRectangle>(*page, QStringLiteral("Rand"), 0, 7.2, kPageWidth, 0.8);
    band->SetColor(ToColor(0xFFD000));
    band->SetBorderColor(ToColor(0xFFD000));
    // The picture grows by this much on each side: (10 + 1.6) / 2.54 × 96 gives 438, plus 1 pixel.
    // The same 0.3 and 0.5 are passed to the drawing call, so both places must change together or
    // the marks no longer fit.
    constexpr double kMarks = 0.3 + 0.5; // distance and length of the marks
    TestImage img(int((kPageWidth + 2 * kMarks) / 2.54 * 96) + 1, int((kPageHeight + 2 * kMarks) / 2.54 * 96) + 1, 96);
    {
        QPainter painter(&img.image);
        TCanvas canvas(painter);
        page->DrawMitSchnittmarke(0, 0, canvas, 1.0, PmxDtAll, 0.3, 0.5, 0.4, 0.3, false, 0.3, false);
    }
    EXPECT_TRUE(MatchesControlImage(img.image, QStringLiteral("page_cutmarks_96"), {32, 0, 150}));
}

// A PDF page item whose page holds a small image drawn large: every block of
// the image in its place on images, on screen and in PDF output.
TEST_F(PageDrawTest, PdfPageWithAnImageLooksAlikeOnEveryDevice) {
    TPmxContainer *imagePage = AddPage(pages, QStringLiteral("Seite 2"));
    imagePage->SetDrawDrawWidth(6);
    imagePage->SetDrawDrawHeight(6);
    auto *item = Add<TPmxDIPdf>(*imagePage, QStringLiteral("PDF"), 1, 1, 4, 4);
    // The samples below count on the item staying 4 cm wide: 8 blocks of 0.5 cm each.
    item->SetAutoSize(false); // drawn at 4 × 4 cm, larger than the page's 2 inches
    ASSERT_TRUE(item->OwnPdfDocument().LoadFromBytes(ImagePagePdf()));
    const auto paint = [&](TCanvas &canvas, double zoom) { imagePage->Draw(0, 0, canvas, zoom, PmxDtAll, true); };
    const auto blocksAt = [](const QImage &image, int dpi, const char *what) {
        SCOPED_TRACE(what);
        // Reading pixels from a null image would be pointless, so the lambda stops here; the
        // checks of the other devices still run.
        ASSERT_FALSE(image.isNull());
        int wrong = 0;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                // Middle of the block: 1 cm for the item's position, 0.25 cm for half a block and
                // 0.5 cm for each block before it. Column 7 at 96 dpi gives 4.75 / 2.54 × 96 =
                // 179. Sampling the middle keeps clear of edges smoothed by scaling.
                const int x = int((1.25 + 0.5 * column) / 2.54 * dpi);
                const int y = int((1.25 + 0.5 * row) / 2.54 * dpi);
                const QRgb expected = BlockColor(column, row);
                const QRgb actual = image.pixel(x, y);
                // The next block differs by 32 in red or green, so a tolerance of 6 allows for
                // rounding but not for a block in the wrong place.
                if (qAbs(qRed(actual) - qRed(expected)) > 6 || qAbs(qGreen(actual) - qGreen(expected)) > 6 ||
                    qAbs(qBlue(actual) - qBlue(expected)) > 6)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    };
    for (int dpi : {96, 300}) {
        TestImage image(int(6 / 2.54 * dpi) + 1, int(6 / 2.54 * dpi) + 1, dpi);
        {
            QPainter painter(&image.image);
            TCanvas canvas(painter);
            paint(canvas, 1.0);
        }
        blocksAt(image.image, dpi, dpi == 96 ? "image at 96 dpi" : "image at 300 dpi");
    }
    // 6 cm at 96 dpi are 226.8 pixels, hence 227, the same size as the first image of the loop
    // above.
    blocksAt(PaintOnScreen(QSize(227, 227), paint), 96, "screen");
    // The images come back at 150 dpi, the value the sampling below has to be given.
    const PdfImages pdf = PaintIntoPdfs(QPageSize(QSizeF(60, 60), QPageSize::Millimeter), 300, 600, 150, true,
                                        [&](TCanvas &canvas) { paint(canvas, 1.0); });
    blocksAt(pdf.fromWriter, 150, "PDF writer");
    blocksAt(pdf.fromPrinter, 150, "printer PDF");
}

TEST_F(PageDrawTest, RecordsAndClipboardKeepEveryKind) {
    QByteArray record = Bytes([&](TWriter &w) { pages.WriteContainerListData(w, nullptr); });
    TPmxContainerList copy;
    // Set before loading, so the group item on the page finds its group in the same list the
    // original uses.
    copy.SetObjektList(&groups);
    LoadList(copy, record, true);
    ASSERT_EQ(copy.Count(), 1);
    // Writing the list that was read must give the same bytes, which covers the properties in the
    // record without naming them one by one.
    EXPECT_EQ(Bytes([&](TWriter &w) { copy.WriteContainerListData(w, nullptr); }), record);
    TPmxContainer *read = copy.ContObjectByIndex(0);
    ASSERT_EQ(read->DrawItemCount(), page->DrawItemCount());
    for (int i = 0; i < page->DrawItemCount(); ++i)
        EXPECT_EQ(read->DrawItemByIndex(i)->ClassName(), page->DrawItemByIndex(i)->ClassName());
    EXPECT_EQ(jx_cast<TPmxDIObjektGruppe>(read->DrawItemByName(QStringLiteral("Gruppe")))->PmxContainer(),
              groups.ContObjectByIndex(0));

    // The page is pasted into the list it came from. It is added behind the original and, since
    // the name is taken, gets a number in brackets.
    pages.SaveToClipBoard(nullptr);
    pages.LoadFromClipBoard();
    ASSERT_EQ(pages.Count(), 2);
    TPmxContainer *pasted = pages.ContObjectByIndex(1);
    EXPECT_EQ(pasted->ContainerName(), QStringLiteral("Seite 1 (1)"));
    // Apart from name, id and GUID the pasted page is the page.
    pasted->SetContainerName(page->ContainerName());
    // Id and GUID are part of what is saved, so they are set to the original's before the bytes
    // are compared. The list then holds two pages with the same ones, which does no harm as the
    // test ends here.
    pasted->SetContainerId(page->ContainerId());
    pasted->SetContainerGUID(page->ContainerGUID());
    EXPECT_EQ(Save(*pasted), Save(*page));
}
