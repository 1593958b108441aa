#include "renderer/engine/nearest_hit.h"

#include <algorithm>

#include "renderer/engine/search_heap.h"

namespace {

// One slab of the box test: narrows [nearDistance, farDistance] to where the ray lies between
// the two planes of the axis. A ray parallel to a slab is not tested against it.
inline bool withinSlab(double low, double high, double origin, double direction, double inverse,
                       double& nearDistance, double& farDistance) {
  if (direction == 0.0) return true;
  const double t1 = (low - origin) * inverse;
  const double t2 = (high - origin) * inverse;
  farDistance = std::min(farDistance, std::max(t1, t2));
  nearDistance = std::max(nearDistance, std::min(t1, t2));
  return nearDistance <= farDistance && farDistance >= kHitEpsilon;
}

Vec3 inverseOf(const Vec3& direction) {
  return {direction.x != 0.0 ? 1.0 / direction.x : 0.0, direction.y != 0.0 ? 1.0 / direction.y : 0.0,
          direction.z != 0.0 ? 1.0 / direction.z : 0.0};
}

}  // namespace

void startBoxQuery(EngineState& engine, const Ray& ray) {
  engine.queryRay = ray;
  engine.queryInverse = inverseOf(ray.direction);
}

void boxTestAndPush(EngineState& engine, SceneObject* node, double farLimit) {
  const Ray& ray = engine.queryRay;
  const Vec3& inverse = engine.queryInverse;
  const SceneObject& box = *node;
  double nearDistance = -kInfinity;
  double farDistance = farLimit;
  if (!withinSlab(box.boxMin.x, box.boxMax.x, ray.origin.x, ray.direction.x, inverse.x, nearDistance, farDistance) ||
      !withinSlab(box.boxMin.y, box.boxMax.y, ray.origin.y, ray.direction.y, inverse.y, nearDistance, farDistance) ||
      !withinSlab(box.boxMin.z, box.boxMax.z, ray.origin.z, ray.direction.z, inverse.z, nearDistance, farDistance))
    return;
  pushHeap(engine.heap, nearDistance, node);
}

int findNearestHit(EngineState& engine, const Ray& ray, HitRecord& hit, double maximumDistance,
                   const SceneObject* excluded) {
  SceneObject* root = engine.scene->objects;
  if (root == nullptr) return 0;
  if (root->type != kEnvelope) {
    // A lone object is asked directly; a hit beyond the limit (behind a light) does not count.
    HitRecord candidate;
    if (root->routines->intersect(root, ray, candidate) == 0 || candidate.t >= maximumDistance) return 0;
    hit = candidate;
    return 1;
  }

  startBoxQuery(engine, ray);
  clearHeap(engine.heap);
  double best = maximumDistance;
  int found = 0;
  boxTestAndPush(engine, root, maximumDistance);
  while (engine.heap.count > 0) {
    const SearchEntry entry = popHeap(engine.heap);
    if (entry.key > best) break;
    SceneObject* node = entry.node;
    if (node->type == kEnvelope) {
      const GroupRecord* group = static_cast<const GroupRecord*>(node->parameters);
      for (SceneObject* child = group->first; child != nullptr; child = child->next) {
        if (child != excluded) boxTestAndPush(engine, child, maximumDistance);
      }
      continue;
    }
    HitRecord candidate;
    if (node->routines->intersect(node, ray, candidate) != 0 && candidate.t < best) {
      hit = candidate;
      best = candidate.t;
      found = 1;
    }
  }
  return found;
}
