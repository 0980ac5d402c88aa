// The main window on small screens: where it opens, and every control in
// reach at a laptop's sizes.
#include "shellfixture.h"

#include "support/windowfit.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

namespace {

std::string Text(const QRect &aRect) { return RectText(aRect).toStdString(); }

// A window manager's frame: a title bar and thin borders.
const QMargins kFrame(5, 32, 5, 5);

// Its normal geometry: the preferred size, or eight ninths of the free area
// where that is smaller, centred, so that a frame fits around it inside the
// area; maximized where the preferred size leaves no room for a frame. Never
// below the least size while the area holds it; an area smaller than the
// least size is filled in that direction (no room for a frame there).
TEST(MainWindowOpening, NormalGeometryCentredWithRoomForItsFrameMaximizedWherePreferredSizeLeavesNone) {
    const QSize least(657, 449);
    const struct {
        QRect Area;
        QSize Least;
        QRect Geometry;
        bool Maximized, FrameInside;
    } rows[] = {
        {QRect(0, 30, 1920, 1050), least, QRect(320, 155, 1280, 800), false, true},
        {QRect(1920, 0, 1920, 1080), least, QRect(2240, 140, 1280, 800), false, true},
        {QRect(0, 0, 2560, 1440), least, QRect(640, 320, 1280, 800), false, true},
        {QRect(0, 0, 1366, 768), least, QRect(76, 43, 1214, 682), true, true},
        {QRect(0, 0, 1366, 720), least, QRect(76, 40, 1214, 640), true, true},
        {QRect(0, 0, 1280, 720), least, QRect(71, 40, 1137, 640), true, true},
        {QRect(0, 0, 1280, 800), least, QRect(71, 44, 1137, 711), true, true},
        {QRect(0, 0, 1024, 768), least, QRect(57, 43, 910, 682), true, true},
        {QRect(0, 24, 1440, 876), least, QRect(80, 73, 1280, 778), true, true},
        {QRect(0, 0, 800, 600), least, QRect(44, 33, 711, 533), true, true},
        {QRect(0, 0, 700, 500), least, QRect(21, 25, 657, 449), true, false},
        {QRect(100, 0, 640, 480), least, QRect(100, 15, 640, 449), true, false},
        {QRect(0, 0, 1280, 720), QSize(1200, 700), QRect(40, 10, 1200, 700), true, false},
    };
    for (const auto &row : rows) {
        const TVsk6WindowOpening opening = Vsk6MainWindowOpening(row.Area, row.Least);
        EXPECT_EQ(Text(opening.Geometry), Text(row.Geometry)) << Text(row.Area);
        EXPECT_EQ(opening.Maximized, row.Maximized) << Text(row.Area);
        EXPECT_EQ(row.Area.contains(opening.Geometry.marginsAdded(kFrame)), row.FrameInside) << Text(row.Area);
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

// Shown maximized on a laptop's free area and restored: the window comes back
// smaller than the area, its frame inside it; on a large screen it opens
// unmaximized at its preferred size.
TEST_F(ShellTest, RestoredFromMaximizedItsFrameLiesInsideTheArea) {
    MakeWindow();
    for (const QRect area : {QRect(0, 0, 1366, 768), QRect(0, 0, 1280, 720), QRect(0, 0, 1920, 1080)}) {
        const std::string name = Text(area);
        // Shown first by ShowWithin, as the program shows it.
        window.reset();
        window = std::make_unique<TFormVsk6DesignerHF>(*context);
        window->ShowWithin(area);
        QApplication::processEvents();
        const QRect normal = window->isMaximized() ? window->normalGeometry() : window->geometry();
        EXPECT_EQ(window->isMaximized(), area.width() < 1920) << name;
        window->showNormal();
        QApplication::processEvents();
        EXPECT_FALSE(window->isMaximized()) << name;
        EXPECT_EQ(Text(window->geometry()), Text(normal)) << name;
        EXPECT_LT(window->width(), area.width()) << name;
        EXPECT_LT(window->height(), area.height()) << name;
        EXPECT_TRUE(area.contains(window->geometry().marginsAdded(kFrame))) << name;
        EXPECT_TRUE(area.contains(window->frameGeometry())) << name << ": frame " << Text(window->frameGeometry());
    }
}

} // namespace
