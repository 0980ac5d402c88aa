/*
 * Disables a window and pushes the wait cursor on the application's override stack, then undoes
 * both in reverse order.
 */
#include "app/core/busyscope.h"

#include <QApplication>
#include <QCursor>

TVsk6BusyScope::TVsk6BusyScope(QWidget *aWindow) : fWindow(aWindow) {
    if (fWindow) {
        fWasEnabled = fWindow->isEnabled();
        fWindow->setEnabled(false);
    }
    TVsk6BusyCursor().Push();
}

TVsk6BusyScope::~TVsk6BusyScope() {
    TVsk6BusyCursor().Pop();
    // Null if the window died meanwhile; a nested scope puts back disabled, not enabled.
    if (fWindow) fWindow->setEnabled(fWasEnabled);
}

void TVsk6BusyCursor::Push() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void TVsk6BusyCursor::Pop() { QApplication::restoreOverrideCursor(); }
