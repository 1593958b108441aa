#pragma once
// A whole renderer run inside the test process, as `KALEID.386 arguments...`, on a default run
// state and an empty pool. The scripted platform is the caller's to install.
#include <string>
#include <vector>

#include "renderer/runtime/pool.h"
#include "renderer/driver/run_sequence.h"
#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"

using namespace renderer;

namespace testsupport {

// The exit status, -1 never.
inline int runWholeRenderer(std::vector<std::string> arguments) {
  resetRun();
  resetPool();
  arguments.insert(arguments.begin(), "KALEID.386");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  int status = -1;
  const int ended = runUntilEnd([&] { status = runRenderer(static_cast<int>(argv.size()), argv.data()); });
  return ended >= 0 ? ended : status;
}

}  // namespace testsupport
