/*
 * Turns a key into an action on the file list. handleListKey looks the key up in a table and calls
 * its routine, which changes the state and answers how much of the screen is out of date. Routines
 * may leave the cursor outside the entries, because it is brought back into range after each call
 * and before any drawing. Slide numbers are kept both in the entries and as a count in the state,
 * and the two must change together.
 */
#include "viewer/list/list_keys.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "platform/files.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "viewer/list/list_boxes.h"
#include "viewer/list/list_build.h"
#include "viewer/list/list_pictures.h"
#include "viewer/list/list_screen.h"
#include "viewer/list/path_argument.h"
#include "viewer/setup_handover.h"
#include "viewer/list/slide_show.h"
#include "viewer/viewer_end.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

// Slide numbers are a signed byte.
constexpr int kHighestSlideNumber = std::numeric_limits<std::int8_t>::max();

// Also false for an empty list, so callers may index the entry when it is true.
bool cursorOnFile(const ViewerState& state) {
  return state.cursor >= 0 && state.cursor < state.list.used &&
         isFile(state.list.entries[state.cursor]);
}

// For a change of directory, where the old cursor and page have no meaning. The page start is set
// before building, which checks it against the new entries.
void rebuildFromTop(ViewerState& state) {
  state.cursor = 0;
  state.firstShown = 0;
  buildFileList(state);
}

// ---- moving ----

ListRedraw moveHome(ViewerState& state, int) {
  state.cursor = 0;
  return ListRedraw::cursor;
}
ListRedraw moveEnd(ViewerState& state, int) {
  // An empty list gives -1 here, which the caller raises to 0.
  state.cursor = state.list.used - 1;
  return ListRedraw::cursor;
}
ListRedraw moveUp(ViewerState& state, int) {
  --state.cursor;
  return ListRedraw::cursor;
}
ListRedraw moveDown(ViewerState& state, int) {
  ++state.cursor;
  return ListRedraw::cursor;
}
ListRedraw movePageUp(ViewerState& state, int) {
  // May fall below 0; the caller then stops the cursor at the first entry.
  state.cursor -= listLayoutOf(state).pageSize;
  return ListRedraw::cursor;
}
ListRedraw movePageDown(ViewerState& state, int) {
  state.cursor += listLayoutOf(state).pageSize;
  return ListRedraw::cursor;
}

// Left and Right stay within the page shown.
ListRedraw moveColumn(ViewerState& state, int direction) {
  const ListLayout layout = listLayoutOf(state);
  // Entries run down the columns, so one column is as many entries as the page has lines. With 21
  // lines, Right goes from 0 to 21.
  const int target = state.cursor + direction * layout.lines;
  const int pageEnd = std::min(state.firstShown + layout.pageSize, state.list.used);
  // A target off the page or past the last entry leaves the cursor in place. It is not moved to
  // the nearest entry, as the other moves are.
  if (target >= state.firstShown && target < pageEnd) state.cursor = target;
  return ListRedraw::cursor;
}
ListRedraw moveLeft(ViewerState& state, int) { return moveColumn(state, -1); }
ListRedraw moveRight(ViewerState& state, int) { return moveColumn(state, 1); }

// ---- choosing and acting on entries ----

ListRedraw enterEntry(ViewerState& state, int) {
  // The list may be empty, with the cursor at 0 and no entry below it.
  if (state.cursor < 0 || state.cursor >= state.list.used) return ListRedraw::cursor;
  // Refers into the list, so the name must be used before rebuildFromTop replaces the entries.
  const FileEntry& entry = state.list.entries[state.cursor];
  if (isFile(entry)) {
    showPicturesFromCursor(state);
    if (state.services.forgetMode) state.services.forgetMode();
    return ListRedraw::whole;
  }
  if (isDrive(entry)) {
    // The name has the form "[C]", so the letter is its second character. If the drive gives no
    // directory, the path stays and the same list is built again.
    const std::string directory = platform::driveCurrentDirectory(entry.name[1]);
    if (!directory.empty()) state.currentPath = directory;
  } else if (entry.name == "..") {
    state.currentPath = parentPath(state.currentPath);
  } else {
    // The path already ends with a separator; the new one gets its own for the next join.
    state.currentPath = withClosingSeparator(state.currentPath + entry.name);
  }
  rebuildFromTop(state);
  return ListRedraw::whole;
}

// Has no return statement, so endViewer must not come back. The same holds for the break below.
ListRedraw leaveProgram(ViewerState& state, int) { endViewer(state); }

ListRedraw breakProgram(ViewerState& state, int) { endOnBreak(state, kCtrlCSignal); }

ListRedraw spaceOnEntry(ViewerState& state, int) {
  if (cursorOnFile(state)) {
    toggleSlide(state, state.cursor);
    // The answer below asks only for the cursor to be redrawn, so the changed slide number has to
    // be drawn here.
    drawListEntry(state, state.cursor);
  }
  // The cursor moves on from directories and drives too, so repeated Space runs through the list.
  ++state.cursor;
  return ListRedraw::cursor;
}

ListRedraw chooseAll(ViewerState& state, int) {
  chooseAllSlides(state);
  return ListRedraw::whole;
}

ListRedraw slideShowOnce(ViewerState& state, int) {
  runSlideShow(state);
  if (state.services.forgetMode) state.services.forgetMode();
  return ListRedraw::whole;
}

ListRedraw slideShowContinuous(ViewerState& state, int key) {
  // The flag must be set before the run starts, since both kinds of show share the same routine.
  state.config.list |= kListContinuous;
  const ListRedraw redraw = slideShowOnce(state, key);
  // Also when nothing was chosen: a later "s" is a single run.
  state.config.list &= static_cast<ListOptions>(~kListContinuous);
  return redraw;
}

ListRedraw deleteEntry(ViewerState& state, int) {
  if (!cursorOnFile(state)) return ListRedraw::cursor;
  // The path is put together before the rebuild, while the cursor still points at the chosen
  // entry.
  const std::string path = state.currentPath + state.list.entries[state.cursor].name;
  platform::deleteFile(path.c_str());
  // The directory is read again, so the list shows what is really on the disk. Slide numbers are
  // lost with the rebuild. The cursor keeps its index and so stands on the following entry.
  buildFileList(state);
  return ListRedraw::whole;
}

// ---- boxes ----

ListRedraw helpBox(ViewerState&, int) {
  showHelpBox();
  return ListRedraw::whole;
}

ListRedraw driveBox(ViewerState& state, int) {
  // Without an accepted drive only the screen needs repair, because the box has covered the list.
  if (askDrive(state)) rebuildFromTop(state);
  return ListRedraw::whole;
}

ListRedraw optionBox(ViewerState& state, int) {
  runOptionBox(state);
  return ListRedraw::whole;
}

ListRedraw maskEditor(ViewerState& state, int) {
  // The directory is the same, so the cursor keeps its index and is only limited to the new number
  // of entries. The sort box does likewise.
  if (editMasks(state)) buildFileList(state);
  return ListRedraw::whole;
}

ListRedraw sortBox(ViewerState& state, int) {
  if (askSortCriterion(state)) buildFileList(state);
  return ListRedraw::whole;
}

ListRedraw pathBox(ViewerState& state, int) {
  if (askPath(state)) rebuildFromTop(state);
  return ListRedraw::whole;
}

ListRedraw setupTool(ViewerState& state, int) {
  startSetupTool(state);
  return ListRedraw::whole;
}

struct ListKey {
  int key;
  ListRedraw (*handle)(ViewerState& state, int key);
};

// Keys are compared exactly, so 'S' and 's' can have different routines. The first match is used,
// so a key should appear once.
constexpr ListKey kListKeys[] = {
    {platform::kKeyEnter, enterEntry},       {platform::kKeyEscape, leaveProgram},
    {platform::kKeyCtrlC, breakProgram},     {' ', spaceOnEntry},
    {'*', chooseAll},                        {'S', slideShowContinuous},
    {'s', slideShowOnce},                    {platform::kKeyF1, helpBox},
    {platform::kKeyF2, driveBox},            {platform::kKeyF3, optionBox},
    {platform::kKeyF4, maskEditor},          {platform::kKeyF5, sortBox},
    {platform::kKeyF6, pathBox},             {platform::kKeyF7, setupTool},
    {platform::kKeyDelete, deleteEntry},     {platform::kKeyHome, moveHome},
    {platform::kKeyEnd, moveEnd},            {platform::kKeyUp, moveUp},
    {platform::kKeyDown, moveDown},          {platform::kKeyPageUp, movePageUp},
    {platform::kKeyPageDown, movePageDown},  {platform::kKeyLeft, moveLeft},
    {platform::kKeyRight, moveRight},
};

// Keys that need the list array do nothing without one.
bool needsList(int key) {
  return key == platform::kKeyEnter || key == ' ' || key == '*' || key == 'S' || key == 's';
}

}  // namespace

// Keeps the numbers in use running from 1 to slidesChosen without gaps. The index must be that of
// a used entry; whether it is a file is checked by the caller.
void toggleSlide(ViewerState& state, int index) {
  FileEntry& entry = state.list.entries[index];
  if (entry.slideNumber == 0) {
    // At 127 a further file stays unchosen, since 128 does not fit the signed byte.
    if (state.slidesChosen >= kHighestSlideNumber) return;
    entry.slideNumber = static_cast<std::int8_t>(++state.slidesChosen);
    return;
  }
  // The number is saved first, because the loop still needs it after the entry is cleared. With 1,
  // 2, 3 and number 1 cleared, the others become 1 and 2.
  const int cleared = entry.slideNumber;
  entry.slideNumber = 0;
  for (int i = 0; i < state.list.used; ++i)
    if (state.list.entries[i].slideNumber > cleared) --state.list.entries[i].slideNumber;
  if (state.slidesChosen > 0) --state.slidesChosen;
}

void chooseAllSlides(ViewerState& state) {
  int number = 0;
  for (int i = 0; i < state.list.used; ++i) {
    FileEntry& entry = state.list.entries[i];
    if (!isFile(entry)) continue;
    // Earlier choices are overwritten. Among 130 files the first 127 get numbers and the last
    // three get 0.
    entry.slideNumber =
        static_cast<std::int8_t>(number < kHighestSlideNumber ? ++number : 0);
  }
  // The last number given is also the count, so a later toggle continues from it.
  state.slidesChosen = number;
}

void handleListKey(ViewerState& state, int key) {
  const auto found = std::find_if(std::begin(kListKeys), std::end(kListKeys),
                                  [key](const ListKey& entry) { return entry.key == key; });
  if (found == std::end(kListKeys)) return;
  if (!state.list.made && needsList(key)) return;
  // Kept before the routine runs, so that the cursor can be removed from its old place on the
  // screen.
  const int previous = state.cursor;
  const ListRedraw redraw = found->handle(state, key);
  // The inner maximum keeps the upper bound at 0 for an empty list; clamp needs a lower bound that
  // is not above the upper one.
  state.cursor = std::clamp(state.cursor, 0, std::max(0, state.list.used - 1));
  if (redraw == ListRedraw::cursor) {
    showCursorMove(state, previous);
    return;
  }
  // The page has to contain the cursor before the screen is drawn, as a rebuild may have moved
  // either of them.
  bringCursorOnPage(state);
  drawListScreen(state);
}

}  // namespace viewer
