/*
 * Cuts a small letter picture into band files, merges them and compares the result byte for byte
 * with the same range written in one go. The refusals are provoked one at a time, and each checks
 * the status along with the lines or the band reported, mostly also that no output appeared.
 * Ranges are half-open when bands are written, while reported lines are inclusive.
 */
#include "farm/band_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "renderer/imagefiles/letter_f_testing.h"
#include "renderer/runtime/fresh_run_testing.h"
#include "tests/support/testing.h"

namespace farm {
using namespace renderer;

namespace {

using letterf::kHeight;
using letterf::kWidth;

class BandMergeTest : public ::testing::Test {
 protected:
  // The merge changes an option of the shared run state, so each test begins with a fresh run.
  void SetUp() override { testsupport::startFreshRun(); }

  // One band file per range [first, end), named after its first line.
  std::vector<BandFile> writeBands(const std::vector<std::pair<int, int>>& ranges) {
    std::vector<BandFile> bands;
    for (const auto& [first, end] : ranges) {
      // The end is part of the name as well, so {6, 6} and {6, 11} go to different files.
      bands.push_back({"band" + std::to_string(first) + "_" + std::to_string(end) + ".kld", -1});
      // The helper takes the end before the first line, the reverse of the pair.
      letterf::writeNative(bands.back().name, end, first);
    }
    return bands;
  }

  testsupport::TemporaryDirectory directory;
};

TEST_F(BandMergeTest, BandsInAnyOrderMergeIntoTheBytesOfOneRun) {
  letterf::writeNative("whole.kld");
  // The last band stands first, so the merge has to sort before it checks the cover.
  const std::vector<BandFile> bands = writeBands({{7, 11}, {0, 4}, {4, 7}});
  const MergeResult result = mergeBands(bands, 0, kHeight, "merged.kld");
  ASSERT_EQ(result.status, MergeStatus::merged) << describeMerge(result, bands);
  EXPECT_EQ(letterf::readFile("merged.kld"), letterf::readFile("whole.kld"));
  EXPECT_FALSE(directory.exists("merged.kld.part"));
}

TEST_F(BandMergeTest, ARangeOfThePictureKeepsItsLinesAndHeader) {
  letterf::writeNative("whole.kld", 9, 2);
  const std::vector<BandFile> bands = writeBands({{2, 5}, {5, 9}});
  ASSERT_EQ(mergeBands(bands, 2, 9, "merged.kld").status, MergeStatus::merged);
  EXPECT_EQ(letterf::readFile("merged.kld"), letterf::readFile("whole.kld"));
}

TEST_F(BandMergeTest, LinesBeforeWhereABandIsTakenAreSkipped) {
  letterf::writeNative("whole.kld");
  std::vector<BandFile> bands = writeBands({{0, 5}, {2, 11}});
  bands[1].takenFrom = 5;
  ASSERT_EQ(mergeBands(bands, 0, kHeight, "merged.kld").status, MergeStatus::merged);
  EXPECT_EQ(letterf::readFile("merged.kld"), letterf::readFile("whole.kld"));
  bands[1].takenFrom = 4;
  // A new output name, because merged.kld already exists from the merge that succeeded.
  const MergeResult overlap = mergeBands(bands, 0, kHeight, "again.kld");
  EXPECT_EQ(overlap.status, MergeStatus::overlap);
  EXPECT_EQ(overlap.firstLine, 4);
  EXPECT_EQ(overlap.lastLine, 4);
  EXPECT_FALSE(directory.exists("again.kld"));
}

// The band {6, 6} is complete with no lines, as 6 + 0 equals its end, and is then left out of the
// cover.
TEST_F(BandMergeTest, EmptyBandsTakeNoPart) {
  letterf::writeNative("whole.kld");
  const std::vector<BandFile> bands = writeBands({{0, 6}, {6, 6}, {6, 11}});
  ASSERT_EQ(mergeBands(bands, 0, kHeight, "merged.kld").status, MergeStatus::merged);
  EXPECT_EQ(letterf::readFile("merged.kld"), letterf::readFile("whole.kld"));
}

// One refused set of bands with the inclusive lines expected in the result. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores.
struct CoverCase {
  const char* name;
  std::vector<std::pair<int, int>> ranges;
  MergeStatus status;
  int firstLine, lastLine;
};

class BandCoverTest : public BandMergeTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(BandCoverTest, RefusedWithTheLinesAndNothingWritten) {
  const CoverCase& cover = GetParam();
  // A picture already under the output name has to survive each refusal unchanged.
  directory.write("merged.kld", "earlier picture");
  const std::vector<BandFile> bands = writeBands(cover.ranges);
  const MergeResult result = mergeBands(bands, 0, kHeight, "merged.kld");
  EXPECT_EQ(result.status, cover.status);
  EXPECT_EQ(result.firstLine, cover.firstLine);
  EXPECT_EQ(result.lastLine, cover.lastLine);
  EXPECT_EQ(directory.read("merged.kld"), "earlier picture");
  EXPECT_FALSE(directory.exists("merged.kld.part"));
  // Looks only for the first line's number, so the wording of the message may change freely.
  EXPECT_NE(describeMerge(result, bands).find(std::to_string(cover.firstLine)), std::string::npos);
}

// For the overlap case, next is 6 after the first band and the second starts at 4, which gives 4
// to min(11, 6) - 1 = 5. For the gap at the end, next stops at 9 of 11 and leaves 9 to 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandCoverTest,
    ::testing::Values(CoverCase{"GapInside", {{0, 4}, {7, 11}}, MergeStatus::gap, 4, 6},
                      CoverCase{"GapAtTheStart", {{2, 6}, {6, 11}}, MergeStatus::gap, 0, 1},
                      CoverCase{"GapAtTheEnd", {{0, 5}, {5, 9}}, MergeStatus::gap, 9, 10},
                      CoverCase{"Overlap", {{0, 6}, {4, 11}}, MergeStatus::overlap, 4, 5},
                      CoverCase{"SameBandTwice", {{0, 11}, {0, 11}}, MergeStatus::overlap, 0, 10}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

TEST_F(BandMergeTest, ABandCutShortIsIncompleteWithItsMissingLines) {
  const std::vector<BandFile> bands = writeBands({{0, 5}, {5, 11}});
  // Three whole lines and half of the fourth: a band killed while it wrote.
  const BandState before = readBandState(bands[1].name);
  ASSERT_TRUE(before.complete());
  std::string bytes = letterf::readFile(bands[1].name);
  // Walks the coded lines in records of four bytes whose first byte counts the pixels covered. A
  // line ends when the counts reach the width; after three lines, keep stands at the start of the
  // fourth.
  std::size_t keep = kNativeHeaderSize;
  for (int line = 0, x = 0; line < 3; keep += 4) {
    x += static_cast<unsigned char>(bytes[keep]);
    if (x >= kWidth) x = 0, ++line;
  }
  // Keeps one record of the fourth line, which must not be counted as whole.
  std::filesystem::resize_file(bands[1].name, keep + 4);
  const BandState cut = readBandState(bands[1].name);
  EXPECT_EQ(cut.wholeLines, 3);
  EXPECT_FALSE(cut.complete());

  const MergeResult result = mergeBands(bands, 0, kHeight, "merged.kld");
  EXPECT_EQ(result.status, MergeStatus::incomplete);
  EXPECT_EQ(result.band, 1);
  EXPECT_EQ(result.firstLine, 8);
  EXPECT_EQ(result.lastLine, 10);
  EXPECT_FALSE(directory.exists("merged.kld"));
}

TEST_F(BandMergeTest, BandsOfAnotherWidthAreRefused) {
  std::vector<BandFile> bands = writeBands({{0, 5}});
  currentRun().options.resumeRender = 0;
  int first = 5;
  // Same height, and lines that would complete the cover, so the width is the only reason left to
  // refuse.
  NativePicture* other = openNativePicture("wide.kld", kWidth + 1, kHeight, first, kHeight, nullptr);
  std::vector<std::uint8_t> line(4 * (kWidth + 1), 7);
  for (int y = 5; y < kHeight; ++y) writeNativeLine(*other, line.data());
  // Closed before the merge, which reads the file from the disk.
  closeNativePicture(*other);
  bands.push_back({"wide.kld", -1});
  const MergeResult result = mergeBands(bands, 0, kHeight, "merged.kld");
  EXPECT_EQ(result.status, MergeStatus::otherSize);
  EXPECT_EQ(result.band, 1);
  EXPECT_FALSE(directory.exists("merged.kld"));
}

TEST_F(BandMergeTest, AMissingBandIsUnreadable) {
  std::vector<BandFile> bands = writeBands({{0, 5}});
  bands.push_back({"absent.kld", -1});
  const MergeResult result = mergeBands(bands, 0, kHeight, "merged.kld");
  EXPECT_EQ(result.status, MergeStatus::unreadable);
  EXPECT_EQ(result.band, 1);
  EXPECT_FALSE(directory.exists("merged.kld"));
}

TEST_F(BandMergeTest, ABandOutsideTheRangeIsRefused) {
  const std::vector<BandFile> bands = writeBands({{0, 5}, {5, 11}});
  const MergeResult result = mergeBands(bands, 0, 8, "merged.kld");
  EXPECT_EQ(result.status, MergeStatus::outsideRange);
  // All the lines of the stray band are given, not just 8 to 10, which lie beyond the range.
  EXPECT_EQ(result.firstLine, 5);
  EXPECT_EQ(result.lastLine, 10);
  EXPECT_FALSE(directory.exists("merged.kld"));
}

}  // namespace

}  // namespace farm
