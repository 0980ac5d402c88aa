#pragma once
// The PDF worker's limits in a quick run (benchutil::Quick): there the jobs
// run in the test build, many times slower than in Release, and beside other
// work; as in the tests, their CPU time is given room for the sanitizers and
// the wall clock far beyond it, so that a job ends by its own limits, not by
// the machine's load. A reset of the program's state (ResetProgramState)
// keeps them.

#include "benchutil.h"

#include "Pmx/pdfworkers.h"
#include "foundation/programstate.h"

namespace benchutil {

inline void QuickPdfWorkerLimits() {
    if (!Quick()) return;
    static const bool kept = [] {
        // registered after the worker's own reset, which returns to the program's limits
        const auto apply = [] {
            TPmxPdfLimits limits = kPmxPdfLimits;
            limits.CpuSeconds *= 10;
            limits.WallMilliseconds = 30 * limits.CpuSeconds * 1000;
            SetPdfWorkerLimits(limits);
        };
        RegisterProgramStateReset(apply);
        apply();
        return true;
    }();
    (void)kept;
}

} // namespace benchutil
