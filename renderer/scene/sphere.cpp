// The sphere, and the sphere whose radius is drawn at random for every test (`particules`).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/primitive_common.h"
#include "renderer/scene/primitive_tables.h"
#include "renderer/scene/random.h"

namespace renderer {

SceneObject* createSphere(Placing& placing, Vec3 centre, double radius, double particules) {
  bool perturbed = particules > kHitEpsilon;
  SceneObject* object = startPrimitive(placing, perturbed ? kParticleSphere : kSphere, "≡ Primitive type Sphère");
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

namespace {

// The draw of a particle sphere's radius for one test: the 15-bit generator seeded from the
// ray itself. Every ray meets its own radius, and the same ray the same one, whichever render
// context asks, in whatever order the search tries the objects; nothing is written.
int particleDraw(const Ray& ray) {
  std::uint64_t hash = 0x9e3779b97f4a7c15u;
  for (double part : {ray.origin.x, ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z}) {
    std::uint64_t bits;
    std::memcpy(&bits, &part, sizeof bits);
    hash = (hash ^ bits) * 0xbf58476d1ce4e5b9u;
    hash ^= hash >> 31;
  }
  RandomGenerator random{static_cast<std::uint32_t>(hash ^ (hash >> 32))};
  return random.next();
}

}  // namespace

int intersectSphere(SceneObject* object, const Ray& ray, HitRecord& hit) {
  const auto* parameters = static_cast<const SphereParameters*>(object->parameters);
  double squaredRadius = parameters->squaredRadius;
  if (object->type == kParticleSphere) {
    double drawn = 1.0 / parameters->inverseRadius + particleDraw(ray) * parameters->particleScale;
    squaredRadius = drawn * drawn;
  }
  Vec3 toCentre = parameters->centre - ray.origin;
  double along = dot(toCentre, ray.direction);
  double squaredDistance = dot(toCentre, toCentre);
  double discriminant = along * along - squaredDistance + squaredRadius;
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
  fillSolidHit(hit, object, t, squaredDistance > squaredRadius + kHitEpsilon ? 1 : 0);
  return 1;
}

void sphereNormal(SceneObject* object, HitRecord&, const Vec3& point, Vec3& normal) {
  // A particle sphere shades as its unperturbed sphere; makeUnit keeps tiny spheres right.
  normal = point - static_cast<SphereParameters*>(object->parameters)->centre;
  makeUnit(normal);
}

}  // namespace renderer
