// The sphere, and the sphere whose radius is drawn at random for every test (`particules`).
#include <cmath>

#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/primitive_start.h"
#include "renderer/scene/primitive_tables.h"
#include "renderer/scene/random.h"

SceneObject* createSphere(Scene& scene, Vec3 centre, double radius, double particules) {
  bool perturbed = particules > kHitEpsilon;
  SceneObject* object = startPrimitive(scene, perturbed ? kParticleSphere : kSphere, "≡ Primitive type Sphère");
  auto* parameters = allocateRecord<SphereParameters>("≡ Paramètres primitive Sphère");
  object->parameters = parameters;

  double r = std::fmax(std::fabs(radius), kHitEpsilon);
  parameters->centre = centre;
  parameters->inverseRadius = 1.0 / r;
  parameters->squaredRadius = r * r;
  parameters->particleScale = perturbed ? particules / kRandMax : 0;

  double reach = perturbed ? r + particules : r;
  Vec3 extent{reach, reach, reach};
  finishBox(*object, centre - extent, centre + extent);
  return object;
}

int intersectSphere(SceneObject* object, const Ray& ray, HitRecord& hit) {
  auto* parameters = static_cast<SphereParameters*>(object->parameters);
  if (object->type == kParticleSphere) {
    double drawn = 1.0 / parameters->inverseRadius + rand15() * parameters->particleScale;
    parameters->squaredRadius = drawn * drawn;
  }
  Vec3 toCentre = parameters->centre - ray.origin;
  double along = dot(toCentre, ray.direction);
  double squaredDistance = dot(toCentre, toCentre);
  double discriminant = along * along - squaredDistance + parameters->squaredRadius;
  if (discriminant < 0) return 0;

  double root = std::sqrt(discriminant);
  double nearT = along - root, farT = along + root;
  auto kept = [&](double t) { return !object->cuts || keptByCuts(object->cuts, ray.origin + t * ray.direction); };
  double t;
  if (nearT <= kHitEpsilon) {
    if (farT <= kHitEpsilon || !kept(farT)) return 0;
    t = farT;
  } else if (kept(nearT)) {
    t = nearT;
  } else if (kept(farT)) {
    t = farT;
  } else {
    return 0;
  }

  // An origin on the surface counts as inside, so a ray refracted into the sphere leaves it.
  fillSolidHit(hit, object, t, squaredDistance > parameters->squaredRadius + kHitEpsilon ? 1 : 0);
  return 1;
}

void sphereNormal(SceneObject* object, HitRecord&, const Vec3& point, Vec3& normal) {
  // A particle sphere shades as its unperturbed sphere; makeUnit keeps tiny spheres right.
  normal = point - static_cast<SphereParameters*>(object->parameters)->centre;
  makeUnit(normal);
}
