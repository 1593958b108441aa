#pragma once
// Renderer fuzz targets: the scripted platform in a temporary directory kept for the whole
// session, and a clean run state before each input.
#include "platform/textscreen.h"
#include "renderer/runtime/pool.h"
#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"

using namespace renderer;

namespace testsupport {

inline void startFuzzSession() {
  useScriptedPlatform();
  platform::useScriptedScreen();
  static TemporaryDirectory directory;
}

// The default run state, an empty pool and an empty transcript.
inline void startFuzzInput() {
  resetRun();
  resetPool();
  platform::clearConsoleTranscript();
}

}  // namespace testsupport
