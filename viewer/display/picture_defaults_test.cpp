/*
 * Checks the defaults records first as bytes in memory, then as a file in a temporary directory.
 * The sample function supplies settings that differ between tests only in name and contrast, so
 * the contrast tells which record was found. The recordText function gives the exact bytes of a
 * record, which lets the file tests compare whole contents, including record order.
 */
#include "viewer/display/picture_defaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/testing.h"

namespace viewer {

namespace {

using testsupport::TemporaryDirectory;

// The adjustment list runs contrast, brightness, red, green, blue, while the record stores the
// colours first. The values -128 and 127 are the ends of what one signed byte can hold.
PictureDefaults sample(const std::string& name, int contrast) {
  PictureDefaults defaults;
  defaults.name = name;
  defaults.colourClass = 3;
  defaults.reduction = 2;
  defaults.adjustment = {contrast, -7, 12, -128, 127};
  defaults.windowLeft = 320;
  defaults.windowTop = 1000;
  defaults.modeWidth = 800;
  defaults.modeHeight = 600;
  return defaults;
}

std::string recordText(const PictureDefaults& defaults) {
  const DefaultsRecordBytes bytes = encodePictureDefaults(defaults);
  // The explicit length matters: a record contains zero bytes, and a plain C string would stop at
  // the first.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(PictureDefaultsRecord, HasTheStoredLayout) {
  const DefaultsRecordBytes bytes = encodePictureDefaults(sample("crypta.gif", -20));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "crypta.gif");
  // The name takes bytes 0 to 9, so its terminator is byte 10.
  EXPECT_EQ(bytes[10], 0);
  EXPECT_EQ(bytes[13], 3);
  EXPECT_EQ(bytes[14], 2);
  EXPECT_EQ(bytes[15], 12);
  // -128 as a single byte.
  EXPECT_EQ(bytes[16], 0x80);
  EXPECT_EQ(bytes[17], 0x7f);
  EXPECT_EQ(bytes[18], 0xec);  // -20
  EXPECT_EQ(bytes[19], 0xf9);  // -7
  // 320 is 0x0140, and the low byte comes first.
  EXPECT_EQ(bytes[20], 0x40);  // 320 little-endian
  EXPECT_EQ(bytes[21], 0x01);
  EXPECT_EQ(bytes[22], 0xe8);  // 1000
  EXPECT_EQ(bytes[23], 0x03);
  EXPECT_EQ(bytes[24], 0x20);  // 800
  EXPECT_EQ(bytes[25], 0x03);
  EXPECT_EQ(bytes[26], 0x58);  // 600
  EXPECT_EQ(bytes[27], 0x02);
}

TEST(PictureDefaultsRecord, RoundTripsWithNegativeValuesSignExtended) {
  const PictureDefaults back = decodePictureDefaults(encodePictureDefaults(sample("A.TGA", -64)));
  EXPECT_EQ(back.name, "A.TGA");
  EXPECT_TRUE((back.adjustment == ColourAdjustment{-64, -7, 12, -128, 127}));
  EXPECT_EQ(back.colourClass, 3);
  EXPECT_EQ(back.reduction, 2);
  EXPECT_EQ(back.windowLeft, 320);
  EXPECT_EQ(back.windowTop, 1000);
  EXPECT_EQ(back.modeWidth, 800);
  EXPECT_EQ(back.modeHeight, 600);
}

TEST(PictureDefaultsRecord, KeepsOnlyTheLowByteOfLargeOffsets) {
  PictureDefaults defaults = sample("x.gif", 0);
  defaults.adjustment.red = 300;  // 0x12c: low byte 0x2c
  // Bit 7 of 0x2c is clear, so sign extension leaves it positive: 300 - 256 = 44.
  EXPECT_EQ(decodePictureDefaults(encodePictureDefaults(defaults)).adjustment.red, 44);
}

TEST(PictureDefaultsRecord, NameWithoutZeroStopsAtThirteenBytes) {
  DefaultsRecordBytes bytes{};
  // The letters A to M fill all 13 bytes and leave no room for a terminator, so only the length
  // limit ends the name.
  for (int i = 0; i < kDefaultsNameSize; ++i) bytes[i] = 'A' + i;
  EXPECT_EQ(decodePictureDefaults(bytes).name, "ABCDEFGHIJKLM");
  // Encoding, by contrast, keeps 12 characters and always leaves a zero in the thirteenth byte.
  EXPECT_EQ(recordText(sample("verylongname.jpeg", 0)).substr(0, 13),
            std::string("verylongname") + '\0');
}

TEST(PictureDefaultsFile, MissingFileFindsNothingAndRemovesWithoutError) {
  TemporaryDirectory directory;
  EXPECT_FALSE(findPictureDefaults("", "a.gif").has_value());
  EXPECT_TRUE(removeDefaults("", "a.gif"));
  // Removing from a missing file must not create an empty one.
  EXPECT_FALSE(directory.exists(kDefaultsFileName));
}

TEST(PictureDefaultsFile, SaveThenFindIgnoresCase) {
  TemporaryDirectory directory;
  ASSERT_TRUE(saveDefaults("", sample("Crypta.GIF", -12)));
  const auto found = findPictureDefaults("", "CRYPTA.gif");
  // Ends the test here when nothing was found, since the next line reads through the optional.
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->adjustment.contrast, -12);
  // A name that is only the beginning of a stored one does not match, because the lengths are
  // compared first.
  EXPECT_FALSE(findPictureDefaults("", "crypta.gi").has_value());
}

TEST(PictureDefaultsFile, SavingReplacesTheOldRecordAndKeepsTheOthers) {
  TemporaryDirectory directory;
  ASSERT_TRUE(saveDefaults("", sample("a.gif", 1)));
  ASSERT_TRUE(saveDefaults("", sample("b.gif", 2)));
  ASSERT_TRUE(saveDefaults("", sample("A.GIF", 3)));
  // The new record is appended, so b.gif moves to the front and the name keeps the case of the
  // last save.
  EXPECT_EQ(directory.read(kDefaultsFileName),
            recordText(sample("b.gif", 2)) + recordText(sample("A.GIF", 3)));
  // The rename took the work file away.
  EXPECT_FALSE(directory.exists(kDefaultsWorkFileName));
}

TEST(PictureDefaultsFile, TheLastOfSeveralMatchingRecordsCounts) {
  TemporaryDirectory directory;
  directory.write(kDefaultsFileName, recordText(sample("a.gif", 5)) +
                                         recordText(sample("b.gif", 6)) +
                                         recordText(sample("a.gif", 7)));
  // The records with 5 and 7 both match; stopping at the first would give 5.
  EXPECT_EQ(findPictureDefaults("", "a.gif")->adjustment.contrast, 7);
}

TEST(PictureDefaultsFile, RemovingDropsEveryMatchAndACutRecord) {
  TemporaryDirectory directory;
  directory.write(kDefaultsFileName, recordText(sample("a.gif", 5)) +
                                         recordText(sample("b.gif", 6)) +
                                         recordText(sample("a.gif", 7)) + "c.gif");
  // The five trailing bytes are fewer than a record's 28, so the copy loop ends before them.
  ASSERT_TRUE(removeDefaults("", "a.gif"));
  EXPECT_EQ(directory.read(kDefaultsFileName), recordText(sample("b.gif", 6)));
}

TEST(PictureDefaultsFile, SavingAfterACutRecordStaysAligned) {
  TemporaryDirectory directory;
  directory.write(kDefaultsFileName, recordText(sample("b.gif", 6)) + "junk");
  // If the four junk bytes stayed, the new record would start at 32 while the reader looks for it
  // at 28, and its name would be read wrongly.
  ASSERT_TRUE(saveDefaults("", sample("a.gif", 9)));
  EXPECT_EQ(findPictureDefaults("", "a.gif")->adjustment.contrast, 9);
  EXPECT_EQ(findPictureDefaults("", "b.gif")->adjustment.contrast, 6);
}

TEST(PictureDefaultsFile, AFolderIsPrefixedToTheFileNames) {
  TemporaryDirectory directory;
  // Saving does not create the folder, so it has to exist beforehand. Its name is joined to the
  // file name as it is, which is why the slash is passed along.
  std::filesystem::create_directory("sub");
  ASSERT_TRUE(saveDefaults("sub/", sample("a.gif", 4)));
  EXPECT_TRUE(directory.exists("sub/vuelix.def"));
  EXPECT_FALSE(directory.exists(kDefaultsFileName));
  EXPECT_EQ(findPictureDefaults("sub/", "a.gif")->adjustment.contrast, 4);
}

TEST(PictureDefaultsFile, AFailedCopyLeavesTheOldFile) {
  TemporaryDirectory directory;
  const std::string old = recordText(sample("a.gif", 5));
  directory.write(kDefaultsFileName, old);
  // A directory in the work file's place: the copy cannot be created.
  std::filesystem::create_directory(kDefaultsWorkFileName);
  // Removal gives up before any copying or renaming, and the old file has only been opened for
  // reading.
  EXPECT_FALSE(removeDefaults("", "a.gif"));
  EXPECT_EQ(directory.read(kDefaultsFileName), old);
}

TEST(PictureDefaultsFile, ArbitraryBytesNeverBreakTheReader) {
  TemporaryDirectory directory;
  std::string bytes;
  // A fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
  // arithmetic wraps without undefined behaviour.
  unsigned seed = 7;
  // Forty whole records and 13 bytes of another.
  for (int i = 0; i < 28 * 40 + 13; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(seed >> 16));
  }
  directory.write(kDefaultsFileName, bytes);
  EXPECT_FALSE(findPictureDefaults("", "a.gif").has_value());
  // Every whole record is kept, the 13 bytes of the cut one are dropped.
  EXPECT_TRUE(removeDefaults("", "zz"));
  // Names full of odd bytes must not alter a record: the raw bytes are copied, and the decoded
  // name serves only for the comparison.
  EXPECT_EQ(directory.read(kDefaultsFileName), bytes.substr(0, 28 * 40));
}

}  // namespace

}  // namespace viewer
