/*
 * Resets the settings, offers loadFirstViewerConfig an ordered list of candidate files, and sets
 * the marker and the current path only once one is accepted.
 */
#include "viewer/configuration_load.h"

#include <vector>

#include "viewer/list/path_argument.h"
#include "viewer/viewer_state.h"

namespace viewer {

bool loadConfiguration(ViewerState& state, const std::string& fileName) {
  ViewerConfig& config = state.config;
  const ViewerConfig defaults = viewerDefaultConfig();
  config.display = defaults.display;
  config.lockedHeight = defaults.lockedHeight;
  config.modeCount = 0;

  std::vector<std::string> candidates;
  if (!fileName.empty()) candidates.push_back(fileName);
  // The name is appended as it is, so the directory must already end with its separator.
  candidates.push_back(state.startDirectory + kConfigFileName);
  // An identical program directory would only offer the same file twice.
  if (!state.programDirectory.empty() && state.programDirectory != state.startDirectory)
    candidates.push_back(state.programDirectory + kConfigFileName);
  std::string tried;
  if (!loadFirstViewerConfig(candidates, config, tried)) return false;
  state.configured = true;
  if (!config.startDirectory.empty())
    state.currentPath = withClosingSeparator(config.startDirectory);
  return true;
}

}  // namespace viewer
