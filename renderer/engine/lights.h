#pragma once
// The geometry and strength of one light at a shaded point.
#include "renderer/scene/light.h"

namespace renderer {

// The vector towards the light (not normalised; the light's direction for a laser) and the
// spot factor (1 except inside a projecteur's soft edge). False when the point lies outside
// a projecteur's outer cone.
bool towardsLight(const LightSource& light, const Vec3& point, Vec3& toLight, double& spotFactor);

// The light colour after the `puissance` law at distance d: 0 none, 1 1/d, 2 1/d^2; any
// other law is taken as none.
Color attenuatedColour(const LightSource& light, double distance);

}  // namespace renderer
