// kaleid: the launcher. Checks the machine, writes the parameter files and starts the
// renderer with the user's arguments, or unpacks and starts the front end.
#include <string>
#include <vector>

#include "launcher/launcher_run.h"
#include "platform/machine_settings.h"
#include "platform/card/pc_video.h"
#include "platform/files.h"
#include "platform/textscreen.h"

using namespace launcher;

int main(int argc, char** argv) {
  platform::startTextScreen();
  platform::readMachineSettings();
  LauncherRun run;
  run.arguments.assign(argv + 1, argv + argc);
  run.programPath = platform::ownProgramPath(argc > 0 ? argv[0] : nullptr);
  platform::VideoMachineHandle machine =
      platform::createVideoMachine(platform::videoCardSettingFromEnvironment());
  run.machine = machine.get();
  runLauncher(run);
}
