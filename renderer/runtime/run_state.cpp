#include "renderer/runtime/run_state.h"

RunState& currentRun() {
  static RunState run;
  return run;
}

void resetRun() {
  RunState& run = currentRun();
  if (run.reportFile) std::fclose(run.reportFile);
  run = RunState{};
}
