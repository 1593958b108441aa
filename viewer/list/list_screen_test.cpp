/*
 * Checks the list screen by drawing it on a scripted platform and reading back characters and
 * attributes cell by cell. The fixture prepares an empty list, each test fills it with numbered
 * files, and the expected cells follow from the 25- or 50-row layout. The last test drives the
 * same drawing through the list's key handler, so cursor, page position and screen are checked
 * together.
 */
#include "viewer/list/list_screen.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "platform/textscreen.h"
#include "viewer/list/list_build.h"
#include "viewer/list/list_keys.h"
#include "viewer/viewer_testing.h"

namespace viewer {

namespace {

class ListScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    state = testViewerState(directory);
    // Enough for the longest list used here, the 400 files of the key test.
    state.config.listCapacity = 400;
    // A fatal failure in SetUp keeps the test body from running on a list that was not prepared.
    ASSERT_TRUE(prepareFileList(state));
  }
  // Numbering restarts at f000 on each call, whatever the list already holds. The 8-character
  // names are shown behind 5 blanks in the 13-character field.
  void addFiles(int count) {
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "f%03d.gif", i);
      appendFileEntry(state.list, {name, 0, 0, 2048});
    }
  }
  // Keeps the blanks on both sides, so the alignment of a name is checked along with its letters.
  std::string textAt(int column, int row, int width) {
    std::string text;
    for (int i = 0; i < width; ++i) text += static_cast<char>(platform::cellAt(column + i, row).character);
    return text;
  }
  testsupport::TemporaryDirectory directory;
  ViewerState state;
};

// Two folder entries come before the files, so file number n is entry n + 2: the cursor is on f000
// and the slide is f001.
TEST_F(ListScreen, TitleBarAndEntriesInColumns) {
  appendFileEntry(state.list, {"[C]", 0, 0, 0});
  appendFileEntry(state.list, {"sub", 0, 0, 0});
  addFiles(30);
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

// The sizes sit at the edges of the rounding: 1 byte is raised to 1 KB, 1536 is the first size to
// give 2, and 1535 the last to give 1.
TEST_F(ListScreen, LongFormatShowsSizesInKilobytes) {
  state.config.list |= kListLongFormat;
  appendFileEntry(state.list, {"sub", 0, 0, 0});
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
  // The same entry loses its size again, since the format is taken from the layout passed in.
  state.config.list &= ~kListLongFormat;
  EXPECT_EQ(listLayoutOf(state).columns, 6);
  EXPECT_EQ(entryText(state.list.entries[1], listLayoutOf(state)), "    empty.gif");
}

TEST_F(ListScreen, CursorLeavingThePageCentresIt) {
  addFiles(300);
  drawListScreen(state);
  const int page = listLayoutOf(state).pageSize;  // 126
  state.cursor = 200;
  // 200 lies beyond the first page of 0 to 125, so half a page, 63, is taken off: the page starts
  // at 137.
  showCursorMove(state, 0);
  EXPECT_EQ(state.firstShown, 200 - page / 2);
  EXPECT_EQ(textAt(1, 2, 13), "     f137.gif");
  state.cursor = 299;  // near the end: the page stops at the last entry
  // The middle would need a start of 236, but 300 - 126 = 174 is the last start with a full page.
  showCursorMove(state, 200);
  EXPECT_EQ(state.firstShown, 300 - page);
  state.cursor = 290;  // within the page: nothing moves
  showCursorMove(state, 299);
  EXPECT_EQ(state.firstShown, 300 - page);
}

// 50 rows less 4 leave 46 lines, on screen rows 2 to 47. Six columns hold 276 entries, and the
// sixth starts at screen column 5 * 13 + 1 = 66.
TEST_F(ListScreen, FiftyLineListHoldsFortySixLinesAColumn) {
  state.config.display |= kDisplayFiftyLines;
  addFiles(300);
  drawListScreen(state);
  EXPECT_EQ(platform::textRows(), 50);
  const ListLayout layout = listLayoutOf(state);
  EXPECT_EQ(layout.lines, 46);
  EXPECT_EQ(layout.pageSize, 46 * 6);
  EXPECT_EQ(textAt(1, 2, 13), "     f000.gif");
  EXPECT_EQ(textAt(1, 47, 13), "     f045.gif");  // the last line of the first column
  EXPECT_EQ(textAt(14, 2, 13), "     f046.gif");
  EXPECT_EQ(textAt(66, 47, 13), "     f275.gif");  // the last entry of the page
  EXPECT_EQ(platform::cellAt(0, 48).character, 0xC0);  // the frame closes above the last row
  EXPECT_EQ(platform::cellAt(79, 48).character, 0xD9);
  EXPECT_EQ(platform::cellAt(0, 47).character, 0xB3);
  // The row below the frame holds only blanks, yet keeps the background colour of the list.
  EXPECT_EQ(platform::screenRowText(49), "");
  EXPECT_EQ(platform::cellAt(40, 49).attribute, 0x17);
}

TEST_F(ListScreen, ListWithoutTheFiftyLineOptionComesBackToTwentyFiveRows) {
  addFiles(30);
  state.config.display |= kDisplayFiftyLines;
  // Puts the screen into 50 rows first, so that the second drawing has something to undo.
  drawListScreen(state);
  state.config.display &= ~kDisplayFiftyLines;
  drawListScreen(state);
  EXPECT_EQ(platform::textRows(), 25);
  EXPECT_EQ(listLayoutOf(state).lines, 21);
  EXPECT_EQ(textAt(14, 2, 13), "     f021.gif");
}

TEST_F(ListScreen, PageAndColumnKeysOnTheFiftyLineList) {
  state.config.display |= kDisplayFiftyLines;
  addFiles(400);
  drawListScreen(state);
  const int page = 46 * 6;
  struct Step {
    int key;
    int cursor;
    int firstShown;
  };
  // Each step starts where the one before ended, so their order matters. Right adds a column of
  // 46; page down then reaches 322, whose centred start of 184 is held at 400 - 276 = 124. Left
  // goes back to 276, still on that page.
  const Step steps[] = {
      {platform::kKeyRight, 46, 0},
      {platform::kKeyPageDown, 46 + page, 400 - page},  // centred, but not beyond the end
      {platform::kKeyLeft, page, 400 - page},
      {platform::kKeyPageUp, 0, 0},
      {platform::kKeyEnd, 399, 400 - page},
      {platform::kKeyPageDown, 399, 400 - page},
  };
  for (const Step& step : steps) {
    handleListKey(state, step.key);
    // The key code is printed in hexadecimal to tell which step failed.
    EXPECT_EQ(state.cursor, step.cursor) << std::hex << step.key;
    EXPECT_EQ(state.firstShown, step.firstShown) << std::hex << step.key;
  }
  // The cursor entry is drawn at the place its page position gives, in white on red.
  handleListKey(state, platform::kKeyPageUp);
  // Page up and page down leave the last page and return to it, so the cells read below come from
  // a fresh drawing of the whole page.
  handleListKey(state, platform::kKeyPageDown);
  ASSERT_EQ(state.firstShown, 400 - page);
  const int place = state.cursor - state.firstShown;
  // The drawing's own arithmetic with 46 lines and 13-character columns: cursor 399 is place 275,
  // which gives column 66 and row 47.
  const int column = place / 46 * 13 + 1, row = place % 46 + 2;
  char expected[16];
  std::snprintf(expected, sizeof expected, "     f%03d.gif", state.cursor);
  EXPECT_EQ(textAt(column, row, 13), expected);
  EXPECT_EQ(platform::cellAt(column, row).attribute, 0x4F);
  EXPECT_EQ(platform::textRows(), 50);
}

}  // namespace

}  // namespace viewer
