#include "app/core/appcontext.h"
#include "app/dialogs/pagepropertydialogs.h"
#include "app/shell/mainwindow.h"
#include "app/widgets/forminfomessage.h"
#include "designer/baseobject.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/widgets/qttranslations.h"
#include "foundation/widgets/widgetservices.h"
#include "Pmx/pmxregister.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VSK-Designer"));
    InstallFontSubstitutes();
    InstallWidgetServices();
    InstallQtTranslations();
    // Stored objects are created by class name: the registry is filled before any window exists.
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    InstallPageDialogs();
    TFormInfoMessage infoMessage;
    TVsk6AppContext::TServices services;
    services.Progress = &infoMessage;
    TVsk6DesignerDocumentFile documentFile;
    services.DocumentFile = &documentFile;
    TVsk6AppContext context(services);
    TFormVsk6DesignerHF window(context);
    window.show();
    return app.exec();
}
