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
//
// The check of a brochure of 2,000 pages in this process, as the worker's
// check job does it: the PDF written as qpdf reads it (pdfrender/pdfread.h:
// its page tree of nodes made flat, each page's two content streams joined,
// its inline logo made an image object), then its images counted and its
// pages sized by Poppler in that file. The baseline does the same Poppler
// work on the brochure's own bytes, as the check did before it wrote the
// file. Target: within half of a picture's limits (kPmxPdfLimits: 4 s of CPU
// time, 1024 MB); the ratio to the baseline is printed beside.
//
// The check, in this process likewise, of a slide deck of 60 pages whose
// backgrounds are gradients drawn as hundreds of filled rings of 240 points
// each (as a presentation program writes them: 2 MB of content a page, 60 MB
// of PDF content in a few MB of PDF), its survey first: its CPU time beside
// the CPU time its survey's count gives the check (PdfCheckLimits of
// kPmxPdfLimits), the baseline. Target: at most 40% of it, so that a PC half
// as fast as one 2.1 GHz server core checks it with room to spare.
//
// The check, in this process likewise, of 1,000 pages sharing one resource
// dictionary of 100, 300 and 600 fonts, each page showing its number in one
// of them, beside the check of the same pages sharing one font, in
// interleaved rounds of CPU time. Target: flat in the fonts, at most 1.5
// times the baseline's time.
#include "Pmx/container.h"
#include "Pmx/pdfoutput.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pdfpage.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/picture.h"
#include "foundation/canvas.h"
#include "foundation/programstate.h"
#include "pdfrender/pdfcheck.h"
#include "pdfrender/pdfdraw.h"
#include "pdfrender/pdfread.h"
#include "tests/support/pdfbytes.h"

#include "benchutil.h"
#include "pdfworkerquick.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <poppler-qt6.h>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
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

const int kBrochurePages = benchutil::Sized(2000, 50);

// A brochure of aPages A4 pages under a page tree of nodes of 50 pages (the
// resources and the page size inherited from the root): each page's content the
// brochure's header stream and one of its own (a heading, twelve lines of
// prices, a frame, its number, a small inline logo of 16 × 16 pixels); the
// cover draws a photograph of 600 × 400 pixels.
QByteArray BrochurePdf(int aPages) {
    using pdf_bytes::Stream;
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", QByteArray(),
                              "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                              Stream("/Filter /FlateDecode",
                                     pdf_bytes::Deflated("q 0 0.24 0.55 RG 2 w 36 36 523 770 re S Q "
                                                         "BT /F1 9 Tf 40 20 Td (Preisliste 2025) Tj ET"))};
    QByteArray photo;
    for (int i = 0; i < 600 * 400; ++i) photo += char((i * 7919) >> 5);
    objects << Stream("/Type /XObject /Subtype /Image /Width 600 /Height 400 /ColorSpace /DeviceGray "
                      "/BitsPerComponent 8 /Filter /FlateDecode",
                      pdf_bytes::Deflated(photo)); // 5
    QByteArray logo;
    for (int i = 0; i < 16 * 16 * 3; ++i) logo += char(i % 3 == 2 ? 200 : 40);
    QByteArray nodes;
    int node = 0;
    QByteArray kids;
    const auto closeNode = [&] {
        objects << "<< /Type /Pages /Parent 2 0 R /Kids [" + kids + "] /Count " + QByteArray::number(node) + " >>";
        nodes += QByteArray::number(objects.size()) + " 0 R ";
        kids.clear();
        node = 0;
    };
    for (int page = 1; page <= aPages; ++page) {
        const int self = int(objects.size()) + 1;
        QByteArray content = "BT /F1 18 Tf 60 780 Td (Gleitsichtgl\\344ser, Seite " + QByteArray::number(page) + ") Tj ET\n";
        for (int line = 0; line < 12; ++line)
            content += "BT /F1 10 Tf 60 " + QByteArray::number(740 - 16 * line) + " Td (Index 1." +
                       QByteArray::number(50 + line) + " entspiegelt, 65 mm .......... " +
                       QByteArray::number(49 + 10 * line) + ",00 EUR) Tj ET\n";
        content += "q 40 0 0 40 500 760 cm BI /W 16 /H 16 /CS /RGB /BPC 8 ID " + logo + "\nEI Q\n";
        if (page == 1) content += "q 300 0 0 200 60 400 cm /Im0 Do Q\n";
        objects << "<< /Type /Page /Parent PARENT /Contents [4 0 R " + QByteArray::number(self + 1) + " 0 R] >>";
        objects << Stream("/Filter /FlateDecode", pdf_bytes::Deflated(content));
        kids += QByteArray::number(self) + " 0 R ";
        if (++node == 50 || page == aPages) {
            // the node is the next object: its pages name it
            const int nodeNumber = int(objects.size()) + 1;
            for (qsizetype i = objects.size() - 2 * node; i < objects.size(); i += 2)
                objects[i].replace("PARENT", QByteArray::number(nodeNumber) + " 0 R");
            closeNode();
        }
    }
    objects[1] = "<< /Type /Pages /Kids [" + nodes + "] /Count " + QByteArray::number(aPages) +
                 " /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> /XObject << /Im0 5 0 R >> >> >>";
    return pdf_bytes::PdfOfObjects(objects);
}

const QByteArray &Brochure() {
    static const QByteArray bytes = BrochurePdf(kBrochurePages);
    return bytes;
}

// The check's Poppler work on the bytes: the images counted (given, for each
// page, the names its drawing uses of its resources), the pages sized. The
// pages sized; -1 when refused.
int PopplerCheck(const QByteArray &aBytes, const QList<std::optional<std::vector<std::string>>> &aNames = {}) {
    const std::unique_ptr<Poppler::Document> document = OpenPdfForDrawing(aBytes);
    if (!document || !PdfDrawRefusal(aBytes, kPmxMaxPicturePixels, aNames).isEmpty()) return -1;
    for (int page = 0; page < document->numPages(); ++page)
        benchmark::DoNotOptimize(document->page(page)->pageSizeF());
    return document->numPages();
}

// The worker's check in this process: the PDF written as qpdf reads it and
// what its pages reach counted, then the check's Poppler work on that file.
// The pages it sized, -1 when refused; aReadMb, when given, the size of the
// file written.
int CheckInProcess(const QByteArray &aBytes, double *aReadMb = nullptr) {
    const int file = memfd_create("gelesen", MFD_CLOEXEC);
    QString refusal;
    TPdfReadReach reach;
    const bool read = WritePdfAsRead(aBytes, file, MaxPdfReadSize(aBytes.size()), refusal, &reach) ==
                      TPmxPdfAnswer::Done;
    const off_t size = lseek(file, 0, SEEK_END);
    void *mapped = read ? mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, file, 0) : MAP_FAILED;
    int pages = -1;
    if (mapped != MAP_FAILED) {
        pages = PopplerCheck(QByteArray::fromRawData(static_cast<const char *>(mapped), qsizetype(size)), reach.Names);
        munmap(mapped, size_t(size));
    }
    close(file);
    if (aReadMb) *aReadMb = double(size) / (1 << 20);
    return pages;
}

struct TCheckFigures {
    double Cpu = 1e9;   // the least of the runs, seconds
    double RiseMb = 0;  // the most, above the resident memory before
    double ReadMb = 0;  // the PDF as read
};
TCheckFigures gChecked, gCheckedBytes;

// Runs the check the state's iterations times; aWithRead: writing the PDF as read first.
void MeasureCheck(benchmark::State &state, bool aWithRead, TCheckFigures &aFigures) {
    // Poppler's global parameters, as the worker has them
    const std::unique_ptr<Poppler::Document> setUp = OpenPdfForDrawing(pdf_bytes::OrdinaryPdf(0));
    const QByteArray &brochure = Brochure();
    for (auto _ : state) {
        // the heap's free memory given back first: what the check allocates shows as a rise
        malloc_trim(0);
        const long long before = benchutil::StatusBytes("VmRSS:");
        benchutil::ResetPeak();
        const double cpu = benchutil::CpuSeconds();
        const bool checked =
            (aWithRead ? CheckInProcess(brochure, &aFigures.ReadMb) : PopplerCheck(brochure)) == kBrochurePages;
        aFigures.Cpu = std::min(aFigures.Cpu, benchutil::CpuSeconds() - cpu);
        aFigures.RiseMb = std::max(aFigures.RiseMb, double(benchutil::StatusBytes("VmHWM:") - before) / (1 << 20));
        if (!checked) state.SkipWithError("the brochure was not checked");
    }
    benchutil::Record(aWithRead ? "with the PDF as read" : "of the bytes themselves", 1.0 / aFigures.Cpu);
}

void BM_CheckOfABrochureWritingThePdfAsRead(benchmark::State &state) { MeasureCheck(state, true, gChecked); }
BENCHMARK(BM_CheckOfABrochureWritingThePdfAsRead)->Iterations(benchutil::Iterations(3))->Unit(benchmark::kMillisecond);

void BM_CheckOfABrochureOfTheBytesThemselves(benchmark::State &state) { MeasureCheck(state, false, gCheckedBytes); }
BENCHMARK(BM_CheckOfABrochureOfTheBytesThemselves)->Iterations(benchutil::Iterations(3))->Unit(benchmark::kMillisecond);

const int kDeckPages = benchutil::Sized(60, 3);

// A slide deck of aPages landscape pages, each filled with a gradient of
// rings from the middle out (a ring a colour step, each a polygon of 240
// points, drawn over the last as the steps go), its title in a font; the
// content of each page deflated.
QByteArray DeckPdf(int aPages) {
    using pdf_bytes::Stream;
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", QByteArray(),
                              "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray kids;
    for (int page = 1; page <= aPages; ++page) {
        QByteArray content = "0.1 w\n";
        for (int step = 0; step < 420; ++step) {
            const double shade = step / 420.0, rx = 560.0 * (1 - shade) + 4, ry = 320.0 * (1 - shade) + 2;
            content += QByteArray::number(shade * 0.6, 'f', 3) + ' ' + QByteArray::number(0.2 + shade * 0.6, 'f', 3) +
                       ' ' + QByteArray::number(0.4 + shade * 0.6, 'f', 3) + " rg\n";
            for (int point = 0; point < 240; ++point) {
                const double angle = 2 * M_PI * point / 240;
                content += QByteArray::number(397 + rx * std::cos(angle), 'f', 3) + ' ' +
                           QByteArray::number(223 + ry * std::sin(angle), 'f', 3) + (point == 0 ? " m\n" : " l\n");
            }
            content += "h f*\n";
        }
        content += "BT /F1 28 Tf 0 g 60 380 Td (Folie " + QByteArray::number(page) + ") Tj ET\n";
        const int self = int(objects.size()) + 1;
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 794 446] /Resources << /Font << /F1 3 0 R >> >> "
                   "/Contents " +
                       QByteArray::number(self + 1) + " 0 R >>";
        objects << Stream("/Filter /FlateDecode", pdf_bytes::Deflated(content));
        kids += QByteArray::number(self) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(aPages) + " >>";
    return pdf_bytes::PdfOfObjects(objects);
}

struct TDeckFigures {
    double Cpu = 1e9;       // survey and check, the least of the runs, seconds
    double LimitCpu = 0;    // what the survey's count gives the check
    double ContentMb = 0;   // what the survey counted
    double Mb = 0;          // the PDF
} gDeck;

void BM_CheckOfASlideDeck(benchmark::State &state) {
    const QByteArray deck = DeckPdf(kDeckPages);
    gDeck.Mb = double(deck.size()) / (1 << 20);
    // Poppler's global parameters, as the worker has them
    const std::unique_ptr<Poppler::Document> setUp = OpenPdfForDrawing(pdf_bytes::OrdinaryPdf(0));
    for (auto _ : state) {
        const double cpu = benchutil::CpuSeconds();
        TPmxPdfWorkload counted;
        QString refusal;
        const bool surveyed = SurveyPdf(deck, kPmxMaxPicturePixels,
                                        PdfCheckMostContentBytes(kPmxPdfLimits, PdfCheckCap(kPmxPdfLimits)), counted,
                                        refusal) == TPmxPdfAnswer::Done;
        const bool checked = CheckInProcess(deck) == kDeckPages;
        gDeck.Cpu = std::min(gDeck.Cpu, benchutil::CpuSeconds() - cpu);
        gDeck.LimitCpu = PdfCheckLimits(kPmxPdfLimits, counted).CpuSeconds;
        gDeck.ContentMb = double(counted.ContentBytes) / (1 << 20);
        if (!surveyed || !checked) state.SkipWithError("the deck was not checked");
    }
    benchutil::Record("check of a slide deck", 1.0 / gDeck.Cpu);
}
BENCHMARK(BM_CheckOfASlideDeck)->Iterations(benchutil::Iterations(3))->Unit(benchmark::kMillisecond);

const int kSharingPages = benchutil::Sized(1000, 100);
// The fonts the pages share: the baseline's one, and the figures'.
const int kSharedFonts[] = {1, 100, 300, 600};
benchutil::TRounds gSharing;

// The check of pages sharing one resource dictionary of fonts, each page
// showing its number in one of them, in interleaved rounds (its CPU time).
void BM_CheckOfPagesSharingFonts(benchmark::State &state) {
    std::vector<QByteArray> pdfs;
    for (const int fonts : kSharedFonts) pdfs.push_back(pdf_bytes::SharedFontsPdf(kSharingPages, fonts));
    // Poppler's global parameters, as the worker has them
    const std::unique_ptr<Poppler::Document> setUp = OpenPdfForDrawing(pdf_bytes::OrdinaryPdf(0));
    for (auto _ : state)
        gSharing.Run(7, pdfs.size(), [&](size_t aWork) {
            int pages = 0;
            const double seconds = benchutil::ThreadCpuSeconds([&] { pages = CheckInProcess(pdfs[aWork]); });
            if (pages != kSharingPages) state.SkipWithError("the pages sharing fonts were not checked");
            return seconds;
        });
}
BENCHMARK(BM_CheckOfPagesSharingFonts)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchutil::QuickPdfWorkerLimits();
    benchutil::Run(&argc, argv);
    // a ratio of rates: 1 / 1.5 is at most 1.5 times the time
    const std::string pictures = std::to_string(kPictures) + " PDF pictures opened and drawn";
    benchutil::Compare(pictures.c_str(), "in workers", "in process", "runs/s", 1.0 / 1.5);
    if (benchutil::Measured("check of a brochure", "with the PDF as read", "of the bytes themselves")) {
        std::printf("check of a brochure of %d pages (%.1f MB; as read %.1f MB): %.2f s CPU, %.0f MB peak rise; "
                    "baseline of the bytes themselves %.2f s CPU, %.0f MB; ratio %.2f\n",
                    kBrochurePages, double(Brochure().size()) / (1 << 20), gChecked.ReadMb, gChecked.Cpu,
                    gChecked.RiseMb, gCheckedBytes.Cpu, gCheckedBytes.RiseMb, gChecked.Cpu / gCheckedBytes.Cpu);
        std::printf("  CPU time %s (target <= %d s), memory %s (target <= %d MB)\n",
                    benchutil::AtMost(gChecked.Cpu, kPmxPdfLimits.CpuSeconds / 2.0, "check of a brochure: CPU time"),
                    kPmxPdfLimits.CpuSeconds / 2,
                    benchutil::AtMost(gChecked.RiseMb, kPmxPdfLimits.MemoryMb / 2.0, "check of a brochure: memory"),
                    kPmxPdfLimits.MemoryMb / 2);
    }
    if (gDeck.LimitCpu > 0) {
        std::printf("check of a slide deck of %d pages (%.1f MB, %.0f MB of content), its survey too: %.2f s CPU; "
                    "baseline: the check's limit %.0f s; share %.2f\n",
                    kDeckPages, gDeck.Mb, gDeck.ContentMb, gDeck.Cpu, gDeck.LimitCpu, gDeck.Cpu / gDeck.LimitCpu);
        std::printf("  share of its limit %s (target <= 0.40)\n",
                    benchutil::AtMost(gDeck.Cpu / gDeck.LimitCpu, 0.40, "check of a slide deck: share of its limit"));
    } else if (!benchutil::Filtered()) {
        benchutil::Fail("check of a slide deck: not measured");
    }
    // flat in the fonts the pages share: at most half as long again as with one
    for (size_t i = 1; i < std::size(kSharedFonts); ++i) {
        const std::string what = "check, " + std::to_string(kSharingPages) + " pages sharing " +
                                 std::to_string(kSharedFonts[i]) + " fonts";
        benchutil::CompareTimes(what.c_str(), gSharing, i, 0, "sharing 1 font", 1.5);
    }
    return benchutil::ExitStatus();
}
