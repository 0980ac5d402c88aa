#pragma once
// What the program and its PDF worker (the program vsk_pdfworker) say to each
// other: the requests and answers of the jobs the worker's processes do (the
// frames around them: pdfrender/workermain.cpp). The pixels of a render do not
// pass in the answer: they come in a sealed memory file handed over with it
// (nobody can change it any more), which the program maps read-only.
// Everything is checked on reading: an answer that is not whole, holds more,
// or holds values no page has is no answer, nor are pixels of another size or
// in a file that is not sealed.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <deque>
#include <optional>

enum class TPmxPdfJob : qint32 {
    // Opens the bytes and counts the images of every page (PdfDrawRefusal):
    // the page sizes. What rendering costs is found by each render, in a
    // worker too.
    Check = 1,
    // A part of one page rendered on the raster backend at a pixel size.
    Render = 2,
    // Every page drawn through the painter backend, as printing and PDF
    // output draw it, onto a device that keeps nothing.
    VectorCheck = 3,
};

struct TPmxPdfRequest {
    TPmxPdfJob Job = TPmxPdfJob::Check;
    QByteArray Bytes;
    // Check: the most pixels the images of one page may have.
    qint64 MaxImagePixels = 0;
    // Render: the page (0-based), its whole size in pixels and the part of it
    // rendered (inside the size, not empty).
    int Page = 0;
    QSize PageSize;
    QRect Part;
};

enum class TPmxPdfAnswer : qint32 {
    Done = 0,
    NotPdf = 1,  // no PDF Poppler can open
    Locked = 2,  // protected by a password
    Refused = 3, // its images exceed the limit of a page (the reason given)
};

struct TPmxPdfReply {
    TPmxPdfJob Job = TPmxPdfJob::Check;
    TPmxPdfAnswer Answer = TPmxPdfAnswer::Done;
    QString Refusal;
    // Check: the size of every page in points.
    QList<QSizeF> PageSizes;
    // Render: the part's pixels (read-only, mapped from the memory file).
    QImage Image;
};

// The frames between the program and the worker, on a local stream socket,
// all numbers 32-bit big-endian. To the worker: kind (TPmxPdfFrame), job id,
// memory limit (MB), CPU-time limit (s), wall-clock limit (ms), the document's
// key (two words), request length, the request; a job's frame brings a
// descriptor, the document's bytes in a sealed memory file (PdfBytesFile),
// which the worker hands on to the job's process unread. To the program: job
// id, end (TPmxPdfWorkerEnd), detail, flags, answer length, the answer; with
// kPdfFramePixels in its flags a frame brings a descriptor (PdfPixelsFile).
enum class TPmxPdfFrame : quint32 {
    Job = 1,
    // The document's bytes are held no more: a job still at work on them ends with its process.
    Drop = 2,
};
constexpr qsizetype kPdfJobFrameHeader = 32;
constexpr qsizetype kPdfEndFrameHeader = 20;
constexpr quint32 kPdfFramePixels = 1;

// Frames waiting for a socket that takes them as it can, each with the
// descriptor (if any) sent with its first byte; a descriptor is closed once
// sent or when its frame is dropped.
class TPdfFrameQueue {
public:
    TPdfFrameQueue() = default;
    TPdfFrameQueue(const TPdfFrameQueue &) = delete;
    TPdfFrameQueue &operator=(const TPdfFrameQueue &) = delete;
    ~TPdfFrameQueue() { Clear(); }

    void Push(QByteArray aFrame, int aFile = -1);
    // Sends what the socket takes now: False when it failed (errno), not when it is full.
    bool Flush(int aSocket);
    bool Empty() const { return fFrames.empty(); }
    void Clear();

private:
    struct TFrame {
        QByteArray Bytes;
        qsizetype Sent = 0;
        int File = -1;
    };
    std::deque<TFrame> fFrames;
};

// Sends what the socket takes now of the bytes, the descriptor (when not -1)
// with them: the count, -1 on an error or when it takes nothing (errno).
qsizetype SendSome(int aSocket, const char *aBytes, qsizetype aCount, int aFile);
// Sends all the bytes, the descriptor with the first; False when the socket
// failed or took nothing for aTimeoutMs (-1: no limit).
bool SendAll(int aSocket, const char *aBytes, qsizetype aCount, int aFile, int aTimeoutMs);
// Receives what is there (up to aMax bytes) without waiting: the count (0 at
// the end, -1 on an error or nothing there, errno telling which); the
// descriptors that came with it (close-on-exec) are appended to aFiles.
// Descriptors beyond room for them count as an error (EMSGSIZE).
qsizetype ReceiveWithFiles(int aSocket, char *aInto, qsizetype aMax, QList<int> &aFiles);

// How a job's process ends when it ran out of what the system gave it.
constexpr int kPdfWorkerExitCpuTime = 90;
constexpr int kPdfWorkerExitMemory = 91;
constexpr int kPdfWorkerExitBadRequest = 92;

// How a job ended, as the worker tells the program.
enum class TPmxPdfWorkerEnd : quint32 {
    Exited = 0,   // by itself, with the exit code as detail; its answer follows
    Signaled = 1, // by a signal from elsewhere (the signal as detail): it crashed, or something killed it
    Memory = 2,   // its memory ran out, or passed the limit and the worker killed it
    Time = 3,     // the worker killed it at the wall-clock limit
    Garbage = 4,  // the worker killed it for writing more than any answer holds
};
// Poppler's and the sanitizers' words in an error output for memory that ran out.
bool MemoryRanOut(const QByteArray &aErrorOutput);

// Pages a PDF picture may have, and the largest page side in points (a
// UserUnit page of 200 inches is 14,400 points; Poppler's limit is 100 times that).
constexpr int kPdfMaxPages = 100'000;
constexpr double kPdfMaxPageSidePt = 1'440'000;
// The longest text of a refusal.
constexpr int kPdfMaxRefusalLength = 2000;

// The request without the document's bytes, which go in PdfBytesFile(Bytes).
QByteArray EncodePdfRequest(const TPmxPdfRequest &aRequest);
// The request, its Bytes read from aBytesFile (PdfBytesFile); nothing when
// it is not whole and well-formed or the file cannot be read.
std::optional<TPmxPdfRequest> DecodePdfRequest(const QByteArray &aRequest, int aBytesFile);
// A memory file holding a document's bytes and sealed against every change:
// its descriptor (close-on-exec), -1 when the system gives none.
int PdfBytesFile(const QByteArray &aBytes);
// A render's answer holds the image's size and format; its pixels go in
// PdfPixelsFile(Image).
QByteArray EncodePdfReply(const TPmxPdfReply &aReply);
// A memory file holding the image's rows (4 bytes a pixel) and sealed against
// every change: its descriptor (close-on-exec), -1 when the system gives none.
int PdfPixelsFile(const QImage &aImage);
// The reply when the bytes are a whole, well-formed answer to the request and
// aPixels (a descriptor, -1 for none) is what it needs: for a finished render
// a sealed memory file of exactly the part's pixels, mapped into the reply's
// image; for every other answer none. Nothing otherwise. The descriptor
// stays the caller's.
std::optional<TPmxPdfReply> DecodePdfReply(QByteArrayView aBytes, const TPmxPdfRequest &aRequest, int aPixels = -1);
// The most bytes a reply to the request may have; of any request.
qint64 MaxPdfReplySize(const TPmxPdfRequest &aRequest);
qint64 MaxPdfReplySize();
