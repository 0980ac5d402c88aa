// Opening and saving a document through the main window: the caption, the
// recent files, the lock, the messages of the missing, damaged and
// font-lacking files, and saves with backups that survive a failing write.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/pages/pagewindow.h"
#include "board/widgets/designboard.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/textitem.h"
#include "designer/picturelist.h"
#include "foundation/canvas.h"
#include "foundation/inifile.h"
#include "fuzz/document_seed.h"
#include "support/filesizelimit.h"
#include "support/pdfbytes.h"
#include "support/pdfstandin.h"
#include "support/picturebytes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QToolButton>

#include <cmath>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString &aFile) {
    QFile f(aFile);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << aFile.toStdString();
    return f.readAll();
}

class DocumentJourney : public JourneyTest {
protected:
    QString Caption() const { return window->windowTitle(); }
    QStringList Backups() const {
        return QDir(dir.path()).entryList({QStringLiteral("muster.jxg.bak*")}, QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(DocumentJourney, OpenShowsFileInCaptionHistoryAndKeepsOtherCopiesOut) {
    const QString file = CopyExample(VskExamples::kDocumentFile);
    Start();
    Choose(Action("MiLaden"), file);

    EXPECT_EQ(Messages(), QStringList());
    EXPECT_TRUE(Caption().startsWith(QStringLiteral("JAXTERN Vandaro  "))) << Caption().toStdString();
    EXPECT_TRUE(Caption().endsWith(QStringLiteral("    ") + file)) << Caption().toStdString();
    QAction *recent = Action("MiVSKDesiFile1");
    EXPECT_TRUE(recent->isVisible());
    EXPECT_TRUE(recent->text().contains(file)) << recent->text().toStdString();
    TjxIniFile ini(IniFile());
    EXPECT_EQ(ini.ReadString(QStringLiteral("FileHistory"), QStringLiteral("jxg001"), QString()), file);
    EXPECT_TRUE(window->findChild<QToolButton *>(QStringLiteral("SbVskDateiSpeichern"))->isEnabled());
    EXPECT_EQ(context->Root().Seitenliste()->Count(), 2);

    // What another copy of the program meets: the file is locked.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the open document is not locked";
    ::close(fd);
}

// A document never saved: "Speichern", entry or button, asks for the name as
// "Speichern unter" does, and the pages the user made reach the file.
TEST_F(DocumentJourney, SaveOfANewDocumentAsksForItsName) {
    Start();
    auto *speichern = window->findChild<QToolButton *>(QStringLiteral("SbVskDateiSpeichern"));
    ASSERT_TRUE(speichern->isEnabled());
    context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Neu"));
    // Cancelled: nothing is written, the document stays without a name.
    Action("MiSpeichern")->trigger();
    ASSERT_EQ(chooser.Asked.size(), 1);
    EXPECT_EQ(chooser.Asked.at(0).Title, QStringLiteral("Speichern unter"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(Caption().contains(dir.path()));

    const QString file = Path(QStringLiteral("neu.jxg"));
    chooser.Answers = {file};
    speichern->click();
    ASSERT_EQ(chooser.Asked.size(), 2);
    EXPECT_EQ(chooser.Asked.at(1).Title, QStringLiteral("Speichern unter"));
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_TRUE(Caption().endsWith(QStringLiteral("    ") + file)) << Caption().toStdString();
    EXPECT_TRUE(Action("MiVSKDesiFile1")->text().contains(file));
    TVsk6DesignerBaseObject saved;
    saved.LoadFromFile(file);
    ASSERT_EQ(saved.Seitenliste()->Count(), 1);
    EXPECT_EQ(saved.Seitenliste()->ContObjectByIndex(0)->ContainerName(), QStringLiteral("Neu"));

    // Named now: the button writes the file again without asking.
    speichern->click();
    EXPECT_EQ(chooser.Asked.size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("neu.jxg.bak*")}, QDir::Files).size(), 1);
}

TEST_F(DocumentJourney, FileHeldByAnotherCopyIsNotLoaded) {
    const QString file = CopyExample(VskExamples::kDocumentFile);
    Start();
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    Choose(Action("MiLaden"), file);
    ::close(fd);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Datei \"") + file +
                                      QStringLiteral("\" wird von einem anderen Programm bearbeitet und kann nicht "
                                                     "geladen werden")});
    EXPECT_EQ(context->Root().Seitenliste()->Count(), 0);
    EXPECT_FALSE(Caption().contains(file));
}

TEST_F(DocumentJourney, MissingAndDamagedFilesLeaveTheOpenDocument) {
    const QString good = CopyExample(VskExamples::kDocumentFile);
    const QString damaged = Path(QStringLiteral("kaputt.jxg"));
    {
        QByteArray bytes = Bytes(good);
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(bytes.size() / 2));
    }
    Start();
    Choose(Action("MiLaden"), good);
    const QString caption = Caption();
    const QStringList shown = Shown(context->Root());

    Choose(Action("MiLaden"), Path(QStringLiteral("fehlt.jxg")));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Datei nicht vorhanden: ") + Path(QStringLiteral("fehlt.jxg"))});

    notifier.Clear();
    Choose(Action("MiLaden"), damaged);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_FALSE(Messages().at(0).isEmpty());
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(Shown(context->Root()), shown);
    TjxIniFile ini(IniFile());
    EXPECT_EQ(ini.ReadString(QStringLiteral("FileHistory"), QStringLiteral("jxg001"), QString()), good);
}

TEST_F(DocumentJourney, MissingFontIsNamed) {
    const QString file = Path(QStringLiteral("schrift.jxg"));
    {
        TVsk6DesignerBaseObject doc;
        TVsk6DesiSeite *seite = doc.Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
        auto item = std::make_unique<TPmxDIText>();
        item->SetFontName(QStringLiteral("Gibtsnicht Grotesk"));
        item->SetText(QStringLiteral("Hallo"));
        seite->AddDrawItemX(std::move(item), QStringLiteral("T"));
        doc.SaveToFile(file, false);
    }
    Start();
    Choose(Action("MiLaden"), file);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().at(0).startsWith(
        QString::fromUtf8("Folgende benötigte Schriften sind auf Ihrem Computer nicht vorhanden:")));
    EXPECT_TRUE(Messages().at(0).contains(QStringLiteral("Gibtsnicht Grotesk"))) << Messages().at(0).toStdString();
}

TEST_F(DocumentJourney, SavingTwiceKeepsTwoBackupsAndAFailedSaveKeepsTheFile) {
    const QString file = CopyExample(VskExamples::kDocumentFile);
    const QByteArray original = Bytes(file);
    Start();
    Choose(Action("MiLaden"), file);
    auto *speichern = window->findChild<QToolButton *>(QStringLiteral("SbVskDateiSpeichern"));
    speichern->click();
    const QByteArray first = Bytes(file);
    speichern->click();
    EXPECT_EQ(Messages(), QStringList());
    const QStringList backups = Backups();
    ASSERT_EQ(backups.size(), 2) << backups.join(u' ').toStdString();
    QList<QByteArray> kept{Bytes(Path(backups[0])), Bytes(Path(backups[1]))};
    EXPECT_TRUE(kept.contains(original));
    EXPECT_TRUE(kept.contains(first));

    // Saved and loaded again: the same pages and prices.
    const QStringList shown = Shown(context->Root());
    Choose(Action("MiLaden"), file);
    EXPECT_EQ(Shown(context->Root()), shown);

    // The disk takes no more than a few bytes: the write fails half way.
    const QByteArray before = Bytes(file);
    const QString caption = Caption();
    {
        const TFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsSet());
        speichern->click();
    }
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().at(0).contains(QStringLiteral("wurde nicht gespeichert"))) << Messages().at(0).toStdString();
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(Backups().size(), 2);
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << QDir(dir.path()).entryList(QDir::Files).join(u' ').toStdString();
}

// A document of auto-sized PDF pictures (own, from the picture list, in the
// page's template; one refused, a JPEG 2000 image claiming 60000 x 60000
// pixels) opened, its page drawn and saved: whether the PDF worker is there,
// missing or answering garbage, every member is written byte for byte as it
// was loaded, and drawing it is no change. A worker answering garbage, again
// when started anew, is named once, as broken.
TEST_F(DocumentJourney, PdfPicturesNotReadLeaveTheSavedDocumentAsItWas) {
    const QString original = Path(QStringLiteral("pdf.jxg"));
    {
        TVsk6DesignerBaseObject doc;
        TPmxPictureListItem *entry = doc.PictureListe()->NewPicture(QStringLiteral("Datenblatt"));
        entry->SetPictureType(ptpdf);
        entry->PdfDocument().LoadFromBytes(pdf_bytes::OrdinaryPdf(3));
        TVsk6DesiSeitenVorlage *vorlage = doc.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
        TVsk6DesiSeite *seite = doc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
        seite->SetSeitenVorlagenName(vorlage->ContainerName());
        const auto add = [](TPmxContainer &aContainer, const QString &aName, const QByteArray &aBytes, double aTop) {
            auto item = std::make_unique<TPmxDIPdf>();
            item->Left().SetSimpleValue(1);
            item->Top().SetSimpleValue(aTop);
            item->Width().SetSimpleValue(2);
            item->Height().SetSimpleValue(2);
            item->OwnPdfDocument().LoadFromBytes(aBytes);
            TPmxDIPdf *added = item.get();
            aContainer.AddDrawItemX(std::move(item), aName);
            return added;
        };
        add(*seite, QStringLiteral("Logo"), picture_bytes::PdfWithImage(10, 10, 1), 1);
        add(*seite, QStringLiteral("Datenblatt"), QByteArray(), 9)->SetPictureListId(entry->Id());
        add(*seite, QStringLiteral("Jpx"), pdf_bytes::JpxPdf(60000, 60000), 40);
        add(*vorlage, QStringLiteral("Fuss"), picture_bytes::PdfWithImage(20, 20, 1), 45);
        // sized as their pages, as drawing with the worker sizes them
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter painter(&image);
        TCanvas canvas(painter);
        seite->RefreshDrawItemSize(canvas);
        vorlage->RefreshDrawItemSize(canvas);
        ASSERT_NEAR(seite->DrawItemByName(QStringLiteral("Logo"))->Width().SimpleValue(), 7.06, 0.005);
        ASSERT_NEAR(seite->DrawItemByName(QStringLiteral("Datenblatt"))->Width().SimpleValue(), 21.0, 0.02);
        ASSERT_DOUBLE_EQ(seite->DrawItemByName(QStringLiteral("Jpx"))->Width().SimpleValue(), 2.0);
        doc.SaveToFile(original, false);
    }
    const auto stored = document_seed::Members(original);
    const struct {
        const char *what;
        QString worker;
        // what the user is told of the worker, if anything
        QString told;
    } cases[] = {
        {"the worker there", QString(), QString()},
        // the PDFs as the worker read them went with the documents before it:
        // checked anew, for which no worker is to be had, its pictures are not
        // named each (a missing worker is said once as the program starts)
        {"the worker missing", QStringLiteral("/nonexistent/vsk_pdfworker"), QString()},
        // found by those checks, said with the load's report
        {"the worker answering garbage", QStringLiteral("/bin/cat"),
         QStringLiteral("PDF-Bilder können vorerst nicht angezeigt, gedruckt oder als PDF ausgegeben werden: das "
                        "Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, gab eine ungültige Antwort, auch nach "
                        "einem Neustart.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = Path(QStringLiteral("kopie.jxg"));
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(original, file));
        SetPdfWorkerProgram(c.worker);
        const qsizetype before = Messages().size();
        StartWithDocument(file);
        ASSERT_NE(OpenPage(0), nullptr);
        EXPECT_FALSE(context->Root().Modified());
        Action("MiSpeichern")->trigger();
        const auto saved = document_seed::Members(file);
        ASSERT_EQ(saved.size(), stored.size());
        for (size_t i = 0; i < saved.size(); ++i) {
            EXPECT_EQ(saved[i].first, stored[i].first);
            EXPECT_TRUE(saved[i].second == stored[i].second) << saved[i].first.toStdString();
        }
        // what drawing reports when the event loop runs (the worker's garbage) reaches this test
        QCoreApplication::processEvents();
        const QStringList told = Messages().mid(before).filter(QStringLiteral("Hilfsprogramm"));
        ASSERT_EQ(told.size(), c.told.isEmpty() ? 0 : 1) << told.join(u'\n').toStdString();
        if (!c.told.isEmpty()) { EXPECT_TRUE(told[0].contains(c.told)) << told[0].toStdString(); }
        CloseProgram();
    }
    SetPdfWorkerProgram(QString());
}

// A document of auto-sized PDF pictures (its own and a picture list's) whose
// stored sizes are not their pages' (as one saved while the PDF worker could
// not tell them keeps them). Loaded while the worker is broken (a program
// answering garbage in its place, again when started anew), its page opened
// and zoomed, the pictures draw their mark in their stored sizes; once the
// worker answers again, the next zoom has it tried in the background, the
// views are told and draw the page anew, and the items take their pages'
// sizes. Loaded with a sound worker, the same steps size them at once. Either
// way the document the user never touched is not changed.
TEST_F(DocumentJourney, SizesPdfPicturesTakeWheneverTheWorkerAnswersAreNoChange) {
    const QString file = Path(QStringLiteral("pdf.jxg"));
    {
        // not checked here: each load below asks its worker first
        SetPdfWorkerProgram(QStringLiteral("/nonexistent/vsk_pdfworker"));
        TVsk6DesignerBaseObject doc;
        TPmxPictureListItem *entry = doc.PictureListe()->NewPicture(QStringLiteral("Datenblatt"));
        entry->SetPictureType(ptpdf);
        entry->PdfDocument().LoadFromBytes(pdf_bytes::OrdinaryPdf(1));
        TVsk6DesiSeite *seite = doc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
        for (const int number : {0, 2}) {
            auto item = std::make_unique<TPmxDIPdf>();
            item->Left().SetSimpleValue(1 + 3 * number);
            item->Top().SetSimpleValue(1);
            item->Width().SetSimpleValue(2);
            item->Height().SetSimpleValue(2);
            if (number == 0)
                item->SetPictureListId(entry->Id());
            else
                item->OwnPdfDocument().LoadFromBytes(pdf_bytes::OrdinaryPdf(number));
            seite->AddDrawItemX(std::move(item), QStringLiteral("PDF %1").arg(number));
        }
        doc.SaveToFile(file, false);
    }
    const auto widths = [&] {
        QList<double> found;
        TVsk6DesiSeite *seite = context->Root().Seitenliste()->DesiSeiteFromIndex(0);
        for (const char *name : {"PDF 0", "PDF 2"})
            found << std::round(seite->DrawItemByName(QLatin1String(name))->Width().SimpleValue());
        return found;
    };
    const QList<double> stored{2, 2}, pages{21, 21}; // A4
    // the worker itself, which it becomes when sound
    SetPdfWorkerProgram(QString());
    const TPdfWorkerStandIn garbage(TPdfWorkerStandIn::kAnswersGarbage);
    ASSERT_FALSE(garbage.Program().isEmpty());
    for (const bool broken : {true, false}) {
        SCOPED_TRACE(broken ? "loaded while the worker is broken" : "loaded with a sound worker");
        SetPdfWorkerProgram(broken ? garbage.Program() : QString());
        notifier.Clear();
        StartWithDocument(file);
        TFormDesiSeite *page = OpenPage(0);
        ASSERT_NE(page, nullptr);
        Click("SbZoomGroesser");
        EXPECT_EQ(widths(), broken ? stored : pages);
        EXPECT_FALSE(context->Root().Modified());
        if (broken) {
            EXPECT_EQ(Messages().filter(QStringLiteral("gab eine ungültige Antwort, auch nach einem Neustart")).size(), 1)
                << Messages().join(u'\n').toStdString();
            // held until the zoom is done: however long it takes, it waited for nothing the worker answers
            garbage.BecomeSound(true);
            AdvancePdfClock(kPmxPdfAskAgainMs);
            Click("SbZoomGroesser");
            EXPECT_TRUE(PdfWorkerOnTrial());
            EXPECT_EQ(widths(), stored);
            const int drawn = page->PMXDesignBoard1->Model().RefreshCacheBmpCount();
            garbage.LetGo();
            ASSERT_TRUE(AwaitPdfWorkerTried());
            EXPECT_TRUE(PdfWorkerBroken().isEmpty());
            EXPECT_EQ(page->PMXDesignBoard1->Model().RefreshCacheBmpCount(), drawn + 1);
        } else {
            Click("SbZoomGroesser");
        }
        EXPECT_EQ(widths(), pages);
        EXPECT_FALSE(context->Root().Modified());
        CloseProgram();
    }
    SetPdfWorkerProgram(QString());
}
