#include "renderer/engine/engine_state.h"

EngineState& currentEngine() {
  static EngineState engine;
  return engine;
}

void startEngine(Scene& scene) {
  EngineState& engine = currentEngine();
  engine.scene = &scene;
  engine.statistics = EngineStatistics{};
  engine.insideMedium = 0;
  engine.forceAntialiasHit = 0;
  engine.heap.count = 0;
  engine.queryRay = Ray{};
}
