/*
 * Checks how stored mode records reach the table and the selected list, and that they survive a
 * trip through the encoded file. The fixture's small table has built-in entries at 0 to 6 and free
 * ones at 7 and 8, and the cases choose their indices by that split.
 */
#include "videosetup/setup_configuration.h"

#include "videosetup/setup_testing.h"

namespace videosetup {

namespace {

class ConfiguredModes : public setuptest::SetupEditor {
 protected:
  // Replaces the configuration's records; modeCount serves as the write position and ends as their
  // number.
  void stored(std::initializer_list<StoredMode> modes) {
    state.config.modeCount = 0;
    for (const StoredMode& mode : modes) state.config.modes[state.config.modeCount++] = mode;
  }
};

TEST_F(ConfiguredModes, ABuiltInIndexKeepsTheTableValues) {
  // The stored words differ from those of entry 4 on purpose, so a copy made by mistake would
  // show.
  stored({StoredMode{4, ModeEntry{kCardOak, 1, 2, kColour16, 3, 4, 5}}});
  takeConfiguredModes(state);
  EXPECT_EQ(std::vector<int>{4}, listed());
  EXPECT_EQ(kCardTsengLabs, state.table[4].card);
  EXPECT_EQ(640, state.table[4].width);
  EXPECT_EQ(0x2E, state.table[4].ax);
}

TEST_F(ConfiguredModes, AFreeIndexTakesTheStoredWords) {
  const ModeEntry declared{kCardNcr, 720, 540, kColourHigh16, 0x77, 0x12, 1440};
  // The second record has empty words but names a built-in entry, so its index alone is enough.
  stored({StoredMode{8, declared}, StoredMode{0, ModeEntry{}}});
  takeConfiguredModes(state);
  EXPECT_EQ((std::vector<int>{8, 0}), listed());  // file order kept
  const ModeEntry& entry = state.table[8];
  EXPECT_EQ(kCardNcr, entry.card);
  EXPECT_EQ(720, entry.width);
  EXPECT_EQ(540, entry.height);
  EXPECT_EQ(kColourHigh16, entry.colourClass);
  EXPECT_EQ(0x77, entry.ax);
  EXPECT_EQ(0x12, entry.bx);
  EXPECT_EQ(1440, entry.bytesPerLine);
  EXPECT_EQ(0, state.table[7].width);
}

TEST_F(ConfiguredModes, RecordsNamingNoUsableEntryAreSkipped) {
  // Entry 7 is free, so its records reach the range check: kCardCount is the first card number too
  // high, and class 5 is just past 0 to 4. Of the six records only the first naming 3 is taken.
  stored({
      StoredMode{9, ModeEntry{kCardVga, 640, 480, kColour256, 0x13, 0, 640}},   // past the table
      StoredMode{-1, ModeEntry{}},
      StoredMode{7, ModeEntry{kCardCount, 640, 480, kColour256, 0x13, 0, 640}},  // unknown card
      StoredMode{7, ModeEntry{kCardVga, 640, 480, 5, 0x13, 0, 640}},            // unknown class
      StoredMode{3, ModeEntry{}},
      StoredMode{3, ModeEntry{}},  // listed already
  });
  takeConfiguredModes(state);
  EXPECT_EQ(std::vector<int>{3}, listed());
  // A refused record leaves the entry free for a later one.
  EXPECT_EQ(0, state.table[7].width);
}

TEST_F(ConfiguredModes, TheSelectedListIsStoredWithTheEntriesAndReadsBackTheSame) {
  // Entry 7 gets values that the fresh table below lacks, so they can come back only through the
  // encoded bytes.
  state.table[7] = ModeEntry{kCardOak, 640, 480, kColour256, 95, 0, 640};
  select({7, 0, 5});
  storeSelectedModes(state);
  ASSERT_EQ(3, state.config.modeCount);
  EXPECT_EQ(7, state.config.modes[0].tableIndex);
  EXPECT_EQ(95, state.config.modes[0].entry.ax);
  EXPECT_EQ(5, state.config.modes[2].tableIndex);
  EXPECT_EQ(800, state.config.modes[2].entry.width);

  const std::vector<std::uint8_t> bytes = encodeViewerConfig(state.config);
  SetupState again;
  again.table = setuptest::smallTable();
  ASSERT_EQ(ConfigReadStatus::Loaded, parseViewerConfig(bytes.data(), bytes.size(), again.config));
  takeConfiguredModes(again);
  // Compares the whole slot array, so the unused slots after the third must match too.
  EXPECT_EQ(state.selected.slots, again.selected.slots);
  EXPECT_EQ(95, again.table[7].ax);
  EXPECT_EQ(kCardOak, again.table[7].card);
}

}  // namespace

}  // namespace videosetup
