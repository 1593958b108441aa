#pragma once
namespace renderer {

// The renderer's run: every phase in its order, from the command line to the clean-up.

// Returns the exit status of a completed run; fatal stops and key aborts end the process
// from inside.
int runRenderer(int argc, const char* const argv[]);

}  // namespace renderer
