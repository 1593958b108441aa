/*
 * Fills the file list by hand, draws it on a scripted text screen and compares the characters and
 * colours of single cells. Because the entries are appended directly and not read from a
 * directory, their order, names and sizes are known exactly. Further tests check the text of the
 * long format and how the first entry shown follows the cursor.
 */
#include "viewer/list_screen.h"

#include <gtest/gtest.h>

#include "platform/textscreen.h"
#include "viewer/list_build.h"
#include "viewer/viewer_testing.h"

namespace {

class ListScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    state = testViewerState(directory);
    // Set before the list is prepared, and enough for the 300 entries of the largest test.
    state.config.listCapacity = 400;
    ASSERT_TRUE(prepareFileList(state));
  }
  void addFiles(int count) {
    for (int i = 0; i < count; ++i) {
      // Three digits give names of equal length that show which file stands in a cell.
      char name[16];
      std::snprintf(name, sizeof name, "f%03d.gif", i);
      appendFileEntry(state.list, {name, 0, 0, 2048});
    }
  }
  std::string textAt(int column, int row, int width) {
    std::string text;
    for (int i = 0; i < width; ++i) text += static_cast<char>(platform::cellAt(column + i, row).character);
    return text;
  }
  testsupport::TemporaryDirectory directory;
  ViewerState state;
};

TEST_F(ListScreen, TitleBarAndEntriesInColumns) {
  // The drive and the directory take entries 0 and 1, so f000.gif is entry 2 and f019.gif is entry
  // 21.
  appendFileEntry(state.list, {"[C]", 0, 0, 0});
  appendFileEntry(state.list, {"sub", 0, 0, 0});
  addFiles(30);
  // Entry 3 is drawn in row 5, one below the cursor on entry 2, so the slide colour is not hidden
  // by the cursor colour.
  state.list.entries[3].slideNumber = 1;
  state.cursor = 2;
  drawListScreen(state);
  EXPECT_EQ(platform::screenRowText(0),
            " F1 = Aide                  -=≡ V·U·E·L·I·X  3·8·6 ≡=-                     v4.1");
  EXPECT_EQ(platform::cellAt(0, 0).attribute, 0x4F);
  EXPECT_EQ(textAt(1, 2, 13), "          [C]");
  EXPECT_EQ(textAt(1, 3, 13), "          sub");
  EXPECT_EQ(textAt(1, 4, 13), "     f000.gif");
  // 21 lines a column: entry 21 heads the second column.
  EXPECT_EQ(textAt(14, 2, 13), "     f019.gif");
  EXPECT_EQ(platform::cellAt(5, 2).attribute, 0x1E);   // drive: yellow on blue
  EXPECT_EQ(platform::cellAt(5, 3).attribute, 0x1E);   // directory
  EXPECT_EQ(platform::cellAt(5, 4).attribute, 0x4F);   // cursor: white on red
  EXPECT_EQ(platform::cellAt(5, 5).attribute, 0x1C);   // chosen slide: light red
  EXPECT_EQ(platform::cellAt(5, 6).attribute, 0x17);   // file: light grey
}

TEST_F(ListScreen, LongFormatShowsSizesInKilobytes) {
  state.config.list |= kListLongFormat;
  appendFileEntry(state.list, {"sub", 0, 0, 0});
  // A single byte already counts as 1 Ko; the next two sizes lie on either side of the rounding
  // point, as 1536 is exactly one and a half.
  appendFileEntry(state.list, {"empty.gif", 0, 0, 1});
  appendFileEntry(state.list, {"mid.gif", 0, 0, 1536});
  appendFileEntry(state.list, {"low.gif", 0, 0, 1535});
  const ListLayout layout = listLayoutOf(state);
  EXPECT_EQ(layout.columns, 3);
  EXPECT_EQ(layout.columnWidth, 26);
  EXPECT_EQ(entryText(state.list.entries[0], layout), "          sub");
  EXPECT_EQ(entryText(state.list.entries[1], layout), "    empty.gif [1 Ko]");
  EXPECT_EQ(entryText(state.list.entries[2], layout), "      mid.gif [2 Ko]");
  EXPECT_EQ(entryText(state.list.entries[3], layout), "      low.gif [1 Ko]");
  state.config.list &= ~kListLongFormat;
  EXPECT_EQ(listLayoutOf(state).columns, 6);
  EXPECT_EQ(entryText(state.list.entries[1], listLayoutOf(state)), "    empty.gif");
}

TEST_F(ListScreen, CursorLeavingThePageCentresIt) {
  addFiles(300);
  drawListScreen(state);
  const int page = listLayoutOf(state).pageSize;  // 126
  state.cursor = 200;
  showCursorMove(state, 0);
  // Half of 126 is 63, so the page starts at 137 and f137.gif comes first.
  EXPECT_EQ(state.firstShown, 200 - page / 2);
  EXPECT_EQ(textAt(1, 2, 13), "     f137.gif");
  state.cursor = 299;  // near the end: the page stops at the last entry
  showCursorMove(state, 200);
  // Centring on 299 would start the page at 236 and leave much of it empty; it starts at 174, so
  // the last entry fills the last place.
  EXPECT_EQ(state.firstShown, 300 - page);
  state.cursor = 290;  // within the page: nothing moves
  showCursorMove(state, 299);
  EXPECT_EQ(state.firstShown, 300 - page);
}

}  // namespace
