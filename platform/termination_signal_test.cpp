#include "platform/termination_signal.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/key_codes.h"
#include "platform/keyboard.h"

namespace {

// A program waiting for a key must see the signal: the wait ends as a Ctrl-C key press.
TEST(TerminationSignal, IsNotedAndEndsAKeyWait) {
  platform::resetKeyboard();
  platform::startKeyboard();
  platform::watchTerminationSignal();
  std::raise(SIGTERM);
  EXPECT_EQ(platform::caughtTerminationSignal(), platform::kTerminationSignal);
  EXPECT_TRUE(platform::keyPending());
  EXPECT_EQ(platform::readKey(), platform::kKeyCtrlC);
  platform::clearTerminationSignal();
  EXPECT_EQ(platform::caughtTerminationSignal(), 0);
  std::signal(SIGTERM, SIG_DFL);
  platform::resetKeyboard();
}

}  // namespace
