#pragma once
// A CUPS server of the test's own: cupsd with a configuration of its own in a
// temporary folder, listening on a socket there, never the system's. While it
// runs, the CUPS client of this process (and Qt's printers) asks it. Its
// queues are raw and print into /dev/null; the server keeps every job's
// document, which the test reads back over IPP with the job's attributes.
// The folder is one of this process's in a folder of the user's servers; a
// test killed on the way leaves its folder behind, and the next server
// removes the folders whose process is gone.
// Beside it, print servers that fail: one that never answers, one that
// answers as a script says (IPP answers, garbage, nothing, a byte now and
// then), and a proxy in front of the CUPS server that never lets a job's
// document through.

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

// A listening socket on a free port of this machine; "127.0.0.1:<port>" as
// the server to ask, empty when it could not listen.
inline int ListenOnLoopback(QByteArray &aAddress) {
    const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listening < 0 || ::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listening, 16) != 0 || ::getsockname(listening, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return listening;
    aAddress = "127.0.0.1:" + QByteArray::number(ntohs(address.sin_port));
    return listening;
}

// A print server that takes connections and never answers, as a wedged
// server does: a listening socket on a free port of this machine that nobody
// reads. Address() is the server to ask ("127.0.0.1:<port>").
class TSilentPrintServer {
public:
    TSilentPrintServer() { fSocket = ListenOnLoopback(fAddress); }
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
    TPollingServer() { fListening = ListenOnLoopback(fAddress); }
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
        if (fListening >= 0) ::close(fListening);
        fListening = -1;
        if (fWake >= 0) ::close(fWake);
        fWake = -1;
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

private:
    void Run() {
        while (true) {
            std::vector<pollfd> polled{{fWake, POLLIN, 0}, {fListening, POLLIN, 0}};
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
    std::vector<int> fSockets;
    std::thread fThread;
};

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
    const qsizetype length =
        field < 0 ? 0 : aHeader.mid(field + 15, aHeader.indexOf("\r\n", field) - field - 15).trimmed().toLongLong();
    if (aIn.size() < aBodyAt + length) return 0;
    aBody = aIn.mid(aBodyAt, length);
    return aBodyAt + length;
}

// A print server that answers as its script says, request by request
// (HTTP/1.1 with IPP, its body of a length or in chunks, "go on" sent for
// "Expect: 100-continue"): an IPP answer of the status and attributes the
// script gives, garbage that no HTTP client reads, nothing, or an answer a
// byte every so often that never ends. Address() is the server to ask.
class TScriptedPrintServer : public TPollingServer {
public:
    struct TAnswer {
        // An IPP answer; garbage without HTTP, or in a body of HTTP; nothing; a byte now and then.
        enum TKind { Ipp, Garbage, GarbageIpp, Nothing, Trickle };
        TAnswer(TKind aKind = Nothing, ipp_status_t aStatus = IPP_STATUS_OK,
                std::function<void(ipp_t *)> aAttributes = nullptr)
            : Kind(aKind), Status(aStatus), Attributes(std::move(aAttributes)) {}
        TKind Kind;
        ipp_status_t Status;
        // Adds the response's attributes (after the charset and the language).
        std::function<void(ipp_t *)> Attributes;
    };
    // The answer to the request of aOperation, the aRequest-th (from 0) the
    // server got; called in the server's thread.
    using TScript = std::function<TAnswer(ipp_op_t aOperation, int aRequest)>;

    explicit TScriptedPrintServer(TScript aScript, std::chrono::milliseconds aTrickle = std::chrono::milliseconds(50))
        : fScript(std::move(aScript)), fTrickle(aTrickle) {
        Start();
    }
    ~TScriptedPrintServer() override { Stop(); }

    // The operations of the requests got so far, in order.
    QList<ipp_op_t> Operations() const {
        const std::lock_guard lock(fMutex);
        return fOperations;
    }

protected:
    std::vector<int> Accepted(int aSocket) override {
        fConnections[aSocket] = TConnection();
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
        while (Request(aSocket, connection)) {
        }
        return true;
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
        qsizetype Trickled = 0;
        std::chrono::steady_clock::time_point NextByte;
    };
    // An answer that is never done: a header of a long body, then the body.
    static inline const QByteArray kTrickleHeader =
        "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 1000000\r\n\r\n";

    // Takes one whole request off the connection's input and answers it;
    // False while none is whole.
    bool Request(int aSocket, TConnection &aConnection) {
        const qsizetype headerEnd = aConnection.In.indexOf("\r\n\r\n");
        if (headerEnd < 0 || aConnection.Trickling) return false;
        const QByteArray header = aConnection.In.left(headerEnd).toLower();
        if (header.contains("expect: 100-continue") && !aConnection.WentOn) {
            const QByteArray goOn = "HTTP/1.1 100 Continue\r\n\r\n";
            WriteAll(aSocket, goOn.constData(), size_t(goOn.size()));
            aConnection.WentOn = true;
        }
        QByteArray body;
        const qsizetype end = HttpRequestBody(aConnection.In, header, headerEnd + 4, body);
        if (end == 0) return false;
        aConnection.In.remove(0, end);
        aConnection.WentOn = false;
        if (body.size() < 8) return true;
        const auto operation = ipp_op_t((uchar(body[2]) << 8) | uchar(body[3]));
        const int requestId = (uchar(body[4]) << 24) | (uchar(body[5]) << 16) | (uchar(body[6]) << 8) | uchar(body[7]);
        int index = 0;
        {
            const std::lock_guard lock(fMutex);
            index = int(fOperations.size());
            fOperations << operation;
        }
        const TAnswer answer = fScript(operation, index);
        switch (answer.Kind) {
        case TAnswer::Nothing: break;
        case TAnswer::Trickle:
            aConnection.Trickling = true;
            aConnection.NextByte = std::chrono::steady_clock::now();
            break;
        case TAnswer::Garbage: {
            const QByteArray garbage = "Kauderwelsch ohne Sinn\r\n\r\n";
            WriteAll(aSocket, garbage.constData(), size_t(garbage.size()));
            break;
        }
        case TAnswer::GarbageIpp:
            Respond(aSocket, QByteArray("\x13\x37 Kauderwelsch ohne Sinn"));
            break;
        case TAnswer::Ipp: Respond(aSocket, IppResponse(answer, requestId)); break;
        }
        return true;
    }

    static QByteArray IppResponse(const TAnswer &aAnswer, int aRequestId) {
        ipp_t *response = ippNew();
        ippSetVersion(response, 2, 0);
        ippSetStatusCode(response, aAnswer.Status);
        ippSetRequestId(response, aRequestId);
        ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
        ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr, "en");
        if (aAnswer.Attributes) aAnswer.Attributes(response);
        QByteArray bytes;
        ippWriteIO(&bytes, [](void *aBytes, ipp_uchar_t *aData, size_t aSize) -> ssize_t {
            static_cast<QByteArray *>(aBytes)->append(reinterpret_cast<const char *>(aData), qsizetype(aSize));
            return ssize_t(aSize);
        }, 1, nullptr, response);
        ippDelete(response);
        return bytes;
    }
    static void Respond(int aSocket, const QByteArray &aBody) {
        const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
                                  QByteArray::number(aBody.size()) + "\r\n\r\n" + aBody;
        WriteAll(aSocket, answer.constData(), size_t(answer.size()));
    }

    TScript fScript;
    std::chrono::milliseconds fTrickle;
    std::map<int, TConnection> fConnections;
    mutable std::mutex fMutex;
    QList<ipp_op_t> fOperations;
};

// A proxy in front of a CUPS server's socket that passes everything but the
// document of a job: a Send-Document request is let through up to its IPP
// message, which never reaches the server (so the job waits for its
// document, and the client for an answer). Address() is the server to ask.
class TDocumentHoldingProxy : public TPollingServer {
public:
    explicit TDocumentHoldingProxy(QByteArray aServerSocket) : fServerSocket(std::move(aServerSocket)) { Start(); }
    ~TDocumentHoldingProxy() override { Stop(); }

protected:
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
    std::vector<int> Together(int aSocket) override {
        const int other = fPeers[aSocket].Other;
        fPeers.erase(aSocket);
        fPeers.erase(other);
        return {aSocket, other};
    }

private:
    struct TPeer {
        int Other = -1;
        bool FromClient = false;
        bool Holding = false;
        QByteArray Pending;
    };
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

    QByteArray fServerSocket;
    std::map<int, TPeer> fPeers;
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
    TTestCupsServer() {
        if (!fDir.isValid()) {
            fError = QStringLiteral("no temporary folder");
            return;
        }
        fSocket = QFile::encodeName(fDir.filePath(QStringLiteral("cups.sock")));
        const QByteArray root = QFile::encodeName(fDir.path());
        for (const char *folder : {"spool", "cache", "state", "log"})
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
