/*
 * Checks the built-in mode table by value: the number of modes per card, the free entries and end
 * mark at its tail, a sample of entries and the order of some of them. The helper same() compares
 * seven fields of two entries, and find() runs it over the whole table. The first four tests only
 * read the shared constant table; the last one fills a free entry in a copy and checks that the
 * shared table keeps its count.
 */
#include "videocard/mode_table.h"

#include <gtest/gtest.h>

namespace videocard {

namespace {

TEST(ModeTable, HoldsEachCardsModesInTheirNumbers) {
  // In card number order. The counts add up to 173, kBuiltInModeCount, so an entry filed under the
  // wrong card fails for both cards.
  constexpr int kCounts[kCardCount] = {5, 6,  10, 5,  7, 8,  6,  12, 11, 10,
                                       7, 21, 6,  13, 1, 18, 11, 7,  5,  4};
  for (int card = 0; card < kCardCount; ++card)
    EXPECT_EQ(modeCountForCard(builtInModeTable(), card), kCounts[card]) << kCardNames[card];
}

TEST(ModeTable, EndsWithSixFreeEntriesAndTheMark) {
  const ModeTable& table = builtInModeTable();
  for (int index = kFirstFreeModeIndex; index < kModeEndMarkIndex; ++index) {
    EXPECT_TRUE(isFreeModeEntry(table[index]));
    EXPECT_EQ(table[index].card, 0);
    EXPECT_EQ(table[index].height, 1);
  }
  EXPECT_TRUE(isModeEndMark(table[kModeEndMarkIndex]));
  // The mark must not pass for a free entry, and the entry just before the free ones must still be
  // a real mode.
  EXPECT_FALSE(isFreeModeEntry(table[kModeEndMarkIndex]));
  EXPECT_FALSE(isFreeModeEntry(table[kFirstFreeModeIndex - 1]));
}

bool same(const ModeEntry& a, const ModeEntry& b) {
  return a.card == b.card && a.width == b.width && a.height == b.height &&
         a.colourClass == b.colourClass && a.ax == b.ax && a.bx == b.bx &&
         a.bytesPerLine == b.bytesPerLine;
}

int find(const ModeEntry& wanted) {
  const ModeTable& table = builtInModeTable();
  for (int index = 0; index < kModeTableSize; ++index)
    if (same(table[index], wanted)) return index;
  return -1;
}

// Values such as 0xfff3 do not fit a signed 16-bit field, and braces refuse the narrowing; the
// cast keeps the bits, giving -13.
std::int16_t word(int value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

TEST(ModeTable, EntriesAsListed) {
  const ModeEntry listed[] = {
      {kCardVga, 640, 480, kColour16, 0x12, 0, 80},
      {kCardAheadB, 1024, 768, kColour256, 0x63, 0, 1024},
      {kCardEverex, 512, 480, kColour256, 0x15, 0x30, 512},
      {kCardParadise, 320, 200, kColourHigh15, 0x68, 0, 640},
      {kCardTsengEt4000, 640, 350, kColourTrue24, word(0xfff3), 0x2dff, 2048},
      {kCardTsengEt4000, 800, 600, kColourHigh16, word(0x90f0), 0x30, 1600},
      {kCardVideo7, 800, 600, kColour256, 0x69, 0x67, 800},
      {kCardCompaq, 640, 480, kColour256, 0x2e, 0, 1024},
      {kCardVesa, 1280, 1024, kColour256, 0x4f02, 0x107, 1240},
      {kCardS3, 1280, 1024, kColour16, 0x4f02, 0x106, 160},
      {kCardRealtek3106, 1280, 1024, kColour256, 0x37, 0, 1280},
  };
  for (const ModeEntry& entry : listed)
    EXPECT_GE(find(entry), 0) << kCardNames[entry.card] << " " << entry.width << "x"
                              << entry.height;
}

TEST(ModeTable, OrderOfTheFirstEntriesAndOfTheEt4000ByteModes) {
  const ModeTable& table = builtInModeTable();
  EXPECT_TRUE(same(table[0], {kCardVga, 320, 200, kColour256, 0x13, 0, 320}));
  EXPECT_TRUE(same(table[4], {kCardAheadA, 800, 600, kColour16, 0x71, 0, 100}));
  std::vector<int> heights;
  for (const ModeEntry& entry : table)
    if (entry.card == kCardTsengEt4000 && entry.colourClass == kColour256)
      heights.push_back(entry.height);
  // Comparing whole vectors also catches an extra or missing 256-colour entry.
  EXPECT_EQ(heights, (std::vector<int>{350, 400, 480, 600, 768}));
}

TEST(ModeTable, AFreshTableCanBeFilledWithoutTouchingTheBuiltIn) {
  ModeTable table = freshModeTable();
  // A width above 0 is what makes the entry count, so Oak goes from 8 to 9.
  table[kFirstFreeModeIndex] = {kCardOak, 640, 480, kColour256, 95, 0, 640};
  EXPECT_EQ(modeCountForCard(table, kCardOak), 9);
  EXPECT_EQ(modeCountForCard(builtInModeTable(), kCardOak), 8);
}

}  // namespace

}  // namespace videocard
