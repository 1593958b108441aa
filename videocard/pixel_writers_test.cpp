#include "videocard/pixel_writers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "videocard/card_detection.h"
#include "videocard/card_testing.h"
#include "videocard/default_modes.h"
#include "videocard/mode_table.h"
#include "videocard/set_mode.h"

namespace videocard {

namespace {

using platform::VideoChip;

struct Screen {
  platform::VideoMachineHandle machine;
  VideoCardState state;
};

Screen screenFor(VideoChip chip, int card, const ModeEntry& mode) {
  Screen screen{makeMachine(chip, 1024), {}};
  screen.state = makeVideoCardState(*screen.machine);
  selectCard(screen.state, card);
  EXPECT_TRUE(setMode(screen.state, mode));
  return screen;
}

std::uint8_t memoryAt(const Screen& screen, std::uint32_t address) {
  return platform::videoMemory(*screen.machine)[address];
}

TEST(PlanarWriters, APixelSetsItsBitInEachPlaneAndNothingElse) {
  Screen screen = screenFor(VideoChip::Vga, kCardVga, {kCardVga, 640, 480, kColour16, 0x12, 0, 80});
  // Two bytes of different colours: a pixel written with stale latches would copy the other.
  auto before = [](int x) { return x < 16 ? 0x5u : 0x3u; };
  for (int x = 8; x < 24; ++x) writePixel(screen.state, x, 7, before(x));
  writePixel(screen.state, 13, 7, 0xa);
  for (int x = 8; x < 24; ++x)
    EXPECT_EQ(platform::readPixel(*screen.machine, x, 7), x == 13 ? 0xau : before(x)) << x;
  // Bit 2 of byte 7 x 80 + 1 (pixel 13 is the sixth of its byte) in planes 1 and 3 only.
  const std::uint32_t address = 7 * 80 + 1;
  EXPECT_EQ(platform::planeByte(*screen.machine, 0, address), 0xfb);
  EXPECT_EQ(platform::planeByte(*screen.machine, 1, address), 0x04);
  EXPECT_EQ(platform::planeByte(*screen.machine, 2, address), 0xfb);
  EXPECT_EQ(platform::planeByte(*screen.machine, 3, address), 0x04);
  EXPECT_EQ(platform::readPixel(*screen.machine, 13, 6), 0u);
}

TEST(PlanarWriters, ALineStartingAndEndingInsideABytekeepsItsNeighbours) {
  Screen screen = screenFor(VideoChip::Vga, kCardVga, {kCardVga, 640, 480, kColour16, 0x12, 0, 80});
  for (int x = 0; x < 32; ++x) writePixel(screen.state, x, 100, 0xf);
  std::vector<std::uint8_t> colours;
  for (int i = 0; i < 19; ++i) colours.push_back(static_cast<std::uint8_t>(i % 16));
  writeLine(screen.state, 3, 100, colours);
  for (int x = 0; x < 32; ++x) {
    const std::uint32_t expected =
        x >= 3 && x < 22 ? static_cast<std::uint32_t>((x - 3) % 16) : 0xf;
    EXPECT_EQ(platform::readPixel(*screen.machine, x, 100), expected) << x;
  }
}

TEST(PlanarWriters, LinesOfATallModeReachTheSecondBank) {
  Screen screen = screenFor(VideoChip::TsengEt4000, kCardTsengEt4000,
                            {kCardTsengEt4000, 1024, 768, kColour16, 0x37, 0, 128});
  const std::vector<std::uint8_t> colours(1024, 9);
  writeLine(screen.state, 0, 700, colours);
  EXPECT_EQ(platform::readPixel(*screen.machine, 0, 700), 9u);
  EXPECT_EQ(platform::readPixel(*screen.machine, 1023, 700), 9u);
  EXPECT_EQ(platform::readPixel(*screen.machine, 0, 700 - 512), 0u);
  EXPECT_EQ(platform::planeByte(*screen.machine, 0, 700 * 128), 0xff);
}

TEST(PackedWriters, AByteLineAcrossABankBoundaryIsWrittenInTwoParts) {
  // 640 bytes per line: line 102 starts at 65280 and crosses into bank 1 at x = 256.
  struct Case {
    CardChip card;
    ModeEntry mode;
  };
  const Case cases[] = {
      {{kCardTsengEt4000, VideoChip::TsengEt4000},
       {kCardTsengEt4000, 640, 480, kColour256, 0x2e, 0, 640}},
      {{kCardTrident, VideoChip::TridentSecondKind},
       {kCardTrident, 640, 480, kColour256, 0x5d, 0, 640}},
      {{kCardVesa, VideoChip::VesaBios}, {kCardVesa, 640, 480, kColour256, 0x4f02, 0x101, 640}},
  };
  for (const Case& test : cases) {
    const CardChip& card = test.card;
    const ModeEntry& mode = test.mode;
    Screen screen = screenFor(card.chip, card.card, mode);
    std::vector<std::uint8_t> line(640);
    for (int x = 0; x < 640; ++x) line[x] = static_cast<std::uint8_t>((x * 7) ^ 0x5a);
    writeLine(screen.state, 0, 102, line);
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(memoryAt(screen, 102 * 640 + x), line[x]) << kCardNames[card.card] << " x " << x;
    EXPECT_EQ(memoryAt(screen, 101 * 640 + 639), 0);
    EXPECT_EQ(memoryAt(screen, 103 * 640), 0);
  }
}

TEST(PackedWriters, HighColourWordsGoLowByteFirst) {
  Screen screen = screenFor(VideoChip::VesaBios, kCardVesa,
                            {kCardVesa, 800, 600, kColourHigh16, 0x4f02, 0x114, 1600});
  writePixel(screen.state, 767, 40, 0xf81f);  // last pixel before the bank boundary
  writePixel(screen.state, 768, 40, 0x07e0);  // first one after it
  const std::uint32_t at = 40 * 1600 + 767 * 2;
  EXPECT_EQ(at + 2, 65536u);
  EXPECT_EQ(memoryAt(screen, at), 0x1f);
  EXPECT_EQ(memoryAt(screen, at + 1), 0xf8);
  EXPECT_EQ(memoryAt(screen, at + 2), 0xe0);
  EXPECT_EQ(memoryAt(screen, at + 3), 0x07);
  EXPECT_EQ(platform::readPixel(*screen.machine, 768, 40), 0x07e0u);
}

TEST(PackedWriters, AFifteenBitLineAcrossTheBoundary) {
  Screen screen = screenFor(
      VideoChip::TsengEt4000, kCardTsengEt4000,
      {kCardTsengEt4000, 800, 600, kColourHigh15, static_cast<std::int16_t>(0xfff1), 0x30, 1600});
  std::vector<std::uint8_t> line(1600);
  for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<std::uint8_t>(i * 13 + 1);
  writeLine(screen.state, 0, 40, line);
  for (std::size_t i = 0; i < line.size(); ++i)
    ASSERT_EQ(memoryAt(screen, 40 * 1600 + i), line[i]) << i;
}

TEST(PackedWriters, TrueColourPixelsAreBlueGreenRedEvenAcrossTheBoundary) {
  // The VESA BIOS packs 640 x 480 x 24 bits in 1920-byte lines (the entry says 2048).
  Screen screen = screenFor(VideoChip::VesaBios, kCardVesa,
                            {kCardVesa, 640, 480, kColourTrue24, 0x4f02, 0x112, 2048});
  ASSERT_EQ(screen.state.bytesPerLine, 1920);
  // Line 34 starts at 65280; pixel 85 takes bytes 65535 .. 65537.
  writePixel(screen.state, 85, 34, 0x123456);
  writePixel(screen.state, 84, 34, 0xabcdef);
  const std::uint32_t at = 34 * 1920 + 85 * 3;
  EXPECT_EQ(at, 65535u);
  EXPECT_EQ(memoryAt(screen, at), 0x56);
  EXPECT_EQ(memoryAt(screen, at + 1), 0x34);
  EXPECT_EQ(memoryAt(screen, at + 2), 0x12);
  EXPECT_EQ(platform::readPixel(*screen.machine, 85, 34), 0x123456u);
  EXPECT_EQ(platform::readPixel(*screen.machine, 84, 34), 0xabcdefu);
}

TEST(PackedWriters, LinesAreClippedToTheScreen) {
  Screen screen =
      screenFor(VideoChip::Vga, kCardVga, {kCardVga, 320, 200, kColour256, 0x13, 0, 320});
  const std::vector<std::uint8_t> line(400, 7);
  writeLine(screen.state, -10, 5, line);
  writeLine(screen.state, 0, 200, line);
  EXPECT_EQ(platform::readPixel(*screen.machine, 0, 5), 7u);
  EXPECT_EQ(platform::readPixel(*screen.machine, 319, 5), 7u);
  EXPECT_EQ(memoryAt(screen, 6 * 320), 0);
  writePixel(screen.state, 320, 0, 9);
  writePixel(screen.state, -1, 0, 9);
  EXPECT_EQ(memoryAt(screen, 0), 0);
}

TEST(ClearVideoMemory, ZeroesEveryBank) {
  Screen screen =
      screenFor(VideoChip::Oak, kCardOak, {kCardOak, 1024, 768, kColour256, 0x59, 0, 1024});
  const std::vector<std::uint8_t> line(1024, 0xee);
  for (int y = 0; y < 768; y += 97) writeLine(screen.state, 0, y, line);
  clearVideoMemory(screen.state);
  for (std::uint8_t byte : platform::videoMemory(*screen.machine)) ASSERT_EQ(byte, 0);
}

// ---- Whole screens: every mode a card lists, drawn through its bank routine

// A value per pixel that differs between neighbours, rows and banks, within the class's bits.
std::uint32_t patternValue(int colourClass, int x, int y) {
  const std::uint32_t mixed = static_cast<std::uint32_t>(x * 7 + y * 131 + (x ^ y) * 13);
  switch (colourClass) {
    case kColour16: return mixed & 0x0f;
    case kColour256: return mixed & 0xff;
    case kColourHigh15: return (mixed * 37) & 0x7fff;
    case kColourHigh16: return (mixed * 37) & 0xffff;
    default: return (mixed * 7919) & 0xffffff;
  }
}

// Draws the whole screen line by line and counts the pixels that read back wrong, on every
// fourth row (a bank written over another spoils whole bands of rows).
long wrongPixels(VideoCardState& state, platform::VideoMachine& machine, const ModeEntry& mode) {
  const int bytes = bytesPerPixel(mode.colourClass);
  std::vector<std::uint8_t> line(static_cast<std::size_t>(mode.width) * bytes);
  for (int y = 0; y < mode.height; ++y) {
    for (int x = 0; x < mode.width; ++x) {
      const std::uint32_t value = patternValue(mode.colourClass, x, y);
      for (int b = 0; b < bytes; ++b)
        line[static_cast<std::size_t>(x * bytes + b)] = static_cast<std::uint8_t>(value >> (8 * b));
    }
    writeLine(state, 0, y, line);
  }
  long wrong = 0;
  for (int y = 0; y < mode.height; y += 4)
    for (int x = 0; x < mode.width; ++x)
      if (platform::readPixel(machine, x, y) != patternValue(mode.colourClass, x, y)) ++wrong;
  return wrong;
}

// The default selection on each chip names only modes of the card that chip is (or plain VGA
// ones): drawn through another card's bank routine, a mode comes out as noise.
TEST(WholeScreens, TheDefaultSelectionOfEachChipIsItsOwnCardsModes) {
  const ModeTable& table = builtInModeTable();
  for (const CardChip& chip : kCardChips) {
    auto machine = makeMachine(chip.chip, 1024);
    const CardDetection detection = detectCard(*machine);
    for (const DefaultModePick& pick : defaultModePicks(table, detection)) {
      const int card = table[static_cast<std::size_t>(pick.tableIndex)].card;
      EXPECT_TRUE(card == chip.card || card == kCardVga)
          << platform::videoChipSettingName(chip.chip) << " selects " << kCardNames[card];
    }
  }
}

// The memory a card's chip carries here: 1 MB as the default selection counts it, the older
// Tseng chip at most 512 KB.
long cardMemoryBytes(int card) { return card == kCardTsengLabs ? 512L * 1024 : 1024L * 1024; }

long modeBytes(const ModeEntry& mode) {
  return static_cast<long>(mode.height) * mode.bytesPerLine;
}

// For each card and packed colour class, the listed mode that spans the most banks within the
// card's memory (a mode within one bank has no bank to mistake: its depth is SetMode's test).
std::vector<ModeEntry> widestModes() {
  std::vector<ModeEntry> widest;
  for (const ModeEntry& mode : builtInModeTable()) {
    if (mode.width <= 0 || mode.card == kCardVesa) continue;  // VESA: the BIOS answers for it
    // 16-colour planes reach three banks at most, through the same routine as the packed
    // modes (PlanarWriters covers their second bank).
    if (mode.colourClass == kColour16) continue;
    if (modeBytes(mode) > cardMemoryBytes(mode.card) || modeBytes(mode) <= 0x10000) continue;
    auto same = std::find_if(widest.begin(), widest.end(), [&](const ModeEntry& kept) {
      return kept.card == mode.card && kept.colourClass == mode.colourClass;
    });
    if (same == widest.end())
      widest.push_back(mode);
    else if (modeBytes(mode) > modeBytes(*same))
      *same = mode;
  }
  return widest;
}

// Each card's widest mode of every class, on its own chip, is drawn whole: no bank lands on
// another, no entry names a mode of another depth.
TEST(WholeScreens, EachCardsWidestModesAreDrawnWhole) {
  for (const ModeEntry& mode : widestModes()) {
    auto machine = makeMachineForCard(mode.card, static_cast<int>(cardMemoryBytes(mode.card) / 1024));
    VideoCardState state = makeVideoCardState(*machine);
    selectCard(state, mode.card);
    const std::string label = std::string(kCardNames[mode.card]) + " " +
                              std::to_string(mode.width) + "x" + std::to_string(mode.height) +
                              " class " + std::to_string(mode.colourClass);
    ASSERT_TRUE(setMode(state, mode)) << label;
    EXPECT_EQ(wrongPixels(state, *machine, mode), 0) << label;
  }
}

}  // namespace

}  // namespace videocard
