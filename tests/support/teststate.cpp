#include "support/teststate.h"

#include "foundation/programstate.h"

#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestspontaneevent.h>

namespace {
// Qt takes the application's keyboard modifiers and mouse buttons from the
// spontaneous input events, which QTest's are: a click with Shift leaves Shift
// held (a row selected later extends from no anchor and selects nothing).
// Releases with no modifier end them; they go to notify() as QTest's do, since
// sendEvent() makes an event not spontaneous.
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
    // QTest's own record of the buttons it pressed, given with its next event.
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
}

// The colour dialog's custom colours, which the program takes from its file,
// as they were before the first test.
void RestoreCustomColors() {
    static const QList<QColor> startUp = [] {
        QList<QColor> colors;
        for (int i = 0; i < QColorDialog::customCount(); ++i) colors.append(QColorDialog::customColor(i));
        return colors;
    }();
    for (int i = 0; i < startUp.size(); ++i) QColorDialog::setCustomColor(i, startUp.at(i));
}
} // namespace

void ResetTestState() {
    ResetProgramState();
    ReleaseKeysAndButtons();
    // QTest moves the mouse by moving the cursor, which sends nothing when it
    // is already there: a hover would depend on where the last test left it.
    QCursor::setPos(0, 0);
    QGuiApplication::clipboard()->clear();
    RestoreCustomColors();
}
