#include "viewer/termination.h"

#include "platform/termination_signal.h"
#include "viewer/viewer_end.h"

void watchTermination() { platform::watchTerminationSignal(); }

void endIfTerminationAsked(ViewerState& state) {
  const int signal = platform::caughtTerminationSignal();
  if (signal != 0) endOnBreak(state, signal);
}
