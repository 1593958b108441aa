#pragma once
// What the primitives share: the creators' set-up, the filling of hits, the plane test.
#include <cmath>

#include "renderer/scene/placing.h"
#include "renderer/scene/primitive.h"
#include "renderer/scene/scene.h"

namespace renderer {

// Allocates the object under its label and gives it its kind, routine table, the current
// material (the default one before any `matiere`) and the pending cut list.
SceneObject* startPrimitive(Placing& placing, ObjectType type, const char* label);

// Sets the box and reduces it by the object's cuts.
void finishBox(SceneObject& object, Vec3 low, Vec3 high);

// Fills the hit of a solid (sphere, tube, quadric): the object the ray started inside is the
// object itself when the ray leaves it, none when it enters.
inline void fillSolidHit(HitRecord& hit, SceneObject* object, double t, int entering) {
  hit.t = t;
  hit.entering = entering;
  hit.object = object;
  hit.material = object->material;
  hit.insideObject = entering ? nullptr : object;
}

// Fills the hit of a flat shape: the ray enters when it meets the side the normal points to,
// and the face is named as the object the next ray starts inside, so that rays leaving the
// face never meet it again.
inline void fillFlatHit(HitRecord& hit, SceneObject* object, double t, double normalDotDirection) {
  hit.t = t;
  hit.entering = normalDotDirection < 0 ? 1 : 0;
  hit.object = object;
  hit.material = object->material;
  hit.insideObject = object;
}

// Where a ray meets the plane n . P + d = 0 of a polygon or a disk: false when the ray runs
// along the plane or meets it at a distance of 1e-6 or less, else t, the point and n . D.
inline bool meetPlane(const Vec3& normal, double planeConstant, const Ray& ray, double& t, Vec3& point,
                      double& denominator) {
  denominator = dot(normal, ray.direction);
  if (std::fabs(denominator) <= kHitEpsilon) return false;
  t = -(dot(normal, ray.origin) + planeConstant) / denominator;
  if (t <= kHitEpsilon) return false;
  point = ray.origin + t * ray.direction;
  return true;
}

// On which side of the edge from a to b the ray passes: D . ((a - O) x (b - O)). Two faces
// sharing an edge compute it from the same two points taken in the same order (the lesser
// first), so they get the very same number with opposite signs and a ray through the edge
// meets one of them: no ray slips between two faces of a mesh.
inline double edgeSide(const Ray& ray, const Vec3& a, const Vec3& b) {
  const bool swapped = a.x != b.x ? b.x < a.x : a.y != b.y ? b.y < a.y : b.z < a.z;
  const Vec3& first = swapped ? b : a;
  const Vec3& second = swapped ? a : b;
  const double side = dot(ray.direction, cross(first - ray.origin, second - ray.origin));
  return swapped ? -side : side;
}

}  // namespace renderer
