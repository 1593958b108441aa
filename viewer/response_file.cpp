/*
 * Reads a text file into lines of limited length and splits a single line into a keyword and its
 * argument. Reading keeps comments and empty lines; they are dropped only when a line is split.
 */
#include "viewer/response_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace viewer {

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

void skipRestOfLine(std::FILE* file) {
  int c;
  while ((c = std::fgetc(file)) != EOF && c != '\n') {
  }
}

}  // namespace

std::vector<std::string> responseLineArguments(const std::string& line) {
  if (line.empty() || line[0] == ';') return {};
  const std::size_t blank = line.find(' ');
  // Without a blank there is one argument, whereas a blank at the very end adds an empty second
  // one.
  if (blank == std::string::npos) return {line};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

bool readResponseLines(const std::string& fileName, std::vector<std::string>& lines,
                       char* room, int roomSize) {
  FileHandle file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!file || !room || roomSize < kResponseLineLength + 2) return false;
  // Room for 80 characters, the line feed and the end of the text.
  while (std::fgets(room, kResponseLineLength + 2, file.get())) {
    std::size_t length = std::strlen(room);
    if (length > 0 && room[length - 1] == '\n') {
      --length;
    } else if (length > static_cast<std::size_t>(kResponseLineLength)) {
      // Only the first 80 characters of a longer line count.
      length = kResponseLineLength;
      // A line of 80 characters ending in "\r\n" comes here too: its 81st byte is the "\r", which
      // is cut off, and the line feed is skipped.
      skipRestOfLine(file.get());
    }
    if (length > 0 && room[length - 1] == '\r') --length;
    lines.emplace_back(room, length);
  }
  return true;
}

}  // namespace viewer
