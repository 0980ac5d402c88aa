// The program's own services: the Qt desktop's folder opener, whose exit
// status decides whenever it comes, and the prompts' question with "Ja",
// "Nein" and "Abbrechen".
#include "app/core/services.h"

#include "foundation/notifier.h"
#include "support/pidfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/types.h>

namespace {

// How long an opener (a shell script) may take to start or end on a busy machine.
constexpr int kOpenerWaitMs = 60000;

class QtDesktop : public ::testing::Test {
protected:
    // A shell script as the opener, which first notes its process id beside
    // the folder it was given ("<folder>.pid"); its path.
    QString Opener(const QString &aName, const QByteArray &aBody) {
        const QString path = dir.filePath(aName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho $$ > \"$1.pid\"\n" + aBody + '\n');
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // The process id of the opener given the folder, once it noted it.
    static pid_t Started(const QString &aFolder) { return WrittenPid(aFolder + QStringLiteral(".pid")); }
    // Whether the process ended and was taken back (where Qt takes it back
    // through a pidfd, as its exit is handled; a report is waited for apart).
    static bool Ended(pid_t aPid) {
        return QTest::qWaitFor([&] { return ::kill(aPid, 0) != 0; }, kOpenerWaitMs);
    }
    // Opens the folder over the owner, noting the failures.
    void Open(TVsk6QtDesktop &aDesktop, QWidget *aOwner, const QString &aFolder) {
        aDesktop.OpenFolder(aFolder, aOwner, [this](const QString &aReason) { failures.append(aReason); });
    }
    QString Path(const char *aName) const { return dir.filePath(QLatin1String(aName)); }

    QTemporaryDir dir;
    QWidget owner;
    QStringList failures;
};

TEST_F(QtDesktop, TheOpenersExitStatusDecidesAndNamesTheFailure) {
    const QString folder = Path("Ordner mit Leerzeichen");
    const struct {
        const char *Name;
        QByteArray Body;
        const char *Reason; // "OPENER" stands for the opener's path; empty: opened
    } cases[] = {
        {"ok", "printf '%s' \"$1\" > \"$0.arg\"", ""},
        {"fehlt", "exit 2", "der Ordner ist nicht vorhanden"},
        {"kein-programm", "exit 3", "kein Programm zum Anzeigen von Ordnern gefunden"},
        {"fehler", "exit 4", "OPENER meldet den Fehler 4"},
        {"nicht-lesbar", "exit 5", "keine Berechtigung, den Ordner zu lesen"},
        {"absturz", "kill -SEGV $$", "OPENER ist abgestürzt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        failures.clear();
        QFile::remove(folder + QStringLiteral(".pid"));
        const QString opener = Opener(QLatin1String(c.Name), c.Body);
        TVsk6QtDesktop desktop(opener);
        Open(desktop, &owner, folder);
        const pid_t pid = Started(folder);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(Ended(pid));
        const QString reason = QString::fromUtf8(c.Reason).replace(QStringLiteral("OPENER"), opener);
        if (!reason.isEmpty()) { ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, 60000)); }
        EXPECT_EQ(failures, reason.isEmpty() ? QStringList() : QStringList{reason});
    }
    // The folder reached the opener as one argument.
    QFile argument(Path("ok.arg"));
    ASSERT_TRUE(argument.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(argument.readAll()), folder);

    // No opener at all.
    failures.clear();
    const QString none = Path("gibt-es-nicht");
    TVsk6QtDesktop missing(none);
    Open(missing, &owner, folder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, kOpenerWaitMs));
    EXPECT_EQ(failures, QStringList{QStringLiteral("kein Programm zum Öffnen von Ordnern gefunden: ") + none});
}

// Nothing waits for the opener: the call returns while it runs, events go on,
// and its failure comes when it ends, however late; not to an owner that is
// gone by then. An opener that never ends is ended with the desktop, without
// a report.
TEST_F(QtDesktop, TheOpenerIsNotWaitedForAndReportsWhenItEnds) {
    const QString release = Path("los");
    const QString opener = Opener(QStringLiteral("langsam"), "case \"$1\" in */endlos) exec sleep 600;; esac\n"
                                                             "while [ ! -e \"" + release.toUtf8() +
                                                             "\" ]; do sleep 0.01; done\nexit 3");
    pid_t endless = 0;
    {
        TVsk6QtDesktop desktop(opener);
        auto gone = std::make_unique<QWidget>();
        Open(desktop, gone.get(), Path("weg"));
        Open(desktop, &owner, Path("da"));
        Open(desktop, &owner, Path("endlos"));
        const pid_t forGone = Started(Path("weg")), forOwner = Started(Path("da"));
        endless = Started(Path("endlos"));
        ASSERT_GT(forGone, 0);
        ASSERT_GT(forOwner, 0);
        ASSERT_GT(endless, 0);
        int ticks = 0;
        QTimer::singleShot(0, &owner, [&] { ++ticks; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }));
        EXPECT_EQ(failures, QStringList()) << "the openers still run";

        gone.reset();
        ASSERT_TRUE(QFile(release).open(QIODevice::WriteOnly));
        ASSERT_TRUE(Ended(forGone));
        ASSERT_TRUE(Ended(forOwner));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, 60000));
        EXPECT_EQ(failures, QStringList{QStringLiteral("kein Programm zum Anzeigen von Ordnern gefunden")});
        EXPECT_EQ(::kill(endless, 0), 0) << "still running";
    }
    EXPECT_NE(::kill(endless, 0), 0) << "ended with the desktop";
    EXPECT_EQ(failures.size(), 1) << "no report for it";
}

// A form closed otherwise than by one of the three buttons counts as "Abbrechen".
TEST(QtPrompts, YesNoCancelAsksThroughTheMessageFormAndAClosedFormCancels) {
    TjxRecordingNotifier notifier;
    const TjxNotifierScope scope(notifier);
    TVsk6QtPrompts prompts;
    const struct {
        int Shown, Answer;
    } cases[] = {{mrYes, mrYes}, {mrNo, mrNo}, {mrCancel, mrCancel}, {mrNone, mrCancel}, {mrOk, mrCancel}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Shown);
        notifier.Clear();
        notifier.QueueAnswer(c.Shown);
        EXPECT_EQ(prompts.YesNoCancel(nullptr, QStringLiteral("Frage?")), c.Answer);
        ASSERT_EQ(notifier.Messages().size(), 1);
        const TjxMessage &m = notifier.Messages().first();
        EXPECT_EQ(m.Text, QStringLiteral("Frage?"));
        EXPECT_EQ(m.Buttons, mbYes | mbNo | mbCancel);
        EXPECT_EQ(QStringList({m.LngYes, m.LngNo, m.LngCancel}),
                  QStringList({QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")}));
    }
}

} // namespace
