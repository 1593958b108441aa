/*
 * Grows a chain point by point, each tube starting at the point remembered from the call before,
 * so points must come in curve order.
 */
#include "renderer/shapes/bead_chain.h"

namespace renderer {

BeadChain startBeadChain(Scene& scene, Placing& placing, const ChainStyle& style) {
  return BeadChain{startShapePlacement(scene, placing, style.centre), style.collier, style.perles, false, Vec3{}};
}

void addChainBead(BeadChain& chain, Vec3 point, double beadRadius) {
  placeBead(chain.placement, point, beadRadius);
  // No tube ends at the first point: four points give three tubes.
  if (chain.started && !chain.perles) {
    double radius = rodRadius(chain.collier, beadRadius);
    placeRod(chain.placement, chain.previous, radius, point, radius);
  }
  chain.previous = point;
  chain.started = true;
}

}  // namespace renderer
