#pragma once
// What the builder tests share: a fresh scene, the created primitives in the order they were
// made, and readers of their parameter blocks.
#include <gtest/gtest.h>

#include <vector>

#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/scene_testing.h"
#include "renderer/shapes/compound_shapes.h"

namespace renderer {

namespace shapetesting {

// Single-precision angles leave errors near 1e-7 of the radii.
inline constexpr double kSingleTolerance = 1e-5;

inline std::vector<SceneObject*> createdInOrder(const Scene& scene) {
  std::vector<SceneObject*> objects;
  for (SceneObject* object = scene.objects; object; object = object->next) objects.insert(objects.begin(), object);
  return objects;
}

inline std::vector<SceneObject*> ofType(const std::vector<SceneObject*>& objects, std::int16_t type) {
  std::vector<SceneObject*> kept;
  for (SceneObject* object : objects)
    if (object->type == type) kept.push_back(object);
  return kept;
}

inline const SphereParameters& bead(const SceneObject* object) {
  return *static_cast<const SphereParameters*>(object->parameters);
}
inline double beadRadius(const SceneObject* object) { return 1.0 / bead(object).inverseRadius; }
inline const ConeParameters& rod(const SceneObject* object) {
  return *static_cast<const ConeParameters*>(object->parameters);
}
inline const SmoothTriangleParameters& triangle(const SceneObject* object) {
  return *static_cast<const SmoothTriangleParameters*>(object->parameters);
}
inline const PolygonParameters& face(const SceneObject* object) {
  return *static_cast<const PolygonParameters*>(object->parameters);
}

inline void expectNearVec(Vec3 actual, Vec3 expected, double tolerance = kSingleTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The types of the objects, in creation order, as letters: b bead, r rod, t smooth triangle,
// f face.
inline std::string kindsOf(const std::vector<SceneObject*>& objects) {
  std::string kinds;
  for (const SceneObject* object : objects) {
    switch (object->type) {
      case kSphere: kinds += 'b'; break;
      case kCone: kinds += 'r'; break;
      case kSmoothTriangle: kinds += 't'; break;
      case kPolygon: kinds += 'f'; break;
      default: kinds += '?';
    }
  }
  return kinds;
}

class ShapeTest : public scenetesting::SceneTest {
 protected:
  std::vector<SceneObject*> created() const { return createdInOrder(scene); }
};

}  // namespace shapetesting

}  // namespace renderer
