// A test program whose tests are ctest tests of their own (vsk_test
// EACH_TEST): a test defined by a macro, whose name the source does not spell
// out, runs too (and fails); one that skipped and then ends its program with
// a failure fails; and the tests get their environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#define PROBE_TEST(name) TEST(Probe, name)

PROBE_TEST(DefinedByAMacroFails) { FAIL() << "the test defined by a macro ran"; }

TEST(Probe, SkipsThenFailsAtExit) {
    std::atexit([] { std::_Exit(1); });
    GTEST_SKIP() << "skipped";
}

TEST(Probe, SeesItsEnvironment) {
    ASSERT_NE(std::getenv("QT_QPA_PLATFORM"), nullptr);
    EXPECT_EQ(std::string(std::getenv("QT_QPA_PLATFORM")), "offscreen");
    EXPECT_NE(std::getenv("VSK_TEST_DATA"), nullptr);
}
