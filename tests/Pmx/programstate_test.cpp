// The reset of every program-wide cache, counter and switch that tests rely on
// (the test runner calls it before each test).
#include "Pmx/lineitem.h"
#include "Pmx/metafilecache.h"
#include "Pmx/pdfworkers.h"
#include "Pmx/scaledtext.h"
#include "Pmx/shapeitems.h"
#include "foundation/debuglog.h"
#include "foundation/language.h"
#include "foundation/programstate.h"
#include "foundation/widgets/dateedit.h"

#include <gtest/gtest.h>

TEST(ProgramState, ResetBringsEverySwitchBackToItsStartUpValue) {
    GlobalActiveLanguage = jxLtXX;
    SetJxDateClock([] { return 45000.0; });
    qint64 now = 1000000;
    TjxDebugTimeCountItem::TickCount = [&now] { return now; };
    EXPECT_TRUE(DebugBeep());
    EXPECT_FALSE(DebugBeep()); // within 5 seconds
    GlobalDebugLog().SetRecording(true);
    GlobalDebugLog().SetHeader(QStringLiteral("Kopf"));
    GlobalDebugLog().AddInfo(QStringLiteral("Zeile"));
    TPmxScaledTextCustom::SetAppliedDPI(120);
    TPmxScaledTextCustom::SetGlobalLetterRatioCorrection(2);
    TPmxDILine::SetMinLineWidth(0.5);
    TPmxDIRectangle::SetMinBorderWidth(0.5);
    TjxManagedMetaFile::SetMaxLiveCount(3);
    SetPdfWorkerLimits({.MemoryMb = 150, .CpuSeconds = 1, .WallMilliseconds = 1000, .Concurrent = 1});

    ResetProgramState();

    EXPECT_EQ(GlobalActiveLanguage, jxLtDe);
    EXPECT_NE(jxDateNow(), 45000.0);
    EXPECT_FALSE(GlobalDebugLog().Recording());
    EXPECT_TRUE(GlobalDebugLog().Header().isEmpty());
    EXPECT_EQ(GlobalDebugLog().LogCount(), 0);
    EXPECT_TRUE(DebugBeep()); // the beep state and the clock start again
    EXPECT_EQ(TPmxScaledTextCustom::AppliedDPI(), 96);
    EXPECT_EQ(TPmxScaledTextCustom::GlobalLetterRatioCorrection(), 1.0);
    EXPECT_EQ(TPmxDILine::GetMinLineWidth(), 0.001);
    EXPECT_EQ(TPmxDIRectangle::GetMinBorderWidth(), 0.001);
    EXPECT_EQ(TjxManagedMetaFile::MaxLiveCount(), 2000);
    EXPECT_EQ(TjxManagedMetaFile::LifetimeCreatedCount(), 0);
    // the program's limits, with the wall clock the tests' main sets for a busy machine
    const TPmxPdfLimits limits = PdfWorkerLimits();
    EXPECT_EQ(limits.MemoryMb, kPmxPdfLimits.MemoryMb);
    EXPECT_EQ(limits.CpuSeconds, kPmxPdfLimits.CpuSeconds);
    EXPECT_EQ(limits.Concurrent, kPmxPdfLimits.Concurrent);
    EXPECT_EQ(limits.WallMilliseconds, 60000);
}
