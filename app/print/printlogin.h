#pragma once
// Logins at the print server. A server that asks for one (HTTP 401) gets it
// through the program's own password callback of libcups, for the print
// target's requests (and Qt's printer support's, where it asks the server
// itself rather than the print target's stand-in): the user is asked in
// German through the prompts (TVsk6Prompts::Login) while the print server's
// clock stands still, never on a terminal and never in Qt's dialog. The
// login given is kept for the print under way only and then wiped; libcups's
// user name (cupsUser(), the requesting user of every request) becomes the
// name given and stays so. A job the server holds is said, and one held for a
// login is released with a login asked for it.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class TVsk6Prompts;
typedef struct _http_s http_t;

// While it lives, a print server that asks for a login asks the user through
// aPrompts, over aOwner (the innermost scope asks). libcups keeps its password
// callback per thread: the program's is installed on the main thread by the
// first scope, after Qt's printer support is loaded (which installs a dialog
// of its own as it loads) and for good; without a scope it gives no login.
class TVsk6PrintLoginScope {
public:
    TVsk6PrintLoginScope(TVsk6Prompts &aPrompts, QWidget *aOwner);
    ~TVsk6PrintLoginScope();
    TVsk6PrintLoginScope(const TVsk6PrintLoginScope &) = delete;
    TVsk6PrintLoginScope &operator=(const TVsk6PrintLoginScope &) = delete;

    // Asks with aText (who asks and why) for a user name, aUser shown first,
    // and a password, over the modal dialog open (as Qt's print dialog), else
    // over the owner; the print server's clock stands still meanwhile and the
    // busy cursor gives way. False on Cancel, and for an answer without a
    // password. The caller wipes aPassword once used.
    bool Ask(const QString &aText, QString &aUser, QByteArray &aPassword);

private:
    TVsk6Prompts &fPrompts;
    QPointer<QWidget> fOwner;
};

// ---- for the print target

// Why a request failed for want of a login (the server still answered 401:
// the question cancelled, or the request's logins used up):
// "Der Druckserver "<server>" verlangt eine Anmeldung" where none was given,
// "Der Druckserver "<server>" hat die Anmeldung als "<user>" abgelehnt" where
// the server refused the one given.
QString PrintLoginRefusal();
// The print target's connections (libcups asks the callback with them):
// aHttp is closed; True when it was the last one given the login. The next
// connection at its place asks as a new one, unless it carries that login
// on (PrintLoginCarriedOn).
bool PrintLoginConnectionClosed(const http_t *aHttp);
// aHttp, made in place of the connection closed that was given the login,
// sends that login on (with the request anew, and those after it): its
// asking means the server refused the login.
void PrintLoginCarriedOn(const http_t *aHttp);
// Overwrites a copy of a login (a password, an Authorization) and empties it.
void WipeLoginBytes(QByteArray &aBytes);
// The print's talk with the server has ended: the login kept for it is
// wiped, and libcups's own connection (on which Qt's printer support asks
// where it asks the server itself), which holds a copy then, is closed.
void ForgetPrintLogin();

// A job the server holds (job-state pending-held).
struct TVsk6HeldJob {
    // The printer as the user chose it, and the job's number.
    QString Printer;
    int Job = 0;
    // job-state-reasons, job-hold-until and job-state-message.
    QStringList Reasons;
    QString HoldUntil;
    QString Message;
    // The hold came with the job's options of the print dialog's properties.
    bool HoldChosen = false;
    // The hold is the queue's own default (job-hold-until-default).
    bool HoldOfQueue = false;
};
// Held for a login: "cups-held-for-authentication", or held until "auth-info-required".
bool PrintJobHeldForLogin(const TVsk6HeldJob &aJob);
// What the user is told of a job held for another reason: until when (a
// time of the server's in UTC as the local time), and that the print dialog's
// properties chose the hold, or the queue holds every job so, where they do.
QString PrintJobHeldNote(const TVsk6HeldJob &aJob);
// Asks the login a job held for a login waits for, with the scope's prompts;
// False when cancelled or without a scope.
bool AskPrintJobLogin(const TVsk6HeldJob &aJob, QString &aUser, QByteArray &aPassword);
// What the user is told of a job that still waits for a login and what to do
// about it; aWhy says why no login released it (empty: the question was cancelled).
QString PrintJobLoginNote(const TVsk6HeldJob &aJob, const QString &aWhy);
