/*
 * Looks for wording of libzip or the C library inside a message by searching it, ignoring case,
 * for each text those libraries give for their error codes.
 */
#include "support/testutil.h"

#include <QStringList>

#include <zip.h>

#include <cstring>

QString EnglishLibraryText(const QString &aMessage) {
    static const QStringList texts = [] {
        QStringList list;
        for (int code = ZIP_ER_OK; code <= ZIP_ER_CANCELLED; ++code) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            // the part before a system reason ("Read error: ...")
            list << QString::fromUtf8(zip_error_strerror(&error)).section(u':', 0, 0);
            // Frees the string zip_error_strerror returned, so the list must hold its own copy by
            // now.
            zip_error_fini(&error);
        }
        for (int code = 1; code < 134; ++code) list << QString::fromLocal8Bit(std::strerror(code));
        list << QStringLiteral("file to open is a directory") << QStringLiteral("Unknown error")
             << QStringLiteral("Unbalanced stack");
        return list;
    }();
    // The first match in list order wins, libzip's texts before strerror's, even where a longer
    // one also fits.
    for (const QString &text : texts)
        if (aMessage.contains(text, Qt::CaseInsensitive)) return text;
    return QString();
}
