// A catalogue of 2,000 lenses with 20 power ranges each: the deliverable
// diameters and the price group of 100,000 refractions, beside a plain linear
// scan of the same ranges in a flat array. Target: at most 2 times the scan's
// time (figure/baseline at least 0.5).

#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/pricing/preisgruppen.h"

#include "benchutil.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kLenses = 2000;
constexpr int kRanges = 20;
constexpr int kRefractions = 100000;

struct TRefraktion {
    double Sph, Cyl, Add;
};

// The same values as the power ranges, in one flat array.
struct TFlatRange {
    double SphVon, SphBis, CylVon, CylBis, AddVon, AddBis, PrismaBis;
    int CylWirkVon, CylWirkBis;
    int Dm1, Dm2;
    bool Elliptisch;
};

// Sph and Cyl are indexed by price group number. The scan looks at groups 0 to 50 inclusive, hence
// 51 entries.
struct TFlatLens {
    std::vector<TFlatRange> Ranges;
    bool Sph[51] = {};
    bool Cyl[51] = {};
};

// Flat[i] must describe the same lens as item i of Root's lens list, since both benchmarks pick
// their lens by i % kLenses.
struct TCatalogue {
    std::unique_ptr<Tvsk6Dataobject> Root = std::make_unique<Tvsk6Dataobject>();
    std::vector<TFlatLens> Flat;
    std::vector<TRefraktion> Refraktionen;
};

const TCatalogue &Catalogue() {
    static const std::unique_ptr<TCatalogue> c = [] {
        auto cat = std::make_unique<TCatalogue>();
        cat->Root->ClearData(true);
        Tvsk6DataGlasliste &glaeser = cat->Root->Glasliste();
        glaeser.SetCustomSortOrderIdCanResort(false);
        static const int dm1[] = {50, 55, 60, 65, 70, 75, 80};
        for (int g = 0; g < kLenses; ++g) {
            Tvsk6DataGlas *glas = glaeser.AddGlas();
            glas->SetEdvCode(1, QStringLiteral("G%1").arg(g));
            TFlatLens flat;
            for (int r = 0; r < kRanges; ++r) {
                Tvsk6DataGlasWirkung *w = glas->WirkungsListe().AddWirkung();
                TFlatRange f{};
                f.Dm1 = dm1[(g + r) % 7];
                // Ranges 4, 9, 14 and 19 get a second diameter 5 above the first; 0 means none.
                f.Dm2 = (r % 5 == 4) ? f.Dm1 + 5 : 0;
                f.Elliptisch = r % 9 == 8;
                // Lower ends lie between -12 and -4 and upper ends reach 6 at most, while the
                // refractions go up to +12. Some of them therefore find no diameter, and the empty
                // result is measured too.
                f.SphVon = -10 + (r % 4) * 2 - (g % 3);
                f.SphBis = f.SphVon + 6 + (r % 3) * 2;
                f.CylVon = 0;
                f.CylBis = 2 + (r % 3);
                f.AddVon = 0;
                // Even lenses take no addition, so refractions with one fail there on the addition
                // test.
                f.AddBis = (g % 2) ? 3.5 : 0;
                f.PrismaBis = 4;
                f.CylWirkVon = 0;
                f.CylWirkBis = (r % 2) ? 50 : 0;
                Tvsk6Durchmesser dm;
                dm.Init(f.Dm1, f.Dm2, f.Elliptisch);
                w->SetDM(dm);
                w->SetSphVonBis(f.SphVon, f.SphBis);
                w->SetCylVonBisSf6(f.CylVon, f.CylBis);
                w->SetAddVonBis(f.AddVon, f.AddBis);
                w->SetPrismaBis(f.PrismaBis);
                w->SetCylWirkVon(f.CylWirkVon);
                w->SetCylWirkBis(f.CylWirkBis);
                flat.Ranges.push_back(f);
            }
            // Marks spherical groups 0, 2, ... 12 and cylinder groups 0, 2, 4, in the model and
            // the flat copy alike. A mark set in only one of them would make the two sides do
            // different work.
            for (int s = 0; s <= 12; s += 2) {
                glas->Preisgruppen().SetSph(s, true);
                flat.Sph[s] = true;
            }
            for (int z : {0, 2, 4}) {
                glas->Preisgruppen().SetCyl(z, true);
                flat.Cyl[z] = true;
            }
            cat->Flat.push_back(std::move(flat));
        }
        // The three cycles, 97, 13 and 5 long, share no factor, so a refraction repeats only after
        // 6,305 steps. Cylinders run from -3 to 3, so both signs occur.
        for (int i = 0; i < kRefractions; ++i)
            cat->Refraktionen.push_back({-12 + (i % 97) * 0.25, -3 + (i % 13) * 0.5, (i % 5) * 0.75});
        return cat;
    }();
    return *c;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The catalogue: the lens's deliverable diameters and price groups.
void BM_Catalogue(benchmark::State &state) {
    const TCatalogue &c = Catalogue();
    const Tvsk6DataGlasliste &glaeser = c.Root->Glasliste();
    double seconds = 0;
    qint64 sum = 0;
    Tvsk6DurchmesserArray diameters;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRefractions; ++i) {
            const TRefraktion &r = c.Refraktionen[size_t(i)];
            const Tvsk6DataGlas *glas = glaeser.Items(i % kLenses);
            // Takes the addition first and the sphere last, the reverse of the price group call
            // below; all are doubles, so a mix-up would compile.
            glas->WirkungsListe().GlasDurchmesserToArray(diameters, nullptr, 0, r.Add, r.Cyl, r.Sph, true, false);
            int sph = 0, cyl = 0;
            glas->Preisgruppen().PricegroupFromFromRefraValue(r.Sph, r.Cyl, sph, cyl);
            // Folds the number of diameters, the first diameter and both groups into one checksum,
            // and keeps the results in use. BM_FlatScan weighs its values in the same way; change
            // both together.
            sum += diameters.size() * 1000 + (diameters.isEmpty() ? 0 : diameters.front().fdm1) + sph * 7 + cyl;
        }
        seconds += Seconds(t0);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["checksum"] = double(sum);
    benchutil::Record("catalogue", state.iterations() * double(kRefractions) / seconds);
}

// Baseline: the same test on the flat array, the diameters sorted as texts
// (encoded as numbers in the same order) and without duplicates.
void BM_FlatScan(benchmark::State &state) {
    const TCatalogue &c = Catalogue();
    double seconds = 0;
    qint64 sum = 0;
    std::vector<int> found;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRefractions; ++i) {
            TRefraktion r = c.Refraktionen[size_t(i)];
            const TFlatLens &lens = c.Flat[size_t(i % kLenses)];
            found.clear();
            // Turns a minus cylinder into the equal plus form: -2.00 with -1.50 becomes -3.50 with
            // +1.50. This has to come before the range test, because the ranges hold cylinders
            // from 0 upwards.
            if (r.Cyl < 0) {
                r.Sph += r.Cyl;
                r.Cyl = -r.Cyl;
            }
            for (const TFlatRange &f : lens.Ranges) {
                // The cylinder shifts the spherical limits by a percentage. Lens 0, range 1 goes
                // from -8 to 0 with CylWirkBis 50, so a cylinder of 2 lowers the upper limit to
                // -1. No tolerance is needed: these quarter steps are exact in a double.
                if (r.Sph < f.SphVon - f.CylWirkVon / 100.0 * r.Cyl || r.Sph > f.SphBis - f.CylWirkBis / 100.0 * r.Cyl)
                    continue;
                if (f.CylVon > r.Cyl + 0.001 || f.CylBis < r.Cyl - 0.001) continue;
                if (r.Add < f.AddVon - 0.001 || r.Add > f.AddBis + 0.001 || 0 > f.PrismaBis + 0.001) continue;
                // Two-digit first diameters: "dm1", then "/dm2", then "E" sort as these numbers.
                found.push_back(f.Dm1 * 10000 + f.Dm2 * 10 + (f.Elliptisch ? 1 : 0));
            }
            std::sort(found.begin(), found.end());
            // unique only removes neighbours, so the sort must come first. Doubles are common, as
            // the first diameters repeat every seven ranges.
            found.erase(std::unique(found.begin(), found.end()), found.end());
            // Price groups: the plus-cylinder form, the first marked group not below the value.
            double sph = r.Sph, cyl = r.Cyl;
            // -1 means no group found, as for a sphere of -15, beyond the last marked group 12. A
            // sphere of -3.25 gets group 4, and the 0.0001 keeps rounding noise from lifting a
            // value into the next group.
            int gs = -1, gc = -1;
            for (int g = 0; g <= 50 && gs < 0; ++g)
                if (lens.Sph[g] && g >= std::abs(sph) - 0.0001) gs = g;
            for (int g = 0; g <= 50 && gc < 0; ++g)
                if (lens.Cyl[g] && g >= std::abs(cyl) - 0.0001) gc = g;
            // Dividing by 10000 gets the first diameter back: 65/70 is held as 650700 and gives
            // 65. The sum is formed in size_t, where a group of -1 wraps round; with 64 bits the
            // wrap cancels when it is added to sum.
            sum += found.size() * 1000 + (found.empty() ? 0 : found.front() / 10000) + gs * 7 + gc;
        }
        seconds += Seconds(t0);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["checksum"] = double(sum);
    benchutil::Record("flat scan", state.iterations() * double(kRefractions) / seconds);
}

} // namespace

BENCHMARK(BM_FlatScan)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
BENCHMARK(BM_Catalogue)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    Catalogue();
    benchutil::Run(&argc, argv);
    std::printf("\n%d lenses with %d power ranges, %d refractions\n", kLenses, kRanges, kRefractions);
    // Half the scan's rate is the same as twice its time. Each side counts one refraction as one
    // unit, diameters and price group together.
    benchutil::Compare("diameters and price group", "catalogue", "flat scan", "refractions/s", 0.5);
    return benchutil::ExitStatus();
}
