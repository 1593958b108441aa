/*
 * Checks adjustColour and adjustmentStep against colours worked out by hand. Each table row holds
 * an adjustment, a colour, the expected return value and the colour expected afterwards, and one
 * parameterised test runs the rows. The rows pin down the rounding and the rule that a result
 * outside 0..255 in one component leaves all three as they were.
 */
#include "viewer/display/colour_adjust.h"

#include <gtest/gtest.h>

namespace viewer {

namespace {

struct AdjustCase {
  const char* title;
  ColourAdjustment adjustment;
  Rgb8 before;
  // The expected return value: true means the result was in range, not that the colour differs, so
  // the neutral row has true as well.
  bool changed;
  Rgb8 after;
};

void PrintTo(const AdjustCase& c, std::ostream* out) { *out << c.title; }

class AdjustColourTest : public testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustColourTest, FollowsTheRuleOrLeavesTheColour) {
  const AdjustCase& c = GetParam();
  // adjustColour works in place, so it gets a copy and the row stays intact for the comparison.
  Rgb8 colour = c.before;
  EXPECT_EQ(adjustColour(c.adjustment, colour), c.changed);
  EXPECT_EQ(colour.red, c.after.red);
  EXPECT_EQ(colour.green, c.after.green);
  EXPECT_EQ(colour.blue, c.after.blue);
}

// Worked row, contrast -8 on 255: (255 * -8) >> 6 = -32, and 255 - 32 + 16 = 239.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustColourTest,
    testing::Values(
        AdjustCase{"neutral", {}, {10, 128, 250}, true, {10, 128, 250}},
        // k = 64: v + v - 128.
        AdjustCase{"contrast 64 doubles around the middle", {64, 0, 0, 0, 0},
                   {100, 120, 180}, true, {72, 112, 232}},
        AdjustCase{"contrast 64 passing 255 leaves all three", {64, 0, 0, 0, 0},
                   {100, 120, 200}, false, {100, 120, 200}},
        AdjustCase{"contrast 64 below 0 leaves all three", {64, 0, 0, 0, 0},
                   {10, 120, 120}, false, {10, 120, 120}},
        // k = 16: v + v / 4 with no offset.
        AdjustCase{"brightness 16", {0, 16, 0, 0, 0}, {40, 100, 200}, true, {50, 125, 250}},
        AdjustCase{"brightness 16 over the top", {0, 16, 0, 0, 0}, {40, 100, 210}, false,
                   {40, 100, 210}},
        // Negative products shift towards minus infinity: (5 * -16) >> 6 = -2.
        AdjustCase{"negative brightness rounds down", {0, -16, 0, 0, 0}, {5, 64, 255}, true,
                   {3, 48, 191}},
        // Contrast -8: k = -8, offsets +16.
        AdjustCase{"negative contrast", {-8, 0, 0, 0, 0}, {0, 64, 255}, true, {16, 72, 239}},
        AdjustCase{"offsets per component", {0, 0, 12, -4, 0}, {0, 4, 9}, true, {12, 0, 9}},
        AdjustCase{"offset below 0", {0, 0, 0, -5, 0}, {9, 4, 9}, false, {9, 4, 9}},
        AdjustCase{"offset exactly 255 stays", {0, 0, 0, 0, 55}, {0, 0, 200}, true,
                   {0, 0, 255}}));

TEST(AdjustmentStep, TakesThePreviousAdjustmentAway) {
  const ColourAdjustment before{4, -2, 8, 0, -12};
  const ColourAdjustment now{8, -2, 4, 16, -12};
  const ColourAdjustment step = adjustmentStep(now, before);
  // Field by field, now minus before: 8 - 4 = 4, -2 + 2 = 0, 4 - 8 = -4, 16 - 0 = 16, -12 + 12 =
  // 0.
  EXPECT_TRUE((step == ColourAdjustment{4, 0, -4, 16, 0}));
  EXPECT_TRUE(isNeutral(adjustmentStep(now, now)));
  EXPECT_FALSE(isNeutral(step));
}

}  // namespace

}  // namespace viewer
