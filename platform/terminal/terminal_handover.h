#pragma once
// Running a program that takes over the screen and the keyboard (as the renderer does) while
// this one keeps a copy of what it showed: the program gets a terminal of its own whose output
// goes on to this terminal, and the keys typed here go on to it, Ctrl-C included.
#include <string>
#include <vector>

#include "platform/terminal/terminal_cells.h"

namespace platform {

// True when standard input and output are both a terminal: someone is there to type.
bool interactiveTerminal();

// Runs the program at `path` with the arguments (its own name excluded), never through a shell,
// and waits for its end; `shown` receives what it drew. The termination signal that reaches
// this program meanwhile is passed on to it. Without a terminal here the program simply runs
// with this program's output (nothing is kept). Returns its exit status, -1 when it could not
// be started or did not end normally.
int runProgramOnTerminal(const std::string& path, const std::vector<std::string>& arguments,
                         TerminalCells& shown);

}  // namespace platform
