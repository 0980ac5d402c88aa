#pragma once
// What the print server's answers mean, in German: libcups names HTTP and
// IPP statuses in English ("Forbidden", "client-error-not-possible"), and
// messages that a user reads take them from here; the server's own words
// only where it says them in German.

#include <QString>

#include <cups/ipp.h>

// What a server does that answers with HTTP status aStatus, said after
// "Der Druckserver "…" " (e.g. 403: "verweigert den Zugriff (HTTP 403)");
// libcups's own statuses (login cancelled, encryption failed) without a number.
QString HttpStatusPhrase(int aStatus);

// What an IPP status of the server's answer says (e.g. client-error-forbidden:
// "Zugriff verweigert"), for an answer without a message of the server's own.
QString IppStatusText(ipp_status_t aStatus);

// Asks the server to answer the request in German (its
// attributes-natural-language): a server that has German says its messages so.
void AskInGerman(ipp_t *aRequest);

// The server's text aName of its answer (status-message, job-state-message,
// printer-state-message), trimmed, where it is in German (the value's own
// language, else the answer's attributes-natural-language); empty otherwise,
// so that a server's English words reach no message.
QString GermanServerText(ipp_t *aAnswer, const char *aName);
