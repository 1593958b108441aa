#pragma once
// The user's editor for a scene: VISUAL, else EDITOR (a command with its own words, split at
// blanks and never given to a shell), else the first plain editor found on the PATH.
#include <string>
#include <vector>

namespace frontend {

struct EditorCommand {
  std::string program;  // a path that can be started; empty when none was found
  std::vector<std::string> arguments;  // the command's own words, the file last
};

EditorCommand editorCommand(const char* visual, const char* editor, const char* searchPath,
                            const std::string& file);
// The program's path: as it stands when it holds a "/", else the first executable of that name
// along the search path; empty when there is none.
std::string findProgram(const std::string& name, const char* searchPath);

}  // namespace frontend
