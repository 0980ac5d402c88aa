#pragma once
// Benchmarks report each figure beside its baseline: results are collected by
// name and compared after the run, so the ratio holds on a noisy machine.
// A benchmark program fails (exits 1) when a run reports an error, a check
// fails or a target is missed: its main runs the benchmarks with Run and
// returns ExitStatus() after its comparisons.

#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace benchutil {

inline std::map<std::string, double> &Rates() {
    static std::map<std::string, double> rates;
    return rates;
}

inline int &Failures() {
    static int failures = 0;
    return failures;
}

// A failed check: said on stderr, and the program's exit status.
inline void Fail(const std::string &aWhat) {
    ++Failures();
    std::fprintf(stderr, "FAILED: %s\n", aWhat.c_str());
}

// The status main returns: 1 once anything failed.
inline int ExitStatus() {
    if (Failures() == 0) return 0;
    std::fprintf(stderr, "%d check(s) failed\n", Failures());
    return 1;
}

// Whether the command line chose the benchmarks (a figure left out is then no failure).
inline bool &Filtered() {
    static bool filtered = false;
    return filtered;
}

// The console's report, with every run that ended in an error (SkipWithError) counted as a failure.
class TFailingReporter : public benchmark::ConsoleReporter {
public:
    TFailingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &aRuns) override {
        for (const Run &run : aRuns)
            if (run.error_occurred) Fail(run.benchmark_name() + ": " + run.error_message);
        ConsoleReporter::ReportRuns(aRuns);
    }
};

// Runs the benchmarks the command line names (all by default) and reports
// them on the console; an unknown argument is a failure.
inline void Run(int *argc, char **argv) {
    // the PDF worker where the build made it (the program looks beside itself)
    setenv("VSK_PDFWORKER", VSK_PDFWORKER_BUILT, 0);
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) Filtered() = true;
    benchmark::Initialize(argc, argv);
    if (*argc > 1) {
        for (int i = 1; i < *argc; ++i) Fail(std::string("unknown argument ") + argv[i]);
        return;
    }
    TFailingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// Whether figure and baseline were both measured; one left out by an error
// or an early return fails (unless the command line chose the benchmarks).
inline bool Measured(const char *aWhat, const std::string &aFigure, const std::string &aBaseline) {
    const auto &r = Rates();
    if (r.count(aFigure) && r.count(aBaseline)) return true;
    if (!Filtered()) Fail(std::string(aWhat) + ": not measured (" + (r.count(aFigure) ? aBaseline : aFigure) + ")");
    return false;
}

// "ok" when aOk, else aMissed ("BELOW TARGET", "ABOVE TARGET"), which fails.
inline const char *Verdict(bool aOk, const char *aWhat, const char *aMissed) {
    if (aOk) return "ok";
    Fail(std::string(aWhat) + ": " + aMissed);
    return aMissed;
}
// A value that must not exceed its limit.
inline const char *AtMost(double aValue, double aLimit, const char *aWhat) {
    return Verdict(aValue <= aLimit, aWhat, "ABOVE TARGET");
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
// A ratio below the target fails, as does a figure or baseline not measured.
inline void Compare(const char *what, const std::string &figure, const std::string &baseline, const char *unit,
                    double targetRatio) {
    if (!Measured(what, figure, baseline)) return;
    const auto &r = Rates();
    const double f = r.at(figure), b = r.at(baseline);
    const double ratio = f / b;
    std::printf("%-28s %12.1f %s  baseline %-18s %12.1f %s  ratio %.4f (target >= %.4f) %s\n", what, f, unit,
                baseline.c_str(), b, unit, ratio, targetRatio, Verdict(ratio >= targetRatio, what, "BELOW TARGET"));
}

// Prints figure and baseline side by side for information (no target set).
inline void Show(const char *what, const std::string &figure, const std::string &baseline, const char *unit) {
    if (!Measured(what, figure, baseline)) return;
    const auto &r = Rates();
    const double f = r.at(figure), b = r.at(baseline);
    std::printf("%-28s %12.1f %s  baseline %-18s %12.1f %s  ratio %.4f (no target)\n", what, f, unit, baseline.c_str(), b,
                unit, f / b);
}

// The median of the values; 0 for none.
inline double Median(std::vector<double> aValues) {
    if (aValues.empty()) return 0;
    std::sort(aValues.begin(), aValues.end());
    const size_t middle = aValues.size() / 2;
    return aValues.size() % 2 ? aValues[middle] : (aValues[middle - 1] + aValues[middle]) / 2;
}

// Works timed in rounds, each round every work once, one after the other, the
// first of them turning from round to round: figure and baseline meet the
// same load of the machine, and the median of the rounds' ratios holds where
// the best of separate runs does not (they meet different moments).
class TRounds {
public:
    // Runs aRounds rounds of the works; aWork(i) does the work i, and returns its seconds.
    template <class F> void Run(int aRounds, size_t aWorks, F aWork) {
        fSeconds.assign(aWorks, {});
        for (int round = 0; round < aRounds; ++round)
            for (size_t k = 0; k < aWorks; ++k) {
                const size_t work = (size_t(round) + k) % aWorks;
                fSeconds[work].push_back(aWork(work));
            }
    }
    // The median of the rounds' ratios of the seconds of aFigure to those of aBaseline.
    double Ratio(size_t aFigure, size_t aBaseline) const {
        std::vector<double> ratios;
        for (size_t r = 0; r < fSeconds[aFigure].size() && r < fSeconds[aBaseline].size(); ++r)
            ratios.push_back(fSeconds[aFigure][r] / fSeconds[aBaseline][r]);
        return Median(ratios);
    }
    // The median of a work's seconds.
    double Seconds(size_t aWork) const { return Median(fSeconds[aWork]); }
    bool Measured() const { return !fSeconds.empty() && !fSeconds.front().empty(); }

private:
    std::vector<std::vector<double>> fSeconds;
};

// How long the work takes, in seconds.
template <class F> double Seconds(F aWork) {
    const auto t0 = std::chrono::steady_clock::now();
    aWork();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The processor time so far, in seconds: of the process (RUSAGE_SELF), or of
// the calling thread (RUSAGE_THREAD).
inline double CpuSeconds(int aWho = RUSAGE_SELF) {
    rusage used{};
    getrusage(aWho, &used);
    return double(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
           double(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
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

// Starts a new peak of the resident memory (VmHWM); false where the system does not let it.
inline bool ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace benchutil
