#pragma once
// A fresh renderer run for a test: the scripted platform (its screen and transcript cleared),
// the default run state and an empty pool.
#include "renderer/runtime/pool.h"
#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"

namespace testsupport {

inline void startFreshRun() {
  useScriptedPlatform();
  resetRun();
  resetPool();
}

}  // namespace testsupport
