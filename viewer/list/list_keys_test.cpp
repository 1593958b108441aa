/*
 * Drives the list through its key handler and checks the state, the disk and the screen
 * afterwards. Keys for the boxes are queued before the key that opens the box, because the box
 * reads them while that key is being handled. Pictures and program starts are recorded, not
 * carried out, so the tests can check their order. The last test uses a real terminal in a child
 * process.
 */
#include "viewer/list/list_keys.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "tests/support/start_recorder.h"
#include "tests/support/terminal_child.h"
#include "viewer/list/list_boxes.h"
#include "viewer/list/list_build.h"
#include "viewer/viewer_testing.h"

namespace viewer {

namespace {

using namespace platform;

// Starts each test with six entries: "..", "sub" and four one-byte files. The cursor numbers in
// the tests count from there, so a.gif is entry 2.
class ListKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    // Screen and keyboard are replaced before anything is drawn or read.
    testsupport::useScriptedPlatform();
    for (const char* name : {"a.gif", "b.gif", "c.gif", "d.jpg"}) directory.write(name, "x");
    std::filesystem::create_directory(directory.path() + "/sub");
    directory.write("sub/inner.gif", "y");
    state = testViewerState(directory);
    // Set before the list is built, otherwise the directories would be missing and the files would
    // start at 0.
    state.config.list |= kListDirectories;
    recorder.attach(state);
    buildFileList(state);
  }
  void press(int key) { handleListKey(state, key); }
  // The cast keeps characters above 127 from becoming negative key codes.
  void type(const std::string& keys) {
    for (char c : keys) scriptKey(static_cast<unsigned char>(c));
  }
  // One number per entry in list order, 0 for those not chosen: "001230" means that a.gif, b.gif
  // and c.gif are slides 1, 2 and 3.
  std::string slides() {
    std::string numbers;
    for (int i = 0; i < state.list.used; ++i)
      numbers += std::to_string(state.list.entries[i].slideNumber);
    return numbers;
  }
  testsupport::TemporaryDirectory directory;
  ViewerState state;
  PictureRecorder recorder;
};

TEST_F(ListKeys, ListHoldsDirectoriesThenFiles) {
  EXPECT_EQ(listedNames(state), ".. sub a.gif b.gif c.gif d.jpg");
}

TEST_F(ListKeys, CursorMovesAndStaysWithinTheEntries) {
  struct Step {
    int key;
    int cursor;
  };
  // The last index is 5, so End, Down and Page Down stop there, and Up and Page Up stop at 0. Six
  // entries fill less than one column, so Right and Left find no target and the cursor stays.
  const Step steps[] = {{kKeyDown, 1},  {kKeyDown, 2},     {kKeyUp, 1},       {kKeyEnd, 5},
                        {kKeyDown, 5},  {kKeyHome, 0},     {kKeyUp, 0},       {kKeyPageDown, 5},
                        {kKeyPageUp, 0}, {kKeyRight, 0},   {kKeyLeft, 0}};
  for (const Step& step : steps) {
    press(step.key);
    EXPECT_EQ(state.cursor, step.cursor) << std::hex << step.key;
  }
}

TEST_F(ListKeys, LeftAndRightMoveByColumnWithinThePage) {
  // Makes 46 entries, enough for three columns of 21 lines with the last one partly filled.
  for (int i = 0; i < 40; ++i) directory.write("z" + std::to_string(100 + i) + ".gif", "x");
  buildFileList(state);
  press(kKeyRight);
  EXPECT_EQ(state.cursor, 21);
  press(kKeyRight);
  EXPECT_EQ(state.cursor, 42);
  // The target would be 63, beyond the 46 entries.
  press(kKeyRight);  // no entry a column further: stays
  EXPECT_EQ(state.cursor, 42);
  press(kKeyLeft);
  EXPECT_EQ(state.cursor, 21);
}

TEST_F(ListKeys, SpaceChoosesAndClearsSlideNumbers) {
  press(' ');  // on "..": nothing but the move
  EXPECT_EQ(state.cursor, 1);
  press(' ');  // on "sub"
  EXPECT_EQ(slides(), "000000");
  // The cursor has reached a.gif, and each Space moves it on, so three presses choose three files
  // in a row.
  press(' ');
  press(' ');
  press(' ');
  EXPECT_EQ(slides(), "001230");
  // Goes back to a.gif, which has number 1.
  state.cursor = 2;
  press(' ');  // clear number 1: the others come down
  EXPECT_EQ(slides(), "000120");
  EXPECT_EQ(state.cursor, 3);
  // All files are numbered anew from 1, whatever was chosen before; the two directories keep 0.
  press('*');
  EXPECT_EQ(slides(), "001234");
}

TEST_F(ListKeys, ContinuousShowWithNothingChosenLeavesNoContinuousModeBehind) {
  // No slide is chosen, so the run shows nothing, yet the flag set for it must be gone afterwards.
  press('S');
  EXPECT_TRUE(recorder.shown().empty());
  EXPECT_FALSE(state.config.list & kListContinuous);
}

// Works on a list filled by hand, without files on the disk, since toggling needs only the entries
// and the count.
TEST(SlideNumbers, ClearingThreeOfEightRenumbersTheHigherOnes) {
  ViewerState state;
  state.config.listCapacity = 10;
  ASSERT_TRUE(makeFileList(state.list, 10));
  for (int i = 0; i < 8; ++i) appendFileEntry(state.list, {"f" + std::to_string(i), 0, 0, 5});
  // Chosen from the last entry to the first, so list order and slide order differ: entry 7 gets 1
  // and entry 0 gets 8.
  for (int i = 7; i >= 0; --i) toggleSlide(state, i);  // numbers 8..1 from the first
  toggleSlide(state, 5);                                // the entry with number 3
  std::string numbers;
  for (int i = 0; i < 8; ++i) numbers += std::to_string(state.list.entries[i].slideNumber);
  // Entry 5 had number 3 and now has 0. The numbers 8 to 4 in front of it come down to 7 to 3,
  // while 2 and 1 behind it stay.
  EXPECT_EQ(numbers, "76543021");
  EXPECT_EQ(state.slidesChosen, 7);
  // Choosing it again gives the next number after the seven left, not its old number 3.
  toggleSlide(state, 5);
  EXPECT_EQ(state.list.entries[5].slideNumber, 8);
}

TEST_F(ListKeys, DeleteRemovesTheFileFromTheDisk) {
  state.cursor = 3;  // b.gif
  press(kKeyDelete);
  EXPECT_FALSE(directory.exists("b.gif"));
  EXPECT_EQ(listedNames(state), ".. sub a.gif c.gif d.jpg");
  // Entry 1 is "sub". The key must leave both the entry and the directory alone.
  state.cursor = 1;  // a directory is not deleted
  press(kKeyDelete);
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() + "/sub"));
}

TEST_F(ListKeys, EnterOnDirectoriesChangesThePath) {
  // Entry 1 is "sub"; its name is added to the path with a closing separator.
  state.cursor = 1;
  press(kKeyEnter);
  EXPECT_EQ(state.currentPath, directory.path() + "/sub/");
  EXPECT_EQ(listedNames(state), ".. inner.gif");
  // The change of directory has put the cursor back to 0, where ".." stands.
  press(kKeyEnter);  // ".." at the cursor
  EXPECT_EQ(state.currentPath, directory.path() + "/");
}

TEST_F(ListKeys, EnterShowsPicturesAsTheirEndingsAsk) {
  // The endings are used up in order: next after a.gif and b.gif, previous after c.gif, then back
  // to the list from b.gif.
  recorder.queueEnding(PictureEnding::next, 2);
  recorder.queueEnding(PictureEnding::previous);
  recorder.queueEnding(PictureEnding::backToList);
  state.cursor = 2;
  press(kKeyEnter);
  EXPECT_EQ(recorder.joinedNames(), "a.gif b.gif c.gif b.gif");
  // Only the first picture, opened by Enter itself, allows the selection box; those reached from
  // another picture do not.
  EXPECT_TRUE(recorder.shown()[0].options.selectionBoxAllowed);
  EXPECT_FALSE(recorder.shown()[1].options.selectionBoxAllowed);
  // The cursor follows the pictures and stays on b.gif, the last one shown.
  EXPECT_EQ(state.cursor, 3);
  // Once for the whole series, not once for each picture.
  EXPECT_EQ(recorder.modeForgotten, 1);
  EXPECT_NE(screenRowText(0).find("V·U·E·L·I·X"), std::string::npos);  // the list is back
}

TEST_F(ListKeys, NextPastTheLastEntryEndsOnTheLastEntry) {
  // The second "next" comes at d.jpg, where no entry follows, so the series ends there.
  recorder.queueEnding(PictureEnding::next, 2);
  state.cursor = 4;
  press(kKeyEnter);
  EXPECT_EQ(recorder.joinedNames(), "c.gif d.jpg");
  EXPECT_EQ(state.cursor, 5);
  recorder.queueEnding(PictureEnding::previous);
  state.cursor = 2;
  press(kKeyEnter);  // previous at the first file reaches a directory: ends there
  // The recorder still holds the two names of the first series, so only a.gif is new.
  EXPECT_EQ(recorder.joinedNames(), "c.gif d.jpg a.gif");
}

TEST_F(ListKeys, SortBoxSetsTheCriterion) {
  directory.write("big.gif", std::string(5000, 'b'));
  buildFileList(state);
  // A small letter is accepted like the capital one. The key is queued first, since F5 waits for
  // it inside the box.
  scriptKey('t');
  press(kKeyF5);
  EXPECT_EQ(state.config.sortCriterion, 3);
  // big.gif goes behind the one-byte files, although by name it would stand between b.gif and
  // c.gif.
  EXPECT_EQ(listedNames(state), ".. sub a.gif b.gif c.gif d.jpg big.gif");
  scriptKey('x');  // not a criterion: nothing changes
  press(kKeyF5);
  EXPECT_EQ(state.config.sortCriterion, 3);
}

TEST_F(ListKeys, MaskEditorReplacesRemovesAndKeeps) {
  type("*.jpg");
  scriptKey(kKeyEnter);   // mask 1 becomes "*.jpg"
  scriptKey(kKeyDelete);  // mask 2 removed; place 2 again
  type("x");
  // An input needs at least two characters to replace a mask.
  scriptKey(kKeyEnter);   // one character: kept as it was (now empty)
  scriptKey(kKeyEscape);
  press(kKeyF4);
  EXPECT_EQ(state.config.masks[0], "*.jpg");
  EXPECT_EQ(state.config.masks[1], "");
  // Mask 2 is empty now, so only "*.jpg" is searched.
  EXPECT_EQ(listedNames(state), ".. sub d.jpg");
}

TEST_F(ListKeys, LineInputBackspaceAndLimit) {
  type("*.gifxx");
  scriptKey(kKeyBackspace);
  scriptKey(kKeyBackspace);
  scriptKey(kKeyEnter);
  // The first eleven characters stay, and each further key replaces the twelfth, so "abcdefghijk"
  // ends with the last key, "p".
  type("abcdefghijklmnop");  // 16 keys into 12 places: the last one overwritten
  scriptKey(kKeyEnter);
  scriptKey(kKeyEscape);
  press(kKeyF4);
  EXPECT_EQ(state.config.masks[0], "*.gif");
  EXPECT_EQ(state.config.masks[1], "abcdefghijkp");
}

TEST_F(ListKeys, PathBoxReplacesThePath) {
  // Set to another directory on purpose: the result shows that a relative path does not start from
  // here.
  state.currentPath = "/";
  type("sub");  // from the drive's current directory
  scriptKey(kKeyEnter);
  press(kKeyF6);
  EXPECT_EQ(state.currentPath, directory.path() + "/sub/");
  EXPECT_EQ(listedNames(state), ".. inner.gif");
  // Escape leaves the box without a change, so the path of the first half must still be there.
  scriptKey(kKeyEscape);
  press(kKeyF6);
  EXPECT_EQ(state.currentPath, directory.path() + "/sub/");
}

TEST_F(ListKeys, PathBoxShowsThePathAsItStands) {
  state.currentPath = "/Photos/Noël/";
  scriptKey(kKeyEscape);
  // Calls the box directly and not through F6, so that no list is drawn over the text to be
  // checked.
  EXPECT_FALSE(askPath(state));
  const std::string screen = screenText();
  EXPECT_NE(screen.find("est : /Photos/Noël/"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("PHOTOS"), std::string::npos) << screen;
}

TEST_F(ListKeys, DriveBoxGoesToTheDrivesCurrentDirectory) {
  state.currentPath = directory.path() + "/sub/";
  scriptKey('z');  // beyond the last drive
  press(kKeyF2);
  EXPECT_EQ(state.currentPath, directory.path() + "/sub/");
  // The small letter is turned into the drive letter. The new path is the drive's current
  // directory, not the "sub" directory set above.
  scriptKey('c');
  press(kKeyF2);
  EXPECT_EQ(state.currentPath, std::filesystem::current_path().string() + "/");
}

TEST_F(ListKeys, OptionBoxRepeatsWhileItsKeysChangeSomething) {
  int shown = 0;
  // The text is asked for once per round, so this count tells how often the box was shown.
  state.services.optionText = [&shown](const ViewerConfig&, const OptionBoxState&) {
    ++shown;
    return std::string("Options\r\nA -> gris");
  };
  state.services.applyOptionKey = [](ViewerConfig& config, const OptionBoxState&, int key) {
    if (key != 'a') return false;
    config.display ^= kDisplayGrayscale;
    return true;
  };
  const DisplayOptions before = state.config.display;
  // The two "a" keys are accepted and each brings the box back; "q" is refused and ends it. That
  // makes three boxes, and the option toggled twice has its old value again.
  type("aaq");
  press(kKeyF3);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(state.config.display, before);
  // The box has read the three keys and no more were left for the list.
  EXPECT_FALSE(keyPending());
}

TEST_F(ListKeys, HelpBoxShowsItsLinesAndWaits) {
  scriptKey('x');
  showHelpBox();
  // The last and the first lines are looked for, so a box too low for its text would fail here.
  EXPECT_NE(screenText().find("F7 -> appeler le module de configuration des cartes vidéo"),
            std::string::npos);
  EXPECT_NE(screenText().find("Entrée -> valider un fichier"), std::string::npos);
  EXPECT_FALSE(keyPending());
}

TEST_F(ListKeys, F7HandsOverToTheSetupTool) {
  testsupport::StartRecorder starts([](const testsupport::StartedProgram& program) {
    return program.arguments.empty();
  });
  // Without the tool file the key must come back to the list quietly.
  press(kKeyF7);  // no tool anywhere: nothing starts
  EXPECT_TRUE(starts.paths().empty());
  directory.write("vuelix.ovl", "tool");
  press(kKeyF7);
  ASSERT_EQ(starts.calls(), 1);
  EXPECT_EQ(starts.paths()[0], "./vuelix.ovl");
}

TEST_F(ListKeys, EscapeEndsWithTheBannerUnlessNotext) {
  EXPECT_EQ(testsupport::runUntilEnd([&] { press(kKeyEscape); }), 0);
  EXPECT_NE(consoleTranscript().find("VUELIX 386"), std::string::npos);
  EXPECT_EQ(recorder.memoryReleased, 1);
  // The banner of the first end would otherwise still be found in the check below.
  clearConsoleTranscript();
  ViewerState quiet = testViewerState(directory);
  // The second state differs in this option, and its end has to leave the banner out while the
  // exit status stays 0.
  quiet.config.list |= kListNoText;
  EXPECT_EQ(testsupport::runUntilEnd([&] { handleListKey(quiet, kKeyEscape); }), 0);
  EXPECT_EQ(consoleTranscript().find("VUELIX 386"), std::string::npos);
}

TEST_F(ListKeys, CtrlCEndsAsABreak) {
  // A break ends with status 2 and a message, unlike Escape, which ends with 0.
  EXPECT_EQ(testsupport::runUntilEnd([&] { press(kKeyCtrlC); }), 2);
  EXPECT_NE(consoleTranscript().find("Erreur fatale !"), std::string::npos);
}

// Down arrows typed faster than the list reads them, on the real keyboard of a terminal: one
// write of 100 arrows moves the cursor 100 entries, and none of them reads as Escape (which
// would end the viewer before the count is reached).
TEST_F(ListKeys, AHundredArrowsInOneWriteMoveAHundredEntries) {
  for (int i = 0; i < 120; ++i) directory.write("p" + std::to_string(1000 + i) + ".gif", "x");
  buildFileList(state);
  // The cursor starts at 0 and must be able to reach 100 without being stopped at the last entry.
  ASSERT_GT(state.list.used, 101);
  std::string arrows;
  // This is the terminal's sequence for Down. It begins with the Escape byte, so a reader that
  // split it would report Escape.
  for (int i = 0; i < 100; ++i) arrows += "\x1b[B";
  const testsupport::EndedChild ended = testsupport::runTerminalChild(
      [this] {
        testsupport::sayChildReady();
        // Exactly one key is read for each arrow, so a key lost or read twice would change the
        // final cursor.
        for (int i = 0; i < 100; ++i) handleListKey(state, readKey());
        // The cursor travels back to the parent as the exit status, where 100 fits.
        return state.cursor;
      },
      [&arrows](int controller) {
        // The arrows are sent only once the child has said that it is ready.
        if (testsupport::waitForChildReady(controller)) testsupport::typeAtOnce(controller, arrows);
      });
  EXPECT_EQ(ended.signal, 0);
  EXPECT_EQ(ended.exitStatus, 100);
}

}  // namespace

}  // namespace viewer
