/*
 * Chooses the command that opens a scene in an editor. editorCommand tries the two configured
 * commands and then the plain editors, asks findProgram for a path each time, and takes the first
 * one found.
 */
#include "frontend/scenes/scene_editor.h"

#include <unistd.h>

#include <sstream>

namespace frontend {

namespace {

// The editors a plain system has, in the order Debian's own fallback tries them.
constexpr const char* kPlainEditors[] = {"sensible-editor", "editor", "nano", "vi"};

// Runs of blanks separate words and give no empty ones. Quotes have no meaning here: a quoted path
// with a blank in it becomes two words.
std::vector<std::string> wordsOf(const std::string& command) {
  std::istringstream stream(command);
  std::vector<std::string> words;
  std::string word;
  while (stream >> word) words.push_back(word);
  return words;
}

}  // namespace

// A null search path falls back to the two standard folders. A name with a "/" is not looked up
// along the path at all.
std::string findProgram(const std::string& name, const char* searchPath) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : std::string();
  const std::string path = searchPath ? searchPath : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(':', start), path.size());
    // An empty piece of the path means the current directory, as in a shell: with "/a::/b" the
    // second folder tried is ".".
    const std::string folder = end > start ? path.substr(start, end - start) : ".";
    const std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// A command that is unset, blank or not found falls through to the next choice. "nano -w" with
// s.art gives nano's path and the arguments -w and s.art.
EditorCommand editorCommand(const char* visual, const char* editor, const char* searchPath, const std::string& file) {
  EditorCommand command;
  for (const char* chosen : {visual, editor}) {
    if (!chosen) continue;
    std::vector<std::string> words = wordsOf(chosen);
    if (words.empty()) continue;
    command.program = findProgram(words[0], searchPath);
    if (command.program.empty()) continue;
    command.arguments.assign(words.begin() + 1, words.end());
    command.arguments.push_back(file);
    return command;
  }
  for (const char* plain : kPlainEditors) {
    command.program = findProgram(plain, searchPath);
    if (command.program.empty()) continue;
    command.arguments = {file};
    return command;
  }
  return {};
}

}  // namespace frontend
