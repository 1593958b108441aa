// Runs the real setup tool in a fresh directory, as a user would start it from there, with a
// stand-in viewer that records that it was started. Keys are typed through a pseudo-terminal
// (util-linux `script`) where one is wanted; without a terminal no key comes and every key
// read is Escape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/testing.h"
#include "videocard/config_file.h"

using namespace videocard;

namespace {

using testsupport::contains;
using testsupport::RunResult;
using testsupport::runShellCommand;

class SetupEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tool is started as ./vuelix.ovl so that its own directory is this one too.
    std::filesystem::create_symlink(KALEID_SETUP_PATH, "vuelix.ovl");
  }
  void addViewer() {
    // It also notes the terminal's mode as it finds it (nothing without a terminal).
    directory.write("vuelix.exe", "#!/bin/sh\necho \"viewer $#\" > viewer.txt\n/bin/stty -a > stty.txt 2>/dev/null\nexit 0\n");
    std::filesystem::permissions("vuelix.exe", std::filesystem::perms::owner_all);
  }
  // The tool on an ET-4000 card with 1 MB, no other viewer on the path.
  std::string toolCommand(const std::string& arguments) const {
    return "env PATH=/nonexistent KALEID_VIDEO_CARD=et4000:1024 ./vuelix.ovl " + arguments;
  }
  RunResult runWithoutTerminal(const std::string& arguments) {
    return runShellCommand(toolCommand(arguments) + " </dev/null 2>&1");
  }
  // Typed keys arrive through a pseudo-terminal; the run is cut after 20 seconds if the tool
  // waits for more keys than were typed.
  RunResult runTyping(const std::string& keys, const std::string& arguments) {
    return runShellCommand("printf '" + keys + "' | timeout 20 script -qec '" + toolCommand(arguments) +
                      "' /dev/null 2>&1");
  }
  static bool haveScript() { return std::system("command -v script >/dev/null 2>&1") == 0; }

  testsupport::TemporaryDirectory directory;
};

TEST_F(SetupEndToEnd, WithADashAndAConfigurationTheViewerStartsAtOnceAndNothingIsWritten) {
  addViewer();
  ViewerConfig config = setupDefaultConfig(3, 80, 25, false);
  config.modeCount = 1;
  config.modes[0] = StoredMode{0, ModeEntry{kCardVga, 320, 200, kColour256, 0x13, 0, 320}};
  ASSERT_TRUE(writeViewerConfig("vuelix.cfg", config));
  const std::string before = directory.read("vuelix.cfg");
  const RunResult run = runWithoutTerminal("-");
  EXPECT_EQ(0, run.status) << run.output;
  EXPECT_EQ("viewer 0\n", directory.read("viewer.txt"));
  EXPECT_EQ(before, directory.read("vuelix.cfg"));
}

TEST_F(SetupEndToEnd, WithoutKeysNothingIsSavedAndTheViewerIsNotStartedToComeBack) {
  addViewer();
  const RunResult run = runWithoutTerminal("");
  EXPECT_EQ(0, run.status) << run.output;
  EXPECT_FALSE(directory.exists("viewer.txt")) << run.output;
  EXPECT_FALSE(directory.exists("vuelix.cfg"));
  EXPECT_TRUE(contains(run.output, "vuelix.exe n'est pas relancé.")) << run.output;
}

TEST_F(SetupEndToEnd, WithAConfigurationTheViewerStartsWithoutKeys) {
  addViewer();
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/vuelix.cfg", setupDefaultConfig(3, 80, 25, false)));
  const RunResult run = runWithoutTerminal("");
  EXPECT_EQ(0, run.status) << run.output;
  EXPECT_TRUE(directory.exists("viewer.txt")) << run.output;
}

TEST_F(SetupEndToEnd, AMissingViewerIsToldAndTheToolEndsWithStatusZero) {
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/vuelix.cfg", setupDefaultConfig(3, 80, 25, false)));
  const RunResult run = runWithoutTerminal("-");
  EXPECT_EQ(0, run.status) << run.output;
  EXPECT_TRUE(contains(run.output, "Impossible de lancer vuelix.exe.")) << run.output;
}

TEST_F(SetupEndToEnd, TypedKeysEditAndSaveTheConfiguration) {
  if (!haveScript()) GTEST_SKIP() << "util-linux script is not installed";
  addViewer();
  // Modes of the card, add its first mode again (already there), the selected modes, lock the
  // first one's height, back to the cards, end, answer yes.
  const RunResult run = runTyping("\\r\\033[2~\\rv\\033\\033\\033o", "");
  EXPECT_EQ(0, run.status) << run.output;
  ASSERT_TRUE(directory.exists("vuelix.cfg")) << run.output;
  ViewerConfig config = viewerDefaultConfig();
  ASSERT_EQ(ConfigReadStatus::Loaded, readViewerConfig("vuelix.cfg", config));
  ASSERT_GT(config.modeCount, 0);
  EXPECT_EQ(config.modes[0].entry.height, config.lockedHeight);
  EXPECT_EQ(0x027A, config.display);
  EXPECT_TRUE(directory.exists("viewer.txt")) << run.output;
  // The viewer finds the terminal in line mode with echo, not in the tool's raw mode.
  const std::string mode = directory.read("stty.txt");
  EXPECT_TRUE(contains(mode, " icanon")) << mode;
  EXPECT_FALSE(contains(mode, "-icanon")) << mode;
  EXPECT_FALSE(contains(mode, "-echo ")) << mode;
}

}  // namespace
