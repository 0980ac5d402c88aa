// Printing the active container and the marked pages, and the PDF road,
// through a PDF-format printer and the PDF writer, read back with Poppler.

#include "printtestutil.h"

#include "app/print/printengine.h"

#include "Pmx/pictureitems.h"
#include "Pmx/picturelist.h"
#include "Pmx/shapeitems.h"
#include "designer/picturelist.h"
#include "foundation/canvas.h"
#include "foundation/systemerrors.h"
#include "support/filesizelimit.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {
// The darkest pixel within one pixel of (x, y) is dark.
bool DarkNear(const QImage &aImage, int x, int y) {
    // Scans the 3 by 3 block around the point, so a line that rounding moved by one pixel is still
    // found. A negative check therefore needs all nine pixels light. valid() skips points off the
    // sheet, and a block wholly outside counts as not dark.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (aImage.valid(x + dx, y + dy) && qGray(aImage.pixel(x + dx, y + dy)) < 128) return true;
    return false;
}

// Needs strong red with weak green and blue. White fails on green and blue, and a grey edge pixel
// fails because equal channels cannot be above 160 and below 100 at once. A red box (255, 0, 0)
// passes.
bool HasReddish(const QImage &aImage) {
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x) {
            const QRgb p = aImage.pixel(x, y);
            if (qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100) return true;
        }
    return false;
}

void ExpectSizeCm(const Poppler::Document &aDocument, int aPage, double aWidth, double aHeight) {
    // PDF pages measure whole points (1/72 inch), rounded up.
    const QSizeF size = PageSizeCm(aDocument, aPage);
    // One point is about 0.0353 cm, the most that rounding up can add. A width of 5 cm is 141.73
    // points, becomes 142 and reads back as about 5.009 cm, inside the range from 5 to 5.035. The
    // 1e-9 forgives floating point noise where a size is already whole points.
    constexpr double kPoint = 2.54 / 72;
    EXPECT_GE(size.width(), aWidth - 1e-9) << "page " << aPage;
    EXPECT_LT(size.width(), aWidth + kPoint) << "page " << aPage;
    EXPECT_GE(size.height(), aHeight - 1e-9) << "page " << aPage;
    EXPECT_LT(size.height(), aHeight + kPoint) << "page " << aPage;
}

// The message of a PDF not written on a full disk: the file, the failed
// write with its reason (the tests' disk is full by a limit of the file's
// size, which the PDF writer and the printer alike name) and the previous
// version unchanged.
void ExpectFullDiskMessage(const QString &aMessage, const QString &aFile) {
    // Only the start and the end of the message are fixed here; what stands between the reason and
    // the closing sentence is left open.
    EXPECT_TRUE(aMessage.startsWith(QStringLiteral("Die PDF-Datei kann nicht geschrieben werden:\r\n") + aFile +
                                    QStringLiteral("\r\nFehler beim Schreiben: Datei ist zu groß")))
        << aMessage.toStdString();
    EXPECT_TRUE(aMessage.endsWith(QStringLiteral("Die bisherige Fassung ist unverändert."))) << aMessage.toStdString();
}
} // namespace

// Fixture for one engine on the base class's document root, output and notifier. Tests set the
// answers of the dialogs in output beforehand, call the engine, then read the messages, the dialog
// counts and the files written.
class PrintEngineTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The same output object serves as both constructor arguments, so the print dialog, the
        // printer and the save dialog are all scripted and read in one place.
        engine = std::make_unique<TVsk6PrintEngine>(*output, *output);
        engine->SetWindow(&window);
    }
    void TearDown() override {
        // The engine was built on the inherited output, so it goes before the base class tears
        // down its own part.
        engine.reset();
        PrintTest::TearDown();
    }
    // The cut marks and register crosses of a print version (cm).
    void CutMarks(int aVersion, double aDistance, double aLength, double aCrossDistance, double aCrossDiameter) {
        // The settings belong to the document root and are kept per version number, so setting one
        // version leaves the others alone. A sheet's margin follows from the sums: distance plus
        // length for the marks, cross distance plus half the diameter for the crosses.
        Tvsk6DesiDruckeinstellungen &settings = *root->Druckeinstellungen();
        settings.SetAbstandSchnittmarkeZumBeschnitt(aVersion, aDistance);
        settings.SetLaengeSchnittmarke(aVersion, aLength);
        settings.SetAbstandAnlegekreuz(aVersion, aCrossDistance);
        settings.SetDurchmesserAnlegekreuz(aVersion, aCrossDiameter);
    }

    QWidget window;
    std::unique_ptr<TVsk6PrintEngine> engine;
};

TEST_F(PrintEngineTest, ToolButtonPrintsOnePageWithoutDialog) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    engine->SbDruckClick({}, page, nullptr, nullptr);
    EXPECT_EQ(output->dialogs, 0);
    EXPECT_TRUE(notifier.Messages().isEmpty());
    EXPECT_EQ(PageTexts(PrinterPdf()), QStringList{QStringLiteral("Seite 1")});
    const auto document = LoadPdf(PrinterPdf());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->info(QStringLiteral("Title")), QStringLiteral("VSK-Designer"));
    // The sheet has the size of the page made by AddPage, 5 by 4 cm, and not the paper size set on
    // the printer.
    ExpectSizeCm(*document, 0, 5, 4);
    // The printer keeps its paper for later jobs.
    EXPECT_EQ(output->printer->pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(PrintEngineTest, MenuEntryAsksAndPrintsCopiesAsSheets) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    output->copies = 3;
    engine->SbDruckClick({.Dialog = true}, page, nullptr, nullptr);
    EXPECT_EQ(output->dialogs, 1);
    // Copies show up as repeated pages in the one output file, which is what makes them countable
    // here.
    EXPECT_EQ(PageTexts(PrinterPdf()).size(), 3);

    // The first job's file must go, or the check after the cancelled dialog would find it and
    // fail.
    QFile::remove(PrinterPdf());
    output->dialogOk = false;
    engine->SbDruckClick({.Dialog = true}, page, nullptr, nullptr);
    EXPECT_FALSE(QFile::exists(PrinterPdf()));
}

TEST_F(PrintEngineTest, MarkedPagesCollatedWithCutMarksOfTheirVersion) {
    TVsk6DesiSeitenListe &list = *root->Seitenliste();
    // Odd numbers are marked, so pages 1, 3 and 5 print and pages 2 and 4 must not appear.
    for (int i = 1; i <= 5; ++i) AddPage(QStringLiteral("Seite %1").arg(i))->SetMarkiert(i % 2 == 1);
    // An item on a switched-off layer and a hidden one: neither is printed.
    auto red = std::make_unique<TPmxDIRectangle>();
    // The raw pointer is taken before the move, since the page owns the item afterwards and the
    // unique_ptr is empty.
    TPmxDIRectangle *box = red.get();
    list.DesiSeiteFromIndex(0)->AddDrawItemX(std::move(red), QStringLiteral("Aus"));
    box->SetLayerNr(5);
    // The box covers 2 to 4 cm across and 2 to 3.5 cm down, wholly inside the 5 by 4 cm page. If
    // its layer were printed, HasReddish would have to find it.
    box->Left().SetSimpleValue(2);
    box->Top().SetSimpleValue(2);
    box->Width().SetSimpleValue(2);
    box->Height().SetSimpleValue(1.5);
    // The colour value has red in its lowest byte, so 0x0000FF is pure red and not blue.
    box->SetColor(0x0000FF);
    AddText(*list.DesiSeiteFromIndex(0), QStringLiteral("Versteckt"), 0.5, 3, QStringLiteral("Versteckt"));
    list.DesiSeiteFromIndex(0)->SeitenVariablen().AusgeblendeteItems()->Add(QStringLiteral("Versteckt"));
    list.SetShowHiddenAsWatermark(true);
    int layerCalls = 0;
    // Stands in for the editor's layer switches: layer 5 off, and switched-off layers shown in
    // red. The engine must suppress that red view for the sheets although this callback turns it
    // on, and the flag must be on again after the job.
    engine->SetEnableLayerToPmxContainer = [&](TPmxContainer &c) {
        ++layerCalls;
        c.SetEnabledLayer(5, false);
        c.SetUnvisibleLayerRed(true);
    };

    CutMarks(2, 0.3, 0.5, 1.0, 0.5);
    // Version 1 gets different values as a decoy. Its marks reach only 0.2 cm, which would make
    // sheets of 5.4 by 4.4 cm, so using the wrong version fails the size check below.
    CutMarks(1, 0.1, 0.1, 0, 0);
    output->copies = 2;
    QWidget listWindow;
    engine->SbDruckClick({.Dialog = true, .Version = 2}, nullptr, &list, &listWindow);

    EXPECT_EQ(output->dialogs, 1);
    EXPECT_TRUE(listWindow.isEnabled());
    EXPECT_EQ(layerCalls, 6);
    EXPECT_TRUE(notifier.Messages().isEmpty());
    // Three marked pages at two copies make six sheets, with both copies of a page coming before
    // the next page.
    EXPECT_EQ(PageTexts(PrinterPdf()),
              (QStringList{QStringLiteral("Seite 1"), QStringLiteral("Seite 1"), QStringLiteral("Seite 3"),
                           QStringLiteral("Seite 3"), QStringLiteral("Seite 5"), QStringLiteral("Seite 5")}));
    const auto document = LoadPdf(PrinterPdf());
    ASSERT_TRUE(document);
    // The page 1.25 cm in: the register crosses (1.0 + 0.5 / 2) reach further than the marks (0.8).
    for (int i = 0; i < 6; ++i) ExpectSizeCm(*document, i, 7.5, 6.5);

    const QImage sheet = document->page(0)->renderToImage(600, 600);
    ASSERT_FALSE(sheet.isNull());
    // At 600 dpi: page corner L = T = 295, R = 295 + 1181, B = 295 + 945;
    // marks a = 71 away and c = 118 long; crosses 236 out, 118 across.
    const int L = 295, T = 295, R = 1476, B = 1240, a = 71, c = 118;
    // Each mark is probed at its middle, far from both ends. Here the mark runs from y = 224 up to
    // 106 and the probe is at 295 - 71 - 59 = 165.
    EXPECT_TRUE(DarkNear(sheet, L, T - a - c / 2)); // top left, vertical
    EXPECT_TRUE(DarkNear(sheet, L - a - c / 2, T)); // top left, horizontal
    EXPECT_TRUE(DarkNear(sheet, R, B + a + c / 2)); // bottom right, vertical
    EXPECT_TRUE(DarkNear(sheet, R + a + c / 2, B)); // bottom right, horizontal
    // Halfway into the gap, at y = 295 - 35 = 260. A mark drawn right up to the page corner would
    // be caught here.
    EXPECT_FALSE(DarkNear(sheet, L, T - a / 2));    // the gap before the trim corner
    EXPECT_FALSE(DarkNear(sheet, L - a / 2, T));
    const int Xm = L + (R - L) / 2, Ym = T + (B - T) / 2;
    // The crosses sit at the middle of each edge, 236 pixels outside it. Probing 40 pixels from
    // the centre, within the radius of 59, tests the vertical and the horizontal arm separately;
    // the centre alone would be dark with either one.
    for (const QPoint centre : {QPoint(L - 236, Ym), QPoint(R + 236, Ym), QPoint(Xm, T - 236), QPoint(Xm, B + 236)}) {
        EXPECT_TRUE(DarkNear(sheet, centre.x(), centre.y() - 40)) << centre.x() << "," << centre.y();
        EXPECT_TRUE(DarkNear(sheet, centre.x() + 40, centre.y())) << centre.x() << "," << centre.y();
    }
    // No red box for the switched-off layer, nothing of the hidden item.
    EXPECT_FALSE(HasReddish(sheet));
    EXPECT_FALSE(PageTexts(PrinterPdf()).first().contains(QStringLiteral("Versteckt")));
    // The editor's switches are back.
    EXPECT_TRUE(list.DesiSeiteFromIndex(0)->UnvisibleLayerRed());
    EXPECT_TRUE(list.ShowHiddenAsWatermark());
}

TEST_F(PrintEngineTest, TemplateWindowPrintsTheTemplate) {
    TVsk6DesiSeitenVorlage *vorlage = root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("V"));
    AddText(*vorlage, QStringLiteral("Vorlage A"), 1, 1);
    AddPage(QStringLiteral("Seite 1"))->SetMarkiert(true);
    // The list with its marked page is passed as well, yet the container given comes first: only
    // the template is printed. The list is used when the container is null.
    engine->SbDruckClick({}, vorlage, root->Seitenliste(), nullptr);
    EXPECT_EQ(PageTexts(PrinterPdf()), QStringList{QStringLiteral("Vorlage A")});
    const auto document = LoadPdf(PrinterPdf());
    ExpectSizeCm(*document, 0, 20, 30);
}

TEST_F(PrintEngineTest, NothingActivePrintsNothing) {
    AddPage(QStringLiteral("Seite 1"))->SetMarkiert(true);
    // A marked page alone is not enough: with neither a container nor a list passed, both the
    // quick print and the dialog variant return silently.
    engine->SbDruckClick({}, nullptr, nullptr, nullptr);
    engine->SbDruckClick({.Dialog = true, .Version = 1}, nullptr, nullptr, nullptr);
    EXPECT_EQ(output->dialogs, 0);
    EXPECT_FALSE(QFile::exists(PrinterPdf()));
    EXPECT_TRUE(notifier.Messages().isEmpty());
}

// Printing the page list with no page marked says so before any dialog opens.
TEST_F(PrintEngineTest, PageListWithoutMarkedPageSaysSoBeforeTheDialog) {
    TVsk6DesiSeitenListe &list = *root->Seitenliste();
    QWidget listWindow;
    // The first round has an empty list, the second has two unmarked pages. Both must give the
    // same message, with and without a dialog requested.
    for (const bool withPages : {false, true}) {
        if (withPages)
            for (int i = 1; i <= 2; ++i) AddPage(QStringLiteral("Seite %1").arg(i));
        for (const bool dialog : {false, true}) {
            // Cleared before each call, so a count of one means that this call reported exactly
            // once.
            notifier.Clear();
            engine->SbDruckClick({.Dialog = dialog, .Version = 1}, nullptr, &list, &listWindow);
            ASSERT_EQ(notifier.Messages().size(), 1) << withPages << dialog;
            EXPECT_EQ(notifier.Messages().first().Text, QStringLiteral("Es ist keine Seite zum Drucken markiert."));
        }
    }
    EXPECT_EQ(output->dialogs, 0);
    EXPECT_FALSE(QFile::exists(PrinterPdf()));
    EXPECT_TRUE(listWindow.isEnabled());
}

// A job into a file whose folder takes no new file cannot start: it says why,
// as PDF output does, and leaves the printer ready for the next.
TEST_F(PrintEngineTest, JobThatCannotStartSaysWhyAndTheNextPrints) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    const QString closed = dir.filePath(QStringLiteral("zu"));
    ASSERT_TRUE(QDir().mkdir(closed));
    // Qt keeps one hex digit each for owner, user, group and others, and 5 is read plus enter. The
    // folder can be looked into but takes no new file.
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::Permissions(0x5555)));
    // Other users need to enter the test directory to reach the folders in it. Otherwise the
    // missing folder too would fail for lack of permission, and not with ENOENT.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755)));
    const struct {
        const char *folder;
        QString reason;
    } cases[] = {
        {"fehlt", SystemErrorText(ENOENT)},
        {"zu", SystemErrorText(EACCES)}, // as an ordinary user
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        notifier.Clear();
        const QString folder = dir.filePath(QLatin1String(c.folder));
        const QString file = folder + QStringLiteral("/drucker.pdf");
        output->printer->setOutputFileName(file);
        {
            // Permission bits do not stop root, so the job runs inside this scope. It ends before
            // the checks, which read the results with the normal rights again.
            const TUnprivilegedScope unprivileged;
            engine->SbDruckClick({}, page, nullptr, nullptr);
        }
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages().first().Text,
                  QStringLiteral("Der Druck konnte nicht gestartet werden:\r\nDie Datei kann nicht geschrieben "
                                 "werden:\r\n") +
                      file + QStringLiteral("\r\nIm Ordner \"") + folder +
                      QStringLiteral("\" kann keine Datei angelegt werden: ") + c.reason);
        // A job left active would keep the printer from starting the next one.
        EXPECT_NE(output->printer->printerState(), QPrinter::Active);
        EXPECT_TRUE(window.isEnabled());
        EXPECT_TRUE(QDir(closed).isEmpty());
    }
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7700));

    notifier.Clear();
    // The printer still holds the unusable file name of the last case, so it is set back before
    // the job that has to succeed.
    output->printer->setOutputFileName(PrinterPdf());
    engine->SbDruckClick({}, page, nullptr, nullptr);
    EXPECT_TRUE(notifier.Messages().isEmpty());
    EXPECT_EQ(PageTexts(PrinterPdf()), QStringList{QStringLiteral("Seite 1")});
}

TEST_F(PrintEngineTest, PdfTakesThePagesOwnSizeAndLeavesThePrinterAlone) {
    TVsk6DesiSeite *page = root->Seitenliste()->SeiteEinfuegen(QStringLiteral("Gross"));
    page->SetDrawDrawWidth(20);
    page->SetDrawDrawHeight(30);
    AddText(*page, QStringLiteral("Oben 12,50"), 1, 1);
    // Close to the bottom right corner of the 20 by 30 cm page, which is taller than A4. Finding
    // this text shows that the page was not cut to a paper size.
    AddText(*page, QStringLiteral("Unten rechts"), 16, 28.5);
    const QString pdf = dir.filePath(QStringLiteral("seite1.pdf"));
    output->saveName = pdf;
    engine->DruckAktuelleSeiteToPDF(0, page);

    EXPECT_EQ(output->saveTitles, QStringList{QStringLiteral("PDF erzeugen")});
    EXPECT_TRUE(notifier.Messages().isEmpty());
    const auto document = LoadPdf(pdf);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 1);
    ExpectSizeCm(*document, 0, 20, 30);
    EXPECT_EQ(document->title(), QStringLiteral("VSK-Designer"));
    const QString text = document->page(0)->text(QRectF());
    EXPECT_TRUE(text.contains(QStringLiteral("Oben 12,50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Unten rechts"))) << text.toStdString();
    const QList<Poppler::FontInfo> fonts = document->fonts();
    // Without this the loop below would pass on a document that has no fonts.
    ASSERT_FALSE(fonts.isEmpty());
    for (const Poppler::FontInfo &font : fonts) EXPECT_TRUE(font.isEmbedded()) << font.name().toStdString();
    EXPECT_FALSE(QFile::exists(PrinterPdf()));

    // The next quick print goes to the printer; the PDF stays as it is.
    const QByteArray before = FileBytes(pdf);
    engine->SbDruckClick({}, page, nullptr, nullptr);
    EXPECT_EQ(FileBytes(pdf), before);
    EXPECT_EQ(PageTexts(PrinterPdf()).size(), 1);
}

TEST_F(PrintEngineTest, PdfRoadAsksForAPageAndStopsWhenCancelled) {
    engine->DruckAktuelleSeiteToPDF(0, nullptr);
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages().first().Text, QStringLiteral("Bitte öffnen Sie eine Seite"));
    // The missing page is reported before the save dialog, so no title was recorded.
    EXPECT_TRUE(output->saveTitles.isEmpty());

    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    output->saveOk = false;
    output->saveName = dir.filePath(QStringLiteral("nie.pdf"));
    engine->DruckAktuelleSeiteToPDF(0, page);
    EXPECT_FALSE(QFile::exists(output->saveName));
    // Still the one message from the first call: cancelling the save dialog adds none.
    EXPECT_EQ(notifier.Messages().size(), 1);
}

TEST_F(PrintEngineTest, PdfThatCannotBeWrittenIsReported) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    output->saveName = dir.filePath(QStringLiteral("fehlt/seite.pdf"));
    engine->DruckAktuelleSeiteToPDF(0, page);
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_TRUE(
        notifier.Messages().first().Text.startsWith(QStringLiteral("Die PDF-Datei kann nicht geschrieben werden")));
    EXPECT_FALSE(QFile::exists(output->saveName));
    EXPECT_TRUE(window.isEnabled());
}

// On a full disk the previous PDF stays whole, and the message says so.
TEST_F(PrintEngineTest, PdfOnAFullDiskKeepsThePreviousFile) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    output->saveName = dir.filePath(QStringLiteral("seite.pdf"));
    engine->DruckAktuelleSeiteToPDF(0, page);
    QFile pdf(output->saveName);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray before = pdf.readAll();
    pdf.close();
    // Hidden files are listed too, so a temporary file left by the failed write would show up in
    // the comparison at the end.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    page->SetContainerName(QStringLiteral("Seite 2"));
    {
        // With a limit of 0 bytes the first byte written already fails. The limit is confined to
        // this block so that the checks run without it.
        const TFileSizeLimit limit(0);
        ASSERT_TRUE(limit.IsSet());
        engine->DruckAktuelleSeiteToPDF(0, page);
    }
    ASSERT_EQ(notifier.Messages().size(), 1);
    ExpectFullDiskMessage(notifier.Messages().first().Text, output->saveName);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
}

// The print dialog's file, on a full disk too: the previous file stays whole
// and the message says so; nothing is left beside it, and with room the
// printer's own file and the dialog's are written.
TEST_F(PrintEngineTest, PrintIntoAFileOnAFullDiskKeepsThePreviousFile) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    output->dialogFile = dir.filePath(QStringLiteral("dialog.pdf"));
    engine->SbDruckClick({.Dialog = true}, page, nullptr, nullptr);
    ASSERT_TRUE(notifier.Messages().isEmpty());
    const QByteArray before = FileBytes(output->dialogFile);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // With 0 nothing can be written at all, while 1000 bytes let the output begin and fail
    // partway. Both must leave the previous file untouched.
    for (const rlim_t room : {rlim_t(0), rlim_t(1000)}) {
        SCOPED_TRACE(room);
        notifier.Clear();
        {
            const TFileSizeLimit limit(room);
            ASSERT_TRUE(limit.IsSet());
            engine->SbDruckClick({.Dialog = true}, page, nullptr, nullptr);
        }
        ASSERT_EQ(notifier.Messages().size(), 1);
        ExpectFullDiskMessage(notifier.Messages().first().Text, output->dialogFile);
        EXPECT_EQ(FileBytes(output->dialogFile), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
        // The file chosen in the dialog holds for that job only; a name left on the printer would
        // send later jobs there.
        EXPECT_TRUE(output->printer->outputFileName().isEmpty());
        EXPECT_NE(output->printer->printerState(), QPrinter::Active);
    }
    notifier.Clear();
    QFile::remove(output->dialogFile);
    engine->SbDruckClick({.Dialog = true}, page, nullptr, nullptr);
    EXPECT_EQ(PageTexts(output->dialogFile), QStringList{QStringLiteral("Seite 1")});
    output->printer->setOutputFileName(PrinterPdf());
    engine->SbDruckClick({}, page, nullptr, nullptr);
    EXPECT_EQ(PageTexts(PrinterPdf()), QStringList{QStringLiteral("Seite 1")});
    // A name set on the printer itself stays after the job, unlike one from the dialog.
    EXPECT_EQ(output->printer->outputFileName(), PrinterPdf());
    EXPECT_TRUE(notifier.Messages().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PrintEngineTest, PdfSheetAddsTheCutMarkMargin) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    // The marks reach 0.3 + 0.5 = 0.8 cm and the crosses only 0.001 + 0.25 = 0.251 cm, so the
    // marks decide the margin of version 1.
    CutMarks(1, 0.3, 0.5, 0.001, 0.5);
    CutMarks(3, 0.2, 0.2, 0, 0);
    // For version 3 the overhang of 0.6 cm exceeds the 0.2 + 0.2 = 0.4 cm of the marks and becomes
    // the margin. The margin is the largest of the reaches, not their sum.
    root->Druckeinstellungen()->SetFarbflaechenUeberhang(3, 0.6);
    struct Case {
        int version;
        double rand;
    } cases[] = {{0, 0}, {1, 0.8}, {3, 0.6}};
    for (const Case &c : cases) {
        const TVsk6PrintSheet sheet = TVsk6PrintEngine::PdfSheet(*page, c.version);
        EXPECT_DOUBLE_EQ(sheet.Margin, c.rand) << c.version;
        EXPECT_DOUBLE_EQ(sheet.Width, 5 + 2 * c.rand) << c.version;
        EXPECT_DOUBLE_EQ(sheet.Height, 4 + 2 * c.rand) << c.version;
    }
    const QString pdf = dir.filePath(QStringLiteral("marken.pdf"));
    TVsk6PrintEngine::WritePdf(*page, 1, pdf);
    const auto document = LoadPdf(pdf);
    ASSERT_TRUE(document);
    ExpectSizeCm(*document, 0, 6.6, 5.6);
    // At 1200 dpi in the writer, read at 600: the mark a = 71 above the corner at 189.
    const QImage sheet = document->page(0)->renderToImage(600, 600);
    // The margin of 0.8 cm is 189 pixels, so the mark runs from y = 118 up to 0 and is probed at
    // its middle, y = 59. The next check, at y = 154, lies in the gap.
    EXPECT_TRUE(DarkNear(sheet, 189, 189 - 71 - 59));
    EXPECT_FALSE(DarkNear(sheet, 189, 189 - 35));
}

TEST_F(PrintEngineTest, CutMarksNeedADocument) {
    TPmxContainer loose;
    loose.SetDrawDrawWidth(5);
    loose.SetDrawDrawHeight(4);
    // Print versions take their marks from the document's settings, which a container outside a
    // document cannot reach. Version 0 has no marks and needs no settings, so the same container
    // works there.
    EXPECT_THROW(TVsk6PrintEngine::PdfSheet(loose, 1), Exception);
    EXPECT_EQ(TVsk6PrintEngine::PdfSheet(loose, 0).Width, 5);
}

TEST_F(PrintEngineTest, PdfPicturesStayLossless) {
    // Noise, which a lossy encoder would change.
    QImage image(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb((x * 53 + y * 17) % 256, (x * y * 7) % 256, (y * 31) % 256));
    const QString png = dir.filePath(QStringLiteral("bild.png"));
    ASSERT_TRUE(image.save(png));
    auto entry = std::make_unique<TPmxPictureListItem>();
    entry->LoadFromFile(png);
    // The id ties the entry to the picture item, which names it through SetPictureListId(1) below.
    entry->SetId(1);
    root->PictureListe()->AddItem(std::move(entry));
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    auto item = std::make_unique<TPmxDIPng>();
    TPmxDIPng *picture = item.get();
    picture->SetPictureListId(1);
    page->AddDrawItemX(std::move(item), QStringLiteral("Bild"));
    picture->Left().SetSimpleValue(1);
    picture->Top().SetSimpleValue(1);
    picture->Width().SetSimpleValue(2);
    picture->Height().SetSimpleValue(2);

    const QString pdf = dir.filePath(QStringLiteral("bild.pdf"));
    TVsk6PrintEngine::WritePdf(*page, 0, pdf);
    const QByteArray bytes = FileBytes(pdf);
    ASSERT_FALSE(bytes.isEmpty());
    // The image has to be there first, or the missing filter would prove nothing. DCTDecode is the
    // PDF name of the JPEG filter, and it stands as plain text in the image's dictionary, so a
    // byte search finds it.
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
    EXPECT_FALSE(bytes.contains("/DCTDecode"));
}
