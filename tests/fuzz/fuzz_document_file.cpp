// Loads arbitrary bytes as a document file (a zip archive of the catalogue's
// SF6 members and the designer's members). See document_seed.h.
#include "document_seed.h"

#include "Pmx/pmxregister.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QDir>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_document_file";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    static TjxRecordingNotifier *notifier = new TjxRecordingNotifier;
    static document_seed::TFuzzWorld *world = [] {
        RegisterPmxClasses();
        RegisterVsk6DesignerClasses();
        SetJxNotifier(notifier);
        auto *w = new document_seed::TFuzzWorld;
        w->File = QDir::temp().filePath(QStringLiteral("fuzz_document_file_%1.jxg").arg(::getpid()));
        return w;
    }();
    (void)app;
    notifier->Clear();
    document_seed::LoadChecked(*world, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
