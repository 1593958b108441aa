#pragma once
// The current drive and directory, as the DOS programs note it at start.
#include <string>

namespace platform {

// The absolute current directory ending with the separator ("/home/user/"); empty when it
// cannot be read.
std::string currentDirectory();

}  // namespace platform
