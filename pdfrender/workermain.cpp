// vsk_pdfworker: does the program's work on PDFs (see pdfprotocol/protocol.h
// and Pmx/pdfworkers.h) in processes of its own. It starts once, with the
// program, sets up Poppler and the fonts, and then serves: jobs go to
// processes forked from this one, up to kKeptProcesses of them, each kept for
// the next job; a job goes to the one that has its bytes open, else to the
// one without a job used longest ago, which opens the new bytes in place of
// its last (one of the job's memory limit; else a spare is taken, and the
// kept one without a job used longest ago ends). Spares are forked ahead while nothing else is to be done
// (kSpareProcesses); each draws a small page once before it waits. A process
// sets the memory limit on itself before it reads anything of a document (an
// address-space limit; not under AddressSanitizer, whose shadow memory needs
// terabytes of address space) and a CPU-time limit before each job; one whose
// address space passed half of it ends after its job. This process never
// looks into a PDF: it watches each job's wall-clock time and its process's
// resident memory, kills a process that passes them or writes more than an
// answer holds, reaps it, and tells the program how each job ended. A job
// that fails in a process that served other bytes before is tried once more
// in a fresh process, unless its time ran out or it was killed from outside:
// a refusal is that of the bytes alone. A job given up by the program
// (TPmxPdfFrame::Drop) ends with its process; a process that has the dropped
// bytes open closes them. The check reads a PDF once with qpdf and writes
// what it read (pdfrender/pdfread.h), the file every later job on the picture
// is sent; it and the renders open that with Poppler, and a job copies a page
// out of it and into the program's output with qpdf (pdfrender/pdfcompose.h).
//
// The program's socket is the standard input and output (frames:
// pdfprotocol/protocol.h); its end ends every process and the worker. Frames to
// a document process: CPU-time limit, memory limit, request length (32-bit,
// big-endian), the request, with the program's memory file of the document's
// bytes; an empty request without bytes closes the document it has open.
// From it: answer length, flags, the answer; what a job made (a render's
// pixels, a PDF) comes as a sealed memory file with the frame, and goes on to
// the program as it is.

#include "pdfrender/pdfcheck.h"
#include "pdfrender/pdfcompose.h"
#include "pdfrender/pdfdraw.h"
#include "pdfrender/pdfread.h"
#include "pdfprotocol/protocol.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <poppler-qt6.h>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <list>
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

// Processes kept for jobs: a job goes to the one that has its bytes open, else
// to the one without a job used longest ago.
constexpr int kKeptProcesses = 4;
// Processes forked ahead, for the processes that end.
constexpr int kSpareProcesses = 2;
// A spare draws a page of this many pixels across once before it waits.
constexpr int kSpareWarmUpPixels = 400;
// A frame to a document process: CPU-time limit, memory limit, request length.
constexpr qsizetype kRequestHeader = 12;
// A frame from a document process: answer length, flags.
constexpr qsizetype kAnswerHeader = 8;
// How long a document process waiting for its next request may take to take
// it in before it counts as hung.
constexpr int kHandOverMs = 5000;
// How often the resident memory of a process at work is looked at.
constexpr qint64 kMemoryLookMs = 10;

void OutOfCpuTime(int) { _exit(kPdfWorkerExitCpuTime); }
void OutOfMemory() { _exit(kPdfWorkerExitMemory); }
// The system gave no room for what the job made: the system's failure, not the bytes'.
[[noreturn]] void NoRoom() { _exit(kPdfWorkerExitNoRoom); }
void OutOfFileSize(int) { _exit(kPdfWorkerExitMemory); }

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

// Set in a document process before it reads a document.
void SetMemoryLimit(quint32 aMemoryMb) {
#ifndef VSK_PDFWORKER_ASAN
    if (aMemoryMb > 0) {
        const rlimit memory{rlim_t(aMemoryMb) << 20, rlim_t(aMemoryMb) << 20};
        setrlimit(RLIMIT_AS, &memory);
    }
#endif
    // what a job writes into a memory file takes memory too
    if (aMemoryMb > 0) {
        const rlimit size{rlim_t(aMemoryMb) << 20, rlim_t(aMemoryMb) << 20};
        setrlimit(RLIMIT_FSIZE, &size);
    }
    std::set_new_handler(&OutOfMemory);
    std::signal(SIGXCPU, &OutOfCpuTime);
    std::signal(SIGXFSZ, &OutOfFileSize);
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

// The document the last job opened, kept for the next job on the same bytes.
struct TOpened {
    QByteArray Bytes;
    std::shared_ptr<const void> Holder; // the mapping Bytes lie in
    std::unique_ptr<Poppler::Document> Document;

    // The document goes before the mapping it reads.
    void Close() {
        Document.reset();
        Bytes.clear();
        Holder.reset();
    }
};

// A memory file for what a job makes; the process ends as given no room when the system gives none.
int MadeFile() {
    const int file = PdfMemoryFile("vsk-pdf-made");
    if (file < 0) NoRoom();
    return file;
}

#ifdef VSK_PDFWORKER_TEST_HOOKS
// Whether the folder $aVariable names holds a file whose name begins with
// aPrefix and the job's kind ("survey", "check", "render", "extract",
// "compose"): the first job of that kind that finds it removes it.
bool TakeTestToken(const char *aVariable, const QString &aPrefix, TPmxPdfJob aJob) {
    const QString folder = qEnvironmentVariable(aVariable);
    if (folder.isEmpty()) return false;
    const QString job = aJob == TPmxPdfJob::Check     ? QStringLiteral("check")
                        : aJob == TPmxPdfJob::Survey  ? QStringLiteral("survey")
                        : aJob == TPmxPdfJob::Render  ? QStringLiteral("render")
                        : aJob == TPmxPdfJob::Extract ? QStringLiteral("extract")
                                                      : QStringLiteral("compose");
    const QStringList tokens = QDir(folder).entryList({aPrefix + job + u'*'}, QDir::Files, QDir::Name);
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](const QString &aToken) { return QFile::remove(folder + u'/' + aToken); });
}
#endif

// Tests make writing what a job made fail as the system can make it fail: a
// token in the folder $VSK_PDFWORKER_FAIL_WRITES (TakeTestToken) has the
// writes of the job that takes it into aFile, the memory file it makes, fail.
// Only in the tests' own copy of the worker (vsk_pdfworker_failingwrites).
void FailWriteForTests([[maybe_unused]] TPmxPdfJob aJob, [[maybe_unused]] int aFile) {
#ifdef VSK_PDFWORKER_TEST_HOOKS
    if (TakeTestToken("VSK_PDFWORKER_FAIL_WRITES", QString(), aJob)) fcntl(aFile, F_ADD_SEALS, F_SEAL_WRITE);
#endif
}

// Tests make a job crash: a token in the folder $VSK_PDFWORKER_CRASH_JOBS
// (TakeTestToken) has the job that takes it end by a segmentation fault (a
// sanitizer's report under the sanitizers). Only in the tests' own copy of the
// worker.
void CrashForTests([[maybe_unused]] TPmxPdfJob aJob) {
#ifdef VSK_PDFWORKER_TEST_HOOKS
    if (TakeTestToken("VSK_PDFWORKER_CRASH_JOBS", QString(), aJob)) std::raise(SIGSEGV);
#endif
}

// Tests make a job run out of its CPU time, as one that needs more does: a
// token "cpu-" and the job's kind in $VSK_PDFWORKER_FAIL_WRITES. Only in the
// tests' own copy of the worker.
void RunOutOfCpuTimeForTests([[maybe_unused]] TPmxPdfJob aJob) {
#ifdef VSK_PDFWORKER_TEST_HOOKS
    if (TakeTestToken("VSK_PDFWORKER_FAIL_WRITES", QStringLiteral("cpu-"), aJob)) std::raise(SIGXCPU);
#endif
}

// What a copy made, or why not; a process given no room to write it ends so.
QString Copied(const std::function<QString()> &aCopy) {
    try {
        return aCopy();
    } catch (const EPdfNoRoom &) {
        NoRoom();
    }
}

// What an Extract or Compose wrote into aFile: the sealed file, or the refusal.
void TakeMade(TPmxPdfReply &aReply, int aFile, const QString &aRefusal) {
    if (!aRefusal.isEmpty()) {
        close(aFile);
        TPmxPdfReply refused;
        refused.Job = aReply.Job;
        refused.Answer = TPmxPdfAnswer::Refused;
        refused.Refusal = aRefusal.left(kPdfMaxRefusalLength);
        refused.Untaken = std::move(aReply.Untaken);
        aReply = std::move(refused);
        return;
    }
    if (!SealPdfFile(aFile)) NoRoom();
    aReply.File.Reset(aFile);
}

// The check: the PDF as qpdf reads it written into a memory file, which
// every later job on the picture is sent; opened, its images counted and its
// pages sized. The file goes with the answer; this process keeps it open for
// the renders that follow.
TPmxPdfReply Check(const TPmxPdfRequest &aRequest, TOpened &aOpened) {
    TPmxPdfReply reply;
    reply.Job = TPmxPdfJob::Check;
    TPdfFile file(MadeFile());
    FailWriteForTests(aRequest.Job, file.Get());
    TPdfReadReach reach;
    try {
        reply.Answer =
            WritePdfAsRead(aRequest.Bytes, file.Get(), MaxPdfReadSize(aRequest.Bytes.size()), reply.Refusal, &reach,
                           aRequest.MaxImagePixels);
    } catch (const EPdfNoRoom &) {
        NoRoom();
    }
    reply.Refusal = reply.Refusal.left(kPdfMaxRefusalLength);
    if (reply.Answer != TPmxPdfAnswer::Done) return reply;
    std::shared_ptr<const void> holder;
    const std::optional<QByteArray> read = SealPdfFile(file.Get()) ? MapPdfFile(file.Get(), holder) : std::nullopt;
    if (!read) NoRoom();
    aOpened.Close();
    aOpened.Document = OpenPdfForDrawing(*read);
    aOpened.Bytes = *read;
    aOpened.Holder = holder;
    Poppler::Document *document = aOpened.Document.get();
    if (!document || document->isLocked()) {
        reply.Answer = document ? TPmxPdfAnswer::Locked : TPmxPdfAnswer::NotPdf;
        return reply;
    }
    reply.Refusal = PdfDrawRefusal(*read, aRequest.MaxImagePixels, reach.Names);
    // the PDF's own faults named: no page, a page tree that does not lead
    // to its pages, a page without area
    const int count = document->numPages();
    if (reply.Refusal.isEmpty() && (count <= 0 || count > kPdfMaxPages))
        reply.Refusal = count <= 0 ? QStringLiteral("das PDF hat keine Seite")
                                   : QStringLiteral("das PDF hat mehr als %1 Seiten").arg(kPdfMaxPages);
    for (int i = 0; i < count && reply.Refusal.isEmpty(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        const QSizeF size = page ? page->pageSizeF() : QSizeF();
        if (!page)
            reply.Refusal = QStringLiteral("der Seitenbaum des PDF ist fehlerhaft (Seite %1 fehlt)").arg(i + 1);
        else if (!(size.width() > 0 && size.height() > 0))
            reply.Refusal = QStringLiteral("die Seite %1 des PDF hat keine Fläche").arg(i + 1);
        else if (size.width() > kPdfMaxPageSidePt || size.height() > kPdfMaxPageSidePt)
            reply.Refusal = QStringLiteral("die Seite %1 des PDF ist zu groß").arg(i + 1);
        reply.PageSizes.append(size);
    }
    if (!reply.Refusal.isEmpty()) {
        reply.Answer = TPmxPdfAnswer::Refused;
        reply.PageSizes.clear();
        return reply;
    }
    // what each page reaches, for each page Poppler sized
    if (reach.Pages.size() != count) reach.Pages.resize(count);
    reply.PageReach = std::move(reach.Pages);
    reply.Reach = reach.All;
    reply.File = std::move(file);
    return reply;
}

TPmxPdfReply Run(const TPmxPdfRequest &aRequest, TOpened &aOpened) {
    CrashForTests(aRequest.Job);
    TPmxPdfReply reply;
    reply.Job = aRequest.Job;
    // copying pages reads the bytes with qpdf; nothing is drawn
    if (aRequest.Job == TPmxPdfJob::Extract) {
        const int file = MadeFile();
        FailWriteForTests(aRequest.Job, file);
        TakeMade(reply, file, Copied([&] {
                     return ExtractPdfPages(aRequest.Bytes, aRequest.Pages, file, reply.PageRefusals, reply.Objects,
                                            &reply.PageReasons);
                 }));
        return reply;
    }
    if (aRequest.Job == TPmxPdfJob::Compose) {
        QList<QByteArrayView> pieces;
        qint64 at = aRequest.BaseLength;
        for (const TPmxPdfPiece &piece : aRequest.Pieces) {
            pieces << QByteArrayView(aRequest.Bytes).sliced(at, piece.Length);
            at += piece.Length;
        }
        const int file = MadeFile();
        FailWriteForTests(aRequest.Job, file);
        TakeMade(reply, file, Copied([&] {
                     return ComposePdf(QByteArrayView(aRequest.Bytes).first(aRequest.BaseLength), pieces,
                                       aRequest.Places, aRequest.Nonce, file, reply.Placed, reply.Strays,
                                       reply.Untaken);
                 }));
        return reply;
    }
    if (aRequest.Job == TPmxPdfJob::Check) return Check(aRequest, aOpened);
    // what checking the bytes will work through; nothing is kept open
    if (aRequest.Job == TPmxPdfJob::Survey) {
        reply.Answer = SurveyPdf(aRequest.Bytes, aRequest.MaxImagePixels, aRequest.MostContentBytes, reply.Workload,
                                 reply.Refusal);
        reply.Refusal = reply.Refusal.left(kPdfMaxRefusalLength);
        return reply;
    }
    // a render, of the PDF the check wrote
    if (aOpened.Bytes != aRequest.Bytes || !aOpened.Document) {
        aOpened.Close();
        aOpened.Document = OpenPdfForDrawing(aRequest.Bytes);
        aOpened.Bytes = aRequest.Bytes;
        aOpened.Holder = aRequest.BytesHolder;
    }
    Poppler::Document *document = aOpened.Document.get();
    if (!document || document->isLocked()) {
        reply.Answer = document ? TPmxPdfAnswer::Locked : TPmxPdfAnswer::NotPdf;
        return reply;
    }
    // a page Poppler cannot draw is refused with why, never answered as drawn
    reply.Image = RenderPdfPart(*document, aRequest.Page, aRequest.PageSize, aRequest.Part, &reply.Refusal);
    if (reply.Image.isNull()) reply.Answer = TPmxPdfAnswer::Refused;
    return reply;
}

// ------------------------------------------------------------ a document process

void CloseAll(QList<int> &aFiles) {
    for (int file : aFiles) close(file);
    aFiles.clear();
}

quint32 Be32At(const char *aBytes) { return qFromBigEndian<quint32>(aBytes); }

void PutBe32(char *aInto, quint32 aValue) { qToBigEndian(aValue, aInto); }

// Waits for and reads aCount bytes, and the descriptors that come with them.
bool ReceiveExactly(int aSocket, char *aInto, qsizetype aCount, QList<int> &aFiles) {
    while (aCount > 0) {
        const qsizetype n = ReceiveWithFiles(aSocket, aInto, aCount, aFiles);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd readable{aSocket, POLLIN, 0};
            poll(&readable, 1, -1);
            continue;
        }
        if (n <= 0) return false;
        aInto += n;
        aCount -= n;
    }
    return true;
}

// A page of text in a font no PDF holds and a picture: drawing it sets up
// Poppler's global parameters, its tables and the system's fonts.
const QByteArray &WarmUpPdf() {
    static const QByteArray pdf = [] {
        const QByteArray content = "q 0 0 1 RG 2 w 10 10 380 540 re S Q BT /F1 24 Tf 40 500 Td (Aa Bb 1,23) Tj ET";
        QByteArray bytes = "%PDF-1.4\n";
        QList<qsizetype> offsets;
        const QList<QByteArray> objects{
            "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 560] /Resources << /Font << /F1 5 0 R >> >> "
            "/Contents 4 0 R >>",
            "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
        for (qsizetype i = 0; i < objects.size(); ++i) {
            offsets << bytes.size();
            bytes += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const qsizetype xref = bytes.size();
        bytes += "xref\n0 6\n0000000000 65535 f \n";
        for (qsizetype offset : offsets) bytes += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        bytes += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return bytes;
    }();
    return pdf;
}

// Does once what a job does, on the page above.
void WarmUpJob(int aSize) {
    std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(WarmUpPdf());
    if (!document) return;
    if (const TPdfFile read(PdfMemoryFile("vsk-pdf-warm-up")); read.Valid()) {
        QString refusal;
        try {
            (void)WritePdfAsRead(WarmUpPdf(), read.Get(), MaxPdfReadSize(WarmUpPdf().size()), refusal);
        } catch (const EPdfNoRoom &) {
        }
    }
    (void)PdfDrawRefusal(WarmUpPdf(), 1'000'000);
    (void)RenderPdfPart(*document, 0, QSize(aSize, aSize * 7 / 5), QRect(0, 0, aSize, aSize * 7 / 5));
}

// Sets up once what every job would set up again, so that the forks start
// with it; kept open: Poppler drops its global parameters with its last document.
void WarmUp() {
    static const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(WarmUpPdf());
    WarmUpJob(40);
}

// The document process: its socket is its standard input. It sets its memory
// limit with the first frame, before it reads the request.
[[noreturn]] void DocumentProcess() {
    // Freed memory stays with the process for the next job instead of going
    // back to the system and coming again page by page.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // the pages a job writes first, copied from the worker's and the heap
    // grown while this process waits: not in its first job
    WarmUpJob(kSpareWarmUpPixels);
    TOpened opened;
    bool limited = false;
    QList<int> files;
    for (;;) {
        char header[kRequestHeader];
        if (!ReceiveExactly(STDIN_FILENO, header, kRequestHeader, files)) _exit(0);
        const quint32 cpuSeconds = Be32At(header);
        if (!limited) SetMemoryLimit(Be32At(header + 4));
        limited = true;
        QByteArray request(Be32At(header + 8), Qt::Uninitialized);
        if (!ReceiveExactly(STDIN_FILENO, request.data(), request.size(), files)) _exit(0);
        // an empty request: the document's bytes are held no more; nothing is answered
        if (request.isEmpty() && files.isEmpty()) {
            opened.Close();
            malloc_trim(0);
            continue;
        }
        // the document's bytes come with each request
        if (files.size() != 1) _exit(kPdfWorkerExitBadRequest);
        SetCpuLimit(cpuSeconds);
        const std::optional<TPmxPdfRequest> decoded = DecodePdfRequest(request, files.front());
        CloseAll(files);
        if (!decoded) _exit(kPdfWorkerExitBadRequest);
        request.clear();
        RunOutOfCpuTimeForTests(decoded->Job);
        TPmxPdfReply reply = Run(*decoded, opened);
        // what the job made goes in a memory file: a render's pixels, a PDF
        TPdfFile made = std::move(reply.File);
        if (reply.Job == TPmxPdfJob::Render && reply.Answer == TPmxPdfAnswer::Done) {
            made.Reset(PdfPixelsFile(reply.Image));
            // no memory file: the system gave no room for it
            if (!made.Valid()) NoRoom();
        }
        const QByteArray answer = EncodePdfReply(reply);
        QByteArray frame(kAnswerHeader, Qt::Uninitialized);
        PutBe32(frame.data(), quint32(answer.size()));
        PutBe32(frame.data() + 4, made.Valid() ? kPdfFrameFile : 0);
        frame += answer;
        if (!SendAll(STDIN_FILENO, frame.constData(), frame.size(), made.Get(), -1)) _exit(0);
    }
}

// ------------------------------------------------------------ serving

qint64 NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// The address space (0) or resident memory (1) of a process in MB; -1 when unknown.
qint64 StatmMb(pid_t aPid, int aField) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", int(aPid));
    FILE *statm = std::fopen(path, "r");
    if (!statm) return -1;
    long values[2] = {};
    const int read = std::fscanf(statm, "%ld %ld", &values[0], &values[1]);
    std::fclose(statm);
    return read == 2 ? (qint64(values[aField]) * sysconf(_SC_PAGESIZE)) >> 20 : -1;
}

qint64 ResidentMb(pid_t aPid) { return StatmMb(aPid, 1); }
// Whether a process has grown past half its address-space
// limit. Under AddressSanitizer it has none (its resident memory, which holds
// the sanitizer's quarantine of freed memory, is watched during each job).
bool Grown(pid_t aPid, quint32 aMemoryMb) {
#ifdef VSK_PDFWORKER_ASAN
    (void)aPid;
    (void)aMemoryMb;
    return false;
#else
    // Past this share of its limit, a process ends after its job: the next
    // document starts with its whole limit.
    constexpr qint64 kRecyclePercent = 50;
    return StatmMb(aPid, 0) * 100 > qint64(aMemoryMb) * kRecyclePercent;
#endif
}

void NonBlocking(int aFd) { fcntl(aFd, F_SETFL, fcntl(aFd, F_GETFL) | O_NONBLOCK); }

// Bytes read from a socket or pipe, taken from the front without moving the rest.
struct TInput {
    QByteArray Bytes;
    qsizetype Taken = 0;

    qsizetype Size() const { return Bytes.size() - Taken; }
    const char *Data() const { return Bytes.constData() + Taken; }
    void Take(qsizetype aCount) {
        Taken += aCount;
        if (Taken == Bytes.size()) {
            Bytes.resize(0);
            Taken = 0;
        }
    }
    void Clear() {
        Bytes.resize(0);
        Taken = 0;
    }
    // Room for aCount more bytes at the end; the bytes taken go first.
    char *Room(qsizetype aCount) {
        if (Taken > 0 && Taken >= Bytes.size() / 2) {
            Bytes.remove(0, Taken);
            Taken = 0;
        }
        const qsizetype size = Bytes.size();
        Bytes.resize(size + aCount);
        return Bytes.data() + size;
    }
    void Filled(qsizetype aRoom, qsizetype aCount) {
        Bytes.resize(Bytes.size() - aRoom + std::max<qsizetype>(aCount, 0));
    }
};

// Reads what the socket has (descriptors into aFiles): False at its end or on an error.
bool DrainSocket(int aSocket, TInput &aInto, QList<int> &aFiles) {
    constexpr qsizetype kPiece = 256 * 1024;
    for (;;) {
        char *room = aInto.Room(kPiece);
        const qsizetype n = ReceiveWithFiles(aSocket, room, kPiece, aFiles);
        aInto.Filled(kPiece, n);
        if (n > 0) continue;
        if (n == 0) errno = 0;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// Keeps the end of what a pipe has: False at its end.
bool DrainTail(int aFd, QByteArray &aTail) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(aFd, buffer, sizeof buffer);
        if (n > 0) {
            aTail.append(buffer, n);
            if (aTail.size() > kErrorTail) aTail = aTail.right(kErrorTail);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// A process forked for a document: spare until a document's first job comes,
// then that document's, one job after another.
struct Process {
    pid_t Pid = -1;
    int Socket = -1, Errors = -1;
    bool Spare = true;
    quint64 Key = 0;
    quint32 MemoryMb = 0;
    // it served jobs of other bytes before those of Key
    bool Shared = false;
    TInput Answer;
    QList<int> Files; // descriptors that came with its answer
    QByteArray ErrorTail;
    qint64 LastUsed = 0;
    // the job at work, if any
    bool Busy = false;
    quint32 Job = 0;
    QByteArray Frame; // the job's frame to it, for a second try
    int BytesFile = -1; // the document's bytes that go with the frame
    qint64 Started = 0, WallMs = 0, NextMemoryLook = 0;
    TPmxPdfWorkerEnd Killed = TPmxPdfWorkerEnd::Exited;

    bool Open() const { return Socket >= 0; }
    void DropFrame() {
        Frame.clear();
        if (BytesFile >= 0) close(BytesFile);
        BytesFile = -1;
    }
    // Its input ends: it exits when it has no job, and is reaped.
    void Close() {
        if (Socket >= 0) close(Socket);
        Socket = -1;
        CloseAll(Files);
    }
    void Kill(TPmxPdfWorkerEnd aWhy) {
        if (Killed == TPmxPdfWorkerEnd::Exited) Killed = aWhy;
        kill(Pid, SIGKILL);
    }
};

// Forks a document process, spare: it waits for its first frame.
bool StartProcess(Process &aProcess) {
    int sockets[2], errors[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return false;
    if (pipe2(errors, O_CLOEXEC) != 0) {
        close(sockets[0]);
        close(sockets[1]);
        return false;
    }
    const pid_t worker = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != worker) _exit(0);
        dup2(sockets[1], STDIN_FILENO);
        dup2(errors[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        // nothing of the worker's: not the program's socket, not the other processes'
        close_range(3, ~0U, 0);
        std::signal(SIGPIPE, SIG_DFL);
        DocumentProcess();
    }
    close(sockets[1]);
    close(errors[1]);
    if (pid < 0) {
        close(sockets[0]);
        close(errors[0]);
        return false;
    }
    NonBlocking(sockets[0]);
    NonBlocking(errors[0]);
    aProcess.Pid = pid;
    aProcess.Socket = sockets[0];
    aProcess.Errors = errors[0];
    return true;
}

// Whether a job's error output holds a sanitizer's report.
bool SanitizerReported(const QByteArray &aErrorOutput) {
    for (const char *words : {"ERROR: AddressSanitizer", "SUMMARY: AddressSanitizer", "ERROR: LeakSanitizer",
                              "SUMMARY: UndefinedBehaviorSanitizer", "runtime error: "})
        if (aErrorOutput.contains(words)) return true;
    return false;
}

// A test run names a file in $VSK_PDFWORKER_CRASH_LOG: a job whose process
// crashed (a signal none of the limits sent) or whose sanitizers reported is
// written into it, with the end of its error output, even where it is tried
// again (tests/support/pdfjobcrashes.h fails the test that asked for it).
// Without it nothing is written; the job is refused or tried again as ever.
void NoteCrash(const Process &aProcess, TPmxPdfWorkerEnd aEnd, qint32 aDetail) {
    static const QByteArray log = qgetenv("VSK_PDFWORKER_CRASH_LOG");
    if (log.isEmpty()) return;
    QByteArray record = "vsk_pdfworker: the process of job " + QByteArray::number(aProcess.Job) + " (pid " +
                        QByteArray::number(aProcess.Pid) + ") ";
    if (aEnd == TPmxPdfWorkerEnd::Signaled)
        record += "ended by signal " + QByteArray::number(aDetail) + " (" + strsignal(aDetail) + ")";
    else if (aEnd == TPmxPdfWorkerEnd::Exited)
        record += "ended with a report of its sanitizers (exit code " + QByteArray::number(aDetail) + ")";
    else
        record += "ended with a report of its sanitizers";
    if (!aProcess.ErrorTail.isEmpty()) record += ", its error output ending:\n" + aProcess.ErrorTail;
    record += '\n';
    // in one write, before the job's end is told; where it cannot be
    // written, the worker's error output has it
    const int file = open(log.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    const bool written = file >= 0 && write(file, record.constData(), size_t(record.size())) == record.size();
    if (file >= 0) close(file);
    if (!written) std::fputs(record.constData(), stderr);
}

class TServer {
public:
    int Serve();

private:
    void TakeRequests();
    void StartJob(const char *aHeader, const char *aRequest, qsizetype aLength, int aBytesFile);
    void Drop(quint64 aKey);
    Process *ProcessFor(quint64 aKey, quint32 aMemoryMb, bool aFresh);
    bool Send(Process &aProcess, qint64 aStarted);
    void TakeAnswers(Process &aProcess);
    void Reap();
    void Watch();
    void Flush();
    void EndJob(Process &aProcess, TPmxPdfWorkerEnd aEnd, qint32 aDetail, QByteArrayView aAnswer, int aFile);
    int Spares() const;
    int Kept() const;
    // Ends kept processes without a job beyond kKeptProcesses.
    void KeepFew();
    void EndAll();
    void AddSpare();

    static constexpr int kProgram = STDIN_FILENO;
    TInput fInput;
    QList<int> fFiles; // descriptors from the program: the bytes of its job frames, in order
    TPdfFrameQueue fOutput;
    std::list<Process> fProcesses;
    bool fOpen = true;
    qint64 fNoForkUntil = 0; // after a fork failed
    const qint64 fMaxAnswer = MaxPdfReplySize();
};

int TServer::Kept() const {
    return int(std::count_if(fProcesses.begin(), fProcesses.end(),
                             [](const Process &aProcess) { return !aProcess.Spare && aProcess.Open(); }));
}

int TServer::Spares() const {
    return int(std::count_if(fProcesses.begin(), fProcesses.end(),
                             [](const Process &aProcess) { return aProcess.Spare && aProcess.Open(); }));
}

void TServer::EndJob(Process &aProcess, TPmxPdfWorkerEnd aEnd, qint32 aDetail, QByteArrayView aAnswer, int aFile) {
    QByteArray frame(kPdfEndFrameHeader, Qt::Uninitialized);
    PutBe32(frame.data(), aProcess.Job);
    PutBe32(frame.data() + 4, quint32(aEnd));
    PutBe32(frame.data() + 8, quint32(aDetail));
    PutBe32(frame.data() + 12, aFile >= 0 ? kPdfFrameFile : 0);
    PutBe32(frame.data() + 16, quint32(aAnswer.size()));
    frame += aAnswer;
    fOutput.Push(std::move(frame), aFile);
    aProcess.Busy = false;
    aProcess.DropFrame();
    aProcess.LastUsed = NowMs();
    if (aProcess.Open() && Grown(aProcess.Pid, aProcess.MemoryMb)) aProcess.Close();
}

void TServer::KeepFew() {
    // the one without a job used longest ago ends, not the one that just
    // served: the next job of its bytes or of its limits would need a new one
    while (Kept() > kKeptProcesses) {
        Process *oldest = nullptr;
        for (Process &process : fProcesses)
            if (!process.Spare && process.Open() && !process.Busy && (!oldest || process.LastUsed < oldest->LastUsed))
                oldest = &process;
        if (!oldest) return;
        oldest->Close();
    }
}

Process *TServer::ProcessFor(quint64 aKey, quint32 aMemoryMb, bool aFresh) {
    const auto usable = [aMemoryMb](const Process &aProcess) {
        return !aProcess.Spare && aProcess.Open() && !aProcess.Busy && aProcess.MemoryMb == aMemoryMb;
    };
    Process *chosen = nullptr;
    if (!aFresh) {
        // the process that has the bytes open, else (all kept) the idle one used longest ago
        for (Process &process : fProcesses)
            if (usable(process) && process.Key == aKey) chosen = &process;
        if (!chosen && Kept() >= kKeptProcesses)
            for (Process &process : fProcesses)
                if (usable(process) && (!chosen || process.LastUsed < chosen->LastUsed)) chosen = &process;
    }
    if (!chosen) {
        // a spare, else a new one
        auto spare = std::find_if(fProcesses.begin(), fProcesses.end(),
                                  [](const Process &aProcess) { return aProcess.Spare && aProcess.Open(); });
        if (spare == fProcesses.end()) {
            Process fresh;
            if (!StartProcess(fresh)) return nullptr;
            fProcesses.push_back(std::move(fresh));
            spare = std::prev(fProcesses.end());
        }
        chosen = &*spare;
        chosen->Spare = false;
        chosen->MemoryMb = aMemoryMb;
        chosen->Key = aKey;
    }
    if (chosen->Key != aKey) chosen->Shared = true;
    chosen->Key = aKey;
    return chosen;
}

void TServer::StartJob(const char *aHeader, const char *aRequest, qsizetype aLength, int aBytesFile) {
    const quint32 job = Be32At(aHeader + 4), memoryMb = Be32At(aHeader + 8), cpuSeconds = Be32At(aHeader + 12);
    const quint32 wallMs = Be32At(aHeader + 16);
    const quint64 key = quint64(Be32At(aHeader + 20)) << 32 | Be32At(aHeader + 24);
    Process *process = ProcessFor(key, memoryMb, false);
    if (!process) {
        Process none;
        none.Job = job;
        none.BytesFile = aBytesFile;
        EndJob(none, TPmxPdfWorkerEnd::NoProcess, 0, QByteArray(), -1);
        return;
    }
    process->Job = job;
    process->WallMs = wallMs;
    process->Frame.resize(kRequestHeader);
    PutBe32(process->Frame.data(), cpuSeconds);
    PutBe32(process->Frame.data() + 4, memoryMb);
    PutBe32(process->Frame.data() + 8, quint32(aLength));
    process->Frame.append(aRequest, aLength);
    process->BytesFile = aBytesFile;
    Send(*process, NowMs());
}

// Hands the job's frame to the process; the job's clock started at aStarted.
bool TServer::Send(Process &aProcess, qint64 aStarted) {
    aProcess.Busy = true;
    aProcess.Killed = TPmxPdfWorkerEnd::Exited;
    aProcess.Started = aStarted;
    aProcess.LastUsed = NowMs();
    aProcess.NextMemoryLook = aProcess.Started + kMemoryLookMs;
    aProcess.Answer.Clear();
    aProcess.ErrorTail.clear();
    // the process waits for it and reads the whole request before it works
    if (SendAll(aProcess.Socket, aProcess.Frame.constData(), aProcess.Frame.size(), aProcess.BytesFile, kHandOverMs))
        return true;
    aProcess.Kill(TPmxPdfWorkerEnd::Signaled);
    return false;
}

void TServer::Drop(quint64 aKey) {
    for (Process &process : fProcesses) {
        if (process.Spare || process.Key != aKey) continue;
        // a job still at work was given up by the program
        if (process.Busy) {
            process.Kill(TPmxPdfWorkerEnd::Signaled);
            process.Close();
            continue;
        }
        // one that has the bytes open closes them: an empty request
        if (!process.Open()) continue;
        char release[kRequestHeader];
        PutBe32(release, 0);
        PutBe32(release + 4, process.MemoryMb);
        PutBe32(release + 8, 0);
        if (SendAll(process.Socket, release, kRequestHeader, -1, kHandOverMs)) {
            process.Key = 0;
            process.Shared = true;
        } else {
            process.Close();
        }
    }
}

void TServer::TakeRequests() {
    if (fOpen && !DrainSocket(kProgram, fInput, fFiles)) fOpen = false;
    while (fOpen && fInput.Size() >= kPdfJobFrameHeader) {
        const char *header = fInput.Data();
        const qsizetype length = Be32At(header + 28);
        if (fInput.Size() < kPdfJobFrameHeader + length) break;
        switch (TPmxPdfFrame(Be32At(header))) {
        case TPmxPdfFrame::Job:
            // a job's bytes come with its frame's first byte
            if (fFiles.isEmpty())
                fOpen = false;
            else
                StartJob(header, header + kPdfJobFrameHeader, length, fFiles.takeFirst());
            break;
        case TPmxPdfFrame::Drop: Drop(quint64(Be32At(header + 20)) << 32 | Be32At(header + 24)); break;
        case TPmxPdfFrame::Ping: fOutput.Push(QByteArray(kPdfEndFrameHeader, '\0')); break;
        default: fOpen = false; break;
        }
        fInput.Take(kPdfJobFrameHeader + length);
    }
    // one descriptor at most for a frame not yet whole; more are no program's of ours
    if (fFiles.size() > 1) fOpen = false;
    if (!fOpen) CloseAll(fFiles);
}

void TServer::TakeAnswers(Process &aProcess) {
    if (aProcess.Open() && !DrainSocket(aProcess.Socket, aProcess.Answer, aProcess.Files)) {
        // its end, or something that is no answer: it is reaped below
        if (errno == EMSGSIZE) aProcess.Kill(TPmxPdfWorkerEnd::Garbage);
        close(aProcess.Socket);
        aProcess.Socket = -1;
    }
    if (aProcess.Errors >= 0 && !DrainTail(aProcess.Errors, aProcess.ErrorTail)) {
        close(aProcess.Errors);
        aProcess.Errors = -1;
    }
    if (aProcess.Killed != TPmxPdfWorkerEnd::Exited) return;
    if (!aProcess.Busy) {
        // nothing comes from a process without a job
        if (aProcess.Answer.Size() > 0 || !aProcess.Files.isEmpty()) aProcess.Kill(TPmxPdfWorkerEnd::Garbage);
        return;
    }
    if (aProcess.Answer.Size() > kAnswerHeader + fMaxAnswer || aProcess.Files.size() > 1) {
        aProcess.Kill(TPmxPdfWorkerEnd::Garbage);
        return;
    }
    if (aProcess.Answer.Size() < kAnswerHeader) return;
    const qsizetype length = Be32At(aProcess.Answer.Data());
    const quint32 flags = Be32At(aProcess.Answer.Data() + 4);
    if (aProcess.Answer.Size() < kAnswerHeader + length) return;
    // the whole answer, and no more; a descriptor with it exactly when it says so
    const bool made = flags == kPdfFrameFile;
    if (aProcess.Answer.Size() != kAnswerHeader + length || (flags != 0 && !made) ||
        aProcess.Files.size() != (made ? 1 : 0)) {
        aProcess.Kill(TPmxPdfWorkerEnd::Garbage);
        return;
    }
    const int file = made ? aProcess.Files.takeFirst() : -1;
    EndJob(aProcess, TPmxPdfWorkerEnd::Exited, 0, QByteArrayView(aProcess.Answer.Data() + kAnswerHeader, length), file);
    aProcess.Answer.Clear();
    KeepFew();
}

void TServer::Reap() {
    int status = 0;
    pid_t pid = 0;
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
        auto process = std::find_if(fProcesses.begin(), fProcesses.end(),
                                    [pid](const Process &aProcess) { return aProcess.Pid == pid; });
        if (process == fProcesses.end()) continue;
        if (process->Busy) {
            // what it wrote before it ended
            if (process->Socket >= 0) {
                QList<int> files;
                TInput rest;
                DrainSocket(process->Socket, rest, files);
                CloseAll(files);
            }
            if (process->Errors >= 0) DrainTail(process->Errors, process->ErrorTail);
            TPmxPdfWorkerEnd end = process->Killed;
            qint32 detail = 0;
            if (end == TPmxPdfWorkerEnd::Exited && WIFSIGNALED(status)) {
                end = TPmxPdfWorkerEnd::Signaled;
                detail = WTERMSIG(status);
            } else if (end == TPmxPdfWorkerEnd::Exited) {
                // a process ends by itself only when something failed
                detail = WEXITSTATUS(status) ? WEXITSTATUS(status) : kPdfWorkerExitBadRequest;
            }
            if (end != TPmxPdfWorkerEnd::Memory && MemoryRanOut(process->ErrorTail)) end = TPmxPdfWorkerEnd::Memory;
            // What other bytes left behind in it may have failed the job: it
            // is tried once more in a process of its own, within what is left
            // of its time; not when its time ran out or it was killed from outside.
            const bool crashed = end == TPmxPdfWorkerEnd::Signaled && detail != SIGKILL && detail != SIGXCPU &&
                                 detail != SIGTERM && detail != 0;
            if (crashed || (end != TPmxPdfWorkerEnd::Memory && SanitizerReported(process->ErrorTail)))
                NoteCrash(*process, end, detail);
            const bool again = crashed || end == TPmxPdfWorkerEnd::Memory || end == TPmxPdfWorkerEnd::Garbage ||
                               (end == TPmxPdfWorkerEnd::Exited && detail != kPdfWorkerExitCpuTime);
            Process *fresh = process->Shared && again ? ProcessFor(process->Key, process->MemoryMb, true) : nullptr;
            if (fresh) {
                fresh->Job = process->Job;
                fresh->WallMs = process->WallMs;
                fresh->Frame = std::move(process->Frame);
                fresh->BytesFile = std::exchange(process->BytesFile, -1);
                Send(*fresh, process->Started); // within the time the job had
            } else {
                EndJob(*process, end, detail, QByteArray(), -1);
            }
        }
        process->Close();
        process->DropFrame();
        if (process->Errors >= 0) close(process->Errors);
        fProcesses.erase(process);
    }
}

void TServer::Watch() {
    const qint64 now = NowMs();
    for (Process &process : fProcesses) {
        if (!process.Busy || process.Killed != TPmxPdfWorkerEnd::Exited) continue;
        if (now - process.Started > process.WallMs) {
            process.Kill(TPmxPdfWorkerEnd::Time);
        } else if (now >= process.NextMemoryLook) {
            process.NextMemoryLook = now + kMemoryLookMs;
            if (ResidentMb(process.Pid) > qint64(process.MemoryMb)) process.Kill(TPmxPdfWorkerEnd::Memory);
        }
    }
}

void TServer::Flush() {
    if (fOpen && !fOutput.Flush(kProgram)) fOpen = false; // the program is gone
}

void TServer::AddSpare() {
    Process spare;
    if (StartProcess(spare))
        fProcesses.push_back(std::move(spare));
    else
        fNoForkUntil = NowMs() + 1000;
}

void TServer::EndAll() {
    for (Process &process : fProcesses) {
        kill(process.Pid, SIGKILL);
        process.Close();
    }
    for (Process &process : fProcesses) {
        waitpid(process.Pid, nullptr, 0);
        if (process.Errors >= 0) close(process.Errors);
        process.DropFrame();
    }
    fProcesses.clear();
    fOutput.Clear();
    CloseAll(fFiles);
}

int TServer::Serve() {
    NonBlocking(kProgram);
    std::vector<pollfd> fds;
    while (fOpen) {
        const bool busy = std::any_of(fProcesses.begin(), fProcesses.end(),
                                      [](const Process &aProcess) { return aProcess.Busy; });
        const bool spareWanted = Spares() < kSpareProcesses && NowMs() >= fNoForkUntil;
        fds.clear();
        fds.push_back({kProgram, short(POLLIN | (fOutput.Empty() ? 0 : POLLOUT)), 0});
        for (const Process &process : fProcesses) {
            if (process.Socket >= 0) fds.push_back({process.Socket, POLLIN, 0});
            if (process.Errors >= 0) fds.push_back({process.Errors, POLLIN, 0});
        }
        // the jobs' time and memory are looked at every 10 ms at least; a
        // spare is forked when nothing else is to be done
        const int ready = poll(fds.data(), nfds_t(fds.size()), spareWanted ? 0 : busy ? int(kMemoryLookMs) : 1000);
        if (ready == 0 && spareWanted && !busy) {
            AddSpare();
            continue;
        }
        TakeRequests();
        for (Process &process : fProcesses) TakeAnswers(process);
        Reap();
        Watch();
        Flush();
        // jobs at work: one spare now, and a look at them again
        if (ready == 0 && spareWanted) AddSpare();
    }
    EndAll();
    return 0;
}

int Serve() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) return 0; // the program is gone already
    std::signal(SIGPIPE, SIG_IGN);
    // After every fork the pages of this process are shared with the new one
    // until either writes them, and each first write costs a fault; the
    // buffers a socket is read into (256 KB a read) go into pages of their own
    // that are given back when freed, not into the shared heap.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    WarmUp();
    TServer server;
    return server.Serve();
}


} // namespace

int main() { return Serve(); }
