#include "platform/files.h"

#include <filesystem>
#include <system_error>

namespace platform {

bool deleteFile(const char* name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return false;
  return std::filesystem::remove(name, error);
}

bool fileExists(const char* name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

}  // namespace platform
