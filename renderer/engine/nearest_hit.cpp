#include "renderer/engine/nearest_hit.h"

#include <algorithm>
#include <emmintrin.h>

#include "renderer/engine/search_heap.h"

namespace {

// One slab of the box test: narrows [nearDistance, farDistance] to where the ray lies between
// the two planes of the axis. A ray parallel to the slab never crosses its planes: it is
// inside the slab all along or never.
inline bool withinSlab(double low, double high, double origin, double direction, double inverse,
                       double& nearDistance, double& farDistance) {
  if (direction == 0.0) return origin >= low && origin <= high;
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

// Four doubles side by side in two SSE2 registers, and the tests on them. Each operation keeps
// the operand order of the single test's std::min and std::max, so every lane gives the very
// value the single test gives (NaN and signed zeros included).
struct Lanes {
  __m128d low, high;
};

inline Lanes load(const double* place) { return {_mm_load_pd(place), _mm_load_pd(place + 2)}; }
inline Lanes broadcast(double value) { return {_mm_set1_pd(value), _mm_set1_pd(value)}; }
inline Lanes operator-(Lanes a, Lanes b) { return {_mm_sub_pd(a.low, b.low), _mm_sub_pd(a.high, b.high)}; }
inline Lanes operator*(Lanes a, Lanes b) { return {_mm_mul_pd(a.low, b.low), _mm_mul_pd(a.high, b.high)}; }
// std::min(a, b) is (b < a) ? b : a, which minpd(b, a) computes; std::max(a, b) likewise.
inline Lanes minOf(Lanes a, Lanes b) { return {_mm_min_pd(b.low, a.low), _mm_min_pd(b.high, a.high)}; }
inline Lanes maxOf(Lanes a, Lanes b) { return {_mm_max_pd(b.low, a.low), _mm_max_pd(b.high, a.high)}; }
inline Lanes lessOrEqual(Lanes a, Lanes b) { return {_mm_cmple_pd(a.low, b.low), _mm_cmple_pd(a.high, b.high)}; }
inline Lanes operator&(Lanes a, Lanes b) { return {_mm_and_pd(a.low, b.low), _mm_and_pd(a.high, b.high)}; }
// Bit i set when lane i of the mask is.
inline int bitsOf(Lanes mask) { return _mm_movemask_pd(mask.low) | (_mm_movemask_pd(mask.high) << 2); }
inline double laneOf(const Lanes& lanes, int lane) {
  alignas(16) double values[4];
  _mm_store_pd(values, lanes.low);
  _mm_store_pd(values + 2, lanes.high);
  return values[lane];
}

// The query ray as the four-lane tests use it.
struct QuadRay {
  Lanes origin[3];
  Lanes inverse[3];
  bool parallel[3];  // direction exactly 0 on that axis
};

[[gnu::always_inline]] inline void setQuadRay(QuadRay& quad, const Ray& ray) {
  const Vec3 inverse = inverseOf(ray.direction);
  const double origins[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const double inverses[3] = {inverse.x, inverse.y, inverse.z};
  const double directions[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  for (int axis = 0; axis < 3; ++axis) {
    quad.origin[axis] = broadcast(origins[axis]);
    quad.inverse[axis] = broadcast(inverses[axis]);
    quad.parallel[axis] = directions[axis] == 0.0;
  }
}

// withinSlab on four boxes at once, with the same operations in the same order.
[[gnu::always_inline]] inline void quadSlab(const double* lows, const double* highs, const QuadRay& ray, int axis, Lanes& nearDistance,
                     Lanes& farDistance, Lanes& kept) {
  const Lanes low = load(lows), high = load(highs);
  if (ray.parallel[axis]) {
    kept = kept & lessOrEqual(low, ray.origin[axis]) & lessOrEqual(ray.origin[axis], high);
    return;
  }
  const Lanes t1 = (low - ray.origin[axis]) * ray.inverse[axis];
  const Lanes t2 = (high - ray.origin[axis]) * ray.inverse[axis];
  farDistance = minOf(farDistance, maxOf(t1, t2));
  nearDistance = maxOf(nearDistance, minOf(t1, t2));
}

// The slab test of four boxes up to farLimit: bit i set when box i is kept, and where the ray
// enters each.
[[gnu::always_inline]] inline int quadBoxTest(const BoxQuad& boxes, const QuadRay& ray, const Lanes& farLimit, Lanes& entry) {
  Lanes nearDistance = broadcast(-kInfinity);
  Lanes farDistance = farLimit;
  const __m128d all = _mm_castsi128_pd(_mm_set1_epi32(-1));
  Lanes kept{all, all};
  quadSlab(boxes.lowX, boxes.highX, ray, 0, nearDistance, farDistance, kept);
  quadSlab(boxes.lowY, boxes.highY, ray, 1, nearDistance, farDistance, kept);
  quadSlab(boxes.lowZ, boxes.highZ, ray, 2, nearDistance, farDistance, kept);
  kept = kept & lessOrEqual(nearDistance, farDistance) & lessOrEqual(broadcast(kHitEpsilon), farDistance);
  entry = nearDistance;
  return bitsOf(kept);
}

// A material that no texture or pattern can make transparent: its shadow stops every ray.
bool alwaysOpaque(const HitRecord& hit) {
  const Material& material = hit.material != nullptr ? *hit.material : *defaultMaterial();
  return material.texture == nullptr && (material.flags & kMaterialRefractionPattern) == 0 &&
         material.refraction.red < kHitEpsilon && material.refraction.green < kHitEpsilon &&
         material.refraction.blue < kHitEpsilon;
}

// The hit the best-first search over the envelopes would keep: the candidates in the order it
// opens their boxes, each taken when nearer than the best so far, until a box starts beyond
// the best. Boxes entered at the same distance leave that order to its heap: when their order
// could change the answer (an equal nearest distance, or a hit before its box's entry), the
// answer is unknown here and null is returned with *ambiguous set.
const SearchCandidate* firstInBoxOrder(std::vector<SearchCandidate>& candidates, double bound,
                                       double maximumDistance, bool& ambiguous) {
  ambiguous = false;
  if (candidates.size() == 1) return &candidates[0];
  auto end = std::remove_if(candidates.begin(), candidates.end(),
                            [bound](const SearchCandidate& c) { return c.key > bound; });
  std::sort(candidates.begin(), end, [](const SearchCandidate& a, const SearchCandidate& b) { return a.key < b.key; });
  double best = maximumDistance;
  const SearchCandidate* chosen = nullptr;
  for (auto group = candidates.begin(); group != end;) {
    const double key = group->key;
    if (key > best) break;
    auto groupEnd = group + 1;
    while (groupEnd != end && groupEnd->key == key) ++groupEnd;
    if (groupEnd - group > 1) {
      double nearest = best;
      int atNearest = 0;
      for (auto candidate = group; candidate != groupEnd; ++candidate) {
        if (candidate->hit.t < key && candidate->hit.t < best) {
          ambiguous = true;
          return nullptr;
        }
        if (candidate->hit.t < nearest) {
          nearest = candidate->hit.t;
          atNearest = 1;
        } else if (candidate->hit.t == nearest && nearest < best) {
          ++atNearest;
        }
      }
      if (atNearest > 1) {
        ambiguous = true;
        return nullptr;
      }
    }
    for (auto candidate = group; candidate != groupEnd; ++candidate) {
      if (candidate->hit.t < best) {
        best = candidate->hit.t;
        chosen = &*candidate;
      }
    }
    group = groupEnd;
  }
  return chosen;
}

enum class TreeAnswer { kNone, kHit, kBlocked, kAmbiguous };

// The query over the search tree. It gives the hit of the best-first search over boxes: it
// keeps every primitive hit whose box it enters no farther than the nearest box exit of a
// hit so far (a box the best-first order would still open), then takes them in that order.
// With stopAtOpaque, the first hit on an always-opaque object ends it (kBlocked). When hits
// tie in a way only the best-first order settles, it answers kAmbiguous.
template <bool stopAtOpaque>
TreeAnswer searchTree(SearchScratch& scratch, const SearchTree& tree, const Ray& ray, HitRecord& hit,
                      double maximumDistance, const SceneObject* excluded) {
  QuadRay quad;
  setQuadRay(quad, ray);
  const Lanes farLimit = broadcast(maximumDistance);
  // Boxes entered beyond this cannot hold the answer.
  double bound = maximumDistance;
  scratch.candidates.clear();
  SearchStackEntry* stack = scratch.stack;
  int depth = 0;
  stack[depth++] = SearchStackEntry{-kInfinity, 0, 0};
  while (depth > 0) {
    const SearchStackEntry entry = stack[--depth];
    if (entry.entry > bound) continue;
    if (entry.count == 0) {
      const TreeNode& node = tree.nodes[entry.child];
      Lanes entries;
      const int kept = quadBoxTest(node.boxes, quad, farLimit, entries);
      scratch.boxTests += kTreeWidth;
      // The children met go on the stack, sorted in place so that the nearest is on top.
      SearchStackEntry* open = stack + depth;
      int opened = 0;
      for (int lane = 0; lane < kTreeWidth; ++lane) {
        if ((kept & (1 << lane)) == 0) continue;
        const double childEntry = laneOf(entries, lane);
        if (childEntry > bound) continue;
        const SearchStackEntry child{childEntry, node.child[lane], node.count[lane]};
        int place = opened++;
        while (place > 0 && open[place - 1].entry < child.entry) {
          open[place] = open[place - 1];
          --place;
        }
        open[place] = child;
      }
      depth += opened;
      continue;
    }
    // The primitives of the leaf whose boxes the ray meets, nearest box first.
    const PrimitivePacket* packet = tree.packets + entry.child;
    for (int remaining = entry.count; remaining > 0; remaining -= kTreeWidth, ++packet) {
      Lanes keys;
      const int kept = quadBoxTest(packet->boxes, quad, farLimit, keys);
      scratch.boxTests += kTreeWidth;
      if (kept == 0) continue;
      alignas(16) double laneKeys[kTreeWidth];
      _mm_store_pd(laneKeys, keys.low);
      _mm_store_pd(laneKeys + 2, keys.high);
      int order[kTreeWidth];
      int met = 0;
      for (int lane = 0; lane < kTreeWidth; ++lane) {
        if ((kept & (1 << lane)) == 0) continue;
        int place = met++;
        while (place > 0 && laneKeys[order[place - 1]] > laneKeys[lane]) {
          order[place] = order[place - 1];
          --place;
        }
        order[place] = lane;
      }
      for (int index = 0; index < met; ++index) {
        const int lane = order[index];
        const double key = laneKeys[lane];
        if (key > bound) break;
        SceneObject* object = packet->object[lane];
        if (object == excluded) continue;
        ++scratch.primitiveTests;
        HitRecord candidate;
        if (object->routines->intersect(object, ray, candidate) == 0 || !(candidate.t < maximumDistance)) continue;
        if constexpr (stopAtOpaque) {
          if (alwaysOpaque(candidate)) {
            hit = candidate;
            return TreeAnswer::kBlocked;
          }
        }
        scratch.candidates.push_back(SearchCandidate{key, packet->rank[lane], candidate});
        bound = std::min(bound, std::max(key, candidate.t));
      }
    }
  }
  if (scratch.candidates.empty()) return TreeAnswer::kNone;
  bool ambiguous;
  const SearchCandidate* chosen = firstInBoxOrder(scratch.candidates, bound, maximumDistance, ambiguous);
  if (ambiguous) return TreeAnswer::kAmbiguous;
  if (chosen == nullptr) return TreeAnswer::kNone;
  hit = chosen->hit;
  return TreeAnswer::kHit;
}

// A lone object is asked directly; a hit beyond the limit (behind a light) does not count.
int askLoneObject(SceneObject* root, const Ray& ray, HitRecord& hit, double maximumDistance) {
  HitRecord candidate;
  if (root->routines->intersect(root, ray, candidate) == 0 || candidate.t >= maximumDistance) return 0;
  hit = candidate;
  return 1;
}

}  // namespace

void startBoxQuery(EngineState& engine, const Ray& ray) {
  engine.queryRay = ray;
  engine.queryInverse = inverseOf(ray.direction);
}

bool boxEntry(const Ray& ray, const Vec3& inverse, const SceneObject& box, double farLimit, double& entry) {
  double nearDistance = -kInfinity;
  double farDistance = farLimit;
  if (!withinSlab(box.boxMin.x, box.boxMax.x, ray.origin.x, ray.direction.x, inverse.x, nearDistance, farDistance) ||
      !withinSlab(box.boxMin.y, box.boxMax.y, ray.origin.y, ray.direction.y, inverse.y, nearDistance, farDistance) ||
      !withinSlab(box.boxMin.z, box.boxMax.z, ray.origin.z, ray.direction.z, inverse.z, nearDistance, farDistance))
    return false;
  entry = nearDistance;
  return true;
}

void boxTestAndPush(EngineState& engine, SceneObject* node, double farLimit) {
  double entry;
  if (boxEntry(engine.queryRay, engine.queryInverse, *node, farLimit, entry)) pushHeap(engine.heap, entry, node);
}

int findNearestHitBestFirst(EngineState& engine, const Ray& ray, HitRecord& hit, double maximumDistance,
                            const SceneObject* excluded) {
  SceneObject* root = engine.scene->objects;
  if (root == nullptr) return 0;
  if (root->type != kEnvelope) return askLoneObject(root, ray, hit, maximumDistance);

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

int findNearestHit(EngineState& engine, const Ray& ray, HitRecord& hit, double maximumDistance,
                   const SceneObject* excluded) {
  const Scene& scene = *engine.scene;
  if (scene.searchTree != nullptr) {
    switch (searchTree<false>(engine.search, *scene.searchTree, ray, hit, maximumDistance, excluded)) {
      case TreeAnswer::kHit:
        return 1;
      case TreeAnswer::kNone:
        return 0;
      default:
        ++engine.search.bestFirstQueries;
        break;
    }
  }
  return findNearestHitBestFirst(engine, ray, hit, maximumDistance, excluded);
}

ShadowSearch findShadowHit(EngineState& engine, const Ray& ray, HitRecord& hit, double maximumDistance,
                           const SceneObject* excluded) {
  const Scene& scene = *engine.scene;
  if (scene.searchTree != nullptr) {
    switch (searchTree<true>(engine.search, *scene.searchTree, ray, hit, maximumDistance, excluded)) {
      case TreeAnswer::kBlocked:
        return ShadowSearch::kOpaqueHit;
      case TreeAnswer::kHit:
        return ShadowSearch::kNearestHit;
      case TreeAnswer::kNone:
        return ShadowSearch::kNoHit;
      default:
        ++engine.search.bestFirstQueries;
        break;
    }
  }
  return findNearestHitBestFirst(engine, ray, hit, maximumDistance, excluded) != 0 ? ShadowSearch::kNearestHit
                                                                                   : ShadowSearch::kNoHit;
}
