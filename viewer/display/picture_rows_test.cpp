#include "viewer/display/picture_rows.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/machine.h"

namespace viewer {

namespace {

void fillAndKeep(PictureRows& rows, int row, std::uint8_t value) {
  std::memset(rowToFill(rows), value, static_cast<std::size_t>(rowBytes(rows)));
  keepRow(rows, row);
}

class RowStore : public testing::TestWithParam<long long> {};

TEST_P(RowStore, KeepsRowsInAnyOrder) {
  PictureRows rows;
  ASSERT_TRUE(openPictureRows(rows, 5, 4, 3, true, GetParam()));
  fillAndKeep(rows, 3, 33);
  fillAndKeep(rows, 0, 10);
  fillAndKeep(rows, 2, 22);
  EXPECT_EQ(keptRow(rows, 1), nullptr);
  EXPECT_EQ(keptRow(rows, 4), nullptr);
  EXPECT_EQ(keptRow(rows, -1), nullptr);
  for (auto [row, value] : {std::pair{3, 33}, {0, 10}, {2, 22}}) {
    const std::uint8_t* kept = keptRow(rows, row);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept[0], value);
    EXPECT_EQ(kept[14], value);
  }
  closePictureRows(rows);
  EXPECT_EQ(keptRow(rows, 0), nullptr);
}

// In memory, and in a temporary file past the memory allowed.
INSTANTIATE_TEST_SUITE_P(Places, RowStore, testing::Values(kRowStoreMemoryLimit, 0LL));

TEST(RowStore, WithoutPanningOnlyTheRowBufferIsUsed) {
  PictureRows rows;
  ASSERT_TRUE(openPictureRows(rows, 8, 1000, 1, false));
  EXPECT_TRUE(rows.memory.empty());
  fillAndKeep(rows, 5, 1);
  EXPECT_EQ(keptRow(rows, 5), nullptr);
  closePictureRows(rows);
}

TEST(RowStore, RowsTooManyForTheMemoryAndTheFileAreNotKept) {
  PictureRows rows;
  // A forged header's 65500 x 65500 true-colour rows: neither the memory nor the file may hold
  // them, and nothing is reserved for them.
  EXPECT_FALSE(openPictureRows(rows, 65500, 65500, 3, true));
  EXPECT_EQ(rows.backing, nullptr);
  EXPECT_TRUE(rows.memory.empty());
  // Past the memory allowed, a disk without room for the file refuses too.
  platform::setFreeDiskBytes(1000);
  EXPECT_FALSE(openPictureRows(rows, 100, 100, 1, true, 0));
  platform::setFreeDiskBytes(20000);
  EXPECT_TRUE(openPictureRows(rows, 100, 100, 1, true, 0));
  EXPECT_NE(rows.backing, nullptr);
  platform::setFreeDiskBytes(-1);
  closePictureRows(rows);
}

}  // namespace

}  // namespace viewer
