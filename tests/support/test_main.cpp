// Test entry point: headless Qt, German default locale, fixed font substitutes,
// the program's application object; before each test every program-wide
// cache, counter and switch back at its start-up state, and so is what Qt
// keeps between tests (input state, clipboard).
#include "foundation/fontsubstitutes.h"
#include "foundation/programstate.h"
#include "foundation/widgets/application.h"
#include "foundation/widgets/widgetservices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestspontaneevent.h>

#include <cstdlib>

namespace {
// Qt takes the keyboard modifiers and mouse buttons of the application from
// the last input event QTest delivers: a click with Shift leaves Shift held
// (a later row selection then extends from nowhere), a press without its
// release a button. Spontaneous releases with no modifier end both (given to
// notify() as QTest gives its events: sendEvent() makes them not spontaneous).
void ReleaseKeysAndButtons() {
    QObject receiver;
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    for (uint mask = Qt::LeftButton; mask <= Qt::MaxMouseButton; mask <<= 1) {
        if (!(held & mask)) continue;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::MouseButton(mask),
                            QGuiApplication::mouseButtons() & ~Qt::MouseButtons(mask), Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&release);
        QCoreApplication::instance()->notify(&receiver, &release);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QCoreApplication::instance()->notify(&receiver, &release);
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
}

class ResetProgramStateBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override {
        ResetProgramState();
        ReleaseKeysAndButtons();
        QGuiApplication::clipboard()->clear();
    }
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

// The folder ctest names, else the source tree's (a test started by hand from
// any folder finds its files, and a file dialog is given a full path).
QString TestDataPath(const QString &name) {
    const char *dir = std::getenv("VSK_TEST_DATA");
    return QString::fromLocal8Bit(dir ? dir : VSK_TEST_DATA_DIR) + QLatin1Char('/') + name;
}

QString FamilyOfSeveralFoundries() {
    for (const QString &family : QFontDatabase::families())
        if (family.endsWith(QLatin1Char(']')) && family.lastIndexOf(QStringLiteral(" [")) > 0)
            return family.left(family.lastIndexOf(QStringLiteral(" [")));
    return {};
}
