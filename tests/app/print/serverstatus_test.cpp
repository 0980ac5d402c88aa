// Every status libcups names in English is said in German: the HTTP statuses
// it knows by name (and its own ones) and every IPP status it has a name for;
// a server's own words are taken only where it says them in German.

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

// The answer's language decides, or the text's own where it has one.
TEST(ServerStatus, ServerTextIsTakenInGermanOnly) {
    const struct {
        const char *answer;
        const char *text; // its own language, or nullptr
        bool taken;
    } cases[] = {
        {"de", nullptr, true}, {"de-ch", nullptr, true}, {"en", nullptr, false}, {"en-us", nullptr, false},
        {"en", "de", true},    {"de", "en", false},      {"", nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " " + (c.text ? c.text : "-"));
        ipp_t *answer = ippNew();
        ippAddString(answer, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
        if (*c.answer)
            ippAddString(answer, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr, c.answer);
        ippAddString(answer, IPP_TAG_OPERATION, c.text ? IPP_TAG_TEXTLANG : IPP_TAG_TEXT, "status-message", c.text,
                     " Auftrag #7 ist nicht zur Authentifizierung angehalten. ");
        EXPECT_EQ(GermanServerText(answer, "status-message"),
                  c.taken ? QStringLiteral("Auftrag #7 ist nicht zur Authentifizierung angehalten.") : QString());
        ippDelete(answer);
    }
    // a request asks for German, whatever the program's locale
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    AskInGerman(request);
    EXPECT_STREQ(ippGetString(ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE), 0, nullptr),
                 "de");
    ippDelete(request);
}
