// Writes the example catalogue and document into the named folder.
#include "examples/examplecontent.h"

#include "foundation/exceptions.h"
#include "foundation/fontsubstitutes.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    // Text items measure their fonts: a GUI application without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutes();
    if (argc != 2) {
        std::fprintf(stderr, "usage: vsk_examples FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    try {
        QDir().mkpath(folder);
        VskExamples::WriteExamples(folder);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
