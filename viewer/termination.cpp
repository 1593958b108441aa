/*
 * Turns a termination signal or Ctrl-C into one pending number, zero meaning none, which
 * endIfTerminationAsked polls to end the program with that number as its code.
 */
#include "viewer/termination.h"

#include "platform/key_codes.h"
#include "platform/process.h"
#include "viewer/viewer_end.h"

namespace viewer {

void watchTermination() { platform::watchTerminationSignal(); }

void endIfTerminationAsked(ViewerState& state) {
  const int signal = platform::caughtTerminationSignal();
  if (signal != 0) endOnBreak(state, signal);
}

bool takeBreakKey(int key) {
  if (key != platform::kKeyCtrlC) return false;
  if (platform::caughtTerminationSignal() == 0) platform::noteTerminationSignal(kCtrlCSignal);
  return true;
}

}  // namespace viewer
