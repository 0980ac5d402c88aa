// Every status libcups names in English is said in German: the HTTP statuses
// it knows by name (and its own ones) and every IPP status it has a name for.

#include "app/print/serverstatus.h"

#include <cups/cups.h>

#include <gtest/gtest.h>

namespace {
// libcups's English name stands nowhere in the German text (the IPP keyword,
// or an HTTP reason of one word or more).
void ExpectGerman(const QString &aGerman, const char *aEnglish) {
    EXPECT_FALSE(aGerman.isEmpty()) << aEnglish;
    EXPECT_FALSE(aGerman.contains(QString::fromUtf8(aEnglish), Qt::CaseInsensitive))
        << aEnglish << ": " << aGerman.toStdString();
}
} // namespace

TEST(ServerStatus, EveryNamedStatusIsSaidInGerman) {
    int named = 0;
    for (int status = 100; status < 1100; ++status) {
        const char *english = httpStatus(http_status_t(status));
        if (!english || QByteArray(english) == "Unknown") continue;
        ++named;
        ExpectGerman(HttpStatusPhrase(status), english);
    }
    EXPECT_GT(named, 20);
    named = 0;
    for (int status = 0; status <= 0x1100; ++status) {
        const char *english = ippErrorString(ipp_status_t(status));
        if (QByteArray(english).startsWith("0x")) continue;
        ++named;
        ExpectGerman(IppStatusText(ipp_status_t(status)), english);
    }
    EXPECT_GT(named, 50);
    // the three the users met, as they read now
    EXPECT_EQ(HttpStatusPhrase(HTTP_STATUS_FORBIDDEN), QStringLiteral("verweigert den Zugriff (HTTP 403)"));
    EXPECT_EQ(HttpStatusPhrase(HTTP_STATUS_UNAUTHORIZED), QStringLiteral("verlangt eine Anmeldung (HTTP 401)"));
    EXPECT_EQ(HttpStatusPhrase(HTTP_STATUS_UPGRADE_REQUIRED),
              QStringLiteral("verlangt eine verschlüsselte Verbindung (HTTP 426)"));
}
