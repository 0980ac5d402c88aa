#pragma once
// The application context: created before the main window and destroyed
// after it. It owns the document root, the two settings objects and the
// registry of the windows open once, the change notification, and holds the
// injected services. Every window is handed it when it is made; there is no
// current context.

#include "app/core/services.h"
#include "app/core/windowregistry.h"

#include <QString>
#include <QStringList>

#include <memory>

class TjxNotifier;
class TVsk6Changes;
class TVsk6DesignerBaseObject;
class TVsk6MainWindowLink;
class TVsk6ProgressSink;
class Tvsk6DesiINI;
class Tvsk6INI;

class TVsk6AppContext {
public:
    struct TServices {
        TVsk6FileChooser *FileChooser = nullptr;
        TVsk6Prompts *Prompts = nullptr;
        TVsk6Desktop *Desktop = nullptr;
        // nullptr: the document-file commands are disabled.
        TVsk6DocumentFile *DocumentFile = nullptr;
        TVsk6PrintTarget *PrintTarget = nullptr;
        // A clock given is the catalogue's too for the context's life.
        TVsk6Clock *Clock = nullptr;
        // Installed for the context's life; nullptr keeps the current ones.
        TjxNotifier *Notifier = nullptr;
        TVsk6ProgressSink *Progress = nullptr;
    };
    // Services left nullptr get the Qt ones (the clock: the system clock).
    // The catalogue's busy cursor is the wait cursor for the context's life.
    // Empty settings files take the XDG places.
    explicit TVsk6AppContext(const TServices &aServices, const QString &aDesiIniFile = QString(),
                             const QString &aEditIniFile = QString(), const QStringList &aFallbackFiles = {});
    ~TVsk6AppContext();
    TVsk6AppContext(const TVsk6AppContext &) = delete;
    TVsk6AppContext &operator=(const TVsk6AppContext &) = delete;

    TVsk6DesignerBaseObject &Root() const { return *fRoot; }
    Tvsk6DesiINI &DesiIni() const { return *fDesiIni; }
    Tvsk6INI &EditIni() const { return *fEditIni; }

    TVsk6FileChooser &FileChooser() const { return *fServices.FileChooser; }
    TVsk6Prompts &Prompts() const { return *fServices.Prompts; }
    TVsk6Desktop &Desktop() const { return *fServices.Desktop; }
    TVsk6DocumentFile *DocumentFile() const { return fServices.DocumentFile; }
    TVsk6PrintTarget *PrintTarget() const { return fServices.PrintTarget; }
    TVsk6Clock &Clock() const { return *fServices.Clock; }

    // The windows of which one is open at most.
    TVsk6WindowRegistry &Windows() const { return fWindows; }
    // Given by the program, answered by tests.
    TVsk6Dialogs &Dialogs() const { return fDialogs; }

    // What changed in the document, its catalogue or the selection: raised by
    // the commands, heard by the views (changes.h).
    TVsk6Changes &Changes() const { return *fChanges; }

    // The main window, once it exists.
    TVsk6MainWindowLink *MainWindow() const { return fMainWindow; }
    void SetMainWindow(TVsk6MainWindowLink *aMainWindow) { fMainWindow = aMainWindow; }

private:
    struct TOwned;
    std::unique_ptr<TOwned> fOwned;
    TServices fServices;
    std::unique_ptr<TVsk6Changes> fChanges;
    std::unique_ptr<TVsk6DesignerBaseObject> fRoot;
    std::unique_ptr<Tvsk6DesiINI> fDesiIni;
    std::unique_ptr<Tvsk6INI> fEditIni;
    mutable TVsk6WindowRegistry fWindows;
    mutable TVsk6Dialogs fDialogs;
    TVsk6MainWindowLink *fMainWindow = nullptr;
};
