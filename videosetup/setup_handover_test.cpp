/*
 * Checks the order in which places are searched for the viewer and what is reported when it cannot
 * be started. The tests of startViewer fill a temporary directory, set PATH themselves and ask the
 * recorder which path was started, so no real viewer is needed. The last test clears the start
 * hook to reach a start that really fails.
 */
#include "videosetup/setup_handover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/textscreen.h"
#include "tests/support/start_recorder.h"
#include "tests/support/testing.h"

namespace videosetup {

namespace {

class ViewerHandOver : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    // A missing PATH comes back as null, from which no std::string may be built, so it is kept as
    // an empty one.
    const char* path = platform::environmentValue("PATH");
    savedPath = path ? path : "";
  }
  // PATH belongs to the whole process: without this, the value of one test would still be set for
  // the next.
  void TearDown() override {
    platform::putEnvironment(("PATH=" + savedPath).c_str());
  }
  void setPath(const std::string& value) { platform::putEnvironment(("PATH=" + value).c_str()); }
  std::string savedPath;
  testsupport::TemporaryDirectory directory;
  testsupport::StartRecorder starts{testsupport::StartOutcome::Starts};
};

TEST_F(ViewerHandOver, CandidatesAreTheCurrentDirectoryTheToolsOwnThenThePath) {
  // The empty entry between the two colons stands for the current directory, so "/here/" comes up
  // a second time; repeated candidates are kept. A separator is added after "/usr/bin" but not
  // after "/opt/kaleid/", which already ends in one.
  EXPECT_EQ((std::vector<std::string>{"/here/vuelix.exe", "/package/vuelix.exe", "/usr/bin/vuelix.exe",
                                      "/here/vuelix.exe", "/opt/kaleid/vuelix.exe"}),
            viewerCandidates("/here/", "/package/", "/usr/bin::/opt/kaleid/"));
  // An empty program directory and a null PATH each add no candidate.
  EXPECT_EQ(std::vector<std::string>{"/here/vuelix.exe"}, viewerCandidates("/here/", "", nullptr));
}

TEST_F(ViewerHandOver, TheViewerBesideTheToolIsFoundOutsideThePath) {
  std::filesystem::create_directory("package");
  directory.write("package/vuelix.exe", "");
  // With PATH leading nowhere, only the program directory can supply the viewer.
  setPath("/nonexistent");
  ASSERT_TRUE(startViewer(directory.path() + "/", directory.path() + "/package/"));
  EXPECT_EQ(directory.path() + "/package/vuelix.exe", starts.last().path);
}

TEST_F(ViewerHandOver, TheViewerOfTheCurrentDirectoryComesFirst) {
  std::filesystem::create_directory("bin");
  directory.write("bin/vuelix.exe", "");
  directory.write("vuelix.exe", "");
  // The viewer exists in both places, so the order alone decides which one is started.
  setPath(directory.path() + "/bin");
  ASSERT_TRUE(startViewer(directory.path() + "/", ""));
  EXPECT_EQ(directory.path() + "/vuelix.exe", starts.last().path);
  EXPECT_TRUE(starts.last().arguments.empty());
}

TEST_F(ViewerHandOver, TheViewerIsFoundAlongThePath) {
  std::filesystem::create_directory("bin");
  directory.write("bin/vuelix.exe", "");
  setPath("/nonexistent:" + directory.path() + "/bin");
  ASSERT_TRUE(startViewer(directory.path() + "/", ""));
  EXPECT_EQ(directory.path() + "/bin/vuelix.exe", starts.last().path);
  // The candidates that do not exist are passed over without a start being tried, hence a single
  // call.
  EXPECT_EQ(1, starts.calls());
}

TEST_F(ViewerHandOver, AMissingViewerIsToldAndNothingIsStarted) {
  setPath("/nonexistent");
  EXPECT_FALSE(startViewer(directory.path() + "/", ""));
  EXPECT_EQ(0, starts.calls());
  EXPECT_NE(std::string::npos, platform::consoleTranscript().find("Impossible de lancer vuelix.exe"));
}

TEST_F(ViewerHandOver, AViewerThatCannotBeStartedIsToldWithoutEndingTheTool) {
  platform::setStartProgramHook(nullptr);
  directory.write("vuelix.exe", "not a program");  // not executable: the start fails
  setPath("/nonexistent");
  EXPECT_FALSE(startViewer(directory.path() + "/", ""));
  EXPECT_NE(std::string::npos, platform::consoleTranscript().find("Impossible de lancer vuelix.exe"));
}

}  // namespace

}  // namespace videosetup
