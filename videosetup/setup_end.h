#pragma once
// The setup tool's end: the save question when the configuration changed, the noted text
// screen back, the file written to the last name tried at start, then the viewer started in
// the tool's place. Returns the exit status when the viewer cannot be started (0).
#include "videosetup/setup_state.h"

namespace videosetup {

int finishSetup(SetupState& state);

// The question box; true when the answer is "O" (either case).
bool askToSave();

}  // namespace videosetup
