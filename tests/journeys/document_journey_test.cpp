// Opening and saving a document through the main window: the caption, the
// recent files, the lock, the messages of the missing, damaged and
// font-lacking files, and saves with backups that survive a failing write.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "Pmx/textitem.h"
#include "foundation/inifile.h"
#include "support/filesizelimit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QToolButton>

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
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Datei nicht vorhanden")});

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
