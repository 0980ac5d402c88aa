/*
 * Builds and tears down the program's context and main window for a test, handing over a service
 * override where one is set and the scripted member otherwise.
 */
#include "support/testprogram.h"

#include "app/shell/programservices.h"

void TTestProgram::StartProgram(TjxNotifier &aNotifier, TVsk6DocumentFile *aDocumentFile,
                                const QString &aDesiIniFile, const QString &aEditIniFile) {
    StartContext(aNotifier, aDocumentFile, aDesiIniFile, aEditIniFile);
    window = std::make_unique<TFormVsk6DesignerHF>(*context);
    window->show();
}

void TTestProgram::StartContext(TjxNotifier &aNotifier, TVsk6DocumentFile *aDocumentFile,
                                const QString &aDesiIniFile, const QString &aEditIniFile) {
    TVsk6AppContext::TServices services;
    services.FileChooser = &chooser;
    // The override pointers are read here, so a test sets them before it starts the program.
    services.Prompts = promptsService ? promptsService : &prompts;
    services.Desktop = desktopService ? desktopService : &desktop;
    services.DocumentFile = aDocumentFile;
    services.Notifier = &aNotifier;
    services.Progress = progressSink ? progressSink : &progress;
    services.PrintTarget = printTarget;
    context = std::make_unique<TVsk6AppContext>(services, aDesiIniFile, aEditIniFile);
    InstallProgramServices(*context);
}

void TTestProgram::CloseProgram() {
    // The window was built on the context, so it goes first. A repeated call finds both pointers
    // null.
    window.reset();
    context.reset();
}
