// The pseudotorus: a ring of beads and tubes around the centre circle, or the tube's surface
// made of smooth triangles whose normals point away from the centre circle.
#include <cmath>

#include "renderer/shapes/bead_chain.h"
#include "renderer/shapes/compound_shapes.h"
#include "renderer/shapes/shape_placement.h"

namespace renderer {

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;

// The sine and cosine of step i of the n steps around a circle, single precision. Worked out
// when asked rather than tabled: the step count comes from the script unbounded.
struct CircleSteps {
  double step;
  float sine(std::int32_t i) const { return std::sin(angle(i)); }
  float cosine(std::int32_t i) const { return std::cos(angle(i)); }
  float angle(std::int32_t i) const { return static_cast<float>(i * step); }
};

CircleSteps circleSteps(std::int32_t count) { return CircleSteps{kTwoPi / count}; }

void buildBeadRing(Scene& scene, Placing& placing, const PseudoTorusParameters& torus, const CircleSteps& around) {
  ShapePlacement placement = startShapePlacement(scene, placing, torus.style.centre);
  const auto radius = static_cast<float>(torus.radius);
  const double rod = rodRadius(torus.style.collier, torus.tubeRadius);
  auto ringPoint = [&](std::int32_t i) {
    const float x = radius * around.sine(i), y = radius * around.cosine(i);
    return Vec3{x, y, 0};
  };
  for (std::int32_t i = 0; i < torus.segments; ++i) {
    placeBead(placement, ringPoint(i), torus.tubeRadius);
    // The ring is closed: the last tube comes back to the first bead.
    if (!torus.style.perles) placeRod(placement, ringPoint(i), rod, ringPoint((i + 1) % torus.segments), rod);
  }
}

struct SurfacePoint {
  Vec3 point;
  Vec3 normal;  // from the centre circle to the point, not unit
};

SurfacePoint surfacePoint(const PseudoTorusParameters& torus, const CircleSteps& steps, std::int32_t i,
                          std::int32_t j) {
  const auto tube = static_cast<float>(torus.tubeRadius);
  const float tubeCos = tube * steps.cosine(j), tubeSin = tube * steps.sine(j);
  const float reach = static_cast<float>(torus.radius) + tubeCos;
  SurfacePoint surface;
  surface.point = {reach * steps.cosine(i), reach * steps.sine(i), tubeSin};
  surface.normal = {tubeCos * steps.cosine(i), tubeCos * steps.sine(i), tubeSin};
  return surface;
}

void placeTriangle(ShapePlacement& placement, const SurfacePoint& a, const SurfacePoint& b,
                   const SurfacePoint& c) {
  const Vec3 corners[3] = {a.point, b.point, c.point};
  const Vec3 normals[3] = {a.normal, b.normal, c.normal};
  placeSmoothTriangle(placement, corners, normals);
}

void buildTriangleSurface(Scene& scene, Placing& placing, const PseudoTorusParameters& torus, const CircleSteps& steps) {
  ShapePlacement placement = startShapePlacement(scene, placing, torus.style.centre);
  const std::int32_t n = torus.segments;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t nextI = (i + 1) % n;
    for (std::int32_t j = 0; j < n; ++j) {
      const std::int32_t nextJ = (j + 1) % n;
      const SurfacePoint here = surfacePoint(torus, steps, i, j);
      const SurfacePoint up = surfacePoint(torus, steps, i, nextJ);
      const SurfacePoint along = surfacePoint(torus, steps, nextI, j);
      const SurfacePoint across = surfacePoint(torus, steps, nextI, nextJ);
      placeTriangle(placement, here, up, along);
      placeTriangle(placement, up, across, along);
    }
  }
}

}  // namespace

void buildPseudoTorus(Scene& scene, Placing& placing, const PseudoTorusParameters& torus) {
  const CircleSteps steps = circleSteps(torus.segments);
  if (torus.method == kSmoothTriangles) {
    buildTriangleSurface(scene, placing, torus, steps);
  } else {
    buildBeadRing(scene, placing, torus, steps);
  }
  ++scene.statements.pseudotori;
}

}  // namespace renderer
