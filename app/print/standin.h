#pragma once
// A stand-in for the print server: what the program asked the server within
// its bound (the default printer, the printers, a printer's attributes and
// its PPD), kept for each server and answered again to libcups from memory
// by a small server in a thread of the program's own, on a socket in a
// folder only the user can enter. libcups's calls that make several requests and connect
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

// The clients a stand-in serves at once (libcups's connections of one
// thread: a few); one more is turned away as it comes.
inline constexpr int kStandInMaxClients = 8;

// Serves what is kept of aServer while it lives, on a socket of its own
// ("cups.sock") in a folder of mode 0700 made in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the temporary folder). With aOwnUris the
// printers' URIs name the stand-in itself (as libcups names a server on a
// socket: "localhost" at the IPP port of the thread that makes it), so that
// libcups reads their PPDs from it (as for Qt's printer support); else they
// stay as the server gave them (for the program's own calls, whose
// destinations keep them). Where the process has no descriptor left for a
// client, the client is turned away, and taking clients waits a while
// where not even that can be done.
class TCupsStandIn {
public:
    TCupsStandIn(TServerKey aServer, bool aOwnUris);
    ~TCupsStandIn();
    TCupsStandIn(const TCupsStandIn &) = delete;
    TCupsStandIn &operator=(const TCupsStandIn &) = delete;

    // Whether it serves (its socket could be made); its socket's path.
    bool Serves() const;
    const QByteArray &Socket() const;
    // Tests: how often its loop has woken.
    int Rounds() const;

private:
    struct TServer;
    std::unique_ptr<TServer> fServer;
};
