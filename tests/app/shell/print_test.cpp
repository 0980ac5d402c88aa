// The main window's print, PDF and control-data commands reach the printing
// engine with the active board's container or the page list.

#include "shellfixture.h"

#include "app/print/printtestutil.h" // the PDF printer and the PDF reading

#include "app/pages/pagelistwindow.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "Pmx/textitem.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QToolButton>

namespace {
// A text on a page of 10 x 5 cm.
void AddText(TVsk6DesiSeite &aSeite, const QString &aText) {
    aSeite.SetDrawDrawWidth(10);
    aSeite.SetDrawDrawHeight(5);
    auto item = std::make_unique<TPmxDIText>();
    TPmxDIText *text = item.get();
    aSeite.AddDrawItemX(std::move(item), QStringLiteral("Text"));
    text->SetFontName(QStringLiteral("Arial"));
    text->SetTextHightPT(14);
    text->SetText(aText);
    text->Width().SetSimpleValue(4);
    text->Height().SetSimpleValue(1);
}
} // namespace

class ShellPrintTest : public ShellTest {
protected:
    // The print dialog answers with two copies.
    ShellPrintTest() : target(Path(QStringLiteral("drucker.pdf"))) {
        target.copies = 2;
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
    EXPECT_EQ(PageTexts(Path(QStringLiteral("drucker.pdf"))).size(), 2);
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(ShellPrintTest, PageListPrintsItsMarkedPages) {
    MakeWindow();
    for (int i = 1; i <= 3; ++i) {
        TVsk6DesiSeite *seite = context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("S%1").arg(i));
        AddText(*seite, QStringLiteral("Seite %1").arg(i));
    }
    TFormSeitenListe *list = TFormSeitenListe::Execute();
    ASSERT_TRUE(list);
    window->MdiArea()->setActiveSubWindow(list->SubWindow());
    // The list window's rebuild clears the marks: marked after it.
    for (int i = 0; i < 3; ++i) context->Root().Seitenliste()->DesiSeiteFromIndex(i)->SetMarkiert(i != 1);
    Find<QAction>("MiDruckOhneSchnittmarken")->trigger();
    EXPECT_EQ(PageTexts(Path(QStringLiteral("drucker.pdf"))),
              (QStringList{QStringLiteral("Seite 1"), QStringLiteral("Seite 1"), QStringLiteral("Seite 3"),
                           QStringLiteral("Seite 3")}));
}

TEST_F(ShellPrintTest, PdfAndControlDataGoThroughTheFileChooser) {
    MakeWindow();
    Find<QAction>("MiPdfErzeugen")->trigger();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Bitte öffnen Sie eine Seite")});

    TTestPageWindow *page = OpenPage(QStringLiteral("Seite 1"));
    AddText(*page->DesiSeite(), QStringLiteral("Einstärken"));
    chooser.Answers = {Path(QStringLiteral("seite.pdf")), Path(QStringLiteral("steuer.txt"))};
    Find<QAction>("MiPdfErzeugen")->trigger();
    EXPECT_EQ(PageTexts(Path(QStringLiteral("seite.pdf"))), QStringList{QStringLiteral("Einstärken")});
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("drucker.pdf"))));

    Find<QAction>("MiXfdfInhaltsverknuepfung")->trigger();
    ASSERT_EQ(chooser.Asked.size(), 2);
    EXPECT_EQ(chooser.Asked[0].Title, QStringLiteral("PDF erzeugen"));
    EXPECT_EQ(chooser.Asked[1].Title, QStringLiteral("Exportdatei"));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("steuer.txt"))));
    EXPECT_EQ(MessageTexts().size(), 1);
}
