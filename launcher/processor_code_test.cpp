/*
 * Checks the code table and the clock arithmetic with times chosen near the rounding limit. The
 * plain tests call the pure functions directly. Those on the ClockForTheFile fixture set the
 * platform's reported clock and loop time first, then ask processorClock which of the two it uses.
 */
#include "launcher/processor_code.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace launcher {

namespace {

using platform::Coprocessor;
using platform::ProcessorClass;

// One row of the table: the two inputs and the code expected for them.
struct CodeCase {
  ProcessorClass processor;
  Coprocessor coprocessor;
  int code;
};

TEST(ProcessorCode, EachClassAndCoprocessorHasItsCode) {
  const CodeCase cases[] = {
      {ProcessorClass::Unknown, Coprocessor::None, 0},   {ProcessorClass::I8086, Coprocessor::None, 1},
      {ProcessorClass::I8086, Coprocessor::I8087, 2},    {ProcessorClass::I80286, Coprocessor::None, 3},
      {ProcessorClass::I80286, Coprocessor::I80287, 4},  {ProcessorClass::I80386, Coprocessor::None, 5},
      {ProcessorClass::I80386, Coprocessor::I80387, 6},  {ProcessorClass::I80386, Coprocessor::I80287, 7},
      {ProcessorClass::I80486, Coprocessor::None, 8},    {ProcessorClass::I80486, Coprocessor::BuiltIn, 9},
  };
  // The expected code is added to a failure message, which tells the failing row apart from the
  // others.
  for (const CodeCase& test : cases)
    EXPECT_EQ(processorCode({test.processor, test.coprocessor}), test.code) << test.code;
}

TEST(ProcessorClock, IterationsTimesCyclesOverTimeRoundedAboveOneHalf) {
  // 35 x 65535 iterations at 10.02 cycles (80486) = 22,983,124.5 cycles.
  EXPECT_EQ(processorMegahertz(ProcessorClass::I80486, 1121675), 20);  // 20.49
  // A loop about 1.1 milliseconds shorter moves the result across one half, from 20 to 21.
  EXPECT_EQ(processorMegahertz(ProcessorClass::I80486, 1120581), 21);  // 20.51
  // 16.247 cycles (80386): 37,266,150 cycles in a second.
  EXPECT_EQ(processorMegahertz(ProcessorClass::I80386, 1000000), 37);
  // 14.028 (8086) and 10.357 (80286).
  EXPECT_EQ(processorMegahertz(ProcessorClass::I8086, 2000000), 16);   // 16.09
  EXPECT_EQ(processorMegahertz(ProcessorClass::I80286, 1000000), 24);  // 23.76
}

TEST(ProcessorClock, ALoopFasterThanTheClockStillGivesANumber) {
  // A time of 0 is raised to 1 microsecond, so both calls compute the same quotient.
  EXPECT_EQ(processorMegahertz(ProcessorClass::I80486, 0), processorMegahertz(ProcessorClass::I80486, 1));
}

// The platform settings outlive a test, so TearDown sets both again after each one; otherwise a
// clock reported in one test could decide the next.
class ClockForTheFile : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::setReportedProcessorMegahertz(-1);
    platform::setDecrementLoopMicroseconds(0);
  }
};

TEST_F(ClockForTheFile, TheHostsReportedClockWinsOverTheLoop) {
  // A loop that would say 20 MHz on an 80486; the host says otherwise.
  platform::setDecrementLoopMicroseconds(1121675);
  platform::setReportedProcessorMegahertz(2445.414);
  EXPECT_EQ(processorClock(ProcessorClass::I80486), 2445);
  // The fraction .6 rounds up. The class changes as well and must not matter, since the loop's
  // cycle counts are not used here.
  platform::setReportedProcessorMegahertz(2445.6);
  EXPECT_EQ(processorClock(ProcessorClass::I80386), 2446);
  platform::setReportedProcessorMegahertz(33.5);  // one half exactly stays below
  EXPECT_EQ(processorClock(ProcessorClass::I80486), 33);
}

TEST_F(ClockForTheFile, WithoutAReportTheLoopDecidesByClass) {
  // Zero counts as no report, because processorClock accepts only values above 0.
  platform::setReportedProcessorMegahertz(0);
  platform::setDecrementLoopMicroseconds(1121675);
  EXPECT_EQ(processorClock(ProcessorClass::I80486), 20);
  // One second for the loop at the 80386's cycle count is 37.27 MHz, hence 37.
  platform::setDecrementLoopMicroseconds(1000000);
  EXPECT_EQ(processorClock(ProcessorClass::I80386), 37);
}

}  // namespace

}  // namespace launcher
