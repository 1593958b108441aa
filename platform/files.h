#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// DOS file services the programs use by name.

namespace platform {

bool deleteFile(const char* name);  // true when a file was deleted; a missing file is no error
bool fileExists(const char* name);  // an existing regular file (or link to one)
// The file's first `limit` bytes (all of a shorter file); empty when it cannot be read.
std::string readFileStart(const std::string& path, std::size_t limit);

// Creating a file whose name comes from outside input (an archive entry): the name is taken
// as it stands in the current directory, and a symbolic link of that name is never followed,
// so nothing is written anywhere else.

// Creates the file, or empties an existing one, for binary writing; null when that fails
// (a link, a folder, no permission).
std::FILE* createFileNoFollow(const char* name);

// Opens for binary reading a name that is a regular file (or a link to one); null for anything
// else (a FIFO, a device, a folder), without waiting on it.
std::FILE* openRegularFile(const char* name);

// Creates a new, empty regular file in the current directory under a name of its own that no
// file had ("<prefix>XXXXXX"), for binary writing and reading; the name is returned in `name`.
// Nothing that stood there before is opened. Null when it cannot be made.
std::FILE* createFreshFile(const char* prefix, std::string& name);

// Puts the file `from` in the place of `to` in one step: whatever `to` was (a file, a link, a
// FIFO) is replaced, never written through. False when that cannot be done (`to` a folder).
bool replaceFile(const char* from, const char* to);

// Pushes an open stream to the disk: its buffer to the system, then the system's cache to
// the device, so that a crash or a power cut loses nothing written before the call.

bool syncFile(std::FILE* stream);  // false when either step failed

// The current drive and directory, as the DOS programs note it at start.

// The absolute current directory ending with the separator ("/home/user/"); empty when it
// cannot be read.
std::string currentDirectory();

// Disk drives and current directories as the DOS programs see them. The host has one drive,
// C:, whose root is "/"; its current directory is the process's.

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

// Where the running program's file lies, as DOS gave it in the program's first argument.

// The absolute path of this program's file; from `firstArgument` made absolute when the
// system cannot tell.
std::string ownProgramPath(const char* firstArgument);

// The folder of a program path, ending with the separator ("/opt/kaleid/"); empty for a bare
// name. The viewer and the setup tool look for each other and their files there.
std::string programDirectoryOf(const std::string& programPath);

}  // namespace platform
