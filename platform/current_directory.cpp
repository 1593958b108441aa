/*
 * Asks the filesystem library with an error code, so an unreadable directory gives an empty string
 * instead of an exception.
 */
#include "platform/current_directory.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string currentDirectory() {
  std::error_code error;
  std::string directory = std::filesystem::current_path(error).string();
  if (error || directory.empty()) return std::string();
  // The root already ends with a slash and must not become "//".
  if (directory.back() != '/') directory.push_back('/');
  return directory;
}

}  // namespace platform
