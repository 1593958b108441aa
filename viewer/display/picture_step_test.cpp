/*
 * Tests the step around a picture with scripted keys, a logged speaker and a recorder in place of
 * the real display. A test queues the outcome that the display is to give, runs the step and looks
 * at the options, the beeps, the text screen and the keys left over. Since a wait takes one key,
 * the keys still pending tell how many waits there were.
 */
#include "viewer/display/picture_step.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "viewer/list/list_build.h"
#include "viewer/viewer_testing.h"

namespace viewer {

namespace {

// The files are written before the list is built, and the recorder is attached before a step can
// run.
class PictureStep : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    // The content does not matter here, as the recorder decodes nothing.
    directory.write("rose.gif", "x");
    directory.write("DESCRIPT.ION", "rose.gif Une rose\n");
    state = testViewerState(directory);
    state.nameText = "nom";
    state.titleText = "titre";
    recorder.attach(state);
    buildFileList(state);
  }
  // screenShown is left at its default; a test that needs a partly drawn picture sets it itself.
  PictureOutcome failure(const std::string& message) {
    PictureOutcome outcome;
    outcome.failed = true;
    outcome.error = message;
    return outcome;
  }
  testsupport::TemporaryDirectory directory;
  ViewerState state;
  PictureRecorder recorder;
};

TEST_F(PictureStep, ShowsWithTheTextsAndTheDescription) {
  showPictureStep(state, {"rose.gif", true, nullptr});
  ASSERT_EQ(recorder.shown().size(), 1u);
  const ShowPictureOptions& options = recorder.shown()[0].options;
  EXPECT_EQ(options.description, "Une rose");
  EXPECT_EQ(options.nameText, "nom");
  EXPECT_EQ(options.titleText, "titre");
  EXPECT_EQ(options.currentPath, directory.path() + "/");
  EXPECT_TRUE(options.selectionBoxAllowed);
  // A picture without warning or error makes no sound.
  EXPECT_TRUE(platform::speakerLog().empty());
}

// A picture of the command line that failed before its mode was set leaves a blank screen:
// its message comes at once, with a single wait; once something of it was drawn, the first
// wait lets the user look at it as from the list.
TEST_F(PictureStep, ACommandLinePictureThatShowedNothingGetsItsBoxAtOnce) {
  state.config.list |= kListErrorBox;
  recorder.queue(failure("Fichier GIF corrompu"));
  // Two keys are given although one wait is expected, so that a second wait would show as a
  // missing key.
  platform::scriptKey('a');
  platform::scriptKey('b');
  showPictureStep(state, {"rose.gif", false, nullptr, true});
  EXPECT_NE(platform::screenText().find("Fichier GIF corrompu"), std::string::npos);
  ASSERT_TRUE(platform::keyPending());  // only the box waited
  EXPECT_EQ(platform::readKey(), 'b');

  PictureOutcome drawnInPart = failure("Fichier GIF corrompu");
  // The same error, now with something on the screen: both keys must be used up.
  drawnInPart.screenShown = true;
  recorder.queue(drawnInPart);
  platform::scriptKey('c');
  platform::scriptKey('d');
  showPictureStep(state, {"rose.gif", false, nullptr, true});
  EXPECT_FALSE(platform::keyPending());  // the picture's wait, then the box's
}

TEST_F(PictureStep, ErrorWithControlsWaitsAndShowsTheBox) {
  state.config.list |= kListErrorBox;
  recorder.queue(failure("Fichier GIF corrompu"));
  platform::scriptKey('a');
  platform::scriptKey('b');
  showPictureStep(state, {"rose.gif", true, nullptr});
  // 45 is the pitch of the error tone, which sets it apart from the end beep at 1500.
  EXPECT_NE(platform::speakerLog().find("45"), std::string::npos);
  EXPECT_FALSE(platform::keyPending());  // both keys waited for
  const std::string screen = platform::screenText();
  EXPECT_NE(screen.find("* * E R R E U R * *"), std::string::npos);
  EXPECT_NE(screen.find("Fichier GIF corrompu"), std::string::npos);
  EXPECT_NE(screen.find("Appuyez sur une touche..."), std::string::npos);
}

TEST_F(PictureStep, ErrorWithoutControlsOnlyBeeps) {
  state.config.list |= kListErrorBox;
  state.controlsOff = true;
  recorder.queue(failure("Fichier GIF corrompu"));
  platform::scriptKey('a');
  showPictureStep(state, {"rose.gif", true, nullptr});
  EXPECT_NE(platform::speakerLog().find("45"), std::string::npos);
  // The key is still there, so nothing waited, and the box is absent although its option is set.
  EXPECT_TRUE(platform::keyPending());
  EXPECT_EQ(platform::screenText().find("E R R E U R"), std::string::npos);
}

TEST_F(PictureStep, OneCharacterMessagesBeepOnlyWithBeepAndControls) {
  struct Case {
    bool beep;
    bool controlsOff;
    bool beeps;
  };
  // A single character beeps in the first case alone: the second lacks the beep option and the
  // third has the controls off. Longer and empty messages must give the same answer in all three.
  for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
    state.config.display = c.beep ? (state.config.display | kDisplayBeep)
                                  : (state.config.display & ~kDisplayBeep);
    state.controlsOff = c.controlsOff;
    EXPECT_EQ(messageBeeps(state, "E"), c.beeps);
    EXPECT_TRUE(messageBeeps(state, "Erreur"));
    EXPECT_FALSE(messageBeeps(state, ""));
  }
}

TEST_F(PictureStep, TerminationSignalEndsAfterThePicture) {
  // Replaces the recorder's service, so that the signal arrives while the picture is being shown.
  state.services.show = [](const std::string&, ViewerConfig&, const ShowPictureOptions&) {
    platform::noteTerminationSignal(15);
    return PictureOutcome{};
  };
  // The step ends the program instead of returning, and the signal number comes back as the exit
  // code.
  EXPECT_EQ(testsupport::runUntilEnd([&] { showPictureStep(state, {"rose.gif", true, nullptr}); }),
            15);
  // The noted signal is shared state and would otherwise end a later test's step.
  platform::clearTerminationSignal();
  EXPECT_NE(platform::consoleTranscript().find("Erreur fatale !"), std::string::npos);
}

}  // namespace

}  // namespace viewer
