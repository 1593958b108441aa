#include "videosetup/setup_run.h"

#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "videosetup/set_mode.h"
#include "videosetup/setup_end.h"
#include "videosetup/setup_keys.h"
#include "videosetup/setup_screens.h"
#include "videosetup/setup_test_screen.h"

void runEditor(SetupState& state) {
  while (!state.editorDone) {
    drawEditor(state);
    platform::presentScreen();
    handleEditorKey(state, platform::readKey());
  }
}

int runSetup(const SetupArguments& arguments, platform::VideoMachine& machine) {
  SetupState state;
  state.testScreen = showTestScreen;
  startSetup(state, arguments, machine);
  if (!runsWithoutEditor(arguments)) {
    setTextMode(state.video);
    platform::setDisplayMode(platform::kTextMode);
    platform::hideCursor();
    runEditor(state);
  }
  return finishSetup(state);
}
