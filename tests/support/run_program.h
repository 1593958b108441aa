#pragma once
// Runs a real program through the shell, as a user would, and captures what it printed and the
// status it ended with.
#include <string>

namespace testsupport {

struct RunResult {
  int status = -1;  // -1 when the shell could not be started or its status was lost
  std::string output;
};

// Runs `command` through /bin/sh; the output is what reaches the pipe (add "2>&1" to the
// command for the error stream too).
RunResult runShellCommand(const std::string& command);

bool contains(const std::string& text, const std::string& part);

}  // namespace testsupport
