#pragma once
// The launcher's run: usage screen, machine checks, parameter files, then the renderer with
// the user's arguments, or the logo and the front end unpacked from kaleid.bin. Every road
// ends the process (platform/process.h) or hands it over to another program.
#include <string>
#include <vector>

#include "platform/card/pc_video.h"

namespace launcher {

struct LauncherRun {
  std::vector<std::string> arguments;  // the user's, the program's own name excluded
  std::string programPath;             // where the launcher's file lies
  platform::VideoMachine* machine = nullptr;
};

constexpr int kMostRendererArguments = 10;

[[noreturn]] void runLauncher(const LauncherRun& run);

}  // namespace launcher
