/*
 * Lists one directory for a DOS-style search. findEntries walks it, keeps the names that
 * maskMatches accepts and the entries of the wanted kind, adds the parent entry by hand and sorts
 * the result. Trouble with a single entry skips it or leaves a zero in its size or date, while a
 * failure of the walk itself ends it with what was found so far.
 */
#include "platform/directory_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// Folds ASCII letters only, independent of the locale; bytes of accented UTF-8 characters must
// match exactly.
unsigned char foldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Iterative wildcard match with one back-track point for the last "*": linear in practice and
// never recursive, whatever the mask.
bool wildcardMatches(const std::string& mask, const std::string& name) {
  std::size_t m = 0, n = 0, starMask = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      // The star first stands for nothing; its place and the current name position are kept for a
      // later retry.
      starMask = m++;
      starName = n;
    } else if (m < mask.size() &&
               (mask[m] == '?' || foldCase(mask[m]) == foldCase(name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string::npos) {
      // On a mismatch the last star takes one more character and the rest of the mask starts over.
      // With "*.gif" and "a.b.gif" the first dot matches, "g" fails on "b", and matching resumes
      // at that "b".
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::uint16_t fileDate(const std::filesystem::directory_entry& entry) {
  struct stat status {};
  // stat follows symbolic links, so a link carries its target's date. A date of 0 means it could
  // not be read.
  if (stat(entry.path().c_str(), &status) != 0) return 0;
  const std::time_t seconds = status.st_mtime;
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return 0;
  return dosDateWord(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool isRoot(const std::string& directory) {
  std::error_code error;
  // Resolving the path first makes spellings such as "/usr/.." count as the root as well.
  const auto canonical = std::filesystem::weakly_canonical(directory, error);
  return !error && canonical == canonical.root_path();
}

}  // namespace

bool maskMatches(const std::string& mask, const std::string& name) {
  // Needs its own case, since the general matcher would insist on a dot and refuse "README".
  if (mask == "*.*") return true;
  return wildcardMatches(mask, name);
}

std::uint16_t dosDateWord(int year, int month, int day) {
  year = std::clamp(year, 1980, 2107);
  // Seven bits of year, four of month, five of day: 14 July 1994 gives 7168 + 224 + 14 = 7406.
  return static_cast<std::uint16_t>(((year - 1980) << 9) | ((month & 15) << 5) | (day & 31));
}

std::vector<DirectoryItem> findEntries(const std::string& directory, const std::string& mask,
                                       FindKind kind) {
  namespace fs = std::filesystem;
  std::vector<DirectoryItem> found;
  const std::string where = directory.empty() ? "." : directory;
  std::error_code error;
  fs::directory_iterator it(where, error);
  if (error) return found;
  // Stepping with an error code: a directory that changes under us ends the search quietly.
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    const fs::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    if (!maskMatches(mask, name)) continue;
    // Kept apart from the loop's error code, so that one unreadable entry does not end the whole
    // search.
    std::error_code statError;
    if (kind == FindKind::Directories) {
      if (!entry.is_directory(statError)) continue;
      found.push_back({name, true, 0, 0});
    } else {
      if (!entry.is_regular_file(statError)) continue;
      const auto size = entry.file_size(statError);
      found.push_back({name, false, statError ? 0 : static_cast<std::int64_t>(size),
                       fileDate(entry)});
    }
  }
  // The iterator never yields "..", so it is added here, and only if the mask accepts it: "*.gif"
  // does not.
  if (kind == FindKind::Directories && !isRoot(where) && maskMatches(mask, ".."))
    found.push_back({"..", true, 0, 0});
  // The iterator's order is unspecified. Names compare by byte, so capitals come before small
  // letters.
  std::sort(found.begin(), found.end(),
            [](const DirectoryItem& a, const DirectoryItem& b) { return a.name < b.name; });
  return found;
}

}  // namespace platform
