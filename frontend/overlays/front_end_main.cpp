// proc000.ovl: the interactive front end, started by the launcher with no argument.
#include "frontend/screens/front_end.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/terminal/terminal_handover.h"
#include "platform/terminal/terminal_mouse.h"
#include "platform/textscreen.h"

using namespace frontend;

int main(int argc, char** argv) {
  (void)argc;
  platform::startTextScreen();
  FrontEnd frontEnd = openFrontEnd(argv[0]);
  if (!platform::interactiveTerminal()) {
    // Nobody can type: say how to go on, and leave as the launcher's mode expects.
    platform::printStandardOutput(
        "\n·K·A·L·E·I·D·  v.2.0\n\nMachine vue par le lanceur : " + machineLine(frontEnd.files.machine, frontEnd.names) +
        "\n\nLe frontal interactif demande un terminal : lancez ./kaleid depuis un terminal,\n"
        "ou donnez vos options au lanceur, par exemple ./kaleid -i 320 200 -f 2 miroirs\n"
        "(./kaleid ? affiche la liste des options).\n");
    removeLauncherFiles();
    return 0;
  }
  platform::startKeyboard();
  platform::watchTerminationSignal();
  platform::startMouseReporting();
  showStartScreen(frontEnd);
  runSceneList(frontEnd);
  quitFrontEnd(frontEnd, 0);
}
