#pragma once
// The termination signal ends the viewer in order, from its first picture on.
struct ViewerState;

void watchTermination();
// Ends the program (exit banner, "Erreur fatale !") when the signal came.
void endIfTerminationAsked(ViewerState& state);
