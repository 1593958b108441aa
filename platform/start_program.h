#pragma once
// Starting another program in place of this one, as the programs hand over to each other.
#include <string>
#include <vector>

namespace platform {

// Replaces this process by the program at `path` with the given arguments (the program's own
// name excluded). The text screen is presented first. Returns only when the program cannot be
// started (false); the arguments are passed as they stand, never through a shell.
bool startProgramInPlace(const std::string& path, const std::vector<std::string>& arguments);

// Tests catch the hand-over: a hook receives the path and arguments instead of the process
// being replaced, and its result is returned. Null restores the real start.
using StartProgramHook = bool (*)(const std::string& path, const std::vector<std::string>& arguments);
void setStartProgramHook(StartProgramHook hook);

}  // namespace platform
