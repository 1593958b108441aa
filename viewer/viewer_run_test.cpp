/*
 * Tests the viewer from its start to the end of the process, on a scripted platform and in a
 * temporary directory that is also the current one. A typical test stores a configuration, scripts
 * keys or picture endings, and calls run for the exit code. What happened is then read from the
 * picture recorder, the recorder of setup-tool starts, and the console transcript or screen.
 */
#include "viewer/viewer_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "tests/support/start_recorder.h"
#include "viewer/viewer_testing.h"

namespace viewer {

namespace {

class ViewerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    // The contents are no real pictures: the recorder takes the place of the display, so only the
    // names matter.
    for (const char* name : {"a.gif", "b.gif", "c.gif"}) directory.write(name, "x");
    recorder.attach(state);
  }
  // Sorting by name in ascending order fixes the list as a.gif, b.gif, c.gif, which the key and
  // wrap tests count on. The list options are assigned, not added, so notext, nolist and usefiles
  // are off unless a test sets them.
  ViewerConfig storedConfig() {
    ViewerConfig config = viewerDefaultConfig();
    config.masks[0] = "*.gif";
    config.sortCriterion = 1;
    config.display |= kDisplayAscending;
    config.list = kListErrorBox;
    return config;
  }
  // runViewer never returns, so runUntilEnd has to stop at the end of the process and hand back
  // its code.
  int run(const std::vector<std::string>& arguments, const std::string& program = "vuelix.exe") {
    return testsupport::runUntilEnd([&] { runViewer(state, program, arguments); });
  }
  testsupport::TemporaryDirectory directory;
  testsupport::StartRecorder starts{testsupport::StartOutcome::CannotStart};  // the viewer goes on
  ViewerState state;
  PictureRecorder recorder;
};

// No configuration file is written here, so the start succeeds with configured left false.
TEST_F(ViewerRun, StartTakesThePathsAndTheConfiguration) {
  ASSERT_TRUE(startViewer(state, "/opt/kaleid/vuelix.exe"));
  const std::string here = std::filesystem::current_path().string() + "/";
  EXPECT_EQ(state.currentPath, here);
  EXPECT_EQ(state.startDirectory, here);
  EXPECT_EQ(state.programDirectory, "/opt/kaleid/");
  EXPECT_EQ(state.drives, "C");
  EXPECT_FALSE(state.configured);
  EXPECT_EQ(state.config.display, 0x007E);
}

// The file lies in bin, not in the current directory, so it can only be found through the
// program's path. The stored start directory has no final separator; currentPath must get one.
TEST_F(ViewerRun, ConfigurationFromTheProgramDirectoryAndItsStartDirectory) {
  std::filesystem::create_directories(directory.path() + "/bin");
  std::filesystem::create_directories(directory.path() + "/pics");
  ViewerConfig config = storedConfig();
  config.startDirectory = directory.path() + "/pics";
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/bin/vuelix.cfg", config));
  ASSERT_TRUE(startViewer(state, directory.path() + "/bin/vuelix.exe"));
  EXPECT_TRUE(state.configured);
  EXPECT_EQ(state.currentPath, directory.path() + "/pics/");
  EXPECT_EQ(state.config.masks[0], "*.gif");
}

TEST_F(ViewerRun, ConfigurationWithAWrongFirstByteCountsAsMissing) {
  // The length is given because the text begins with a zero byte; without it the string would end
  // there and the file would be empty.
  directory.write("vuelix.cfg", std::string("\x00\x01\x02", 3));
  ASSERT_TRUE(startViewer(state, "vuelix.exe"));
  EXPECT_FALSE(state.configured);
}

TEST_F(ViewerRun, WithoutConfigurationTheSetupToolIsStartedFirst) {
  directory.write("vuelix.ovl", "tool");
  EXPECT_EQ(run({}), 0);  // the tool does not start; Esc ends the list
  ASSERT_EQ(starts.calls(), 1);
  // The current directory is the first candidate, hence the "./" in front of the name.
  EXPECT_EQ(starts.paths()[0], "./vuelix.ovl");
  EXPECT_NE(platform::consoleTranscript().find("VUELIX 386"), std::string::npos);
}

TEST_F(ViewerRun, ToolFoundInTheProgramDirectory) {
  std::filesystem::create_directories(directory.path() + "/bin");
  directory.write("bin/vuelix.ovl", "tool");
  EXPECT_EQ(run({}, directory.path() + "/bin/vuelix.exe"), 0);
  // The current directory holds no tool, and a candidate that does not exist is not tried: one
  // start is counted, not two.
  ASSERT_EQ(starts.calls(), 1);
  EXPECT_EQ(starts.paths()[0], directory.path() + "/bin/vuelix.ovl");
}

TEST_F(ViewerRun, ListLoopShowsTheListAndEndsOnEscape) {
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/vuelix.cfg", storedConfig()));
  // The cursor begins on a.gif, so Down then Enter shows b.gif. With no ending queued the recorder
  // answers that the picture was drawn, and the list is there again to take Esc.
  platform::scriptKey(platform::kKeyDown);
  platform::scriptKey(platform::kKeyEnter);
  platform::scriptKey(platform::kKeyEscape);
  EXPECT_EQ(run({}), 0);
  EXPECT_TRUE(starts.paths().empty());
  EXPECT_EQ(recorder.joinedNames(), "b.gif");
  EXPECT_NE(platform::consoleTranscript().find("VUELIX 386"), std::string::npos);
}

// The banner is printed on the text screen, every line of it, so that a terminal keeps it
// once the program has ended.
TEST_F(ViewerRun, TheExitBannerStandsWholeOnTheTextScreen) {
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/vuelix.cfg", storedConfig()));
  platform::scriptKey(platform::kKeyEscape);
  EXPECT_EQ(run({}), 0);
  // rfind with position 0 can match only at the start of the row, so each of these checks a
  // prefix.
  EXPECT_EQ(platform::screenRowText(0).rfind("VUELIX 386 v4.1", 0), 0u) << platform::screenText();
  EXPECT_EQ(platform::screenRowText(1).rfind("Décodage JPEG", 0), 0u);
  EXPECT_EQ(platform::screenRowText(3).rfind("╔═", 0), 0u);
  EXPECT_EQ(platform::screenRowText(4).rfind("║ Programme libre", 0), 0u);
  EXPECT_EQ(platform::screenRowText(6).rfind("╚═", 0), 0u);
  // The banner has seven lines of text and an empty one, eight line ends in all, which take the
  // cursor from row 0 to row 8.
  EXPECT_EQ(platform::cursorRow(), 8);
  EXPECT_EQ(platform::cursorColumn(), 0);
}

TEST_F(ViewerRun, ArgumentsAreHandledAndTheProgramEndsWithoutBanner) {
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/vuelix.cfg", storedConfig()));
  EXPECT_EQ(run({"+controls", "c.gif", "a.gif"}), 0);
  // Pictures named as arguments keep the order given; the sort by name of the stored configuration
  // does not apply to them.
  EXPECT_EQ(recorder.joinedNames(), "c.gif a.gif");
  EXPECT_EQ(platform::consoleTranscript().find("VUELIX 386"), std::string::npos);
  EXPECT_EQ(recorder.memoryReleased, 1);
}

TEST_F(ViewerRun, APictureNamedButMissingIsToldOnceTheTextScreenIsBack) {
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/vuelix.cfg", storedConfig()));
  EXPECT_EQ(run({"absent.gif", "a.gif", "autre.gif"}), 0);
  // The show service is called for missing names too, so the recorder holds all three. Only the
  // message tells them apart, with both missing names on one line.
  EXPECT_EQ(recorder.joinedNames(), "absent.gif a.gif autre.gif");
  const std::string transcript = platform::consoleTranscript();
  EXPECT_NE(transcript.find("Fichier introuvable : absent.gif autre.gif\n"), std::string::npos)
      << transcript;
}

TEST_F(ViewerRun, ExitKeywordEndsAtOnceWithTheBanner) {
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/vuelix.cfg", storedConfig()));
  // The keyword stands before the name, so the run ends before a.gif is reached. The banner
  // appears because this end goes through endViewer, not endAfterArguments.
  EXPECT_EQ(run({"+exit", "a.gif"}), 0);
  EXPECT_TRUE(recorder.shown().empty());
  EXPECT_NE(platform::consoleTranscript().find("VUELIX 386"), std::string::npos);
}

TEST_F(ViewerRun, WithoutListThePicturesFollowEachOtherAndWrap) {
  ViewerConfig config = storedConfig();
  config.list |= kListNoList;
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/vuelix.cfg", config));
  // Three endings are queued for four pictures: a goes back to c, c goes on to a, a goes on to b.
  // For b the queue is empty, and the recorder's default outcome ends the run.
  recorder.queueEnding(PictureEnding::previous);  // from a to the last one
  recorder.queueEnding(PictureEnding::next, 2);   // c, then round to a
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(recorder.joinedNames(), "a.gif c.gif a.gif b.gif");
  // nolist keeps the banner away, although the text mode is still restored.
  EXPECT_EQ(platform::consoleTranscript().find("VUELIX 386"), std::string::npos);
}

TEST_F(ViewerRun, UsefilesLeavesTheListEmpty) {
  ViewerConfig config = storedConfig();
  config.list |= kListUseFiles;
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/vuelix.cfg", config));
  // The three files match the stored mask, so without usefiles Enter would show a.gif.
  platform::scriptKey(platform::kKeyEnter);
  EXPECT_EQ(run({}), 0);
  EXPECT_TRUE(recorder.shown().empty());  // Enter on an empty list does nothing
}

TEST_F(ViewerRun, TheFiftyLineListEndsOnTheTwentyFiveLineTextMode) {
  for (const bool keepScreen : {true, false}) {
    // The second turn needs a fresh platform, since the first leaves it in fifty-line mode. The
    // state object is the same in both turns; startViewer loads the rewritten configuration into
    // it.
    testsupport::useScriptedPlatform();
    ViewerConfig config = storedConfig();
    config.display |= kDisplayFiftyLines;
    if (keepScreen) config.list |= kListNoText;
    ASSERT_TRUE(writeViewerConfig(directory.path() + "/vuelix.cfg", config));
    platform::scriptKey(platform::kKeyEscape);
    EXPECT_EQ(run({}), 0);
    // With notext endViewer skips the return to text mode, so all fifty rows and the list stay;
    // without it, text mode 3 brings back 25 rows.
    if (keepScreen) {  // the list is left as it was drawn
      EXPECT_EQ(platform::textRows(), 50);
      EXPECT_EQ(platform::cellAt(0, 48).character, 0xC0);
      EXPECT_NE(platform::screenRowText(2).find("a.gif"), std::string::npos);
    } else {
      EXPECT_EQ(platform::textRows(), 25);
    }
  }
}

}  // namespace

}  // namespace viewer
