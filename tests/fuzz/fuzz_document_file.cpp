// Loads arbitrary bytes as a document file (a zip archive of the catalogue's
// SF6 members and the designer's members). See document_seed.h.
#include "document_seed.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    document_seed::TFuzzWorld &world = document_seed::World("fuzz_document_file");
    document_seed::LoadChecked(world, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
