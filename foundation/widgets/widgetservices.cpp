/*
 * Implements the desktop interface on the running GUI application and hands it, the message form
 * and the system beep to the foundation as its defaults.
 */
#include "foundation/widgets/widgetservices.h"

#include "foundation/debuglog.h"
#include "foundation/desktop.h"
#include "foundation/notifier.h"
#include "foundation/widgets/messagedlg.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScreen>

namespace {
// The GUI application's clipboard and primary screen.
class TjxGuiDesktop : public TjxDesktop {
public:
    // Tests qGuiApp first, because QGuiApplication::clipboard() needs an application object; the
    // other clipboard methods ask here before they touch it.
    bool HasClipboard() const override { return qGuiApp && QGuiApplication::clipboard(); }
    const QMimeData *ClipboardData() const override {
        return HasClipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
    }
    void SetClipboardData(std::unique_ptr<QMimeData> aData) override {
        if (HasClipboard()) QGuiApplication::clipboard()->setMimeData(aData.release()); // the clipboard owns it
    }
    QSize ScreenSize() const override {
        const QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        return screen ? screen->geometry().size() : QSize();
    }
};
} // namespace

void InstallWidgetServices() {
    // Static, because the foundation is given only its address and uses it after this function has
    // returned.
    static TjxGuiDesktop desktop;
    SetJxDefaultNotifier(&jxMessageFormNotifier());
    SetJxDefaultDesktop(&desktop);
    SetDebugBeepProc([] { QApplication::beep(); });
}
