// The flat polygon with any number of vertices, filled by the even-odd rule.
#include <algorithm>
#include <cmath>

#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/primitive_common.h"
#include "renderer/scene/primitive_tables.h"

namespace renderer {

namespace {

// The normal summed over every edge; it survives collinear leading vertices. Its sign is turned
// to agree with the first-corner rule below.
Vec3 polygonAreaNormal(int count, const Vec3* vertices) {
  Vec3 sum;
  for (int i = 0; i < count; ++i) {
    const Vec3& a = vertices[i];
    const Vec3& b = vertices[(i + 1) % count];
    sum = sum + Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  return -sum;
}

// Unit plane normal from the first corner, or from the whole outline when that corner is
// straight; false when the polygon has no area.
bool polygonPlaneNormal(int count, const Vec3* vertices, Vec3& normal) {
  Vec3 first = vertices[0] - vertices[1], second = vertices[2] - vertices[1];
  normal = cross(first, second);
  double size = length(normal);
  if (size <= 1e-12 * length(first) * length(second)) {
    normal = polygonAreaNormal(count, vertices);
    size = length(normal);
    if (size == 0) return false;
  }
  normal = normal * (1.0 / size);
  return true;
}

void chooseProjectionAxes(PolygonParameters& parameters) {
  double nx = std::fabs(parameters.normal.x), ny = std::fabs(parameters.normal.y), nz = std::fabs(parameters.normal.z);
  if (nx >= ny && nx >= nz) {
    parameters.firstAxis = 1, parameters.secondAxis = 2;
  } else if (ny >= nx && ny >= nz) {
    parameters.firstAxis = 0, parameters.secondAxis = 2;
  } else {
    parameters.firstAxis = 0, parameters.secondAxis = 1;
  }
}

// Even-odd rule: count the edges crossed by the half-line from the point towards +first axis.
bool insideOutline(const PolygonParameters& parameters, const Vec3& point) {
  int uAxis = static_cast<int>(parameters.firstAxis), vAxis = static_cast<int>(parameters.secondAxis);
  double pu = component(point, uAxis), pv = component(point, vAxis);
  bool inside = false;
  for (int i = 0; i < parameters.count; ++i) {
    const Vec3& a = parameters.vertices[i];
    const Vec3& b = parameters.vertices[(i + 1) % parameters.count];
    double au = component(a, uAxis), av = component(a, vAxis);
    double bu = component(b, uAxis), bv = component(b, vAxis);
    if ((av > pv) == (bv > pv)) continue;
    if (au > pu && bu > pu) {
      inside = !inside;
    } else if (au > pu || bu > pu) {
      double crossing = au + (pv - av) * (bu - au) / (bv - av);
      if (crossing > pu) inside = !inside;
    }
  }
  return inside;
}

// Flat (every vertex on the plane) and convex (every edge has the whole outline on one side):
// then the even-odd rule is the same as the edge-by-edge test, which is exact across shared edges.
bool flatAndConvex(const PolygonParameters& parameters) {
  const Vec3* v = parameters.vertices;
  const int count = parameters.count;
  double scale = 0;
  for (int i = 0; i < count; ++i) scale = std::max(scale, length(v[i] - v[0]));
  for (int i = 0; i < count; ++i)
    if (std::fabs(dot(parameters.normal, v[i]) + parameters.planeConstant) > 1e-9 * (1 + scale)) return false;
  for (int i = 0; i < count; ++i) {
    const Vec3& a = v[i];
    const Vec3& b = v[(i + 1) % count];
    const Vec3 edgeNormal = cross(parameters.normal, b - a);
    double lowest = 0, highest = 0;
    for (int j = 0; j < count; ++j) {
      const double side = dot(edgeNormal, v[j] - a);
      lowest = std::min(lowest, side);
      highest = std::max(highest, side);
    }
    const double tolerance = 1e-12 * (1 + scale * scale);
    if (lowest < -tolerance && highest > tolerance) return false;
  }
  return true;
}

// The edge-by-edge test of a convex outline: the ray passes on one side of every edge.
bool insideConvexOutline(const PolygonParameters& parameters, const Ray& ray) {
  bool negative = false, positive = false;
  for (int i = 0; i < parameters.count; ++i) {
    const double side = edgeSide(ray, parameters.vertices[i], parameters.vertices[(i + 1) % parameters.count]);
    negative = negative || side < 0;
    positive = positive || side > 0;
  }
  return !(negative && positive) && (negative || positive);
}

}  // namespace

SceneObject* createPolygon(Placing& placing, int count, Vec3* vertices) {
  SceneObject* object = startPrimitive(placing, kPolygon, "≡ Primitive type Polygone");
  auto* parameters = allocateRecord<PolygonParameters>("≡ Paramètres primitive Polygone");
  object->parameters = parameters;
  parameters->count = count;
  parameters->vertices = vertices;

  // Fewer than three vertices or no area gives an object that is never hit, not a fault.
  parameters->degenerate = count < 3 || !vertices || !polygonPlaneNormal(count, vertices, parameters->normal);
  if (parameters->degenerate) parameters->normal = {0, 0, 1};
  parameters->planeConstant = count > 0 && vertices ? -dot(parameters->normal, vertices[0]) : 0;
  chooseProjectionAxes(*parameters);
  parameters->convex = !parameters->degenerate && flatAndConvex(*parameters);

  Vec3 low{kInfinity, kInfinity, kInfinity}, high{-kInfinity, -kInfinity, -kInfinity};
  for (int i = 0; i < count && vertices; ++i) {
    low = {std::min(low.x, vertices[i].x), std::min(low.y, vertices[i].y), std::min(low.z, vertices[i].z)};
    high = {std::max(high.x, vertices[i].x), std::max(high.y, vertices[i].y), std::max(high.z, vertices[i].z)};
  }
  if (count <= 0 || !vertices) low = high = Vec3{};
  finishBox(*object, low, high);
  return object;
}

int intersectPolygon(SceneObject* object, const Ray& ray, HitRecord& hit) {
  auto* parameters = static_cast<PolygonParameters*>(object->parameters);
  if (parameters->degenerate) return 0;
  double t, denominator;
  Vec3 point;
  if (!meetPlane(parameters->normal, parameters->planeConstant, ray, t, point, denominator)) return 0;
  if (object->cuts && !keptByCuts(object->cuts, point)) return 0;
  if (parameters->convex ? !insideConvexOutline(*parameters, ray) : !insideOutline(*parameters, point)) return 0;

  fillFlatHit(hit, object, t, denominator);
  return 1;
}

void polygonNormal(SceneObject* object, HitRecord&, const Vec3&, Vec3& normal) {
  normal = static_cast<PolygonParameters*>(object->parameters)->normal;
}

}  // namespace renderer
