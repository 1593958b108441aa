/*
 * Collects pointers to the callers' strings, without copying them, in the form execv takes.
 */
#include "platform/argument_vector.h"

namespace platform {

std::vector<char*> argumentVector(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // Two more places: the path and the closing null.
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

}  // namespace platform
