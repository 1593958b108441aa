#pragma once
namespace viewer {

// The termination signal ends the viewer in order, from its first picture on; so does Ctrl-C.
struct ViewerState;

void watchTermination();
// Ends the program (exit banner, "Erreur fatale !") when the signal came.
void endIfTerminationAsked(ViewerState& state);
// A key read while a picture is on its way or shown: Ctrl-C is noted as a break (unless a
// signal came first, which keeps its number), to end the program once the picture is left.
// True when the key was Ctrl-C.
bool takeBreakKey(int key);

}  // namespace viewer
