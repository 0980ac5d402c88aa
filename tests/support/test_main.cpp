// Test entry point: headless Qt, German default locale, fixed font substitutes,
// one QApplication.
#include "foundation/fontsubstitutes.h"
#include "foundation/widgets/widgetservices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include <cstdlib>

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    InstallWidgetServices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "support/testutil.h"

QString TestDataPath(const QString &name) {
    const char *dir = std::getenv("VSK_TEST_DATA");
    return QString::fromLocal8Bit(dir ? dir : "tests/data") + QLatin1Char('/') + name;
}
