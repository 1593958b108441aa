/*
 * Counts chosen colours into a histogram, picks a palette from them and compares entries and
 * looked-up indices with values worked out by hand. The fixture holds the histogram and palette
 * that a test's steps share, and a test must count before it chooses, since chooseGifPalette
 * overwrites the counts with palette indices. Tests that call choosePopularityPalette directly
 * look only at the entries. The median-cut steps also run alone, on hand-made boxes over the same
 * histogram.
 */
#include "renderer/imagefiles/gif_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace renderer {

namespace {

using Colour = std::array<int, 3>;

// The position is the palette index, 0 to 7, and the order is not that of counting in bits: {63,
// 63, 0} stands at 4, after the three pure primaries.
constexpr Colour kCornerOrder[8] = {{0, 0, 0},   {63, 0, 0},  {0, 63, 0},  {0, 0, 63},
                                    {63, 63, 0}, {0, 63, 63}, {63, 0, 63}, {63, 63, 63}};

// Widens the bytes to int, so that they compare with Colour and a failure prints numbers instead
// of characters.
Colour entry6(const GifPalette& palette, int index) {
  return {palette.six[index][0], palette.six[index][1], palette.six[index][2]};
}

Colour entry8(const GifPalette& palette, int index) {
  return {palette.eight[index][0], palette.eight[index][1], palette.eight[index][2]};
}

class PaletteTest : public ::testing::Test {
 protected:
  // GoogleTest calls this before the fixture's members are destroyed, so the histogram still
  // exists when its nodes are released.
  void TearDown() override { releaseHistogram(*histogram); }
  void count(const Colour& colour, unsigned long pixels) {
    // Channels are on the 6-bit scale, 0..63.
    countColour(*histogram, colour[0], colour[1], colour[2], pixels);
  }
  std::unique_ptr<ColourHistogram> histogram = std::make_unique<ColourHistogram>();
  GifPalette palette;
};

TEST_F(PaletteTest, PopularityPutsTheCornersFirstThenTheColoursByCount) {
  count({10, 20, 30}, 5);
  count({40, 41, 42}, 900);
  count({1, 2, 3}, 70);
  count({63, 0, 0}, 2000);  // a corner present in the picture competes too
  choosePopularityPalette(*histogram, palette);
  for (int corner = 0; corner < 8; ++corner)
    EXPECT_EQ(entry6(palette, corner), kCornerOrder[corner]) << corner;
  // Red now stands at both 1 and 8; the forced corners are not removed from the ranking.
  EXPECT_EQ(entry6(palette, 8), (Colour{63, 0, 0}));
  EXPECT_EQ(entry6(palette, 9), (Colour{40, 41, 42}));
  EXPECT_EQ(entry6(palette, 10), (Colour{1, 2, 3}));
  EXPECT_EQ(entry6(palette, 11), (Colour{10, 20, 30}));
  // Fewer than 248 colours: the rest stays black, and the added corners weigh nothing.
  for (int index = 12; index < kPaletteSize; ++index)
    EXPECT_EQ(entry6(palette, index), (Colour{0, 0, 0})) << index;
}

TEST_F(PaletteTest, PopularityRanksTheFirstVisitedOfEqualCountsHigher) {
  count({30, 5, 9}, 40);  // visited after the next one: red is the outer loop
  count({2, 60, 1}, 40);
  count({2, 7, 50}, 40);  // same red, smaller green: visited first of all
  // With equal counts only the visiting order decides: red 2 before red 30, and within red 2 green
  // 7 before green 60.
  choosePopularityPalette(*histogram, palette);
  EXPECT_EQ(entry6(palette, 8), (Colour{2, 7, 50}));
  EXPECT_EQ(entry6(palette, 9), (Colour{2, 60, 1}));
  EXPECT_EQ(entry6(palette, 10), (Colour{30, 5, 9}));
}

TEST_F(PaletteTest, PopularityKeepsThe248MostFrequentColours) {
  // 300 colours, colour k seen k + 1 times: the 248 most frequent are 52..299.
  for (int k = 0; k < 300; ++k) count({k % 64, k / 64, 7}, static_cast<unsigned long>(k + 1));
  choosePopularityPalette(*histogram, palette);
  for (int index = 8; index < kPaletteSize; ++index) {
    // Index 8 maps to k = 299, the colour {43, 4, 7}, and index 255 to k = 52, the last one kept.
    // With blue fixed at 7 none of the 300 is a corner.
    const int k = 299 - (index - 8);
    EXPECT_EQ(entry6(palette, index), (Colour{k % 64, k / 64, 7})) << index;
  }
}

TEST_F(PaletteTest, OneColourUnderMedianCutEndsInTheLastBox) {
  // More pixels than the 65535 a box may weigh.
  count({20, 40, 50}, 76800);
  chooseGifPalette(kMedianCutPalette, *histogram, palette);
  for (int corner = 0; corner < 8; ++corner)
    EXPECT_EQ(entry6(palette, corner), kCornerOrder[corner]) << corner;
  for (int index = 8; index < kPaletteSize - 1; ++index) {
    // A box without colours keeps the range 63..0, whose midpoint is (63 + 0) / 2 = 31; on the
    // 8-bit scale 31 * 255 / 63 gives 125.
    EXPECT_EQ(entry6(palette, index), (Colour{31, 31, 31})) << index;
    EXPECT_EQ(entry8(palette, index), (Colour{125, 125, 125})) << index;
  }
  EXPECT_EQ(entry6(palette, 255), (Colour{20, 40, 50}));
  // Truncating division: 20, 40, 50 become 80, 161, 202.
  EXPECT_EQ(entry8(palette, 255), (Colour{20 * 255 / 63, 40 * 255 / 63, 50 * 255 / 63}));
  EXPECT_EQ(paletteIndexOf(palette, *histogram, 20, 40, 50), 255);
}

TEST_F(PaletteTest, MedianCutGivesTwoClustersTheirOwnEntries) {
  count({5, 5, 5}, 1000);
  count({6, 5, 5}, 1000);
  count({50, 50, 50}, 1000);
  count({50, 51, 50}, 1000);
  chooseGifPalette(kMedianCutPalette, *histogram, palette);
  for (const Colour& colour : {Colour{5, 5, 5}, Colour{6, 5, 5}, Colour{50, 50, 50}, Colour{50, 51, 50}}) {
    const int index = paletteIndexOf(palette, *histogram, colour[0], colour[1], colour[2]);
    // Equality means distance 0: colours one step apart, such as red 5 and 6, must not share an
    // entry.
    EXPECT_EQ(entry6(palette, index), colour);
  }
}

TEST_F(PaletteTest, MedianCutIgnoresThePixelsOfTheCorners) {
  count({0, 0, 0}, 60000);  // black is a corner: it must not draw boxes to itself
  count({30, 30, 30}, 10);
  count({33, 30, 30}, 10);
  chooseGifPalette(kMedianCutPalette, *histogram, palette);
  EXPECT_EQ(paletteIndexOf(palette, *histogram, 0, 0, 0), 0);
  // The grey 31 of an empty box would be only 3 away from this colour (1 + 1 + 1), so the exact
  // match shows that it got a box of its own.
  EXPECT_EQ(entry6(palette, paletteIndexOf(palette, *histogram, 30, 30, 30)), (Colour{30, 30, 30}));
  EXPECT_EQ(entry6(palette, paletteIndexOf(palette, *histogram, 33, 30, 30)), (Colour{33, 30, 30}));
}

TEST_F(PaletteTest, ASplitAtTheMaximumMovesOneBelowIt) {
  count({10, 0, 0}, 1);
  count({11, 0, 0}, 1);
  count({12, 0, 0}, 1);
  // The red mean is set by hand to 12, the box's maximum, although the three colours average 11. A
  // cut above 12 would leave the taken box empty, so it has to fall after 11.
  ColourBox kept{10, 12, 0, 0, 0, 0, 12, 0, 0, 3};
  ColourBox taken{};
  splitColourBox(*histogram, kept, taken);
  EXPECT_EQ(kept.redMin, 10);
  EXPECT_EQ(kept.redMax, 11);
  EXPECT_EQ(taken.redMin, 12);
  EXPECT_EQ(taken.redMax, 12);
  EXPECT_EQ(taken.weight, 1);  // a single point
  EXPECT_EQ(kept.weight, 2);
  EXPECT_EQ(kept.redMean, 10);  // (10 + 11) / 2
}

struct AxisCase {
  const char* name;
  ColourBox box;
  int axis;  // 0 red, 1 green, 2 blue
};

// GoogleTest would otherwise print the raw bytes of the struct in its messages.
void PrintTo(const AxisCase& value, std::ostream* out) { *out << value.name; }

// PaletteTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SplitAxisTest : public PaletteTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(SplitAxisTest, TheWidestAxisIsCutRedFirstOnTies) {
  ColourBox kept = GetParam().box;
  // Copied first, because the split overwrites the ranges of the kept box.
  const int mins[3] = {kept.redMin, kept.greenMin, kept.blueMin};
  const int maxes[3] = {kept.redMax, kept.greenMax, kept.blueMax};
  // A colour on each corner of the box: the cut leaves each part flat on the cut axis only.
  for (int corner = 0; corner < 8; ++corner) {
    Colour colour;
    // Bit 0 selects red, bit 1 green, bit 2 blue: corner 5 (binary 101) has the red and blue
    // maxima and the green minimum.
    for (int channel = 0; channel < 3; ++channel)
      colour[channel] = (corner >> channel) & 1 ? maxes[channel] : mins[channel];
    count(colour, 1);
  }
  ColourBox taken{};
  splitColourBox(*histogram, kept, taken);
  const int keptRange[3][2] = {{kept.redMin, kept.redMax}, {kept.greenMin, kept.greenMax},
                               {kept.blueMin, kept.blueMax}};
  const int takenRange[3][2] = {{taken.redMin, taken.redMax}, {taken.greenMin, taken.greenMax},
                                {taken.blueMin, taken.blueMax}};
  for (int channel = 0; channel < 3; ++channel) {
    // Colours lie only at the two ends of the cut axis, so the recomputed ranges shrink to them:
    // 0..20 becomes 0..0 in the kept box and 20..20 in the taken one.
    if (channel == GetParam().axis) {
      EXPECT_EQ(keptRange[channel][0], mins[channel]);
      EXPECT_EQ(keptRange[channel][1], mins[channel]);
      EXPECT_EQ(takenRange[channel][0], maxes[channel]);
      EXPECT_EQ(takenRange[channel][1], maxes[channel]);
    } else {
      EXPECT_EQ(keptRange[channel][0], mins[channel]) << channel;
      EXPECT_EQ(keptRange[channel][1], maxes[channel]) << channel;
      EXPECT_EQ(takenRange[channel][1], maxes[channel]) << channel;
    }
  }
  // Four of the eight one-pixel corners fall on either side; the 9 given in the box is recomputed,
  // not shared out.
  EXPECT_EQ(kept.weight, 4);
  EXPECT_EQ(taken.weight, 4);
}

// The means are the midpoints of the ranges, so the cut separates the corners. Ties go to red,
// then green: ranges of 10, 20, 20 cut green, and 30, 10, 30 cut red.
INSTANTIATE_TEST_SUITE_P(
    Extents, SplitAxisTest,
    ::testing::Values(AxisCase{"AllEqualCutsRed", {0, 20, 0, 20, 0, 20, 10, 10, 10, 9}, 0},
                      AxisCase{"GreenTyingBlueCutsGreen", {0, 10, 0, 20, 0, 20, 5, 10, 10, 9}, 1},
                      AxisCase{"WidestBlueCutsBlue", {0, 10, 0, 10, 0, 30, 5, 5, 15, 9}, 2},
                      AxisCase{"RedTyingBlueCutsRed", {0, 30, 0, 10, 0, 30, 15, 5, 15, 9}, 0}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

TEST_F(PaletteTest, AnEmptyBoxKeepsInvertedRangesAndGivesMidGrey) {
  // The weight starts at 7 to show that recomputing replaces it even when no colour is found.
  ColourBox box{40, 50, 40, 50, 40, 50, 45, 45, 45, 7};
  count({1, 1, 1}, 9);  // outside the box
  recomputeColourBox(*histogram, box);
  EXPECT_EQ(box.weight, 0);
  EXPECT_EQ(box.redMin, 63);
  EXPECT_EQ(box.redMax, 0);
  EXPECT_EQ((box.redMin + box.redMax) / 2, 31);
}

TEST_F(PaletteTest, RecomputedMeansAreCountWeighted) {
  count({10, 20, 30}, 3);
  count({20, 20, 40}, 1);
  count({15, 25, 35}, 0);  // uncounted colours take no part
  ColourBox box{0, 63, 0, 63, 0, 63, 0, 0, 0, 0};
  recomputeColourBox(*histogram, box);
  EXPECT_EQ(box.redMin, 10);
  EXPECT_EQ(box.redMax, 20);
  // Would be 25 if the colour counted with 0 pixels took part.
  EXPECT_EQ(box.greenMax, 20);
  EXPECT_EQ(box.blueMin, 30);
  // Truncated: 50 / 4 = 12 for red and 130 / 4 = 32 for blue.
  EXPECT_EQ(box.redMean, (10 * 3 + 20) / 4);
  EXPECT_EQ(box.blueMean, (30 * 3 + 40) / 4);
  EXPECT_EQ(box.weight, 4);
}

TEST_F(PaletteTest, AHeavyBoxWeighsAtMost65535) {
  for (int blue = 0; blue < 10; ++blue) count({30, 30, blue}, 65535);
  ColourBox box{0, 63, 0, 63, 0, 63, 0, 0, 0, 0};
  recomputeColourBox(*histogram, box);
  EXPECT_EQ(box.weight, 65535);
  // The mean has to be divided by the full 655350 pixels: 2949075 / 655350 truncates to 4, while
  // dividing by the capped weight 65535 would give 45.
  EXPECT_EQ(box.blueMean, 4);  // the sums do not overflow
}

TEST_F(PaletteTest, GreyRampIsTheExactRampAndIndexedByLuminance) {
  chooseGifPalette(kGreyRampPalette, *histogram, palette);
  for (int index = 0; index < kPaletteSize; ++index)
    EXPECT_EQ(entry8(palette, index), (Colour{index, index, index}));
  // The three weights add up to 77 + 150 + 29 = 256, so white reaches 256 * 63 / 64 = 252 and the
  // indices above it are not used by the formula.
  EXPECT_EQ(paletteIndexOf(palette, *histogram, 63, 63, 63), 252);
  EXPECT_EQ(paletteIndexOf(palette, *histogram, 0, 0, 0), 0);
  EXPECT_EQ(paletteIndexOf(palette, *histogram, 63, 0, 0), 77 * 63 / 64);
  EXPECT_EQ(paletteIndexOf(palette, *histogram, 0, 63, 0), 150 * 63 / 64);
  EXPECT_EQ(paletteIndexOf(palette, *histogram, 0, 0, 63), 29 * 63 / 64);
  EXPECT_EQ(findColour(*histogram, 63, 63, 63), nullptr);  // no histogram is built
}

TEST_F(PaletteTest, NearestPrefersTheLowestOfEqualDistances) {
  GifPalette custom;
  // Green and blue equal those of the colour searched for, so only red decides; untouched entries
  // are (60 - 12)² = 2304 away.
  for (auto& entry : custom.six) entry[0] = entry[1] = entry[2] = 60;
  custom.six[5][0] = 10;   // distance 4 from red 12
  custom.six[9][0] = 14;   // also 4
  custom.six[7][0] = 13;   // 1: the nearest
  custom.six[6][0] = 11;   // 1 too, but lower: wins
  EXPECT_EQ(nearestPaletteIndex(custom, 12, 60, 60), 6);
  custom.six[6][0] = 10;
  // Entry 6 is now at distance 4, which leaves entry 7 alone at 1.
  EXPECT_EQ(nearestPaletteIndex(custom, 12, 60, 60), 7);
  custom.six[7][0] = 40;
  // Entry 7 has moved to 28² = 784; entries 5, 6 and 9 tie at 4 and the lowest index wins.
  EXPECT_EQ(nearestPaletteIndex(custom, 12, 60, 60), 5);
}

TEST_F(PaletteTest, AColourMissingFromTheHistogramIsCachedOnFirstUse) {
  count({30, 0, 0}, 500);
  chooseGifPalette(kPopularityPalette, *histogram, palette);
  // Without this precondition the lookup below would not exercise a miss.
  ASSERT_EQ(findColour(*histogram, 31, 0, 0), nullptr);
  const int index = paletteIndexOf(palette, *histogram, 31, 0, 0);
  EXPECT_EQ(index, nearestPaletteIndex(palette, 31, 0, 0));
  EXPECT_EQ(entry6(palette, index), (Colour{30, 0, 0}));
  // Fatal on failure, because the next line dereferences the node.
  ASSERT_NE(findColour(*histogram, 31, 0, 0), nullptr);
  EXPECT_EQ(findColour(*histogram, 31, 0, 0)->value, index);
}

TEST_F(PaletteTest, AnUnknownMethodNumberMeansPopularity) {
  count({12, 34, 56}, 10);
  count({56, 34, 12}, 20);
  GifPalette popularity;
  chooseGifPalette(kPopularityPalette, *histogram, popularity);
  // The first choice has turned the counts into indices, so the histogram is emptied and counted
  // again before the second.
  releaseHistogram(*histogram);
  count({12, 34, 56}, 10);
  count({56, 34, 12}, 20);
  chooseGifPalette(9, *histogram, palette);
  // Comparing bytes works because the struct holds only byte arrays and a bool, with no padding
  // that could differ.
  EXPECT_EQ(0, std::memcmp(&palette, &popularity, sizeof palette));
  EXPECT_EQ(entry8(palette, 8), (Colour{56 * 255 / 63, 34 * 255 / 63, 12 * 255 / 63}));
}

}  // namespace

}  // namespace renderer
