#pragma once
// Handing over to the video-mode setup tool "vuelix.ovl", which writes the configuration and
// starts the viewer again.
#include "platform/package_files.h"
#include <string>
#include <vector>

namespace viewer {

struct ViewerState;

inline constexpr const char* kSetupToolName = platform::kSetupProgram;

// Where the tool is looked for, in order: the current directory, the viewer's own directory,
// then each directory of PATH.
std::vector<std::string> setupToolCandidates(const ViewerState& state);
// Starts the first candidate that exists in place of the viewer; returns only when none could
// be started (false).
bool startSetupTool(const ViewerState& state);

}  // namespace viewer
