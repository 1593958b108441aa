#include "platform/keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/process.h"
#include "tests/support/testing.h"

namespace {

class ScriptedKeyboard : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::useScriptedPlatform(); }
};

TEST_F(ScriptedKeyboard, KeyBecomesPendingAtItsPoll) {
  platform::scriptKey('q', 3);
  EXPECT_FALSE(platform::keyPending());
  EXPECT_FALSE(platform::keyPending());
  EXPECT_TRUE(platform::keyPending());
  EXPECT_EQ(platform::keyboardPolls(), 3);
  EXPECT_EQ(platform::readKey(), 'q');
  EXPECT_FALSE(platform::keyPending());
}

TEST_F(ScriptedKeyboard, KeysComeInTheOrderOfTheirPolls) {
  platform::scriptKey('b', 5);
  platform::scriptKey('a', 0);
  platform::scriptKey(72 * 256, 5);
  EXPECT_TRUE(platform::keyPending());
  EXPECT_EQ(platform::readKey(), 'a');
  EXPECT_EQ(platform::readKey(), 'b');  // waiting lets the later key arrive
  EXPECT_EQ(platform::readKey(), 72 * 256);
}

TEST_F(ScriptedKeyboard, WaitingWithNothingToComeReturnsEscapeAtOnce) {
  EXPECT_EQ(platform::readKey(), 27);
  EXPECT_FALSE(platform::keyPending());
}

TEST_F(ScriptedKeyboard, NotedTerminationAnswersEveryWaitWithEscape) {
  platform::scriptKey('a');
  platform::noteTerminationSignal(15);
  EXPECT_EQ(platform::readKey(), 27);
  EXPECT_EQ(platform::readKey(), 27);
  platform::clearTerminationSignal();
  EXPECT_EQ(platform::readKey(), 'a');
}

TEST_F(ScriptedKeyboard, InstallingAgainForgetsEarlierKeys) {
  platform::scriptKey('x', 0);
  platform::useScriptedKeyboard();
  EXPECT_FALSE(platform::keyPending());
  EXPECT_EQ(platform::keyboardPolls(), 1);
}

// The real keyboard with the output in a pipe, as under the test runner.
class KeyboardWithoutTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (isatty(STDOUT_FILENO)) GTEST_SKIP() << "needs the output in a pipe or a file";
    platform::resetKeyboard();
    platform::startKeyboard();
  }
  void TearDown() override { platform::useScriptedKeyboard(); }
};

TEST_F(KeyboardWithoutTerminal, InterruptCountsAsControlC) {
  EXPECT_FALSE(platform::keyPending());
  std::raise(SIGINT);
  EXPECT_TRUE(platform::keyPending());
  EXPECT_EQ(platform::readKey(), 3);
  EXPECT_FALSE(platform::keyPending());
}

TEST_F(KeyboardWithoutTerminal, WaitingForAKeyReturnsAtOnce) {
  EXPECT_EQ(platform::readKey(), 27);
}

// The real keyboard on a pseudo-terminal, in a child process that a signal then ends.
struct EndedChild {
  int signal = 0;     // the signal that ended the child, 0 if it ended otherwise
  tcflag_t modes = 0;  // the terminal's local modes once the child is gone
};

extern "C" void noteTerminationOnAlarm(int) { platform::noteTerminationSignal(15); }

// The child's keyboard on a fresh pseudo-terminal; the child's code is `inChild` and what it
// returns is its exit status. A child still running after seconds of waiting is killed.
template <typename ChildCode>
EndedChild runKeyboardChild(ChildCode inChild, int& exitStatus) {
  EndedChild ended;
  exitStatus = -1;
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) return ended;
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int terminal = open(ptsname(controller), O_RDWR);
    if (terminal < 0) _exit(90);
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    platform::resetKeyboard();
    platform::startKeyboard();
    _exit(inChild());
  }
  int status = 0;
  for (int waits = 0; waitpid(child, &status, WNOHANG) == 0; ++waits) {
    if (waits == 500) kill(child, SIGKILL);
    usleep(10000);
  }
  if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  if (WIFEXITED(status)) exitStatus = WEXITSTATUS(status);
  termios modes{};
  if (tcgetattr(controller, &modes) == 0) ended.modes = modes.c_lflag;
  close(controller);
  return ended;
}

TEST(KeyboardOnTerminal, EndingSignalsGiveTheTerminalBackInItsMode) {
  for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
    int exitStatus = 0;
    const EndedChild ended =
        runKeyboardChild([signal] { return std::raise(signal) + 91; }, exitStatus);
    EXPECT_EQ(ended.signal, signal);
    EXPECT_TRUE(ended.modes & ICANON) << signal;
    EXPECT_TRUE(ended.modes & ECHO) << signal;
  }
}

TEST(KeyboardOnTerminal, ATerminationNotedDuringTheWaitEndsIt) {
  int exitStatus = 0;
  const EndedChild ended = runKeyboardChild(
      [] {
        std::signal(SIGALRM, noteTerminationOnAlarm);
        alarm(1);
        return platform::readKey();
      },
      exitStatus);
  EXPECT_EQ(ended.signal, 0);
  EXPECT_EQ(exitStatus, 27);
}

}  // namespace
