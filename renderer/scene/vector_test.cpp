/*
 * Checks the two ways to unit length, which differ in when they fall back to (1, 0, 0), and
 * reading or writing a coordinate by axis number.
 */
#include "renderer/scene/vector.h"

#include <gtest/gtest.h>

namespace renderer {

namespace {

struct NormaliseCase {
  Vec3 input;
  Vec3 expected;
  double expectedLength;
};

TEST(Normalise, GivesUnitVectorAndFormerLengthOrTheFallback) {
  const NormaliseCase cases[] = {
      {{3, 0, 4}, {0.6, 0, 0.8}, 5},
      {{0, -2, 0}, {0, -1, 0}, 2},
      {{0, 0, 0}, {1, 0, 0}, 1},            // no direction at all
      {{0, 0.0009, 0}, {1, 0, 0}, 1},       // squared length below 1e-6
      {{0, 0.0011, 0}, {0, 1, 0}, 0.0011},  // just above it
  };
  for (const auto& c : cases) {
    Vec3 v = c.input;
    double returned = normalise(v);
    EXPECT_NEAR(returned, c.expectedLength, 1e-12);
    EXPECT_NEAR(v.x, c.expected.x, 1e-12);
    EXPECT_NEAR(v.y, c.expected.y, 1e-12);
    EXPECT_NEAR(v.z, c.expected.z, 1e-12);
  }
}

TEST(MakeUnit, KeepsTheDirectionOfVectorsTooShortForNormalise) {
  // The squared length is 1e-10, which normalise would replace by (1, 0, 0); makeUnit tests the
  // length itself and so keeps the direction.
  Vec3 tiny{0, 0, -1e-5};
  EXPECT_NEAR(makeUnit(tiny), 1e-5, 1e-18);
  EXPECT_DOUBLE_EQ(tiny.z, -1);
  Vec3 zero;
  EXPECT_EQ(makeUnit(zero), 1.0);
  EXPECT_EQ(zero.x, 1);
}

TEST(VectorComponent, ReadsAndWritesEachAxis) {
  Vec3 v{1, 2, 3};
  // The non-const overload returns a reference, so this changes v itself.
  component(v, 1) = 7;
  const Vec3& fixed = v;
  EXPECT_EQ(component(fixed, 0), 1);
  EXPECT_EQ(component(fixed, 1), 7);
  EXPECT_EQ(component(fixed, 2), 3);
}

}  // namespace

}  // namespace renderer
