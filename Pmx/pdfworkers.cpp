#include "Pmx/pdfworkers.h"

#include "Pmx/picture.h"
#include "foundation/programstate.h"
#include "foundation/systemerrors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QtEndian>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VSK_PDFWORKERS_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VSK_PDFWORKERS_SANITIZED 1
#endif

namespace {
// How much longer than a job's wall-clock limit the worker may take to answer
// before it counts as hung and is killed with every job it has: the worker
// kills the job at the limit, and its answer takes milliseconds.
constexpr qint64 kWorkerGraceMs = 500;
// How long the worker may take to end by itself once its socket is closed;
// under the sanitizers its leak check runs as it ends, which takes longer.
#ifdef VSK_PDFWORKERS_SANITIZED
constexpr int kWorkerEndMs = 60000;
// What the worker's sanitizers exit with when they report (its ASAN_OPTIONS).
constexpr int kWorkerSanitizerExit = 86;
// The freed memory its sanitizer holds back to find uses after free, in MB.
constexpr int kWorkerQuarantineMb = 16;
#else
constexpr int kWorkerEndMs = 1000;
#endif

// How far tests moved the clock on (AdvancePdfClock).
qint64 gClockAdvancedMs = 0;

// Monotonic (QElapsedTimer).
qint64 Now() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed() + gClockAdvancedMs;
}

QByteArray Be32(quint32 aValue) {
    QByteArray bytes(4, '\0');
    qToBigEndian(aValue, bytes.data());
    return bytes;
}

// What a test program starts the pool with; nothing in the program itself.
TPmxPdfWorkerStart StartOfTests() { return PdfWorkerStartOfTests ? PdfWorkerStartOfTests() : TPmxPdfWorkerStart(); }

// The limits the pool starts with and a reset puts back: kPmxPdfLimits. A
// test program may give a wall clock that holds on a busy machine; the CPU
// time and memory, which the machine's load does not change, stay.
TPmxPdfLimits StartLimits() {
    TPmxPdfLimits limits = kPmxPdfLimits;
    if (const int wallMs = StartOfTests().WallMilliseconds; wallMs > 0) limits.WallMilliseconds = wallMs;
    return limits;
}

const QString &WorkerName() {
    static const QString name = QStringLiteral("vsk_pdfworker");
    return name;
}

// The reasons of failures that are not the bytes' own name the worker.
QString WorkerText(const QString &aWhat) {
    return QStringLiteral("das Hilfsprogramm %1, das PDF-Dokumente liest, %2").arg(WorkerName(), aWhat);
}

// What a job does, as its messages name it.
QString JobStep(TPmxPdfJob aJob) {
    switch (aJob) {
    case TPmxPdfJob::Compose: return QStringLiteral("das Zusammensetzen der Ausgabe");
    case TPmxPdfJob::Extract: return QStringLiteral("das Übernehmen des PDF in die Ausgabe");
    case TPmxPdfJob::Check:
    case TPmxPdfJob::Survey: return QStringLiteral("das Prüfen des PDF");
    case TPmxPdfJob::Render: break;
    }
    return QStringLiteral("das Zeichnen des PDF");
}

// A failure and whether it is the bytes' own.
struct TFailure {
    QString Why;
    bool ByBytes = false;
    // tried once more when it is not the bytes'
    bool Retry = true;
    // the worker itself failed (it hangs or answered garbage): killed at once,
    // and taken as broken when one started in its place fails so too
    bool Faulty = false;
    // the worker does not answer: what waits for it fails with it
    bool Hung = false;
    // the wall clock ran out (the job's, or the worker's answer)
    bool TimedOut = false;
    // the CPU time of the job's process ran out
    bool CpuTime = false;
};

// The job's wall clock ran out (the machine was busy, or the job needs about
// as long): not kept, and asked again by the next draw rather than at once,
// so that no wait exceeds the limit twice. Its seconds whole (it took longer
// than them), below one as they are.
TFailure OutOfTime(TPmxPdfJob aJob, const TPmxPdfLimits &aLimits) {
    const int ms = aLimits.WallMilliseconds;
    return {.Why = QStringLiteral("%1 dauerte länger als %2 Sekunden")
                       .arg(JobStep(aJob), ms >= 1000 ? QString::number(ms / 1000) : QString::number(ms / 1000.0)),
            .Retry = false,
            .TimedOut = true};
}

TFailure WorkerEnded() { return {.Why = WorkerText(QStringLiteral("wurde unerwartet beendet"))}; }
TFailure OwnRoomFailure(int aError) {
    return {.Why = QStringLiteral("das System gab dem Programm keinen Platz für das Ergebnis des PDF (%1)")
                       .arg(SystemErrorText(aError))};
}
TFailure WorkerGarbage() { return {.Why = WorkerText(QStringLiteral("gab eine ungültige Antwort")), .Faulty = true}; }
// A hung worker is not tried again within the same wait: every wait is
// bounded by the limits. Its jobs' bytes did not run out of time: what they
// are asked again waits for a worker tried in the background.
TFailure WorkerHung() {
    return {.Why = WorkerText(QStringLiteral("antwortet nicht")), .Retry = false, .Faulty = true, .Hung = true};
}

// The pool's own small job that tries a worker: a page of 8 × 8 points with
// nothing on it, rendered at 8 × 8 pixels.
TPmxPdfRequest TrialRequest() {
    static const QByteArray pdf = [] {
        const QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 8 8] >>"};
        QByteArray bytes = "%PDF-1.4\n";
        QByteArray xref = "xref\n0 4\n0000000000 65535 f \n";
        for (qsizetype i = 0; i < objects.size(); ++i) {
            xref += QByteArray::number(bytes.size()).rightJustified(10, '0') + " 00000 n \n";
            bytes += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const qsizetype at = bytes.size();
        return bytes + xref + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(at) + "\n%%EOF\n";
    }();
    TPmxPdfRequest request;
    request.Job = TPmxPdfJob::Render;
    request.Bytes = pdf;
    request.PageSize = QSize(8, 8);
    request.Part = QRect(0, 0, 8, 8);
    return request;
}

// What the user is told once the worker is taken as broken for aWhy.
QString BrokenMessage(const QString &aWhy) {
    return QStringLiteral("PDF-Bilder können vorerst nicht angezeigt, gedruckt oder als PDF ausgegeben werden: ") +
           aWhy +
           QStringLiteral(", auch nach einem Neustart.\r\nDie Bilder bleiben im Dokument erhalten. Nach %1 Sekunden "
                          "wird das Hilfsprogramm erneut gestartet, sobald ein PDF-Bild gebraucht wird.")
               .arg(kPmxPdfAskAgainMs / 1000);
}

std::vector<TPmxPdfWorkerBack *> &WorkerBacks() {
    static std::vector<TPmxPdfWorkerBack *> backs;
    return backs;
}

// Why a job that gave no answer failed, and whether its bytes caused it: a
// limit of their own, a crash or garbage of a process of their own (the worker
// tried them in one); anything else is the worker's or the system's.
TFailure FailureOf(TPmxPdfJob aJob, const TPmxPdfLimits &aLimits, TPmxPdfWorkerEnd aEnd, qint32 aDetail) {
    const bool output = aJob == TPmxPdfJob::Compose;
    const QString what = output ? QStringLiteral("das Zusammensetzen der Ausgabe bräuchte")
                         : aJob == TPmxPdfJob::Extract ? QStringLiteral("das PDF bräuchte für die Ausgabe")
                                                       : QStringLiteral("das PDF bräuchte zum Zeichnen");
    const TFailure memory{QStringLiteral("%1 mehr als %2 MB Arbeitsspeicher").arg(what).arg(aLimits.MemoryMb), true};
    const TFailure cpu{.Why = QStringLiteral("%1 mehr als %2 Sekunden Rechenzeit").arg(what).arg(aLimits.CpuSeconds),
                       .ByBytes = true,
                       .CpuTime = true};
    const TFailure crash{output ? WorkerText(QStringLiteral("stürzte beim Zusammensetzen der Ausgabe ab"))
                                : QStringLiteral("das PDF bringt das Programm, das es liest, zum Absturz"),
                         true};
    const TFailure garbage{QStringLiteral("das Programm, das das PDF liest, gab eine ungültige Antwort"), true};
    switch (aEnd) {
    case TPmxPdfWorkerEnd::Exited:
        if (aDetail == kPdfWorkerExitMemory) return memory;
        if (aDetail == kPdfWorkerExitCpuTime) return cpu;
        if (aDetail == kPdfWorkerExitBadRequest) return WorkerGarbage();
        if (aDetail == kPdfWorkerExitNoRoom)
            return {WorkerText(QStringLiteral("bekam vom System keinen Platz für sein Ergebnis")), false};
        return aDetail != 0 ? crash : garbage;
    case TPmxPdfWorkerEnd::Signaled:
        switch (aDetail) {
        case SIGXCPU: return cpu;
        case SIGSEGV:
        case SIGBUS:
        case SIGILL:
        case SIGFPE:
        case SIGABRT:
        case SIGSYS:
        case SIGTRAP: return crash;
        // killed from outside, as the system's out-of-memory killer does
        default: return {QStringLiteral("das Lesen des PDF wurde von außen abgebrochen"), false};
        }
    case TPmxPdfWorkerEnd::Memory: return memory;
    case TPmxPdfWorkerEnd::Garbage: return garbage;
    // the CPU-time limit is the bytes' measure; the wall clock runs out on a
    // busy machine too
    case TPmxPdfWorkerEnd::Time: return OutOfTime(aJob, aLimits);
    case TPmxPdfWorkerEnd::NoProcess: return {WorkerText(QStringLiteral("bekam vom System keinen Prozess")), false};
    }
    return garbage;
}
} // namespace

struct TPmxPdfPool {
    TPmxPdfLimits Limits = StartLimits();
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
    // The bytes of works that wait with the same key, in one memory file (BytesFileFor).
    struct TSharedBytes {
        QByteArray Bytes;
        TPdfFile File;
    };
    std::map<quint64, TSharedBytes> SharedBytes;
    // the works sent, by id; null for one given up (its answer is dropped)
    std::map<quint32, TPmxPdfWork *> Sent;
    // Works given up as out of time while the worker answered (only slow),
    // by id: until when their answer may come before the worker counts as hung.
    std::map<quint32, qint64> GivenUp;
    // When the worker was last asked whether it answers (TPmxPdfFrame::Ping),
    // and when it last did; 0: not since it started.
    qint64 PingedAt = 0;
    qint64 AnsweredAt = 0;
    std::map<quint64, int> Holders; // documents holding the bytes of a key
    quint32 NextId = 1;
    int Jobs = 0;
    int Starts = 0;
    int Waits = 0;
    int MostAtWork = 0;
    bool PostRoutine = false;
    // Workers in a row that hung or answered garbage (or, tried, failed
    // otherwise), none answering well in between, and why the last failed.
    int FaultyInRow = 0;
    QString FaultyWhy;
    // Taken as broken until then (Now()), 0 when it was not since a worker
    // last answered well; told the user so.
    qint64 BrokenUntil = 0;
    bool BrokenTold = false;
    // The pool's own job on a worker tried in the background (PdfWorkerBroken):
    // its small job, then a copy of real work (Proof); and the timer that takes
    // its answer in from the event loop.
    std::unique_ptr<TPmxPdfWork> Trial;
    std::unique_ptr<QTimer> TrialTimer;
    // The worker tried answered the small job, which proves only that it
    // answers that: it is sound once it answered real work, until then every
    // work fails at once.
    bool TrialAnswered = false;
    // The real work it is tried with next: a copy of a job that was asked of
    // it (ProofOf); without one, of the next job asked (SendQueued).
    std::unique_ptr<TPmxPdfWork> Proof;
    int Recoveries = 0;
    // The worker's process id while it runs, for any thread; 0 else.
    std::atomic<qint64> Pid{0};

    static TPmxPdfPool &Get() {
        static TPmxPdfPool pool;
        return pool;
    }
    ~TPmxPdfPool() {
        DropTrial();
        End();
    }

    bool Running() const { return Worker && Socket >= 0; }

    bool Broken() const { return BrokenUntil > 0 && Now() < BrokenUntil; }
    bool Trying() const { return Trial && !Trial->Finished(); }
    // Why every work fails at once now; empty when none does.
    QString HeldWhy() const { return Broken() || Trying() || TrialAnswered ? FaultyWhy : QString(); }

    // A worker answered real work.
    void ForgetBroken() {
        FaultyInRow = 0;
        FaultyWhy.clear();
        BrokenUntil = 0;
        BrokenTold = false;
        TrialAnswered = false;
    }

    // Gives up the trial, its answer dropped (another program, the worker
    // ended on purpose); a worker that has not answered it is not waited for to end.
    void DropTrial() {
        if (Trying() && Trial->fState == TPmxPdfWork::State::Sent && Worker) Worker->kill();
        Trial.reset();
        TrialTimer.reset();
        Proof.reset();
        TrialAnswered = false;
    }

    void TakeAsBroken(const QString &aWhy) {
        TrialAnswered = false;
        Proof.reset();
        FaultyWhy = aWhy;
        BrokenUntil = Now() + kPmxPdfAskAgainMs;
        if (!std::exchange(BrokenTold, true)) TPmxPictureLoadReport::AddNotice(BrokenMessage(aWhy));
    }

    // A worker that hung or answered garbage: after one that did so too, it is
    // taken as broken (said once until one answers well).
    void NoteFaulty(const QString &aWhy) {
        FaultyWhy = aWhy;
        if (++FaultyInRow >= 2) TakeAsBroken(aWhy);
    }

    // Has a worker tried in the background: the pool's own small job, for a
    // worker started anew, then aProof (when null, a copy of the next job
    // asked once the small job was answered). Until the worker answered real
    // work, every work fails at once (HeldWhy).
    void QueueTrial(std::unique_ptr<TPmxPdfWork> aProof) {
        Proof = std::move(aProof);
        TrialAnswered = false;
        StartTrial(std::make_unique<TPmxPdfWork>(TrialRequest(), kPdfTrialKey));
    }

    // A copy of the first of aWorks whose bytes come with its request, to try
    // a worker with real work; null when there is none. A composition's bytes
    // are the program's output, which it writes into once answered: not run
    // behind its back.
    static std::unique_ptr<TPmxPdfWork> ProofOf(const std::vector<TPmxPdfWork *> &aWorks) {
        for (const TPmxPdfWork *work : aWorks)
            if (work && !work->fBytesFile.Valid())
                return std::make_unique<TPmxPdfWork>(work->fRequest, work->fKey, TPdfFile(), work->fOwnLimits);
        return nullptr;
    }

    // Sends aTrial to the worker in the background: from the event loop
    // (TrialTimer), which also takes its answer in, or as the next work starts
    // (TakeInTrial).
    void StartTrial(std::unique_ptr<TPmxPdfWork> aTrial) {
        Trial = std::move(aTrial);
        // it is not tried once more: a failure says the worker fails so too
        Trial->fRetried = true;
        if (!QCoreApplication::instance()) return;
        if (!TrialTimer) {
            TrialTimer = std::make_unique<QTimer>();
            TrialTimer->setInterval(20);
            QObject::connect(TrialTimer.get(), &QTimer::timeout, [] { TPmxPdfPool::Get().TakeInTrial(); });
        }
        TrialTimer->start();
    }

    // Sends the trial to a worker started for it, or takes in what it
    // answered, without waiting; then what follows from its end.
    void TakeInTrial() {
        if (Trying()) {
            if (Trial->fState == TPmxPdfWork::State::Queued)
                SendTrial();
            else
                Receive(0);
        }
        FinishTrial();
    }

    void SendTrial() {
        Start();
        if (!Running() || (!Confirmed && !Worker->waitForStarted(Limits.WallMilliseconds))) {
            const QString missing = PdfWorkerMissing();
            End();
            Trial->Fail(missing.isEmpty() ? WorkerText(QStringLiteral("kann nicht gestartet werden")) : missing, false);
            return;
        }
        Confirmed = true;
        SendWork(*Trial);
    }

    // A trial that ended: its real work answered, the worker is sound again
    // (TakeFrames forgot its failures) and the views are told from the event
    // loop; its small job answered, real work is tried next; failed, the
    // worker is taken as broken (again) for a while.
    void FinishTrial() {
        if (!Trial || !Trial->Finished()) return;
        const std::unique_ptr<TPmxPdfWork> trial = std::move(Trial);
        if (TrialTimer) TrialTimer->stop();
        if (TrialAnswered && trial->fKey == kPdfTrialKey) {
            if (Proof) StartTrial(std::move(Proof));
        } else if (FaultyInRow == 0) {
            ++Recoveries;
            if (QCoreApplication *application = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    application,
                    [] {
                        // those there now, each called while it is still there: one may go
                        // when another is called, itself too (its call is a copy)
                        const std::vector<TPmxPdfWorkerBack *> backs = WorkerBacks();
                        for (TPmxPdfWorkerBack *back : backs) {
                            if (std::find(WorkerBacks().begin(), WorkerBacks().end(), back) == WorkerBacks().end())
                                continue;
                            const std::function<void()> call = back->fBack;
                            call();
                        }
                    },
                    Qt::QueuedConnection);
        } else if (!Broken()) {
            TakeAsBroken(trial->Failure());
        }
    }

    void Start() {
        // a worker tried is not started anew for other limits
        if (Running() && (WorkerMemoryMb == Limits.MemoryMb || Trying())) return;
        End();
        if (!PdfWorkerMissing().isEmpty()) return;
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
                                   .arg(Limits.MemoryMb)
#ifdef VSK_PDFWORKERS_SANITIZED
                               // freed memory held back for its checks counts as resident, which
                               // is what bounds a job's memory under the sanitizers: a little only
                               + QStringLiteral(":exitcode=%1:quarantine_size_mb=%2")
                                     .arg(kWorkerSanitizerExit)
                                     .arg(kWorkerQuarantineMb)
#endif
        );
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
        Pid = Worker->processId();
        close(workerEnd);
        ++Starts;
        Confirmed = false;
        WorkerMemoryMb = Limits.MemoryMb;
        if (!PostRoutine && QCoreApplication::instance()) {
            PostRoutine = true;
            qAddPostRoutine([] {
                TPmxPdfPool &pool = TPmxPdfPool::Get();
                pool.DropTrial();
                pool.End();
            });
        }
    }

    // Ends the worker; the works it had fail so.
    void End(const TFailure &aFailure = WorkerEnded()) {
        Pid = 0;
        if (Socket >= 0) close(Socket);
        Socket = -1;
        Confirmed = false;
        const bool worker = Worker != nullptr;
        if (Worker) {
            if (aFailure.Faulty) NoteFaulty(aFailure.Why);
            // the end of its socket ends the worker, which ends and reaps its
            // processes first; one that does not, or failed itself, is killed
            // (its processes die with it, reaped by the system)
            const bool ended = !aFailure.Faulty && Worker->waitForFinished(kWorkerEndMs);
            if (!ended) Worker->kill();
            Worker->waitForFinished(-1);
#ifdef VSK_PDFWORKERS_SANITIZED
            // what its sanitizers found fails the program's run as its own would
            if (ended && Worker->exitStatus() == QProcess::NormalExit &&
                Worker->exitCode() == kWorkerSanitizerExit) {
                std::fputs("vsk_pdfworker: its sanitizers reported an error (above)\n", stderr);
                std::_Exit(kWorkerSanitizerExit);
            }
#endif
            Worker.reset();
        }
        Answers.clear();
        AnswersTaken = 0;
        for (int file : std::exchange(Files, {})) close(file);
        Requests.Clear();
        GivenUp.clear();
        PingedAt = AnsweredAt = 0;
        const std::map<quint32, TPmxPdfWork *> sent = std::move(Sent);
        Sent.clear();
        for (const auto &[id, work] : sent)
            if (work) Settle(*work, aFailure);
        // what waits for a worker that hung, or is broken, goes to no other one in the same wait
        if (aFailure.Hung)
            FailQueued(aFailure);
        else if (Broken())
            FailQueued({.Why = FaultyWhy});
        // one that hung is tried anew in the background, no wait for it, with
        // what it did not answer
        if (worker && aFailure.Hung && !Broken() && !Trial) {
            std::vector<TPmxPdfWork *> hung;
            for (const auto &[id, work] : sent) hung.push_back(work);
            QueueTrial(ProofOf(hung));
        }
    }

    // How the worker said a work ended: its reply, else its failure settled.
    void Answered(TPmxPdfWork &aWork, TPmxPdfWorkerEnd aEnd, qint32 aDetail, QByteArrayView aAnswer, int aFile) {
        if (aEnd == TPmxPdfWorkerEnd::Exited && aDetail == 0) {
            bool own = false;
            std::optional<TPmxPdfReply> reply = DecodePdfReply(aAnswer, aWork.fRequest, aFile, &own);
            const int error = errno;
            if (reply) {
                aWork.fState = TPmxPdfWork::State::Finished;
                aWork.fReply = std::move(reply);
                aWork.fFailure.clear();
                GoOn(aWork);
                return;
            }
            // this program had no room for the answer: the system's failure, never the bytes'
            if (own) {
                Settle(aWork, OwnRoomFailure(error));
                return;
            }
        }
        Settle(aWork, FailureOf(aWork.fRequest.Job, aWork.fLimits, aEnd, aDetail));
    }

    // A failed work: tried once more when its failure is not the bytes' own
    // and may be retried; else finished.
    void Settle(TPmxPdfWork &aWork, const TFailure &aFailure) {
        if (!aFailure.ByBytes && aFailure.Retry && !aWork.fRetried && !Broken()) {
            aWork.fRetried = true;
            aWork.fState = TPmxPdfWork::State::Queued;
            Queued.insert(Queued.begin(), &aWork);
            return;
        }
        aWork.Fail(aFailure.Why, aFailure.ByBytes, aFailure.TimedOut);
        aWork.fOutOfCpuTime = aFailure.CpuTime;
        if (aFailure.ByBytes) GoOn(aWork);
    }

    // A work whose job ended as its next step asks: that step queued before
    // the others, else it stays finished.
    void GoOn(TPmxPdfWork &aWork) {
        if (!aWork.fThen) return;
        std::optional<TPmxPdfStep> next = aWork.fThen(aWork);
        if (!next) return;
        aWork.fRequest = std::move(next->Request);
        aWork.fOwnLimits = next->Limits;
        aWork.fState = TPmxPdfWork::State::Queued;
        aWork.fReply.reset();
        aWork.fFailure.clear();
        aWork.fByBytes = aWork.fTimedOut = aWork.fOutOfCpuTime = aWork.fRetried = false;
        Queued.insert(Queued.begin(), &aWork);
    }

    // Fails what waits to be sent, never by the bytes.
    void FailQueued(const TFailure &aFailure) {
        const std::vector<TPmxPdfWork *> queued = std::move(Queued);
        Queued.clear();
        SharedBytes.clear();
        for (TPmxPdfWork *work : queued) work->Fail(aFailure.Why, false, aFailure.TimedOut);
    }

    // Fails what waits for a worker that could not be started; no second try,
    // the start was just tried.
    void CannotStart() {
        const QString missing = PdfWorkerMissing();
        const QString why =
            missing.isEmpty() ? WorkerText(QStringLiteral("kann nicht gestartet werden")) : missing;
        End();
        FailQueued({.Why = why});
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
        if (!Queued.empty() && !Trial) {
            // a worker that answered the small job is tried with a copy of the next job asked
            if (TrialAnswered) {
                if (std::unique_ptr<TPmxPdfWork> proof = ProofOf(Queued)) StartTrial(std::move(proof));
            }
            // the first work once a broken worker was not asked for a while has one tried
            else if (BrokenUntil > 0 && !Broken()) {
                QueueTrial(ProofOf(Queued));
            }
        }
        TakeInTrial();
        while (!Queued.empty() && int(Sent.size()) < std::max(1, Limits.Concurrent)) {
            // a broken worker, or one tried, is not asked
            if (const QString held = HeldWhy(); !held.isEmpty()) {
                FailQueued({.Why = held});
                return;
            }
            Start();
            if (!Running()) {
                CannotStart();
                return;
            }
            if (!Confirmed) {
                if (!Worker->waitForStarted(Limits.WallMilliseconds)) {
                    CannotStart();
                    return;
                }
                Confirmed = true;
            }
            TPmxPdfWork *work = Queued.front();
            Queued.erase(Queued.begin());
            if (SendWork(*work)) ++Jobs;
        }
    }

    // Sends the work to the worker running; False when it failed for want of memory for its bytes.
    bool SendWork(TPmxPdfWork &aWork) {
        const int bytes = BytesFileFor(aWork);
        if (bytes < 0) {
            aWork.Fail(QStringLiteral("für die Daten des PDF gab das System keinen Speicher"), false);
            return false;
        }
        aWork.fId = NextId++;
        // id 0 is the worker's answer to a ping
        if (NextId == 0) NextId = 1;
        aWork.fLimits = aWork.fOwnLimits.value_or(Limits);
        aWork.fState = TPmxPdfWork::State::Sent;
        aWork.fSentAt = Now();
        Sent[aWork.fId] = &aWork;
        MostAtWork = std::max(MostAtWork, int(Sent.size()));
        const QByteArray request = EncodePdfRequest(aWork.fRequest);
        Send(Be32(quint32(TPmxPdfFrame::Job)) + Be32(aWork.fId) + Be32(quint32(aWork.fLimits.MemoryMb)) +
                 Be32(quint32(aWork.fLimits.CpuSeconds)) + Be32(quint32(aWork.fLimits.WallMilliseconds)) +
                 Be32(quint32(aWork.fKey >> 32)) + Be32(quint32(aWork.fKey)) + Be32(quint32(request.size())) + request,
             bytes);
        return true;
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
                const bool garbage = n < 0 && errno == EMSGSIZE;
                if (TakeFrames()) End(garbage ? WorkerGarbage() : WorkerEnded());
                return;
            }
            break;
        }
        if (!TakeFrames()) return;
        // files come with frames of works sent only
        if (Files.size() > qsizetype(Sent.size())) {
            End(WorkerGarbage());
            return;
        }
        WatchTime();
    }

    // A work whose wall clock ran out without the worker's word of it (the
    // worker kills its job then and says so): the worker is asked whether it
    // answers at all. Answering, it is only slow (a busy machine): the work
    // fails as out of time, its answer dropped when it comes, and the worker
    // counts as hung only where that answer does not come within another
    // limit. Not answering within a little more (or the pool's own job that
    // tries it out of time), it is hung.
    void WatchTime() {
        const qint64 now = Now();
        for (auto &[id, work] : Sent) {
            if (!work) continue;
            const qint64 due = work->fSentAt + work->fLimits.WallMilliseconds;
            if (now <= due) continue;
            if (PingedAt < due) {
                PingedAt = now;
                Send(Be32(quint32(TPmxPdfFrame::Ping)) + QByteArray(kPdfJobFrameHeader - 4, '\0'));
                if (!Running()) return;
            }
            // (its grace counted from the ask, so that a pass that comes late asks and waits)
            if (now <= std::max(due, PingedAt) + kWorkerGraceMs) continue;
            if (AnsweredAt < due || work == Trial.get()) {
                End(WorkerHung());
                return;
            }
            GivenUp[id] = now + work->fLimits.WallMilliseconds + kWorkerGraceMs;
            TPmxPdfWork &late = *std::exchange(work, nullptr);
            Settle(late, OutOfTime(late.fRequest.Job, late.fLimits));
        }
        for (const auto &[id, latest] : GivenUp)
            if (now > latest) {
                End(WorkerHung());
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
            // the worker answers that it answers
            if (id == 0 && end == TPmxPdfWorkerEnd::Exited && detail == 0 && flags == 0 && length == 0) {
                AnsweredAt = Now();
                AnswersTaken += kPdfEndFrameHeader;
                continue;
            }
            const auto sent = Sent.find(id);
            // a frame of no job sent, of no end the worker has, longer than any
            // answer or with pixels it cannot have: no worker of ours
            if (sent == Sent.end() || quint32(end) > quint32(TPmxPdfWorkerEnd::NoProcess) ||
                length > (sent->second ? MaxPdfReplySize(sent->second->fRequest) : MaxPdfReplySize()) ||
                (flags & ~kPdfFrameFile) != 0 || ((flags & kPdfFrameFile) && Files.isEmpty())) {
                End(WorkerGarbage());
                return false;
            }
            if (Answers.size() - AnswersTaken < kPdfEndFrameHeader + qint64(length)) break;
            const int file = (flags & kPdfFrameFile) ? Files.takeFirst() : -1;
            TPmxPdfWork *work = sent->second;
            Sent.erase(sent);
            GivenUp.erase(id);
            // a worker that answers real work is sound again; the small job
            // proves only that it answers that
            if (work && work->fKey == kPdfTrialKey)
                TrialAnswered = true;
            else if (FaultyInRow > 0)
                ForgetBroken();
            if (work) Answered(*work, end, detail, QByteArrayView(frame + kPdfEndFrameHeader, length), file);
            if (file >= 0) close(file);
            AnswersTaken += kPdfEndFrameHeader + length;
        }
        if (AnswersTaken == Answers.size()) {
            Answers.clear();
            AnswersTaken = 0;
        }
        return true;
    }

    void Pump(TPmxPdfWork &aTarget) {
        bool waited = false;
        while (!aTarget.Finished()) {
            SendQueued();
            if (aTarget.Finished()) break;
            if (!std::exchange(waited, true)) ++Waits;
            Receive(20);
        }
    }

    // Whether a work that takes its bytes from its request waits with that key.
    bool BytesWaitFor(quint64 aKey) const {
        return std::any_of(Queued.begin(), Queued.end(), [aKey](const TPmxPdfWork *aWork) {
            return aWork->fKey == aKey && !aWork->fBytesFile.Valid();
        });
    }

    // A descriptor of a sealed memory file of the work's bytes (its own file,
    // else its request's bytes): the works of one key that wait together,
    // such as the pages of one PDF drawn for an output, share one file
    // rather than copy the bytes each; -1 when the system gives none.
    int BytesFileFor(const TPmxPdfWork &aWork) {
        if (aWork.fBytesFile.Valid()) return fcntl(aWork.fBytesFile.Get(), F_DUPFD_CLOEXEC, 0);
        const QByteArray &bytes = aWork.fRequest.Bytes;
        auto shared = SharedBytes.find(aWork.fKey);
        if (shared != SharedBytes.end() && shared->second.Bytes.constData() != bytes.constData() &&
            shared->second.Bytes != bytes) {
            SharedBytes.erase(shared);
            shared = SharedBytes.end();
        }
        if (shared == SharedBytes.end()) {
            if (!BytesWaitFor(aWork.fKey)) return PdfBytesFile(bytes);
            TPdfFile file(PdfBytesFile(bytes));
            if (!file.Valid()) return -1;
            shared = SharedBytes.insert_or_assign(aWork.fKey, TSharedBytes{bytes, std::move(file)}).first;
        }
        const int file = fcntl(shared->second.File.Get(), F_DUPFD_CLOEXEC, 0);
        if (!BytesWaitFor(aWork.fKey)) SharedBytes.erase(shared);
        return file;
    }

    // The shared bytes no waiting work takes any more.
    void DropSharedBytes() {
        std::erase_if(SharedBytes, [this](const auto &aShared) { return !BytesWaitFor(aShared.first); });
    }

    void Forget(TPmxPdfWork *aWork) {
        std::erase(Queued, aWork);
        DropSharedBytes();
        // the worker's answer to it, if any comes, is dropped
        for (auto &[id, work] : Sent)
            if (work == aWork) work = nullptr;
    }
};

namespace {
// The worker holds nothing of a PDF between jobs: it stays.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.Limits = StartLimits();
    if (!pool.Program.isEmpty()) SetPdfWorkerProgram(QString());
    pool.DropTrial();
    pool.ForgetBroken();
});
} // namespace

// ------------------------------------------------------------ TPmxPdfWork

TPmxPdfWork::TPmxPdfWork(TPmxPdfRequest aRequest, quint64 aKey, TPdfFile aBytesFile,
                         std::optional<TPmxPdfLimits> aLimits, TPmxPdfThen aThen)
    : fRequest(std::move(aRequest)), fKey(aKey), fBytesFile(std::move(aBytesFile)), fOwnLimits(aLimits),
      fThen(std::move(aThen)) {}

TPmxPdfWork::~TPmxPdfWork() { TPmxPdfPool::Get().Forget(this); }

void TPmxPdfWork::Fail(const QString &aWhy, bool aByBytes, bool aTimedOut) {
    fState = State::Finished;
    fReply.reset();
    fFailure = aWhy;
    fByBytes = aByBytes;
    fTimedOut = aTimedOut;
}

// ------------------------------------------------------------ the pool

std::unique_ptr<TPmxPdfWork> StartPdfWork(TPmxPdfRequest aRequest, quint64 aKey, TPdfFile aBytesFile,
                                          std::optional<TPmxPdfLimits> aLimits, TPmxPdfThen aThen) {
    auto work =
        std::make_unique<TPmxPdfWork>(std::move(aRequest), aKey, std::move(aBytesFile), aLimits, std::move(aThen));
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
    if (QString built = StartOfTests().Program; !built.isEmpty()) return built;
    const QString folder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return folder + u'/' + WorkerName();
}

QString PdfWorkerMissingMessage() {
    const QString missing = PdfWorkerMissing();
    if (missing.isEmpty()) return missing;
    return QStringLiteral("PDF-Bilder können nicht angezeigt, gedruckt oder als PDF ausgegeben werden: ") + missing +
           QStringLiteral(".\r\nBitte installieren Sie das Programm vollständig.");
}

QString PdfWorkerMissing() {
    const QFileInfo program(PdfWorkerProgram());
    if (!program.exists())
        return WorkerText(QStringLiteral("fehlt (erwartet als %1)").arg(program.absoluteFilePath()));
    if (!program.isFile() || !program.isExecutable())
        return WorkerText(QStringLiteral("kann nicht ausgeführt werden (%1)").arg(program.absoluteFilePath()));
    return QString();
}

void SetPdfWorkerProgram(const QString &aPath) {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.Program = aPath;
    pool.DropTrial();
    pool.End();
    // another program: what the last one did says nothing of it
    pool.ForgetBroken();
}

QString PdfWorkerBroken() { return TPmxPdfPool::Get().HeldWhy(); }

int PdfWorkerRecoveries() { return TPmxPdfPool::Get().Recoveries; }

bool PdfWorkerOnTrial() { return TPmxPdfPool::Get().Trying(); }

TPmxPdfWorkerBack::TPmxPdfWorkerBack(std::function<void()> aBack) : fBack(std::move(aBack)) {
    WorkerBacks().push_back(this);
}

TPmxPdfWorkerBack::~TPmxPdfWorkerBack() { std::erase(WorkerBacks(), this); }

qint64 PdfClockMs() { return Now(); }

void AdvancePdfClock(qint64 aMs) { gClockAdvancedMs += std::max<qint64>(aMs, 0); }

void HoldPdfBytes(quint64 aKey) { ++TPmxPdfPool::Get().Holders[aKey]; }

void ReleasePdfBytes(quint64 aKey) {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    const auto holders = pool.Holders.find(aKey);
    if (holders == pool.Holders.end() || --holders->second > 0) return;
    pool.Holders.erase(holders);
    pool.Drop(aKey);
}

void StartPdfWorker() { TPmxPdfPool::Get().Start(); }

void EndPdfWorker() {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    pool.DropTrial();
    pool.End();
}

qint64 PdfWorkerProcessId() { return TPmxPdfPool::Get().Pid; }

int PdfWorkerJobCount() { return TPmxPdfPool::Get().Jobs; }

int PdfWorkerStartCount() { return TPmxPdfPool::Get().Starts; }

int PdfWorkerWaitCount() { return TPmxPdfPool::Get().Waits; }

int TakePdfWorkerMostAtWork() {
    TPmxPdfPool &pool = TPmxPdfPool::Get();
    return std::exchange(pool.MostAtWork, int(pool.Sent.size()));
}


