/*
 * Runs the orderly stops under runUntilEnd, which hands back the exit status, and then checks what
 * they left behind: files, screen, speaker log and unread keys. The fixture gives each case a
 * temporary directory holding the launcher's files and one file registered as the run's own. A
 * case then changes the run's options or report before it stops the run, since the stops read both
 * from currentRun().
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/textscreen.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"
#include "renderer/runtime/fresh_run_testing.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

constexpr const char* kLauncherFiles[] = {"chemin.tmp", "kld.tmp", "temps.tmp", "gif.tmp"};

class FatalStop : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    resetRun();
    // Has to follow resetRun: creating the file records its name in the run state, and that record
    // is what makes a stop delete it.
    ASSERT_TRUE(testsupport::writeOwnFile("preproc", "bb_newfile x\n"));
    for (const char* name : kLauncherFiles) directory.write(name, "x");
    std::snprintf(currentRun().files.report, kNameBufferSize, "scene.rap");
  }
  void TearDown() override { resetRun(); }

  // Sets the stream and the created flag together, as discardReport uses one to close the file and
  // the other to decide on deleting it.
  void openReport() {
    RunState& run = currentRun();
    run.reportFile = std::fopen(run.files.report, "w");
    run.reportCreated = true;
  }

  testsupport::TemporaryDirectory directory;
};

TEST_F(FatalStop, LevelOneShowsTheKeyBarBeepsWaitsAndCleansUp) {
  showStartScreen(true);
  openReport();
  platform::scriptKey('k', 0);
  // The second key shows that the stop reads exactly one: 'k' is consumed and 'm' is still waiting
  // afterwards.
  platform::scriptKey('m', 0);
  EXPECT_EQ(testsupport::runUntilEnd([] { fatalStop(1); }), 1);
  EXPECT_EQ(platform::screenRowText(0), "                             APPUYEZ SUR UNE TOUCHE");
  EXPECT_EQ(platform::cellAt(0, 0).attribute, 0xCE);
  // Two tones and then the 0 that silence() leaves in the log.
  EXPECT_EQ(platform::speakerLog(), "150 50 0");
  EXPECT_EQ(platform::readKey(), 'm');  // one key was read by the stop
  EXPECT_FALSE(directory.exists("scene.rap"));
  EXPECT_EQ(currentRun().reportFile, nullptr);
  EXPECT_FALSE(directory.exists("preproc"));
  // launcherMode is not set here, so the launcher's files must survive the stop.
  for (const char* name : kLauncherFiles) EXPECT_TRUE(directory.exists(name)) << name;
}

TEST_F(FatalStop, LevelTwoLeavesTheScreenAndReadsNoKey) {
  showStartScreen(true);
  platform::scriptKey('k', 0);
  EXPECT_EQ(testsupport::runUntilEnd([] { fatalStop(2); }), 1);
  // Level 2 skips the key bar, so the title drawn before is still on row 0, and the scripted key
  // stays unread.
  EXPECT_EQ(platform::screenRowText(0), "                            PHASE D'ANALYSE DU SCRIPT");
  EXPECT_EQ(platform::readKey(), 'k');
  EXPECT_FALSE(directory.exists("preproc"));
}

TEST_F(FatalStop, LauncherModeRemovesTheLauncherFiles) {
  currentRun().options.launcherMode = 1;
  EXPECT_EQ(testsupport::runUntilEnd([] { fatalStop(1); }), 1);
  for (const char* name : kLauncherFiles) EXPECT_FALSE(directory.exists(name)) << name;
}

TEST_F(FatalStop, ReportIsKeptWhenItIsNotWritten) {
  openReport();
  // discardReport returns at once when this is 0, before it looks at the stream or the created
  // flag.
  currentRun().options.writeReport = 0;
  EXPECT_EQ(testsupport::runUntilEnd([] { fatalStop(1); }), 1);
  EXPECT_TRUE(directory.exists("scene.rap"));
}

TEST_F(FatalStop, ReportOfAnEarlierRunSurvivesAStopBeforeThisRunCreatedOne) {
  // The file has the report's name, but reportCreated is still false, so the stop has no claim on
  // it.
  directory.write("scene.rap", "earlier report");
  EXPECT_EQ(testsupport::runUntilEnd([] { fatalStop(1); }), 1);
  EXPECT_EQ(directory.read("scene.rap"), "earlier report");
}

TEST_F(FatalStop, InternalErrorPrintsItsMessageAndStops) {
  showStartScreen(true);
  EXPECT_EQ(testsupport::runUntilEnd([] { internalError(); }), 1);
  EXPECT_NE(platform::consoleTranscript().find("\nS T O P !\nErreur interne fatale.\nRévisez le script..."),
            std::string::npos);
}

TEST_F(FatalStop, KeyAbortBeepsReadsTheKeyAndEndsInterrupted) {
  currentRun().options.launcherMode = 1;
  platform::scriptKey(' ', 0);
  EXPECT_EQ(testsupport::runUntilEnd([] { abortOnKey(); }), 2);
  // The abort has its own pair of tones, unlike the 150 and 50 of fatalStop.
  EXPECT_EQ(platform::speakerLog(), "350 200 0");
  EXPECT_FALSE(platform::keyPending());
  EXPECT_FALSE(directory.exists("preproc"));
  for (const char* name : kLauncherFiles) EXPECT_FALSE(directory.exists(name)) << name;
}

// Another render in the same folder may be using files of the same kind: a stop removes the
// files this run made and nothing else, whatever their names.
TEST_F(FatalStop, StopsRemoveOnlyTheFilesThisRunMade) {
  directory.write("preproc.other", "another run's text");
  directory.write("other.rap", "another run's report");
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "key" : "fatal stop");
    // The second round can use the same name because the first stop removed the file; exclusive
    // creation would fail otherwise.
    ASSERT_TRUE(testsupport::writeOwnFile("preproc.mine1", "x"));
    if (byKey) platform::scriptKey(' ', 0);
    const int status = testsupport::runUntilEnd([byKey] {
      if (byKey) abortOnKey();
      // Reached in the fatal stop round alone, as abortOnKey does not return.
      fatalStop(2);
    });
    EXPECT_EQ(status, byKey ? 2 : 1);
    EXPECT_FALSE(directory.exists("preproc.mine1"));
    EXPECT_EQ(directory.read("preproc.other"), "another run's text");
    EXPECT_EQ(directory.read("other.rap"), "another run's report");
  }
}

TEST_F(FatalStop, RemovingLauncherFilesToleratesMissingOnes) {
  // With two of the four files gone beforehand, the loop must still get to the ones that remain.
  std::remove("kld.tmp");
  std::remove("gif.tmp");
  removeLauncherFiles();
  for (const char* name : kLauncherFiles) EXPECT_FALSE(directory.exists(name)) << name;
}

}  // namespace

}  // namespace renderer
