#pragma once
namespace viewer {

// The keys of the file list, one routine per key in a table.
struct ViewerState;

enum class ListRedraw {
  cursor,  // only the cursor moved
  whole,   // the screen was covered (a box, a picture) or the list changed
};

// Applies one key; the cursor is then kept within the entries and the screen brought up to
// date. Esc ends the program, as Ctrl-C does (as a break).
void handleListKey(ViewerState& state, int key);

// The slide-number rules of Space: a file not chosen gets the next number; a chosen one loses
// its number and every higher number comes down by one.
void toggleSlide(ViewerState& state, int index);
// "*": every file numbered 1, 2, 3 ... in list order.
void chooseAllSlides(ViewerState& state);

}  // namespace viewer
