// Plays arbitrary bytes as a metafile onto a small image, stretched and at
// its own size (within a small pixel limit). Damaged records must end the
// play or be skipped, never crash, read past the bytes or hang.
#include "Pmx/picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QGuiApplication *app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "fuzz_metafile_player";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)ReadMetafileHeader(bytes);
    QImage canvas(48, 32, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        PlayMetafile(painter, bytes, QRectF(2, 3, 40, 25));
        painter.rotate(30);
        PlayMetafile(painter, bytes, QRectF(-10, -5, 300, 200));
    }
    TPmxMetafile metafile;
    if (metafile.LoadFromBytes(bytes)) (void)metafile.ToImage(4096);
    return 0;
}
