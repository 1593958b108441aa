#pragma once
// The argument vector a started program receives: its path, the arguments as they stand, and
// the closing null. The pointers refer into the strings given, which must outlive it.
#include <string>
#include <vector>

namespace platform {

std::vector<char*> argumentVector(const std::string& path, const std::vector<std::string>& arguments);

}  // namespace platform
