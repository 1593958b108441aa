#include "renderer/engine/nearest_hit.h"

#include <algorithm>

#include "renderer/engine/search_heap.h"
#include "renderer/engine/trace.h"

void boxTestAndPush(EngineState& engine, SceneObject* node, double farLimit) {
  const Ray& ray = engine.queryRay;
  const SceneObject& box = *node;
  double nearDistance = -kInfinity;
  double farDistance = farLimit;
  for (int axis = 0; axis < 3; ++axis) {
    const double direction = component(ray.direction, axis);
    // A ray parallel to a slab is not tested against it.
    if (direction == 0.0) continue;
    const double origin = component(ray.origin, axis);
    const double t1 = (component(box.boxMin, axis) - origin) / direction;
    const double t2 = (component(box.boxMax, axis) - origin) / direction;
    farDistance = std::min(farDistance, std::max(t1, t2));
    nearDistance = std::max(nearDistance, std::min(t1, t2));
    if (nearDistance > farDistance || farDistance < kHitEpsilon) return;
  }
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

  engine.queryRay = ray;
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

int findNearestHit(const Ray& ray, HitRecord& hit, double maximumDistance, const SceneObject* excluded) {
  return findNearestHit(currentEngine(), ray, hit, maximumDistance, excluded);
}
