#pragma once
// PDF work done in worker processes (the program vsk_pdfworker, see
// pdfrender/protocol.h), one job a process, bounded by limits the system
// enforces: the worker sets an address-space and a CPU-time limit on itself
// before it reads the PDF, and the program kills it at a wall-clock deadline
// and when its resident memory passes the memory limit (under the sanitizers,
// which need terabytes of address space, this is what bounds its memory). A
// worker that exceeds a limit, crashes, is killed or answers anything but a
// whole, well-formed answer gives no reply but a German reason.
//
// Works are started and waited for on one thread (the program's main thread):
// waiting for one pumps every running one, at most Concurrent at a time, the
// rest queued. One worker is kept started ahead (it has loaded its libraries
// and waits for its request), so that a render does not wait for a start. No
// process outlives its work: a work's destruction kills and reaps it, and
// every worker dies with the program (the kernel's parent-death signal).

#include "pdfrender/protocol.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct TPmxPdfLimits {
    // Address space (resident memory under the sanitizers) of one worker.
    int MemoryMb = 1024;
    // CPU time of one worker.
    int CpuSeconds = 4;
    // From handing a worker its request to its answer.
    int WallMilliseconds = 5000;
    // Workers at work at the same time.
    int Concurrent = 3;
};

// What sound price-list PDFs need, with room to spare (README, "Pictures").
constexpr TPmxPdfLimits kPmxPdfLimits{};

class QProcess;

class TPmxPdfWork {
public:
    explicit TPmxPdfWork(TPmxPdfRequest aRequest);
    ~TPmxPdfWork();
    TPmxPdfWork(const TPmxPdfWork &) = delete;
    TPmxPdfWork &operator=(const TPmxPdfWork &) = delete;

    const TPmxPdfRequest &Request() const { return fRequest; }
    bool Finished() const { return fState == State::Finished; }
    // Once finished: the worker's answer, or nothing and why (Failure).
    const std::optional<TPmxPdfReply> &Reply() const { return fReply; }
    const QString &Failure() const { return fFailure; }

private:
    friend struct TPmxPdfPool;
    enum class State { Queued, Running, Finished };
    enum class Killed { No, Memory, Time, Garbage };

    bool Launch();
    void Poll(int aMilliseconds);
    void Kill(Killed aWhy);
    void Finish();

    TPmxPdfRequest fRequest;
    State fState = State::Queued;
    std::unique_ptr<QProcess> fProcess;
    qint64 fStartedAt = 0;
    qint64 fLimitMb = 0;
    QByteArray fOutput;
    QByteArray fErrorTail;
    Killed fKilled = Killed::No;
    std::optional<TPmxPdfReply> fReply;
    QString fFailure;
};

// Starts the work (or queues it behind the others).
std::unique_ptr<TPmxPdfWork> StartPdfWork(TPmxPdfRequest aRequest);
// Returns once the work has finished; the others go on meanwhile.
void WaitForPdfWork(TPmxPdfWork &aWork);
// Starts the work and waits for it.
std::unique_ptr<TPmxPdfWork> RunPdfWork(TPmxPdfRequest aRequest);

TPmxPdfLimits PdfWorkerLimits();
// New limits for the works started from now on (tests lower them).
void SetPdfWorkerLimits(const TPmxPdfLimits &aLimits);
// The worker program: the one set, else $VSK_PDFWORKER, else vsk_pdfworker
// beside the program, else the one the build made.
QString PdfWorkerProgram();
// Empty: found as above.
void SetPdfWorkerProgram(const QString &aPath);
// Keeps a worker started ahead from now on (the first PDF opened asks for it).
void KeepPdfWorkerReady();
// Ends the worker started ahead; the works' own processes end with them.
void EndPdfWorkerReady();
// Worker processes alive, the one started ahead included.
int PdfWorkerProcessCount();
// Processes started so far (for measuring).
int PdfWorkerStartCount();
