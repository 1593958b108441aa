/*
 * Sums the counters of contexts and readies a context for a render, sizing its shadow cache to
 * match the light numbers it hands out.
 */
#include "renderer/engine/engine_state.h"

#include <algorithm>

namespace renderer {

void addStatistics(EngineStatistics& total, const EngineStatistics& part) {
  total.raysTraced += part.raysTraced;
  total.reflectionRays += part.reflectionRays;
  total.refractionRays += part.refractionRays;
  total.shadowRays += part.shadowRays;
  total.maxDepthReached = std::max(total.maxDepthReached, part.maxDepthReached);
}

void startEngine(EngineState& engine, Scene& scene, const EngineOptions& options) {
  engine.scene = &scene;
  engine.options = options;
  engine.statistics = EngineStatistics{};
  engine.insideMedium = 0;
  engine.forceAntialiasHit = 0;
  engine.heap.count = 0;
  engine.queryRay = Ray{};
  int lights = 0;
  // The numbers go into the scene itself; contexts started on the same list assign the same ones.
  for (LightSource* light = scene.lights; light != nullptr; light = light->next) light->index = lights++;
  // Overwrites old slots too, so no blocker from an earlier scene survives.
  engine.shadowCache.assign(static_cast<std::size_t>(lights) * kMaxTraceLevels, nullptr);
}

}  // namespace renderer
