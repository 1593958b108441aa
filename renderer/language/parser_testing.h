#pragma once
// What the structure parser tests share: a fresh run with a scene that has the driver's root
// cut group, a text parsed from the top level, and the check of scripts that must stop on a
// script error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "renderer/runtime/exit_status.h"
#include "renderer/runtime/pool.h"
#include "renderer/language/lexer.h"
#include "renderer/language/parse_scene.h"
#include "renderer/language/script_testing.h"
#include "renderer/language/structures.h"

namespace renderer {

inline constexpr double kTolerance = 1e-9;

inline void expectVec(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A script that must stop, with the line, the message and the token the stop shows.
struct ScriptErrorCase {
  const char* script;
  int line;
  const char* message;
  const char* blockingToken;
};

inline void PrintTo(const ScriptErrorCase& error, std::ostream* out) { printScriptText(error.script, out); }

// What the console shows when parsing stops on the case's error.
inline std::string stopTextOf(const ScriptErrorCase& error) {
  return "\nErreur ligne " + std::to_string(error.line) + " :\n" + error.message + "\n...bloqué sur '" +
         error.blockingToken + "'";
}

class ParserTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    installRootGroup();
  }

  // Parses the text as the top level of a script into the scene; returns how the run ended
  // (-1 when parsing returned).
  int parse(const std::string& text) {
    script = text;
    return testsupport::runUntilEnd([&] {
      startLexerOnText(parser.lexer, script.c_str(), "t.art");
      parseTopLevel(parser);
    });
  }

  // Parses the case's script on a fresh run and scene and checks that it stops on its error.
  void expectStop(const ScriptErrorCase& error) {
    testsupport::startFreshRun();
    startOver();
    installRootGroup();
    EXPECT_EQ(parse(error.script), kExitFatalStop);
    EXPECT_THAT(printed(), ::testing::HasSubstr(stopTextOf(error)));
  }

  // expectStop for every case; afterStop then checks what the stopped parse left.
  void expectEachStop(std::span<const ScriptErrorCase> cases, const std::function<void()>& afterStop = [] {}) {
    for (const ScriptErrorCase& error : cases) {
      SCOPED_TRACE(error.script);
      expectStop(error);
      afterStop();
    }
  }

  // A new scene and a parser state as a new parse starts it (the lexer starts with the text).
  void startOver() {
    scene = Scene{};
    parser.placing = Placing{};
    parser.searchList = nullptr;
    parser.textureDepth = 0;
    parser.environmentRead = false;
  }

  Scene scene;
  ParserState parser{scene};
  std::string script;

 private:
  // parseScene gives every parse its root group.
  void installRootGroup() { parser.placing.currentGroup = allocateRecord<CutGroup>("≡ Structure Découpe Ensemble"); }
};

}  // namespace renderer
