/*
 * Turns a key into a change of the editor's state through a table of window, key and function.
 * handleEditorKey tries the active window's bindings, then those of any window, then the window's
 * other-key action, and last brings the selection cursor back into the list. The actions share
 * nothing but SetupState: they move cursors, edit the selection and mark it changed, or set
 * editorDone, which ends the loop that feeds the keys.
 */
#include "videosetup/setup_keys.h"

#include <vector>

#include "videosetup/setup_declare.h"
#include "videosetup/setup_help_box.h"

namespace videosetup {

namespace {

using KeyAction = void (*)(SetupState& state);

// The editor's windows plus Any, which is only for table rows that hold in whichever window is
// active.
enum class KeyWindow { Cards, CardModes, Selected, Any };

struct KeyBinding {
  KeyWindow window;
  int key;
  KeyAction action;
};

KeyWindow windowOf(SetupWindow window) {
  switch (window) {
    case SetupWindow::Cards: return KeyWindow::Cards;
    case SetupWindow::CardModes: return KeyWindow::CardModes;
    case SetupWindow::Selected: return KeyWindow::Selected;
  }
  return KeyWindow::Any;
}

// The % operator takes the sign of the value, so count is added before a second %: -1 with a count
// of 5 gives (-1 + 5) % 5 = 4, and 5 gives 0. A count of zero, as for an empty list, yields 0
// instead of a division by zero.
int wrapped(int value, int count) { return count <= 0 ? 0 : ((value % count) + count) % count; }

// ---- every window ----

void nextWindow(SetupState& state) {
  // The else keeps one key to one step; with two plain ifs, Enter in the cards would run straight
  // through to the selected modes. In the selected modes nothing happens.
  if (state.active == SetupWindow::Cards) state.active = SetupWindow::CardModes;
  else if (state.active == SetupWindow::CardModes) state.active = SetupWindow::Selected;
}

void previousWindow(SetupState& state) {
  // Escape in the cards window has no window to go back to, so it ends the editor.
  if (state.active == SetupWindow::Selected) state.active = SetupWindow::CardModes;
  else if (state.active == SetupWindow::CardModes) state.active = SetupWindow::Cards;
  else state.editorDone = true;
}

// Ctrl-C leaves the editor from any window, through the question on unsaved changes, rather
// than counting as one more "other key" (a test screen in the modes of the card).
void leaveEditor(SetupState& state) { state.editorDone = true; }

void declare(SetupState& state) { declareMode(state); }
void help(SetupState& state) { showHelpBox(state.active); }

// ---- cards ----

void moveCard(SetupState& state, int step) {
  // The mode cursor is a position in the modes of one card, so it starts again at 0 when the card
  // changes.
  state.currentCard = wrapped(state.currentCard + step, kCardCount);
  state.modeCursor = 0;
}
void previousCard(SetupState& state) { moveCard(state, -1); }
void nextCard(SetupState& state) { moveCard(state, 1); }

// ---- modes of the card ----

// The table index under the mode cursor, -1 when the card has no modes.
int cursorMode(const SetupState& state) {
  // The cursor counts within this card's modes, while the result is an index into the whole mode
  // table. Wrapping again here keeps the access in range whatever the cursor holds.
  const std::vector<int> modes = cardModeIndexes(state, state.currentCard);
  if (modes.empty()) return -1;
  return modes[wrapped(state.modeCursor, static_cast<int>(modes.size()))];
}

void moveMode(SetupState& state, int step) {
  const int count = static_cast<int>(cardModeIndexes(state, state.currentCard).size());
  state.modeCursor = wrapped(state.modeCursor + step, count);
}
void previousMode(SetupState& state) { moveMode(state, -1); }
void nextMode(SetupState& state) { moveMode(state, 1); }

void insertMode(SetupState& state) {
  const int index = cursorMode(state);
  // A card without modes leaves both the list and the changed mark as they were.
  if (index < 0) return;
  addSelectedMode(state.selected, state.table, index, false);
  state.changed = true;
}

void deleteMode(SetupState& state) {
  const int index = cursorMode(state);
  if (index < 0) return;
  // This removes by table index, since the cursor is in the card's modes; deleteSlot removes by
  // position in the list.
  removeSelectedMode(state.selected, index);
  state.changed = true;
}

void testCursorMode(SetupState& state) {
  const int index = cursorMode(state);
  // modeTrial is a replaceable hook and may be unset, in which case the key does nothing.
  if (index >= 0 && state.modeTrial) state.modeTrial(state, state.table[index]);
}

// ---- selected modes ----

// The table index in the slot under the cursor, -1 when the list is empty.
int cursorSlotMode(const SetupState& state) {
  const int count = selectedCount(state.selected);
  if (count == 0) return -1;
  return state.selected.slots[wrapped(state.selectedCursor, count)];
}

void moveSlot(SetupState& state, int step) {
  // With an empty list the count is 0 and the cursor stays at 0.
  state.selectedCursor = wrapped(state.selectedCursor + step, selectedCount(state.selected));
}
void previousSlot(SetupState& state) { moveSlot(state, -1); }
void nextSlot(SetupState& state) { moveSlot(state, 1); }

void testSlotMode(SetupState& state) {
  const int index = cursorSlotMode(state);
  if (index >= 0 && state.modeTrial) state.modeTrial(state, state.table[index]);
}

void lockSlotHeight(SetupState& state) {
  const int index = cursorSlotMode(state);
  if (index < 0) return;
  const std::int16_t height = state.table[index].height;
  // The key works as a switch, with -1 for no lock. With 480 locked, a mode 600 high moves the
  // lock to 600, and one 480 high removes it; heights are compared, so another mode of the same
  // height unlocks too.
  state.config.lockedHeight = state.config.lockedHeight == height ? std::int16_t{-1} : height;
  state.changed = true;
}

void deleteSlot(SetupState& state) {
  const int count = selectedCount(state.selected);
  if (count == 0) return;
  const int slot = wrapped(state.selectedCursor, count);
  removeSelectedSlot(state.selected, slot);
  const int left = count - 1;
  // The cursor keeps its position, which now holds the following mode, unless the last slot went.
  // Of three slots, deleting slot 0 leaves the cursor at 0, deleting slot 2 moves it to 1;
  // deleting the only slot gives 0.
  state.selectedCursor = slot < left ? slot : (left > 0 ? left - 1 : 0);
  state.changed = true;
}

// Keys are compared exactly, so a letter needs a row for each case. The search takes the first
// match, so a window and key pair should appear once. A key added here is not shown in the help
// box until its text is added there.
constexpr KeyBinding kBindings[] = {
    {KeyWindow::Cards, kKeyUp, previousCard},
    {KeyWindow::Cards, kKeyDown, nextCard},
    {KeyWindow::CardModes, kKeyUp, previousMode},
    {KeyWindow::CardModes, kKeyLeft, previousMode},
    {KeyWindow::CardModes, kKeyDown, nextMode},
    {KeyWindow::CardModes, kKeyRight, nextMode},
    {KeyWindow::CardModes, kKeyInsert, insertMode},
    {KeyWindow::CardModes, kKeyDelete, deleteMode},
    {KeyWindow::Selected, kKeySpace, testSlotMode},
    {KeyWindow::Selected, 'V', lockSlotHeight},
    {KeyWindow::Selected, 'v', lockSlotHeight},
    {KeyWindow::Selected, kKeyUp, previousSlot},
    {KeyWindow::Selected, kKeyDown, nextSlot},
    {KeyWindow::Selected, kKeyDelete, deleteSlot},
    {KeyWindow::Any, kKeyEnter, nextWindow},
    {KeyWindow::Any, kKeyEscape, previousWindow},
    {KeyWindow::Any, 'P', declare},
    {KeyWindow::Any, 'p', declare},
    {KeyWindow::Any, kKeyF1, help},
    {KeyWindow::Any, kKeyCtrlC, leaveEditor},
};

// What the other keys do, by window (null: nothing).
KeyAction otherKeyAction(SetupWindow window) {
  return window == SetupWindow::CardModes ? testCursorMode : nullptr;
}

KeyAction findAction(KeyWindow window, int key) {
  for (const KeyBinding& binding : kBindings)
    if (binding.window == window && binding.key == key) return binding.action;
  return nullptr;
}

// The list may have become shorter (Del in the modes of the card): the cursor stays on a slot.
void keepSelectedCursorInList(SetupState& state) {
  const int count = selectedCount(state.selected);
  if (state.selectedCursor >= count) state.selectedCursor = count > 0 ? count - 1 : 0;
}

}  // namespace

void handleEditorKey(SetupState& state, int key) {
  // The other-key action has to come last: in the modes of the card, Enter or Escape would
  // otherwise open the test screen. A 't' there is found in neither search and so tests the mode.
  KeyAction action = findAction(windowOf(state.active), key);
  if (!action) action = findAction(KeyWindow::Any, key);
  if (!action) action = otherKeyAction(state.active);
  if (action) action(state);
  keepSelectedCursorInList(state);
}

}  // namespace videosetup
