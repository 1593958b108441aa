// The helix: T turns of P beads each, whose helix radius, bead radius and height grow
// linearly from their start values towards their end values, which lie one step beyond the
// last bead.
#include <cmath>

#include "renderer/shapes/bead_chain.h"
#include "renderer/shapes/compound_shapes.h"

namespace renderer {

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;

}  // namespace

void buildHelix(Scene& scene, Placing& placing, const HelixParameters& helix) {
  const long long pointCount = static_cast<long long>(helix.turns) * helix.pointsPerTurn;
  BeadChain chain = startBeadChain(scene, placing, helix.style);
  for (long long k = 0; k < pointCount; ++k) {
    const double t = static_cast<double>(k) / static_cast<double>(pointCount);
    const auto theta = static_cast<float>(kTwoPi * static_cast<double>(k) / helix.pointsPerTurn);
    const double radius = helix.startRadius + (helix.endRadius - helix.startRadius) * t;
    const double beadRadius = helix.startBeadRadius + (helix.endBeadRadius - helix.startBeadRadius) * t;
    const float x = static_cast<float>(radius) * std::cos(theta);
    const float y = static_cast<float>(radius) * std::sin(theta);
    addChainBead(chain, {x, y, helix.height * t}, beadRadius);
  }
  ++scene.statements.helices;
}

}  // namespace renderer
