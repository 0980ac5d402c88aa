// Output of the example document from the main window: the marked pages of
// the page list printed with cut marks (sheets and marks read back from the
// printer's PDF with Poppler), "PDF-Erzeugen" writes the open page as a PDF
// (read back with Poppler), "Drucken" afterwards goes to the printer and
// leaves the PDF alone; a page moved in the page list stays marked for
// print; without a printer queue (a print server that does not answer) the
// print dialog prints into a file that "Drucken" then leaves alone, and one
// that stays silent is named without a dialog; "XFDF - Inhaltsverknüpfung"
// writes the control data of the pages' price items byte for byte; the
// page list's print progress ends before what the queue says of the job;
// with the window's own print target, a print server that asks for a login
// has the user asked in the login dialog for each print, and again after a
// login it refused; and, with the program's own print target on an A4 queue
// of a CUPS server of the test's own, a page larger than the paper is asked
// about at every print.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/pages/pagewindow.h"
#include "app/print/cupsserver.h"    // the print server of nobody's, and a silent one
#include "app/print/printengine.h"
#include "app/print/printtarget.h"
#include "app/print/printtestutil.h" // the PDF printer and the PDF reading
#include "designer/pricesettings.h"
#include "Pmx/pdfitem.h"
#include "foundation/widgets/inputdlg.h"
#include "support/modalanswerer.h"
#include "support/pdfbytes.h"

#include <QAction>
#include <QImage>
#include <QItemSelectionModel>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

class PrintJourney : public JourneyTest {
protected:
    PrintJourney() : printer(Path(QStringLiteral("drucker.pdf"))) { printTarget = &printer; }
    void SetUp() override {
        JourneyTest::SetUp();
        Start();
        Choose(Action("MiLaden"), CopyExample(VskExamples::kDocumentFile));
    }
    TVsk6DesiSeite &Seite(int aIndex) const { return *context->Root().Seitenliste()->DesiSeiteFromIndex(aIndex); }
    TPmxDIVSKData *Price(int aSeite, const char *aName) const {
        return dynamic_cast<TPmxDIVSKData *>(Seite(aSeite).DrawItemByName(QLatin1String(aName)));
    }
    // "Inhalt", then the rows marked as a user selects them.
    void MarkRows(std::initializer_list<int> aRows) const {
        Click("SbInhalt");
        auto *list = NamedChild<QTableView>(*window, QStringLiteral("ListInhalt"));
        list->clearSelection();
        for (const int row : aRows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The printer stands for a printer's queue of A4 paper.
    void PrintOnA4Queue() {
        printer.queue = true;
        printer.printer->setOutputFileName(QString());
        printer.printer->setPageSize(QPageSize(QPageSize::A4));
    }

    // From now on every message is answered aAnswer, and the progress
    // recorded until the last one was shown kept (progressAtMessage).
    void KeepProgressAtMessages(int aAnswer) {
        progress.Events.clear();
        notifier.OnShow = [this, aAnswer](const TjxMessage &) {
            progressAtMessage = progress.Events;
            return aAnswer;
        };
    }

    TTestPrintOutput printer;
    QStringList progressAtMessage;
};

// Whether the rendered page has a dark pixel within 3 pixels of the point (cm).
bool DarkNear(const QImage &aImage, double aDpi, QPointF aCm) {
    const int cx = qRound(aCm.x() / 2.54 * aDpi), cy = qRound(aCm.y() / 2.54 * aDpi);
    for (int y = cy - 3; y <= cy + 3; ++y)
        for (int x = cx - 3; x <= cx + 3; ++x)
            if (aImage.valid(x, y) && qGray(aImage.pixel(x, y)) < 128) return true;
    return false;
}

} // namespace

TEST_F(PrintJourney, MarkedPagesWithCutMarksTwoCopiesEach) {
    Tvsk6DesiDruckeinstellungen &druck = *context->Root().Druckeinstellungen();
    druck.SetAbstandSchnittmarkeZumBeschnitt(2, 0.3);
    druck.SetLaengeSchnittmarke(2, 0.5);
    druck.SetDurchmesserAnlegekreuz(2, 0.5);
    druck.SetAbstandAnlegekreuz(2, 1.0);
    printer.copies = 2;

    window->findChild<QToolButton *>(QStringLiteral("SbInhalt"))->click();
    auto *list = window->findChild<QTableView *>(QStringLiteral("ListInhalt"));
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->selectionModel()->select(list->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(Seite(0).Markiert() && Seite(1).Markiert());
    Action("MiDruckMitSchnittmarken2")->trigger();
    EXPECT_EQ(Messages(), QStringList());

    const QString pdf = Path(QStringLiteral("drucker.pdf"));
    const QStringList sheets = PageTexts(pdf);
    ASSERT_EQ(sheets.size(), 4);
    for (int i : {0, 1}) EXPECT_TRUE(sheets[i].contains(QStringLiteral("12.50"))) << i;
    for (int i : {2, 3}) EXPECT_TRUE(sheets[i].contains(QStringLiteral("Mit Entspiegelung"))) << i;


    // The page sits in the sheet's middle, a margin wide enough for the
    // register crosses: 1.0 cm out plus half their diameter.
    const std::unique_ptr<Poppler::Document> document = LoadPdf(pdf);
    const std::unique_ptr<Poppler::Page> sheet(document->page(0));
    for (int i : {1, 2, 3}) EXPECT_EQ(std::unique_ptr<Poppler::Page>(document->page(i))->pageSizeF(), sheet->pageSizeF()) << i;
    const QSizeF sheetCm = PageSizeCm(*document, 0);
    const double pageW = Seite(0).DrawDrawWidth(), pageH = Seite(0).DrawDrawHeight();
    const double margin = (sheetCm.width() - pageW) / 2;
    EXPECT_NEAR(margin, 1.25, 0.02);
    EXPECT_NEAR((sheetCm.height() - pageH) / 2, margin, 0.02);
    const double dpi = 150;
    const QImage image = sheet->renderToImage(dpi, dpi);
    const double left = margin, top = margin, right = margin + pageW, bottom = margin + pageH;
    // Crop marks: 0.5 cm long along the trim lines, 0.3 cm away from the corners.
    for (const QPointF corner : {QPointF(left, top), QPointF(right, top), QPointF(left, bottom), QPointF(right, bottom)}) {
        const double outX = corner.x() == left ? -1 : 1, outY = corner.y() == top ? -1 : 1;
        EXPECT_TRUE(DarkNear(image, dpi, corner + QPointF(outX * 0.55, 0))) << corner.x() << "," << corner.y();
        EXPECT_TRUE(DarkNear(image, dpi, corner + QPointF(0, outY * 0.55))) << corner.x() << "," << corner.y();
        EXPECT_FALSE(DarkNear(image, dpi, corner + QPointF(outX * 0.15, outY * 0.15))) << corner.x() << "," << corner.y();
    }
    // Register crosses 1.0 cm outside the middle of each side.
    for (const QPointF cross : {QPointF(left + pageW / 2, top - 1.0), QPointF(left + pageW / 2, bottom + 1.0),
                                QPointF(left - 1.0, top + pageH / 2), QPointF(right + 1.0, top + pageH / 2)})
        EXPECT_TRUE(DarkNear(image, dpi, cross)) << cross.x() << "," << cross.y();
}

// A page clicked in the page list and moved up with "o" stays the marked,
// selected page, once more at the top too; "Drucken" then prints it alone.
TEST_F(PrintJourney, PageMovedInThePageListStaysMarkedAndIsPrinted) {
    Click("SbInhalt");
    auto *list = NamedChild<QTableView>(*window, QStringLiteral("ListInhalt"));
    TVsk6DesiSeite *moved = &Seite(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    ASSERT_TRUE(moved->Markiert());
    for (int press = 1; press <= 2; ++press) {
        NamedChild<QPushButton>(*window, QStringLiteral("BtnUp"))->click();
        EXPECT_EQ(&Seite(0), moved) << press;
        EXPECT_TRUE(moved->Markiert()) << press;
        EXPECT_FALSE(Seite(1).Markiert()) << press;
        EXPECT_EQ(list->currentIndex().row(), 0) << press;
        EXPECT_TRUE(list->selectionModel()->isRowSelected(0, QModelIndex())) << press;
    }
    Click("SbDrucken");
    EXPECT_EQ(Messages(), QStringList());
    const QStringList sheets = PageTexts(Path(QStringLiteral("drucker.pdf")));
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("Mit Entspiegelung"))) << sheets[0].toStdString();
}

TEST_F(PrintJourney, PdfOfTheOpenPageThenQuickPrintToThePrinter) {
    Action("MiPdfErzeugen")->trigger();
    EXPECT_EQ(Messages(), QStringList{QString::fromUtf8("Bitte öffnen Sie eine Seite")});
    notifier.Clear();

    OpenPage(0);
    const QString pdf = Path(QStringLiteral("seite1.pdf"));
    Choose(Action("MiPdfErzeugen"), pdf);
    EXPECT_EQ(Messages(), QStringList());
    const QStringList pages = PageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char *shown : {"Musterglas Preisliste", "Einstärken 1.5", "12.50", "15.00", "20.50", "Alle Preise in EUR"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(shown))) << shown << " not in " << pages[0].toStdString();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("drucker.pdf"))));

    const QByteArray written = FileBytes(pdf);
    window->findChild<QToolButton *>(QStringLiteral("SbDrucken"))->click();
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(FileBytes(pdf), written);
    const QStringList printed = PageTexts(Path(QStringLiteral("drucker.pdf")));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("12.50"))) << printed[0].toStdString();
}

// Without a printer queue: "Drucken" says that the print server does not
// answer; "Druck ohne Schnittmarken" says so too, and its print dialog's
// print into a PDF file works; "Drucken" then neither prints nor writes into
// that file.
TEST_F(PrintJourney, WithoutPrinterTheDialogPrintsIntoAFileThatDruckenLeavesAlone) {
    // whatever this machine has, the server asked is nobody's
    const QString server = Path(QStringLiteral("cups.sock"));
    const TCupsClientScope client(QFile::encodeName(server));
    printer.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer.dialogAsksServer = true;
    ASSERT_NE(printer.printer->outputFormat(), QPrinter::NativeFormat);
    OpenPage(0);
    Click("SbDrucken");
    ASSERT_EQ(Messages().size(), 1);
    const QString noPrinter = Messages()[0];
    EXPECT_TRUE(noPrinter.startsWith(QStringLiteral("Der Druck konnte nicht gestartet werden:\r\nDer Druckserver \"") +
                                     server + QStringLiteral("\" antwortet nicht: ")))
        << noPrinter.toStdString();
    notifier.Clear();

    const QString pdf = Path(QStringLiteral("dialog.pdf"));
    printer.dialogFile = pdf;
    Action("MiDruckOhneSchnittmarken")->trigger();
    EXPECT_EQ(Messages(), QStringList{noPrinter.section(QStringLiteral("\r\n"), 1)});
    notifier.Clear();
    const QStringList pages = PageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("12.50"))) << pages[0].toStdString();

    const QByteArray written = FileBytes(pdf);
    Click("SbDrucken");
    EXPECT_EQ(Messages(), QStringList{noPrinter});
    EXPECT_EQ(FileBytes(pdf), written);
    EXPECT_EQ(printer.dialogs, 1);
}

// A print server that takes the connection and stays silent: "Drucken" and
// "Druck ohne Schnittmarken" name it after the bound, without a dialog.
TEST_F(PrintJourney, SilentPrintServerIsNamedByDruckenAndTheDialogsEntry) {
    // a printer of no queue, made while the server asked is nobody's
    {
        const TCupsClientScope nobody(QFile::encodeName(Path(QStringLiteral("cups.sock"))));
        printer.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    printer.dialogAsksServer = true;
    TSilentPrintServer silent;
    ASSERT_FALSE(silent.Address().isEmpty());
    const TCupsClientScope client(silent.Address());
    SetPrintServerLimits({.WaitMs = 1000, .KeepSilentMs = 0});
    const QString refusal = QStringLiteral("Der Druck konnte nicht gestartet werden:\r\nDer Druckserver \"") +
                            QString::fromLatin1(silent.Address()) +
                            QStringLiteral("\" antwortet nicht: Zeitüberschreitung nach 1 s");
    OpenPage(0);
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog);
        notifier.Clear();
        dialog ? Action("MiDruckOhneSchnittmarken")->trigger() : Click("SbDrucken");
        EXPECT_EQ(Messages(), QStringList{refusal});
    }
    EXPECT_EQ(printer.dialogs, 0);
    EXPECT_EQ(silent.Connections(), 2);
}

TEST_F(PrintJourney, ControlDataOfThePriceItemsByteForByte) {
    // K1: lens ABC, diameter 65, sph group 03, surcharges X and Y.
    TPmxDIVSKData *k1 = Price(0, "PreisSph03");
    k1->SetSteuercode(QStringLiteral("K1"));
    k1->SetZuschlagCode(1, QStringLiteral("X"));
    k1->SetZuschlagCode(2, QStringLiteral("Y"));
    // K2: no lens, surcharges X and Y on plastic lenses of either focal kind.
    TPmxDIVSKData *k2 = Price(1, "PreisSph00Y");
    k2->SetSteuercode(QStringLiteral("K2"));
    k2->SetGlascode(QString());
    k2->SetZuschlagCode(1, QStringLiteral("X"));
    k2->SetZuschlagCode(2, QStringLiteral("Y"));
    k2->SetZuschlagmaterial(emKunststoff);
    k2->SetZuschlagEinMehrstaerken(bemEgal);
    // The same code once more: written once.
    TPmxDIVSKData *again = Price(0, "PreisSph00X");
    again->SetSteuercode(QStringLiteral("K1"));
    again->SetGlascode(QStringLiteral("ABC"));
    again->SetPreisgruppeSph(QStringLiteral("03"));
    again->SetZuschlagCode(2, QStringLiteral("Y"));

    const QString file = Path(QStringLiteral("steuer.txt"));
    Choose(Action("MiXfdfInhaltsverknuepfung"), file);
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(FileBytes(file), QByteArray("K1=YK1.LABC.D65.S3.C0.OX.OY\r\nK2=YK2.OX.T1.M2+OY.T1.M2\r\n"));

    // A surcharge without a lens needs a material: a message before any file is asked for.
    k2->SetZuschlagmaterial(emegal);
    const qsizetype asked = chooser.Asked.size();
    Action("MiXfdfInhaltsverknuepfung")->trigger();
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(chooser.Asked.size(), asked);

    // Without any control code: said so, and the earlier export stays.
    for (TPmxDIVSKData *item : {k1, k2, again}) item->SetSteuercode(QString());
    notifier.Clear();
    Action("MiXfdfInhaltsverknuepfung")->trigger();
    EXPECT_EQ(Messages(), Strs({"Es gibt keine Steuerdaten: kein VSK-Element auf den Seiten hat einen Steuercode. "
                                "Es wurde keine Datei geschrieben."}));
    EXPECT_EQ(chooser.Asked.size(), asked);
    EXPECT_EQ(FileBytes(file), QByteArray("K1=YK1.LABC.D65.S3.C0.OX.OY\r\nK2=YK2.OX.T1.M2+OY.T1.M2\r\n"));
}

// The example's pages are A4: "Druck" prints the open page on a printer's A4
// paper at once, and the page list both pages, without a question.
TEST_F(PrintJourney, ExamplePagesPrintOnA4WithoutAQuestion) {
    PrintOnA4Queue();
    ASSERT_NE(OpenPage(0), nullptr);
    Click("SbDrucken");
    MarkRows({0, 1});
    Click("SbDrucken");
    EXPECT_EQ(Messages(), QStringList());
    ASSERT_EQ(printer.queued.size(), 2);
    for (int job : {0, 1}) {
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(printer.queued[job]);
        ASSERT_TRUE(document) << job;
        ASSERT_EQ(document->numPages(), job + 1);
        for (int sheet = 0; sheet < document->numPages(); ++sheet) {
            const QSizeF size = document->page(sheet)->pageSizeF();
            EXPECT_NEAR(size.width(), 595, 1) << job << " " << sheet;
            EXPECT_NEAR(size.height(), 842, 1) << job << " " << sheet;
        }
        EXPECT_TRUE(document->page(0)->text(QRectF()).contains(QStringLiteral("Alle Preise in EUR"))) << job;
    }
}

// "GV" pressed on a page and "SV" on another, their windows closed: the page
// list prints them with "XX" in place of the prices and page variables, as
// the switches ask, but names them first, before the print dialog; "Nein"
// prints nothing.
TEST_F(PrintJourney, PagesPrintedWithXXFromThePageListAreNamedFirst) {
    ASSERT_NE(OpenPage(0), nullptr);
    Click("SbGV");
    window->MdiArea()->closeActiveSubWindow();
    ASSERT_NE(OpenPage(1), nullptr);
    Click("SbSV");
    window->MdiArea()->closeActiveSubWindow();
    ASSERT_TRUE(Seite(0).VSKTextMitXXFuellen());
    ASSERT_TRUE(Seite(1).SeitenVariablen().TextDataMitXXAnzeigen());
    MarkRows({0, 1});
    const QString question = QString::fromUtf8(
        "Folgende Seiten werden mit \"XX\" an Stelle der Preise (\"GV\") oder der Seitenvariablen (\"SV\") gedruckt, "
        "weil der Schalter der Seite eingeschaltet ist:\r\n001 - 1 Einstärken: GV\r\n001 - 2 Veredelungen: SV\r\n\r\n"
        "Ausschalten: die Seite öffnen und \"GV\" oder \"SV\" drücken.\r\n\r\nTrotzdem drucken?");
    const QString pdf = Path(QStringLiteral("drucker.pdf"));

    notifier.QueueAnswer(mrNo);
    Action("MiDruckOhneSchnittmarken")->trigger();
    EXPECT_EQ(Messages(), QStringList{question});
    EXPECT_EQ(printer.dialogs, 0);
    EXPECT_FALSE(QFile::exists(pdf));

    notifier.Clear();
    notifier.QueueAnswer(mrYes);
    Click("SbDrucken");
    EXPECT_EQ(Messages(), QStringList{question});
    const QStringList sheets = PageTexts(pdf);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("XX"))) << sheets[0].toStdString();
    EXPECT_FALSE(sheets[0].contains(QStringLiteral("12.50"))) << sheets[0].toStdString();
    EXPECT_TRUE(sheets[1].contains(QStringLiteral("17.00"))) << sheets[1].toStdString();

    // only the marked pages count: the other one alone prints without a question
    notifier.Clear();
    Seite(1).SeitenVariablen().SetTextDataMitXXAnzeigen(false);
    MarkRows({1});
    ASSERT_FALSE(Seite(0).Markiert());
    Click("SbDrucken");
    EXPECT_EQ(Messages(), QStringList());
}

// Printing marked pages from the page list, two copies each: the progress
// says each marked page is prepared (counting the marked pages, not the
// list) up to the last, and is gone while the question about the sheets the
// paper cannot hold is asked; then the PDF pictures, counted as the PDF items
// the user placed however many sheets show them (one in the template, one in
// an object group shown on both pages) and whatever the worker does for
// them; that the pages are printed only once the question is answered.
TEST_F(PrintJourney, PageListPrintProgressCountsWhatTheUserPlaced) {
    TVsk6DesignerBaseObject &doc = context->Root();
    // a page of its own size, larger than A4, showing the group; "Veredelungen" not printed
    TVsk6DesiSeite *gross = doc.Seitenliste()->InsertNewPage(QStringLiteral("Gross"));
    gross->SetDrawDrawWidth(40);
    auto group = std::make_unique<TPmxDIObjektGruppe>();
    group->SetObjektgruppeId(doc.PmxObjektGruppeListe()->ContObjectByIndex(0)->ContainerId());
    gross->AddDrawItemX(std::move(group), QStringLiteral("Kopf"));
    const QByteArray bytes = pdf_bytes::ManyPagesPdf(3, 8);
    const auto addPdf = [&](TPmxContainer &aContainer, const QString &aName, int aPage, double aLeft) {
        auto item = std::make_unique<TPmxDIPdf>();
        item->Left().SetSimpleValue(aLeft);
        item->Top().SetSimpleValue(10);
        item->Width().SetSimpleValue(3);
        item->Height().SetSimpleValue(3);
        item->SetPage(aPage);
        item->OwnPdfDocument().LoadFromBytes(bytes);
        aContainer.AddDrawItemX(std::move(item), aName);
    };
    addPdf(Seite(0), QStringLiteral("Blatt1"), 1, 2);
    addPdf(*doc.SeitenVorlagenListe()->ContObjectByIndex(0), QStringLiteral("Blatt2"), 2, 6);
    addPdf(*doc.PmxObjektGruppeListe()->ContObjectByIndex(0), QStringLiteral("Blatt3"), 3, 14);
    PrintOnA4Queue();
    printer.copies = 2;
    MarkRows({0, 2});

    KeepProgressAtMessages(mrYes);
    Action("MiDruckOhneSchnittmarken")->trigger();
    const QStringList eventsAsked = progressAtMessage;
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Folgende Seiten passen auch gedreht nicht")))
        << Messages()[0].toStdString();
    ASSERT_EQ(printer.queued.size(), 1);
    EXPECT_EQ(eventsAsked, Strs({"show Seite 1 von 2 wird vorbereitet|Drucken",
                                 "show Seite 2 von 2 wird vorbereitet|Drucken", "hide"}));

    // after the answer: the PDF items, then the print
    const QStringList after = progress.Events.mid(eventsAsked.size());
    ASSERT_GE(after.size(), 4) << after.join(u'\n').toStdString();
    const QString prepared = QStringLiteral("show PDF-Bilder werden vorbereitet: %1 von 3|Ausgabe");
    int last = -1;
    qsizetype i = 0;
    for (; i < after.size() && after[i].startsWith(QStringLiteral("show PDF-Bilder")); ++i) {
        bool counted = false;
        for (int n = last + 1; n <= 3 && !counted; ++n)
            if (after[i] == prepared.arg(n)) {
                counted = true;
                last = n;
            }
        EXPECT_TRUE(counted) << after[i].toStdString();
    }
    EXPECT_EQ(after.first(), prepared.arg(0));
    EXPECT_EQ(last, 3);
    EXPECT_EQ(after.mid(i), Strs({"hide", "show Die Seiten werden gedruckt|Drucken", "hide", "hide"}));
}

// A job the queue keeps (a stopped printer), printed from the page list: what
// the queue says of it comes once the progress is gone, not while it still
// says that the pages are printed.
TEST_F(PrintJourney, StoppedQueuesNoteComesAfterThePageListsProgress) {
    PrintOnA4Queue();
    printer.queueNote = QStringLiteral("Der Drucker \"Laser\" ist angehalten: der Druckauftrag wartet in seiner "
                                       "Warteschlange, bis der Drucker wieder freigegeben wird.");
    MarkRows({0, 1});
    KeepProgressAtMessages(mrOk);
    Click("SbDrucken");
    EXPECT_EQ(Messages(), QStringList{printer.queueNote});
    ASSERT_EQ(printer.queued.size(), 1);
    EXPECT_TRUE(progressAtMessage.contains(QStringLiteral("show Die Seiten werden gedruckt|Drucken")))
        << progressAtMessage.join(u'\n').toStdString();
    EXPECT_EQ(progressAtMessage.value(progressAtMessage.size() - 1), QStringLiteral("hide"));
}

namespace {

// The test's own CUPS server with aQueue, its default one; asked with a bound
// that no answer of it reaches on a busy machine (only a hang fails there).
void StartCupsServer(std::optional<TTestCupsServer> &aServer, const char *aQueue) {
    SetPrintServerLimits({.WaitMs = 60000});
    aServer.emplace();
    ASSERT_TRUE(aServer->Error().isEmpty()) << aServer->Error().toStdString();
    ASSERT_EQ(aServer->AddQueue(aQueue), QString());
    ASSERT_EQ(aServer->SetDefault(aQueue), QString());
}

// The main window with its own print target on a queue of the test's CUPS
// server (its default one), behind a proxy that asks for a login for every
// request and takes anna's alone; the login is asked in the program's own
// login dialog.
class PrintLoginJourney : public JourneyTest {
protected:
    static constexpr const char *kQueue = "VskTest";
    PrintLoginJourney() { promptsService = &dialogPrompts; }
    void SetUp() override {
        if (TTestCupsServer::Daemon().isEmpty()) GTEST_SKIP() << "cupsd is not installed (the package cups)";
        JourneyTest::SetUp();
        StartCupsServer(server, kQueue);
        if (HasFatalFailure()) return;
        proxy.emplace(server->Socket(), [](ipp_op_t, int) { return TScriptedProxy::TAction::AskingLogin("anna:geheim"); });
        ASSERT_FALSE(proxy->Address().isEmpty());
        client.emplace(proxy->Address());
        Start();
        Choose(Action("MiLaden"), CopyExample(VskExamples::kDocumentFile));
        ASSERT_NE(OpenPage(0), nullptr);
    }
    void TearDown() override {
        CloseProgram();
        client.reset();
        proxy.reset();
        server.reset();
        JourneyTest::TearDown();
    }

    // The login dialog answered with anna and aPassword, typed as a user
    // does, then Enter; its prompt kept (prompts). With aReturnFirst a Return
    // reaches it before anything is typed (the user's, pressed right after
    // "Druck", as the question shows): typed only where it is still open.
    std::function<void(TFormLoginDlg &)> Login(const QString &aPassword, bool aReturnFirst = false) {
        return [this, aPassword, aReturnFirst](TFormLoginDlg &aDialog) {
            prompts << NamedChild<QLabel>(aDialog, QStringLiteral("LabPrompt"))->text();
            auto *password = NamedChild<QLineEdit>(aDialog, QStringLiteral("EditPassword"));
            if (aReturnFirst) QTest::keyClick(password, Qt::Key_Return);
            if (!aDialog.isVisible()) return;
            auto *user = NamedChild<QLineEdit>(aDialog, QStringLiteral("EditUser"));
            user->clear();
            QTest::keyClicks(user, QStringLiteral("anna"));
            QTest::keyClicks(password, aPassword);
            QTest::keyClick(password, Qt::Key_Return);
        };
    }
    QString Server() const { return QStringLiteral("Der Druckserver \"%1\"").arg(QString::fromLatin1(proxy->Address())); }
    // The logins the server was sent, each once.
    QList<QByteArray> LoginsSent() const {
        QList<QByteArray> sent;
        for (const QByteArray &login : proxy->Logins())
            if (!login.isEmpty() && !sent.contains(login)) sent << login;
        return sent;
    }

    TVsk6QtPrompts dialogPrompts;
    QStringList prompts;
    std::optional<TTestCupsServer> server;
    std::optional<TScriptedProxy> proxy;
    std::optional<TCupsClientScope> client;
};

} // namespace

// "Druck" twice: each print asks for the login and prints with it; the
// server never gets a login the user did not give.
TEST_F(PrintLoginJourney, EachPrintAsksForTheLogin) {
    for (int print = 1; print <= 2; ++print) {
        SCOPED_TRACE(print);
        prompts.clear();
        const TModalAnswerer<TFormLoginDlg> answer(Login(QStringLiteral("geheim")));
        Click("SbDrucken");
        EXPECT_EQ(Messages(), QStringList());
        EXPECT_EQ(prompts, QStringList{Server() + QStringLiteral(" verlangt eine Anmeldung.")});
        EXPECT_EQ(server->Jobs(kQueue).size(), print);
    }
    EXPECT_EQ(LoginsSent(), QList<QByteArray>{"anna:geheim"});
}

// A wrong password, then the right one, in one print: asked again, and printed.
TEST_F(PrintLoginJourney, RefusedLoginIsAskedAgainWithinThePrint) {
    const TModalAnswerer<TFormLoginDlg> answer({Login(QStringLiteral("falsch")), Login(QStringLiteral("geheim"))});
    Click("SbDrucken");
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(prompts, (QStringList{Server() + QStringLiteral(" verlangt eine Anmeldung."),
                                    Server() + QStringLiteral(" hat die Anmeldung als \"anna\" abgelehnt. Bitte "
                                                              "versuchen Sie es noch einmal.")}));
    EXPECT_EQ(server->Jobs(kQueue).size(), 1);
    EXPECT_EQ(LoginsSent(), (QList<QByteArray>{"anna:falsch", "anna:geheim"}));
}

// A Return that reaches the login question before a password is typed gives
// no login, in every print: the question waits for the password, and the
// server never gets the name shown with an empty password.
TEST_F(PrintLoginJourney, AReturnBeforeThePasswordGivesNoLogin) {
    for (int print = 1; print <= 2; ++print) {
        SCOPED_TRACE(print);
        prompts.clear();
        // (a second question only where the Return was taken for a login)
        const TModalAnswerer<TFormLoginDlg> answer(
            {Login(QStringLiteral("geheim"), true), Login(QStringLiteral("geheim"))});
        Click("SbDrucken");
        EXPECT_EQ(Messages(), QStringList());
        EXPECT_EQ(prompts, QStringList{Server() + QStringLiteral(" verlangt eine Anmeldung.")});
        EXPECT_EQ(answer.Answered(), 1);
        EXPECT_EQ(server->Jobs(kQueue).size(), print);
    }
    EXPECT_EQ(LoginsSent(), QList<QByteArray>{"anna:geheim"});
}

// With the program's own print target on an A4 queue of a CUPS server of the
// test's own: a new page (20 x 30 cm) is asked about at every print, also
// right after "PDF-Erzeugen" of it, from the page window and from the page
// list; nothing reaches the queue while the answer is no.
class OwnPrintTargetJourney : public JourneyTest {
protected:
    void SetUp() override {
        if (TTestCupsServer::Daemon().isEmpty()) GTEST_SKIP() << "cupsd is not installed (the package cups)";
        JourneyTest::SetUp();
        StartCupsServer(server, kQueue);
        if (HasFatalFailure()) return;
        Start();
        Choose(Action("MiLaden"), CopyExample(VskExamples::kDocumentFile));
    }
    void TearDown() override {
        CloseProgram();
        server.reset();
        JourneyTest::TearDown();
    }
    static constexpr const char *kQueue = "VskA4";
    std::optional<TTestCupsServer> server;
};

TEST_F(OwnPrintTargetJourney, PageLargerThanThePaperIsAskedAboutAtEveryPrintAlsoAfterPdfErzeugen) {
    TVsk6DesiSeite *gross = context->Root().Seitenliste()->InsertNewPage(QStringLiteral("Gross"));
    ASSERT_EQ(QSizeF(gross->DrawDrawWidth(), gross->DrawDrawHeight()), QSizeF(20, 30));
    const int row = context->Root().Seitenliste()->Count() - 1;
    ASSERT_NE(OpenPage(row), nullptr);
    const auto asked = [&](const char *aStep) {
        ASSERT_EQ(Messages().size(), 1) << aStep;
        EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Folgende Seiten passen auch gedreht nicht auf das Papier A4")))
            << aStep << ": " << Messages()[0].toStdString();
        EXPECT_TRUE(Messages()[0].contains(QStringLiteral("Gross: 20 x 30 cm"))) << aStep;
        notifier.Clear();
    };
    Click("SbDrucken");
    asked("Druck");
    const QString pdf = Path(QStringLiteral("gross.pdf"));
    Choose(Action("MiPdfErzeugen"), pdf);
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(PageTexts(pdf).size(), 1);
    Click("SbDrucken");
    asked("Druck after PDF-Erzeugen");
    Click("SbInhalt");
    auto *list = NamedChild<QTableView>(*window, QStringLiteral("ListInhalt"));
    list->clearSelection();
    list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(gross->Markiert());
    Click("SbDrucken");
    asked("Druck from the page list");
    EXPECT_EQ(server->Jobs(kQueue), QList<int>());
}
