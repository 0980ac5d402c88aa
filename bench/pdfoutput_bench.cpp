// "PDF-Erzeugen" of a page with 20 ordinary PDF pictures (an A4 price-list
// page each: text, a frame and a photograph), as the print engine writes it:
// the page drawn by a PDF writer with a marker for each picture, the PDF
// worker copying each picture's page out of its bytes and putting it in
// place. The baseline draws the same pictures in the program's own process,
// as it was done before: each page drawn by Poppler's painter backend into
// the PDF writer (documents already open). Targets: at most the baseline's
// time, and a file at most 1.1 times the page without the pictures plus the
// pictures' own bytes.
//
// The same for one page showing all 2,000 pages of one brochure (each page
// small, with its text), the program's first output of it (each page drawn
// small by the worker first), against the same pages drawn in the program's
// own process; the worker's output must hold every page's text (no target
// for the time).
#include "app/print/printengine.h"

#include "Pmx/container.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/pmxregister.h"
#include "foundation/canvas.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/programstate.h"
#include "pdfrender/pdfdraw.h"
#include "tests/support/pdfbytes.h"

#include "benchutil.h"
#include "pdfworkerquick.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
const int kPictures = benchutil::Sized(20, 5);
constexpr int kColumns = 5;
// each picture an A4 page at a quarter of its size, in a grid
constexpr double kCellWidth = 21.0 / 4, kCellHeight = 29.7 / 4;

struct Fixture {
    Fixture() {
        for (int i = 0; i < kPictures; ++i) {
            pdfs.push_back(pdf_bytes::OrdinaryPdf(i));
            bytes += pdfs.back().size();
            auto item = std::make_unique<TPmxDIPdf>();
            TPmxDIPdf *pdf = item.get();
            page.AddDrawItemX(std::move(item), QStringLiteral("PDF%1").arg(i));
            pdf->SetAutoSize(false);
            pdf->Left().SetSimpleValue(Rect(i).left());
            pdf->Top().SetSimpleValue(Rect(i).top());
            pdf->Width().SetSimpleValue(kCellWidth);
            pdf->Height().SetSimpleValue(kCellHeight);
            pdf->OwnPdfDocument().LoadFromBytes(pdfs.back());
            documents.push_back(OpenPdfForDrawing(pdfs.back()));
        }
        page.SetDrawDrawWidth(kColumns * kCellWidth);
        page.SetDrawDrawHeight(std::ceil(double(kPictures) / kColumns) * kCellHeight);
    }
    // The place of a picture, in cm.
    static QRectF Rect(int aIndex) {
        return QRectF((aIndex % kColumns) * kCellWidth, (aIndex / kColumns) * kCellHeight, kCellWidth, kCellHeight);
    }
    QTemporaryDir dir;
    std::vector<QByteArray> pdfs;
    qint64 bytes = 0;
    TPmxContainer page;
    std::vector<std::unique_ptr<Poppler::Document>> documents;
};

Fixture &Fix() {
    static Fixture fixture;
    return fixture;
}

qint64 &Size(const char *aName) {
    static std::map<std::string, qint64> sizes;
    return sizes[aName];
}

// The page through Poppler's painter backend, as the program drew it itself.
void DrawPageInProcess(Poppler::Document &aDocument, QPainter &aPainter, const QRectF &aRect, int aPage = 0) {
    std::unique_ptr<Poppler::Page> page = aDocument.page(aPage);
    const QSizeF pt = page->pageSizeF();
    aDocument.setRenderBackend(Poppler::Document::QPainterBackend);
    aPainter.save();
    aPainter.setClipRect(aRect, Qt::IntersectClip);
    aPainter.setRenderHint(QPainter::LosslessImageRendering, true);
    constexpr int kSubPixels = 16;
    constexpr int kViewport = 1024;
    const QRectF target = aPainter.combinedTransform().mapRect(aRect);
    aPainter.resetTransform();
    aPainter.setViewport(0, 0, kViewport, kViewport);
    aPainter.setWindow(-int(std::nearbyint(target.left() * kSubPixels)), -int(std::nearbyint(target.top() * kSubPixels)),
                       kViewport * kSubPixels, kViewport * kSubPixels);
    page->renderToPainter(&aPainter, target.width() * kSubPixels * 72.0 / pt.width(),
                          target.height() * kSubPixels * 72.0 / pt.height());
    aPainter.restore();
}

// A PDF of the page's size drawn in the program's own process: at each of
// aCount places (aPlace(i), in cm) what aDraw(painter, i, rectangle in device
// pixels) draws.
template <class Place, class Draw>
void WriteInProcess(const QString &aFile, const TPmxContainer &aPage, int aCount, Place aPlace, Draw aDraw) {
    QPdfWriter writer(aFile);
    writer.setResolution(TVsk6PrintEngine::kPdfResolution);
    writer.setPageLayout(QPageLayout(
        QPageSize(QSizeF(aPage.DrawDrawWidth() * 10, aPage.DrawDrawHeight() * 10), QPageSize::Millimeter),
        QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const double pixelsPerCm = writer.resolution() / 2.54;
    for (int i = 0; i < aCount; ++i) {
        const QRectF cm = aPlace(i);
        aDraw(painter, i, QRectF(cm.topLeft() * pixelsPerCm, cm.size() * pixelsPerCm));
    }
}

void BM_PdfOutputThroughTheWorker(benchmark::State &state) {
    Fixture &f = Fix();
    const QString file = f.dir.filePath(QStringLiteral("worker.pdf"));
    double seconds = 0;
    for (auto _ : state) {
        seconds += benchutil::Seconds([&] { TVsk6PrintEngine::WritePdf(f.page, 0, file); });
        if (QFileInfo(file).size() == 0) state.SkipWithError("no PDF written");
    }
    Size("worker") = QFileInfo(file).size();
    benchutil::Record("through the worker", double(state.iterations()) / seconds);
}
BENCHMARK(BM_PdfOutputThroughTheWorker)->Iterations(benchutil::Iterations(5))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PdfOutputInProcess(benchmark::State &state) {
    Fixture &f = Fix();
    const QString file = f.dir.filePath(QStringLiteral("inprocess.pdf"));
    double seconds = 0;
    for (auto _ : state) {
        seconds += benchutil::Seconds([&] {
            WriteInProcess(file, f.page, kPictures, &Fixture::Rect, [&](QPainter &aPainter, int aIndex, QRectF aRect) {
                DrawPageInProcess(*f.documents[size_t(aIndex)], aPainter, aRect);
            });
        });
    }
    Size("in process") = QFileInfo(file).size();
    benchutil::Record("in process", double(state.iterations()) / seconds);
}
BENCHMARK(BM_PdfOutputInProcess)->Iterations(benchutil::Iterations(5))->Unit(benchmark::kMillisecond)->UseRealTime();

// One page showing every page of a brochure of 2,000 pages, small, in a grid.
const int kBrochurePages = benchutil::Sized(2000, 20);
constexpr int kBrochureColumns = 49;
constexpr double kBrochurePitch = 0.2, kBrochureCell = 0.18; // cm

struct Brochure {
    Brochure() : bytes(pdf_bytes::ManyPagesPdf(kBrochurePages, 10)), document(OpenPdfForDrawing(bytes)) {
        for (int i = 0; i < kBrochurePages; ++i) {
            auto item = std::make_unique<TPmxDIPdf>();
            TPmxDIPdf *pdf = item.get();
            page.AddDrawItemX(std::move(item), QStringLiteral("Seite%1").arg(i + 1));
            pdf->SetAutoSize(false);
            pdf->SetPage(i + 1);
            pdf->Left().SetSimpleValue(Rect(i).left());
            pdf->Top().SetSimpleValue(Rect(i).top());
            pdf->Width().SetSimpleValue(kBrochureCell);
            pdf->Height().SetSimpleValue(kBrochureCell);
            pdf->OwnPdfDocument().LoadFromBytes(bytes);
        }
        page.SetDrawDrawWidth(kBrochureColumns * kBrochurePitch);
        page.SetDrawDrawHeight(std::ceil(double(kBrochurePages) / kBrochureColumns) * kBrochurePitch);
    }
    // The place of a page, in cm.
    static QRectF Rect(int aIndex) {
        return QRectF((aIndex % kBrochureColumns) * kBrochurePitch, (aIndex / kBrochureColumns) * kBrochurePitch,
                      kBrochureCell, kBrochureCell);
    }
    QTemporaryDir dir;
    QByteArray bytes;
    std::unique_ptr<Poppler::Document> document;
    TPmxContainer page;
};

Brochure &Pages() {
    static Brochure brochure;
    return brochure;
}

// Every page of the brochure in the file written through the worker: its text once for each.
void CheckAllPages(benchmark::State &aState, const QString &aFile) {
    QFile file(aFile);
    const std::unique_ptr<Poppler::Document> written =
        file.open(QIODevice::ReadOnly) ? Poppler::Document::loadFromData(file.readAll()) : nullptr;
    const qsizetype found =
        written && written->numPages() == 1 ? written->page(0)->text(QRectF()).count(QStringLiteral("Probe Seite")) : 0;
    if (found != kBrochurePages)
        aState.SkipWithError(qPrintable(QStringLiteral("%1 of %2 pages written").arg(found).arg(kBrochurePages)));
}

void BM_BrochureThroughTheWorker(benchmark::State &state) {
    Brochure &b = Pages();
    const QString file = b.dir.filePath(QStringLiteral("worker.pdf"));
    double seconds = 0;
    for (auto _ : state) {
        // each run as the first: no page known to the program as drawn
        ResetProgramState();
        seconds += benchutil::Seconds([&] { TVsk6PrintEngine::WritePdf(b.page, 0, file); });
        CheckAllPages(state, file);
    }
    benchutil::Record("brochure through the worker", double(state.iterations()) / seconds);
}
BENCHMARK(BM_BrochureThroughTheWorker)->Iterations(benchutil::Iterations(3))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BrochureInProcess(benchmark::State &state) {
    Brochure &b = Pages();
    const QString file = b.dir.filePath(QStringLiteral("inprocess.pdf"));
    double seconds = 0;
    for (auto _ : state) {
        seconds += benchutil::Seconds([&] {
            WriteInProcess(file, b.page, kBrochurePages, &Brochure::Rect,
                           [&](QPainter &aPainter, int aIndex, QRectF aRect) {
                               DrawPageInProcess(*b.document, aPainter, aRect, aIndex);
                           });
        });
    }
    benchutil::Record("brochure in process", double(state.iterations()) / seconds);
}
BENCHMARK(BM_BrochureInProcess)->Iterations(benchutil::Iterations(3))->Unit(benchmark::kMillisecond)->UseRealTime();

// The same page without its pictures, for the size of the file.
void BM_PageWithoutPictures(benchmark::State &state) {
    const QString file = Fix().dir.filePath(QStringLiteral("empty.pdf"));
    TPmxContainer empty;
    empty.SetDrawDrawWidth(Fix().page.DrawDrawWidth());
    empty.SetDrawDrawHeight(Fix().page.DrawDrawHeight());
    for (auto _ : state) TVsk6PrintEngine::WritePdf(empty, 0, file);
    Size("empty") = QFileInfo(file).size();
}
BENCHMARK(BM_PageWithoutPictures)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    StartPdfWorker();
    benchutil::QuickPdfWorkerLimits();
    benchutil::Run(&argc, argv);
    const std::string pictures = "PDF-Erzeugen, " + std::to_string(kPictures) + " PDF pictures";
    if (benchutil::MeasuredTogether(pictures.c_str(), "through the worker", "in process")) {
        // the time ratio is the baseline's rate over the figure's
        const benchutil::TPaired p = benchutil::Paired("in process", "through the worker");
        std::printf("%-32s %8.2f runs/s  baseline in process %8.2f runs/s  time ratio %.2f (median of %d rounds, "
                    "target <= 1.00) %s\n",
                    pictures.c_str(), p.Baseline, p.Figure, p.Ratio, p.Rounds,
                    benchutil::AtMost(p.Ratio, 1.0, "PDF-Erzeugen through the worker"));
        const double allowed = 1.1 * double(Size("empty") + Fix().bytes);
        std::printf("%-32s %10lld bytes  (page alone %lld + pictures %lld) x 1.1 = %.0f  (in process: %lld bytes) %s\n",
                    "file written", static_cast<long long>(Size("worker")), static_cast<long long>(Size("empty")),
                    static_cast<long long>(Fix().bytes), allowed, static_cast<long long>(Size("in process")),
                    benchutil::AtMost(double(Size("worker")), allowed, "PDF-Erzeugen file size"));
    }
    const std::string brochure = "PDF-Erzeugen, " + std::to_string(kBrochurePages) + " pages of a PDF";
    benchutil::Show(brochure.c_str(), "brochure through the worker", "brochure in process", "runs/s");
    return benchutil::ExitStatus();
}
