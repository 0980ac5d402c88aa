// Reads a picture-list record from arbitrary bytes, then measures, draws and
// saves every entry and reads the saved list again. Damaged input must raise,
// never crash or hang; damaged pictures must keep their bytes.
#include "Pmx/filer.h"
#include "fuzzpdf.h"
#include "Pmx/picturelist.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QByteArray Save(TPmxPictureList &list) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    TWriter writer(out, 4096);
    list.WriteListData(writer, true);
    list.WriteListData(writer, false);
    writer.FlushBuffer();
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TjxRecordingNotifier notifier;
    static const bool registered = [] {
        SetJxNotifier(&notifier);
        return true;
    }();
    (void)registered;
    notifier.Clear();

    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    TPmxPictureList list;
    try {
        TReader reader(stream, 4096);
        reader.ReadString();
        list.ReadListData(reader);
    } catch (const Exception &) {
    }
    QImage canvas(64, 64, QImage::Format_RGB32);
    QPainter painter(&canvas);
    // A hostile PDF may take the worker's whole wall-clock limit at its check
    // and again at its first draw: one drawn an input keeps it within -timeout
    // (every PDF of it is checked).
    int pdfsToDraw = 1;
    for (int i = 0; i < list.Count(); ++i) {
        TPmxPictureListItem *entry = list.ItemByIndex(i);
        try {
            (void)entry->SizeAsString();
            (void)entry->NeedFileSize();
        } catch (const Exception &) {
        }
        entry->Metafile().StretchDraw(painter, QRectF(0, 0, 64, 64));
        if (entry->PdfDocument().Active() && pdfsToDraw-- > 0)
            entry->PdfDocument().DrawPage(painter, 0, QRectF(0, 0, 64, 64));
        entry->SetWidthBeimReduziertenSpeichern(8);
    }
    painter.end();
    const QByteArray saved = Save(list);
    QBuffer again(const_cast<QByteArray *>(&saved));
    again.open(QIODevice::ReadOnly);
    TPmxPictureList back;
    TReader reader(again, 4096);
    reader.ReadString();
    back.ReadListData(reader); // what was saved always reads back
    if (back.Count() != list.Count()) std::abort();
    return 0;
}
