#pragma once
// What the program and its PDF worker (the program vsk_pdfworker) say to each
// other. The worker does one job a process: it reads one request on its
// standard input until the end, answers on its standard output and exits.
// Everything is checked on reading: an answer that is not whole, holds more,
// or holds values no page has is no answer.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

enum class TPmxPdfJob : qint32 {
    // Opens the bytes, counts the images of every page (PdfDrawRefusal) and
    // renders every page small on the raster backend: the page sizes.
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
    // Render: the part's pixels.
    QImage Image;
};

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

QByteArray EncodePdfRequest(const TPmxPdfRequest &aRequest);
std::optional<TPmxPdfRequest> DecodePdfRequest(const QByteArray &aBytes);
QByteArray EncodePdfReply(const TPmxPdfReply &aReply);
// What follows a render's answer before its pixels, when the pixels are
// written from the image itself (EncodePdfReply of the reply without its image,
// this, the image's rows): the same bytes as EncodePdfReply of the whole reply.
QByteArray EncodePdfImageHeader(const QImage &aImage);
// The reply when the bytes are a whole, well-formed answer to the request
// (a render of exactly the part asked); nothing otherwise.
std::optional<TPmxPdfReply> DecodePdfReply(QByteArrayView aBytes, const TPmxPdfRequest &aRequest);
// The most bytes a reply to the request may have.
qint64 MaxPdfReplySize(const TPmxPdfRequest &aRequest);
