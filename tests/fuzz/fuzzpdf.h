#pragma once
// PDFs in a fuzz target go through the PDF worker as in the program (what
// bounds a hostile PDF is the worker's limits; Poppler's own parser is fuzzed
// upstream), with limits that keep an input well inside libFuzzer's -timeout.
// A PDF held open for the whole run keeps the worker between inputs, as an
// open document with a PDF does in the program, so that an input pays a fork,
// not a start.

#include "Pmx/pdfpage.h"
#include "Pmx/pdfworkers.h"

#include <QByteArray>

inline void UsePdfWorkerInFuzzing() {
    SetPdfWorkerLimits({.MemoryMb = 512, .CpuSeconds = 1, .WallMilliseconds = 1500, .Concurrent = 3});
    static const QByteArray page = "%PDF-1.1\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                                   "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                                   "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 10 10]>>endobj\n"
                                   "trailer<</Root 1 0 R>>\n%%EOF\n";
    // never destroyed: its end would come after the worker's
    static const TPmxPdfDocument *held = [] {
        auto *document = new TPmxPdfDocument;
        document->LoadFromBytes(page);
        return document;
    }();
    (void)held;
}
