#include "Pmx/pmxregister.h"
#include "app/widgets/forminfomessage.h"
#include "designer/baseobject.h"
#include "designer/progress.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/widgets/qttranslations.h"
#include "foundation/widgets/widgetservices.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    InstallWidgetServices();
    InstallQtTranslations();
    // Stored objects are created by class name: the registry is filled before any window exists.
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    TFormInfoMessage infoMessage;
    TVsk6ProgressSinkScope progress(infoMessage);
    QApplication::setApplicationName(QStringLiteral("VSK-Designer"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VSK-Designer"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
