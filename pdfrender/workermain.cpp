// vsk_pdfworker: does the program's work on PDFs (see pdfrender/protocol.h
// and Pmx/pdfworkers.h) in processes of its own. It starts once, sets up
// Poppler and the fonts, and then serves: the jobs on one document's bytes go
// to a process of that document, forked from this one (a fork of a process
// that has loaded everything costs a millisecond, where starting one costs
// tens of them), which keeps the document open for its next job. The document
// process sets the memory limit on itself before it reads anything (an
// address-space limit; not under AddressSanitizer, whose shadow memory needs
// terabytes of address space) and a CPU-time limit before each job. This
// process never looks into a PDF: it watches each job's wall-clock time and
// its process's resident memory, kills a process that passes them or writes
// more than an answer holds, reaps it, and tells the program how each job
// ended. A process that exceeded a limit is gone with its document; the jobs
// of no other document ever ran in it. Up to kKeptProcesses processes without
// a job are kept, the one used longest ago ended first.
//
// Frames on standard input: job id, memory limit (MB), CPU-time limit (s),
// wall-clock limit (ms), the document's key (two words), request length (all
// 32-bit, big-endian), the request. Frames on standard output: job id, end,
// detail, answer length, the answer (TPmxPdfWorkerEnd, pdfrender/protocol.h).
// The end of standard input ends every process and the worker.

#include "pdfrender/pdfcheck.h"
#include "pdfrender/pdfdraw.h"
#include "pdfrender/protocol.h"

#include <QGuiApplication>
#include <QtEndian>

#include <poppler-qt6.h>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VSK_PDFWORKER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VSK_PDFWORKER_ASAN 1
#endif

namespace {

// What is kept of a job's error output: enough to find the words of Poppler
// and the sanitizers for memory that ran out.
constexpr qsizetype kErrorTail = 8192;

// Document processes kept without a job, for the next job on their bytes.
constexpr int kKeptProcesses = 32;
// A job's frame: job, memory limit, CPU-time limit, wall-clock limit, the
// document's key (two words) and the request's length.
constexpr qsizetype kJobHeader = 28;

// A raster check fits the page into this many pixels each way.
constexpr int kProbePixels = 200;
// The vector check draws at the resolution of a printer.
constexpr int kVectorDpi = 600;

void OutOfCpuTime(int) { _exit(kPdfWorkerExitCpuTime); }
void OutOfMemory() { _exit(kPdfWorkerExitMemory); }

} // namespace

#ifndef VSK_PDFWORKER_ASAN
// An allocation the address-space limit refuses ends the job: Poppler and the
// decoders it uses go on without what they could not allocate and draw less,
// which would let a PDF that needs more than the limit pass as one within it
// (and printing then draws it in the program, without a limit). Under
// AddressSanitizer its allocator ends the job instead (the program starts the
// worker so).
extern "C" {
void *__libc_malloc(size_t aSize);
void *__libc_calloc(size_t aCount, size_t aSize);
void *__libc_realloc(void *aPointer, size_t aSize);

void *malloc(size_t aSize) {
    void *allocated = __libc_malloc(aSize);
    if (!allocated && aSize) OutOfMemory();
    return allocated;
}

void *calloc(size_t aCount, size_t aSize) {
    void *allocated = __libc_calloc(aCount, aSize);
    if (!allocated && aCount && aSize) OutOfMemory();
    return allocated;
}

void *realloc(void *aPointer, size_t aSize) {
    void *allocated = __libc_realloc(aPointer, aSize);
    if (!allocated && aSize) OutOfMemory();
    return allocated;
}

void *__libc_memalign(size_t aAlignment, size_t aSize);

void *memalign(size_t aAlignment, size_t aSize) {
    void *allocated = __libc_memalign(aAlignment, aSize);
    if (!allocated && aSize) OutOfMemory();
    return allocated;
}

void *aligned_alloc(size_t aAlignment, size_t aSize) { return memalign(aAlignment, aSize); }

int posix_memalign(void **aPointer, size_t aAlignment, size_t aSize) {
    if (aAlignment % sizeof(void *) != 0 || (aAlignment & (aAlignment - 1)) != 0) return EINVAL;
    *aPointer = memalign(aAlignment, aSize);
    return 0;
}
}
#endif

namespace {

// Set in a document process before it reads a request.
void SetMemoryLimit(quint32 aMemoryMb) {
#ifndef VSK_PDFWORKER_ASAN
    if (aMemoryMb > 0) {
        const rlimit memory{rlim_t(aMemoryMb) << 20, rlim_t(aMemoryMb) << 20};
        setrlimit(RLIMIT_AS, &memory);
    }
#else
    (void)aMemoryMb;
#endif
    std::set_new_handler(&OutOfMemory);
    std::signal(SIGXCPU, &OutOfCpuTime);
}

// Before each job: its CPU time from now on. The soft limit ends the process
// with its own exit code (the worker's wall-clock limit stands behind it).
void SetCpuLimit(quint32 aCpuSeconds) {
    if (aCpuSeconds == 0) return;
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    const rlim_t spent = rlim_t(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + 1;
    rlimit cpu{};
    getrlimit(RLIMIT_CPU, &cpu);
    cpu.rlim_cur = std::min<rlim_t>(spent + aCpuSeconds, cpu.rlim_max);
    setrlimit(RLIMIT_CPU, &cpu);
}

bool WriteAll(int aFd, const QByteArray &aBytes) {
    qsizetype written = 0;
    while (written < aBytes.size()) {
        const ssize_t n = write(aFd, aBytes.constData() + written, size_t(aBytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += n;
    }
    return true;
}

// The pixel size that fits the page into kProbePixels each way.
QSize ProbeSize(QSizeF aPt) {
    const double scale = kProbePixels / std::max(aPt.width(), aPt.height());
    return QSize(std::max(1, int(aPt.width() * scale)), std::max(1, int(aPt.height() * scale)));
}

// The document the last job opened, kept for the next job on the same bytes.
struct TOpened {
    QByteArray Bytes;
    std::unique_ptr<Poppler::Document> Document;
};

TPmxPdfReply Run(const TPmxPdfRequest &aRequest, TOpened &aOpened) {
    TPmxPdfReply reply;
    reply.Job = aRequest.Job;
    // the painter backend draws text through Qt's fonts, which need the application
    if (aRequest.Job == TPmxPdfJob::VectorCheck && !QGuiApplication::instance()) {
        static int guiArgc = 3;
        static char name[] = "vsk_pdfworker", platform[] = "-platform", offscreen[] = "offscreen";
        static char *guiArgv[] = {name, platform, offscreen, nullptr};
        new QGuiApplication(guiArgc, guiArgv); // lives as long as the process
    }
    if (aOpened.Bytes != aRequest.Bytes || !aOpened.Document) {
        aOpened.Document.reset();
        aOpened.Document = OpenPdfForDrawing(aRequest.Bytes);
        aOpened.Bytes = aRequest.Bytes;
    }
    Poppler::Document *document = aOpened.Document.get();
    if (!document) {
        reply.Answer = TPmxPdfAnswer::NotPdf;
        return reply;
    }
    if (document->isLocked()) {
        reply.Answer = TPmxPdfAnswer::Locked;
        return reply;
    }
    switch (aRequest.Job) {
    case TPmxPdfJob::Check: {
        reply.Refusal = PdfDrawRefusal(aRequest.Bytes, aRequest.MaxImagePixels);
        if (!reply.Refusal.isEmpty()) {
            reply.Answer = TPmxPdfAnswer::Refused;
            return reply;
        }
        const int count = document->numPages();
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<Poppler::Page> page = document->page(i);
            reply.PageSizes.append(page ? page->pageSizeF() : QSizeF());
        }
        for (int i = 0; i < count; ++i) {
            const QSizeF pt = reply.PageSizes[i];
            if (pt.width() <= 0 || pt.height() <= 0) continue;
            const QSize size = ProbeSize(pt);
            (void)RenderPdfPart(*document, i, size, QRect(QPoint(), size));
        }
        break;
    }
    case TPmxPdfJob::Render:
        reply.Image = RenderPdfPart(*document, aRequest.Page, aRequest.PageSize, aRequest.Part);
        if (reply.Image.isNull()) {
            // a page that cannot be drawn shows white, as Poppler leaves a page it fails on
            reply.Image = QImage(aRequest.Part.size(), QImage::Format_RGB32);
            reply.Image.fill(Qt::white);
        }
        break;
    case TPmxPdfJob::VectorCheck:
        for (int i = 0; i < document->numPages(); ++i) {
            std::unique_ptr<Poppler::Page> page = document->page(i);
            const QSizeF pt = page ? page->pageSizeF() : QSizeF();
            if (pt.width() <= 0 || pt.height() <= 0) continue;
            const QSizeF pixels = pt * (kVectorDpi / 72.0);
            TPmxNullPaintDevice device(QSize(int(std::ceil(pixels.width())), int(std::ceil(pixels.height()))),
                                       kVectorDpi);
            QPainter painter(&device);
            DrawPdfPageVector(*document, i, painter, QRectF(QPointF(), pixels));
        }
        break;
    }
    return reply;
}

// ------------------------------------------------------------ serving

quint32 Be32At(const QByteArray &aBytes, qsizetype aAt) {
    return qFromBigEndian<quint32>(aBytes.constData() + aAt);
}

QByteArray Be32(quint32 aValue) {
    QByteArray bytes(4, '\0');
    qToBigEndian(aValue, bytes.data());
    return bytes;
}

qint64 NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

qint64 ResidentMb(pid_t aPid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", int(aPid));
    FILE *statm = std::fopen(path, "r");
    if (!statm) return -1;
    long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? (qint64(resident) * sysconf(_SC_PAGESIZE)) >> 20 : -1;
}

void NonBlocking(int aFd) { fcntl(aFd, F_SETFL, fcntl(aFd, F_GETFL) | O_NONBLOCK); }

// A render's pixels pass a pipe of 64 KB in many turns of both ends; a pipe
// of 1 MB (what Linux lets anyone have) takes a page at half zoom in one.
void LargePipe(int aFd) { fcntl(aFd, F_SETPIPE_SZ, 1 << 20); }

// What a job has read of a pipe so far; False at its end.
bool Drain(int aFd, QByteArray &aInto) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(aFd, buffer, sizeof buffer);
        if (n > 0) {
            aInto.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// A process of one document's bytes: it does the jobs on them one after
// another, its limits set anew for each, until the worker closes its input.
struct Process {
    quint64 Key = 0;
    pid_t Pid = -1;
    int Requests = -1, Answers = -1, Errors = -1;
    QByteArray Answer, ErrorTail;
    qint64 MemoryMb = 0, LastUsed = 0;
    // the job at work, if any
    bool Busy = false;
    quint32 Job = 0;
    qint64 Started = 0, WallMs = 0, MaxAnswer = 0;
    TPmxPdfWorkerEnd Killed = TPmxPdfWorkerEnd::Exited;
};

bool ReadExactly(int aFd, char *aInto, qsizetype aCount) {
    while (aCount > 0) {
        const ssize_t n = read(aFd, aInto, size_t(aCount));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        aInto += n;
        aCount -= n;
    }
    return true;
}

// The document process: frames of CPU-time limit, length and request in,
// frames of length and answer out.
[[noreturn]] void DocumentProcess(quint32 aMemoryMb) {
    SetMemoryLimit(aMemoryMb);
    TOpened opened;
    for (;;) {
        char header[8];
        if (!ReadExactly(STDIN_FILENO, header, 8)) _exit(0);
        const quint32 cpuSeconds = qFromBigEndian<quint32>(header);
        QByteArray request(qFromBigEndian<quint32>(header + 4), Qt::Uninitialized);
        if (!ReadExactly(STDIN_FILENO, request.data(), request.size())) _exit(0);
        SetCpuLimit(cpuSeconds);
        const std::optional<TPmxPdfRequest> decoded = DecodePdfRequest(request);
        if (!decoded) _exit(kPdfWorkerExitBadRequest);
        // the pixels go out from the image itself, after the rest of the answer
        TPmxPdfReply reply = Run(*decoded, opened);
        const QImage image = std::exchange(reply.Image, QImage());
        QByteArray answer = EncodePdfReply(reply);
        if (reply.Answer == TPmxPdfAnswer::Done && reply.Job == TPmxPdfJob::Render)
            answer += EncodePdfImageHeader(image);
        const qsizetype pixels = image.isNull() ? 0 : qsizetype(image.width()) * image.height() * 4;
        bool written = WriteAll(STDOUT_FILENO, Be32(quint32(answer.size() + pixels)) + answer);
        for (int y = 0; written && y < image.height(); ++y)
            written = WriteAll(STDOUT_FILENO, QByteArray::fromRawData(reinterpret_cast<const char *>(image.constScanLine(y)),
                                                                      image.width() * 4));
        if (!written) _exit(0);
    }
}

// Forks a document process with its pipes.
bool StartProcess(Process &aProcess) {
    int requests[2], answers[2], errors[2];
    if (pipe(requests) != 0) return false;
    if (pipe(answers) != 0) {
        close(requests[0]);
        close(requests[1]);
        return false;
    }
    if (pipe(errors) != 0) {
        for (int fd : {requests[0], requests[1], answers[0], answers[1]}) close(fd);
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(requests[0], STDIN_FILENO);
        dup2(answers[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        for (int fd : {requests[0], requests[1], answers[0], answers[1], errors[0], errors[1]}) close(fd);
        std::signal(SIGPIPE, SIG_DFL);
        DocumentProcess(quint32(aProcess.MemoryMb));
    }
    close(requests[0]);
    close(answers[1]);
    close(errors[1]);
    if (pid < 0) {
        for (int fd : {requests[1], answers[0], errors[0]}) close(fd);
        return false;
    }
    // the worker's own end of the pipes is not inherited by the next processes
    for (int fd : {requests[1], answers[0], errors[0]}) fcntl(fd, F_SETFD, FD_CLOEXEC);
    LargePipe(requests[1]);
    LargePipe(answers[0]);
    NonBlocking(answers[0]);
    NonBlocking(errors[0]);
    aProcess.Pid = pid;
    aProcess.Requests = requests[1];
    aProcess.Answers = answers[0];
    aProcess.Errors = errors[0];
    return true;
}

void CloseProcess(Process &aProcess) {
    for (int fd : {aProcess.Requests, aProcess.Answers, aProcess.Errors})
        if (fd >= 0) close(fd);
    aProcess.Requests = aProcess.Answers = aProcess.Errors = -1;
}

QByteArray EndFrame(quint32 aId, TPmxPdfWorkerEnd aEnd, qint32 aDetail, QByteArrayView aAnswer) {
    QByteArray frame;
    frame.reserve(16 + aAnswer.size());
    frame += Be32(aId) + Be32(quint32(aEnd)) + Be32(quint32(aDetail)) + Be32(quint32(aAnswer.size()));
    frame += aAnswer;
    return frame;
}

// Sets up once what every job would set up again: Poppler's global
// parameters, its tables and the system's fonts (a page of text in a font it
// does not hold), so that the forks start with them.
void WarmUp() {
    const QByteArray content = "BT /F1 12 Tf 10 10 Td (Aa) Tj ET";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 40] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    // kept open: Poppler drops its global parameters with its last document
    static const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(pdf);
    if (document) (void)RenderPdfPart(*document, 0, QSize(40, 40), QRect(0, 0, 40, 40));
}

int Serve() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) return 0; // the program is gone already
    std::signal(SIGPIPE, SIG_IGN);
    // After every fork the pages of this process are shared with the new one
    // until either writes them, and each first write costs a fault; the
    // requests and answers passing through here go into pages of their own
    // that are given back when they have passed, not into the shared heap.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    WarmUp();
    LargePipe(STDIN_FILENO);
    LargePipe(STDOUT_FILENO);
    NonBlocking(STDIN_FILENO);
    NonBlocking(STDOUT_FILENO);
    QByteArray input, output;
    std::vector<Process> processes;
    bool inputOpen = true;
    const auto endJob = [&output](Process &aProcess, TPmxPdfWorkerEnd aEnd, qint32 aDetail, QByteArrayView aAnswer) {
        if (output.isEmpty())
            output = EndFrame(aProcess.Job, aEnd, aDetail, aAnswer);
        else
            output += EndFrame(aProcess.Job, aEnd, aDetail, aAnswer);
        aProcess.Busy = false;
    };
    while (inputOpen || !processes.empty()) {
        std::vector<pollfd> fds;
        if (inputOpen) fds.push_back({STDIN_FILENO, POLLIN, 0});
        if (!output.isEmpty()) fds.push_back({STDOUT_FILENO, POLLOUT, 0});
        for (const Process &process : processes) {
            if (process.Answers >= 0) fds.push_back({process.Answers, POLLIN, 0});
            if (process.Errors >= 0) fds.push_back({process.Errors, POLLIN, 0});
        }
        // the jobs' time and memory are looked at every 10 ms at least
        poll(fds.data(), nfds_t(fds.size()), 10);
        if (inputOpen && !Drain(STDIN_FILENO, input)) {
            inputOpen = false;
            for (Process &process : processes) {
                kill(process.Pid, SIGKILL);
                CloseProcess(process);
            }
        }
        // the jobs complete so far
        while (inputOpen && input.size() >= kJobHeader && input.size() >= kJobHeader + qsizetype(Be32At(input, 24))) {
            const quint32 job = Be32At(input, 0);
            const quint32 memoryMb = Be32At(input, 4), cpuSeconds = Be32At(input, 8), wallMs = Be32At(input, 12);
            const quint64 key = quint64(Be32At(input, 16)) << 32 | Be32At(input, 20);
            const qsizetype length = Be32At(input, 24);
            const QByteArray request = input.mid(kJobHeader, length);
            input.remove(0, kJobHeader + length);
            const std::optional<TPmxPdfRequest> decoded = DecodePdfRequest(request);
            if (!decoded) {
                output += EndFrame(job, TPmxPdfWorkerEnd::Exited, kPdfWorkerExitBadRequest, QByteArray());
                continue;
            }
            // an idle process of the same bytes and limit, else a new one
            auto process = std::find_if(processes.begin(), processes.end(), [&](const Process &aProcess) {
                return !aProcess.Busy && aProcess.Requests >= 0 && aProcess.Key == key && aProcess.MemoryMb == memoryMb;
            });
            if (process == processes.end()) {
                std::vector<Process *> idle;
                for (Process &each : processes)
                    if (!each.Busy && each.Requests >= 0) idle.push_back(&each);
                if (int(idle.size()) >= kKeptProcesses) {
                    Process *oldest = *std::min_element(idle.begin(), idle.end(), [](Process *aLeft, Process *aRight) {
                        return aLeft->LastUsed < aRight->LastUsed;
                    });
                    // its end comes as its input ends; it is reaped below
                    close(oldest->Requests);
                    oldest->Requests = -1;
                }
                Process fresh;
                fresh.Key = key;
                fresh.MemoryMb = memoryMb;
                if (!StartProcess(fresh)) {
                    output += EndFrame(job, TPmxPdfWorkerEnd::Signaled, SIGKILL, QByteArray());
                    continue;
                }
                processes.push_back(fresh);
                process = processes.end() - 1;
            }
            process->Busy = true;
            process->Job = job;
            process->Killed = TPmxPdfWorkerEnd::Exited;
            process->WallMs = wallMs;
            process->MaxAnswer = MaxPdfReplySize(*decoded);
            process->Started = process->LastUsed = NowMs();
            process->Answer.clear();
            process->ErrorTail.clear();
            // the process reads the whole request before it works
            if (!WriteAll(process->Requests, Be32(cpuSeconds) + Be32(quint32(request.size())) + request))
                kill(process->Pid, SIGKILL);
        }
        for (auto process = processes.begin(); process != processes.end();) {
            if (process->Answers >= 0) Drain(process->Answers, process->Answer);
            if (process->Errors >= 0) Drain(process->Errors, process->ErrorTail);
            if (process->ErrorTail.size() > kErrorTail) process->ErrorTail = process->ErrorTail.right(kErrorTail);
            if (process->Busy && process->Answer.size() >= 4 &&
                process->Answer.size() >= 4 + qsizetype(Be32At(process->Answer, 0))) {
                const qsizetype length = Be32At(process->Answer, 0);
                endJob(*process, TPmxPdfWorkerEnd::Exited, 0, QByteArrayView(process->Answer).sliced(4, length));
                process->Answer.remove(0, 4 + length);
                process->LastUsed = NowMs();
            }
            int status = 0;
            if (waitpid(process->Pid, &status, WNOHANG) == process->Pid) {
                if (process->Busy) {
                    if (process->Answers >= 0) Drain(process->Answers, process->Answer);
                    if (process->Errors >= 0) Drain(process->Errors, process->ErrorTail);
                    TPmxPdfWorkerEnd end = process->Killed;
                    qint32 detail = 0;
                    if (end == TPmxPdfWorkerEnd::Exited && WIFSIGNALED(status)) {
                        end = TPmxPdfWorkerEnd::Signaled;
                        detail = WTERMSIG(status);
                    } else if (end == TPmxPdfWorkerEnd::Exited) {
                        // a process ends by itself only when something failed
                        detail = WEXITSTATUS(status) ? WEXITSTATUS(status) : kPdfWorkerExitBadRequest;
                    }
                    if (end != TPmxPdfWorkerEnd::Memory && MemoryRanOut(process->ErrorTail))
                        end = TPmxPdfWorkerEnd::Memory;
                    endJob(*process, end, detail, QByteArray());
                }
                CloseProcess(*process);
                process = processes.erase(process);
                continue;
            }
            if (process->Busy && process->Killed == TPmxPdfWorkerEnd::Exited) {
                if (process->Answer.size() > process->MaxAnswer + 4)
                    process->Killed = TPmxPdfWorkerEnd::Garbage;
                else if (ResidentMb(process->Pid) > process->MemoryMb)
                    process->Killed = TPmxPdfWorkerEnd::Memory;
                else if (NowMs() - process->Started > process->WallMs)
                    process->Killed = TPmxPdfWorkerEnd::Time;
                if (process->Killed != TPmxPdfWorkerEnd::Exited) kill(process->Pid, SIGKILL);
            }
            ++process;
        }
        qsizetype written = 0;
        while (written < output.size()) {
            const ssize_t n = write(STDOUT_FILENO, output.constData() + written, size_t(output.size() - written));
            if (n > 0) {
                written += n;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            // the program is gone
            inputOpen = false;
            written = output.size();
            for (Process &process : processes) {
                kill(process.Pid, SIGKILL);
                CloseProcess(process);
            }
        }
        output.remove(0, written);
    }
    return 0;
}

} // namespace

int main() { return Serve(); }
