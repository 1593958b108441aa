#pragma once
// The shapes assembled from ordinary primitives: each builder computes points along a curve or
// over a surface and creates spheres, tubes, smooth triangles or polygons there, with the
// placing's current material and pending cuts, then counts its statement for the report.
// Once built, nothing remembers that the primitives belonged together.
#include <cstdint>

#include "renderer/scene/placing.h"
#include "renderer/scene/scene.h"

namespace renderer {

// What the chains of beads share: the offset of every point, the joining tubes' radius (0: the
// bead radius) and whether the tubes are left out.
struct ChainStyle {
  Vec3 centre;
  float collier = 0;
  bool perles = false;
};

struct BraidParameters {
  std::int32_t pointCount = 0;    // N
  float beadRadius = 0;           // r
  std::int32_t turns = 0;         // n, around the main circle
  std::int32_t windings = 0;      // m, per turn
  float mainRadius = 0;           // R1
  float windingRadius = 0;        // R2
  ChainStyle style;
};

enum PseudoTorusMethod : std::int32_t {
  kBeadRing = 1,         // beads joined by tubes around the centre circle
  kSmoothTriangles = 2,  // the tube's surface as smooth triangles
};

struct PseudoTorusParameters {
  double radius = 3;              // R, of the centre circle
  double tubeRadius = 0.5;        // r
  std::int32_t segments = 4;      // steps around the circle and around the tube
  std::int32_t method = kBeadRing;
  ChainStyle style;
};

struct BoxParameters {
  Vec3 corner;                    // the box is built from it towards -x, +y and +z
  double width = 1;               // largeur, along x
  double depth = 1;               // profondeur, along y
  double height = 1;              // hauteur, along z
};

struct HelixParameters {
  double startRadius = 0;         // rho0
  double endRadius = 0;           // rho1
  double startBeadRadius = 0;     // b0
  double endBeadRadius = 0;       // b1
  double height = 0;              // H
  std::int32_t turns = 1;         // T
  std::int32_t pointsPerTurn = 4; // P
  ChainStyle style;
};

struct LissajousParameters {
  std::int32_t kind = 1;          // 1 to 5
  std::int32_t pointCount = 0;    // N
  double beadRadius = 0;
  std::int32_t amplitude = 0;     // A
  double firstFrequency = 0;      // f, radians per point
  double secondFrequency = 0;     // g, radians per point
  std::int32_t exponents[3] = {1, 1, 1};
  ChainStyle style;
};

void buildBraid(Scene& scene, Placing& placing, const BraidParameters& braid);
void buildPseudoTorus(Scene& scene, Placing& placing, const PseudoTorusParameters& torus);
void buildBox(Scene& scene, Placing& placing, const BoxParameters& box);
void buildHelix(Scene& scene, Placing& placing, const HelixParameters& helix);
void buildLissajous(Scene& scene, Placing& placing, const LissajousParameters& curve);

}  // namespace renderer
