// Starts from a valid document file and replaces one of its members, chosen
// by the first byte, with the rest of the input; the archive is made anew, so
// the mutation gets past the zip's checksums. See document_seed.h.
#include "document_seed.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    document_seed::TFuzzWorld &world = document_seed::World("fuzz_document_members");
    static const std::vector<std::pair<QString, QByteArray>> *base = [] {
        TVsk6DesignerBaseObject doc;
        document_seed::Fill(doc, false);
        const QString file = QDir::temp().filePath(QStringLiteral("fuzz_document_base_%1.jxg").arg(::getpid()));
        doc.SaveToFile(file, true);
        auto *members = new std::vector<std::pair<QString, QByteArray>>(document_seed::Members(file));
        QFile::remove(file);
        return members;
    }();
    if (size == 0) return 0;
    std::vector<std::pair<QString, QByteArray>> members = *base;
    members[data[0] % members.size()].second = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    document_seed::LoadChecked(world, document_seed::Archive(members));
    return 0;
}
