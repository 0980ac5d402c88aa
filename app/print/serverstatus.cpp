/*
 * Turns HTTP and IPP status codes into German phrases and steers the language of the server's own
 * messages. AskInGerman prepares a request before it is sent; GermanServerText reads the answer
 * and yields a text only if that is marked as German. Where it yields none, IppStatusText can word
 * the status instead, while HttpStatusPhrase covers the HTTP layer below. The functions share no
 * state, and both status functions return some text for every value, listed or not.
 */
#include "app/print/serverstatus.h"

#include <cups/http.h>

namespace {
// The phrases arrive as UTF-8 bytes, so fromUtf8 is what keeps their umlauts intact. arg works on
// the suffix alone; a percent sign in a phrase would not be taken for a placeholder. 404 gives
// "kennt das Angefragte nicht (HTTP 404)".
QString WithNumber(const char *aPhrase, int aStatus) {
    return QString::fromUtf8(aPhrase) + QStringLiteral(" (HTTP %1)").arg(aStatus);
}
} // namespace

// A plain int lets bare numbers and libcups's constants share one switch. Each phrase is a
// predicate without subject or full stop, and a new one must fit the same sentence.
QString HttpStatusPhrase(int aStatus) {
    switch (aStatus) {
    // libcups sets these three itself, with values above the range of real HTTP codes. A number in
    // brackets would point the reader to a status that no server sent.
    case HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED: return QStringLiteral("verlangt eine Anmeldung");
    case HTTP_STATUS_CUPS_PKI_ERROR:
        return QStringLiteral("verlangt eine verschlüsselte Verbindung, die nicht aufgebaut werden konnte");
    case HTTP_STATUS_CUPS_WEBIF_DISABLED: return QStringLiteral("bietet seine Weboberfläche nicht an");
    case 300: return WithNumber("nennt mehrere Ziele für die Anfrage", aStatus);
    // These redirects differ for the reader only in their number. 304 and 305 stay out of the
    // group because an unchanged file and a demanded proxy need other words.
    case 301:
    case 302:
    case 303:
    case 307:
    case 308: return WithNumber("leitet die Anfrage um", aStatus);
    case 304: return WithNumber("meldet die angefragte Datei als unverändert", aStatus);
    case 305: return WithNumber("verlangt einen Proxy", aStatus);
    case 400: return WithNumber("versteht die Anfrage nicht", aStatus);
    case 401: return WithNumber("verlangt eine Anmeldung", aStatus);
    case 402: return WithNumber("verlangt eine Bezahlung", aStatus);
    case 403: return WithNumber("verweigert den Zugriff", aStatus);
    case 404: return WithNumber("kennt das Angefragte nicht", aStatus);
    case 405: return WithNumber("lässt diese Art der Anfrage nicht zu", aStatus);
    case 406: return WithNumber("kann nicht in annehmbarer Form antworten", aStatus);
    case 407: return WithNumber("verlangt eine Anmeldung am Proxy", aStatus);
    case 408: return WithNumber("hat zu lange auf die Anfrage gewartet", aStatus);
    case 409: return WithNumber("meldet einen Konflikt", aStatus);
    case 410: return WithNumber("bietet das Angefragte nicht mehr an", aStatus);
    case 411: return WithNumber("verlangt die Länge der Anfrage", aStatus);
    case 412: return WithNumber("meldet eine nicht erfüllte Vorbedingung", aStatus);
    case 413: return WithNumber("nimmt so große Anfragen nicht an", aStatus);
    case 414: return WithNumber("nimmt so lange Adressen nicht an", aStatus);
    case 415: return WithNumber("nimmt diese Art von Daten nicht an", aStatus);
    case 416: return WithNumber("kann den angefragten Bereich nicht liefern", aStatus);
    case 417: return WithNumber("lehnt die Erwartung der Anfrage ab", aStatus);
    case 426: return WithNumber("verlangt eine verschlüsselte Verbindung", aStatus);
    case 500: return WithNumber("meldet einen internen Fehler", aStatus);
    case 501: return WithNumber("unterstützt diese Anfrage nicht", aStatus);
    case 502: return WithNumber("erhielt von einem weiteren Server keine gültige Antwort", aStatus);
    case 503: return WithNumber("ist zurzeit nicht verfügbar", aStatus);
    case 504: return WithNumber("hat vergeblich auf einen weiteren Server gewartet", aStatus);
    case 505: return WithNumber("unterstützt diese HTTP-Version nicht", aStatus);
    default: break;
    }
    // Codes without a phrase of their own fall back on their class: 418 gives "lehnt die Anfrage
    // ab (HTTP 418)", 507 gives "meldet einen Fehler (HTTP 507)". The switch must come first, or
    // these ranges would swallow the precise phrases.
    if (aStatus >= 400 && aStatus < 500) return WithNumber("lehnt die Anfrage ab", aStatus);
    if (aStatus >= 500 && aStatus < 600) return WithNumber("meldet einen Fehler", aStatus);
    // What is left ends here, successes included: 200 has no case and reads "antwortet unerwartet
    // (HTTP 200)".
    return WithNumber("antwortet unerwartet", aStatus);
}

// Listed codes are matched by enumerator and shown without a number. Because the switch has a
// default, -Wswitch will not point out an enumerator that lacks a text; such a code ends in the
// ranges below.
QString IppStatusText(ipp_status_t aStatus) {
    switch (aStatus) {
    // The variants of success read alike, so ignored or substituted settings are not told apart
    // from a plain success.
    case IPP_STATUS_OK:
    case IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED:
    case IPP_STATUS_OK_CONFLICTING:
    case IPP_STATUS_OK_IGNORED_SUBSCRIPTIONS:
    case IPP_STATUS_OK_IGNORED_NOTIFICATIONS:
    case IPP_STATUS_OK_TOO_MANY_EVENTS:
    case IPP_STATUS_OK_BUT_CANCEL_SUBSCRIPTION:
    case IPP_STATUS_OK_EVENTS_COMPLETE: return QStringLiteral("erfolgreich");
    case IPP_STATUS_REDIRECTION_OTHER_SITE: return QStringLiteral("an einen anderen Ort umgeleitet");
    case IPP_STATUS_CUPS_SEE_OTHER: return QStringLiteral("an einen anderen Ort verwiesen");
    case IPP_STATUS_ERROR_BAD_REQUEST: return QStringLiteral("fehlerhafte Anfrage");
    case IPP_STATUS_ERROR_FORBIDDEN: return QStringLiteral("Zugriff verweigert");
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED: return QStringLiteral("Anmeldung erforderlich");
    case IPP_STATUS_ERROR_NOT_AUTHORIZED: return QStringLiteral("keine Berechtigung");
    case IPP_STATUS_ERROR_NOT_POSSIBLE: return QStringLiteral("nicht möglich");
    case IPP_STATUS_ERROR_TIMEOUT: return QStringLiteral("Zeitüberschreitung beim Druckserver");
    case IPP_STATUS_ERROR_NOT_FOUND: return QStringLiteral("nicht gefunden");
    case IPP_STATUS_ERROR_GONE: return QStringLiteral("nicht mehr vorhanden");
    case IPP_STATUS_ERROR_REQUEST_ENTITY: return QStringLiteral("Anfrage zu groß");
    case IPP_STATUS_ERROR_REQUEST_VALUE: return QStringLiteral("Wert zu lang");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED: return QStringLiteral("Dokumentformat nicht unterstützt");
    case IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES: return QStringLiteral("Einstellungen oder Werte nicht unterstützt");
    case IPP_STATUS_ERROR_URI_SCHEME: return QStringLiteral("Adressschema nicht unterstützt");
    case IPP_STATUS_ERROR_CHARSET: return QStringLiteral("Zeichensatz nicht unterstützt");
    case IPP_STATUS_ERROR_CONFLICTING: return QStringLiteral("widersprüchliche Einstellungen");
    case IPP_STATUS_ERROR_COMPRESSION_NOT_SUPPORTED: return QStringLiteral("Kompression nicht unterstützt");
    case IPP_STATUS_ERROR_COMPRESSION_ERROR: return QStringLiteral("Fehler in der Kompression");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_ERROR: return QStringLiteral("Fehler im Dokumentformat");
    case IPP_STATUS_ERROR_DOCUMENT_ACCESS: return QStringLiteral("Dokument nicht erreichbar");
    case IPP_STATUS_ERROR_ATTRIBUTES_NOT_SETTABLE: return QStringLiteral("Einstellungen nicht änderbar");
    case IPP_STATUS_ERROR_IGNORED_ALL_SUBSCRIPTIONS: return QStringLiteral("alle Abonnements abgelehnt");
    case IPP_STATUS_ERROR_TOO_MANY_SUBSCRIPTIONS: return QStringLiteral("zu viele Abonnements");
    case IPP_STATUS_ERROR_IGNORED_ALL_NOTIFICATIONS: return QStringLiteral("alle Benachrichtigungen abgelehnt");
    case IPP_STATUS_ERROR_PRINT_SUPPORT_FILE_NOT_FOUND: return QStringLiteral("Druckerdatei nicht gefunden");
    case IPP_STATUS_ERROR_DOCUMENT_PASSWORD: return QStringLiteral("Kennwort des Dokuments falsch");
    case IPP_STATUS_ERROR_DOCUMENT_PERMISSION: return QStringLiteral("keine Berechtigung für das Dokument");
    case IPP_STATUS_ERROR_DOCUMENT_SECURITY: return QStringLiteral("Sicherheitsfehler im Dokument");
    case IPP_STATUS_ERROR_DOCUMENT_UNPRINTABLE: return QStringLiteral("Dokument nicht druckbar");
    // libcups has the account statuses twice, as standard IPP codes and as CUPS's own with other
    // values. Each pair shares one text, so it does not matter which of them the server sends.
    case IPP_STATUS_ERROR_ACCOUNT_INFO_NEEDED:
    case IPP_STATUS_ERROR_CUPS_ACCOUNT_INFO_NEEDED: return QStringLiteral("Angaben zum Konto erforderlich");
    case IPP_STATUS_ERROR_ACCOUNT_CLOSED:
    case IPP_STATUS_ERROR_CUPS_ACCOUNT_CLOSED: return QStringLiteral("Konto geschlossen");
    case IPP_STATUS_ERROR_ACCOUNT_LIMIT_REACHED:
    case IPP_STATUS_ERROR_CUPS_ACCOUNT_LIMIT_REACHED: return QStringLiteral("Grenze des Kontos erreicht");
    case IPP_STATUS_ERROR_ACCOUNT_AUTHORIZATION_FAILED:
    case IPP_STATUS_ERROR_CUPS_ACCOUNT_AUTHORIZATION_FAILED: return QStringLiteral("Freigabe des Kontos fehlgeschlagen");
    case IPP_STATUS_ERROR_NOT_FETCHABLE: return QStringLiteral("nicht abrufbar");
    case IPP_STATUS_ERROR_INTERNAL: return QStringLiteral("interner Fehler des Druckservers");
    case IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED: return QStringLiteral("Vorgang nicht unterstützt");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: return QStringLiteral("Dienst nicht verfügbar");
    case IPP_STATUS_ERROR_VERSION_NOT_SUPPORTED: return QStringLiteral("IPP-Version nicht unterstützt");
    case IPP_STATUS_ERROR_DEVICE: return QStringLiteral("Fehler des Geräts");
    case IPP_STATUS_ERROR_TEMPORARY: return QStringLiteral("vorübergehender Fehler");
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return QStringLiteral("nimmt keine Druckaufträge an");
    case IPP_STATUS_ERROR_BUSY: return QStringLiteral("ausgelastet");
    case IPP_STATUS_ERROR_JOB_CANCELED: return QStringLiteral("Druckauftrag abgebrochen");
    case IPP_STATUS_ERROR_MULTIPLE_JOBS_NOT_SUPPORTED:
        return QStringLiteral("Druckaufträge mit mehreren Dokumenten nicht unterstützt");
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED: return QStringLiteral("Drucker abgeschaltet");
    case IPP_STATUS_ERROR_TOO_MANY_JOBS: return QStringLiteral("zu viele Druckaufträge");
    case IPP_STATUS_ERROR_TOO_MANY_DOCUMENTS: return QStringLiteral("zu viele Dokumente");
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED: return QStringLiteral("Anmeldung abgebrochen");
    case IPP_STATUS_ERROR_CUPS_PKI: return QStringLiteral("verschlüsselte Verbindung kam nicht zustande");
    case IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED: return QStringLiteral("verschlüsselte Verbindung erforderlich");
    default: break;
    }
    const int code = static_cast<int>(aStatus);
    // Width 4 with "0" as fill keeps the usual four digits: an unlisted 0x04ff gives "Anfrage
    // abgelehnt (IPP-Status 0x04ff)", where bare hex would read 0x4ff. 0x04xx is IPP's class of
    // client errors, 0x05xx that of server errors.
    if (code >= 0x0400 && code < 0x0500) return QStringLiteral("Anfrage abgelehnt (IPP-Status 0x%1)").arg(code, 4, 16, QLatin1Char('0'));
    if (code >= 0x0500 && code < 0x0600) return QStringLiteral("Fehler des Druckservers (IPP-Status 0x%1)").arg(code, 4, 16, QLatin1Char('0'));
    return QStringLiteral("IPP-Status 0x%1").arg(code, 4, 16, QLatin1Char('0'));
}

void AskInGerman(ipp_t *aRequest) {
    // A request from ippNewRequest already carries this attribute, so its value is overwritten;
    // adding another would leave two that may contradict each other. ippSetString takes the
    // address of the pointer because libcups may change it while setting the value.
    if (ipp_attribute_t *language = ippFindAttribute(aRequest, "attributes-natural-language", IPP_TAG_LANGUAGE))
        ippSetString(aRequest, &language, 0, "de");
    else
        ippAddString(aRequest, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr, "de");
}

// An empty result does not say why: the text may be missing, blank or in another language. The
// caller then needs wording from elsewhere.
QString GermanServerText(ipp_t *aAnswer, const char *aName) {
    // Asking for IPP_TAG_TEXT also finds a value of type textWithLanguage, the form that brings
    // its own language.
    ipp_attribute_t *text = ippFindAttribute(aAnswer, aName, IPP_TAG_TEXT);
    if (!text) return QString();
    const char *language = nullptr;
    // For plain text libcups leaves language null, which leads to the lookup of the answer's
    // language below. The text is copied here, so the result outlives aAnswer.
    const QString value = QString::fromUtf8(ippGetString(text, 0, &language)).trimmed();
    if (!language || !*language)
        if (ipp_attribute_t *answer = ippFindAttribute(aAnswer, "attributes-natural-language", IPP_TAG_LANGUAGE))
            language = ippGetString(answer, 0, nullptr);
    // "de", "de-de", "de-ch", …
    const QByteArray tag = QByteArray(language ? language : "").toLower();
    // The separator is part of the test: "de-AT", lowered to "de-at", and "de_DE" pass, while a
    // tag such as "den" does not.
    return tag == "de" || tag.startsWith("de-") || tag.startsWith("de_") ? value : QString();
}
