// Test entry point: headless Qt, German default locale, fixed font substitutes,
// the program's application object, a configuration folder of the run's own;
// before each test the program's state and what Qt keeps between tests back
// at the start (ResetTestState).
#include "foundation/fontsubstitutes.h"
#include "foundation/widgets/application.h"
#include "foundation/widgets/widgetservices.h"
#include "support/teststate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <QTemporaryDir>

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
} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // the PDF worker where the build made it (the program looks beside itself)
    setenv("VSK_PDFWORKER", VSK_PDFWORKER_BUILT, 0);
    // a program in its place that answers the small job that tries a worker only (support/pdfstandin.h)
    setenv("VSK_PDFWORKER_TRIAL_ONLY", VSK_PDFWORKER_TRIAL_ONLY_BUILT, 0);
    // A PDF job's wall clock that holds beside other work on a busy machine
    // (its CPU time and memory are the program's): a test of the wall clock
    // sets limits of its own.
    setenv("VSK_PDFWORKER_WALL_MS", "60000", 0);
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
    return RUN_ALL_TESTS();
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
