#pragma once
// Helpers shared by the scene folder's tests: a fresh scene over a fresh pool, rays and cuts.
#include <gtest/gtest.h>

#include <string>

#include "platform/textscreen.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive.h"
#include "renderer/scene/scene.h"
#include "tests/support/testing.h"

namespace renderer {

namespace scenetesting {

inline Ray rayTowards(Vec3 origin, Vec3 direction) {
  normalise(direction);
  return {origin, direction};
}

inline Vec3 pointAt(const Ray& ray, double t) { return ray.origin + t * ray.direction; }

inline CutRegion halfSpaceCut(Vec3 centre, Vec3 normal) {
  CutRegion cut;
  cut.centre = centre;
  cut.axis = normal;
  cut.flags = kCutHalfSpace;
  return cut;
}

inline CutRegion sphereCut(Vec3 centre, double radius, bool keepInside) {
  CutRegion cut;
  cut.centre = centre;
  cut.topRadius = radius * radius;
  cut.flags = static_cast<std::uint8_t>(kCutSphere | (keepInside ? kCutKeepInside : 0));
  return cut;
}

// A cone cut from its two ends, with the axis and length the parser derives.
inline CutRegion coneCut(Vec3 top, Vec3 base, double topRadius, double baseRadius, bool keepInside) {
  CutRegion cut;
  cut.topPoint = top;
  cut.basePoint = base;
  cut.axis = base - top;
  cut.axisLength = normalise(cut.axis);
  cut.topRadius = topRadius;
  cut.baseRadius = baseRadius;
  cut.flags = static_cast<std::uint8_t>(kCutCone | (keepInside ? kCutKeepInside : 0));
  return cut;
}

inline bool boxContains(const SceneObject& object, Vec3 point, double tolerance) {
  return point.x >= object.boxMin.x - tolerance && point.x <= object.boxMax.x + tolerance &&
         point.y >= object.boxMin.y - tolerance && point.y <= object.boxMax.y + tolerance &&
         point.z >= object.boxMin.z - tolerance && point.z <= object.boxMax.z + tolerance;
}

// The intersect routine through the object's own table, as the engine calls it.
inline bool intersects(SceneObject* object, const Ray& ray, HitRecord& hit) {
  return object->routines->intersect(object, ray, hit) != 0;
}

inline Vec3 normalAt(SceneObject* object, HitRecord& hit, const Ray& ray) {
  Vec3 normal;
  object->routines->normal(object, hit, pointAt(ray, hit.t), normal);
  return normal;
}

// A fresh pool and an empty scene for every test.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    resetPool();
  }
  Scene scene;
  Placing placing;
};

// Runs a body expected to stop the run; gives the status and what the console showed.
inline int stopStatus(const std::function<void()>& body, std::string& transcript) {
  platform::clearConsoleTranscript();
  int status = testsupport::runUntilEnd(body);
  transcript = platform::consoleTranscript();
  return status;
}

}  // namespace scenetesting

}  // namespace renderer
