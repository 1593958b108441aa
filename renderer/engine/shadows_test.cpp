#include "renderer/engine/shadows.h"

#include <gtest/gtest.h>

#include "renderer/engine/engine_testing.h"

namespace renderer {

namespace {

using enginetest::EngineScene;

// A lit point at the origin looking up +z at a light 10 away, with whatever lies between.
struct ShadowScene : EngineScene {
  LightSource& lamp = light(kLightPoint, {0, 0, 10}, {1, 1, 1});
  Ray towardsLamp{{0, 0, 0}, {0, 0, 1}};
  HitRecord fromHit;

  // The context's cache slot of the lamp at the level (null past the cache).
  const SceneObject* cached(int level) {
    const SceneObject** slot = shadowCacheSlot(*engine, lamp, level);
    return slot != nullptr ? *slot : nullptr;
  }

  int walk(Color& transmission, int level = 0, double distance = 10) {
    return shadowTransmission(*engine, towardsLamp, fromHit, distance, transmission, level, lamp, 0);
  }
};

TEST(Shadows, NothingBetweenLetsAllLightThrough) {
  ShadowScene world;
  world.sphere({0, 0, 20}, 1);  // behind the light
  world.sphere({5, 0, 5}, 1);   // beside the ray
  world.build();
  Color transmission;
  EXPECT_EQ(world.walk(transmission), 1);
  EXPECT_EQ(transmission.red, 1.0);
  EXPECT_EQ(transmission.blue, 1.0);
  EXPECT_EQ(world.engine->statistics.shadowRays, 1u);
}

TEST(Shadows, OpaqueBlockerIsRememberedAndTriedFirst) {
  ShadowScene world;
  SceneObject* blocker = world.sphere({0, 0, 5}, 1);
  world.sphere({30, 0, 0}, 1);
  world.build();
  Color transmission{1, 1, 1};
  EXPECT_EQ(world.walk(transmission), 0);
  EXPECT_EQ(transmission.red, 0.0);
  EXPECT_EQ(world.cached(0), blocker);
  EXPECT_EQ(world.cached(1), nullptr);

  // Tried first: it still blocks, even with the search unable to find it.
  world.scene->objects = nullptr;
  EXPECT_EQ(world.walk(transmission), 0);
  EXPECT_EQ(world.cached(0), blocker);

  // A ray it no longer blocks clears the slot and the walk goes on.
  world.towardsLamp.direction = {1, 0, 0};
  EXPECT_EQ(world.walk(transmission), 1);
  EXPECT_EQ(world.cached(0), nullptr);
}

TEST(Shadows, LevelsPastTheCacheDoWithoutIt) {
  ShadowScene world;
  world.sphere({0, 0, 5}, 1);
  world.sphere({30, 0, 0}, 1);
  world.build();
  Color transmission;
  EXPECT_EQ(world.walk(transmission, kMaxTraceLevels + 3), 0);
  for (int level = 0; level < kMaxTraceLevels; ++level) EXPECT_EQ(world.cached(level), nullptr) << level;
  EXPECT_EQ(shadowCacheSlot(*world.engine, world.lamp, kMaxTraceLevels + 3), nullptr);
}

TEST(Shadows, TransparentBlockerIsNotCached) {
  ShadowScene world;
  Material& dark = world.material();
  dark.refraction = {0, 0, 0};
  dark.flags = 0;  // transparent but black: blocks without being remembered
  world.sphere({0, 0, 5}, 1, &dark);
  world.sphere({30, 0, 0}, 1);
  world.build();
  Color transmission;
  EXPECT_EQ(world.walk(transmission), 0);
  EXPECT_EQ(world.cached(0), nullptr);
}

TEST(Shadows, TwoGlassesMultiplyTheirColours) {
  ShadowScene world;
  world.scene->environment.limitedRefraction = 0;
  Material& amber = world.material();
  amber.refraction = {1, 0.5, 0.2};
  amber.flags = 0;
  Material& cyan = world.material();
  cyan.refraction = {0.5, 1, 1};
  cyan.flags = 0;
  world.sphere({0, 0, 3}, 1, &amber);
  world.sphere({0, 0, 7}, 1, &cyan);
  world.build();
  Color transmission;
  ASSERT_EQ(world.walk(transmission), 1);
  EXPECT_NEAR(transmission.red, 0.5, 1e-12);
  EXPECT_NEAR(transmission.green, 0.5, 1e-12);
  EXPECT_NEAR(transmission.blue, 0.2, 1e-12);
}

TEST(Shadows, StartingInsideGlassAttenuatesUpToItsSurface) {
  ShadowScene world;
  Material& glass = world.material();
  glass.refraction = {0.5, 0.5, 0.5};
  glass.flags = 0;
  world.sphere({0, 0, 0}, 3, &glass);  // the ray starts at its centre
  world.sphere({30, 0, 0}, 1);
  world.build();
  Color transmission;
  ASSERT_EQ(shadowTransmission(*world.engine, world.towardsLamp, world.fromHit, 10, transmission, 0, world.lamp, 1), 1);
  EXPECT_NEAR(transmission.red, 0.125, 1e-12);  // 0.5^3
}

TEST(Shadows, CausticsBrightenLightLeavingGlass) {
  ShadowScene world;
  world.scene->environment.caustics = 1;
  world.scene->environment.limitedRefraction = 0;
  Material& glass = world.material();
  glass.refraction = {0.5, 0.5, 0.5};
  glass.flags = 0;
  world.sphere({0, 0, 5}, 1, &glass);
  world.sphere({30, 0, 0}, 1);
  world.build();
  Color transmission;
  ASSERT_EQ(world.walk(transmission), 1);
  // Leaving along the normal: g = 1^25 + 0.8.
  EXPECT_NEAR(transmission.red, 0.5 * 1.8, 1e-12);
}

TEST(Shadows, BulbAveragesItsSamples) {
  ShadowScene world;
  world.lamp.kind = kLightBulb;
  world.lamp.radius = 4;
  world.lamp.quantity = 64;
  // A blocker covering part of the bulb as seen from the origin.
  world.sphere({1.2, 0, 5}, 1.0);
  world.sphere({30, 0, 0}, 1);
  world.build();
  Color transmission;
  ASSERT_EQ(bulbShadow(*world.engine, world.towardsLamp, world.fromHit, 10, transmission, 0, world.lamp, 0), 1);
  EXPECT_GT(transmission.red, 0.2);
  EXPECT_LT(transmission.red, 0.95) << "some samples are blocked";
  EXPECT_EQ(world.engine->statistics.shadowRays, 64u);

  world.lamp.quantity = 0;  // still one sample
  world.lamp.radius = 0;
  world.towardsLamp.direction = {0, 1, 0};
  ASSERT_EQ(bulbShadow(*world.engine, world.towardsLamp, world.fromHit, 10, transmission, 0, world.lamp, 0), 1);
  EXPECT_EQ(transmission.red, 1.0);
}

}  // namespace

}  // namespace renderer
