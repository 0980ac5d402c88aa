#pragma once
// PDF work done by the PDF worker (the program vsk_pdfworker, see
// pdfrender/workermain.cpp and pdfprotocol/protocol.h): each job in a process
// forked by the worker, bounded by limits the system enforces. The job's
// process sets an address-space limit on itself before it reads a PDF and a
// CPU-time limit before each job; the worker kills it at a wall-clock deadline and when its
// resident memory passes the memory limit (under the sanitizers, which need
// terabytes of address space, this is what bounds its memory). A job that
// exceeds a limit, crashes, is killed or answers anything but a whole,
// well-formed answer gives no reply but a German reason.
//
// A failure is the bytes' own (they exceed a limit, crash a process of their
// own, are no PDF) or not: the worker missing, ended, hung or answering
// garbage, the job's process killed from outside (as the system's
// out-of-memory killer does), no process to be had, no room for what the job
// made, the wall clock run out on a busy machine (where the worker's word of
// it is late, the worker is asked whether it answers at all: one that does is
// only slow, and the job is out of time; one that does not is hung). A
// failure that is not the bytes' is tried once more at once,
// on a worker started anew where it was the worker's (not when the worker hung
// or the wall clock ran out: no wait exceeds the limits twice; the next draw
// asks again, once a worker started in place of one that hung has answered a
// small job of the pool's own and then real work in the background,
// PdfWorkerBroken), and is never to be kept against the bytes
// (TPmxPdfWork::FailedByBytes).
//
// Works are started and waited for on one thread (the program's main thread):
// waiting for one takes in the answers of all, at most Concurrent at work at a
// time, the rest queued. The program starts the worker as it starts, without
// waiting for it (StartPdfWorker), so that opening a document does not wait
// for its start; tests start it with their first work, fuzz targets before
// their first input (tests/fuzz/fuzzpdf.h). It runs until the program ends
// and dies with the program however that ends (the kernel's parent-death
// signal), and its jobs die with it. A worker that
// does not answer within a job's wall-clock limit (and a little more) is
// killed, and every work waiting for it fails with it. A job at work on bytes
// no document holds any more ends with its process, and the processes that
// have them open close them (HoldPdfBytes).
// They talk over a local socket; a document's bytes go and what a job made
// (pixels, a PDF) comes as sealed memory files (the pixels mapped read-only),
// not through it (pdfprotocol/protocol.h).

#include "pdfprotocol/protocol.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct TPmxPdfLimits {
    // Address space (resident memory under the sanitizers) of one job.
    int MemoryMb = 1024;
    // CPU time of one job.
    int CpuSeconds = 4;
    // From the job's start to its answer.
    int WallMilliseconds = 5000;
    // Jobs at work at the same time.
    int Concurrent = 3;
};

// What sound price-list PDFs need, with room to spare (the README's table of limits).
constexpr TPmxPdfLimits kPmxPdfLimits{};

// How long the program does not ask the worker again for what it could not do
// in time: a render of a page at a size whose wall clock ran out, and any job
// while the worker is taken as broken (PdfWorkerBroken).
constexpr int kPmxPdfAskAgainMs = 30'000;

// The clock of every wait and time-out of the PDF work, in milliseconds: the
// pool's limits, the kPmxPdfAskAgainMs of a broken worker and those of
// Pmx/pdfpage.h. Monotonic: setting the system's clock changes none of them.
qint64 PdfClockMs();
// Moves that clock on (tests: what follows once a time-out is over, without
// waiting for it). Works at work count the time as spent.
void AdvancePdfClock(qint64 aMs);

// The next step of a work once its job ended: the job, of the same bytes,
// and its limits.
struct TPmxPdfStep {
    TPmxPdfRequest Request;
    TPmxPdfLimits Limits;
};
class TPmxPdfWork;
// What a work asks next once its job was answered or failed by the bytes'
// own fault (TPmxPdfWork::FailedByBytes), given the work as that job left it;
// nothing: it finishes so.
using TPmxPdfThen = std::function<std::optional<TPmxPdfStep>(const TPmxPdfWork &)>;

class TPmxPdfWork {
public:
    // aBytesFile, when given, holds the request's bytes (a memory file
    // sealed against change; a composition's is the program's output,
    // unchanged while the work runs): the request's Bytes are not used. aLimits,
    // when given, are its own (the program's output, which grows with it),
    // instead of those of the worker when it is sent. aThen, when given, is
    // asked each time a job of the work was answered or failed by the
    // bytes' own fault: the step it gives is sent at once, before the works
    // queued, and the work finishes with how that ended.
    TPmxPdfWork(TPmxPdfRequest aRequest, quint64 aKey, TPdfFile aBytesFile = TPdfFile(),
                std::optional<TPmxPdfLimits> aLimits = std::nullopt, TPmxPdfThen aThen = nullptr);
    ~TPmxPdfWork();
    TPmxPdfWork(const TPmxPdfWork &) = delete;
    TPmxPdfWork &operator=(const TPmxPdfWork &) = delete;

    bool Finished() const { return fState == State::Finished; }
    // The job asked last, and the limits it was sent with (those of the
    // worker until it is sent).
    const TPmxPdfRequest &Request() const { return fRequest; }
    const TPmxPdfLimits &Limits() const { return fLimits; }
    // Once finished: the worker's answer, or nothing and why (Failure).
    const std::optional<TPmxPdfReply> &Reply() const { return fReply; }
    std::optional<TPmxPdfReply> &Reply() { return fReply; }
    const QString &Failure() const { return fFailure; }
    // Whether the failure was the bytes' own, a verdict to keep for them; else
    // it was the worker's or the system's (tried twice, or the worker hung).
    bool FailedByBytes() const { return fByBytes; }
    // Whether its own wall clock ran out: the machine was busy, or the job
    // needs about as long (the worker, asked as the time ran out, answered).
    // A worker that did not answer is not the job's measure: the pool tries
    // a worker anew before it sends jobs again.
    bool TimedOut() const { return fTimedOut; }
    // Whether its process ran out of its CPU time (a failure of the bytes,
    // FailedByBytes): time alone, which a job near the limit may pass at
    // another run.
    bool OutOfCpuTime() const { return fOutOfCpuTime; }

private:
    friend struct TPmxPdfPool;
    enum class State { Queued, Sent, Finished };
    void Fail(const QString &aWhy, bool aByBytes, bool aTimedOut = false);

    TPmxPdfRequest fRequest;
    quint64 fKey;
    TPdfFile fBytesFile;
    State fState = State::Queued;
    quint32 fId = 0;
    qint64 fSentAt = 0;
    std::optional<TPmxPdfLimits> fOwnLimits;
    TPmxPdfLimits fLimits;
    TPmxPdfThen fThen;
    std::optional<TPmxPdfReply> fReply;
    QString fFailure;
    bool fByBytes = false;
    bool fTimedOut = false;
    bool fOutOfCpuTime = false;
    // a failure not the bytes' was tried once more
    bool fRetried = false;
};

// Starts the work (or queues it behind the others). Works of the same key
// (of the same bytes) run in the same process, one after the other, which
// keeps the document open; works of different keys never share one. A work
// destroyed before it finished is given up: its answer is dropped.
std::unique_ptr<TPmxPdfWork> StartPdfWork(TPmxPdfRequest aRequest, quint64 aKey, TPdfFile aBytesFile = TPdfFile(),
                                          std::optional<TPmxPdfLimits> aLimits = std::nullopt,
                                          TPmxPdfThen aThen = nullptr);
// Returns once the work has finished; the others go on meanwhile.
void WaitForPdfWork(TPmxPdfWork &aWork);
// Starts the work and waits for it.
std::unique_ptr<TPmxPdfWork> RunPdfWork(TPmxPdfRequest aRequest, quint64 aKey);

// What a program that tests the pool (a test, benchmark or fuzz program)
// starts it with: the worker its build made, and the wall clock of the works
// (0: kPmxPdfLimits' own). Such a program defines PdfWorkerStartOfTests
// (tests/support/pdfworkerbuilt.cpp); the program the user starts does not,
// and the same code takes the worker beside it and kPmxPdfLimits.
struct TPmxPdfWorkerStart {
    QString Program;
    int WallMilliseconds = 0;
};
[[gnu::weak]] TPmxPdfWorkerStart PdfWorkerStartOfTests();

// The limits of the works started from now on: kPmxPdfLimits until set (with
// the wall clock of PdfWorkerStartOfTests where a test program gives one, and
// returns to these with ResetProgramState).
TPmxPdfLimits PdfWorkerLimits();
// New limits for the works started from now on (tests lower them).
void SetPdfWorkerLimits(const TPmxPdfLimits &aLimits);
// The worker program: the one set, else the one PdfWorkerStartOfTests gives
// in a test program, else vsk_pdfworker beside the program.
QString PdfWorkerProgram();
// Empty: found as above.
void SetPdfWorkerProgram(const QString &aPath);
// Why PDF pictures cannot be drawn, printed or written as PDF in this run
// (German, a sentence): the worker program is missing beside the program or
// cannot be run; empty when it is there.
QString PdfWorkerMissing();
// The message the program shows once as it starts when the worker is missing
// (PdfWorkerMissing in a sentence for the user); empty when it is there.
QString PdfWorkerMissingMessage();
// Why every work fails at once now, without a worker (German, as a failure
// names the worker), empty when none does; never the bytes' failure. So it is
// while a worker is tried in the background: one started in place of a worker
// that did not answer, and one started once the worker was taken as broken
// for kPmxPdfAskAgainMs, each asked a small job of the pool's own and then
// real work (a copy of a job that was asked of the worker, or, where there
// is none, of the next asked once the small job was answered, which fails at
// once as well; never of a composition, whose output the program writes into
// once answered), sent and taken in from the event loop or as
// the next work starts, until it answers the real work (PdfWorkerRecoveries,
// TPmxPdfWorkerBack) or fails so too: a worker that answers the small job
// and hangs at real work is not sound. The worker is
// taken as broken when a worker started in place of one that did not answer
// or answered garbage fails again, none answering well in between: then every
// work fails at once for kPmxPdfAskAgainMs, and the first work after that has
// a worker tried as above, taken as broken again for as long when it fails.
// The user is told once (TPmxPictureLoadReport::AddNotice) until a worker
// answers well. No draw, check or output waits for a worker that is tried.
QString PdfWorkerBroken();
// How often a worker tried in the background answered well (PdfWorkerBroken):
// what failed at once meanwhile may be asked for again at once.
int PdfWorkerRecoveries();
// Whether a job of the pool's own tries a worker in the background now (for measuring).
bool PdfWorkerOnTrial();

// While it lives, aBack is called from the event loop each time a worker
// tried in the background answered well: PDF pictures can be drawn again
// (the views draw them anew; no document changed).
class TPmxPdfWorkerBack {
public:
    explicit TPmxPdfWorkerBack(std::function<void()> aBack);
    ~TPmxPdfWorkerBack();
    TPmxPdfWorkerBack(const TPmxPdfWorkerBack &) = delete;
    TPmxPdfWorkerBack &operator=(const TPmxPdfWorkerBack &) = delete;

private:
    friend struct TPmxPdfPool;
    std::function<void()> fBack;
};

// A document holds the bytes of the key, and holds them no more: when none
// does, a job still at work on them ends with its process.
void HoldPdfBytes(quint64 aKey);
void ReleasePdfBytes(quint64 aKey);
// Starts the worker when it is not running, without waiting for it.
void StartPdfWorker();
// Ends the worker and its processes; works not finished fail.
void EndPdfWorker();
// Whether the worker runs, and its process id; 0 when none runs. From any thread.
qint64 PdfWorkerProcessId();
// Jobs of works handed to the worker so far (for measuring; the pool's own
// jobs that try a worker, its small job and the copies of real work, are not
// counted).
int PdfWorkerJobCount();
// Workers started so far (for measuring).
int PdfWorkerStartCount();
// Waits for the worker's answers entered so far (for measuring): a work that
// fails at once, or was answered before, enters none.
int PdfWorkerWaitCount();
// The most jobs at work at the same time since the last call (for measuring).
int TakePdfWorkerMostAtWork();
