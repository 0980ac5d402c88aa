// The listing of every possible combination on a catalogue of 300 lenses,
// 60 coatings and 20 colours, beside the same listing written here with each
// lens's deliverable lists and query results computed once up front
// (memoised). Target: at most 1.5 times the memoised time (figure/baseline at
// least 0.667). For information: the lines per second when every candidate
// runs the full per-lens queries again.

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/kombination.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"

#include "benchutil.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const int kLenses = benchutil::Sized(300, 20);
const int kCoatingsPerKind = benchutil::Sized(20, 8); // anti-reflection, colour and other coatings: 60
// (24 in a quick run: the candidate lines grow with the cube of them)
// The lenses of the lines per second with and without the per-lens memo.
const int kLinesLenses = benchutil::Sized(8, 1);
// Maker code and country of the address made in Catalogue(), the code filled with blanks to six
// places. Change both together.
const QString kAdr = QStringLiteral("ABC   DE");
const Tvsk6Material kMaterials[4] = {emSilikat, emKunststoff, emPolycarbonat, emTrivex};

// Built on the first call and then shared by all benchmarks of the process, so nobody may change
// it between runs. The steps below depend on one another through the index modulo 4, which ties
// lenses, materials and coatings together.
Tvsk6Dataobject &Catalogue() {
    static const std::unique_ptr<Tvsk6Dataobject> root = [] {
        auto r = std::make_unique<Tvsk6Dataobject>();
        r->ClearData(true);
        Tvsk6DataAdresse *adresse = r->Adressliste().AddAdresse();
        adresse->SetHerstellerCode(QStringLiteral("ABC"));
        adresse->SetLand(QStringLiteral("DE"));
        Tvsk6DataBeschichtungsliste &beschichtungen = r->Beschichtungsliste();
        // Each coating is priced for one material: a quarter of each kind per material.
        for (int kind = 0; kind < 3; ++kind)
            for (int i = 0; i < kCoatingsPerKind; ++i) {
                Tvsk6DataBeschichtung *b = beschichtungen.AddBeschichtung();
                // The kind picks the letter and the index fills two digits: kind 1, index 7 gives
                // F07. The combination rules further down spell their codes in the same way.
                const QString code = QStringLiteral("%1%2").arg(QLatin1Char("EFS"[kind])).arg(i, 2, 10, QLatin1Char('0'));
                b->SetEdvCode(1, code);
                b->SetBezeichnung(1, blkLang, QStringLiteral("Beschichtung ") + code);
                if (kind == 0) b->SetEntspiegelung(eteinfachEt);
                // Only this kind gets a colour, one per coating, hence as many colours as coatings
                // of a kind. The third kind, S, gets neither an anti-reflection nor a colour mark.
                if (kind == 1) {
                    b->SetFarbe(faFilter);
                    Tvsk6DataFarbe *farbe = b->FarbListe().AddFarbe();
                    farbe->SetEdvCode(1, QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')));
                    farbe->SetBezeichnung(1, QStringLiteral("Farbe %1").arg(i));
                }
                TvskXDataOptionPriceGroupMatching *m = b->OptionPriceGroupMatchingListe().AddMatching();
                m->SetBezeichnung(QStringLiteral("M"));
                m->SetMaterial(Tvsk6MaterialSet{kMaterials[i % 4]});
            }
        Tvsk6DataKombinationsListe &kombis = r->KombinationsListe();
        // Stays alive until the lambda returns and so spans all SetKombi calls below. It holds a
        // pointer into the root object, which stays valid because returning r moves only the
        // unique_ptr, not the object.
        TKombiResortScope scope(&kombis, false);
        for (int g = 0; g < kLenses; ++g) {
            Tvsk6DataGlas *glas = r->Glasliste().AddGlas();
            const QString code = QStringLiteral("G%1").arg(g, 3, 10, QLatin1Char('0'));
            glas->SetEdvCode(1, code);
            glas->SetBezeichnung(1, blkLang, QStringLiteral("Glas ") + code);
            const Tvsk6Material material = kMaterials[g % 4];
            // Index and material both follow g % 4, so all lenses together ask for just four
            // different sets of values.
            glas->SetMaterialEigenschaft(
                r->MaterialEigenschaftliste().MaterialEigenschaftObjectByData(material, 1.5 + 0.01 * (g % 4), 40, 1.2, true));
            // An excluded anti-reflection coating, an excluded pair, a forced pair.
            const int base = g % 4;
            // Offsets of 4 and 8 leave the remainder modulo 4 unchanged, so each rule names
            // coatings priced for the lens's own material. Lens G005 has base 1: E01 is excluded,
            // S01 with S05 is excluded, and E05 is tied to S09. Other offsets would aim the rules
            // at coatings of a foreign material.
            const auto c = [](char aKind, int aIndex) {
                return QStringLiteral("%1%2").arg(QLatin1Char(aKind)).arg(aIndex, 2, 10, QLatin1Char('0'));
            };
            kombis.SetKombi(code, QStringLiteral("******"), QStringLiteral("******"), c('E', base), QStringLiteral("***"),
                            koNichtLieferbar);
            kombis.SetKombi(code, c('S', base), c('S', base + 4), QStringLiteral("******"), QStringLiteral("***"),
                            koNichtLieferbar);
            kombis.SetKombi(code, c('E', base + 4), c('S', base + 8), QString(), QStringLiteral("***"), koNurLieferbar);
        }
        // Lens codes have three digits, so G0 begins the codes of the first hundred lenses, and F1
        // those of the colour coatings from 10 on.
        kombis.SetKombi(QStringLiteral("G0*"), QStringLiteral("F1*"), QString(), QString(), QStringLiteral("***"),
                        koLieferbar);
        return r;
    }();
    return *root;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Baseline: the listing with every lens's deliverable lists and query
// results computed once before its candidates are made and tested.
QStringList MemoisedListing(Tvsk6Dataobject &aRoot, int aLenses, bool aMemoised, int &aTested) {
    QStringList result;
    QStringList glasCodes;
    // The loop below indexes this list up to aLenses without a check, so aLenses must not exceed
    // the number of lenses in the catalogue.
    aRoot.Glasliste().AlleGlasEdvCodesToStrings(glasCodes);
    QStringList typCodes[3];
    // The order fixes the meaning of typCodes: 0 anti-reflection, 1 colour, 2 others. The lists e,
    // f and s and the columns of a line follow it.
    const Tvsk6BeschichtungsTyp typen[3] = {btEt, btFarbe, BtSonstiges};
    for (int t = 0; t < 3; ++t)
        aRoot.Beschichtungsliste().AlleBeschichtungsEdvCodesToStrings(typCodes[t], true, kfRk7Sf6, kVsk6AlleMaterialien,
                                                                      Tvsk6BeschichtungsTypSet{typen[t]}, 0, QString());
    const Tvsk6DataKombinationsListe &kombis = aRoot.KombinationsListe();
    for (int gi = 0; gi < aLenses; ++gi) {
        const QString &g = glasCodes[gi];
        QStringList lieferbar;
        kombis.LieferbareBeschichtungsEDV(g, kAdr, &lieferbar, nullptr, nullptr, nullptr, false, false);
        // Lets an empty code, standing for no coating in that place, pass the three filters below.
        // Without it an empty entry in typCodes would be dropped, and with it the candidates that
        // leave a kind out.
        lieferbar.append(QString());
        QStringList e, f, s;
        for (const QString &code : typCodes[0]) if (ContainsTextAscii(lieferbar, code)) e.append(code);
        for (const QString &code : typCodes[1]) if (ContainsTextAscii(lieferbar, code)) f.append(code);
        for (const QString &code : typCodes[2]) if (ContainsTextAscii(lieferbar, code)) s.append(code);
        // The set drops the doubles the pair loop makes and gives the lines a sorted order.
        std::set<QString> lines;
        for (const QString &ec : e)
            for (const QString &fc : f)
                for (int i = 0; i < s.size(); ++i)
                    for (int j = i + 1; j <= s.size(); ++j) {
                        // The last step, j == s.size(), stands for no second coating. With s =
                        // {"", S01, S05} the loops make six pairs. If s is empty the lens gets no
                        // line at all.
                        const QString p2 = j < s.size() ? s[j] : QString();
                        QString p1 = s[i], q2 = p2;
                        // Moves a lone coating to the first column, so that ("", S01) and (S01,
                        // "") become the same line. Of the six pairs in the example four lines
                        // remain: none, S01, S05, and S01 with S05.
                        if (p1.isEmpty()) std::swap(p1, q2);
                        lines.insert(QStringList{g, ec, fc, p1, q2}.join(QLatin1Char('\t')));
                    }
        // One cache per lens, shared by all its candidates. It must not outlive the lens, as the
        // results kept in it are meant for g alone.
        TVsk6KombiTestCache cache;
        for (const QString &line : lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            QStringList besch;
            // Field 0 is the lens, 1 to 4 are the coatings. split keeps empty parts by default, so
            // there are always five fields and the index stays in range.
            for (int k = 1; k <= 4; ++k)
                if (!fields[k].isEmpty()) besch.append(fields[k]);
            bool farbFehler = false;
            // Counts refused candidates too, and is never reset here, so a caller can add up
            // several calls.
            ++aTested;
            // Zero means the combination is accepted. Without the cache pointer each candidate
            // repeats the lens's queries, which is the plain case of BM_LinesPlain.
            if (kombis.TestKombi(g, kAdr, &besch, nullptr, nullptr, QString(), farbFehler, nullptr,
                                 aMemoised ? &cache : nullptr) == 0)
                result.append(line);
        }
    }
    return result;
}

void BM_Listing(benchmark::State &state) {
    // Fetched before the clock starts, so building the catalogue is not part of the measured time.
    Tvsk6Dataobject &root = Catalogue();
    double seconds = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        QStringList result;
        const auto t0 = std::chrono::steady_clock::now();
        root.FillAllPossibleKombiToStrings(kAdr, result);
        seconds += Seconds(t0);
        lines = result.size();
    }
    // Both listings report their line count, which shows at a glance whether they did the same
    // amount of work.
    state.counters["lines"] = double(lines);
    benchutil::Record("listing", state.iterations() / seconds);
}

void BM_MemoisedListing(benchmark::State &state) {
    Tvsk6Dataobject &root = Catalogue();
    double seconds = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        int tested = 0;
        const auto t0 = std::chrono::steady_clock::now();
        lines = MemoisedListing(root, kLenses, true, tested).size();
        seconds += Seconds(t0);
    }
    state.counters["lines"] = double(lines);
    benchutil::Record("memoised listing", state.iterations() / seconds);
}

// For information: tested lines per second with and without the per-lens memo (on kLinesLenses lenses).
void BM_LinesPlain(benchmark::State &state) {
    Tvsk6Dataobject &root = Catalogue();
    double seconds = 0;
    int tested = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // tested and seconds both grow over the iterations, so their quotient stays a rate however
        // many there are.
        MemoisedListing(root, kLinesLenses, state.range(0) != 0, tested);
        seconds += Seconds(t0);
    }
    benchutil::Record(state.range(0) ? "lines memoised" : "lines plain", tested / seconds);
}

} // namespace

BENCHMARK(BM_MemoisedListing)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_Listing)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_LinesPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchutil::Run(&argc, argv);
    // The recorded figures are rates, so a limit of 1.5 times the time becomes 1 / 1.5 of the
    // rate.
    benchutil::Compare("every possible combination", "listing", "memoised listing", "listings/s", 1 / 1.5);
    const std::string memo = "per-lens memo (" + std::to_string(kLinesLenses) + " lenses)";
    benchutil::Show(memo.c_str(), "lines plain", "lines memoised", "lines/s");
    return benchutil::ExitStatus();
}
