/*
 * Finds how much of a light's colour reaches a point. shadowTransmission steps from one crossed
 * surface to the next, switching between outside and inside a medium and colouring the light as it
 * leaves one, until something blocks it or no object is left before the light. Opaque blockers go
 * into a cache slot per light and level, which the next walk tests before searching. bulbShadow
 * runs that walk for several randomly turned rays and averages the results.
 */
#include "renderer/engine/shadows.h"

#include <algorithm>
#include <cmath>

#include "renderer/engine/absorption.h"
#include "renderer/engine/image_mapping.h"
#include "renderer/engine/material_room.h"
#include "renderer/engine/nearest_hit.h"
#include "renderer/engine/textures.h"

namespace renderer {

namespace {

bool allBelow(const Color& colour, double limit) {
  return colour.red < limit && colour.green < limit && colour.blue < limit;
}

// Transparent objects must stay out of the slot, since cachedBlockerStops takes a hit on its
// object as full shadow. A null slot means nothing is cached at this level.
void rememberBlocker(EngineState& engine, const LightSource& light, int level, const Material& material,
                     const SceneObject* object) {
  const SceneObject** slot = shadowCacheSlot(engine, light, level);
  if (slot != nullptr && (material.flags & kMaterialOpaque) != 0) *slot = object;
}

bool cachedBlockerStops(EngineState& engine, const LightSource& light, int level, const Ray& ray, double distance) {
  const SceneObject** slot = shadowCacheSlot(engine, light, level);
  if (slot == nullptr || *slot == nullptr) return false;
  // The routines take a mutable object; the intersect test does not change it.
  SceneObject* blocker = const_cast<SceneObject*>(*slot);
  HitRecord test;
  // A hit beyond the light does not count. On a miss the slot is emptied, so later rays do not
  // repeat a useless test.
  if (blocker->routines->intersect(blocker, ray, test) != 0 && test.t < distance) return true;
  *slot = nullptr;
  return false;
}

// The material of a crossed object as it looks at the hit point: texture or refraction pattern,
// made in the room.
void materialAtHit(EngineState& engine, const HitRecord& hit, const Vec3& point, MaterialRoom& room) {
  Material& copy = room.make(hit.material != nullptr ? *hit.material : *defaultMaterial());
  Vec3 texturePoint = point;
  // Textures live in their block's space, as in the shading of the same surface.
  if (copy.flags & kMaterialInBlock) transformPoint(copy.inverseBlock, point, texturePoint);
  // A texture takes the place of the refraction pattern; the two are not combined.
  if (copy.texture != nullptr)
    evaluateTexture(engine.noise, copy, texturePoint);
  else
    evaluateRefractionPattern(copy, texturePoint);
}

double causticFactor(const Environment& environment, HitRecord& hit, const Vec3& point, const Vec3& direction) {
  if (environment.caustics == 0) return 1.0;
  Vec3 normal;
  hit.object->routines->normal(hit.object, hit, point, normal);
  // The absolute value makes the normal's side irrelevant. Straight through gives 1 + 0.8 = 1.8, a
  // cosine of 0.9 gives about 0.87, and grazing light falls to 0.8.
  return std::pow(std::fabs(dot(direction, normal)), 25) + 0.8;
}

}  // namespace

int shadowTransmission(EngineState& engine, const Ray& shadowRay, const HitRecord& hit, double distance,
                       Color& transmission, int level, const LightSource& light, int inside) {
  ++engine.statistics.shadowRays;
  // Returns before transmission is written, so callers may use the colour just when the result is
  // 1.
  if (cachedBlockerStops(engine, light, level, shadowRay, distance)) return 0;

  const Environment& environment = engine.scene->environment;
  transmission = Color{1, 1, 1};
  Ray ray = shadowRay;
  HitRecord walk = hit;
  // Made at the first object the ray crosses: most shadow rays cross none.
  MaterialRoom crossed;
  int withinMedium = inside;
  bool enteredMedium = false;
  for (;;) {
    // Read before the search, because walk is also where the search puts its result.
    const SceneObject* excluded = walk.insideObject;
    const ShadowSearch found = findShadowHit(engine, ray, walk, distance, excluded);
    if (found == ShadowSearch::kNoHit) {
      // The light itself lies inside the medium, so the remaining distance is absorbed too.
      // enteredMedium guarantees that a crossing has filled the room; a walk that merely started
      // inside may not have done so.
      if (withinMedium != 0 && enteredMedium)
        transmission = absorbThrough(transmission, crossed->refraction, distance, environment.limitedRefraction);
      return 1;
    }
    if (found == ShadowSearch::kOpaqueHit) {
      // Whatever lies nearer, the walk would stop at this object at the latest.
      transmission = Color{};
      rememberBlocker(engine, light, level, walk.material != nullptr ? *walk.material : *defaultMaterial(), walk.object);
      return 0;
    }
    const Vec3 point = ray.origin + walk.t * ray.direction;
    materialAtHit(engine, walk, point, crossed);
    // This surface is the way out, and walk.t is the path inside. With limitedRefraction 0, glass
    // of 0.5 left along the normal with caustics on gives 1 * 1.8 * 0.5 = 0.9.
    if (withinMedium != 0) {
      const double factor = causticFactor(environment, walk, point, ray.direction);
      Color scaled = transmission * factor;
      transmission = absorbThrough(scaled, crossed->refraction, walk.t, environment.limitedRefraction);
      if (allBelow(transmission, kHitEpsilon)) {
        rememberBlocker(engine, light, level, *crossed, walk.object);
        return 0;
      }
      withinMedium = 0;
    } else {
      // Going in leaves the colour unchanged, as absorption is applied on the way out; a black
      // refraction colour ends the walk at once.
      if (allBelow(crossed->refraction, kHitEpsilon)) {
        transmission = Color{};
        rememberBlocker(engine, light, level, *crossed, walk.object);
        return 0;
      }
      withinMedium = 1;
      enteredMedium = true;
    }
    // Distances are now measured from the crossing: for a light 10 away, entering at 2 leaves 8.
    ray.origin = point;
    distance -= walk.t;
  }
}

int bulbShadow(EngineState& engine, const Ray& shadowRay, const HitRecord& hit, double distance,
               Color& transmission, int level, const LightSource& light, int inside) {
  transmission = Color{};
  // The direction is a unit vector, so an offset of radius / distance covers the radius at the
  // light: 4 / 10 = 0.4.
  const double spread = light.radius / distance;
  // A bulb asked for no samples still casts one shadow ray.
  const int samples = std::max<int>(1, light.quantity);
  bool anyLight = false;
  for (int sample = 0; sample < samples; ++sample) {
    Vec3 jitter;
    jitter.x = 0.5 - unitRandom(engine.random);
    jitter.y = 0.5 - unitRandom(engine.random);
    jitter.z = 0.5 - unitRandom(engine.random);
    normalise(jitter);
    Ray sampleRay{shadowRay.origin, shadowRay.direction + spread * jitter};
    // Needed again after the offset, so that the hit distances compare with the distance to the
    // light.
    normalise(sampleRay.direction);
    Color sampleLight;
    if (shadowTransmission(engine, sampleRay, hit, distance, sampleLight, level, light, inside) != 0) {
      transmission = transmission + sampleLight;
      anyLight = true;
    }
  }
  // Blocked samples count as black: 16 blocked of 64, the rest clear, gives 0.75.
  transmission = transmission * (1.0 / samples);
  return anyLight ? 1 : 0;
}

}  // namespace renderer
