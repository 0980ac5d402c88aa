// Loads a container-list record from arbitrary bytes into a list that is its
// own object-group list, pastes the same record into it again, then draws
// every container (object groups showing each other in any chain) and saves
// the list again. Damaged input must raise, never crash or hang.
#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/containerlist.h"
#include "Pmx/filer.h"
#include "Pmx/pmxregister.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "fuzzpdf.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TjxRecordingNotifier *notifier = new TjxRecordingNotifier;
    static const bool registered = [] {
        RegisterPmxClasses();
        RegisterClasses<TPmxDrawItem>();
        SetJxNotifier(notifier);
        return true;
    }();
    (void)registered;
    notifier->Clear();

    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    TPmxContainerList list;
    list.SetObjektList(&list);
    list.SetShowHiddenAsWatermark(true);
    // Read as a document's list, then pasted into it again as from the clipboard.
    for (const bool replace : {true, false}) {
        stream.seek(0);
        try {
            TReader reader(stream, 4096);
            reader.ReadString();
            list.ReadContainerListData(reader, replace);
        } catch (const Exception &) {
            // what was read before the damage stays and is drawn below
        }
    }
    try {
        QImage image(64, 64, QImage::Format_RGB32);
        QPainter painter(&image);
        TCanvas canvas(painter);
        for (int i = 0; i < list.Count(); ++i) {
            TPmxContainer *container = list.ContObjectByIndex(i);
            container->SetUnvisibleLayerRed(true);
            container->Draw(0, 0, canvas, 0.5, PmxDtAll, true);
        }
        painter.end();
        QByteArray saved;
        QBuffer out(&saved);
        out.open(QIODevice::WriteOnly);
        TWriter writer(out, 4096);
        list.WriteContainerListData(writer, nullptr);
        writer.FlushBuffer();
    } catch (const Exception &) {
        // a negative extent found while solving is reported, not a fault
    }
    return 0;
}
