#include "Pmx/pmxregister.h"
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
    QApplication::setApplicationName(QStringLiteral("VSK-Designer"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VSK-Designer"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
