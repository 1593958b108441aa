#pragma once
// Changing the current path from a typed path (the keyword `path`, a word holding a separator,
// the F6 box): up one level, a drive's root, the root, or a text appended to the path. A text
// holding a wildcard becomes the first mask instead.
#include <string>

namespace viewer {

struct ViewerState;

constexpr char kPathSeparator = '/';

void applyPathArgument(ViewerState& state, const std::string& argument);

// The path without its last directory ("/a/b/" -> "/a/"); the root stays the root.
std::string parentPath(const std::string& path);
// The path with a separator at its end.
std::string withClosingSeparator(std::string path);

}  // namespace viewer
