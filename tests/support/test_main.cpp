// Test entry point: headless Qt, German default locale, fixed font substitutes,
// the program's application object, a configuration folder of the run's own;
// before each test the program's state and what Qt keeps between tests back
// at the start (ResetTestState); a crash of a PDF worker's job fails the
// test during which it came (support/pdfjobcrashes.h).
#include "foundation/fontsubstitutes.h"
#include "foundation/widgets/application.h"
#include "foundation/widgets/widgetservices.h"
#include "support/pdfjobcrashes.h"
#include "support/teststate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// The sanitizers' runtime of this compiler takes the size of a block of
// dynamic thread-local storage (a plugin's) from a header it expects before
// the block; where the heap puts the block so that the guess misfires, the
// leak check at the end scans a wild range and dies ("Tracer caught signal
// 11"), in some orders of the tests only. Without following __tls_get_addr it
// scans no such block.
extern "C" __attribute__((used, visibility("default"))) const char *__asan_default_options() {
    return "intercept_tls_get_addr=0";
}

namespace {
class ResetTestStateBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { ResetTestState(); }
};

// Called before the printer's OnTestEnd (gtest calls the listeners' ends in
// reverse order), so that the failure shows with the test.
class FailTestsWhosePdfJobsCrashed : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { FailOnPdfJobCrashes(); }
};

// A run whose tests passed but some skipped ends with this code, which ctest
// reports as skipped (SKIP_RETURN_CODE, cmake/VskLibrary.cmake).
constexpr int kSomeSkipped = 77;

// Each skipped test as a line "<program> <Suite.Test>: <why>" appended to the
// file $VSK_SKIP_LOG names, where scripts/test holds it against the skips it allows.
class LogSkippedTests : public ::testing::EmptyTestEventListener {
public:
    explicit LogSkippedTests(const char *aProgram) : fProgram(QFile::decodeName(aProgram).section(QLatin1Char('/'), -1)) {}

private:
    void OnTestEnd(const ::testing::TestInfo &aTest) override {
        if (!aTest.result()->Skipped()) return;
        const QString path = qEnvironmentVariable("VSK_SKIP_LOG");
        if (path.isEmpty()) return;
        QString why;
        for (int i = 0; i < aTest.result()->total_part_count(); ++i)
            if (aTest.result()->GetTestPartResult(i).skipped())
                why = QString::fromUtf8(aTest.result()->GetTestPartResult(i).message()).simplified();
        QFile log(path);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
        log.write(QStringLiteral("%1 %2.%3: %4\n")
                      .arg(fProgram, QString::fromUtf8(aTest.test_suite_name()), QString::fromUtf8(aTest.name()), why)
                      .toUtf8());
    }

    QString fProgram;
};
} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // (the PDF worker the build made: support/pdfworkerbuilt.cpp)
    // a program in its place that answers the small job that tries a worker only (support/pdfstandin.h)
    setenv("VSK_PDFWORKER_TRIAL_ONLY", VSK_PDFWORKER_TRIAL_ONLY_BUILT, 0);
    // the worker whose jobs tests can make fail or crash (Pmx/pdftestutil.h, TWorkerTokens)
    setenv("VSK_PDFWORKER_FAILING_WRITES", VSK_PDFWORKER_FAILING_WRITES_BUILT, 0);
    // A PDF job's wall clock that holds beside other work on a busy machine
    // (its CPU time and memory are the program's): a test of the wall clock
    // sets limits of its own.
    setenv("VSK_PDFWORKER_WALL_MS", "60000", 0);
    RecordPdfJobCrashes();
    // What Qt keeps in the user's configuration (the file dialog's history,
    // the colour dialog's custom colours) neither comes from an earlier run
    // nor reaches a later one or the user's own. Static: Qt writes the colours
    // when its own statics go, after main, and they go before this one.
    static const QTemporaryDir configHome;
    if (!configHome.isValid()) return 1;
    setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()).constData(), 1);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TjxApplication app(argc, argv);
    InstallFontSubstitutes();
    InstallWidgetServices();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetTestStateBeforeEachTest);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LogSkippedTests(argv[0]));
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailTestsWhosePdfJobsCrashed);
    int result = RUN_ALL_TESTS();
    // after the last test's end
    if (const QString crashes = TakePdfJobCrashes(); !crashes.isEmpty()) {
        std::fprintf(stderr, "a job of the PDF worker crashed after the last test:\n%s\n", qPrintable(crashes));
        result = 1;
    }
    return result == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? kSomeSkipped : result;
}

#include "support/testutil.h"

#include "foundation/ziparchive.h"

#include <QDir>
#include <QFile>

// The folder ctest names, else the source tree's (a test started by hand from
// any folder finds its files, and a file dialog is given a full path).
QString TestDataPath(const QString &name) {
    const char *dir = std::getenv("VSK_TEST_DATA");
    return QString::fromLocal8Bit(dir ? dir : VSK_TEST_DATA_DIR) + QLatin1Char('/') + name;
}

QString WriteSf6Archive(const QString &aFile) {
    TZipArchive zip;
    zip.Open(aFile, TZipMode::zmWrite);
    const QDir members(TestDataPath(QStringLiteral("sf6/basic")));
    for (const QString &name : members.entryList(QDir::Files)) {
        QFile file(members.filePath(name));
        if (file.open(QIODevice::ReadOnly)) zip.Add(file.readAll(), name);
    }
    zip.Close();
    return aFile;
}

QString FamilyOfSeveralFoundries() {
    for (const QString &family : QFontDatabase::families())
        if (family.endsWith(QLatin1Char(']')) && family.lastIndexOf(QStringLiteral(" [")) > 0)
            return family.left(family.lastIndexOf(QStringLiteral(" [")));
    return {};
}
