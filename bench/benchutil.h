#pragma once
// Benchmarks report each figure beside its baseline: results are collected by
// name and compared after the run, so the ratio holds on a noisy machine.
// A full run measures in rounds (Run): each round runs every benchmark that
// records a rate once, in registration order or, every other round, in the
// reverse order, so a figure and the baseline registered beside it run back
// to back and meet the same load; Compare judges the median of the rounds'
// ratios.
// A benchmark program fails (exits 1) when a run reports an error, a check
// fails or a target is missed: its main runs the benchmarks with Run and
// returns ExitStatus() after its comparisons.
// A quick run (VSK_BENCH_QUICK=1, as scripts/test runs every benchmark once in
// the test build) measures every figure once, works too large for it made
// smaller (Sized); a missed target is printed there but fails nothing, while
// an error, a failed check or a figure not measured still fail.

#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace benchutil {

// Whether this is a quick run (VSK_BENCH_QUICK set, not "0").
inline bool Quick() {
    static const bool quick = [] {
        const char *value = std::getenv("VSK_BENCH_QUICK");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return quick;
}

// The size of a work: aFull, in a quick run aQuick.
template <class T> T Sized(T aFull, T aQuick) { return Quick() ? aQuick : aFull; }
// A benchmark's fixed iterations (Iterations): one in a quick run.
inline int Iterations(int aFull) { return Sized(aFull, 1); }
// A benchmark's least time (MinTime): a moment in a quick run.
inline double MinTime(double aSeconds) { return Sized(aSeconds, 0.01); }

// The best rate recorded for each name over all rounds.
inline std::map<std::string, double> &Rates() {
    static std::map<std::string, double> rates;
    return rates;
}

// The rates recorded in each round, by name (the best of the round's runs).
inline std::vector<std::map<std::string, double>> &RoundRates() {
    static std::vector<std::map<std::string, double>> rounds(1);
    return rounds;
}

// How many rates were recorded so far.
inline long &RecordCount() {
    static long count = 0;
    return count;
}

// The rounds of a full run (one in a quick run).
inline int Rounds() { return Quick() ? 1 : 3; }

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

// The console's report, with every run that ended in an error (SkipWithError)
// counted as a failure; it notes the benchmarks that recorded a rate, and
// tells the machine and the table's head once over all rounds.
class TFailingReporter : public benchmark::ConsoleReporter {
public:
    TFailingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    bool ReportContext(const Context &aContext) override {
        if (fToldContext) return true;
        fToldContext = true;
        return ConsoleReporter::ReportContext(aContext);
    }
    void ReportRuns(const std::vector<Run> &aRuns) override {
        for (const Run &run : aRuns)
            if (run.error_occurred) Fail(run.benchmark_name() + ": " + run.error_message);
        // the runs of one benchmark come together: what was recorded since the last report is theirs
        if (!aRuns.empty() && RecordCount() != fRecordsReported) {
            const std::string name = aRuns.front().run_name.str();
            if (std::find(fRecording.begin(), fRecording.end(), name) == fRecording.end())
                fRecording.push_back(name);
        }
        fRecordsReported = RecordCount();
        ConsoleReporter::ReportRuns(aRuns);
    }
    // The benchmarks that recorded a rate, in the order they ran.
    const std::vector<std::string> &Recording() const { return fRecording; }

private:
    bool fToldContext = false;
    long fRecordsReported = 0;
    std::vector<std::string> fRecording;
};

// The filter that chooses the benchmark of exactly this name.
inline std::string ExactFilter(const std::string &aName) {
    std::string filter = "^";
    for (char c : aName) {
        if (std::strchr(".^$|()[]{}*+?\\", c)) filter += '\\';
        filter += c;
    }
    return filter + "$";
}

// Runs the benchmarks the command line names (all by default) and reports
// them on the console; an unknown argument is a failure. A full run goes on
// for Rounds() rounds: after the first, every benchmark that recorded a rate
// runs again once a round, in the order of the first round, every other
// round in the reverse order.
inline void Run(int *argc, char **argv) {
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) Filtered() = true;
    benchmark::Initialize(argc, argv);
    if (Quick()) std::printf("quick run (VSK_BENCH_QUICK): smaller works, targets not judged\n");
    if (*argc > 1) {
        for (int i = 1; i < *argc; ++i) Fail(std::string("unknown argument ") + argv[i]);
        return;
    }
    TFailingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::vector<std::string> recording = reporter.Recording();
    for (int round = 1; round < Rounds() && !recording.empty(); ++round) {
        RoundRates().emplace_back();
        for (size_t k = 0; k < recording.size(); ++k) {
            const std::string &name = round % 2 ? recording[recording.size() - 1 - k] : recording[k];
            if (benchmark::RunSpecifiedBenchmarks(&reporter, ExactFilter(name)) == 0)
                Fail(name + ": not run again in round " + std::to_string(round + 1));
        }
    }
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

// "ok" when aOk, else aMissed ("BELOW TARGET", "ABOVE TARGET"), which fails
// (in a quick run it is said in small letters and fails nothing).
inline const char *Verdict(bool aOk, const char *aWhat, const char *aMissed) {
    if (aOk) return "ok";
    if (Quick())
        return std::strcmp(aMissed, "BELOW TARGET") == 0 ? "below target (quick run: not judged)"
                                                         : "above target (quick run: not judged)";
    Fail(std::string(aWhat) + ": " + aMissed);
    return aMissed;
}
// A value that must not exceed its limit.
inline const char *AtMost(double aValue, double aLimit, const char *aWhat) {
    return Verdict(aValue <= aLimit, aWhat, "ABOVE TARGET");
}

// The median of the values; 0 for none.
inline double Median(std::vector<double> aValues) {
    if (aValues.empty()) return 0;
    std::sort(aValues.begin(), aValues.end());
    const size_t middle = aValues.size() / 2;
    return aValues.size() % 2 ? aValues[middle] : (aValues[middle - 1] + aValues[middle]) / 2;
}

// Records a throughput (units per second) for a name, in the round running
// (the best of the round's runs counts) and in Rates (the best of all).
inline void Record(const std::string &name, double unitsPerSecond) {
    for (std::map<std::string, double> *rates : {&Rates(), &RoundRates().back()}) {
        auto [it, added] = rates->try_emplace(name, unitsPerSecond);
        if (!added && unitsPerSecond > it->second) it->second = unitsPerSecond;
    }
    ++RecordCount();
}

// Two rates recorded in the same rounds: the median of each, and the median
// of the rounds' ratios of aFigure to aBaseline.
struct TPaired {
    double Figure = 0, Baseline = 0, Ratio = 0;
    int Rounds = 0;
};
inline TPaired Paired(const std::string &aFigure, const std::string &aBaseline) {
    std::vector<double> figures, baselines, ratios;
    for (const std::map<std::string, double> &round : RoundRates()) {
        const auto f = round.find(aFigure), b = round.find(aBaseline);
        if (f == round.end() || b == round.end()) continue;
        figures.push_back(f->second);
        baselines.push_back(b->second);
        ratios.push_back(f->second / b->second);
    }
    return {Median(figures), Median(baselines), Median(ratios), int(ratios.size())};
}

// Whether figure and baseline were measured in the same rounds (as Measured).
inline bool MeasuredTogether(const char *aWhat, const std::string &aFigure, const std::string &aBaseline) {
    if (!Measured(aWhat, aFigure, aBaseline)) return false;
    if (Paired(aFigure, aBaseline).Rounds > 0) return true;
    Fail(std::string(aWhat) + ": not measured in the same round");
    return false;
}

// Prints figure and baseline side by side, each the median of its rates over
// the rounds; `targetRatio` is the least figure/baseline ratio aimed at (for
// example 0.05 for 1/20), judged on the median of the rounds' ratios.
// A ratio below the target fails, as does a figure or baseline not measured.
inline void Compare(const char *what, const std::string &figure, const std::string &baseline, const char *unit,
                    double targetRatio) {
    if (!MeasuredTogether(what, figure, baseline)) return;
    const TPaired p = Paired(figure, baseline);
    std::printf("%-28s %12.1f %s  baseline %-18s %12.1f %s  ratio %.4f (median of %d rounds, target >= %.4f) %s\n",
                what, p.Figure, unit, baseline.c_str(), p.Baseline, unit, p.Ratio, p.Rounds, targetRatio,
                Verdict(p.Ratio >= targetRatio, what, "BELOW TARGET"));
}

// Prints figure and baseline side by side for information (no target set).
inline void Show(const char *what, const std::string &figure, const std::string &baseline, const char *unit) {
    if (!MeasuredTogether(what, figure, baseline)) return;
    const TPaired p = Paired(figure, baseline);
    std::printf("%-28s %12.1f %s  baseline %-18s %12.1f %s  ratio %.4f (median of %d rounds, no target)\n", what,
                p.Figure, unit, baseline.c_str(), p.Baseline, unit, p.Ratio, p.Rounds);
}

// Works done in rounds, each round every work once, one after the other, the
// first of them turning from round to round: figure and baseline meet the
// same load of the machine, and the median of the rounds' ratios holds where
// the best of separate runs does not (they meet different moments). A
// benchmark that runs its works in rounds runs once, whatever the command
// line asks (Iterations(1)->Repetitions(1)): the rounds are its repetitions.
// What a work gives is a TValue (TRounds: its seconds).
template <class TValue> class TRoundsOf {
public:
    // Runs aRounds rounds of the works (one in a quick run); aWork(i) does the work i and returns what it gave.
    template <class F> void Run(int aRounds, size_t aWorks, F aWork) {
        fValues.assign(aWorks, {});
        const int rounds = Quick() ? 1 : aRounds;
        for (int round = 0; round < rounds; ++round)
            for (size_t k = 0; k < aWorks; ++k) {
                const size_t work = (size_t(round) + k) % aWorks;
                fValues[work].push_back(aWork(work));
            }
    }
    // The median of the rounds' ratios of aOf(what aFigure gave) to aOf(what aBaseline gave).
    template <class F> double Ratio(size_t aFigure, size_t aBaseline, F aOf) const {
        std::vector<double> ratios;
        for (size_t r = 0; r < fValues[aFigure].size() && r < fValues[aBaseline].size(); ++r)
            ratios.push_back(double(aOf(fValues[aFigure][r])) / double(aOf(fValues[aBaseline][r])));
        return Median(ratios);
    }
    // The median of aOf(what a work gave) over the rounds.
    template <class F> double MedianOf(size_t aWork, F aOf) const {
        std::vector<double> values;
        for (const TValue &value : fValues[aWork]) values.push_back(double(aOf(value)));
        return Median(values);
    }
    // Whether every work was done in every round (a run ended by an error leaves works out).
    bool Measured() const {
        if (fValues.empty() || fValues.front().empty()) return false;
        for (const std::vector<TValue> &work : fValues)
            if (work.size() != fValues.front().size()) return false;
        return true;
    }
    int Rounds() const { return fValues.empty() ? 0 : int(fValues.front().size()); }

private:
    std::vector<std::vector<TValue>> fValues;
};

// Works timed in rounds: each gives its seconds.
class TRounds : public TRoundsOf<double> {
public:
    // The median of the rounds' ratios of the seconds of aFigure to those of aBaseline.
    double Ratio(size_t aFigure, size_t aBaseline) const {
        return TRoundsOf::Ratio(aFigure, aBaseline, [](double aSeconds) { return aSeconds; });
    }
    // The median of a work's seconds.
    double Seconds(size_t aWork) const {
        return MedianOf(aWork, [](double aSeconds) { return aSeconds; });
    }
};

// Whether the rounds were run; rounds left out by an error fail (unless the command line chose the benchmarks).
template <class TValue> bool Measured(const char *aWhat, const TRoundsOf<TValue> &aRounds) {
    if (aRounds.Measured()) return true;
    if (!Filtered()) Fail(std::string(aWhat) + ": not measured");
    return false;
}

// Prints the median seconds of figure and baseline timed in the same rounds
// side by side; the median of the rounds' time ratios must be at most aAtMost.
inline void CompareTimes(const char *aWhat, const TRounds &aRounds, size_t aFigure, size_t aBaseline,
                         const char *aBaselineName, double aAtMost) {
    if (!Measured(aWhat, aRounds)) return;
    const double ratio = aRounds.Ratio(aFigure, aBaseline);
    std::printf("%-28s %9.3f s  baseline %-18s %9.3f s  time ratio %.2f (median of %d rounds, target <= %.2f) %s\n",
                aWhat, aRounds.Seconds(aFigure), aBaselineName, aRounds.Seconds(aBaseline), ratio, aRounds.Rounds(),
                aAtMost, AtMost(ratio, aAtMost, aWhat));
}

// The same as throughputs, aUnits per median second of each: the median of
// the rounds' ratios of figure to baseline throughput must be at least aAtLeast.
inline void CompareRates(const char *aWhat, const TRounds &aRounds, size_t aFigure, size_t aBaseline,
                         const char *aBaselineName, double aUnits, const char *aUnit, double aAtLeast) {
    if (!Measured(aWhat, aRounds)) return;
    const double ratio = aRounds.Ratio(aBaseline, aFigure);
    std::printf("%-28s %12.1f %s  baseline %-18s %12.1f %s  ratio %.4f (median of %d rounds, target >= %.4f) %s\n",
                aWhat, aUnits / aRounds.Seconds(aFigure), aUnit, aBaselineName, aUnits / aRounds.Seconds(aBaseline),
                aUnit, ratio, aRounds.Rounds(), aAtLeast, Verdict(ratio >= aAtLeast, aWhat, "BELOW TARGET"));
}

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

// The processor time the work takes on the calling thread, in seconds: for
// work done on that thread alone, what it costs without the time the machine
// gave to others meanwhile. Read from the thread's CPU clock, to the
// nanosecond: getrusage counts in the kernel's ticks, too coarse for a work
// of a millisecond.
template <class F> double ThreadCpuSeconds(F aWork) {
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    };
    const double t0 = now();
    aWork();
    return now() - t0;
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
