/*
 * Asks the kernel's /proc/self/exe link for the program's file, falls back on the first argument,
 * and cuts a path down to its folder by text alone, without looking at the disk.
 */
#include "platform/program_path.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string ownProgramPath(const char* firstArgument) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self.string();
  const std::filesystem::path given = std::filesystem::absolute(firstArgument ? firstArgument : "", error);
  return error ? std::string(firstArgument ? firstArgument : "") : given.lexically_normal().string();
}

std::string programDirectoryOf(const std::string& programPath) {
  const std::size_t separator = programPath.rfind('/');
  return separator == std::string::npos ? std::string() : programPath.substr(0, separator + 1);
}

}  // namespace platform
