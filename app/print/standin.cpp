#include "app/print/standin.h"

#include "foundation/programstate.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// ---- what is kept

// The answers of one server, each as IPP bytes.
struct TKept {
    QByteArray Default;
    QByteArray Printers;
    // Keyed by the bare queue name. StandInKeepAnswer stores under the name it is given and Answer
    // searches with what QueueOf cuts from the URI, so both must be spelled alike.
    std::map<QByteArray, QByteArray> Printer;
    // By resource: the file's bytes, or none.
    std::map<QByteArray, std::optional<QByteArray>> Files;
};

// A local static is built on first use, so code running during static initialization can already
// lock it. It is not recursive: nothing that holds it may call the StandIn functions.
std::mutex &KeptMutex() {
    static std::mutex mutex;
    return mutex;
}
// Use the returned reference only while holding KeptMutex, since the server threads read the same
// map.
std::map<TServerKey, TKept> &Kept() {
    static std::map<TServerKey, TKept> kept;
    return kept;
}

// The constant exists so that the registration runs at static initialization. The callback takes
// the mutex itself and drops the answers of all servers.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    const std::lock_guard lock(KeptMutex());
    Kept().clear();
});

// Serializes the whole message in one blocking call, the callback appending each piece and
// reporting it as fully taken. The message's attributes stay as they are, but its state is
// changed, so it must not be in the middle of another read or write.
QByteArray IppBytes(ipp_t *aIpp) {
    // a message read (or written) before is written from its start
    ippSetState(aIpp, IPP_STATE_IDLE);
    QByteArray bytes;
    ippWriteIO(&bytes, [](void *aBytes, ipp_uchar_t *aData, size_t aSize) -> ssize_t {
        static_cast<QByteArray *>(aBytes)->append(reinterpret_cast<const char *>(aData), qsizetype(aSize));
        return ssize_t(aSize);
    }, 1, nullptr, aIpp);
    return bytes;
}

// The IPP message of aBytes (the caller deletes it), or nullptr.
ipp_t *IppOf(const QByteArray &aBytes) {
    // The read position handed through libcups's void pointer; it only borrows aBytes, which has
    // to last until the loop ends.
    struct TSource {
        const QByteArray *Bytes;
        qsizetype At;
    } source{&aBytes, 0};
    ipp_t *ipp = ippNew();
    ipp_state_t state = IPP_STATE_IDLE;
    while ((state = ippReadIO(&source, [](void *aSource, ipp_uchar_t *aData, size_t aSize) -> ssize_t {
                auto *from = static_cast<TSource *>(aSource);
                // Hands out no more than is left: with 2 bytes remaining and 8 asked for, it
                // returns 2. libcups takes the short read as an error, so a truncated message ends
                // in nullptr and not in an endless loop.
                const qsizetype size = std::min<qsizetype>(qsizetype(aSize), from->Bytes->size() - from->At);
                std::memcpy(aData, from->Bytes->constData() + from->At, size_t(size));
                from->At += size;
                return ssize_t(size);
            }, 1, nullptr, ipp)) != IPP_STATE_DATA) {
        if (state == IPP_STATE_ERROR) {
            ippDelete(ipp);
            return nullptr;
        }
    }
    return ipp;
}

// The queue a request is about ("/printers/<queue>" or "/classes/<queue>" of its printer-uri).
QByteArray QueueOf(ipp_t *aRequest) {
    ipp_attribute_t *uri = ippFindAttribute(aRequest, "printer-uri", IPP_TAG_URI);
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    // Errors are below HTTP_URI_STATUS_OK and mere warnings above it, so a URI with a warning is
    // still used. A missing or unreadable one gives an empty name.
    if (!uri || httpSeparateURI(HTTP_URI_CODING_ALL, ippGetString(uri, 0, nullptr), scheme, sizeof scheme, user,
                                sizeof user, host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return QByteArray();
    const QByteArray path(resource);
    // In "/printers/Laser" the last slash is at 9, so the name starts at 10: "Laser". The URI was
    // decoded before, so escaped characters compare as plain bytes.
    return path.mid(path.lastIndexOf('/') + 1);
}

// A queue's attributes as the printers' answer holds them, in an answer of its own; nullptr without them.
ipp_t *QueueOfPrinters(const QByteArray &aPrinters, const QByteArray &aQueue, ipp_t *aRequest) {
    ipp_t *printers = IppOf(aPrinters);
    if (!printers) return nullptr;
    ipp_t *answer = nullptr;
    std::vector<ipp_attribute_t *> group;
    // Closes the group gathered so far and copies it if its printer-name is the queue sought. The
    // first match wins, and an empty group does nothing, so several separators in a row do no
    // harm.
    const auto take = [&] {
        const auto named = std::find_if(group.begin(), group.end(), [&](ipp_attribute_t *aAttr) {
            return ippGetName(aAttr) && std::strcmp(ippGetName(aAttr), "printer-name") == 0 &&
                   aQueue == ippGetString(aAttr, 0, nullptr);
        });
        if (!answer && named != group.end()) {
            answer = ippNewResponse(aRequest);
            // The last argument 0 asks for real copies. Quick copies would share strings with
            // printers, which is deleted before the answer is used.
            for (ipp_attribute_t *attr : group) ippCopyAttribute(answer, attr, 0);
        }
        group.clear();
    };
    for (ipp_attribute_t *attr = ippFirstAttribute(printers); attr; attr = ippNextAttribute(printers)) {
        // libcups puts a nameless separator between two printers' groups; it and the operation
        // attributes end the current group here.
        if (ippGetGroupTag(attr) != IPP_TAG_PRINTER) {
            take();
            continue;
        }
        group.push_back(attr);
    }
    // No separator follows the last printer, so its group is closed by hand.
    take();
    ippDelete(printers);
    return answer;
}
} // namespace

void StandInClear(const TServerKey &aServer) {
    const std::lock_guard lock(KeptMutex());
    Kept().erase(aServer);
}

// A null answer leaves an earlier one in place. The caller keeps ownership of aResponse. It is
// serialized before the lock is taken, so that server threads wait only for the assignment;
// aPrinter matters only for IPP_OP_GET_PRINTER_ATTRIBUTES.
void StandInKeepAnswer(const TServerKey &aServer, ipp_op_t aOperation, const QByteArray &aPrinter, ipp_t *aResponse) {
    if (!aResponse) return;
    const QByteArray bytes = IppBytes(aResponse);
    const std::lock_guard lock(KeptMutex());
    TKept &kept = Kept()[aServer];
    switch (aOperation) {
    case IPP_OP_CUPS_GET_DEFAULT: kept.Default = bytes; break;
    case IPP_OP_CUPS_GET_PRINTERS: kept.Printers = bytes; break;
    case IPP_OP_GET_PRINTER_ATTRIBUTES: kept.Printer[aPrinter] = bytes; break;
    default: break;
    }
}

// Unlike a null answer above, null bytes do replace what was kept: the file is then recorded as
// absent. aResource must match the path of the later GET byte for byte.
void StandInKeepFile(const TServerKey &aServer, const QByteArray &aResource, const QByteArray *aBytes) {
    const std::lock_guard lock(KeptMutex());
    Kept()[aServer].Files[aResource] = aBytes ? std::optional<QByteArray>(*aBytes) : std::nullopt;
}

// ---- the stand-in's server

// The folder the stand-in's folder is made in: the user's runtime folder, else the temporary one.
QString StandInParent() {
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    return !runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists() ? runtime : QDir::tempPath();
}

// A descriptor held in reserve, given up to turn a client away when the
// process has none left.
int OpenSpare() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

// The constructor fills the fields before the thread starts. From then on the thread alone uses
// Clients, AcceptAgain and Spare until it is joined; Rounds is atomic because others read it
// meanwhile.
struct TCupsStandIn::TServer {
    // A request may be no larger (libcups's questions are small).
    static constexpr qsizetype kMaxRequest = 1024 * 1024;
    // How long taking clients waits where accepting one failed and it could not be turned away.
    static constexpr std::chrono::milliseconds kAcceptPause{250};

    TServerKey Key;
    bool OwnUris = false;
    // The IPP port libcups names a server on a socket at (of the thread that made the stand-in).
    int UriPort = 0;
    // Destroying it removes the folder together with the socket file.
    std::optional<QTemporaryDir> Folder;
    QByteArray Socket;
    int Listening = -1;
    int Wake = -1;
    int Spare = -1;
    std::atomic<int> Rounds{0};
    std::thread Thread;

    struct TClient {
        QByteArray In;
        // "go on" sent for the request under way
        bool WentOn = false;
    };
    std::map<int, TClient> Clients;
    // Taking clients waits until then.
    std::chrono::steady_clock::time_point AcceptAgain;

    void Run() {
        while (true) {
            const auto now = std::chrono::steady_clock::now();
            const bool pausing = now < AcceptAgain;
            // Rounded up: with 0.4 ms left the wait is 1 ms, whereas 0 would make the loop spin
            // until the pause is over.
            const int wait =
                pausing ? int(std::chrono::ceil<std::chrono::milliseconds>(AcceptAgain - now).count()) : -1;
            // poll ignores an entry with descriptor -1, so a pause silences the listening socket
            // without moving the others: 0 is Wake, 1 the listener, clients start at 2.
            std::vector<pollfd> polled{{Wake, POLLIN, 0}, {pausing ? -1 : Listening, POLLIN, 0}};
            for (const auto &[socket, client] : Clients) polled.push_back({socket, POLLIN, 0});
            if (::poll(polled.data(), polled.size(), wait) < 0 && errno != EINTR) break;
            ++Rounds;
            // The eventfd is never read, as any event on it ends the loop for good.
            if (polled[0].revents) break;
            // clients that left first, so that their places are free
            for (size_t i = 2; i < polled.size(); ++i)
                if (polled[i].revents && !Readable(polled[i].fd)) {
                    ::close(polled[i].fd);
                    // The entry has to go before Accept runs, since the kernel may give the closed
                    // number to the next client.
                    Clients.erase(polled[i].fd);
                }
            if (polled[1].revents & POLLIN) Accept();
        }
        for (const auto &[socket, client] : Clients) ::close(socket);
        Clients.clear();
    }

    // Takes the clients waiting, as many as it serves; those beyond are
    // turned away (closed at once, so that they do not wait for an answer).
    void Accept() {
        while (true) {
            // The loop ends on EAGAIN, so the listening socket must be non-blocking. On Linux the
            // accepted socket does not inherit that: sends may block up to the timeout set below,
            // and Readable passes MSG_DONTWAIT.
            const int taken = ::accept4(Listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (taken >= 0) {
                if (Clients.size() >= size_t(kStandInMaxClients)) {
                    ::close(taken);
                    continue;
                }
                // a client that does not read its answer is given up
                const timeval wait{1, 0};
                ::setsockopt(taken, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
                Clients[taken] = TClient();
                continue;
            }
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            // no descriptor for it: the descriptor in reserve takes it to turn it away
            if ((errno == EMFILE || errno == ENFILE) && Spare >= 0) {
                ::close(Spare);
                const int turnedAway = ::accept4(Listening, nullptr, nullptr, SOCK_CLOEXEC);
                if (turnedAway >= 0) ::close(turnedAway);
                // Taken back at once for the next shortage. If that fails, Spare is -1 and the
                // next shortage goes straight to the pause.
                Spare = OpenSpare();
                if (turnedAway >= 0) continue;
            }
            // it stays waiting, and the listening socket with it: not asked again for a while
            AcceptAgain = std::chrono::steady_clock::now() + kAcceptPause;
            return;
        }
    }

    // Reads what came and answers every whole request; False ends the connection.
    bool Readable(int aSocket) {
        char buffer[16384];
        // One read per round, so a busy client does not hold up the others; poll reports again
        // what is left over.
        const ssize_t got = ::recv(aSocket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return false;
        TClient &client = Clients[aSocket];
        if (got > 0) client.In.append(buffer, got);
        while (true) {
            const qsizetype headerEnd = client.In.indexOf("\r\n\r\n");
            if (headerEnd < 0) return client.In.size() <= kMaxRequest;
            // Lowered for matching field names only. The request line is later cut from the
            // untouched input, because resources are case-sensitive.
            const QByteArray header = client.In.left(headerEnd).toLower();
            const qsizetype bodyAt = headerEnd + 4;
            QByteArray body;
            // 0 stands for a request that is not whole yet; a whole one ends after its header and
            // so never at 0.
            qsizetype end = 0;
            // Decoded from the start on each call. For "5", "hello", "0" and an empty line, each
            // ended by CRLF, the first chunk takes 3 + 5 + 2 = 10 bytes and the last 5, so end is
            // bodyAt + 15. The size is checked before it enters the sums.
            if (header.contains("transfer-encoding: chunked")) {
                qsizetype at = bodyAt;
                while (end == 0) {
                    const qsizetype lineEnd = client.In.indexOf("\r\n", at);
                    bool number = false;
                    const qsizetype size =
                        lineEnd < 0 ? 0 : client.In.mid(at, lineEnd - at).split(';').first().trimmed().toLongLong(&number, 16);
                    if (lineEnd >= 0 && (!number || size < 0 || size > kMaxRequest)) return false;
                    if (lineEnd < 0 || client.In.size() < lineEnd + 2 + size + 2) break;
                    body += client.In.mid(lineEnd + 2, size);
                    at = lineEnd + 2 + size + 2;
                    if (size == 0) end = at;
                }
            } else {
                // The pattern is 17 characters long, its leading line break included. In "post /
                // http/1.1" followed by "content-length: 12", field is 15 and the value starts at
                // 32: " 12", trimmed to 12. With no line after it, lineEnd is -1 and the header's
                // end is used; without the field the body is empty.
                const qsizetype field = header.indexOf("\r\ncontent-length:");
                const qsizetype lineEnd = field < 0 ? -1 : header.indexOf("\r\n", field + 2);
                bool number = true;
                const qsizetype length =
                    field < 0 ? 0
                              : header.mid(field + 17, (lineEnd < 0 ? header.size() : lineEnd) - field - 17)
                                    .trimmed()
                                    .toLongLong(&number);
                if (!number || length < 0 || length > kMaxRequest) return false;
                if (client.In.size() >= bodyAt + length) {
                    body = client.In.mid(bodyAt, length);
                    end = bodyAt + length;
                }
            }
            if (end == 0) {
                // A client that asks for this holds its body back until told to go on. WentOn
                // keeps the reply to one per request, however many reads the body takes.
                if (header.contains("\r\nexpect: 100-continue") && !client.WentOn) {
                    client.WentOn = true;
                    if (!Send(aSocket, "HTTP/1.1 100 Continue\r\n\r\n")) return false;
                }
                return client.In.size() <= 2 * kMaxRequest;
            }
            const QByteArray requestLine = client.In.left(client.In.indexOf("\r\n"));
            // Bytes after the request stay for the next turn, so requests sent back to back are
            // answered in order.
            client.In.remove(0, end);
            client.WentOn = false;
            // value() gives an empty word where one is missing, so a malformed line ends in the
            // 400 reply instead of an access out of range.
            const QList<QByteArray> words = requestLine.split(' ');
            if (!Send(aSocket, Answer(words.value(0), words.value(1), body))) return false;
        }
    }

    static bool Send(int aSocket, const QByteArray &aBytes) {
        for (qsizetype at = 0; at < aBytes.size();) {
            // MSG_NOSIGNAL turns a vanished client into an error instead of a SIGPIPE for the
            // process. A send that times out also fails, and the caller closes the connection.
            const ssize_t sent = ::send(aSocket, aBytes.constData() + at, size_t(aBytes.size() - at), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR) continue;
            if (sent <= 0) return false;
            at += sent;
        }
        return true;
    }

    // The length is always stated, so the client knows where the reply ends and can keep the
    // connection for its next request.
    static QByteArray Http(const char *aStatus, const char *aType, const QByteArray &aBody) {
        return QByteArray("HTTP/1.1 ") + aStatus + "\r\nContent-Type: " + aType +
               "\r\nContent-Length: " + QByteArray::number(aBody.size()) + "\r\n\r\n" + aBody;
    }

    QByteArray Answer(const QByteArray &aMethod, const QByteArray &aResource, const QByteArray &aBody) {
        if (aMethod == "GET") {
            std::optional<QByteArray> file;
            {
                const std::lock_guard lock(KeptMutex());
                const auto kept = Kept().find(Key);
                if (kept != Kept().end())
                    if (const auto found = kept->second.Files.find(aResource); found != kept->second.Files.end())
                        file = found->second;
            }
            // A file recorded as absent and one never kept both give 404.
            return file ? Http("200 OK", "application/vnd.cups-ppd", *file)
                        : Http("404 Not Found", "text/plain", QByteArray());
        }
        ipp_t *request = aMethod == "POST" ? IppOf(aBody) : nullptr;
        if (!request) return Http("400 Bad Request", "text/plain", QByteArray());
        const ipp_op_t operation = ippGetOperation(request);
        const QByteArray queue = QueueOf(request);
        QByteArray bytes;
        QByteArray printers;
        {
            // Only the byte arrays are taken out under the lock; parsing and building the answer
            // happen without it.
            const std::lock_guard lock(KeptMutex());
            const auto kept = Kept().find(Key);
            if (kept != Kept().end()) {
                if (operation == IPP_OP_CUPS_GET_DEFAULT) bytes = kept->second.Default;
                else if (operation == IPP_OP_CUPS_GET_PRINTERS) bytes = kept->second.Printers;
                else if (operation == IPP_OP_GET_PRINTER_ATTRIBUTES) {
                    if (const auto found = kept->second.Printer.find(queue); found != kept->second.Printer.end())
                        bytes = found->second;
                    printers = kept->second.Printers;
                }
            }
        }
        // A printer's own answer comes first; the kept list of printers is searched only if that
        // is missing or cannot be parsed.
        ipp_t *response = bytes.isEmpty() ? nullptr : IppOf(bytes);
        if (!response && operation == IPP_OP_GET_PRINTER_ATTRIBUTES && !printers.isEmpty())
            response = QueueOfPrinters(printers, queue, request);
        if (!response) {
            // what the server did not answer within its bound is not there; a job is none of the stand-in's
            response = ippNewResponse(request);
            ipp_status_t status = IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED;
            if (operation == IPP_OP_GET_PRINTER_ATTRIBUTES) status = IPP_STATUS_ERROR_NOT_FOUND;
            else if (operation == IPP_OP_CUPS_GET_DEFAULT || operation == IPP_OP_CUPS_GET_PRINTERS)
                status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
            // The refusal is an IPP status inside an HTTP 200 reply, as IPP reports its errors.
            ippSetStatusCode(response, status);
        }
        // A kept answer still has the id of the request it once belonged to; the client expects
        // its own back.
        ippSetRequestId(response, ippGetRequestId(request));
        if (OwnUris) NameItself(response);
        const QByteArray answer = Http("200 OK", "application/ipp", IppBytes(response));
        ippDelete(response);
        ippDelete(request);
        return answer;
    }

    // The printers' URIs name the stand-in, their resources kept.
    void NameItself(ipp_t *aResponse) const {
        for (ipp_attribute_t *attr = ippFirstAttribute(aResponse); attr; attr = ippNextAttribute(aResponse)) {
            const char *name = ippGetName(attr);
            if (!name || ippGetValueTag(attr) != IPP_TAG_URI ||
                (std::strcmp(name, "printer-uri-supported") != 0 && std::strcmp(name, "member-uris") != 0))
                continue;
            for (int i = 0; i < ippGetCount(attr); ++i) {
                char scheme[32], user[256], host[256], resource[1024];
                int port = 0;
                if (httpSeparateURI(HTTP_URI_CODING_ALL, ippGetString(attr, i, nullptr), scheme, sizeof scheme, user,
                                    sizeof user, host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
                    continue;
                char own[HTTP_MAX_URI];
                // Of the old URI only the resource, such as "/printers/Laser", goes into the new
                // one. A URI that cannot be split was skipped above and stays as it is.
                httpAssembleURI(HTTP_URI_CODING_ALL, own, sizeof own, "ipp", nullptr, "localhost", UriPort, resource);
                ippSetString(aResponse, &attr, i, own);
            }
        }
    }
};

// Any failed step returns without starting the thread, which the caller learns from Serves and not
// from an exception.
TCupsStandIn::TCupsStandIn(TServerKey aServer, bool aOwnUris) : fServer(std::make_unique<TServer>()) {
    TServer &server = *fServer;
    server.Key = std::move(aServer);
    server.OwnUris = aOwnUris;
    server.UriPort = ippPort();
    // a folder of mode 0700: no other user reaches the socket in it
    server.Folder.emplace(StandInParent() + QStringLiteral("/vsk-druckserver-XXXXXX"));
    if (!server.Folder->isValid()) return;
    server.Socket = QFile::encodeName(server.Folder->filePath(QStringLiteral("cups.sock")));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its final zero, which the zeroed address supplies: with Linux's 108
    // bytes, 107 are the most.
    if (size_t(server.Socket.size()) >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, server.Socket.constData(), size_t(server.Socket.size()));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    server.Wake = ::eventfd(0, EFD_CLOEXEC);
    server.Spare = OpenSpare();
    if (listening < 0 || server.Wake < 0 ||
        ::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listening, 16) != 0) {
        // Closed here because Listening is set only on success; Wake and Spare are left to the
        // destructor.
        if (listening >= 0) ::close(listening);
        return;
    }
    server.Listening = listening;
    // Started last, when all that Run reads is in place.
    server.Thread = std::thread([&server] { server.Run(); });
}

// The order matters: wake, join, then close. Descriptors closed earlier could be reused elsewhere
// in the process while the thread still polls them. Without a thread there is nobody to wake.
TCupsStandIn::~TCupsStandIn() {
    if (fServer->Thread.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(fServer->Wake, &one, sizeof one);
        fServer->Thread.join();
    }
    for (const int descriptor : {fServer->Listening, fServer->Wake, fServer->Spare})
        if (descriptor >= 0) ::close(descriptor);
}

bool TCupsStandIn::Serves() const { return fServer->Thread.joinable(); }

const QByteArray &TCupsStandIn::Socket() const { return fServer->Socket; }

// Counts returns from poll, so a caller can tell a thread that sleeps from one that spins.
int TCupsStandIn::Rounds() const { return fServer->Rounds; }
