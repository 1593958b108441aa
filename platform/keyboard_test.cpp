#include "platform/keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "tests/support/test_support.h"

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

}  // namespace
