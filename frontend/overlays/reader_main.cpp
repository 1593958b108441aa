// proc001.ovl: the front end's text reader. Usage: proc001.ovl FILE [TITLE]
// Shows a report or a help page (code page 437) in a box that scrolls; without a terminal the
// file is printed as it stands, in UTF-8.
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/reader/text_reader.h"
#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/terminal/terminal_handover.h"
#include "platform/terminal/terminal_mouse.h"
#include "platform/textscreen.h"

using namespace frontend;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage : %s FICHIER [TITRE]\n", argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  const std::string title = argc > 2 ? argv[2] : path;
  if (!platform::interactiveTerminal()) {
    std::vector<std::string> lines;
    if (!loadTextLines(path, lines)) {
      std::fprintf(stderr, "%s : fichier illisible\n", path.c_str());
      return 1;
    }
    for (const std::string& line : lines) std::printf("%s\n", platform::cp437ToUtf8(line).c_str());
    return 0;
  }
  platform::startTextScreen();
  platform::startKeyboard();
  platform::watchTerminationSignal();
  platform::startMouseReporting();
  showTextFile(path, title);
  platform::stopMouseReporting();
  platform::setDisplayMode(platform::kTextMode);
  platform::showCursor();
  platform::presentScreen();
  return 0;
}
