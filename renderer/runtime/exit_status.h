#pragma once
namespace renderer {

// How a renderer run ends, as the process exit status.

constexpr int kExitCompleted = 0;
constexpr int kExitFatalStop = 1;    // an error stopped the run (fatalStop)
constexpr int kExitInterrupted = 2;  // a key (or Ctrl-C) stopped the run

}  // namespace renderer
