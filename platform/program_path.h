#pragma once
// Where the running program's file lies, as DOS gave it in the program's first argument.
#include <string>

namespace platform {

// The absolute path of this program's file; from `firstArgument` made absolute when the
// system cannot tell.
std::string ownProgramPath(const char* firstArgument);

}  // namespace platform
