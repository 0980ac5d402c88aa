// The main window on small screens: where it opens, and every control in
// reach at a laptop's sizes.
#include "shellfixture.h"

#include "support/windowfit.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

namespace {

std::string Text(const QRect &aRect) { return RectText(aRect).toStdString(); }

// Its preferred size, centred, where that leaves room for a frame; else
// maximized on the whole free area.
TEST(MainWindowOpening, PreferredSizeWhereItFitsElseMaximized) {
    const struct {
        QRect Area;
        QRect Geometry;
        bool Maximized;
    } rows[] = {
        {QRect(0, 30, 1920, 1050), QRect(320, 155, 1280, 800), false},
        {QRect(1920, 0, 1920, 1080), QRect(2240, 140, 1280, 800), false},
        {QRect(0, 0, 1366, 720), QRect(0, 0, 1366, 720), true},
        {QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 720), true},
        {QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768), true},
        {QRect(0, 24, 1440, 876), QRect(0, 24, 1440, 876), true},
    };
    for (const auto &row : rows) {
        const TVsk6WindowOpening opening = Vsk6MainWindowOpening(row.Area);
        EXPECT_EQ(Text(opening.Geometry), Text(row.Geometry)) << Text(row.Area);
        EXPECT_EQ(opening.Maximized, row.Maximized) << Text(row.Area);
    }
}

// At the free area of a laptop's screen with and without a panel and of a
// 1024 x 768 screen with a panel: the window's least size fits, every
// control is in view or its column scrolls to it, none lies over another
// and no caption is cut.
TEST_F(ShellTest, EveryControlIsInReachOnALaptopsScreen) {
    MakeWindow();
    const QMargins frame = window->windowHandle()->frameMargins();
    for (const QSize area : {QSize(1366, 720), QSize(1280, 720), QSize(1024, 720)}) {
        const std::string name = Text(QRect(QPoint(), area));
        window->setGeometry(QRect(QPoint(), area).marginsRemoved(frame));
        // A column's scroll bar shown in the first layout widens the column in the next.
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(window->frameGeometry(), QRect(QPoint(), area)) << name;
        EXPECT_TRUE(window->minimumSize().boundedTo(area) == window->minimumSize())
            << name << ": least size " << window->minimumSize().width() << "x" << window->minimumSize().height();
        EXPECT_EQ(WindowFitFaults(*window, QRect(QPoint(), area)), QStringList()) << name;
        EXPECT_EQ(UnreachableControls(*window), QStringList()) << name;
    }
}

// Shown as the program shows it on the test's screen (the offscreen one,
// 800 x 600): inside the screen's free area, every control in reach.
TEST_F(ShellTest, ShownInsideItsScreensFreeAreaWithEveryControlInReach) {
    MakeWindow();
    const QRect area = window->screen()->availableGeometry();
    window->ShowWithin(area);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(WindowFitFaults(*window, area), QStringList()) << Text(area);
    EXPECT_EQ(UnreachableControls(*window), QStringList()) << Text(area);
}

} // namespace
