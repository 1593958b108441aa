/*
 * Runs the mode functions on small hand-made configurations. configWith builds a config from a
 * list of sizes and classes, usableModes sorts it into slots, and the choosing functions are then
 * checked on those slots. Results are compared as text such as "640x480/1", so a failure shows the
 * mode that was taken and not just an index. Tables cover the usable list, the starting mode for
 * grey and for colour pictures and the reduction; single tests cover the locked height, panning
 * and slot moves.
 */
#include "viewer/display/mode_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewer {

namespace {

struct Mode {
  // In the tables class 0 is 16 colours, 1 is 256 colours and 2 to 4 are the high-colour classes,
  // deepest last.
  int width, height, colourClass;
};

ViewerConfig configWith(const std::vector<Mode>& modes, DisplayOptions display = 0,
                        int twiddle = 0) {
  // Starts from the viewer's defaults and then replaces the option words, the twiddle and the mode
  // count. Fields not set here, such as lockedHeight and lockedReduction, keep their default until
  // a test sets them.
  ViewerConfig config = viewerDefaultConfig();
  config.display = display;
  config.twiddle = static_cast<std::int16_t>(twiddle);
  config.list = 0;
  config.modeCount = static_cast<int>(modes.size());
  // Entries past the given modes keep their default contents, but modeCount keeps the functions
  // from looking at them. A table must not list more modes than config.modes can hold.
  for (std::size_t i = 0; i < modes.size(); ++i) {
    ModeEntry& entry = config.modes[i].entry;
    // Filled in for a complete entry; the mode functions tested here do not read the card.
    entry.card = kCardVesa;
    entry.width = static_cast<std::int16_t>(modes[i].width);
    entry.height = static_cast<std::int16_t>(modes[i].height);
    entry.colourClass = static_cast<std::int16_t>(modes[i].colourClass);
  }
  return config;
}

// The usable list as "WxH/class" words, in slot order.
std::string describe(const ViewerConfig& config, const UsableModes& usable) {
  // An empty list gives an empty text, which is what the rows without a usable mode expect. The
  // class is part of each word because modes of equal size may differ only in that.
  std::string text;
  for (int slot = 0; slot < usable.count(); ++slot) {
    const ModeEntry& mode = slotMode(config, usable, slot);
    if (!text.empty()) text += ' ';
    text += std::to_string(mode.width) + "x" + std::to_string(mode.height) + "/" +
            std::to_string(mode.colourClass);
  }
  return text;
}

struct UsableCase {
  const char* title;
  std::vector<Mode> modes;
  DisplayOptions display;
  bool trueColour;
  const char* expected;
};

void PrintTo(const UsableCase& c, std::ostream* out) { *out << c.title; }

class UsableModeList : public testing::TestWithParam<UsableCase> {};

TEST_P(UsableModeList, FollowsTheClassOrderAndOneModePerHeight) {
  const UsableCase& c = GetParam();
  const ViewerConfig config = configWith(c.modes, c.display);
  EXPECT_EQ(describe(config, usableModes(config, c.trueColour)), c.expected);
}

// Deliberately out of height order, with heights 480, 600 and 768 present in several classes. For
// a true-colour picture the high-colour passes take those three heights with classes 3, 2 and 4,
// and the 256-colour pass can add only 320x200. For a mapped picture 768 is left to the 16-colour
// mode, since 1024x768/4 is not considered.
const std::vector<Mode> kMixed = {{800, 600, 1}, {640, 480, 0}, {640, 480, 3},
                                  {320, 200, 1}, {1024, 768, 4}, {640, 480, 1},
                                  {800, 600, 2}, {1024, 768, 0}};

// In the row with palette modes above the high ones the floor is 480, so heights 200 and 360 are
// dropped and 1024 stays. The row with kDisplayHighColourOnly but no high-colour mode shows that
// the option does not empty the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsableModeList,
    testing::Values(
        UsableCase{"mapped picture: 256 colours win over 16 per height", kMixed, 0, false,
                   "320x200/1 640x480/1 800x600/1 1024x768/0"},
        UsableCase{"true colour: deepest class per height", kMixed, 0, true,
                   "320x200/1 640x480/3 800x600/2 1024x768/4"},
        UsableCase{"true colour, high colour only", kMixed, kDisplayHighColourOnly, true,
                   "640x480/3 800x600/2 1024x768/4"},
        UsableCase{"true colour, palette modes only above the high ones",
                   {{320, 200, 1}, {640, 480, 3}, {1280, 1024, 1}, {480, 360, 0}},
                   kDisplayPaletteAboveHigh, true, "640x480/3 1280x1024/1"},
        UsableCase{"true colour without high-colour modes takes the palette modes",
                   {{800, 600, 0}, {640, 480, 1}}, kDisplayHighColourOnly, true,
                   "640x480/1 800x600/0"},
        UsableCase{"mapped picture with high-colour modes only", {{640, 480, 4}}, 0, false, ""},
        UsableCase{"free entries are skipped", {{0, 0, 1}, {640, 480, 1}}, 0, false,
                   "640x480/1"},
        UsableCase{"no modes at all", {}, 0, true, ""}));

struct ChoiceCase {
  const char* title;
  std::vector<Mode> modes;
  int twiddle;
  int width, height, reduction;
  const char* expected;  // the chosen mode
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.title; }

class InitialModeChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(InitialModeChoice, TakesTheSmallestAllowedModeThatHoldsThePicture) {
  const ChoiceCase& c = GetParam();
  const ViewerConfig config = configWith(c.modes, 0, c.twiddle);
  // The list is built as for a true-colour picture so that high-colour modes can enter it, while
  // initialModeSlot below keeps its default of a grey picture.
  const UsableModes usable = usableModes(config, true);
  const int slot = initialModeSlot(config, usable, c.width, c.height, c.reduction);
  // An assertion that ends the test, because slotMode must not be called with -1.
  ASSERT_GE(slot, 0);
  const ModeEntry& mode = slotMode(config, usable, slot);
  EXPECT_EQ(std::to_string(mode.width) + "x" + std::to_string(mode.height), c.expected);
}

// With twiddle 10, 648x488 asks for 638x478 and fits 640x480, while a width of 651 asks for 641
// and needs 800x600. With 16 colours alone no class is allowed for a grey picture, so the last
// slot is taken although 640x480 would hold 320x200.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitialModeChoice,
    testing::Values(
        ChoiceCase{"exact fit", {{640, 480, 1}, {800, 600, 1}}, 0, 640, 480, 1, "640x480"},
        ChoiceCase{"within the twiddle", {{640, 480, 1}, {800, 600, 1}}, 10, 648, 488, 1,
                   "640x480"},
        ChoiceCase{"past the twiddle", {{640, 480, 1}, {800, 600, 1}}, 10, 651, 480, 1,
                   "800x600"},
        ChoiceCase{"too large takes the largest", {{640, 480, 1}, {800, 600, 1}}, 0, 2000,
                   1500, 1, "800x600"},
        ChoiceCase{"divided by the reduction", {{640, 480, 1}, {800, 600, 1}}, 0, 1280, 960,
                   2, "640x480"},
        ChoiceCase{"a palette mode is skipped while high colour is usable",
                   {{640, 480, 1}, {800, 600, 3}}, 0, 320, 200, 1, "800x600"},
        ChoiceCase{"16 colours when 256 colours are usable too",
                   {{640, 480, 1}, {800, 600, 0}, {1024, 768, 1}}, 0, 700, 500, 1, "800x600"},
        ChoiceCase{"16 colours alone: the largest", {{640, 480, 0}, {800, 600, 0}}, 0, 320,
                   200, 1, "800x600"}));

// Colour pictures: the nearest kind of colour that is usable first (high colour, then 256,
// then 16 shown in grey), then the size; grey modes only when nothing else is usable.
struct ColourChoiceCase {
  const char* title;
  std::vector<Mode> modes;
  bool trueColour;
  int width, height;
  const char* expected;  // the chosen mode and its class
};

void PrintTo(const ColourChoiceCase& c, std::ostream* out) { *out << c.title; }

class ColourPictureChoice : public testing::TestWithParam<ColourChoiceCase> {};

TEST_P(ColourPictureChoice, NeverGreyWhileAColourModeIsUsable) {
  const ColourChoiceCase& c = GetParam();
  // The twiddle of 20 applies to every row: a 320x240 picture asks for 300x220.
  const ViewerConfig config = configWith(c.modes, 0, 20);
  const UsableModes usable = usableModes(config, c.trueColour);
  const int slot = initialModeSlot(config, usable, c.width, c.height, 1, true);
  ASSERT_GE(slot, 0);
  const ModeEntry& mode = slotMode(config, usable, slot);
  EXPECT_EQ(std::to_string(mode.width) + "x" + std::to_string(mode.height) + "/" +
                std::to_string(mode.colourClass),
            c.expected);
}

// In the 900x700 row 880x680 is wanted; 1024x768/0 would hold it, but only 256-colour modes are
// allowed, so the largest of them is taken. With 16 colours alone a colour picture does get the
// smallest fit, unlike the grey picture in the table above.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourPictureChoice,
    testing::Values(
        ColourChoiceCase{"a 320x240 GIF takes 256 colours over a smaller grey mode",
                         {{640, 350, 0}, {640, 400, 1}, {640, 480, 0}}, false, 320, 240,
                         "640x400/1"},
        ColourChoiceCase{"a 1600x1200 JPEG takes the largest true-colour mode, not a grey one",
                         {{800, 600, 4}, {1280, 1024, 0}, {640, 480, 1}}, true, 1600, 1200,
                         "800x600/4"},
        ColourChoiceCase{"too large for every 256-colour mode: the largest of them",
                         {{640, 480, 1}, {1024, 768, 0}}, false, 900, 700, "640x480/1"},
        ColourChoiceCase{"a fitting high-colour mode before a larger palette one",
                         {{640, 480, 2}, {1024, 768, 1}}, true, 600, 400, "640x480/2"},
        ColourChoiceCase{"16 colours alone: the smallest that holds it",
                         {{640, 480, 0}, {800, 600, 0}}, false, 320, 200, "640x480/0"}));

// A mapped picture gets no high-colour modes, so the only configured mode is left out and the list
// is empty.
TEST(InitialModeChoice, NoUsableModeGivesNoSlot) {
  const ViewerConfig config = configWith({{640, 480, 4}});
  EXPECT_EQ(initialModeSlot(config, usableModes(config, false), 10, 10, 1), -1);
}

TEST(LockedHeight, ReplacesTheChoiceWhenAUsableModeHasIt) {
  ViewerConfig config = configWith({{640, 480, 1}, {800, 600, 1}, {1024, 768, 1}});
  const UsableModes usable = usableModes(config, false);
  // Checked before any height is locked: the choice passed in must come back unchanged.
  EXPECT_EQ(lockedModeSlot(config, usable, 0), 0);
  // usableModes does not read lockedHeight, so the list built above stays valid while the lock
  // changes. Height 768 is slot 2; no mode has 700, so the choice passed in comes back.
  config.lockedHeight = 768;
  EXPECT_EQ(lockedModeSlot(config, usable, 0), 2);
  config.lockedHeight = 700;
  EXPECT_EQ(lockedModeSlot(config, usable, 1), 1);
}

struct ReductionCase {
  const char* title;
  DisplayOptions display;
  ListOptions list;
  int lockedReduction, twiddle, width, height;
  int expected;
};

void PrintTo(const ReductionCase& c, std::ostream* out) { *out << c.title; }

class Reduction : public testing::TestWithParam<ReductionCase> {};

TEST_P(Reduction, OnAn800x600Mode) {
  const ReductionCase& c = GetParam();
  ViewerConfig config = configWith({{800, 600, 1}}, c.display, c.twiddle);
  // Set after configWith, which clears the list options.
  config.list = c.list;
  config.lockedReduction = static_cast<std::int16_t>(c.lockedReduction);
  EXPECT_EQ(pictureReduction(config, config.modes[0].entry, c.width, c.height), c.expected);
}

// The first row has a locked value of 3 without the lock bit, so it is ignored; the last has the
// bit without kListReduction and still gives 3, because the lock is tested first. For 900x2400 the
// ratios are 2 and 4, and for a width of 8000 the ratio of 10 is cut to 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reduction,
    testing::Values(
        ReductionCase{"disabled", 0, 0, 3, 0, 1600, 1200, 1},
        ReductionCase{"twice the mode", 0, kListReduction, 1, 0, 1600, 1200, 2},
        ReductionCase{"remainder within the twiddle", 0, kListReduction, 1, 10, 1610, 1210, 2},
        ReductionCase{"remainder past the twiddle", 0, kListReduction, 1, 10, 1611, 1200, 3},
        ReductionCase{"the larger ratio counts", 0, kListReduction, 1, 0, 900, 2400, 4},
        ReductionCase{"small picture", 0, kListReduction, 1, 0, 100, 100, 1},
        ReductionCase{"at most 7", 0, kListReduction, 1, 0, 8000, 600, 7},
        ReductionCase{"locked", kDisplayReductionLocked, 0, 3, 0, 100, 100, 3}));

TEST(Panning, AlwaysOrWhenTheModeIsSmallerThanThePicture) {
  ViewerConfig config = configWith({{800, 600, 1}}, 0, 10);
  const ModeEntry& mode = config.modes[0].entry;
  EXPECT_FALSE(panningPossible(config, mode, 2000, 2000));
  config.display = kDisplayPanning;
  // Exactly the twiddle is still no reason to pan: 810 - 10 = 800 is not more than the mode's
  // width, but 811 - 10 = 801 is.
  EXPECT_FALSE(panningPossible(config, mode, 810, 610));
  EXPECT_TRUE(panningPossible(config, mode, 811, 600));
  EXPECT_TRUE(panningPossible(config, mode, 100, 611));
  // Set without kDisplayPanning, so the option has to work alone, even for a picture smaller than
  // the mode.
  config.display = kDisplayPanAlways;
  EXPECT_TRUE(panningPossible(config, mode, 100, 100));
}

TEST(SlotMoves, WrapAndKeepToTheClass) {
  const ViewerConfig config =
      configWith({{320, 200, 1}, {640, 480, 0}, {800, 600, 1}, {1024, 768, 1}});
  // The modes are given in height order with distinct heights, so each slot number equals the
  // position in the list above.
  const UsableModes usable = usableModes(config, false);
  ASSERT_EQ(usable.count(), 4);
  EXPECT_EQ(nextUsedSlot(usable, 3, 1), 0);
  EXPECT_EQ(nextUsedSlot(usable, 0, -1), 3);
  EXPECT_EQ(nextUsedSlot(usable, 1, 1), 2);
  // Passes over slot 1, which has 16 colours, to reach slot 0.
  EXPECT_EQ(neighbourSlotOfSameClass(config, usable, 2, -1), 0);
  EXPECT_EQ(neighbourSlotOfSameClass(config, usable, 2, 1), 3);
  // Unlike nextUsedSlot, this search does not wrap: past the last slot there is no neighbour.
  EXPECT_EQ(neighbourSlotOfSameClass(config, usable, 3, 1), -1);
  EXPECT_EQ(neighbourSlotOfSameClass(config, usable, 1, -1), -1);
}

}  // namespace

}  // namespace viewer
