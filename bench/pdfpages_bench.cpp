// Documents of many pages with one PDF item each, loaded from their file and
// printed into a PDF file through the printing engine and the PDF worker (as
// bench_pricelist_print prints).
//
// Pages of one brochure: documents of 300 and 2,000 pages, each item showing
// its own page of one brochure (the brochure one entry of the picture list).
// Per page, the load's and the print's seconds and memory (the program's own
// peak rise with the memory files, the worker's largest process beside) at
// 2,000 pages beside those at 300, the baseline; both sizes go in rounds, one
// after the other, and the median of the rounds' ratios counts. Target: each
// at most 1.3.
//
// 300 different PDFs of about 1 MB, one on each page: the load beside the
// worker's checks of the same bytes alone (side by side, as many as the
// limits allow), and the print beside the same pages printed with the PDF
// items' places empty; the program's own seconds of processor time beside
// each (the rest is waiting for the worker). Figures only.

#include "benchoutput.h"
#include "benchutil.h"
#include "pdfworkerquick.h"
#include "pdfmemory.h"

#include "app/print/printengine.h"

#include "Pmx/pdfitem.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/picturelist.h"
#include "Pmx/pmxregister.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/picturelist.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/programstate.h"
#include "tests/support/pdfbytes.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kFew = benchutil::Sized(300, 3);
const int kMany = benchutil::Sized(2000, 12);
const int kDistinct = benchutil::Sized(300, 3);
// the photograph of each of those PDFs (about 1 MB; in a quick run far smaller)
const QSize kDistinctPhoto = benchutil::Sized(QSize(1600, 1300), QSize(400, 325));
// Rounds of the two sizes: three ratios, of which the median holds while one strays.
constexpr int kRounds = 3;
// The place of each page's PDF item, in cm.
constexpr double kLeft = 2, kTop = 2, kSide = 17;

QTemporaryDir &Folder() {
    static QTemporaryDir dir;
    return dir;
}

const std::vector<QByteArray> &DistinctPdfs() {
    static const std::vector<QByteArray> pdfs = [] {
        std::vector<QByteArray> made;
        // about 1 MB each: an A4 page with text and a photograph of noise (which no compression makes much smaller)
        for (int i = 0; i < kDistinct; ++i) made.push_back(pdf_bytes::OrdinaryPdf(i, kDistinctPhoto));
        return made;
    }();
    return pdfs;
}

// The document saved into a file: aPages pages with a PDF item each, showing
// its page of one brochure or (aDistinct) a PDF of its own; its file name.
QString DocumentFile(int aPages, bool aDistinct) {
    const QString name = Folder().filePath(QStringLiteral("%1-%2.jxg").arg(aDistinct ? QStringLiteral("einzeln") : QStringLiteral("prospekt")).arg(aPages));
    if (QFileInfo::exists(name)) return name;
    TVsk6DesignerBaseObject root;
    const auto addPicture = [&](int aId, const QByteArray &aBytes) {
        auto entry = std::make_unique<TPmxPictureListItem>();
        entry->SetId(aId);
        entry->SetPictureName(QStringLiteral("PDF %1").arg(aId));
        entry->SetPictureType(ptpdf);
        entry->PdfDocument().LoadFromBytes(aBytes);
        root.PictureListe()->AddItem(std::move(entry));
    };
    if (!aDistinct) addPicture(1, pdf_bytes::ManyPagesPdf(aPages, 10));
    for (int p = 0; p < aPages; ++p) {
        if (aDistinct) addPicture(p + 1, DistinctPdfs()[size_t(p)]);
        TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite %1").arg(p + 1));
        page->SetDrawDrawWidth(21);
        page->SetDrawDrawHeight(29.7);
        auto pdf = std::make_unique<TPmxDIPdf>();
        TPmxDIPdf *item = pdf.get();
        page->AddDrawItemX(std::move(pdf), QStringLiteral("PDF"));
        item->SetAutoSize(false);
        item->SetPictureListId(aDistinct ? p + 1 : 1);
        item->SetPage(aDistinct ? 1 : p + 1);
        item->Left().SetSimpleValue(kLeft);
        item->Top().SetSimpleValue(kTop);
        item->Width().SetSimpleValue(kSide);
        item->Height().SetSimpleValue(kSide);
    }
    root.SaveToFile(name, false);
    return name;
}

// The processor time of this thread so far, in seconds (the program's work
// runs on its main thread; the memory watch's thread is left out).
double ThreadSeconds() { return benchutil::CpuSeconds(RUSAGE_THREAD); }

struct TFigures {
    double Seconds = 0;
    double Cpu = 0;
    long long Program = 0; // own peak rise and memory files
    long long Worker = 0;
};

// The work timed and watched.
template <class F> TFigures Measure(F aWork) {
    TFigures figures;
    benchutil::TPdfMemoryWatch watch;
    const double cpu = ThreadSeconds();
    figures.Seconds = benchutil::Seconds(aWork);
    figures.Cpu = ThreadSeconds() - cpu;
    watch.Stop();
    figures.Program = watch.OwnPeak() + watch.FilesPeak();
    figures.Worker = watch.WorkerRise();
    return figures;
}

struct TLoadAndPrint {
    TFigures Load, Print;
};

// Loads the document of that many pages into a program that has seen none of
// its pictures yet, and prints all its pages into a file.
// With aEmpty, the same pages are printed once more with the PDF items' places empty, into aEmpty.
TLoadAndPrint LoadAndPrint(int aPages, bool aDistinct, benchmark::State &state, TFigures *aEmpty = nullptr) {
    const QString file = DocumentFile(aPages, aDistinct);
    ResetProgramState();
    TVsk6DesignerBaseObject root;
    TLoadAndPrint figures;
    figures.Load = Measure([&] { root.LoadFromFile(file); });
    if (root.Seitenliste()->Count() != aPages) state.SkipWithError("pages not loaded");
    // marked for printing (the mark is not stored)
    for (int p = 0; p < root.Seitenliste()->Count(); ++p) root.Seitenliste()->DesiSeiteFromIndex(p)->SetMarkiert(true);
    const QString out = Folder().filePath(QStringLiteral("ausgabe.pdf"));
    QFile::remove(out);
    BenchOutput output(out);
    TVsk6PrintEngine engine(output, output);
    figures.Print = Measure([&] { engine.DruckSeitenListe(false, 0, root.Seitenliste(), nullptr); });
    if (QFileInfo(out).size() == 0) state.SkipWithError("no PDF written");
    if (aEmpty) {
        // the same pages, the PDF items' places empty
        for (int p = 0; p < root.Seitenliste()->Count(); ++p)
            for (TPmxDrawItem *item : root.Seitenliste()->DesiSeiteFromIndex(p)->Itemlist())
                if (auto *pdf = jx_cast<TPmxDIPdf>(item)) pdf->SetPictureListId(0);
        QFile::remove(out);
        *aEmpty = Measure([&] { engine.DruckSeitenListe(false, 0, root.Seitenliste(), nullptr); });
        if (QFileInfo(out).size() == 0) state.SkipWithError("no PDF written");
    }
    return figures;
}

// ---- pages of one brochure

enum TSize : size_t { kFewPages, kManyPages, kSizes };
benchutil::TRoundsOf<TLoadAndPrint> gRounds;

// The rounds are this benchmark's repetitions: it runs once, whatever the command line asks.
void BM_PagesOfOneBrochure(benchmark::State &state) {
    for (auto _ : state)
        gRounds.Run(kRounds, kSizes,
                    [&](size_t aSize) { return LoadAndPrint(aSize == kFewPages ? kFew : kMany, false, state); });
}
BENCHMARK(BM_PagesOfOneBrochure)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond)->UseRealTime();

// The median of the rounds' per-page ratio of what aOf takes at kMany to at kFew.
template <class F> double PerPageRatio(F aOf) { return gRounds.Ratio(kManyPages, kFewPages, aOf) * kFew / kMany; }

// The median of what aOf takes per page at that size.
template <class F> double PerPage(int aSize, F aOf) { return gRounds.MedianOf(size_t(aSize), aOf) / (aSize ? kMany : kFew); }

void ShowScaling(const char *aWhat, TFigures TLoadAndPrint::*aPart) {
    const std::string what = aWhat;
    const auto seconds = [aPart](const TLoadAndPrint &aFigures) { return (aFigures.*aPart).Seconds; };
    const auto program = [aPart](const TLoadAndPrint &aFigures) { return (aFigures.*aPart).Program; };
    const auto worker = [aPart](const TLoadAndPrint &aFigures) { return (aFigures.*aPart).Worker; };
    const double time = PerPageRatio(seconds);
    std::printf("%-6s per page at %d: %7.3f ms  baseline at %d: %7.3f ms  ratio %.2f (median of %d rounds, target <= "
                "1.30) %s\n",
                aWhat, kMany, 1000 * PerPage(1, seconds), kFew, 1000 * PerPage(0, seconds), time, gRounds.Rounds(),
                benchutil::AtMost(time, 1.3, (what + ": seconds per page").c_str()));
    const double memory = PerPageRatio(program);
    std::printf("%-6s program's memory per page at %d: %7.1f kB  baseline at %d: %7.1f kB  ratio %.2f (target <= 1.30) "
                "%s\n",
                aWhat, kMany, PerPage(1, program) / 1024, kFew, PerPage(0, program) / 1024, memory,
                benchutil::AtMost(memory, 1.3, (what + ": memory per page").c_str()));
    std::printf("%-6s worker's largest process at %d: %7.1f MB  at %d: %7.1f MB (no target)\n", aWhat, kMany,
                PerPage(1, worker) * kMany / (1 << 20), kFew, PerPage(0, worker) * kFew / (1 << 20));
}

// ---- 300 different PDFs

TLoadAndPrint gDistinct;
TFigures gChecksAlone, gEmptyPlaces;

void BM_DistinctPdfs(benchmark::State &state) {
    for (auto _ : state) gDistinct = LoadAndPrint(kDistinct, true, state, &gEmptyPlaces);
}
BENCHMARK(BM_DistinctPdfs)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond)->UseRealTime();

// The worker's checks of the 300 PDFs alone, as a load starts them: all at once, the pool running them side by side.
void BM_DistinctChecksAlone(benchmark::State &state) {
    const std::vector<QByteArray> &pdfs = DistinctPdfs();
    for (auto _ : state) {
        ResetProgramState();
        gChecksAlone = Measure([&] {
            std::vector<std::unique_ptr<TPmxPdfWork>> checks;
            for (size_t i = 0; i < pdfs.size(); ++i) {
                TPmxPdfRequest request;
                request.Job = TPmxPdfJob::Check;
                request.Bytes = pdfs[i];
                request.MaxImagePixels = kPmxMaxPicturePixels;
                checks.push_back(StartPdfWork(std::move(request), 1000 + i));
            }
            for (const auto &check : checks) {
                WaitForPdfWork(*check);
                if (!check->Reply()) state.SkipWithError("a check failed");
            }
        });
    }
}
BENCHMARK(BM_DistinctChecksAlone)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond)->UseRealTime();

void ShowDistinct(const char *aWhat, const TFigures &aFigures, const char *aBaseline, const TFigures &aReference) {
    std::printf("%-34s %7.2f s (the program's processor %6.2f s), %7.1f MB, worker %6.1f MB  baseline %s %7.2f s "
                "(processor %6.2f s)  ratio %.2f (no target)\n",
                aWhat, aFigures.Seconds, aFigures.Cpu, double(aFigures.Program) / (1 << 20),
                double(aFigures.Worker) / (1 << 20), aBaseline, aReference.Seconds, aReference.Cpu,
                aFigures.Seconds / aReference.Seconds);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    StartPdfWorker();
    benchutil::QuickPdfWorkerLimits();
    benchutil::Run(&argc, argv);
    std::printf("\nPages of one brochure, %d and %d pages\n", kFew, kMany);
    if (benchutil::Measured("pages of one brochure", gRounds)) {
        ShowScaling("load", &TLoadAndPrint::Load);
        ShowScaling("print", &TLoadAndPrint::Print);
    }
    std::printf("\n%d pages of a PDF of %.1f MB each\n", kDistinct,
                double(DistinctPdfs().front().size()) / (1 << 20));
    if (gDistinct.Load.Seconds > 0 && gChecksAlone.Seconds > 0 && gEmptyPlaces.Seconds > 0) {
        ShowDistinct("load", gDistinct.Load, "checks alone", gChecksAlone);
        ShowDistinct("print", gDistinct.Print, "places empty", gEmptyPlaces);
    } else if (!benchutil::Filtered()) {
        benchutil::Fail(std::to_string(kDistinct) + " different PDFs: not measured");
    }
    return benchutil::ExitStatus();
}
