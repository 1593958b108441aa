/*
 * Runs setMode and the services around it on simulated machines and compares what the machine
 * reports with the table entry and the card state. Most tests follow one path: make a machine with
 * a given chip, build a state on it, select the card, set a mode, then read the machine's mode,
 * registers or BIOS call log. One test walks the whole built-in table; the others pin down refused
 * modes, the ET-4000 DAC calls, the VESA geometry, text modes, colours and the screen switch.
 */
#include "videocard/set_mode.h"

#include <gtest/gtest.h>

#include "videocard/card_testing.h"
#include "videocard/mode_table.h"

namespace videocard {

namespace {

using platform::VideoChip;

// Expected depth by colour class. 15 and 16 bits are told apart although both take two bytes per
// pixel.
int bitsOfClass(int colourClass) {
  constexpr int kBits[kColourClassCount] = {4, 8, 15, 16, 24};
  return kBits[colourClass];
}

// Left out of the table walk because setMode returns false for it; the test of refused modes
// covers that same mode number.
bool knownOddity(const ModeEntry& entry) {
  // The VESA 1280 x 1024 x 16-bit entry names mode 120h, which a VESA BIOS does not have.
  return entry.card == kCardVesa && entry.bx == 0x120;
}

// Every entry of the table, set on its own card, gives the card's BIOS the mode it describes.
TEST(SetMode, EveryTableEntrySetsThatModeOnItsCard) {
  for (const ModeEntry& entry : builtInModeTable()) {
    // Free entries have width 0 and describe no mode.
    if (entry.width <= 0 || knownOddity(entry)) continue;
    // 4096 KB, so that a lack of memory is not what makes a mode fail.
    auto machine = makeMachineForCard(entry.card, 4096);
    VideoCardState state = makeVideoCardState(*machine);
    selectCard(state, entry.card);
    const std::string label = std::string(kCardNames[entry.card]) + " " +
                              std::to_string(entry.width) + "x" + std::to_string(entry.height) +
                              " class " + std::to_string(entry.colourClass);
    ASSERT_TRUE(setMode(state, entry)) << label;
    const platform::VideoModeState mode = platform::videoModeState(*machine);
    EXPECT_FALSE(mode.text) << label;
    EXPECT_EQ(mode.width, entry.width) << label;
    EXPECT_EQ(mode.height, entry.height) << label;
    EXPECT_EQ(mode.bitsPerPixel, bitsOfClass(entry.colourClass)) << label;
    // Compared with the state rather than the entry, because on VESA the BIOS's line length may
    // have replaced the entry's.
    EXPECT_EQ(mode.bytesPerLine, state.bytesPerLine) << label;
  }
}

TEST(SetMode, AModeTheBiosDoesNotHaveIsReported) {
  auto machine = makeMachine(VideoChip::VesaBios, 2048);
  VideoCardState state = makeVideoCardState(*machine);
  selectCard(state, kCardVesa);
  // The refused call must leave the machine in its text mode, as the next check shows.
  EXPECT_FALSE(setMode(state, {kCardVesa, 1280, 1024, kColourHigh16, 0x4f02, 0x120, 2560}));
  EXPECT_TRUE(platform::videoModeState(*machine).text);
  // A VESA mode larger than the memory is refused too.
  auto small = makeMachine(VideoChip::VesaBios, 512);
  VideoCardState smallState = makeVideoCardState(*small);
  // 1024 x 768 at one byte per pixel needs 768 KB, more than the 512 KB here. The card is not
  // selected first: setMode goes by the card in the entry.
  EXPECT_FALSE(setMode(smallState, {kCardVesa, 1024, 768, kColour256, 0x4f02, 0x105, 1024}));
}

TEST(SetMode, Et4000HighColourEntriesChooseTheDacFirst) {
  struct DacCase {
    int ax, bx, dacKind, bytesPerLine;
  };
  // The DAC kind is AX and 7: 0xfff1 gives 1, 0xfff3 gives 3. BX must reach the second call
  // unchanged.
  const DacCase cases[] = {{0xfff1, 0x2d, 1, 1280}, {0xfff3, 0x2dff, 3, 2048}};
  for (const DacCase& test : cases) {
    auto machine = makeMachine(VideoChip::TsengEt4000);
    VideoCardState state = makeVideoCardState(*machine);
    selectCard(state, kCardTsengEt4000);
    // Drops whatever was logged during setup, so that the count below covers setMode alone.
    platform::clearBiosCallLog(*machine);
    // Both cases use the 15-bit class, although the second has the AX of a 24-bit entry; setMode
    // does not look at the class.
    const ModeEntry entry{kCardTsengEt4000,
                          640,
                          350,
                          kColourHigh15,
                          static_cast<std::int16_t>(test.ax),
                          static_cast<std::int16_t>(test.bx),
                          static_cast<std::int16_t>(test.bytesPerLine)};
    setMode(state, entry);
    const auto& calls = platform::biosCallLog(*machine);
    // Exactly two: the DAC choice and the mode set. AX = 10F0h is not a function 00h call, so no
    // read-back of the current mode follows.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].ax, 0x10f2);
    EXPECT_EQ(calls[0].bx & 0xff, test.dacKind);
    EXPECT_EQ(calls[1].ax, 0x10f0);
    EXPECT_EQ(calls[1].bx, test.bx);
    EXPECT_EQ(platform::videoModeState(*machine).bytesPerLine, test.bytesPerLine);
  }
}

TEST(SetMode, VesaTakesTheBiosGranularityAndLineLength) {
  auto machine = makeMachine(VideoChip::VesaBios, 2048);
  VideoCardState state = makeVideoCardState(*machine);
  selectCard(state, kCardVesa);
  ASSERT_TRUE(setMode(state, {kCardVesa, 1280, 1024, kColour256, 0x4f02, 0x107, 1240}));
  // The BIOS's 1280 wins over the entry's 1240, since twice 1280 is at least 1240. A factor of 16
  // corresponds to a granularity of 4 KB.
  EXPECT_EQ(state.bytesPerLine, 1280);
  EXPECT_EQ(state.vesaBankFactor, 16);
  // On another card the entry's own line length stays.
  auto s3 = makeMachine(VideoChip::S3, 1024);
  VideoCardState s3State = makeVideoCardState(*s3);
  selectCard(s3State, kCardS3);
  // The same AX = 4F02h as VESA, but the geometry query depends on the entry's card, so the factor
  // stays 1.
  ASSERT_TRUE(setMode(s3State, {kCardS3, 640, 480, kColour256, 0x4f02, 0x201, 640}));
  EXPECT_EQ(s3State.vesaBankFactor, 1);
  EXPECT_EQ(s3State.bytesPerLine, 640);
}

TEST(SetTextMode, TwentyFiveOrFiftyLines) {
  auto machine = makeMachine(VideoChip::Paradise);
  VideoCardState state = makeVideoCardState(*machine);
  // Starts from a graphics mode, so that the return to text is really tested.
  setMode(state, {kCardVga, 320, 200, kColour256, 0x13, 0, 320});
  setTextMode(state, true);
  EXPECT_TRUE(platform::videoModeState(*machine).text);
  EXPECT_EQ(platform::videoModeState(*machine).rows, 50);
  platform::BiosRegisters font;
  // Font information call: DL returns the number of rows minus one, hence 49 for 50 rows.
  font.ax = 0x1130;
  platform::videoBios(*machine, font);
  EXPECT_EQ(font.dx & 0xff, 49);
  setTextMode(state);
  EXPECT_EQ(platform::videoModeState(*machine).rows, 25);
  EXPECT_EQ(state.currentBank, -1);
}

TEST(Colours, DacAndPaletteRegisters) {
  auto machine = makeMachine(VideoChip::Vga);
  VideoCardState state = makeVideoCardState(*machine);
  setMode(state, {kCardVga, 640, 480, kColour16, 0x12, 0, 80});
  // Two entries from 254 on, which just reach the last DAC register. 64 + 5 has a bit above the
  // six the DAC keeps and reads back as 5.
  const std::uint8_t rgb[] = {63, 0, 1, 2, 40, 64 + 5};
  loadDacColours(state, 254, rgb);
  EXPECT_EQ(platform::dacEntry(*machine, 254).red, 63);
  EXPECT_EQ(platform::dacEntry(*machine, 254).blue, 1);
  EXPECT_EQ(platform::dacEntry(*machine, 255).green, 40);
  EXPECT_EQ(platform::dacEntry(*machine, 255).blue, 5);  // six bits only
  // Shows that register 6 does not hold 6 beforehand; otherwise the loop below could pass for it
  // without the call doing anything.
  EXPECT_NE(platform::paletteRegister(*machine, 6), 6);  // the BIOS's EGA default
  setIdentityPaletteRegisters(state);
  for (int index = 0; index < 16; ++index)
    EXPECT_EQ(platform::paletteRegister(*machine, index), index);
}

TEST(Colours, ScreenOffAndOn) {
  auto machine = makeMachine(VideoChip::Vga);
  VideoCardState state = makeVideoCardState(*machine);
  // Off comes first, so the second half has to clear a bit that was really set.
  setScreenEnabled(state, false);
  EXPECT_FALSE(platform::screenEnabled(*machine));
  setScreenEnabled(state, true);
  EXPECT_TRUE(platform::screenEnabled(*machine));
}

}  // namespace

}  // namespace videocard
