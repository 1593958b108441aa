#include "renderer/engine/trace.h"

#include "renderer/engine/background.h"
#include "renderer/engine/nearest_hit.h"
#include "renderer/engine/shade.h"

namespace renderer {

namespace {

// The part of every ray before its search: false at the recursion limit (out is black).
bool startRay(EngineState& engine, int level, Color& out) {
  if (level == 0) engine.treeRays = 0;  // a camera ray starts a tree of its own
  if (level >= engine.scene->environment.depthLimit) {
    out = Color{};
    return false;
  }
  ++engine.treeRays;
  EngineStatistics& statistics = engine.statistics;
  if (static_cast<std::uint32_t>(level) > statistics.maxDepthReached) statistics.maxDepthReached = level;
  ++statistics.raysTraced;
  return true;
}

// The ray's colour from its search's answer.
double shadeAnswer(EngineState& engine, int level, const Ray& ray, int found, HitRecord& hit, double weight,
                   Color& out, double index) {
  if (found == 0) {
    backgroundColour(engine.scene->environment, ray.direction, out);
    return kInfinity;
  }
  const Vec3 point = ray.origin + hit.t * ray.direction;
  Vec3 normal;
  hit.object->routines->normal(hit.object, hit, point, normal);
  shadeHit(engine, level, point, weight, normal, ray.direction, hit, out, index);
  return hit.t;
}

}  // namespace

double traceRay(EngineState& engine, int level, const Ray& ray, double weight, Color& out, double index,
                const SceneObject* excluded) {
  if (!startRay(engine, level, out)) return 0.0;
  HitRecord hit;
  const int found = findNearestHit(engine, ray, hit, kInfinity, excluded);
  return shadeAnswer(engine, level, ray, found, hit, weight, out, index);
}

double traceSearchedCameraRay(EngineState& engine, const Ray& ray, int found, HitRecord& hit, Color& out) {
  if (!startRay(engine, 0, out)) return 0.0;
  return shadeAnswer(engine, 0, ray, found, hit, 1.0, out, 1.0);
}

}  // namespace renderer
