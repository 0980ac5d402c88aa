#include "app/print/printtarget.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "foundation/programstate.h"
#include "foundation/systemerrors.h"

#include "app/core/busyscope.h"
#include "app/print/printlogin.h"
#include "app/print/serverstatus.h"
#include "app/print/standin.h"
#include "designer/progress.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Where the print dialog's properties keep the options they set for CUPS
// (pairs of name and value), on Qt's print engine of a printer's queue.
constexpr auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Qt's list of printers in its print dialog, and the slot of the widget that
// shows the printer chosen in it.
constexpr const char *kPrinterList = "printers";
constexpr const char *kPrinterShownSlot = "_q_printerChanged(int)";

// The print dialog's controls printing does not follow (object names of Qt's
// dialog): the page range with the page set, collating, the reverse order.
constexpr const char *kUnusedControls[] = {"gbPrintRange", "collate", "reverse"};
// In the printer's properties: the orientation's choices, whose group is the
// parent of these; the pages per sheet, which would shrink the sheets.
constexpr const char *kOrientationChoice = "portrait";
constexpr const char *kPagesPerSheet = "pagesPerSheetButtonGroup";

void HideControl(QWidget *aControl) {
    if (!aControl) return;
    aControl->setEnabled(false);
    aControl->setVisible(false);
}

// ---- the print server

TVsk6PrintServerLimits &Limits() {
    static TVsk6PrintServerLimits limits;
    return limits;
}

// The print server's clock: the steady clock, moved on by what tests
// advanced it (AdvancePrintServerClock), less the time it stood still while
// the user answered a question of the server's (TVsk6PrintServerPause).
struct TClockState {
    std::mutex Mutex;
    int Pauses = 0;
    std::chrono::steady_clock::time_point PausedAt;
    std::chrono::steady_clock::duration Skipped{};
    std::chrono::steady_clock::duration Advanced{};
    // The time that passed (locked).
    std::chrono::steady_clock::time_point Passed() const { return std::chrono::steady_clock::now() + Advanced; }
};
TClockState &ClockState() {
    static TClockState state;
    return state;
}

struct TClock {
    using duration = std::chrono::steady_clock::duration;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<TClock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        TClockState &state = ClockState();
        const std::lock_guard lock(state.Mutex);
        const auto at = state.Pauses > 0 ? state.PausedAt : state.Passed();
        return time_point(at.time_since_epoch() - state.Skipped);
    }
    static bool Paused() {
        const std::lock_guard lock(ClockState().Mutex);
        return ClockState().Pauses > 0;
    }
};

TClock::duration Bound() { return std::chrono::milliseconds(std::max(1, Limits().WaitMs)); }

// The print under way (TVsk6PrintServerTalk).
struct TPrintTalk {
    int Depth = 0;
};
TPrintTalk &PrintTalk() {
    static TPrintTalk talk;
    return talk;
}

// The servers found silent (by name and port), each with its answer and when it was found so.
std::map<std::pair<QByteArray, int>, std::pair<TVsk6PrintServerAnswer, QElapsedTimer>> &SilentServers() {
    static std::map<std::pair<QByteArray, int>, std::pair<TVsk6PrintServerAnswer, QElapsedTimer>> servers;
    return servers;
}

[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    Limits() = TVsk6PrintServerLimits();
    PrintTalk() = TPrintTalk();
    {
        const std::lock_guard lock(ClockState().Mutex);
        ClockState().Pauses = 0;
        ClockState().Skipped = ClockState().Advanced = {};
    }
    SilentServers().clear();
});

// The print server asked: CUPS's (cupsServer() and ippPort()), a host or a socket's path.
struct TServerId {
    QByteArray Host;
    int Port = 0;
    bool IsSocket() const { return Host.startsWith('/'); }
};

// What the CUPS client asked while Qt's printer support asks a stand-in
// (TVsk6QtAsksStandIn, which points the client at the stand-in): the server
// and the encryption set up.
struct TAskedClient {
    TServerId Server;
    http_encryption_t Encryption = HTTP_ENCRYPTION_IF_REQUESTED;
};
std::optional<TAskedClient> &StandInFor() {
    static std::optional<TAskedClient> asked;
    return asked;
}

TServerId AskedServer() { return StandInFor() ? StandInFor()->Server : TServerId{QByteArray(cupsServer()), ippPort()}; }
http_encryption_t AskedEncryption() { return StandInFor() ? StandInFor()->Encryption : cupsEncryption(); }

TServerKey ServerKey() {
    const TServerId server = AskedServer();
    return {server.Host, server.Port};
}

// The server as a message names it: a socket's path, or a host with its port.
QString ServerName() {
    const TServerId server = AskedServer();
    const QString host = QString::fromLocal8Bit(server.Host);
    return server.IsSocket() ? host : host + u':' + QString::number(server.Port);
}

// "Der Druckserver "<server>" <aPhrase>".
QString ServerDoes(const QString &aPhrase) {
    return QStringLiteral("Der Druckserver \"%1\" %2").arg(ServerName(), aPhrase);
}

QString ServerProblem(const QString &aWhy) { return ServerDoes(QStringLiteral("antwortet nicht: ") + aWhy); }

QString TimedOutAfter(int aMs) {
    return QStringLiteral("Zeitüberschreitung nach %1 s").arg(FormatFloatGeneral(aMs / 1000.0, 3, 1, u','));
}

// An IPP status that is neither success nor "not found" (no default
// printer, no printers, no such queue: answers too).
bool Refused(ipp_status_t aStatus) {
    return aStatus > IPP_STATUS_OK_EVENTS_COMPLETE && aStatus != IPP_STATUS_ERROR_NOT_FOUND;
}

// While the program waits on the print server: the busy cursor and a line
// that says so, in the progress window (shown with the cursor).
class TServerWaitShown {
public:
    TServerWaitShown() = default;
    TServerWaitShown(const TServerWaitShown &) = delete;
    TServerWaitShown &operator=(const TServerWaitShown &) = delete;

private:
    struct TCursor {
        TCursor() { TVsk6BusyCursor().Push(); }
        ~TCursor() { TVsk6BusyCursor().Pop(); }
    } fCursor;
    TVsk6ProgressScope fProgress{QStringLiteral("Der Druckserver \"%1\" wird gefragt").arg(ServerName()),
                                 QStringLiteral("Drucken")};
};

// The deadline of the exchange under way with the print server (a request
// and its answer, a connection made, a name looked up: each gets the whole
// bound from its start, so that the time a server takes for an answer it
// gives uses up nothing else), and a watch on the connection: once the
// deadline has passed, the connection is shut down, so that whatever libcups
// waits for ends then, also for a server that keeps sending a byte now and
// then (libcups starts its wait anew with each one). Each connection is
// watched from when it is made.
class TServerDeadline {
public:
    TServerDeadline() { Restart(); }
    ~TServerDeadline() {
        {
            const std::lock_guard lock(fMutex);
            fStop = true;
        }
        fChanged.notify_all();
        if (fThread.joinable()) fThread.join();
        if (fSocket >= 0) ::close(fSocket);
    }
    TServerDeadline(const TServerDeadline &) = delete;
    TServerDeadline &operator=(const TServerDeadline &) = delete;

    // An exchange begins: the whole bound from now.
    void Restart() {
        {
            const std::lock_guard lock(fMutex);
            fAt = TClock::now() + Bound();
        }
        fChanged.notify_all();
    }

    TClock::time_point At() const {
        const std::lock_guard lock(fMutex);
        return fAt;
    }
    bool Passed() const { return TClock::now() >= At(); }
    int LeftMs() const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(At() - TClock::now()).count();
        return static_cast<int>(std::clamp<decltype(left)>(left, 0, std::numeric_limits<int>::max()));
    }
    void Extend(TClock::duration aTime) {
        {
            const std::lock_guard lock(fMutex);
            fAt += aTime;
        }
        fChanged.notify_all();
    }
    // The connection's socket (a duplicate is kept: libcups may close and
    // reuse the number), shut down when the deadline passes.
    void Watch(int aSocket) {
        {
            const std::lock_guard lock(fMutex);
            if (fSocket >= 0) ::close(fSocket);
            fSocket = aSocket >= 0 ? ::fcntl(aSocket, F_DUPFD_CLOEXEC, 0) : -1;
            fShut = false;
            if (!fThread.joinable()) fThread = std::thread([this] { Run(); });
        }
        fChanged.notify_all();
    }

private:
    void Run() {
        std::unique_lock lock(fMutex);
        while (!fStop) {
            // the clock stands still: nothing is due until it goes on
            if (TClock::Paused()) {
                fChanged.wait_for(lock, std::chrono::milliseconds(100));
                continue;
            }
            if (TClock::now() < fAt) {
                fChanged.wait_until(lock, fAt);
                continue;
            }
            if (fSocket >= 0 && !fShut) {
                ::shutdown(fSocket, SHUT_RDWR);
                fShut = true;
            }
            fChanged.wait(lock);
        }
    }

    mutable std::mutex fMutex;
    std::condition_variable fChanged;
    TClock::time_point fAt;
    int fSocket = -1;
    bool fShut = false;
    bool fStop = false;
    std::thread fThread;
};

// A lookup of a host's addresses in a thread of its own: it is waited for
// until a deadline, and one that takes longer ends on its own.
struct TAddressLookup {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    addrinfo *Result = nullptr;
    ~TAddressLookup() {
        if (Result) freeaddrinfo(Result);
    }
};

// A host as its address is looked up and compared: a literal IPv6 address
// without the brackets it is written in.
QByteArray Unbracketed(const QByteArray &aHost) {
    return aHost.startsWith('[') && aHost.endsWith(']') ? aHost.mid(1, aHost.size() - 2) : aHost;
}

// The server's addresses as libcups takes them (freed with httpAddrFreeList),
// looked up within the deadline; nullptr when none were found, with
// aTimedOut when the deadline passed first.
http_addrlist_t *LookUpAddresses(const QByteArray &aHost, int aPort, const TServerDeadline &aDeadline,
                                 bool &aTimedOut) {
    aTimedOut = false;
    const QByteArray host = Unbracketed(aHost);
    auto lookup = std::make_shared<TAddressLookup>();
    std::thread([lookup, host, service = QByteArray::number(aPort)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *result = nullptr;
        if (getaddrinfo(host.constData(), service.constData(), &hints, &result) != 0) result = nullptr;
        {
            const std::lock_guard lock(lookup->Mutex);
            lookup->Result = result;
            lookup->Finished = true;
        }
        lookup->Done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->Mutex);
    if (!lookup->Done.wait_until(lock, aDeadline.At(), [&] { return lookup->Finished; })) {
        aTimedOut = true;
        return nullptr;
    }
    http_addrlist_t *first = nullptr;
    http_addrlist_t **next = &first;
    for (const addrinfo *info = lookup->Result; info; info = info->ai_next) {
        if ((info->ai_family != AF_INET && info->ai_family != AF_INET6) || info->ai_addrlen > sizeof(http_addr_t))
            continue;
        auto *address = static_cast<http_addrlist_t *>(std::calloc(1, sizeof(http_addrlist_t)));
        if (!address) break;
        std::memcpy(&address->addr, info->ai_addr, info->ai_addrlen);
        *next = address;
        next = &address->next;
    }
    return first;
}

// Redirects to another resource of the same server that one request follows at most.
constexpr int kMaxRedirects = 3;
// Logins one request tries at most (libcups's own ones, then the user's).
constexpr int kMaxLogins = 3;

// Where an HTTP redirect leads: a resource of the server asked (a redirect
// to another server is not followed: the document and a login would go
// to a server the user did not set up, and messages name the one set up).
struct TRedirect {
    bool Follow = false;
    QByteArray Resource;
    // The resource is to be asked encrypted (https, ipps).
    bool Secure = false;
    // Where it leads, for a message.
    QString Target;
};

TRedirect RedirectOf(const QByteArray &aLocation, const TServerId &aServer) {
    TRedirect redirect;
    redirect.Target = QString::fromUtf8(aLocation);
    if (aLocation.startsWith('/')) {
        redirect.Follow = true;
        redirect.Resource = aLocation;
        return redirect;
    }
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (aLocation.isEmpty() ||
        httpSeparateURI(HTTP_URI_CODING_MOST, aLocation.constData(), scheme, sizeof scheme, user, sizeof user, host,
                        sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return redirect;
    const bool plain = qstricmp(scheme, "ipp") == 0 || qstricmp(scheme, "http") == 0;
    redirect.Secure = qstricmp(scheme, "ipps") == 0 || qstricmp(scheme, "https") == 0;
    const QByteArray named = Unbracketed(aServer.Host), asked = Unbracketed(QByteArray(host));
    // a server on a socket calls itself localhost at its port
    const bool sameHost = aServer.IsSocket() ? qstricmp(asked.constData(), "localhost") == 0
                                             : qstricmp(asked.constData(), named.constData()) == 0;
    redirect.Follow = (plain || redirect.Secure) && sameHost && port == aServer.Port && resource[0] == '/';
    redirect.Resource = resource;
    redirect.Target = QStringLiteral("%1://%2:%3").arg(QString::fromLatin1(scheme), QString::fromUtf8(host)).arg(port);
    return redirect;
}

bool IsRedirect(http_status_t aStatus) {
    const int status = aStatus;
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A whole number as a German message writes it ("10.000").
QString Number(qint64 aNumber) { return QLocale(QLocale::German, QLocale::Germany).toString(aNumber); }

// What may be read of an IPP answer: the limits' bytes, and more for each
// printer it lists (each group of printer attributes), of so many printers
// at most. The groups are counted as the bytes come, by the message's
// structure: its header, then tags, each attribute's name and value after
// their lengths.
class TIppAnswerBound {
public:
    // The bytes read, in order.
    void Take(const uchar *aData, size_t aSize) {
        fRead += qint64(aSize);
        for (size_t at = 0; at < aSize && fState != TState::End;) {
            if (fState == TState::Skip) {
                const qint64 skipped = std::min(fSkip, qint64(aSize - at));
                at += size_t(skipped);
                if ((fSkip -= skipped) == 0) fState = fAfterSkip;
                continue;
            }
            const uchar byte = aData[at++];
            if (fState == TState::Tag) {
                if (byte == IPP_TAG_EXTENSION) fState = TState::ExtendedTag;
                else Tagged(byte);
                continue;
            }
            // a number of four bytes (an extended tag) or two (a length), then
            // as many bytes of the name or the value
            fNumber = (fNumber << 8) | byte;
            if (++fNumberBytes < (fState == TState::ExtendedTag ? 4 : 2)) continue;
            const qint64 number = fNumber;
            fNumber = fNumberBytes = 0;
            if (fState == TState::ExtendedTag) Tagged(number);
            else SkipThen(number, fState == TState::NameLength ? TState::ValueLength : TState::Tag);
        }
    }
    // The answer read is beyond the bound: more printers than it may list.
    bool Beyond() const { return fPrinters > Limits().MostPrinters; }
    // The bytes that may still be read (none beyond the printers the answer may list).
    qint64 Left() const {
        const TVsk6PrintServerLimits &limits = Limits();
        return Beyond() ? 0 : limits.AnswerBytes + limits.BytesPerPrinter * fPrinters - fRead;
    }
    // What the answer went beyond, for a message: "10.000 Drucker", "2 MB".
    QString Said() const {
        const TVsk6PrintServerLimits &limits = Limits();
        if (Beyond()) return Number(limits.MostPrinters) + QStringLiteral(" Drucker");
        return BytesSaid(limits.AnswerBytes + limits.BytesPerPrinter * fPrinters);
    }
    // aBytes as a message says it, in whole megabytes or kilobytes (rounded down).
    static QString BytesSaid(qint64 aBytes) {
        return aBytes >= (qint64(1) << 20) ? Number(aBytes >> 20) + QStringLiteral(" MB")
                                           : Number(aBytes >> 10) + QStringLiteral(" KB");
    }

private:
    enum class TState { Skip, Tag, ExtendedTag, NameLength, ValueLength, End };
    // The end, a group's delimiter, or an attribute's value tag (its name and value follow).
    void Tagged(qint64 aTag) {
        if (aTag == IPP_TAG_END) fState = TState::End;
        else if (aTag < IPP_TAG_UNSUPPORTED_VALUE) {
            fPrinters += aTag == IPP_TAG_PRINTER;
            fState = TState::Tag;
        } else {
            fState = TState::NameLength;
        }
    }
    void SkipThen(qint64 aBytes, TState aThen) {
        fSkip = aBytes;
        fAfterSkip = aThen;
        fState = aBytes > 0 ? TState::Skip : aThen;
    }

    // the header: version, status and request's id
    TState fState = TState::Skip;
    TState fAfterSkip = TState::Tag;
    qint64 fSkip = 8;
    qint64 fNumber = 0;
    int fNumberBytes = 0;
    qint64 fRead = 0;
    int fPrinters = 0;
};

// Reads the body of an answer for ippReadIO, no more than its bound
// (libcups's own reading has none); it waits as long as the connection's
// timeout callback lets it. ippReadIO asks for a few bytes at a time, and
// libcups reads each such piece from the socket: what comes is read ahead.
struct TBoundedRead {
    http_t *Http;
    TIppAnswerBound Bound;
    // More was asked for than the bound lets be read.
    bool Exceeded = false;
    std::vector<ipp_uchar_t> Ahead = std::vector<ipp_uchar_t>(32768);
    size_t AheadAt = 0;
    size_t AheadEnd = 0;

    static ssize_t Read(void *aSelf, ipp_uchar_t *aData, size_t aSize) {
        auto *self = static_cast<TBoundedRead *>(aSelf);
        size_t got = 0;
        while (got < aSize) {
            if (self->AheadAt == self->AheadEnd) {
                if (httpGetState(self->Http) == HTTP_STATE_WAITING) break;
                const qint64 left = self->Bound.Left();
                if (left <= 0) {
                    self->Exceeded = true;
                    break;
                }
                const ssize_t bytes = httpRead2(self->Http, reinterpret_cast<char *>(self->Ahead.data()),
                                                size_t(std::min(qint64(self->Ahead.size()), left)));
                if (bytes <= 0) break;
                self->Bound.Take(self->Ahead.data(), size_t(bytes));
                if (self->Bound.Beyond()) {
                    self->Exceeded = true;
                    break;
                }
                self->AheadAt = 0;
                self->AheadEnd = size_t(bytes);
            }
            const size_t taken = std::min(aSize - got, self->AheadEnd - self->AheadAt);
            std::memcpy(aData + got, self->Ahead.data() + self->AheadAt, taken);
            self->AheadAt += taken;
            got += taken;
        }
        return got > 0 ? static_cast<ssize_t>(got) : -1;
    }
};

ipp_t *UserRequest(ipp_op_t aOperation, const QByteArray &aQueue = QByteArray());
bool PrintServerSpeaksGerman();

// Connections of our own to the print server, within a deadline: the
// server's name is looked up once (TAddressLookup), and every connection a
// request needs is made here, connected to with the time left and watched
// from then on (TServerDeadline); libcups only writes and reads on it.
// Where libcups would connect anew on its own (without the deadline: after
// an answer that closed the connection or refused, a login, an encryption
// the server asks for; its redirect loop never ends), the request is sent
// anew here on a connection of our own. A server that takes no connection or
// gives no answer in time is kept as silent.
class TServerConnection {
public:
    // Without aLogins a server that asks for a login is not given one (nobody is asked).
    explicit TServerConnection(TServerDeadline &aDeadline, bool aLogins = true)
        : fDeadline(aDeadline), fServer(AskedServer()), fLogins(aLogins) {
        // the name looked up and the connection made: an exchange of their own
        fDeadline.Restart();
        if (fServer.IsSocket()) {
            // a socket's path is no lookup
            fAddresses = httpAddrGetList(fServer.Host.constData(), AF_UNSPEC, QByteArray::number(fServer.Port));
        } else {
            bool timedOut = false;
            fAddresses = LookUpAddresses(fServer.Host, fServer.Port, fDeadline, timedOut);
            if (!fAddresses) {
                fConnectFailure = timedOut ? Silent() : NotFound();
                return;
            }
        }
        fEncryption = AskedEncryption();
        if (!Connect()) fConnectFailure = fFailure;
    }
    ~TServerConnection() {
        PrintLoginConnectionClosed(fHttp);
        httpClose(fHttp);
        httpAddrFreeList(fAddresses);
    }
    TServerConnection(const TServerConnection &) = delete;
    TServerConnection &operator=(const TServerConnection &) = delete;

    bool Connected() const { return fConnectFailure.Problem.isEmpty(); }
    // Why the connection failed.
    const TVsk6PrintServerAnswer &ConnectionFailure() const { return fConnectFailure; }

    // Sends an IPP request (deleted) to the resource, with the document
    // aDocument (a descriptor, read from its start) after it, whose bytes add
    // their time to the deadline: the server's answer (the caller deletes
    // it), also a refusal, or nullptr without one.
    ipp_t *Request(ipp_t *aRequest, const QByteArray &aResource, int aDocument = -1) {
        fRefused = false;
        const http_status_t status = Send(aRequest, aDocument, aResource);
        ippDelete(aRequest);
        if (status != HTTP_STATUS_OK) return nullptr;
        ipp_t *response = ippNew();
        TBoundedRead read{fHttp, TIppAnswerBound()};
        ipp_state_t state = IPP_STATE_IDLE;
        while ((state = ippReadIO(&read, &TBoundedRead::Read, 1, nullptr, response)) != IPP_STATE_DATA &&
               state != IPP_STATE_ERROR) {
        }
        // the rest of it read as libcups does, but not beyond the bound: an answer that never ends is silence
        qint64 left = read.Exceeded ? 0 : read.Bound.Left();
        const bool ended = DropRest(left);
        if (state == IPP_STATE_ERROR) {
            ippDelete(response);
            // no whole answer: what the request did is not known
            fAnswered = false;
            if (read.Exceeded || (!ended && left <= 0 && !fDeadline.Passed()))
                Fail(TooLong(read.Bound.Said()));
            else
                Fail(fDeadline.Passed() ? Silent() : Unreadable());
            return nullptr;
        }
        fRefusalStatus = ippGetStatusCode(response);
        fRefused = fRefusalStatus > IPP_STATUS_OK_EVENTS_COMPLETE;
        fRefusalMessage = GermanServerText(response, "status-message");
        // a server that names the status only says it in English
        if (fRefusalMessage == QLatin1String(ippErrorString(fRefusalStatus))) fRefusalMessage.clear();
        return response;
    }

    // A file of the server (aResource), its bytes into aBody (nullptr: read
    // and dropped): the HTTP status of the answer (404 for none: an answer
    // too), or HTTP_STATUS_ERROR without one.
    http_status_t Get(const QByteArray &aResource, QByteArray *aBody) {
        fRefused = false;
        const http_status_t status = Send(nullptr, -1, aResource);
        if (status != HTTP_STATUS_OK) return status;
        char buffer[32768];
        ssize_t got = 0;
        qint64 left = kMaxPrintServerFileBytes;
        while ((got = httpRead2(fHttp, buffer, sizeof buffer)) > 0 && (left -= got) >= 0)
            if (aBody) aBody->append(buffer, got);
        qint64 none = 0;
        DropRest(none);
        // libcups ends a read that waited past the deadline as if the file had ended
        if (got < 0 || left < 0 || fDeadline.Passed()) {
            fAnswered = false;
            Fail(left < 0 ? TooLong(TIppAnswerBound::BytesSaid(kMaxPrintServerFileBytes)) : Broken());
            return HTTP_STATUS_ERROR;
        }
        return status;
    }

    // The last request got a whole answer of the server's own (a refusal too).
    bool Answered() const { return fAnswered; }
    // The last request went out whole (its answer may not have come).
    bool Sent() const { return fSent; }

    // Why the last request failed, naming the server: the connection's
    // failure, what the server's status means, or its refusal as it gives it
    // in German (InGerman; else the IPP status in German), with aNamed
    // as the server's answer ("Der Druckserver ... lehnt die Anfrage ab: <refusal>").
    TVsk6PrintServerAnswer RequestFailure(bool aNamed = false) {
        if (!fRefused) return fFailure;
        const QString said = InGerman(fRefusalMessage);
        const QString refusal = said.isEmpty() ? IppStatusText(fRefusalStatus) : said;
        return {aNamed ? ServerDoes(QStringLiteral("lehnt die Anfrage ab: ") + refusal) : refusal};
    }

    // The server's words aText, of an answer that says they are German: as
    // they are where the server speaks German (PrintServerSpeaksGerman,
    // asked once a connection), else empty (the program then says it in its
    // own words).
    QString InGerman(const QString &aText) {
        if (aText.isEmpty()) return aText;
        if (!fGerman) fGerman = PrintServerSpeaksGerman();
        return *fGerman ? aText : QString();
    }

private:
    // libcups has waited a slice without getting on: it waits on while the
    // deadline has not passed; a connection it encrypts as it makes it is
    // watched from then on.
    static int GoOn(http_t *aHttp, void *aConnection) {
        auto *self = static_cast<TServerConnection *>(aConnection);
        if (const int socket = httpGetFd(aHttp); socket >= 0 && socket != self->fWatched) {
            self->fDeadline.Watch(socket);
            self->fWatched = socket;
        }
        return self->fDeadline.Passed() ? 0 : 1;
    }

    // The connection takes the next request as libcups would send it without
    // connecting anew: connected, its last answer neither an error, a refusal
    // nor the end of the connection, and not closed by the server meanwhile.
    bool Usable() const {
        const int socket = fHttp ? httpGetFd(fHttp) : -1;
        if (socket < 0 || httpGetState(fHttp) != HTTP_STATE_WAITING) return false;
        const http_status_t status = httpGetStatus(fHttp);
        if (status == HTTP_STATUS_ERROR || status >= HTTP_STATUS_BAD_REQUEST) return false;
        if (const char *connection = httpGetField(fHttp, HTTP_FIELD_CONNECTION);
            connection && qstricmp(connection, "close") == 0)
            return false;
        char byte = 0;
        const ssize_t peeked = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return peeked > 0 || (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    }

    // A new connection in place of the old one (whose login it keeps), with
    // the time left, watched at once and then encrypted if asked (a
    // connection encrypted from its start, as for port 443, is encrypted
    // while it is made); False with the failure.
    bool Connect() {
        const char *login = fHttp ? httpGetAuthString(fHttp) : nullptr;
        QByteArray auth = login ? QByteArray(login) : QByteArray();
        struct TWiped {
            QByteArray &Bytes;
            ~TWiped() { WipeLoginBytes(Bytes); }
        } wiped{auth};
        // the new connection sends the login the print gave the old one: the
        // server asking again on it refuses that login
        const bool loginGiven = PrintLoginConnectionClosed(fHttp) && !auth.isEmpty();
        httpClose(fHttp);
        fHttp = nullptr;
        fWatched = -1;
        fNotEncrypted = false;
        if (fDeadline.Passed()) return Fail(Silent());
        const bool always = fEncryption == HTTP_ENCRYPTION_ALWAYS;
        // not yet connected (time 0): the connection keeps its error
        fHttp = httpConnect2(fServer.Host.constData(), fServer.Port, fAddresses, AF_UNSPEC,
                             always ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED, 1, 0, nullptr);
        if (!fHttp) return Fail(NotFound());
        // libcups gives up a wait that gets nothing within a slice once the
        // deadline has passed (without a callback it waits on writes without an end)
        httpSetTimeout(fHttp, kWaitSliceSeconds, &TServerConnection::GoOn, this);
        if (!auth.isEmpty()) {
            const qsizetype space = auth.indexOf(' ');
            httpSetAuthString(fHttp, auth.left(space).constData(),
                              space < 0 ? nullptr : auth.constData() + space + 1);
            if (loginGiven) PrintLoginCarriedOn(fHttp);
        }
        if (httpReconnect2(fHttp, std::max(1, fDeadline.LeftMs()), nullptr) != 0) {
            TVsk6PrintServerAnswer broken = Broken();
            if (broken.Problem.isEmpty()) broken = {ServerProblem(SystemErrorText(ECONNREFUSED))};
            return Fail(broken);
        }
        fWatched = httpGetFd(fHttp);
        fDeadline.Watch(fWatched);
        if (fEncryption == HTTP_ENCRYPTION_REQUIRED && !httpIsEncrypted(fHttp) &&
            httpEncryption(fHttp, HTTP_ENCRYPTION_REQUIRED) != 0) {
            if (fDeadline.Passed()) return Fail(Silent());
            fNotEncrypted = true;
            return Fail({ServerDoes(HttpStatusPhrase(HTTP_STATUS_CUPS_PKI_ERROR))});
        }
        return true;
    }

    // Writes the request: its header, then the IPP message and the document
    // of a POST; False when it could not be sent whole (the answer is read
    // all the same: a server may refuse before it takes it all).
    bool Write(ipp_t *aIpp, int aDocument, const QByteArray &aResource) {
        httpClearFields(fHttp);
        if (const char *login = httpGetAuthString(fHttp); login && *login)
            httpSetField(fHttp, HTTP_FIELD_AUTHORIZATION, login);
        if (!aIpp) return httpGet(fHttp, aResource.constData()) == 0;
        off_t documentSize = 0;
        if (struct stat info{}; aDocument >= 0 && ::fstat(aDocument, &info) == 0) documentSize = info.st_size;
        httpSetField(fHttp, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
        httpSetLength(fHttp, ippLength(aIpp) + static_cast<size_t>(documentSize));
        if (httpPost(fHttp, aResource.constData()) != 0) return false;
        ippSetState(aIpp, IPP_STATE_IDLE);
        for (ipp_state_t state; (state = ippWrite(fHttp, aIpp)) != IPP_STATE_DATA;)
            if (state == IPP_STATE_ERROR) return false;
        std::vector<char> buffer(64 * 1024);
        for (off_t at = 0; at < documentSize;) {
            const ssize_t bytes =
                ::pread(aDocument, buffer.data(), static_cast<size_t>(std::min<off_t>(buffer.size(), documentSize - at)), at);
            if (bytes < 0 && errno == EINTR) continue;
            if (bytes <= 0) {
                fLocalFailure = QStringLiteral("Fehler beim Lesen der Ausgabe: ") + SystemErrorText(bytes < 0 ? errno : EIO);
                return false;
            }
            at += bytes;
            fDeadline.Extend(std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(
                static_cast<double>(bytes) / kSlowestDocumentBytesPerSecond)));
            if (httpWrite2(fHttp, buffer.data(), static_cast<size_t>(bytes)) < 0) return false;
        }
        // out of libcups's buffer, to the server
        return httpFlushWrite(fHttp) >= 0;
    }

    // Sends the request (with aIpp a POST of it and the document aDocument,
    // else a GET) and reads the status of its answer: redirects to the
    // server's own resources followed (kMaxRedirects), a login given
    // (kMaxLogins) and encryption started as the server asks, each on a
    // connection of our own. Each time it is sent is an exchange of its own,
    // within the bound from its start (a server that takes its time to refuse
    // a login uses up no other exchange's). The status (HTTP_STATUS_OK with the
    // answer's body still to be read; another with the failure naming it), or
    // HTTP_STATUS_ERROR without an answer.
    http_status_t Send(ipp_t *aIpp, int aDocument, QByteArray aResource) {
        fAnswered = false;
        fSent = false;
        fFailure = {};
        fLocalFailure.clear();
        int redirects = 0;
        int logins = 0;
        bool upgraded = false;
        // the request goes anew on a new connection (after a login, or to be encrypted)
        bool anew = false;
        while (true) {
            fDeadline.Restart();
            if ((anew || !Usable()) && !Connect()) return HTTP_STATUS_ERROR;
            anew = false;
            // a login in the request goes to another machine encrypted only (as libcups sends it)
            if (aIpp && ippFindAttribute(aIpp, "auth-info", IPP_TAG_TEXT) && !httpIsEncrypted(fHttp) &&
                !httpAddrLocalhost(httpGetAddress(fHttp))) {
                fEncryption = HTTP_ENCRYPTION_REQUIRED;
                if (!Connect()) {
                    // the program's decision, not the server's refusal
                    if (fNotEncrypted)
                        Fail({QStringLiteral("Das Programm sendet eine Anmeldung an einen anderen Rechner nur "
                                             "verschlüsselt; eine verschlüsselte Verbindung zum Druckserver \"%1\" "
                                             "kam nicht zustande")
                                  .arg(ServerName())});
                    return HTTP_STATUS_ERROR;
                }
            }
            fSent = Write(aIpp, aDocument, aResource);
            if (!fLocalFailure.isEmpty()) {
                Fail({fLocalFailure});
                httpShutdown(fHttp);
                return HTTP_STATUS_ERROR;
            }
            http_status_t status = HTTP_STATUS_CONTINUE;
            while (status == HTTP_STATUS_CONTINUE && httpGetState(fHttp) != HTTP_STATE_WAITING)
                status = httpUpdate(fHttp);
            if (status == HTTP_STATUS_ERROR || status == HTTP_STATUS_CONTINUE) {
                Fail(Broken());
                return HTTP_STATUS_ERROR;
            }
            if (fDeadline.Passed()) {
                Fail(Silent());
                return HTTP_STATUS_ERROR;
            }
            fAnswered = true;
            // a server that answers is not silent, whatever it was found before
            SilentServers().erase(ServerKey());
            if (status == HTTP_STATUS_OK) return status;
            const char *location = httpGetField(fHttp, HTTP_FIELD_LOCATION);
            const TRedirect redirect = RedirectOf(location ? QByteArray(location) : QByteArray(), fServer);
            qint64 left = Limits().AnswerBytes;
            DropRest(left);
            if (IsRedirect(status) && redirect.Follow && ++redirects <= kMaxRedirects) {
                aResource = redirect.Resource;
                if (redirect.Secure && !httpIsEncrypted(fHttp)) {
                    fEncryption = HTTP_ENCRYPTION_REQUIRED;
                    anew = true;
                }
                continue;
            }
            if (IsRedirect(status)) {
                fAnswered = false;
                Fail({ServerDoes(redirect.Follow ? QStringLiteral("leitet die Anfrage immer wieder um (öfter als %1-mal)")
                                                        .arg(kMaxRedirects)
                                                  : QStringLiteral("leitet die Anfrage nach \"%1\" um; das Programm "
                                                                   "fragt nur den eingerichteten Druckserver")
                                                        .arg(redirect.Target))});
                return HTTP_STATUS_ERROR;
            }
            if (status == HTTP_STATUS_UNAUTHORIZED) {
                // the login comes from the program's password callback
                // (printlogin.h), the user's time at its question not counted
                if (!fLogins || ++logins > kMaxLogins ||
                    cupsDoAuthentication(fHttp, aIpp ? "POST" : "GET", aResource.constData()) != 0) {
                    Fail({PrintLoginRefusal()});
                    return status;
                }
                anew = true;
                continue;
            }
            if (status == HTTP_STATUS_UPGRADE_REQUIRED && !upgraded && fEncryption != HTTP_ENCRYPTION_NEVER &&
                !httpIsEncrypted(fHttp)) {
                upgraded = true;
                fEncryption = HTTP_ENCRYPTION_REQUIRED;
                anew = true;
                continue;
            }
            Fail({ServerDoes(HttpStatusPhrase(status))});
            return status;
        }
    }

    bool Fail(const TVsk6PrintServerAnswer &aFailure) {
        fFailure = aFailure;
        return false;
    }


    // Reads and drops the rest of an answer, aLeft bytes of it at most
    // (libcups's flush reads without an end): True when it ended. A
    // connection whose answer is not done is shut down, and the next
    // request connects anew.
    bool DropRest(qint64 &aLeft) {
        char buffer[16384];
        while (httpGetState(fHttp) != HTTP_STATE_WAITING && aLeft > 0) {
            const ssize_t got = httpRead2(fHttp, buffer, size_t(std::min<qint64>(qint64(sizeof buffer), aLeft)));
            if (got <= 0) break;
            aLeft -= got;
        }
        if (httpGetState(fHttp) == HTTP_STATE_WAITING) return true;
        httpShutdown(fHttp);
        return false;
    }

    // The connection's failure, named: the deadline passed (the server is
    // kept as silent), an answer that cannot be read (libcups reads neither
    // its HTTP nor its IPP), the system's error; empty without one.
    TVsk6PrintServerAnswer Broken() const {
        if (fDeadline.Passed()) return Silent();
        const int error = fHttp ? httpError(fHttp) : 0;
        if (error == ETIMEDOUT) return Silent();
        if (error == EINVAL) return Unreadable();
        if (error != 0) return {ServerProblem(SystemErrorText(error))};
        return {};
    }
    static TVsk6PrintServerAnswer Unreadable() {
        return {ServerDoes(QStringLiteral("gab eine Antwort, die nicht gelesen werden kann")), true};
    }
    // aBeyond: what the answer went beyond ("2 MB").
    static TVsk6PrintServerAnswer TooLong(const QString &aBeyond) {
        return {ServerDoes(QStringLiteral("gab eine zu lange Antwort (mehr als %1)").arg(aBeyond))};
    }
    static TVsk6PrintServerAnswer NotFound() { return {ServerProblem(QStringLiteral("Adresse nicht gefunden"))}; }
    // Kept as silent for a while, where a print asked: the program's own
    // question on a connection without logins (PrintServerSpeaksGerman) holds
    // no later print back.
    TVsk6PrintServerAnswer Silent() const {
        const TVsk6PrintServerAnswer silent{ServerProblem(TimedOutAfter(Limits().WaitMs)), true};
        if (!fLogins) return silent;
        QElapsedTimer found;
        found.start();
        SilentServers()[ServerKey()] = {silent, found};
        return silent;
    }

    static constexpr double kWaitSliceSeconds = 0.1;

    TServerDeadline &fDeadline;
    const TServerId fServer;
    const bool fLogins;
    http_addrlist_t *fAddresses = nullptr;
    // The encryption asked for (the client's setting, then the server's).
    http_encryption_t fEncryption = HTTP_ENCRYPTION_IF_REQUESTED;
    http_t *fHttp = nullptr;
    int fWatched = -1;
    TVsk6PrintServerAnswer fConnectFailure;
    TVsk6PrintServerAnswer fFailure;
    QString fLocalFailure;
    bool fAnswered = false;
    bool fSent = false;
    // The last connection was made, and the encryption asked for failed on it.
    bool fNotEncrypted = false;
    // The last answer was an IPP refusal.
    bool fRefused = false;
    ipp_status_t fRefusalStatus = IPP_STATUS_OK;
    QString fRefusalMessage;
    // The server speaks German (InGerman), once asked.
    std::optional<bool> fGerman;
};

// A connection to a stand-in of the print server (TCupsStandIn), which
// answers what the talk kept of the server's answers, for libcups's calls
// that make several requests, or look further, and connect anew on their
// own: they never reach the server. What they ask of it gets one bound.
class TStandInConnection {
public:
    TStandInConnection() : fStandIn(ServerKey(), false) {
        if (fStandIn.Serves())
            fHttp = httpConnect2(fStandIn.Socket().constData(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                                 std::max(1, fDeadline.LeftMs()), nullptr);
        if (fHttp) httpSetTimeout(fHttp, 0.1, &TStandInConnection::GoOn, &fDeadline);
    }
    ~TStandInConnection() { httpClose(fHttp); }
    TStandInConnection(const TStandInConnection &) = delete;
    TStandInConnection &operator=(const TStandInConnection &) = delete;

    // nullptr when the stand-in cannot serve.
    http_t *Http() const { return fHttp; }

private:
    static int GoOn(http_t *, void *aDeadline) { return static_cast<TServerDeadline *>(aDeadline)->Passed() ? 0 : 1; }

    TServerDeadline fDeadline;
    TCupsStandIn fStandIn;
    http_t *fHttp = nullptr;
};

// A request of the user's, answered in German where the server can; with
// aQueue about that queue (its URI as the server names its own).
ipp_t *UserRequest(ipp_op_t aOperation, const QByteArray &aQueue) {
    ipp_t *request = ippNewRequest(aOperation);
    AskInGerman(request);
    if (!aQueue.isEmpty()) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         aQueue.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// Whether the print server speaks German, where its answer says so. A
// server without its German texts (a cupsd installed without them) names its
// answers German all the same, as it was asked: on a connection of its own
// (that asks nobody for a login), it is asked a question that fails (the
// attributes of a queue no server can have: its name has a space) in German
// and in English, and it has no German where both answers come in the same
// words (without words, or without an answer, nothing says it has none).
bool PrintServerSpeaksGerman() {
    TServerDeadline deadline;
    TServerConnection server(deadline, false);
    if (!server.Connected()) return true;
    const auto words = [&server](const char *aLanguage) -> std::optional<QString> {
        ipp_t *request = UserRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, "keine Warteschlange");
        ipp_attribute_t *language = ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE);
        ippSetString(request, &language, 0, aLanguage);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
        ipp_t *response = server.Request(request, "/");
        if (!response) return std::nullopt;
        ipp_attribute_t *said = ippFindAttribute(response, "status-message", IPP_TAG_TEXT);
        const QString text = said ? QString::fromUtf8(ippGetString(said, 0, nullptr)).trimmed() : QString();
        ippDelete(response);
        return text;
    };
    const std::optional<QString> german = words("de");
    if (!german || german->isEmpty()) return true;
    const std::optional<QString> english = words("en");
    return !english || *german != *english;
}

// Asks a request for the attributes wanted; the response, nullptr without one.
ipp_t *Ask(TServerConnection &aServer, ipp_t *aRequest, const std::vector<const char *> &aWanted) {
    ippAddStrings(aRequest, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(aWanted.size()), nullptr,
                  aWanted.data());
    return aServer.Request(aRequest, "/");
}
template <std::size_t N>
ipp_t *Ask(TServerConnection &aServer, ipp_t *aRequest, const char *const (&aWanted)[N]) {
    return Ask(aServer, aRequest, std::vector<const char *>(std::begin(aWanted), std::end(aWanted)));
}

// The attributes a printer's destination is made of (libcups asks them for
// cupsGetNamedDest, as Qt's print device does), and what cupsGetPPD asks
// to find where the PPD is.
constexpr const char *kPrinterAttributes[] = {
    "auth-info-required", "device-uri", "job-sheets-default", "marker-change-time", "marker-colors",
    "marker-high-levels", "marker-levels", "marker-low-levels", "marker-message", "marker-names", "marker-types",
    "member-uris", "printer-commands", "printer-defaults", "printer-info", "printer-is-accepting-jobs",
    "printer-is-shared", "printer-is-temporary", "printer-location", "printer-make-and-model",
    "printer-mandatory-job-attributes", "printer-name", "printer-state", "printer-state-change-time",
    "printer-state-reasons", "printer-type", "printer-uri-supported"};

// A queue's state as its server says now (printer-state, printer-state-message).
struct TQueueState {
    // Empty when the server answered; else why not.
    QString Problem;
    // The server names the queue (its attributes make a destination).
    bool Named = false;
    ipp_pstate_t State = IPP_PSTATE_IDLE;
    // Where the answer says it is German (shown only where the server speaks it: InGerman).
    QString Message;
    // The server's clock now (printer-up-time, as its jobs' time-at-creation counts); 0 unknown.
    int Now = 0;
    // Until when the queue holds a job that names no hold (job-hold-until-default); empty unknown.
    QString HoldDefault;
};

// With what its destination is made of, kept for the stand-in (TStandInConnection).
TQueueState QueueState(TServerConnection &aServer, const QByteArray &aQueue) {
    std::vector<const char *> wanted(std::begin(kPrinterAttributes), std::end(kPrinterAttributes));
    wanted.insert(wanted.end(), {"printer-state-message", "printer-up-time", "job-hold-until-default"});
    TQueueState state;
    ipp_t *response = Ask(aServer, UserRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, aQueue), wanted);
    StandInKeepAnswer(ServerKey(), IPP_OP_GET_PRINTER_ATTRIBUTES, aQueue, response);
    if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE)
        state.Problem = aServer.RequestFailure().Problem;
    state.Named = ippFindAttribute(response, "printer-name", IPP_TAG_NAME) != nullptr;
    if (ipp_attribute_t *attr = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
        state.State = static_cast<ipp_pstate_t>(ippGetInteger(attr, 0));
    state.Message = GermanServerText(response, "printer-state-message");
    if (ipp_attribute_t *attr = ippFindAttribute(response, "printer-up-time", IPP_TAG_INTEGER))
        state.Now = ippGetInteger(attr, 0);
    // a keyword, or a name (a time of day)
    if (ipp_attribute_t *attr = ippFindAttribute(response, "job-hold-until-default", IPP_TAG_ZERO))
        state.HoldDefault = QString::fromUtf8(ippGetString(attr, 0, nullptr));
    ippDelete(response);
    return state;
}

// The message of a stopped queue is the server's own, not only the state's
// name: its keyword, or what the server says of a queue paused without a reason.
bool OwnStoppedMessage(const QString &aMessage) {
    static const QLatin1String kStateNames[] = {QLatin1String("stopped"), QLatin1String("Paused")};
    const auto isName = [&aMessage](QLatin1String aName) { return aMessage.compare(aName, Qt::CaseInsensitive) == 0; };
    return !aMessage.isEmpty() && std::none_of(std::begin(kStateNames), std::end(kStateNames), isName);
}

// ---- what Qt's printer support asks

// The printer Qt takes of the printers listed: aPrinter if listed, else the
// default one, else the first one (the print dialog's choice, and a new
// printer's); empty without printers.
QString PrinterQtTakes(const cups_dest_t *aDests, int aCount, const QString &aPrinter) {
    QStringList listed;
    QString fallback;
    for (int i = 0; i < aCount; ++i) {
        QString id = QString::fromLocal8Bit(aDests[i].name);
        if (aDests[i].instance) id += u'/' + QString::fromLocal8Bit(aDests[i].instance);
        if (aDests[i].is_default) fallback = id;
        listed << id;
    }
    const qsizetype at = listed.indexOf(aPrinter.isEmpty() ? fallback : aPrinter);
    return at >= 0 ? listed[at] : listed.value(0);
}

// What cupsGetDefault2 asks.
constexpr const char *kDefaultAttributes[] = {"printer-name"};

// A URI's host (without brackets), port and resource; empty where it cannot be read.
struct TUriParts {
    QByteArray Host;
    int Port = 0;
    QByteArray Resource;
};
TUriParts UriParts(const char *aUri) {
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (!aUri || httpSeparateURI(HTTP_URI_CODING_ALL, aUri, scheme, sizeof scheme, user, sizeof user, host,
                                 sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return {};
    return {Unbracketed(QByteArray(host)), port, resource};
}

// Where a printer's PPD is read: "/printers/<queue>" of its URI
// (printer-uri-supported, where the server names its own printer by the name
// it gives itself, whatever the name it was asked by: "localhost" for
// 127.0.0.1), or of the first printer of a class, where that is on the
// server asked (its host and port as asked, as the server names itself, or
// "localhost" for a server on a socket); none for one elsewhere.
QByteArray PpdResource(ipp_t *aAttributes) {
    ipp_attribute_t *supported = ippFindAttribute(aAttributes, "printer-uri-supported", IPP_TAG_URI);
    const TUriParts own = UriParts(supported ? ippGetString(supported, 0, nullptr) : nullptr);
    TUriParts printer = own;
    if (ipp_attribute_t *members = ippFindAttribute(aAttributes, "member-uris", IPP_TAG_URI)) {
        const TServerId server = AskedServer();
        const QByteArray serverHost = Unbracketed(server.Host);
        const auto onServer = [&](const TUriParts &aMember) {
            const bool asked = aMember.Port == server.Port &&
                               (qstricmp(aMember.Host.constData(), serverHost.constData()) == 0 ||
                                (server.IsSocket() && qstricmp(aMember.Host.constData(), "localhost") == 0));
            const bool itself = !own.Host.isEmpty() && aMember.Port == own.Port &&
                                qstricmp(aMember.Host.constData(), own.Host.constData()) == 0;
            return asked || itself;
        };
        // the first printer, as libcups reads the class's PPD
        printer = {};
        for (int i = 0; i < ippGetCount(members); ++i) {
            const TUriParts member = UriParts(ippGetString(members, i, nullptr));
            if (!member.Resource.startsWith("/printers/")) continue;
            if (onServer(member)) printer = member;
            break;
        }
    }
    if (!printer.Resource.startsWith("/printers/")) return QByteArray();
    return printer.Resource + ".ppd";
}

// The server's answer to a request that asked what Qt will ask: empty when
// it answered (that there is none too), else why not, naming the server.
TVsk6PrintServerAnswer Answer(TServerConnection &aServer, ipp_t *aResponse) {
    return aResponse && !Refused(ippGetStatusCode(aResponse)) ? TVsk6PrintServerAnswer()
                                                               : aServer.RequestFailure(true);
}

// Asks what Qt's print device asks of a printer: its queue's attributes and,
// with aPpd, its PPD. Empty when the server answered (that there is no such
// printer too).
TVsk6PrintServerAnswer AskPrinter(TServerConnection &aServer, const QString &aPrinter, bool aPpd) {
    const QByteArray queue = aPrinter.section(u'/', 0, 0).toLocal8Bit();
    ipp_t *response = Ask(aServer, UserRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queue), kPrinterAttributes);
    StandInKeepAnswer(ServerKey(), IPP_OP_GET_PRINTER_ATTRIBUTES, queue, response);
    const TVsk6PrintServerAnswer answer = Answer(aServer, response);
    const QByteArray ppd = aPpd && answer.Problem.isEmpty() ? PpdResource(response) : QByteArray();
    ippDelete(response);
    if (!answer.Problem.isEmpty() || ppd.isEmpty()) return answer;
    // any answer will do (a queue without a PPD has none)
    QByteArray bytes;
    const http_status_t got = aServer.Get(ppd, &bytes);
    if (got == HTTP_STATUS_ERROR) return aServer.RequestFailure(true);
    StandInKeepFile(ServerKey(), ppd, got == HTTP_STATUS_OK ? &bytes : nullptr);
    return {};
}

// ---- a job on a queue

// How the server took a job after its document.
struct TJobState {
    bool Known = false;
    ipp_jstate_t State = IPP_JSTATE_PENDING;
    bool WaitsForDocument = false;
    // Where the answer says it is German (shown only where the server speaks it: InGerman).
    QString Message;
    // job-state-reasons, job-hold-until
    QStringList Reasons;
    QString HoldUntil;
};

TJobState JobState(TServerConnection &aServer, const QByteArray &aQueue, int aJob) {
    ipp_t *request = UserRequest(IPP_OP_GET_JOB_ATTRIBUTES, aQueue);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", aJob);
    static const char *const kWanted[] = {"job-state", "job-state-reasons", "job-state-message", "job-hold-until"};
    TJobState state;
    ipp_t *response = Ask(aServer, request, kWanted);
    ipp_attribute_t *jobState = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE && jobState) {
        state.Known = true;
        state.State = static_cast<ipp_jstate_t>(ippGetInteger(jobState, 0));
        if (ipp_attribute_t *reasons = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)) {
            state.WaitsForDocument = ippContainsString(reasons, "job-incoming");
            for (int i = 0; i < ippGetCount(reasons); ++i)
                state.Reasons << QString::fromUtf8(ippGetString(reasons, i, nullptr));
        }
        state.Message = GermanServerText(response, "job-state-message");
        // a keyword, or a name (a time of day)
        if (ipp_attribute_t *hold = ippFindAttribute(response, "job-hold-until", IPP_TAG_ZERO))
            state.HoldUntil = QString::fromUtf8(ippGetString(hold, 0, nullptr));
    }
    ippDelete(response);
    return state;
}

// A job on the queue, of the options; its number, or 0 with why there is
// none: the request's failure, or the server's taking it without naming the
// job (it may have made one all the same). (cupsCreateJob would ask the
// server for the queue again, and again for what it supports, with waits of
// its own while the server is busy.)
int CreateJob(TServerConnection &aServer, const QByteArray &aQueue, const QByteArray &aTitle, int aCount,
              cups_option_t *aOptions, QString &aWhy) {
    ipp_t *request = UserRequest(IPP_OP_CREATE_JOB, aQueue);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, aTitle.constData());
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION})
        cupsEncodeOptions2(request, aCount, aOptions, group);
    ipp_t *response = aServer.Request(request, "/printers/" + aQueue);
    const bool taken = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ipp_attribute_t *job = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    const int number = taken && job ? std::max(0, ippGetInteger(job, 0)) : 0;
    ippDelete(response);
    if (number == 0)
        aWhy = taken ? ServerDoes(QStringLiteral("bestätigte den Druckauftrag, ohne seine Nummer zu nennen"))
                     : aServer.RequestFailure().Problem;
    return number;
}

// Sends the document of a job created (its bytes add their time to the
// deadline); empty when the server answered that it took it, else why not.
QString SendDocument(TServerConnection &aServer, const QByteArray &aQueue, int aJob, int aPdf, const QByteArray &aName) {
    ipp_t *request = UserRequest(IPP_OP_SEND_DOCUMENT, aQueue);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", aJob);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, aName.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_AUTO);
    ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
    ipp_t *response = aServer.Request(request, "/printers/" + aQueue, aPdf);
    const bool taken = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    return taken ? QString() : aServer.RequestFailure().Problem;
}

// ---- a job the server holds

// What the queue wants to release a job held for a login (auth-info-required:
// "username", "password", "domain", "negotiate"); username and password where
// it names nothing.
QStringList LoginTheQueueWants(TServerConnection &aServer, const QByteArray &aQueue) {
    static const char *const kWanted[] = {"auth-info-required"};
    QStringList wants;
    ipp_t *response = Ask(aServer, UserRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, aQueue), kWanted);
    if (ipp_attribute_t *required = ippFindAttribute(response, "auth-info-required", IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(required); ++i)
            if (const QString want = QString::fromUtf8(ippGetString(required, i, nullptr)); want != QLatin1String("none"))
                wants << want;
    ippDelete(response);
    return wants.isEmpty() ? QStringList{QStringLiteral("username"), QStringLiteral("password")} : wants;
}

// Releases a job held for a login with the login given (CUPS-Authenticate-Job
// with its auth-info in the order the queue wants it, sent to another
// machine encrypted only); empty, or why not.
QString ReleaseWithLogin(TServerConnection &aServer, const QByteArray &aQueue, int aJob, const QStringList &aWants,
                         const QString &aUser, const QByteArray &aPassword) {
    const QByteArray user = aUser.toUtf8();
    std::vector<const char *> values;
    for (const QString &want : aWants)
        values.push_back(want == QLatin1String("username") ? user.constData() : aPassword.constData());
    ipp_t *request = UserRequest(IPP_OP_CUPS_AUTHENTICATE_JOB, aQueue);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", aJob);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_TEXT, "auth-info", int(values.size()), nullptr, values.data());
    ipp_t *response = aServer.Request(request, "/jobs/");
    const bool released = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    return released ? QString() : aServer.RequestFailure().Problem;
}

// A job the server holds: one held for a login is released with a login
// asked for it (the user's time at the question does not count); what the
// user is told of it, empty for a job released.
QString HeldJob(TServerConnection &aServer, const QByteArray &aQueue, TVsk6HeldJob aHeld) {
    if (!PrintJobHeldForLogin(aHeld)) return PrintJobHeldNote(aHeld);
    const QStringList wants = LoginTheQueueWants(aServer, aQueue);
    // a user name and a password can be asked for; not Kerberos, nor a domain
    const QStringList given{QStringLiteral("username"), QStringLiteral("password")};
    if (std::any_of(wants.begin(), wants.end(), [&given](const QString &aWant) { return !given.contains(aWant); })) {
        const QString kind = wants.contains(QLatin1String("negotiate")) ? QStringLiteral("über Kerberos")
                             : wants.contains(QLatin1String("domain"))  ? QStringLiteral("mit Domäne")
                                                  : QStringLiteral("der Art \"%1\"").arg(wants.join(u','));
        return PrintJobLoginNote(
            aHeld, QStringLiteral("Der Druckserver verlangt für ihn eine Anmeldung %1, die hier nicht gegeben werden kann.")
                       .arg(kind));
    }
    QString user;
    QByteArray password;
    if (!AskPrintJobLogin(aHeld, user, password)) return PrintJobLoginNote(aHeld, QString());
    const QString refused = ReleaseWithLogin(aServer, aQueue, aHeld.Job, wants, user, password);
    WipeLoginBytes(password);
    // refused by the server where it answered; else not sent, or not answered
    if (!refused.isEmpty()) {
        const QString notTaken = QStringLiteral("Der Druckserver hat die Anmeldung nicht angenommen: ");
        return PrintJobLoginNote(aHeld, aServer.Answered() ? notTaken + refused : refused);
    }
    const TJobState now = JobState(aServer, aQueue, aHeld.Job);
    if (now.State != IPP_JSTATE_HELD) return QString();
    aHeld.Reasons = now.Reasons;
    aHeld.HoldUntil = now.HoldUntil;
    aHeld.Message = aServer.InGerman(now.Message);
    return PrintJobHeldForLogin(aHeld) ? PrintJobLoginNote(aHeld, QString()) : PrintJobHeldNote(aHeld);
}

// Cancels a job the server did not take whole; empty, or why not.
QString CancelJobOn(TServerConnection &aServer, const QByteArray &aQueue, int aJob) {
    ipp_t *request = UserRequest(IPP_OP_CANCEL_JOB, aQueue);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", aJob);
    ipp_t *response = aServer.Request(request, "/jobs/");
    // a job that ended meanwhile cannot be cancelled: it waits no more
    const bool done = response && (ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE ||
                                   ippGetStatusCode(response) == IPP_STATUS_ERROR_NOT_POSSIBLE);
    ippDelete(response);
    return done ? QString() : aServer.RequestFailure().Problem;
}

// A connection of its own for what follows a print's talk that failed or
// did not end in time (cleaning up, asking after a job whose answer did not
// come), as the print's may be broken.
struct TCleanupTalk {
    TServerDeadline Deadline;
    TServerConnection Server{Deadline};
};

// Cancels a job the server did not take whole, on the cleanup's connection
// (made where there is none yet); empty, or why not.
QString CancelJob(std::optional<TCleanupTalk> &aCleanup, const QByteArray &aQueue, int aJob) {
    if (!aCleanup) aCleanup.emplace();
    if (!aCleanup->Server.Connected()) return aCleanup->Server.ConnectionFailure().Problem;
    return CancelJobOn(aCleanup->Server, aQueue, aJob);
}

// Cancels what a Create-Job left on the queue when its answer did not come,
// or did not name the job: of the user's jobs of that title made since
// aSince (the server's clock, 0 unknown) that wait for their document, the
// newest (one Create-Job makes one job at most, and others may be prints
// under way elsewhere), on a cleanup's connection; empty when there is none
// left, or why not.
QString CancelUnansweredJob(const QByteArray &aQueue, const QByteArray &aTitle, int aSince) {
    TCleanupTalk cleanup;
    TServerConnection &server = cleanup.Server;
    if (!server.Connected()) return server.ConnectionFailure().Problem;
    ipp_t *request = UserRequest(IPP_OP_GET_JOBS, aQueue);
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    static const char *const kWanted[] = {"job-id", "job-name", "job-state-reasons", "time-at-creation"};
    ipp_t *response = Ask(server, request, kWanted);
    if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ippDelete(response);
        return server.RequestFailure().Problem;
    }
    struct TJob {
        int Id = 0;
        bool Ours = false;
        bool Waits = false;
        bool Recent = true;
    };
    std::vector<TJob> jobs;
    bool inJob = false;
    for (ipp_attribute_t *attr = ippFirstAttribute(response); attr; attr = ippNextAttribute(response)) {
        // each job's attributes are a group of their own, after a separator
        if (ippGetGroupTag(attr) != IPP_TAG_JOB) {
            inJob = false;
            continue;
        }
        if (!inJob) jobs.emplace_back();
        inJob = true;
        const char *name = ippGetName(attr);
        if (!name) continue;
        TJob &job = jobs.back();
        if (std::strcmp(name, "job-id") == 0) job.Id = ippGetInteger(attr, 0);
        else if (std::strcmp(name, "job-name") == 0) job.Ours = aTitle == ippGetString(attr, 0, nullptr);
        else if (std::strcmp(name, "job-state-reasons") == 0) job.Waits = ippContainsString(attr, "job-incoming");
        else if (std::strcmp(name, "time-at-creation") == 0) job.Recent = aSince <= 0 || ippGetInteger(attr, 0) >= aSince;
    }
    ippDelete(response);
    int newest = 0;
    for (const TJob &job : jobs)
        if (job.Ours && job.Waits && job.Recent) newest = std::max(newest, job.Id);
    return newest > 0 ? CancelJobOn(server, aQueue, newest) : QString();
}
} // namespace

TVsk6QtPrintTarget::TVsk6QtPrintTarget() = default;

TVsk6QtPrintTarget::~TVsk6QtPrintTarget() = default;

TVsk6PrintServerAnswer TVsk6QtPrintTarget::ServerAnswer(bool aDialog) {
    const bool intoFile = fPrinter && fPrinter->outputFormat() == QPrinter::PdfFormat &&
                          !fPrinter->outputFileName().isEmpty();
    if (!aDialog && intoFile) return {};
    const bool onQueue = fPrinter && fPrinter->outputFormat() == QPrinter::NativeFormat;
    // Qt lists the printers for the dialog, for a printer it makes and to
    // say why a printer without a queue cannot print; a print on the queue
    // asks nothing of Qt's printer support but of our own
    const TVsk6PrintServerQuestion question{.ListPrinters = aDialog || !onQueue,
                                            .Printer = onQueue ? fPrinter->printerName() : QString()};
    TVsk6PrintServerAnswer answer = PrintServerAnswer(question);
    if (answer.Problem.isEmpty() && fPrinter && !fChosen && !onQueue) fPrinter.reset();
    return answer;
}

QPrinter &TVsk6QtPrintTarget::Printer() {
    if (!fPrinter) {
        const TVsk6QtAsksStandIn standIn;
        fPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *fPrinter;
}

bool TVsk6QtPrintTarget::PrintDialog(QWidget *aOwner, int &aCopies) {
    const TVsk6QtAsksStandIn standIn;
    TVsk6PrintDialog dialog(&Printer(), aOwner);
    if (dialog.exec() != QDialog::Accepted) return false;
    fChosen = true;
    aCopies = qMax(1, fPrinter->copyCount());
    // The copies are printed as sheets of their own.
    fPrinter->setCopyCount(1);
    return true;
}

bool TVsk6QtPrintTarget::PrintsOnQueue() { return Printer().outputFormat() == QPrinter::NativeFormat; }

QString TVsk6QtPrintTarget::SendToQueue(QPrinter &aPrinter, int aPdf, const QString &aTitle) {
    // "queue" or "queue/instance": the instance's own options come first
    const QString full = aPrinter.printerName();
    const QByteArray queue = full.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = full.section(u'/', 1).toLocal8Bit();
    const auto refused = [&full](const QString &aWhy) {
        return Exception(QStringLiteral("Der Drucker \"%1\" hat den Druck nicht angenommen: %2").arg(full, aWhy));
    };
    const TServerWaitShown shown;
    TServerDeadline deadline;
    TServerConnection server(deadline);
    if (!server.Connected()) throw refused(server.ConnectionFailure().Problem);
    // The queue asked first: cupsGetNamedDest looks for a queue its server
    // does not name among the network's printers, without a bound.
    const TQueueState known = QueueState(server, queue);
    if (!known.Problem.isEmpty()) throw refused(known.Problem);
    // its destination with the user's options for it, made by libcups from what the server just said
    const TStandInConnection standIn;
    cups_dest_t *destination =
        known.Named && standIn.Http()
            ? cupsGetNamedDest(standIn.Http(), queue.constData(), instance.isEmpty() ? nullptr : instance.constData())
            : nullptr;
    int count = 0;
    cups_option_t *options = nullptr;
    if (destination) {
        for (int i = 0; i < destination->num_options; ++i)
            count = cupsAddOption(destination->options[i].name, destination->options[i].value, count, &options);
        cupsFreeDests(1, destination);
    }
    const QPrintEngine *engine = aPrinter.printEngine();
    const QStringList dialogOptions = engine ? engine->property(kCupsOptionsProperty).toStringList() : QStringList();
    for (const auto &[name, value] :
         PrintQueueOptions(aPrinter.pageLayout(), aPrinter.duplex(), aPrinter.colorMode(), dialogOptions))
        count = cupsAddOption(name.constData(), value.constData(), count, &options);
    const QByteArray title = aTitle.toLocal8Bit();
    QString why;
    const int job = CreateJob(server, queue, title, count, options, why);
    cupsFreeOptions(count, options);
    if (job == 0) {
        // the server may have made the job, and its answer not come or
        // taken it without naming it: it would wait for its document
        const bool mayBeMade = !server.Answered() || server.RequestFailure().Problem.isEmpty();
        if (mayBeMade) {
            if (const QString kept = CancelUnansweredJob(queue, title, known.Now); !kept.isEmpty())
                why += QStringLiteral("\r\nEin leerer Druckauftrag, den der Druckserver angelegt haben kann, konnte "
                                      "nicht abgebrochen werden: ") +
                       kept;
        }
        throw refused(why);
    }

    // Taken whole: the document taken, and the job neither ended by the
    // server nor waiting for its document (as one whose document did not arrive).
    why = SendDocument(server, queue, job, aPdf, title);
    TJobState state;
    // what is asked after the document: on the print's connection, or the cleanup's
    TServerConnection *asking = &server;
    std::optional<TCleanupTalk> cleanup;
    QString note;
    if (why.isEmpty()) {
        state = JobState(server, queue, job);
    } else if (server.Sent() && !server.Answered()) {
        // The document went out whole and its answer did not come (late, or
        // lost with its connection): the server may have it, and the job may
        // be printing. Its state decides; a job that may have its document
        // is never cancelled.
        cleanup.emplace();
        asking = &cleanup->Server;
        if (asking->Connected()) state = JobState(*asking, queue, job);
        if (!state.Known) {
            const QString unknown =
                asking->Connected() ? asking->RequestFailure().Problem : asking->ConnectionFailure().Problem;
            throw Exception(
                QStringLiteral("Ob der Drucker \"%1\" den Druck angenommen hat, ist nicht bekannt: %2\r\nDer Zustand "
                               "des Druckauftrags %3 konnte nicht erfragt werden: %4\r\nDer Druckauftrag wurde nicht "
                               "abgebrochen, da er sein Dokument schon haben kann; ob er gedruckt wird, zeigt die "
                               "Warteschlange des Druckers.")
                    .arg(full, why, QString::number(job), unknown));
        }
        if (!state.WaitsForDocument && state.State != IPP_JSTATE_ABORTED && state.State != IPP_JSTATE_CANCELED) {
            note = QStringLiteral("Der Druckauftrag %1 für den Drucker \"%2\" wurde angenommen; der Druckserver "
                                  "\"%3\" hat zu spät geantwortet.")
                       .arg(QString::number(job), full, ServerName());
            why.clear();
        }
    }
    QString ended;
    if (state.State == IPP_JSTATE_ABORTED)
        ended = QStringLiteral("Der Druckserver hat den Druckauftrag %1 abgebrochen").arg(job);
    else if (state.State == IPP_JSTATE_CANCELED)
        ended = QStringLiteral("Der Druckauftrag %1 wurde abgebrochen").arg(job);
    else if (state.WaitsForDocument && why.isEmpty())
        ended = QStringLiteral("Der Druckauftrag %1 wartet noch auf sein Dokument").arg(job);
    if (!ended.isEmpty()) {
        const QString said = asking->InGerman(state.Message);
        why = said.isEmpty() ? ended : ended + QStringLiteral(": ") + said;
    }
    if (!why.isEmpty()) {
        // so that the queue keeps no job without its document
        if (state.State != IPP_JSTATE_ABORTED && state.State != IPP_JSTATE_CANCELED) {
            if (const QString kept = CancelJob(cleanup, queue, job); !kept.isEmpty())
                why += QStringLiteral("\r\nDer Druckauftrag %1 konnte nicht abgebrochen werden: %2").arg(job).arg(kept);
        }
        throw refused(why);
    }
    // A job the server holds prints only once released, and a stopped queue
    // keeps the job it takes: neither without a word.
    const auto addNote = [&note](const QString &aNote) {
        if (!note.isEmpty() && !aNote.isEmpty()) note += QStringLiteral("\r\n");
        note += aNote;
    };
    if (state.State == IPP_JSTATE_HELD) {
        const qsizetype at = dialogOptions.indexOf(QLatin1String("job-hold-until"));
        const QString hold = at >= 0 && at % 2 == 0 ? dialogOptions.value(at + 1) : QString();
        // Qt copies the queue's default into the job's options as the print
        // dialog is accepted: a hold as the queue's own default is the queue's
        const QString &queueHold = known.HoldDefault;
        const bool ofQueue = !queueHold.isEmpty() && queueHold != QLatin1String("no-hold") &&
                             (hold.isEmpty() ? state.HoldUntil == queueHold : hold == queueHold);
        const bool chosen = !hold.isEmpty() && hold != QLatin1String("no-hold") && !ofQueue;
        addNote(HeldJob(*asking, queue,
                        {full, job, state.Reasons, state.HoldUntil, asking->InGerman(state.Message), chosen, ofQueue}));
    }
    const TQueueState now = QueueState(*asking, queue);
    if (now.State != IPP_PSTATE_STOPPED) return note;
    addNote(QStringLiteral("Der Drucker \"%1\" ist angehalten: der Druckauftrag wartet in seiner "
                           "Warteschlange, bis der Drucker wieder freigegeben wird.")
                .arg(full));
    if (const QString said = asking->InGerman(now.Message); OwnStoppedMessage(said))
        note += QStringLiteral("\r\nMeldung des Druckers: ") + said;
    return note;
}

// ---- the print dialog

TVsk6PrintDialog::TVsk6PrintDialog(QPrinter *aPrinter, QWidget *aParent) : QPrintDialog(aPrinter, aParent) {
    setObjectName(QStringLiteral("PrintDialog1"));
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    setOption(QAbstractPrintDialog::PrintSelection, false);
    setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    installEventFilter(this);
    // Qt reads the printer chosen in its list (the slot of the widget that
    // shows it): asked first here, and Qt's slot called once it answered
    fPrinters = findChild<QComboBox *>(QLatin1String(kPrinterList));
    for (QObject *shown = fPrinters; shown && !fPrinterShown; shown = shown->parent())
        if (shown->metaObject()->indexOfSlot(kPrinterShownSlot) >= 0) fPrinterShown = shown;
    if (fPrinters && fPrinterShown &&
        QObject::disconnect(fPrinters, SIGNAL(currentIndexChanged(int)), fPrinterShown, SLOT(_q_printerChanged(int)))) {
        fShownIndex = fPrinters->currentIndex();
        fListedPrinters = fPrinters->count();
        connect(fPrinters, &QComboBox::currentIndexChanged, this, &TVsk6PrintDialog::PrinterChosen);
    }
}

void TVsk6PrintDialog::PrinterChosen(int aIndex) {
    // printing into a file (what Qt adds to the list of printers when it shows it) asks no server
    if (aIndex >= 0 && aIndex < fListedPrinters) {
        TVsk6PrintServerAnswer answer;
        {
            const TVsk6BusyScope busy(this);
            answer = PrintServerAnswer({.ListPrinters = true, .Printer = fPrinters->itemText(aIndex)});
        }
        if (!answer.Problem.isEmpty()) {
            MsgErrorOwner(this, answer.Problem);
            const QSignalBlocker blocker(fPrinters);
            fPrinters->setCurrentIndex(fShownIndex);
            return;
        }
    }
    fShownIndex = aIndex;
    QMetaObject::invokeMethod(fPrinterShown, "_q_printerChanged", Qt::DirectConnection, Q_ARG(int, aIndex));
}

void TVsk6PrintDialog::setVisible(bool aVisible) {
    QPrintDialog::setVisible(aVisible);
    // Qt shows the page range of a CUPS queue even without its option
    // (the server would choose the pages): hidden after Qt set them up.
    if (aVisible) HideUnused();
}

bool TVsk6PrintDialog::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aWatched == this && aEvent->type() == QEvent::ChildAdded) {
        // the printer's properties, made when first opened and anew for another printer
        // (a child still being made: only what QObject knows of it is asked)
        QObject *child = static_cast<QChildEvent *>(aEvent)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
    } else if (aWatched != this && aEvent->type() == QEvent::Show) {
        for (auto *choice : aWatched->findChildren<QRadioButton *>(QLatin1String(kOrientationChoice)))
            HideControl(choice->parentWidget());
        for (auto *group : aWatched->findChildren<QWidget *>(QLatin1String(kPagesPerSheet))) HideControl(group);
    }
    return QPrintDialog::eventFilter(aWatched, aEvent);
}

void TVsk6PrintDialog::HideUnused() {
    for (const char *name : kUnusedControls)
        for (QWidget *control : findChildren<QWidget *>(QLatin1String(name))) HideControl(control);
}

// ---- the queue's options

QList<QPair<QByteArray, QByteArray>> PrintQueueOptions(const QPageLayout &aLayout, QPrinter::DuplexMode aDuplex,
                                                       QPrinter::ColorMode aColor, const QStringList &aDialogOptions) {
    QList<QPair<QByteArray, QByteArray>> options;
    const auto add = [&options](const QByteArray &aName, const QByteArray &aValue) { options.append({aName, aValue}); };
    add("media", aLayout.pageSize().key().toUtf8());
    const bool portrait = aLayout.orientation() == QPageLayout::Portrait;
    switch (aDuplex) {
    case QPrinter::DuplexNone: add("sides", "one-sided"); break;
    case QPrinter::DuplexAuto: add("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge"); break;
    case QPrinter::DuplexLongSide: add("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: add("sides", "two-sided-short-edge"); break;
    }
    if (aColor == QPrinter::GrayScale) add("print-color-mode", "monochrome");
    // each sheet on a sheet of paper of its own, whatever a dialog or the queue's defaults chose
    add("number-up", "1");
    for (qsizetype i = 0; i + 1 < aDialogOptions.size(); i += 2)
        if (!aDialogOptions[i].startsWith(QLatin1String("number-up")))
            add(aDialogOptions[i].toUtf8(), aDialogOptions[i + 1].toUtf8());
    return options;
}

// ---- the print server

void SetPrintServerLimits(const TVsk6PrintServerLimits &aLimits) { Limits() = aLimits; }

struct TVsk6QtAsksStandIn::TState {
    // What an outer scope's stand-in stands for.
    std::optional<TAskedClient> Outer;
    // The CUPS client's server, port and encryption before.
    QByteArray Server;
    int Port = 0;
    http_encryption_t Encryption = HTTP_ENCRYPTION_IF_REQUESTED;
    std::unique_ptr<TCupsStandIn> StandIn;
};

TVsk6QtAsksStandIn::TVsk6QtAsksStandIn() : fState(std::make_unique<TState>()) {
    const TAskedClient asked{AskedServer(), AskedEncryption()};
    auto standIn = std::make_unique<TCupsStandIn>(TServerKey{asked.Server.Host, asked.Server.Port}, true);
    // without a socket of its own, Qt asks the server as it would
    if (!standIn->Serves()) return;
    fState->Outer = StandInFor();
    fState->Server = cupsServer();
    fState->Port = ippPort();
    fState->Encryption = cupsEncryption();
    fState->StandIn = std::move(standIn);
    StandInFor() = asked;
    // the client's own connection to the server is closed with this, and made to the stand-in when Qt asks
    cupsSetServer(fState->StandIn->Socket().constData());
    cupsSetEncryption(HTTP_ENCRYPTION_IF_REQUESTED);
}

TVsk6QtAsksStandIn::~TVsk6QtAsksStandIn() {
    if (!fState->StandIn) return;
    const QByteArray &server = fState->Server;
    cupsSetServer(server.startsWith('/') ? server.constData()
                                         : (server + ':' + QByteArray::number(fState->Port)).constData());
    ippSetPort(fState->Port);
    cupsSetEncryption(fState->Encryption);
    StandInFor() = fState->Outer;
}

TVsk6PrintServerTalk::TVsk6PrintServerTalk() { ++PrintTalk().Depth; }

TVsk6PrintServerTalk::~TVsk6PrintServerTalk() {
    // (the program's state may have been reset meanwhile)
    if (PrintTalk().Depth > 0) --PrintTalk().Depth;
    // a login given for the print is kept no longer
    if (PrintTalk().Depth == 0) ForgetPrintLogin();
}

bool PrintServerTalkUnderWay() { return PrintTalk().Depth > 0; }

TVsk6PrintServerPause::TVsk6PrintServerPause() {
    TClockState &state = ClockState();
    const std::lock_guard lock(state.Mutex);
    if (state.Pauses++ == 0) state.PausedAt = state.Passed();
}

TVsk6PrintServerPause::~TVsk6PrintServerPause() {
    TClockState &state = ClockState();
    const std::lock_guard lock(state.Mutex);
    // (the program's state may have been reset meanwhile)
    if (state.Pauses > 0 && --state.Pauses == 0) state.Skipped += state.Passed() - state.PausedAt;
}

void AdvancePrintServerClock(std::chrono::milliseconds aTime) {
    const std::lock_guard lock(ClockState().Mutex);
    ClockState().Advanced += aTime;
}

QString PrintServerName() { return ServerName(); }

TVsk6PrintServerAnswer PrintServerAnswer(const TVsk6PrintServerQuestion &aQuestion) {
    // what Qt's printer support gets from the stand-in: what this talk gets
    StandInClear(ServerKey());
    auto &silent = SilentServers();
    if (const auto known = silent.find(ServerKey()); known != silent.end()) {
        if (known->second.second.elapsed() < Limits().KeepSilentMs) return known->second.first;
        silent.erase(known);
    }
    const TServerWaitShown shown;
    TServerDeadline deadline;
    TServerConnection server(deadline);
    if (!server.Connected()) return server.ConnectionFailure();
    TVsk6PrintServerAnswer answer;
    QString printer = aQuestion.Printer;
    if (aQuestion.ListPrinters) {
        // What Qt's printer support asks (cupsGetDests2): the default, the printers.
        const auto ask = [&server](ipp_op_t aOperation, const auto &aWanted) {
            ipp_t *response = Ask(server, UserRequest(aOperation), aWanted);
            StandInKeepAnswer(ServerKey(), aOperation, QByteArray(), response);
            TVsk6PrintServerAnswer answer = Answer(server, response);
            ippDelete(response);
            return answer;
        };
            answer = ask(IPP_OP_CUPS_GET_DEFAULT, kDefaultAttributes);
        if (answer.Problem.isEmpty()) answer = ask(IPP_OP_CUPS_GET_PRINTERS, kPrinterAttributes);
        if (answer.Problem.isEmpty()) {
            // the printers as Qt lists them (with the user's instances and
            // default from the lpoptions files), made by libcups from what the
            // server just said
            const TStandInConnection standIn;
            cups_dest_t *dests = nullptr;
            const int count = standIn.Http() ? cupsGetDests2(standIn.Http(), &dests) : 0;
            printer = PrinterQtTakes(dests, count, printer);
            cupsFreeDests(count, dests);
        }
    }
    if (answer.Problem.isEmpty() && !printer.isEmpty()) answer = AskPrinter(server, printer, aQuestion.ListPrinters);
    return answer;
}
