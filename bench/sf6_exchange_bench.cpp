// Import and export of a generated SF6 archive: 2,000 lenses with four power
// ranges and 400 price lines each (800,000 "LensPrice.Dat" lines, five price
// fields) and 200 coatings with one price line each. The import is shown
// beside unzipping the same archive and splitting its members into lines,
// the export beside writing the same lines into a zip. Targets: each at most
// 4 times its baseline (ratio at least 0.25). The import's peak memory is printed.

#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/dataobject.h"

#include "foundation/cp1252.h"
#include "foundation/ziparchive.h"

#include "benchutil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kLenses = 2000;
constexpr int kCoatings = 200;
constexpr int kPriceLines = kLenses * 400;

QString Code(const char *aPrefix, int aNumber) {
    return QString::fromLatin1(aPrefix) + QStringLiteral("%1").arg(aNumber, 4, 10, QLatin1Char('0'));
}

QString Zero(qint64 aValue, int aWidth) { return QStringLiteral("%1").arg(aValue, aWidth, 10, QLatin1Char('0')); }

QByteArray Member(const QStringList &aLines) {
    return StringToCp1252(aLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The generated archive's members (fixed columns as the exchange format gives them).
QMap<QString, QByteArray> Members() {
    QStringList head;
    const char *keys[][2] = {{"version", "6.10.2"}, {"manufacturer-code", "BEN"}, {"manufacturer-subcode", "01"},
                             {"country", "DE"}, {"manufacturer-name", "Benchmark"}, {"pricefield-01", "10"},
                             {"pricefield-02", "20"}, {"pricefield-03", "40"}, {"pricefield-04", "50"},
                             {"pricefield-05", "21"}, {"pricefield-decimals", "0"}};
    for (const auto &kv : keys) head << QString::fromLatin1(kv[0]).leftJustified(30) + QString::fromLatin1(kv[1]);
    QStringList types, ranges, prices, options, optionPrices;
    const QString dms[] = {QStringLiteral("60   "), QStringLiteral("65   "), QStringLiteral("70   "),
                           QStringLiteral("75   ")};
    for (int l = 0; l < kLenses; ++l) {
        const QString code = Code("GL", l);
        types << code + QStringLiteral("Glas %1").arg(l).leftJustified(40) + QStringLiteral("20240101        0") +
                     QStringLiteral("0100100021500013205800000000000000000000000000000000000") + Zero(l % 1000, 3) +
                     QStringLiteral("Kurz").leftJustified(15) + QStringLiteral("    0000000");
        for (const QString &dm : dms)
            ranges << code + dm +
                          QStringLiteral("-0800+06000000040000010000000000000004                              0    "
                                         "                0000 10100000  004400");
        for (int sph = 0; sph < 20; ++sph)
            for (int cyl = 0; cyl < 5; ++cyl)
                for (const QString &dm : dms) {
                    const qint64 p = 1000 + l + sph * 10 + cyl;
                    prices << code + dm + Zero(sph, 2) + Zero(cyl, 2) + QStringLiteral("000") + Zero(p, 7) +
                                  Zero(p * 2, 7) + Zero(p / 2, 7) + Zero(p + 7, 7) + Zero(p * 3, 7);
                }
    }
    for (int c = 0; c < kCoatings; ++c) {
        const QString code = Code("CO", c);
        options << code + QStringLiteral("Schicht %1").arg(c).leftJustified(40) +
                       QStringLiteral("20240101        01111800110000000000000001000000000000000-1000+08005080") +
                       Zero(c % 1000, 3) + QStringLiteral("Kurz").leftJustified(15) + QStringLiteral("00000") +
                       QStringLiteral("Gruppe").leftJustified(40) + QStringLiteral("000");
        optionPrices << code + QStringLiteral("      001111") + Zero(2500 + c, 7) + Zero(4900 + c, 7) +
                            Zero(1250, 7) + Zero(5000, 7) + Zero(200, 7);
    }
    QMap<QString, QByteArray> members;
    members.insert(QStringLiteral("Head.dat"), Member(head));
    members.insert(QStringLiteral("LensType.Dat"), Member(types));
    members.insert(QStringLiteral("LensRange.Dat"), Member(ranges));
    members.insert(QStringLiteral("LensPrice.Dat"), Member(prices));
    members.insert(QStringLiteral("Options.Dat"), Member(options));
    members.insert(QStringLiteral("OptionsPrice.Dat"), Member(optionPrices));
    return members;
}

const QByteArray &Archive() {
    static const QByteArray zip = [] {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        TZipArchive archive;
        archive.Open(&buffer, TZipMode::zmWrite);
        const QMap<QString, QByteArray> members = Members();
        for (auto it = members.begin(); it != members.end(); ++it) archive.Add(it.value(), it.key());
        archive.Close();
        return buffer.data();
    }();
    return zip;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::unique_ptr<Tvsk6Dataobject> NewRoot() {
    auto root = std::make_unique<Tvsk6Dataobject>();
    root->SetProgrammVersion(QStringLiteral("bench"));
    root->ClearData(true);
    return root;
}

bool Import(Tvsk6Dataobject &aRoot) {
    QByteArray bytes = Archive();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QStringList errors;
    const bool ok = TSf6Files::LoadSf6ZIPStreamToDataobject(aRoot, buffer, &errors);
    if (!ok) std::fprintf(stderr, "%s\n", qPrintable(errors.join(u'\n')));
    return ok;
}

qint64 gPeakBytes = 0;
qint64 gArchiveLines = 0;

void BM_Import(benchmark::State &state) {
    Archive();
    double seconds = 0;
    for (auto _ : state) {
        auto root = NewRoot();
        const qint64 before = benchutil::StatusBytes("VmRSS:");
        benchutil::ResetPeak();
        const auto t0 = std::chrono::steady_clock::now();
        if (!Import(*root)) state.SkipWithError("import failed");
        seconds += Seconds(t0);
        gPeakBytes = std::max(gPeakBytes, benchutil::StatusBytes("VmHWM:") - before);
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    benchutil::Record("import", state.iterations() * double(kPriceLines) / seconds);
}

// Baseline of the import: unzipping and splitting every member into lines.
void BM_UnzipSplit(benchmark::State &state) {
    double seconds = 0;
    for (auto _ : state) {
        QByteArray bytes = Archive();
        const auto t0 = std::chrono::steady_clock::now();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TZipArchive zip;
        zip.Open(&buffer, TZipMode::zmRead);
        qint64 lines = 0;
        for (int i = 0; i < zip.FileCount(); ++i)
            lines += Cp1252ToString(zip.Read(i)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size();
        zip.Close();
        seconds += Seconds(t0);
        gArchiveLines = lines;
    }
    benchutil::Record("unzip+split", state.iterations() * double(kPriceLines) / seconds);
}

void BM_Export(benchmark::State &state) {
    auto root = NewRoot();
    if (!Import(*root)) state.SkipWithError("import failed");
    double seconds = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        const auto t0 = std::chrono::steady_clock::now();
        TSf6Files::SaveDataobjectToSf6ZIPStream(*root, TSf6Files::TSaveOptionsRec::DocumentSave(*root), buffer);
        seconds += Seconds(t0);
    }
    benchutil::Record("export", state.iterations() * double(kPriceLines) / seconds);
}

// Baseline of the export: the same lines written into a zip.
void BM_ZipLines(benchmark::State &state) {
    auto root = NewRoot();
    if (!Import(*root)) state.SkipWithError("import failed");
    TSf6Files files;
    files.DataObjectToSf6Strings(*root, TSf6Files::TSaveOptionsRec::DocumentSave(*root));
    QList<QStringList> lines;
    for (int i = 0; i < TSf6Files::MemberNames().size(); ++i) lines << files.Table(i).Lines();
    double seconds = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        const auto t0 = std::chrono::steady_clock::now();
        TZipArchive zip;
        zip.Open(&buffer, TZipMode::zmWrite);
        for (int i = 0; i < lines.size(); ++i) zip.Add(Member(lines[i]), TSf6Files::MemberNames()[i]);
        zip.Close();
        seconds += Seconds(t0);
    }
    benchutil::Record("zip lines", state.iterations() * double(kPriceLines) / seconds);
}

} // namespace

BENCHMARK(BM_UnzipSplit)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ZipLines)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%d lenses, %d price lines, %d coatings; archive %.1f MB, %lld lines\n", kLenses, kPriceLines,
                kCoatings, Archive().size() / 1e6, static_cast<long long>(gArchiveLines));
    benchutil::Compare("SF6 import", "import", "unzip+split", "lines/s", 0.25);
    benchutil::Compare("SF6 export", "export", "zip lines", "lines/s", 0.25);
    if (gPeakBytes > 0) std::printf("%-28s %12.1f MB\n", "SF6 import peak memory", gPeakBytes / 1e6);
    benchmark::Shutdown();
    return 0;
}
