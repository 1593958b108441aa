#include "platform/start_program.h"

#include <unistd.h>

#include "platform/keyboard.h"
#include "platform/textscreen.h"

namespace platform {

namespace {
StartProgramHook startHook = nullptr;
}

bool startProgramInPlace(const std::string& path, const std::vector<std::string>& arguments) {
  presentScreen();
  if (startHook) return startHook(path, arguments);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  releaseTerminal();
  execv(path.c_str(), argv.data());
  return false;  // the keyboard takes the terminal again on its next use
}

void setStartProgramHook(StartProgramHook hook) { startHook = hook; }

}  // namespace platform
