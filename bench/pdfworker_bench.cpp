// PDF pictures drawn by worker processes (Pmx/pdfworkers.h), against the same
// work done with Poppler in the program's own process, as it was before the
// workers: opening 20 ordinary PDF pictures (an A4 price-list page each, with
// text, a frame and a photograph) the way a document's load does (their
// checks side by side) as the PDF items of a page, and drawing the page once
// at half zoom on a 96-dpi screen, as the board does (the container asks the
// items' renders first, so that they run side by side), each item at the
// size of its picture.
// The baseline opens each with Poppler, counts its images (PdfDrawRefusal)
// and renders the page at the same size. Target: at most 1.5 times its time.
// The program starts the worker as it starts, in the background (app/main.cpp):
// each run is timed with the worker started anew before it (no document open
// in it), and that start (until the worker has answered a first check) is
// timed apart, the longest printed beside the figure.
//
// The peak memory of the program itself while the 20 pictures and the PDF
// whose JPEG 2000 image claims 60,000 × 60,000 pixels (14.4 GB) are opened and
// drawn, beside the same without that PDF. Target: at most 100 MB more.
#include "Pmx/container.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pdfpage.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/picture.h"
#include "foundation/canvas.h"
#include "foundation/programstate.h"
#include "pdfrender/pdfcheck.h"
#include "pdfrender/pdfdraw.h"
#include "tests/support/pdfbytes.h"

#include "benchutil.h"
#include "pdfworkerquick.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <poppler-qt6.h>

#include <cstdio>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
const int kPictures = benchutil::Sized(20, 5);
// An A4 page at half zoom on a 96-dpi screen.
const QSize kDrawSize(397, 561);

const std::vector<QByteArray> &Ordinary() {
    static const std::vector<QByteArray> pdfs = [] {
        std::vector<QByteArray> made;
        for (int i = 0; i < kPictures; ++i) made.push_back(pdf_bytes::OrdinaryPdf(i));
        return made;
    }();
    return pdfs;
}

// A 96-dpi screen of the picture's size at half zoom.
QImage Screen() {
    QImage screen(kDrawSize, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780);
    screen.setDotsPerMeterY(3780);
    screen.fill(Qt::white);
    return screen;
}

// Opens the PDFs as a document's load does, as the items of a page, one upon
// the other, then draws the page once; False when one was refused or an item
// was not drawn once at kDrawSize.
bool OpenAndDrawInWorkers(const std::vector<QByteArray> &aPdfs) {
    TPmxContainer page;
    std::vector<TPmxDIPdf *> items;
    {
        TPmxPictureLoadReport load;
        for (const QByteArray &bytes : aPdfs) {
            auto item = std::make_unique<TPmxDIPdf>();
            items.push_back(item.get());
            item->OwnPdfDocument().LoadFromBytesReported(bytes, QStringLiteral("Bild (PDF)"));
            page.AddDrawItemX(std::move(item), QStringLiteral("PDF%1").arg(items.size()));
        }
    }
    QImage screen = Screen();
    {
        QPainter painter(&screen);
        TCanvas canvas(painter);
        page.Draw(0, 0, canvas, 0.5, PmxDtAll, false);
    }
    bool drawn = true;
    for (TPmxDIPdf *item : items) {
        const TPmxPdfDocument &document = item->OwnPdfDocument();
        drawn = drawn && document.Active() && document.RenderCount() == 1 && document.CacheHitCount() == 0;
    }
    return drawn;
}

// Whether the page draws each item at kDrawSize: drawing one again at that size comes from its cache.
bool DrawsAtTheBaselineSize() {
    TPmxContainer page;
    QImage screen = Screen();
    QPainter painter(&screen);
    TCanvas canvas(painter);
    page.AddDrawItemX(std::make_unique<TPmxDIPdf>(), QStringLiteral("PDF"));
    auto *drawn = static_cast<TPmxDIPdf *>(page.DrawItemByIndex(0));
    drawn->OwnPdfDocument().LoadFromBytes(Ordinary().front());
    page.Draw(0, 0, canvas, 0.5, PmxDtAll, false);
    drawn->OwnPdfDocument().DrawPage(painter, 0, QRectF(QPointF(), QSizeF(kDrawSize)));
    return drawn->OwnPdfDocument().CacheHitCount() == 1;
}

// Starts the worker anew, as the program starts it: how long it takes to
// answer a first check (of a PDF not among the 20), in ms. Then a moment for
// its spares, as a program has between its start and the first document.
double RestartWorker() {
    static const QByteArray other = pdf_bytes::OrdinaryPdf(kPictures);
    EndPdfWorker();
    const double ms = 1000 * benchutil::Seconds([] {
        StartPdfWorker();
        TPmxPdfRequest request;
        request.Job = TPmxPdfJob::Check;
        request.Bytes = other;
        request.MaxImagePixels = kPmxMaxPicturePixels;
        RunPdfWork(std::move(request), 1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return ms;
}

void BM_PdfPicturesInWorkers(benchmark::State &state) {
    const std::vector<QByteArray> &pdfs = Ordinary();
    double startMs = 0;
    if (!DrawsAtTheBaselineSize()) state.SkipWithError("the page does not draw its items at the baseline's size");
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // a program that has just started: no check kept, no document open in the worker
        ResetProgramState();
        startMs = std::max(startMs, RestartWorker());
        state.ResumeTiming();
        bool drawn = false;
        seconds += benchutil::Seconds([&] { drawn = OpenAndDrawInWorkers(pdfs); });
        if (!drawn) state.SkipWithError("a PDF was refused");
    }
    state.counters["worker_start_ms"] = startMs;
    benchutil::Record("in workers", double(state.iterations()) / seconds);
    std::printf("worker start at program start, in the background (not in the figure): at most %.1f ms\n", startMs);
}
BENCHMARK(BM_PdfPicturesInWorkers)->Iterations(benchutil::Iterations(5))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PdfPicturesInProcess(benchmark::State &state) {
    const std::vector<QByteArray> &pdfs = Ordinary();
    double seconds = 0;
    for (auto _ : state) {
        seconds += benchutil::Seconds([&] {
            std::vector<std::unique_ptr<Poppler::Document>> documents;
            for (const QByteArray &bytes : pdfs) {
                documents.push_back(OpenPdfForDrawing(bytes));
                if (!PdfDrawRefusal(bytes, kPmxMaxPicturePixels).isEmpty()) state.SkipWithError("a PDF was refused");
                for (int page = 0; page < documents.back()->numPages(); ++page)
                    benchmark::DoNotOptimize(documents.back()->page(page)->pageSizeF());
            }
            QImage screen(kDrawSize, QImage::Format_RGB32);
            for (const auto &document : documents) {
                screen.fill(Qt::white);
                QPainter painter(&screen);
                painter.drawImage(QPoint(), RenderPdfPart(*document, 0, kDrawSize, QRect(QPoint(), kDrawSize)));
            }
        });
    }
    benchutil::Record("in process", double(state.iterations()) / seconds);
}
BENCHMARK(BM_PdfPicturesInProcess)->Unit(benchmark::kMillisecond);

// How far the program's resident memory rises (MB) while the PDFs are opened and drawn.
double PeakRiseMb(const std::vector<QByteArray> &aPdfs) {
    ResetProgramState();
    const long long before = benchutil::StatusBytes("VmRSS:");
    benchutil::ResetPeak();
    OpenAndDrawInWorkers(aPdfs);
    return double(benchutil::StatusBytes("VmHWM:") - before) / (1 << 20);
}

void BM_PeakMemoryWithJpxClaiming14GB(benchmark::State &state) {
    std::vector<QByteArray> with = Ordinary();
    with.push_back(pdf_bytes::JpxPdf(60000, 60000));
    double rise = 0, riseWithout = 0;
    for (auto _ : state) {
        riseWithout = std::max(riseWithout, PeakRiseMb(Ordinary()));
        rise = std::max(rise, PeakRiseMb(with));
    }
    state.counters["rise_mb"] = rise;
    state.counters["rise_without_mb"] = riseWithout;
    std::printf("peak rise opening the %d PDFs and the one claiming 14.4 GB: %.1f MB, baseline without it %.1f MB: "
                "%+.1f MB (target <= +100 MB) %s\n",
                kPictures, rise, riseWithout, rise - riseWithout,
                benchutil::AtMost(rise - riseWithout, 100, "peak rise with the PDF claiming 14.4 GB"));
}
BENCHMARK(BM_PeakMemoryWithJpxClaiming14GB)->Iterations(benchutil::Iterations(2))->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchutil::QuickPdfWorkerLimits();
    benchutil::Run(&argc, argv);
    // a ratio of rates: 1 / 1.5 is at most 1.5 times the time
    const std::string pictures = std::to_string(kPictures) + " PDF pictures opened and drawn";
    benchutil::Compare(pictures.c_str(), "in workers", "in process", "runs/s", 1.0 / 1.5);
    return benchutil::ExitStatus();
}
