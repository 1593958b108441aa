/*
 * Runs the tool from its start to the exit status: startSetup fills the state, the editor changes
 * it unless the arguments rule it out, and finishSetup acts on what is left. One SetupState passes
 * through all three.
 */
#include "videosetup/setup_run.h"

#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "videocard/set_mode.h"
#include "videosetup/setup_end.h"
#include "videosetup/setup_keys.h"
#include "videosetup/setup_screens.h"
#include "videosetup/setup_mode_trial.h"

namespace videosetup {
using namespace videocard;

void runEditor(SetupState& state) {
  while (!state.editorDone) {
    // Drawing comes before the wait, so the user sees the effect of the previous key.
    drawEditor(state);
    platform::presentScreen();
    handleEditorKey(state, platform::readKey());
  }
}

// The trial hook is set before the editor can run, as the key actions skip a test without one. The
// screen is put into text mode only when there is an editor to show.
int runSetup(const SetupArguments& arguments, platform::VideoMachine& machine) {
  SetupState state;
  state.modeTrial = showModeTrial;
  startSetup(state, arguments, machine);
  if (!runsWithoutEditor(arguments)) {
    setTextMode(state.video);
    platform::setDisplayMode(platform::kTextMode);
    platform::hideCursor();
    runEditor(state);
  }
  return finishSetup(state);
}

}  // namespace videosetup
