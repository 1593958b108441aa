// The triangle whose shading normal is interpolated between its three vertex normals.
#include <algorithm>
#include <cmath>

#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/primitive_common.h"
#include "renderer/scene/primitive_tables.h"

namespace renderer {

SceneObject* createSmoothTriangle(Placing& placing, const Vec3 vertices[3], const Vec3 normals[3]) {
  SceneObject* object = startPrimitive(placing, kSmoothTriangle, "≡ Primitive type Triangle lissé");
  auto* parameters = allocateRecord<SmoothTriangleParameters>("≡ Paramètres primitive Triangle lissé");
  object->parameters = parameters;
  for (int i = 0; i < 3; ++i) {
    parameters->vertices[i] = vertices[i];
    parameters->normals[i] = normals[i];
  }

  Vec3 firstEdge = vertices[1] - vertices[0], secondEdge = vertices[2] - vertices[0];
  Vec3 areaNormal = cross(firstEdge, secondEdge);
  double squaredArea = dot(areaNormal, areaNormal);
  // Collinear vertices leave no plane to read barycentric coordinates in: never hit.
  parameters->degenerate = !(std::sqrt(squaredArea) > 1e-12 * length(firstEdge) * length(secondEdge));
  if (parameters->degenerate) {
    parameters->planeNormal = {0, 0, 1};
  } else {
    // Dual basis: (P - V0) . firstDual = b1 and (P - V0) . secondDual = b2 for P in the plane.
    parameters->firstDual = cross(secondEdge, areaNormal) * (1.0 / squaredArea);
    parameters->secondDual = cross(areaNormal, firstEdge) * (1.0 / squaredArea);
    // The plane normal takes the side the vertex normals point to, whatever the vertex order.
    Vec3 plane = areaNormal * (1.0 / std::sqrt(squaredArea));
    if (dot(plane, normals[0] + normals[1] + normals[2]) < 0) plane = -plane;
    parameters->planeNormal = plane;
  }

  Vec3 low = vertices[0], high = vertices[0];
  for (int i = 1; i < 3; ++i) {
    low = {std::min(low.x, vertices[i].x), std::min(low.y, vertices[i].y), std::min(low.z, vertices[i].z)};
    high = {std::max(high.x, vertices[i].x), std::max(high.y, vertices[i].y), std::max(high.z, vertices[i].z)};
  }
  finishBox(*object, low, high);
  return object;
}

namespace {

// A ray leaving one triangle of a smooth mesh along the interpolated normal may dip under that
// facet and meet a neighbour from behind right at its start: a hit the smooth surface the mesh
// stands for does not have. Such a ray starts next to the triangle (within its size of a
// vertex), close to its plane, and meets it from behind within its size; rays from anywhere
// else are not concerned.
bool startsOnANeighbour(const SmoothTriangleParameters& triangle, const Ray& ray, double t, double denominator) {
  const double size = triangle.neighbourhood;
  if (t >= size || t * denominator >= 0.5 * size) return false;
  for (const Vec3& vertex : triangle.vertices)
    if (length(vertex - ray.origin) < size) return true;
  return false;
}

}  // namespace

int intersectSmoothTriangle(SceneObject* object, const Ray& ray, HitRecord& hit) {
  const auto* parameters = static_cast<const SmoothTriangleParameters*>(object->parameters);
  if (parameters->degenerate) return 0;
  double denominator = dot(parameters->planeNormal, ray.direction);
  if (std::fabs(denominator) <= kHitEpsilon) return 0;
  double t = dot(parameters->planeNormal, parameters->vertices[0] - ray.origin) / denominator;
  if (t <= kHitEpsilon) return 0;
  const Vec3* v = parameters->vertices;
  if (denominator > 0 && startsOnANeighbour(*parameters, ray, t, denominator)) return 0;
  const double opposite0 = edgeSide(ray, v[1], v[2]);
  const double opposite1 = edgeSide(ray, v[2], v[0]);
  const double opposite2 = edgeSide(ray, v[0], v[1]);
  const bool anyNegative = opposite0 < 0 || opposite1 < 0 || opposite2 < 0;
  const bool anyPositive = opposite0 > 0 || opposite1 > 0 || opposite2 > 0;
  if (anyNegative && anyPositive) return 0;
  const double sum = opposite0 + opposite1 + opposite2;
  if (sum == 0) return 0;
  Vec3 point = ray.origin + t * ray.direction;
  if (object->cuts && !keptByCuts(object->cuts, point)) return 0;

  fillFlatHit(hit, object, t, denominator);
  return 1;
}

void joinSmoothMesh(SceneObject* triangle) {
  auto* parameters = static_cast<SmoothTriangleParameters*>(triangle->parameters);
  const Vec3* v = parameters->vertices;
  parameters->neighbourhood = std::max({length(v[1] - v[0]), length(v[2] - v[1]), length(v[0] - v[2])});
}

// The vertex normals interpolated at the hit point, which lies in the plane: its weights are
// the ones the intersection found there (the point is computed from the hit the same way).
void smoothTriangleNormal(SceneObject* object, HitRecord&, const Vec3& point, Vec3& normal) {
  const auto* parameters = static_cast<const SmoothTriangleParameters*>(object->parameters);
  if (parameters->degenerate) {
    normal = parameters->planeNormal;
    return;
  }
  Vec3 fromFirst = point - parameters->vertices[0];
  double b1 = dot(fromFirst, parameters->firstDual);
  double b2 = dot(fromFirst, parameters->secondDual);
  double b0 = 1 - b1 - b2;
  normal = b0 * parameters->normals[0] + b1 * parameters->normals[1] + b2 * parameters->normals[2];
  makeUnit(normal);
}

}  // namespace renderer
