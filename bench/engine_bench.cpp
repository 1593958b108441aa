// The cost of one ray against scenes of random spheres, from ten to a hundred thousand: the
// envelope search should make it grow with the logarithm of the object count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "renderer/runtime/run_state.h"
#include "renderer/engine/envelopes.h"
#include "renderer/engine/nearest_hit.h"
#include "renderer/engine/noise.h"
#include "renderer/engine/trace.h"
#include "renderer/scene/primitive.h"
#include "renderer/scene/random.h"
#include "tests/support/testing.h"

namespace {

constexpr int kRayCount = 4096;

// Spheres that fill the same share of the cube whatever their number (radius in step with
// their spacing), so a ray crosses about as many neighbours before its first hit in every
// scene and only the depth of the hierarchy changes.
struct SphereWorld {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  std::unique_ptr<EngineState> engine = std::make_unique<EngineState>();
  Material matte;
  LightSource light;
  std::vector<Ray> rays;

  explicit SphereWorld(int count) {
    std::mt19937 generator(static_cast<unsigned>(count));
    std::uniform_real_distribution<double> position(-50, 50);
    const double radius = 40.0 / std::cbrt(static_cast<double>(count));
    matte.diffuse = {0.7, 0.7, 0.7};
    matte.reflection = {0.3, 0.3, 0.3};
    scene->currentMaterial = &matte;
    for (int index = 0; index < count; ++index) {
      SceneObject* sphere =
          createSphere(*scene, {position(generator), position(generator), position(generator)}, radius, 0);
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
  }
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

void findNearestHitBench(benchmark::State& state) {
  SphereWorld& world = worldOf(static_cast<int>(state.range(0)));
  std::int64_t rays = 0;
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : world.rays) {
      HitRecord hit;
      hits += findNearestHit(*world.engine, ray, hit, kInfinity, nullptr);
    }
    rays += kRayCount;
  }
  benchmark::DoNotOptimize(hits);
  reportRays(state, rays);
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

BENCHMARK(findNearestHitBench)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(traceRayBench)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  testsupport::useScriptedPlatform();
  resetRun();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
