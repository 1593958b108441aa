#include "viewer/list/path_argument.h"

#include "platform/files.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

bool isSeparator(char c) { return c == kPathSeparator || c == '\\'; }

bool holdsWildcard(const std::string& text) {
  return text.find_first_of("?*") != std::string::npos;
}

std::string skipOneSeparator(const std::string& text) {
  return (!text.empty() && isSeparator(text[0])) ? text.substr(1) : text;
}

// The mask alone names the files: every other place is emptied.
void makeOnlyMask(ViewerConfig& config, const std::string& mask) {
  for (std::string& place : config.masks) place.clear();
  config.masks[0] = mask;
}

}  // namespace

std::string withClosingSeparator(std::string path) {
  if (path.empty() || !isSeparator(path.back())) path += kPathSeparator;
  return path;
}

std::string parentPath(const std::string& path) {
  if (path.size() <= 1) return path;
  std::size_t end = path.size() - 1;  // the closing separator
  const std::size_t previous = path.find_last_of("/\\", end - 1);
  if (previous == std::string::npos) return path;
  return path.substr(0, previous + 1);
}

void applyPathArgument(ViewerState& state, const std::string& argument) {
  if (argument.size() < 2) return;
  std::string text;
  if (isSeparator(argument[0])) {
    // A host path from the root.
    state.currentPath = platform::driveRoot(platform::currentDriveLetter());
    text = argument.substr(1);
  } else if (argument[0] == '.' && isSeparator(argument[1])) {
    // "./SUB": below the current path.
    text = argument.substr(2);
  } else if (argument[0] == '.' && argument[1] == '.') {
    // Up one level; a mask such as "*.gif" has its dot second too and is no such step.
    state.currentPath = parentPath(state.currentPath);
    text = skipOneSeparator(argument.substr(2));
  } else if (argument[1] == ':') {
    state.currentPath = platform::driveRoot(argument[0]);
    text = skipOneSeparator(argument.substr(2));
  } else if (isSeparator(argument[1])) {
    state.currentPath = platform::driveRoot(platform::currentDriveLetter());
    text = argument.substr(2);
  } else {
    text = argument;
  }
  if (holdsWildcard(text)) {
    makeOnlyMask(state.config, text);
    return;
  }
  if (!text.empty()) state.currentPath = withClosingSeparator(state.currentPath + text);
}

}  // namespace viewer
