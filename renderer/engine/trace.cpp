#include "renderer/engine/trace.h"

#include "renderer/engine/background.h"
#include "renderer/engine/nearest_hit.h"
#include "renderer/engine/shade.h"

namespace renderer {

double traceRay(EngineState& engine, int level, const Ray& ray, double weight, Color& out, double index,
                const SceneObject* excluded) {
  const Environment& environment = engine.scene->environment;
  if (level == 0) engine.treeRays = 0;  // a camera ray starts a tree of its own
  if (level >= environment.depthLimit) {
    out = Color{};
    return 0.0;
  }
  ++engine.treeRays;
  EngineStatistics& statistics = engine.statistics;
  if (static_cast<std::uint32_t>(level) > statistics.maxDepthReached) statistics.maxDepthReached = level;
  ++statistics.raysTraced;

  HitRecord hit;
  if (findNearestHit(engine, ray, hit, kInfinity, excluded) == 0) {
    backgroundColour(environment, ray.direction, out);
    return kInfinity;
  }
  const Vec3 point = ray.origin + hit.t * ray.direction;
  Vec3 normal;
  hit.object->routines->normal(hit.object, hit, point, normal);
  shadeHit(engine, level, point, weight, normal, ray.direction, hit, out, index);
  return hit.t;
}

}  // namespace renderer
