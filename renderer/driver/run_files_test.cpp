#include "renderer/driver/run_files.h"

#include <gtest/gtest.h>

#include <string>

#include "renderer/driver/elapsed_time.h"
#include "renderer/driver/overrides.h"
#include "tests/support/testing.h"

namespace {

TEST(RunFiles, NamesInTheOutputDirectory) {
  RunFiles files;
  ASSERT_TRUE(nameRunFiles(files, "crypta", "images"));
  EXPECT_STREQ(files.sceneName, "crypta");
  EXPECT_STREQ(files.script, "crypta.art");
  EXPECT_STREQ(files.native, "images/crypta.kld");
  EXPECT_STREQ(files.exportBase, "images/crypta");
  EXPECT_STREQ(files.report, "images/crypta.rap");
}

TEST(RunFiles, NoOutputDirectoryMeansTheCurrentOne) {
  RunFiles files;
  ASSERT_TRUE(nameRunFiles(files, "", ""));
  EXPECT_STREQ(files.script, ".art");
  ASSERT_TRUE(nameRunFiles(files, "crypta", ""));
  EXPECT_STREQ(files.native, "crypta.kld");
  EXPECT_STREQ(files.report, "crypta.rap");
}

TEST(RunFiles, NamesBeyondSeventyNineCharactersAreRefused) {
  RunFiles files;
  const std::string directory(70, 'd');
  EXPECT_TRUE(nameRunFiles(files, "abcd", directory.c_str()));  // 70 + 1 + 4 + 4 = 79
  EXPECT_FALSE(nameRunFiles(files, "abcde", directory.c_str()));
  EXPECT_STREQ(files.native, "");
  EXPECT_FALSE(nameRunFiles(files, std::string(76, 's').c_str(), ""));  // its script name is 80
  EXPECT_TRUE(nameRunFiles(files, std::string(75, 's').c_str(), ""));
}

TEST(ElapsedTime, SplitsIntoHoursMinutesAndSeconds) {
  struct Case {
    double elapsed;
    int hours, minutes;
    double seconds;
  };
  const Case cases[] = {{0, 0, 0, 0}, {59, 0, 0, 59}, {60, 0, 1, 0}, {3725, 1, 2, 5}, {90061, 25, 1, 1}};
  for (const Case& c : cases) {
    const ElapsedTime split = splitElapsedTime(c.elapsed);
    EXPECT_EQ(split.hours, c.hours) << c.elapsed;
    EXPECT_EQ(split.minutes, c.minutes) << c.elapsed;
    EXPECT_DOUBLE_EQ(split.seconds, c.seconds) << c.elapsed;
  }
}

TEST(ElapsedTime, FileHoldsOnePaddedLineWithoutLineFeed) {
  testsupport::TemporaryDirectory directory;
  ASSERT_TRUE(writeElapsedTimeFile("temps.tmp", splitElapsedTime(0)));
  EXPECT_EQ(directory.read("temps.tmp"), " 0  0 0.00");
  ASSERT_TRUE(writeElapsedTimeFile("temps.tmp", splitElapsedTime(3725)));
  EXPECT_EQ(directory.read("temps.tmp"), " 1  2 5.00");
  ASSERT_TRUE(writeGifAcknowledgement("gif.tmp"));
  EXPECT_EQ(directory.read("gif.tmp"), "ok");
  EXPECT_FALSE(writeElapsedTimeFile("no/such/dir/temps.tmp", splitElapsedTime(1)));
}

PictureSettings scriptSettings() {
  PictureSettings settings;
  settings.width = 320;
  settings.height = 200;
  settings.firstLine = 0;
  settings.lastLine = 200;
  settings.depthLimit = 20;
  settings.objectsPerEnvelope = 4;
  settings.antialias = 2;
  return settings;
}

TEST(Overrides, SizeMovesALastLineAtTheHeightButKeepsAnEarlierOne) {
  CommandOverrides overrides;
  overrides.width = 640;
  overrides.height = 480;
  PictureSettings full = scriptSettings();
  applyCommandOverrides(overrides, full);
  EXPECT_EQ(full.width, 640);
  EXPECT_EQ(full.height, 480);
  EXPECT_EQ(full.lastLine, 480);

  PictureSettings partial = scriptSettings();
  partial.lastLine = 120;
  applyCommandOverrides(overrides, partial);
  EXPECT_EQ(partial.lastLine, 120);
}

TEST(Overrides, OnlyUsableValuesReplaceTheScripts) {
  struct Case {
    CommandOverrides overrides;
    PictureSettings expected;
  };
  auto with = [](auto change) {
    PictureSettings settings = scriptSettings();
    change(settings);
    return settings;
  };
  const Case cases[] = {
      {CommandOverrides{}, scriptSettings()},
      {CommandOverrides{0, 500, -1, 0, 0, 0, -1}, scriptSettings()},
      {CommandOverrides{640, 0, -1, 0, 0, 0, -1}, scriptSettings()},
      {CommandOverrides{0, 0, -1, 50, 0, -1, -1}, scriptSettings()},
      {CommandOverrides{0, 0, 10, 50, 0, 0, -1}, with([](PictureSettings& s) { s.firstLine = 10, s.lastLine = 50; })},
      {CommandOverrides{0, 0, -1, 0, 7, 9, 0},
       with([](PictureSettings& s) { s.depthLimit = 7, s.objectsPerEnvelope = 9, s.antialias = 0; })},
  };
  for (const Case& c : cases) {
    PictureSettings settings = scriptSettings();
    applyCommandOverrides(c.overrides, settings);
    EXPECT_EQ(settings.width, c.expected.width);
    EXPECT_EQ(settings.height, c.expected.height);
    EXPECT_EQ(settings.firstLine, c.expected.firstLine);
    EXPECT_EQ(settings.lastLine, c.expected.lastLine);
    EXPECT_EQ(settings.depthLimit, c.expected.depthLimit);
    EXPECT_EQ(settings.objectsPerEnvelope, c.expected.objectsPerEnvelope);
    EXPECT_EQ(settings.antialias, c.expected.antialias);
  }
}

}  // namespace
