// Printing 100 pages of 500 items (texts, price-list items and pictures) into a PDF through the
// printing engine (the page list's marked pages on a PDF-format printer),
// beside the reference: the same pages drawn by the drawing library straight
// into a QPdfWriter. Pages per second and file sizes side by side.

#include "benchutil.h"

#include "app/print/printengine.h"
#include "app/print/printtarget.h"
#include "app/core/services.h"

#include "Pmx/classregistry.h"
#include "Pmx/picturelist.h"
#include "Pmx/pictureitems.h"
#include "Pmx/pmxregister.h"
#include "Pmx/textitem.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/picturelist.h"
#include "designer/pricesettings.h"
#include "designer/vskdata.h"
#include "designer/vskitems.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/pricing/adresse.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/types/valueroutines.h"
#include "foundation/canvas.h"
#include "foundation/fontsubstitutes.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>

namespace {
constexpr int kPages = 100;
constexpr int kItems = 500;
constexpr int kPictureEvery = 25; // every 25th item a picture,
constexpr int kPriceEvery = 6;    // every 6th else a price-list item, the rest texts
constexpr double kWidth = 20.0;
constexpr double kHeight = 30.0;

struct Document {
    Document() {
        // One lens with prices for the price-list items.
        Tvsk6Dataobject &k = *root.Vsk6Dataobject();
        k.ClearData(true);
        k.Adressliste().AddAdresse()->SetHerstellerCode(QStringLiteral("ABC"));
        Tvsk6DataGlas *glas = k.Glasliste().AddGlas();
        glas->SetEdvCode(1, QStringLiteral("GL1"));
        for (int g = 0; g < 8; ++g) glas->Preisgruppen().SetSph(g, true);
        glas->Preisgruppen().SetCyl(0, true);
        Tvsk6DataGlasWirkung *range = glas->WirkungsListe().AddWirkung();
        range->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("65")));
        range->SetSphVonBis(-6, 6);
        range->SetCylVonBisSf6(0, 2);
        for (int g = 0; g < 8; ++g)
            glas->GlasPreisListe()
                .GetGlaspreis(g, 0, Tvsk6Durchmesser::Create(QStringLiteral("65")), 1, 0, true)
                ->SetPreis(10 + 2.5 * g);
        root.Preiszuordnung()->SetPreisfeld(1, dpEK, pftListenEk);
        root.Preiszuordnung()->SetAktiverDesiPreis(dpEK);

        QImage image(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
        const QString png = dir.filePath(QStringLiteral("bild.png"));
        image.save(png);
        auto entry = std::make_unique<TPmxPictureListItem>();
        entry->LoadFromFile(png);
        entry->SetId(1);
        entry->SetPictureName(QStringLiteral("Bild"));
        root.PictureListe()->AddItem(std::move(entry));

        const QStringList words = {QStringLiteral("Einstärken"),     QStringLiteral("Gleitsicht"),
                                   QStringLiteral("Kunststoff 1,6"), QStringLiteral("superentspiegelt"),
                                   QStringLiteral("Ø 65"),           QStringLiteral("sph -4,00")};
        for (int p = 0; p < kPages; ++p) {
            TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
            page->SetDrawDrawWidth(kWidth);
            page->SetDrawDrawHeight(kHeight);
            page->SetMarkiert(true);
            for (int i = 0; i < kItems; ++i) {
                const double left = 0.5 + (i % 10) * 1.9;
                const double top = 0.5 + (i / 10) * 0.58;
                std::unique_ptr<TPmxDrawItem> item;
                if (i % kPictureEvery == 0) {
                    ++pictures;
                    auto picture = std::make_unique<TPmxDIPng>();
                    picture->SetPictureListId(1);
                    item = std::move(picture);
                } else if (i % kPriceEvery == 1) {
                    ++prices;
                    auto price = std::make_unique<TPmxDIVSKData>();
                    price->SetFontName(QStringLiteral("Arial"));
                    price->SetTextHightPT(7);
                    price->SetGlascode(QStringLiteral("GL1"));
                    price->SetPreisgruppeSph(QString::number(i % 8));
                    price->SetPreisgruppeCyl(QStringLiteral("0"));
                    price->SetDMSlash(QStringLiteral("65"));
                    item = std::move(price);
                } else {
                    auto text = std::make_unique<TPmxDIText>();
                    text->SetFontName(QStringLiteral("Arial"));
                    text->SetTextHightPT(7);
                    text->SetText(words[i % words.size()] +
                                  QStringLiteral(" %1,%2 €").arg(10 + (p + i) % 190).arg(i % 100));
                    item = std::move(text);
                }
                TPmxDrawItem *added = item.get();
                page->AddDrawItemX(std::move(item), QStringLiteral("I"));
                added->Width().SetSimpleValue(1.8);
                added->Height().SetSimpleValue(0.5);
                added->Left().SetSimpleValue(left);
                added->Top().SetSimpleValue(top);
            }
        }
    }
    QTemporaryDir dir;
    TVsk6DesignerBaseObject root;
    int pictures = 0;
    int prices = 0;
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

std::map<std::string, qint64> &Sizes() {
    static std::map<std::string, qint64> sizes;
    return sizes;
}

void Time(benchmark::State &state, const std::string &name, const QString &file, const std::function<void()> &write) {
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        write();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["pages/s"] = kPages * double(state.iterations()) / seconds;
    benchutil::Record(name, kPages * double(state.iterations()) / seconds);
    Sizes()[name] = QFileInfo(file).size();
}

void BM_PrintEngine(benchmark::State &state) {
    Document &doc = Doc();
    const QString file = doc.dir.filePath(QStringLiteral("engine.pdf"));
    BenchOutput output(file);
    TVsk6PrintEngine engine(output, output);
    Time(state, "PrintEngine", file, [&] { engine.DruckSeitenListe(false, 0, doc.root.Seitenliste(), nullptr); });
}

void BM_DrawIntoQPdfWriter(benchmark::State &state) {
    Document &doc = Doc();
    const QString file = doc.dir.filePath(QStringLiteral("writer.pdf"));
    Time(state, "QPdfWriter", file, [&] {
        QPdfWriter writer(file);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kWidth * 10, kHeight * 10), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        TCanvas canvas(painter);
        for (int p = 0; p < kPages; ++p) {
            if (p > 0) writer.newPage();
            doc.root.Seitenliste()->DesiSeiteFromIndex(p)->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
        }
    });
}

BENCHMARK(BM_DrawIntoQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintEngine)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    RegisterVsk6DesignerItemClasses();
    benchutil::Run(&argc, argv);
    std::printf("\nPDF of %d pages of %d items (%d price-list items, %d pictures, the rest texts)\n", kPages, kItems,
                Doc().prices / kPages, Doc().pictures / kPages);
    const auto &r = benchutil::Rates();
    if (benchutil::Measured("printing engine", "PrintEngine", "QPdfWriter")) {
        const double f = r.at("PrintEngine"), b = r.at("QPdfWriter");
        std::printf("%-28s %8.1f pages/s  baseline QPdfWriter %8.1f pages/s  time ratio %.2f (target <= 1.20) %s\n",
                    "printing engine", f, b, b / f, benchutil::AtMost(b / f, 1.2, "printing engine"));
        std::printf("%-28s %10lld bytes  baseline QPdfWriter %10lld bytes\n", "file size",
                    static_cast<long long>(Sizes()["PrintEngine"]), static_cast<long long>(Sizes()["QPdfWriter"]));
    }
    return benchutil::ExitStatus();
}
