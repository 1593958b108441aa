/*
 * Checks the clock readers on fixed texts, and the processor count against the affinity mask the
 * test runs under. The readers take their text as an argument, so their cases do not depend on the
 * host. The affinity test narrows the real mask and has to widen it again.
 */
#include "platform/machine.h"
#include <gtest/gtest.h>
#include <sched.h>

// The processor clock read from the host's own files.

namespace {

TEST(ReportedClock, CpuinfoGivesTheFirstCpuMhzLine) {
  const char* cpuinfo =
      "processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD EPYC\n"
      "cpu MHz\t\t: 2445.414\ncache size\t: 512 KB\n\nprocessor\t: 1\ncpu MHz\t\t: 1800.000\n";
  // The second processor's 1800 must not win: the search stops at the first line.
  EXPECT_DOUBLE_EQ(platform::megahertzFromCpuinfo(cpuinfo), 2445.414);
}

// Among the refused texts are a longer key that merely begins with "cpu MHz" and a line without a
// colon.
TEST(ReportedClock, CpuinfoWithoutAUsableClockGivesZero) {
  for (const char* text : {"", "processor\t: 0\nBogoMIPS\t: 48.00\n", "cpu MHz\t\t: \n", "cpu MHz\t\t: rapide\n",
                           "cpu MHz\t\t: -5\n", "cpu MHz\t\t: 1e9\n", "cpu MHz dynamic\t: 3000\n", "cpu MHz 3000\n"})
    EXPECT_EQ(platform::megahertzFromCpuinfo(text), 0.0) << text;
}

// Kilohertz are divided by 1000, so 2445414 gives 2445.414; a closing newline is allowed, a unit
// is not.
TEST(ReportedClock, CpufreqCountsInKilohertz) {
  EXPECT_DOUBLE_EQ(platform::megahertzFromCpufreqKilohertz("3500000\n"), 3500.0);
  EXPECT_DOUBLE_EQ(platform::megahertzFromCpufreqKilohertz("2445414"), 2445.414);
  for (const char* text : {"", "\n", "abc", "0", "3500000 kHz"})
    EXPECT_EQ(platform::megahertzFromCpufreqKilohertz(text), 0.0) << text;
}

TEST(ReportedClock, ATestCanFixTheAnswer) {
  platform::setReportedProcessorMegahertz(33.0);
  EXPECT_EQ(platform::reportedProcessorMegahertz(), 33.0);
  // Zero is itself a fixed answer, so only a negative value returns to the host's.
  platform::setReportedProcessorMegahertz(0);
  EXPECT_EQ(platform::reportedProcessorMegahertz(), 0.0);
  platform::setReportedProcessorMegahertz(-1);
  EXPECT_GE(platform::reportedProcessorMegahertz(), 0.0);
}

}  // namespace

TEST(UsableProcessors, FollowTheAffinityMask) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(platform::usableProcessorCount(), CPU_COUNT(&all));
  // Processor 0 may be outside the mask, so the first allowed one is looked up.
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  // The count must be taken afresh on each call to follow the narrowed mask.
  EXPECT_EQ(platform::usableProcessorCount(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}
