// PDF pictures in printing and PDF output: the program draws a marker, the PDF
// worker copies the picture's page out of its bytes and puts it in the
// marker's place. The page stands where and as the screen shows it (its crop
// box, turned by its rotation), its text stays text, its images keep their
// bytes, only the page shown goes in; a picture that cannot be placed is named
// and its place left empty; a failure not the bytes' is not kept.
#include "picturetestutil.h"
#include "pdftestutil.h"

#include "Pmx/pdfoutput.h"
#include "Pmx/pdfworkers.h"
#include "foundation/programstate.h"
#include "support/pdfbytes.h"
#include "support/memoryfile.h"
#include "support/filesizelimit.h"
#include "support/qpdfcheck.h"

#include "Pmx/shapeitems.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace {

using pdf_bytes::OnePage;
using pdf_bytes::PdfOfObjects;

// The wall clock of every test (the tests' main): no output here waits
// for it, and a job that must also start the worker on a busy machine stays
// far within it.
constexpr TPmxPdfLimits kTestLimits{.MemoryMb = 512, .CpuSeconds = 4, .WallMilliseconds = 60000, .Concurrent = 3};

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

// Whether a page of the PDF, as a reader resolves it, draws an image of a
// marker's size: a marker left behind.
bool HoldsMarkerImage(const QByteArray &aPdf) { return PageImageSizes(aPdf).contains(QSize(kPdfMarkerPixels, 1)); }

// Samples a grid inside the rectangle (its edges left out by two points): the
// colours of the screen's draw and the output's, which must be alike (a pixel
// of the output like one of the screen's around it: edges of shapes and
// glyphs are smoothed differently).
void ExpectAsTheScreen(const QImage &aPrinted, const QImage &aScreen, const QRectF &aPlace) {
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            const QPoint at = (aPlace.topLeft() + QPointF(2 + (aPlace.width() - 4) * i / 8.0,
                                                         2 + (aPlace.height() - 4) * j / 8.0))
                                  .toPoint();
            bool alike = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    alike = alike || NearColor(aPrinted.pixel(at), QColor(aScreen.pixel(at + QPoint(dx, dy))), 48);
            EXPECT_TRUE(alike) << at.x() << "," << at.y() << " " << std::hex << aPrinted.pixel(at) << " "
                               << aScreen.pixel(at);
        }
}

// Two pages of 200 × 200 points: the first's content an array of a stream
// (a blue fill over the page) and what is no stream, of which Poppler draws
// nothing; the second draws the probe.
QByteArray UndrawablePagePdf() {
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 7] >>",
                         pdf_bytes::Stream("", "0 0 1 rg 0 0 200 200 re f"),
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " +
                             pdf_bytes::ProbeFont() + " >> /Contents 6 0 R >>",
                         pdf_bytes::Stream("", pdf_bytes::ProbeContent("Zweite"))});
}

// The descriptor of this process's memory file of that name; -1 when it has none.
int MemoryFileNamed(const QByteArray &aName) {
    const QDir files(QStringLiteral("/proc/self/fd"));
    for (const QString &entry : files.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[256] = {};
        const QByteArray link = QByteArrayLiteral("/proc/self/fd/") + entry.toLatin1();
        if (readlink(link.constData(), target, sizeof target - 1) > 0 &&
            QByteArray(target).startsWith("/memfd:" + aName + ' '))
            return entry.toInt();
    }
    return -1;
}

// The document drawn on the screen at 72 dpi, on white.
QImage OnScreen(const TPmxPdfDocument &aDocument, int aPage, const QRectF &aPlace) {
    QImage screen = WhiteImage(300, 300, 72);
    QPainter painter(&screen);
    aDocument.DrawPage(painter, aPage, aPlace);
    return screen;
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
        // near every edge inside: the crop box's quadrants, never the media box's magenta
        ExpectAsTheScreen(printed, screen, place);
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

// The output is the pages as written, byte for byte, followed by an update
// that puts the copies in their places: qpdf reads it without a word, and
// Poppler shows one page a sheet with each copy in place, its text as text.
TEST_F(PdfOutputTest, TheOutputIsThePagesWrittenFollowedByTheirUpdate) {
    TPmxPdfDocument prices, logo;
    Loaded(prices, pdf_bytes::OrdinaryPdf(11));
    Loaded(logo, pdf_bytes::SmallSquarePdf());
    const QRectF place(20, 20, 150, 210), corner(200, 20, 80, 80);
    TPmxPdfOutput output;
    DrawIntoOutput(output, [&](QPainter &aPainter) {
        prices.DrawPage(aPainter, 0, place, QStringLiteral("Preise"));
        logo.DrawPage(aPainter, 0, corner, QStringLiteral("Logo"));
        static_cast<QPdfWriter *>(aPainter.device())->newPage();
        logo.DrawPage(aPainter, 0, corner, QStringLiteral("Logo"));
    });
    const int file = MemoryFileNamed("vsk-pdf-output");
    ASSERT_GE(file, 0);
    const std::optional<QByteArray> read = MemoryFileContent(file);
    ASSERT_TRUE(read);
    const QByteArray &written = *read;
    ASSERT_TRUE(written.endsWith("%%EOF\n"));
    EXPECT_TRUE(output.Prepare().isEmpty());
    const QByteArray out = PdfFileBytes(output.Finish());
    EXPECT_TRUE(out.startsWith(written));
    // the update: neither the pages again nor the copies' files
    const QByteArray update = out.mid(written.size());
    EXPECT_FALSE(update.contains("%PDF-"));
    EXPECT_EQ(update.count("%%EOF"), 1);

    EXPECT_EQ(QpdfCheck(out), QStringList());
    EXPECT_FALSE(HoldsMarkerImage(out));
    const auto document = ReadPdf(out);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 2);
    EXPECT_TRUE(document->page(0)->text(QRectF()).contains(QStringLiteral("Gleitsichtgläser 11")));
    ExpectAsTheScreen(PdfImage(out), OnScreen(logo, 0, corner), corner);
    const QImage second = document->page(1)->renderToImage(72, 72).convertToFormat(QImage::Format_RGB32);
    ExpectAsTheScreen(second, OnScreen(logo, 0, corner), corner);
    EXPECT_EQ(second.pixel(100, 150), qRgb(255, 255, 255));
}

// The output's memory file that cannot grow by the update (here beyond the
// pages written, the copies let go) fails the output with why.
TEST_F(PdfOutputTest, AnOutputThatCannotTakeTheUpdateFailsIt) {
    TPmxPdfDocument pdf;
    Loaded(pdf, pdf_bytes::OrdinaryPdf(12));
    TPmxPdfOutput output;
    DrawIntoOutput(output, [&](QPainter &aPainter) { pdf.DrawPage(aPainter, 0, QRectF(20, 20, 150, 210)); });
    const int file = MemoryFileNamed("vsk-pdf-output");
    ASSERT_GE(file, 0);
    const off_t written = lseek(file, 0, SEEK_END);
    EXPECT_TRUE(output.Prepare().isEmpty());
    const TFileSizeLimit limit(rlim_t(written) + 16);
    ASSERT_TRUE(limit.IsSet());
    EXPECT_THROW_MSG(output.Finish(), Exception,
                     QStringLiteral("Die Ausgabe konnte nicht zusammengesetzt werden: für die Ausgabe gab das System "
                                    "keinen Speicher."));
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

// Copying gets limits grown by what the pages shown reach, not by what the
// PDF holds: of a PDF of 201 forms, a page that reaches one is copied under
// the smallest growth; pages that reach beyond the cap (here scaled down to
// what a page reaching 50 objects gets) are named and not copied, one of
// many forms and one whose few kilobytes of content decode to a megabyte.
TEST_F(PdfOutputTest, CopyingGrowsWithWhatThePagesShownReachUpToTheCap) {
    TPmxPdfDocument few, many, content;
    Loaded(few, pdf_bytes::FormsPdf(1, 200, "Wenige"));
    Loaded(many, pdf_bytes::FormsPdf(1, 200, "Viele"));
    Loaded(content, pdf_bytes::LargeContentPdf(1 << 20));
    const QList<TPmxPdfReach> reach = few.PageReach();
    ASSERT_EQ(reach.size(), 2);
    EXPECT_EQ(reach[0].Objects, 2);
    EXPECT_EQ(reach[1].Objects, 201);
    EXPECT_EQ(few.Reach().Objects, 203);
    EXPECT_GT(content.PageReach().value(0).ContentBytes, 1 << 20);
    const TPmxPdfLimits base = PdfWorkerLimits();
    const TPmxPdfLimits first = PdfExtractLimits(base, 1, PdfPagesReach(reach, few.Reach(), {0}));
    EXPECT_EQ(first.CpuSeconds, base.CpuSeconds + 1);
    EXPECT_EQ(first.MemoryMb, base.MemoryMb + 1);
    // pages together reach their sum at most, and no more than all pages
    EXPECT_EQ(PdfPagesReach({{5, 100}, {5, 100}}, {6, 150}, {0, 1}), (TPmxPdfReach{6, 150}));
    EXPECT_EQ(PdfPagesReach({{5, 100}, {5, 100}}, {6, 150}, {1}), (TPmxPdfReach{5, 100}));

    SetPdfExtractCap(PdfExtractLimits(base, 1, {.Objects = 50}));
    QStringList missing;
    const QByteArray out = OutputPdf(
        [&](QPainter &aPainter) {
            few.DrawPage(aPainter, 0, QRectF(10, 10, 60, 60), QStringLiteral("Wenige"));
            many.DrawPage(aPainter, 1, QRectF(80, 10, 60, 60), QStringLiteral("Viele"));
            content.DrawPage(aPainter, 0, QRectF(150, 10, 60, 60), QStringLiteral("Inhalt"));
        },
        &missing, QPageSize(QSizeF(220, 80), QPageSize::Point));
    EXPECT_EQ(missing, (QStringList{QStringLiteral("Viele: die Seite 2 des PDF ist zu umfangreich, um kopiert zu werden"),
                                    QStringLiteral("Inhalt: die Seite 1 des PDF ist zu umfangreich, um kopiert zu werden")}));
    const QString text = PdfText(out);
    EXPECT_TRUE(text.contains(QStringLiteral("Probe Wenige")));
    EXPECT_FALSE(text.contains(QStringLiteral("Probe Viele")));
    EXPECT_FALSE(text.contains(QStringLiteral("Probe Inhalt")));
    EXPECT_FALSE(HoldsMarkerImage(out));

    // without a cap of its own, four times a picture's CPU time and memory
    SetPdfExtractCap(std::nullopt);
    EXPECT_EQ(PdfExtractCapNow().CpuSeconds, 4 * base.CpuSeconds);
    EXPECT_EQ(PdfExtractCapNow().MemoryMb, 4 * base.MemoryMb);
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

// Each PDF picture of an output is in it as the screen shows it, alone and
// beside a sound one, or named before anything is written with its place
// left empty: never a marker's stripes, never a silent gap.
TEST_F(PdfOutputTest, EveryPictureIsPlacedAsTheScreenShowsItOrNamed) {
    const struct {
        const char *what;
        QByteArray bytes;
        QString probe; // its text in the output; empty: named instead
        QStringList named;
        QList<int> pages = {0}; // those drawn, the first at place, the second below beside
    } cases[] = {
        {"a media box of nothing", pdf_bytes::ZeroMediaBoxPdf(), QStringLiteral("Probe Nullbox"), {}},
        {"a second stream of an unknown filter", pdf_bytes::UnknownFilterStreamPdf(), QStringLiteral("Probe Teile"), {}},
        {"a second stream of broken data", pdf_bytes::CorruptFlateStreamPdf(), QStringLiteral("Probe Teile"), {}},
        {"a page the worker cannot draw, never drawn on the screen", pdf_bytes::Jbig2Pdf(100000, 100000), {},
         {QStringLiteral("Bild: das PDF bräuchte zum Zeichnen mehr als 512 MB Arbeitsspeicher")}},
        {"a form with the page's font", pdf_bytes::InheritedFontPdf(), QStringLiteral("Geerbt"), {}},
        // each named with why, as the worker found it
        {"two pages sharing a form that cannot be copied", pdf_bytes::SharedUncopiedFormPdf(), {},
         {QStringLiteral("Bild: der Inhalt der Seite 1 des PDF lässt sich nicht so übernehmen, wie ihn der "
                         "Bildschirm zeigt: ein Inhalt, der in einem verborgenen Abschnitt endet"),
          QStringLiteral("Bild: der Inhalt der Seite 2 des PDF lässt sich nicht so übernehmen, wie ihn der "
                         "Bildschirm zeigt: ein Inhalt, der in einem verborgenen Abschnitt endet")},
         {0, 1}},
        {"a vertical tab between tokens", pdf_bytes::OnePage("", "0 0 1 rg\v20 20 160 160 re f", {}), {},
         {QStringLiteral("Bild: der Inhalt der Seite 1 des PDF lässt sich nicht so übernehmen, wie ihn der "
                         "Bildschirm zeigt: ein vertikaler Tabulator zwischen Zeichen")}},
    };
    const QRectF place(20, 20, 160, 160), beside(190, 20, 100, 140), below(190, 170, 100, 100);
    for (const auto &c : cases) {
        for (const bool paired : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (paired ? ", beside a sound one" : ""));
            ResetProgramState();
            SetPdfWorkerLimits(kTestLimits);
            TPmxPdfDocument pdf, sound;
            Loaded(pdf, c.bytes);
            Loaded(sound, pdf_bytes::OrdinaryPdf(3));
            QStringList missing;
            const QByteArray out = OutputPdf(
                [&](QPainter &aPainter) {
                    for (qsizetype i = 0; i < c.pages.size(); ++i)
                        pdf.DrawPage(aPainter, c.pages[i], i == 0 ? place : below, QStringLiteral("Bild"));
                    if (paired) sound.DrawPage(aPainter, 0, beside, QStringLiteral("Preise"));
                },
                &missing);
            EXPECT_FALSE(HoldsMarkerImage(out));
            const QImage printed = PdfImage(out);
            ASSERT_FALSE(printed.isNull());
            if (paired) { EXPECT_TRUE(PdfText(out).contains(QStringLiteral("Gleitsichtgläser 3"))); }
            if (c.probe.isEmpty()) {
                EXPECT_EQ(missing, c.named);
                for (const char *action : {"/AA", "/JavaScript", "app.alert"}) EXPECT_FALSE(out.contains(action)) << action;
                for (const QPoint at : {QPoint(30, 30), QPoint(100, 100), QPoint(170, 170)})
                    EXPECT_EQ(printed.pixel(at), qRgb(255, 255, 255));
                continue;
            }
            EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
            EXPECT_TRUE(PdfText(out).contains(c.probe)) << PdfText(out).toStdString();
            ExpectAsTheScreen(printed, OnScreen(pdf, 0, place), place);
        }
    }
}

// A page takes into the output only what its content draws with: nothing of
// the catalog its resources reach, no scripts, no form, no attachment.
TEST_F(PdfOutputTest, OnlyWhatThePageDrawsWithTravels) {
    TPmxPdfDocument pdf;
    Loaded(pdf, pdf_bytes::CatalogReachingPdf());
    QStringList missing;
    const QByteArray out = OutputPdf(pdf, 0, QRectF(20, 20, 200, 200), &missing);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    EXPECT_TRUE(PdfText(out).contains(QStringLiteral("Probe Katalog")));
    for (const char *word : {"VSK-GEHEIMER-ANHANG", "/JavaScript", "/JS", "/OpenAction", "/AcroForm", "/EmbeddedFiles",
                             "/EF", "/Widget", "/AA", "/Filespec", "app.alert", "knopf"})
        EXPECT_FALSE(out.contains(word)) << word;
}

// A layer the picture's default configuration hides is hidden in the output
// too, whatever reads it.
TEST_F(PdfOutputTest, ALayerHiddenOnTheScreenIsHiddenInTheOutput) {
    TPmxPdfDocument pdf;
    Loaded(pdf, pdf_bytes::HiddenLayerPdf());
    const QRectF place(20, 20, 200, 200);
    const QByteArray out = OutputPdf(pdf, 0, place);
    const QString text = PdfText(out);
    EXPECT_TRUE(text.contains(QStringLiteral("Probe Ebenen"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Versteckt"))) << text.toStdString();
    const QImage printed = PdfImage(out), screen = OnScreen(pdf, 0, place);
    // the hidden red square's middle
    EXPECT_EQ(screen.pixel(160, 80), qRgb(255, 255, 255));
    ExpectAsTheScreen(printed, screen, place);
}

// A PDF item shows what lies under it where its page draws nothing, on the
// screen and in the output alike.
TEST_F(PdfOutputTest, WhereThePageDrawsNothingWhatLiesUnderItShows) {
    auto *under = Add<TPmxDIRectangle>(0.5, 0.5, 6, 6, QStringLiteral("Fläche"));
    under->SetColor(0x0000FF); // red
    under->SetBorderWidth(0);
    auto *item = Add<TPmxDIPdf>(1, 1, 5, 5, QStringLiteral("Logo"));
    item->SetAutoSize(false);
    ASSERT_TRUE(item->OwnPdfDocument().LoadFromBytes(pdf_bytes::SmallSquarePdf()));
    const auto draw = [&](QPainter &aPainter) {
        TCanvas canvas(aPainter);
        fContainer.Draw(0, 0, canvas, 1.0, PmxDtAll, false);
    };
    const QImage screen = Paint(WhiteImage(300, 300, 72), [&](TCanvas &aCanvas) {
        fContainer.Draw(0, 0, aCanvas, 1.0, PmxDtAll, false);
    });
    const QImage printed = PdfImage(OutputPdf(draw));
    // 1 cm is 28.35 points: beside the blue square inside the item, and at its middle
    const QPoint red(int(1.5 * 28.35), int(1.5 * 28.35)), blue(int(3.5 * 28.35), int(3.5 * 28.35));
    EXPECT_TRUE(NearColor(screen.pixel(red), Qt::red, 8)) << std::hex << screen.pixel(red);
    EXPECT_TRUE(NearColor(printed.pixel(red), Qt::red, 8)) << std::hex << printed.pixel(red);
    EXPECT_TRUE(NearColor(screen.pixel(blue), Qt::blue, 8));
    EXPECT_TRUE(NearColor(printed.pixel(blue), Qt::blue, 8));
}

// A page's content starts from the defaults of a page (black, lines one
// point wide with square ends, no dash), whatever the painter held when the
// page was drawn: as on the screen, which draws the page on its own.
TEST_F(PdfOutputTest, ThePageStartsFromAPagesDefaultsWhateverThePainterHeld) {
    TPmxPdfDocument pdf;
    // a square filled, a line stroked, with the defaults
    Loaded(pdf, OnePage("", "0 0 100 100 re f 100 150 m 190 150 l S", {}));
    const QRectF place(50, 50, 200, 200);
    const QImage printed = PdfImage(OutputPdf([&](QPainter &aPainter) {
        aPainter.setPen(QPen(Qt::blue, 20, Qt::DashLine, Qt::RoundCap));
        aPainter.setBrush(Qt::red);
        aPainter.drawRect(0, 0, 20, 20);
        pdf.DrawPage(aPainter, 0, place, QStringLiteral("Bild"));
    }));
    ExpectAsTheScreen(printed, OnScreen(pdf, 0, place), place);
}

// The pages of one PDF shown in an output are copied together: what they
// share is in it once.
TEST_F(PdfOutputTest, PagesOfOnePdfShareWhatTheyShare) {
    const QByteArray bytes = pdf_bytes::SharedImagePagesPdf(10, 1000);
    TPmxPdfDocument pdf;
    Loaded(pdf, bytes);
    const QByteArray out = OutputPdf([&](QPainter &aPainter) {
        for (int page = 0; page < 10; ++page)
            pdf.DrawPage(aPainter, page, QRectF(5 + 29 * page, 20, 28, 28), QStringLiteral("Prospekt"));
    });
    const QString text = PdfText(out);
    for (int page = 1; page <= 10; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Teilt %1").arg(page))) << page;
    // the megabyte of image once, not ten times
    EXPECT_LT(out.size(), 1500 * 1024) << out.size();
}

// The marker's encoding: "VSKPDF", the output's number (64 bits) and the
// marker's (32), big-endian; a picture spelling another output's marker stays
// itself, one spelling a marker of this output beyond its pages fails it.
TEST_F(PdfOutputTest, MarkersAreTheOutputsOwn) {
    EXPECT_EQ(PdfMarkerBytes(0x0123456789ABCDEFull, 0x01020304u),
              QByteArray("VSKPDF\x01\x23\x45\x67\x89\xAB\xCD\xEF\x01\x02\x03\x04", 18));
    EXPECT_EQ(PdfMarkerNumber(PdfMarkerBytes(42, 7), 42), 7u);
    EXPECT_FALSE(PdfMarkerNumber(PdfMarkerBytes(42, 7), 43));
    EXPECT_FALSE(PdfMarkerNumber(PdfMarkerBytes(42ull << 32, 7), 42));

    const auto spelling = [](quint64 aNonce, quint32 aNumber) {
        const QByteArray rgb = PdfMarkerBytes(aNonce, aNumber);
        QImage image(kPdfMarkerPixels, 1, QImage::Format_RGB32);
        for (int x = 0; x < kPdfMarkerPixels; ++x)
            image.setPixel(x, 0, qRgb(quint8(rgb[3 * x]), quint8(rgb[3 * x + 1]), quint8(rgb[3 * x + 2])));
        return image;
    };
    TPmxPdfDocument pdf;
    Loaded(pdf, pdf_bytes::OrdinaryPdf(5));
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        TPmxPdfOutput output;
        QImage picture;
        DrawIntoOutput(output, [&](QPainter &painter) {
            painter.setRenderHint(QPainter::LosslessImageRendering, true);
            pdf.DrawPage(painter, 0, QRectF(10, 10, 100, 140), QStringLiteral("Preise"));
            // its own output's number, or the number of another output
            picture = spelling(own ? output.Nonce() : output.Nonce() ^ 1, 99);
            painter.drawImage(QRectF(150, 150, 120, 20), picture);
        });
        EXPECT_TRUE(output.Prepare().isEmpty());
        if (own) {
            EXPECT_THROW_MSG(output.Finish(), Exception,
                             QStringLiteral("Die Ausgabe konnte nicht zusammengesetzt werden: die Ausgabe enthält 1 "
                                            "Platzhalter, die zu keinem PDF-Bild gehören."));
            continue;
        }
        const QByteArray out = PdfFileBytes(output.Finish());
        EXPECT_TRUE(PdfText(out).contains(QStringLiteral("Gleitsichtgläser 5")));
        const QImage printed = PdfImage(out);
        for (int x = 0; x < kPdfMarkerPixels; ++x)
            EXPECT_EQ(printed.pixel(150 + 20 * x + 10, 160), picture.pixel(x, 0)) << x;
    }
}

// A marker drawn that the output does not hold where the worker looks for it
// (as when the PDF writer wrote it otherwise) fails the output, naming the
// picture; a page written that is no PDF fails it with why.
TEST_F(PdfOutputTest, AMarkerNotFoundOrAnUnreadableOutputFailsIt) {
    TPmxPdfDocument pdf;
    Loaded(pdf, pdf_bytes::OrdinaryPdf(6));
    const struct {
        const char *what;
        bool pdf; // the pages written are a PDF
        QString why;
    } cases[] = {
        {"a marker not found", true,
         QStringLiteral("die Stelle folgender PDF-Bilder wurde in der Ausgabe nicht gefunden: Logo (PDF)")},
        {"pages that are no PDF", false, QStringLiteral("die geschriebenen Seiten sind kein lesbares PDF")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TPmxPdfOutput output;
        if (c.pdf) {
            QPdfWriter writer(&output.File());
            QPainter painter(&writer);
            painter.drawText(QPointF(100, 100), QStringLiteral("Seite"));
        } else {
            output.File().write("kein PDF");
        }
        // drawn where the output does not have it
        QImage elsewhere = WhiteImage(100, 100, 72);
        QPainter painter(&elsewhere);
        output.Place(painter, pdf, 0, QRectF(0, 0, 50, 50), QStringLiteral("Logo (PDF)"));
        EXPECT_TRUE(output.Prepare().isEmpty());
        EXPECT_THROW_MSG(output.Finish(), Exception,
                         QStringLiteral("Die Ausgabe konnte nicht zusammengesetzt werden: ") + c.why + u'.');
    }
}

// A page Poppler cannot draw (it reads none of its content) is not drawn
// within the limits, whether the screen or a probe asked for it: the screen
// shows nothing of it and asks no more, the output names it and leaves its
// place empty (never what qpdf would copy of it), and places the picture's
// other page.
TEST_F(PdfOutputTest, APagePopplerCannotDrawIsNamedNotPlaced) {
    const QRectF first(20, 20, 120, 120), second(160, 20, 120, 120);
    for (const bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "drawn on the screen first" : "probed for the output");
        ResetProgramState();
        SetPdfWorkerLimits(kTestLimits);
        TPmxPdfDocument pdf;
        Loaded(pdf, UndrawablePagePdf());
        if (onScreen) {
            EXPECT_EQ(OnScreen(pdf, 0, first).pixel(80, 80), qRgb(255, 255, 255));
            const int jobs = PdfWorkerJobCount();
            OnScreen(pdf, 0, first.adjusted(0, 0, 10, 10));
            EXPECT_EQ(PdfWorkerJobCount(), jobs);
        }
        EXPECT_FALSE(PdfPageDrawnWithinLimits(pdf.BytesDigest(), 0));
        QStringList missing;
        const QByteArray out = OutputPdf(
            [&](QPainter &aPainter) {
                pdf.DrawPage(aPainter, 0, first, QStringLiteral("Bild"));
                pdf.DrawPage(aPainter, 1, second, QStringLiteral("Bild"));
            },
            &missing);
        EXPECT_EQ(missing, QStringList{QStringLiteral("Bild: der Inhalt der Seite 1 des PDF ist beschädigt")});
        EXPECT_FALSE(HoldsMarkerImage(out));
        EXPECT_EQ(PdfImage(out).pixel(80, 80), qRgb(255, 255, 255));
        EXPECT_TRUE(PdfText(out).contains(QStringLiteral("Probe Zweite"))) << PdfText(out).toStdString();
        EXPECT_TRUE(pdf.Active());
    }
}

// A probe whose render was answered otherwise than drawn (the worker's answer
// as one that found no PDF or a locked one gives it) does not count as drawn:
// the bytes are refused as a check answered so refuses them, and the output
// names the picture.
TEST_F(PdfOutputTest, AProbeAnsweredOtherwiseThanDrawnDoesNotCount) {
    const struct {
        TPmxPdfAnswer answer;
        QString why;
    } cases[] = {
        {TPmxPdfAnswer::NotPdf, QStringLiteral("die Daten sind kein lesbares PDF-Dokument")},
        {TPmxPdfAnswer::Locked, QStringLiteral("das PDF-Dokument ist durch ein Kennwort geschützt")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why.toStdString());
        ResetProgramState();
        SetPdfWorkerLimits(kTestLimits);
        TPmxPdfDocument pdf;
        Loaded(pdf, pdf_bytes::OrdinaryPdf(4));
        const std::unique_ptr<TPmxPdfWork> probe =
            StartPdfPageProbe(pdf.SaveToBytes(), pdf.BytesDigest(), 0, pdf.PageSizePt(0));
        WaitForPdfWork(*probe);
        ASSERT_TRUE(probe->Reply());
        probe->Reply()->Answer = c.answer;
        probe->Reply()->Image = QImage();
        EXPECT_EQ(TakePdfPageProbe(*probe, pdf.BytesDigest(), 0), c.why);
        EXPECT_FALSE(PdfPageDrawnWithinLimits(pdf.BytesDigest(), 0));
        QStringList missing;
        OutputPdf(pdf, 0, QRectF(20, 20, 100, 140), &missing);
        EXPECT_EQ(missing, QStringList{QStringLiteral("Bild: ") + c.why});
    }
}

// Writing what a job made fails in the worker (a test build of the worker
// seals the memory file it writes into against writing,
// $VSK_PDFWORKER_FAIL_WRITES): the system's failure, tried once more, named by
// the worker when the second try fails too, never kept against the picture;
// the next output places it.
TEST_F(PdfOutputTest, AWriteThatFailsInTheWorkerIsNotKept) {
    TFailingWrites failing;
    const QString noRoom =
        QStringLiteral("das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, bekam vom System keinen Platz für "
                       "sein Ergebnis");
    const struct {
        const char *what;
        QStringList failures; // the jobs whose writes fail, one a file
        QStringList missing;
        QString thrown;
    } cases[] = {
        {"copying fails once", {QStringLiteral("extract-1")}, {}, {}},
        {"copying fails twice",
         {QStringLiteral("extract-1"), QStringLiteral("extract-2")},
         {QStringLiteral("Bild: ") + noRoom},
         {}},
        {"composing fails twice",
         {QStringLiteral("compose-1"), QStringLiteral("compose-2")},
         {},
         QStringLiteral("Die Ausgabe konnte nicht zusammengesetzt werden: ") + noRoom + u'.'},
    };
    TPmxPdfDocument pdf;
    Loaded(pdf, pdf_bytes::OrdinaryPdf(8));
    const QRectF place(20, 20, 100, 140);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // fresh processes, none of which served other bytes (a job failed in
        // such a one the worker tries once more itself)
        EndPdfWorker();
        for (const QString &failure : c.failures) ASSERT_TRUE(failing.Add(failure));
        QStringList missing;
        if (c.thrown.isEmpty()) {
            const QByteArray out = OutputPdf(pdf, 0, place, &missing);
            EXPECT_EQ(missing, c.missing);
            EXPECT_EQ(PdfText(out).contains(QStringLiteral("Gleitsichtgläser 8")), c.missing.isEmpty());
        } else {
            EXPECT_THROW_MSG(OutputPdf(pdf, 0, place, &missing), Exception, c.thrown);
        }
        // each write meant to fail did
        EXPECT_TRUE(failing.AllTaken());
        const QByteArray again = OutputPdf(pdf, 0, place, &missing);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
        EXPECT_TRUE(PdfText(again).contains(QStringLiteral("Gleitsichtgläser 8")));
    }
}

// A copy Compose cannot take (here damaged in the output's memory file after
// it was made) fails the output naming its picture, and only that one.
TEST_F(PdfOutputTest, ACopyComposeCannotTakeNamesItsPicture) {
    TPmxPdfDocument damaged, sound;
    Loaded(damaged, pdf_bytes::OrdinaryPdf(1));
    Loaded(sound, pdf_bytes::OrdinaryPdf(2));
    TPmxPdfOutput output;
    DrawIntoOutput(output, [&](QPainter &aPainter) {
        damaged.DrawPage(aPainter, 0, QRectF(10, 10, 100, 140), QStringLiteral("Preise (PDF)"));
        sound.DrawPage(aPainter, 0, QRectF(150, 10, 100, 140), QStringLiteral("Logo (PDF)"));
    });
    EXPECT_TRUE(output.Prepare().isEmpty());
    // the copies follow the pages written, in the order their pictures were placed
    const int file = MemoryFileNamed("vsk-pdf-output");
    ASSERT_GE(file, 0);
    const std::optional<QByteArray> read = MemoryFileContent(file);
    ASSERT_TRUE(read);
    const QByteArray &bytes = *read;
    const qsizetype copy = bytes.indexOf("%PDF-", bytes.indexOf("%%EOF"));
    const qsizetype next = bytes.indexOf("%PDF-", copy + 1);
    ASSERT_GT(copy, 0);
    ASSERT_GT(next, copy);
    const QByteArray blank(next - copy, ' ');
    ASSERT_EQ(pwrite(file, blank.constData(), size_t(blank.size()), copy), blank.size());
    EXPECT_THROW_MSG(output.Finish(), Exception,
                     QStringLiteral("Die Ausgabe konnte nicht zusammengesetzt werden: die übernommenen Seiten "
                                    "folgender PDF-Bilder sind unvollständig: Preise (PDF)."));
}

// Descriptors: none is held for a page copied, so an output of more distinct
// pages than twice the descriptors the program has to spare prints; where it
// has none, what fails is its own lack, never kept against the pictures.
// (An output of 2,000 pages of one PDF: bench/pdfoutput_bench.cpp.)
TEST_F(PdfOutputTest, ManyPagesNeedNoDescriptorEachAndTheProgramsLackIsNotKept) {
    constexpr int kFree = 24, kPages = 2 * kFree;
    TPmxPdfDocument brochure;
    Loaded(brochure, pdf_bytes::ManyPagesPdf(kPages, 10));
    std::vector<std::unique_ptr<TPmxPdfDocument>> others;
    for (int i = 0; i < 10; ++i) {
        others.push_back(std::make_unique<TPmxPdfDocument>());
        Loaded(*others.back(), pdf_bytes::OrdinaryPdf(100 + i));
    }
    const auto draw = [&](QPainter &aPainter) {
        for (int page = 0; page < kPages; ++page)
            brochure.DrawPage(aPainter, page, QRectF(2 + 19 * (page % 15), 2 + 19 * (page / 15), 18, 18),
                              QStringLiteral("Prospekt"));
        for (size_t i = 0; i < others.size(); ++i)
            others[i]->DrawPage(aPainter, 0, QRectF(2 + 28 * double(i), 200, 27, 38), QStringLiteral("Preise"));
    };
    const auto complete = [&](const QByteArray &aOut) {
        const QString text = PdfText(aOut);
        int found = int(text.count(QStringLiteral("Probe Seite")));
        for (int i = 0; i < 10; ++i) found += text.contains(QStringLiteral("Gleitsichtgläser %1").arg(100 + i));
        return found;
    };
    StartPdfWorker();
    // this process's descriptors all taken but aFree
    std::vector<int> taken;
    const auto leave = [&](int aFree) {
        for (int file; (file = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(file);
        for (int i = 0; i < aFree && !taken.empty(); ++i) {
            close(taken.back());
            taken.pop_back();
        }
    };
    const auto giveBack = [&] {
        for (int file : taken) close(file);
        taken.clear();
    };
    QStringList missing;
    leave(kFree);
    QByteArray out = OutputPdf(draw, &missing);
    giveBack();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    EXPECT_EQ(complete(out), kPages + 10);

    // none to spare: whatever fails, nothing is kept
    ResetProgramState();
    SetPdfWorkerLimits(kTestLimits);
    leave(1);
    missing.clear();
    try {
        OutputPdf(draw, &missing);
    } catch (const Exception &) {
    }
    giveBack();
    for (const QString &line : std::as_const(missing))
        EXPECT_FALSE(line.contains(QStringLiteral("ungültige Antwort"))) << line.toStdString();
    out = OutputPdf(draw, &missing);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    EXPECT_EQ(complete(out), kPages + 10);
}
