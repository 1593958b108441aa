/*
 * Traces single rays through small scenes and compares the colour, the distance and the ray
 * counters with values worked out by hand. A test adds its materials, objects and lights to an
 * EngineScene, calls build and then traces. Most scenes lie along the z axis, so that the cosines
 * are 1 and only the effect under test changes the colour. The counters tell a ray that was never
 * sent from one that merely added nothing.
 */
#include "renderer/engine/trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "renderer/engine/engine_testing.h"

namespace renderer {

namespace {

using enginetest::EngineScene;

// The default tolerance suits plain products and sums; tests that go through powers, angles or
// roots pass a wider one. A failure is reported at these lines, not at the caller's.
void expectColour(const Color& actual, const Color& expected, double tolerance = 1e-12) {
  EXPECT_NEAR(actual.red, expected.red, tolerance);
  EXPECT_NEAR(actual.green, expected.green, tolerance);
  EXPECT_NEAR(actual.blue, expected.blue, tolerance);
}

TEST(TraceRay, MissShowsTheBackgroundAtInfiniteDistance) {
  EngineScene world;
  world.scene->environment.engineBackground = {0.1, 0.2, 0.3};
  world.sphere({0, 0, 10}, 1);
  world.build();
  double distance = 0;
  expectColour(world.trace({0, 0, 0}, {0, 1, 0}, &distance), {0.1, 0.2, 0.3});
  EXPECT_EQ(distance, kInfinity);
  // startRay counts the ray before the search, so a miss counts as well.
  EXPECT_EQ(world.engine->statistics.raysTraced, 1u);
}

TEST(TraceRay, AtTheLimitTheRayIsBlackAndNotCounted) {
  EngineScene world;
  world.scene->environment.engineBackground = {1, 1, 1};
  world.scene->environment.depthLimit = 3;
  world.build();
  Color out{1, 1, 1};
  // Levels run from 0 to depthLimit - 1, so level 3 is the first one refused. The colour starts
  // white and the background is white too, so black can only come from the limit itself.
  EXPECT_EQ(traceRay(*world.engine, 3, Ray{{0, 0, 0}, {0, 0, 1}}, 1.0, out, 1.0, nullptr), 0.0);
  expectColour(out, {0, 0, 0});
  EXPECT_EQ(world.engine->statistics.raysTraced, 0u);
}

TEST(TraceRay, OneLightGivesTheLambertValue) {
  EngineScene world;
  Material& matte = world.material();
  matte.diffuse = {0.8, 0.6, 0.4};
  matte.ambient = {0.01, 0.02, 0.03};
  world.scene->environment.ambient = {0.1, 0.1, 0.1};
  world.sphere({0, 0, 0}, 1, &matte);
  // The hit is (0, 0, -1) with normal (0, 0, -1); the light is 60 degrees off the normal.
  const double angle = 60 * 3.14159265358979323846 / 180;
  // The light is 10 away from the hit point: 8.66 up and 5 in front, which gives a cosine of 5 /
  // 10 = 0.5.
  world.light(kLightPoint, {0, 10 * std::sin(angle), -1 - 10 * std::cos(angle)}, {1, 0.5, 1});
  world.build();
  double distance = 0;
  const Color colour = world.trace({0, 0, -5}, {0, 0, 1}, &distance);
  EXPECT_DOUBLE_EQ(distance, 4.0);
  const double lambert = std::cos(angle);
  // Each channel is diffuse times the scene's ambient, plus the material's own ambient, plus
  // cosine times diffuse times light. Red: 0.08 + 0.01 + 0.4 = 0.49. Green has the light's 0.5 as
  // well: 0.06 + 0.02 + 0.15 = 0.23.
  expectColour(colour, {0.8 * 0.1 + 0.01 + lambert * 0.8, 0.6 * 0.1 + 0.02 + lambert * 0.6 * 0.5,
                        0.4 * 0.1 + 0.03 + lambert * 0.4});
}

TEST(TraceRay, LightBehindTheSurfaceAddsNothing) {
  EngineScene world;
  Material& matte = world.material();
  matte.diffuse = {1, 1, 1};
  world.sphere({0, 0, 0}, 1, &matte);
  // From the hit at z = -1 the light lies on the far side, where the cosine is negative. It must
  // count as nothing rather than darken the result.
  world.light(kLightPoint, {0, 0, 10}, {1, 1, 1});
  world.build();
  expectColour(world.trace({0, 0, -5}, {0, 0, 1}), {0, 0, 0});
}

TEST(TraceRay, PuissanceLawsDivideByDistance) {
  const struct {
    std::int16_t power;
    double factor;
  } cases[] = {{0, 1.0}, {1, 0.25}, {2, 0.0625}, {7, 1.0}};
  // At a distance of 4, power 1 divides by 4 and power 2 by 16. A power without a law of its own,
  // such as 7, leaves the light at full strength like 0.
  for (const auto& c : cases) {
    EngineScene world;
    Material& matte = world.material();
    matte.diffuse = {1, 1, 1};
    world.sphere({0, 0, 0}, 1, &matte);
    world.light(kLightPoint, {0, 0, -5}, {1, 1, 1}).power = c.power;  // 4 from the hit
    world.build();
    expectColour(world.trace({0, 0, -3}, {0, 0, 1}), {c.factor, c.factor, c.factor});
  }
}

TEST(TraceRay, LaserReachesEveryPointAtFullColourUnlessAttenuated) {
  for (std::int16_t power : {0, 2}) {
    EngineScene world;
    Material& matte = world.material();
    matte.diffuse = {1, 1, 1};
    world.sphere({0, 0, 0}, 1, &matte);
    LightSource& laser = world.light(kLightLaser, {0, 0, 0}, {0.5, 0.5, 0.5});
    // The vector points from the scene to the light, against the beam.
    laser.towardsLight = {0, 0, -1};
    laser.power = power;
    world.build();
    // A laser has no position to measure from, so its distance counts as 1e8, and the square law
    // leaves 1e-16 of the colour.
    const double expected = power == 0 ? 0.5 : 0.5 * 1e-16;
    const Color colour = world.trace({0, 0, -5}, {0, 0, 1});
    // The tolerance is relative: a fixed 1e-9 would accept plain 0 for the attenuated case.
    EXPECT_NEAR(colour.red, expected, expected * 1e-9);
  }
}

TEST(TraceRay, SpotLightScalesByItsSoftEdge) {
  const double toRadians = 3.14159265358979323846 / 180;
  const struct {
    double offAxisDegrees;
    double factor;
  } cases[] = {{0, 1.0}, {10, 1.0}, {40, 0.0}};
  for (const auto& c : cases) {
    EngineScene world;
    Material& matte = world.material();
    matte.diffuse = {1, 1, 1};
    world.sphere({0, 0, 0}, 1, &matte);
    // The spot sits straight in front of the hit point; its axis is turned away from it.
    LightSource& spot = world.light(kLightSpot, {0, 0, -11}, {1, 1, 1});
    // Turning the axis instead of moving the light keeps the surface cosine at 1, so the result is
    // the cone's factor alone.
    spot.towardsLight = {0, std::sin(c.offAxisDegrees * toRadians), -std::cos(c.offAxisDegrees * toRadians)};
    // Cosines fall as angles grow, so the smaller half angle has the larger number: about 0.966
    // against 0.866. At 10 degrees the cosine, 0.985, is above both and gives full light; at 40
    // degrees, 0.766, it is below both and gives none.
    spot.cosMinHalfAngle = std::cos(15 * toRadians);
    spot.cosMaxHalfAngle = std::cos(30 * toRadians);
    world.build();
    expectColour(world.trace({0, 0, -5}, {0, 0, 1}), {c.factor, c.factor, c.factor}, 1e-9);
  }
}

TEST(TraceRay, MirrorPairReflectsUntilTheLimit) {
  EngineScene world;
  Material& mirror = world.material();
  mirror.ambient = {0.2, 0.2, 0.2};
  mirror.reflection = {0.5, 0.5, 0.5};
  world.sphere({0, 0, -3}, 1, &mirror);
  world.sphere({0, 0, 3}, 1, &mirror);
  world.scene->environment.depthLimit = 5;
  world.build();
  // Levels 0 .. 4 each add their emission; levels 0 .. 3 send a reflected ray.
  const double expected = 0.2 * (1 + 0.5 + 0.25 + 0.125 + 0.0625);
  // The sum is 0.2 * 1.9375 = 0.3875. The five traced rays are the camera ray and its four
  // reflections; a ray at level 5 would be black and uncounted.
  expectColour(world.trace({0, 0, 0}, {0, 0, 1}), {expected, expected, expected});
  EXPECT_EQ(world.engine->statistics.raysTraced, 5u);
  EXPECT_EQ(world.engine->statistics.reflectionRays, 4u);
  EXPECT_EQ(world.engine->statistics.maxDepthReached, 4u);
}

TEST(TraceRay, WeakReflectionsStopAtTheWeightLimit) {
  EngineScene world;
  Material& mirror = world.material();
  mirror.ambient = {1, 1, 1};
  // The weight shrinks by 0.25 at each bounce. Taking green's 0.1 instead would end the chain
  // sooner, while red still had something to add.
  mirror.reflection = {0.25, 0.1, 0.1};  // the largest part sets the weight
  world.sphere({0, 0, -3}, 1, &mirror);
  world.sphere({0, 0, 3}, 1, &mirror);
  world.build();
  world.trace({0, 0, 0}, {0, 0, 1});
  // 0.25^6 is above 0.0001, 0.25^7 below: six reflected rays.
  EXPECT_EQ(world.engine->statistics.reflectionRays, 6u);
  EXPECT_EQ(world.engine->statistics.raysTraced, 7u);
}

TEST(TraceRay, NoReflectionOptionKeepsOnlyTheSurface) {
  EngineScene world;
  // The option removes the reflected ray itself, not just its colour, which is why the counter
  // below must stay at 0.
  world.engine->options.noReflection = 1;
  Material& mirror = world.material();
  mirror.ambient = {0.2, 0.2, 0.2};
  mirror.reflection = {0.5, 0.5, 0.5};
  world.sphere({0, 0, -3}, 1, &mirror);
  world.sphere({0, 0, 3}, 1, &mirror);
  world.build();
  expectColour(world.trace({0, 0, 0}, {0, 0, 1}), {0.2, 0.2, 0.2});
  EXPECT_EQ(world.engine->statistics.reflectionRays, 0u);
  resetRun();
}

// One glass sphere: whether the colour is applied per unit of path, the radius, and the share of
// the background that arrives.
struct GlassCase {
  int limitedRefraction;
  double radius;
  double expected;
};

TEST(TraceRay, GlassAttenuatesOverThePathInside) {
  // With limited refraction the factor is 0.9 to the power of the path inside: 0.9^2 = 0.81 for
  // radius 1 and 0.9^1 for radius 0.5. Without it the glass takes 0.9 once, whatever its size, as
  // radii 1 and 3 show.
  const GlassCase cases[] = {{1, 1.0, 0.81}, {0, 1.0, 0.9}, {0, 3.0, 0.9}, {1, 0.5, 0.9}};
  for (const GlassCase& c : cases) {
    EngineScene world;
    Material& glass = world.material();
    glass.refraction = {0.9, 0.9, 0.9};
    glass.refractionIndex = 1.5;
    glass.flags = 0;
    // A white background makes the traced colour equal to the attenuation.
    world.scene->environment.engineBackground = {1, 1, 1};
    world.scene->environment.limitedRefraction = c.limitedRefraction;
    world.sphere({0, 0, 0}, c.radius, &glass);
    world.light(kLightPoint, {0, 5, 0}, {1, 1, 1});  // seen neither from inside nor on black glass
    world.build();
    // Straight through the centre: no bending, a path of twice the radius.
    const Color colour = world.trace({0, 0, -5}, {0, 0, 1});
    expectColour(colour, {c.expected, c.expected, c.expected}, 1e-9);
    // One refracted ray enters the sphere and a second one leaves it.
    EXPECT_EQ(world.engine->statistics.refractionRays, 2u);
  }
}

TEST(TraceRay, GlassBendsAnOffCentreRay) {
  EngineScene world;
  Material& glass = world.material();
  glass.refraction = {1, 1, 1};
  glass.refractionIndex = 1.5;
  glass.flags = 0;
  Material& marker = world.material();
  marker.ambient = {1, 0, 0};
  world.scene->environment.engineBackground = {0, 0, 1};
  world.sphere({0, 0, 0}, 1, &glass);
  // A red marker straight behind the entry point: only an unbent ray would reach it.
  world.sphere({0.5, 0, 8}, 0.2, &marker);
  world.build();
  // The ray meets the glass with a sine of 0.5, which becomes 1/3 inside. Each surface turns it
  // about 10.5 degrees towards the axis, so by z = 8 it has crossed to about x = -2.5, far from
  // the marker.
  const Color bent = world.trace({0.5, 0, -5}, {0, 0, 1});
  EXPECT_EQ(bent.red, 0.0);
  EXPECT_NEAR(bent.blue, 1.0, 1e-12);  // clear glass: the background comes through whole
  // The option is read while tracing, so it works on a scene that is already built.
  world.engine->options.noRefraction = 1;
  EXPECT_EQ(world.trace({0.5, 0, -5}, {0, 0, 1}).blue, 0.0);  // without refraction: black glass
  resetRun();
}

TEST(TraceRay, FogBlendsTheBackgroundByDistance) {
  EngineScene world;
  Material& glow = world.material();
  glow.ambient = {1, 0, 0};
  world.scene->environment.engineBackground = {0, 0, 1};
  world.scene->environment.fog = 0.1;
  world.sphere({0, 0, 11}, 1, &glow);
  world.build();
  double distance = 0;
  const Color colour = world.trace({0, 0, 0}, {0, 0, 1}, &distance);
  EXPECT_DOUBLE_EQ(distance, 10.0);
  // Each unit of distance lets 0.9 of the surface colour through. After 10 units 0.349 of it is
  // left, and the background fills the rest.
  const double share = 1 - std::pow(0.9, 10);
  EXPECT_NEAR(share, 0.651, 0.001);
  expectColour(colour, {1 - share, 0, share});
}

TEST(TraceRay, HighlightIsDimmedByTheShadowButNotByTheLightColour) {
  const struct {
    bool blocker;
    double expected;
  } cases[] = {{false, 1.0}, {true, 0.25}};
  for (const auto& c : cases) {
    EngineScene world;
    Material& shiny = world.material();
    // The material has no diffuse colour, so only the highlight is seen. Eye, light and normal
    // share one line, which puts it at its peak of 1 for any exponent.
    shiny.specular = 10;
    shiny.specularColour = {1, 1, 1};
    world.sphere({0, 0, 0}, 1, &shiny);
    if (c.blocker) {
      Material& glass = world.material();
      glass.refraction = {0.5, 0.5, 0.5};
      glass.flags = 0;
      // The blocker spans z = -7 to -5, between the light and the surface but behind the camera's
      // start at -3. It therefore touches the shadow ray only, and lets 0.5^2 = 0.25 through.
      world.sphere({0, 0, -6}, 1, &glass);  // a path of 2 through it
    }
    world.light(kLightPoint, {0, 0, -10}, {0.2, 0.2, 0.2});
    world.build();
    expectColour(world.trace({0, 0, -3}, {0, 0, 1}), {c.expected, c.expected, c.expected}, 1e-9);
  }
}

TEST(TraceRay, SansReflexionLightGivesNoHighlight) {
  EngineScene world;
  Material& shiny = world.material();
  shiny.specular = 10;
  shiny.specularColour = {1, 1, 1};
  world.sphere({0, 0, 0}, 1, &shiny);
  // The highlight geometry is that of the test above, where the unflagged light gives 1. With no
  // diffuse colour either, nothing is left but black.
  world.light(kLightPoint, {0, 0, -10}, {1, 1, 1}).flags = kLightNoReflection;
  world.build();
  expectColour(world.trace({0, 0, -3}, {0, 0, 1}), {0, 0, 0});
}

TEST(TraceRay, ShadowOfATransparentObjectTakesItsColour) {
  const struct {
    int limitedRefraction;
    Color expected;
  } cases[] = {{1, {1, 0.25, 0.0625}}, {0, {1, 0.5, 0.25}}};
  for (const auto& c : cases) {
    EngineScene world;
    world.scene->environment.limitedRefraction = c.limitedRefraction;
    Material& matte = world.material();
    matte.diffuse = {1, 1, 1};
    Material& glass = world.material();
    glass.refraction = {1, 0.5, 0.25};
    glass.flags = 0;
    world.sphere({0, 0, 0}, 1, &matte);
    world.sphere({0, 0, -6}, 1, &glass);
    world.light(kLightPoint, {0, 0, -10}, {1, 1, 1});
    world.build();
    expectColour(world.trace({0, 0, -3}, {0, 0, 1}), c.expected, 1e-9);
  }
}

TEST(TraceRay, ShadowsCanBeTurnedOff) {
  // Three separate switches must have the same effect: the scene's, the engine option and the flag
  // of a single light.
  for (int how = 0; how < 3; ++how) {
    EngineScene world;
    Material& matte = world.material();
    matte.diffuse = {1, 1, 1};
    world.sphere({0, 0, 0}, 1, &matte);
    world.sphere({0, 0, -6}, 1, &matte);  // opaque blocker
    LightSource& light = world.light(kLightPoint, {0, 0, -10}, {1, 1, 1});
    if (how == 0) world.scene->environment.noShadows = 1;
    if (how == 1) world.engine->options.noShadows = 1;
    if (how == 2) light.flags = kLightNoShadow;
    world.build();
    expectColour(world.trace({0, 0, -3}, {0, 0, 1}), {1, 1, 1});
    // No shadow ray may even be sent; a ray traced and then ignored would give the same colour.
    EXPECT_EQ(world.engine->statistics.shadowRays, 0u);
    resetRun();
  }
}

TEST(TraceRay, CheckerTextureColoursTheHitUnlessTexturesAreOff) {
  EngineScene world;
  Material red, blue;
  red.ambient = {1, 0, 0};
  blue.ambient = {0, 0, 1};
  Texture checker;
  checker.sample = TextureKind::kDamier;
  checker.firstMaterial = &red;
  checker.secondMaterial = &blue;
  Surface bumps;
  // The fold disturbs the normal, but only ambient colour is in play, so the expected colours do
  // not depend on it.
  bumps.fold = 1;
  Material& textured = world.material();
  textured.texture = &checker;
  textured.surface = &bumps;
  textured.ambient = {0, 1, 0};
  world.sphere({0.5, 0.5, 0}, 0.25, &textured);  // front at z = -0.25: cell (0, 0, -1), odd
  world.build();
  expectColour(world.trace({0.5, 0.5, -5}, {0, 0, 1}), {1, 0, 0});
  // The texture coloured that hit only: the scene's material is read, never written.
  expectColour(textured.ambient, {0, 1, 0});
  // Without textures the material's own green shows, and its link to the surface record must stay
  // in place.
  world.engine->options.noTextures = 1;
  expectColour(world.trace({0.5, 0.5, -5}, {0, 0, 1}), {0, 1, 0});
  EXPECT_EQ(textured.surface, &bumps);
}

TEST(TraceRay, PaletteBackgroundFollowsTheUpVector) {
  EngineScene world;
  Environment& environment = world.scene->environment;
  // Negative components stand for no plain colour and select the palette.
  environment.engineBackground = {-1, -1, -1};
  environment.backgroundUp = {0, 1, 0};
  for (int index = 0; index < 256; ++index) {
    // Red rises and green falls with the index, so each colour shows which entry was read and how
    // two neighbours were mixed. The values are divided by 256, so entry 255 stays just below 1.
    environment.palette[index][0] = static_cast<unsigned char>(index);
    environment.palette[index][1] = static_cast<unsigned char>(255 - index);
    environment.palette[index][2] = 7;
  }
  world.build();
  // The probes fit x = 128 - 127c, where c is the cosine between the ray and the up vector:
  // straight down gives 255, level 128 and straight up 1.
  expectColour(world.trace({0, 0, 0}, {0, -1, 0}), {255 / 256.0, 0, 7 / 256.0});  // x = 255
  expectColour(world.trace({0, 0, 0}, {1, 0, 0}), {128 / 256.0, 127 / 256.0, 7 / 256.0});
  // Straight up: x = 1.
  expectColour(world.trace({0, 0, 0}, {0, 1, 0}), {1 / 256.0, 254 / 256.0, 7 / 256.0});
  // c = 0.5: x = 64.5, half way between entries 64 and 65.
  expectColour(world.trace({0, 0, 0}, {std::sqrt(0.75), 0.5, 0}), {64.5 / 256.0, 190.5 / 256.0, 7 / 256.0}, 1e-9);
}

TEST(TraceRay, ForceCrenelageWithImperfectionFlagsTheSample) {
  EngineScene world;
  Material& rough = world.material();
  rough.diffuse = {1, 1, 1};
  rough.imperfection = 0.1;
  rough.flags |= kMaterialForceAntialias;
  world.sphere({0, 0, 0}, 1, &rough);
  world.build();
  world.trace({0, 0, -5}, {0, 0, 1});
  EXPECT_EQ(world.engine->forceAntialiasHit, 1);
  // Reset by hand, so that a 1 left by the first ray cannot pass for the second ray's answer. Both
  // the flag and an imperfection are needed to set it.
  world.engine->forceAntialiasHit = 0;
  // The scene refers to this material, so the change counts without another build.
  rough.imperfection = 0;
  world.trace({0, 0, -5}, {0, 0, 1});
  EXPECT_EQ(world.engine->forceAntialiasHit, 0);
}

// Three nested spheres of full reflection and full refraction: each hit doubles the tree, so one
// camera ray would take exponential time in the depth limit (at 16 levels some 65,000 rays, at
// 100 never ending). The tree stays within its bound, and the counters still add up (one camera
// ray, the rest reflected or refracted).
TEST(TraceRay, FullReflectionAndRefractionAtADeepLimitStayWithinTheRayTreeBound) {
  EngineScene world;
  world.scene->environment.depthLimit = 16;
  world.scene->environment.engineBackground = {0.2, 0.3, 0.5};
  Material& glass = world.material();
  glass.reflection = {1, 1, 1};
  glass.refraction = {1, 1, 1};
  glass.refractionIndex = 1.5;
  // Only the opaque bit is cleared; the other flags keep their values.
  glass.flags &= ~kMaterialOpaque;
  for (double radius : {1.5, 1.0, 0.5}) world.sphere({0, 0, 0}, radius, &glass);
  world.build();
  std::uint32_t largest = 0;
  for (const Vec3& direction : {Vec3{0.05, 0, 1}, Vec3{0.1, 0.08, 1}, Vec3{-0.06, 0.12, 1}, Vec3{0, 0, 1}}) {
    // The statistics keep adding up over the four camera rays, so each tree is measured as a
    // difference from this copy. The engine's own treeRays starts again at level 0, which gives
    // every camera ray the full budget.
    const EngineStatistics before = world.engine->statistics;
    world.trace({0, 0, -6}, direction);
    const EngineStatistics& after = world.engine->statistics;
    const std::uint32_t traced = after.raysTraced - before.raysTraced;
    largest = std::max(largest, traced);
    EXPECT_LE(traced, kRayTreeBudget);
    // Every ray below the root is counted once, as reflected or refracted, so taking both away
    // leaves the camera ray alone.
    EXPECT_EQ(traced - (after.reflectionRays - before.reflectionRays) - (after.refractionRays - before.refractionRays),
              1u);
  }
  EXPECT_EQ(largest, kRayTreeBudget);  // the bound is reached, not a small tree
}

// Two facing mirrors: the tree is one chain down to the depth limit, far below the bound, and
// is traced whole (an ordinary scene's picture does not change).
TEST(TraceRay, AChainOfMirrorsIsTracedToTheDepthLimit) {
  EngineScene world;
  world.scene->environment.depthLimit = 60;
  Material& mirror = world.material();
  // After 59 bounces the weight is still 0.99^59, about 0.55, so the chain ends at the depth limit
  // and not because its reflections grow weak.
  mirror.reflection = {0.99, 0.99, 0.99};
  // The mirrors' nearest points lie at z = 10 and z = -10, and a ray along the axis meets both
  // head on, so it keeps bouncing between them.
  world.sphere({0, 0, 1000}, 990, &mirror);
  world.sphere({0, 0, -1000}, 990, &mirror);
  world.build();
  world.trace({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(world.engine->statistics.raysTraced, 60u);
  EXPECT_EQ(world.engine->statistics.maxDepthReached, 59u);
}

}  // namespace

}  // namespace renderer
