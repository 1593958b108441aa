/*
 * Computes the colour of one ray hit. shadeHit fills a ShadingContext that the helpers share and
 * change in a fixed order: evaluateMaterial may swap the scene's material for an evaluated copy,
 * then perturbShadingNormal settles the normal and incidence that lights and secondary rays read.
 * Ambient, lights, reflection and refraction are then summed into the output colour, with fog
 * applied last. Reflected and refracted rays go back through traceRay one level deeper. Whether
 * the ray runs inside a transparent material is kept in engine.insideMedium, outside the context,
 * so it carries over between calls.
 */
#include "renderer/engine/shade.h"

#include <algorithm>
#include <cmath>

#include "renderer/engine/absorption.h"
#include "renderer/engine/fog.h"
#include "renderer/engine/image_mapping.h"
#include "renderer/engine/lights.h"
#include "renderer/engine/material_room.h"
#include "renderer/engine/reflect.h"
#include "renderer/engine/shadows.h"
#include "renderer/engine/surface_bumps.h"
#include "renderer/engine/textures.h"
#include "renderer/engine/trace.h"

namespace renderer {

namespace {

// A reflected ray is dropped when its weight times the material's strongest reflection channel
// does not exceed this: 0.01 * 0.005 = 0.00005 is not traced.
constexpr double kMinimumReflectionWeight = 0.0001;

double largestPart(const Color& colour) { return std::max({colour.red, colour.green, colour.blue}); }

bool anyPartAbove(const Color& colour, double limit) {
  return colour.red > limit || colour.green > limit || colour.blue > limit;
}

// Everything one hit needs while it is shaded.
struct ShadingContext {
  // The references point at shadeHit's parameters and locals, so a context must not outlive that
  // call.
  EngineState& engine;
  const Environment& environment;
  const EngineOptions& options;
  int level;
  Vec3 point;
  Vec3 direction;
  const HitRecord& hit;
  const Material* material;  // the hit's material, or its copy with the texture evaluated
  MaterialRoom& evaluated;  // that copy: the scene's records are only read while rendering
  const Surface* surface;    // the material's bumps; none with -T
  double roughness;          // the material's imperfection; none with -T
  Vec3 normal;            // geometric, facing the ray
  Vec3 shadingNormal;     // perturbed
  double incidence = 0;   // -(D . N'), positive
  Vec3 mirror;            // computed once, for the highlights and the reflected ray
  bool mirrorReady = false;
};

// The result is kept after the first call, so call this after perturbShadingNormal: a later change
// to the shading normal or incidence would not reach it.
const Vec3& mirrorDirection(ShadingContext& context) {
  if (!context.mirrorReady) {
    reflectDir(context.direction, context.shadingNormal, context.mirror, context.incidence);
    context.mirrorReady = true;
  }
  return context.mirror;
}

// Textures and patterns at the texture point, evaluated into the context's copy of the
// material; with -T the bumps and imperfection are left out as well.
void evaluateMaterial(ShadingContext& context, const Vec3& texturePoint) {
  const Material& material = *context.material;
  // The material stays the scene's own record here. The null surface and zero roughness make
  // perturbShadingNormal leave the geometric normal as it is.
  if (context.options.noTextures != 0) {
    context.surface = nullptr;
    context.roughness = 0;
    return;
  }
  constexpr std::uint32_t kAnyPattern =
      kMaterialDiffusePattern | kMaterialReflectionPattern | kMaterialRefractionPattern | kMaterialAmbientPattern;
  const bool patterned = (material.flags & kAnyPattern) != 0;
  // With nothing to evaluate the copy is saved, and surface and roughness keep the values shadeHit
  // took from the hit's material.
  if (material.texture == nullptr && !patterned) return;
  Material& copy = context.evaluated.make(material);
  if (copy.texture != nullptr) {
    Vec3 samplePoint = texturePoint;
    const double jitter = copy.texture->imperfection;
    if (jitter > 0) {
      RandomGenerator& random = context.engine.random;
      // Three draws give the sizes, in x, y, z order because braces evaluate left to right, and
      // three more give the signs. A texture without imperfection draws nothing, so it leaves the
      // random sequence where it was.
      Vec3 offset{unitRandom(random), unitRandom(random), unitRandom(random)};
      if (unitRandom(random) > 0.5) offset.x = -offset.x;
      if (unitRandom(random) > 0.5) offset.y = -offset.y;
      if (unitRandom(random) > 0.5) offset.z = -offset.z;
      samplePoint = samplePoint + jitter * offset;
    }
    evaluateTexture(context.engine.noise, copy, samplePoint);
  }
  // Patterns work on the copy after the texture has, and at the point without the jitter.
  if (copy.flags & kAnyPattern) evaluatePatterns(copy, texturePoint);
  context.material = &copy;
  context.roughness = copy.imperfection;
}

// The shading normal: bumps and imperfection, then kept on the geometric normal's side and
// facing the ray. Sets the incidence cosine.
void perturbShadingNormal(ShadingContext& context, const Vec3& texturePoint, double cosine) {
  const Material& material = *context.material;
  Vec3& shading = context.shadingNormal;
  shading = context.normal;
  bool perturbed = false;
  // The context's surface just switches bumps on or off; perturbNormal reads the surface and the
  // scratch offset from the material, which is why evaluateMaterial has to run first.
  if (context.surface != nullptr) {
    perturbNormal(context.engine.noise, material, texturePoint, shading);
    perturbed = true;
  }
  const double roughness = context.roughness;
  if (roughness > 0) {
    RandomGenerator& random = context.engine.random;
    // The difference of two draws is centred on zero and favours small shifts: with a roughness of
    // 0.1 a component moves by at most 0.1 either way.
    shading.x += (unitRandom(random) - unitRandom(random)) * roughness;
    shading.y += (unitRandom(random) - unitRandom(random)) * roughness;
    shading.z += (unitRandom(random) - unitRandom(random)) * roughness;
    normalise(shading);
    perturbed = true;
    if ((material.flags & kMaterialForceAntialias) != 0 && context.level == 0) context.engine.forceAntialiasHit = 1;
  }
  if (perturbed) {
    // A shading normal pushed below the surface is mirrored back through the surface plane: for a
    // normal of (0, 0, 1), (0.6, 0, -0.8) has side -0.8 and becomes (0.6, 0, 0.8).
    const double side = dot(context.normal, shading);
    if (side < 0) reflectDir(shading, context.normal, shading, -side);
    const double facing = dot(context.direction, shading);
    if (facing > 0) {
      // Mirroring along the ray flips the sign of the cosine, so -facing needs no new dot product.
      // The geometric normal already faces the ray, so this step cannot push the shading normal
      // back below the surface.
      reflectDir(shading, context.direction, shading, -facing);
      cosine = -facing;
    } else {
      cosine = facing;
    }
  }
  context.incidence = -cosine;
}

void addLight(ShadingContext& context, LightSource& light, Color& out) {
  Vec3 toLight;
  double spotFactor = 1.0;
  if (!towardsLight(light, context.point, toLight, spotFactor)) return;
  // Just the signs matter, so toLight need not be unit length yet. The geometric test keeps a
  // light behind the surface from showing on its bumps, and a positive product rules out a zero
  // vector before the division by the distance.
  if (dot(context.normal, toLight) <= 0 || dot(context.shadingNormal, toLight) <= 0) return;
  double distance = length(toLight);
  toLight = toLight * (1.0 / distance);
  // Replaced after the normalisation, which needs the real length. From here on both the shadow
  // search and the attenuation see an infinite distance.
  if (light.kind == kLightLaser) distance = kInfinity;

  EngineState& engine = context.engine;
  Color transmission{1, 1, 1};
  const bool shadowsOff = context.environment.noShadows != 0 || context.options.noShadows != 0 ||
                          (light.flags & kLightNoShadow) != 0;
  if (!shadowsOff) {
    const Ray shadowRay{context.point, toLight};
    const int reached =
        light.kind == kLightBulb
            ? bulbShadow(engine, shadowRay, context.hit, distance, transmission, context.level, light,
                         engine.insideMedium)
            : shadowTransmission(engine, shadowRay, context.hit, distance, transmission, context.level, light,
                                 engine.insideMedium);
    // A blocked light adds neither diffuse light nor highlight.
    if (reached == 0) return;
  }

  const Material& material = *context.material;
  const Color lightColour = attenuatedColour(light, distance);
  // With a cosine of 0.5, spot factor 1, diffuse 0.8, light 1 and transmission 0.5, a channel
  // gains 0.5 * 0.8 * 0.5 = 0.2.
  out = out + (dot(context.shadingNormal, toLight) * spotFactor) * (material.diffuse * lightColour * transmission);

  if (engine.insideMedium != 0 || (light.flags & kLightNoReflection) != 0) return;
  const double highlight = dot(mirrorDirection(context), toLight);
  // The exponent doubles as the switch for highlights. The mirror cosine must be positive because
  // pow of a negative base with a fractional exponent is not a number.
  if (material.specular > kHitEpsilon && highlight > kHitEpsilon) {
    // The highlight takes the shadow's colour but not the light's.
    out = out + std::pow(highlight, material.specular) * (transmission * material.specularColour);
  }
}

void addReflection(ShadingContext& context, double weight, double index, Color& out) {
  const Material& material = *context.material;
  // The strongest channel stands for the whole colour, so a ray is not dropped while one channel
  // still counts.
  const double strength = largestPart(material.reflection);
  const int limit = context.environment.depthLimit;
  // With a depth limit of 5, levels 0 to 3 may send a ray and the deepest one runs at level 4.
  if (context.level >= limit - 1 || weight * strength <= kMinimumReflectionWeight || rayTreeFull(context.engine)) return;
  ++context.engine.statistics.reflectionRays;
  const Ray reflected{context.point, mirrorDirection(context)};
  Color seen;
  traceRay(context.engine, context.level + 1, reflected, weight * strength, seen, index, context.hit.insideObject);
  out = out + material.reflection * seen;
}

void addRefraction(ShadingContext& context, double weight, double index, Color& out) {
  const Material& material = *context.material;
  const int limit = context.environment.depthLimit;
  if (context.level >= limit - 1 || !anyPartAbove(material.refraction, 0.0) || rayTreeFull(context.engine)) return;
  EngineState& engine = context.engine;
  ++engine.statistics.refractionRays;

  double ratio;
  // Going from an index of 1 into one of 1.5 gives a ratio of 1 / 1.5, about 0.667.
  if (engine.insideMedium == 0)
    ratio = index / material.refractionIndex;
  else
    ratio = context.level <= limit / 2 ? material.refractionIndex : 1.0 / material.refractionIndex;
  Vec3 bent;
  double nextIndex;
  // A nonzero result means the ray crosses the surface, so the medium flag flips. On zero the ray
  // is taken to stay in the material and keeps its index.
  if (refractDir(ratio, context.direction, context.shadingNormal, bent, context.incidence) != 0) {
    nextIndex = context.hit.entering != 0 ? material.refractionIndex : 1.0;
    engine.insideMedium = engine.insideMedium != 0 ? 0 : 1;
  } else {
    engine.insideMedium = 1;
    nextIndex = material.refractionIndex;
  }
  // Saved because shading further along the ray can change the flag, while the absorption below
  // concerns the stretch just after this surface.
  const int mediumAfterSurface = engine.insideMedium;
  Color seen;
  const Ray refracted{context.point, bent};
  const double travelled = traceRay(engine, context.level + 1, refracted, weight, seen, nextIndex,
                                    context.hit.insideObject);
  engine.insideMedium = mediumAfterSurface;
  // Absorption needs a finite path inside the material; a ray that hit nothing keeps its colour.
  if (travelled < kInfinity && engine.insideMedium != 0)
    seen = absorbThrough(seen, material.refraction, travelled, context.environment.limitedRefraction);
  out = out + seen;
}

}  // namespace

void shadeHit(EngineState& engine, int level, const Vec3& point, double weight, Vec3 normal, const Vec3& direction,
              const HitRecord& hit, Color& out, double index) {
  const Material& hitMaterial = hit.material != nullptr ? *hit.material : *defaultMaterial();
  const Environment& environment = engine.scene->environment;
  MaterialRoom evaluated;
  ShadingContext context{engine, environment, engine.options, level, point, direction, hit, &hitMaterial,
                         evaluated, hitMaterial.surface, hitMaterial.imperfection, normal, normal, 0.0, Vec3{},
                         false};
  // A primary ray starts outside; otherwise the flag left by the previous ray would carry over.
  if (level == 0) engine.insideMedium = 0;

  Vec3 texturePoint = point;
  if (hitMaterial.flags & kMaterialInBlock) transformPoint(hitMaterial.inverseBlock, point, texturePoint);
  evaluateMaterial(context, texturePoint);
  const Material& material = *context.material;

  // Assigned, not added, so the caller's previous value is discarded. It comes after
  // evaluateMaterial so that the ambient light falls on the textured diffuse colour.
  out = material.diffuse * environment.ambient + material.ambient;

  double cosine = dot(normal, direction);
  // A hit from behind turns the geometric normal towards the ray, which perturbShadingNormal
  // relies on; the cosine changes sign with it.
  if (cosine > 0) {
    context.normal = -normal;
    cosine = -cosine;
  }
  perturbShadingNormal(context, texturePoint, cosine);

  // Inside a material that is not opaque, the surface gets no lights and no reflection, leaving
  // ambient and refraction.
  const bool lightsSeen = engine.insideMedium == 0 || (material.flags & kMaterialOpaque) != 0;
  if (lightsSeen) {
    for (LightSource* light = engine.scene->lights; light != nullptr; light = light->next)
      addLight(context, *light, out);
    if (context.options.noReflection == 0) addReflection(context, weight, index, out);
  }
  if (context.options.noRefraction == 0) addRefraction(context, weight, index, out);

  // Applied last, so that it covers the summed colour over the ray's length hit.t.
  if (engine.insideMedium == 0 && environment.fog > 0) applyFog(environment, hit.t, direction, out);
}

}  // namespace renderer
