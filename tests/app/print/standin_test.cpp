// The stand-in of the print server: only the user reaches it (a socket in a
// folder of the user's alone), it serves a few clients at once and turns
// away more, and with no descriptor left for a client it turns the client
// away and waits for the next, rather than going round without an end.

#include "cupsserver.h"

#include "app/print/printtarget.h"
#include "app/print/standin.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cups/ppd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const TServerKey kServer{"/kein/server.sock", 631};
const QByteArray kNotThere = "HTTP/1.1 404 Not Found";

// Connects aClient (a socket of AF_UNIX, blocking) to the socket aPath.
bool ConnectTo(int aClient, const QByteArray &aPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, aPath.constData(), sizeof address.sun_path - 1);
    return ::connect(aClient, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
}
int Client(const QByteArray &aPath) {
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client >= 0 && !ConnectTo(client, aPath)) {
        ::close(client);
        return -1;
    }
    return client;
}

// What the client reads next: up to the end of an answer's header, or empty
// at the connection's end (or "no answer" where none comes: not a measure, a
// guard against a wait without an end).
QByteArray ReadAnswer(int aClient) {
    QByteArray answer;
    while (!answer.contains("\r\n\r\n")) {
        pollfd polled{aClient, POLLIN, 0};
        if (::poll(&polled, 1, 10000) <= 0) return "no answer";
        char buffer[4096];
        const ssize_t got = ::recv(aClient, buffer, sizeof buffer, 0);
        if (got <= 0) return answer;
        answer.append(buffer, got);
    }
    return answer.left(answer.indexOf("\r\n"));
}

// The client asks for a file the stand-in does not have: the first line of the answer.
QByteArray Ask(int aClient) {
    const QByteArray request = "GET /printers/keiner.ppd HTTP/1.1\r\nHost: localhost\r\n\r\n";
    if (::send(aClient, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
        return QByteArray();
    return ReadAnswer(aClient);
}

// The value of an environment variable for the scope; then the one before.
class TEnvironmentScope {
public:
    TEnvironmentScope(const char *aName, const std::optional<QByteArray> &aValue) : fName(aName) {
        if (qEnvironmentVariableIsSet(aName)) fPrevious = qgetenv(aName);
        aValue ? qputenv(aName, *aValue) : qunsetenv(aName);
    }
    ~TEnvironmentScope() { fPrevious ? qputenv(fName, *fPrevious) : qunsetenv(fName); }
    TEnvironmentScope(const TEnvironmentScope &) = delete;
    TEnvironmentScope &operator=(const TEnvironmentScope &) = delete;

private:
    const char *fName;
    std::optional<QByteArray> fPrevious;
};
} // namespace

// The stand-in listens on a socket in a folder of mode 0700 of the user's,
// made in the user's runtime folder, else in the temporary one; it answers
// there.
TEST(CupsStandIn, ListensWhereOnlyTheUserReachesIt) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    for (const bool withRuntime : {true, false}) {
        SCOPED_TRACE(withRuntime);
        const TEnvironmentScope environment(
            "XDG_RUNTIME_DIR", withRuntime ? std::optional<QByteArray>(QFile::encodeName(runtime.path())) : std::nullopt);
        const TCupsStandIn standIn(kServer, false);
        ASSERT_TRUE(standIn.Serves());
        const QFileInfo socket(QFile::decodeName(standIn.Socket()));
        EXPECT_EQ(QFileInfo(socket.path()).path(),
                  QFileInfo(withRuntime ? runtime.path() : QDir::tempPath()).canonicalFilePath());
        struct stat info {};
        ASSERT_EQ(::stat(standIn.Socket().constData(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        ASSERT_EQ(::stat(QFile::encodeName(socket.path()).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_EQ(info.st_uid, ::getuid());
        const int client = Client(standIn.Socket());
        ASSERT_GE(client, 0);
        EXPECT_EQ(Ask(client), kNotThere);
        ::close(client);
    }
}

// While Qt's printer support asks the stand-in, libcups reads a printer's
// PPD from it: the printer's URI names the stand-in as libcups names a
// server on a socket.
TEST(CupsStandIn, LibcupsReadsAPrintersPpdFromIt) {
    const TCupsClientScope client("/kein/cups.sock");
    const TServerKey server{QByteArray(cupsServer()), ippPort()};
    ipp_t *attributes = ippNew();
    ippSetStatusCode(attributes, IPP_STATUS_OK);
    ippAddString(attributes, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
    ippAddString(attributes, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr, "en");
    ippAddString(attributes, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, "VskPpd");
    ippAddString(attributes, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                 "ipp://drucker.example:631/printers/VskPpd");
    StandInKeepAnswer(server, IPP_OP_GET_PRINTER_ATTRIBUTES, "VskPpd", attributes);
    ippDelete(attributes);
    const QByteArray ppd = "*PPD-Adobe: \"4.3\"\n*ModelName: \"Vsk\"\n";
    StandInKeepFile(server, "/printers/VskPpd.ppd", &ppd);

    const TVsk6QtAsksStandIn standIn;
    char name[1024] = "";
    time_t changed = 0;
    // as Qt's printer support reads it (libcups marks the call as old)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ASSERT_EQ(cupsGetPPD3(CUPS_HTTP_DEFAULT, "VskPpd", &changed, name, sizeof name), HTTP_STATUS_OK);
#pragma GCC diagnostic pop
    QFile file(QFile::decodeName(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ppd);
    file.remove();
}

// Eight clients at once are served; a ninth is turned away as it comes (its
// connection closed), and a place one leaves is taken again.
TEST(CupsStandIn, ServesEightClientsAtOnceAndTurnsAwayMore) {
    constexpr int kServed = 8;
    const TCupsStandIn standIn(kServer, false);
    ASSERT_TRUE(standIn.Serves());
    std::vector<int> clients;
    for (int i = 0; i <= kServed; ++i) {
        clients.push_back(Client(standIn.Socket()));
        ASSERT_GE(clients.back(), 0);
    }
    for (int i = 0; i < kServed; ++i) EXPECT_EQ(Ask(clients[i]), kNotThere) << i;
    EXPECT_EQ(ReadAnswer(clients[kServed]), QByteArray());
    ::close(clients[0]);
    clients[0] = Client(standIn.Socket());
    EXPECT_EQ(Ask(clients[0]), kNotThere);
    for (const int client : clients) ::close(client);
}

// With no descriptor left in the process (its limit lowered in a child
// process of the test), a client that comes is turned away at once (its
// connection closed, not left waiting), the clients served before are
// served on, and the stand-in's loop wakes only for what comes (it does not
// go round while the client waits).
TEST(CupsStandIn, WithNoDescriptorLeftAClientIsTurnedAwayAndTheLoopWaits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto fail = [](const char *aWhy, long aValue = 0) {
                std::fprintf(stderr, "%s %ld\n", aWhy, aValue);
                std::fflush(stderr);
                _exit(1);
            };
            const TCupsStandIn standIn(kServer, false);
            if (!standIn.Serves()) fail("no stand-in");
            const int served = Client(standIn.Socket());
            if (served < 0 || Ask(served) != kNotThere) fail("not served");
            const int coming = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            // the limit lowered to the numbers in use, and every free number below it taken
            long highest = -1;
            for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
                highest = std::max(highest, std::stol(entry.path().filename().string()));
            rlimit limit{};
            if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) fail("no limit");
            limit.rlim_cur = rlim_t(highest + 1);
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) fail("limit not lowered");
            while (::dup(served) >= 0) {
            }
            if (errno != EMFILE) fail("descriptors left, errno", errno);

            if (!ConnectTo(coming, standIn.Socket())) fail("no connection, errno", errno);
            const QByteArray turnedAway = ReadAnswer(coming);
            if (!turnedAway.isEmpty()) fail(turnedAway.constData());
            const int rounds = standIn.Rounds();
            for (int i = 0; i < 3; ++i)
                if (Ask(served) != kNotThere) fail("not served on");
            // a round for each question (its data and its end at most)
            if (standIn.Rounds() - rounds > 2 * 3) fail("rounds", standIn.Rounds() - rounds);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
