#pragma once
// A CUPS server of the test's own: cupsd with a configuration of its own in a
// temporary folder, listening on a socket there, never the system's. While it
// runs, the CUPS client of this process (and Qt's printers) asks it. Its
// queues are raw and print into /dev/null; the server keeps every job's
// document, which the test reads back over IPP with the job's attributes.
// The folder is one of this process's in a folder of the user's servers; a
// test killed on the way leaves its folder behind, and the next server
// removes the folders whose process is gone.

#include <QByteArray>
#include <QDeadlineTimer>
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
#include <cstdlib>
#include <optional>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A print server that takes connections and never answers, as a wedged
// server does: a listening socket on a free port of this machine that nobody
// reads. Address() is the server to ask ("127.0.0.1:<port>").
class TSilentPrintServer {
public:
    TSilentPrintServer() {
        fSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fSocket < 0 || ::bind(fSocket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(fSocket, 16) != 0 || ::getsockname(fSocket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        fAddress = "127.0.0.1:" + QByteArray::number(ntohs(address.sin_port));
    }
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
