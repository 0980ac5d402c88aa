// vsk_pdfworker: does one job on a PDF for the program and exits (see
// pdfrender/protocol.h). The program starts it as
//   vsk_pdfworker --memory-mb N --cpu-seconds N
// and bounds it from outside as well (a wall-clock deadline, its resident
// memory); what it is given here, the system enforces: an address-space limit
// (not under AddressSanitizer, whose shadow memory needs terabytes of address
// space; the program watches the resident memory instead) and a CPU-time
// limit. Both are set before the request is read.

#include "pdfrender/pdfcheck.h"
#include "pdfrender/pdfdraw.h"
#include "pdfrender/protocol.h"

#include <QFile>
#include <QGuiApplication>

#include <poppler-qt6.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VSK_PDFWORKER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VSK_PDFWORKER_ASAN 1
#endif

namespace {

// A raster check fits the page into this many pixels each way.
constexpr int kProbePixels = 200;
// The vector check draws at the resolution of a printer.
constexpr int kVectorDpi = 600;

void OutOfCpuTime(int) { _exit(kPdfWorkerExitCpuTime); }
void OutOfMemory() { _exit(kPdfWorkerExitMemory); }

long ArgumentAfter(int argc, char **argv, const char *aName) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], aName) == 0) return std::strtol(argv[i + 1], nullptr, 10);
    return 0;
}

void SetLimits(long aMemoryMb, long aCpuSeconds) {
    if (aCpuSeconds > 0) {
        // the soft limit ends the worker with its own exit code; the hard one
        // a second later kills it should that fail
        std::signal(SIGXCPU, &OutOfCpuTime);
        const rlimit cpu{rlim_t(aCpuSeconds), rlim_t(aCpuSeconds + 1)};
        setrlimit(RLIMIT_CPU, &cpu);
    }
#ifndef VSK_PDFWORKER_ASAN
    if (aMemoryMb > 0) {
        const rlimit memory{rlim_t(aMemoryMb) << 20, rlim_t(aMemoryMb) << 20};
        setrlimit(RLIMIT_AS, &memory);
    }
#endif
    std::set_new_handler(&OutOfMemory);
}

bool WriteAll(const QByteArray &aBytes) {
    qsizetype written = 0;
    while (written < aBytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, aBytes.constData() + written, size_t(aBytes.size() - written));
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

TPmxPdfReply Run(const TPmxPdfRequest &aRequest) {
    TPmxPdfReply reply;
    reply.Job = aRequest.Job;
    // the painter backend draws text through Qt's fonts, which need the application
    std::unique_ptr<QGuiApplication> application;
    if (aRequest.Job == TPmxPdfJob::VectorCheck) {
        static int guiArgc = 3;
        static char name[] = "vsk_pdfworker", platform[] = "-platform", offscreen[] = "offscreen";
        static char *guiArgv[] = {name, platform, offscreen, nullptr};
        application = std::make_unique<QGuiApplication>(guiArgc, guiArgv);
    }
    std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(aRequest.Bytes);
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

} // namespace

int main(int argc, char **argv) {
    SetLimits(ArgumentAfter(argc, argv, "--memory-mb"), ArgumentAfter(argc, argv, "--cpu-seconds"));
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return kPdfWorkerExitBadRequest;
    const QByteArray bytes = input.readAll();
    // started ahead and not needed: the program closed its input
    if (bytes.isEmpty()) return 0;
    const std::optional<TPmxPdfRequest> request = DecodePdfRequest(bytes);
    if (!request) return kPdfWorkerExitBadRequest;
    const TPmxPdfReply reply = Run(*request);
    return WriteAll(EncodePdfReply(reply)) ? 0 : kPdfWorkerExitBadRequest;
}
