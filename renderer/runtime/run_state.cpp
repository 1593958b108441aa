/*
 * Holds the one run record; resetting closes an open report before restoring defaults.
 */
#include "renderer/runtime/run_state.h"

namespace renderer {

RunState& currentRun() {
  static RunState run;
  return run;
}

void resetRun() {
  RunState& run = currentRun();
  if (run.reportFile) std::fclose(run.reportFile);
  run = RunState{};
}

}  // namespace renderer
