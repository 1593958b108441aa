#pragma once
// A fresh renderer run for a test: the scripted platform (its screen and transcript cleared),
// the default run state and an empty pool.
#include <cstdio>

#include "renderer/runtime/own_files.h"
#include "renderer/runtime/pool.h"
#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"

using namespace renderer;

namespace testsupport {

inline void startFreshRun() {
  useScriptedPlatform();
  resetRun();
  resetPool();
}

// A work file this run made for itself, as the driver makes its preprocessed text: the
// orderly stops remove it. False when the name is taken already.
inline bool writeOwnFile(const char* name, const char* text) {
  std::FILE* file = createOwnFileNamed(name, "w");
  if (!file) return false;
  std::fputs(text, file);
  return std::fclose(file) == 0;
}

}  // namespace testsupport
