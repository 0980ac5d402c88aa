// Output of the example document from the main window: "PDF-Erzeugen" writes
// the open page as a PDF (read back with Poppler), "Drucken" afterwards goes
// to the printer and leaves the PDF alone, and "XFDF - Inhaltsverknüpfung"
// writes the control data of the pages' price items byte for byte.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/pages/pagewindow.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <poppler-qt6.h>

namespace {

QByteArray Bytes(const QString &aFile) {
    QFile f(aFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The printer: a PDF file; its print dialog answers with one copy.
struct TPdfPrinter : TVsk6PrintTarget {
    explicit TPdfPrinter(const QString &aFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(aFile);
    }
    QPrinter &Printer() override { return printer; }
    bool PrintDialog(QWidget *, int &aCopies) override {
        aCopies = 1;
        return true;
    }
    QPrinter printer{QPrinter::HighResolution};
};

// The text of each page.
QStringList PdfTexts(const QString &aFile) {
    QStringList texts;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(aFile);
    if (document)
        for (int i = 0; i < document->numPages(); ++i) texts << document->page(i)->text(QRectF());
    return texts;
}

class PrintJourney : public JourneyTest {
protected:
    PrintJourney() : printer(Path(QStringLiteral("drucker.pdf"))) { printTarget = &printer; }
    void SetUp() override {
        JourneyTest::SetUp();
        Start();
        Choose(Action("MiLaden"), CopyExample(VskExamples::kDocumentFile));
    }
    QAction *Action(const char *aName) const { return window->findChild<QAction *>(QLatin1String(aName)); }
    TVsk6DesiSeite &Seite(int aIndex) const { return *context->Root().Seitenliste()->DesiSeiteFromIndex(aIndex); }
    TPmxDIVSKData *Price(int aSeite, const char *aName) const {
        return dynamic_cast<TPmxDIVSKData *>(Seite(aSeite).DrawItemByName(QLatin1String(aName)));
    }
    // "Inhalt" and a double click on the row; the page window becomes the active one.
    void OpenPage(int aRow) {
        window->findChild<QToolButton *>(QStringLiteral("SbInhalt"))->click();
        auto *list = window->findChild<QTableView *>(QStringLiteral("ListInhalt"));
        const QPoint at = list->visualRect(list->model()->index(aRow, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        for (QMdiSubWindow *sub : window->MdiArea()->subWindowList())
            if (auto *page = qobject_cast<TFormDesiSeite *>(sub->widget()); page && page->Vsk6DesignerSeite() == &Seite(aRow))
                window->MdiArea()->setActiveSubWindow(sub);
    }

    TPdfPrinter printer;
};

} // namespace

TEST_F(PrintJourney, PdfOfTheOpenPageThenQuickPrintToThePrinter) {
    Action("MiPdfErzeugen")->trigger();
    EXPECT_EQ(Messages(), QStringList{QString::fromUtf8("Bitte öffnen Sie eine Seite")});
    notifier.Clear();

    OpenPage(0);
    const QString pdf = Path(QStringLiteral("seite1.pdf"));
    Choose(Action("MiPdfErzeugen"), pdf);
    EXPECT_EQ(Messages(), QStringList());
    const QStringList pages = PdfTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char *shown : {"Musterglas Preisliste", "Einstärken 1.5", "12.50", "15.00", "20.50", "Alle Preise in EUR"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(shown))) << shown << " not in " << pages[0].toStdString();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("drucker.pdf"))));

    const QByteArray written = Bytes(pdf);
    window->findChild<QToolButton *>(QStringLiteral("SbDrucken"))->click();
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(Bytes(pdf), written);
    const QStringList printed = PdfTexts(Path(QStringLiteral("drucker.pdf")));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("12.50"))) << printed[0].toStdString();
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
    EXPECT_EQ(Bytes(file), QByteArray("K1=YK1.LABC.D65.S3.C0.OX.OY\r\nK2=YK2.OX.T1.M2+OY.T1.M2\r\n"));

    // A surcharge without a lens needs a material: no file, a message.
    k2->SetZuschlagmaterial(emegal);
    const QString other = Path(QStringLiteral("steuer2.txt"));
    Choose(Action("MiXfdfInhaltsverknuepfung"), other);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_FALSE(QFile::exists(other));
}
