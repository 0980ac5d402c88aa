#pragma once
// Crashes of the PDF worker's jobs in a test run: the worker writes each job
// whose process ended by a signal none of its limits sent, or with a
// sanitizer's report, into the file $VSK_PDFWORKER_CRASH_LOG names (the
// tests' main sets it: RecordPdfJobCrashes), also where the job was tried
// again and answered. Each fails the test during which it came (the tests'
// main looks at the end of each test), unless the test planted it
// (TPlantedPdfJobCrashes). The program itself names no such file and refuses
// such a PDF as ever.

#include <QString>

// Has the workers this program starts from now on write their jobs' crashes
// into a file of its own.
void RecordPdfJobCrashes();
// The crashes written since the last look, in the worker's words; empty when none came.
QString TakePdfJobCrashes();
// Fails the running test for the crashes written since the last look.
void FailOnPdfJobCrashes();

// While it lives, the crashes of the worker's jobs are the test's own (it
// makes or kills them on purpose): they do not fail it. Those that came
// before it do, as it starts.
class TPlantedPdfJobCrashes {
public:
    TPlantedPdfJobCrashes();
    ~TPlantedPdfJobCrashes();
    TPlantedPdfJobCrashes(const TPlantedPdfJobCrashes &) = delete;
    TPlantedPdfJobCrashes &operator=(const TPlantedPdfJobCrashes &) = delete;

    // The crashes written since it started.
    const QString &Crashes();

private:
    QString fCrashes;
};
