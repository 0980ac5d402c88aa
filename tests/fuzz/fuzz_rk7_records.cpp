// Reads a document into an RK7 lens range and an option price set and writes
// what was read. Bad input must raise, never crash or leave the handler stack
// unbalanced.
#include "catalogue/types/rk7optionprice.h"
#include "catalogue/types/rk7refraction.h"

#include "foundation/exceptions.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {
template <typename R, typename W>
void ReadAndWrite(const QByteArray &bytes, const QString &name, W &&write) {
    R record;
    try {
        ReadRk7Record(bytes, name, record);
    } catch (const Exception &) {
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    try {
        write(record, buffer);
    } catch (const Exception &) {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ReadAndWrite<TB2BCatalogLensRange>(bytes, QStringLiteral("lensRange"), [](const auto &r, QIODevice &s) {
        r.WriteToStream(s, QStringLiteral("lensRange"));
    });
    ReadAndWrite<TB2BCatalogOptionPriceSet>(bytes, QStringLiteral("optionPriceSet"), [](const auto &r, QIODevice &s) {
        r.WriteToStream(s, QStringLiteral("optionPriceSet"));
    });
    return 0;
}
