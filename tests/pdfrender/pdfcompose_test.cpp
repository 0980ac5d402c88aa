// The copies put into the program's output (ComposePdf): an update that
// follows the pages written, which stay as they are, and that every reader
// reads as one PDF with each marker's place showing its page.

#include "pdfcopycheck.h"
#include "support/pdfbytes.h"
#include "support/memoryfile.h"
#include "support/qpdfcheck.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using pdf_bytes::PdfOfObjects;
using pdf_bytes::Stream;

constexpr quint64 kNonce = 0x5EED5EED12345678ull;

QByteArray Marker(quint32 aNumber) {
    return Stream("/Type /XObject /Subtype /Image /Width 6 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                  PdfMarkerBytes(kNonce, aNumber));
}

// Two pages of 300 points as the program writes them, with markers where
// pages go: marker 0 named by the first page's own resources and by the
// second's resources and its names, both objects of their own; marker 1 in a
// form the first page draws; marker 2 on the second page.
QByteArray Pages() {
    return PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Resources << /XObject << /M0 5 0 R /F 7 0 R >> >> "
        "/Contents 4 0 R >>",
        Stream("", "q 120 0 0 120 20 160 cm /M0 Do Q q 1 0 0 1 160 20 cm /F Do Q"),
        Marker(0),
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Resources 8 0 R /Contents 9 0 R >>",
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 120 120] /Resources << /XObject << /M1 10 0 R >> >>",
               "q 120 0 0 120 0 0 cm /M1 Do Q"),
        "<< /XObject 11 0 R >>",
        Stream("", "q 120 0 0 120 20 160 cm /M0 Do Q q 120 0 0 120 160 20 cm /M2 Do Q"),
        Marker(1),
        "<< /M0 5 0 R /M2 12 0 R >>",
        Marker(2),
    });
}

// What the update written into a memory file holds.
QByteArray Composed(const QByteArray &aBase, const QList<QByteArray> &aPieces, const QList<TPmxPdfPlace> &aPlaces,
                    QList<qint32> &aPlaced, qint32 &aStrays) {
    const int file = memfd_create("ausgabe", MFD_CLOEXEC);
    if (file < 0) return QByteArray();
    QList<QByteArrayView> pieces;
    for (const QByteArray &piece : aPieces) pieces << piece;
    QList<bool> untaken;
    const QString why = ComposePdf(aBase, pieces, aPlaces, kNonce, file, aPlaced, aStrays, untaken);
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    const QByteArray bytes = MemoryFileContent(file).value_or(QByteArray());
    close(file);
    return bytes;
}

// A page of 200 points as the program writes it, filled by the first page of
// the copy: followed by the update that puts it there.
QByteArray Filled(const QByteArray &aCopy) {
    const QByteArray base =
        PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /M0 5 0 R >> "
                      ">> /Contents 4 0 R >>",
                      Stream("", "q 200 0 0 200 0 0 cm /M0 Do Q"), Marker(0)});
    QList<qint32> placed;
    qint32 strays = -1;
    const QByteArray update = Composed(base, {aCopy}, {{0, 0}}, placed, strays);
    EXPECT_EQ(placed, QList<qint32>{1});
    return base + update;
}

} // namespace

// The pages written followed by the update are one PDF that qpdf reads
// without a word and Poppler draws: every marker, wherever its page or form
// names it, is the page of its place, one without a page stays empty, and
// the catalog says the copies' later version (the header is the pages').
TEST(PdfCompose, TheUpdateFollowsThePagesWrittenAndEveryReaderReadsTheCopies) {
    QByteArray source = pdf_bytes::ManyPagesPdf(2, 10);
    source.replace(0, 8, "%PDF-1.7");
    const QByteArray base = Pages();
    QList<qint32> placed;
    qint32 strays = -1;
    const QByteArray update = Composed(base, {Extracted(source, {0, 1})}, {{0, 0}, {0, 1}, {-1, 0}}, placed, strays);
    ASSERT_FALSE(update.isEmpty());
    EXPECT_EQ(placed, (QList<qint32>{2, 1, 1}));
    EXPECT_EQ(strays, 0);
    // nothing of the pages written again
    EXPECT_FALSE(update.contains("%PDF-"));
    EXPECT_LT(update.size(), 8 * 1024) << update.size();

    const QByteArray out = base + update;
    EXPECT_EQ(QpdfCheck(out), QStringList());
    EXPECT_FALSE(PageImageSizes(out).contains(QSize(kPdfMarkerPixels, 1)));
    EXPECT_EQ(CatalogVersion(out), QStringLiteral("1.7"));
    const std::unique_ptr<Poppler::Document> poppler = OpenPdfForDrawing(out);
    ASSERT_TRUE(poppler);
    EXPECT_EQ(poppler->numPages(), 2);
    const QString first = Text(out, 0), second = Text(out, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Probe Seite 1")) && first.contains(QStringLiteral("Probe Seite 2")))
        << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Probe Seite 1")) && !second.contains(QStringLiteral("Seite 2")))
        << second.toStdString();
    // the place without a page (the lower right of the second page, 400 pixels for 300 points) draws nothing
    const QImage drawn = Render(out, 1);
    ASSERT_FALSE(drawn.isNull());
    for (int y = 230; y < 370; y += 10)
        for (int x = 220; x < 370; x += 10) EXPECT_EQ(qAlpha(drawn.pixel(x, y)), 0) << x << "," << y;
}

// A copy is drawn from a page's text state whatever the output's own drawing
// left at its place: its text shows with the spacing, scaling, leading, rise
// and rendering mode the screen starts a page with, and what it shows before
// it sets a font, in its page or in a form, shows nothing, as on the screen,
// though the output has set a font of its own.
TEST(PdfCompose, ACopyShowsItsTextAsTheScreenWhateverTextStateTheOutputLeft) {
    const QByteArray helvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    const QByteArray source = pdf_bytes::OnePage(
        "/Font << /F1 5 0 R >> /XObject << /Fm 6 0 R >>",
        "BT 20 150 Td (GHOST) Tj ET /Fm Do BT /F1 12 Tf 20 100 Td (PRICE) Tj 14 TL (PRICE) ' ET",
        {helvetica, Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "BT 20 50 Td (GHOST) Tj ET")});
    const QByteArray base = PdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 6 0 R >> /XObject << /M0 "
         "5 0 R >> >> /Contents 4 0 R >>",
         Stream("", "BT /F1 30 Tf 3 Tr 4 Tc 5 Tw 50 Tz 20 TL 6 Ts ET q 200 0 0 200 0 0 cm /M0 Do Q"), Marker(0),
         helvetica});
    QList<qint32> placed;
    qint32 strays = -1;
    const QByteArray out = base + Composed(base, {Extracted(source, {0})}, {{0, 0}}, placed, strays);
    EXPECT_EQ(placed, QList<qint32>{1});
    const QString shown = Text(AsRead(source));
    EXPECT_TRUE(shown.contains(QStringLiteral("PRICE")) && !shown.contains(QStringLiteral("GHOST")));
    EXPECT_EQ(Text(out), shown);
    // mapped onto the unit square and back, its edges may be smoothed a little otherwise
    EXPECT_EQ(CountDifferentPixels(Render(out), Render(AsRead(source)), {48, 1, 0}), 0);
}

// Names that hold a '#' (written #23 in the source) reach the copy and the
// output as every reader reads them, a name the copy makes of one too (the
// form drawn by the page and, meaning another thing there, through a second
// form): qpdf writes a '#' as it stands, and Poppler reads "#4x" as '@'.
TEST(PdfCompose, NamesHoldingAHashReachTheOutputAsTheScreenReadsThem) {
    const QByteArray form = Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << >>",
                                   "/OC /L#234x BDC 1 0 0 rg 10 10 40 40 re f EMC 0 0 1 rg 10 60 20 20 re f");
    const QByteArray second =
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Properties << /L#234x 7 0 R >> >>",
               "/F#234x Do 0 1 0 rg 50 150 20 20 re f");
    const QByteArray source =
        pdf_bytes::OptionalContentPdf("/OFF [6 0 R]", "/L#234x 6 0 R", "/XObject << /F#234x 9 0 R /G 10 0 R >>",
                                      "/F#234x Do q 1 0 0 1 100 0 cm /G Do Q", {form, second});
    const QImage screen = Render(AsRead(source));
    // the red square, hidden on the left, shown on the right
    ASSERT_FALSE(screen.isNull());
    EXPECT_NE(screen.pixel(60, 360), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(260, 360), qRgb(255, 0, 0));

    const QByteArray copy = Extracted(source, {0});
    EXPECT_EQ(QpdfCheck(copy), QStringList());
    EXPECT_EQ(CountDifferentPixels(Render(copy), screen, {48, 1, 0}), 0);
    const QByteArray out = Filled(copy);
    EXPECT_EQ(QpdfCheck(out), QStringList());
    EXPECT_EQ(CountDifferentPixels(Render(out), screen, {48, 1, 0}), 0);
}

// A page's copy fills its place exactly: the numbers that place its form
// read back to those that map its box onto the unit square, and its page
// and the scale that draws the form there are its shown size, however large
// the page, wherever its box lies, turned or not.
TEST(PdfCompose, ACopyFillsItsPlaceExactly) {
    const struct {
        const char *Name;
        QByteArray Box;
        int Rotate;
    } cases[] = {
        {"A4", "[0 0 595.2756 841.8898]", 0},
        {"A4, verschoben und gedreht", "[13.3 -7.7 608.5756 834.1898]", 90},
        {"sehr groß, gedreht", "[0 0 14399.7 10000.3]", 270},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray source = PdfOfObjects(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox " + c.Box + " /Rotate " + QByteArray::number(c.Rotate) +
                 " /Contents 4 0 R >>",
             Stream("", "0 0 1 rg 20 20 100 100 re f")});
        const QByteArray copy = Extracted(source, {0});
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("Kopie", copy.constData(), size_t(copy.size()));
        QPDFObjectHandle page = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle();
        QPDFObjectHandle form = page.getKey("/Resources").getKey("/XObject").getKey("/P");
        const auto numbers = [](QPDFObjectHandle aArray) {
            std::vector<double> values;
            for (QPDFObjectHandle item : aArray.getArrayAsVector()) values.push_back(item.getNumericValue());
            return values;
        };
        const std::vector<double> m = numbers(form.getDict().getKey("/Matrix")),
                                  box = numbers(form.getDict().getKey("/BBox")),
                                  media = numbers(page.getKey("/MediaBox"));
        ASSERT_EQ(m.size(), 6U);
        ASSERT_EQ(box.size(), 4U);
        ASSERT_EQ(media.size(), 4U);
        // each corner of the box on a corner of the square
        for (const double x : {box[0], box[2]})
            for (const double y : {box[1], box[3]})
                for (const double mapped : {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]})
                    EXPECT_LT(std::min(std::fabs(mapped), std::fabs(mapped - 1)), 1e-12) << x << ", " << y;
        // the page, and the form scaled to it, of the size shown
        const double width = box[2] - box[0], height = box[3] - box[1];
        const double shownWidth = c.Rotate % 180 ? height : width, shownHeight = c.Rotate % 180 ? width : height;
        EXPECT_NEAR(media[2], shownWidth, 1e-9);
        EXPECT_NEAR(media[3], shownHeight, 1e-9);
        const std::shared_ptr<Buffer> content = page.getKey("/Contents").getStreamData();
        double scaleX = 0, scaleY = 0;
        ASSERT_EQ(std::sscanf(reinterpret_cast<const char *>(content->getBuffer()), "q %lf 0 0 %lf 0 0 cm", &scaleX,
                              &scaleY),
                  2);
        EXPECT_EQ(scaleX, media[2]);
        EXPECT_EQ(scaleY, media[3]);
    }
}

// An object of the copies that is a single value (a number, a name) goes
// into the output as that value, not as a reference.
TEST(PdfCompose, AnObjectThatIsASingleValueIsWrittenAsItsValue) {
    const QByteArray source = pdf_bytes::OnePage(
        "/XObject << /Im 5 0 R >>", "q 200 0 0 200 0 0 cm /Im Do Q",
        {Stream("/Type /XObject /Subtype /Image /Width 6 0 R /Height 1 /ColorSpace 7 0 R /BitsPerComponent 8",
                QByteArray("\xff\0\0", 3)),
         "1", "/DeviceRGB"});
    const QImage screen = Render(AsRead(source));
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen.pixel(200, 200), qRgb(255, 0, 0));
    const QByteArray out = Filled(Extracted(source, {0}));
    EXPECT_EQ(QpdfCheck(out), QStringList());
    EXPECT_EQ(CountDifferentPixels(Render(out), screen, {48, 1, 0}), 0);
}
