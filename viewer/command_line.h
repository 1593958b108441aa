#pragma once
// The viewer's arguments: keywords ("+" on, "-" off, matched by prefix), response files
// ("@name"), paths (a word with a separator), comments (";...") and picture file names,
// handled in order.
#include <string>
#include <vector>

namespace viewer {

struct ViewerState;

// Response files may name response files; deeper nesting is skipped, so a file that names
// itself cannot loop.
constexpr int kDeepestResponseFile = 8;

void handleArguments(ViewerState& state, const std::vector<std::string>& arguments,
                     int responseDepth = 0);

}  // namespace viewer
