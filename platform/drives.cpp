#include "platform/drives.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace {
char upperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string existingDrives() { return std::string(1, kHostDriveLetter); }

char lastDriveLetter() { return kHostDriveLetter; }

char currentDriveLetter() { return kHostDriveLetter; }

std::string driveCurrentDirectory(char letter) {
  if (upperCase(letter) != kHostDriveLetter) return "";
  std::error_code error;
  std::string directory = std::filesystem::current_path(error).string();
  if (error || directory.empty()) return "/";
  if (directory.back() != '/') directory += '/';
  return directory;
}

std::string driveRoot(char) { return "/"; }

}  // namespace platform
