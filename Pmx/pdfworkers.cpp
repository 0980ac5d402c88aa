#include "Pmx/pdfworkers.h"

#include "foundation/programstate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtEndian>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <utility>
#include <vector>

#ifndef VSK_PDFWORKER_BUILT
#define VSK_PDFWORKER_BUILT ""
#endif

namespace {
// How much longer than a job's wall-clock limit the worker may take to answer
// before it counts as hung and is killed with every job it has.
constexpr qint64 kWorkerGraceMs = 5000;
// How long the worker may take to end by itself once its socket is closed.
constexpr int kWorkerEndMs = 1000;

qint64 Now() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

QByteArray Be32(quint32 aValue) {
    QByteArray bytes(4, '\0');
    qToBigEndian(aValue, bytes.data());
    return bytes;
}

QString TimeRefusal(const TPmxPdfLimits &aLimits) {
    return QStringLiteral("das Zeichnen des PDF dauerte länger als %1 Sekunden")
        .arg(double(aLimits.WallMilliseconds) / 1000.0);
}

QString EndedRefusal() { return QStringLiteral("das Programm, das das PDF zeichnet, wurde unerwartet beendet"); }

QString GarbageRefusal() { return QStringLiteral("das Programm, das das PDF zeichnet, gab eine ungültige Antwort"); }
} // namespace

struct TPmxPdfPool {
    TPmxPdfLimits Limits = kPmxPdfLimits;
    QString Program;
    std::unique_ptr<QProcess> Worker;
    int Socket = -1;        // the program's end of the worker's socket
    bool Confirmed = false; // the worker's start was waited for
    int WorkerMemoryMb = 0; // the memory limit the worker's allocator was started with
    QByteArray Answers;     // of the worker, not yet read as frames
    qsizetype AnswersTaken = 0;
    QList<int> Files;       // descriptors from the worker, not yet taken by a frame
    TPdfFrameQueue Requests; // to the worker, not yet sent
    std::vector<TPmxPdfWork *> Queued;
    // the works sent, by id; null for one given up (its answer is dropped)
    std::map<quint32, TPmxPdfWork *> Sent;
    std::map<quint64, int> Holders; // documents holding the bytes of a key
    quint32 NextId = 1;
    int Jobs = 0, Starts = 0;
    int MostAtWork = 0;
    bool PostRoutine = false;

    static TPmxPdfPool &Get() {
        static TPmxPdfPool pool;
        return pool;
    }
    ~TPmxPdfPool() { End(); }

    bool Running() const { return Worker && Socket >= 0; }

    void Start() {
        if (Running() && WorkerMemoryMb == Limits.MemoryMb) return;
        End();
        int sockets[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return;
        const int workerEnd = sockets[1];
        Socket = sockets[0];
        fcntl(Socket, F_SETFL, fcntl(Socket, F_GETFL) | O_NONBLOCK);
        Worker = std::make_unique<QProcess>();
        Worker->setProgram(PdfWorkerProgram());
        // Under AddressSanitizer, an allocation beyond the limit ends the job,
        // as one the address-space limit refuses does without it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           sanitizer + (sanitizer.isEmpty() ? QString() : QStringLiteral(":")) +
                               QStringLiteral("allocator_may_return_null=0:max_allocation_size_mb=%1")
                                   .arg(Limits.MemoryMb));
        Worker->setProcessEnvironment(environment);
        Worker->setStandardInputFile(QProcess::nullDevice());
        Worker->setStandardOutputFile(QProcess::nullDevice());
        Worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // the socket is the worker's standard input and output; the worker
        // dies with the program, however the program ends
        Worker->setChildProcessModifier([workerEnd] {
            dup2(workerEnd, STDIN_FILENO);
            dup2(workerEnd, STDOUT_FILENO);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        Worker->start();
        close(workerEnd);
        Confirmed = false;
        WorkerMemoryMb = Limits.MemoryMb;
        ++Starts;
        if (!PostRoutine && QCoreApplication::instance()) {
            PostRoutine = true;
            qAddPostRoutine([] { TPmxPdfPool::Get().End(); });
        }
    }

    // Ends the worker; the works it had fail with aWhy.
    void End(const QString &aWhy = EndedRefusal()) {
        if (Socket >= 0) close(Socket);
        Socket = -1;
        if (Worker) {
            // the end of its socket ends the worker, which ends and reaps its
            // processes first; one that does not is killed (its processes die
            // with it, reaped by the system)
            if (!Worker->waitForFinished(kWorkerEndMs)) Worker->kill();
            Worker->waitForFinished(-1);
            Worker.reset();
        }
        Answers.clear();
        AnswersTaken = 0;
        for (int file : std::exchange(Files, {})) close(file);
        Requests.Clear();
        const std::map<quint32, TPmxPdfWork *> sent = std::move(Sent);
        Sent.clear();
        for (const auto &[id, work] : sent)
            if (work) work->Fail(aWhy);
    }

    // Fails what waits for a worker that could not be started.
    void CannotStart() {
        const QString why =
            QStringLiteral("das Programm zum Zeichnen von PDF-Dokumenten (%1) kann nicht gestartet werden")
                                .arg(QFileInfo(PdfWorkerProgram()).fileName());
        End();
        const std::vector<TPmxPdfWork *> queued = std::move(Queued);
        Queued.clear();
        for (TPmxPdfWork *work : queued) work->Fail(why);
    }

    void Send(QByteArray aFrame, int aFile = -1) {
        Requests.Push(std::move(aFrame), aFile);
        Flush();
    }

    // Sends what the socket takes now.
    void Flush() {
        if (Running() && !Requests.Flush(Socket)) End();
    }

    void SendQueued() {
        while (!Queued.empty() && int(Sent.size()) < std::max(1, Limits.Concurrent)) {
            Start();
            if (!Confirmed) {
                if (!Worker || !Worker->waitForStarted(Limits.WallMilliseconds)) {
                    CannotStart();
                    return;
                }
                Confirmed = true;
            }
            TPmxPdfWork *work = Queued.front();
            Queued.erase(Queued.begin());
            const int bytes = PdfBytesFile(work->fRequest.Bytes);
            if (bytes < 0) {
                work->Fail(QStringLiteral("für die Daten des PDF gab das System keinen Speicher"));
                continue;
            }
            work->fId = NextId++;
            work->fLimits = Limits;
            work->fState = TPmxPdfWork::State::Sent;
            work->fSentAt = Now();
            Sent[work->fId] = work;
            ++Jobs;
            MostAtWork = std::max(MostAtWork, int(Sent.size()));
            const QByteArray request = EncodePdfRequest(work->fRequest);
            Send(Be32(quint32(TPmxPdfFrame::Job)) + Be32(work->fId) + Be32(quint32(Limits.MemoryMb)) +
                 Be32(quint32(Limits.CpuSeconds)) + Be32(quint32(Limits.WallMilliseconds)) +
                 Be32(quint32(work->fKey >> 32)) + Be32(quint32(work->fKey)) + Be32(quint32(request.size())) +
                     request,
                 bytes);
        }
    }

    void Drop(quint64 aKey) {
        if (Running())
            Send(Be32(quint32(TPmxPdfFrame::Drop)) + Be32(0) + Be32(0) + Be32(0) + Be32(0) + Be32(quint32(aKey >> 32)) +
                 Be32(quint32(aKey)) + Be32(0));
    }

    // Takes in what the worker answered, waiting up to aMilliseconds for it.
    void Receive(int aMilliseconds) {
        if (!Running()) {
            End();
            return;
        }
        pollfd ready{Socket, short(POLLIN | (Requests.Empty() ? 0 : POLLOUT)), 0};
        poll(&ready, 1, aMilliseconds);
        Flush();
        constexpr qsizetype kPiece = 64 * 1024;
        while (Running()) {
            if (AnswersTaken > 0 && AnswersTaken >= Answers.size() / 2) {
                Answers.remove(0, AnswersTaken);
                AnswersTaken = 0;
            }
            const qsizetype size = Answers.size();
            Answers.resize(size + kPiece);
            const qsizetype n = ReceiveWithFiles(Socket, Answers.data() + size, kPiece, Files);
            Answers.resize(size + std::max<qsizetype>(n, 0));
            if (n > 0) continue;
            // the worker's end, or descriptors beyond any answer
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                TakeFrames();
                End(n < 0 && errno == EMSGSIZE ? GarbageRefusal() : EndedRefusal());
                return;
            }
            break;
        }
        if (!TakeFrames()) return;
        // pixels come with frames of works sent only
        if (Files.size() > qsizetype(Sent.size())) {
            End(GarbageRefusal());
            return;
        }
        // a worker that does not answer in time is hung
        for (const auto &[id, work] : Sent)
            if (work && Now() - work->fSentAt > work->fLimits.WallMilliseconds + kWorkerGraceMs) {
                End(TimeRefusal(work->fLimits));
                return;
            }
    }

    // Finishes the works whose frames are whole; False when the worker answered garbage (it is ended).
    bool TakeFrames() {
        while (Answers.size() - AnswersTaken >= kPdfEndFrameHeader) {
            const char *frame = Answers.constData() + AnswersTaken;
            const quint32 id = qFromBigEndian<quint32>(frame);
            const auto end = TPmxPdfWorkerEnd(qFromBigEndian<quint32>(frame + 4));
            const auto detail = qint32(qFromBigEndian<quint32>(frame + 8));
            const quint32 flags = qFromBigEndian<quint32>(frame + 12);
            const quint32 length = qFromBigEndian<quint32>(frame + 16);
            const auto sent = Sent.find(id);
            // a frame of no job sent, of no end the worker has, longer than any
            // answer or with pixels it cannot have: no worker of ours
            if (sent == Sent.end() || quint32(end) > quint32(TPmxPdfWorkerEnd::Garbage) ||
                length > (sent->second ? MaxPdfReplySize(sent->second->fRequest) : MaxPdfReplySize()) ||
                (flags & ~kPdfFramePixels) != 0 || ((flags & kPdfFramePixels) && Files.isEmpty())) {
                End(GarbageRefusal());
                return false;
            }
            if (Answers.size() - AnswersTaken < kPdfEndFrameHeader + qint64(length)) break;
            const int pixels = (flags & kPdfFramePixels) ? Files.takeFirst() : -1;
            TPmxPdfWork *work = sent->second;
            Sent.erase(sent);
            if (work) work->Finish(end, detail, QByteArrayView(frame + kPdfEndFrameHeader, length), pixels);
            if (pixels >= 0) close(pixels);
            AnswersTaken += kPdfEndFrameHeader + length;
        }
        if (AnswersTaken == Answers.size()) {
            Answers.clear();
            AnswersTaken = 0;
        }
        return true;
    }

    void Pump(TPmxPdfWork &aTarget) {
        while (!aTarget.Finished()) {
            SendQueued();
            if (!aTarget.Finished()) Receive(20);
        }
    }

    void Forget(TPmxPdfWork *aWork) {
        std::erase(Queued, aWork);
        // the worker's answer to it, if any comes, is dropped
        for (auto &[id, work] : Sent)
            if (work == aWork) work = nullptr;
    }
};

namespace {
// The worker holds nothing of a PDF between jobs: it stays.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.Limits = kPmxPdfLimits;
    if (!pool.Program.isEmpty()) SetPdfWorkerProgram(QString());
});
} // namespace

// ------------------------------------------------------------ TPmxPdfWork

TPmxPdfWork::TPmxPdfWork(TPmxPdfRequest aRequest, quint64 aKey) : fRequest(std::move(aRequest)), fKey(aKey) {}

TPmxPdfWork::~TPmxPdfWork() { TPmxPdfPool::Get().Forget(this); }

void TPmxPdfWork::Fail(const QString &aWhy) {
    fState = State::Finished;
    fReply.reset();
    fFailure = aWhy;
}

void TPmxPdfWork::Finish(TPmxPdfWorkerEnd aEnd, qint32 aDetail, QByteArrayView aAnswer, int aPixels) {
    fState = State::Finished;
    const QString memory = QStringLiteral("das PDF bräuchte zum Zeichnen mehr als %1 MB Arbeitsspeicher")
                               .arg(fLimits.MemoryMb);
    const QString cpu =
        QStringLiteral("das PDF bräuchte zum Zeichnen mehr als %1 Sekunden Rechenzeit").arg(fLimits.CpuSeconds);
    const QString garbage = GarbageRefusal();
    switch (aEnd) {
    case TPmxPdfWorkerEnd::Exited:
        if (aDetail == kPdfWorkerExitMemory)
            fFailure = memory;
        else if (aDetail == kPdfWorkerExitCpuTime)
            fFailure = cpu;
        else if (aDetail != 0 || !(fReply = DecodePdfReply(aAnswer, fRequest, aPixels)))
            fFailure = garbage;
        break;
    case TPmxPdfWorkerEnd::Signaled: fFailure = aDetail == SIGXCPU ? cpu : EndedRefusal(); break;
    case TPmxPdfWorkerEnd::Memory: fFailure = memory; break;
    case TPmxPdfWorkerEnd::Time: fFailure = TimeRefusal(fLimits); break;
    case TPmxPdfWorkerEnd::Garbage: fFailure = garbage; break;
    default: fFailure = garbage; break;
    }
}

// ------------------------------------------------------------ the pool

std::unique_ptr<TPmxPdfWork> StartPdfWork(TPmxPdfRequest aRequest, quint64 aKey) {
    auto work = std::make_unique<TPmxPdfWork>(std::move(aRequest), aKey);
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.Queued.push_back(work.get());
    pool.SendQueued();
    return work;
}

void WaitForPdfWork(TPmxPdfWork &aWork) { TPmxPdfPool::Get().Pump(aWork); }

std::unique_ptr<TPmxPdfWork> RunPdfWork(TPmxPdfRequest aRequest, quint64 aKey) {
    std::unique_ptr<TPmxPdfWork> work = StartPdfWork(std::move(aRequest), aKey);
    WaitForPdfWork(*work);
    return work;
}

TPmxPdfLimits PdfWorkerLimits() { return TPmxPdfPool::Get().Limits; }

void SetPdfWorkerLimits(const TPmxPdfLimits &aLimits) { TPmxPdfPool::Get().Limits = aLimits; }

QString PdfWorkerProgram() {
    const TPmxPdfPool &pool = TPmxPdfPool::Get();
    if (!pool.Program.isEmpty()) return pool.Program;
    const QString fromEnvironment = qEnvironmentVariable("VSK_PDFWORKER");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    const QString name = QStringLiteral("vsk_pdfworker");
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + u'/' + name;
        if (QFileInfo(beside).isExecutable()) return beside;
    }
    const QString built = QString::fromLocal8Bit(VSK_PDFWORKER_BUILT);
    if (!built.isEmpty() && QFileInfo(built).isExecutable()) return built;
    return name;
}

void SetPdfWorkerProgram(const QString &aPath) {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.Program = aPath;
    pool.End();
}

void HoldPdfBytes(quint64 aKey) { ++TPmxPdfPool::Get().Holders[aKey]; }

void ReleasePdfBytes(quint64 aKey) {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    const auto holders = pool.Holders.find(aKey);
    if (holders == pool.Holders.end() || --holders->second > 0) return;
    pool.Holders.erase(holders);
    pool.Drop(aKey);
}

void StartPdfWorker() { TPmxPdfPool::Get().Start(); }

void EndPdfWorker() { TPmxPdfPool::Get().End(); }

qint64 PdfWorkerProcessId() {
    const TPmxPdfPool &pool = TPmxPdfPool::Get();
    return pool.Running() ? pool.Worker->processId() : 0;
}

int PdfWorkerJobCount() { return TPmxPdfPool::Get().Jobs; }

int TakePdfWorkerMostAtWork() {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    return std::exchange(pool.MostAtWork, int(pool.Sent.size()));
}

int PdfWorkerStartCount() { return TPmxPdfPool::Get().Starts; }
