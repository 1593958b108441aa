/*
 * Tests the naming of a run's files, the launcher's small result files and the command line's
 * overrides. The tests that touch the disk work in a temporary directory and compare the exact
 * contents of the files, while the override tests start from one set of script values and compare
 * the resulting fields. Boundary values are written relative to kNameBufferSize, so they follow
 * the buffer if its size changes.
 */
#include "renderer/driver/run_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "renderer/driver/elapsed_time.h"
#include "renderer/driver/overrides.h"
#include "renderer/runtime/own_files.h"
#include "tests/support/testing.h"

namespace renderer {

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
  // An empty scene name is accepted, and only the extension is left.
  EXPECT_STREQ(files.script, ".art");
  ASSERT_TRUE(nameRunFiles(files, "crypta", ""));
  EXPECT_STREQ(files.native, "crypta.kld");
  EXPECT_STREQ(files.report, "crypta.rap");
}

// The system limits names, not the DOS buffers: a folder deeper than 79 characters is fine.
TEST(RunFiles, NamesAreRefusedOnlyBeyondThePathLimit) {
  RunFiles files;
  const std::string deep(200, 'd');
  ASSERT_TRUE(nameRunFiles(files, "crypta", deep.c_str()));
  EXPECT_EQ(std::string(files.report), deep + "/crypta.rap");
  const std::string directory(kNameBufferSize - 10, 'd');
  EXPECT_TRUE(nameRunFiles(files, "abcd", directory.c_str()));  // + "/abcd.kld" = 4095
  // One more letter makes the native name exactly kNameBufferSize characters, which leaves no room
  // for the terminating zero.
  EXPECT_FALSE(nameRunFiles(files, "abcde", directory.c_str()));
  // The call before had filled these names, so this shows that a refusal clears them instead of
  // leaving the old ones.
  EXPECT_STREQ(files.native, "");
  EXPECT_FALSE(nameRunFiles(files, std::string(kNameBufferSize - 4, 's').c_str(), ""));  // S.art is 4096
  // With no directory the script name is as long as any other: size - 5 plus the four characters
  // of ".art" gives size - 1, the longest that fits.
  EXPECT_TRUE(nameRunFiles(files, std::string(kNameBufferSize - 5, 's').c_str(), ""));
}

// Each run's preprocessed text has a name of its own, made as a new file.
TEST(RunFiles, EachRunHasAPreprocessedFileOfItsOwn) {
  testsupport::TemporaryDirectory directory;
  resetRun();
  // A file with the bare stem as its name stands for another run's work: it must survive both the
  // creation and the clean-up below.
  directory.write("preproc", "another run's text");
  RunFiles first, second;
  ASSERT_TRUE(createPreprocessedFile(first));
  ASSERT_TRUE(createPreprocessedFile(second));
  EXPECT_NE(std::string(first.preprocessed), std::string(second.preprocessed));
  for (const RunFiles* files : {&first, &second}) {
    const std::string name = files->preprocessed;
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(name.rfind("preproc.", 0), 0u) << name;
    EXPECT_EQ(directory.read(name), "");
    EXPECT_TRUE(isOwnFile(name.c_str()));
  }
  EXPECT_EQ(directory.read("preproc"), "another run's text");
  removeOwnFiles();
  EXPECT_FALSE(directory.exists(first.preprocessed));
  EXPECT_EQ(directory.read("preproc"), "another run's text");
  resetRun();
}

TEST(ElapsedTime, SplitsIntoHoursMinutesAndSeconds) {
  struct Case {
    double elapsed;
    int hours, minutes;
    double seconds;
  };
  // 59 and 60 lie on either side of the minute carry. 90061 is 25 * 3600 + 60 + 1: the hours go
  // past 24 because there is no field for days.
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
  // The hours and minutes are padded to two characters, but "0.00" already fills its width of
  // four, so just the separating blank stands before it.
  EXPECT_EQ(directory.read("temps.tmp"), " 0  0 0.00");
  ASSERT_TRUE(writeElapsedTimeFile("temps.tmp", splitElapsedTime(3725)));
  EXPECT_EQ(directory.read("temps.tmp"), " 1  2 5.00");
  ASSERT_TRUE(writeGifAcknowledgement("gif.tmp"));
  EXPECT_EQ(directory.read("gif.tmp"), "ok");
  // The missing folder makes the write fail, which must come back as false and not end the run.
  EXPECT_FALSE(writeElapsedTimeFile("no/such/dir/temps.tmp", splitElapsedTime(1)));
}

// The launcher's front end reads these files by their fixed names: a link of that name is
// replaced by the new file instead of being written through, and no temporary name stays.
TEST(ElapsedTime, FilesReplaceALinkOfTheirNameAndLeaveNoTemporary) {
  testsupport::TemporaryDirectory directory;
  directory.write("victim", "precious");
  // The relative target resolves beside the link, so a write that followed it would overwrite
  // "precious".
  std::filesystem::create_symlink("victim", "temps.tmp");
  std::filesystem::create_symlink("victim", "gif.tmp");
  ASSERT_TRUE(writeElapsedTimeFile("temps.tmp", splitElapsedTime(61)));
  ASSERT_TRUE(writeGifAcknowledgement("gif.tmp"));
  EXPECT_EQ(directory.read("victim"), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink("temps.tmp"));
  EXPECT_EQ(directory.read("temps.tmp"), " 0  1 1.00");
  EXPECT_EQ(directory.read("gif.tmp"), "ok");
  // The three entries are "victim", "temps.tmp" and "gif.tmp"; a temporary name left behind would
  // make a fourth.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 3);
}

// The last line equals the height here, which is the condition for it to follow a new height.
// Tests that need an earlier last line change it themselves.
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
  // 120 differs from the script's height of 200, so it counts as a chosen limit and stays when the
  // height becomes 480.
  partial.lastLine = 120;
  applyCommandOverrides(overrides, partial);
  EXPECT_EQ(partial.lastLine, 120);
}

TEST(Overrides, OnlyUsableValuesReplaceTheScripts) {
  struct Case {
    CommandOverrides overrides;
    PictureSettings expected;
  };
  // Builds an expected result as the script's values plus the named changes, so each case lists
  // only what should differ.
  auto with = [](auto change) {
    PictureSettings settings = scriptSettings();
    change(settings);
    return settings;
  };
  // The values stand in the order width, height, first line, last line, depth limit, objects per
  // envelope, antialias. The first line and antialias use -1 for "not given" because 0 is a usable
  // value for both. A height without a width, or a last line without a first line, changes
  // nothing.
  const Case cases[] = {
      {CommandOverrides{}, scriptSettings()},
      {CommandOverrides{0, 500, -1, 0, 0, 0, -1}, scriptSettings()},
      // Given a width, the size is taken whole; the run then refuses a height of 0 by name.
      {CommandOverrides{640, 0, -1, 0, 0, 0, -1},
       with([](PictureSettings& s) { s.width = 640, s.height = 0, s.lastLine = 0; })},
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

}  // namespace renderer
