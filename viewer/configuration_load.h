#pragma once
// Loading the viewer's configuration "vuelix.cfg" (a file counts only when its first byte is 1).
#include "platform/package_files.h"
#include <string>

namespace viewer {

struct ViewerState;

inline constexpr const char* kConfigFileName = platform::kViewerConfigFile;

// Loads the given file when it is accepted, else the default one: from the start directory,
// then from the program's directory (an empty name goes straight to these). The display
// options, the lock and the mode list are reset first. A loaded start directory replaces the
// current path. True when a file was loaded; the state is marked configured then.
bool loadConfiguration(ViewerState& state, const std::string& fileName);

}  // namespace viewer
