// PDF pictures in printing and PDF output: the program draws a marker, the PDF
// worker copies the picture's page out of its bytes and puts it in the
// marker's place. The page stands where and as the screen shows it (its crop
// box, turned by its rotation), its text stays text, its images keep their
// bytes, only the page shown goes in; a picture that cannot be placed is named
// and its place left empty; a failure not the bytes' is not kept.
#include "picturetestutil.h"
#include "pdftestutil.h"

#include "Pmx/pdfworkers.h"
#include "foundation/programstate.h"
#include "support/pdfbytes.h"

#include <QThread>

namespace {

using pdf_bytes::OnePage;
using pdf_bytes::PdfOfObjects;

constexpr TPmxPdfLimits kTestLimits{.MemoryMb = 512, .CpuSeconds = 4, .WallMilliseconds = 15000, .Concurrent = 3};

class PdfOutputTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        SetPdfWorkerLimits(kTestLimits);
    }
};

// A page of 200 × 100 points whose crop box (20 10 180 90) shows four
// quadrants, red at its lower left, green lower right, blue upper left,
// yellow upper right, over magenta that only the media box shows; turned by
// aRotate degrees.
QByteArray QuadrantsPdf(int aRotate) {
    const QByteArray content = "1 0 1 rg 0 0 200 100 re f 1 0 0 rg 20 10 80 40 re f 0 1 0 rg 100 10 80 40 re f "
                               "0 0 1 rg 20 50 80 40 re f 1 1 0 rg 100 50 80 40 re f";
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /CropBox [20 10 180 90] /Rotate " +
                             QByteArray::number(aRotate) + " /Contents 4 0 R >>",
                         pdf_bytes::Stream("", content)});
}

TPmxPdfDocument &Loaded(TPmxPdfDocument &aDocument, const QByteArray &aBytes) {
    EXPECT_TRUE(aDocument.LoadFromBytes(aBytes)) << aDocument.LoadError().toStdString();
    return aDocument;
}

} // namespace

// The page stands in the output where its marker was, as the screen shows it:
// its crop box alone, turned by its rotation, stretched into the rectangle.
TEST_F(PdfOutputTest, ThePageStandsWhereAndAsTheScreenShowsIt) {
    for (const int rotate : {0, 90, 180, 270, -90, 450}) {
        SCOPED_TRACE(rotate);
        TPmxPdfDocument pdf;
        Loaded(pdf, QuadrantsPdf(rotate));
        const QSizeF shown = pdf.PageSizePt(0);
        ASSERT_EQ(shown, (rotate % 180 == 0 ? QSizeF(160, 80) : QSizeF(80, 160)));
        // stretched to 1.5 times its width, at (40, 30) on a page of 300 points
        const QRectF place(40, 30, shown.width() * 1.5, shown.height());
        const QImage printed = PdfImage(OutputPdf(pdf, 0, place));
        ASSERT_EQ(printed.size(), QSize(300, 300));
        QImage screen = WhiteImage(300, 300, 72);
        {
            QPainter painter(&screen);
            pdf.DrawPage(painter, 0, place);
        }
        int compared = 0;
        for (double fx : {0.25, 0.75})
            for (double fy : {0.25, 0.75}) {
                const QPoint at = (place.topLeft() + QPointF(place.width() * fx, place.height() * fy)).toPoint();
                EXPECT_TRUE(NearColor(printed.pixel(at), QColor(screen.pixel(at)), 8))
                    << at.x() << "," << at.y() << " " << std::hex << printed.pixel(at) << " " << screen.pixel(at);
                compared += QColor(screen.pixel(at)) != QColor(Qt::white);
            }
        EXPECT_EQ(compared, 4);
        // nothing beyond the rectangle: neither the media box's magenta nor a marker
        for (const QPoint outside : {QPoint(35, 25), QPoint(int(place.right()) + 4, int(place.bottom()) + 4)})
            EXPECT_EQ(printed.pixel(outside), qRgb(255, 255, 255));
    }
}

// The picture's page itself goes in: its text stays text, its image keeps its
// encoded bytes; of a document of many pages only the page shown goes in,
// without what the other pages share with it.
TEST_F(PdfOutputTest, ThePageGoesInAsItIsAndAlone) {
    const QByteArray ordinary = pdf_bytes::OrdinaryPdf(7);
    TPmxPdfDocument pdf;
    Loaded(pdf, ordinary);
    const QByteArray out = OutputPdf(pdf, 0, QRectF(10, 10, 210, 280));
    EXPECT_TRUE(PdfText(out).contains(QStringLiteral("Gleitsichtgläser 7"))) << PdfText(out).toStdString();
    // the photograph's stream, byte for byte
    const qsizetype image = ordinary.indexOf("/Subtype /Image");
    ASSERT_GE(image, 0);
    const qsizetype data = ordinary.indexOf("stream\n", image) + 7;
    const QByteArray photo = ordinary.mid(data, ordinary.indexOf("endstream", data) - data).trimmed();
    ASSERT_GT(photo.size(), 1000);
    EXPECT_TRUE(out.contains(photo));

    const QByteArray brochure = pdf_bytes::ManyPagesPdf(50, 1000);
    TPmxPdfDocument pages;
    Loaded(pages, brochure);
    const QByteArray seventh = OutputPdf(pages, 6, QRectF(0, 0, 200, 200));
    const QString text = PdfText(seventh);
    EXPECT_TRUE(text.contains(QStringLiteral("Probe Seite 7"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Seite 1 "))) << text.toStdString();
    // the first page's megabyte of image stays out
    EXPECT_LT(seventh.size(), 100 * 1024) << seventh.size();
}

// Pictures refused (their bytes) or not to be had (no worker) are named by
// Prepare and their places left empty: no mark, no marker. A failure that was
// not the bytes' is not kept: the next output places the picture.
TEST_F(PdfOutputTest, APictureThatCannotBePlacedIsNamedAndLeftOut) {
    auto *sound = Add<TPmxDIPdf>(0.5, 0.5, 3, 3, QStringLiteral("Preise"));
    sound->SetAutoSize(false);
    ASSERT_TRUE(sound->OwnPdfDocument().LoadFromBytes(pdf_bytes::OrdinaryPdf(1)));
    auto *refused = Add<TPmxDIPdf>(4, 0.5, 3, 3, QStringLiteral("Datenblatt"));
    refused->SetAutoSize(false);
    refused->OwnPdfDocument().LoadFromBytes(QByteArray("%PDF-1.4 kein PDF"));
    ASSERT_TRUE(refused->OwnPdfDocument().Damaged());
    const auto draw = [&](QPainter &aPainter) {
        TCanvas canvas(aPainter);
        fContainer.Draw(0, 0, canvas, 1.0, PmxDtAll, false);
    };
    QStringList missing;
    QByteArray out = OutputPdf(draw, &missing, QPageSize(QSizeF(300, 150), QPageSize::Point));
    EXPECT_EQ(missing, QStringList{QStringLiteral("Datenblatt (PDF): die Daten sind kein lesbares PDF-Dokument")});
    QImage printed = PdfImage(out);
    // 72 dpi: 1 cm is 28.35 points; the refused one's place is white, the sound one's is its page
    EXPECT_EQ(printed.pixel(int(5.5 * 28.35), int(2 * 28.35)), qRgb(255, 255, 255));
    EXPECT_TRUE(PdfText(out).contains(QStringLiteral("Gleitsichtgläser 1")));

    // without its worker the sound one cannot be placed either; not kept against it
    SetPdfWorkerProgram(QStringLiteral("/nonexistent/vsk_pdfworker"));
    out = OutputPdf(draw, &missing, QPageSize(QSizeF(300, 150), QPageSize::Point));
    ASSERT_EQ(missing.size(), 2);
    EXPECT_EQ(missing[1], QStringLiteral("Preise (PDF): das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, "
                                         "fehlt (erwartet als /nonexistent/vsk_pdfworker)"));
    SetPdfWorkerProgram(QString());
    out = OutputPdf(draw, &missing, QPageSize(QSizeF(300, 150), QPageSize::Point));
    EXPECT_EQ(missing.size(), 1);
    EXPECT_TRUE(PdfText(out).contains(QStringLiteral("Gleitsichtgläser 1")));
}

// The pages of many pictures are copied side by side, as many at a time as
// the worker takes, not one after another.
TEST_F(PdfOutputTest, ThePagesOfManyPicturesAreCopiedSideBySide) {
    std::vector<std::unique_ptr<TPmxPdfDocument>> documents;
    for (int i = 0; i < 6; ++i) {
        documents.push_back(std::make_unique<TPmxPdfDocument>());
        Loaded(*documents.back(), pdf_bytes::OrdinaryPdf(i));
    }
    TakePdfWorkerMostAtWork();
    const QByteArray out = OutputPdf([&](QPainter &aPainter) {
        for (size_t i = 0; i < documents.size(); ++i)
            documents[i]->DrawPage(aPainter, 0, QRectF(10 + 45 * double(i), 10, 40, 56));
    });
    EXPECT_EQ(TakePdfWorkerMostAtWork(), kTestLimits.Concurrent);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(PdfText(out).contains(QStringLiteral("Gleitsichtgläser %1").arg(i))) << i;
}
