// The main window's print, PDF and control-data commands reach the printing
// engine with the active board's container or the page list.

#include "shellfixture.h"

#include "app/print/printtestutil.h" // the PDF printer and the PDF reading

#include "app/pages/pagelistwindow.h"
#include "app/shell/actions.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/pricesettings.h"
#include "designer/vskdata.h"
#include "Pmx/textitem.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {
// A text on a page of 10 x 5 cm.
void AddText(TVsk6DesiSeite &aSeite, const QString &aText) {
    // The width of 10 matters beyond this helper: the cut-mark test adds its margins to it when it
    // checks the printed sheet.
    aSeite.SetDrawDrawWidth(10);
    aSeite.SetDrawDrawHeight(5);
    auto item = std::make_unique<TPmxDIText>();
    // The move into the page empties the unique pointer, so the raw pointer is taken first to set
    // up the text once the page holds it.
    TPmxDIText *text = item.get();
    aSeite.AddDrawItemX(std::move(item), QStringLiteral("Text"));
    text->SetFontName(QStringLiteral("Arial"));
    text->SetTextHightPT(14);
    text->SetText(aText);
    text->Width().SetSimpleValue(4);
    text->Height().SetSimpleValue(1);
}
} // namespace

// Sends the shell's printing to a PDF in the test's own folder. Each test drives the window's
// buttons and menu entries, then reads that PDF back and looks at the dialog counter and the
// messages collected by the fixture.
class ShellPrintTest : public ShellTest {
protected:
    // The print dialog answers with two copies.
    ShellPrintTest() : target(Path(QStringLiteral("drucker.pdf"))) {
        // The copy count makes the dialog visible in the output: one page gives two PDF pages
        // after the dialog and a single one without it.
        target.copies = 2;
        // The target is a member, so it lives as long as the test that prints to it. It is set
        // here, before a test calls MakeWindow.
        printTarget = &target;
    }
    TTestPrintOutput target;
};

TEST_F(ShellPrintTest, ToolButtonAndMenuEntriesPrintTheActivePage) {
    MakeWindow();
    TTestPageWindow *page = OpenPage(QStringLiteral("Seite 1"));
    AddText(*page->DesiSeite(), QStringLiteral("Gleitsicht"));
    Find<QToolButton>("SbDrucken")->click();
    EXPECT_EQ(target.dialogs, 0);
    EXPECT_EQ(PageTexts(Path(QStringLiteral("drucker.pdf"))), QStringList{QStringLiteral("Gleitsicht")});

    Find<QAction>("MiDruckMitSchnittmarken3")->trigger();
    EXPECT_EQ(target.dialogs, 1);
    // One page in two copies. The count also shows that the second job replaced the first one's
    // file, since appending would give three pages.
    EXPECT_EQ(PageTexts(Path(QStringLiteral("drucker.pdf"))).size(), 2);
    EXPECT_TRUE(MessageTexts().isEmpty());
}

// Each print command prints the active page in its print version, the menu
// entries after the print dialog: the sheet grows by the version's cut marks.
TEST_F(ShellPrintTest, EachPrintCommandHasItsDialogAndVersion) {
    MakeWindow();
    TTestPageWindow *page = OpenPage(QStringLiteral("Seite 1"));
    AddText(*page->DesiSeite(), QStringLiteral("Gleitsicht"));
    Tvsk6DesiDruckeinstellungen &settings = *context->Root().Druckeinstellungen();
    for (int version = 1; version <= 3; ++version) {
        // The gap grows with the version, so the margins are 0.2, 0.3 and 0.4 cm and the sheet
        // size tells which version was printed. The values set to 0 below keep the Anlegekreuz out
        // of that sum.
        settings.SetAbstandSchnittmarkeZumBeschnitt(version, 0.1 * version);
        settings.SetLaengeSchnittmarke(version, 0.1);
        settings.SetAbstandAnlegekreuz(version, 0);
        settings.SetDurchmesserAnlegekreuz(version, 0);
    }
    using A = TVsk6ActionId;
    struct Case {
        const char *sender;
        A id;
        bool dialog;
        int version;
    } cases[] = {{"SbDrucken", A::Print, false, 0},
                 {"MiDruckOhneSchnittmarken", A::PrintPlain, true, 0},
                 {"MiDruckMitSchnittmarken1", A::PrintCutMarks1, true, 1},
                 {"MiDruckMitSchnittmarken2", A::PrintCutMarks2, true, 2},
                 {"MiDruckMitSchnittmarken3", A::PrintCutMarks3, true, 3}};
    const QString pdf = Path(QStringLiteral("drucker.pdf"));
    for (const Case &c : cases) {
        // The mapping from action to mode is checked apart from the click or trigger below, so a
        // failure shows whether the table or the command is wrong.
        const std::optional<TVsk6PrintMode> mode = Vsk6PrintModeOf(c.id);
        ASSERT_TRUE(mode) << c.sender;
        EXPECT_EQ(mode->Dialog, c.dialog) << c.sender;
        EXPECT_EQ(mode->Version, c.version) << c.sender;
        // Without the removal, a command that prints nothing would pass by reading the PDF of the
        // case before.
        QFile::remove(pdf);
        // The counter runs on over all cases, so only its growth within this case counts.
        const int dialogs = target.dialogs;
        // The lookup gives null when no tool button has the name; the sender is then taken as a
        // menu action.
        if (auto *button = window->findChild<QToolButton *>(QLatin1String(c.sender)))
            button->click();
        else
            Find<QAction>(c.sender)->trigger();
        EXPECT_EQ(target.dialogs - dialogs, c.dialog ? 1 : 0) << c.sender;
        const auto document = LoadPdf(pdf);
        ASSERT_TRUE(document) << c.sender;
        // The cut marks reach 0.1 cm per version plus their length of 0.1 cm.
        const double margin = c.version == 0 ? 0 : 0.1 * c.version + 0.1;
        // The margin counts on both sides: version 0 gives 10 cm, version 1 gives 10.4 and version
        // 3 gives 10.8. Neighbouring versions differ by 0.2 cm, so the tolerance of 0.04 cannot
        // hide a wrong one.
        EXPECT_NEAR(PageSizeCm(*document, 0).width(), 10 + 2 * margin, 0.04) << c.sender;
    }
    EXPECT_FALSE(Vsk6PrintModeOf(A::Pdf));
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(ShellPrintTest, PageListPrintsItsMarkedPagesAndSaysWhenNoneIs) {
    MakeWindow();
    for (int i = 1; i <= 3; ++i) {
        TVsk6DesiSeite *seite = context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("S%1").arg(i));
        AddText(*seite, QStringLiteral("Seite %1").arg(i));
    }
    TFormSeitenListe *list = TFormSeitenListe::Execute(*context);
    ASSERT_TRUE(list);
    // The print commands follow the active window, so the list has to be in front for its marks to
    // decide what is printed.
    window->MdiArea()->setActiveSubWindow(list->SubWindow());
    // Nothing marked: said before any dialog, nothing printed.
    Find<QToolButton>("SbDrucken")->click();
    Find<QAction>("MiDruckMitSchnittmarken1")->trigger();
    const QString noneMarked = QStringLiteral("Es ist keine Seite zum Drucken markiert.");
    // One message for the button and one for the menu entry.
    EXPECT_EQ(MessageTexts(), (QStringList{noneMarked, noneMarked}));
    EXPECT_EQ(target.dialogs, 0);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("drucker.pdf"))));
    // The list window's rebuild clears the marks: marked after it.
    for (int i = 0; i < 3; ++i) context->Root().Seitenliste()->DesiSeiteFromIndex(i)->SetMarkiert(i != 1);
    Find<QAction>("MiDruckOhneSchnittmarken")->trigger();
    // Pages 1 and 3 are marked, and the dialog's two copies come page by page: 1, 1, 3, 3 and not
    // 1, 3, 1, 3.
    EXPECT_EQ(PageTexts(Path(QStringLiteral("drucker.pdf"))),
              (QStringList{QStringLiteral("Seite 1"), QStringLiteral("Seite 1"), QStringLiteral("Seite 3"),
                           QStringLiteral("Seite 3")}));
}

TEST_F(ShellPrintTest, PdfAndControlDataGoThroughTheFileChooser) {
    MakeWindow();
    // No page is open yet, so the command stops with a message before it asks for a file; the
    // count of two chooser calls further down confirms that.
    Find<QAction>("MiPdfErzeugen")->trigger();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Bitte öffnen Sie eine Seite")});

    TTestPageWindow *page = OpenPage(QStringLiteral("Seite 1"));
    AddText(*page->DesiSeite(), QStringLiteral("Einstärken"));
    // The answers are listed in the order the commands run: first the PDF, then the control data.
    chooser.Answers = {Path(QStringLiteral("seite.pdf")), Path(QStringLiteral("steuer.txt"))};
    Find<QAction>("MiPdfErzeugen")->trigger();
    EXPECT_EQ(PageTexts(Path(QStringLiteral("seite.pdf"))), QStringList{QStringLiteral("Einstärken")});
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("drucker.pdf"))));

    // Added only after the PDF has been read, so the text list above holds the one text item.
    auto price = std::make_unique<TPmxDIVSKData>();
    price->SetSteuercode(QStringLiteral("K1"));
    price->SetGlascode(QStringLiteral("ABC"));
    page->DesiSeite()->AddDrawItemX(std::move(price), QStringLiteral("Preis"));
    Find<QAction>("MiXfdfInhaltsverknuepfung")->trigger();
    // Stops the test here if a call is missing, because the next lines index both entries.
    ASSERT_EQ(chooser.Asked.size(), 2);
    EXPECT_EQ(chooser.Asked[0].Title, QStringLiteral("PDF erzeugen"));
    EXPECT_EQ(chooser.Asked[1].Title, QStringLiteral("Exportdatei"));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("steuer.txt"))));
    // Still only the message from the start: neither export reported anything.
    EXPECT_EQ(MessageTexts().size(), 1);
}

TEST_F(ShellPrintTest, TestButtonWritesTheTestPatternAndSaysWhere) {
    // The temporary folder is the test's own.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Runs on every way out, including the return of a failed ASSERT, so later tests get their
    // environment back. A null value means the variable was not set, and it is then removed
    // instead of being set to empty.
    const auto restore = qScopeGuard([&] {
        if (oldTmp.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", oldTmp);
    });
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    MakeWindow();
    auto *button = Find<QToolButton>("SbTest");
    // A click on a disabled button would do nothing and only show up later as a missing message.
    // No page is open here, so the button must work without one.
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    const QString file = Path(QStringLiteral("VSK-Designer-Testseite.pdf"));
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Die Testseite wurde geschrieben:\r\n") + file});
    EXPECT_EQ(notifier.Messages().first().Title, QStringLiteral("Information"));

    const auto pdf = LoadPdf(file);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->numPages(), 1);
    const QSizeF size = PageSizeCm(*pdf, 0);
    EXPECT_NEAR(size.width(), 21.0, 0.05);
    EXPECT_NEAR(size.height(), 29.7, 0.05);
    // Eight fields of 8 x 5 cm in two columns of four; each field's centre and
    // a point just inside its corners have its colour, the gaps are white.
    const double dpi = 50;
    const QImage image = pdf->page(0)->renderToImage(dpi, dpi);
    // Takes centimetres from the top left corner of the sheet. At 50 dpi one centimetre is about
    // 19.7 pixels, so 2.1 cm falls on pixel 41.
    const auto at = [&](double aX, double aY) { return image.pixelColor((QPointF(aX, aY) * (dpi / 2.54)).toPoint()); };
    struct Field {
        const char *Name;
        QColor Color;
        double Left, Top;
    };
    // Columns start 9 cm apart and rows 6.5 cm apart, which leaves gaps of 1 cm and 1.5 cm between
    // the fields.
    const Field fields[] = {
        {"cyan", QColor(0, 255, 255), 2, 2},        {"magenta", QColor(255, 0, 255), 11, 2},
        {"yellow", QColor(255, 255, 0), 2, 8.5},    {"black", QColor(0, 0, 0), 11, 8.5},
        {"red", QColor(255, 0, 0), 2, 15},          {"green", QColor(0, 255, 0), 11, 15},
        {"blue", QColor(0, 0, 255), 2, 21.5},       {"grey", QColor(128, 128, 128), 11, 21.5},
    };
    for (const Field &f : fields) {
        // Offsets from the field's top left corner. For cyan they give the points (6, 4.5), (2.1,
        // 2.1) and (9.9, 6.9). The 0.1 cm inset is about two pixels, enough to stay off blended
        // edge pixels.
        for (const QPointF p : {QPointF(4, 2.5), QPointF(0.1, 0.1), QPointF(7.9, 4.9)})
            EXPECT_EQ(at(f.Left + p.x(), f.Top + p.y()), f.Color) << f.Name << " " << p.x() << "," << p.y();
        // Just left of the field and just below it, for cyan (1.9, 4.5) and (6, 7.1).
        for (const QPointF p : {QPointF(-0.1, 2.5), QPointF(4, 5.1)})
            EXPECT_EQ(at(f.Left + p.x(), f.Top + p.y()), QColor(Qt::white)) << f.Name << " " << p.x() << "," << p.y();
    }
    // The selected printer is left alone.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("drucker.pdf"))));

    // A folder that cannot take the file: the error, and no message of success.
    qputenv("TMPDIR", QFile::encodeName(Path(QStringLiteral("fehlt"))));
    // The same window is used again, so the folder has to be looked up at each click and not once
    // at start.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(MessageTexts().size(), 2);
    // Only the beginning is compared, which leaves open what follows the path in the message.
    EXPECT_TRUE(MessageTexts().last().startsWith(QStringLiteral("Die PDF-Datei kann nicht geschrieben werden:\r\n") +
                                                 Path(QStringLiteral("fehlt/VSK-Designer-Testseite.pdf"))))
        << MessageTexts().last().toStdString();
}
