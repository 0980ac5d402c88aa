#include "app/print/printlogin.h"

#include "app/core/logging.h"
#include "app/core/services.h"
#include "app/print/printtarget.h"
#include "designer/progress.h"
#include "foundation/debuglog.h"
#include "foundation/programstate.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QPrinter>
#include <QTimer>

#include <cups/cups.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <vector>

namespace {

// The scopes alive, the innermost last.
std::vector<TVsk6PrintLoginScope *> &Scopes() {
    static std::vector<TVsk6PrintLoginScope *> scopes;
    return scopes;
}

// The login of the print under way: asked once, handed to each connection
// of libcups's that asks for it during the print, wiped when the print's talk
// with the server ends.
struct TPrintLogin {
    // The server it is for; another one's question starts anew.
    QString Server;
    QString User;
    QByteArray Password;
    bool Kept = false;
    // Some login was handed to libcups during the print.
    bool Given = false;
    // The user cancelled: no question again during the print.
    bool Declined = false;
    // The server refused the last login given.
    bool Refused = false;
    // The connection last given the login (or made anew with it,
    // PrintLoginCarriedOn): asking again on it means refusal.
    const http_t *HandedTo = nullptr;
};

TPrintLogin &Login() {
    static TPrintLogin login;
    return login;
}

void ForgetLogin() {
    TPrintLogin &login = Login();
    WipeLoginBytes(login.Password);
    login = TPrintLogin();
}

[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    ForgetLogin();
    cupsSetUser(nullptr);
});

QString Quoted(const QString &aText) { return u'"' + aText + u'"'; }

QString LoginWanted(const QString &aServer) {
    return QStringLiteral("Der Druckserver %1 verlangt eine Anmeldung").arg(Quoted(aServer));
}

QString LoginRefused(const QString &aServer, const QString &aUser) {
    return QStringLiteral("Der Druckserver %1 hat die Anmeldung als %2 abgelehnt").arg(Quoted(aServer), Quoted(aUser));
}

// libcups asks for the password of a connection whose server answered 401
// (cupsDoAuthentication): the login kept for the print, else the user's.
// Called from inside libcups, so nothing may leave it but the answer.
const char *AnswerPasswordRequest(const char *, http_t *aHttp, const char *, const char *, void *) noexcept {
    try {
        TPrintLogin &login = Login();
        const QString server = PrintServerName();
        if (login.Server != server) {
            ForgetLogin();
            login.Server = server;
        }
        if (aHttp && aHttp == login.HandedTo) {
            // the connection that sent the login asks again: the server refused it
            login.Refused = true;
            login.Kept = false;
            WipeLoginBytes(login.Password);
        }
        if (login.Declined || Scopes().empty()) return nullptr;
        if (!login.Kept) {
            QString user = QString::fromUtf8(cupsUser());
            QByteArray password;
            const QString text = login.Refused ? LoginRefused(server, login.User) +
                                                     QStringLiteral(". Bitte versuchen Sie es noch einmal.")
                                               : LoginWanted(server) + u'.';
            const bool given = Scopes().back()->Ask(text, user, password);
            // outside a print the answer holds only for what libcups does now
            if (!PrintServerTalkUnderWay())
                QTimer::singleShot(0, qApp, [] {
                    if (!PrintServerTalkUnderWay()) ForgetPrintLogin();
                });
            if (!given) {
                WipeLoginBytes(password);
                login.Declined = true;
                return nullptr;
            }
            login.User = user;
            login.Password.swap(password);
            login.Kept = true;
            login.Refused = false;
        }
        login.Given = true;
        login.HandedTo = aHttp;
        cupsSetUser(login.User.toUtf8().constData());
        return login.Password.constData();
    } catch (...) {
        LogCaughtException(lcApp(), QStringLiteral("PrintLogin"));
        return nullptr;
    }
}

// Qt's printer support installs a password callback of its own (an English
// dialog) when it loads: it is loaded first, by a printer made while libcups
// asks a server that cannot be there (a socket below a file, which fails at
// once), so that the program's callback comes after it.
void InstallPasswordCallback() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    const QByteArray server(cupsServer());
    const int port = ippPort();
    cupsSetServer("/dev/null/cups.sock");
    { const QPrinter loadsPrinterSupport; }
    cupsSetServer(server.constData());
    ippSetPort(port);
    cupsSetPasswordCB2(&AnswerPasswordRequest, nullptr);
}

QString JobInQueue(const TVsk6HeldJob &aJob) {
    return QStringLiteral("Der Druckauftrag %1 wartet in der Warteschlange des Druckers %2")
        .arg(aJob.Job)
        .arg(Quoted(aJob.Printer));
}

// When a job held until aHoldUntil is printed: "und erst ... gedruckt".
QString PrintedWhen(const QString &aHoldUntil) {
    static const struct {
        const char *Keyword;
        const char *When;
    } kPeriods[] = {
        {"day-time", "tagsüber (6 bis 18 Uhr)"},
        {"evening", "abends oder nachts (18 bis 6 Uhr)"},
        {"night", "abends oder nachts (18 bis 6 Uhr)"},
        {"second-shift", "in der zweiten Schicht (16 bis 24 Uhr)"},
        {"third-shift", "in der dritten Schicht (0 bis 8 Uhr)"},
        {"weekend", "am Wochenende"},
    };
    for (const auto &period : kPeriods)
        if (aHoldUntil == QLatin1String(period.Keyword))
            return QStringLiteral(" und erst %1 gedruckt.").arg(QString::fromUtf8(period.When));
    // a time of day of the server's, in UTC
    QTime time = QTime::fromString(aHoldUntil, QStringLiteral("HH:mm"));
    if (!time.isValid()) time = QTime::fromString(aHoldUntil, QStringLiteral("HH:mm:ss"));
    if (time.isValid()) {
        const QDateTime at(QDateTime::currentDateTimeUtc().date(), time, Qt::UTC);
        return QStringLiteral(" und erst um %1 Uhr gedruckt.").arg(at.toLocalTime().toString(QStringLiteral("HH:mm")));
    }
    return QStringLiteral(" und erst gedruckt, wenn er dort freigegeben wird.");
}

} // namespace

TVsk6PrintLoginScope::TVsk6PrintLoginScope(TVsk6Prompts &aPrompts, QWidget *aOwner)
    : fPrompts(aPrompts), fOwner(aOwner) {
    InstallPasswordCallback();
    Scopes().push_back(this);
}

TVsk6PrintLoginScope::~TVsk6PrintLoginScope() {
    auto &scopes = Scopes();
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
}

bool TVsk6PrintLoginScope::Ask(const QString &aText, QString &aUser, QByteArray &aPassword) {
    const TVsk6PrintServerPause pause;
    // the user types: no busy cursor over the question
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    struct TCursorBack {
        ~TCursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    // the progress window stays on top: it would lie over the question's fields
    HideInfoMessage();
    // over a dialog that is open (Qt's print dialog asks too), else the owner
    QWidget *over = QApplication::activeModalWidget();
    if (!fPrompts.Login(over ? over : fOwner.data(), aText, aUser, aPassword)) return false;
    // a name without a password is no login: nothing the user did not type goes to the server
    return !aPassword.isEmpty();
}

QString PrintLoginRefusal() {
    const TPrintLogin &login = Login();
    const QString server = PrintServerName();
    // a login given (and kept) that the request still failed for was refused
    return (login.Refused || login.Kept) && login.Server == server ? LoginRefused(server, login.User)
                                                                   : LoginWanted(server);
}

bool PrintLoginConnectionClosed(const http_t *aHttp) {
    if (!aHttp || Login().HandedTo != aHttp) return false;
    Login().HandedTo = nullptr;
    return true;
}

void PrintLoginCarriedOn(const http_t *aHttp) { Login().HandedTo = aHttp; }

void WipeLoginBytes(QByteArray &aBytes) {
    // (the caller's only copy: a copy shared would be detached, not wiped)
    if (!aBytes.isEmpty()) OPENSSL_cleanse(aBytes.data(), size_t(aBytes.size()));
    aBytes.clear();
}

void ForgetPrintLogin() {
    const bool given = Login().Given;
    ForgetLogin();
    // the default connection is closed when the server is set
    if (given) cupsSetServer(QByteArray(cupsServer()).constData());
}

bool PrintJobHeldForLogin(const TVsk6HeldJob &aJob) {
    return aJob.Reasons.contains(QLatin1String("cups-held-for-authentication")) ||
           aJob.HoldUntil == QLatin1String("auth-info-required");
}

QString PrintJobHeldNote(const TVsk6HeldJob &aJob) {
    QString note = QStringLiteral("Der Druckauftrag %1 wird in der Warteschlange des Druckers %2 zurückgehalten")
                       .arg(aJob.Job)
                       .arg(Quoted(aJob.Printer)) +
                   PrintedWhen(aJob.HoldUntil);
    if (aJob.HoldChosen)
        note += QStringLiteral("\r\nSo ist es in den Eigenschaften des Druckers im Druckdialog eingestellt; es gilt für "
                               "jeden Druck auf diesem Drucker, bis es dort geändert wird.");
    else if (aJob.HoldOfQueue)
        note += QStringLiteral("\r\nSo ist es für diesen Drucker auf dem Druckserver eingestellt.");
    const bool known = aJob.Reasons.contains(QLatin1String("job-hold-until-specified"));
    if (!known && !aJob.Message.isEmpty()) note += QStringLiteral("\r\nMeldung des Druckservers: ") + aJob.Message;
    return note;
}

bool AskPrintJobLogin(const TVsk6HeldJob &aJob, QString &aUser, QByteArray &aPassword) {
    if (Scopes().empty()) return false;
    aUser = QString::fromUtf8(cupsUser());
    const QString text =
        QStringLiteral("Der Druckserver %1 hält den Druckauftrag %2 für den Drucker %3 zurück, bis er eine Anmeldung "
                       "für ihn erhält.")
            .arg(Quoted(PrintServerName()))
            .arg(aJob.Job)
            .arg(Quoted(aJob.Printer));
    return Scopes().back()->Ask(text, aUser, aPassword);
}

QString PrintJobLoginNote(const TVsk6HeldJob &aJob, const QString &aWhy) {
    QString note = JobInQueue(aJob) + QStringLiteral(" auf eine Anmeldung; er wird erst gedruckt, wenn er dort mit "
                                                     "einer Anmeldung freigegeben wird.");
    if (!aWhy.isEmpty()) note += QStringLiteral("\r\n") + aWhy;
    return note;
}
