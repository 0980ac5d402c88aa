#pragma once
// PDFs in a fuzz target go through the PDF worker as in the program (what
// bounds a hostile PDF is the worker's limits; Poppler's own parser is fuzzed
// upstream), with limits that keep an input well inside libFuzzer's -timeout.
// The worker is started once and kept between inputs, as the program keeps
// it, so that an input pays neither a start nor, mostly, a fork.

#include "Pmx/pdfworkers.h"

#include <cstdlib>

inline void UsePdfWorkerInFuzzing() {
#ifdef VSK_PDFWORKER_BUILT
    // the worker where the build made it (the program looks beside itself)
    setenv("VSK_PDFWORKER", VSK_PDFWORKER_BUILT, 0);
#endif
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 1, .WallMilliseconds = 1500, .Concurrent = 3});
    StartPdfWorker();
}
