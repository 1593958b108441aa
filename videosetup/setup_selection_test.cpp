/*
 * Checks insertion, refusal, overflow and removal on the selected list, using a small table whose
 * entries differ in class and height. Most tests build a list through listOf, which goes through
 * addSelectedMode itself, and compare the indexes that listed reads back. The numbers in the
 * expected lists are positions in kTable, so reordering that table breaks them.
 */
#include "videosetup/setup_selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace videosetup {

namespace {

// Only class and height vary, as the insertion order depends on nothing else; card and width are
// the same throughout.
ModeEntry mode(int colourClass, int height) {
  return ModeEntry{kCardTsengLabs, 640, static_cast<std::int16_t>(height),
                   static_cast<std::int16_t>(colourClass), 0x2E, 0, 640};
}

// Index: class, height.
const std::vector<ModeEntry> kTable = {
    mode(0, 600),  // 0
    mode(0, 768),  // 1
    mode(1, 400),  // 2
    mode(1, 480),  // 3
    mode(1, 600),  // 4
    mode(2, 480),  // 5
    mode(4, 480),  // 6
    mode(1, 480),  // 7: same class and height as 3
};

std::vector<int> listed(const SelectedModes& selected) {
  std::vector<int> indexes;
  for (int slot = 0; slot < selectedCount(selected); ++slot) indexes.push_back(selected.slots[slot]);
  return indexes;
}

// Adds in the given order and ignores refusals. The order matters, because each place is chosen
// from what is listed at that moment.
SelectedModes listOf(const std::vector<int>& additions) {
  SelectedModes selected;
  for (int index : additions) addSelectedMode(selected, kTable, index, false);
  return selected;
}

struct InsertionCase {
  const char* what;
  std::vector<int> additions;
  std::vector<int> expected;
};

// The last case step by step: 4 is alone, 5 is deeper with nothing lower of its class and goes to
// the front, 2 goes before the deeper 5, and 0 before 2, which gives {0, 2, 5, 4}.
TEST(SelectedModes, InsertsByClassThenHeight) {
  const InsertionCase cases[] = {
      {"deepest first, as the default selection adds them", {6, 5, 3, 4, 2, 0, 1}, {0, 1, 2, 3, 4, 5, 6}},
      {"taller of the same class goes behind", {2, 4, 3}, {2, 3, 4}},
      {"shallower class goes before a deeper one", {6, 5, 4}, {4, 5, 6}},
      {"same class and height goes behind the first", {3, 4, 7}, {3, 7, 4}},
      {"deeper class with only shallower modes listed goes to the front", {2, 3, 6}, {6, 2, 3}},
      {"a shallower mode goes before a deeper one put at the front", {2, 6, 3}, {3, 6, 2}},
      {"same class and height with nothing lower of its class goes to the front", {3, 7}, {7, 3}},
      {"shallowest and lowest goes to the front", {4, 5, 2, 0}, {0, 2, 5, 4}},
  };
  for (const InsertionCase& insertion : cases) {
    SCOPED_TRACE(insertion.what);
    EXPECT_EQ(insertion.expected, listed(listOf(insertion.additions)));
  }
}

TEST(SelectedModes, AListedModeIsNotAddedTwice) {
  SelectedModes selected = listOf({2, 3});
  EXPECT_FALSE(addSelectedMode(selected, kTable, 3, false));
  EXPECT_EQ((std::vector<int>{2, 3}), listed(selected));
}

// Entries 3 and 5 are both 480 high but of different classes, so the refusal works across classes.
// Without the flag, 3 goes before the deeper 5.
TEST(SelectedModes, SameHeightIsRefusedOnlyWhenAsked) {
  SelectedModes selected = listOf({5});
  EXPECT_FALSE(addSelectedMode(selected, kTable, 3, true));
  EXPECT_EQ((std::vector<int>{5}), listed(selected));
  EXPECT_TRUE(addSelectedMode(selected, kTable, 3, false));
  EXPECT_EQ((std::vector<int>{3, 5}), listed(selected));
}

TEST(SelectedModes, AFullListDropsItsLastSlot) {
  std::vector<ModeEntry> table;
  // Heights rise with the index, so the list order equals the index order, and 30 entries are more
  // than the slots can hold.
  for (int i = 0; i < 30; ++i) table.push_back(mode(1, 100 + i));
  SelectedModes selected;
  // Starts at 1 to keep entry 0, the lowest, for the insertion into the full list.
  for (int i = 1; i <= kSelectedModeSlots; ++i) ASSERT_TRUE(addSelectedMode(selected, table, i, false));
  ASSERT_EQ(kSelectedModeSlots, selectedCount(selected));
  ASSERT_TRUE(addSelectedMode(selected, table, 0, false));  // the lowest goes to the front
  EXPECT_EQ(0, selected.slots[0]);
  EXPECT_EQ(1, selected.slots[1]);
  // Everything moved down by one, so the last slot now holds 24 and entry 25 has dropped out.
  EXPECT_EQ(kSelectedModeSlots - 1, selected.slots[kSelectedModeSlots - 1]);
  EXPECT_EQ(-1, findSelectedSlot(selected, kSelectedModeSlots));
  // A mode that would come behind the full list finds no room.
  EXPECT_FALSE(addSelectedMode(selected, table, 29, false));
  // Entry 29 is higher than all those listed, so its place would be slot 25, one past the end.
  EXPECT_EQ(-1, findSelectedSlot(selected, 29));
}

TEST(SelectedModes, RemovingMovesTheLaterSlotsUp) {
  SelectedModes selected = listOf({5, 4, 3, 2});
  ASSERT_EQ((std::vector<int>{2, 3, 4, 5}), listed(selected));
  EXPECT_TRUE(removeSelectedSlot(selected, 1));
  EXPECT_EQ((std::vector<int>{2, 4, 5}), listed(selected));
  // The slot freed at the end must read as empty, or selectedCount would still count it.
  EXPECT_EQ(-1, selected.slots[3]);
  EXPECT_TRUE(removeSelectedMode(selected, 5));
  EXPECT_EQ((std::vector<int>{2, 4}), listed(selected));
  // Entry 6 is in the table but not in the list.
  EXPECT_FALSE(removeSelectedMode(selected, 6));
  // Two modes are left, so slot 2 is the first empty one.
  EXPECT_FALSE(removeSelectedSlot(selected, 2));
  EXPECT_FALSE(removeSelectedSlot(selected, -1));
}

TEST(SelectedModes, IndexesOutsideTheTableAreRefused) {
  SelectedModes selected;
  EXPECT_FALSE(addSelectedMode(selected, kTable, -1, false));
  // The table's size is the first index past its end.
  EXPECT_FALSE(addSelectedMode(selected, kTable, static_cast<int>(kTable.size()), false));
  EXPECT_EQ(0, selectedCount(selected));
}

TEST(SelectedModes, TellsWhichCardsHaveSelectedModes) {
  std::vector<ModeEntry> table = kTable;
  // Only the copy changes. The list is built from kTable but queried with the copy, which shows
  // that the card is read from the table passed in.
  table[2].card = kCardVga;
  const SelectedModes selected = listOf({2});
  EXPECT_TRUE(cardHasSelectedModes(selected, table, kCardVga));
  EXPECT_FALSE(cardHasSelectedModes(selected, table, kCardTsengLabs));
}

}  // namespace

}  // namespace videosetup
