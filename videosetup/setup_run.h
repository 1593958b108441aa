#pragma once
// The setup tool's whole run on a video machine: start, the editor unless an argument starting
// with "-" asks for none, end and hand-over to the viewer. Returns the exit status.
#include "platform/card/pc_video.h"
#include "videosetup/setup_start.h"
#include "videosetup/setup_state.h"

namespace videosetup {

int runSetup(const SetupArguments& arguments, platform::VideoMachine& machine);

// The editor loop: draws the screen and runs keys until Esc in the cards window.
void runEditor(SetupState& state);

}  // namespace videosetup
