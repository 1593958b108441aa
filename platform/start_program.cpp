/*
 * Presents the screen, then lets a hook answer if one is set; otherwise gives up the terminal and
 * replaces the process.
 */
#include "platform/start_program.h"

#include <unistd.h>

#include "platform/argument_vector.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"

namespace platform {

namespace {
StartProgramHook startHook = nullptr;
}

bool startProgramInPlace(const std::string& path, const std::vector<std::string>& arguments) {
  presentScreen();
  if (startHook) return startHook(path, arguments);
  std::vector<char*> argv = argumentVector(path, arguments);
  releaseTerminal();
  // A successful execv does not return, so the next line is reached only on failure.
  execv(path.c_str(), argv.data());
  return false;  // the keyboard takes the terminal again on its next use
}

void setStartProgramHook(StartProgramHook hook) { startHook = hook; }

}  // namespace platform
