// 1,000,000 "LensPrice.Dat" lines (Windows-1252, CR LF) read into price
// records and written back, beside splitting the same bytes into lines and
// decoding them, the least an import does before it parses anything.
#include "catalogue/types/sf6lens.h"
#include "foundation/convert.h"
#include "foundation/cp1252.h"

#include "benchutil.h"

#include <QByteArray>
#include <QCoreApplication>

#include <chrono>
#include <cstdio>

namespace {

// The rows in Member, the records of the write benchmark and the recorded rates all follow from
// this count. With 1,000,000 rows the lens numbers run from 0 to 1999, with 20,000 from 0 to 39.
const int kLines = benchutil::Sized(1000000, 20000);

// Price rows of a lens grid: 2,000 lenses x 10 sphere groups x 5 cylinder
// groups x 10 diameters; fields 3 and 5 unused on every other row.
const QByteArray &Member() {
    // Built on the first call and kept until exit, so the bytes the writer is checked against are
    // the ones its records were read from.
    static const QByteArray bytes = [] {
        QByteArray out;
        // The longer row has 53 characters plus CR LF, 55 bytes in all, so 56 per line spares the
        // array any regrowth.
        out.reserve(qsizetype(kLines) * 56);
        char line[80];
        for (int i = 0; i < kLines; ++i) {
            // Row 1234 gives lens 2, sphere group 4, cylinder group 3 and diameter 62. Diameters
            // end at 77, so dm + 5 still fits its two columns.
            const int lens = i / 500, sph = i / 50 % 10, cyl = i / 10 % 5, dm = 50 + i % 10 * 3;
            const int cents = 1250 + i % 99991;
            // Odd rows fill the second diameter, the letter after it and the third price with
            // blanks and end after the fourth price. The writer's flag "all" has to follow the
            // same parity.
            const bool short_ = i % 2;
            const int n = short_ ? std::snprintf(line, sizeof line, "G%05d%02d   %02d%02d%03d%07d%07d       %07d\r\n",
                                                 lens, dm, sph, cyl, i % 3, cents, cents + 500, cents * 2)
                                 : std::snprintf(line, sizeof line,
                                                 "G%05d%02d%02dE%02d%02d%03d%07d%07d%07d%07d%07d\r\n", lens, dm,
                                                 dm + 5, sph, cyl, i % 3, cents, cents + 500, cents + 900, cents * 2,
                                                 cents * 3);
            out.append(line, n);
        }
        return out;
    }();
    return bytes;
}

// Times the body alone, without the loop around it. The name is the key under which main finds the
// rate again, so the two must agree.
template <class F>
void Run(benchmark::State &state, const char *name, F &&body) {
    double seconds = 0;
    double checksum = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        checksum += body();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    benchmark::DoNotOptimize(checksum);
    // Four iterations of 1,000,000 lines in 2 seconds record 2,000,000 lines/s. The counter below
    // is divided by the library's own time instead, so the two figures can differ.
    benchutil::Record(name, double(state.iterations()) * kLines / seconds);
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()) * kLines, benchmark::Counter::kIsRate);
}

// Baseline: decode the bytes and split them into lines.
void BM_SplitAndDecode(benchmark::State &state) {
    Run(state, "SplitAndDecode", [] {
        const QStringList lines = SplitLines(Cp1252ToString(Member()));
        return double(lines.size());
    });
}

// Decode, split and read every line into a price record.
void BM_Sf6LineToDataLensPrice(benchmark::State &state) {
    Run(state, "ReadLensPrice", [] {
        const QStringList lines = SplitLines(Cp1252ToString(Member()));
        // One record is filled again for each line, so its construction is not part of the cost
        // per line.
        TSf6DataLensPrice record;
        double sum = 0;
        for (const QString &line : lines) {
            Sf6LineToDataLensPrice(record, line, pfdTwoDecimals, 6010003);
            sum += record.Preis[0] + record.SphGruppe + record.dm.fdm1;
        }
        return sum;
    });
}

// Write every record as a line and encode the member.
void BM_Sf6DataLensPriceToLine(benchmark::State &state) {
    // Filled before Run starts its clock, and once only, although the library may enter this
    // function several times while it looks for an iteration count.
    static const std::vector<TSf6DataLensPrice> records = [] {
        std::vector<TSf6DataLensPrice> r(kLines);
        const QStringList lines = SplitLines(Cp1252ToString(Member()));
        for (int i = 0; i < kLines; ++i) Sf6LineToDataLensPrice(r[size_t(i)], lines[i], pfdTwoDecimals, 6010003);
        return r;
    }();
    Run(state, "WriteLensPrice", [] {
        QString member;
        member.reserve(qsizetype(kLines) * 56);
        QString line;
        for (size_t i = 0; i < records.size(); ++i) {
            const TSf6DataLensPrice &p = records[i];
            // Even rows carry all five prices, odd rows lack the third and fifth; a wrong flag
            // would make the comparison below fail.
            const bool all = i % 2 == 0;
            Sf6DataLensPriceToLine(sf_6_10_3, p.EDVCode, p.dm, p.SphGruppe, p.CylGruppe, p.LieferbereichIndex, true,
                                   p.Preis[0], true, p.Preis[1], all, p.Preis[2], true, p.Preis[3], all, p.Preis[4],
                                   pfdTwoDecimals, 0, 0, line);
            member += line;
            member += QLatin1String("\r\n");
        }
        const QByteArray bytes = StringToCp1252(member);
        // A full byte comparison, part of the timed body: it proves that reading and writing are
        // inverse for these rows.
        if (bytes != Member()) benchutil::Fail("LensPrice write: the written member differs from the read one");
        return double(bytes.size());
    });
}

} // namespace

BENCHMARK(BM_SplitAndDecode)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2));
BENCHMARK(BM_Sf6LineToDataLensPrice)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2));
BENCHMARK(BM_Sf6DataLensPriceToLine)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2));

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchutil::Run(&argc, argv);
    std::printf("\n%d LensPrice.Dat lines, %.1f MB\n", kLines, double(Member().size()) / 1e6);
    // The arguments are rates, so one third means reading may take three times as long as
    // splitting: 3,000,000 lines/s split ask for 1,000,000 read.
    benchutil::Compare("LensPrice read", "ReadLensPrice", "SplitAndDecode", "lines/s", 1.0 / 3.0);
    benchutil::Show("LensPrice write", "WriteLensPrice", "SplitAndDecode", "lines/s");
    return benchutil::ExitStatus();
}
