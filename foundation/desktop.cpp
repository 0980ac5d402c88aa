/*
 * Gives model code access to the current desktop through one shared service object, with an empty
 * desktop as the fallback.
 */
#include "foundation/desktop.h"

#include <QMimeData>

namespace {

// No desktop: no clipboard, no screen.
class TjxNoDesktop : public TjxDesktop {
public:
    bool HasClipboard() const override { return false; }
    const QMimeData *ClipboardData() const override { return nullptr; }
    void SetClipboardData(std::unique_ptr<QMimeData>) override {}
    QSize ScreenSize() const override { return {}; }
};

TjxService<TjxDesktop> &Desktops() {
    // Constructed before the service that refers to it, and therefore destroyed after it.
    static TjxNoDesktop none;
    static TjxService<TjxDesktop> desktops(none);
    return desktops;
}

} // namespace

TjxDesktop &jxDesktop() { return Desktops().Current(); }

// Changes only the default, whereas SetJxDesktop installs a desktop that takes precedence over it.
TjxDesktop *SetJxDefaultDesktop(TjxDesktop *aDesktop) { return Desktops().SetDefault(aDesktop); }

TjxDesktop *SetJxDesktop(TjxDesktop *aDesktop) { return Desktops().Install(aDesktop); }
