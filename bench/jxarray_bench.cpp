// Sparse keyed array: adding into 100k cells scattered over a huge index range,
// beside a plain hash of 64-bit keys doing the same work.

#include "foundation/jxarray.h"

#include "benchutil.h"

#include <QCoreApplication>
#include <QHash>

#include <chrono>
#include <vector>

namespace {
constexpr int kCells = 100000;

// Filled on the first call from a fixed seed, so both benchmarks get the same keys in the same
// order. The quint32 product wraps modulo 2^32 by definition, which keeps the sequence the same on
// each platform.
const std::vector<std::pair<qint32, qint32>> &Keys() {
    static const std::vector<std::pair<qint32, qint32>> keys = [] {
        std::vector<std::pair<qint32, qint32>> k;
        quint32 s = 12345;
        for (int i = 0; i < kCells; ++i) {
            s = s * 1664525u + 1013904223u;
            // Two draws make one key. The cast to qint32 comes before the division, so negative
            // indices occur as well as positive ones.
            const qint32 x = qint32(s) / 3;
            s = s * 1664525u + 1013904223u;
            k.emplace_back(x, qint32(s) / 5);
        }
        return k;
    }();
    return keys;
}

void BM_TjxArray(benchmark::State &state) {
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        TjxArray<qint32, qint32, qint32> array;
        for (const auto &[x, y] : Keys()) array.AddValueToArray(x, y, 1);
        qint32 sum = 0;
        for (const auto &[x, y] : Keys()) sum += array.GetValue(x, y);
        // The clock stops before the array goes out of scope, so freeing the cells is not counted,
        // here as in the hash benchmark.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(sum);
    }
    benchutil::Record("TjxArray", state.iterations() * 2.0 * kCells / seconds);
}

void BM_QHash(benchmark::State &state) {
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QHash<qint64, qint32> hash;
        // The cast of y to quint32 keeps a negative y from setting the upper 32 bits and wiping
        // out x: x = 1, y = -1 gives 0x1FFFFFFFF, where a sign-extended y would give -1 for every
        // x.
        for (const auto &[x, y] : Keys()) hash[(qint64(x) << 32) | quint32(y)] += 1;
        qint32 sum = 0;
        for (const auto &[x, y] : Keys()) sum += hash.value((qint64(x) << 32) | quint32(y));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(sum);
    }
    // Factor 2: each key is added once and read once.
    benchutil::Record("QHash", state.iterations() * 2.0 * kCells / seconds);
}

BENCHMARK(BM_QHash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TjxArray)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchutil::Run(&argc, argv);
    std::printf("\n%d cells added and read back, indices over the whole 32-bit range\n", kCells);
    benchutil::Compare("TjxArray add + read", "TjxArray", "QHash", "cells/s", 0.5);
    return benchutil::ExitStatus();
}
