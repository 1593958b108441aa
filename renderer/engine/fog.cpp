/*
 * Mixes the background into a hit's colour, more strongly the longer the distance.
 */
#include "renderer/engine/fog.h"

#include <cmath>

#include "renderer/engine/background.h"

namespace renderer {

void applyFog(const Environment& environment, double distance, const Vec3& direction, Color& colour) {
  // With fog 0.1 and distance 2 the share is 1 - 0.9^2 = 0.19; at distance 0 it is 0.
  const double share = 1.0 - std::pow(1.0 - environment.fog, distance);
  Color distant;
  backgroundColour(environment, direction, distant);
  colour = share * distant + (1.0 - share) * colour;
}

}  // namespace renderer
