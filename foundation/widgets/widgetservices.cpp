#include "foundation/widgets/widgetservices.h"

#include "foundation/debuglog.h"
#include "foundation/notifier.h"
#include "foundation/widgets/messagedlg.h"

#include <QApplication>

void InstallWidgetServices() {
    SetJxDefaultNotifier(&jxMessageFormNotifier());
    SetDebugBeepProc([] { QApplication::beep(); });
}
