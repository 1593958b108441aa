/*
 * Shows one picture for a caller and deals with how it ended. The viewer's texts, paths and flags
 * become options, the display service returns an outcome, and this is turned into beeps, key waits
 * and the error box before a pending termination is handled. Message length separates texts for
 * the user from one-character codes such as the one for Esc during decoding.
 */
#include "viewer/display/picture_step.h"

#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "viewer/list/descriptions.h"
#include "viewer/list/list_screen.h"
#include "viewer/termination.h"
#include "viewer/list/text_box.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

constexpr int kErrorToneHertz = 45;
constexpr int kErrorToneMilliseconds = 450;

void beepError() {
  platform::tone(kErrorToneHertz);
  platform::pauseMilliseconds(kErrorToneMilliseconds);
  platform::silence();
}

void showErrorBox(ViewerState& state, const std::string& message) {
  drawListScreen(state);
  TextBox box = openTextBox(60, 12);
  writeBoxText(box, "* * E R R E U R * *\r\n");
  writeBoxCp437(box, message);
  writeBoxText(box, "\r\nAppuyez sur une touche...");
  platform::readKey();
}

}  // namespace

bool messageBeeps(const ViewerState& state, const std::string& message) {
  if (message.size() > 1) return true;
  return message.size() == 1 && (state.config.display & kDisplayBeep) && !state.controlsOff;
}

void reportPictureProblems(ViewerState& state, const PictureOutcome& outcome,
                           bool fromCommandLine) {
  // A warning and an error are judged separately, so one picture can beep twice.
  if (!outcome.firstWarning.empty() && messageBeeps(state, outcome.firstWarning)) beepError();
  if (!outcome.failed) return;
  if (messageBeeps(state, outcome.error)) beepError();
  if (state.controlsOff) return;
  const bool box = (state.config.list & kListErrorBox) && outcome.error.size() > 1;
  const bool nothingToSee = fromCommandLine && !outcome.screenShown;
  // Without the box this is the sole wait, so it is kept even when the screen is blank.
  if (!outcome.error.empty() && !(box && nothingToSee)) platform::readKey();
  if (box) showErrorBox(state, outcome.error);
}

PictureOutcome showPictureStep(ViewerState& state, const PictureRequest& request) {
  // The watch is started once, with the first picture.
  if (!state.picturesStarted) {
    state.picturesStarted = true;
    watchTermination();
  }
  ShowPictureOptions options;
  options.currentPath = state.currentPath;
  options.startDirectory = state.startDirectory;
  options.nameText = state.nameText;
  options.titleText = state.titleText;
  options.description = descriptionOf(state.currentPath, request.fileName);
  options.selectionBoxAllowed = request.selectionBoxAllowed;
  options.controlsOn = !state.controlsOff;
  options.waitForSlidePause = request.waitForSlidePause;
  PictureOutcome outcome;
  // Without a display service the outcome keeps its defaults.
  if (state.services.show) outcome = state.services.show(request.fileName, state.config, options);
  reportPictureProblems(state, outcome, request.fromCommandLine);
  // Comes last because it may not return; the problems are reported by then.
  endIfTerminationAsked(state);
  return outcome;
}

}  // namespace viewer
