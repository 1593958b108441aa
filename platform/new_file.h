#pragma once
// Creating a file whose name comes from outside input (an archive entry): the name is taken
// as it stands in the current directory, and a symbolic link of that name is never followed,
// so nothing is written anywhere else.
#include <cstdio>

namespace platform {

// Creates the file, or empties an existing one, for binary writing; null when that fails
// (a link, a folder, no permission).
std::FILE* createFileNoFollow(const char* name);

}  // namespace platform
