// 5,000 price-list items on 100 pages refresh their text (lens price plus two
// surcharges each) from a catalogue of 2,000 lenses with 400 price rows each
// and 200 coatings, beside the bare catalogue look-ups of the same keys (lens
// and coatings by code, the lens row, the coating rows, their prices).
// Target: at most 2 times the look-ups' time (figure/baseline at least 1/2).

#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/pricesettings.h"
#include "designer/vskdata.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/pricing/adresse.h"
#include "catalogue/types/valueroutines.h"

#include "benchutil.h"
#include "pricecatalogue.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using pricecatalogue::kCoatings;
using pricecatalogue::kCyl;
using pricecatalogue::kDm;
using pricecatalogue::kLenses;
// Items per refresh are these two multiplied, 100 * 50 = 5,000. The figure kItems and the checks
// in main rest on both.
constexpr int kPages = 100;
constexpr int kItemsPerPage = 50;

// The pages own the price items. Items holds plain pointers to them for reading keys and texts,
// and is valid only as long as Pages is. Root comes first so that it is destroyed last, after the
// pages that were given its address.
struct TDocument {
    TVsk6DesignerBaseObject Root;
    std::vector<std::unique_ptr<TVsk6DesiSeite>> Pages;
    std::vector<TPmxDIVSKData *> Items;
};

// Built on the first call and then shared, so both benchmarks work on the same items and the same
// catalogue. The build runs outside the timed stretches.
TDocument &Document() {
    static const std::unique_ptr<TDocument> doc = [] {
        auto d = std::make_unique<TDocument>();
        Tvsk6Dataobject &root = *d->Root.Vsk6Dataobject();
        root.ClearData(true);
        root.Adressliste().AddAdresse()->SetHerstellerCode(QStringLiteral("ABC"));
        pricecatalogue::Fill(root, bstEgal, bemEgal);
        d->Root.Preiszuordnung()->SetPreisfeld(1, dpEK, pftListenEk);
        d->Root.Preiszuordnung()->SetAktiverDesiPreis(dpEK);
        for (int p = 0; p < kPages; ++p) {
            auto page = std::make_unique<TVsk6DesiSeite>();
            // These pages are not made through the root's page list, so each one is handed the
            // root itself.
            page->SetRootObject(&d->Root);
            for (int k = 0; k < kItemsPerPage; ++k) {
                // Running number over all pages: page 2, item 3 gives 103. All keys below derive
                // from it, so every run asks for the same ones.
                const qint64 i = qint64(p) * kItemsPerPage + k;
                auto item = std::make_unique<TPmxDIVSKData>();
                // 7919 shares no factor with 2,000, so neighbours get different lenses and any
                // 2,000 items in a row meet each lens once: item 1 takes G1919, item 2 takes
                // G1838.
                item->SetGlascode(QStringLiteral("G%1").arg((i * 7919) % kLenses));
                // Gives the even values 0 to 18: item 3 has 93 % 10 = 3, so 6.
                item->SetPreisgruppeSph(QString::number(((i * 31) % 10) * 2));
                item->SetPreisgruppeCyl(QString::number(kCyl[(i * 17) % 4]));
                item->SetDMSlash(QString::number(kDm[(i / 3) % 2]));
                // The two surcharges are neighbouring codes and so never the same: with 200
                // coatings item 1 gets B129 and B130, and after B199 comes B0.
                item->SetZuschlagCode(1, QStringLiteral("B%1").arg((i * 104729) % kCoatings));
                item->SetZuschlagCode(2, QStringLiteral("B%1").arg((i * 104729 + 1) % kCoatings));
                // Taken before the move below, which leaves the local pointer empty.
                d->Items.push_back(item.get());
                page->AddDrawItemX(std::move(item), QStringLiteral("P%1").arg(k));
            }
            d->Pages.push_back(std::move(page));
        }
        return d;
    }();
    return *doc;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

constexpr double kItems = double(kPages) * kItemsPerPage;

// Every page refreshes its price items.
void BM_PriceItems(benchmark::State &state) {
    TDocument &d = Document();
    double seconds = 0, sum = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (auto &page : d.Pages) page->VSKElementeAktualisieren();
        seconds += Seconds(t0);
    }
    // Reads the texts after the clock has stopped. The sum covers one state of the items, while
    // the look-ups' sum grows with every iteration.
    for (TPmxDIVSKData *item : d.Items) sum += item->TextAsFloat();
    state.counters["checksum"] = sum;
    // The rate uses the seconds added up here, not the library's own timing: 20 iterations of
    // 5,000 items in 0.5 s are 200,000 items/s. The name must match the one passed to Compare in
    // main.
    benchutil::Record("price items", state.iterations() * kItems / seconds);
}

// Baseline: the catalogue look-ups of the same keys, done directly.
void BM_CatalogueLookups(benchmark::State &state) {
    TDocument &d = Document();
    Tvsk6Dataobject &root = *d.Root.Vsk6Dataobject();
    double seconds = 0, sum = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const TPmxDIVSKData *item : d.Items) {
            // The results of the look-ups are used without a test for null, so every key given out
            // in Document() has to exist in the catalogue.
            Tvsk6DataGlas *glas = root.Glasliste().GlasObjectByEdvCode(item->Glascode(), 1);
            const int cyl = item->PreisgruppeCylInt();
            double preis = 0;
            glas->GlasPreisListe()
                .GetGlaspreis(item->PreisgruppeSphInt(), cyl, Tvsk6Durchmesser::Create(item->DMSlash()), 1, 0, true)
                ->GetPreis(preis, true);
            sum += preis;
            // One key serves both coatings of the item. A cylinder group of 0 picks the spherical
            // kind, any other the toric one.
            const auto key = TvskxBeschichtungsPreisSf6Prop::create(
                glas->Material(), cyl ? bstTorisch : bstSphaerisch,
                vsk6BeschichtungEinMehrFromEinmehrstaerken(glas->EinMehrstaerken()), item->Glascode());
            // Slots 1 and 2 are those filled in Document(). With the lens price that makes three
            // prices per item, 15,000 per iteration.
            for (int n = 1; n <= 2; ++n) {
                Tvsk6DataBeschichtung *besch =
                    root.Beschichtungsliste().BeschichtungsObjectByEdvCode(item->GetZuschlagCode(n), 1);
                besch->BeschichtungsPreisListe().GetBeschichtungspreisEgalVerwenden(QString(), key, 1, true)->GetPreis(
                    preis, true);
                sum += preis;
            }
        }
        seconds += Seconds(t0);
    }
    // Keeps the compiler from dropping look-ups whose result nobody would use.
    benchmark::DoNotOptimize(sum);
    state.counters["checksum"] = sum;
    benchutil::Record("catalogue look-ups", state.iterations() * kItems / seconds);
}

} // namespace

BENCHMARK(BM_CatalogueLookups)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(20));
BENCHMARK(BM_PriceItems)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(20));

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    Document();
    benchutil::Run(&argc, argv);
    std::printf("\n%d price items on %d pages; %d lenses with 400 price rows, %d coatings\n", int(kItems), kPages,
                kLenses, kCoatings);
    // Both figures are rates, so higher is better: 100,000 items/s beside 180,000 gives 0.56 and
    // meets the 0.5.
    benchutil::Compare("price item refresh", "price items", "catalogue look-ups", "items/s", 1.0 / 2.0);
    return benchutil::ExitStatus();
}
