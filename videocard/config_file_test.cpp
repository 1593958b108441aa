#include "videocard/config_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/testing.h"

namespace videocard {

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Written out by hand, byte by byte: what the configuration below must become.
const std::string kFixture = std::string(
    "\x01"
    "\xE0\x01"      // locked height 480
    "\x01\x00"      // sort by name
    "\x7A\x02"      // display options
    "\x03\x00"      // text mode 3
    "\x50\x00"      // 80 columns
    "\x19\x00"      // 25 rows
    "\x05\x00"      // slide pause
    "\xF4\x01"      // 500 files
    "\xBF\x00"      // list options
    "\x02\x00"      // locked reduction
    "\x08\x00"      // stream buffer
    "\x14\x00"      // twiddle
    "\x01\x00"      // high-quality JPEG
    "\x00\x00\x00\x00"
    "*.gif\n*.jpg\n\n"
    "/images/\n"
    "\x00\x00" "\x13\x00" "\x40\x01" "\xC8\x00" "\x01\x00" "\x13\x00" "\x00\x00" "\x40\x01"
    "\xAD\x00" "\x0B\x00" "\x80\x02" "\xE0\x01" "\x02\x00" "\xF1\xFF" "\x2E\x00" "\x00\x05"
    "\xFF\xFF",
    1 + 30 + 13 + 9 + 2 * 16 + 2);

ViewerConfig fixtureConfig() {
  ViewerConfig config = viewerDefaultConfig();
  config.lockedHeight = 480;
  config.sortCriterion = 1;
  config.display = 0x027A;
  config.textMode = 3;
  config.textColumns = 80;
  config.textRows = 25;
  config.slidePause = 5;
  config.listCapacity = 500;
  config.list = 0x00BF;
  config.lockedReduction = 2;
  config.streamBufferKb = 8;
  config.twiddle = 20;
  config.jpeg = kJpegHighQuality;
  config.masks[0] = "*.gif";
  config.masks[1] = "*.jpg";
  config.startDirectory = "/images/";
  config.modeCount = 2;
  config.modes[0] = StoredMode{0, ModeEntry{19, 320, 200, 1, 0x13, 0, 320}};
  config.modes[1] = StoredMode{173, ModeEntry{11, 640, 480, 2, static_cast<std::int16_t>(0xFFF1), 0x2E, 1280}};
  return config;
}

void expectSameEntry(const ModeEntry& expected, const ModeEntry& actual) {
  EXPECT_EQ(expected.card, actual.card);
  EXPECT_EQ(expected.width, actual.width);
  EXPECT_EQ(expected.height, actual.height);
  EXPECT_EQ(expected.colourClass, actual.colourClass);
  EXPECT_EQ(expected.ax, actual.ax);
  EXPECT_EQ(expected.bx, actual.bx);
  EXPECT_EQ(expected.bytesPerLine, actual.bytesPerLine);
}

void expectSameConfig(const ViewerConfig& expected, const ViewerConfig& actual) {
  EXPECT_EQ(expected.lockedHeight, actual.lockedHeight);
  EXPECT_EQ(expected.sortCriterion, actual.sortCriterion);
  EXPECT_EQ(expected.display, actual.display);
  EXPECT_EQ(expected.textMode, actual.textMode);
  EXPECT_EQ(expected.textColumns, actual.textColumns);
  EXPECT_EQ(expected.textRows, actual.textRows);
  EXPECT_EQ(expected.slidePause, actual.slidePause);
  EXPECT_EQ(expected.listCapacity, actual.listCapacity);
  EXPECT_EQ(expected.list, actual.list);
  EXPECT_EQ(expected.lockedReduction, actual.lockedReduction);
  EXPECT_EQ(expected.streamBufferKb, actual.streamBufferKb);
  EXPECT_EQ(expected.twiddle, actual.twiddle);
  EXPECT_EQ(expected.jpeg, actual.jpeg);
  EXPECT_EQ(expected.masks, actual.masks);
  EXPECT_EQ(expected.startDirectory, actual.startDirectory);
  ASSERT_EQ(expected.modeCount, actual.modeCount);
  for (int i = 0; i < expected.modeCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected.modes[i].tableIndex, actual.modes[i].tableIndex);
    expectSameEntry(expected.modes[i].entry, actual.modes[i].entry);
  }
}

ConfigReadStatus parseText(const std::string& text, ViewerConfig& config) {
  return parseViewerConfig(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), config);
}

// The fixture up to its start directory line, without the mode list.
std::string fixtureHead() { return kFixture.substr(0, 1 + 30 + 13 + 9); }

std::string modeRecord(int index, int width) {
  std::string record;
  const int words[8] = {index, 19, width, 200, 1, 0x13, 0, width};
  for (int word : words) {
    record.push_back(static_cast<char>(word & 0xFF));
    record.push_back(static_cast<char>((word >> 8) & 0xFF));
  }
  return record;
}

TEST(ConfigFile, EncodesTheHandMadeLayout) {
  EXPECT_EQ(bytesOf(kFixture), encodeViewerConfig(fixtureConfig()));
}

TEST(ConfigFile, ParsesTheHandMadeLayout) {
  ViewerConfig read = viewerDefaultConfig();
  ASSERT_EQ(ConfigReadStatus::Loaded, parseText(kFixture, read));
  expectSameConfig(fixtureConfig(), read);
}

TEST(ConfigFile, RoundTripsThroughTheFile) {
  testsupport::TemporaryDirectory directory;
  ViewerConfig written = setupDefaultConfig(3, 80, 50, true);
  written.startDirectory = "/home/user/pictures/";
  written.masks[3] = "*.ppm";
  written.modeCount = 1;
  written.modes[0] = StoredMode{5, ModeEntry{0, 800, 600, 0, 0x71, 0, 100}};
  ASSERT_TRUE(writeViewerConfig("vuelix.cfg", written));
  EXPECT_EQ(encodeViewerConfig(written), bytesOf(directory.read("vuelix.cfg")));
  ViewerConfig read = viewerDefaultConfig();
  ASSERT_EQ(ConfigReadStatus::Loaded, readViewerConfig("vuelix.cfg", read));
  expectSameConfig(written, read);
}

TEST(ConfigFile, Defaults) {
  const ViewerConfig viewer = viewerDefaultConfig();
  EXPECT_EQ(-1, viewer.lockedHeight);
  EXPECT_EQ(0x007E, viewer.display);
  EXPECT_EQ("", viewer.masks[0]);
  EXPECT_EQ(0, viewer.modeCount);

  const ViewerConfig setup = setupDefaultConfig(7, 132, 43, false);
  EXPECT_EQ(0x027A, setup.display);
  EXPECT_EQ(0x027A | 0x0400, setupDefaultConfig(3, 80, 50, true).display);
  EXPECT_EQ(7, setup.textMode);
  EXPECT_EQ(132, setup.textColumns);
  EXPECT_EQ(43, setup.textRows);
  EXPECT_EQ(-1, setup.lockedHeight);
  EXPECT_EQ(0, setup.sortCriterion);
  EXPECT_EQ(3, setup.slidePause);
  EXPECT_EQ(500, setup.listCapacity);
  EXPECT_EQ(0x00BF, setup.list);
  EXPECT_EQ(1, setup.lockedReduction);
  EXPECT_EQ(8, setup.streamBufferKb);
  EXPECT_EQ(20, setup.twiddle);
  EXPECT_EQ(0, setup.jpeg);
  EXPECT_EQ((std::array<std::string, 8>{"*.gif", "*.jpg", "*.tga", "", "", "", "", ""}), setup.masks);
  EXPECT_EQ("", setup.startDirectory);
}

struct RefusedCase {
  const char* what;
  std::string bytes;
  ConfigReadStatus status;
};

TEST(ConfigFile, RefusesBadFilesAndKeepsTheConfiguration) {
  const std::string head = kFixture.substr(0, 31);
  const RefusedCase cases[] = {
      {"empty", "", ConfigReadStatus::NotConfiguration},
      {"first byte 0", std::string(1, '\0') + kFixture.substr(1), ConfigReadStatus::NotConfiguration},
      {"first byte 2", "\x02" + kFixture.substr(1), ConfigReadStatus::NotConfiguration},
      {"only the mark", "\x01", ConfigReadStatus::Damaged},
      {"words cut short", kFixture.substr(0, 20), ConfigReadStatus::Damaged},
      {"odd last byte", kFixture.substr(0, 30), ConfigReadStatus::Damaged},
      {"no mask lines", head, ConfigReadStatus::Damaged},
      {"masks without their empty line", head + "*.gif\n*.jpg\n", ConfigReadStatus::Damaged},
      {"no start directory", head + "*.gif\n\n", ConfigReadStatus::Damaged},
      {"start directory without line feed", head + "*.gif\n\n/images/", ConfigReadStatus::Damaged},
      {"nine masks", head + "1\n2\n3\n4\n5\n6\n7\n8\n9\n\n/\n", ConfigReadStatus::Damaged},
      {"mask of 13 characters", head + "abcdefghijklm\n\n/\n", ConfigReadStatus::Damaged},
      {"start directory of 78 characters", head + "\n" + std::string(78, 'd') + "\n",
       ConfigReadStatus::Damaged},
  };
  for (const RefusedCase& refused : cases) {
    SCOPED_TRACE(refused.what);
    ViewerConfig config = fixtureConfig();
    EXPECT_EQ(refused.status, parseText(refused.bytes, config));
    expectSameConfig(fixtureConfig(), config);
  }
}

TEST(ConfigFile, LongestTextsAreAccepted) {
  const std::string mask(12, 'm');
  const std::string directory(77, 'd');
  const std::string text = kFixture.substr(0, 31) + "1\n2\n3\n4\n5\n6\n7\n" + mask + "\n\n" +
                           directory + "\n\xFF\xFF";
  ViewerConfig config = viewerDefaultConfig();
  ASSERT_EQ(ConfigReadStatus::Loaded, parseText(text, config));
  EXPECT_EQ(mask, config.masks[7]);
  EXPECT_EQ("1", config.masks[0]);
  EXPECT_EQ(directory, config.startDirectory);
  EXPECT_EQ(0, config.modeCount);
}

TEST(ConfigFile, LineEndsWithCarriageReturnAreTakenAsLineFeeds) {
  ViewerConfig config = viewerDefaultConfig();
  ASSERT_EQ(ConfigReadStatus::Loaded,
            parseText(kFixture.substr(0, 31) + "*.gif\r\n\r\nC:\\\r\n\xFF\xFF", config));
  EXPECT_EQ("*.gif", config.masks[0]);
  EXPECT_EQ("", config.masks[1]);
  EXPECT_EQ("C:\\", config.startDirectory);
}

TEST(ConfigFile, ModeListWithoutEndMarkIsReadToItsEnd) {
  ViewerConfig config = viewerDefaultConfig();
  ASSERT_EQ(ConfigReadStatus::Loaded,
            parseText(fixtureHead() + modeRecord(0, 320) + modeRecord(1, 640), config));
  ASSERT_EQ(2, config.modeCount);
  EXPECT_EQ(640, config.modes[1].entry.width);
  EXPECT_EQ(1, config.modes[1].tableIndex);
}

TEST(ConfigFile, ModeRecordCutShortIsDropped) {
  ViewerConfig config = viewerDefaultConfig();
  const std::string cut = modeRecord(1, 640).substr(0, 9);
  ASSERT_EQ(ConfigReadStatus::Loaded, parseText(fixtureHead() + modeRecord(0, 320) + cut, config));
  ASSERT_EQ(1, config.modeCount);
  EXPECT_EQ(320, config.modes[0].entry.width);
}

TEST(ConfigFile, ReadingStopsAtTheEndMark) {
  ViewerConfig config = viewerDefaultConfig();
  ASSERT_EQ(ConfigReadStatus::Loaded,
            parseText(fixtureHead() + modeRecord(0, 320) + "\xFF\xFF" + modeRecord(1, 640), config));
  EXPECT_EQ(1, config.modeCount);
}

TEST(ConfigFile, RecordsPastTheTwentyFifthReplaceIt) {
  std::string text = fixtureHead();
  for (int i = 0; i < 27; ++i) text += modeRecord(i, 100 + i);
  text += "\xFF\xFF";
  ViewerConfig config = viewerDefaultConfig();
  ASSERT_EQ(ConfigReadStatus::Loaded, parseText(text, config));
  ASSERT_EQ(25, config.modeCount);
  EXPECT_EQ(123, config.modes[23].entry.width);
  EXPECT_EQ(126, config.modes[24].entry.width);
  EXPECT_EQ(26, config.modes[24].tableIndex);
}

TEST(ConfigFile, EncodingCutsLongTextsAndStopsAtTheFirstEmptyMask) {
  ViewerConfig config = viewerDefaultConfig();
  config.masks[0] = "*.verylongmaskname";
  config.masks[2] = "*.tga";  // after an empty one: not written
  config.startDirectory = std::string(90, 'x');
  const Bytes bytes = encodeViewerConfig(config);
  const std::string text(bytes.begin() + 31, bytes.end());
  EXPECT_EQ("*.verylongma\n\n" + std::string(77, 'x') + "\n\xFF\xFF", text);
}

TEST(ConfigFile, MissingFileIsReported) {
  testsupport::TemporaryDirectory directory;
  ViewerConfig config = fixtureConfig();
  EXPECT_EQ(ConfigReadStatus::Missing, readViewerConfig("vuelix.cfg", config));
  expectSameConfig(fixtureConfig(), config);
}

TEST(ConfigFile, WritingWhereNoFileCanBeCreatedFails) {
  testsupport::TemporaryDirectory directory;
  EXPECT_FALSE(writeViewerConfig(directory.path() + "/missing/vuelix.cfg", viewerDefaultConfig()));
}

TEST(ConfigFile, LoadsTheFirstAcceptedCandidateAndNamesTheLastTried) {
  testsupport::TemporaryDirectory directory;
  directory.write("named.cfg", "\x02" + kFixture.substr(1));
  directory.write("second.cfg", kFixture);
  directory.write("third.cfg", kFixture);
  ViewerConfig config = viewerDefaultConfig();
  std::string tried;
  ASSERT_TRUE(loadFirstViewerConfig({"named.cfg", "second.cfg", "third.cfg"}, config, tried));
  EXPECT_EQ("second.cfg", tried);
  EXPECT_EQ(480, config.lockedHeight);

  ViewerConfig untouched = viewerDefaultConfig();
  EXPECT_FALSE(loadFirstViewerConfig({"named.cfg", "absent.cfg"}, untouched, tried));
  EXPECT_EQ("absent.cfg", tried);
  EXPECT_EQ(-1, untouched.lockedHeight);
}

}  // namespace

}  // namespace videocard
