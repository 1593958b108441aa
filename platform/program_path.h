#pragma once
// Where the running program's file lies, as DOS gave it in the program's first argument.
#include <string>

namespace platform {

// The absolute path of this program's file; from `firstArgument` made absolute when the
// system cannot tell.
std::string ownProgramPath(const char* firstArgument);

// The folder of a program path, ending with the separator ("/opt/kaleid/"); empty for a bare
// name. The viewer and the setup tool look for each other and their files there.
std::string programDirectoryOf(const std::string& programPath);

}  // namespace platform
