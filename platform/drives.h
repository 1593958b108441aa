#pragma once
// Disk drives and current directories as the DOS programs see them. The host has one drive,
// C:, whose root is "/"; its current directory is the process's.
#include <string>

namespace platform {

constexpr char kHostDriveLetter = 'C';

// Letters of the drives that exist, in order ("C" here).
std::string existingDrives();
// The highest drive letter that the system reports (F2 accepts nothing beyond it).
char lastDriveLetter();
char currentDriveLetter();
// The current directory of the drive, ending in '/'; empty when there is no such drive.
std::string driveCurrentDirectory(char letter);
// The root of the drive's tree ("/").
std::string driveRoot(char letter);

}  // namespace platform
