// Import and export of a generated SF6 archive: 2,000 lenses with four power
// ranges and 400 price lines each (800,000 "LensPrice.Dat" lines, five price
// fields) and 200 coatings with one price line each. The import is shown
// beside unzipping the same archive and splitting its members into lines,
// the export beside writing the same lines into a zip. Targets: each at most
// 4 times its baseline (ratio at least 0.25). The import's peak memory (above
// the resident memory before it, with the allocator's free memory handed
// back first) is printed beside the bytes of the unzipped archive; target at
// most 600 MB.

#include "benchutil.h"
#include "sf6catalogue.h"

#include "catalogue/model/objectpool.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <algorithm>

namespace {

using namespace sf6catalogue;

const int kLenses = benchutil::Sized(2000, 20);
const int kPriceLines = kLenses * kPriceLinesPerLens;
constexpr double kPeakTargetBytes = 600e6;

const QByteArray &Archive() {
    static const QByteArray zip = sf6catalogue::Archive(kLenses);
    return zip;
}

bool Import(Tvsk6Dataobject &aRoot) { return sf6catalogue::Import(aRoot, Archive()); }

qint64 gPeakBytes = 0;
// Resident memory before the import (its empty root made), after it and after freeing the catalogue.
qint64 gResidentBefore = 0, gResidentImported = 0, gResidentFreed = 0;
qint64 gArchiveLines = 0, gArchiveBytes = 0;
// Of the lines exported from the imported catalogue: the same for the same import.
QByteArray gExportChecksum;

void BM_Import(benchmark::State &state) {
    Archive();
    double seconds = 0;
    for (auto _ : state) {
        auto root = NewRoot();
        // Memory freed earlier would otherwise be taken again unseen.
        ReleaseFreedMemory();
        const qint64 before = benchutil::StatusBytes("VmRSS:");
        benchutil::ResetPeak();
        const auto t0 = std::chrono::steady_clock::now();
        if (!Import(*root)) state.SkipWithError("import failed");
        seconds += Seconds(t0);
        gPeakBytes = std::max(gPeakBytes, benchutil::StatusBytes("VmHWM:") - before);
        state.PauseTiming();
        gResidentBefore = before;
        gResidentImported = benchutil::StatusBytes("VmRSS:");
        root.reset();
        gResidentFreed = benchutil::StatusBytes("VmRSS:");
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
        qint64 lines = 0, unzipped = 0;
        for (int i = 0; i < zip.FileCount(); ++i) {
            const QByteArray member = zip.Read(i);
            unzipped += member.size();
            lines += Cp1252ToString(member).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size();
        }
        zip.Close();
        seconds += Seconds(t0);
        gArchiveLines = lines;
        gArchiveBytes = unzipped;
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
    QCryptographicHash sum(QCryptographicHash::Sha1);
    for (int i = 0; i < TSf6Files::MemberNames().size(); ++i) {
        lines << files.Table(i).Lines();
        for (const QString &line : lines.last()) sum.addData(line.toUtf8().append('\n'));
    }
    gExportChecksum = sum.result().toHex().left(16);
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

BENCHMARK(BM_UnzipSplit)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ZipLines)->Unit(benchmark::kMillisecond)->Iterations(benchutil::Iterations(2));
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchutil::Run(&argc, argv);
    std::printf("\n%d lenses, %d price lines, %d coatings; archive %.1f MB, %lld lines\n", kLenses, kPriceLines,
                kCoatings, Archive().size() / 1e6, static_cast<long long>(gArchiveLines));
    benchutil::Compare("SF6 import", "import", "unzip+split", "lines/s", 0.25);
    benchutil::Compare("SF6 export", "export", "zip lines", "lines/s", 0.25);
    if (!gExportChecksum.isEmpty()) std::printf("%-28s %s\n", "exported lines checksum", gExportChecksum.constData());
    if (gPeakBytes > 0)
        std::printf("%-28s %12.1f MB  baseline %-18s %12.1f MB  (target peak <= %.0f MB) %s\n", "SF6 import peak memory",
                    gPeakBytes / 1e6, "unzipped archive", gArchiveBytes / 1e6, kPeakTargetBytes / 1e6,
                    benchutil::AtMost(double(gPeakBytes), double(kPeakTargetBytes), "SF6 import peak memory"));
    if (gResidentImported > 0)
        std::printf("%-28s %12.1f MB  after import %.1f MB  after freeing %.1f MB\n", "resident before import",
                    gResidentBefore / 1e6, gResidentImported / 1e6, gResidentFreed / 1e6);
    return benchutil::ExitStatus();
}
