#include "viewer/list/slide_show.h"

#include <optional>

#include "platform/process.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "viewer/display/picture_step.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

// Waits until the pause has passed since the last picture was drawn.
void waitForPause(const ViewerState& state, const std::optional<long long>& drawnAt) {
  if (!drawnAt) return;
  const long long elapsed = platform::secondsSinceEpoch() - *drawnAt;
  if (elapsed < 0 || elapsed > kLongestPauseGapSeconds) return;
  const long long remaining = state.config.slidePause - elapsed;
  if (remaining > 0) platform::pauseMilliseconds(static_cast<int>(remaining * 1000));
}

// A key typed between two pictures stops the show as one typed while decoding does; without
// it a continuous show of pictures that cannot be opened would never end.
bool keyStopsShow() {
  if (!platform::keyPending()) return false;
  platform::readKey();
  return true;
}

}  // namespace

int entryWithSlideNumber(const ViewerState& state, int number) {
  for (int index = 0; index < state.list.used; ++index)
    if (state.list.entries[index].slideNumber == number) return index;
  return -1;
}

void runSlideShow(ViewerState& state) {
  if (!state.list.made) return;
  int index = entryWithSlideNumber(state, 1);
  if (index < 0) return;
  const bool controlsWereOff = state.controlsOff;
  const DisplayOptions display = state.config.display;
  state.controlsOff = true;
  state.config.display &= static_cast<DisplayOptions>(~(kDisplaySelectionBox | kDisplayPanning));

  std::optional<long long> drawnAt;
  int number = 1;
  for (;;) {
    PictureRequest request{state.list.entries[index].name, false,
                           [&state, &drawnAt] { waitForPause(state, drawnAt); }};
    const PictureOutcome outcome = showPictureStep(state, request);
    if (outcome.keyWhileDecoding) break;
    if (outcome.drawn) drawnAt = platform::secondsSinceEpoch();
    if (keyStopsShow()) break;
    ++number;
    index = entryWithSlideNumber(state, number);
    if (index < 0) {
      if (!(state.config.list & kListContinuous)) {
        platform::readKey();
        break;
      }
      number = 1;
      index = entryWithSlideNumber(state, number);
      if (index < 0) break;
    }
  }

  state.config.list &= static_cast<ListOptions>(~kListContinuous);
  // The option keys of a picture may have changed other words; only these two come back.
  state.config.display = static_cast<DisplayOptions>(
      (state.config.display & ~(kDisplaySelectionBox | kDisplayPanning)) |
      (display & (kDisplaySelectionBox | kDisplayPanning)));
  state.controlsOff = controlsWereOff;
}

}  // namespace viewer
