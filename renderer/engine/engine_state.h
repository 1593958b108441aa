#pragma once
// The engine's state for one run: the scene it reads, the statistics the report prints, the
// flags shared between recursion levels, the search heap with its query ray, and the noise
// tables. One record, so a test builds a fresh one; the run uses currentEngine().
#include <cstdint>

#include "renderer/engine/search_tree.h"
#include "renderer/scene/primitive.h"
#include "renderer/scene/scene.h"

struct EngineStatistics {
  std::uint32_t raysTraced = 0;
  std::uint32_t reflectionRays = 0;
  std::uint32_t refractionRays = 0;
  std::uint32_t shadowRays = 0;
  std::uint32_t maxDepthReached = 0;
};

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

struct EngineState {
  Scene* scene = nullptr;
  EngineStatistics statistics;
  int insideMedium = 0;        // the current ray travels inside a transparent object
  int forceAntialiasHit = 0;   // a level-0 hit saw a force_crenelage material (cleared per sample)
  SearchHeap heap;
  Ray queryRay;                // the ray of the running nearest-hit query, for the box tests
  Vec3 queryInverse;           // 1 / its direction per axis, 0 where the direction is 0
  SearchScratch search;        // the stack and the weighed hits of the search tree's queries
  NoiseTables noise;
};

// The run's engine.
EngineState& currentEngine();

// Points the run's engine at the scene and clears its statistics, flags and heap; the noise
// tables stay as setupNoise left them.
void startEngine(Scene& scene);
