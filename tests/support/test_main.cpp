// Test entry point: headless Qt, German default locale, fixed font substitutes,
// the program's application object; every program-wide cache, counter and
// switch back at its start-up state before each test.
#include "foundation/fontsubstitutes.h"
#include "foundation/programstate.h"
#include "foundation/widgets/application.h"
#include "foundation/widgets/widgetservices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>

#include <cstdlib>

namespace {
class ResetProgramStateBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { ResetProgramState(); }
};
} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TjxApplication app(argc, argv);
    InstallFontSubstitutes();
    InstallWidgetServices();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetProgramStateBeforeEachTest);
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
