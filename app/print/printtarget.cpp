#include "app/print/printtarget.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/programstate.h"
#include "foundation/systemerrors.h"

#include "app/core/busyscope.h"
#include "app/print/printlogin.h"
#include "designer/progress.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>

#include <cups/cups.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Where the print dialog's properties keep the options they set for CUPS
// (pairs of name and value), on Qt's print engine of a printer's queue.
constexpr auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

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

// The print under way (TVsk6PrintServerTalk) and the time it has left with the server.
struct TPrintTalk {
    int Depth = 0;
    TClock::duration Left{};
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

std::pair<QByteArray, int> ServerKey() { return {QByteArray(cupsServer()), ippPort()}; }

// The server as a message names it: a socket's path, or a host with its port.
QString ServerName() {
    const QString server = QString::fromLocal8Bit(cupsServer());
    return server.startsWith(u'/') ? server : server + u':' + QString::number(ippPort());
}

QString ServerProblem(const QString &aWhy) {
    return QStringLiteral("Der Druckserver \"%1\" antwortet nicht: %2").arg(ServerName(), aWhy);
}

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

// The deadline of one exchange with the print server, and a watch on its
// connection: once the deadline has passed, the connection is shut down, so
// that whatever libcups waits for ends then, also for a server that keeps
// sending a byte now and then (libcups starts its wait anew with each one).
class TServerDeadline {
public:
    // aOfPrint: the time the print under way has left with the server, and
    // what remains given back to it; else (and outside a print) the whole bound.
    explicit TServerDeadline(bool aOfPrint) : fOfPrint(aOfPrint && PrintTalk().Depth > 0) {
        fAt = TClock::now() + (fOfPrint ? PrintTalk().Left : Bound());
    }
    ~TServerDeadline() {
        {
            const std::lock_guard lock(fMutex);
            fStop = true;
        }
        fChanged.notify_all();
        if (fThread.joinable()) fThread.join();
        if (fSocket >= 0) ::close(fSocket);
        if (fOfPrint) PrintTalk().Left = std::max(TClock::duration::zero(), fAt - TClock::now());
    }
    TServerDeadline(const TServerDeadline &) = delete;
    TServerDeadline &operator=(const TServerDeadline &) = delete;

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

    const bool fOfPrint;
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

// The server's addresses as libcups takes them (freed with httpAddrFreeList),
// looked up within the deadline; nullptr when none were found, with
// aTimedOut when the deadline passed first.
http_addrlist_t *LookUpAddresses(const QByteArray &aHost, int aPort, const TServerDeadline &aDeadline,
                                 bool &aTimedOut) {
    aTimedOut = false;
    // a literal IPv6 address is written in brackets
    QByteArray host = aHost;
    if (host.startsWith('[') && host.endsWith(']')) host = host.mid(1, host.size() - 2);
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

// A connection of our own to the print server, within a deadline: the
// server's name is looked up, connected to and every request on it answered
// before the deadline, or given up (TServerDeadline). A server that takes no
// connection or gives no answer in time is kept as silent.
class TServerConnection {
public:
    explicit TServerConnection(TServerDeadline &aDeadline) : fDeadline(aDeadline) {
        const QByteArray server(cupsServer());
        http_addrlist_t *addresses = nullptr;
        if (!server.startsWith('/')) {
            bool timedOut = false;
            addresses = LookUpAddresses(server, ippPort(), fDeadline, timedOut);
            if (!addresses) {
                fFailure = timedOut ? Silent() : NotFound();
                return;
            }
        }
        // the address list given (a socket's path is no lookup), not yet
        // connected (time 0); then the connection, which keeps its error
        fHttp = httpConnect2(server.constData(), ippPort(), addresses, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
        httpAddrFreeList(addresses);
        if (!fHttp) {
            fFailure = NotFound();
            return;
        }
        // libcups gives up a wait that gets nothing within a slice once the
        // deadline has passed (without a callback it waits on writes without an end)
        httpSetTimeout(fHttp, kWaitSliceSeconds, &TServerConnection::GoOn, this);
        if (fDeadline.Passed() || httpReconnect2(fHttp, std::max(1, fDeadline.LeftMs()), nullptr) != 0) {
            fFailure = Failure();
            if (fFailure.Problem.isEmpty()) fFailure = {ServerProblem(SystemErrorText(ECONNREFUSED))};
            return;
        }
        fDeadline.Watch(httpGetFd(fHttp));
    }
    ~TServerConnection() {
        PrintLoginConnectionClosed(fHttp);
        httpClose(fHttp);
    }
    TServerConnection(const TServerConnection &) = delete;
    TServerConnection &operator=(const TServerConnection &) = delete;

    http_t *Http() const { return fHttp; }
    bool Connected() const { return fFailure.Problem.isEmpty(); }
    // Why the connection failed.
    const TVsk6PrintServerAnswer &ConnectionFailure() const { return fFailure; }
    // The requests so far got answers of the server's own (refusals too).
    bool Answered() const { return !fDeadline.Passed() && httpError(fHttp) == 0; }

    // After a request that failed: the connection's failure (Failure()), or
    // a refusal of the server's own as it gives it, with aNamed as the
    // server's answer ("Der Druckserver ... antwortet nicht: <refusal>").
    TVsk6PrintServerAnswer RequestFailure(bool aNamed = false) {
        const ipp_status_t status = cupsLastError();
        if (!Answered() || status == IPP_STATUS_ERROR_INTERNAL || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
            if (TVsk6PrintServerAnswer failure = Failure(); !failure.Problem.isEmpty()) return failure;
        }
        // a login wanted and not given, or refused
        if (QString login = PrintLoginRefusal(status); !login.isEmpty()) return {std::move(login)};
        const QString refusal = QString::fromLocal8Bit(cupsLastErrorString());
        return {aNamed ? ServerProblem(refusal) : refusal};
    }

private:
    // libcups has waited a slice without getting on: it waits on while the deadline has not passed.
    static int GoOn(http_t *, void *aConnection) {
        return static_cast<TServerConnection *>(aConnection)->fDeadline.Passed() ? 0 : 1;
    }

    // The connection's failure, named, or empty: the deadline passed (the
    // server is kept as silent), an answer that cannot be read (libcups
    // reads neither its HTTP nor its IPP), the system's error.
    TVsk6PrintServerAnswer Failure() {
        if (fDeadline.Passed()) return Silent();
        const int error = httpError(fHttp);
        if (error == ETIMEDOUT) return Silent();
        if (error == EINVAL)
            return {QStringLiteral("Der Druckserver \"%1\" gab eine Antwort, die nicht gelesen werden kann").arg(ServerName()),
                    true};
        if (error != 0) return {ServerProblem(SystemErrorText(error))};
        return {};
    }
    static TVsk6PrintServerAnswer NotFound() { return {ServerProblem(QStringLiteral("Adresse nicht gefunden"))}; }
    static TVsk6PrintServerAnswer Silent() {
        const TVsk6PrintServerAnswer silent{ServerProblem(TimedOutAfter(Limits().WaitMs)), true};
        QElapsedTimer found;
        found.start();
        SilentServers()[ServerKey()] = {silent, found};
        return silent;
    }

    static constexpr double kWaitSliceSeconds = 0.1;

    TServerDeadline &fDeadline;
    http_t *fHttp = nullptr;
    TVsk6PrintServerAnswer fFailure;
};

// A request of the user's; with aQueue about that queue (its URI as the
// server names its own).
ipp_t *UserRequest(ipp_op_t aOperation, const QByteArray &aQueue = QByteArray()) {
    ipp_t *request = ippNewRequest(aOperation);
    if (!aQueue.isEmpty()) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         aQueue.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// Asks a request for the attributes wanted; the response, nullptr without one.
template <std::size_t N>
ipp_t *Ask(TServerConnection &aServer, ipp_t *aRequest, const char *const (&aWanted)[N]) {
    ippAddStrings(aRequest, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", N, nullptr, aWanted);
    return cupsDoRequest(aServer.Http(), aRequest, "/");
}

// A queue's state as its server says now (printer-state, printer-state-message).
struct TQueueState {
    // Empty when the server answered; else why not.
    QString Problem;
    // The server names the queue (its attributes make a destination).
    bool Named = false;
    ipp_pstate_t State = IPP_PSTATE_IDLE;
    QString Message;
};

TQueueState QueueState(TServerConnection &aServer, const QByteArray &aQueue) {
    static const char *const kWanted[] = {"printer-name", "printer-state", "printer-state-message"};
    TQueueState state;
    ipp_t *response = Ask(aServer, UserRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, aQueue), kWanted);
    if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE)
        state.Problem = aServer.RequestFailure().Problem;
    state.Named = ippFindAttribute(response, "printer-name", IPP_TAG_NAME) != nullptr;
    if (ipp_attribute_t *attr = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
        state.State = static_cast<ipp_pstate_t>(ippGetInteger(attr, 0));
    if (ipp_attribute_t *attr = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        state.Message = QString::fromUtf8(ippGetString(attr, 0, nullptr)).trimmed();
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

// What cupsGetDefault2 asks.
constexpr const char *kDefaultAttributes[] = {"printer-name"};

// Where a printer's PPD is read ("/printers/<queue>" of its URI or of the
// first printer of a class), when it is on the server asked: its host and
// port, or the server's socket for "localhost" at the IPP port.
QByteArray PpdResource(ipp_t *aAttributes) {
    const char *uri = nullptr;
    if (ipp_attribute_t *members = ippFindAttribute(aAttributes, "member-uris", IPP_TAG_URI)) {
        for (int i = 0; i < ippGetCount(members) && !uri; ++i)
            if (std::strstr(ippGetString(members, i, nullptr), "/printers/")) uri = ippGetString(members, i, nullptr);
    } else if (ipp_attribute_t *supported = ippFindAttribute(aAttributes, "printer-uri-supported", IPP_TAG_URI)) {
        uri = ippGetString(supported, 0, nullptr);
    }
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (!uri || httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                                &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return QByteArray();
    const QByteArray server(cupsServer());
    const bool asked = port == ippPort() && (qstricmp(host, server.constData()) == 0 ||
                                             (server.startsWith('/') && qstricmp(host, "localhost") == 0));
    if (!asked || !QByteArray(resource).startsWith("/printers/")) return QByteArray();
    return QByteArray(resource) + ".ppd";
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
    ipp_t *response = Ask(
        aServer, UserRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, aPrinter.section(u'/', 0, 0).toLocal8Bit()), kPrinterAttributes);
    const TVsk6PrintServerAnswer answer = Answer(aServer, response);
    const QByteArray ppd = aPpd && answer.Problem.isEmpty() ? PpdResource(response) : QByteArray();
    ippDelete(response);
    if (!answer.Problem.isEmpty() || ppd.isEmpty()) return answer;
    // any answer will do (a queue without a PPD has none); the file is not kept
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const http_status_t got = cupsGetFd(aServer.Http(), ppd.constData(), nothing);
    ::close(nothing);
    if (got == HTTP_STATUS_ERROR || !aServer.Answered()) return aServer.RequestFailure(true);
    return {};
}

// ---- a job on a queue

// How the server took a job after its document.
struct TJobState {
    bool Known = false;
    ipp_jstate_t State = IPP_JSTATE_PENDING;
    bool WaitsForDocument = false;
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
        if (ipp_attribute_t *message = ippFindAttribute(response, "job-state-message", IPP_TAG_TEXT))
            state.Message = QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed();
        // a keyword, or a name (a time of day)
        if (ipp_attribute_t *hold = ippFindAttribute(response, "job-hold-until", IPP_TAG_ZERO))
            state.HoldUntil = QString::fromUtf8(ippGetString(hold, 0, nullptr));
    }
    ippDelete(response);
    return state;
}

// A job on the queue, of the options; its number, 0 when the server made
// none. (cupsCreateJob would ask the server for the queue again, and again
// for what it supports, with waits of its own while the server is busy.)
int CreateJob(TServerConnection &aServer, const QByteArray &aQueue, const QByteArray &aTitle, int aCount,
              cups_option_t *aOptions) {
    ipp_t *request = UserRequest(IPP_OP_CREATE_JOB, aQueue);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, aTitle.constData());
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION})
        cupsEncodeOptions2(request, aCount, aOptions, group);
    const QByteArray resource = "/printers/" + aQueue;
    ipp_t *response = cupsDoRequest(aServer.Http(), request, resource.constData());
    ipp_attribute_t *job = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    const int number = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE && job
                           ? ippGetInteger(job, 0)
                           : 0;
    ippDelete(response);
    return number;
}

// Sends the document of a job created (its bytes add their time to the
// deadline); empty when the server answered that it took it, else why not.
QString SendDocument(TServerConnection &aServer, TServerDeadline &aDeadline, const QByteArray &aQueue, int aJob,
                     int aPdf, const QByteArray &aName) {
    if (cupsStartDocument(aServer.Http(), aQueue.constData(), aJob, aName.constData(), CUPS_FORMAT_AUTO, 1) !=
        HTTP_STATUS_CONTINUE)
        return aServer.RequestFailure().Problem;
    std::vector<char> buffer(64 * 1024);
    for (off_t at = 0;;) {
        const ssize_t bytes = ::pread(aPdf, buffer.data(), buffer.size(), at);
        if (bytes < 0 && errno == EINTR) continue;
        if (bytes < 0) return QStringLiteral("Fehler beim Lesen der Ausgabe: ") + SystemErrorText(errno);
        if (bytes == 0) break;
        at += bytes;
        aDeadline.Extend(std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(
            static_cast<double>(bytes) / kSlowestDocumentBytesPerSecond)));
        if (cupsWriteRequestData(aServer.Http(), buffer.data(), static_cast<size_t>(bytes)) != HTTP_STATUS_CONTINUE)
            break;
    }
    const QByteArray resource = "/printers/" + aQueue;
    ipp_t *response = cupsGetResponse(aServer.Http(), resource.constData());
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
// with its auth-info in the order the queue wants it; libcups encrypts a
// connection to another machine for it); empty, or why not.
QString ReleaseWithLogin(TServerConnection &aServer, const QByteArray &aQueue, int aJob, const QStringList &aWants,
                         const QString &aUser, const QByteArray &aPassword) {
    const QByteArray user = aUser.toUtf8();
    std::vector<const char *> values;
    for (const QString &want : aWants)
        values.push_back(want == QLatin1String("username") ? user.constData() : aPassword.constData());
    ipp_t *request = UserRequest(IPP_OP_CUPS_AUTHENTICATE_JOB, aQueue);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", aJob);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_TEXT, "auth-info", int(values.size()), nullptr, values.data());
    ipp_t *response = cupsDoRequest(aServer.Http(), request, "/jobs/");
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
    OPENSSL_cleanse(password.data(), size_t(password.size()));
    if (!refused.isEmpty())
        return PrintJobLoginNote(aHeld, QStringLiteral("Der Druckserver hat die Anmeldung nicht angenommen: ") + refused);
    const TJobState now = JobState(aServer, aQueue, aHeld.Job);
    if (now.State != IPP_JSTATE_HELD) return QString();
    aHeld.Reasons = now.Reasons;
    aHeld.HoldUntil = now.HoldUntil;
    aHeld.Message = now.Message;
    return PrintJobHeldForLogin(aHeld) ? PrintJobLoginNote(aHeld, QString()) : PrintJobHeldNote(aHeld);
}

// Cancels a job its server did not take whole, on a connection of its own
// within a bound of its own; empty, or why not.
QString CancelJob(const QByteArray &aQueue, int aJob) {
    TServerDeadline deadline(false);
    TServerConnection server(deadline);
    if (!server.Connected()) return server.ConnectionFailure().Problem;
    ipp_t *request = UserRequest(IPP_OP_CANCEL_JOB, aQueue);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", aJob);
    ipp_t *response = cupsDoRequest(server.Http(), request, "/jobs/");
    // a job that ended meanwhile cannot be cancelled: it waits no more
    const bool done = response && (ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE ||
                                   ippGetStatusCode(response) == IPP_STATUS_ERROR_NOT_POSSIBLE);
    ippDelete(response);
    return done ? QString() : server.RequestFailure().Problem;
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
    if (!fPrinter) fPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *fPrinter;
}

bool TVsk6QtPrintTarget::PrintDialog(QWidget *aOwner, int &aCopies) {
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
    TServerDeadline deadline(true);
    TServerConnection server(deadline);
    if (!server.Connected()) throw refused(server.ConnectionFailure().Problem);
    // The queue asked first: cupsGetNamedDest looks for a queue its server
    // does not name among the network's printers, on a connection without a bound.
    const TQueueState known = QueueState(server, queue);
    if (!known.Problem.isEmpty()) throw refused(known.Problem);
    cups_dest_t *destination =
        known.Named ? cupsGetNamedDest(server.Http(), queue.constData(), instance.isEmpty() ? nullptr : instance.constData())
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
    const int job = CreateJob(server, queue, title, count, options);
    cupsFreeOptions(count, options);
    if (job == 0) throw refused(server.RequestFailure().Problem);

    // Taken whole: the document taken, and the job neither ended by the
    // server nor waiting for its document (as one whose document did not arrive).
    QString why = SendDocument(server, deadline, queue, job, aPdf, title);
    const TJobState state = why.isEmpty() ? JobState(server, queue, job) : TJobState();
    if (state.State == IPP_JSTATE_ABORTED)
        why = QStringLiteral("Der Druckserver hat den Druckauftrag %1 abgebrochen").arg(job);
    else if (state.State == IPP_JSTATE_CANCELED)
        why = QStringLiteral("Der Druckauftrag %1 wurde abgebrochen").arg(job);
    else if (state.WaitsForDocument)
        why = QStringLiteral("Der Druckauftrag %1 wartet noch auf sein Dokument").arg(job);
    if (!why.isEmpty()) {
        if (!state.Message.isEmpty()) why += QStringLiteral(": ") + state.Message;
        // so that the queue keeps no job without its document
        if (state.State != IPP_JSTATE_ABORTED && state.State != IPP_JSTATE_CANCELED) {
            if (const QString kept = CancelJob(queue, job); !kept.isEmpty())
                why += QStringLiteral("\r\nDer Druckauftrag %1 konnte nicht abgebrochen werden: %2").arg(job).arg(kept);
        }
        throw refused(why);
    }
    // A job the server holds prints only once released, and a stopped queue
    // keeps the job it takes: neither without a word.
    QString note;
    if (state.State == IPP_JSTATE_HELD) {
        const qsizetype hold = dialogOptions.indexOf(QLatin1String("job-hold-until"));
        const bool chosen = hold >= 0 && hold % 2 == 0 && dialogOptions.value(hold + 1) != QLatin1String("no-hold");
        note = HeldJob(server, queue, {full, job, state.Reasons, state.HoldUntil, state.Message, chosen});
    }
    const TQueueState now = QueueState(server, queue);
    if (now.State != IPP_PSTATE_STOPPED) return note;
    if (!note.isEmpty()) note += QStringLiteral("\r\n");
    note += QStringLiteral("Der Drucker \"%1\" ist angehalten: der Druckauftrag wartet in seiner "
                           "Warteschlange, bis der Drucker wieder freigegeben wird.")
                .arg(full);
    if (OwnStoppedMessage(now.Message)) note += QStringLiteral("\r\nMeldung des Druckers: ") + now.Message;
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

TVsk6PrintServerTalk::TVsk6PrintServerTalk() {
    if (PrintTalk().Depth++ == 0) PrintTalk().Left = Bound();
}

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
    auto &silent = SilentServers();
    if (const auto known = silent.find(ServerKey()); known != silent.end()) {
        if (known->second.second.elapsed() < Limits().KeepSilentMs) return known->second.first;
        silent.erase(known);
    }
    const TServerWaitShown shown;
    TServerDeadline deadline(true);
    TServerConnection server(deadline);
    if (!server.Connected()) return server.ConnectionFailure();
    TVsk6PrintServerAnswer answer;
    QString printer = aQuestion.Printer;
    if (aQuestion.ListPrinters) {
        // What Qt's printer support asks (cupsGetDests2): the default, the
        // printers. Asked one by one first: after a request that failed,
        // libcups makes a connection anew for the next, without our bound.
        const auto ask = [&server](ipp_op_t aOperation, const auto &aWanted) {
            ipp_t *response = Ask(server, UserRequest(aOperation), aWanted);
            TVsk6PrintServerAnswer answer = Answer(server, response);
            ippDelete(response);
            return answer;
        };
        answer = ask(IPP_OP_CUPS_GET_DEFAULT, kDefaultAttributes);
        if (answer.Problem.isEmpty()) answer = ask(IPP_OP_CUPS_GET_PRINTERS, kPrinterAttributes);
        if (answer.Problem.isEmpty()) {
            // the printers as Qt lists them (with the user's instances and
            // default from the lpoptions files), asked again of a server that
            // has just answered
            cups_dest_t *dests = nullptr;
            const int count = cupsGetDests2(server.Http(), &dests);
            if (!server.Answered() || (count == 0 && Refused(cupsLastError())))
                answer = server.RequestFailure(true);
            else
                printer = PrinterQtTakes(dests, count, printer);
            cupsFreeDests(count, dests);
        }
    }
    if (answer.Problem.isEmpty() && !printer.isEmpty()) answer = AskPrinter(server, printer, aQuestion.ListPrinters);
    return answer;
}
