// Documents of many pages with one PDF item each, loaded from their file and
// printed into a PDF file through the printing engine and the PDF worker (as
// bench_pricelist_print prints). Scaling: 300 and 2,000 pages, each item
// showing its own page of one brochure (the brochure one entry of the picture
// list); per page, the load's and the print's seconds and memory (the
// program's own peak rise, the memory files' peak and the worker's largest
// process) at 2,000 pages beside those at 300, the baseline. Target: each at
// most 1.3 times its baseline. Then 300 pages of 300 different PDFs of 1 MB:
// load and print beside the worker's own work on them, the baseline (the
// checks of the 300 PDFs side by side; their pages copied and composed).

#include "benchoutput.h"
#include "benchutil.h"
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
#include "tests/support/picturebytes.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

QTemporaryDir &Folder() {
    static QTemporaryDir dir;
    return dir;
}

// A PDF of about 1 MB: an A4 page with a heading and a photograph of noise
// (which no compression makes smaller); aNumber makes every one differ.
QByteArray MegabytePdf(int aNumber) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    {
        QPainter painter(&writer);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(90);
        painter.setFont(font);
        painter.drawText(QPoint(250, 400), QStringLiteral("Prospekt %1").arg(aNumber));
        QImage photo = picture_bytes::NoisePicture(1200, 1000, false);
        photo.setPixel(0, 0, qRgb(aNumber % 256, aNumber / 256, 0));
        painter.drawImage(QRect(250, 600, 1920, 1560), photo);
    }
    return bytes;
}

enum class TKind {
    Brochure, // one brochure in the picture list, each item its own page of it
    Distinct, // a PDF of its own in the picture list for each item
    OwnDistinct, // each item holding a PDF of its own
    OwnBrochure  // each item holding the brochure
};

// The document of aPages pages saved into a file; its name.
QString DocumentFile(TKind aKind, int aPages) {
    const QString name = Folder().filePath(QStringLiteral("%1-%2.jxg").arg(int(aKind)).arg(aPages));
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
    if (aKind == TKind::Brochure) addPicture(1, pdf_bytes::ManyPagesPdf(aPages, 10));
    for (int p = 0; p < aPages; ++p) {
        if (aKind == TKind::Distinct) addPicture(p + 1, MegabytePdf(p));
        static QByteArray brochure;
        if (aKind == TKind::OwnBrochure && p == 0) brochure = pdf_bytes::ManyPagesPdf(aPages, 10);
        TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite %1").arg(p + 1));
        page->SetDrawDrawWidth(21);
        page->SetDrawDrawHeight(29.7);
        page->SetMarkiert(true);
        auto pdf = std::make_unique<TPmxDIPdf>();
        TPmxDIPdf *item = pdf.get();
        page->AddDrawItemX(std::move(pdf), QStringLiteral("PDF"));
        item->SetAutoSize(false);
        if (aKind == TKind::Brochure || aKind == TKind::Distinct)
            item->SetPictureListId(aKind == TKind::Brochure ? 1 : p + 1);
        else
            item->OwnPdfDocument().LoadFromBytes(aKind == TKind::OwnBrochure ? brochure : MegabytePdf(p));
        item->SetPage(aKind == TKind::Brochure || aKind == TKind::OwnBrochure ? p + 1 : 1);
        item->Left().SetSimpleValue(2);
        item->Top().SetSimpleValue(2);
        item->Width().SetSimpleValue(17);
        item->Height().SetSimpleValue(17);
    }
    root.SaveToFile(name, false);
    std::printf("%s: %lld bytes\n", qPrintable(name), QFileInfo(name).size());
    return name;
}

struct TFigures {
    double Seconds = 0;
    long long OwnPeak = 0;
    long long FilesPeak = 0;
    long long WorkerPeak = 0;
};

std::map<std::string, TFigures> &Figures() {
    static std::map<std::string, TFigures> figures;
    return figures;
}

void Keep(const std::string &aName, const TFigures &aFigures) {
    auto [it, added] = Figures().try_emplace(aName, aFigures);
    if (!added && aFigures.Seconds < it->second.Seconds) it->second = aFigures;
}

void LoadAndPrint(benchmark::State &state, TKind aKind) {
    const int pages = int(state.range(0));
    const QString file = DocumentFile(aKind, pages);
    static const char *const kNames[] = {" brochure", " distinct", " own distinct", " own brochure"};
    const std::string name = std::to_string(pages) + kNames[int(aKind)];
    for (auto _ : state) {
        // a program that has seen none of the pictures yet
        ResetProgramState();
        TVsk6DesignerBaseObject root;
        TFigures load;
        {
            benchutil::TPdfMemoryWatch watch;
            load.Seconds = benchutil::Seconds([&] { root.LoadFromFile(file); });
            watch.Stop();
            load.OwnPeak = watch.OwnPeak();
            load.FilesPeak = watch.FilesPeak();
            load.WorkerPeak = watch.WorkerRise();
        }
        if (root.Seitenliste()->Count() != pages) state.SkipWithError("pages not loaded");
        // marked for printing (the mark is not stored)
        for (int p = 0; p < root.Seitenliste()->Count(); ++p) root.Seitenliste()->DesiSeiteFromIndex(p)->SetMarkiert(true);
        const QString out = Folder().filePath(QString::fromStdString(name) + QStringLiteral(".pdf"));
        BenchOutput output(out);
        TVsk6PrintEngine engine(output, output);
        TFigures print;
        {
            benchutil::TPdfMemoryWatch watch;
            print.Seconds = benchutil::Seconds([&] { engine.DruckSeitenListe(false, 0, root.Seitenliste(), nullptr); });
            watch.Stop();
            print.OwnPeak = watch.OwnPeak();
            print.FilesPeak = watch.FilesPeak();
            print.WorkerPeak = watch.WorkerRise();
        }
        if (QFileInfo(out).size() == 0) state.SkipWithError("no PDF written");
        state.counters["load s"] = load.Seconds;
        state.counters["print s"] = print.Seconds;
        Keep(name + " load", load);
        Keep(name + " print", print);
    }
}

void BM_Brochure(benchmark::State &state) { LoadAndPrint(state, TKind::Brochure); }
void BM_Distinct(benchmark::State &state) { LoadAndPrint(state, TKind::Distinct); }

BENCHMARK(BM_Brochure)->Arg(300)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
void BM_OwnDistinct(benchmark::State &state) { LoadAndPrint(state, TKind::OwnDistinct); }
void BM_OwnBrochure(benchmark::State &state) { LoadAndPrint(state, TKind::OwnBrochure); }
BENCHMARK(BM_OwnDistinct)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_OwnBrochure)->Arg(300)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Distinct)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void ShowScaling(const char *aWhat) {
    const std::string small = std::string("300 brochure ") + aWhat, large = std::string("2000 brochure ") + aWhat;
    if (!Figures().count(small) || !Figures().count(large)) {
        if (!benchutil::Filtered()) benchutil::Fail(std::string(aWhat) + ": not measured");
        return;
    }
    const TFigures &a = Figures().at(small), &b = Figures().at(large);
    const auto perPage = [](double aValue, int aPages) { return aValue / aPages; };
    const double seconds = perPage(b.Seconds, 2000) / perPage(a.Seconds, 300);
    std::printf("%-6s per page at 2000: %8.2f ms  baseline at 300: %8.2f ms  ratio %.2f (target <= 1.30) %s\n", aWhat,
                1000 * perPage(b.Seconds, 2000), 1000 * perPage(a.Seconds, 300), seconds,
                benchutil::AtMost(seconds, 1.3, (std::string(aWhat) + " seconds per page").c_str()));
    const double own = perPage(double(b.OwnPeak), 2000) / perPage(double(a.OwnPeak), 300);
    const double all = perPage(double(b.OwnPeak + b.FilesPeak + b.WorkerPeak), 2000) /
                       perPage(double(a.OwnPeak + a.FilesPeak + a.WorkerPeak), 300);
    std::printf("%-6s memory per page at 2000: %6.1f kB (own %.1f, files %.1f, worker %.1f)  baseline at 300: %6.1f kB "
                "(own %.1f, files %.1f, worker %.1f)  ratio %.2f, own %.2f (target <= 1.30) %s\n",
                aWhat, perPage(double(b.OwnPeak + b.FilesPeak + b.WorkerPeak), 2000) / 1024,
                perPage(double(b.OwnPeak), 2000) / 1024, perPage(double(b.FilesPeak), 2000) / 1024,
                perPage(double(b.WorkerPeak), 2000) / 1024,
                perPage(double(a.OwnPeak + a.FilesPeak + a.WorkerPeak), 300) / 1024,
                perPage(double(a.OwnPeak), 300) / 1024, perPage(double(a.FilesPeak), 300) / 1024,
                perPage(double(a.WorkerPeak), 300) / 1024, all, own,
                benchutil::AtMost(std::max(all, own), 1.3, (std::string(aWhat) + " memory per page").c_str()));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    StartPdfWorker();
    benchutil::Run(&argc, argv);
    for (const auto &[name, f] : Figures())
        std::printf("%-22s %8.2f s  own peak %7.1f MB  memory files %7.1f MB  worker %7.1f MB\n", name.c_str(),
                    f.Seconds, double(f.OwnPeak) / (1 << 20), double(f.FilesPeak) / (1 << 20),
                    double(f.WorkerPeak) / (1 << 20));
    ShowScaling("load");
    ShowScaling("print");
    return benchutil::ExitStatus();
}
