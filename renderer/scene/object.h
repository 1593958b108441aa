#pragma once
// The objects of a scene, their cuts and the routine table of their kind.
// Every record comes from the pool (poolAllocate + checkAllocation) and lives until the end
// of the run.
#include <cstdint>

#include "renderer/scene/vector.h"

namespace renderer {

struct SceneObject;
struct Material;
struct HitRecord;
struct Ray;

// Object type codes.
enum ObjectType : std::int16_t {
  kEnvelope = 0,
  kSphere = 1,
  kPolygon = 2,
  kCone = 3,
  kDisk = 4,
  kSmoothTriangle = 5,
  kParticleSphere = 6,
  kQuadric = 7,
};

// The two routines of an object kind. intersect returns non-zero for a hit farther than 1e-6
// on a part the cuts keep, and fills t, object and material (entering and insideObject as the
// kind defines them); normal gives the unit normal at the hit point.
struct PrimitiveRoutines {
  int (*intersect)(SceneObject* object, const Ray& ray, HitRecord& hit);
  void (*normal)(SceneObject* object, HitRecord& hit, const Vec3& point, Vec3& normal);
};

// One `decouper` cut.
enum CutFlags : std::uint8_t {
  kCutHalfSpace = 1 << 0,
  kCutSphere = 1 << 1,
  kCutCone = 1 << 2,
  kCutKeepInside = 1 << 4,
};

struct CutRegion {
  Vec3 centre;
  Vec3 axis;          // half-space normal, or unit direction from the top point to the base point
  Vec3 topPoint;
  Vec3 basePoint;
  double topRadius = 0;   // squared radius for a sphere cut
  double baseRadius = 0;
  double axisLength = 0;  // cone cuts only
  std::uint8_t flags = 0;
  CutRegion* next = nullptr;
};

// One `decouper_ensemble` group, plus the root group of the run.
struct CutGroup {
  CutRegion* cuts = nullptr;
  CutGroup* enclosing = nullptr;
};

struct SceneObject {
  std::int16_t type = kEnvelope;
  Vec3 boxMin, boxMax;                   // axis-aligned, world space
  const PrimitiveRoutines* routines = nullptr;
  Material* material = nullptr;
  void* parameters = nullptr;            // the kind's parameter block
  CutRegion* cuts = nullptr;
  SceneObject* next = nullptr;           // the previously created object
};

// An envelope's parameter block.
struct GroupRecord {
  int count = 0;
  SceneObject* first = nullptr;
};

}  // namespace renderer
