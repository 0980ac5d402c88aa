#pragma once
// Benchmarks report each figure beside its baseline: results are collected by
// name and compared after the run, so the ratio holds on a noisy machine.

#include <benchmark/benchmark.h>

#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace benchutil {

inline std::map<std::string, double> &Rates() {
    static std::map<std::string, double> rates;
    return rates;
}

// Records a throughput (units per second) for a name; the best of its runs
// counts, so figure and baseline both stand for a quiet moment of the machine
// (scripts/bench repeats every benchmark, interleaved).
inline void Record(const std::string &name, double unitsPerSecond) {
    auto [it, added] = Rates().try_emplace(name, unitsPerSecond);
    if (!added && unitsPerSecond > it->second) it->second = unitsPerSecond;
}

// Prints figure and baseline side by side; `targetRatio` is the least
// figure/baseline ratio aimed at (for example 0.05 for 1/20).
inline void Compare(const char *what, const std::string &figure, const std::string &baseline, const char *unit,
                    double targetRatio) {
    const auto &r = Rates();
    if (!r.count(figure) || !r.count(baseline)) return;
    const double f = r.at(figure), b = r.at(baseline);
    const double ratio = f / b;
    std::printf("%-28s %12.1f %s  baseline %-18s %12.1f %s  ratio %.4f (target >= %.4f) %s\n", what, f, unit,
                baseline.c_str(), b, unit, ratio, targetRatio, ratio >= targetRatio ? "ok" : "BELOW TARGET");
}

// Prints figure and baseline side by side for information (no target set).
inline void Show(const char *what, const std::string &figure, const std::string &baseline, const char *unit) {
    const auto &r = Rates();
    if (!r.count(figure) || !r.count(baseline)) return;
    const double f = r.at(figure), b = r.at(baseline);
    std::printf("%-28s %12.1f %s  baseline %-18s %12.1f %s  ratio %.4f (no target)\n", what, f, unit, baseline.c_str(), b,
                unit, f / b);
}

// How long the work takes, in seconds.
template <class F> double Seconds(F aWork) {
    const auto t0 = std::chrono::steady_clock::now();
    aWork();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A value of /proc/self/status in bytes ("VmRSS:", "VmHWM:"); 0 when unknown (Linux).
inline long long StatusBytes(const char *aKey) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(aKey))
            return line.mid(qsizetype(std::strlen(aKey))).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// Starts a new peak of the resident memory (VmHWM).
inline void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

} // namespace benchutil
