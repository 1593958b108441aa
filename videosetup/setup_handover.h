#pragma once
// Starting the viewer in place of the setup tool.
#include <string>
#include <vector>

namespace videosetup {

// Where "vuelix.exe" is looked for, in order: the current directory, the tool's own directory
// (empty: none; the package keeps both programs side by side), then each directory of the PATH
// value (an empty one meaning the current directory).
std::vector<std::string> viewerCandidates(const std::string& currentDirectory,
                                          const std::string& programDirectory,
                                          const char* pathValue);

// Starts the first candidate that exists and starts; when none does, prints why and returns
// false.
bool startViewer(const std::string& currentDirectory, const std::string& programDirectory);

}  // namespace videosetup
