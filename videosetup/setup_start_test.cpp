/*
 * Runs the setup start on simulated cards and checks what it leaves in the state: the card, the
 * selected modes, the noted text screen and whether anything changed. The fixture builds a machine
 * from a chip and a memory size, starts the setup on it and reads the selection back through the
 * mode table. Without a configuration file the tests see detection and the default selection; with
 * one, the file's settings must win over the detected card.
 */
#include "videosetup/setup_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/card/pc_video.h"
#include "platform/files.h"
#include "tests/support/testing.h"
#include "videocard/mode_table.h"

namespace videosetup {
using namespace videocard;

namespace {

class SetupStart : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::useScriptedPlatform(); }
  void startOn(platform::VideoChip chip, int memoryKb) {
    platform::VideoCardSetting setting;
    setting.chip = chip;
    setting.memoryKb = memoryKb;
    machine = platform::createVideoMachine(setting);
    platform::keepVideoInMemory(*machine);
    // No file is named and the program path lies in the temporary directory, so the search ends
    // there when the start directory has no configuration.
    startSetup(state, SetupArguments{directory.path() + "/vuelix.ovl", {}}, *machine);
  }
  std::vector<ModeEntry> listedModes() const {
    std::vector<ModeEntry> modes;
    // The slots hold table indexes, not modes, so each one is looked up in the state's own table.
    for (int slot = 0; slot < selectedCount(state.selected); ++slot)
      modes.push_back(state.table[state.selected.slots[slot]]);
    return modes;
  }
  bool listed(int card, int width, int height, int colourClass) const {
    for (const ModeEntry& mode : listedModes())
      if (mode.card == card && mode.width == width && mode.height == height && mode.colourClass == colourClass)
        return true;
    return false;
  }
  int countOf(int card, int colourClass) const {
    // Kept in a local because listedModes returns a new vector on each call, and begin and end
    // must belong to the same one.
    const std::vector<ModeEntry> modes = listedModes();
    return static_cast<int>(std::count_if(modes.begin(), modes.end(), [&](const ModeEntry& mode) {
      return mode.card == card && mode.colourClass == colourClass;
    }));
  }

  testsupport::TemporaryDirectory directory;
  platform::VideoMachineHandle machine;
  SetupState state;
};

TEST_F(SetupStart, WithoutConfigurationTheDetectedCardAndItsDefaultsAreTaken) {
  startOn(platform::VideoChip::TsengEt4000, 1024);
  EXPECT_EQ(kCardTsengEt4000, state.currentCard);
  EXPECT_TRUE(state.changed);
  EXPECT_EQ(0x027A, state.config.display);
  EXPECT_EQ(directory.path() + "/vuelix.cfg", state.saveName);
  // The ET-4000 probe reports at most 512 KB: height x bytes per line up to 524,288. The
  // 16-colour modes join only at heights not listed yet.
  EXPECT_EQ(0, countOf(kCardTsengEt4000, kColourTrue24));
  // 640 x 400 at two bytes a pixel takes 512,000 bytes and fits in 524,288; 640 x 480 would take
  // 614,400.
  EXPECT_EQ(1, countOf(kCardTsengEt4000, kColourHigh16));  // 640x400
  EXPECT_EQ(2, countOf(kCardTsengEt4000, kColourHigh15));  // 640x350, 640x400
  EXPECT_EQ(4, countOf(kCardTsengEt4000, kColour256));     // up to 800x600
  // At one byte a pixel this needs 786,432 bytes, over the limit, while 800 x 600 needs 480,000.
  EXPECT_FALSE(listed(kCardTsengEt4000, 1024, 768, kColour256));
  // Height 600 is already listed in 256 colours; 768 and 1024 are not, so those two 16-colour
  // modes join.
  EXPECT_FALSE(listed(kCardTsengEt4000, 800, 600, kColour16));
  EXPECT_TRUE(listed(kCardTsengEt4000, 1024, 768, kColour16));
  EXPECT_TRUE(listed(kCardTsengEt4000, 1280, 1024, kColour16));
  EXPECT_TRUE(listed(kCardVga, 320, 200, kColour256));
  EXPECT_FALSE(listed(kCardVga, 640, 480, kColour16));
  // The card's 1 + 2 + 4 modes above, its two 16-colour ones and the VGA 320x200 make ten, so no
  // other mode may be present.
  EXPECT_EQ(10, selectedCount(state.selected));
  // Ordered by class, then height.
  const std::vector<ModeEntry> modes = listedModes();
  // Heights stay below 10000, so the class decides first and the height only within a class; equal
  // neighbours are allowed.
  for (std::size_t i = 1; i < modes.size(); ++i)
    EXPECT_LE(modes[i - 1].colourClass * 10000 + modes[i - 1].height,
              modes[i].colourClass * 10000 + modes[i].height) << i;
}

TEST_F(SetupStart, AMegabyteCardGetsEveryModeOfItsCard) {
  startOn(platform::VideoChip::Video7, 1024);
  EXPECT_EQ(kCardVideo7, state.currentCard);
  EXPECT_EQ(4, countOf(kCardVideo7, kColour256));
  EXPECT_TRUE(listed(kCardVideo7, 1024, 768, kColour256));
  EXPECT_EQ(0, countOf(kCardVideo7, kColour16));    // 600 and 768 are listed in 256 colours
  EXPECT_TRUE(listed(kCardVga, 640, 350, kColour16));
  EXPECT_EQ(6, selectedCount(state.selected));
}

TEST_F(SetupStart, APlainVgaGetsTheVgaModesOnly) {
  startOn(platform::VideoChip::Vga, 256);
  EXPECT_EQ(kCardVga, state.currentCard);
  EXPECT_EQ(3, selectedCount(state.selected));  // 320x200 in 16 colours has a listed height
  EXPECT_FALSE(listed(kCardVga, 320, 200, kColour16));
}

TEST_F(SetupStart, AConfigurationInTheStartDirectoryIsTakenAsItIs) {
  ViewerConfig config = setupDefaultConfig(3, 80, 25, false);
  // This height and the single mode tell the file's settings from the defaults, which give ten
  // modes on the same card.
  config.lockedHeight = 480;
  config.modeCount = 1;
  config.modes[0] = StoredMode{3, builtInModeTable()[3]};
  ASSERT_TRUE(writeViewerConfig("vuelix.cfg", config));
  startOn(platform::VideoChip::TsengEt4000, 1024);
  EXPECT_FALSE(state.changed);
  EXPECT_EQ(480, state.config.lockedHeight);
  EXPECT_EQ(1, selectedCount(state.selected));
  // The machine has an ET-4000, so a VGA here shows that the card comes from the file and not from
  // detection.
  EXPECT_EQ(kCardVga, state.currentCard);
}

TEST_F(SetupStart, TheTextScreenIsNotedFromTheBios) {
  startOn(platform::VideoChip::Vga, 256);
  EXPECT_EQ(3, state.noted.mode);
  EXPECT_EQ(80, state.noted.columns);
  EXPECT_EQ(25, state.noted.rows);
  EXPECT_FALSE(state.noted.fiftyLines);
}

TEST(SetupArguments, ProgramDirectoryAndTheNoEditorArgument) {
  EXPECT_EQ("/opt/kaleid/", platform::programDirectoryOf("/opt/kaleid/vuelix.ovl"));
  EXPECT_EQ("./", platform::programDirectoryOf("./vuelix.ovl"));
  // With no separator the directory is empty, so a file name appended to it stays relative.
  EXPECT_EQ("", platform::programDirectoryOf("vuelix.ovl"));
  EXPECT_TRUE(runsWithoutEditor(SetupArguments{"vuelix.ovl", {"-"}}));
  EXPECT_TRUE(runsWithoutEditor(SetupArguments{"vuelix.ovl", {"-auto", "x"}}));
  EXPECT_FALSE(runsWithoutEditor(SetupArguments{"vuelix.ovl", {"mine.cfg"}}));
  EXPECT_FALSE(runsWithoutEditor(SetupArguments{"vuelix.ovl", {}}));
  // An empty argument has no first character and must not count as one starting with a dash.
  EXPECT_FALSE(runsWithoutEditor(SetupArguments{"vuelix.ovl", {""}}));
}

}  // namespace

}  // namespace videosetup
