/*
 * Finds a file's description by reading the folder's description file line by line and handing
 * each gathered line to descriptionLineFor, which splits off the name and compares it. The first
 * line that names the file ends the search, so a later duplicate is not reached. A missing file, a
 * missing entry and an empty description all give an empty string.
 */
#include "viewer/list/descriptions.h"

#include <cstdio>
#include <memory>

namespace viewer {

namespace {

char lowerCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerCase(a[i]) != lowerCase(b[i])) return false;
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A description line has no fixed limit; lines beyond this are cut, the rest is skipped.
constexpr int kLongestLine = 1024;

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

}  // namespace

// The description is written only on a match, so a false result leaves the caller's string as it
// was.
bool descriptionLineFor(const std::string& line, const std::string& fileName,
                        std::string& description) {
  std::size_t position = 0;
  std::string name;
  if (!line.empty() && line[0] == '"') {
    const std::size_t close = line.find('"', 1);
    if (close == std::string::npos) return false;
    // For "mon image.jpg" in quotes, close is 14 and the 13 characters between the quotes are the
    // name.
    name = line.substr(1, close - 1);
    position = close + 1;
  } else {
    while (position < line.size() && !isBlank(line[position])) ++position;
    name = line.substr(0, position);
  }
  if (name.empty() || !sameNameIgnoringCase(name, fileName)) return false;
  while (position < line.size() && isBlank(line[position])) ++position;
  std::size_t end = line.size();
  while (end > position && (line[end - 1] == '\r' || line[end - 1] == '\n')) --end;
  description = line.substr(position, end - position);
  return true;
}

std::string descriptionOf(const std::string& folder, const std::string& fileName) {
  const std::string path = folder + kDescriptionFileName;
  FileHandle file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return "";
  char buffer[kLongestLine];
  std::string line;
  std::string description;
  while (std::fgets(buffer, sizeof buffer, file.get())) {
    line += buffer;
    const bool lineEnded = !line.empty() && line.back() == '\n';
    // A piece without a line end is an unfinished line unless the file ended there; a last line
    // without a newline is still examined.
    if (!lineEnded && !std::feof(file.get())) {
      // One read gives at most 1023 characters, so a long line goes round once more and is cut at
      // up to 2046.
      if (line.size() < static_cast<std::size_t>(kLongestLine)) continue;
      // Keep the start of an overlong line and drop its rest.
      int c;
      while ((c = std::fgetc(file.get())) != EOF && c != '\n') {
      }
    }
    if (descriptionLineFor(line, fileName, description)) return description;
    line.clear();
  }
  return "";
}

}  // namespace viewer
