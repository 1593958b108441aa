/*
 * Checks the trial screen by drawing on an emulated card and reading the pixels and palettes back.
 * trialPatternPixel serves as the expected value for the picture, so its own pattern is tested
 * separately. Scripted keys show how many keys a trial takes: one to stop the filling, one to end
 * the test, none for a refused mode.
 */
#include "videosetup/setup_mode_trial.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/card/pc_video.h"
#include "tests/support/testing.h"
#include "videocard/mode_table.h"

namespace videosetup {
using namespace videocard;

namespace {

class ModeTrial : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::useScriptedPlatform(); }
  // The card state refers to the machine, so it has to be made anew whenever the machine is
  // replaced.
  void useCard(platform::VideoChip chip) {
    platform::VideoCardSetting setting;
    setting.chip = chip;
    setting.memoryKb = 1024;
    machine = platform::createVideoMachine(setting);
    platform::keepVideoInMemory(*machine);
    state.video = makeVideoCardState(*machine);
  }
  // Finds the table entry with these properties. When there is none the test is marked as failed,
  // and the first entry is returned because a reference has to refer to something.
  static const ModeEntry& mode(int card, int width, int height, int colourClass) {
    for (const ModeEntry& entry : builtInModeTable())
      if (entry.card == card && entry.width == width && entry.height == height &&
          entry.colourClass == colourClass)
        return entry;
    ADD_FAILURE() << "no such mode";
    return builtInModeTable()[0];
  }
  std::uint32_t shown(int x, int y) const { return platform::readPixel(*machine, x, y); }

  platform::VideoMachineHandle machine;
  SetupState state;
};

struct PatternCase {
  platform::VideoChip chip;
  int card, width, height, colourClass;
};

TEST_F(ModeTrial, FillsTheWholeScreenWithBandsChangingFromLineToLine) {
  // The cases cover each pixel format that trialPatternPixel tells apart, with 256 colours tried
  // both on a plain VGA and in a larger mode of another card.
  const PatternCase cases[] = {
      {platform::VideoChip::Vga, kCardVga, 320, 200, kColour256},
      {platform::VideoChip::Vga, kCardVga, 640, 480, kColour16},
      {platform::VideoChip::TsengEt4000, kCardTsengEt4000, 800, 600, kColour256},
      {platform::VideoChip::TsengEt4000, kCardTsengEt4000, 800, 600, kColourHigh15},
      {platform::VideoChip::CirrusLogic, kCardCirrusLogic, 640, 480, kColourHigh16},
      {platform::VideoChip::CirrusLogic, kCardCirrusLogic, 640, 480, kColourTrue24},
  };
  for (const PatternCase& test : cases) {
    SCOPED_TRACE(testing::Message() << test.card << ": " << test.width << "x" << test.height << " c"
                                    << test.colourClass);
    useCard(test.chip);
    EXPECT_EQ(ModeTrialEnd::Filled,
              drawModeTrial(state, mode(test.card, test.width, test.height, test.colourClass)));
    // The columns 15, 16 and 17 lie around the first border between bands; the last line and
    // column show that the filling reaches the edges.
    for (int y : {0, 1, test.height / 2, test.height - 1})
      for (int x : {0, 15, 16, 17, 100, test.width - 1})
        EXPECT_EQ(trialPatternPixel(test.colourClass, x, y), shown(x, y)) << x << "," << y;
  }
}

TEST_F(ModeTrial, ThePatternChangesAlongAndDownTheScreen) {
  for (int colourClass = 0; colourClass < kColourClassCount; ++colourClass) {
    SCOPED_TRACE(colourClass);
    // One line down adds 8 to the level, just enough to show in a five-bit channel: 8 >> 3 is 1.
    EXPECT_NE(trialPatternPixel(colourClass, 0, 0), trialPatternPixel(colourClass, 0, 1));
    // Column 16 opens the second band and column 15 still belongs to the first, so the colour
    // changes at one and not at the other.
    EXPECT_NE(trialPatternPixel(colourClass, 0, 0), trialPatternPixel(colourClass, 16, 0));
    EXPECT_EQ(trialPatternPixel(colourClass, 0, 0), trialPatternPixel(colourClass, 15, 0));
  }
}

TEST_F(ModeTrial, PalettesOfTheSixteenAndTwoHundredFiftySixColourModes) {
  useCard(platform::VideoChip::Vga);
  drawModeTrial(state, mode(kCardVga, 640, 480, kColour16));
  for (int index = 0; index < 16; ++index) EXPECT_EQ(index, platform::paletteRegister(*machine, index));
  EXPECT_EQ(63, platform::dacEntry(*machine, 15).red);
  EXPECT_EQ(0, platform::dacEntry(*machine, 0).green);
  // The second mode is drawn on the same machine, so its palette has to replace the sixteen
  // colours loaded before.
  drawModeTrial(state, mode(kCardVga, 320, 200, kColour256));
  // Index 255 has all bits set, 7, 7 and 3, which gives 7 * 9, 7 * 9 and 3 * 21: 63 in each
  // channel.
  const platform::DacColour white = platform::dacEntry(*machine, 255);
  EXPECT_EQ(63, white.red);
  EXPECT_EQ(63, white.green);
  EXPECT_EQ(63, white.blue);
  EXPECT_EQ(63, platform::dacEntry(*machine, 0xE0).red);
  EXPECT_EQ(0, platform::dacEntry(*machine, 0xE0).blue);
}

TEST_F(ModeTrial, AKeyStopsTheFillingAndAFurtherKeyEndsTheTest) {
  useCard(platform::VideoChip::Vga);
  const ModeEntry& entry = mode(kCardVga, 320, 200, kColour256);
  platform::scriptKey('a', 10);
  EXPECT_EQ(ModeTrialEnd::StoppedByKey, drawModeTrial(state, entry));
  EXPECT_FALSE(platform::keyPending());
  EXPECT_EQ(trialPatternPixel(kColour256, 50, 0), shown(50, 0));
  // A filled line would hold 3 + 199 = 202 here, so the 0 proves that the filling stopped before
  // the last line.
  EXPECT_EQ(0u, shown(50, 199));

  // Three keys are waiting: 'a' stops the filling, 'b' ends the test, and 'c' must be left over,
  // which shows that exactly two were read.
  platform::scriptKey('a', 0);
  platform::scriptKey('b', 0);
  platform::scriptKey('c', 0);
  showModeTrial(state, entry);
  EXPECT_TRUE(platform::videoModeState(*machine).text);
  ASSERT_TRUE(platform::keyPending());
  EXPECT_EQ('c', platform::readKey());
}

}  // namespace

namespace {

TEST_F(ModeTrial, AModeTheCardDoesNotKnowIsNotDrawnAndAsksForNoKey) {
  useCard(platform::VideoChip::Vga);
  // The key must still be waiting at the end, since neither the drawing nor the whole trial may
  // read one when the mode is refused.
  platform::scriptKey('k');
  EXPECT_EQ(ModeTrialEnd::ModeRefused, drawModeTrial(state, mode(kCardTsengEt4000, 800, 600, kColour256)));
  showModeTrial(state, mode(kCardTsengEt4000, 800, 600, kColour256));
  // The text mode is expected although no graphics mode was ever set.
  EXPECT_TRUE(platform::videoModeState(*machine).text);
  EXPECT_TRUE(platform::keyPending());
}

}  // namespace

}  // namespace videosetup
