/*
 * Answers the drive questions for a host with a single drive, in constants except for the current
 * directory, which is read afresh at each call.
 */
#include "platform/drives.h"

#include "platform/current_directory.h"

namespace platform {

namespace {
char upperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string existingDrives() { return std::string(1, kHostDriveLetter); }

char lastDriveLetter() { return kHostDriveLetter; }

char currentDriveLetter() { return kHostDriveLetter; }

std::string driveCurrentDirectory(char letter) {
  if (upperCase(letter) != kHostDriveLetter) return "";
  const std::string directory = currentDirectory();
  // An unreadable directory falls back to the root, because an empty result already means that the
  // drive does not exist.
  return directory.empty() ? "/" : directory;
}

std::string driveRoot(char) { return "/"; }

}  // namespace platform
