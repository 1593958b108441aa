#pragma once
// One render context: what the tracing of one picture (or of one thread of it) reads and
// writes. The scene, the options and the noise tables are only read while rendering; the
// statistics, the flags between recursion levels, the search heap with its query ray, the
// shadow caches and the random generator belong to the context, so that several contexts can
// trace the same scene side by side. A test builds a fresh one.
#include <cstdint>
#include <vector>

#include "renderer/engine/search_tree.h"
#include "renderer/scene/primitive.h"
#include "renderer/scene/random.h"
#include "renderer/scene/scene.h"

namespace renderer {

// The command-line switches the engine obeys, copied in when a render starts.
struct EngineOptions {
  std::int32_t noShadows = 0;     // -O
  std::int32_t noReflection = 0;  // -X
  std::int32_t noRefraction = 0;  // -R
  std::int32_t noTextures = 0;    // -T: no textures or patterns, and no bumps or imperfection
};

struct EngineStatistics {
  std::uint32_t raysTraced = 0;
  std::uint32_t reflectionRays = 0;
  std::uint32_t refractionRays = 0;
  std::uint32_t shadowRays = 0;
  std::uint32_t maxDepthReached = 0;
};

// Adds the counters of part into total (the deepest level is the larger of the two).
void addStatistics(EngineStatistics& total, const EngineStatistics& part);

constexpr int kSearchHeapCapacity = 999;

struct SearchEntry {
  double key = 0;
  SceneObject* node = nullptr;
};

// 1-based binary min-heap of boxes waiting to be opened; entry 0 is unused.
struct SearchHeap {
  SearchEntry entries[kSearchHeapCapacity + 1];
  int count = 0;
};

constexpr int kLatticeSize = 512;
constexpr int kSineTableSize = 1000;

struct NoiseTables {
  double lattice[kLatticeSize] = {};  // rand() / 32767 - 0.5, filled by setupNoise
  double sine[kSineTableSize] = {};   // sin(i x 0.001 x 2 pi)
};

// Each render thread has its own, side by side in one array: on a cache line of its own, so
// that one thread's counters never share a line with what its neighbour reads on every ray.
struct alignas(64) EngineState {
  Scene* scene = nullptr;
  EngineOptions options;
  EngineStatistics statistics;
  int insideMedium = 0;        // the current ray travels inside a transparent object
  int forceAntialiasHit = 0;   // a level-0 hit saw a force_crenelage material (cleared per sample)
  std::uint32_t treeRays = 0;  // rays traced so far for the current camera ray (its ray tree)
  SearchHeap heap;
  Ray queryRay;                // the ray of the running nearest-hit query, for the box tests
  Vec3 queryInverse;           // 1 / its direction per axis, 0 where the direction is 0
  SearchScratch search;        // the stack and the weighed hits of the search tree's queries
  NoiseTables noise;
  std::uint32_t runSeed = 0;   // the noise set-up's seed: each picture line's generator starts from it
  RandomGenerator random;      // the draws of the render (jitter, lens, imperfection, bulbs)
  // The last opaque blocker of each light at each recursion level, tried first by the next
  // shadow ray: kMaxTraceLevels slots per light, by the light's index.
  std::vector<const SceneObject*> shadowCache;
};

// Points the context at the scene with the options, clears its counters, flags, heap and
// shadow caches, and numbers the scene's lights for their cache slots. The noise tables and
// the generator stay as they are.
void startEngine(EngineState& engine, Scene& scene, const EngineOptions& options);

// The cache slot of the light at the level; null past the cache (deep levels, a light the
// context was not started with).
inline const SceneObject** shadowCacheSlot(EngineState& engine, const LightSource& light, int level) {
  if (level < 0 || level >= kMaxTraceLevels || light.index < 0) return nullptr;
  const std::size_t slot = static_cast<std::size_t>(light.index) * kMaxTraceLevels + level;
  return slot < engine.shadowCache.size() ? &engine.shadowCache[slot] : nullptr;
}

}  // namespace renderer
