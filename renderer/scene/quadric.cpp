// The axis-aligned second-degree surface around a centre: a (x - cx)^2 + b (y - cy)^2 +
// c (z - cz)^2 = d, or with e non-zero the paraboloid a (x - cx)^2 + c (z - cz)^2 - e (y - cy) = d.
#include <cmath>

#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/primitive_common.h"
#include "renderer/scene/primitive_tables.h"
#include "renderer/scene/quadratic_roots.h"

namespace renderer {

namespace {

struct AxisRange {
  double low = -kInfinity;
  double high = kInfinity;
};

// a u^2 + b v^2 + c w^2 = d is bounded on the axes of non-zero coefficient only when all of
// them share one sign, and then |u_k| <= sqrt(d / coefficient_k) (0 when no point exists).
void ellipsoidRanges(const QuadricParameters& quadric, AxisRange ranges[3]) {
  bool anyPositive = false, anyNegative = false;
  for (int axis = 0; axis < 3; ++axis) {
    double coefficient = component(quadric.coefficients, axis);
    anyPositive |= coefficient > 0;
    anyNegative |= coefficient < 0;
  }
  if (anyPositive && anyNegative) return;
  for (int axis = 0; axis < 3; ++axis) {
    double coefficient = component(quadric.coefficients, axis);
    double centre = component(quadric.centre, axis);
    if (coefficient == 0 && (anyPositive || anyNegative)) continue;
    double reach = coefficient == 0 ? 0 : std::sqrt(std::fmax(0.0, quadric.d / coefficient));
    ranges[axis] = {centre - reach, centre + reach};
  }
}

// y - cy = (a u^2 + c w^2 - d) / e: one-sided in y when a / e and c / e do not differ in sign.
void paraboloidRanges(const QuadricParameters& quadric, AxisRange ranges[3]) {
  double a = quadric.coefficients.x / quadric.e, c = quadric.coefficients.z / quadric.e;
  double vertex = quadric.centre.y - quadric.d / quadric.e;
  if (a >= 0 && c >= 0) ranges[1].low = vertex;
  if (a <= 0 && c <= 0) ranges[1].high = vertex;
}

// The surface function: positive on the side the normal points to (the outside).
double surfaceValue(const QuadricParameters& quadric, const Vec3& point) {
  Vec3 l = point - quadric.centre;
  const Vec3& k = quadric.coefficients;
  if (quadric.e == 0) return k.x * l.x * l.x + k.y * l.y * l.y + k.z * l.z * l.z - quadric.d;
  return k.x * l.x * l.x + k.z * l.z * l.z - quadric.e * l.y - quadric.d;
}

}  // namespace

SceneObject* createQuadric(Placing& placing, Vec3 centre, Vec3 first, Vec3 second) {
  SceneObject* object = startPrimitive(placing, kQuadric, "≡ Primitive type Quadrique");
  auto* parameters = allocateRecord<QuadricParameters>("≡ Paramètres primitive Quadrique");
  object->parameters = parameters;
  parameters->centre = centre;
  parameters->coefficients = first;
  parameters->weightedCentre = {first.x * centre.x, first.y * centre.y, first.z * centre.z};
  parameters->d = second.x;
  parameters->e = second.y;

  // The box holds every point that can be hit: unbounded directions reach the infinite
  // distance, and the cuts may tighten it.
  AxisRange ranges[3];
  if (parameters->e == 0)
    ellipsoidRanges(*parameters, ranges);
  else
    paraboloidRanges(*parameters, ranges);
  finishBox(*object, {ranges[0].low, ranges[1].low, ranges[2].low}, {ranges[0].high, ranges[1].high, ranges[2].high});
  return object;
}

int intersectQuadric(SceneObject* object, const Ray& ray, HitRecord& hit) {
  auto* quadric = static_cast<QuadricParameters*>(object->parameters);
  Vec3 l = ray.origin - quadric->centre;
  const Vec3& d = ray.direction;
  const Vec3& k = quadric->coefficients;
  double k2, k1;
  if (quadric->e == 0) {
    k2 = k.x * d.x * d.x + k.y * d.y * d.y + k.z * d.z * d.z;
    k1 = 2 * (k.x * l.x * d.x + k.y * l.y * d.y + k.z * l.z * d.z);
  } else {
    // The y term of the surface is linear: it adds -e Dy to k1, not twice that.
    k2 = k.x * d.x * d.x + k.z * d.z * d.z;
    k1 = 2 * (k.x * l.x * d.x + k.z * l.z * d.z) - quadric->e * d.y;
  }
  double k0 = surfaceValue(*quadric, ray.origin);
  // k2 = 0 (a plane, or a ray along a paraboloid's axis) takes the linear root.
  QuadraticRoots roots = solveQuadratic(k2, k1, k0);

  // The nearest root beyond 1e-6 whose point the cuts keep.
  for (int i = 0; i < roots.count; ++i) {
    double t = roots.roots[i];
    if (t <= kHitEpsilon) continue;
    if (object->cuts && !keptByCuts(object->cuts, ray.origin + t * ray.direction)) continue;
    // Inside is where the surface function is negative, the side the normal points away
    // from; an origin on the surface counts as inside, as for the sphere.
    fillSolidHit(hit, object, t, k0 > kHitEpsilon ? 1 : 0);
    return 1;
  }
  return 0;
}

void quadricNormal(SceneObject* object, HitRecord&, const Vec3& point, Vec3& normal) {
  auto* quadric = static_cast<QuadricParameters*>(object->parameters);
  const Vec3& k = quadric->coefficients;
  // Half the gradient of the surface function; the paraboloid's y term is linear.
  normal = {k.x * point.x - quadric->weightedCentre.x, k.y * point.y - quadric->weightedCentre.y,
            k.z * point.z - quadric->weightedCentre.z};
  if (quadric->e != 0) normal.y = -0.5 * quadric->e;
  makeUnit(normal);
}

}  // namespace renderer
