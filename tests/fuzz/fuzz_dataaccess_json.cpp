// Reads arbitrary bytes as the JSON form of every data-access list record.
// Bad input must raise or be skipped, never crash; whatever loads must, once
// written and read back, write the same JSON again.
#include "catalogue/model/dataaccess.h"

#include "foundation/exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <typename R>
void LoadAndRewrite(const QJsonObject &aObject) {
    R record;
    try {
        record.LoadFromJsonObject(aObject);
    } catch (const Exception &) {
        return;
    }
    R once;
    once.LoadFromJsonObject(VskxJsonParseObject(record.CreateJsonObject().ToJson()));
    const QByteArray json = once.CreateJsonObject().ToJson();
    R twice;
    twice.LoadFromJsonObject(VskxJsonParseObject(json));
    if (twice.CreateJsonObject().ToJson() != json) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QJsonObject object;
    try {
        object = VskxJsonParseObject(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const Exception &) {
        return 0;
    }
    LoadAndRewrite<TvskxDataAccessAdresses>(object);
    LoadAndRewrite<TvskxDataAccessFocalTypes>(object);
    LoadAndRewrite<TvskxDataAccessFocalGroups>(object);
    LoadAndRewrite<TvskxDataAccessMaterialFocalTypes>(object);
    LoadAndRewrite<TvskxDataAccessMaterialFocalGroups>(object);
    LoadAndRewrite<TvskxDataAccessMaterialProperties>(object);
    LoadAndRewrite<TvskxDataAccessLenses>(object);
    LoadAndRewrite<TvskxDataAccessOptions>(object);
    return 0;
}
