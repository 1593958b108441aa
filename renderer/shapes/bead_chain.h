#pragma once
// A string of beads along a curve: a bead at every point and, unless the style asks for beads
// only, a tube from each point to the next. The chain stays open: nothing joins the last point
// back to the first.
#include "renderer/shapes/compound_shapes.h"
#include "renderer/shapes/shape_placement.h"

namespace renderer {

struct BeadChain {
  ShapePlacement placement;
  float collier = 0;
  bool perles = false;
  bool started = false;
  Vec3 previous;
};

BeadChain startBeadChain(Scene& scene, Placing& placing, const ChainStyle& style);

// The radius of the tubes: the collier when it is given, else the bead's own radius.
inline double rodRadius(float collier, double beadRadius) { return collier != 0 ? collier : beadRadius; }

// The bead at the point, then the tube from the previous point to it.
void addChainBead(BeadChain& chain, Vec3 point, double beadRadius);

}  // namespace renderer
