/*
 * Checks reflectDir and refractDir on unit vectors against directions worked out from the angles,
 * passing the cosine as -(I . N) with the normal facing the ray.
 */
#include "renderer/engine/reflect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace renderer {

namespace {

// The tolerance absorbs the rounding of the square roots and sines in the expected values.
void expectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12);
  EXPECT_NEAR(actual.y, expected.y, 1e-12);
  EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

TEST(Reflect, MirrorsAboutTheNormal) {
  const Vec3 incoming{std::sqrt(0.5), -std::sqrt(0.5), 0};
  const Vec3 normal{0, 1, 0};
  Vec3 out;
  reflectDir(incoming, normal, out, -dot(incoming, normal));
  expectNear(out, {std::sqrt(0.5), std::sqrt(0.5), 0});
}

TEST(Refract, IndexRatioOnePassesStraight) {
  const Vec3 incoming{0.6, -0.8, 0};
  Vec3 out;
  EXPECT_EQ(refractDir(1.0, incoming, {0, 1, 0}, out, 0.8), 1);
  expectNear(out, incoming);
}

TEST(Refract, FollowsSnellsLawAndStaysUnit) {
  const double angle = 0.5;
  const Vec3 incoming{std::sin(angle), -std::cos(angle), 0};
  const Vec3 normal{0, 1, 0};
  const double eta = 1.0 / 1.5;
  Vec3 out;
  ASSERT_EQ(refractDir(eta, incoming, normal, out, std::cos(angle)), 1);
  EXPECT_NEAR(length(out), 1.0, 1e-12);
  EXPECT_NEAR(out.x, eta * std::sin(angle), 1e-12);  // sin of the refracted angle
  EXPECT_LT(out.y, 0);
}

TEST(Refract, NormalIncidenceKeepsTheDirection) {
  Vec3 out;
  // With cosine 1, k is 1 and the normal's factor is 1.5 - 1 = 0.5, so z is 1.5 - 0.5 = 1.
  ASSERT_EQ(refractDir(1.5, {0, 0, 1}, {0, 0, -1}, out, 1.0), 1);
  expectNear(out, {0, 0, 1});
}

TEST(Refract, TotalInternalReflectionGivesTheMirror) {
  const double angle = 1.0;  // beyond the critical angle of 1.5 (0.73 rad)
  const Vec3 incoming{std::sin(angle), -std::cos(angle), 0};
  const Vec3 normal{0, 1, 0};
  Vec3 out;
  // Here k is about 1 - 2.25 * 0.708 = -0.59, so the call takes the mirror branch and returns 0.
  EXPECT_EQ(refractDir(1.5, incoming, normal, out, std::cos(angle)), 0);
  expectNear(out, {std::sin(angle), std::cos(angle), 0});
}

}  // namespace

}  // namespace renderer
