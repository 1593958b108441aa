/*
 * Lists the places where the setup tool may be, in order of preference: the current directory, the
 * program's directory, then those of PATH. The first one that exists and can be started is used.
 */
#include "viewer/setup_handover.h"

#include "platform/process.h"
#include "platform/files.h"
#include "viewer/list/path_argument.h"
#include "viewer/viewer_state.h"

namespace viewer {

std::vector<std::string> setupToolCandidates(const ViewerState& state) {
  std::vector<std::string> candidates = {std::string("./") + kSetupToolName};
  if (!state.programDirectory.empty())
    candidates.push_back(withClosingSeparator(state.programDirectory) + kSetupToolName);
  if (const char* searchPath = platform::environmentValue("PATH")) {
    std::string list = searchPath;
    std::size_t start = 0;
    // Empty pieces are passed over, so "/a::/b" gives two candidates. After the last piece, start
    // lies past the end and stops the loop.
    while (start <= list.size()) {
      std::size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      const std::string directory = list.substr(start, end - start);
      if (!directory.empty()) candidates.push_back(withClosingSeparator(directory) + kSetupToolName);
      start = end + 1;
    }
  }
  return candidates;
}

bool startSetupTool(const ViewerState& state) {
  for (const std::string& candidate : setupToolCandidates(state)) {
    if (!platform::fileExists(candidate.c_str())) continue;
    // A file that exists but does not start leads on to the next candidate.
    if (platform::startProgramInPlace(candidate, {})) return true;
  }
  return false;
}

}  // namespace viewer
