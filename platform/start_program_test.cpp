/*
 * Checks the hand-over through a recording hook, then a real start that fails.
 */
#include "platform/start_program.h"

#include <gtest/gtest.h>

namespace {

// Globals, because the hook is a plain function pointer and cannot carry state.
std::string seenPath;
std::vector<std::string> seenArguments;

bool recordStart(const std::string& path, const std::vector<std::string>& arguments) {
  seenPath = path;
  seenArguments = arguments;
  return false;
}

TEST(StartProgram, HookReceivesTheHandOver) {
  platform::setStartProgramHook(recordStart);
  EXPECT_FALSE(platform::startProgramInPlace("./vuelix.ovl", {"-x", "a b"}));
  // The next test needs the real start, so the hook must not outlive this one.
  platform::setStartProgramHook(nullptr);
  EXPECT_EQ(seenPath, "./vuelix.ovl");
  EXPECT_EQ(seenArguments, (std::vector<std::string>{"-x", "a b"}));
}

TEST(StartProgram, MissingProgramReturnsFalse) {
  EXPECT_FALSE(platform::startProgramInPlace("/nonexistent/kaleid-no-such-program", {}));
}

}  // namespace
