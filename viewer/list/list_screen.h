#pragma once
// The file list on the text screen: the title bar, the frame, and the page of entries in
// columns, with the cursor entry highlighted.
#include <string>

namespace viewer {

struct ViewerState;
struct FileEntry;

struct ListLayout {
  int rows = 25;           // text rows of the screen
  int lines = 21;          // entry lines of a column: screen rows 3 .. rows - 2
  int columns = 6;         // columns of entries
  int columnWidth = 13;    // characters of one column
  int pageSize = 126;      // entries of one page
  bool longFormat = false;
};

ListLayout listLayoutOf(const ViewerState& state);

// The text of an entry as shown: the name right-aligned in 13 characters, in the long format a
// file's size in KB (" [12 Ko]"), cut at the column width. Code page 437.
std::string entryText(const FileEntry& entry, const ListLayout& layout);

// Sets the list's text mode and draws the title bar and the empty frame.
void drawListFrame(const ViewerState& state);
// Draws the frame and the page of entries from the first entry shown.
void drawListScreen(const ViewerState& state);
// Redraws one entry of the page shown (nothing when it lies outside the page).
void drawListEntry(const ViewerState& state, int index);

// When the cursor lies outside the page, the page moves so that the cursor stands in its
// middle (the page not reaching beyond the last entry); true when it moved.
bool bringCursorOnPage(ViewerState& state);
// After the cursor moved from `previous`: if it left the page, the page is moved so that the
// cursor stands in its middle and everything is drawn; else only the two entries are.
void showCursorMove(ViewerState& state, int previous);

}  // namespace viewer
