#pragma once
// Find first / find next over one directory: the entries whose names match a DOS mask, with
// their sizes and DOS date words.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DirectoryItem {
  std::string name;
  bool isDirectory = false;
  std::int64_t size = 0;       // bytes; 0 for directories
  std::uint16_t dosDate = 0;   // ((year - 1980) << 9) | (month << 5) | day, local time
};

enum class FindKind { Files, Directories };

// DOS mask matching, without regard to case: "?" stands for one character, "*" for any run;
// "*.*" matches every name, with or without a dot.
bool maskMatches(const std::string& mask, const std::string& name);

// The regular files (or the directories, ".." included except at the root, "." never) of the
// directory whose names match the mask, ordered by name. An unreadable directory gives none.
std::vector<DirectoryItem> findEntries(const std::string& directory, const std::string& mask,
                                       FindKind kind);

// The DOS date word of a calendar day; years outside 1980..2107 are held to that range.
std::uint16_t dosDateWord(int year, int month, int day);

}  // namespace platform
