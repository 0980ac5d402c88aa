// Loads a container record from arbitrary bytes, then works with what was
// loaded: solving every position, saving and loading again, renewing uids and
// deleting items. Damaged input must raise, never crash or hang. The items are
// drawn once on a small image as well.
#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/pmxregister.h"
#include "foundation/canvas.h"
#include "foundation/exceptions.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/notifier.h"
#include "fuzzpdf.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TjxRecordingNotifier notifier; // damaged pictures warn through it
    static const bool registered = [] {
        // Text items lay their text out with the platform's fonts.
        InstallFontSubstitutes();
        SetJxNotifier(&notifier);
        RegisterPmxClasses();
        RegisterClasses<TPmxDrawItem>();
        return true;
    }();
    (void)registered;
    notifier.Clear();

    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    TPmxContainer container;
    try {
        container.LoadFromStream(stream, false);
    } catch (const Exception &) {
        return 0;
    }
    try {
        container.AdjustPositionsFromAllItems();
        QImage image(64, 64, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            TCanvas canvas(painter);
            for (TPmxDrawItem *item : container.Itemlist()) item->Draw(0, 0, canvas, 1.0, PmxDtAll);
        }
        QByteArray saved;
        QBuffer out(&saved);
        out.open(QIODevice::WriteOnly);
        container.SaveToStream(out);
        out.close();
        out.open(QIODevice::ReadOnly);
        TPmxContainer again;
        again.LoadFromStream(out, false);
        again.RenewDrawItemUids();
        TPmxContainer copy;
        copy.Assign(&again);
        while (copy.DrawItemCount() > 0) copy.DeleteDrawItemAtListPos(copy.DrawItemCount() / 2);
    } catch (const Exception &) {
        // a negative extent found while solving is reported, not a fault
    }
    return 0;
}
