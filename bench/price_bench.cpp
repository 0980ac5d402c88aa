// A catalogue of 2,000 lenses with 400 price rows each and 200 coatings:
// 1,000,000 price look-ups (800,000 lens rows, 200,000 coating rows) through
// the catalogue, beside the same look-ups in hash maps keyed by the same
// fields. The two go in rounds, one after the other, the first of them
// turning, each timed by the processor time of its thread: the median of the
// rounds' ratios counts. Target: at most 3 times the hash maps' time
// (figure/baseline at least 1/3).

#include "benchutil.h"
#include "pricecatalogue.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using pricecatalogue::kCoatings;
using pricecatalogue::kCyl;
using pricecatalogue::kDm;
using pricecatalogue::kIds;
using pricecatalogue::kLenses;
// The second figure is for a quick run; both keep four lens rows to one coating row.
const int kLensLookups = benchutil::Sized(800000, 40000);
const int kCoatingLookups = benchutil::Sized(200000, 10000);

// The defaulted comparison takes in every field. Dm2, Lbi and Elliptisch are the same in all keys
// here, but stay so that the map is keyed by as much as the catalogue is asked for.
struct TLensKey {
    int Lens, Sph, Cyl, Dm1, Dm2, Pbid, Lbi;
    bool Elliptisch;
    bool operator==(const TLensKey &) const = default;
};
struct TLensKeyHash {
    size_t operator()(const TLensKey &k) const noexcept {
        size_t h = std::hash<int>()(k.Lens);
        // Multiplying before each xor makes the order of fields count, so Sph 2 with Cyl 4 and Sph
        // 4 with Cyl 2 mix differently. Overflow just wraps, as size_t is unsigned.
        for (int v : {k.Sph, k.Cyl, k.Dm1, k.Dm2, k.Pbid, k.Lbi, int(k.Elliptisch)}) h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};

struct TCoatingKey {
    int Coating;
    QString Guid;
    int Material, SphTor, EinMehr;
    QString GlasEdv;
    int Pbid;
    bool operator==(const TCoatingKey &) const = default;
};
struct TCoatingKeyHash {
    size_t operator()(const TCoatingKey &k) const noexcept {
        size_t h = std::hash<int>()(k.Coating);
        for (int v : {k.Material, k.SphTor, k.EinMehr, k.Pbid}) h = h * 1000003u ^ std::hash<int>()(v);
        // The shift keeps two equal strings from cancelling each other out in the xor.
        return h ^ qHash(k.Guid) ^ (qHash(k.GlasEdv) << 1);
    }
};

struct TLensQuery {
    int Lens, Sph, Cyl, Dm, Pbid;
};
struct TCoatingQuery {
    int Coating;
    // Created with the query, so neither timed loop pays for create.
    TvskxBeschichtungsPreisSf6Prop Key;
    int Pbid;
};

struct TCatalogue {
    std::unique_ptr<Tvsk6Dataobject> Root = std::make_unique<Tvsk6Dataobject>();
    std::unordered_map<TLensKey, double, TLensKeyHash> LensMap;
    std::unordered_map<TCoatingKey, double, TCoatingKeyHash> CoatingMap;
    std::vector<TLensQuery> LensQueries;
    std::vector<TCoatingQuery> CoatingQueries;
};

// Filled on the first call and shared afterwards. Fill reports each price it sets, and the
// callbacks put the same value into the maps, so both sides hold the same data.
const TCatalogue &Catalogue() {
    static const std::unique_ptr<TCatalogue> c = [] {
        auto cat = std::make_unique<TCatalogue>();
        cat->Root->ClearData(true);
        // Read before Fill adds anything: coatings are reported by list index, start + b, and the
        // queries below must use the same offset.
        const int start = cat->Root->Beschichtungsliste().Count();
        pricecatalogue::Fill(
            *cat->Root, bstSphaerisch, bemEinstaerken,
            [&](int g, int s, int z, int d, int id, double preis) {
                cat->LensMap.emplace(TLensKey{g, s, z, d, 0, id, 0, false}, preis);
            },
            [&](int b, int m, int s, int e, int id, double preis) {
                cat->CoatingMap.emplace(TCoatingKey{b, QString(), m, s, e, QString(), id}, preis);
            });
        // Scattered but repeatable, and always within the filled rows. For i = 1 in the full run:
        // lens 7919 % 2000 = 1919, Sph 2, Cyl 2, diameter 65, id 4. The 64-bit i matters, since
        // 799,999 * 7919 does not fit an int.
        for (qint64 i = 0; i < kLensLookups; ++i)
            cat->LensQueries.push_back({int((i * 7919) % kLenses), int((i * 31) % 10) * 2, kCyl[(i * 17) % 4],
                                        kDm[(i / 3) % 2], int(1 + (i * 13) % kIds)});
        // Same scheme: with 200 coatings, i = 1 gives coating start + 129, material 4, kinds 2 and
        // 1, id 2.
        for (qint64 i = 0; i < kCoatingLookups; ++i)
            cat->CoatingQueries.push_back(
                {start + int((i * 104729) % kCoatings),
                 TvskxBeschichtungsPreisSf6Prop::create(Tvsk6Material(1 + (i * 7) % 4), Tvsk6BeschichtungSphTor(1 + i % 2),
                                                        Tvsk6BeschichtungEinMehr(1 + (i / 2) % 2), QString()),
                 int(1 + (i * 11) % kIds)});
        return cat;
    }();
    return *c;
}

// Has to stay below the two counts, as such constants are initialised in order of definition.
const double kLookups = kLensLookups + kCoatingLookups;

// The look-ups through the catalogue: each lens's price list and each coating's price list.
double CatalogueLookups(double &aSum) {
    // Fetched outside the timed lambda, so a first call that fills the catalogue is not measured.
    const TCatalogue &c = Catalogue();
    const Tvsk6DataGlasliste &glaeser = c.Root->Glasliste();
    const Tvsk6DataBeschichtungsliste &beschichtungen = c.Root->Beschichtungsliste();
    return benchutil::ThreadCpuSeconds([&] {
        for (const TLensQuery &q : c.LensQueries)
            aSum += glaeser.Items(q.Lens)->GlasPreisListe().GetGlaspreisValue(
                q.Sph, q.Cyl, Tvsk6Durchmesser::Create(q.Dm, 0, false), q.Pbid, 0, false);
        for (const TCoatingQuery &q : c.CoatingQueries)
            aSum += beschichtungen.Items(q.Coating)->BeschichtungsPreisListe().GetBeschichtungspreisValue(
                QString(), q.Key, q.Pbid, false);
    });
}

// Baseline: the same look-ups in hash maps keyed by the same fields.
double HashMapLookups(double &aSum) {
    const TCatalogue &c = Catalogue();
    return benchutil::ThreadCpuSeconds([&] {
        for (const TLensQuery &q : c.LensQueries) {
            const auto it = c.LensMap.find(TLensKey{q.Lens, q.Sph, q.Cyl, q.Dm, 0, q.Pbid, 0, false});
            // A missing key adds 0, so it shows up as a difference between the two sums.
            aSum += it == c.LensMap.end() ? 0 : it->second;
        }
        for (const TCoatingQuery &q : c.CoatingQueries) {
            const auto it = c.CoatingMap.find(TCoatingKey{q.Coating, QString(), int(q.Key.Material), int(q.Key.SphTor),
                                                          int(q.Key.EinMehr), q.Key.SonderPreisGlasEDV, q.Pbid});
            aSum += it == c.CoatingMap.end() ? 0 : it->second;
        }
    });
}

// Rounds of the two: 31 ratios, of which the median holds while fifteen stray.
constexpr int kRounds = 31;
// The values index sums and name the works for gRounds; kWorks is their number and must stay last.
enum TWork : size_t { kCatalogue, kHashMap, kWorks };
// Global because main reads the rounds again after the benchmark has ended.
benchutil::TRounds gRounds;

void BM_CatalogueBesideHashMaps(benchmark::State &state) {
    Catalogue();
    // Compared exactly below, which works only if both sides add the same doubles in the same
    // order and equally often. Using the sums also keeps the look-ups from being optimised away.
    double sums[kWorks] = {};
    for (auto _ : state)
        gRounds.Run(kRounds, kWorks, [&](size_t aWork) {
            return aWork == kCatalogue ? CatalogueLookups(sums[kCatalogue]) : HashMapLookups(sums[kHashMap]);
        });
    // the same prices found both ways
    if (sums[kCatalogue] != sums[kHashMap]) state.SkipWithError("the catalogue and the hash maps found other prices");
    state.counters["catalogue_ms"] = gRounds.Seconds(kCatalogue) * 1000;
    state.counters["hash_map_ms"] = gRounds.Seconds(kHashMap) * 1000;
}
// One iteration, since the rounds inside already do the repeating.
BENCHMARK(BM_CatalogueBesideHashMaps)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Fills the catalogue before any benchmark starts.
    Catalogue();
    benchutil::Run(&argc, argv);
    std::printf("\n%d lenses with 400 price rows, %d coatings, %d look-ups\n", kLenses, kCoatings, int(kLookups));
    // Compares rates, not times: a third of the hash maps' rate is three times their time, so 10
    // ms there allows 30 ms here.
    benchutil::CompareRates("lens and coating prices", gRounds, kCatalogue, kHashMap, "hash map", kLookups, "look-ups/s",
                            1.0 / 3.0);
    return benchutil::ExitStatus();
}
