// The program's own services: the Qt desktop's folder opener, whose exit
// status decides, and the prompts' question with "Ja", "Nein" and "Abbrechen".
#include "app/core/services.h"

#include "foundation/notifier.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace {

class QtDesktop : public ::testing::Test {
protected:
    // A shell script as the opener; its path.
    QString Opener(const QString &aName, const QByteArray &aBody) {
        const QString path = dir.filePath(aName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + aBody + '\n');
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(QtDesktop, TheOpenersExitStatusDecidesAndNamesTheFailure) {
    const QString folder = dir.filePath(QStringLiteral("Ordner mit Leerzeichen"));
    const struct {
        const char *Name;
        QByteArray Body;
        bool Opened;
        const char *Reason; // "OPENER" stands for the opener's path
    } cases[] = {
        {"ok", "printf '%s' \"$1\" > \"$0.arg\"", true, ""},
        {"kein-programm", "exit 3", false, "kein Programm zum Anzeigen von Ordnern gefunden"},
        {"fehler", "exit 4", false, "OPENER meldet den Fehler 4"},
        {"absturz", "kill -SEGV $$", false, "OPENER ist abgestürzt"},
    };
    for (const auto &c : cases) {
        const QString opener = Opener(QLatin1String(c.Name), c.Body);
        TVsk6QtDesktop desktop(opener);
        QString reason;
        EXPECT_EQ(desktop.OpenFolder(folder, reason), c.Opened) << c.Name;
        EXPECT_EQ(reason, QString::fromUtf8(c.Reason).replace(QStringLiteral("OPENER"), opener)) << c.Name;
    }
    // The folder reached the opener as one argument.
    QFile argument(dir.filePath(QStringLiteral("ok.arg")));
    ASSERT_TRUE(argument.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(argument.readAll()), folder);

    // No opener at all.
    const QString none = dir.filePath(QStringLiteral("fehlt"));
    TVsk6QtDesktop missing(none);
    QString reason;
    EXPECT_FALSE(missing.OpenFolder(folder, reason));
    EXPECT_EQ(reason, QStringLiteral("kein Programm zum Öffnen von Ordnern gefunden: ") + none);
}

// An opener that runs the file browser itself is not waited for longer than
// the wait: the folder counts as opened, and the opener ends with the desktop.
TEST_F(QtDesktop, AnOpenerStillRunningAfterTheWaitCountsAsOpened) {
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    const QString opener = Opener(QStringLiteral("browser"), "echo $$ > \"" + pidFile.toUtf8() + "\"\nexec sleep 30");
    pid_t pid = 0;
    {
        TVsk6QtDesktop desktop(opener, 200);
        QString reason;
        EXPECT_TRUE(desktop.OpenFolder(dir.path(), reason));
        EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        QFile file(pidFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pid = pid_t(file.readAll().trimmed().toInt());
        ASSERT_GT(pid, 0);
        EXPECT_EQ(::kill(pid, 0), 0) << "still running";
    }
    EXPECT_NE(::kill(pid, 0), 0) << "ended with the desktop";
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
