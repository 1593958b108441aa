// The disk, and the ring: a disk whose inner radius is above 0.
#include <algorithm>
#include <cmath>

#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/primitive_common.h"
#include "renderer/scene/primitive_tables.h"

namespace renderer {

SceneObject* createDisk(Placing& placing, Vec3 centre, Vec3 normal, double outerRadius, double innerRadius) {
  SceneObject* object = startPrimitive(placing, kDisk, "≡ Primitive type Disque/Anneau");
  auto* parameters = allocateRecord<DiskParameters>("≡ Paramètres primitive Disque/Anneau");
  object->parameters = parameters;
  makeUnit(normal);  // a block's scale may have shrunk the given normal
  parameters->centre = centre;
  parameters->normal = normal;
  parameters->planeConstant = -dot(normal, centre);
  parameters->squaredInnerRadius = innerRadius * innerRadius;
  parameters->squaredOuterRadius = outerRadius * outerRadius;

  // A circle of radius R around a unit normal n reaches R sqrt(1 - n_k^2) along axis k.
  double radius = std::fabs(outerRadius);
  Vec3 reach{radius * std::sqrt(std::max(0.0, 1 - normal.x * normal.x)),
             radius * std::sqrt(std::max(0.0, 1 - normal.y * normal.y)),
             radius * std::sqrt(std::max(0.0, 1 - normal.z * normal.z))};
  finishBox(*object, centre - reach, centre + reach);
  return object;
}

int intersectDisk(SceneObject* object, const Ray& ray, HitRecord& hit) {
  auto* parameters = static_cast<DiskParameters*>(object->parameters);
  double t, denominator;
  Vec3 point;
  if (!meetPlane(parameters->normal, parameters->planeConstant, ray, t, point, denominator)) return 0;
  if (object->cuts && !keptByCuts(object->cuts, point)) return 0;
  Vec3 fromCentre = point - parameters->centre;
  double squaredDistance = dot(fromCentre, fromCentre);
  if (squaredDistance < parameters->squaredInnerRadius || squaredDistance > parameters->squaredOuterRadius) return 0;

  fillFlatHit(hit, object, t, denominator);
  return 1;
}

void diskNormal(SceneObject* object, HitRecord&, const Vec3&, Vec3& normal) {
  normal = static_cast<DiskParameters*>(object->parameters)->normal;
}

}  // namespace renderer
