// The document roads through the document's own file: save, load in a new
// run, the lock against a second copy, a damaged file and a failed save.
#include "shellfixture.h"

#include "app/core/settings.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "foundation/filelocker.h"

#include <QAction>
#include <QFile>

namespace {

// Runs the program twice over one file. The first run saves two pages under a chosen name; the
// second starts with an empty page list and gets both back through the recent-file entry. The
// count of 0 before loading matters: it proves that the 2 afterwards come from the file.
TEST_F(ShellTest, SavedDocumentLoadsInTheNextRun) {
    MakeWindowWith(&realDocfile);
    context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Zwei"));
    const QString file = Path(QStringLiteral("preisliste.jxg"));
    chooser.Answers = {file};
    Find<QAction>("MiSpeichernUnter")->trigger();
    ASSERT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFile::exists(file));
    // A second copy of the program cannot take the file.
    TjxFileLocker other;
    // The refusal shows that the lock is still held after the save has finished. The same locker
    // gets the file once CloseProgram has run.
    EXPECT_FALSE(other.LockFile(file, false));
    CloseProgram();
    EXPECT_TRUE(other.LockFile(file, false));
    // Given back before the second run, which has to take the lock itself when it loads the file.
    other.UnLockAll();

    MakeWindowWith(&realDocfile);
    EXPECT_EQ(context->Root().Seitenliste()->Count(), 0);
    EXPECT_EQ(Find<QAction>("MiVSKDesiFile1")->text(), file);
    Find<QAction>("MiVSKDesiFile1")->trigger();
    ASSERT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(context->Root().Seitenliste()->Count(), 2);
    EXPECT_EQ(window->Documents().FileName(), file);
    EXPECT_TRUE(window->windowTitle().endsWith(file));
    // Loading takes the lock as well, not only saving.
    EXPECT_TRUE(FileInUse(file));
}

TEST_F(ShellTest, RecentFileWithAnAmpersandInItsPathLoadsFromItsEntry) {
    MakeWindowWith(&realDocfile);
    context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    const QString file = Path(QStringLiteral("Müller & Söhne.jxg"));
    chooser.Answers = {file};
    Find<QAction>("MiSpeichernUnter")->trigger();
    ASSERT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    CloseProgram();

    MakeWindowWith(&realDocfile);
    QAction *recent = Find<QAction>("MiVSKDesiFile1");
    // Shown with the '&' itself, not as a mnemonic.
    EXPECT_EQ(recent->text(), QString(file).replace(QStringLiteral("&"), QStringLiteral("&&")));
    // Loading must not go by the shown text: with its doubled '&' that would name another file.
    // The comparison with FileName() below expects the path with the single '&'.
    recent->trigger();
    ASSERT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(context->Root().Seitenliste()->Count(), 1);
    EXPECT_EQ(window->Documents().FileName(), file);
}

TEST_F(ShellTest, DamagedFileAndFailedSaveLeaveTheDocumentAsItWas) {
    MakeWindowWith(&realDocfile);
    context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    const QString good = Path(QStringLiteral("gut.jxg"));
    chooser.Answers = {good};
    ASSERT_TRUE(window->Documents().ChooseAndSaveAs());
    const QString caption = window->windowTitle();
    // The bytes on disk after the good save, kept to cut the damaged file from and to compare with
    // at the end.
    const QByteArray saved = [&] {
        QFile f(good);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // Half of a real document begins correctly and then breaks off: of 1001 bytes the first 500
    // stay.
    const QString damaged = WriteFile(QStringLiteral("kaputt.jxg"), saved.left(saved.size() / 2));
    chooser.Answers = {damaged};
    Find<QAction>("MiLaden")->trigger();
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_FALSE(MessageTexts().first().isEmpty());
    EXPECT_EQ(context->Root().Seitenliste()->Count(), 1);
    EXPECT_EQ(window->Documents().FileName(), good);
    EXPECT_EQ(window->windowTitle(), caption);
    // A failed load keeps the lock of the document still open and leaves none on the file it could
    // not read.
    EXPECT_TRUE(FileInUse(good));
    EXPECT_FALSE(FileInUse(damaged));

    // A folder that cannot exist: the save fails and nothing counts as saved.
    notifier.Clear();
    // "datei" is written as an ordinary file, so a path below it has a file where a folder is
    // needed and cannot be created.
    const QString impossible = WriteFile(QStringLiteral("datei")) + QStringLiteral("/neu.jxg");
    chooser.Answers = {impossible};
    Find<QAction>("MiSpeichernUnter")->trigger();
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_EQ(window->Documents().FileName(), good);
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(context->DesiIni().GetFileHistory(vskFhJxg, 1), good);
    // The second place stays empty, so neither the damaged file nor the failed name has entered
    // the history.
    EXPECT_EQ(context->DesiIni().GetFileHistory(vskFhJxg, 2), QString());
    EXPECT_TRUE(FileInUse(good));
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), saved);
}

} // namespace
