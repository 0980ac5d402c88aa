// Writing and reading a 10 MB stream of a typical record mix, beside memcpy of
// the same bytes. The three go in rounds, one after the other, the first of
// them turning, each timed by the processor time of its thread (a copy of a
// millisecond is seldom interrupted, a read of 30 often): the median of the
// rounds' ratios counts. Targets: each at least 1/20 of memcpy's speed.

#include "Pmx/filer.h"

#include "benchutil.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cstring>
#include <vector>

namespace {
constexpr qint64 kTarget = 10 * 1024 * 1024;

const QStringList &Names() {
    static const QStringList names = {QStringLiteral("Text"), QStringLiteral("Rechteck12"),
                                      QStringLiteral("Preis EK"), QStringLiteral("Höhe"),
                                      QStringLiteral("VSK-Daten"), QStringLiteral("Linie3")};
    return names;
}

// One record: list start, small integers, doubles, a short string, Booleans, list end.
void WriteRecord(TWriter &w, int i) {
    w.WriteListBegin();
    w.WriteInteger(static_cast<qint32>(i & 0x3F));
    w.WriteInteger(static_cast<qint32>(i % 1000));
    w.WriteFloat(i * 0.25);
    w.WriteFloat(21.0 - i * 0.001);
    w.WriteString(Names()[i % Names().size()]);
    w.WriteBoolean(i & 1);
    w.WriteBoolean(false);
    w.WriteListEnd();
}

int ReadRecord(TReader &r) {
    r.ReadListBegin();
    int sum = r.ReadInteger() + r.ReadInteger();
    sum += static_cast<int>(r.ReadFloat() + r.ReadFloat());
    sum += static_cast<int>(r.ReadString().size());
    sum += r.ReadBoolean() + r.ReadBoolean();
    r.ReadListEnd();
    return sum;
}

QByteArray &Stream() {
    static QByteArray bytes = [] {
        QByteArray b;
        QBuffer buffer(&b);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer, 200000);
        for (int i = 0; w.Position() < kTarget; ++i) WriteRecord(w, i);
        w.FlushBuffer();
        return b;
    }();
    return bytes;
}

int RecordCount() {
    static const int count = [] {
        QByteArray copy = Stream();
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        TReader r(buffer, 200000);
        int n = 0;
        while (r.Position() < copy.size()) {
            ReadRecord(r);
            ++n;
        }
        return n;
    }();
    return count;
}

double Write(QByteArray &aOut) {
    const int records = RecordCount();
    aOut.clear();
    QBuffer buffer(&aOut);
    buffer.open(QIODevice::WriteOnly);
    const double seconds = benchutil::ThreadCpuSeconds([&] {
        TWriter w(buffer, 200000);
        for (int i = 0; i < records; ++i) WriteRecord(w, i);
    });
    benchmark::DoNotOptimize(aOut.data());
    return seconds;
}

double Read(QByteArray &aIn) {
    const int records = RecordCount();
    QBuffer buffer(&aIn);
    buffer.open(QIODevice::ReadOnly);
    qint64 sum = 0;
    const double seconds = benchutil::ThreadCpuSeconds([&] {
        TReader r(buffer, 200000);
        for (int i = 0; i < records; ++i) sum += ReadRecord(r);
    });
    benchmark::DoNotOptimize(sum);
    return seconds;
}

// Baseline: the same bytes copied.
double Memcpy(std::vector<char> &aOut) {
    const QByteArray &in = Stream();
    return benchutil::ThreadCpuSeconds([&] {
        std::memcpy(aOut.data(), in.constData(), aOut.size());
        benchmark::ClobberMemory();
    });
}

// Rounds of the three: 31 ratios, of which the median holds while fifteen stray.
constexpr int kRounds = 31;
enum TWork : size_t { kWrite, kRead, kMemcpy, kWorks };
benchutil::TRounds gRounds;

void BM_WriteReadBesideMemcpy(benchmark::State &state) {
    QByteArray out;
    out.reserve(Stream().size() + 1024);
    QByteArray in = Stream();
    std::vector<char> copy(static_cast<size_t>(in.size()));
    for (auto _ : state)
        gRounds.Run(kRounds, kWorks, [&](size_t aWork) {
            return aWork == kWrite ? Write(out) : aWork == kRead ? Read(in) : Memcpy(copy);
        });
    if (out != Stream()) state.SkipWithError("the written stream differs");
    state.counters["write_ms"] = gRounds.Seconds(kWrite) * 1000;
    state.counters["read_ms"] = gRounds.Seconds(kRead) * 1000;
    state.counters["memcpy_ms"] = gRounds.Seconds(kMemcpy) * 1000;
}
BENCHMARK(BM_WriteReadBesideMemcpy)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchutil::Run(&argc, argv);
    std::printf("\n10 MB record stream (%d records, %lld bytes)\n", RecordCount(),
                static_cast<long long>(Stream().size()));
    const double mb = double(Stream().size()) / 1e6;
    benchutil::CompareRates("TWriter write", gRounds, kWrite, kMemcpy, "memcpy", mb, "MB/s", 1.0 / 20);
    benchutil::CompareRates("TReader read", gRounds, kRead, kMemcpy, "memcpy", mb, "MB/s", 1.0 / 20);
    return benchutil::ExitStatus();
}
