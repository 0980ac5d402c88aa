// Reads every entry of an archive held in memory: names, headers, data and
// text decoding. Damaged input must raise, never crash.
#include "foundation/zipfile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    try {
        TZipArchive zip;
        zip.Open(&stream, TZipMode::zmRead);
        for (int i = 0; i < zip.FileCount(); ++i) {
            const QString name = zip.FileName(i);
            zip.FileInfo(i);
            try {
                const QByteArray entry = zip.Read(i);
                if (entry.size() < 4096) {
                    TStringList lines;
                    TjxZipFile::ExtractFile(zip, name, lines);
                }
            } catch (const Exception &) {
                // a damaged entry; the others are still read
            }
            zip.IndexOf(name);
        }
        zip.Close();
    } catch (const Exception &) {
    }
    return 0;
}
