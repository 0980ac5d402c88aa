// "PDF-Erzeugen" of one PDF picture whose copy is sized by what its page
// reaches (Pmx/pdfoutput.h, PdfExtractLimits), as the print engine writes it:
// the page drawn with a marker, the PDF worker copying the picture's page and
// putting it in place. Three pictures, each on a page of its own (smaller in
// a quick run):
//  - a PDF of 10,001 small forms whose page shown draws one of them;
//  - the same PDF's other page, which draws the other 10,000;
//  - a page of a few kilobytes of content that decodes to 32 MB.
// Figures: the output's time and the rise of the worker's processes' memory
// (bench/pdfmemory.h), each printed beside one picture's limits (the
// reference, kPmxPdfLimits: 5 s in all, 1024 MB) and the limits the copy was
// given for what the page reaches. Target: both within the cap of copying
// (PdfExtractCap: 29 s in all, 4096 MB), and within what the copy was given.
#include "app/print/printengine.h"

#include "Pmx/container.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pdfoutput.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/pmxregister.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/programstate.h"
#include "tests/support/pdfbytes.h"

#include "benchutil.h"
#include "pdfmemory.h"
#include "pdfworkerquick.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {
// smaller in a quick run, where the worker runs under the sanitizers
const int kForms = benchutil::Sized(10'000, 500);
const qint64 kContentBytes = qint64(benchutil::Sized(32, 2)) << 20;

struct TCase {
    std::string Name;
    QByteArray Bytes;
    int Page; // 0-based
};

const std::vector<TCase> &Cases() {
    static const std::vector<TCase> cases = [] {
        const QByteArray forms = pdf_bytes::FormsPdf(1, kForms);
        return std::vector<TCase>{
            {"page of 1 form of " + std::to_string(kForms + 1), forms, 0},
            {"page of " + std::to_string(kForms) + " forms", forms, 1},
            {"page of " + std::to_string(kContentBytes >> 20) + " MB of content",
             pdf_bytes::LargeContentPdf(kContentBytes), 0}};
    }();
    return cases;
}

struct TFigure {
    double Seconds = 0;
    long long WorkerRise = 0;
    TPmxPdfLimits Given;
    TPmxPdfReach Reach;
    bool Written = false;
};
std::map<std::string, TFigure> &Figures() {
    static std::map<std::string, TFigure> figures;
    return figures;
}

void BM_PdfOutputOfOnePicture(benchmark::State &state) {
    const TCase &c = Cases()[size_t(state.range(0))];
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("output.pdf"));
    TPmxContainer page;
    auto item = std::make_unique<TPmxDIPdf>();
    TPmxDIPdf *pdf = item.get();
    page.AddDrawItemX(std::move(item), QStringLiteral("Bild"));
    pdf->SetAutoSize(false);
    pdf->SetPage(c.Page + 1);
    pdf->Width().SetSimpleValue(10);
    pdf->Height().SetSimpleValue(10);
    page.SetDrawDrawWidth(12);
    page.SetDrawDrawHeight(12);
    if (!pdf->OwnPdfDocument().LoadFromBytes(c.Bytes)) {
        state.SkipWithError("the PDF was refused");
        return;
    }
    const TPmxPdfDocument &document = pdf->OwnPdfDocument();
    TFigure figure;
    figure.Reach = PdfPagesReach(document.PageReach(), document.Reach(), {c.Page});
    figure.Given = PdfExtractLimits(PdfWorkerLimits(), 1, figure.Reach);
    for (auto _ : state) {
        // each output as the first: the page drawn small and copied anew
        ResetProgramState();
        benchutil::TPdfMemoryWatch watch;
        figure.Seconds = benchutil::Seconds([&] { TVsk6PrintEngine::WritePdf(page, 0, file); });
        watch.Stop();
        figure.WorkerRise = watch.WorkerRise();
        figure.Written = QFileInfo(file).size() > 0;
    }
    Figures()[c.Name] = figure;
}
BENCHMARK(BM_PdfOutputOfOnePicture)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    benchutil::QuickPdfWorkerLimits();
    StartPdfWorker();
    benchutil::Run(&argc, argv);
    const TPmxPdfLimits picture = PdfWorkerLimits(), cap = PdfExtractCap(picture);
    constexpr double kMb = 1024.0 * 1024.0;
    for (const TCase &c : Cases()) {
        const auto found = Figures().find(c.Name);
        if (found == Figures().end()) {
            if (!benchutil::Filtered()) benchutil::Fail(c.Name + ": not measured");
            continue;
        }
        const TFigure &f = found->second;
        if (!f.Written) benchutil::Fail(c.Name + ": no PDF written");
        const double rise = double(f.WorkerRise) / kMb;
        const bool within = f.Seconds * 1000 <= cap.WallMilliseconds && rise <= cap.MemoryMb &&
                            f.Seconds * 1000 <= f.Given.WallMilliseconds && rise <= f.Given.MemoryMb;
        std::printf("%-26s reach %7lld objects %6.1f MB content | output %6.2f s, worker +%6.0f MB | one picture %5.1f s "
                    "%5d MB | given %5.1f s %5d MB | cap %5.1f s %5d MB %s\n",
                    c.Name.c_str(), static_cast<long long>(f.Reach.Objects), double(f.Reach.ContentBytes) / kMb, f.Seconds,
                    rise, picture.WallMilliseconds / 1000.0, picture.MemoryMb, f.Given.WallMilliseconds / 1000.0,
                    f.Given.MemoryMb, cap.WallMilliseconds / 1000.0, cap.MemoryMb,
                    benchutil::Verdict(within, c.Name.c_str(), "ABOVE TARGET"));
    }
    return benchutil::ExitStatus();
}
