// Starts from a valid document file and replaces one of its members, chosen
// by the first byte, with the rest of the input; the archive is made anew, so
// the mutation gets past the zip's checksums. See document_seed.h.
#include "document_seed.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    document_seed::TFuzzWorld &world = document_seed::World("fuzz_document_members");
    // The saved document, made once. An input's member takes the place of
    // the one it replaces at the end of the archive; only it is compressed,
    // the others are copied as they are.
    static const QByteArray *base = [] {
        TVsk6DesignerBaseObject doc;
        document_seed::Fill(doc, false);
        const QString file = QDir::temp().filePath(QStringLiteral("fuzz_document_base_%1.jxg").arg(::getpid()));
        doc.SaveToFile(file, true);
        QFile saved(file);
        if (!saved.open(QIODevice::ReadOnly)) std::abort();
        auto *bytes = new QByteArray(saved.readAll());
        saved.close();
        QFile::remove(file);
        return bytes;
    }();
    if (size == 0) return 0;
    QByteArray bytes = *base;
    {
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadWrite);
        TZipArchive zip;
        zip.Open(&stream, TZipMode::zmReadWrite);
        const int index = data[0] % zip.FileCount();
        const QString name = zip.FileName(index);
        zip.Delete(index);
        zip.Add(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)), name);
        zip.Close();
    }
    document_seed::LoadChecked(world, bytes);
    return 0;
}
