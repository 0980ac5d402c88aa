#pragma once
// PDFs in a fuzz target go through the PDF worker as in the program (what
// bounds a hostile PDF is the worker's limits; Poppler's own parser is fuzzed
// upstream), with limits that keep an input well inside libFuzzer's -timeout
// at any load: each job is bounded by its wall clock (the CPU time, counted in
// whole seconds, takes longer than that on a busy machine), and a check or
// render whose wall clock ran out is not asked for again for the same bytes
// (TPmxPdfDocument keeps that for a while). The application and the worker
// are made before the first input (LLVMFuzzerInitialize below, outside every
// input's time: the worker's start and its first job, Poppler's and the
// fonts' setup, are no input's) and kept between inputs, as the program keeps
// them, so that an input pays neither a start nor, mostly, a fork.

#include "Pmx/pdfpage.h"
#include "Pmx/pdfworkers.h"

#include <QGuiApplication>

#include <cstdlib>

// The worker with the fuzz targets' limits (again
// after the program's state was reset).
inline void UsePdfWorkerInFuzzing() {
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 1, .WallMilliseconds = 1000, .Concurrent = 3});
}

#ifdef VSK_FUZZ_TARGET
// The application (offscreen, as the tests run it) and the worker, before the
// first input; in the one source file of a fuzz target.
extern "C" int LLVMFuzzerInitialize(int *, char ***aArgv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char *argv[] = {(*aArgv)[0], nullptr};
    new QGuiApplication(argc, argv); // kept for the whole run
    UsePdfWorkerInFuzzing();
    // a first job with time to spare on any machine: it waits for the worker's start
    TPmxPdfLimits start = PdfWorkerLimits();
    SetPdfWorkerLimits({.MemoryMb = start.MemoryMb, .CpuSeconds = 60, .WallMilliseconds = 60000, .Concurrent = 3});
    {
        TPmxPdfDocument first;
        first.LoadFromBytes("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                            "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                            "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 20 20] >> endobj\n"
                            "trailer << /Root 1 0 R >>\n%%EOF\n");
    }
    SetPdfWorkerLimits(start);
    return 0;
}
#endif
