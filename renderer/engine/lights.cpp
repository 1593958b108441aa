/*
 * Finds the direction from a point to a light, decides whether a spot's cone reaches the point,
 * and weakens the light's colour with distance.
 */
#include "renderer/engine/lights.h"

namespace renderer {

bool towardsLight(const LightSource& light, const Vec3& point, Vec3& toLight, double& spotFactor) {
  spotFactor = 1.0;
  if (light.kind == kLightLaser) {
    toLight = light.towardsLight;
    return true;
  }
  toLight = light.position - point;
  if (light.kind != kLightSpot) return true;
  // Only a copy is normalised, so the caller still gets the full vector and can take the distance
  // from it.
  Vec3 unit = toLight;
  normalise(unit);
  const double alignment = dot(light.towardsLight, unit);
  if (alignment < light.cosMaxHalfAngle) return false;
  // Cosines shrink as angles grow, so the outer cone has the smaller one. With 0.9 and 0.7, an
  // alignment of 0.8 gives 0.1 / 0.2 = 0.5. The divisor is above zero whenever this branch is
  // taken.
  if (alignment < light.cosMinHalfAngle)
    spotFactor = (alignment - light.cosMaxHalfAngle) / (light.cosMinHalfAngle - light.cosMaxHalfAngle);
  return true;
}

Color attenuatedColour(const LightSource& light, double distance) {
  switch (light.power) {
    case 1:
      return light.colour * (1.0 / distance);
    case 2:
      return light.colour * (1.0 / (distance * distance));
    default:
      return light.colour;
  }
}

}  // namespace renderer
