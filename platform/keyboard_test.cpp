#include "platform/keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/key_codes.h"
#include "platform/process.h"
#include "tests/support/terminal_child.h"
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

extern "C" void noteTerminationOnAlarm(int) { platform::noteTerminationSignal(15); }

TEST(KeyboardOnTerminal, EndingSignalsGiveTheTerminalBackInItsMode) {
  for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
    const testsupport::EndedChild ended =
        testsupport::runTerminalChild([signal] { return std::raise(signal) + 91; });
    EXPECT_EQ(ended.signal, signal);
    EXPECT_TRUE(ended.modes & ICANON) << signal;
    EXPECT_TRUE(ended.modes & ECHO) << signal;
  }
}

TEST(KeyboardOnTerminal, ATerminationNotedDuringTheWaitEndsIt) {
  const testsupport::EndedChild ended = testsupport::runTerminalChild([] {
    std::signal(SIGALRM, noteTerminationOnAlarm);
    alarm(1);
    return platform::readKey();
  });
  EXPECT_EQ(ended.signal, 0);
  EXPECT_EQ(ended.exitStatus, 27);
}

// 100 keys of every length in one write: arrows, function keys with and without their
// number, a modified arrow, letters and accented letters. The bytes are more than one read
// takes, so the burst is cut inside a key somewhere; every key must still come whole and in
// order, and none as a lone Escape.
struct TypedKey {
  const char* bytes;
  int key;
};
constexpr TypedKey kTypedKeys[] = {
    {"\x1b[B", platform::kKeyDown}, {"\x1b[A", platform::kKeyUp},   {"\x1b[15~", platform::kKeyF5},
    {"x", 'x'},                     {"\x1bOP", platform::kKeyF1},   {"\xc3\xa9", 0x82},
    {"\x1b[1;5C", platform::kKeyRight}, {"\x1b[6~", platform::kKeyPageDown}, {"\x1b[D", platform::kKeyLeft},
    {"7", '7'},                     {"\x1b[17~", platform::kKeyF6}};

std::string burstBytes(int keys) {
  std::string bytes;
  for (int i = 0; i < keys; ++i) bytes += kTypedKeys[i % std::size(kTypedKeys)].bytes;
  return bytes;
}

TEST(KeyboardOnTerminal, ABurstOfKeysInOneWriteArrivesWhole) {
  constexpr int kKeys = 100;
  const std::string bytes = burstBytes(kKeys);
  ASSERT_GT(bytes.size(), 300u);
  const testsupport::EndedChild ended = testsupport::runTerminalChild(
      [] {
        testsupport::sayChildReady();
        for (int i = 0; i < kKeys; ++i)
          if (platform::readKey() != kTypedKeys[i % std::size(kTypedKeys)].key) return i + 1;
        return platform::keyPending() ? 101 : 0;
      },
      [&bytes](int controller) {
        if (testsupport::waitForChildReady(controller)) testsupport::typeAtOnce(controller, bytes);
      });
  EXPECT_EQ(ended.signal, 0);
  EXPECT_EQ(ended.exitStatus, 0) << "first key wrong or missing (1-based), 101: a key too many";
}

TEST(KeyboardOnTerminal, AnEscapeThatNothingFollowsIsAKey) {
  const testsupport::EndedChild ended = testsupport::runTerminalChild(
      [] {
        testsupport::sayChildReady();
        const int first = platform::readKey();
        testsupport::sayChildReady();
        const int second = platform::readKey();
        return first == platform::kKeyEscape && second == 'q' ? 0 : 1;
      },
      [](int controller) {
        if (!testsupport::waitForChildReady(controller)) return;
        testsupport::typeAtOnce(controller, "\x1b");
        // The next key comes only once the child has read the Escape, which it says.
        if (testsupport::waitForChildReady(controller)) testsupport::typeAtOnce(controller, "q");
      });
  EXPECT_EQ(ended.exitStatus, 0);
}

}  // namespace
