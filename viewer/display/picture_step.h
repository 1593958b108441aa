#pragma once
// One picture shown for the list, the slide show or the command line: the options it is shown
// with (texts, description, controls), the display call, then the beeps, waits and error box
// that its ending asks for.
#include <functional>
#include <string>

#include "viewer/display/show_picture.h"

namespace viewer {

struct ViewerState;

struct PictureRequest {
  std::string fileName;
  bool selectionBoxAllowed = true;
  std::function<void()> waitForSlidePause;  // may be empty
  bool fromCommandLine = false;  // named on the command line: no list behind it
};

PictureOutcome showPictureStep(ViewerState& state, const PictureRequest& request);

// The beep of a message: one of more than one character, or of one character with `beep` set
// and the controls on.
bool messageBeeps(const ViewerState& state, const std::string& message);
// After a picture: beeps for its warning and its error; for an error with the controls on, a
// key wait and (error box option, message longer than one character) the list screen with the
// error box. A picture of the command line that failed before anything of it was on the
// screen has nothing to look at: its box comes at once, without the first wait.
void reportPictureProblems(ViewerState& state, const PictureOutcome& outcome,
                           bool fromCommandLine = false);

}  // namespace viewer
