/*
 * Checks the log at the 19 Hz limit: 18 leaves no entry, 19 does, silence adds 0 and a pause adds
 * nothing.
 */
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace {

TEST(Speaker, LogsTonesAndSilencesButIgnoresInaudibleTones) {
  testsupport::useScriptedPlatform();
  platform::tone(150);
  platform::tone(18);
  platform::tone(19);
  platform::pauseMilliseconds(500);
  platform::silence();
  EXPECT_EQ(platform::speakerLog(), "150 19 0");
  platform::clearSpeakerLog();
  EXPECT_EQ(platform::speakerLog(), "");
}

}  // namespace
