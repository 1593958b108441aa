/*
 * Checks the selection box in two ways: the lines it composes, without any screen, and its key
 * loop, driven by scripted keys. Both start from the same three modes and a state on the first
 * slot. The key tests queue their keys first, ending in Enter or Esc, because runSelectionBox
 * returns only on a key that ends it. A recorder stands in for the box's owner and counts the
 * calls for a full or a panning recomputation.
 */
#include "viewer/display/selection_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "tests/support/testing.h"

namespace viewer {

namespace {

ViewerConfig threeModes() {
  // Three different heights, so that a lock on one of them marks a single mode. Clearing the list
  // options leaves the reduction off.
  ViewerConfig config = viewerDefaultConfig();
  config.display = kDisplayPanning;
  config.list = 0;
  config.modeCount = 3;
  const ModeEntry modes[] = {{kCardVesa, 640, 480, kColour256, 0x101, 0, 640},
                             {kCardTsengEt4000, 800, 600, kColour256, 0x30, 0, 800},
                             {kCardVesa, 1024, 768, kColour16, 0x104, 0, 128}};
  for (int i = 0; i < 3; ++i) config.modes[i].entry = modes[i];
  return config;
}

SelectionPicture gifPicture() { return {"crypta.gif", 1600, 1200, false, false, "", "Une crypte"}; }

SelectionState firstSlot(const ViewerConfig& config) {
  // Slot 0, reduction 2 and panning possible; the reduction is there for the R key to raise.
  return {usableModes(config, false), 0, 2, true};
}

// Turns the code page 437 text back, so that the expected lines can be written with their accents.
std::string utf8(const BoxLine& line) { return platform::cp437ToUtf8(line.text); }

TEST(SelectionBoxLines, ShowThePictureTheOptionsAndTheModes) {
  const ViewerConfig config = threeModes();
  int firstModeLine = 0;
  const std::vector<BoxLine> lines =
      selectionBoxLines(config, gifPicture(), firstSlot(config), firstModeLine);
  // Picture, description, two options and the modes title come first; the three modes then make
  // eight lines.
  ASSERT_EQ(firstModeLine, 5);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(utf8(lines[0]), "Image : CRYPTA.GIF, 1600 x 1200 pts en couleurs");
  EXPECT_EQ(utf8(lines[1]), "Une crypte");
  EXPECT_EQ(lines[1].attribute, kDescriptionAttribute);
  EXPECT_EQ(utf8(lines[2]), "P -> Panoramique activé   ");
  EXPECT_EQ(utf8(lines[3]), "R -> Rapport d'ajustement désactivé  ");
  EXPECT_EQ(utf8(lines[4]), "Modes vidéo disponibles : (V -> non verrouillés)");
  EXPECT_EQ(utf8(lines[5]), "                VESA     640     480    8-bits ");
  EXPECT_EQ(lines[5].attribute, kCurrentModeAttribute);
  // The card name has 18 characters in a field of 15, so the numbers stand three columns further
  // right than in the VESA lines.
  EXPECT_EQ(utf8(lines[6]), "     Tseng Labs ET-4000     800     600    8-bits ");
  EXPECT_EQ(lines[6].attribute, kBoxAttribute);
  EXPECT_EQ(utf8(lines[7]), "                VESA    1024     768    4-bits ");
}

TEST(SelectionBoxLines, AGreyJpegShowsItsSamplingAndTheLockedModeInYellow) {
  ViewerConfig config = threeModes();
  config.lockedHeight = 600;
  const SelectionPicture jpeg{"gris.jpg", 640, 480, true, true, " (h2v2)", ""};
  int firstModeLine = 0;
  const std::vector<BoxLine> lines =
      selectionBoxLines(config, jpeg, firstSlot(config), firstModeLine);
  EXPECT_EQ(utf8(lines[0]), "Image : GRIS.JPG, 640 x 480 pts en niveaux de gris (h2v2)");
  // Counted back from the first mode, since a JPEG has an option line of its own and the title is
  // no longer at index 4.
  EXPECT_EQ(utf8(lines[firstModeLine - 1]), "Modes vidéo disponibles : (V -> verrouillés)    ");
  EXPECT_EQ(utf8(lines[firstModeLine - 2]), "A -> Affichage JPEG tel quel          ");
  // Slot 0 is current, but with a lock on 600 only the 800 x 600 mode is marked.
  EXPECT_EQ(lines[firstModeLine].attribute, kBoxAttribute);
  EXPECT_EQ(lines[firstModeLine + 1].attribute, kLockedModeAttribute);
}

struct Recorder {
  int everything = 0;
  int panningOnly = 0;
};

// Leaves the state as it is, so slot and reduction seen after a run are the box's own work.
void record(void* context, SelectionState& state, bool everything) {
  auto& recorder = *static_cast<Recorder*>(context);
  (everything ? recorder.everything : recorder.panningOnly)++;
}

class SelectionBoxKeys : public testing::Test {
 protected:
  void SetUp() override { testsupport::useScriptedPlatform(); }
  // Keeps keys scripted for one test out of the next.
  void TearDown() override { platform::resetKeyboard(); }
};

TEST_F(SelectionBoxKeys, ArrowsWrapVLocksAndEnterDraws) {
  ViewerConfig config = threeModes();
  SelectionState state = firstSlot(config);
  Recorder recorder;
  // Up, v, down, down, Enter: the slot goes 0, 2, 2, 0, 1.
  for (int key : std::initializer_list<int>{0x4800, 'v', 0x5000, 0x5000, 13}) platform::scriptKey(key);
  EXPECT_EQ(runSelectionBox(config, gifPicture(), state, {&recorder, record}),
            SelectionAnswer::draw);
  EXPECT_EQ(state.slot, 1);            // up wraps to the last slot, down twice comes to 1
  EXPECT_EQ(config.lockedHeight, 768);  // locked on the mode current at the time
  // One call for each of the three arrows; v makes none.
  EXPECT_EQ(recorder.panningOnly, 3);
  EXPECT_NE(platform::screenText().find("Image : CRYPTA.GIF"), std::string::npos);
}

TEST_F(SelectionBoxKeys, TheBoxIsOneOfTheListsGreenBoxes) {
  ViewerConfig config = threeModes();
  SelectionState state = firstSlot(config);
  Recorder recorder;
  platform::scriptKey(13);
  runSelectionBox(config, gifPicture(), state, {&recorder, record});
  // 60 x 21 centred: frame from column 10, row 2; double lines in light green on green.
  EXPECT_EQ(platform::cellAt(10, 2).character, 0xC9);
  EXPECT_EQ(platform::cellAt(10, 2).attribute, 0x2A);
  // The far corner is at 10 + 60 - 1 = 69 and 2 + 21 - 1 = 22.
  EXPECT_EQ(platform::cellAt(69, 22).character, 0xBC);
  EXPECT_EQ(platform::cellAt(11, 3).character, 'I');  // "Image : ..." in white on green
  EXPECT_EQ(platform::cellAt(11, 3).attribute, 0x2F);
  EXPECT_EQ(platform::cellAt(70, 3).attribute, 0x08);  // the shadow on the right
}

TEST_F(SelectionBoxKeys, VUnlocksAndEscAbandons) {
  ViewerConfig config = threeModes();
  config.lockedHeight = 600;
  SelectionState state = firstSlot(config);
  Recorder recorder;
  // The current mode is 480 high and the lock is on 600: V still unlocks instead of moving the
  // lock to 480.
  for (int key : std::initializer_list<int>{'V', 27}) platform::scriptKey(key);
  EXPECT_EQ(runSelectionBox(config, gifPicture(), state, {&recorder, record}),
            SelectionAnswer::abandon);
  // The change of the lock outlives the abandoned box.
  EXPECT_EQ(config.lockedHeight, -1);
}

TEST_F(SelectionBoxKeys, OptionKeysChangeTheConfigurationAndAskForTheRecomputation) {
  ViewerConfig config = threeModes();
  config.list = kListReduction;
  SelectionState state = firstSlot(config);
  Recorder recorder;
  // A is ignored for a GIF; R raises the current reduction 2 to 3; p turns panning always.
  for (int key : std::initializer_list<int>{'a', 'R', 'p', 13}) platform::scriptKey(key);
  runSelectionBox(config, gifPicture(), state, {&recorder, record});
  EXPECT_EQ(state.reduction, 3);
  EXPECT_TRUE(config.display & kDisplayPanAlways);
  EXPECT_EQ(recorder.everything, 0);
  // R and p call the owner once each; the refused a does not call it at all.
  EXPECT_EQ(recorder.panningOnly, 2);
  // With the option switched off again, r takes the other way and works the reduction out: 1600 /
  // 640 and 1200 / 480 are both 2.5, which gives 3.
  config.list = 0;
  platform::scriptKey('r');
  platform::scriptKey(13);
  runSelectionBox(config, gifPicture(), state, {&recorder, record});
  EXPECT_TRUE(config.list & kListReduction);
  EXPECT_EQ(state.reduction, 3);  // enabled: 1600 x 1200 on the current 640 x 480 mode
  const SelectionPicture jpeg{"x.jpg", 640, 480, false, true, " (h1v1)", ""};
  platform::scriptKey('A');
  platform::scriptKey(13);
  runSelectionBox(config, jpeg, state, {&recorder, record});
  EXPECT_TRUE(config.display & kDisplayGrayscale);
  // A is accepted for a JPEG and is the one key here that asks for everything.
  EXPECT_EQ(recorder.everything, 1);
}

}  // namespace

}  // namespace viewer
