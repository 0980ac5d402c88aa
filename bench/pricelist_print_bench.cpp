// Printing a price list of 300 A4 sheets into a file through the printing
// engine (the page list's marked pages on a PDF-format printer), each sheet
// with a photograph of its own and a PDF logo, beside the baseline: the same
// sheets without the logo (its place empty). Two cases: the supplier's one
// logo on every sheet (drawn small once, copied once, composed into the whole
// output), and a logo of its own on every sheet, as a price list of several
// suppliers has (300 small draws, 300 copies). The three prints go in rounds,
// one after the other, the first of them turning: the median of the rounds'
// time ratios counts, and the median seconds stand beside it. Memory of each
// print: the program's own, its peak rise (VmHWM) with the memory files (the
// output written into one, the sealed files to and from the worker: the most
// they held at a time), which no process maps while they are written; beside
// it the worker's largest rise of its processes' own memory (the copying and
// the composition run there). Targets for each case: time ratio at most 1.3,
// and the program's memory at most 100 MB above the baseline's.

#include "benchoutput.h"
#include "benchutil.h"
#include "pdfworkerquick.h"
#include "pdfmemory.h"

#include "app/print/printengine.h"
#include "app/core/services.h"

#include "Pmx/pdfitem.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/pictureitems.h"
#include "Pmx/picturelist.h"
#include "Pmx/pmxregister.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/picturelist.h"
#include "foundation/fontsubstitutes.h"
#include "tests/support/pdfbytes.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
const int kSheets = benchutil::Sized(300, 3);
constexpr int kLogoId = 1;
constexpr int kOwnLogoIds = 1000;
// Rounds of the three prints: five ratios, of which the median holds while two stray.
constexpr int kRounds = 5;

enum TCase : size_t { kWithout, kOneLogo, kLogoEach, kCases };
const char *const kCaseNames[kCases] = {"without logo", "one logo", "a logo each"};

struct Document {
    Document() {
        const auto addPdf = [&](int aId, const QString &aName, const QByteArray &aBytes) {
            const QString file = dir.filePath(aName + QStringLiteral(".pdf"));
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(aBytes);
            out.close();
            auto entry = std::make_unique<TPmxPictureListItem>();
            entry->LoadFromFile(file);
            entry->SetId(aId);
            entry->SetPictureName(aName);
            root.PictureListe()->AddItem(std::move(entry));
        };
        // the supplier's logo: a vector PDF with text, as suppliers deliver it
        addPdf(kLogoId, QStringLiteral("Logo"), pdf_bytes::OrdinaryPdf(1));
        for (int sheet = 0; sheet < kSheets; ++sheet) {
            // a logo of its own for every sheet
            addPdf(kOwnLogoIds + sheet, QStringLiteral("Logo %1").arg(sheet), pdf_bytes::OrdinaryPdf(100 + sheet));
            // a photograph of its own on every sheet
            const QString photo = dir.filePath(QStringLiteral("foto%1.jpg").arg(sheet));
            QImage image(640, 480, QImage::Format_RGB32);
            quint32 state = 1234u + quint32(sheet);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    state = state * 1103515245u + 12345u;
                    image.setPixel(x, y, qRgb(x * 255 / 640, y * 255 / 480, int(state >> 24)));
                }
            image.save(photo, "JPEG", 85);
            auto picture = std::make_unique<TPmxPictureListItem>();
            picture->LoadFromFile(photo);
            picture->SetId(100 + sheet);
            picture->SetPictureName(QStringLiteral("Foto %1").arg(sheet));
            root.PictureListe()->AddItem(std::move(picture));

            TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite %1").arg(sheet + 1));
            page->SetDrawDrawWidth(21);
            page->SetDrawDrawHeight(29.7);
            page->SetMarkiert(true);
            auto jpeg = std::make_unique<TPmxDIJpeg>();
            jpeg->SetPictureListId(100 + sheet);
            Place(*page, std::move(jpeg), 2, 6, 17, 12.75);
            auto pdf = std::make_unique<TPmxDIPdf>();
            pdf->SetAutoSize(false);
            logos.push_back(pdf.get());
            Place(*page, std::move(pdf), 15, 1, 4, 5.66);
        }
    }
    static void Place(TVsk6DesiSeite &aPage, std::unique_ptr<TPmxDrawItem> aItem, double aLeft, double aTop,
                      double aWidth, double aHeight) {
        TPmxDrawItem *item = aItem.get();
        aPage.AddDrawItemX(std::move(aItem), QStringLiteral("I"));
        item->Left().SetSimpleValue(aLeft);
        item->Top().SetSimpleValue(aTop);
        item->Width().SetSimpleValue(aWidth);
        item->Height().SetSimpleValue(aHeight);
    }
    // The logos of the case (the places empty without).
    void ShowLogos(TCase aCase) {
        for (size_t sheet = 0; sheet < logos.size(); ++sheet)
            logos[sheet]->SetPictureListId(aCase == kWithout  ? 0
                                           : aCase == kOneLogo ? kLogoId
                                                               : kOwnLogoIds + int(sheet));
    }
    QTemporaryDir dir;
    TVsk6DesignerBaseObject root;
    std::vector<TPmxDIPdf *> logos;
};

Document &Doc() {
    static Document document;
    return document;
}

// The most each case's prints took (bytes).
struct TMemory {
    long long Own = 0, Files = 0, Worker = 0;
    long long Program() const { return Own + Files; }
};

TMemory gMemory[kCases];
benchutil::TRounds gRounds;
double gOutputMb = 0;

// Prints the case once; its seconds.
double Print(TCase aCase) {
    Document &doc = Doc();
    doc.ShowLogos(aCase);
    const QString file = doc.dir.filePath(QStringLiteral("preisliste%1.pdf").arg(aCase));
    QFile::remove(file);
    BenchOutput output(file);
    TVsk6PrintEngine engine(output, output);
    benchutil::TPdfMemoryWatch watch;
    const double seconds = benchutil::Seconds([&] { engine.DruckSeitenListe(false, 0, doc.root.Seitenliste(), nullptr); });
    watch.Stop();
    TMemory &memory = gMemory[aCase];
    memory.Own = std::max(memory.Own, watch.OwnPeak());
    memory.Files = std::max(memory.Files, watch.FilesPeak());
    memory.Worker = std::max(memory.Worker, watch.WorkerRise());
    if (QFileInfo(file).size() == 0) benchutil::Fail(std::string(kCaseNames[aCase]) + ": no PDF written");
    gOutputMb = double(QFileInfo(file).size()) / (1 << 20);
    return seconds;
}

// The rounds are this benchmark's repetitions: it runs once, whatever the command line asks.
void BM_PriceListRounds(benchmark::State &state) {
    Doc();
    for (auto _ : state) gRounds.Run(kRounds, kCases, [](size_t aCase) { return Print(TCase(aCase)); });
    state.counters["MB"] = gOutputMb;
}
BENCHMARK(BM_PriceListRounds)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond)->UseRealTime();

double Mb(long long aBytes) { return double(aBytes) / (1 << 20); }

void Report(TCase aCase) {
    const std::string what = std::to_string(kSheets) + " sheets, " + kCaseNames[aCase];
    benchutil::CompareTimes(what.c_str(), gRounds, aCase, kWithout, "without logo", 1.3);
    const TMemory &m = gMemory[aCase], &b = gMemory[kWithout];
    const double extra = Mb(m.Program() - b.Program());
    std::printf("%-28s %7.1f MB (peak %.1f, memory files %.1f)  baseline %7.1f MB (peak %.1f, files %.1f)  extra %.1f MB "
                "(target <= 100) %s\n",
                "  program's memory", Mb(m.Program()), Mb(m.Own), Mb(m.Files), Mb(b.Program()), Mb(b.Own), Mb(b.Files),
                extra, benchutil::AtMost(extra, 100, (what + ": program's memory").c_str()));
    std::printf("%-28s %7.1f MB  baseline %7.1f MB (no target)\n", "  worker's largest process", Mb(m.Worker),
                Mb(b.Worker));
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
    if (benchutil::Measured("price list with PDF logos", gRounds)) {
        Report(kOneLogo);
        Report(kLogoEach);
    }
    return benchutil::ExitStatus();
}
