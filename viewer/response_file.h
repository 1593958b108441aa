#pragma once
// Response files of the command line ("@name"): one keyword per line with its argument.
#include <string>
#include <vector>

namespace viewer {

constexpr int kResponseLineLength = 80;

// One line as the arguments it stands for: the word before the first blank and, when there
// is a blank, the whole rest of the line. Lines starting with ";" and empty lines give none.
std::vector<std::string> responseLineArguments(const std::string& line);

// Reads the lines of the file through the caller's room (at least 82 bytes): at most 80
// characters each, the rest of a longer line skipped, the line end removed. False when the
// file cannot be opened.
bool readResponseLines(const std::string& fileName, std::vector<std::string>& lines,
                       char* room, int roomSize);

}  // namespace viewer
