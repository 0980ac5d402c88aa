// Printing 100 pages of 500 items (texts, price-list items and pictures) into a PDF through the
// printing engine (the page list's marked pages on a PDF-format printer),
// beside the reference: the same pages drawn by the drawing library straight
// into a QPdfWriter. The two go in rounds, one after the other, the first of
// them turning: the median of the rounds' time ratios counts (target: at most
// 1.20), with the median seconds and the file sizes beside it.

#include "benchoutput.h"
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

#include <cstdio>

namespace {
const int kPages = benchutil::Sized(100, 4);
constexpr int kItems = 500;
constexpr int kPictureEvery = 25; // every 25th item a picture,
constexpr int kPriceEvery = 6;    // every 6th else a price-list item, the rest texts
// Page sizes and item positions are in centimetres; DrawIntoQPdfWriter multiplies by 10 for
// millimetres.
constexpr double kWidth = 20.0;
constexpr double kHeight = 30.0;

// Holds everything both works print: a catalogue of one lens, one picture and the marked pages.
// The directory also takes both output PDFs. It is declared before the root, so it is removed only
// after the root is gone.
struct Document {
    Document() {
        // One lens with prices for the price-list items.
        Tvsk6Dataobject &k = *root.Vsk6Dataobject();
        k.ClearData(true);
        k.Adressliste().AddAdresse()->SetHerstellerCode(QStringLiteral("ABC"));
        Tvsk6DataGlas *glas = k.Glasliste().AddGlas();
        glas->SetEdvCode(1, QStringLiteral("GL1"));
        // Spherical groups 0 to 7 and cylinder group 0 are the ones the price items ask for below
        // (i % 8 and "0"). A change here has to be made there too, and likewise for the diameter
        // 65.
        for (int g = 0; g < 8; ++g) glas->Preisgruppen().SetSph(g, true);
        glas->Preisgruppen().SetCyl(0, true);
        Tvsk6DataGlasWirkung *range = glas->WirkungsListe().AddWirkung();
        range->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("65")));
        range->SetSphVonBis(-6, 6);
        range->SetCylVonBisSf6(0, 2);
        // One price per spherical group, from 10 for group 0 in steps of 2.5 up to 27.5 for group
        // 7.
        for (int g = 0; g < 8; ++g)
            glas->GlasPreisListe()
                .GetGlaspreis(g, 0, Tvsk6Durchmesser::Create(QStringLiteral("65")), 1, 0, true)
                ->SetPreis(10 + 2.5 * g);
        root.Preiszuordnung()->SetPreisfeld(1, dpEK, pftListenEk);
        root.Preiszuordnung()->SetAktiverDesiPreis(dpEK);

        QImage image(64, 64, QImage::Format_RGB32);
        // The factors keep each colour within a byte: 63 * 4 and (63 + 63) * 2 are both 252.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
        const QString png = dir.filePath(QStringLiteral("bild.png"));
        image.save(png);
        auto entry = std::make_unique<TPmxPictureListItem>();
        entry->LoadFromFile(png);
        // The picture items find their image by this id, so it must equal the one given to
        // SetPictureListId below.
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
            // The engine prints marked pages, while DrawIntoQPdfWriter goes through all of them by
            // index. Marking every page makes both draw the same set.
            page->SetMarkiert(true);
            for (int i = 0; i < kItems; ++i) {
                // Ten columns by fifty rows. The last item starts at 17.6 and 28.92 and, at 1.8 by
                // 0.5, ends at 19.4 and 29.42, inside the 20 by 30 page. Neighbours stay 0.1 apart
                // across and 0.08 down, so nothing overlaps.
                const double left = 0.5 + (i % 10) * 1.9;
                const double top = 0.5 + (i / 10) * 0.58;
                std::unique_ptr<TPmxDrawItem> item;
                // The picture test comes first and wins where both match: items 25, 175, 325 and
                // 475 would otherwise be price items. A page thus has 20 pictures, 80 price items
                // and 400 texts.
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
                    // The page number shifts the amount, so the same place reads differently from
                    // page to page: item 2 ends in "12,2 €" on the first page and "13,2 €" on the
                    // second. The part before the comma stays within 10 to 199.
                    text->SetText(words[i % words.size()] +
                                  QStringLiteral(" %1,%2 €").arg(10 + (p + i) % 190).arg(i % 100));
                    item = std::move(text);
                }
                // Kept because the move below empties item, while size and position are set after
                // the page has taken it over.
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
    // Both counts run over all pages; main divides them by kPages to print them per page.
    int pictures = 0;
    int prices = 0;
};

// The first call builds the document, so it must come after main has made the application and
// registered the classes. If the benchmark is filtered out, the call in main's printf builds it.
Document &Doc() {
    static Document document;
    return document;
}

// Rounds of the two: fifteen ratios, of which the median holds while seven stray.
constexpr int kRounds = 15;
// The values index gSizes and are the numbers the rounds pass to their callback; kWorks, last, is
// their count.
enum TWork : size_t { kEngine, kWriter, kWorks };

benchutil::TRounds gRounds;
// Each round writes its file anew, so these are the sizes from the last round.
qint64 gSizes[kWorks] = {};

// Only the print call is timed; making the output and the engine stays outside the clock.
double PrintEngine() {
    Document &doc = Doc();
    const QString file = doc.dir.filePath(QStringLiteral("engine.pdf"));
    BenchOutput output(file);
    TVsk6PrintEngine engine(output, output);
    const double seconds = benchutil::Seconds([&] { engine.DruckSeitenListe(false, 0, doc.root.Seitenliste(), nullptr); });
    gSizes[kEngine] = QFileInfo(file).size();
    return seconds;
}

// Writer, painter and canvas live inside the timed function. They are destroyed in reverse order
// at its end, painter before writer, so finishing the PDF is part of the time and the file is
// complete when its size is read.
double DrawIntoQPdfWriter() {
    Document &doc = Doc();
    const QString file = doc.dir.filePath(QStringLiteral("writer.pdf"));
    const double seconds = benchutil::Seconds([&] {
        QPdfWriter writer(file);
        writer.setResolution(1200);
        // Set before the painter starts, so that the first page already has the size: 200 by 300
        // mm, without margins, as the items are placed from the page's edge.
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kWidth * 10, kHeight * 10), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        TCanvas canvas(painter);
        for (int p = 0; p < kPages; ++p) {
            // A QPdfWriter starts with its first page open. Calling newPage for page 0 as well
            // would put an empty page in front.
            if (p > 0) writer.newPage();
            doc.root.Seitenliste()->DesiSeiteFromIndex(p)->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
        }
    });
    gSizes[kWriter] = QFileInfo(file).size();
    return seconds;
}

// The rounds are this benchmark's repetitions: it runs once, whatever the command line asks.
void BM_PrintEngineBesideQPdfWriter(benchmark::State &state) {
    // Builds the document before the rounds, so that the first print does not carry the cost.
    Doc();
    for (auto _ : state)
        gRounds.Run(kRounds, kWorks, [](size_t aWork) { return aWork == kEngine ? PrintEngine() : DrawIntoQPdfWriter(); });
    state.counters["engine pages/s"] = kPages / gRounds.Seconds(kEngine);
    state.counters["writer pages/s"] = kPages / gRounds.Seconds(kWriter);
}
// Wall-clock time is reported, not the processor time of the calling thread.
BENCHMARK(BM_PrintEngineBesideQPdfWriter)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond)->UseRealTime();
} // namespace

int main(int argc, char **argv) {
    // Fonts and QPainter work on pages need the application object, so it comes before everything
    // else.
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    RegisterVsk6DesignerItemClasses();
    benchutil::Run(&argc, argv);
    std::printf("\nPDF of %d pages of %d items (%d price-list items, %d pictures, the rest texts)\n", kPages, kItems,
                Doc().prices / kPages, Doc().pictures / kPages);
    benchutil::CompareTimes("printing engine", gRounds, kEngine, kWriter, "QPdfWriter", 1.2);
    // Without a run the sizes are still zero, so the line is left out.
    if (gRounds.Measured())
        std::printf("%-28s %10lld bytes  baseline QPdfWriter %10lld bytes\n", "file size",
                    static_cast<long long>(gSizes[kEngine]), static_cast<long long>(gSizes[kWriter]));
    return benchutil::ExitStatus();
}
