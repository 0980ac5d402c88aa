#include "app/core/busyscope.h"

#include <QApplication>
#include <QCursor>

TVsk6BusyScope::TVsk6BusyScope(QWidget *aWindow) : fWindow(aWindow) {
    if (fWindow) {
        fWasEnabled = fWindow->isEnabled();
        fWindow->setEnabled(false);
    }
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TVsk6BusyScope::~TVsk6BusyScope() {
    QApplication::restoreOverrideCursor();
    if (fWindow) fWindow->setEnabled(fWasEnabled);
}
