#pragma once
// A stand-in for the print server: what the program asked the server within
// its bound (the default printer, the printers, a printer's attributes and
// its PPD), kept for each server and answered again to libcups from memory
// by a small server in a thread of the program's own, on a port of the
// loopback address. libcups's calls that make several requests and connect
// anew on their own (cupsGetDests2, cupsGetNamedDest, which add the user's
// lpoptions), and Qt's printer support, which asks the server through
// libcups without a bound, ask it instead of the server: it answers at
// once, and never passes a request on, asks for a login or takes a job.

#include <QByteArray>

#include <cups/http.h>
#include <cups/ipp.h>

#include <memory>
#include <utility>

// A print server: its host (or socket's path) and port.
using TServerKey = std::pair<QByteArray, int>;

// Forgets what the server answered.
void StandInClear(const TServerKey &aServer);
// Keeps the server's answer to a request of aOperation (CUPS-Get-Default,
// CUPS-Get-Printers; Get-Printer-Attributes of aPrinter, a queue's name).
void StandInKeepAnswer(const TServerKey &aServer, ipp_op_t aOperation, const QByteArray &aPrinter, ipp_t *aResponse);
// Keeps a file of the server (aResource, a PPD's "/printers/<queue>.ppd"):
// its bytes, or that it has none (nullptr).
void StandInKeepFile(const TServerKey &aServer, const QByteArray &aResource, const QByteArray *aBytes);

// Serves what is kept of aServer while it lives. With aOwnUris the
// printers' URIs name the stand-in itself, so that libcups reads their PPDs
// from it (as for Qt's printer support); else they stay as the server gave
// them (for the program's own calls, whose destinations keep them).
class TCupsStandIn {
public:
    TCupsStandIn(TServerKey aServer, bool aOwnUris);
    ~TCupsStandIn();
    TCupsStandIn(const TCupsStandIn &) = delete;
    TCupsStandIn &operator=(const TCupsStandIn &) = delete;

    // Whether it serves (a port could be had); its port on 127.0.0.1.
    bool Serves() const;
    int Port() const;

private:
    struct TServer;
    std::unique_ptr<TServer> fServer;
};
