#pragma once
// Small scenes for the engine's tests: spheres with their own materials, lights, and a fresh
// engine pointed at the scene.
#include <deque>
#include <memory>

#include "renderer/runtime/run_state.h"
#include "renderer/engine/engine_state.h"
#include "renderer/engine/envelopes.h"
#include "renderer/engine/nearest_hit.h"
#include "renderer/engine/noise.h"
#include "renderer/engine/trace.h"
#include "renderer/scene/primitive.h"
#include "renderer/scene/random.h"
#include "tests/support/testing.h"

namespace renderer {

namespace enginetest {

struct EngineScene {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  std::unique_ptr<EngineState> engine = std::make_unique<EngineState>();
  std::deque<Material> materials;  // stable addresses
  std::deque<LightSource> lights;
  Placing placing;  // what the next object takes, as the parser would hand it

  EngineScene() {
    testsupport::useScriptedPlatform();
    resetRun();
    engine->scene = scene.get();
    RandomGenerator random{666};
    fillNoiseTables(engine->noise, random);
    engine->random = random;
  }

  Material& material() {
    Material& added = materials.emplace_back();
    return added;
  }

  SceneObject* sphere(Vec3 centre, double radius, Material* with = nullptr) {
    placing.currentMaterial = with;
    SceneObject* object = createSphere(placing, centre, radius, 0);
    linkObject(*scene, object);
    return object;
  }

  LightSource& light(std::int16_t kind, Vec3 position, Color colour) {
    LightSource& added = lights.emplace_back();
    added.kind = kind;
    added.position = position;
    added.colour = colour;
    added.next = scene->lights;
    scene->lights = &added;
    ++scene->lightCount;
    return added;
  }

  // Groups the objects and starts the engine on the scene (its lights get their cache slots).
  void build() {
    buildEnvelopeTree(*scene);
    startEngine(*engine, *scene, engine->options);
  }

  Color trace(Vec3 origin, Vec3 direction, double* distance = nullptr) {
    normalise(direction);
    Color out;
    const double t = traceRay(*engine, 0, Ray{origin, direction}, 1.0, out, 1.0, nullptr);
    if (distance != nullptr) *distance = t;
    return out;
  }
};

}  // namespace enginetest

}  // namespace renderer
