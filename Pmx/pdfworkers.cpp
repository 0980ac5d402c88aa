#include "Pmx/pdfworkers.h"

#include "foundation/programstate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtEndian>

#include <sys/prctl.h>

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
    int WorkerMemoryMb = 0; // the memory limit the worker's allocator was started with
    QByteArray Answers;     // of the worker, not yet read as frames
    std::vector<TPmxPdfWork *> Queued;
    std::map<quint32, TPmxPdfWork *> Sent;
    quint32 NextId = 1;
    int Jobs = 0, Starts = 0;
    bool PostRoutine = false;

    static TPmxPdfPool &Get() {
        static TPmxPdfPool pool;
        return pool;
    }
    ~TPmxPdfPool() { End(); }

    bool Running() const { return Worker && Worker->state() != QProcess::NotRunning; }

    void Start() {
        if (Running() && WorkerMemoryMb == Limits.MemoryMb) return;
        End();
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
        Worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // the worker dies with the program, however the program ends
        Worker->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        Worker->start(QIODevice::ReadWrite);
        WorkerMemoryMb = Limits.MemoryMb;
        ++Starts;
        if (!PostRoutine && QCoreApplication::instance()) {
            PostRoutine = true;
            qAddPostRoutine([] { TPmxPdfPool::Get().End(); });
        }
    }

    // Ends the worker; the works it had fail with aWhy.
    void End(const QString &aWhy = EndedRefusal()) {
        if (Worker) {
            Worker->kill();
            Worker->waitForFinished(-1);
            Worker.reset();
        }
        Answers.clear();
        const std::map<quint32, TPmxPdfWork *> sent = std::move(Sent);
        Sent.clear();
        for (const auto &[id, work] : sent) work->Fail(aWhy);
    }

    void SendQueued() {
        while (!Queued.empty() && int(Sent.size()) < std::max(1, Limits.Concurrent)) {
            Start();
            if (!Worker->waitForStarted(Limits.WallMilliseconds)) {
                const QString why =
                    QStringLiteral("das Programm zum Zeichnen von PDF-Dokumenten (%1) kann nicht gestartet werden")
                        .arg(QFileInfo(Worker->program()).fileName());
                End();
                const std::vector<TPmxPdfWork *> queued = std::move(Queued);
                Queued.clear();
                for (TPmxPdfWork *work : queued) work->Fail(why);
                return;
            }
            TPmxPdfWork *work = Queued.front();
            Queued.erase(Queued.begin());
            work->fId = NextId++;
            work->fLimits = Limits;
            work->fState = TPmxPdfWork::State::Sent;
            work->fSentAt = Now();
            Sent[work->fId] = work;
            ++Jobs;
            const QByteArray request = EncodePdfRequest(work->fRequest);
            Worker->write(Be32(work->fId) + Be32(quint32(Limits.MemoryMb)) + Be32(quint32(Limits.CpuSeconds)) +
                          Be32(quint32(Limits.WallMilliseconds)) + Be32(quint32(work->fKey >> 32)) +
                          Be32(quint32(work->fKey)) + Be32(quint32(request.size())) + request);
            // the worker reads while it works; a large request goes through the pipe a piece at a time
            while (Worker->bytesToWrite() > 0 && Running())
                if (!Worker->waitForBytesWritten(int(Limits.WallMilliseconds + kWorkerGraceMs))) break;
            if (Worker->bytesToWrite() > 0) End();
        }
    }

    // Takes in what the worker answered, for up to aMilliseconds.
    void Receive(int aMilliseconds) {
        if (!Running()) {
            End();
            return;
        }
        Worker->waitForReadyRead(aMilliseconds);
        if (Answers.isEmpty())
            Answers = Worker->readAllStandardOutput();
        else
            Answers += Worker->readAllStandardOutput();
        while (Answers.size() >= 16) {
            const quint32 length = qFromBigEndian<quint32>(Answers.constData() + 12);
            const quint32 id = qFromBigEndian<quint32>(Answers.constData());
            const auto end = TPmxPdfWorkerEnd(qFromBigEndian<quint32>(Answers.constData() + 4));
            const auto detail = qint32(qFromBigEndian<quint32>(Answers.constData() + 8));
            const auto known = Sent.find(id);
            if (known != Sent.end() && quint32(end) <= quint32(TPmxPdfWorkerEnd::Garbage) &&
                length <= MaxPdfReplySize(known->second->fRequest) && Answers.size() < 16 + qint64(length))
                break;
            const auto sent = Sent.find(id);
            // a frame of no job sent, of no end the worker has or longer than any answer: no worker of ours
            if (sent == Sent.end() || quint32(end) > quint32(TPmxPdfWorkerEnd::Garbage) ||
                length > MaxPdfReplySize(sent->second->fRequest)) {
                End(GarbageRefusal());
                return;
            }
            TPmxPdfWork *work = sent->second;
            Sent.erase(sent);
            work->Finish(end, detail, QByteArrayView(Answers).sliced(16, length));
            Answers.remove(0, 16 + length);
        }
        // a worker that does not answer in time is hung
        for (const auto &[id, work] : Sent)
            if (Now() - work->fSentAt > work->fLimits.WallMilliseconds + kWorkerGraceMs) {
                End(TimeRefusal(work->fLimits));
                return;
            }
        if (!Running()) End();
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
        std::erase_if(Sent, [aWork](const auto &aSent) { return aSent.second == aWork; });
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

void TPmxPdfWork::Finish(TPmxPdfWorkerEnd aEnd, qint32 aDetail, QByteArrayView aAnswer) {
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
        else if (aDetail != 0 || !(fReply = DecodePdfReply(aAnswer, fRequest)))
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

void StartPdfWorker() { TPmxPdfPool::Get().Start(); }

void EndPdfWorker() { TPmxPdfPool::Get().End(); }

qint64 PdfWorkerProcessId() {
    const TPmxPdfPool &pool = TPmxPdfPool::Get();
    return pool.Running() ? pool.Worker->processId() : 0;
}

int PdfWorkerJobCount() { return TPmxPdfPool::Get().Jobs; }

int PdfWorkerStartCount() { return TPmxPdfPool::Get().Starts; }
