#pragma once
// The setup tool's start: the directories and the text screen noted, the configuration loaded
// (the named file, else "vuelix.cfg" in the start directory, else in the program's directory),
// or else the defaults with the card detected and its default selection.
#include <string>
#include <vector>

#include "platform/card/pc_video.h"
#include "videosetup/setup_state.h"

namespace videosetup {

struct SetupArguments {
  std::string programPath;             // as the program was started
  std::vector<std::string> arguments;  // after the program's name
};

// An argument starting with "-": no editor, straight to the end.
bool runsWithoutEditor(const SetupArguments& arguments);

// The mode, columns and rows the BIOS reports now; 50-line when its font information says so.
NotedTextScreen noteTextScreen(platform::VideoMachine& machine);

void startSetup(SetupState& state, const SetupArguments& arguments, platform::VideoMachine& machine);

}  // namespace videosetup
