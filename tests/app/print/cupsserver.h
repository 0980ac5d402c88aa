#pragma once
// A CUPS server of the test's own: cupsd with a configuration of its own in a
// temporary folder, listening on a socket there, never the system's. While it
// runs, the CUPS client of this process (and Qt's printers) asks it. Its
// queues are raw and print into /dev/null; the server keeps every job's
// document, which the test reads back over IPP with the job's attributes;
// it may be one without its German texts. The folder is one of this
// process's in a folder of the user's servers; a test killed on the way
// leaves its folder behind, and the next server removes the folders whose
// process is gone.
// Beside it, print servers that fail: one that never answers, one that
// answers as a script says (IPP answers, HTTP statuses, files, garbage,
// nothing, a byte now and then, an answer that never ends, closing after an
// answer, taking no connection any more; on the loopback address or another
// of this machine), a proxy in front of the CUPS server that never lets a
// job's document through, and one that does as a script says with each
// request (holds its answer back, answers a status in the server's place, or
// asks for a login).

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Points this process's CUPS client at aServer (a host or a socket's path)
// for the scope; then back at what it asked before.
class TCupsClientScope {
public:
    explicit TCupsClientScope(const QByteArray &aServer) {
        if (const char *previous = std::getenv("CUPS_SERVER")) fPrevious = QByteArray(previous);
        setenv("CUPS_SERVER", aServer.constData(), 1);
        cupsSetServer(aServer.constData());
    }
    ~TCupsClientScope() {
        if (fPrevious)
            setenv("CUPS_SERVER", fPrevious->constData(), 1);
        else
            unsetenv("CUPS_SERVER");
        // from the environment or the client's configuration again
        cupsSetServer(nullptr);
    }
    TCupsClientScope(const TCupsClientScope &) = delete;
    TCupsClientScope &operator=(const TCupsClientScope &) = delete;

private:
    std::optional<QByteArray> fPrevious;
};

// A listening socket on a free port of this machine, at aHost (an IPv4
// address of it); "<host>:<port>" as the server to ask, empty when it could
// not listen.
inline int ListenOn(QByteArray &aAddress, const QByteArray &aHost = "127.0.0.1") {
    const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t length = sizeof address;
    if (listening < 0 || ::inet_pton(AF_INET, aHost.constData(), &address.sin_addr) != 1 ||
        ::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listening, 16) != 0 || ::getsockname(listening, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return listening;
    aAddress = aHost + ':' + QByteArray::number(ntohs(address.sin_port));
    return listening;
}

// An IPv4 address of this machine that is not a loopback one (as another
// machine is reached), empty without one.
inline QByteArray OtherAddressOfThisMachine() {
    ifaddrs *addresses = nullptr;
    if (::getifaddrs(&addresses) != 0) return QByteArray();
    QByteArray other;
    for (const ifaddrs *a = addresses; a && other.isEmpty(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP) ||
            (a->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN];
        if (::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(a->ifa_addr)->sin_addr, text, sizeof text))
            other = text;
    }
    ::freeifaddrs(addresses);
    return other;
}

// A print server that takes connections and never answers, as a wedged
// server does: a listening socket on a free port of this machine that nobody
// reads. Address() is the server to ask ("127.0.0.1:<port>").
class TSilentPrintServer {
public:
    TSilentPrintServer() { fSocket = ListenOn(fAddress); }
    ~TSilentPrintServer() {
        if (fSocket >= 0) ::close(fSocket);
    }
    TSilentPrintServer(const TSilentPrintServer &) = delete;
    TSilentPrintServer &operator=(const TSilentPrintServer &) = delete;

    // Empty when it could not listen.
    const QByteArray &Address() const { return fAddress; }
    // The connections made to it so far (the system takes them whether or
    // not they were accepted yet).
    int Connections() {
        for (int connection; (connection = ::accept4(fSocket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++fConnections)
            ::close(connection);
        return fConnections;
    }

private:
    int fSocket = -1;
    QByteArray fAddress;
    int fConnections = 0;
};

// Serves connections in a thread of its own until it is destroyed: a poll
// over the listening socket and the connections, woken to stop. Subclasses
// say what to do with each socket that is ready.
class TPollingServer {
public:
    explicit TPollingServer(const QByteArray &aHost = "127.0.0.1") { fListening = ListenOn(fAddress, aHost); }
    virtual ~TPollingServer() { Stop(); }
    TPollingServer(const TPollingServer &) = delete;
    TPollingServer &operator=(const TPollingServer &) = delete;

    // Empty when it could not listen.
    const QByteArray &Address() const { return fAddress; }

protected:
    // Starts serving; the subclass is made by then.
    void Start() {
        if (!fAddress.isEmpty()) fThread = std::thread([this] { Run(); });
    }
    // Ends serving; a subclass stops before its members go.
    void Stop() {
        if (fThread.joinable()) {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(fWake, &one, sizeof one);
            fThread.join();
        }
        for (const int socket : fSockets) ::close(socket);
        fSockets.clear();
        for (const int socket : {fListening, fWake, fFiller}) if (socket >= 0) ::close(socket);
        fListening = fWake = fFiller = -1;
    }
    // Takes no connection any more, as a server whose queue of connections
    // is full: the system drops the next ones' requests, and their connect
    // waits (one connection not taken fills the queue). Called in the
    // server's thread.
    void StopTakingConnections() {
        if (fFiller >= 0) return;
        ::listen(fListening, 0);
        fFiller = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(fListening, reinterpret_cast<sockaddr *>(&address), &length);
        ::connect(fFiller, reinterpret_cast<sockaddr *>(&address), length);
    }
    // A connection taken; returns the sockets to poll for it (the connection
    // itself, and more a subclass opens for it).
    virtual std::vector<int> Accepted(int aSocket) = 0;
    // Data or the end on a socket: False closes the socket and those of its
    // connection (Sockets()).
    virtual bool Readable(int aSocket) = 0;
    // The sockets that belong together with aSocket (a proxy's two ends).
    virtual std::vector<int> Together(int aSocket) { return {aSocket}; }
    // The next moment a subclass must act without data (a byte due), or -1.
    virtual int NextMs() { return -1; }
    // Called after each poll, to act on what is due.
    virtual void Tick() {}

    // Writes all of it (the sockets are blocking): False when the peer is gone.
    static bool WriteAll(int aSocket, const char *aData, size_t aSize) {
        while (aSize > 0) {
            const ssize_t written = ::send(aSocket, aData, aSize, MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            aData += written;
            aSize -= size_t(written);
        }
        return true;
    }
    static bool WriteAll(int aSocket, const QByteArray &aData) {
        return WriteAll(aSocket, aData.constData(), size_t(aData.size()));
    }

private:
    void Run() {
        while (true) {
            std::vector<pollfd> polled{{fWake, POLLIN, 0}, {fFiller < 0 ? fListening : -1, POLLIN, 0}};
            for (const int socket : fSockets) polled.push_back({socket, POLLIN, 0});
            if (::poll(polled.data(), polled.size(), NextMs()) < 0 && errno != EINTR) return;
            if (polled[0].revents) return;
            if (polled[1].revents & POLLIN) {
                for (int taken; (taken = ::accept4(fListening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                    for (const int socket : Accepted(taken)) fSockets.push_back(socket);
            }
            for (size_t i = 2; i < polled.size(); ++i) {
                if (!polled[i].revents || Readable(polled[i].fd)) continue;
                for (const int socket : Together(polled[i].fd)) {
                    fSockets.erase(std::remove(fSockets.begin(), fSockets.end(), socket), fSockets.end());
                    ::close(socket);
                }
                break;
            }
            Tick();
        }
    }

    QByteArray fAddress;
    int fListening = -1;
    int fWake = ::eventfd(0, EFD_CLOEXEC);
    int fFiller = -1;
    std::vector<int> fSockets;
    std::thread fThread;
};

// One HTTP request as a client sent it: its method, resource and header
// (lower case), its body, and its bytes as sent.
struct THttpRequest {
    QByteArray Method;
    QByteArray Resource;
    QByteArray Header;
    QByteArray Body;
    QByteArray Bytes;
    bool ExpectsContinue() const { return Header.contains("expect: 100-continue"); }
    // The header's lines, as sent.
    QList<QByteArray> Lines() const {
        QList<QByteArray> lines = Bytes.left(Bytes.indexOf("\r\n\r\n")).split('\n');
        for (QByteArray &line : lines) line = line.trimmed();
        return lines;
    }
    static QByteArray FieldName(const QByteArray &aLine) { return aLine.left(aLine.indexOf(':')).trimmed().toLower(); }
    // Its bytes without the header's fields named (lower case).
    QByteArray BytesWithout(std::initializer_list<QByteArray> aFields) const {
        QByteArray bytes;
        for (const QByteArray &line : Lines())
            if (std::find(aFields.begin(), aFields.end(), FieldName(line)) == aFields.end()) bytes += line + "\r\n";
        return bytes + "\r\n" + Bytes.mid(Bytes.indexOf("\r\n\r\n") + 4);
    }
    // The HTTP Basic login it carries ("user:password"), empty without one.
    QByteArray Login() const {
        for (const QByteArray &line : Lines())
            if (FieldName(line) == "authorization") {
                const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
                if (value.startsWith("Basic ")) return QByteArray::fromBase64(value.mid(6).trimmed());
            }
        return QByteArray();
    }
    // It carries the HTTP Basic login aUserPassword ("user:password").
    bool LoggedIn(const QByteArray &aUserPassword) const { return Login() == aUserPassword; }
    // The IPP operation of its body, IPP_OP_CUPS_INVALID for none (a GET,
    // an OPTIONS), and the request's id.
    ipp_op_t Operation() const {
        return Body.size() < 8 ? IPP_OP_CUPS_INVALID : ipp_op_t((uchar(Body[2]) << 8) | uchar(Body[3]));
    }
    int RequestId() const {
        return Body.size() < 8 ? 0
                               : (uchar(Body[4]) << 24) | (uchar(Body[5]) << 16) | (uchar(Body[6]) << 8) | uchar(Body[7]);
    }
};

// Whether aIn begins with a whole request's header.
inline bool HasHttpHeader(const QByteArray &aIn) { return aIn.contains("\r\n\r\n"); }

// The body of the HTTP request whose header ends at aBodyAt in aIn (aHeader
// in lower case), of a length or in chunks, put together; the request's end
// in aIn, 0 while the body is not whole.
inline qsizetype HttpRequestBody(const QByteArray &aIn, const QByteArray &aHeader, qsizetype aBodyAt,
                                 QByteArray &aBody) {
    aBody.clear();
    if (aHeader.contains("transfer-encoding: chunked")) {
        for (qsizetype at = aBodyAt;;) {
            const qsizetype lineEnd = aIn.indexOf("\r\n", at);
            if (lineEnd < 0) return 0;
            bool number = false;
            const qsizetype size = aIn.mid(at, lineEnd - at).split(';').first().toLongLong(&number, 16);
            if (!number || aIn.size() < lineEnd + 2 + size + 2) return 0;
            aBody += aIn.mid(lineEnd + 2, size);
            at = lineEnd + 2 + size + 2;
            if (size == 0) return at;
        }
    }
    const qsizetype field = aHeader.indexOf("content-length:");
    const qsizetype lineEnd = field < 0 ? -1 : aHeader.indexOf("\r\n", field);
    const qsizetype length =
        field < 0 ? 0 : aHeader.mid(field + 15, (lineEnd < 0 ? aHeader.size() : lineEnd) - field - 15).trimmed().toLongLong();
    if (aIn.size() < aBodyAt + length) return 0;
    aBody = aIn.mid(aBodyAt, length);
    return aBodyAt + length;
}

// Takes one whole request (its body of a length or in chunks) off aIn; False
// while none is whole.
inline bool TakeHttpRequest(QByteArray &aIn, THttpRequest &aRequest) {
    const qsizetype headerEnd = aIn.indexOf("\r\n\r\n");
    if (headerEnd < 0) return false;
    THttpRequest request;
    request.Header = aIn.left(headerEnd).toLower();
    const qsizetype end = HttpRequestBody(aIn, request.Header, headerEnd + 4, request.Body);
    if (end == 0) return false;
    const QList<QByteArray> words = aIn.left(aIn.indexOf("\r\n")).split(' ');
    request.Method = words.value(0);
    request.Resource = words.value(1);
    request.Bytes = aIn.left(end);
    aIn.remove(0, end);
    aRequest = std::move(request);
    return true;
}

// An answer of HTTP status aStatus without a body, with a Location where
// given, a login asked (HTTP Basic) for 401, an upgrade to TLS for 426, and
// the end of the connection with aClose.
inline QByteArray HttpAnswer(int aStatus, const QByteArray &aLocation = QByteArray(), bool aClose = false) {
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(aStatus) + " " + httpStatus(http_status_t(aStatus)) + "\r\n";
    if (!aLocation.isEmpty()) answer += "Location: " + aLocation + "\r\n";
    if (aStatus == HTTP_STATUS_UNAUTHORIZED) answer += "WWW-Authenticate: Basic realm=\"CUPS\"\r\n";
    if (aStatus == HTTP_STATUS_UPGRADE_REQUIRED) answer += "Upgrade: TLS/1.2,TLS/1.1,TLS/1.0\r\n";
    answer += aClose ? "Connection: close\r\n" : aStatus == HTTP_STATUS_UPGRADE_REQUIRED ? "Connection: Upgrade\r\n" : "";
    return answer + "Content-Length: 0\r\n\r\n";
}

// A print server that answers as its script says, request by request
// (HTTP/1.1 with IPP, its body of a length or in chunks, "go on" sent for
// "Expect: 100-continue"): an IPP answer of the status and attributes the
// script gives (in the language the request asked, or the script's), an
// answer of an HTTP status (a redirect, a refusal), a file, garbage that no
// HTTP client reads, nothing, or an answer a byte every so often that never
// ends; after an answer it may close the connection, and then take no
// connection any more, or leave an IPP answer unended (it says it is longer
// than it is). It listens on aHost (an IPv4 address of this machine).
// Address() is the server to ask.
class TScriptedPrintServer : public TPollingServer {
public:
    struct TAnswer {
        // An IPP answer; an HTTP status; garbage without HTTP, or in a body of HTTP; nothing; a byte now and
        // then; a file.
        enum TKind { Ipp, Http, Garbage, GarbageIpp, Nothing, Trickle, File };
        TAnswer(TKind aKind = Nothing, ipp_status_t aStatus = IPP_STATUS_OK,
                std::function<void(ipp_t *)> aAttributes = nullptr)
            : Kind(aKind), Status(aStatus), Attributes(std::move(aAttributes)) {}
        // An answer of HTTP status aStatus (with Location aLocation).
        static TAnswer OfHttp(int aStatus, QByteArray aLocation = QByteArray()) {
            TAnswer answer(Http);
            answer.HttpStatus = aStatus;
            answer.Location = std::move(aLocation);
            return answer;
        }
        // A file of the server (a PPD) of aBody.
        static TAnswer OfFile(QByteArray aBody) {
            TAnswer answer(File);
            answer.Body = std::move(aBody);
            return answer;
        }
        // The same answer, then the connection closed ("Connection: close").
        TAnswer Closing() const {
            TAnswer answer = *this;
            answer.Close = true;
            return answer;
        }
        // The same answer, closing; no connection taken any more from before it goes out.
        TAnswer TakingNoMore() const {
            TAnswer answer = Closing();
            answer.TakeNoMore = true;
            return answer;
        }
        // The same answer in the language aLanguage, whatever the request asked.
        TAnswer In(QByteArray aLanguage) const {
            TAnswer answer = *this;
            answer.Language = std::move(aLanguage);
            return answer;
        }
        // The same IPP answer, said to be longer than it is: it never ends.
        TAnswer Unended() const {
            TAnswer answer = *this;
            answer.NeverEnds = true;
            return answer;
        }
        TKind Kind;
        ipp_status_t Status;
        // Adds the response's attributes (after the charset and the language).
        std::function<void(ipp_t *)> Attributes;
        int HttpStatus = 0;
        QByteArray Location;
        QByteArray Body;
        bool Close = false;
        bool TakeNoMore = false;
        bool NeverEnds = false;
        // The answer's attributes-natural-language; empty: as the request asked, as CUPS answers.
        QByteArray Language;
    };
    // The answer to the request of aOperation (IPP_OP_CUPS_INVALID for one
    // without IPP: a GET, an OPTIONS), the aRequest-th (from 0) the server
    // got; called in the server's thread.
    using TScript = std::function<TAnswer(ipp_op_t aOperation, int aRequest)>;

    explicit TScriptedPrintServer(TScript aScript, std::chrono::milliseconds aTrickle = std::chrono::milliseconds(50),
                                  const QByteArray &aHost = "127.0.0.1")
        : TPollingServer(aHost), fScript(std::move(aScript)), fTrickle(aTrickle) {
        Start();
    }
    ~TScriptedPrintServer() override { Stop(); }

    // The operations of the requests got so far, in order.
    QList<ipp_op_t> Operations() const {
        const std::lock_guard lock(fMutex);
        return fOperations;
    }
    // Their resources ("/", "/printers/...").
    QList<QByteArray> Resources() const {
        const std::lock_guard lock(fMutex);
        return fResources;
    }
    // The connections taken so far.
    int Connections() const {
        const std::lock_guard lock(fMutex);
        return fTaken;
    }
    // The queue the request under way is about (of its printer-uri), for a
    // script; empty for none.
    const QByteArray &AskedQueue() const { return fAskedQueue; }

protected:
    std::vector<int> Accepted(int aSocket) override {
        fConnections[aSocket] = TConnection();
        const std::lock_guard lock(fMutex);
        ++fTaken;
        return {aSocket};
    }
    bool Readable(int aSocket) override {
        char buffer[16384];
        const ssize_t got = ::recv(aSocket, buffer, sizeof buffer, 0);
        if (got <= 0) {
            fConnections.erase(aSocket);
            return false;
        }
        TConnection &connection = fConnections[aSocket];
        connection.In.append(buffer, got);
        while (!connection.Closed && Request(aSocket, connection)) {
        }
        if (!connection.Closed) return true;
        fConnections.erase(aSocket);
        return false;
    }
    int NextMs() override { return fConnections.empty() ? -1 : int(fTrickle.count()); }
    void Tick() override {
        const auto now = std::chrono::steady_clock::now();
        for (auto &[socket, connection] : fConnections) {
            if (!connection.Trickling || now < connection.NextByte) continue;
            const char byte = connection.Trickled < kTrickleHeader.size() ? kTrickleHeader[connection.Trickled] : '\0';
            ++connection.Trickled;
            connection.NextByte = now + fTrickle;
            WriteAll(socket, &byte, 1);
        }
    }

private:
    struct TConnection {
        QByteArray In;
        // "100 Continue" sent for the request under way
        bool WentOn = false;
        bool Trickling = false;
        bool Closed = false;
        qsizetype Trickled = 0;
        std::chrono::steady_clock::time_point NextByte;
    };
    // An answer that is never done: a header of a long body, then the body.
    static inline const QByteArray kTrickleHeader =
        "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 1000000\r\n\r\n";

    // Takes one whole request off the connection's input and answers it;
    // False while none is whole.
    bool Request(int aSocket, TConnection &aConnection) {
        if (aConnection.Trickling || !HasHttpHeader(aConnection.In)) return false;
        if (aConnection.In.toLower().contains("expect: 100-continue") && !aConnection.WentOn) {
            WriteAll(aSocket, QByteArray("HTTP/1.1 100 Continue\r\n\r\n"));
            aConnection.WentOn = true;
        }
        THttpRequest request;
        if (!TakeHttpRequest(aConnection.In, request)) return false;
        aConnection.WentOn = false;
        int index = 0;
        {
            const std::lock_guard lock(fMutex);
            index = int(fOperations.size());
            fOperations << request.Operation();
            fResources << request.Resource;
        }
        fAskedQueue.clear();
        QByteArray language = "en";
        if (request.Operation() != IPP_OP_CUPS_INVALID) {
            ipp_t *ipp = ippNew();
            QByteArray body = request.Body;
            ippReadIO(&body, [](void *aBody, ipp_uchar_t *aData, size_t aSize) -> ssize_t {
                auto *rest = static_cast<QByteArray *>(aBody);
                const qsizetype size = std::min<qsizetype>(qsizetype(aSize), rest->size());
                std::memcpy(aData, rest->constData(), size_t(size));
                rest->remove(0, size);
                return ssize_t(size);
            }, 1, nullptr, ipp);
            if (ipp_attribute_t *uri = ippFindAttribute(ipp, "printer-uri", IPP_TAG_URI)) {
                const QByteArray text(ippGetString(uri, 0, nullptr));
                fAskedQueue = text.mid(text.lastIndexOf('/') + 1);
            }
            if (ipp_attribute_t *asked = ippFindAttribute(ipp, "attributes-natural-language", IPP_TAG_LANGUAGE))
                language = ippGetString(asked, 0, nullptr);
            ippDelete(ipp);
        }
        const TAnswer answer = fScript(request.Operation(), index);
        const QByteArray closing = answer.Close ? "Connection: close\r\n" : "";
        // before the answer goes out, so that no connection the client makes after it gets in
        if (answer.Close && answer.TakeNoMore && answer.Kind != TAnswer::Trickle && answer.Kind != TAnswer::Nothing)
            StopTakingConnections();
        switch (answer.Kind) {
        case TAnswer::Nothing: break;
        case TAnswer::Trickle:
            aConnection.Trickling = true;
            aConnection.NextByte = std::chrono::steady_clock::now();
            break;
        case TAnswer::Garbage: WriteAll(aSocket, QByteArray("Kauderwelsch ohne Sinn\r\n\r\n")); break;
        case TAnswer::GarbageIpp: Respond(aSocket, QByteArray("\x13\x37 Kauderwelsch ohne Sinn"), closing); break;
        case TAnswer::Ipp:
            Respond(aSocket, IppResponse(answer, request.RequestId(), answer.Language.isEmpty() ? language : answer.Language),
                    closing, "application/ipp", answer.NeverEnds ? 1000000 : 0);
            break;
        case TAnswer::Http: WriteAll(aSocket, HttpAnswer(answer.HttpStatus, answer.Location, answer.Close)); break;
        case TAnswer::File: Respond(aSocket, answer.Body, closing, "application/vnd.cups-ppd"); break;
        }
        if (answer.Close && answer.Kind != TAnswer::Trickle && answer.Kind != TAnswer::Nothing)
            aConnection.Closed = true;
        return !aConnection.Closed;
    }

    static QByteArray IppResponse(const TAnswer &aAnswer, int aRequestId, const QByteArray &aLanguage) {
        ipp_t *response = ippNew();
        ippSetVersion(response, 2, 0);
        ippSetStatusCode(response, aAnswer.Status);
        ippSetRequestId(response, aRequestId);
        ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
        ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr,
                     aLanguage.constData());
        if (aAnswer.Attributes) aAnswer.Attributes(response);
        QByteArray bytes;
        ippWriteIO(&bytes, [](void *aBytes, ipp_uchar_t *aData, size_t aSize) -> ssize_t {
            static_cast<QByteArray *>(aBytes)->append(reinterpret_cast<const char *>(aData), qsizetype(aSize));
            return ssize_t(aSize);
        }, 1, nullptr, response);
        ippDelete(response);
        return bytes;
    }
    // aBody, said to be aMissing bytes longer than it is.
    static void Respond(int aSocket, const QByteArray &aBody, const QByteArray &aFields,
                        const QByteArray &aType = "application/ipp", qsizetype aMissing = 0) {
        WriteAll(aSocket, "HTTP/1.1 200 OK\r\nContent-Type: " + aType + "\r\n" + aFields + "Content-Length: " +
                              QByteArray::number(aBody.size() + aMissing) + "\r\n\r\n" + aBody);
    }

    TScript fScript;
    std::chrono::milliseconds fTrickle;
    std::map<int, TConnection> fConnections;
    mutable std::mutex fMutex;
    QList<ipp_op_t> fOperations;
    QList<QByteArray> fResources;
    int fTaken = 0;
    QByteArray fAskedQueue;
};

// A proxy in front of a CUPS server's socket: each connection taken is
// joined to one of its own to the server. Each end of a pair is a TPeer,
// with what a subclass keeps of it (TEnd).
template <class TEnd>
class TSocketProxy : public TPollingServer {
public:
    explicit TSocketProxy(QByteArray aServerSocket) : fServerSocket(std::move(aServerSocket)) {}

protected:
    struct TPeer : TEnd {
        int Other = -1;
        bool FromClient = false;
    };

    std::vector<int> Accepted(int aClient) override {
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, fServerSocket.constData(), sizeof address.sun_path - 1);
        if (server < 0 || ::connect(server, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            if (server >= 0) ::close(server);
            ::close(aClient);
            return {};
        }
        fPeers[aClient].Other = server;
        fPeers[aClient].FromClient = true;
        fPeers[server].Other = aClient;
        return {aClient, server};
    }
    std::vector<int> Together(int aSocket) override {
        const int other = fPeers[aSocket].Other;
        fPeers.erase(aSocket);
        fPeers.erase(other);
        return {aSocket, other};
    }

    std::map<int, TPeer> fPeers;

private:
    QByteArray fServerSocket;
};

// What a scripted proxy keeps of each end of a connection.
struct TScriptedProxyEnd {
    QByteArray In;
    bool WentOn = false;
    // The server's answers to this client are held back.
    bool Holding = false;
    bool HoldForGood = false;
    std::chrono::steady_clock::time_point Until;
    QByteArray Held;
    // Requests not yet passed to the server (while another's answer is awaited).
    QByteArray Waiting;
    // The server's end: an answer to be held back has not come yet; its client has left meanwhile.
    bool Awaiting = false;
    bool Orphan = false;
};

// A proxy in front of a CUPS server's socket that does, request by request,
// what its script says: passes the request and the server's answer, passes
// the request and holds the server's answer back for a while (or for good),
// answers itself with an HTTP status (a redirect, a refusal) without
// passing the request, or asks for a login as an office server does (passes
// a request with the login, to the server without it, and answers 401 to
// one without). A request on another connection reaches the server only
// once the answer to be held back has come from it (what that request did on
// the server is done by then), also where its client left before.
// Address() is the server to ask.
class TScriptedProxy : public TSocketProxy<TScriptedProxyEnd> {
public:
    struct TAction {
        enum TKind { Pass, HoldAnswer, Answer, AskLogin };
        TKind Kind = Pass;
        // HoldAnswer: for how long (< 0: for good).
        std::chrono::milliseconds Hold{0};
        // Answer: the status, and its Location.
        int HttpStatus = 0;
        QByteArray Location;
        // AskLogin: the login that passes (HTTP Basic, "user:password").
        QByteArray Login;
        static TAction Passing() { return {}; }
        static TAction Holding(std::chrono::milliseconds aHold) { return {HoldAnswer, aHold, 0, {}, {}}; }
        static TAction Answering(int aStatus, QByteArray aLocation = QByteArray()) {
            return {Answer, {}, aStatus, std::move(aLocation), {}};
        }
        static TAction AskingLogin(QByteArray aUserPassword) { return {AskLogin, {}, 0, {}, std::move(aUserPassword)}; }
    };
    // What to do with the request of aOperation (IPP_OP_CUPS_INVALID for
    // one without IPP), the aRequest-th (from 0) the proxy got; called in
    // the proxy's thread.
    using TScript = std::function<TAction(ipp_op_t aOperation, int aRequest)>;

    TScriptedProxy(QByteArray aServerSocket, TScript aScript)
        : TSocketProxy(std::move(aServerSocket)), fScript(std::move(aScript)) {
        Start();
    }
    ~TScriptedProxy() override { Stop(); }

    // The operations of the requests got so far, in order.
    QList<ipp_op_t> Operations() const {
        const std::lock_guard lock(fMutex);
        return fOperations;
    }
    // The HTTP Basic logins they carried ("user:password"), empty for none.
    QList<QByteArray> Logins() const {
        const std::lock_guard lock(fMutex);
        return fLogins;
    }
    // The login the request under way carries, for a script; empty for none.
    const QByteArray &RequestLogin() const { return fRequestLogin; }

protected:
    bool Readable(int aSocket) override {
        char buffer[16384];
        const ssize_t got = ::recv(aSocket, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        TPeer &peer = fPeers[aSocket];
        if (!peer.FromClient) {
            peer.Awaiting = false;
            if (peer.Orphan) return false;
            TPeer &client = fPeers[peer.Other];
            if (client.Holding) {
                client.Held.append(buffer, got);
                return true;
            }
            return WriteAll(peer.Other, buffer, size_t(got));
        }
        peer.In.append(buffer, got);
        while (HasHttpHeader(peer.In)) {
            if (peer.In.toLower().contains("expect: 100-continue") && !peer.WentOn) {
                if (!WriteAll(aSocket, QByteArray("HTTP/1.1 100 Continue\r\n\r\n"))) return false;
                peer.WentOn = true;
            }
            THttpRequest request;
            if (!TakeHttpRequest(peer.In, request)) break;
            peer.WentOn = false;
            int index = 0;
            {
                const std::lock_guard lock(fMutex);
                index = int(fOperations.size());
                fOperations << request.Operation();
                fLogins << request.Login();
            }
            fRequestLogin = request.Login();
            const TAction action = fScript(request.Operation(), index);
            const bool loggedIn = action.Kind == TAction::AskLogin && request.LoggedIn(action.Login);
            if (action.Kind == TAction::Answer || (action.Kind == TAction::AskLogin && !loggedIn)) {
                const int status = action.Kind == TAction::Answer ? action.HttpStatus : int(HTTP_STATUS_UNAUTHORIZED);
                if (!WriteAll(aSocket, HttpAnswer(status, action.Location))) return false;
                continue;
            }
            // the server's answers to this client from now on wait (those to later requests with it)
            if (action.Kind == TAction::HoldAnswer) {
                fPeers[peer.Other].Awaiting = true;
                peer.Holding = true;
                peer.HoldForGood = action.Hold.count() < 0;
                peer.Until = std::chrono::steady_clock::now() + action.Hold;
            }
            // the server answered "go on" here already, and the login is the proxy's
            const QByteArray bytes = loggedIn ? request.BytesWithout({"expect", "authorization"})
                                              : request.BytesWithout({"expect"});
            if (AwaitedElsewhere(aSocket) || !peer.Waiting.isEmpty()) peer.Waiting += bytes;
            else if (!WriteAll(peer.Other, bytes)) return false;
        }
        return true;
    }
    int NextMs() override {
        for (const auto &[socket, peer] : fPeers)
            if (peer.Holding && !peer.HoldForGood) return 20;
        return -1;
    }
    void Tick() override {
        const auto now = std::chrono::steady_clock::now();
        for (auto &[socket, peer] : fPeers) {
            if (!peer.Waiting.isEmpty() && !AwaitedElsewhere(socket)) {
                WriteAll(peer.Other, peer.Waiting);
                peer.Waiting.clear();
            }
            if (!peer.Holding || peer.HoldForGood || now < peer.Until) continue;
            peer.Holding = false;
            WriteAll(socket, peer.Held);
            peer.Held.clear();
        }
    }

    // A client that leaves while the answer to be held back has not come: the
    // server's end stays until it has.
    std::vector<int> Together(int aSocket) override {
        const auto peer = fPeers.find(aSocket);
        if (peer == fPeers.end() || peer->second.Other < 0) {
            fPeers.erase(aSocket);
            return {aSocket};
        }
        if (peer->second.FromClient && fPeers[peer->second.Other].Awaiting) {
            TPeer &server = fPeers[peer->second.Other];
            server.Orphan = true;
            server.Other = -1;
            fPeers.erase(peer);
            return {aSocket};
        }
        return TSocketProxy::Together(aSocket);
    }

private:
    // An answer to be held back, of a client other than aClient, has not yet come from the server.
    bool AwaitedElsewhere(int aClient) const {
        for (const auto &[socket, peer] : fPeers)
            if (!peer.FromClient && peer.Awaiting && peer.Other != aClient) return true;
        return false;
    }

    TScript fScript;
    QByteArray fRequestLogin;
    mutable std::mutex fMutex;
    QList<ipp_op_t> fOperations;
    QList<QByteArray> fLogins;
};

// What a document-holding proxy keeps of each end of a connection.
struct TDocumentHoldingProxyEnd {
    bool Holding = false;
    QByteArray Pending;
};

// A proxy in front of a CUPS server's socket that passes everything but the
// document of a job: a Send-Document request is let through up to its IPP
// message, which never reaches the server (so the job waits for its
// document, and the client for an answer). Address() is the server to ask.
class TDocumentHoldingProxy : public TSocketProxy<TDocumentHoldingProxyEnd> {
public:
    explicit TDocumentHoldingProxy(QByteArray aServerSocket) : TSocketProxy(std::move(aServerSocket)) { Start(); }
    ~TDocumentHoldingProxy() override { Stop(); }

protected:
    bool Readable(int aSocket) override {
        char buffer[16384];
        const ssize_t got = ::recv(aSocket, buffer, sizeof buffer, 0);
        TPeer &peer = fPeers[aSocket];
        if (got <= 0) return false;
        if (!peer.FromClient) return WriteAll(peer.Other, buffer, size_t(got));
        if (peer.Holding) return true;
        peer.Pending.append(buffer, got);
        // the IPP message of a Send-Document: its operation, any request id,
        // then the charset every request begins with
        static const QByteArray kAfterId = QByteArray("\x01\x47\x00\x12", 4) + "attributes-charset";
        qsizetype held = -1;
        for (qsizetype at = peer.Pending.indexOf(kAfterId); at >= 0 && held < 0; at = peer.Pending.indexOf(kAfterId, at + 1))
            if (at >= 6 && peer.Pending[at - 6] == '\x00' && peer.Pending[at - 5] == '\x06') held = at - 6;
        const qsizetype pass = held >= 0 ? held : peer.Pending.size() - PartialStart(peer.Pending, kAfterId);
        const bool passed = WriteAll(peer.Other, peer.Pending.constData(), size_t(pass));
        peer.Pending.remove(0, pass);
        peer.Holding = held >= 0;
        return passed;
    }

private:
    // The bytes at the end that may begin a Send-Document's message (kept
    // until the next ones show whether they do).
    static qsizetype PartialStart(const QByteArray &aPending, const QByteArray &aAfterId) {
        const qsizetype whole = 6 + aAfterId.size();
        for (qsizetype length = std::min(aPending.size(), whole - 1); length > 0; --length) {
            const qsizetype at = aPending.size() - length;
            bool begins = aPending[at] == '\x00' && (length < 2 || aPending[at + 1] == '\x06');
            for (qsizetype i = 6; begins && i < length; ++i) begins = aPending[at + i] == aAfterId[i - 6];
            if (begins) return length;
        }
        return 0;
    }
};

class TTestCupsServer {
public:
    static QString Daemon() {
        const QString daemon = QStringLiteral("/usr/sbin/cupsd");
        return QFileInfo(daemon).isExecutable() ? daemon : QString();
    }

    // The folder of the user's servers; each server's folder in it begins with
    // its process's id and "-".
    static QString ServersFolder() {
        return QDir::tempPath() + QStringLiteral("/vsk-test-cupsd-") + QString::number(::getuid());
    }
    // Removes the servers' folders whose process is gone (a test killed on the way).
    static void RemoveStaleFolders() {
        const QDir servers(ServersFolder());
        for (const QString &name : servers.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const pid_t owner = name.section(u'-', 0, 0).toInt(&number);
            if (!number || owner <= 0 || owner == ::getpid()) continue;
            if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
            QDir(servers.filePath(name)).removeRecursively();
        }
    }

    // Starts the server and waits until it answers; Error() says why it does not.
    // Without aGermanTexts it has no texts but its English ones (its folder of
    // translations an empty one), as a cupsd installed without them.
    explicit TTestCupsServer(bool aGermanTexts = true) {
        if (!fDir.isValid()) {
            fError = QStringLiteral("no temporary folder");
            return;
        }
        fSocket = QFile::encodeName(fDir.filePath(QStringLiteral("cups.sock")));
        const QByteArray root = QFile::encodeName(fDir.path());
        for (const char *folder : {"spool", "cache", "state", "log", "locale"})
            if (!QDir(fDir.path()).mkpath(QLatin1String(folder))) fError = QStringLiteral("no folder ") + QLatin1String(folder);
        WriteFile("cupsd.conf", "Listen " + fSocket +
                                    "\nLogLevel warn\nDefaultAuthType None\nBrowsing No\nWebInterface No\n"
                                    "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                                    "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                    "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n");
        WriteFile("cups-files.conf", "ServerRoot " + root + "\nStateDir " + root + "/state\nCacheDir " + root +
                                         "/cache\nRequestRoot " + root + "/spool\nTempDir " + root +
                                         "/spool\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                         "AccessLog " + root + "/log/access_log\nErrorLog " + root +
                                         "/log/error_log\nPageLog " + root + "/log/page_log\nPrintcap " + root +
                                         "/printcap\n");
        if (!fError.isEmpty()) return;
        if (!aGermanTexts) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("LOCALEDIR"), fDir.filePath(QStringLiteral("locale")));
            fProcess.setProcessEnvironment(environment);
        }
        // in the foreground, and it ends when the test does, however that ends
        fProcess.setProgram(Daemon());
        fProcess.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), fDir.filePath(QStringLiteral("cupsd.conf")),
                               QStringLiteral("-s"), fDir.filePath(QStringLiteral("cups-files.conf"))});
        fProcess.setProcessChannelMode(QProcess::ForwardedChannels);
        fProcess.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        fProcess.start();
        if (!fProcess.waitForStarted()) {
            fError = QStringLiteral("cupsd does not start: ") + fProcess.errorString();
            return;
        }
        // Not a measure of anything: a guard against a server that never comes.
        const QDeadlineTimer deadline(60000);
        while (!(fHttp = httpConnect2(fSocket.constData(), ippPort(), nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                                      1000, nullptr))) {
            if (fProcess.state() != QProcess::Running || deadline.hasExpired()) {
                fError = QStringLiteral("cupsd does not answer:\n") + Log();
                return;
            }
            QThread::msleep(20);
        }
        fClient.emplace(fSocket);
    }
    ~TTestCupsServer() {
        fClient.reset();
        if (fHttp) httpClose(fHttp);
        if (fProcess.state() == QProcess::NotRunning) return;
        fProcess.terminate();
        if (!fProcess.waitForFinished(60000)) {
            fProcess.kill();
            fProcess.waitForFinished();
        }
    }
    TTestCupsServer(const TTestCupsServer &) = delete;
    TTestCupsServer &operator=(const TTestCupsServer &) = delete;

    const QString &Error() const { return fError; }
    const QByteArray &Socket() const { return fSocket; }
    QString Log() const {
        QFile log(fDir.filePath(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

    // A raw queue, idle and taking jobs; empty, or why not.
    QString AddQueue(const QByteArray &aName) {
        ipp_t *request = Request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, aName);
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, "file:///dev/null");
        ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
        return Do(request, "/admin/");
    }
    // A default of a queue for its jobs (what lpadmin -o <attribute>=<value> sets).
    QString SetQueueDefault(const QByteArray &aName, const char *aAttribute, const char *aValue) {
        ipp_t *request = Request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, aName);
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_NAME, aAttribute, nullptr, aValue);
        return Do(request, "/admin/");
    }
    // The server's default queue (what lpadmin -d sets).
    QString SetDefault(const QByteArray &aName) { return Do(Request(IPP_OP_CUPS_SET_DEFAULT, aName), "/admin/"); }
    // What cupsdisable does: the queue takes jobs and keeps them; with
    // aMessage as the reason (cupsdisable -r), else the server gives its own.
    QString Pause(const QByteArray &aName, const QByteArray &aMessage = QByteArray()) {
        ipp_t *request = Request(IPP_OP_PAUSE_PRINTER, aName);
        if (!aMessage.isEmpty())
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_TEXT, "printer-state-message", nullptr,
                         aMessage.constData());
        return Do(request, "/admin/");
    }

    // What cupsreject does: the queue takes no jobs.
    QString Reject(const QByteArray &aName) { return Do(Request(IPP_OP_CUPS_REJECT_JOBS, aName), "/admin/"); }

    // The queue's jobs, oldest first.
    QList<int> Jobs(const QByteArray &aName) {
        cups_job_t *jobs = nullptr;
        const int count = cupsGetJobs2(fHttp, &jobs, aName.constData(), 0, CUPS_WHICHJOBS_ALL);
        QList<int> ids;
        for (int i = 0; i < count; ++i) ids << jobs[i].id;
        cupsFreeJobs(count, jobs);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // A job's attributes, each as IPP writes its values.
    QMap<QByteArray, QByteArray> JobAttributes(int aJob) {
        ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, JobUri(aJob).constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
        QMap<QByteArray, QByteArray> attributes;
        ipp_t *response = cupsDoRequest(fHttp, request, "/");
        for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            if (!ippGetName(a)) continue;
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            attributes.insert(ippGetName(a), value);
        }
        ippDelete(response);
        return attributes;
    }
    // The document the server received for a job.
    QByteArray Document(int aJob) {
        ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_DOCUMENT);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, JobUri(aJob).constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "document-number", 1);
        QTemporaryFile file;
        if (!file.open()) return QByteArray();
        ippDelete(cupsDoIORequest(fHttp, request, "/", -1, file.handle()));
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return QByteArray();
        file.seek(0);
        return file.readAll();
    }

private:
    void WriteFile(const char *aName, const QByteArray &aText) {
        QFile file(fDir.filePath(QLatin1String(aName)));
        if (!file.open(QIODevice::WriteOnly) || file.write(aText) != aText.size())
            fError = QStringLiteral("cannot write ") + QLatin1String(aName);
    }
    static ipp_t *Request(ipp_op_t aOperation, const QByteArray &aQueue) {
        ipp_t *request = ippNewRequest(aOperation);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     ("ipp://localhost/printers/" + aQueue).constData());
        return request;
    }
    static QByteArray JobUri(int aJob) { return "ipp://localhost/jobs/" + QByteArray::number(aJob); }
    QString Do(ipp_t *aRequest, const char *aResource) {
        ippDelete(cupsDoRequest(fHttp, aRequest, aResource));
        return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? QString::fromLocal8Bit(cupsLastErrorString())
                                                               : QString();
    }

    // made after the stale ones are gone
    static QString FolderTemplate() {
        RemoveStaleFolders();
        QDir().mkpath(ServersFolder());
        return ServersFolder() + u'/' + QString::number(::getpid()) + QStringLiteral("-XXXXXX");
    }

    QTemporaryDir fDir{FolderTemplate()};
    QByteArray fSocket;
    QString fError;
    QProcess fProcess;
    http_t *fHttp = nullptr;
    std::optional<TCupsClientScope> fClient;
};
