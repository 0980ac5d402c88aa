#include "foundation/desktop.h"

#include <QMimeData>

namespace {

TjxDesktop *gDesktop = nullptr;
TjxDesktop *gDefaultDesktop = nullptr;

// No desktop: no clipboard, no screen.
class TjxNoDesktop : public TjxDesktop {
public:
    bool HasClipboard() const override { return false; }
    const QMimeData *ClipboardData() const override { return nullptr; }
    void SetClipboardData(std::unique_ptr<QMimeData>) override {}
    QSize ScreenSize() const override { return {}; }
};

} // namespace

TjxDesktop &jxDesktop() {
    static TjxNoDesktop none;
    if (gDesktop) return *gDesktop;
    return gDefaultDesktop ? *gDefaultDesktop : none;
}

TjxDesktop *SetJxDefaultDesktop(TjxDesktop *aDesktop) {
    TjxDesktop *previous = gDefaultDesktop;
    gDefaultDesktop = aDesktop;
    return previous;
}

TjxDesktop *SetJxDesktop(TjxDesktop *aDesktop) {
    TjxDesktop *previous = gDesktop;
    gDesktop = aDesktop;
    return previous;
}
