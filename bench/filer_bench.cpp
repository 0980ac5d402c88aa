// Writing and reading a 10 MB stream of a typical record mix, beside memcpy of the same bytes.

#include "Pmx/filer.h"

#include "benchutil.h"

#include <QBuffer>
#include <QCoreApplication>

#include <chrono>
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

void Finish(benchmark::State &state, const char *name) {
    state.SetBytesProcessed(state.iterations() * Stream().size());
}

void BM_Write(benchmark::State &state) {
    const int records = RecordCount();
    QByteArray out;
    out.reserve(Stream().size() + 1024);
    double seconds = 0;
    for (auto _ : state) {
        out.clear();
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        const auto t0 = std::chrono::steady_clock::now();
        {
            TWriter w(buffer, 200000);
            for (int i = 0; i < records; ++i) WriteRecord(w, i);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state, "write");
    benchutil::Record("write", state.iterations() * Stream().size() / seconds / 1e6);
}

void BM_Read(benchmark::State &state) {
    const int records = RecordCount();
    QByteArray in = Stream();
    double seconds = 0;
    for (auto _ : state) {
        QBuffer buffer(&in);
        buffer.open(QIODevice::ReadOnly);
        const auto t0 = std::chrono::steady_clock::now();
        int sum = 0;
        {
            TReader r(buffer, 200000);
            for (int i = 0; i < records; ++i) sum += ReadRecord(r);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(sum);
    }
    Finish(state, "read");
    benchutil::Record("read", state.iterations() * Stream().size() / seconds / 1e6);
}

void BM_Memcpy(benchmark::State &state) {
    const QByteArray &in = Stream();
    std::vector<char> out(static_cast<size_t>(in.size()));
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(out.data(), in.constData(), out.size());
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    Finish(state, "memcpy");
    benchutil::Record("memcpy", state.iterations() * in.size() / seconds / 1e6);
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchutil::Run(&argc, argv);
    std::printf("\n10 MB record stream (%d records, %lld bytes)\n", RecordCount(),
                static_cast<long long>(Stream().size()));
    benchutil::Compare("TWriter write", "write", "memcpy", "MB/s", 1.0 / 20);
    benchutil::Compare("TReader read", "read", "memcpy", "MB/s", 1.0 / 20);
    return benchutil::ExitStatus();
}
