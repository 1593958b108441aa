// The braid: a chain of beads that goes n times around the main circle while winding n m + 1
// times around it.
#include <cmath>

#include "renderer/shapes/bead_chain.h"
#include "renderer/shapes/compound_shapes.h"

namespace renderer {

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;

// Angles, sines, cosines and their products with the radii are single precision.
Vec3 braidPoint(const BraidParameters& braid, std::int32_t turns, std::int32_t j) {
  const auto theta = static_cast<float>(kTwoPi * turns * j / braid.pointCount);
  const auto phi = static_cast<float>(theta * (braid.windings + 1.0 / turns));
  const float cosTheta = std::cos(theta), sinTheta = std::sin(theta);
  const float cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const float mainX = braid.mainRadius * cosTheta, mainY = braid.mainRadius * sinTheta;
  const float winding = braid.windingRadius * cosPhi;
  const float windingX = winding * cosTheta, windingY = winding * sinTheta;
  const float height = braid.windingRadius * sinPhi;
  return {static_cast<double>(mainX + windingX), static_cast<double>(mainY + windingY), height};
}

}  // namespace

void buildBraid(Scene& scene, Placing& placing, const BraidParameters& braid) {
  // The number of turns divides the winding rate; a braid of no turns is taken as one turn
  // rather than a string of beads at undefined points.
  const std::int32_t turns = braid.turns != 0 ? braid.turns : 1;
  BeadChain chain = startBeadChain(scene, placing, braid.style);
  for (std::int32_t j = 0; j < braid.pointCount; ++j) {
    addChainBead(chain, braidPoint(braid, turns, j), braid.beadRadius);
  }
  ++scene.statements.braids;
}

}  // namespace renderer
