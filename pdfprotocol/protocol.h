#pragma once
// What the program and its PDF worker (the program vsk_pdfworker) say to each
// other: the requests and answers of the jobs the worker's processes do (the
// frames around them: pdfrender/workermain.cpp). Neither a document's bytes
// nor what a job makes (a render's pixels, a PDF) pass in the frames: they
// come in sealed memory files handed over with them (nobody can change them
// any more), but for a composition's pages, the program's own output, which
// it goes on writing once the job is done (the update after the pages) and
// leaves as it is while the job runs; the program maps pixels read-only.
// Everything is checked on reading: an answer that is not whole, holds more,
// or holds values no page has is no answer, nor are pixels of another size
// or a file that is not sealed.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

enum class TPmxPdfJob : qint32 {
    // Reads the PDF's structure with qpdf, as the check will read it, and
    // counts what checking it will work through (TPmxPdfWorkload), decoding
    // no more content than the request's MostContentBytes: the check's
    // limits grow with that count. Nothing is written or drawn.
    Survey = 3,
    // Writes the PDF as qpdf reads it (pdfrender/pdfread.h), the one file
    // every later job on the picture is sent, opens it and counts the images
    // of every page (PdfDrawRefusal): that file, the page sizes and what
    // each page reaches (TPmxPdfReach). What
    // rendering costs is found by each render, in a worker too.
    Check = 1,
    // A part of one page rendered on the raster backend at a pixel size;
    // refused, with why, when Poppler cannot draw the page.
    Render = 2,
    // Pages copied out of the bytes (pdfrender/pdfcompose.h): a PDF of those
    // pages, each drawing its page as a form that fills the unit square, what
    // they share written once.
    Extract = 4,
    // A PDF the program wrote with markers in place of PDF pages: the markers
    // replaced by the pages Extract made (pdfrender/pdfcompose.h).
    Compose = 5,
};

// Compose: a PDF Extract made, of Length bytes.
struct TPmxPdfPiece {
    qint64 Length = 0;
};

// Compose: what takes the place of the marker of that number (its index in
// the request's Places): the page (0-based) of a piece; a piece of -1 leaves
// the marker's place empty.
struct TPmxPdfPlace {
    qint32 Piece = -1;
    qint32 Page = 0;
};

// What pages of the PDF as the worker reads it reach, as the check counts
// it (pdfrender/pdfreach.h): the objects their content and group lead to,
// as far as the names the content uses lead (forms, images, fonts, patterns,
// their parts, however deep, each once), and the bytes their content streams decode to (the
// page's, and those of its forms, tiling patterns and Type 3 glyphs). What
// copying them costs grows with these. Each is counted up to its most, the
// figure saying "that much or more".
struct TPmxPdfReach {
    qint64 Objects = 0;
    qint64 ContentBytes = 0;
    bool operator==(const TPmxPdfReach &aOther) const {
        return Objects == aOther.Objects && ContentBytes == aOther.ContentBytes;
    }
};
constexpr qint64 kPdfReachMostObjects = 1'000'000;
constexpr qint64 kPdfReachMostContentBytes = qint64(1) << 30;

// What checking a PDF works through, as its survey counts it on the PDF's
// own bytes: its pages (as the check makes its page tree flat), the objects
// it holds, the bytes the content streams each page draws decode to (those of
// its forms, tiling patterns and Type 3 glyphs; a part that pages share
// counted for each), and the bytes its images decode to (those the check
// reads; images whose pixels the check does not let be drawn are not).
// ContentBytes stops at the request's MostContentBytes (then "that much or
// more").
struct TPmxPdfWorkload {
    qint64 Pages = 0;
    qint64 Objects = 0;
    qint64 ContentBytes = 0;
    qint64 ImageBytes = 0;
};

// Why Extract could not copy a page (TPmxPdfReply::PageRefusals); its text: PdfPageRefusalText.
enum class TPmxPdfPageRefusal : quint8 {
    None = 0,
    NoSuchPage = 1,
    NoArea = 2,      // its box shows nothing
    Unreadable = 3,  // its content cannot be read
    NotAsShown = 4,  // its content cannot be copied so that it draws as the screen draws it (a reason given)
};
// Why the page (0-based) was not copied, in German; empty for None. A page
// not copied as shown says what of its content (aReason, German) where known.
QString PdfPageRefusalText(TPmxPdfPageRefusal aWhy, int aPage, const QString &aReason = QString());
// The reasons an Extract's answer gives for pages not copied as shown: the
// most different ones, and their most characters (a longer one is cut).
constexpr int kPdfMaxPageReasons = 32;
constexpr int kPdfMaxPageReasonLength = 200;

struct TPmxPdfRequest {
    TPmxPdfJob Job = TPmxPdfJob::Check;
    QByteArray Bytes;
    // Decoded: Bytes lie in a read-only mapping of their memory file, which
    // lives as long as this holder.
    std::shared_ptr<const void> BytesHolder;
    // Check and Survey: the most pixels the images of one page may have.
    qint64 MaxImagePixels = 0;
    // Survey: the most content bytes it decodes.
    qint64 MostContentBytes = 0;
    // Render: the page (0-based), its whole size in pixels and the part of it
    // rendered (inside the size, not empty).
    int Page = 0;
    QSize PageSize;
    QRect Part;
    // Extract: the pages (0-based, each once).
    QList<qint32> Pages;
    // Compose: the bytes hold the program's PDF (BaseLength bytes), then each
    // piece's PDF in order (the program's memory file of its output, not
    // sealed); Nonce is the output's, written in its markers;
    // Places says what goes where each marker stands.
    qint64 BaseLength = 0;
    quint64 Nonce = 0;
    QList<TPmxPdfPiece> Pieces;
    QList<TPmxPdfPlace> Places;
};

// A descriptor owned: closed when it goes.
class TPdfFile {
public:
    TPdfFile() = default;
    explicit TPdfFile(int aFile) : fFile(aFile) {}
    ~TPdfFile() { Reset(); }
    TPdfFile(TPdfFile &&aOther) noexcept : fFile(aOther.Release()) {}
    TPdfFile &operator=(TPdfFile &&aOther) noexcept {
        if (this != &aOther) Reset(aOther.Release());
        return *this;
    }
    TPdfFile(const TPdfFile &) = delete;
    TPdfFile &operator=(const TPdfFile &) = delete;

    int Get() const { return fFile; }
    bool Valid() const { return fFile >= 0; }
    int Release() {
        const int file = fFile;
        fFile = -1;
        return file;
    }
    void Reset(int aFile = -1);
    // Its size in bytes; -1 when it is no regular file.
    qint64 Size() const;

private:
    int fFile = -1;
};

enum class TPmxPdfAnswer : qint32 {
    Done = 0,
    NotPdf = 1,  // no PDF Poppler can open (Check and Render), or qpdf (Survey)
    Locked = 2,  // protected by a password (Check, Survey and Render)
    Refused = 3, // the reason given: the page's images exceed their limit, a page cannot be drawn or copied
};

struct TPmxPdfReply {
    TPmxPdfJob Job = TPmxPdfJob::Check;
    TPmxPdfAnswer Answer = TPmxPdfAnswer::Done;
    QString Refusal;
    // Check: the size of every page in points, of the PDF as the worker reads it.
    QList<QSizeF> PageSizes;
    // Check: the PDF as the worker reads it, as the program takes it in from
    // the sealed memory file that came with the answer (the worker sends it
    // in File).
    QByteArray Bytes;
    // Check: what each page reaches (one entry a page), and all pages together.
    QList<TPmxPdfReach> PageReach;
    TPmxPdfReach Reach;
    // Survey: what checking the PDF works through.
    TPmxPdfWorkload Workload;
    // Extract: the objects of the PDF made.
    qint64 Objects = 0;
    // Render: the part's pixels (read-only, mapped from the memory file).
    QImage Image;
    // Extract and Compose: the PDF made, a sealed memory file; Compose's is
    // the update that follows the program's PDF (pdfrender/pdfcompose.h).
    // Check, in the worker: the PDF as it reads it.
    TPdfFile File;
    // Extract: for each page asked for, why it was not copied (its page in
    // the PDF made is then empty), and for one not copied as shown
    // (NotAsShown) what of its content, in German (empty where not known,
    // and for every other page; at most kPdfMaxPageReasons different ones
    // go with an answer, each cut to kPdfMaxPageReasonLength characters).
    QList<TPmxPdfPageRefusal> PageRefusals;
    QStringList PageReasons;
    // Compose: for each place, how many markers of its number were replaced;
    // Strays: images of the output's markers that no place took (a number
    // beyond the places).
    QList<qint32> Placed;
    qint32 Strays = 0;
    // Compose refused: for each piece, whether it (or a page a place takes of
    // it) could not be taken.
    QList<bool> Untaken;
};

// The frames between the program and the worker, on a local stream socket,
// all numbers 32-bit big-endian. To the worker: kind (TPmxPdfFrame), job id,
// memory limit (MB), CPU-time limit (s), wall-clock limit (ms), the document's
// key (two words), request length, the request; a job's frame brings a
// descriptor, the document's bytes in a sealed memory file (PdfBytesFile; a
// composition's: the program's output), which the worker hands on to the
// job's process unread. To the program: job
// id, end (TPmxPdfWorkerEnd), detail, flags, answer length, the answer; with
// kPdfFrameFile in its flags a frame brings a descriptor (PdfPixelsFile, or
// the PDF an Extract or Compose made).
enum class TPmxPdfFrame : quint32 {
    Job = 1,
    // The document's bytes are held no more: a job still at work on them ends
    // with its process, and the processes that have them open close them.
    Drop = 2,
    // Asks whether the worker answers, whatever its jobs do: it answers at
    // once with a frame of job id 0 and nothing else (an end of Exited,
    // detail, flags and length 0), which no job's answer is.
    Ping = 3,
};
// The key of the program's own small job that tries a worker started anew
// (Pmx/pdfworkers.h): of no document's bytes (those are the start of a SHA-256).
constexpr quint64 kPdfTrialKey = 0x5653'4B2D'5452'4941ULL;
constexpr qsizetype kPdfJobFrameHeader = 32;
constexpr qsizetype kPdfEndFrameHeader = 20;
constexpr quint32 kPdfFrameFile = 1;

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
// The system gave it no room for what it made (a descriptor, a memory file,
// a write into one): the system's failure, not the bytes'.
constexpr int kPdfWorkerExitNoRoom = 93;

// How a job ended, as the worker tells the program.
enum class TPmxPdfWorkerEnd : quint32 {
    Exited = 0,   // by itself, with the exit code as detail; its answer follows
    Signaled = 1, // by a signal from elsewhere (the signal as detail): it crashed, or something killed it
    Memory = 2,   // its memory ran out, or passed the limit and the worker killed it
    Time = 3,     // the worker killed it at the wall-clock limit
    Garbage = 4,  // the worker killed it for writing more than any answer holds
    NoProcess = 5, // the worker could not fork a process for it
};
// Poppler's and the sanitizers' words in an error output for memory that ran out.
bool MemoryRanOut(const QByteArray &aErrorOutput);

// Pages a PDF picture may have, and the largest page side in points (a
// UserUnit page of 200 inches is 14,400 points; Poppler's limit is 100 times that).
constexpr int kPdfMaxPages = 100'000;
constexpr double kPdfMaxPageSidePt = 1'440'000;
// The longest text of a refusal.
constexpr int kPdfMaxRefusalLength = 2000;
// The most bytes the PDF as the worker reads it may have, for a PDF of
// aInput bytes: twice them and 16 MB.
qint64 MaxPdfReadSize(qint64 aInput);

// The request without the document's bytes, which go in PdfBytesFile(Bytes).
QByteArray EncodePdfRequest(const TPmxPdfRequest &aRequest);
// The request, its Bytes mapped read-only from aBytesFile (PdfBytesFile);
// nothing when it is not whole and well-formed or the file is not a sealed
// memory file (for Compose a regular file, sealed or not).
std::optional<TPmxPdfRequest> DecodePdfRequest(const QByteArray &aRequest, int aBytesFile);
// A memory file holding a document's bytes and sealed against every change:
// its descriptor (close-on-exec), -1 when the system gives none.
int PdfBytesFile(const QByteArray &aBytes);
// An empty memory file that may be sealed (close-on-exec); -1 when the system gives none.
int PdfMemoryFile(const char *aName);
// Seals a memory file against every change; False when it cannot be sealed.
bool SealPdfFile(int aFile);
// The content of a sealed memory file, mapped read-only; the mapping lives as
// long as aHolder. Nothing when it is no such file or cannot be mapped.
std::optional<QByteArray> MapPdfFile(int aFile, std::shared_ptr<const void> &aHolder);
// Hands the whole content of a file, from its start, to aTake a piece at a
// time; False when a read failed (errno set) or aTake returned False.
bool ReadPdfFile(int aFile, const std::function<bool(QByteArrayView)> &aTake);
// Writes all the bytes at the file's position; False when it failed (errno set).
bool WritePdfFile(int aFile, QByteArrayView aBytes);
// A render's answer holds the image's size and format; its pixels go in
// PdfPixelsFile(Image).
QByteArray EncodePdfReply(const TPmxPdfReply &aReply);
// A memory file holding the image's rows (4 bytes a pixel) and sealed against
// every change: its descriptor (close-on-exec), -1 when the system gives none.
int PdfPixelsFile(const QImage &aImage);
// The reply when the bytes are a whole, well-formed answer to the request and
// aFile (a descriptor, -1 for none) is what it needs: for a finished render
// a sealed memory file of exactly the part's pixels, mapped into the reply's
// image; for a finished check a sealed memory file of at most
// MaxPdfReadSize bytes, read into the reply's Bytes; for a finished Extract
// or Compose a sealed memory file, duplicated into the reply's File; for
// every other answer none. Nothing otherwise;
// then aOwnFailure, when given, tells whether this process could not take a
// sound answer in (no mapping or descriptor to be had), which is no fault of
// the answer. The descriptor stays the caller's.
std::optional<TPmxPdfReply> DecodePdfReply(QByteArrayView aBytes, const TPmxPdfRequest &aRequest, int aFile = -1,
                                           bool *aOwnFailure = nullptr);
// The most bytes a reply to the request may have; of any request.
qint64 MaxPdfReplySize(const TPmxPdfRequest &aRequest);
qint64 MaxPdfReplySize();

// The marker that stands for a PDF page in a PDF the program writes (Compose
// puts the page in its place): an image of kPdfMarkerPixels × 1 pixels whose
// RGB bytes are "VSKPDF", the output's nonce (8 bytes) and the marker's number
// (4 bytes), big-endian.
constexpr int kPdfMarkerPixels = 6;
constexpr quint32 kPdfMaxMarkers = 1u << 20;
QByteArray PdfMarkerBytes(quint64 aNonce, quint32 aNumber);
// The number of the marker of these RGB bytes when they are one of the
// output's of that nonce; nothing otherwise.
std::optional<quint32> PdfMarkerNumber(QByteArrayView aRgb, quint64 aNonce);
