/*
 * Draws the file list into text cells, with entries running down each column before the next one
 * begins. The geometry is not stored: it is worked out again from the configuration and the
 * current number of text rows whenever it is needed, so the text mode must be set before entries
 * are placed. The cursor and the first entry shown, both kept in the state, decide what a page
 * holds and which entry is highlighted. A cursor move redraws two entries, or everything if the
 * page had to move.
 */
#include "viewer/list/list_screen.h"

#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/textscreen.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

constexpr unsigned char kTitleAttribute = 0x4F;   // white on red
constexpr unsigned char kCursorAttribute = 0x4F;  // white on red
constexpr unsigned char kFileAttribute = 0x17;    // light grey on blue
constexpr unsigned char kFolderAttribute = 0x1E;  // yellow on blue: drives and directories
constexpr unsigned char kSlideAttribute = 0x1C;   // light red on blue
constexpr unsigned char kFrameAttribute = 0x1F;

constexpr const char* kTitleBar =
    " F1 = Aide                  -=≡ V·U·E·L·I·X  3·8·6 ≡=-                     v4.1 ";

constexpr int kNameWidth = 13;
constexpr int kLongEntryWidth = 20;
constexpr int kWidestColumn = 26;
constexpr int kFirstListRow = 2;  // 0-based: the third row

// At least 3 columns, so that one remains for entries between the two frame sides.
int screenColumns(const ViewerState& state) {
  return std::clamp<int>(state.config.textColumns, 3, platform::kTextColumns);
}

// The order of the tests is the precedence: the cursor hides the slide colour, and the slide
// colour hides the file or folder colour.
unsigned char attributeOf(const ViewerState& state, int index) {
  if (index == state.cursor) return kCursorAttribute;
  const FileEntry& entry = state.list.entries[index];
  if (entry.slideNumber != 0) return kSlideAttribute;
  return isFile(entry) ? kFileAttribute : kFolderAttribute;
}

}  // namespace

ListLayout listLayoutOf(const ViewerState& state) {
  ListLayout layout;
  // The text screen has the BIOS rows of its mode; the stored row count is not used.
  layout.rows = platform::textRows();
  // Four rows go to the title, the two frame lines and the row below the frame: 25 rows leave 21
  // lines.
  layout.lines = std::max(1, layout.rows - 4);
  layout.longFormat = (state.config.list & kListLongFormat) == kListLongFormat;
  const int usable = screenColumns(state) - 2;
  const int entryWidth = layout.longFormat ? kLongEntryWidth : kNameWidth;
  // With 80 screen columns 78 are usable: 78 / 13 gives 6 columns, 78 / 20 gives 3 in the long
  // format. A narrower screen still gets one.
  layout.columns = std::max(1, usable / entryWidth);
  // The spare width is shared out, so 3 long columns are 26 wide rather than 20.
  layout.columnWidth = std::min(usable / layout.columns, kWidestColumn);
  layout.pageSize = layout.lines * layout.columns;
  return layout;
}

std::string entryText(const FileEntry& entry, const ListLayout& layout) {
  char text[64];
  if (layout.longFormat && isFile(entry)) {
    // Rounds to the nearest KB, halves upwards: 1535 bytes give 1 and 1536 give 2. Tiny files show
    // 1, not 0.
    const long kilobytes = std::max<long>(1, (static_cast<long>(entry.size) + 512) / 1024);
    std::snprintf(text, sizeof text, "%13.13s [%ld Ko]", entry.name.c_str(), kilobytes);
  } else {
    std::snprintf(text, sizeof text, "%13.13s", entry.name.c_str());
  }
  std::string shown = text;
  if (static_cast<int>(shown.size()) > layout.columnWidth) shown.resize(layout.columnWidth);
  return shown;
}

void drawListFrame(const ViewerState& state) {
  // Every list text mode is the colour text screen here; its columns come from the setting.
  platform::setDisplayMode(platform::kTextMode);
  // Must follow the mode change, which returns the screen to 25 rows, and precede the reading of
  // the row count below.
  if (state.config.display & kDisplayFiftyLines) platform::setTextRows(platform::kFiftyTextRows);
  platform::hideCursor();
  const int columns = screenColumns(state);
  const int rows = platform::textRows();
  // After conversion each character is one byte, so the byte index is also the screen column.
  const std::string title = platform::utf8ToCp437(kTitleBar);
  for (int column = 0; column < columns; ++column)
    platform::putCell(column, 0, column < static_cast<int>(title.size())
                                     ? static_cast<unsigned char>(title[column])
                                     : ' ',
                      kTitleAttribute);
  platform::fillRectangle(0, 1, columns - 1, rows - 1, ' ', kFileAttribute);
  // A single-line frame around the entry rows.
  const int right = columns - 1, top = kFirstListRow - 1, bottom = rows - 2;
  for (int column = 1; column < right; ++column) {
    platform::putCell(column, top, 0xC4, kFrameAttribute);
    platform::putCell(column, bottom, 0xC4, kFrameAttribute);
  }
  for (int row = top + 1; row < bottom; ++row) {
    platform::putCell(0, row, 0xB3, kFrameAttribute);
    platform::putCell(right, row, 0xB3, kFrameAttribute);
  }
  platform::putCell(0, top, 0xDA, kFrameAttribute);
  platform::putCell(right, top, 0xBF, kFrameAttribute);
  platform::putCell(0, bottom, 0xC0, kFrameAttribute);
  platform::putCell(right, bottom, 0xD9, kFrameAttribute);
}

void drawListEntry(const ViewerState& state, int index) {
  const ListLayout layout = listLayoutOf(state);
  // The position on the page, counted down the columns; entry 21 of a 21-line page starting at 0
  // lands in column 14, row 2.
  const int place = index - state.firstShown;
  if (place < 0 || place >= layout.pageSize || index >= state.list.used) return;
  const int column = (place / layout.lines) * layout.columnWidth + 1;
  const int row = place % layout.lines + kFirstListRow;
  const std::string text = entryText(state.list.entries[index], layout);
  const unsigned char attribute = attributeOf(state, index);
  // Runs over the full column width so that blanks behind a short text carry the attribute too.
  for (int i = 0; i < layout.columnWidth; ++i)
    platform::putCell(column + i, row,
                      i < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[i]) : ' ',
                      attribute);
}

void drawListScreen(const ViewerState& state) {
  drawListFrame(state);
  // Read only after the frame is drawn, because that may change the number of text rows.
  const ListLayout layout = listLayoutOf(state);
  for (int index = state.firstShown;
       index < state.list.used && index < state.firstShown + layout.pageSize; ++index)
    drawListEntry(state, index);
}

bool bringCursorOnPage(ViewerState& state) {
  const ListLayout layout = listLayoutOf(state);
  if (state.cursor >= state.firstShown && state.cursor < state.firstShown + layout.pageSize)
    return false;
  // The highest first entry that still fills the page; 0 when the whole list fits on it.
  const int lastFirst = std::max(0, state.list.used - layout.pageSize);
  // With 300 entries and a page of 126, cursor 200 gives 137, while cursor 299 gives 236, held at
  // 174.
  state.firstShown = std::clamp(state.cursor - layout.pageSize / 2, 0, lastFirst);
  return true;
}

void showCursorMove(ViewerState& state, int previous) {
  if (bringCursorOnPage(state)) {
    drawListScreen(state);
    return;
  }
  // The cursor has already moved, so this gives the previous entry its ordinary colour back.
  drawListEntry(state, previous);
  drawListEntry(state, state.cursor);
}

}  // namespace viewer
