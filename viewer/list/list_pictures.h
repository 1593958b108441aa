#pragma once
namespace viewer {

// Showing pictures from the file list: the picture under the cursor, then the next or previous
// one as each picture's ending asks, until one asks for the list.
struct ViewerState;

// Enter on a file. Pictures reached by next or previous are shown without the selection box.
// A place that holds no file ends the sequence with the cursor on the last entry.
void showPicturesFromCursor(ViewerState& state);

// Without a list (`nolist`): the same sequence, wrapping at both ends, until a picture asks for
// the list or Esc is pressed between pictures; then the program ends.
[[noreturn]] void showPicturesWithoutList(ViewerState& state);

}  // namespace viewer
