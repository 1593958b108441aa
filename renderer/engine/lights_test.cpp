/*
 * Checks the direction, the cone test and the distance laws on lights filled in by hand. Each
 * light sets only the fields its case depends on and leaves the others at their defaults.
 */
#include "renderer/engine/lights.h"

#include <gtest/gtest.h>

#include <cmath>

namespace renderer {

namespace {

struct SpotCase {
  double offAxis;  // radians between the spot's axis and the point
  bool lit;
  double factor;
};

TEST(Lights, SpotFactorInsideBetweenAndOutsideTheCones) {
  LightSource spot;
  spot.kind = kLightSpot;
  spot.position = {0, 0, 10};
  spot.cosMinHalfAngle = 0.9;
  spot.cosMaxHalfAngle = 0.7;
  const SpotCase cases[] = {
      {0.0, true, 1.0},
      {std::acos(0.95), true, 1.0},
      {std::acos(0.9), true, 1.0},
      {std::acos(0.8), true, 0.5},
      {std::acos(0.7), true, 0.0},  // exactly on the outer cone
      {std::acos(0.6), false, 0.0},
  };
  for (const SpotCase& c : cases) {
    // The point stays at the origin, straight below the light, and the spot's axis is tilted
    // instead. The alignment is then the cosine of offAxis, which the cases choose through acos.
    spot.towardsLight = {std::sin(c.offAxis), 0, std::cos(c.offAxis)};
    Vec3 toLight;
    double factor = -1;
    ASSERT_EQ(towardsLight(spot, {0, 0, 0}, toLight, factor), c.lit) << c.offAxis;
    if (c.lit) {
      EXPECT_NEAR(factor, c.factor, 1e-9) << c.offAxis;
    }
    // The vector is written even when the point is outside the cone.
    EXPECT_EQ(toLight.z, 10.0);
  }
}

TEST(Lights, LaserUsesItsDirectionAndPointItsPosition) {
  LightSource laser;
  laser.kind = kLightLaser;
  laser.position = {5, 5, 5};
  laser.towardsLight = {0, 1, 0};
  Vec3 toLight;
  // Starts at 0 so that the 1 expected below proves the call wrote it.
  double factor = 0;
  ASSERT_TRUE(towardsLight(laser, {100, -3, 2}, toLight, factor));
  EXPECT_EQ(toLight.y, 1.0);
  EXPECT_EQ(factor, 1.0);
  LightSource point;
  point.position = {5, 5, 5};
  // A point light subtracts the positions: 5 - 1 = 4 on x and 5 - 3 = 2 on z.
  ASSERT_TRUE(towardsLight(point, {1, 2, 3}, toLight, factor));
  EXPECT_EQ(toLight.x, 4.0);
  EXPECT_EQ(toLight.z, 2.0);
}

TEST(Lights, PowerLaws) {
  LightSource light;
  light.colour = {2, 4, 8};
  const struct {
    std::int16_t power;
    double scale;
  } cases[] = {{0, 1}, {1, 0.5}, {2, 0.25}, {3, 1}, {-1, 1}};
  // At distance 2 the laws 1 and 2 give 1/2 and 1/4; 3 and -1 are unknown laws and leave the
  // colour at full strength.
  for (const auto& c : cases) {
    light.power = c.power;
    const Color colour = attenuatedColour(light, 2.0);
    EXPECT_DOUBLE_EQ(colour.red, 2 * c.scale) << c.power;
    EXPECT_DOUBLE_EQ(colour.blue, 8 * c.scale) << c.power;
  }
}

}  // namespace

}  // namespace renderer
