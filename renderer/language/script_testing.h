#pragma once
// What the language tests share: a fresh run in a temporary directory with the scripted
// platform, the console text that the run printed, and how a script shows in test names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "platform/textscreen.h"
#include "renderer/runtime/pool.h"
#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"
#include "renderer/runtime/fresh_run_testing.h"

namespace renderer {

// Writes a script text quoted on one line: test listings hold one test a line, so line feeds
// and other control bytes are shown as escapes.
inline void printScriptText(std::string_view text, std::ostream* out) {
  *out << '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      *out << '\\' << c;
    } else if (c == '\n') {
      *out << "\\n";
    } else if (c == '\t') {
      *out << "\\t";
    } else if (c == '\r') {
      *out << "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      *out << "\\x" << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 0xf];
    } else {
      *out << c;
    }
  }
  *out << '"';
}

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::startFreshRun();
  }

  // Everything the console showed so far, as UTF-8.
  static std::string printed() { return platform::consoleTranscript(); }

  testsupport::TemporaryDirectory directory;
};

}  // namespace renderer
