/*
 * Exercises the hand-over, the running of child programs and the termination signal, mostly with
 * real processes and a real signal. Hooks and signal handlers belong to the whole test process, so
 * a test that sets one puts it back before it ends.
 */
#include "platform/process.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "tests/support/testing.h"
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

std::string seenPath;
std::vector<std::string> seenArguments;

bool recordStart(const std::string& path, const std::vector<std::string>& arguments) {
  seenPath = path;
  seenArguments = arguments;
  // False is what a failed start returns, so the caller carries on as it would then.
  return false;
}

TEST(StartProgram, HookReceivesTheHandOver) {
  platform::setStartProgramHook(recordStart);
  // The blank in "a b" shows that an argument is not split on its way.
  EXPECT_FALSE(platform::startProgramInPlace("./vuelix.ovl", {"-x", "a b"}));
  platform::setStartProgramHook(nullptr);
  EXPECT_EQ(seenPath, "./vuelix.ovl");
  EXPECT_EQ(seenArguments, (std::vector<std::string>{"-x", "a b"}));
}

// No hook is set, so execv is really called; had the path existed, the test process would have
// been replaced.
TEST(StartProgram, MissingProgramReturnsFalse) {
  EXPECT_FALSE(platform::startProgramInPlace("/nonexistent/kaleid-no-such-program", {}));
}

}  // namespace

namespace {

TEST(RunProgram, WaitsAndGivesTheExitStatus) {
  if (!std::filesystem::exists("/bin/false")) GTEST_SKIP() << "no /bin/false";
  EXPECT_EQ(platform::runProgram("/bin/true", {}), 0);
  EXPECT_EQ(platform::runProgram("/bin/false", {}), 1);
  EXPECT_EQ(platform::runProgram("/nonexistent/program", {}), -1);
}

// After -c and its script, sh takes the next word as $0. The word "sh" fills that place, so the
// awkward text arrives as $1 and $# is 1.
TEST(RunProgram, ArgumentsArriveAsTheyStand) {
  if (!std::filesystem::exists("/bin/sh")) GTEST_SKIP() << "no /bin/sh";
  // The shell here is the program under test's stand-in; the arguments are not parsed by one.
  EXPECT_EQ(platform::runProgram("/bin/sh", {"-c", "test \"$1\" = 'a b;$(c)' && test $# = 1", "sh", "a b;$(c)"}), 0);
}

TEST(RunProgram, FilesBecomeExecutableWhereTheyCanBeRead) {
  testsupport::TemporaryDirectory directory;
  directory.write("logo", "#!/bin/sh\nexit 4\n");
  namespace fs = std::filesystem;
  // This is mode 0640: owner and group can read and so gain execute, others cannot and gain
  // nothing.
  fs::permissions("logo", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(platform::makeExecutable("logo"));
  const fs::perms permissions = fs::status("logo").permissions();
  EXPECT_NE(permissions & fs::perms::owner_exec, fs::perms::none);
  EXPECT_NE(permissions & fs::perms::group_exec, fs::perms::none);
  EXPECT_EQ(permissions & fs::perms::others_exec, fs::perms::none);
  // The script's own status 4 proves that the file was really run.
  EXPECT_EQ(platform::runProgram("./logo", {}), 4);
  EXPECT_FALSE(platform::makeExecutable("absent"));
}

}  // namespace

namespace {

// A program waiting for a key must see the signal: the wait ends as a Ctrl-C key press.
TEST(TerminationSignal, IsNotedAndEndsAKeyWait) {
  platform::resetKeyboard();
  platform::startKeyboard();
  // Must follow startKeyboard, since the SIGINT handler in place at this moment is the one that
  // will turn the signal into a key.
  platform::watchTerminationSignal();
  // raise returns only after the handler has run, so the checks need no wait.
  std::raise(SIGTERM);
  EXPECT_EQ(platform::caughtTerminationSignal(), platform::kTerminationSignal);
  EXPECT_TRUE(platform::keyPending());
  EXPECT_EQ(platform::readKey(), platform::kKeyCtrlC);
  platform::clearTerminationSignal();
  EXPECT_EQ(platform::caughtTerminationSignal(), 0);
  // Clearing the noted signal leaves the handler installed, so the default action is set back by
  // hand.
  std::signal(SIGTERM, SIG_DFL);
  platform::resetKeyboard();
}

}  // namespace
