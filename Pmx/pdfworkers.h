#pragma once
// PDF work done by the PDF worker (the program vsk_pdfworker, see
// pdfrender/workermain.cpp and pdfrender/protocol.h): each job in a process
// forked by the worker, bounded by limits the system enforces. The job's
// process sets an address-space limit on itself before it reads a PDF and a
// CPU-time limit before each job; the worker kills it at a wall-clock deadline and when its
// resident memory passes the memory limit (under the sanitizers, which need
// terabytes of address space, this is what bounds its memory). A job that
// exceeds a limit, crashes, is killed or answers anything but a whole,
// well-formed answer gives no reply but a German reason.
//
// Works are started and waited for on one thread (the program's main thread):
// waiting for one takes in the answers of all, at most Concurrent at work at a
// time, the rest queued. The program starts the worker as it starts, without
// waiting for it (StartPdfWorker), so that opening a document does not wait
// for its start; tests and fuzz targets start it with their first work. It
// runs until the program ends and dies with the program however that ends
// (the kernel's parent-death signal), and its jobs die with it. A worker that
// does not answer in time is killed. A job at work on bytes no document holds
// any more ends with its process (HoldPdfBytes). They talk over a local
// socket; a document's bytes go and a render's pixels come as sealed memory
// files (the pixels mapped read-only), not through it (pdfrender/protocol.h).

#include "pdfrender/protocol.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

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

// What sound price-list PDFs need, with room to spare (README, "Pictures").
constexpr TPmxPdfLimits kPmxPdfLimits{};

class TPmxPdfWork {
public:
    TPmxPdfWork(TPmxPdfRequest aRequest, quint64 aKey);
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
    enum class State { Queued, Sent, Finished };
    void Finish(TPmxPdfWorkerEnd aEnd, qint32 aDetail, QByteArrayView aAnswer, int aPixels);
    void Fail(const QString &aWhy);

    TPmxPdfRequest fRequest;
    quint64 fKey;
    State fState = State::Queued;
    quint32 fId = 0;
    qint64 fSentAt = 0;
    TPmxPdfLimits fLimits;
    std::optional<TPmxPdfReply> fReply;
    QString fFailure;
};

// Starts the work (or queues it behind the others). Works of the same key
// (of the same bytes) run in the same process, one after the other, which
// keeps the document open; works of different keys never share one. A work
// destroyed before it finished is given up: its answer is dropped.
std::unique_ptr<TPmxPdfWork> StartPdfWork(TPmxPdfRequest aRequest, quint64 aKey);
// Returns once the work has finished; the others go on meanwhile.
void WaitForPdfWork(TPmxPdfWork &aWork);
// Starts the work and waits for it.
std::unique_ptr<TPmxPdfWork> RunPdfWork(TPmxPdfRequest aRequest, quint64 aKey);

TPmxPdfLimits PdfWorkerLimits();
// New limits for the works started from now on (tests lower them).
void SetPdfWorkerLimits(const TPmxPdfLimits &aLimits);
// The worker program: the one set, else $VSK_PDFWORKER, else vsk_pdfworker
// beside the program, else the one the build made.
QString PdfWorkerProgram();
// Empty: found as above.
void SetPdfWorkerProgram(const QString &aPath);
// A document holds the bytes of the key, and holds them no more: when none
// does, a job still at work on them ends with its process.
void HoldPdfBytes(quint64 aKey);
void ReleasePdfBytes(quint64 aKey);
// Starts the worker when it is not running, without waiting for it.
void StartPdfWorker();
// Ends the worker and its processes; works not finished fail.
void EndPdfWorker();
// Whether the worker runs, and its process id.
qint64 PdfWorkerProcessId();
// Jobs handed to the worker so far, and the worker's starts (for measuring).
int PdfWorkerJobCount();
int PdfWorkerStartCount();
// The most jobs at work at the same time since the last call (for measuring).
int TakePdfWorkerMostAtWork();
