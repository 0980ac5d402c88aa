#pragma once
// What model code asks of the desktop: the clipboard and the screen's size.
// It is injected, so that the models run headless and never call the GUI
// application themselves: the program and the tests install the GUI
// application's desktop (InstallWidgetServices, foundation/widgets); without
// it there is no clipboard and no screen. Installing follows the notifier's
// pattern (foundation/service.h).

#include "foundation/service.h"

#include <QSize>

#include <memory>

class QMimeData;

class TjxDesktop {
public:
    virtual ~TjxDesktop() = default;
    virtual bool HasClipboard() const = 0;
    // The clipboard's content; nullptr when it holds none.
    virtual const QMimeData *ClipboardData() const = 0;
    // Replaces the clipboard's content.
    virtual void SetClipboardData(std::unique_ptr<QMimeData> aData) = 0;
    // The primary screen's size in pixels; empty when there is no screen.
    virtual QSize ScreenSize() const = 0;
};

// The current desktop: the installed one, else the default one (the GUI
// application's once the widget services are installed, else none).
TjxDesktop &jxDesktop();
// Sets the default desktop (nullptr: none) and returns the previous one.
TjxDesktop *SetJxDefaultDesktop(TjxDesktop *aDesktop);
// Installs aDesktop (nullptr: the default one) and returns the one it
// replaces. The caller keeps ownership.
TjxDesktop *SetJxDesktop(TjxDesktop *aDesktop);

// Installs a desktop for the lifetime of the scope.
using TjxDesktopScope = TjxServiceScope<TjxDesktop, SetJxDesktop>;
