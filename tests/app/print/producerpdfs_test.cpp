// PDFs as other programs make them (tests/data/pdf-producers/, whose README
// says how each was made), each through the whole way a user's picture goes:
// the worker's check takes it, the screen shows it, and "PDF-Erzeugen" writes
// a page holding it without a question, with its words as text and its sheet
// drawn by Poppler and by Ghostscript as the screen shows the picture.
#include "printtestutil.h"

#include "app/print/printengine.h"

#include "Pmx/pdfitem.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/shapeitems.h"
#include "foundation/color.h"
#include "support/ghostscriptrender.h"
#include "support/rendercheck.h"
#include "support/testutil.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {

constexpr TPmxPdfLimits kTestLimits{.MemoryMb = 1024, .CpuSeconds = 20, .WallMilliseconds = 300000, .Concurrent = 3};

// Sheets are compared at twice the points.
constexpr int kDpi = 144;

// How far the picture on the output's sheet may lie from the screen: each
// pixel as one of the screen's at most a pixel away, each colour channel
// within 64 of it (the renderers smooth edges and glyphs apart, Ghostscript's
// shading steps and colour management are not Poppler's, and Poppler does
// not align thin lines to pixels inside the transparency group that holds a
// copied page); beyond that at most 1 in 100 of the picture's pixels, where
// smoothed glyphs and lines meet. A lost shape, image, colour or
// transparency differs in far more.
constexpr int kChannel = 64;
constexpr int kShift = 1;
constexpr int kPixelsPerCent = 1;

QByteArray Producers(const QString &aFile) { return FileBytes(TestDataPath(QStringLiteral("pdf-producers/") + aFile)); }

// The words of the first page as Poppler reads them.
QStringList Words(const QByteArray &aPdf) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(aPdf);
    const std::unique_ptr<Poppler::Page> page = document ? document->page(0) : nullptr;
    return page ? page->text(QRectF()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                : QStringList();
}

// The first page as Poppler draws it at kDpi, smoothed as the screen is, on white.
QImage PopplerSheet(const QByteArray &aPdf) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(aPdf);
    const std::unique_ptr<Poppler::Page> page = document ? document->page(0) : nullptr;
    if (!page) return QImage();
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    return page->renderToImage(kDpi, kDpi).convertToFormat(QImage::Format_RGB32);
}

class ProducerPdfsTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        SetPdfWorkerLimits(kTestLimits);
    }

    // A page holding the PDF's first page as a picture of its size, to whole
    // pixels at kDpi (so that the screen and the sheet scale it alike), in its
    // upper left corner, a centimetre to spare right and below; the screen's
    // size in pixels (empty when the check refuses the PDF).
    std::tuple<TVsk6DesiSeite *, TPmxDIPdf *, QSize> PictureOnPage(const QString &aName, const QByteArray &aBytes) {
        TVsk6DesiSeite *page = root->Seitenliste()->SeiteEinfuegen(aName);
        auto item = std::make_unique<TPmxDIPdf>();
        TPmxDIPdf *pdf = item.get();
        page->AddDrawItemX(std::move(item), aName);
        // refused: no size to take
        if (!pdf->OwnPdfDocument().LoadFromBytes(aBytes)) return {page, pdf, QSize()};
        const QSize pixels = (pdf->OwnPdfDocument().PageSizePt(0) * kDpi / 72).toSize();
        const QSizeF cm = QSizeF(pixels) / kDpi * 2.54;
        page->SetDrawDrawWidth(cm.width() + 1);
        page->SetDrawDrawHeight(cm.height() + 1);
        pdf->SetAutoSize(false);
        pdf->SetKeepProportion(false);
        pdf->Left().SetSimpleValue(0);
        pdf->Top().SetSimpleValue(0);
        pdf->Width().SetSimpleValue(cm.width());
        pdf->Height().SetSimpleValue(cm.height());
        return {page, pdf, pixels};
    }
};

} // namespace

// Each file: taken by the check, drawn on the screen, and written by
// "PDF-Erzeugen" without a question, its words there as text, its place on
// the sheet drawn by Poppler and by Ghostscript as the screen draws it.
TEST_F(ProducerPdfsTest, EachIsTakenShownAndWrittenAsTheScreenShowsIt) {
    const struct {
        const char *File;
        QStringList Words = {}; // words the page shows, among others
    } files[] = {
        // a PNG with a soft mask, a transparency, a gradient
        {"libreoffice.pdf", {QStringLiteral("Gleitsicht")}},
        // a mask, a clip path, an embedded image
        {"inkscape.pdf", {QStringLiteral("Fassung")}},
        // an image, opacity
        {"rsvg.pdf", {QStringLiteral("Entspiegelung")}},
        // a transparent fill, lines
        {"gnuplot.pdf", {QStringLiteral("Brechkraft"), QStringLiteral("Sinus"), QStringLiteral("Kosinus")}},
        {"type3.pdf", {QStringLiteral("Linse")}},
        // a PNG and a JPEG turned into PDF, an ICCBased image
        {"png.pdf"},
        {"jpeg.pdf"},
        {"icc.pdf"},
        // the program's own output, holding the Type 3 file as a picture
        {"pdf-erzeugen.pdf", {QStringLiteral("Preisliste"), QStringLiteral("Linse")}},
    };
    for (const auto &file : files) {
        const QString name = QString::fromLatin1(file.File);
        SCOPED_TRACE(file.File);
        const QByteArray bytes = Producers(name);
        ASSERT_FALSE(bytes.isEmpty());
        const auto [page, pdf, pixels] = PictureOnPage(name, bytes);
        TPmxPdfDocument &document = pdf->OwnPdfDocument();
        // the check takes it
        EXPECT_TRUE(document.Active()) << document.LoadError().toStdString();
        if (!document.Active()) continue;
        // the screen shows it
        QImage screen(pixels, QImage::Format_RGB32);
        screen.fill(Qt::white);
        {
            QPainter painter(&screen);
            EXPECT_TRUE(document.DrawPage(painter, 0, QRectF(screen.rect())));
        }
        // written without a question
        notifier.Clear();
        const QString written = dir.filePath(name);
        TVsk6PrintEngine::WritePdf(*page, 0, written);
        EXPECT_TRUE(notifier.Messages().isEmpty())
            << (notifier.Messages().isEmpty() ? std::string() : notifier.Messages()[0].Text.toStdString());
        const QByteArray output = FileBytes(written);
        // its words as text
        const QStringList words = Words(output);
        for (const QString &word : file.Words + Words(bytes)) EXPECT_TRUE(words.contains(word)) << word.toStdString();
        // drawn as the screen shows it
        const QList<QImage> gs = GhostscriptRenders({output}, kDpi);
        ASSERT_EQ(gs.size(), 1) << "Ghostscript zeichnet nicht";
        const qint64 allowed = qint64(screen.width()) * screen.height() * kPixelsPerCent / 100;
        // with VSK_RENDER_VERBOSE: the counts, and the output and its drawings in the render checks' folder
        const bool verbose = std::getenv("VSK_RENDER_VERBOSE");
        const QString saved = RenderCheckOutputDir() + QStringLiteral("/producer-") + name + u'-';
        if (verbose) {
            QDir().mkpath(RenderCheckOutputDir());
            QFile::remove(saved + QStringLiteral("written.pdf"));
            QFile::copy(written, saved + QStringLiteral("written.pdf"));
        }
        const struct {
            const char *Reader;
            QImage Sheet;
        } readers[] = {{"Poppler", PopplerSheet(output)}, {"Ghostscript", gs[0]}};
        for (const auto &reader : readers) {
            const QImage picture = reader.Sheet.copy(screen.rect());
            QImage diff;
            const qint64 different = CountDifferentPixels(picture, screen, {kChannel, kShift, 0}, &diff);
            EXPECT_LE(different, allowed) << reader.Reader << ": " << different << " Pixel anders";
            if (verbose) {
                std::printf("%s %s: %lld of %lld\n", file.File, reader.Reader, static_cast<long long>(different),
                            static_cast<long long>(screen.width()) * screen.height());
                const QString drawn = saved + QString::fromLatin1(reader.Reader);
                screen.save(drawn + QStringLiteral(".shown.png"));
                picture.save(drawn + QStringLiteral(".png"));
                diff.save(drawn + QStringLiteral(".diff.png"));
            }
        }
    }
}

// Writes the program's own output that the table above takes as a picture
// (pdf-producers/pdf-erzeugen.pdf, see the README there): a page of 6 x 4 cm
// with a text, a rectangle and the Type 3 file as a PDF picture, written by
// "PDF-Erzeugen" into the file that VSK_WRITE_OWN_PDF names.
TEST_F(ProducerPdfsTest, DISABLED_WriteOwnOutput) {
    const char *target = std::getenv("VSK_WRITE_OWN_PDF");
    ASSERT_TRUE(target);
    TVsk6DesiSeite *page = root->Seitenliste()->SeiteEinfuegen(QStringLiteral("Preise"));
    page->SetDrawDrawWidth(6);
    page->SetDrawDrawHeight(4);
    AddText(*page, QStringLiteral("Preisliste"), 0.5, 0.3);
    auto rectangle = std::make_unique<TPmxDIRectangle>();
    TPmxDIRectangle *shape = rectangle.get();
    page->AddDrawItemX(std::move(rectangle), QStringLiteral("Feld"));
    shape->SetColor(TColor(0xc06030));
    shape->SetBorderWidth(0);
    shape->Left().SetSimpleValue(0.5);
    shape->Top().SetSimpleValue(1.3);
    shape->Width().SetSimpleValue(2);
    shape->Height().SetSimpleValue(2);
    auto item = std::make_unique<TPmxDIPdf>();
    TPmxDIPdf *pdf = item.get();
    page->AddDrawItemX(std::move(item), QStringLiteral("Schrift"));
    ASSERT_TRUE(pdf->OwnPdfDocument().LoadFromBytes(Producers(QStringLiteral("type3.pdf"))));
    pdf->SetAutoSize(false);
    pdf->Left().SetSimpleValue(2.8);
    pdf->Top().SetSimpleValue(1.3);
    pdf->Width().SetSimpleValue(3);
    pdf->Height().SetSimpleValue(0.9);
    TVsk6PrintEngine::WritePdf(*page, 0, QString::fromLocal8Bit(target));
    EXPECT_TRUE(notifier.Messages().isEmpty());
}
