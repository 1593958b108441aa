// The settings that stand for the DOS machine's answers, and the host's own measurements.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/machine.h"
#include "platform/process.h"
#include "platform/machine_settings.h"
#include "platform/files.h"

namespace {

// The settings are shared by the whole test process, so this holds only while the tests that
// change them put the defaults back.
TEST(MachineSettings, DefaultsAreAMachineThatRunsThePackage) {
  EXPECT_EQ(platform::dosVersion().major, 6);
  EXPECT_EQ(platform::dosVersion().minor, 22);
  EXPECT_EQ(platform::processorSetting().processor, platform::ProcessorClass::I80486);
  EXPECT_EQ(platform::processorSetting().coprocessor, platform::Coprocessor::BuiltIn);
  EXPECT_TRUE(platform::mousePresent());
}

TEST(MachineSettings, FreeSpaceIsMeasuredUnlessFixed) {
  EXPECT_GT(platform::freeDiskBytes(), 0);
  platform::setFreeDiskBytes(12345);
  EXPECT_EQ(platform::freeDiskBytes(), 12345);
  platform::setFreeDiskBytes(-1);
  // The real free space can change between two calls, so the check is only that the fixed answer
  // is gone.
  EXPECT_NE(platform::freeDiskBytes(), 12345);
}

TEST(MachineSettings, TheTimingLoopTakesTime) {
  EXPECT_GE(platform::timeDecrementLoop(1000), 1);
  // With a fixed time the iteration count no longer matters: the same call with 1000 steps now
  // gives 500. The 0 at the end brings the measurement back for later tests.
  platform::setDecrementLoopMicroseconds(500);
  EXPECT_EQ(platform::timeDecrementLoop(1000), 500);
  platform::setDecrementLoopMicroseconds(0);
}

TEST(MachineSettings, TheEnvironmentChangesThemWhenItReads) {
  platform::putEnvironment("KALEID_DOS_VERSION=4.01");
  platform::putEnvironment("KALEID_PROCESSOR=7");
  platform::putEnvironment("KALEID_MOUSE=0");
  platform::readMachineSettings();
  EXPECT_EQ(platform::dosVersion().major, 4);
  EXPECT_EQ(platform::dosVersion().minor, 1);
  // Code 7 picks the eighth table entry, which pairs an 80386 with the older 80287.
  EXPECT_EQ(platform::processorSetting().processor, platform::ProcessorClass::I80386);
  EXPECT_EQ(platform::processorSetting().coprocessor, platform::Coprocessor::I80287);
  EXPECT_FALSE(platform::mousePresent());
  // Values that do not read leave what was there.
  for (const char* bad : {"KALEID_DOS_VERSION=6", "KALEID_DOS_VERSION=6.2x", "KALEID_DOS_VERSION=.5",
                          "KALEID_PROCESSOR=10", "KALEID_PROCESSOR=-1", "KALEID_PROCESSOR= 9", "KALEID_MOUSE=oui"})
    platform::putEnvironment(bad);
  platform::readMachineSettings();
  EXPECT_EQ(platform::dosVersion().major, 4);
  EXPECT_EQ(platform::processorSetting().processor, platform::ProcessorClass::I80386);
  EXPECT_FALSE(platform::mousePresent());
  // A default-constructed value carries the defaults of its struct, 6.22 here and an 80486 with
  // its built-in coprocessor below.
  platform::setDosVersion({});
  platform::setProcessorSetting({});
  platform::setMousePresent(true);
  // The variables stay set, but with no text after the equals sign; the readers turn that down, so
  // a later readMachineSettings changes nothing.
  for (const char* unset : {"KALEID_DOS_VERSION=", "KALEID_PROCESSOR=", "KALEID_MOUSE="}) platform::putEnvironment(unset);
}

TEST(ProgramPath, IsTheAbsolutePathOfThisProgramsFile) {
  const std::string path = platform::ownProgramPath("whatever");
  EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
  // The expected name is that of the test binary and not the argument given above, so renaming the
  // binary in the build breaks this check.
  EXPECT_EQ(std::filesystem::path(path).filename(), "kaleid_platform_test");
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
