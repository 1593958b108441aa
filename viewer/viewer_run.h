#pragma once
// The viewer's run: its start (work buffer, drives, paths, configuration), then either its
// arguments or the file list, and its end.
#include <string>
#include <vector>

namespace viewer {

struct ViewerState;

// Runs the viewer as started with the program's path and its arguments. Never returns: the
// program ends through the process end (Esc, `exit`, after the arguments, on a break).
[[noreturn]] void runViewer(ViewerState& state, const std::string& programPath,
                            const std::vector<std::string>& arguments);

// The start's first steps, apart for tests: drive table, current path and start directory,
// program directory, configuration. False when the work buffer cannot be had.
bool startViewer(ViewerState& state, const std::string& programPath);

// The list loop: keys until Esc (or, under `nolist`, the pictures one after another).
[[noreturn]] void runListLoop(ViewerState& state);

}  // namespace viewer
