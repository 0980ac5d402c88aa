#include "app/core/appcontext.h"
#include "app/screenshots.h"
#include "app/shell/mainwindow.h"
#include "app/shell/programservices.h"
#include "app/widgets/forminfomessage.h"
#include "designer/baseobject.h"
#include "designer/vskitems.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/notifier.h"
#include "foundation/widgets/application.h"
#include "foundation/widgets/qttranslations.h"
#include "foundation/widgets/widgetservices.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/pmxregister.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[]) {
    TjxApplication app(argc, argv);
    // ready in the background by the time a document brings a PDF picture
    StartPdfWorker();
    QApplication::setApplicationName(QStringLiteral("VSK-Designer"));
    InstallFontSubstitutes();
    InstallWidgetServices();
    InstallQtTranslations();
    // Stored objects are created by class name: the registry is filled before any window exists.
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    RegisterVsk6DesignerItemClasses();
    TFormInfoMessage infoMessage;
    TVsk6AppContext::TServices services;
    services.Progress = &infoMessage;
    TVsk6DesignerDocumentFile documentFile;
    services.DocumentFile = &documentFile;
    TVsk6AppContext context(services);
    InstallProgramServices(context);
    TFormVsk6DesignerHF window(context);
    infoMessage.SetMainWindow(&window);
    window.ShowWithin(window.screen()->availableGeometry());
    int exitCode = 0;
    if (TakeScreenshotsFromEnvironment(window, exitCode)) return exitCode;
    // a missing PDF worker is said once, as the program starts, not with each picture
    if (const QString missing = PdfWorkerMissingMessage(); !missing.isEmpty())
        QTimer::singleShot(0, &window, [&window, missing] { MsgErrorOwner(&window, missing); });
    return app.exec();
}
