#pragma once
namespace viewer {

// How the viewer ends: after Esc in the list or the keyword `exit`, after its arguments, on
// the termination signal or Ctrl-C in the list, and when its work buffer cannot be had.
struct ViewerState;

constexpr int kCtrlCSignal = 2;

// The lines printed when the program ends from its list (credits and terms of use).
void printExitBanner();

// Releases the buffers and the list, and unless `notext` sets text mode 3 with the cursor and
// (unless `nolist`) prints the exit banner. Ends the process with code 0.
[[noreturn]] void endViewer(ViewerState& state);
// After the arguments: buffers released, text mode 3, no banner, code 0.
[[noreturn]] void endAfterArguments(ViewerState& state);
// Exit banner, "Erreur fatale !", the decoder's memory released; the code is the signal's.
[[noreturn]] void endOnBreak(ViewerState& state, int signal);

}  // namespace viewer
