// Applies a stored list layout text to a header of five columns. Whatever the
// text, nothing raises, and the layout read back is stable when applied again.
#include "foundation/widgets/listheader.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TjxListHeaderLayout header;
    for (int i = 1; i <= 5; ++i)
        header.addColumndirect(QStringLiteral("Spalte"), i, -1, 0, 40, Qt::AlignLeft, false);
    header.SetINIstring(text);
    const QString stored = header.INIstring();
    header.SetINIstring(stored);
    if (header.INIstring() != stored || header.ColCount() != 5) std::abort();
    return 0;
}
