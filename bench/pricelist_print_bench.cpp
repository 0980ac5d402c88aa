// Printing a price list of 300 A4 sheets into a file through the printing
// engine (the page list's marked pages on a PDF-format printer), each sheet
// with a photograph of its own and the supplier's PDF logo, beside the
// baseline: the same sheets without the logo (its place empty). The logo goes
// through the PDF worker (drawn small once, copied, composed into the whole
// output). Targets: time ratio at most 1.3, and the program's own peak memory
// at most 100 MB above the baseline's.

#include "benchutil.h"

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

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace {
constexpr int kSheets = 300;
constexpr int kLogoId = 1;

struct Document {
    Document() {
        // the supplier's logo: a vector PDF with text, as suppliers deliver it
        const QString logo = dir.filePath(QStringLiteral("logo.pdf"));
        QFile file(logo);
        file.open(QIODevice::WriteOnly);
        file.write(pdf_bytes::OrdinaryPdf(1));
        file.close();
        auto entry = std::make_unique<TPmxPictureListItem>();
        entry->LoadFromFile(logo);
        entry->SetId(kLogoId);
        entry->SetPictureName(QStringLiteral("Logo"));
        root.PictureListe()->AddItem(std::move(entry));
        for (int sheet = 0; sheet < kSheets; ++sheet) {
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
            pdf->SetPictureListId(kLogoId);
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
    // With or without the logo (its place empty).
    void ShowLogo(bool aShow) {
        for (TPmxDIPdf *logo : logos) logo->SetPictureListId(aShow ? kLogoId : 0);
    }
    QTemporaryDir dir;
    TVsk6DesignerBaseObject root;
    std::vector<TPmxDIPdf *> logos;
};

Document &Doc() {
    static Document document;
    return document;
}

class BenchOutput : public TVsk6PrintTarget, public TVsk6FileChooser {
public:
    explicit BenchOutput(const QString &aFile) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(aFile);
    }
    QPrinter &Printer() override { return *printer; }
    bool PrintDialog(QWidget *, int &) override { return true; }
    bool PrintsOnQueue() override { return false; }
    QString SendToQueue(QPrinter &, int, const QString &) override { return QString(); }
    bool OpenFile(QWidget *, const TVsk6FileDialogSpec &, QString &) override { return false; }
    bool SaveFile(QWidget *, const TVsk6FileDialogSpec &, QString &) override { return false; }
    std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
};

// A field of /proc/self/status in kB.
qint64 StatusKb(const char *aField) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(aField)) return line.mid(qsizetype(std::strlen(aField))).trimmed().split(' ').first().toLongLong();
    return -1;
}

// How far this process's resident memory rose above its level before the work (kB).
qint64 PeakRiseKb(const std::function<void()> &aWork) {
    const qint64 before = StatusKb("VmRSS:");
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
    clearRefs.close();
    const qint64 peakBefore = reset ? before : StatusKb("VmHWM:");
    aWork();
    return StatusKb("VmHWM:") - peakBefore;
}

std::map<std::string, qint64> &Peaks() {
    static std::map<std::string, qint64> peaks;
    return peaks;
}

void Print(benchmark::State &state, const std::string &aName, bool aLogo) {
    Document &doc = Doc();
    doc.ShowLogo(aLogo);
    const QString file = doc.dir.filePath(QString::fromStdString(aName) + QStringLiteral(".pdf"));
    BenchOutput output(file);
    TVsk6PrintEngine engine(output, output);
    double seconds = 0;
    qint64 peak = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        peak = std::max(peak, PeakRiseKb([&] { engine.DruckSeitenListe(false, 0, doc.root.Seitenliste(), nullptr); }));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (QFileInfo(file).size() == 0) state.SkipWithError("no PDF written");
    }
    state.counters["MB"] = double(QFileInfo(file).size()) / (1 << 20);
    benchutil::Record(aName, kSheets * double(state.iterations()) / seconds);
    Peaks()[aName] = peak;
}

void BM_PriceListWithPdfLogo(benchmark::State &state) { Print(state, "with logo", true); }
void BM_PriceListWithoutLogo(benchmark::State &state) { Print(state, "without logo", false); }

BENCHMARK(BM_PriceListWithoutLogo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PriceListWithPdfLogo)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    StartPdfWorker();
    benchutil::Run(&argc, argv);
    if (benchutil::Measured("price list with a PDF logo", "with logo", "without logo")) {
        const auto &r = benchutil::Rates();
        const double logo = r.at("with logo"), plain = r.at("without logo");
        std::printf("%-30s %8.1f sheets/s  baseline without logo %8.1f sheets/s  time ratio %.2f (target <= 1.30) %s\n",
                    "300 sheets, PDF logo", logo, plain, plain / logo,
                    benchutil::AtMost(plain / logo, 1.3, "price list with a PDF logo"));
        const double extra = double(Peaks()["with logo"] - Peaks()["without logo"]) / 1024;
        std::printf("%-30s %8.1f MB peak rise  baseline without logo %8.1f MB  extra %.1f MB (target <= 100) %s\n",
                    "program's own memory", double(Peaks()["with logo"]) / 1024,
                    double(Peaks()["without logo"]) / 1024, extra,
                    benchutil::AtMost(extra, 100, "extra peak memory of the PDF logo"));
    }
    return benchutil::ExitStatus();
}
