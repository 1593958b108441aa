#pragma once
// What the language tests share: a fresh run in a temporary directory with the scripted
// platform, and the console text that the run printed.
#include <gtest/gtest.h>

#include <string>

#include "platform/textscreen.h"
#include "renderer/driver/pool.h"
#include "renderer/driver/run_state.h"
#include "tests/support/test_support.h"
#include "tests/support/fresh_run.h"

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::startFreshRun();
  }

  // Everything the console showed so far, as UTF-8.
  static std::string printed() { return platform::consoleTranscript(); }

  testsupport::TemporaryDirectory directory;
};
