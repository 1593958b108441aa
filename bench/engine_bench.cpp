// The cost of one ray against scenes of random spheres, from ten to a million, through the
// search tree (camera rays in random order and in picture order, one by one and in the packets
// the pixel loops send; shadow rays) and through the best-first search it replaces; the cost
// of building both for large scenes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "renderer/engine/envelopes.h"
#include "renderer/engine/nearest_hit.h"
#include "renderer/engine/noise.h"
#include "renderer/engine/search_tree.h"
#include "renderer/engine/trace.h"
#include "renderer/scene/primitive.h"
#include "renderer/scene/random.h"

using namespace renderer;

namespace {

constexpr int kRayCount = 4096;
constexpr int kPictureSide = 640;
constexpr int kPictureLines = 8;

// Spheres that fill the same share of the cube whatever their number (radius in step with
// their spacing), so a ray crosses about as many neighbours before its first hit in every
// scene and only the depth of the hierarchy changes.
struct SphereWorld {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  std::unique_ptr<EngineState> engine = std::make_unique<EngineState>();
  Material matte;
  LightSource light;
  std::vector<Ray> rays;
  // Camera rays through kPictureLines lines spread over a picture of kPictureSide x
  // kPictureSide pixels over the cube, in picture order.
  std::vector<Ray> pictureRays;
  // Shadow rays from the first hits of the camera rays towards the light, with their length.
  std::vector<Ray> shadowRays;
  std::vector<double> shadowLengths;
  std::vector<const SceneObject*> shadowExcluded;
  // The same objects grouped for the best-first search alone, for comparison.
  std::unique_ptr<Scene> bestFirstScene;
  std::unique_ptr<EngineState> bestFirstEngine;

  explicit SphereWorld(int count) : count_(count) {
    std::mt19937 generator(static_cast<unsigned>(count));
    std::uniform_real_distribution<double> position(-50, 50);
    const double radius = 40.0 / std::cbrt(static_cast<double>(count));
    matte.diffuse = {0.7, 0.7, 0.7};
    matte.reflection = {0.3, 0.3, 0.3};
    Placing placing;
    placing.currentMaterial = &matte;
    for (int index = 0; index < count; ++index) {
      SceneObject* sphere =
          createSphere(placing, {position(generator), position(generator), position(generator)}, radius, 0);
      linkObject(*scene, sphere);
    }
    light.position = {0, 200, -200};
    light.colour = {1, 1, 1};
    scene->lights = &light;
    scene->lightCount = 1;
    buildEnvelopeTree(*scene);
    startEngine(*engine, *scene, EngineOptions{});
    setupNoise(*engine);

    // Camera rays from outside the cube, spread over it.
    std::uniform_real_distribution<double> target(-45, 45);
    for (int index = 0; index < kRayCount; ++index) {
      Ray ray{{0, 0, -150}, {target(generator), target(generator), 150}};
      normalise(ray.direction);
      rays.push_back(ray);
    }
    for (int line = 0; line < kPictureLines; ++line) {
      const int y = kPictureSide * (2 * line + 1) / (2 * kPictureLines);
      for (int x = 0; x < kPictureSide; ++x) {
        const double step = 90.0 / kPictureSide;
        Ray ray{{0, 0, -150}, {-45 + (x + 0.5) * step, 45 - (y + 0.5) * step, 150}};
        normalise(ray.direction);
        pictureRays.push_back(ray);
      }
    }
    for (const Ray& ray : rays) {
      HitRecord hit;
      if (findNearestHit(*engine, ray, hit, kInfinity, nullptr) == 0) continue;
      const Vec3 point = ray.origin + hit.t * ray.direction;
      Vec3 toLight = light.position - point;
      const double length = normalise(toLight);
      shadowRays.push_back(Ray{point, toLight});
      shadowLengths.push_back(length);
      shadowExcluded.push_back(hit.insideObject);
    }
  }

  // The best-first search over the same spheres, made on first use (large scenes take long).
  EngineState& bestFirst() {
    if (bestFirstEngine != nullptr) return *bestFirstEngine;
    bestFirstScene = std::make_unique<Scene>();
    Placing placing;
    placing.currentMaterial = &matte;
    std::mt19937 generator(static_cast<unsigned>(count_));
    std::uniform_real_distribution<double> position(-50, 50);
    const double radius = 40.0 / std::cbrt(static_cast<double>(count_));
    for (int index = 0; index < count_; ++index) {
      SceneObject* sphere =
          createSphere(placing, {position(generator), position(generator), position(generator)}, radius, 0);
      linkObject(*bestFirstScene, sphere);
    }
    buildBestFirstEnvelopes(*bestFirstScene);
    bestFirstEngine = std::make_unique<EngineState>();
    startEngine(*bestFirstEngine, *bestFirstScene, EngineOptions{});
    return *bestFirstEngine;
  }

 private:
  int count_ = 0;
};

// Each scene is built once and shared by both benchmarks.
SphereWorld& worldOf(int count) {
  static std::map<int, std::unique_ptr<SphereWorld>> worlds;
  std::unique_ptr<SphereWorld>& world = worlds[count];
  if (world == nullptr) world = std::make_unique<SphereWorld>(count);
  return *world;
}

void reportRays(benchmark::State& state, std::int64_t rays) {
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
  state.counters["ns/ray"] = benchmark::Counter(static_cast<double>(rays) * 1e-9,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The work of the tree per ray: boxes tested and intersection routines called.
void reportSearchWork(benchmark::State& state, const SearchScratch& before, const SearchScratch& after,
                      std::int64_t rays) {
  const double count = static_cast<double>(std::max<std::int64_t>(rays, 1));
  state.counters["boxes/ray"] = static_cast<double>(after.boxTests - before.boxTests) / count;
  state.counters["tests/ray"] = static_cast<double>(after.primitiveTests - before.primitiveTests) / count;
}

// The camera rays given, searched one by one.
void searchOneByOne(benchmark::State& state, SphereWorld& world, const std::vector<Ray>& cameraRays) {
  std::int64_t rays = 0;
  int hits = 0;
  const SearchScratch before = world.engine->search;
  for (auto _ : state) {
    for (const Ray& ray : cameraRays) {
      HitRecord hit;
      hits += findNearestHit(*world.engine, ray, hit, kInfinity, nullptr);
    }
    rays += static_cast<std::int64_t>(cameraRays.size());
  }
  benchmark::DoNotOptimize(hits);
  reportRays(state, rays);
  reportSearchWork(state, before, world.engine->search, rays);
}

void findNearestHitBench(benchmark::State& state) {
  SphereWorld& world = worldOf(static_cast<int>(state.range(0)));
  searchOneByOne(state, world, world.rays);
  // How full the tree's four-lane packets are, and its size.
  const SearchTree& tree = *world.scene->searchTree;
  state.counters["fill"] = static_cast<double>(tree.primitiveCount) /
                           (kTreeWidth * std::max(tree.packetCount + tree.spherePacketCount, 1));
  state.counters["nodes"] = tree.nodeCount;
}

// The camera rays of a picture, pixel by pixel in picture order.
void pictureSearchBench(benchmark::State& state) {
  SphereWorld& world = worldOf(static_cast<int>(state.range(0)));
  searchOneByOne(state, world, world.pictureRays);
}

// The same rays as the pixel loops send them: kPacketRays neighbours of a line at a time.
void picturePacketBench(benchmark::State& state) {
  SphereWorld& world = worldOf(static_cast<int>(state.range(0)));
  std::int64_t rays = 0;
  int hits = 0;
  const SearchScratch before = world.engine->search;
  for (auto _ : state) {
    for (std::size_t first = 0; first < world.pictureRays.size(); first += kPacketRays) {
      HitRecord found[kPacketRays];
      int answers[kPacketRays];
      findNearestHits(*world.engine, world.pictureRays.data() + first, kPacketRays, found, answers);
      for (int answer : answers) hits += answer;
    }
    rays += static_cast<std::int64_t>(world.pictureRays.size());
  }
  benchmark::DoNotOptimize(hits);
  reportRays(state, rays);
  reportSearchWork(state, before, world.engine->search, rays);
}

// The camera rays through the best-first search over the envelopes alone, as before the tree.
void bestFirstSearchBench(benchmark::State& state) {
  SphereWorld& world = worldOf(static_cast<int>(state.range(0)));
  EngineState& engine = world.bestFirst();
  std::int64_t rays = 0;
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : world.rays) {
      HitRecord hit;
      hits += findNearestHitBestFirst(engine, ray, hit, kInfinity, nullptr);
    }
    rays += kRayCount;
  }
  benchmark::DoNotOptimize(hits);
  reportRays(state, rays);
}

// Shadow rays from the camera rays' hits to the light: they end at the first opaque sphere.
void shadowSearchBench(benchmark::State& state) {
  SphereWorld& world = worldOf(static_cast<int>(state.range(0)));
  std::int64_t rays = 0;
  int blocked = 0;
  const SearchScratch before = world.engine->search;
  for (auto _ : state) {
    for (std::size_t index = 0; index < world.shadowRays.size(); ++index) {
      HitRecord hit;
      blocked += findShadowHit(*world.engine, world.shadowRays[index], hit, world.shadowLengths[index],
                               world.shadowExcluded[index]) != ShadowSearch::kNoHit;
    }
    rays += static_cast<std::int64_t>(world.shadowRays.size());
  }
  benchmark::DoNotOptimize(blocked);
  reportRays(state, rays);
  reportSearchWork(state, before, world.engine->search, rays);
}

// The envelopes and the search tree over the spheres, made anew each time.
void buildBench(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::mt19937 generator(static_cast<unsigned>(count));
  std::uniform_real_distribution<double> position(-50, 50);
  Material matte;
  std::vector<Vec3> centres(static_cast<std::size_t>(count));
  for (Vec3& centre : centres) centre = {position(generator), position(generator), position(generator)};
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene;
    Placing placing;
    placing.currentMaterial = &matte;
    for (const Vec3& centre : centres) linkObject(scene, createSphere(placing, centre, 0.5, 0));
    state.ResumeTiming();
    buildEnvelopeTree(scene);
    benchmark::DoNotOptimize(scene.searchTree);
  }
  state.counters["objects/s"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void traceRayBench(benchmark::State& state) {
  SphereWorld& world = worldOf(static_cast<int>(state.range(0)));
  std::int64_t rays = 0;
  double sum = 0;
  for (auto _ : state) {
    for (const Ray& ray : world.rays) {
      Color colour;
      traceRay(*world.engine, 0, ray, 1.0, colour, 1.0, nullptr);
      sum += colour.red;
    }
    rays += kRayCount;
  }
  benchmark::DoNotOptimize(sum);
  reportRays(state, rays);
}

}  // namespace

// From ten to a million spheres: the cost of a ray should grow with the logarithm of the count.
#define SPHERE_COUNTS Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)
BENCHMARK(findNearestHitBench)->SPHERE_COUNTS->Unit(benchmark::kMillisecond);
BENCHMARK(pictureSearchBench)->SPHERE_COUNTS->Unit(benchmark::kMillisecond);
BENCHMARK(picturePacketBench)->SPHERE_COUNTS->Unit(benchmark::kMillisecond);
BENCHMARK(shadowSearchBench)->SPHERE_COUNTS->Unit(benchmark::kMillisecond);
BENCHMARK(bestFirstSearchBench)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(traceRayBench)->SPHERE_COUNTS->Unit(benchmark::kMillisecond);
BENCHMARK(buildBench)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
