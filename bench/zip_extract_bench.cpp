// Extracting every member of a 50 MB archive through TjxZipFile, beside
// reading the same members' bytes and inflating them with zlib directly (with
// the CRC-32 check every extractor makes).
#include "foundation/zipfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "benchutil.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <zlib.h>

#include <chrono>

#include <cstring>

namespace {

// Builds one archive in the temporary directory and times two ways of unpacking it into memory.
// The archive is written on first use, then read back header by header to learn where each
// member's compressed bytes lie. The TjxZipFile benchmark needs only the path and the member
// names, while the zlib baseline uses the offsets, sizes and checksums. Both add up the unpacked
// bytes and record megabytes per second under the names that main compares. The file has to stay
// on disk until the benchmarks have run and main has printed its size, so main removes it last.
struct Member {
    QString name;
    qint64 offset = 0; // of the compressed data
    qint64 compressedSize = 0;
    qint64 size = 0;
    quint32 crc = 0;
};

struct Fixture {
    QString path;
    std::vector<Member> members;
};

// Little-endian, put together byte by byte, so neither alignment nor the machine's byte order
// matters. The cast to quint8 keeps bytes from 0x80 up from being sign-extended. The bytes 50 4B
// give 0x4B50.
quint16 U16(const char *p) { return quint16(quint8(p[0]) | quint8(p[1]) << 8); }
// The low half comes first: 50 4B 03 04 gives 0x04034B50.
quint32 U32(const char *p) { return quint32(U16(p)) | quint32(U16(p + 2)) << 16; }

const Fixture &Archive() {
    static const Fixture fixture = [] {
        Fixture f;
        f.path = QDir::temp().filePath(QStringLiteral("vsk_bench_zip_extract.zip"));
        QFile::remove(f.path);
        TZipArchive zip;
        zip.Open(f.path, TZipMode::zmWrite);
        // The fixed seed gives the same member contents on every run, so figures from different
        // runs can be compared.
        QRandomGenerator rng(42);
        for (int i = 0; i < 12; ++i) { // text tables: compress well
            QByteArray text;
            // The row number jumps about while the rest of the row largely repeats: row 200 gets
            // 200 x 7919 mod 1000003 = 583797.
            for (int line = 0; text.size() < benchutil::Sized(6 * 1024 * 1024, 256 * 1024); ++line)
                text += QByteArray("LT") + QByteArray::number(line * 7919 % 1000003) + " Einst\xE4rken 1.6 " +
                        QByteArray::number(rng.bounded(100000)) + " ;" + QByteArray::number(rng.bounded(999)) +
                        "\r\n";
            zip.Add(text, QStringLiteral("Tabelle%1.Dat").arg(i));
        }
        for (int i = 0; i < 10; ++i) { // pictures: hardly compress
            QByteArray picture(benchutil::Sized(4 * 1024 * 1024, 256 * 1024), Qt::Uninitialized);
            for (qsizetype k = 0; k < picture.size(); k += 4) {
                // The mask leaves six random bits in each byte, so compression can save at most
                // about a quarter.
                const quint32 v = rng.generate() & 0x3F3F3F3F;
                std::memcpy(picture.data() + k, &v, 4);
            }
            zip.Add(picture, QStringLiteral("Bilder/Bild%1.png").arg(i));
        }
        // The archive is closed first, because the finished file is read back from disk below.
        zip.Close();

        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // Steps from one local header to the next and stops at the first other signature, which is
        // where the central directory begins.
        for (qsizetype p = 0; p + 30 <= bytes.size() && U32(bytes.constData() + p) == 0x04034b50;) {
            const char *h = bytes.constData() + p;
            Member m;
            // The sizes are taken from the local header, so the walk depends on their being filled
            // in there and not only after the data.
            m.crc = U32(h + 14);
            m.compressedSize = U32(h + 18);
            m.size = U32(h + 22);
            m.name = QString::fromUtf8(h + 30, U16(h + 26));
            // The data follows the 30 fixed bytes, the name and the extra field. For Tabelle0.Dat
            // at position 0, with no extra field, that is 30 + 12 = 42.
            m.offset = p + 30 + U16(h + 26) + U16(h + 28);
            f.members.push_back(m);
            p = m.offset + m.compressedSize;
        }
        return f;
    }();
    return fixture;
}

// Each pass opens the archive anew, so opening and closing it count towards the time.
void BM_TjxZipFile_ExtractAll(benchmark::State &state) {
    const Fixture &f = Archive();
    qint64 total = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        TZipArchive zip;
        zip.Open(f.path, TZipMode::zmRead);
        QBuffer target;
        target.open(QIODevice::ReadWrite);
        for (const Member &m : f.members) {
            if (!TjxZipFile::ExtractFile(zip, m.name, target)) state.SkipWithError("member missing");
            total += target.size();
        }
        zip.Close();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // The total already covers all passes, so it is not multiplied by the iterations.
    benchutil::Record("TjxZipFile", double(total) / 1e6 / seconds);
    benchmark::DoNotOptimize(total);
    state.SetBytesProcessed(total);
    state.counters["archive_MB"] = double(QFileInfo(f.path).size()) / 1e6;
}

// Baseline: each member's compressed bytes read from the archive file into a
// reused buffer, inflated by zlib into a new buffer and checked.
void BM_ZlibInflate(benchmark::State &state) {
    const Fixture &f = Archive();
    qint64 total = 0;
    QByteArray in;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        for (const Member &m : f.members) {
            // The buffer only grows, so it can be longer than the current member. The read and
            // avail_in therefore go by compressedSize.
            if (in.size() < m.compressedSize) in.resize(m.compressedSize);
            if (!file.seek(m.offset) || file.read(in.data(), m.compressedSize) != m.compressedSize)
                state.SkipWithError("read failed");
            QByteArray out(m.size, Qt::Uninitialized);
            z_stream z{};
            // Negative window bits select raw deflate data without a zlib header or trailer, which
            // is how zip members are stored.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef *>(in.data());
            z.avail_in = uInt(m.compressedSize);
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            // One call is enough because the output buffer has the member's full size. Any result
            // but Z_STREAM_END means the data did not end where expected.
            const int rc = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (rc != Z_STREAM_END) state.SkipWithError("inflate failed");
            if (crc32(0, reinterpret_cast<const Bytef *>(out.constData()), uInt(out.size())) != m.crc)
                state.SkipWithError("crc mismatch");
            total += out.size();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    benchutil::Record("zlib", double(total) / 1e6 / seconds);
    benchmark::DoNotOptimize(total);
    state.SetBytesProcessed(total);
}

} // namespace

BENCHMARK(BM_TjxZipFile_ExtractAll)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2));
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2));
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchutil::Run(&argc, argv);
    std::printf("\n%.1f MB archive, %d members (text tables and pictures), extracted into memory\n",
                double(QFileInfo(Archive().path).size()) / 1e6, int(Archive().members.size()));
    // at most 1.2 times the baseline's time: at least 1/1.2 of its rate
    benchutil::Compare("Zip extract all", "TjxZipFile", "zlib", "MB/s", 1.0 / 1.2);
    QFile::remove(Archive().path);
    return benchutil::ExitStatus();
}
