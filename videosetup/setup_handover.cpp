/*
 * Builds an ordered list of paths where the viewer may be, then starts the first one that exists
 * and can be run. The current directory comes first, then the program's own, then the parts of
 * PATH. A message is printed only when every candidate has failed.
 */
#include "videosetup/setup_handover.h"

#include "platform/process.h"
#include "platform/files.h"
#include "platform/package_files.h"
#include "platform/textscreen.h"
#include "videosetup/setup_text.h"

namespace videosetup {

namespace {

constexpr auto& kViewerName = platform::kViewerProgram;
constexpr char kNotStarted[] = "Impossible de lancer vuelix.exe.\n";

// An empty directory means the current one, whose text must already end in a separator because the
// name is appended directly. Others get a slash only if they lack it.
std::string inDirectory(const std::string& directory, const std::string& currentDirectory) {
  if (directory.empty()) return currentDirectory + kViewerName;
  return directory.back() == '/' ? directory + kViewerName : directory + "/" + kViewerName;
}

}  // namespace

std::vector<std::string> viewerCandidates(const std::string& currentDirectory,
                                          const std::string& programDirectory,
                                          const char* pathValue) {
  std::vector<std::string> candidates{currentDirectory + kViewerName};
  if (!programDirectory.empty()) candidates.push_back(inDirectory(programDirectory, currentDirectory));
  if (pathValue == nullptr) return candidates;
  const std::string path = pathValue;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find(':', start);
    // For the last part end is npos, and substr then stops at the end of the string. An empty
    // part, as between the colons of "/a::/b", gives the current directory again.
    candidates.push_back(inDirectory(path.substr(start, end - start), currentDirectory));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return candidates;
}

bool startViewer(const std::string& currentDirectory, const std::string& programDirectory) {
  for (const std::string& candidate :
       viewerCandidates(currentDirectory, programDirectory, platform::environmentValue("PATH"))) {
    if (!platform::fileExists(candidate.c_str())) continue;
    // A file that exists but does not start is passed over for the next candidate.
    if (platform::startProgramInPlace(candidate, {})) return true;
  }
  printText(kNotStarted);
  platform::presentScreen();
  return false;
}

}  // namespace videosetup
