#include "renderer/engine/nearest_hit.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>
#include <type_traits>

#include "renderer/engine/search_heap.h"

namespace renderer {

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


// Four doubles side by side in two SSE2 registers. Each operation keeps the operand order of
// the single test's std::min and std::max, so every lane gives the very value the single test
// gives (NaN and signed zeros included).
namespace sse2 {

struct Lanes {
  __m128d low, high;
};

inline Lanes load(const double* place) { return {_mm_loadu_pd(place), _mm_loadu_pd(place + 2)}; }
inline Lanes load(const float* place) {
  const __m128 four = _mm_loadu_ps(place);
  return {_mm_cvtps_pd(four), _mm_cvtps_pd(_mm_movehl_ps(four, four))};
}
inline void store(double* place, Lanes lanes) {
  _mm_storeu_pd(place, lanes.low);
  _mm_storeu_pd(place + 2, lanes.high);
}
inline Lanes broadcast(double value) { return {_mm_set1_pd(value), _mm_set1_pd(value)}; }
inline Lanes allLanes() {
  const __m128d all = _mm_castsi128_pd(_mm_set1_epi32(-1));
  return {all, all};
}
inline Lanes operator-(Lanes a, Lanes b) { return {_mm_sub_pd(a.low, b.low), _mm_sub_pd(a.high, b.high)}; }
inline Lanes operator+(Lanes a, Lanes b) { return {_mm_add_pd(a.low, b.low), _mm_add_pd(a.high, b.high)}; }
inline Lanes operator*(Lanes a, Lanes b) { return {_mm_mul_pd(a.low, b.low), _mm_mul_pd(a.high, b.high)}; }
// std::min(a, b) is (b < a) ? b : a, which minpd(b, a) computes; std::max(a, b) likewise.
inline Lanes minOf(Lanes a, Lanes b) { return {_mm_min_pd(b.low, a.low), _mm_min_pd(b.high, a.high)}; }
inline Lanes maxOf(Lanes a, Lanes b) { return {_mm_max_pd(b.low, a.low), _mm_max_pd(b.high, a.high)}; }
inline Lanes lessOrEqual(Lanes a, Lanes b) { return {_mm_cmple_pd(a.low, b.low), _mm_cmple_pd(a.high, b.high)}; }
inline Lanes lessThan(Lanes a, Lanes b) { return {_mm_cmplt_pd(a.low, b.low), _mm_cmplt_pd(a.high, b.high)}; }
inline Lanes equalTo(Lanes a, Lanes b) { return {_mm_cmpeq_pd(a.low, b.low), _mm_cmpeq_pd(a.high, b.high)}; }
inline Lanes operator&(Lanes a, Lanes b) { return {_mm_and_pd(a.low, b.low), _mm_and_pd(a.high, b.high)}; }
// Bit i set when lane i of the mask is.
inline int bitsOf(Lanes mask) { return _mm_movemask_pd(mask.low) | (_mm_movemask_pd(mask.high) << 2); }

#include "renderer/engine/search_traversal.inc"

}  // namespace sse2

// The same in one AVX2 register, for the processors that have it (the same operations, so the
// same doubles; no fused multiply-add is enabled).
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {

struct Lanes {
  __m256d value;
};

inline Lanes load(const double* place) { return {_mm256_loadu_pd(place)}; }
inline Lanes load(const float* place) { return {_mm256_cvtps_pd(_mm_loadu_ps(place))}; }
inline void store(double* place, Lanes lanes) { _mm256_storeu_pd(place, lanes.value); }
inline Lanes broadcast(double value) { return {_mm256_set1_pd(value)}; }
inline Lanes allLanes() { return {_mm256_castsi256_pd(_mm256_set1_epi32(-1))}; }
inline Lanes operator-(Lanes a, Lanes b) { return {_mm256_sub_pd(a.value, b.value)}; }
inline Lanes operator+(Lanes a, Lanes b) { return {_mm256_add_pd(a.value, b.value)}; }
inline Lanes operator*(Lanes a, Lanes b) { return {_mm256_mul_pd(a.value, b.value)}; }
inline Lanes minOf(Lanes a, Lanes b) { return {_mm256_min_pd(b.value, a.value)}; }
inline Lanes maxOf(Lanes a, Lanes b) { return {_mm256_max_pd(b.value, a.value)}; }
inline Lanes lessOrEqual(Lanes a, Lanes b) { return {_mm256_cmp_pd(a.value, b.value, _CMP_LE_OS)}; }
inline Lanes lessThan(Lanes a, Lanes b) { return {_mm256_cmp_pd(a.value, b.value, _CMP_LT_OS)}; }
inline Lanes equalTo(Lanes a, Lanes b) { return {_mm256_cmp_pd(a.value, b.value, _CMP_EQ_OQ)}; }
inline Lanes operator&(Lanes a, Lanes b) { return {_mm256_and_pd(a.value, b.value)}; }
inline int bitsOf(Lanes mask) { return _mm256_movemask_pd(mask.value); }

#include "renderer/engine/search_traversal.inc"

}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

template <bool stopAtOpaque>
TreeAnswer searchTree(SearchScratch& scratch, const SearchTree& tree, const Ray& ray, HitRecord& hit,
                      double maximumDistance, const SceneObject* excluded) {
  if (tree.wideLanes)
    return avx2::searchTree<stopAtOpaque>(scratch, tree, ray, hit, maximumDistance, excluded);
  return sse2::searchTree<stopAtOpaque>(scratch, tree, ray, hit, maximumDistance, excluded);
}

void searchTreePacket(SearchScratch& scratch, const SearchTree& tree, const Ray* rays, int count,
                      double maximumDistance, TreeAnswer* answers, HitRecord* hits) {
  if (tree.wideLanes) return avx2::searchTreePacket(scratch, tree, rays, count, maximumDistance, answers, hits);
  sse2::searchTreePacket(scratch, tree, rays, count, maximumDistance, answers, hits);
}

// Rays a packet query may take: from one origin, with directions of the same signs on every
// axis and no component zero or so small that its inverse is infinite.
bool oneFrustum(const Ray* rays, int count) {
  const Vec3& origin = rays[0].origin;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  const Vec3& first = rays[0].direction;
  for (int index = 0; index < count; ++index) {
    const Ray& ray = rays[index];
    if (ray.origin.x != origin.x || ray.origin.y != origin.y || ray.origin.z != origin.z) return false;
    const double components[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const double signs[3] = {first.x, first.y, first.z};
    for (int axis = 0; axis < 3; ++axis) {
      if (!(components[axis] * signs[axis] > 0) || !std::isfinite(1.0 / components[axis])) return false;
    }
  }
  return true;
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

namespace {

// findNearestHit's answer from the tree's: ties the tree leaves open go to the best-first search.
int settledAnswer(EngineState& engine, TreeAnswer answer, const Ray& ray, HitRecord& hit, double maximumDistance,
                  const SceneObject* excluded) {
  if (answer == TreeAnswer::kHit) return 1;
  if (answer == TreeAnswer::kNone) return 0;
  ++engine.search.bestFirstQueries;
  return findNearestHitBestFirst(engine, ray, hit, maximumDistance, excluded);
}

}  // namespace

int findNearestHit(EngineState& engine, const Ray& ray, HitRecord& hit, double maximumDistance,
                   const SceneObject* excluded) {
  const Scene& scene = *engine.scene;
  if (scene.searchTree == nullptr) return findNearestHitBestFirst(engine, ray, hit, maximumDistance, excluded);
  const TreeAnswer answer = searchTree<false>(engine.search, *scene.searchTree, ray, hit, maximumDistance, excluded);
  return settledAnswer(engine, answer, ray, hit, maximumDistance, excluded);
}

namespace {

// Wider packets share more node tests, but each of their rays searches every leaf their frustum
// meets: where it meets many (rays far apart for the leaves' size), narrower packets cost less.
// A packet that opened many leaves narrows the next ones, one that opened few widens them. The
// answers are the same at any width.
constexpr int kNarrowestPacket = 4;
constexpr std::uint64_t kManyLeaves = 12, kFewLeaves = 6;

void adaptPacketWidth(SearchScratch& scratch, std::uint64_t leaves) {
  if (leaves > kManyLeaves && scratch.packetWidth > kNarrowestPacket) scratch.packetWidth /= 2;
  if (leaves < kFewLeaves && scratch.packetWidth < kPacketRays) scratch.packetWidth *= 2;
}

void findPacketHits(EngineState& engine, const Ray* rays, int count, HitRecord* hits, int* found) {
  SearchScratch& scratch = engine.search;
  const std::uint64_t leavesBefore = scratch.packetLeaves;
  scratch.packetRays += static_cast<std::uint64_t>(count);
  TreeAnswer answers[kPacketRays];
  searchTreePacket(scratch, *engine.scene->searchTree, rays, count, kInfinity, answers, hits);
  adaptPacketWidth(scratch, scratch.packetLeaves - leavesBefore);
  for (int index = 0; index < count; ++index)
    found[index] = settledAnswer(engine, answers[index], rays[index], hits[index], kInfinity, nullptr);
}

}  // namespace

void findNearestHits(EngineState& engine, const Ray* rays, int count, HitRecord* hits, int* found) {
  if (engine.scene->searchTree == nullptr || count < 2 || count > kPacketRays || !oneFrustum(rays, count)) {
    for (int index = 0; index < count; ++index)
      found[index] = findNearestHit(engine, rays[index], hits[index], kInfinity, nullptr);
    return;
  }
  for (int first = 0; first < count;) {
    const int width = std::min(engine.search.packetWidth, count - first);
    findPacketHits(engine, rays + first, width, hits + first, found + first);
    first += width;
  }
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

}  // namespace renderer
