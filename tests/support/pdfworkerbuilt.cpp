// Test, benchmark and fuzz programs start the PDF pool with the worker the
// build made (the program looks beside itself) and, where
// $VSK_PDFWORKER_WALL_MS gives one, a wall clock of their own.
#include "Pmx/pdfworkers.h"

#include <QtGlobal>

TPmxPdfWorkerStart PdfWorkerStartOfTests() {
    bool valid = false;
    const int wallMs = qEnvironmentVariableIntValue("VSK_PDFWORKER_WALL_MS", &valid);
    return {QStringLiteral(VSK_PDFWORKER_BUILT), valid && wallMs > 0 ? wallMs : 0};
}
