#pragma once
// Peak memory of a piece of work, measured in a child process: the test starts
// its own binary on one disabled test, which does the work, measures how far
// its resident memory rose above what it was before (VmHWM against VmRSS,
// /proc/self) and prints what the parent checks. The child is fresh, so the
// parent's earlier tests do not count, and a fault that takes gigabytes stays
// in the child.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when unknown.
inline qint64 ProcStatusKb(const char *aField) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(aField))
            return line.mid(qsizetype(std::strlen(aField))).trimmed().split(' ').first().toLongLong();
    return -1;
}

// How far the resident memory rose above its level before the work (kB). The
// peak is reset to the current level first where the kernel allows it.
inline qint64 PeakRiseKb(const std::function<void()> &aWork) {
    const qint64 before = ProcStatusKb("VmRSS:");
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1; // peak := current
    clearRefs.close();
    const qint64 peakBefore = reset ? before : ProcStatusKb("VmHWM:");
    aWork();
    return ProcStatusKb("VmHWM:") - peakBefore;
}

// How long a child test may take: a fresh test binary under the sanitizers
// that starts the PDF worker and does a test's work, on a machine busy with
// other work (a quiet one takes a minute at most), and still within the
// 15 minutes ctest gives a test.
constexpr int kChildTestMs = 600000;

// Runs the test binary on the one (disabled) test with the variables added to
// its environment; its standard output. The test fails when the child does not
// end with aExitCode (0: it passed).
inline QString RunChildTest(const QString &aTest, const QList<std::pair<QString, QString>> &aVariables,
                            int aExitCode = 0) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : aVariables) env.insert(name, value);
    env.remove(QStringLiteral("GTEST_SHUFFLE"));
    env.remove(QStringLiteral("GTEST_REPEAT"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + aTest});
    EXPECT_TRUE(child.waitForFinished(kChildTestMs)) << aTest.toStdString();
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), aExitCode) << out.toStdString() << child.readAllStandardError().toStdString();
    return out;
}
