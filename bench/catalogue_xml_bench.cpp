// Writing and reading a catalogue XML of 1,000,000 price-row-like objects
// (ten fields each, after "ED" and "OID") as a whole-catalogue load (ids taken
// from the file), beside the foundation scanner's own pass over the same
// bytes. Targets: reading at least 1/3 of the scanner's speed; the loaded
// objects (with their ids in the dictionary) take at most 2 times the XML's bytes.
//
// Whole catalogues: 500, 1,000 and 2,000 lenses with 400 price lines each,
// imported from the generated SF6 archive and written as catalogue XML, read
// back into a root beside the scanner over the same file. Targets: at least
// 1/3 of the scanner's speed at every size, and linear growth (the full size
// reads at least 2/3 as many price lines per second as the quarter size).
// Freeing the loaded catalogue is shown beside freeing the imported one.
//
// An empty catalogue (a root and its default parts, as every start and every
// import makes one) beside making and freeing as many plain heap objects.

#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/vskxobject.h"

#include "foundation/xmlscanner.h"

#include "benchutil.h"
#include "sf6catalogue.h"

#include <QCoreApplication>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

const int kObjects = benchutil::Sized(1000000, 10000);

class TBenchPreis : public TCustomVskxObject {
    JX_CLASS(TBenchPreis, TCustomVskxObject)
    VSKX_XML_TAGNAME("GP")
public:
    explicit TBenchPreis(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}
    void ClearData(bool InitData) override {
        TCustomVskxObject::ClearData(InitData);
        PreisBezeichnungsId = Preisquelle = SphGruppe = CylGruppe = Lieferbereich = 0;
        Preis = Aufschlag = 0;
        Durchmesser.clear();
        Edv.clear();
        Bonusfaehig = false;
    }
    const TVskxFieldTable &XmlFields() const override {
        static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                           {
                                               VskxInt<&TBenchPreis::PreisBezeichnungsId>("PBID"),
                                               VskxInt<&TBenchPreis::Preisquelle>("PQ"),
                                               VskxFloat<&TBenchPreis::Preis>("PR"),
                                               VskxText<&TBenchPreis::Durchmesser>("DM", true),
                                               VskxInt<&TBenchPreis::SphGruppe>("SPG"),
                                               VskxInt<&TBenchPreis::CylGruppe>("CYG"),
                                               VskxFloat<&TBenchPreis::Aufschlag>("AS", true),
                                               VskxInt<&TBenchPreis::Lieferbereich>("LB"),
                                               VskxBool<&TBenchPreis::Bonusfaehig>("BF"),
                                               VskxText<&TBenchPreis::Edv>("EDV", true),
                                           });
        return table;
    }

    int PreisBezeichnungsId = 0;
    int Preisquelle = 0;
    double Preis = 0;
    QString Durchmesser;
    int SphGruppe = 0;
    int CylGruppe = 0;
    double Aufschlag = 0;
    int Lieferbereich = 0;
    bool Bonusfaehig = false;
    QString Edv;
};

class TBenchPreisListe : public TVskxObjectList<TBenchPreis> {
    JX_CLASS(TBenchPreisListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("GPL")
public:
    explicit TBenchPreisListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}
};

struct TCatalogue {
    std::unique_ptr<Tvsk6Dataobject> root = std::make_unique<Tvsk6Dataobject>();
    std::unique_ptr<TBenchPreisListe> list =
        TCustomVskxObjectList::Create<TBenchPreisListe>(root.get(), root.get());
    ~TCatalogue() { list.reset(); }
};

std::unique_ptr<TCatalogue> MakeCatalogue() {
    auto c = std::make_unique<TCatalogue>();
    static const QString diameters[] = {QStringLiteral("60"), QStringLiteral("65"), QStringLiteral("70"),
                                        QStringLiteral("70/75"), QStringLiteral("80")};
    for (int i = 0; i < kObjects; ++i) {
        TBenchPreis *p = c->list->AddNew();
        p->PreisBezeichnungsId = 1 + i % 2;
        p->Preisquelle = i % 3;
        p->Preis = 12.5 + (i % 400) * 0.25;
        p->Durchmesser = diameters[i % 5];
        p->SphGruppe = i % 50;
        p->CylGruppe = i % 10;
        p->Aufschlag = (i % 7) ? 0.0 : 3.95;
        p->Lieferbereich = i % 4;
        p->Bonusfaehig = (i % 3) == 0;
        p->Edv = (i % 11) ? QString() : QStringLiteral("EK%1").arg(i % 997);
    }
    return c;
}

const QByteArray &Document() {
    static const QByteArray xml = MakeCatalogue()->list->SaveToXmlBytes();
    return xml;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

using sf6catalogue::Seconds;

double gLoadedBytes = 0;

void BM_Write(benchmark::State &state) {
    auto catalogue = MakeCatalogue();
    double seconds = 0;
    qsizetype size = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const QByteArray xml = catalogue->list->SaveToXmlBytes();
        seconds += Seconds(t0);
        size = xml.size();
    }
    benchmark::DoNotOptimize(size);
    benchutil::Record("write", state.iterations() * double(kObjects) / seconds);
}

void BM_Read(benchmark::State &state) {
    const QByteArray &xml = Document();
    double seconds = 0;
    for (auto _ : state) {
        auto catalogue = std::make_unique<TCatalogue>();
        const size_t before = HeapInUse();
        const auto t0 = std::chrono::steady_clock::now();
        {
            Tvsk6Dataobject::TLoadingScope loading(*catalogue->root);
            catalogue->list->LoadFromXMLStream(xml);
        }
        seconds += Seconds(t0);
        gLoadedBytes = double(HeapInUse() - before);
        if (catalogue->list->Count() != kObjects) state.SkipWithError("not all objects read");
        state.PauseTiming();
        catalogue.reset();
        state.ResumeTiming();
    }
    benchutil::Record("read", state.iterations() * double(kObjects) / seconds);
}

// The scanner alone over the bytes, touching every name and text; answers the characters seen.
qint64 Scan(const QByteArray &aXml) {
    qint64 chars = 0;
    TXmlParser scanner;
    scanner.SetBuffer(aXml);
    scanner.SetNormalize(false);
    while (scanner.Scan()) chars += scanner.CurName().size() + scanner.CurContent().size();
    return chars;
}

// The scanner timed over aXml in every iteration; answers aUnits per second.
double ScannerRate(benchmark::State &state, const QByteArray &aXml, double aUnits) {
    double seconds = 0;
    qint64 chars = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        chars += Scan(aXml);
        seconds += Seconds(t0);
    }
    benchmark::DoNotOptimize(chars);
    return state.iterations() * aUnits / seconds;
}

// Baseline: the scanner alone over the same bytes.
void BM_Scanner(benchmark::State &state) { benchutil::Record("scanner", ScannerRate(state, Document(), kObjects)); }

// ---------------------------------------------------------------- whole catalogues

// a quarter, half and the full size
const int kWholeSizes[] = {benchutil::Sized(500, 2), benchutil::Sized(1000, 4), benchutil::Sized(2000, 8)};

struct TWholeCatalogue {
    QByteArray Xml;
    double ImportedFreeSeconds = 0;
};

// The catalogue XML of an imported catalogue of aLenses lenses (made once per size).
const TWholeCatalogue &Whole(int aLenses) {
    static std::map<int, TWholeCatalogue> made;
    auto it = made.find(aLenses);
    if (it != made.end()) return it->second;
    TWholeCatalogue &whole = made[aLenses];
    auto root = sf6catalogue::NewRoot();
    if (!sf6catalogue::Import(*root, sf6catalogue::Archive(aLenses))) std::abort();
    whole.Xml = root->SaveToXmlBytes();
    const auto t0 = std::chrono::steady_clock::now();
    root.reset();
    whole.ImportedFreeSeconds = Seconds(t0);
    return whole;
}

std::string Name(const char *aWhat, int aLenses) { return std::string(aWhat) + ' ' + std::to_string(aLenses); }

void BM_WholeRead(benchmark::State &state) {
    const int lenses = int(state.range(0));
    const QByteArray &xml = Whole(lenses).Xml;
    double seconds = 0, freeSeconds = 0;
    for (auto _ : state) {
        auto root = sf6catalogue::NewRoot();
        const auto t0 = std::chrono::steady_clock::now();
        root->LoadFromXMLStream(xml);
        seconds += Seconds(t0);
        if (root->Glasliste().Count() != lenses) state.SkipWithError("not all lenses read");
        state.PauseTiming();
        const auto t1 = std::chrono::steady_clock::now();
        root.reset();
        freeSeconds += Seconds(t1);
        state.ResumeTiming();
    }
    const double lines = double(lenses) * sf6catalogue::kPriceLinesPerLens;
    benchutil::Record(Name("whole read", lenses), state.iterations() * lines / seconds);
    benchutil::Record(Name("free loaded", lenses), state.iterations() * lines / freeSeconds);
    benchutil::Record(Name("free imported", lenses), lines / Whole(lenses).ImportedFreeSeconds);
}

// Baseline: the scanner alone over the same file.
void BM_WholeScanner(benchmark::State &state) {
    const int lenses = int(state.range(0));
    benchutil::Record(Name("whole scanner", lenses),
                      ScannerRate(state, Whole(lenses).Xml, double(lenses) * sf6catalogue::kPriceLinesPerLens));
}

// ---------------------------------------------------------------- empty catalogue

const int kEmptyRounds = benchutil::Sized(200, 20);
int gEmptyObjects = 0;

void BM_EmptyCatalogue(benchmark::State &state) {
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kEmptyRounds; ++i) {
            auto root = sf6catalogue::NewRoot();
            gEmptyObjects = root->ObjectDict().RegisteredObjects();
        }
        seconds += Seconds(t0);
    }
    benchutil::Record("empty catalogue", state.iterations() * double(kEmptyRounds) / seconds);
}

// Baseline: as many heap objects as an empty catalogue registers, each with
// an id, a text and a few numbers, made and freed.
struct TPlainObject {
    qint64 Id = 0;
    QString Text;
    double Values[6] = {};
    TPlainObject *Next = nullptr;
};

void BM_PlainObjects(benchmark::State &state) {
    if (gEmptyObjects == 0) gEmptyObjects = sf6catalogue::NewRoot()->ObjectDict().RegisteredObjects();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kEmptyRounds; ++i) {
            std::vector<std::unique_ptr<TPlainObject>> objects;
            for (int k = 0; k < gEmptyObjects; ++k) {
                objects.push_back(std::make_unique<TPlainObject>());
                objects.back()->Id = 1000 + k;
                objects.back()->Text = QStringLiteral("Objekt");
            }
            benchmark::DoNotOptimize(objects.data());
        }
        seconds += Seconds(t0);
    }
    benchutil::Record("plain objects", state.iterations() * double(kEmptyRounds) / seconds);
}

} // namespace

BENCHMARK(BM_EmptyCatalogue)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
BENCHMARK(BM_PlainObjects)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(3));
// each whole read beside the scanner of its size, the largest beside the smallest (their growth)
BENCHMARK(BM_WholeScanner)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(kWholeSizes[1]);
BENCHMARK(BM_WholeRead)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(kWholeSizes[1]);
BENCHMARK(BM_WholeScanner)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(kWholeSizes[0]);
BENCHMARK(BM_WholeRead)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(kWholeSizes[0]);
BENCHMARK(BM_WholeRead)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(kWholeSizes[2]);
BENCHMARK(BM_WholeScanner)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(kWholeSizes[2]);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_Scanner)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchutil::Run(&argc, argv);
    const double xmlBytes = double(Document().size());
    std::printf("\n%d price-row objects, %.1f MB catalogue XML\n", kObjects, xmlBytes / 1e6);
    benchutil::Show("catalogue XML write", "write", "scanner", "objects/s");
    benchutil::Compare("catalogue XML read", "read", "scanner", "objects/s", 1.0 / 3);
    if (gLoadedBytes > 0) {
        const double ratio = gLoadedBytes / xmlBytes;
        std::printf("%-28s %12.1f MB  baseline %-18s %12.1f MB  ratio %.4f (target <= 2.0000) %s\n",
                    "loaded objects memory", gLoadedBytes / 1e6, "XML size", xmlBytes / 1e6, ratio,
                    benchutil::AtMost(ratio, 2.0, "loaded objects memory"));
    }
    for (int lenses : kWholeSizes) {
        if (!benchutil::Rates().count(Name("whole read", lenses))) continue;
        std::printf("\n%d lenses, %d price lines: %.1f MB catalogue XML\n", lenses,
                    lenses * sf6catalogue::kPriceLinesPerLens, Whole(lenses).Xml.size() / 1e6);
        benchutil::Compare("whole catalogue read", Name("whole read", lenses), Name("whole scanner", lenses),
                           "lines/s", 1.0 / 3);
        benchutil::Show("free loaded catalogue", Name("free loaded", lenses), Name("free imported", lenses),
                        "lines/s");
    }
    benchutil::Compare("whole read growth", Name("whole read", kWholeSizes[2]), Name("whole read", kWholeSizes[0]),
                       "lines/s", 2.0 / 3);
    std::printf("\n%d objects in an empty catalogue\n", gEmptyObjects);
    benchutil::Show("empty catalogue", "empty catalogue", "plain objects", "rounds/s");
    return benchutil::ExitStatus();
}
