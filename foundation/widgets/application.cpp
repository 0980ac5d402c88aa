/*
 * Wraps each event delivery in a named THandlerScope that lasts until QApplication::notify has
 * returned.
 */
#include "foundation/widgets/application.h"

#include "foundation/widgets/eventguard.h"

TjxApplication::TjxApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TjxApplication::notify(QObject *aReceiver, QEvent *aEvent) {
    const jx_detail::THandlerScope handler;
    return QApplication::notify(aReceiver, aEvent);
}
