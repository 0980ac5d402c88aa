#include "Pmx/pdfworkers.h"

#include "foundation/programstate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <utility>
#include <vector>

#ifndef VSK_PDFWORKER_BUILT
#define VSK_PDFWORKER_BUILT ""
#endif

namespace {
// What is kept of the worker's error output: enough to find the sanitizers'
// and Poppler's words for memory that ran out.
constexpr qsizetype kErrorTail = 8192;

qint64 Now() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

// Resident memory of the process in MB; -1 when it is gone.
qint64 ResidentMb(qint64 aPid) {
    QFile statm(QStringLiteral("/proc/%1/statm").arg(aPid));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2) return -1;
    return fields[1].toLongLong() * sysconf(_SC_PAGESIZE) >> 20;
}

QString MemoryRefusal(qint64 aMb) {
    return QStringLiteral("das PDF bräuchte zum Zeichnen mehr als %1 MB Arbeitsspeicher").arg(aMb);
}
} // namespace

struct TPmxPdfPool {
    TPmxPdfLimits Limits = kPmxPdfLimits;
    QString Program;
    bool KeepReady = false;
    std::unique_ptr<QProcess> Ready;
    std::vector<TPmxPdfWork *> Queued, Running;
    int Starts = 0;

    static TPmxPdfPool &Get() {
        static TPmxPdfPool pool;
        return pool;
    }
    ~TPmxPdfPool() { EndReady(); }

    std::unique_ptr<QProcess> NewProcess() {
        auto process = std::make_unique<QProcess>();
        process->setProgram(PdfWorkerProgram());
        process->setArguments({QStringLiteral("--memory-mb"), QString::number(Limits.MemoryMb),
                               QStringLiteral("--cpu-seconds"), QString::number(Limits.CpuSeconds)});
        // Under AddressSanitizer, an allocation beyond the limit fails as it
        // would under the address-space limit, and the sanitizer's own watch of
        // the resident memory ends the worker there.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           sanitizer + (sanitizer.isEmpty() ? QString() : QStringLiteral(":")) +
                               QStringLiteral("allocator_may_return_null=1:max_allocation_size_mb=%1:"
                                              "hard_rss_limit_mb=%1")
                                   .arg(Limits.MemoryMb));
        process->setProcessEnvironment(environment);
        // the worker dies with the program, however the program ends
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process->start(QIODevice::ReadWrite);
        ++Starts;
        return process;
    }

    // A started worker for a work: the one started ahead while it is alive.
    std::unique_ptr<QProcess> TakeProcess() {
        std::unique_ptr<QProcess> process = std::move(Ready);
        if (process && (process->state() == QProcess::NotRunning || process->waitForFinished(0))) process.reset();
        if (!process) process = NewProcess();
        if (KeepReady) Ready = NewProcess();
        return process;
    }

    void EndReady() {
        if (!Ready) return;
        Ready->kill();
        Ready->waitForFinished(-1);
        Ready.reset();
    }

    void StartQueued() {
        while (!Queued.empty() && int(Running.size()) < std::max(1, Limits.Concurrent)) {
            TPmxPdfWork *work = Queued.front();
            Queued.erase(Queued.begin());
            if (work->Launch())
                Running.push_back(work);
        }
    }

    void Forget(TPmxPdfWork *aWork) {
        std::erase(Queued, aWork);
        std::erase(Running, aWork);
    }

    void Pump(TPmxPdfWork &aTarget) {
        while (!aTarget.Finished()) {
            StartQueued();
            if (aTarget.Finished()) break;
            const int slice = std::max(1, 20 / std::max(1, int(Running.size())));
            const std::vector<TPmxPdfWork *> running = Running;
            for (TPmxPdfWork *work : running) {
                work->Poll(slice);
                if (work->Finished()) std::erase(Running, work);
            }
        }
    }
};

namespace {
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.EndReady();
    pool.KeepReady = false;
    pool.Limits = kPmxPdfLimits;
    pool.Program.clear();
});
} // namespace

// ------------------------------------------------------------ TPmxPdfWork

TPmxPdfWork::TPmxPdfWork(TPmxPdfRequest aRequest) : fRequest(std::move(aRequest)) {}

TPmxPdfWork::~TPmxPdfWork() {
    TPmxPdfPool::Get().Forget(this);
    if (fProcess && fProcess->state() != QProcess::NotRunning) {
        fProcess->kill();
        fProcess->waitForFinished(-1);
    }
}

bool TPmxPdfWork::Launch() {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    fLimitMb = pool.Limits.MemoryMb;
    fProcess = pool.TakeProcess();
    fState = State::Running;
    fStartedAt = Now();
    const int wall = pool.Limits.WallMilliseconds;
    if (!fProcess->waitForStarted(wall)) {
        fState = State::Finished;
        fFailure = QStringLiteral("das Programm zum Zeichnen von PDF-Dokumenten (%1) kann nicht gestartet werden")
                       .arg(QFileInfo(fProcess->program()).fileName());
        fProcess.reset();
        return false;
    }
    // The worker reads the whole request before it starts; a pipe holds only
    // part of a large one, so this waits until the worker has taken it.
    const QByteArray request = EncodePdfRequest(fRequest);
    fProcess->write(request);
    while (fProcess->bytesToWrite() > 0 && Now() - fStartedAt < wall && fProcess->state() == QProcess::Running)
        fProcess->waitForBytesWritten(std::max<qint64>(1, wall - (Now() - fStartedAt)));
    fProcess->closeWriteChannel();
    return true;
}

void TPmxPdfWork::Poll(int aMilliseconds) {
    if (fState != State::Running) return;
    const bool ended = fProcess->waitForFinished(aMilliseconds) || fProcess->state() == QProcess::NotRunning;
    fOutput += fProcess->readAllStandardOutput();
    fErrorTail += fProcess->readAllStandardError();
    if (fErrorTail.size() > kErrorTail) fErrorTail = fErrorTail.right(kErrorTail);
    if (ended) {
        Finish();
    } else if (fOutput.size() > MaxPdfReplySize(fRequest)) {
        Kill(Killed::Garbage);
    } else if (ResidentMb(fProcess->processId()) > fLimitMb) {
        Kill(Killed::Memory);
    } else if (Now() - fStartedAt > TPmxPdfPool::Get().Limits.WallMilliseconds) {
        Kill(Killed::Time);
    }
}

void TPmxPdfWork::Kill(Killed aWhy) {
    fKilled = aWhy;
    fProcess->kill();
    fProcess->waitForFinished(-1);
    Finish();
}

void TPmxPdfWork::Finish() {
    fState = State::Finished;
    fOutput += fProcess->readAllStandardOutput();
    fErrorTail += fProcess->readAllStandardError();
    const TPmxPdfLimits &limits = TPmxPdfPool::Get().Limits;
    const bool normal = fProcess->exitStatus() == QProcess::NormalExit;
    const int code = fProcess->exitCode();
    const auto says = [this](const char *aText) { return fErrorTail.contains(aText); };
    const QString garbage = QStringLiteral("das Programm, das das PDF zeichnet, gab eine ungültige Antwort");
    if (fKilled == Killed::Memory || (normal && code == kPdfWorkerExitMemory) || says("Out of memory") ||
        says("out of memory") || says("rss limit exhausted") || says("allocation-size-too-big") ||
        says("requested allocation size")) {
        fFailure = MemoryRefusal(fLimitMb);
    } else if (fKilled == Killed::Time) {
        fFailure = QStringLiteral("das Zeichnen des PDF dauerte länger als %1 Sekunden")
                       .arg(double(limits.WallMilliseconds) / 1000.0);
    } else if (normal && code == kPdfWorkerExitCpuTime) {
        fFailure = QStringLiteral("das PDF bräuchte zum Zeichnen mehr als %1 Sekunden Rechenzeit").arg(limits.CpuSeconds);
    } else if (fKilled == Killed::Garbage) {
        fFailure = garbage;
    } else if (!normal) {
        fFailure = QStringLiteral("das Programm, das das PDF zeichnet, wurde unerwartet beendet");
    } else if (code != 0 || !(fReply = DecodePdfReply(fOutput, fRequest))) {
        fFailure = garbage;
    }
    fOutput.clear();
    fErrorTail.clear();
    fProcess.reset();
}

// ------------------------------------------------------------ the pool

std::unique_ptr<TPmxPdfWork> StartPdfWork(TPmxPdfRequest aRequest) {
    auto work = std::make_unique<TPmxPdfWork>(std::move(aRequest));
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.Queued.push_back(work.get());
    pool.StartQueued();
    return work;
}

void WaitForPdfWork(TPmxPdfWork &aWork) { TPmxPdfPool::Get().Pump(aWork); }

std::unique_ptr<TPmxPdfWork> RunPdfWork(TPmxPdfRequest aRequest) {
    std::unique_ptr<TPmxPdfWork> work = StartPdfWork(std::move(aRequest));
    WaitForPdfWork(*work);
    return work;
}

TPmxPdfLimits PdfWorkerLimits() { return TPmxPdfPool::Get().Limits; }

void SetPdfWorkerLimits(const TPmxPdfLimits &aLimits) {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.Limits = aLimits;
    pool.EndReady(); // started with the old ones
}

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
    pool.EndReady();
}

void KeepPdfWorkerReady() {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.KeepReady = true;
    if (!pool.Ready) pool.Ready = pool.NewProcess();
}

void EndPdfWorkerReady() {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.KeepReady = false;
    pool.EndReady();
}

int PdfWorkerProcessCount() {
    const TPmxPdfPool &pool = TPmxPdfPool::Get();
    int count = pool.Ready && pool.Ready->state() != QProcess::NotRunning;
    for (const TPmxPdfWork *work : pool.Running) count += work->Finished() ? 0 : 1;
    return count;
}

int PdfWorkerStartCount() { return TPmxPdfPool::Get().Starts; }
