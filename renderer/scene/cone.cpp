// The open tube between a base point and a top point: a cone, or a cylinder when both radii
// are equal. There are no end caps.
#include <algorithm>
#include <cmath>

#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/primitive_common.h"
#include "renderer/scene/primitive_tables.h"
#include "renderer/scene/quadratic_roots.h"

namespace renderer {

namespace {

// Two unit vectors completing w to an orthonormal frame, from the axis least aligned with w.
void completeFrame(ConeParameters& parameters) {
  const Vec3& w = parameters.w;
  double ax = std::fabs(w.x), ay = std::fabs(w.y), az = std::fabs(w.z);
  Vec3 helper = ax <= ay && ax <= az ? Vec3{1, 0, 0} : ay <= az ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
  parameters.u = cross(w, helper);
  parameters.u = parameters.u * (1.0 / length(parameters.u));
  parameters.v = cross(w, parameters.u);
}

Vec3 circleReach(double radius, const Vec3& axis) {
  return {radius * std::sqrt(std::max(0.0, 1 - axis.x * axis.x)),
          radius * std::sqrt(std::max(0.0, 1 - axis.y * axis.y)),
          radius * std::sqrt(std::max(0.0, 1 - axis.z * axis.z))};
}

}  // namespace

SceneObject* createCone(Placing& placing, Vec3 basePoint, Vec3 topPoint, double baseRadius, double topRadius) {
  SceneObject* object = startPrimitive(placing, kCone, "≡ Primitive type Cône/Cylindre");
  auto* parameters = allocateRecord<ConeParameters>("≡ Paramètres primitive Cône/Cylindre");
  object->parameters = parameters;
  parameters->basePoint = basePoint;
  parameters->topPoint = topPoint;
  parameters->baseRadius = std::fabs(baseRadius);
  parameters->topRadius = std::fabs(topRadius);

  // The true length, not normalise's: a short tube keeps its own axis, and a tube whose ends
  // meet has no surface at all.
  Vec3 axis = topPoint - basePoint;
  parameters->height = length(axis);
  parameters->degenerate = !(parameters->height > 0);
  parameters->w = parameters->degenerate ? Vec3{0, 0, 1} : axis * (1.0 / parameters->height);
  completeFrame(*parameters);
  parameters->planeOffset = -dot(parameters->w, basePoint);
  parameters->slope = parameters->degenerate ? 0 : (parameters->topRadius - parameters->baseRadius) / parameters->height;
  parameters->lowerBound = 0;
  parameters->upperBound = parameters->height;

  Vec3 baseReach = circleReach(parameters->baseRadius, parameters->w);
  Vec3 topReach = circleReach(parameters->topRadius, parameters->w);
  Vec3 baseLow = basePoint - baseReach, baseHigh = basePoint + baseReach;
  Vec3 topLow = topPoint - topReach, topHigh = topPoint + topReach;
  finishBox(*object, {std::min(baseLow.x, topLow.x), std::min(baseLow.y, topLow.y), std::min(baseLow.z, topLow.z)},
            {std::max(baseHigh.x, topHigh.x), std::max(baseHigh.y, topHigh.y), std::max(baseHigh.z, topHigh.z)});
  return object;
}

int intersectCone(SceneObject* object, const Ray& ray, HitRecord& hit) {
  auto* parameters = static_cast<ConeParameters*>(object->parameters);
  if (parameters->degenerate) return 0;
  // In the local frame a point at height h lies on the surface when its distance from the
  // axis is R(h) = base radius + slope h.
  Vec3 offset = ray.origin - parameters->basePoint;
  double ou = dot(offset, parameters->u), ov = dot(offset, parameters->v), oh = dot(offset, parameters->w);
  double du = dot(ray.direction, parameters->u), dv = dot(ray.direction, parameters->v);
  double dh = dot(ray.direction, parameters->w);
  double slope = parameters->slope;
  double radiusAtOrigin = parameters->baseRadius + slope * oh;
  double k2 = du * du + dv * dv - slope * slope * dh * dh;
  double k1 = 2 * (ou * du + ov * dv - slope * dh * radiusAtOrigin);
  double k0 = ou * ou + ov * ov - radiusAtOrigin * radiusAtOrigin;
  // A ray along the slant (k2 = 0) takes the linear root; one nearly along it keeps its
  // finite root, which the solver computes without cancellation.
  QuadraticRoots roots = solveQuadratic(k2, k1, k0);

  for (int i = 0; i < roots.count; ++i) {
    double t = roots.roots[i];
    if (t <= kHitEpsilon) continue;
    double h = oh + t * dh;
    if (h < parameters->lowerBound || h > parameters->upperBound) continue;
    if (object->cuts && !keptByCuts(object->cuts, ray.origin + t * ray.direction)) continue;
    // The origin is inside when it lies within the tube's surface (on it counts as inside,
    // as for the sphere), so a glass tube refracts in and then out.
    fillSolidHit(hit, object, t, k0 > kHitEpsilon ? 1 : 0);
    return 1;
  }
  return 0;
}

void coneNormal(SceneObject* object, HitRecord& hit, const Vec3& point, Vec3& normal) {
  auto* parameters = static_cast<ConeParameters*>(object->parameters);
  double h = dot(parameters->w, point) + parameters->planeOffset;
  Vec3 radial = point - h * parameters->w - parameters->basePoint;
  makeUnit(radial);
  normal = radial - parameters->slope * parameters->w;
  makeUnit(normal);
  // The tube is open: rays that shading sends from its inner wall (reflections, shadow rays)
  // must be able to meet the wall again, so they exclude nothing. The shadow walk, which
  // never asks for the normal, still steps past the wall with the leaving hit.
  hit.insideObject = nullptr;
}

}  // namespace renderer
