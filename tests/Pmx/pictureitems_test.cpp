// Picture items: what they draw and where, the colour separations, the
// preview, list entries with placeholders, and record tails that keep the
// picture bytes (also of damaged pictures).
#include "picturetestutil.h"

#include "Pmx/pmxprocs.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"

#include <QPdfWriter>

#include <poppler-qt6.h>

#include <limits>
#include <memory>

namespace {

// True as soon as one pixel in rect differs from opaque pure white, so even a faint antialiased
// edge counts as ink. QRect's bottom() and right() are the last row and column inside, hence <=.
// The rect must lie within the image, because QImage::pixel() gives no usable value outside it.
bool InkIn(const QImage &image, const QRect &rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

// Adds nothing to PictureTest but gives these tests their own suite name. GoogleTest builds a new
// fixture object for each test, so fContainer, fList and fNotifier don't carry over from one test
// to the next.
class PictureItemsTest : public PictureTest {};

// Six items stand in two columns, at x = 0 and x = 5, with tops at 0, 3 and 6 cm. They are painted
// in a single pass, so a picture drawn at a neighbour's place would spoil the samples taken there.
TEST_F(PictureItemsTest, EveryKindDrawsItsPictureInPlace) {
    auto *bmp = Add<TPmxDIBitmap>(0, 0, 4, 2);
    bmp->OwnBitmap().LoadFromBytes(Fixture(QStringLiteral("picture.bmp")));
    auto *jpg = Add<TPmxDIJpeg>(0, 3, 4, 2);
    jpg->OwnJpegImage().LoadFromBytes(Fixture(QStringLiteral("picture.jpg")));
    auto *png = Add<TPmxDIPng>(0, 6, 4, 2);
    png->OwnPngObject().LoadFromBytes(Fixture(QStringLiteral("picture.png")));
    auto *emf = Add<TPmxDIMetafile>(5, 0, 3.76, 1.76);
    emf->OwnMetafile().LoadFromBytes(Fixture(QStringLiteral("drawing.emf")));
    auto *wmf = Add<TPmxDIMetafile>(5, 3, 3.76, 1.76);
    wmf->OwnMetafile().LoadFromBytes(Fixture(QStringLiteral("drawing.wmf")));
    auto *pdf = Add<TPmxDIPdf>(5, 6, 2.1, 2.97);
    pdf->OwnPdfDocument().LoadFromBytes(Fixture(QStringLiteral("twopages.pdf")));
    const QImage image = Render(Px(10), Px(10), 96);

    const QColor red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255);
    // Both pictures are 4 by 2 cm. The samples at x = 1 and x = 3 are the middles of the two
    // halves, top + 1 is half the height, and x = 4.2 lies just past the right edge at 4, where
    // nothing may be painted.
    for (double top : {0.0, 3.0}) { // bitmap and JPEG: red left half, blue right half
        EXPECT_TRUE(NearColor(image.pixel(Px(1), Px(top + 1)), red)) << top;
        EXPECT_TRUE(NearColor(image.pixel(Px(3), Px(top + 1)), blue)) << top;
        EXPECT_TRUE(NearColor(image.pixel(Px(4.2), Px(top + 1)), white)) << top;
    }
    // PNG: transparent left half over white
    EXPECT_TRUE(NearColor(image.pixel(Px(1), Px(7)), white, 2));
    EXPECT_TRUE(NearColor(image.pixel(Px(3), Px(7)), blue));
    for (double top : {0.0, 3.0}) { // metafiles: red square left, blue circle right
        // Offsets count from the item's left edge at 5: 0.8 cm falls in the square, 2.9 in the
        // circle, and 1.9 near the top lies between them, where the paper must show through.
        EXPECT_TRUE(NearColor(image.pixel(Px(5.8), Px(top + 0.8)), red)) << top;
        EXPECT_TRUE(NearColor(image.pixel(Px(7.9), Px(top + 0.8)), blue)) << top;
        EXPECT_TRUE(NearColor(image.pixel(Px(6.9), Px(top + 0.2)), white)) << top;
    }
    // PDF page 1: left half red
    EXPECT_TRUE(NearColor(image.pixel(Px(5.5), Px(7.5)), red));
    // The page is 2.1 cm wide from x = 5, so its middle is at 6.05: 5.5 falls in the left half and
    // 6.8 in the right.
    EXPECT_TRUE(NearColor(image.pixel(Px(6.8), Px(7.5)), white, 2));
}

// Draws the items into a PDF in memory, looks for JPEG streams in its bytes, then renders the page
// with Poppler and compares the colours of PNG and bitmap with the source. The metafile is covered
// by the byte search alone.
TEST_F(PictureItemsTest, PicturesGoIntoPdfWithoutLossyCompression) {
    // 64 colours of 8 x 8 pixels as a PNG, the same pixels as a bitmap, and a
    // metafile with bitmaps, each 4 cm wide
    const QByteArray colors = Fixture(QStringLiteral("colors8.png"));
    auto *png = Add<TPmxDIPng>(1, 1, 4, 4);
    png->OwnPngObject().LoadFromBytes(colors);
    auto *bmp = Add<TPmxDIBitmap>(6, 1, 4, 4);
    bmp->OwnBitmap().SetImage(QImage::fromData(colors));
    auto *emf = Add<TPmxDIMetafile>(1, 6, 4, 2.3);
    QFile metafile(TestDataPath(QStringLiteral("metafiles/bitmaps.emf")));
    ASSERT_TRUE(metafile.open(QIODevice::ReadOnly));
    emf->OwnMetafile().LoadFromBytes(metafile.readAll());

    QByteArray pdf;
    {
        // The inner block matters: painter, writer and buffer are destroyed in reverse order at
        // its end, and ending the painter is what completes the document. Inside the block, pdf
        // would still be unfinished.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A5));
        // Without margins the painter's origin is the corner of the sheet, so an item at 1 cm
        // starts at pixel 100 of the rendered page. Any margin would shift the sample points
        // below.
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        TCanvas canvas(painter);
        for (TPmxDrawItem *item : fContainer.Itemlist()) item->Draw(0, 0, canvas, 1.0, PmxDtAll);
    }
    // DCTDecode is the PDF filter name for JPEG data. It stands in the image's dictionary, so a
    // plain search of the bytes finds it.
    EXPECT_FALSE(pdf.contains("/DCTDecode"));
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    ASSERT_TRUE(document);
    const QImage page = document->page(0)->renderToImage(254, 254); // 100 pixels per cm
    const QImage source = QImage::fromData(colors).convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    // 100 and 600 are the left edges of the items at 1 and 6 cm. Each is 400 pixels wide for 8
    // source pixels, so one source pixel covers 50 and its centre is 25 further in. For x = 7 in
    // the bitmap that is 600 + 25 + 350 = 975, inside 600 to 1000.
    for (int left : {100, 600})
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (!NearColor(page.pixel(left + 25 + 50 * x, 100 + 25 + 50 * y), source.pixel(x, y), 1)) ++wrong;
    // Mismatches are counted over all 128 samples, so a wrong picture gives one failure with a
    // number instead of a flood of messages.
    EXPECT_EQ(wrong, 0);
}

// Draws one item per case under each separation and checks whether there is ink in its area.
// Bitmaps and JPEGs are sorted by their pixels: coloured ones go to the colour pass, grey ones to
// the black pass.
TEST_F(PictureItemsTest, ColorSeparationsPerKind) {
    TPmxBitmap grey;
    grey.LoadFromBytes(Fixture(QStringLiteral("grey.bmp")));
    // PNG, metafile and PDF don't follow the pattern of bitmap and JPEG: a grey PNG still belongs
    // to the colour pass, and the metafile prints with black although it has red and blue shapes.
    // The flag colored only chooses the picture for the first three kinds.
    const struct {
        const char *kind;
        bool colored;
        bool all, onlyColor, onlyBlack;
    } cases[] = {
        {"bitmap", true, true, true, false},   {"bitmap", false, true, false, true}, {"jpeg", true, true, true, false},
        {"jpeg", false, true, false, true},    {"png", true, true, true, false},     {"png", false, true, true, false},
        {"metafile", true, true, false, true}, {"pdf", true, true, true, false},
    };
    for (const auto &c : cases) {
        // Leaves the new item as the sole one in the container, otherwise ink from the previous
        // case would be found in the same area.
        fContainer.Clear();
        const QString kind = QString::fromUtf8(c.kind);
        if (kind == QLatin1String("bitmap")) {
            auto *item = Add<TPmxDIBitmap>(0, 0, 2, 1);
            if (c.colored)
                item->OwnBitmap().LoadFromBytes(Fixture(QStringLiteral("picture.bmp")));
            else
                item->OwnBitmap().Assign(grey);
        } else if (kind == QLatin1String("jpeg")) {
            auto *item = Add<TPmxDIJpeg>(0, 0, 2, 1);
            if (c.colored)
                item->OwnJpegImage().LoadFromBytes(Fixture(QStringLiteral("picture.jpg")));
            else
                item->OwnJpegImage().SetImage(grey.Image());
        } else if (kind == QLatin1String("png")) {
            auto *item = Add<TPmxDIPng>(0, 0, 2, 1);
            if (c.colored)
                item->OwnPngObject().LoadFromBytes(Fixture(QStringLiteral("picture.png")));
            else
                item->OwnPngObject().SetImage(grey.Image());
        } else if (kind == QLatin1String("metafile")) {
            Add<TPmxDIMetafile>(0, 0, 2, 1)->OwnMetafile().LoadFromBytes(Fixture(QStringLiteral("drawing.emf")));
        } else {
            Add<TPmxDIPdf>(0, 0, 2, 1)->OwnPdfDocument().LoadFromBytes(Fixture(QStringLiteral("twopages.pdf")));
        }
        // The item's own rectangle, 2 by 1 cm at the origin. The images below are 3 by 2 cm, so
        // InkIn stays inside them.
        const QRect area(0, 0, Px(2), Px(1));
        SCOPED_TRACE(std::string(c.kind) + (c.colored ? " colored" : " monochrome"));
        EXPECT_EQ(InkIn(Render(Px(3), Px(2), 96, PmxDtAll), area), c.all);
        EXPECT_EQ(InkIn(Render(Px(3), Px(2), 96, PmxDtOnlyColor), area), c.onlyColor);
        EXPECT_EQ(InkIn(Render(Px(3), Px(2), 96, PmxDtOnlyBlackRestWhite), area), c.onlyBlack);
        // Stands outside the table because the expectation is the same for all cases: in this mode
        // an item leaves no ink.
        EXPECT_FALSE(InkIn(Render(Px(3), Px(2), 96, PmxDtAusgeblendet), area));
    }
    // one red pixel in the first row or column makes a picture coloured
    for (const QPoint &at : {QPoint(0, 5), QPoint(5, 0)}) {
        // The red pixel sits at index 0 of one axis and at 5 of the other. A scan that began at
        // column 1 or row 1 would miss one of the two and call the picture grey.
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(qRgb(128, 128, 128));
        image.setPixel(at, qRgb(255, 0, 0));
        EXPECT_TRUE(PictureIsColored(image));
    }
}

// Follows GetDPI, PreviewBitmap and DrawSource through three bitmaps. Above 200 dpi a screen
// canvas gets a copy reduced to 200 dpi and a printer canvas gets the full picture; below that,
// the preview stays a 1 by 1 image and the original is drawn.
TEST_F(PictureItemsTest, PreviewForHighResolutionBitmapsOnScreenOnly) {
    auto *item = Add<TPmxDIBitmap>(0, 0, 5.08, 1);
    // 5.08 cm are 2 inches, so 800 pixels make 400 dpi, and the preview is 800 * 200 / 400 = 400
    // pixels wide.
    QImage wide(800, 10, QImage::Format_RGB32);
    wide.fill(Qt::red);
    item->OwnBitmap().SetImage(wide);
    EXPECT_EQ(item->GetDPI(), 400);
    EXPECT_EQ(item->PreviewBitmap().width(), 400);
    // The two images differ in resolution alone, which is what DrawSource goes by here. They are
    // declared before their painters so that the painters are destroyed first; a paint device must
    // outlive its painter.
    QImage screen = WhiteImage(10, 10, 96), printer = WhiteImage(10, 10, 600);
    QPainter onScreen(&screen), onPrinter(&printer);
    TCanvas screenCanvas(onScreen), printerCanvas(onPrinter);
    EXPECT_EQ(item->DrawSource(screenCanvas).width(), 400);
    EXPECT_EQ(item->DrawSource(printerCanvas).width(), 800);

    auto *low = Add<TPmxDIBitmap>(0, 2, 5.08, 1);
    // 300 pixels on 2 inches are 150 dpi, under the 200 dpi of a preview, so the screen is given
    // all 300 pixels.
    QImage narrow(300, 10, QImage::Format_RGB32);
    narrow.fill(Qt::blue);
    low->OwnBitmap().SetImage(narrow);
    EXPECT_EQ(low->GetDPI(), 150);
    EXPECT_EQ(low->PreviewBitmap().size(), QSize(1, 1));
    EXPECT_EQ(low->DrawSource(screenCanvas).width(), 300);

    // shrunk past 200 dpi on the board: drawn from a preview made for the new size
    auto *shrunk = Add<TPmxDIBitmap>(0, 4, 5.08, 5.08);
    QImage square(300, 300, QImage::Format_RGB32);
    square.fill(Qt::blue);
    shrunk->OwnBitmap().SetImage(square);
    // Asking now, at 150 dpi, makes the item settle on having no preview. The change of size that
    // follows must undo that answer, so this call has to come before it.
    EXPECT_EQ(shrunk->PreviewBitmap().size(), QSize(1, 1));
    shrunk->Width().SetSimpleValue(1.27);
    shrunk->Height().SetSimpleValue(1.27);
    // 1.27 cm are half an inch: 300 pixels become 600 dpi, and the preview made for the new size
    // is 300 * 200 / 600 = 100 pixels wide.
    EXPECT_EQ(shrunk->GetDPI(), 600);
    EXPECT_EQ(shrunk->DrawSource(screenCanvas).width(), 100);
    const QImage drawn = Paint(WhiteImage(Px(2), Px(6), 96),
                               [&](TCanvas &c) { shrunk->Draw(0, 0, c, 1.0, PmxDtAll); });
    // The item now covers 0 to 1.27 cm across and 4 to 5.27 cm down, so this point is near its
    // middle. It shows that the new preview is really painted and not merely handed out.
    EXPECT_TRUE(NearColor(drawn.pixel(Px(0.6), Px(4.6)), Qt::blue));

    // SetDPI resamples the own bitmap to the item's width
    low->SetDPI(100);
    // 2 inches at 100 dpi give 200 pixels. The height follows the picture's proportion, 10 * 200 /
    // 300 = 6.7, rounded to 7; the item's height of 1 cm plays no part.
    EXPECT_EQ(low->OwnBitmap().Width(), 200);
    EXPECT_EQ(low->OwnBitmap().Height(), 7);
    // no resolution of 0 or less; one too large raises; the picture stays as it was
    for (int dpi : {0, -5}) low->SetIntegerField(QStringLiteral("DPI"), dpi);
    // On 2 inches this would need 20 million pixels across. The exception must come before the
    // bitmap is touched, as the size check after it shows.
    EXPECT_THROW(low->SetDPI(10'000'000), EjxException);
    EXPECT_EQ(low->OwnBitmap().Image().size(), QSize(200, 7));
}

// A 2:1 picture in a 4 by 4 cm item becomes 4 by 2 cm. It stays at the top left corner instead of
// being centred, so the lower half of the item remains empty.
TEST_F(PictureItemsTest, KeepProportionShrinksOneAxisFromTheTopLeft) {
    auto *item = Add<TPmxDIJpeg>(0, 0, 4, 4);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    item->OwnJpegImage().SetImage(picture);
    const QImage image = Render(Px(5), Px(5), 96);
    QPainter painter;
    // PictureRect takes a canvas, so a one-pixel image at 96 dpi serves as its device. Nothing is
    // painted on it; its resolution must equal that of Px for the rectangles to agree.
    QImage probe = WhiteImage(1, 1, 96);
    painter.begin(&probe);
    TCanvas canvas(painter);
    EXPECT_EQ(item->PictureRect(canvas, 1.0, 0, 0), TRect(0, 0, Px(4), Px(2)));
    painter.end();
    // This sample and the next lie 1 mm above and below the expected edge at 2 cm, which pins the
    // height down without testing the edge pixels themselves.
    EXPECT_TRUE(NearColor(image.pixel(Px(3.9), Px(1.9)), Qt::red));
    EXPECT_TRUE(NearColor(image.pixel(Px(3.9), Px(2.1)), Qt::white, 2));
    item->SetKeepProportion(false);
    // With the switch off the picture is stretched over the whole item, so the corner that was
    // white before is now red.
    EXPECT_TRUE(NearColor(Render(Px(5), Px(5), 96).pixel(Px(3.9), Px(3.9)), Qt::red));
}

// An item can show an entry of the shared list, found by its id, instead of its own picture. The
// test follows one such item through choosing by name, saving, loading, clearing, an unknown name
// and a changed entry.
TEST_F(PictureItemsTest, ListEntriesPlaceholdersAndNames) {
    TPmxPictureListItem *logo = fList.NewPicture(QStringLiteral("Logo"));
    logo->SetId(5);
    logo->Bitmap().LoadFromBytes(Fixture(QStringLiteral("picture.bmp")));
    auto *item = Add<TPmxDIBitmap>(0, 0, 4, 2);
    item->OwnBitmap().LoadFromBytes(Fixture(QStringLiteral("grey.bmp")));
    // The name is matched without regard to case and kept as the entry's id, so reading it back
    // gives the list's spelling. Choosing an entry also replaces the own picture, here grey.bmp,
    // with the placeholder.
    item->SetPictureListBildName(QStringLiteral("LOGO"));
    EXPECT_EQ(item->PictureListId(), 5);
    EXPECT_EQ(item->PictureListBildName(), QStringLiteral("Logo"));
    EXPECT_EQ(item->GetBitmap().Width(), 40);
    EXPECT_EQ(item->OwnBitmap().Image(), TPmxRasterPicture::PlaceholderImage());

    // the record holds the placeholder and reads back showing entry 5
    const QByteArray saved = SaveContainer(fContainer);
    TPmxContainer back;
    // The record holds the id but not the entry's picture. Without the same list the loaded
    // container could not find entry 5, and GetBitmap would not give its 40 pixels.
    back.SetPictureList(&fList);
    LoadContainer(back, saved);
    auto *read = static_cast<TPmxDIBitmap *>(back.DrawItemByIndex(0));
    EXPECT_EQ(read->PictureListId(), 5);
    EXPECT_EQ(read->GetBitmap().Width(), 40);
    EXPECT_EQ(read->OwnBitmap().Image(), TPmxRasterPicture::PlaceholderImage());
    const QImage image = Paint(WhiteImage(Px(5), Px(3), 96), [&](TCanvas &c) { read->Draw(0, 0, c, 1.0, PmxDtAll); });
    EXPECT_TRUE(NearColor(image.pixel(Px(1), Px(1)), Qt::red));

    // clearing an item never clears the entry other pages use
    read->ClearContent();
    // GetBitmap hands out the entry's own bitmap, which other items may show too, so ClearContent
    // must not empty what GetBitmap returns.
    EXPECT_EQ(logo->Bitmap().Width(), 40);

    // a name the list does not hold shows the own picture: the placeholder
    item->SetPictureListBildName(QStringLiteral("Fehlt"));
    EXPECT_EQ(item->PictureListId(), 0);
    EXPECT_EQ(item->GetBitmap().Image(), TPmxRasterPicture::PlaceholderImage());

    // the entry's change counter renews the preview
    item->SetPictureListId(5);
    // Narrow on purpose: 800 pixels on 0.5 cm are 4064 dpi, far above the 200 at which a preview
    // is made.
    item->Width().SetSimpleValue(0.5);
    QImage big(800, 400, QImage::Format_RGB32);
    big.fill(Qt::green);
    logo->Bitmap().SetImage(big);
    Render(10, 10, 96);
    EXPECT_GT(item->PreviewBitmap().width(), 1);
    logo->Bitmap().SetImage(big.scaled(400, 200));
    Render(10, 10, 96);
    // 400 pixels on 0.5 cm are 2032 dpi, and 400 * 200 / 2032 gives 39 in integer division.
    EXPECT_EQ(item->PreviewBitmap().width(), 400 * 200 / item->GetDPI());
    // writing the record leaves the own picture, the placeholder already, and the preview alone
    const qint64 preview = item->PreviewBitmap().cacheKey();
    SaveContainer(fContainer);
    // QImage's cacheKey changes when the image is replaced or modified, so an equal key shows that
    // saving neither rebuilt nor altered the preview.
    EXPECT_EQ(item->PreviewBitmap().cacheKey(), preview);

    // value lists of names by kind
    TPmxPictureListItem *jpeg = fList.NewPicture(QStringLiteral("Foto"));
    jpeg->SetPictureType(ptJpeg);
    TStringList names;
    // Filtered by type: Foto is the one JPEG entry, so Logo is missing from the names. The text
    // ends with an additional empty line.
    item->PictureNamesToStrings(names, {ptJpeg}, true);
    EXPECT_EQ(names.Text(), QStringLiteral("Foto\r\n\r\n"));
}

// Comparing bytes rather than pixels shows that each picture is stored as it was loaded. A JPEG
// decoded and encoded again would look alike but fail here.
TEST_F(PictureItemsTest, OwnPicturesRoundTripByteForByte) {
    Add<TPmxDIBitmap>(0, 0, 1, 1)->OwnBitmap().LoadFromBytes(Fixture(QStringLiteral("picture.bmp")));
    Add<TPmxDIJpeg>(0, 0, 1, 1)->OwnJpegImage().LoadFromBytes(Fixture(QStringLiteral("picture.jpg")));
    Add<TPmxDIPng>(0, 0, 1, 1)->OwnPngObject().LoadFromBytes(Fixture(QStringLiteral("picture.png")));
    Add<TPmxDIMetafile>(0, 0, 1, 1)->OwnMetafile().LoadFromBytes(Fixture(QStringLiteral("drawing.emf")));
    Add<TPmxDIMetafile>(0, 0, 1, 1)->OwnMetafile().LoadFromBytes(Fixture(QStringLiteral("drawing.wmf")));
    auto *pdf = Add<TPmxDIPdf>(0, 0, 1, 1);
    pdf->OwnPdfDocument().LoadFromBytes(Fixture(QStringLiteral("twopages.pdf")));
    pdf->SetPage(2);
    pdf->SetAutoSize(false);
    const QByteArray saved = SaveContainer(fContainer);
    TPmxContainer back;
    LoadContainer(back, saved);
    // Must stop the test on failure: the lines below fetch items by index and use static_cast,
    // which doesn't check the type. They rely on six items in the order in which they were added.
    ASSERT_EQ(back.DrawItemCount(), 6);
    EXPECT_EQ(static_cast<TPmxDIBitmap *>(back.DrawItemByIndex(0))->OwnBitmap().SaveToBytes(),
              Fixture(QStringLiteral("picture.bmp")));
    EXPECT_EQ(static_cast<TPmxDIJpeg *>(back.DrawItemByIndex(1))->OwnJpegImage().SaveToBytes(),
              Fixture(QStringLiteral("picture.jpg")));
    EXPECT_EQ(static_cast<TPmxDIPng *>(back.DrawItemByIndex(2))->OwnPngObject().SaveToBytes(),
              Fixture(QStringLiteral("picture.png")));
    EXPECT_EQ(static_cast<TPmxDIMetafile *>(back.DrawItemByIndex(3))->OwnMetafile().SaveToBytes(),
              Fixture(QStringLiteral("drawing.emf")));
    EXPECT_EQ(static_cast<TPmxDIMetafile *>(back.DrawItemByIndex(4))->OwnMetafile().SaveToBytes(),
              Fixture(QStringLiteral("drawing.wmf")));
    auto *pdfBack = static_cast<TPmxDIPdf *>(back.DrawItemByIndex(5));
    EXPECT_EQ(pdfBack->OwnPdfDocument().SaveToBytes(), Fixture(QStringLiteral("twopages.pdf")));
    EXPECT_EQ(pdfBack->Page(), 2);
    EXPECT_FALSE(pdfBack->AutoSize());
    // The test doesn't set this switch; a PDF item has it off by itself, and loading must not turn
    // it on.
    EXPECT_FALSE(pdfBack->KeepProportion());
    // Saving the loaded container again catches fields that were written but not read back,
    // without naming them one by one.
    EXPECT_EQ(SaveContainer(back), saved);

    // copies go through the record
    TPmxDIJpeg copy;
    copy.Assign(back.DrawItemByIndex(1));
    EXPECT_EQ(copy.OwnJpegImage().SaveToBytes(), Fixture(QStringLiteral("picture.jpg")));
}

// Damaged data is kept, reported once on loading and drawn as a mark, while the good item beside
// it is unaffected. Keeping the bytes matters because saving would otherwise destroy a file's
// content merely by opening it.
TEST_F(PictureItemsTest, DamagedPictureLosesNothingElse) {
    auto *good = Add<TPmxDIPng>(0, 0, 2, 1);
    good->OwnPngObject().LoadFromBytes(Fixture(QStringLiteral("picture.png")));
    auto *bad = Add<TPmxDIJpeg>(3, 0, 2, 1, QStringLiteral("Kaputt"));
    const QByteArray broken = Fixture(QStringLiteral("picture.jpg")).left(60);
    // False means that the bytes can't be decoded, not that they are refused: the item still holds
    // all 60, and they are found again after the round trip.
    EXPECT_FALSE(bad->OwnJpegImage().LoadFromBytes(broken));
    auto *badPdf = Add<TPmxDIPdf>(6, 0, 2, 1, QStringLiteral("KaputtPdf"));
    badPdf->OwnPdfDocument().LoadFromBytes(QByteArray("%PDF-1.7 nicht mehr"));
    const QByteArray saved = SaveContainer(fContainer);

    TPmxContainer back;
    LoadContainer(back, saved);
    ASSERT_EQ(back.DrawItemCount(), 3);
    // One message covers both pictures, each on its own line with item name, kind and reason. The
    // count also shows that the failed loads and the saving before raised none.
    ASSERT_EQ(fNotifier.Messages().size(), 1);
    EXPECT_TRUE(fNotifier.Messages()[0].Text.contains(QStringLiteral("\r\nKaputt (JPEG): die Bilddaten sind beschädigt")));
    EXPECT_TRUE(fNotifier.Messages()[0].Text.contains(
        QStringLiteral("\r\nKaputtPdf (PDF): die Daten sind kein lesbares PDF-Dokument")));
    EXPECT_EQ(SaveContainer(back), saved);
    EXPECT_EQ(static_cast<TPmxDIJpeg *>(back.DrawItemByIndex(1))->OwnJpegImage().SaveToBytes(), broken);

    const QImage image = Paint(WhiteImage(Px(9), Px(2), 96), [&](TCanvas &c) {
        for (TPmxDrawItem *item : back.Itemlist()) item->Draw(0, 0, c, 1.0, PmxDtAll);
    });
    // The PNG is 2 cm wide with a transparent left half, so the sample is taken at 1.5 cm, in the
    // blue right half.
    EXPECT_TRUE(NearColor(image.pixel(Px(1.5), Px(0.5)), Qt::blue));              // the good PNG
    EXPECT_TRUE(NearColor(image.pixel(Px(4), Px(0.5)), QColor(0, 128, 0), 2));    // no-content mark
    EXPECT_TRUE(NearColor(image.pixel(Px(7), Px(0.5)), QColor(0, 128, 0), 2));
    EXPECT_EQ(fNotifier.Messages().size(), 1); // painting shows no message
}

namespace {
// Kinds whose picture size cannot be told while drawing.
template <class Kind>
class TFailingPicture : public Kind {
public:
    // Overrides the virtual size query, so the real drawing code of the base kind runs until it
    // asks for the height and then meets an exception. The text must reappear in the log lines
    // checked below.
    int PictureHeightPx() override { throw Exception(QStringLiteral("Bildgröße unbekannt")); }
};
} // namespace

TEST_F(PictureItemsTest, DrawingErrorsAreLoggedOncePerItem) {
    auto *bitmap = Add<TFailingPicture<TPmxDIBitmap>>(0, 0, 1, 1, QStringLiteral("B"));
    auto *jpeg = Add<TFailingPicture<TPmxDIJpeg>>(1, 0, 1, 1, QStringLiteral("J"));
    auto *png = Add<TFailingPicture<TPmxDIPng>>(2, 0, 1, 1, QStringLiteral("P"));
    // Fitting a picture in proportion needs its size. With the switch on, drawing is sure to reach
    // the throwing PictureHeightPx.
    bitmap->SetKeepProportion(true);
    jpeg->SetKeepProportion(true);
    png->SetKeepProportion(true);
    // The log is global and keeps lines only while recording, so this has to come before the first
    // Render.
    GlobalDebugLog().SetRecording(true);
    Render(Px(3), Px(1), 96);
    // The second pass fails in the same way but must add no line. An item is repainted often, and
    // one lasting error would otherwise fill the log.
    Render(Px(3), Px(1), 96);
    TStringList lines;
    GlobalDebugLog().DebuginfoToStrings(lines);
    const QString log = lines.Text();
    // The texts are compared literally, spelling included, so a change to the wording in the
    // drawing code must be made here too. The item names B, J and P tell the three lines apart.
    for (const char *expected : {"Fehler beim Zeichenen eines Bitmap-Objektes: B: Bildgröße unbekannt",
                                 "Fehler beim Zeichenen eines JPEG-Objektes: J: Bildgröße unbekannt",
                                 "Fehler beim Zeichenen eines PNG-Objektes: P: Bildgröße unbekannt"})
        EXPECT_EQ(log.count(QString::fromUtf8(expected)), 1) << expected << "\n" << log.toStdString();
    EXPECT_TRUE(fNotifier.Messages().isEmpty()); // no message box while painting
}

TEST_F(PictureItemsTest, EmptyMetafileDrawsPlainRectangle) {
    Add<TPmxDIMetafile>(0, 0, 2, 1);
    const QImage image = Paint(WhiteImage(Px(3), Px(2), 96), [&](TCanvas &c) {
        // The empty metafile is filled with the brush the canvas has at that moment, so it is set
        // before Draw. Paint is used instead of Render because it gives the test access to the
        // canvas.
        c.Brush.Color = RGBToColor(255, 255, 0);
        fContainer.DrawItemByIndex(0)->Draw(0, 0, c, 1.0, PmxDtAll);
    });
    // The corner is the black outline. With no picture the proportion counts as 1:1, so the 2 by 1
    // cm item shows a square of 1 cm: yellow at 0.5 and untouched paper at 1.5.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(Px(0.5), Px(0.5)), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(Px(1.5), Px(0.5)), qRgb(255, 255, 255)); // kept proportion 1:1
}

TEST_F(PictureItemsTest, OlderRecordsAndFileNames) {
    // a bitmap record of version 2 has no list id
    TPmxDIBitmap source;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        TWriter w(buffer, 4096);
        // The qualified call bypasses the bitmap's own override and writes just the base part. The
        // tail then follows by hand in the order ReadData expects: version, string, length,
        // picture bytes, proportion switch.
        source.TPmxDrawItem::WriteData(w);
        w.WriteInteger(qint32(2));
        w.WriteString(QString());
        const QByteArray bmp = Fixture(QStringLiteral("picture.bmp"));
        w.WriteInteger(qint64(bmp.size()));
        w.Write(bmp.constData(), bmp.size());
        w.WriteBoolean(false);
        // The writer collects data in its own buffer of 4096 bytes, so it must be flushed before
        // the QBuffer is closed and read.
        w.FlushBuffer();
    }
    buffer.close();
    // Opening again puts the position back to the start, where the reader has to begin.
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer, 4096);
    // The class name leads the record and must be taken off first, because ReadData continues
    // behind it.
    EXPECT_EQ(reader.ReadString(), QStringLiteral("TPmxDIBitmap"));
    TPmxDIBitmap read;
    // Set to 3 beforehand, so that the check after ReadData can tell a field left alone from one
    // reset to 0.
    read.SetPictureListId(3);
    read.ReadData(reader);
    EXPECT_EQ(read.PictureListId(), 3); // untouched: the record has none
    EXPECT_EQ(read.OwnBitmap().Width(), 40);
    EXPECT_FALSE(read.KeepProportion());

    // a file name keeps no folder; a missing file gives the placeholder
    TPmxDIBitmap named;
    // One call does two things: it loads the picture from the full path and keeps the bare file
    // name.
    named.SetBitmapFilename(FixturePath(QStringLiteral("picture.bmp")));
    EXPECT_EQ(named.BitmapFilename(), QStringLiteral("picture.bmp"));
    EXPECT_EQ(named.OwnBitmap().Width(), 40);
    // A failed load drops both the old name and the old 40 pixel picture, so name and picture
    // never disagree here.
    named.SetBitmapFilename(QStringLiteral("/nirgends/fehlt.bmp"));
    EXPECT_EQ(named.BitmapFilename(), QString());
    EXPECT_EQ(named.OwnBitmap().Image(), TPmxRasterPicture::PlaceholderImage());
    TPmxDIMetafile meta;
    meta.SetMetaFilename(FixturePath(QStringLiteral("drawing.wmf")));
    EXPECT_EQ(meta.MetaFilename(), QStringLiteral("drawing.wmf"));
    EXPECT_EQ(meta.OwnMetafile().Kind(), TMetafileKind::PlaceableWmf);
    // The file exists but holds no metafile. The WMF loaded before must not remain under the new
    // name, so the item ends up empty.
    meta.SetMetaFilename(FixturePath(QStringLiteral("picture.png")));
    EXPECT_TRUE(meta.OwnMetafile().Empty());
}

TEST_F(PictureItemsTest, DpiOfKindsThatCannotTakeIt) {
    auto *jpeg = Add<TPmxDIJpeg>(0, 0, 2.54, 2.54);
    EXPECT_EQ(jpeg->GetDPI(), 100); // the placeholder: 100 pixels on an inch
    // CanSetDPI is the question to ask first: for a kind that answers false, SetDPI raises the
    // base class's message instead of doing nothing.
    EXPECT_FALSE(jpeg->CanSetDPI());
    EXPECT_THROW_MSG(jpeg->SetDPI(300), Exception,
                     QStringLiteral("TPmxCustomPicture.SetDPI -> Function muss überschrieben werden"));
    EXPECT_TRUE(Add<TPmxDIBitmap>(0, 0, 1, 1)->CanSetDPI());
}

} // namespace

namespace {

// Gives the field names the picture kinds add, in their order. The first twelve come from the base
// item and are skipped by count, so a field added to or removed from the base shifts every list
// compared in FieldsByName until the 12 is adapted.
QStringList Names(TPmxDrawItem &item) {
    TStringList list;
    item.GetFieldNames(list);
    QStringList names;
    for (int i = 12; i < list.Count(); ++i) names.append(list[i]); // after the base's twelve
    return names;
}

// 300 pixels on 1e-15 cm are about 7.6e17 dpi, far beyond an int. The value must be limited before
// the conversion, since converting a double that is out of range is undefined in C++.
TEST_F(PictureItemsTest, ResolutionOfAVanishinglyNarrowItemStopsAtTheLargestInteger) {
    auto *thin = Add<TPmxDIBitmap>(0, 0, 1e-15, 1);
    QImage image(300, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    thin->OwnBitmap().SetImage(image);
    EXPECT_EQ(thin->GetDPI(), std::numeric_limits<int>::max());
    // At that resolution a 200 dpi preview would be 300 * 200 / 2147483647 pixels wide, less than
    // one, and the result is the 1 by 1 image.
    EXPECT_EQ(thin->PreviewBitmap().size(), QSize(1, 1));
}

// Uses the items through their field names, as a caller that doesn't know the kind would: listing,
// types, picture objects, numbers, strings and switches. The names are matched without regard to
// case but must otherwise be exact.
TEST_F(PictureItemsTest, FieldsByName) {
    auto *bmp = Add<TPmxDIBitmap>(0, 0, 5.08, 1);
    auto *meta = Add<TPmxDIMetafile>(0, 0, 1, 1);
    auto *jpeg = Add<TPmxDIJpeg>(0, 0, 2.54, 2.54);
    auto *png = Add<TPmxDIPng>(0, 0, 2.54, 2.54);
    auto *pdf = Add<TPmxDIPdf>(0, 0, 1, 1);
    const QString keep = QStringLiteral("Proportionen beibehalten");
    EXPECT_EQ(Names(*bmp), QStringList({keep, QStringLiteral("Bild"), QStringLiteral("DPI"), QStringLiteral("Bildname (BMP)")}));
    // Metafile and PDF don't list DPI, yet the type table below shows that a metafile still
    // answers to the name.
    EXPECT_EQ(Names(*meta), QStringList({keep, QStringLiteral("Metafile"), QStringLiteral("Bildname (Meta)")}));
    EXPECT_EQ(Names(*jpeg), QStringList({keep, QStringLiteral("Jpeg"), QStringLiteral("DPI"), QStringLiteral("Bildname (Jpeg)")}));
    EXPECT_EQ(Names(*png), QStringList({keep, QStringLiteral("PNG"), QStringLiteral("DPI"), QStringLiteral("Bildname (PNG)")}));
    EXPECT_EQ(Names(*pdf), QStringList({keep, QStringLiteral("PDF"), QStringLiteral("Bildname (PDF)"), QStringLiteral("Seite"),
                                        QStringLiteral("Auto.-Größe")}));
    // Spellings such as bild, dpi and JPEG test the matching without case. The last rows cover a
    // name that belongs to another kind, which gives FtNone, and one inherited from the base item.
    const struct {
        TPmxDrawItem *item;
        const char *field;
        TPmxFieldtype type;
    } types[] = {{bmp, "bild", FtBitmap},       {bmp, "DPI", FtInteger},       {bmp, "Bildname (BMP)", FtString},
                 {meta, "Metafile", FtMetafile}, {meta, "dpi", FtInteger},     {jpeg, "JPEG", FtJpeg},
                 {png, "png", FtPNG},           {pdf, "PDF", FtPdf},           {pdf, "Seite", FtInteger},
                 {pdf, "Auto.-Größe", FtBoolean}, {jpeg, "Proportionen beibehalten", FtBoolean},
                 {jpeg, "Bild", FtNone},        {png, "Rahmen links", FTPosition}};
    for (const auto &t : types)
        EXPECT_EQ(t.item->GetFieldNameType(QString::fromUtf8(t.field)), t.type) << t.field;

    // picture fields give the own pictures
    EXPECT_EQ(bmp->BitmapField(QStringLiteral("Bild")), &bmp->OwnBitmap());
    // Compares addresses, not contents: the field gives the item's own object, so a change made
    // through it changes the item.
    EXPECT_EQ(jpeg->JpegImageField(QStringLiteral("Jpeg")), &jpeg->OwnJpegImage());
    EXPECT_EQ(png->PngObjectField(QStringLiteral("PNG")), &png->OwnPngObject());
    EXPECT_EQ(meta->MetafileField(QStringLiteral("Metafile")), &meta->OwnMetafile());
    EXPECT_EQ(pdf->PdfDocumentField(QStringLiteral("PDF")), &pdf->OwnPdfDocument());
    EXPECT_EQ(jpeg->BitmapField(QStringLiteral("Bild")), nullptr);

    // "DPI": read for every kind; written only where the pixels can be resampled
    QImage wide(800, 10, QImage::Format_RGB32);
    wide.fill(Qt::red);
    bmp->OwnBitmap().SetImage(wide);
    EXPECT_EQ(bmp->GetIntegerField(QStringLiteral("DPI")), 400);
    bmp->SetIntegerField(QStringLiteral("DPI"), 200);
    // 2 inches at 200 dpi are 400 pixels, so writing the field has resampled the 800 pixel bitmap
    // itself.
    EXPECT_EQ(bmp->OwnBitmap().Width(), 400);
    EXPECT_EQ(jpeg->GetIntegerField(QStringLiteral("DPI")), 100);
    // Through the field a kind that can't be resampled ignores the value, whereas calling SetDPI
    // directly on the JPEG raises. The casts give the braced list one common element type, which
    // the loop needs.
    for (TPmxDrawItem *item : {static_cast<TPmxDrawItem *>(jpeg), static_cast<TPmxDrawItem *>(png),
                               static_cast<TPmxDrawItem *>(meta), static_cast<TPmxDrawItem *>(pdf)})
        EXPECT_NO_THROW(item->SetIntegerField(QStringLiteral("DPI"), 300));
    EXPECT_EQ(jpeg->OwnJpegImage().Width(), 100);

    // names of list entries of the kind's type, then one empty line
    fList.NewPicture(QStringLiteral("Logo"))->SetPictureType(ptpng);
    fList.NewPicture(QStringLiteral("Blatt"))->SetPictureType(ptpdf);
    // Two values: Logo and the empty line. Blatt is a PDF entry and isn't offered to a PNG item.
    EXPECT_EQ(png->HasStringFieldVorgaben(QStringLiteral("Bildname (PNG)")), 2);
    EXPECT_EQ(png->HasStringFieldVorgaben(QStringLiteral("PNG")), 0);
    TStringList values;
    pdf->GetStringFieldVorgaben(QStringLiteral("Bildname (PDF)"), values);
    EXPECT_EQ(values.Text(), QStringLiteral("Blatt\r\n\r\n"));
    png->SetStringField(QStringLiteral("bildname (png)"), QStringLiteral("logo"));
    // No id was set here, so this is the one the list itself gave its first entry, Logo.
    EXPECT_EQ(png->PictureListId(), 1);
    EXPECT_EQ(png->GetStringField(QStringLiteral("Bildname (PNG)")), QStringLiteral("Logo"));

    // file names, the page, auto size and the proportion switch
    bmp->SetStringField(QStringLiteral("Bild"), FixturePath(QStringLiteral("grey.bmp")));
    EXPECT_EQ(bmp->GetStringField(QStringLiteral("Bild")), QStringLiteral("grey.bmp"));
    meta->SetStringField(QStringLiteral("Metafile"), FixturePath(QStringLiteral("drawing.emf")));
    EXPECT_EQ(meta->GetStringField(QStringLiteral("Metafile")), QStringLiteral("drawing.emf"));
    EXPECT_EQ(meta->OwnMetafile().Kind(), TMetafileKind::Emf);
    pdf->SetIntegerField(QStringLiteral("Seite"), -4);
    // A page number is stored as given, even a negative one; the setter neither limits nor rejects
    // it.
    EXPECT_EQ(pdf->GetIntegerField(QStringLiteral("Seite")), -4);
    pdf->SetBooleanField(QStringLiteral("Auto.-Größe"), false);
    EXPECT_FALSE(pdf->AutoSize());
    jpeg->SetBooleanField(keep, false);
    EXPECT_FALSE(jpeg->GetBooleanField(keep));
    EXPECT_EQ(jpeg->FieldValueAsPropertyString(QStringLiteral("Jpeg")), QStringLiteral("Jpeg Field"));
}

} // namespace

#include "Pmx/containerlist.h"

namespace {

// Two pages share one picture list, and each holds a bitmap and a PDF showing entry 3 and a
// damaged PNG. This checks what works across pages: finding the entry, renumbering ids and
// gathering the warnings.
TEST_F(PictureItemsTest, PagesOfAListReachTheListsPicturesAndWarnOnce) {
    TPmxContainerList pages;
    pages.SetPictureList(&fList);
    TPmxPictureListItem *entry = fList.NewPicture(QStringLiteral("Logo"));
    entry->SetId(3);
    entry->Bitmap().LoadFromBytes(Fixture(QStringLiteral("picture.bmp")));
    for (int page = 0; page < 2; ++page) {
        // The list takes ownership of the container, and the returned pointer is merely borrowed.
        // Items are handed over in the same way, which is why they are fetched by name later.
        TPmxContainer *c = pages.AddCont(std::make_unique<TPmxContainer>(), false);
        auto shown = std::make_unique<TPmxDIBitmap>();
        // The id is set while the item belongs to no container and can't reach a list. It is
        // looked up when the picture is needed, so the order of these two steps doesn't matter.
        shown->SetPictureListId(3);
        c->AddDrawItemX(std::move(shown), QStringLiteral("Logo"));
        auto pdf = std::make_unique<TPmxDIPdf>();
        pdf->SetPictureListId(3);
        c->AddDrawItemX(std::move(pdf), QStringLiteral("PDF"));
        auto broken = std::make_unique<TPmxDIPng>();
        // The hex escape ends at P, which is no hex digit, so the data starts with the byte 0x89
        // and the letters PNG, like a real PNG, but no picture follows.
        broken->OwnPngObject().LoadFromBytes(QByteArray("\x89PNG kaputt"));
        c->AddDrawItemX(std::move(broken), QStringLiteral("Kaputt"));
    }
    auto *logo = static_cast<TPmxDIBitmap *>(pages.ContObjectByIndex(1)->DrawItemByName(QStringLiteral("Logo")));
    EXPECT_EQ(logo->GetBitmap().Width(), 40); // through the page's list

    // merging documents renumbers entries: every kind follows
    EXPECT_TRUE(pages.CangePictureListItemIdInPmxDrawItem(3, 9));
    // The bitmap is checked on the second page and the PDF on the first, so the renumbering must
    // have reached both pages and both kinds.
    EXPECT_EQ(logo->PictureListId(), 9);
    EXPECT_EQ(static_cast<TPmxCustomPicture *>(pages.ContObjectByIndex(0)->DrawItemByName(QStringLiteral("PDF")))
                  ->PictureListId(),
              9);

    // the list record: damaged pictures of both pages give one warning
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    {
        TWriter writer(out, 4096);
        pages.WriteContainerListData(writer, nullptr);
        writer.FlushBuffer();
    }
    out.close();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TReader reader(in, 4096);
    // Takes the string at the head of the record; ReadContainerListData starts behind it.
    reader.ReadString();
    TPmxContainerList back;
    back.ReadContainerListData(reader, true);
    EXPECT_EQ(back.Count(), 2);
    ASSERT_EQ(fNotifier.Messages().size(), 1);
    // The item has the same name on both pages, so two mentions in a single message show that
    // neither page's picture was left out or reported separately.
    EXPECT_EQ(fNotifier.Messages()[0].Text.count(QStringLiteral("Kaputt (PNG)")), 2);
}

} // namespace
