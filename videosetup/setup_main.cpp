/*
 * Starts the text screen and the keyboard, creates the video machine chosen by the environment and
 * hands it to runSetup with the command line; its result is the exit status.
 */
#include "platform/keyboard.h"
#include "platform/card/pc_video.h"
#include "platform/textscreen.h"
#include "videosetup/setup_run.h"

using namespace videosetup;

int main(int argc, char** argv) {
  platform::startTextScreen();
  platform::startKeyboard();
  platform::VideoMachineHandle machine =
      platform::createVideoMachine(platform::videoCardSettingFromEnvironment());
  SetupArguments arguments;
  // argc may be 0, and then argv[0] is null, so a bare program name is used.
  arguments.programPath = argc > 0 ? argv[0] : "vuelix.ovl";
  for (int i = 1; i < argc; ++i) arguments.arguments.emplace_back(argv[i]);
  return runSetup(arguments, *machine);
}
