/*
 * Moves the state's cursor through the list and shows each file it meets by name; the ending of a
 * picture decides the next move. Both loops run only while the cursor stands on a file, so an
 * empty list or a folder entry stops them too. They differ in wrapping at the list's ends and in
 * what follows the last picture.
 */
#include "viewer/list/list_pictures.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "viewer/display/picture_step.h"
#include "viewer/viewer_end.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

// The range is tested before the entry is read, as the cursor may equal list.used after the last
// picture.
bool cursorOnFile(const ViewerState& state) {
  return state.cursor >= 0 && state.cursor < state.list.used &&
         isFile(state.list.entries[state.cursor]);
}

// Moves the cursor as the ending asks. Without wrapping the first entry stays the first and
// the last moves on into the free place behind it (which ends the sequence).
void followEnding(ViewerState& state, PictureEnding ending, bool wrap) {
  const int used = state.list.used;
  if (ending == PictureEnding::next) {
    ++state.cursor;
    if (wrap && state.cursor >= used) state.cursor = 0;
  } else if (state.cursor > 0) {
    --state.cursor;
  } else if (wrap) {
    state.cursor = std::max(0, used - 1);
  }
}

// Keys waiting ahead of Esc are taken out and lost.
bool escapePressedBetweenPictures() {
  while (platform::keyPending())
    if (platform::readKey() == platform::kKeyEscape) return true;
  return false;
}

}  // namespace

void showPicturesFromCursor(ViewerState& state) {
  bool selectionBox = true;
  while (cursorOnFile(state)) {
    const PictureOutcome outcome = showPictureStep(
        state, {state.list.entries[state.cursor].name, selectionBox, nullptr});
    if (outcome.ending == PictureEnding::backToList) return;
    selectionBox = false;
    followEnding(state, outcome.ending, false);
  }
  // Stepping past the last of 5 entries leaves 5, which becomes 4; an empty list gives 0.
  state.cursor = std::clamp(state.cursor, 0, std::max(0, state.list.used - 1));
}

void showPicturesWithoutList(ViewerState& state) {
  bool selectionBox = true;
  while (cursorOnFile(state)) {
    const PictureOutcome outcome = showPictureStep(
        state, {state.list.entries[state.cursor].name, selectionBox, nullptr});
    if (outcome.ending == PictureEnding::backToList) break;
    if (escapePressedBetweenPictures()) break;
    selectionBox = false;
    followEnding(state, outcome.ending, true);
  }
  endViewer(state);
}

}  // namespace viewer
