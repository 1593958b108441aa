#pragma once
// Running another program and waiting for its end, this program staying (as DOS's spawn did).
#include <string>
#include <vector>

namespace platform {

// Runs the program at `path` with the arguments (its own name excluded), never through a
// shell, and waits for it. Returns its exit status, or -1 when it could not be started or did
// not end normally.
int runProgram(const std::string& path, const std::vector<std::string>& arguments);

// Tests: a hook that receives the path and arguments and answers for the program.
using RunProgramHook = int (*)(const std::string& path, const std::vector<std::string>& arguments);
void setRunProgramHook(RunProgramHook hook);

// DOS runs any program file; here the file needs its execute permission. Adds it where the
// file can be read; false when the permissions cannot be changed.
bool makeExecutable(const std::string& path);

}  // namespace platform
