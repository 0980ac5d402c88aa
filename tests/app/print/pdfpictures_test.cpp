// PDF pictures printed and written as PDF: each placed by the PDF worker from
// its own bytes, whatever it costs to draw (nested clips, a long clip, a fine
// pattern, a heavy Type 3 font, one page of two thousand, a large image),
// while the program's own memory and time stay those of the page without it;
// a picture that cannot be placed is asked about before anything is written
// or sent; a printer's queue gets the finished PDF with the printer's settings.
#include "printtestutil.h"

#include "app/print/printengine.h"

#include "Pmx/pdfitem.h"
#include "designer/progress.h"
#include "Pmx/pdfworkers.h"
#include "foundation/canvas.h"
#include "support/pdfbytes.h"
#include "support/peakmemory.h"
#include "support/rendercheck.h"

#include <QProcess>
#include <QRegularExpression>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Room for the costly cases' CPU time; a wall clock of five minutes, which a
// job of 20 seconds of CPU time keeps beside a machine's other work.
constexpr TPmxPdfLimits kTestLimits{.MemoryMb = 1024, .CpuSeconds = 20, .WallMilliseconds = 300000, .Concurrent = 3};

// CPU time of this process alone (not of the worker), in ms.
qint64 OwnCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// Whether the output's first page shows the picture's probe text where the
// picture's corner is at aCorner (points): the text stands 20 points right of
// its left edge, its baseline 20 points above its bottom edge (a picture of
// 200 points). Read as text, not drawn: drawing some of the cases costs minutes.
bool PicturePresent(const QString &aFile, QPointF aCorner, const QString &aProbe) {
    const auto document = LoadPdf(aFile);
    if (!document || document->numPages() < 1) return false;
    std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page->text(QRectF()).contains(aProbe)) return false;
    for (const std::unique_ptr<Poppler::TextBox> &box : page->textList())
        if (box->text() == u"Probe") {
            const QRectF at = box->boundingBox();
            return std::abs(at.left() - (aCorner.x() + 20)) < 2 && at.top() < aCorner.y() + 180 &&
                   at.bottom() > aCorner.y() + 180;
        }
    return false;
}

// Whether the output holds the bytes of the picture's image as they were in the picture.
bool ImageBytesKept(const QString &aFile, const QByteArray &aPicture) {
    const qsizetype image = aPicture.indexOf("/Subtype /Image");
    if (image < 0) return false;
    const qsizetype data = aPicture.indexOf("stream\n", image) + 7;
    const QByteArray bytes = aPicture.mid(data, aPicture.indexOf("\nendstream", data) - data);
    return FileBytes(aFile).contains(bytes);
}

class PdfPicturesTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        SetPdfWorkerLimits(kTestLimits);
        engine = std::make_unique<TVsk6PrintEngine>(*output, *output);
        engine->SetWindow(&window);
    }
    void TearDown() override {
        engine.reset();
        PrintTest::TearDown();
    }
    // A page of 10 × 10 cm with a PDF item of 200 points at 1 cm from its corner.
    TVsk6DesiSeite *PictureOnPage(const QString &aName, const QByteArray &aBytes, int aPage = 1) {
        TVsk6DesiSeite *page = root->Seitenliste()->SeiteEinfuegen(aName);
        page->SetDrawDrawWidth(10);
        page->SetDrawDrawHeight(10);
        auto item = std::make_unique<TPmxDIPdf>();
        TPmxDIPdf *pdf = item.get();
        page->AddDrawItemX(std::move(item), aName);
        pdf->Left().SetSimpleValue(1);
        pdf->Top().SetSimpleValue(1);
        pdf->SetPage(aPage);
        pdf->OwnPdfDocument().LoadFromBytes(aBytes);
        return page;
    }
    // Where the item's corner lies on the output, in points.
    static QPointF Corner() { return QPointF(1 / 2.54 * 72, 1 / 2.54 * 72); }

    QWidget window;
    std::unique_ptr<TVsk6PrintEngine> engine;
};

const char *const kChildOutput = "VSK_PDF_OUTPUT_CASES";

} // namespace

// Runs in a child (its memory measured alone): each case printed into a file
// and written as PDF; prints how far its memory rose and, per case, whether
// both outputs hold the picture and how much CPU time the program spent.
TEST_F(PdfPicturesTest, DISABLED_OutputCasesInTheChild) {
    ASSERT_TRUE(std::getenv(kChildOutput));
    const QList<pdf_bytes::TOutputPdf> cases = pdf_bytes::OutputPdfs();
    std::vector<TVsk6DesiSeite *> pages;
    for (const auto &c : cases) pages.push_back(PictureOnPage(c.Name, c.Bytes, c.Page));
    std::vector<qint64> spent;
    const auto printed = [&](qsizetype i) { return dir.filePath(cases[i].Name + QStringLiteral("-druck.pdf")); };
    const auto written = [&](qsizetype i) { return dir.filePath(cases[i].Name + QStringLiteral(".pdf")); };
    const qint64 rise = PeakRiseKb([&] {
        for (qsizetype i = 0; i < cases.size(); ++i) {
            output->printer->setOutputFileName(printed(i));
            const qint64 before = OwnCpuMs();
            engine->SbDruckClick({}, pages[size_t(i)], nullptr, nullptr);
            TVsk6PrintEngine::WritePdf(*pages[size_t(i)], 0, written(i));
            spent.push_back(OwnCpuMs() - before);
        }
    });
    QStringList lines;
    for (qsizetype i = 0; i < cases.size(); ++i)
        lines << QStringLiteral("case: %1|%2|%3|%4")
                     .arg(cases[i].Name)
                     .arg(PicturePresent(printed(i), Corner(), cases[i].Probe) &&
                          (!cases[i].Image || ImageBytesKept(printed(i), cases[i].Bytes)))
                     .arg(PicturePresent(written(i), Corner(), cases[i].Probe) &&
                          (!cases[i].Image || ImageBytesKept(written(i), cases[i].Bytes)))
                     .arg(spent[size_t(i)]);
    std::printf("rise-kb=%lld\n", static_cast<long long>(rise));
    for (const QString &line : lines) std::printf("%s\n", qPrintable(line));
    for (const TjxMessage &message : notifier.Messages()) std::printf("message: %s\n", qPrintable(message.Text));
}

// Every case is in the printed and the written PDF, at its place with its
// text; the program spends little time and memory on any (before, it drew them
// itself: minutes and gigabytes for some).
TEST_F(PdfPicturesTest, EveryCaseIsPlacedAtLittleCostToTheProgram) {
    const QString out = RunChildTest(QStringLiteral("PdfPicturesTest.DISABLED_OutputCasesInTheChild"),
                                     {{QString::fromLatin1(kChildOutput), QStringLiteral("1")}});
    const QRegularExpressionMatch rise = QRegularExpression(QStringLiteral("rise-kb=(\\d+)")).match(out);
    ASSERT_TRUE(rise.hasMatch()) << out.toStdString();
    EXPECT_LT(rise.captured(1).toLongLong(), 100 * 1024) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("message: "))) << out.toStdString();
    int seen = 0;
    for (const QString &line : out.split(u'\n')) {
        if (!line.startsWith(QStringLiteral("case: "))) continue;
        ++seen;
        const QStringList parts = line.mid(6).split(u'|');
        SCOPED_TRACE(parts[0].toStdString());
        EXPECT_EQ(parts[1], QStringLiteral("1")) << "printed";
        EXPECT_EQ(parts[2], QStringLiteral("1")) << "written";
        EXPECT_LT(parts[3].toLongLong(), 5000) << "CPU ms of the program";
    }
    EXPECT_EQ(seen, pdf_bytes::OutputPdfs().size());
}

// A picture that cannot be placed is named with why before anything is
// written: "Nein" writes nothing and leaves the file as it was, "Ja" writes
// the page without it (its place empty, no mark) and with the others.
TEST_F(PdfPicturesTest, APictureThatCannotBePlacedIsAskedAboutFirst) {
    TVsk6DesiSeite *page = PictureOnPage(QStringLiteral("Preise"), pdf_bytes::ManyPagesPdf(1, 8));
    auto item = std::make_unique<TPmxDIPdf>();
    TPmxDIPdf *refused = item.get();
    page->AddDrawItemX(std::move(item), QStringLiteral("Datenblatt"));
    refused->Left().SetSimpleValue(1);
    refused->Top().SetSimpleValue(8.5);
    refused->SetAutoSize(false);
    refused->Width().SetSimpleValue(1);
    refused->Height().SetSimpleValue(1);
    refused->OwnPdfDocument().LoadFromBytes(QByteArray("%PDF-1.4 kein PDF"));
    const QString question = QStringLiteral(
        "Folgende PDF-Bilder können nicht ausgegeben werden:\r\nDatenblatt (PDF): die Daten sind kein lesbares "
        "PDF-Dokument\r\n\r\nOhne diese Bilder fortfahren?");
    const QString file = dir.filePath(QStringLiteral("seite.pdf"));
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing);
        const auto write = [&] {
            if (printing) {
                output->printer->setOutputFileName(file);
                engine->SbDruckClick({}, page, nullptr, nullptr);
            } else {
                TVsk6PrintEngine::WritePdf(*page, 0, file);
            }
        };
        QFile::remove(file);
        notifier.Clear();
        notifier.QueueAnswer(mrNo);
        write();
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages()[0].Text, question);
        EXPECT_FALSE(QFile::exists(file));
        notifier.Clear();
        notifier.QueueAnswer(mrYes);
        write();
        EXPECT_EQ(notifier.Messages().size(), 1);
        EXPECT_TRUE(PicturePresent(file, Corner(), QStringLiteral("Probe Seite 1")));
        const auto document = LoadPdf(file);
        ASSERT_TRUE(document);
        // no green mark where the refused one stands (1 cm, 8.5 cm); the sound one's blue corner
        const QImage sheet = document->page(0)->renderToImage(72, 72);
        EXPECT_EQ(sheet.pixel(40, 255), qRgb(255, 255, 255));
        EXPECT_EQ(sheet.pixel(32, 32), qRgb(0, 0, 255));
    }
}

// A picture whose page the worker cannot copy as the screen shows it is
// asked about with why: what of the page's content it found.
TEST_F(PdfPicturesTest, APageNotCopiedAsShownIsAskedAboutWithWhy) {
    TVsk6DesiSeite *page =
        PictureOnPage(QStringLiteral("Preise"), pdf_bytes::OnePage("", "0 0 1 rg\v20 20 160 160 re f", {}));
    notifier.QueueAnswer(mrNo);
    TVsk6PrintEngine::WritePdf(*page, 0, dir.filePath(QStringLiteral("seite.pdf")));
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text,
              QStringLiteral("Folgende PDF-Bilder können nicht ausgegeben werden:\r\nPreise (PDF): der Inhalt der Seite "
                             "1 des PDF lässt sich nicht so übernehmen, wie ihn der Bildschirm zeigt: ein vertikaler "
                             "Tabulator zwischen Zeichen\r\n\r\nOhne diese Bilder fortfahren?"));
}

// While the PDF pictures' pages are drawn and copied by the worker, progress
// is shown (the PDF items placed, as far as the work on them has come), and
// hidden once the output is written.
TEST_F(PdfPicturesTest, ProgressIsShownWhilePicturesArePrepared) {
    struct TRecorder : TVsk6ProgressSink {
        QStringList Shown;
        bool Visible = false;
        void ShowInfoMessage(const QString &aInfo, const QString &, bool aShow) override {
            Shown << aInfo;
            Visible = Visible || aShow;
        }
        void HideInfoMessage() override { Visible = false; }
    } recorder;
    const TVsk6ProgressSinkScope scope(recorder);
    TVsk6DesiSeite *page = PictureOnPage(QStringLiteral("Preise"), pdf_bytes::ManyPagesPdf(3, 8), 2);
    const QString file = dir.filePath(QStringLiteral("seite.pdf"));
    TVsk6PrintEngine::WritePdf(*page, 0, file);
    EXPECT_TRUE(notifier.Messages().isEmpty());
    // the page never drawn on the screen is drawn small, then copied: two
    // steps of the worker for the one item
    EXPECT_EQ(recorder.Shown, (QStringList{QStringLiteral("PDF-Bilder werden vorbereitet: 0 von 1"),
                                           QStringLiteral("PDF-Bilder werden vorbereitet: 1 von 1")}));
    EXPECT_FALSE(recorder.Visible);
    EXPECT_TRUE(PicturePresent(file, Corner(), QStringLiteral("Probe Seite 2")));
}

// A printer's queue gets the finished PDF: the pages on the printer's paper,
// the PDF picture placed, the job named after the program.
TEST_F(PdfPicturesTest, APrintersQueueGetsTheFinishedPdf) {
    TVsk6DesiSeite *page = PictureOnPage(QStringLiteral("Preise"), pdf_bytes::ManyPagesPdf(3, 8), 2);
    output->queue = true;
    output->printer->setOutputFileName(QString());
    engine->SbDruckClick({}, page, nullptr, nullptr);
    EXPECT_TRUE(notifier.Messages().isEmpty());
    ASSERT_EQ(output->queued.size(), 1);
    EXPECT_EQ(output->queuedTitles, QStringList{QStringLiteral("VSK-Designer")});
    const QString sent = dir.filePath(QStringLiteral("warteschlange.pdf"));
    QFile file(sent);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(output->queued[0]);
    file.close();
    const auto document = LoadPdf(sent);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->page(0)->text(QRectF()).contains(QStringLiteral("Probe Seite 2")));
    // A4, the printer's paper
    EXPECT_NEAR(PageSizeCm(*document, 0).width(), 21.0, 0.05);
    EXPECT_FALSE(QFile::exists(PrinterPdf()));

    // a queue that refuses the job: said, nothing else happens
    output->queueRefusal = QStringLiteral("Der Drucker \"Laser\" hat den Druck nicht angenommen: aus");
    engine->SbDruckClick({}, page, nullptr, nullptr);
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_TRUE(notifier.Messages()[0].Text.contains(output->queueRefusal));
}

// The sheet of a PDF file as Ghostscript draws it at 72 dpi, as printers'
// interpreters and PDF printers draw it; null when it draws none.
QImage GhostscriptSheet(const QString &aFile, const QString &aPng) {
    QProcess gs;
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                    QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=png16m"),
                                    QStringLiteral("-r72"), QStringLiteral("-dFirstPage=1"),
                                    QStringLiteral("-dLastPage=1"), QStringLiteral("-sOutputFile=") + aPng, aFile});
    if (!gs.waitForFinished(120000) || gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0) return QImage();
    return QImage(aPng).convertToFormat(QImage::Format_RGB32);
}

// The page written as PDF (aName.pdf in aDir), without a message, and its
// sheet as Poppler and as Ghostscript draw it at 72 dpi, alike but for
// renderers' edges a pixel apart and colours a little apart; null where
// either draws none.
std::pair<QImage, QImage> WrittenSheets(TVsk6DesiSeite &aPage, const QTemporaryDir &aDir,
                                        const TjxRecordingNotifier &aNotifier, const QString &aName) {
    const QString file = aDir.filePath(aName + QStringLiteral(".pdf"));
    TVsk6PrintEngine::WritePdf(aPage, 0, file);
    EXPECT_TRUE(aNotifier.Messages().isEmpty());
    const auto document = LoadPdf(file);
    if (!document) return {};
    const QImage poppler = document->page(0)->renderToImage(72, 72).convertToFormat(QImage::Format_RGB32);
    const QImage gs = GhostscriptSheet(file, aDir.filePath(aName + QStringLiteral(".png")));
    EXPECT_FALSE(gs.isNull()) << "Ghostscript zeichnet das Blatt nicht";
    if (gs.isNull() || gs.size() != poppler.size()) return {};
    EXPECT_EQ(CountDifferentPixels(gs, poppler, {.Channel = 16, .Shift = 1, .Pixels = 0}), 0);
    return {poppler, gs};
}

// Pictures whose bytes Poppler and qpdf read apart (a key twice in a
// dictionary, an inline image split between content streams, an LZW inline
// image whose data hold EI, a page listed twice), each read once by the
// worker's check: written as PDF, Ghostscript draws the sheet as Poppler
// does, and each picture as the screen shows it (the blue form of the two,
// the image's two rows, the LZW image, the page).
TEST_F(PdfPicturesTest, PicturesReadOnceDrawAlikeInGhostscriptAndPoppler) {
    TVsk6DesiSeite *page = root->Seitenliste()->SeiteEinfuegen(QStringLiteral("Gelesen"));
    page->SetDrawDrawWidth(20);
    page->SetDrawDrawHeight(20);
    const struct {
        const char *Name;
        QByteArray Bytes;
        int Page;
        QPointF Corner; // cm
    } pictures[] = {
        {"Schluessel", pdf_bytes::KeyTwicePdf(), 1, {1, 1}},
        {"Geteilt", pdf_bytes::SplitImagePdf(), 1, {11, 1}},
        {"Lzw", pdf_bytes::LzwEiImagePdf(), 1, {1, 11}},
        {"Zweimal", pdf_bytes::PageListedTwicePdf(), 2, {11, 11}},
    };
    std::vector<TPmxDIPdf *> items;
    for (const auto &picture : pictures) {
        auto item = std::make_unique<TPmxDIPdf>();
        TPmxDIPdf *pdf = item.get();
        items.push_back(pdf);
        page->AddDrawItemX(std::move(item), QString::fromLatin1(picture.Name));
        pdf->Left().SetSimpleValue(picture.Corner.x());
        pdf->Top().SetSimpleValue(picture.Corner.y());
        pdf->SetPage(picture.Page);
        ASSERT_TRUE(pdf->OwnPdfDocument().LoadFromBytes(picture.Bytes)) << picture.Name;
    }
    const auto [poppler, gs] = WrittenSheets(*page, dir, notifier, QStringLiteral("gelesen"));
    ASSERT_FALSE(gs.isNull());
    // each picture at its place (200 points from its corner) as the screen
    // shows it: the blue form of the two, the image's green row and its black
    // one, the grey LZW image, the green page
    const struct {
        int Picture;
        QPoint At; // points from the picture's lower left corner
        QRgb Shown;
    } samples[] = {
        {0, {100, 100}, qRgb(0, 0, 255)}, {1, {50, 150}, qRgb(0, 255, 0)}, {1, {150, 50}, qRgb(0, 0, 0)},
        {2, {107, 107}, 0},               {3, {100, 100}, qRgb(0, 128, 0)},
    };
    const auto near = [](QRgb aOne, QRgb aOther) {
        return std::abs(qRed(aOne) - qRed(aOther)) <= 2 && std::abs(qGreen(aOne) - qGreen(aOther)) <= 2 &&
               std::abs(qBlue(aOne) - qBlue(aOther)) <= 2;
    };
    for (const auto &sample : samples) {
        SCOPED_TRACE(pictures[sample.Picture].Name);
        QImage screen(200, 200, QImage::Format_RGB32);
        screen.fill(Qt::white);
        {
            QPainter painter(&screen);
            items[size_t(sample.Picture)]->OwnPdfDocument().DrawPage(painter, pictures[sample.Picture].Page - 1,
                                                                   QRectF(0, 0, 200, 200));
        }
        const QRgb shown = screen.pixel(sample.At.x(), 200 - sample.At.y());
        if (sample.Shown) { EXPECT_TRUE(near(shown, sample.Shown)) << std::hex << shown; }
        // a grey of the image, in the middle of one of its pixels
        if (!sample.Shown) { EXPECT_LT(qGray(shown), 224); }
        const QPointF corner = pictures[sample.Picture].Corner / 2.54 * 72;
        const QPoint at(int(corner.x()) + sample.At.x(), int(corner.y()) + 200 - sample.At.y());
        for (const QImage &sheet : {poppler, gs}) EXPECT_TRUE(near(sheet.pixel(at), shown)) << std::hex << sheet.pixel(at);
    }
}

// A picture whose content Poppler and other readers read apart (operands
// beyond those Poppler keeps, content after a Q without its q), written as
// PDF: Ghostscript draws the sheet as Poppler does, the picture green as the
// screen shows it.
TEST_F(PdfPicturesTest, ContentReadApartIsPrintedAsTheScreenShowsIt) {
    TVsk6DesiSeite *page = PictureOnPage(QStringLiteral("Operanden"), pdf_bytes::OperandsReadApartPdf());
    const auto [poppler, gs] = WrittenSheets(*page, dir, notifier, QStringLiteral("operanden"));
    ASSERT_FALSE(gs.isNull());
    // the picture's middle and where the square after the Q would be, 200
    // points from its corner
    const QPoint corner = Corner().toPoint();
    for (const QPoint at : {QPoint(100, 100), QPoint(150, 50)})
        for (const QImage &sheet : {poppler, gs}) EXPECT_EQ(sheet.pixel(corner + at), qRgb(0, 255, 0)) << std::hex << sheet.pixel(corner + at);
}

// What a job on a printer's queue takes from the printer's settings: each
// sheet on paper of its own, whatever pages per sheet the dialog set.
TEST(PrintQueueOptions, FollowThePrintersSettings) {
    const struct {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        QPrinter::DuplexMode duplex;
        QPrinter::ColorMode color;
        QStringList dialog;
        QList<QPair<QByteArray, QByteArray>> options;
    } cases[] = {
        {QPageSize::A4, QPageLayout::Portrait, QPrinter::DuplexNone, QPrinter::Color, {},
         {{"media", "A4"}, {"sides", "one-sided"}, {"number-up", "1"}}},
        {QPageSize::A5, QPageLayout::Landscape, QPrinter::DuplexAuto, QPrinter::GrayScale, {},
         {{"media", "A5"}, {"sides", "two-sided-short-edge"}, {"print-color-mode", "monochrome"}, {"number-up", "1"}}},
        {QPageSize::A4, QPageLayout::Portrait, QPrinter::DuplexAuto, QPrinter::Color,
         {QStringLiteral("number-up"), QStringLiteral("2"), QStringLiteral("number-up-layout"), QStringLiteral("btlr"),
          QStringLiteral("job-priority"), QStringLiteral("70")},
         {{"media", "A4"}, {"sides", "two-sided-long-edge"}, {"number-up", "1"}, {"job-priority", "70"}}},
        {QPageSize::Letter, QPageLayout::Portrait, QPrinter::DuplexShortSide, QPrinter::Color, {},
         {{"media", "Letter"}, {"sides", "two-sided-short-edge"}, {"number-up", "1"}}},
    };
    for (const auto &c : cases) {
        const QPageLayout layout(QPageSize(c.paper), c.orientation, QMarginsF());
        EXPECT_EQ(PrintQueueOptions(layout, c.duplex, c.color, c.dialog), c.options);
    }
}
