#pragma once
namespace viewer {

// The boxes of the file list's function keys. Each shows its box over the list, reads its keys
// and changes the state; the caller rebuilds and redraws the list.
struct ViewerState;

constexpr int kLongestTypedPath = 24;

// F1: the help lines, until a key.
void showHelpBox();
// F2: a drive letter; true when the current path moved to that drive's current directory.
bool askDrive(ViewerState& state);
// F3: the display option box, shown again while its keys change something.
void runOptionBox(ViewerState& state);
// F4: the eight masks one after another; true when one changed.
bool editMasks(ViewerState& state);
// F5: the sort criterion; true when one was chosen.
bool askSortCriterion(ViewerState& state);
// F6: a new path (a relative one counts from the drive's current directory); true when given.
bool askPath(ViewerState& state);

}  // namespace viewer
