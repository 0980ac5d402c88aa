// Printing on a printer's queue: every sheet lies on the paper as its page
// lies, sheets the paper cannot hold are asked about before anything is sent,
// a job a stopped queue keeps is said, a print server that cannot be reached,
// stays silent, answers too slowly or in part or with garbage is named
// once an exchange has waited its bound, while the window says it waits, a
// job the server did not take whole is named and does not stay waiting, a
// printer made while the server named no default queue takes it once there
// is one (one the user chose stays), the print dialog offers only what
// printing does, a server of thousands of queues lists them, and a server's
// words are shown where it speaks German; against a scripted queue, a
// listener that never answers, print servers that answer as a script says,
// and a CUPS server of the test's own (behind a proxy that holds jobs'
// documents back, or without its German texts), whose jobs are read back
// over IPP.

#include "cupsserver.h"
#include "printtestutil.h"

#include "app/print/printengine.h"

#include "Pmx/shapeitems.h"
#include "designer/progress.h"
#include "support/modalanswerer.h"
#include "support/testutil.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <atomic>

namespace {
constexpr double kPointsPerCm = 72.0 / 2.54;

std::unique_ptr<Poppler::Document> LoadPdfBytes(const QByteArray &aBytes) {
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(aBytes);
    if (document) document->setRenderHint(Poppler::Document::Antialiasing, false);
    return document;
}

// The first sheet drawn at 72 dpi is dark at (x, y) cm.
bool DarkAtCm(const Poppler::Document &aDocument, double x, double y) {
    const QImage sheet = aDocument.page(0)->renderToImage(72, 72);
    const QPoint at(qRound(x * kPointsPerCm), qRound(y * kPointsPerCm));
    return sheet.valid(at) && qGray(sheet.pixel(at)) < 128;
}

// A sheet of aDocument is landscape A4 and holds a page of 29.7 x 21 cm
// whole: its text at both ends and its bar at the right edge.
void ExpectWholeLandscapeA4(const Poppler::Document &aDocument, int aPage) {
    const QSizeF size = PageSizeCm(aDocument, aPage);
    EXPECT_NEAR(size.width(), 29.7, 0.05) << aPage;
    EXPECT_NEAR(size.height(), 21.0, 0.05) << aPage;
    const QString text = aDocument.page(aPage)->text(QRectF());
    EXPECT_TRUE(text.contains(QStringLiteral("Links"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Rechts"))) << text.toStdString();
}

// A control of a dialog is shown, on its tab brought to the front.
bool ShownOnItsTab(QWidget *aControl) {
    for (QWidget *w = aControl; w && w->parentWidget(); w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget()); tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    return aControl->isVisible() && aControl->isEnabled();
}

// The print dialog's button of the printer's properties pressed: the
// answerer acts on them.
void OpenProperties(QDialog &aDialog, const TModalAnswerer<QDialog> &aProperties) {
    auto *open = aDialog.findChild<QPushButton *>(QStringLiteral("properties"));
    ASSERT_TRUE(open);
    open->click();
    EXPECT_TRUE(aProperties.Shown());
}

// What the progress window was told while a print waited, with the cursor
// and the window as they were then.
struct TWaitRecorder : TVsk6ProgressSink {
    explicit TWaitRecorder(const QWidget &aWindow) : Window(aWindow) {}
    struct TShown {
        QString Info;
        bool BusyCursor = false;
        bool WindowEnabled = true;
    };
    void ShowInfoMessage(const QString &aInfo, const QString &, bool aShow) override {
        const QCursor *cursor = QApplication::overrideCursor();
        Shown.append({aInfo, cursor && cursor->shape() == Qt::WaitCursor, Window.isEnabled()});
        Visible = Visible || aShow;
    }
    void HideInfoMessage() override { Visible = false; }

    const QWidget &Window;
    QList<TShown> Shown;
    bool Visible = false;
};

// A small PDF of one page with a text.
QByteArray SmallPdf() {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Warteschlange"));
    }
    return bytes;
}
} // namespace

class PrintQueueTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        output->queue = true;
        output->printer->setOutputFileName(QString());
        output->printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        engine = std::make_unique<TVsk6PrintEngine>(*output, *output);
        engine->SetWindow(&window);
    }
    void TearDown() override {
        engine.reset();
        PrintTest::TearDown();
    }

    // A page of aWidth x aHeight cm: "Links" at its top left, "Rechts" and a
    // black bar of 1 cm at its right edge.
    TVsk6DesiSeite *EdgePage(const QString &aName, double aWidth, double aHeight) {
        TVsk6DesiSeite *page = root->Seitenliste()->SeiteEinfuegen(aName);
        page->SetDrawDrawWidth(aWidth);
        page->SetDrawDrawHeight(aHeight);
        AddText(*page, QStringLiteral("Links"), 0.5, 0.5);
        AddText(*page, QStringLiteral("Rechts"), aWidth - 4.5, 0.5);
        auto bar = std::make_unique<TPmxDIRectangle>();
        TPmxDIRectangle *item = bar.get();
        page->AddDrawItemX(std::move(bar), QStringLiteral("Rand"));
        item->SetColor(0x000000);
        item->SetBorderWidth(0);
        item->Left().SetSimpleValue(aWidth - 1);
        item->Top().SetSimpleValue(2);
        item->Width().SetSimpleValue(1);
        item->Height().SetSimpleValue(aHeight - 4);
        return page;
    }

    QWidget window;
    std::unique_ptr<TVsk6PrintEngine> engine;
};

// The paper and the page's corner for sheets of all shapes on A4 with margins
// of 5 mm: turned as the sheet lies, at the margins' corner as far as the
// paper lets it, not scaled.
TEST(QueueSheet, LiesAsThePageOnThePaper) {
    const double margin = 5 / 25.4 * 72;
    const struct {
        const char *name;
        double width, height;
        QPageLayout::Orientation paperLies;
        QPageLayout::Orientation lies;
        double left, top;
        bool fits;
    } cases[] = {
        {"small, upright", 4, 5, QPageLayout::Portrait, QPageLayout::Portrait, margin, margin, true},
        {"small, wide", 5, 4, QPageLayout::Portrait, QPageLayout::Landscape, margin, margin, true},
        {"A4 upright", 21, 29.7, QPageLayout::Portrait, QPageLayout::Portrait, 0, 0, true},
        {"A4 wide", 29.7, 21, QPageLayout::Portrait, QPageLayout::Landscape, 0, 0, true},
        {"wider than A4 either way", 30, 20, QPageLayout::Portrait, QPageLayout::Landscape, 0, margin, false},
        {"higher than A4 either way", 20, 31, QPageLayout::Landscape, QPageLayout::Portrait, margin, 0, false},
        {"square, upright paper", 15, 15, QPageLayout::Portrait, QPageLayout::Portrait, margin, margin, true},
        {"square, wide paper", 15, 15, QPageLayout::Landscape, QPageLayout::Landscape, margin, margin, true},
        {"square larger than the paper", 25, 25, QPageLayout::Landscape, QPageLayout::Landscape, margin, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPageLayout paper(QPageSize(QPageSize::A4), c.paperLies, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        const TVsk6QueueSheet sheet = TVsk6PrintEngine::QueueSheet(paper, {.Width = c.width, .Height = c.height});
        EXPECT_EQ(sheet.Fits, c.fits);
        EXPECT_EQ(sheet.Layout.pageSize().id(), QPageSize::A4);
        const QRectF full = sheet.Layout.fullRect(QPageLayout::Point);
        EXPECT_EQ(full.width() > full.height(), c.lies == QPageLayout::Landscape);
        const QMarginsF corner = sheet.Layout.margins(QPageLayout::Point);
        // the paper measures whole points, the page not
        EXPECT_NEAR(corner.left(), c.left, 1) << corner.left();
        EXPECT_NEAR(corner.top(), c.top, 1) << corner.top();
        if (c.fits) {
            EXPECT_LE(corner.left() + c.width * kPointsPerCm, full.width() + 1);
            EXPECT_LE(corner.top() + c.height * kPointsPerCm, full.height() + 1);
        }
    }
}

// A wide page on the queue's A4, by the tool button and through the dialog:
// the sheet is landscape and holds the page's right edge.
TEST_F(PrintQueueTest, WidePageLiesLandscapeAndWhole) {
    TVsk6DesiSeite *page = EdgePage(QStringLiteral("Quer"), 29.7, 21);
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog);
        output->queued.clear();
        engine->SbDruckClick({.Dialog = dialog}, page, nullptr, nullptr);
        EXPECT_TRUE(notifier.Messages().isEmpty());
        ASSERT_EQ(output->queued.size(), 1);
        const auto document = LoadPdfBytes(output->queued[0]);
        ASSERT_TRUE(document);
        ASSERT_EQ(document->numPages(), 1);
        ExpectWholeLandscapeA4(*document, 0);
        EXPECT_TRUE(DarkAtCm(*document, 29.2, 10.5));
        EXPECT_FALSE(DarkAtCm(*document, 27.5, 10.5));
    }
    // The printer keeps its paper as it lies.
    EXPECT_EQ(output->printer->pageLayout().orientation(), QPageLayout::Portrait);
}

// A square page follows the printer orientation of the board that shows it.
TEST_F(PrintQueueTest, SquarePageFollowsTheBoardsPrinterOrientation) {
    TVsk6DesiSeite *page = EdgePage(QStringLiteral("Quadrat"), 15, 15);
    for (const bool landscape : {false, true}) {
        output->queued.clear();
        engine->SbDruckClick({.Landscape = landscape}, page, nullptr, nullptr);
        ASSERT_EQ(output->queued.size(), 1);
        const auto document = LoadPdfBytes(output->queued[0]);
        ASSERT_TRUE(document);
        const QSizeF size = PageSizeCm(*document, 0);
        EXPECT_EQ(size.width() > size.height(), landscape) << size.width() << " x " << size.height();
    }
    EXPECT_TRUE(notifier.Messages().isEmpty());
}

// Sheets the paper cannot hold either way are named once each, before
// anything is sent: "Nein" sends nothing, "Ja" sends them as they fit best.
TEST_F(PrintQueueTest, SheetsThePaperCannotHoldAreAskedAboutFirst) {
    TVsk6DesiSeitenListe &list = *root->Seitenliste();
    EdgePage(QStringLiteral("Gross"), 30, 20)->SetMarkiert(true);
    AddPage(QStringLiteral("Klein"))->SetMarkiert(true);
    EdgePage(QStringLiteral("Hoch"), 20, 31)->SetMarkiert(true);
    output->copies = 2;
    const QString question = QStringLiteral(
        "Folgende Seiten passen auch gedreht nicht auf das Papier A4 (21 x 29,7 cm); was über das Blatt "
        "hinausreicht, fehlt im Druck:\r\nGross: 30 x 20 cm\r\nHoch: 20 x 31 cm\r\n\r\nTrotzdem drucken?");
    QWidget listWindow;
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        notifier.Clear();
        notifier.QueueAnswer(answer);
        engine->SbDruckClick({.Dialog = true}, nullptr, &list, &listWindow);
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages()[0].Kind, TjxMessageKind::YesNo);
        EXPECT_EQ(notifier.Messages()[0].Text, question);
        EXPECT_TRUE(listWindow.isEnabled());
    }
    ASSERT_EQ(output->queued.size(), 1);
    const auto document = LoadPdfBytes(output->queued[0]);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 6);
    for (const int i : {0, 1}) EXPECT_GT(PageSizeCm(*document, i).width(), 29);
    for (const int i : {4, 5}) EXPECT_LT(PageSizeCm(*document, i).width(), 22);
}

// What the queue says of a job it took is shown after it was sent.
TEST_F(PrintQueueTest, WhatTheQueueSaysOfTheJobIsShown) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    output->queueNote = QStringLiteral("Der Drucker \"Laser\" ist angehalten");
    engine->SbDruckClick({}, page, nullptr, nullptr);
    ASSERT_EQ(output->queued.size(), 1);
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text, output->queueNote);
}

// A print server that cannot be reached, with the program's print target:
// "Druck" names it and why, not "no printer set up"; "Druck ohne
// Schnittmarken" names it before the print dialog, which offers printing into
// a file only.
TEST_F(PrintQueueTest, PrintServerThatCannotBeReachedIsNamed) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    const QString socket = dir.filePath(QStringLiteral("keiner/cups.sock"));
    const TCupsClientScope client(QFile::encodeName(socket));
    TVsk6QtPrintTarget target;
    TVsk6PrintEngine programEngine(target, *output);
    programEngine.SetWindow(&window);
    programEngine.SbDruckClick({}, page, nullptr, nullptr);
    ASSERT_EQ(notifier.Messages().size(), 1);
    const QString text = notifier.Messages()[0].Text;
    const QString started = QStringLiteral("Der Druck konnte nicht gestartet werden:\r\n");
    const QString named =
        started + QStringLiteral("Der Druckserver \"") + socket + QStringLiteral("\" antwortet nicht: ");
    ASSERT_TRUE(text.startsWith(named)) << text.toStdString();
    // why, as the system says it in German (CUPS takes the reason of the connection)
    const QString why = text.mid(named.size());
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(why.startsWith(QStringLiteral("Systemfehler"))) << why.toStdString();

    notifier.Clear();
    QStringList offered;
    TModalAnswerer<TVsk6PrintDialog> dialog([&](TVsk6PrintDialog &aDialog) {
        // the message came first
        EXPECT_EQ(notifier.Messages().size(), 1);
        auto *printers = aDialog.findChild<QComboBox *>(QStringLiteral("printers"));
        ASSERT_TRUE(printers);
        for (int i = 0; i < printers->count(); ++i) offered << printers->itemText(i);
        aDialog.reject();
    });
    programEngine.SbDruckClick({.Dialog = true}, page, nullptr, nullptr);
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text, text.mid(started.size()));
    EXPECT_TRUE(dialog.Shown());
    EXPECT_EQ(offered.size(), 1) << offered.join(u',').toStdString();
}

// ---- a print server that takes the connection and never answers

class SilentPrintServerTest : public PrintQueueTest {
protected:
    void SetUp() override {
        PrintQueueTest::SetUp();
        ASSERT_FALSE(silent.Address().isEmpty());
        client.emplace(silent.Address());
        // a second for each question, and a silent server is asked again each time
        SetPrintServerLimits({.WaitMs = 1000, .KeepSilentMs = 0});
    }
    void TearDown() override {
        client.reset();
        PrintQueueTest::TearDown();
    }
    // What a print says that does not start for it.
    QString Refusal() const {
        return QStringLiteral("Der Druck konnte nicht gestartet werden:\r\nDer Druckserver \"") +
               QString::fromLatin1(silent.Address()) +
               QStringLiteral("\" antwortet nicht: Zeitüberschreitung nach 1 s");
    }
    // Prints as the command of aDialog does, on the page or the page list;
    // the wait ends (Qt's printer support would ask the server for minutes).
    void Print(TVsk6PrintEngine &aEngine, bool aDialog, TVsk6DesiSeite *aPage, bool aList) {
        QWidget listWindow;
        QElapsedTimer waited;
        waited.start();
        aEngine.SbDruckClick({.Dialog = aDialog}, aList ? nullptr : aPage, aList ? root->Seitenliste() : nullptr,
                             aList ? &listWindow : nullptr);
        EXPECT_LT(waited.elapsed(), 60000);
    }

    TSilentPrintServer silent;
    std::optional<TCupsClientScope> client;
};

// "Druck" and "Druck ohne Schnittmarken", on a page and on the page list, with
// the program's print target before its printer is made: the server is asked
// within the bound and named, and nothing waits on it any longer (no printer
// is made, no dialog shown).
TEST_F(SilentPrintServerTest, EveryPrintNamesItWithinTheBound) {
    TVsk6QtPrintTarget target;
    TVsk6PrintEngine programEngine(target, *output);
    programEngine.SetWindow(&window);
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    page->SetMarkiert(true);
    const struct {
        const char *name;
        bool dialog, list;
    } cases[] = {{"Druck", false, false},
                 {"Druck ohne Schnittmarken", true, false},
                 {"Druck, Seitenliste", false, true},
                 {"Druck ohne Schnittmarken, Seitenliste", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        notifier.Clear();
        const int asked = silent.Connections();
        Print(programEngine, c.dialog, page, c.list);
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages()[0].Text, Refusal());
        EXPECT_EQ(silent.Connections(), asked + 1);
    }
}

// A server found silent is taken as silent for a while: the next print names
// it without asking it again; after that while it is asked again, and a
// server that is back would be found.
TEST_F(SilentPrintServerTest, FoundSilentItIsNotAskedAgainForAWhile) {
    TVsk6QtPrintTarget target;
    TVsk6PrintEngine programEngine(target, *output);
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    SetPrintServerLimits({.WaitMs = 1000, .KeepSilentMs = 3600000});
    for (const bool dialog : {false, true, false}) {
        notifier.Clear();
        Print(programEngine, dialog, page, false);
        EXPECT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(silent.Connections(), 1);
    }
    SetPrintServerLimits({.WaitMs = 1000, .KeepSilentMs = 0});
    notifier.Clear();
    Print(programEngine, true, page, false);
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text, Refusal());
    EXPECT_EQ(silent.Connections(), 2);
}

// ---- print servers that answer too slowly, in part, or with garbage

// A server that answers a byte now and then (less often than libcups waits
// for one, and more often), one that answers the first question (the default
// printer) and then nothing, as one slow at listing its printers, and one
// that answers garbage (no HTTP, or no IPP): "Druck" and "Druck ohne
// Schnittmarken" with the program's print target name it and what happened
// within about one bound (that of the exchange it answers in part, or not at
// all), and nothing waits on it longer
// (the print dialog does not open, Qt's printer support is not reached);
// while the print waits, the line says the server is asked, with the busy
// cursor and the window disabled.
TEST_F(PrintQueueTest, ServersAnsweringTooSlowlyInPartOrGarbageAreNamedWithinTheBound) {
    constexpr int kBoundMs = 2500;
    using TAnswer = TScriptedPrintServer::TAnswer;
    const QString timedOut = QStringLiteral("antwortet nicht: Zeitüberschreitung nach 2,5 s");
    const QString unreadable = QStringLiteral("gab eine Antwort, die nicht gelesen werden kann");
    const struct {
        const char *name;
        TScriptedPrintServer::TScript script;
        int trickleMs;
        QString what;
    } cases[] = {
        {"a byte every 2 s", [](ipp_op_t, int) { return TAnswer{TAnswer::Trickle}; }, 2000, timedOut},
        {"a byte every 20 ms", [](ipp_op_t, int) { return TAnswer{TAnswer::Trickle}; }, 20, timedOut},
        {"the default printer, then nothing",
         [](ipp_op_t, int aRequest) {
             return aRequest == 0 ? TAnswer{TAnswer::Ipp, IPP_STATUS_ERROR_NOT_FOUND} : TAnswer{TAnswer::Nothing};
         },
         50, timedOut},
        {"no HTTP", [](ipp_op_t, int) { return TAnswer{TAnswer::Garbage}; }, 50, unreadable},
        {"no IPP", [](ipp_op_t, int) { return TAnswer{TAnswer::GarbageIpp}; }, 50, unreadable},
    };
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    for (const auto &c : cases) {
        for (const bool dialog : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (dialog ? ", Druck ohne Schnittmarken" : ", Druck"));
            TScriptedPrintServer server(c.script, std::chrono::milliseconds(c.trickleMs));
            ASSERT_FALSE(server.Address().isEmpty());
            const TCupsClientScope client(server.Address());
            SetPrintServerLimits({.WaitMs = kBoundMs, .KeepSilentMs = 0});
            TVsk6QtPrintTarget target;
            TVsk6PrintEngine programEngine(target, *output);
            programEngine.SetWindow(&window);
            TWaitRecorder recorder(window);
            const TVsk6ProgressSinkScope progress(recorder);
            TModalAnswerer<TVsk6PrintDialog> dialogShown([](TVsk6PrintDialog &aDialog) { aDialog.reject(); });
            notifier.Clear();

            QElapsedTimer waited;
            waited.start();
            programEngine.SbDruckClick({.Dialog = dialog}, page, nullptr, nullptr);
            // Not a measure: no wait starts anew with a byte, and nothing else waits on the server.
            EXPECT_LT(waited.elapsed(), 3 * kBoundMs);
            const QString named = QStringLiteral("Der Druckserver \"") + QString::fromLatin1(server.Address()) +
                                  QStringLiteral("\" ");
            ASSERT_EQ(notifier.Messages().size(), 1);
            EXPECT_EQ(notifier.Messages()[0].Text,
                      QStringLiteral("Der Druck konnte nicht gestartet werden:\r\n") + named + c.what);
            EXPECT_FALSE(dialogShown.Shown());
            ASSERT_FALSE(recorder.Shown.isEmpty());
            EXPECT_EQ(recorder.Shown[0].Info, named + QStringLiteral("wird gefragt"));
            EXPECT_TRUE(recorder.Shown[0].BusyCursor);
            EXPECT_FALSE(recorder.Shown[0].WindowEnabled);
            EXPECT_FALSE(recorder.Visible);
            EXPECT_TRUE(window.isEnabled());
            EXPECT_FALSE(QApplication::overrideCursor());
        }
    }
}

// ---- against a CUPS server of the test's own

class CupsQueueTest : public PrintQueueTest {
protected:
    static constexpr const char *kQueue = "VskTest";
    void SetUp() override {
        if (TTestCupsServer::Daemon().isEmpty()) GTEST_SKIP() << "cupsd is not installed (the package cups)";
        PrintQueueTest::SetUp();
        server = std::make_unique<TTestCupsServer>();
        ASSERT_TRUE(server->Error().isEmpty()) << server->Error().toStdString();
    }
    void TearDown() override {
        queueEngine.reset();
        target.reset();
        server.reset();
        PrintQueueTest::TearDown();
    }
    // The program's print target on the queue, and an engine on it.
    void UseQueue() {
        ASSERT_EQ(server->AddQueue(kQueue), QString());
        target = std::make_unique<TVsk6QtPrintTarget>();
        target->Printer().setPrinterName(QLatin1String(kQueue));
        ASSERT_TRUE(target->PrintsOnQueue());
        queueEngine = std::make_unique<TVsk6PrintEngine>(*target, *output);
        queueEngine->SetWindow(&window);
    }
    // The only job of the queue.
    int OnlyJob() {
        const QList<int> jobs = server->Jobs(kQueue);
        EXPECT_EQ(jobs.size(), 1);
        return jobs.isEmpty() ? 0 : jobs.first();
    }

    std::unique_ptr<TTestCupsServer> server;
    std::unique_ptr<TVsk6QtPrintTarget> target;
    std::unique_ptr<TVsk6PrintEngine> queueEngine;
};

// The queue receives the PDF as it was sent, with the printer's settings but
// pages per sheet: each sheet on paper of its own.
TEST_F(CupsQueueTest, SendToQueueDeliversThePdfWithThePrintersSettings) {
    UseQueue();
    QPrinter &printer = target->Printer();
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setColorMode(QPrinter::GrayScale);
    // what the dialog's properties set for CUPS (a raw queue has no duplex to choose)
    printer.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                                       QStringList{QStringLiteral("number-up"), QStringLiteral("2"),
                                                   QStringLiteral("job-priority"), QStringLiteral("70")});
    const QByteArray pdf = SmallPdf();
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write(pdf), pdf.size());
    ASSERT_TRUE(file.flush());
    EXPECT_EQ(target->SendToQueue(printer, file.handle(), QStringLiteral("Preisliste Süd")), QString());

    const int job = OnlyJob();
    EXPECT_EQ(server->Document(job), pdf);
    const QMap<QByteArray, QByteArray> attributes = server->JobAttributes(job);
    EXPECT_EQ(attributes.value("job-name"), QByteArray("Preisliste Süd"));
    EXPECT_EQ(attributes.value("media"), QByteArray("A5"));
    EXPECT_EQ(attributes.value("sides"), QByteArray("one-sided"));
    EXPECT_EQ(attributes.value("print-color-mode"), QByteArray("monochrome"));
    EXPECT_EQ(attributes.value("job-priority"), QByteArray("70"));
    EXPECT_EQ(attributes.value("number-up"), QByteArray("1"));
}

// A stopped queue takes the job and keeps it: the user is told so, with the
// printer's name, after the job is sent, and with what the server says of the
// printer where that is its own (not only that it is paused).
TEST_F(CupsQueueTest, StoppedQueueSaysTheJobWaits) {
    UseQueue();
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    const QString stopped = QStringLiteral("Der Drucker \"VskTest\" ist angehalten: der Druckauftrag wartet in "
                                           "seiner Warteschlange, bis der Drucker wieder freigegeben wird.");
    const struct {
        QByteArray reason;
        QString note;
    } cases[] = {{QByteArray(), stopped},
                 {"Papierstau in Fach 2", stopped + QStringLiteral("\r\nMeldung des Druckers: Papierstau in Fach 2")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        ASSERT_EQ(server->Pause(kQueue, c.reason), QString());
        notifier.Clear();
        queueEngine->SbDruckClick({}, page, nullptr, nullptr);
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages()[0].Text, c.note);
    }
    const QList<int> jobs = server->Jobs(kQueue);
    ASSERT_EQ(jobs.size(), 2);
    for (const int job : jobs) {
        EXPECT_EQ(server->JobAttributes(job).value("job-state"), QByteArray("pending"));
        const auto document = LoadPdfBytes(server->Document(job));
        ASSERT_TRUE(document);
        EXPECT_TRUE(document->page(0)->text(QRectF()).contains(QStringLiteral("Seite 1")));
    }
}

// A printer's queue on a server that has turned silent: "Druck" names the
// server before anything is drawn, and a job sent to it is refused naming
// the server, both within the bound.
TEST_F(CupsQueueTest, QueueOnASilentServerIsRefusedWithinTheBound) {
    UseQueue();
    TSilentPrintServer silent;
    ASSERT_FALSE(silent.Address().isEmpty());
    const TCupsClientScope client(silent.Address());
    SetPrintServerLimits({.WaitMs = 1000, .KeepSilentMs = 0});
    const QString named = QStringLiteral("Der Druckserver \"") + QString::fromLatin1(silent.Address()) +
                          QStringLiteral("\" antwortet nicht: Zeitüberschreitung nach 1 s");

    QElapsedTimer waited;
    waited.start();
    queueEngine->SbDruckClick({}, AddPage(QStringLiteral("Seite 1")), nullptr, nullptr);
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text, QStringLiteral("Der Druck konnte nicht gestartet werden:\r\n") + named);

    const QByteArray pdf = SmallPdf();
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write(pdf), pdf.size());
    ASSERT_TRUE(file.flush());
    try {
        target->SendToQueue(target->Printer(), file.handle(), QStringLiteral("Preisliste"));
        ADD_FAILURE() << "the job was taken";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Der Drucker \"VskTest\" hat den Druck nicht angenommen: ") + named);
    }
    // Not a measure: without the bound it waits for minutes.
    EXPECT_LT(waited.elapsed(), 60000);
    EXPECT_EQ(silent.Connections(), 2);
    EXPECT_TRUE(server->Jobs(kQueue).isEmpty());
}

// A server that takes the job and never its document (a proxy holds the
// document back): "Druck" says that the printer did not take the print and
// why, within about one bound (that of the document's exchange), and the job
// does not stay waiting in the queue.
TEST_F(CupsQueueTest, JobWhoseDocumentIsNotTakenIsNamedAndCancelled) {
    UseQueue();
    TDocumentHoldingProxy proxy(server->Socket());
    ASSERT_FALSE(proxy.Address().isEmpty());
    const TCupsClientScope client(proxy.Address());
    constexpr int kBoundMs = 2500;
    SetPrintServerLimits({.WaitMs = kBoundMs, .KeepSilentMs = 0});
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));

    QElapsedTimer waited;
    waited.start();
    queueEngine->SbDruckClick({}, page, nullptr, nullptr);
    // Not a measure: without the bound the print counts as done after a while, the job left waiting.
    EXPECT_LT(waited.elapsed(), 3 * kBoundMs);
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text,
              QStringLiteral("Der Drucker \"VskTest\" hat den Druck nicht angenommen: Der Druckserver \"") +
                  QString::fromLatin1(proxy.Address()) +
                  QStringLiteral("\" antwortet nicht: Zeitüberschreitung nach 2,5 s"));
    // the job was made through the proxy, and cancelled
    const QList<int> jobs = server->Jobs(kQueue);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(server->JobAttributes(jobs[0]).value("job-state"), QByteArray("canceled"));
    EXPECT_TRUE(server->Document(jobs[0]).isEmpty());
}

// What the server says of the document and of the job decides whether the
// queue took the print: the document refused, or the job aborted, cancelled
// or still waiting for its document, is named with the printer and why, and
// a job that waits is cancelled; a job pending, held, processing or completed
// is taken, and one held is said.
TEST_F(CupsQueueTest, WhatTheServerSaysOfTheJobDecidesWhetherTheQueueTookIt) {
    UseQueue();
    constexpr int kJob = 7;
    const struct {
        const char *name;
        ipp_status_t document;
        ipp_jstate_t state;
        const char *reason;
        const char *message;
        QString refusal;
        bool cancelled;
        QString note = QString();
    } cases[] = {
        {"pending", IPP_STATUS_OK, IPP_JSTATE_PENDING, "none", "", QString(), false},
        {"held as asked", IPP_STATUS_OK, IPP_JSTATE_HELD, "job-hold-until-specified", "", QString(), false,
         QStringLiteral("Der Druckauftrag 7 wird in der Warteschlange des Druckers \"VskTest\" zurückgehalten und "
                        "erst gedruckt, wenn er dort freigegeben wird.")},
        {"processing", IPP_STATUS_OK, IPP_JSTATE_PROCESSING, "job-printing", "", QString(), false},
        {"completed", IPP_STATUS_OK, IPP_JSTATE_COMPLETED, "job-completed-successfully", "", QString(), false},
        {"document refused", IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, IPP_JSTATE_HELD, "job-incoming",
         "Format nicht unterstützt", QStringLiteral("Format nicht unterstützt"), true},
        {"aborted", IPP_STATUS_OK, IPP_JSTATE_ABORTED, "aborted-by-system", "Filter fehlgeschlagen",
         QStringLiteral("Der Druckserver hat den Druckauftrag 7 abgebrochen: Filter fehlgeschlagen"), false},
        {"cancelled", IPP_STATUS_OK, IPP_JSTATE_CANCELED, "job-canceled-by-user", "",
         QStringLiteral("Der Druckauftrag 7 wurde abgebrochen"), false},
        {"waits for its document", IPP_STATUS_OK, IPP_JSTATE_HELD, "job-incoming", "",
         QStringLiteral("Der Druckauftrag 7 wartet noch auf sein Dokument"), true},
    };
    const QByteArray pdf = SmallPdf();
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write(pdf), pdf.size());
    ASSERT_TRUE(file.flush());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        using TAnswer = TScriptedPrintServer::TAnswer;
        TScriptedPrintServer scripted([&c](ipp_op_t aOperation, int) {
            const auto text = [](ipp_t *aResponse, ipp_tag_t aGroup, const char *aName, const char *aValue) {
                if (*aValue) ippAddString(aResponse, aGroup, IPP_TAG_TEXT, aName, nullptr, aValue);
            };
            switch (aOperation) {
            case IPP_OP_GET_PRINTER_ATTRIBUTES:
                return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [](ipp_t *aResponse) {
                                   ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr,
                                                kQueue);
                                   ippAddInteger(aResponse, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state",
                                                 IPP_PSTATE_IDLE);
                               }};
            case IPP_OP_CREATE_JOB:
                return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [](ipp_t *aResponse) {
                                   ippAddInteger(aResponse, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", kJob);
                               }};
            case IPP_OP_SEND_DOCUMENT:
                return TAnswer{TAnswer::Ipp, c.document, [&c, text](ipp_t *aResponse) {
                                   if (c.document != IPP_STATUS_OK)
                                       text(aResponse, IPP_TAG_OPERATION, "status-message", c.message);
                               }};
            case IPP_OP_GET_JOB_ATTRIBUTES:
                return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [&c, text](ipp_t *aResponse) {
                                   ippAddInteger(aResponse, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", c.state);
                                   ippAddString(aResponse, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-state-reasons", nullptr,
                                                c.reason);
                                   text(aResponse, IPP_TAG_JOB, "job-state-message", c.message);
                               }};
            default: return TAnswer{TAnswer::Ipp};
            }
        });
        ASSERT_FALSE(scripted.Address().isEmpty());
        const TCupsClientScope client(scripted.Address());
        QString refusal;
        try {
            EXPECT_EQ(target->SendToQueue(target->Printer(), file.handle(), QStringLiteral("Preisliste")), c.note);
        } catch (const Exception &e) {
            refusal = e.Message();
        }
        EXPECT_EQ(refusal, c.refusal.isEmpty() ? QString()
                                                : QStringLiteral("Der Drucker \"VskTest\" hat den Druck nicht "
                                                                 "angenommen: ") + c.refusal)
            << refusal.toStdString();
        EXPECT_EQ(scripted.Operations().contains(IPP_OP_CANCEL_JOB), c.cancelled);
    }
}

// A wide page reaches the queue on a landscape sheet that holds its right edge.
TEST_F(CupsQueueTest, WidePageReachesTheQueueWhole) {
    UseQueue();
    target->Printer().setPageSize(QPageSize(QPageSize::A4));
    TVsk6DesiSeite *page = EdgePage(QStringLiteral("Quer"), 29.7, 21);
    queueEngine->SbDruckClick({}, page, nullptr, nullptr);
    EXPECT_TRUE(notifier.Messages().isEmpty());
    const int job = OnlyJob();
    EXPECT_EQ(server->JobAttributes(job).value("media"), QByteArray("A4"));
    const auto document = LoadPdfBytes(server->Document(job));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 1);
    ExpectWholeLandscapeA4(*document, 0);
    EXPECT_TRUE(DarkAtCm(*document, 29.2, 10.5));
}

// What "Druck" says when no printer can be used: the server answers with no
// queue, or with one that is not chosen.
TEST_F(CupsQueueTest, WithoutAChosenPrinterDruckSaysWhy) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    output->queue = false;
    for (const bool withQueue : {false, true}) {
        SCOPED_TRACE(withQueue);
        if (withQueue) {
            ASSERT_EQ(server->AddQueue(kQueue), QString());
        }
        notifier.Clear();
        engine->SbDruckClick({}, page, nullptr, nullptr);
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages()[0].Text,
                  QStringLiteral("Der Druck konnte nicht gestartet werden:\r\n") +
                      (withQueue ? QStringLiteral("Es ist kein Drucker ausgewählt.")
                                 : QStringLiteral("Es ist kein Drucker eingerichtet.")));
    }
}

// The program's printer made while the print server named no default queue
// has none: "Druck" makes it while the server has no queue, and "Druck ohne
// Schnittmarken" while the server cannot be reached, for its print dialog
// (cancelled). Once the server answers with a default queue, "Druck" prints
// on it, with no printer to choose first.
TEST_F(CupsQueueTest, PrinterMadeWithoutADefaultQueueTakesItOnceTheServerHasOne) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    qsizetype jobs = 0;
    for (const bool serverDown : {false, true}) {
        SCOPED_TRACE(serverDown);
        TVsk6QtPrintTarget programTarget;
        TVsk6PrintEngine programEngine(programTarget, *output);
        programEngine.SetWindow(&window);
        notifier.Clear();
        if (serverDown) {
            const TCupsClientScope nobody(QFile::encodeName(dir.filePath(QStringLiteral("keiner/cups.sock"))));
            TModalAnswerer<TVsk6PrintDialog> dialog([](TVsk6PrintDialog &aDialog) { aDialog.reject(); });
            programEngine.SbDruckClick({.Dialog = true}, page, nullptr, nullptr);
            EXPECT_TRUE(dialog.Shown());
            ASSERT_EQ(notifier.Messages().size(), 1);
            EXPECT_TRUE(notifier.Messages()[0].Text.startsWith(QStringLiteral("Der Druckserver ")));
        } else {
            programEngine.SbDruckClick({}, page, nullptr, nullptr);
            ASSERT_EQ(notifier.Messages().size(), 1);
            EXPECT_EQ(notifier.Messages()[0].Text,
                      QStringLiteral("Der Druck konnte nicht gestartet werden:\r\nEs ist kein Drucker eingerichtet."));
            ASSERT_EQ(server->AddQueue(kQueue), QString());
            ASSERT_EQ(server->SetDefault(kQueue), QString());
        }
        EXPECT_FALSE(programTarget.PrintsOnQueue());
        EXPECT_EQ(server->Jobs(kQueue).size(), jobs);

        notifier.Clear();
        programEngine.SbDruckClick({}, page, nullptr, nullptr);
        EXPECT_TRUE(notifier.Messages().isEmpty()) << notifier.Messages().value(0).Text.toStdString();
        EXPECT_EQ(programTarget.Printer().printerName(), QLatin1String(kQueue));
        const QList<int> queued = server->Jobs(kQueue);
        ASSERT_EQ(queued.size(), ++jobs);
        const auto document = LoadPdfBytes(server->Document(queued.last()));
        ASSERT_TRUE(document);
        EXPECT_TRUE(document->page(0)->text(QRectF()).contains(QStringLiteral("Seite 1")));
    }
}

// A printer the user chose stays as chosen once the server is back: printing
// into a file, chosen in the print dialog while the server could not be
// reached, does not turn into the default queue, and "Druck" does not write
// into the file the dialog chose.
TEST_F(CupsQueueTest, FilePrinterTheUserChoseStaysWhenTheServerIsBack) {
    ASSERT_EQ(server->AddQueue(kQueue), QString());
    ASSERT_EQ(server->SetDefault(kQueue), QString());
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    TVsk6QtPrintTarget programTarget;
    TVsk6PrintEngine programEngine(programTarget, *output);
    programEngine.SetWindow(&window);
    const QString chosen = dir.filePath(QStringLiteral("gewaehlt.pdf"));
    {
        const TCupsClientScope nobody(QFile::encodeName(dir.filePath(QStringLiteral("keiner/cups.sock"))));
        TModalAnswerer<TVsk6PrintDialog> dialog([&](TVsk6PrintDialog &aDialog) {
            auto *file = aDialog.findChild<QLineEdit *>(QStringLiteral("filename"));
            ASSERT_TRUE(file);
            file->setText(chosen);
            aDialog.accept();
        });
        programEngine.SbDruckClick({.Dialog = true}, page, nullptr, nullptr);
        EXPECT_TRUE(dialog.Shown());
    }
    EXPECT_EQ(PageTexts(chosen), QStringList{QStringLiteral("Seite 1")});
    const QByteArray written = FileBytes(chosen);

    notifier.Clear();
    programEngine.SbDruckClick({}, page, nullptr, nullptr);
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text,
              QStringLiteral("Der Druck konnte nicht gestartet werden:\r\nEs ist kein Drucker ausgewählt."));
    EXPECT_FALSE(programTarget.PrintsOnQueue());
    EXPECT_TRUE(server->Jobs(kQueue).isEmpty());
    EXPECT_EQ(FileBytes(chosen), written);
}

// The print dialog on a CUPS queue offers neither a page range (nor page
// set), nor collating, nor the reverse order, nor in the printer's properties
// the orientation; the copies, both sides and the paper stay.
TEST_F(CupsQueueTest, PrintDialogOffersOnlyWhatPrintingDoes) {
    UseQueue();
    TVsk6PrintDialog dialog(&target->Printer(), &window);
    dialog.show();
    // the options, which the dialog shows on request
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_TRUE(buttons);
    QPushButton *more = nullptr;
    for (QAbstractButton *button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole) more = qobject_cast<QPushButton *>(button);
    ASSERT_TRUE(more);
    more->click();
    for (const char *name : {"gbPrintRange", "printRange", "pagesRadioButton", "pageSetCombo", "collate", "reverse"}) {
        auto *control = dialog.findChild<QWidget *>(QLatin1String(name));
        ASSERT_TRUE(control) << name;
        EXPECT_FALSE(ShownOnItsTab(control)) << name;
    }
    for (const char *name : {"copies", "duplex"}) {
        auto *control = dialog.findChild<QWidget *>(QLatin1String(name));
        ASSERT_TRUE(control) << name;
        EXPECT_TRUE(ShownOnItsTab(control)) << name;
    }

    TModalAnswerer<QDialog> properties([](QDialog &aProperties) {
        for (const char *name : {"portrait", "landscape"}) {
            auto *choice = aProperties.findChild<QRadioButton *>(QLatin1String(name));
            ASSERT_TRUE(choice) << name;
            EXPECT_FALSE(ShownOnItsTab(choice)) << name;
        }
        auto *paper = aProperties.findChild<QWidget *>(QStringLiteral("pageSizeCombo"));
        ASSERT_TRUE(paper);
        EXPECT_TRUE(ShownOnItsTab(paper));
        aProperties.reject();
    });
    OpenProperties(dialog, properties);
    dialog.close();
}

// Pages per sheet would shrink the sheets that the paper question measures
// as they lie: the printer's properties do not offer them, and a number the
// dialog set (here where the control lies hidden) reaches no queue, neither
// with the print dialog nor with "Druck" afterwards: each sheet is sent on
// paper of its own ("number-up" 1).
TEST_F(CupsQueueTest, PagesPerSheetReachNoQueue) {
    UseQueue();
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    bool offered = true;
    TModalAnswerer<TVsk6PrintDialog> dialog([&](TVsk6PrintDialog &aDialog) {
        TModalAnswerer<QDialog> properties([&](QDialog &aProperties) {
            auto *perSheet = aProperties.findChild<QComboBox *>(QStringLiteral("pagesPerSheetCombo"));
            ASSERT_TRUE(perSheet);
            offered = ShownOnItsTab(perSheet);
            perSheet->setCurrentIndex(1);
            aProperties.accept();
        });
        OpenProperties(aDialog, properties);
        aDialog.accept();
    });
    queueEngine->SbDruckClick({.Dialog = true}, page, nullptr, nullptr);
    ASSERT_TRUE(dialog.Shown());
    EXPECT_FALSE(offered);
    // the printer keeps what the dialog set
    const QStringList kept =
        target->Printer().printEngine()->property(QPrintEngine::PrintEnginePropertyKey(0xfe00)).toStringList();
    EXPECT_EQ(kept.value(kept.indexOf(QStringLiteral("number-up")) + 1), QStringLiteral("2"));
    queueEngine->SbDruckClick({}, page, nullptr, nullptr);
    EXPECT_TRUE(notifier.Messages().isEmpty()) << notifier.Messages().value(0).Text.toStdString();
    const QList<int> jobs = server->Jobs(kQueue);
    ASSERT_EQ(jobs.size(), 2);
    for (int job : jobs) EXPECT_EQ(server->JobAttributes(job).value("number-up"), QByteArray("1")) << job;
}

// ---- every connection of a print within the bound of its exchanges

namespace {
using TAnswer = TScriptedPrintServer::TAnswer;
constexpr const char *kScriptedQueue = "VskTest";

// What a print server answers that has the one queue "VskTest" (its default)
// and takes jobs on it: the queue's attributes (its URI on aServer), no PPD,
// job 7 made, its document taken, the job pending, no other jobs.
TAnswer QueueServerAnswer(ipp_op_t aOperation, const QByteArray &aServer) {
    const auto printer = [aServer](ipp_t *aResponse) {
        ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, kScriptedQueue);
        ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                     ("ipp://" + aServer + "/printers/" + kScriptedQueue).constData());
        ippAddInteger(aResponse, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    };
    switch (aOperation) {
    case IPP_OP_CUPS_GET_DEFAULT:
    case IPP_OP_CUPS_GET_PRINTERS:
    case IPP_OP_GET_PRINTER_ATTRIBUTES: return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, printer};
    case IPP_OP_CREATE_JOB:
        return TAnswer{TAnswer::Ipp, IPP_STATUS_OK,
                       [](ipp_t *aResponse) { ippAddInteger(aResponse, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 7); }};
    case IPP_OP_GET_JOB_ATTRIBUTES:
        return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [](ipp_t *aResponse) {
                           ippAddInteger(aResponse, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
                       }};
    case IPP_OP_CUPS_INVALID: return TAnswer::OfHttp(HTTP_STATUS_NOT_FOUND);
    default: return TAnswer{TAnswer::Ipp};
    }
}

// A small PDF in a file of its own, as the engine sends it.
class TPdfToSend {
public:
    TPdfToSend() {
        const QByteArray pdf = SmallPdf();
        EXPECT_TRUE(fFile.open());
        EXPECT_EQ(fFile.write(pdf), pdf.size());
        EXPECT_TRUE(fFile.flush());
    }
    int Handle() { return fFile.handle(); }

private:
    QTemporaryFile fFile;
};
} // namespace

// Redirects on the print server are followed a few times at most: once, to
// another resource of the server (absolute or not), the question is
// answered there; without end, or to another server, the print ends at once
// naming the server and why.
TEST_F(PrintQueueTest, RedirectsOnTheServerAreFollowedAFewTimesAtMost) {
    const struct {
        const char *name;
        int status;
        QByteArray location;
        bool always;
        QString problem;
        qsizetype asked;
    } cases[] = {
        {"301 once, absolute", 301, "http://SERVER/umgeleitet", false, QString(), -1},
        {"307 once, on the server", 307, "/umgeleitet", false, QString(), -1},
        {"301 without end", 301, "/umgeleitet", true,
         QStringLiteral("leitet die Anfrage immer wieder um (öfter als 3-mal)"), 4},
        {"to another server", 307, "ipp://drucker.example:631/printers/VskTest", false,
         QStringLiteral("leitet die Anfrage nach \"ipp://drucker.example:631\" um; das Programm fragt nur den "
                        "eingerichteten Druckserver"),
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray address;
        TScriptedPrintServer server([&](ipp_op_t aOperation, int aRequest) {
            if (aRequest == 0 || c.always)
                return TAnswer::OfHttp(c.status, QByteArray(c.location).replace("SERVER", address));
            return QueueServerAnswer(aOperation, address);
        });
        address = server.Address();
        ASSERT_FALSE(address.isEmpty());
        const TCupsClientScope client(address);
        const TVsk6PrintServerAnswer answer = PrintServerAnswer();
        const QString named = QStringLiteral("Der Druckserver \"") + QString::fromLatin1(address) + QStringLiteral("\" ");
        EXPECT_EQ(answer.Problem, c.problem.isEmpty() ? QString() : named + c.problem);
        const QList<QByteArray> resources = server.Resources();
        if (c.asked >= 0) EXPECT_EQ(resources.size(), c.asked);
        else {
            ASSERT_GE(resources.size(), 2);
            EXPECT_EQ(resources[1], QByteArray("/umgeleitet"));
        }
    }
}

// A server that closes the connection after each answer and, at one request
// of a print (asking what the print dialog lists, or sending a job), trickles
// its answer (a byte every 50 ms), takes no connection from that answer on,
// or takes the connections after it and answers none (a server at its
// slowest): whichever request it is, the print ends within a few bounds (one
// for the exchange that gets no answer, one for each question cleaning up
// after it), and says what happened as far as it can know it. A job whose
// document reached the server (which holds every job pending) is never told
// as not taken (it is taken, taken and answered late, or not known to be
// taken), one whose document did not is never told as taken, and every
// failure names the server as not answering.
TEST_F(PrintQueueTest, EveryConnectionOfAPrintIsWithinTheBound) {
    constexpr int kBoundMs = 2000;
    TPdfToSend pdf;
    enum class TWay { Trickles, TakesNoMore, AnswersNoMore };
    const char *const kWays[] = {"trickles request ", "takes no connection from request ", "answers none after request "};
    // the requests of a whole print, as the first way counts them
    int requests = 0;
    for (const TWay way : {TWay::Trickles, TWay::TakesNoMore, TWay::AnswersNoMore}) {
        for (int at = 0; way == TWay::Trickles || at + 1 < requests; ++at) {
            SCOPED_TRACE(kWays[int(way)] + std::to_string(at));
            SetPrintServerLimits({.WaitMs = kBoundMs, .KeepSilentMs = 0});
            QByteArray address;
            TScriptedPrintServer server([&](ipp_op_t aOperation, int aRequest) {
                if (way == TWay::Trickles && aRequest == at) return TAnswer{TAnswer::Trickle};
                if (way == TWay::AnswersNoMore && aRequest > at) return TAnswer{TAnswer::Nothing};
                const TAnswer answer = QueueServerAnswer(aOperation, address);
                return way == TWay::TakesNoMore && aRequest == at ? answer.TakingNoMore() : answer.Closing();
            });
            address = server.Address();
            ASSERT_FALSE(address.isEmpty());
            const TCupsClientScope client(address);

            QElapsedTimer waited;
            waited.start();
            QString problem = PrintServerAnswer().Problem;
            bool sent = false;
            if (problem.isEmpty()) {
                TVsk6QtPrintTarget target;
                {
                    // as in the print dialog
                    const TVsk6QtAsksStandIn standIn;
                    target.Printer().setPrinterName(QLatin1String(kScriptedQueue));
                }
                EXPECT_TRUE(target.PrintsOnQueue());
                sent = true;
                try {
                    problem = target.SendToQueue(target.Printer(), pdf.Handle(), QStringLiteral("Preisliste"));
                } catch (const Exception &e) {
                    problem = e.Message();
                }
            }
            if (way == TWay::Trickles && server.Operations().size() <= at) {
                // the print got past the last request
                EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
                requests = at;
                break;
            }
            // Not a measure: libcups's own connections wait 30 s, or without an end.
            EXPECT_LT(waited.elapsed(), 20000);
            const QString named = QStringLiteral("Der Druckserver \"") + QString::fromLatin1(address) +
                                  QStringLiteral("\" antwortet nicht: Zeitüberschreitung nach 2 s");
            const QString notTaken = QStringLiteral("Der Drucker \"VskTest\" hat den Druck nicht angenommen: ") + named;
            const QString notKnown =
                QStringLiteral("Ob der Drucker \"VskTest\" den Druck angenommen hat, ist nicht bekannt: ") + named;
            const QString late = QStringLiteral("Der Druckauftrag 7 für den Drucker \"VskTest\" wurde angenommen; der "
                                                "Druckserver \"%1\" hat zu spät geantwortet.")
                                     .arg(QLatin1String(address));
            if (server.Operations().contains(IPP_OP_SEND_DOCUMENT)) {
                EXPECT_TRUE(problem.isEmpty() || problem == late || problem.startsWith(notKnown)) << problem.toStdString();
            } else {
                EXPECT_TRUE(problem.startsWith(sent ? notTaken : named) || (sent && problem.startsWith(notKnown)))
                    << problem.toStdString();
            }
        }
    }
    EXPECT_GT(requests, 8);
}

// A server that refuses access (403), or asks for an encrypted connection
// (426) and then cannot make one, is named with what it said in German.
TEST_F(PrintQueueTest, RefusalsOfTheServerAreSaidInGerman) {
    const struct {
        int status;
        QString problem;
        qsizetype asked;
    } cases[] = {
        {HTTP_STATUS_FORBIDDEN, QStringLiteral("verweigert den Zugriff (HTTP 403)"), 1},
        // asked again encrypted: the upgrade refused too
        {HTTP_STATUS_UPGRADE_REQUIRED,
         QStringLiteral("verlangt eine verschlüsselte Verbindung, die nicht aufgebaut werden konnte"), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        TScriptedPrintServer server([&](ipp_op_t, int) { return TAnswer::OfHttp(c.status); });
        ASSERT_FALSE(server.Address().isEmpty());
        const TCupsClientScope client(server.Address());
        EXPECT_EQ(PrintServerAnswer().Problem,
                  QStringLiteral("Der Druckserver \"") + QString::fromLatin1(server.Address()) + QStringLiteral("\" ") +
                      c.problem);
        EXPECT_EQ(server.Operations().size(), c.asked);
    }
}

// A job's server that redirects, refuses or answers late (a proxy in front
// of the CUPS server does so): a redirect on the server once is followed and
// the job printed; redirects without end, a refusal of access (403), an
// encryption asked for and not had (426), and a Create-Job answered after the
// bound or never are named within about the bound, and no job is left
// waiting on the queue (one the server made while its answer came late is
// found and cancelled: the proxy lets the question for it reach the server
// only once the server made the job, however slow it is).
TEST_F(CupsQueueTest, ServersThatRedirectRefuseOrAnswerLateLeaveNoJobWaiting) {
    UseQueue();
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    constexpr int kBoundMs = 1000;
    using TAction = TScriptedProxy::TAction;
    const QString notTaken = QStringLiteral("Der Drucker \"VskTest\" hat den Druck nicht angenommen: ");
    const QString notStarted = QStringLiteral("Der Druck konnte nicht gestartet werden:\r\n");
    const QString silent = QStringLiteral("antwortet nicht: Zeitüberschreitung nach 1 s");
    int createJobs = 0;
    const struct {
        const char *name;
        TScriptedProxy::TScript script;
        // the message (empty: printed), after the server named
        QString prefix, what;
        // Create-Jobs the proxy got; jobs the server made (cancelled where not printed)
        qsizetype asked, made;
    } cases[] = {
        {"Create-Job redirected once",
         [&](ipp_op_t aOperation, int) {
             return aOperation == IPP_OP_CREATE_JOB && createJobs++ == 0 ? TAction::Answering(307, "/printers/VskTest")
                                                                         : TAction::Passing();
         },
         QString(), QString(), 2, 1},
        {"everything redirected without end",
         [](ipp_op_t, int) { return TAction::Answering(301, "/printers/VskTest"); }, notStarted,
         QStringLiteral("leitet die Anfrage immer wieder um (öfter als 3-mal)"), 0, 0},
        {"Create-Job forbidden",
         [](ipp_op_t aOperation, int) {
             return aOperation == IPP_OP_CREATE_JOB ? TAction::Answering(403) : TAction::Passing();
         },
         notTaken, QStringLiteral("verweigert den Zugriff (HTTP 403)"), 1, 0},
        {"Create-Job only encrypted",
         [](ipp_op_t aOperation, int) {
             return aOperation == IPP_OP_CREATE_JOB || aOperation == IPP_OP_CUPS_INVALID ? TAction::Answering(426)
                                                                                          : TAction::Passing();
         },
         notTaken, QStringLiteral("verlangt eine verschlüsselte Verbindung, die nicht aufgebaut werden konnte"), 1, 0},
        {"Create-Job answered late",
         [](ipp_op_t aOperation, int) {
             return aOperation == IPP_OP_CREATE_JOB ? TAction::Holding(std::chrono::milliseconds(3 * kBoundMs))
                                                    : TAction::Passing();
         },
         notTaken, silent, 1, 1},
        {"Create-Job never answered",
         [](ipp_op_t aOperation, int) {
             return aOperation == IPP_OP_CREATE_JOB ? TAction::Holding(std::chrono::milliseconds(-1))
                                                    : TAction::Passing();
         },
         notTaken, silent, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        createJobs = 0;
        const QList<int> before = server->Jobs(kQueue);
        TScriptedProxy proxy(server->Socket(), c.script);
        ASSERT_FALSE(proxy.Address().isEmpty());
        const TCupsClientScope client(proxy.Address());
        SetPrintServerLimits({.WaitMs = kBoundMs, .KeepSilentMs = 0});
        notifier.Clear();

        QElapsedTimer waited;
        waited.start();
        queueEngine->SbDruckClick({}, page, nullptr, nullptr);
        // Not a measure: without the bound libcups sends a redirected request without end.
        EXPECT_LT(waited.elapsed(), 10000);
        EXPECT_EQ(proxy.Operations().count(IPP_OP_CREATE_JOB), c.asked);
        QList<int> made = server->Jobs(kQueue);
        for (const int job : before) made.removeOne(job);
        ASSERT_EQ(made.size(), c.made);
        if (c.what.isEmpty()) {
            EXPECT_TRUE(notifier.Messages().isEmpty()) << notifier.Messages().value(0).Text.toStdString();
            EXPECT_FALSE(server->Document(made[0]).isEmpty());
            continue;
        }
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages()[0].Text, c.prefix + QStringLiteral("Der Druckserver \"") +
                                                   QString::fromLatin1(proxy.Address()) + QStringLiteral("\" ") + c.what);
        for (const int job : made) {
            EXPECT_EQ(server->JobAttributes(job).value("job-state"), QByteArray("canceled")) << job;
            EXPECT_TRUE(server->Document(job).isEmpty()) << job;
        }
    }
}

// A print server that falls silent once the print's questions are answered:
// Qt's printer support makes the printer and the print dialog lists the
// printers without asking it. Another printer chosen in the dialog then:
// the choice returns within about the bound, while the busy cursor and "…
// wird gefragt" show, the user is told the server's name and why, and the
// printer shown before stays chosen (Qt's printer support, which would wait
// on the server, does not read the other one). Once the server answers
// again, the printer chosen is asked and then taken.
TEST_F(PrintQueueTest, PrinterChosenInThePrintDialogIsAskedWithinTheBound) {
    constexpr int kBoundMs = 1000;
    // the default, the printers, the default printer's attributes and PPD
    constexpr int kQuestions = 4;
    std::atomic<bool> back{false};
    std::atomic<TScriptedPrintServer *> self{nullptr};
    QByteArray address;
    const auto printer = [&address](ipp_t *aResponse, const QByteArray &aName) {
        ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, aName.constData());
        ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                     ("ipp://" + address + "/printers/" + aName).constData());
        ippAddInteger(aResponse, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    };
    // two queues, "VskA" the default
    TScriptedPrintServer server([&](ipp_op_t aOperation, int aRequest) {
        if (aRequest >= kQuestions && !back) return TAnswer{TAnswer::Nothing};
        switch (aOperation) {
        case IPP_OP_CUPS_GET_DEFAULT:
            return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [&](ipp_t *aResponse) { printer(aResponse, "VskA"); }};
        case IPP_OP_CUPS_GET_PRINTERS:
            return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [&](ipp_t *aResponse) {
                               printer(aResponse, "VskA");
                               ippAddSeparator(aResponse);
                               printer(aResponse, "VskB");
                           }};
        case IPP_OP_GET_PRINTER_ATTRIBUTES: {
            const QByteArray queue = self.load()->AskedQueue();
            return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [&, queue](ipp_t *aResponse) { printer(aResponse, queue); }};
        }
        default: return TAnswer::OfHttp(HTTP_STATUS_NOT_FOUND);
        }
    });
    self = &server;
    address = server.Address();
    ASSERT_FALSE(address.isEmpty());
    const TCupsClientScope client(address);
    SetPrintServerLimits({.WaitMs = kBoundMs, .KeepSilentMs = 0});
    TVsk6QtPrintTarget target;
    TVsk6PrintEngine programEngine(target, *output);
    programEngine.SetWindow(&window);
    const QString named = QStringLiteral("Der Druckserver \"") + QString::fromLatin1(address) + QStringLiteral("\" ");

    TModalAnswerer<TVsk6PrintDialog> dialog([&](TVsk6PrintDialog &aDialog) {
        auto *printers = aDialog.findChild<QComboBox *>(QStringLiteral("printers"));
        ASSERT_TRUE(printers);
        const int first = printers->findText(QStringLiteral("VskA"));
        const int other = printers->findText(QStringLiteral("VskB"));
        ASSERT_GE(other, 0);
        ASSERT_EQ(printers->currentIndex(), first);
        EXPECT_EQ(server.Operations().size(), kQuestions);
        notifier.Clear();
        {
            TWaitRecorder recorder(aDialog);
            const TVsk6ProgressSinkScope progress(recorder);
            QElapsedTimer waited;
            waited.start();
            printers->setCurrentIndex(other);
            // Not a measure: Qt's printer support waited for minutes.
            EXPECT_LT(waited.elapsed(), 10000);
            ASSERT_EQ(notifier.Messages().size(), 1);
            EXPECT_EQ(notifier.Messages()[0].Text, named + QStringLiteral("antwortet nicht: Zeitüberschreitung nach 1 s"));
            EXPECT_EQ(printers->currentIndex(), first);
            EXPECT_EQ(aDialog.printer()->printerName(), QStringLiteral("VskA"));
            ASSERT_FALSE(recorder.Shown.isEmpty());
            EXPECT_EQ(recorder.Shown[0].Info, named + QStringLiteral("wird gefragt"));
            EXPECT_TRUE(recorder.Shown[0].BusyCursor);
            EXPECT_FALSE(recorder.Shown[0].WindowEnabled);
        }
        back = true;
        notifier.Clear();
        const qsizetype asked = server.Operations().size();
        printers->setCurrentIndex(other);
        EXPECT_TRUE(notifier.Messages().isEmpty()) << notifier.Messages().value(0).Text.toStdString();
        EXPECT_EQ(printers->currentIndex(), other);
        EXPECT_EQ(aDialog.printer()->printerName(), QStringLiteral("VskB"));
        EXPECT_TRUE(server.Operations().mid(asked).contains(IPP_OP_GET_PRINTER_ATTRIBUTES));
        aDialog.reject();
    });
    programEngine.SbDruckClick({.Dialog = true}, AddPage(QStringLiteral("Seite 1")), nullptr, nullptr);
    EXPECT_TRUE(dialog.Shown());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(QApplication::overrideCursor());
}

// ---- answers that come late, say too little or too much

namespace {
// The program's print target on the scripted server's queue, as the print
// dialog leaves it (the server asked first, as for the dialog).
void UseScriptedQueue(TVsk6QtPrintTarget &aTarget) {
    EXPECT_EQ(PrintServerAnswer().Problem, QString());
    const TVsk6QtAsksStandIn standIn;
    aTarget.Printer().setPrinterName(QLatin1String(kScriptedQueue));
}

// What sending a job to the target's queue says: the note, or the refusal.
QString SentJobSays(TVsk6QtPrintTarget &aTarget, TPdfToSend &aPdf) {
    try {
        return aTarget.SendToQueue(aTarget.Printer(), aPdf.Handle(), QStringLiteral("Preisliste"));
    } catch (const Exception &e) {
        return e.Message();
    }
}
} // namespace

// A server that takes the job and its whole document and answers only after
// the bound: the job's state, asked then, decides. A job that has its
// document (pending, held, printing, printed) is taken, never cancelled, and
// said to be taken late; one still waiting for its document is refused and
// cancelled; one whose state cannot be asked (the server answers that it
// knows no such job) is not cancelled either, and the refusal says so. The
// server answered the question after the document: it is not kept as
// silent, whatever it answered.
TEST_F(PrintQueueTest, AnswerToTheDocumentAfterTheBoundIsNoRefusal) {
    // the bound passes as the clock is moved on, not by waiting
    constexpr int kBoundMs = 10000;
    const QString late = QStringLiteral("Der Druckauftrag 7 für den Drucker \"VskTest\" wurde angenommen; der "
                                        "Druckserver \"SERVER\" hat zu spät geantwortet.");
    const QString silent = QStringLiteral("Der Druckserver \"SERVER\" antwortet nicht: Zeitüberschreitung nach 10 s");
    const struct {
        const char *name;
        ipp_status_t status;
        ipp_jstate_t state;
        const char *reason;
        QString says;
        bool cancelled;
    } cases[] = {
        {"pending", IPP_STATUS_OK, IPP_JSTATE_PENDING, "none", late, false},
        {"held", IPP_STATUS_OK, IPP_JSTATE_HELD, "job-hold-until-specified",
         late + QStringLiteral("\r\nDer Druckauftrag 7 wird in der Warteschlange des Druckers \"VskTest\" "
                               "zurückgehalten und erst gedruckt, wenn er dort freigegeben wird."),
         false},
        {"printing", IPP_STATUS_OK, IPP_JSTATE_PROCESSING, "job-printing", late, false},
        {"printed", IPP_STATUS_OK, IPP_JSTATE_COMPLETED, "job-completed-successfully", late, false},
        {"waits for its document", IPP_STATUS_OK, IPP_JSTATE_HELD, "job-incoming",
         QStringLiteral("Der Drucker \"VskTest\" hat den Druck nicht angenommen: ") + silent, true},
        {"state not to be had", IPP_STATUS_ERROR_NOT_FOUND, IPP_JSTATE_PENDING, "none",
         QStringLiteral("Ob der Drucker \"VskTest\" den Druck angenommen hat, ist nicht bekannt: ") + silent +
             QStringLiteral("\r\nDer Zustand des Druckauftrags 7 konnte nicht erfragt werden: nicht gefunden\r\nDer "
                            "Druckauftrag wurde nicht abgebrochen, da er sein Dokument schon haben kann; ob er "
                            "gedruckt wird, zeigt die Warteschlange des Druckers."),
         false},
    };
    TPdfToSend pdf;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetPrintServerLimits({.WaitMs = kBoundMs, .KeepSilentMs = 3600000});
        QByteArray address;
        TScriptedPrintServer server([&](ipp_op_t aOperation, int) {
            switch (aOperation) {
            case IPP_OP_SEND_DOCUMENT:
                // the whole document came; its answer comes after the bound
                AdvancePrintServerClock(std::chrono::milliseconds(2 * kBoundMs));
                return TAnswer{TAnswer::Nothing};
            case IPP_OP_GET_JOB_ATTRIBUTES:
                return TAnswer{TAnswer::Ipp, c.status, [&c](ipp_t *aResponse) {
                                   if (c.status != IPP_STATUS_OK) return;
                                   ippAddInteger(aResponse, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", c.state);
                                   ippAddString(aResponse, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-state-reasons", nullptr,
                                                c.reason);
                               }};
            default: return QueueServerAnswer(aOperation, address);
            }
        });
        address = server.Address();
        ASSERT_FALSE(address.isEmpty());
        const TCupsClientScope client(address);
        TVsk6QtPrintTarget target;
        UseScriptedQueue(target);

        EXPECT_EQ(SentJobSays(target, pdf), QString(c.says).replace(QStringLiteral("SERVER"), QLatin1String(address)));
        EXPECT_EQ(server.Operations().contains(IPP_OP_CANCEL_JOB), c.cancelled);
        // the next print asks it again
        const qsizetype asked = server.Operations().size();
        EXPECT_EQ(PrintServerAnswer().Problem, QString());
        EXPECT_GT(server.Operations().size(), asked);
    }
}

// A Create-Job answered "ok" without the job's number: the print is refused
// saying so, and a job the server may have made is looked for to be cancelled.
TEST_F(PrintQueueTest, JobTakenWithoutItsNumberIsRefusedSayingSo) {
    QByteArray address;
    TScriptedPrintServer server([&](ipp_op_t aOperation, int) {
        return aOperation == IPP_OP_CREATE_JOB ? TAnswer{TAnswer::Ipp} : QueueServerAnswer(aOperation, address);
    });
    address = server.Address();
    ASSERT_FALSE(address.isEmpty());
    const TCupsClientScope client(address);
    TVsk6QtPrintTarget target;
    UseScriptedQueue(target);
    TPdfToSend pdf;
    EXPECT_EQ(SentJobSays(target, pdf),
              QStringLiteral("Der Drucker \"VskTest\" hat den Druck nicht angenommen: Der Druckserver \"%1\" bestätigte "
                             "den Druckauftrag, ohne seine Nummer zu nennen")
                  .arg(QLatin1String(address)));
    EXPECT_TRUE(server.Operations().contains(IPP_OP_GET_JOBS));
    EXPECT_FALSE(server.Operations().contains(IPP_OP_SEND_DOCUMENT));
}

// An answer longer than what is read of one, an IPP answer or a PPD, ends
// its request once the bound is passed, naming the server and the bound.
TEST_F(PrintQueueTest, AnswerLongerThanTheBoundEndsItsRequest) {
    // text values of the largest length IPP has, one more than fit in the bound
    const QByteArray value(32767, 'x');
    const struct {
        const char *name;
        bool file;
        QString what;
    } cases[] = {
        {"IPP answer", false, QStringLiteral("gab eine zu lange Antwort (mehr als 2 MB)")},
        {"PPD", true, QStringLiteral("gab eine zu lange Antwort (mehr als 16 MB)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray address;
        TScriptedPrintServer server([&](ipp_op_t aOperation, int) {
            if (!c.file && aOperation == IPP_OP_CUPS_GET_DEFAULT)
                return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [&value](ipp_t *aResponse) {
                                   for (qint64 i = 0; i <= kMaxPrintServerAnswerBytes / value.size(); ++i)
                                       ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr,
                                                    value.constData());
                               }};
            if (c.file && aOperation == IPP_OP_CUPS_INVALID)
                return TAnswer::OfFile(QByteArray(kMaxPrintServerFileBytes + 1, '*'));
            return QueueServerAnswer(aOperation, address);
        });
        address = server.Address();
        ASSERT_FALSE(address.isEmpty());
        const TCupsClientScope client(address);
        EXPECT_EQ(PrintServerAnswer().Problem,
                  QStringLiteral("Der Druckserver \"%1\" ").arg(QLatin1String(address)) + c.what);
    }
}

// ---- a large office's server, and what a server says of itself

namespace {
// Adds a printer's attributes to an answer, as a server lists its queues:
// its name, its URI on aServer, its state, and a description that fills it
// up to about aBytes.
void AddPrinter(ipp_t *aResponse, const QByteArray &aName, const QByteArray &aServer, int aBytes) {
    ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, aName.constData());
    ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                 ("ipp://" + aServer + "/printers/" + aName).constData());
    ippAddInteger(aResponse, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    const QByteArray info(std::max(1, aBytes - 150), 'x');
    ippAddString(aResponse, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, info.constData());
}
} // namespace

// A print server of 5,000 queues, each as large as an office's are (about
// 1.15 kB as the program asks them, 5.7 MB in all): the print dialog's
// question lists them all, Qt's printer support gets every one from the
// stand-in, and "Druck" prints on the default queue.
TEST_F(PrintQueueTest, ServerOfFiveThousandQueuesListsThemAndPrintsOnItsDefault) {
    constexpr int kQueues = 5000;
    // (how long reading them takes is not what is shown here)
    SetPrintServerLimits({.WaitMs = 60000});
    QByteArray address;
    TScriptedPrintServer server([&](ipp_op_t aOperation, int) {
        if (aOperation != IPP_OP_CUPS_GET_PRINTERS) return QueueServerAnswer(aOperation, address);
        return TAnswer{TAnswer::Ipp, IPP_STATUS_OK, [&address](ipp_t *aResponse) {
                           for (int i = 0; i < kQueues; ++i) {
                               if (i > 0) ippAddSeparator(aResponse);
                               AddPrinter(aResponse, i == 0 ? QByteArray(kScriptedQueue) : "Vsk" + QByteArray::number(i),
                                          address, 1150);
                           }
                       }};
    });
    address = server.Address();
    ASSERT_FALSE(address.isEmpty());
    const TCupsClientScope client(address);

    EXPECT_EQ(PrintServerAnswer().Problem, QString());
    {
        const TVsk6QtAsksStandIn standIn;
        EXPECT_EQ(QPrinterInfo::availablePrinterNames().size(), kQueues);
    }
    TVsk6QtPrintTarget target;
    TVsk6PrintEngine programEngine(target, *output);
    programEngine.SetWindow(&window);
    programEngine.SbDruckClick({}, AddPage(QStringLiteral("Seite 1")), nullptr, nullptr);
    EXPECT_TRUE(notifier.Messages().isEmpty()) << notifier.Messages().value(0).Text.toStdString();
    EXPECT_EQ(target.Printer().printerName(), QLatin1String(kScriptedQueue));
    EXPECT_TRUE(server.Operations().contains(IPP_OP_SEND_DOCUMENT));
}

// What is read of an answer grows with the printers it lists, and ends all
// the same (the limits scaled down: 16 KB, 512 bytes for each printer, 100
// printers at most): 100 printers of 400 bytes (40 KB) are listed; a list of
// more printers ends its question, as does one whose printers are larger
// than what they add, and one whose printers never end (the answer says it is
// longer than it is), without waiting for more.
TEST_F(PrintQueueTest, WhatIsReadOfAListGrowsWithItsPrintersAndEnds) {
    const struct {
        const char *name;
        int printers, bytes;
        bool ends;
        QString beyond;
    } cases[] = {
        {"100 printers of 400 bytes", 100, 400, true, QString()},
        {"101 printers", 101, 200, true, QStringLiteral("100 Drucker")},
        {"3 printers of 8 KB", 3, 8192, true, QStringLiteral("17 KB")},
        {"printers without end", 1000, 200, false, QStringLiteral("100 Drucker")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetPrintServerLimits({.WaitMs = 2000, .KeepSilentMs = 0, .AnswerBytes = 16 << 10, .BytesPerPrinter = 512,
                              .MostPrinters = 100});
        QByteArray address;
        TScriptedPrintServer server([&](ipp_op_t aOperation, int) {
            if (aOperation != IPP_OP_CUPS_GET_PRINTERS) return QueueServerAnswer(aOperation, address);
            const TAnswer list{TAnswer::Ipp, IPP_STATUS_OK, [&](ipp_t *aResponse) {
                                   for (int i = 0; i < c.printers; ++i) {
                                       if (i > 0) ippAddSeparator(aResponse);
                                       AddPrinter(aResponse,
                                                  i == 0 ? QByteArray(kScriptedQueue) : "Vsk" + QByteArray::number(i),
                                                  address, c.bytes);
                                   }
                               }};
            return c.ends ? list : list.Unended();
        });
        address = server.Address();
        ASSERT_FALSE(address.isEmpty());
        const TCupsClientScope client(address);
        const QString problem = PrintServerAnswer().Problem;
        EXPECT_EQ(problem, c.beyond.isEmpty()
                               ? QString()
                               : QStringLiteral("Der Druckserver \"%1\" gab eine zu lange Antwort (mehr als %2)")
                                     .arg(QLatin1String(address), c.beyond))
            << problem.toStdString();
    }
}

// A print server reached at 127.0.0.1 names its printers by the name it
// gives itself ("localhost"): its printer's PPD is read all the same, and
// Qt's printer support reads it from the stand-in (the paper it names).
TEST_F(PrintQueueTest, PrinterTheServerNamesByItsOwnNameHasItsPpdRead) {
    const QByteArray ppd = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                           "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"VSK.PPD\"\n"
                           "*Manufacturer: \"Vsk\"\n*Product: \"(Vsk)\"\n*ModelName: \"Vsk\"\n*NickName: \"Vsk\"\n"
                           "*PSVersion: \"(3010.000) 0\"\n"
                           "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A5\n"
                           "*PageSize A5/A5: \"<</PageSize[420 595]>>setpagedevice\"\n*CloseUI: *PageSize\n"
                           "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: A5\n"
                           "*PageRegion A5/A5: \"<</PageSize[420 595]>>setpagedevice\"\n*CloseUI: *PageRegion\n"
                           "*DefaultImageableArea: A5\n*ImageableArea A5/A5: \"0 0 420 595\"\n"
                           "*DefaultPaperDimension: A5\n*PaperDimension A5/A5: \"420 595\"\n";
    QByteArray address;
    TScriptedPrintServer server([&](ipp_op_t aOperation, int) {
        if (aOperation == IPP_OP_CUPS_INVALID) return TAnswer::OfFile(ppd);
        return QueueServerAnswer(aOperation, "localhost" + address.mid(address.indexOf(':')));
    });
    address = server.Address();
    ASSERT_TRUE(address.startsWith("127.0.0.1:"));
    const TCupsClientScope client(address);
    EXPECT_EQ(PrintServerAnswer().Problem, QString());
    EXPECT_TRUE(server.Resources().contains("/printers/VskTest.ppd")) << server.Resources().join(' ').toStdString();
    const TVsk6QtAsksStandIn standIn;
    EXPECT_EQ(QPrinterInfo::printerInfo(QLatin1String(kScriptedQueue)).defaultPageSize().id(), QPageSize::A5);
}

// What a print server says is shown in its words where it speaks German, in
// the program's own where it does not: a cupsd without its German texts
// answers in English under the German language asked all the same. A queue
// that takes no jobs, and one stopped with a reason.
TEST_F(PrintQueueTest, ServersWordsAreShownOnlyWhereItSpeaksGerman) {
    if (TTestCupsServer::Daemon().isEmpty()) GTEST_SKIP() << "cupsd is not installed (the package cups)";
    const QString stopped = QStringLiteral("Der Drucker \"VskTest\" ist angehalten: der Druckauftrag wartet in "
                                           "seiner Warteschlange, bis der Drucker wieder freigegeben wird.");
    const struct {
        const char *name;
        bool german;
        bool rejects;
        QString said;
    } cases[] = {
        {"German, takes no jobs", true, true,
         QStringLiteral("Der Drucker \"VskTest\" hat den Druck nicht angenommen: Ziel „VskTest“ akzeptiert keine "
                        "Druckaufträge.")},
        {"English, takes no jobs", false, true,
         QStringLiteral("Der Drucker \"VskTest\" hat den Druck nicht angenommen: nimmt keine Druckaufträge an")},
        {"German, stopped", true, false, stopped + QStringLiteral("\r\nMeldung des Druckers: Papierstau in Fach 2")},
        {"English, stopped", false, false, stopped},
    };
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTestCupsServer server(c.german);
        ASSERT_TRUE(server.Error().isEmpty()) << server.Error().toStdString();
        ASSERT_EQ(server.AddQueue(kScriptedQueue), QString());
        ASSERT_EQ(c.rejects ? server.Reject(kScriptedQueue)
                            : server.Pause(kScriptedQueue, c.german ? "Papierstau in Fach 2" : "Paper jam in tray 2"),
                  QString());
        TVsk6QtPrintTarget target;
        target.Printer().setPrinterName(QLatin1String(kScriptedQueue));
        TVsk6PrintEngine programEngine(target, *output);
        programEngine.SetWindow(&window);
        notifier.Clear();
        programEngine.SbDruckClick({}, page, nullptr, nullptr);
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages()[0].Text, c.said);
    }
}

// A server whose refusal is shown is asked whether it speaks German on a
// connection of its own: that question left unanswered names nothing silent,
// and the next print asks the server again (it answers then).
TEST_F(PrintQueueTest, TheQuestionOfItsLanguageKeepsNoServerSilent) {
    SetPrintServerLimits({.WaitMs = 1000, .KeepSilentMs = 3600000});
    QByteArray address;
    TScriptedPrintServer server([&](ipp_op_t aOperation, int aRequest) {
        // the print's first question refused in the server's words, the question of its language not answered
        if (aRequest == 0)
            return TAnswer{TAnswer::Ipp, IPP_STATUS_ERROR_INTERNAL, [](ipp_t *aResponse) {
                               ippAddString(aResponse, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr,
                                            "Der Dienst ruht");
                           }};
        if (aRequest == 1) return TAnswer{TAnswer::Nothing};
        return QueueServerAnswer(aOperation, address);
    });
    address = server.Address();
    ASSERT_FALSE(address.isEmpty());
    const TCupsClientScope client(address);
    EXPECT_TRUE(PrintServerAnswer().Problem.contains(QStringLiteral("Der Dienst ruht")));
    ASSERT_EQ(server.Operations().size(), 2);
    EXPECT_EQ(PrintServerAnswer().Problem, QString());
    EXPECT_GT(server.Operations().size(), 2);
}
