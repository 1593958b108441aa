/*
 * Checks the ray search against a plain loop over the objects, and the box test against boxes
 * worked out by hand. Random sphere scenes are built, then the same rays go through findNearestHit
 * and bruteForce, whose answers must agree in object, distance and the other compared fields. Two
 * small scenes pin down how the excluded object is treated. The box cases need no scene:
 * startBoxQuery sets the ray in the engine, boxTestAndPush tests against it, and the outcome is
 * read from the engine's heap.
 */
#include "renderer/engine/nearest_hit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "renderer/engine/engine_testing.h"
#include "renderer/engine/search_heap.h"

namespace renderer {

namespace {

using enginetest::EngineScene;

struct BruteHit {
  int found = 0;
  HitRecord hit;
};

// Shrinks best with every accepted hit, so the last one stored is the nearest. The comparison is
// strict: a hit exactly at maximum is refused, and of two objects at equal distance the earlier in
// the list stays.
BruteHit bruteForce(const std::vector<SceneObject*>& objects, const Ray& ray, double maximum,
                    const SceneObject* excluded) {
  BruteHit result;
  double best = maximum;
  for (SceneObject* object : objects) {
    if (object == excluded) continue;
    HitRecord candidate;
    if (object->routines->intersect(object, ray, candidate) != 0 && candidate.t < best) {
      best = candidate.t;
      result.hit = candidate;
      result.found = 1;
    }
  }
  return result;
}

// Three independent normal draws favour no direction, whereas normalised draws from a cube would
// crowd towards its corners.
Vec3 randomUnit(std::mt19937& generator) {
  std::normal_distribution<double> gaussian;
  Vec3 direction{gaussian(generator), gaussian(generator), gaussian(generator)};
  normalise(direction);
  return direction;
}

TEST(NearestHit, AgreesWithAllObjectsTriedInTurn) {
  int hits = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    EngineScene world;
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> countOf(2, 400);
    std::uniform_int_distribution<int> maximumOf(2, 8);
    std::uniform_real_distribution<double> position(-15, 15);
    std::uniform_real_distribution<double> radius(0.1, 2.0);
    world.scene->environment.objectsPerEnvelope = maximumOf(generator);
    std::vector<SceneObject*> objects;
    const int count = countOf(generator);
    for (int index = 0; index < count; ++index)
      objects.push_back(world.sphere({position(generator), position(generator), position(generator)}, radius(generator)));
    world.build();

    std::uniform_real_distribution<double> limit(1, 40);
    std::uniform_int_distribution<int> pick(0, count - 1);
    for (int rayIndex = 0; rayIndex < 500; ++rayIndex) {
      const Ray ray{{position(generator), position(generator), position(generator)}, randomUnit(generator)};
      // The periods 3 and 4 share no factor, so every mix of limited or unlimited with excluded or
      // not comes up: ray 0 has no limit and an exclusion, ray 4 has both, ray 3 has neither.
      const double maximum = rayIndex % 3 == 0 ? kInfinity : limit(generator);
      const SceneObject* excluded = rayIndex % 4 == 0 ? objects[pick(generator)] : nullptr;
      HitRecord hit;
      const int found = findNearestHit(*world.engine, ray, hit, maximum, excluded);
      const BruteHit expected = bruteForce(objects, ray, maximum, excluded);
      ASSERT_EQ(found, expected.found) << "seed " << seed << " ray " << rayIndex;
      if (found == 0) continue;
      ++hits;
      ASSERT_EQ(hit.object, expected.hit.object) << "seed " << seed << " ray " << rayIndex;
      // Exact equality on purpose: the search must return the very distance the object's own
      // routine gives, not a near one.
      ASSERT_EQ(hit.t, expected.hit.t);
      EXPECT_EQ(hit.entering, expected.hit.entering);
      EXPECT_EQ(hit.insideObject, expected.hit.insideObject);
      EXPECT_EQ(hit.material, expected.hit.material);
    }
  }
  EXPECT_GT(hits, 1000);  // the rays do meet objects
}

TEST(NearestHit, LoneObjectIsAskedDirectlyEvenWhenExcluded) {
  EngineScene world;
  SceneObject* only = world.sphere({0, 0, 5}, 1);
  world.build();
  HitRecord hit;
  // The sphere's near side lies at z = 5 - 1 = 4, and it is reported although it is also the
  // excluded object.
  ASSERT_EQ(findNearestHit(*world.engine, Ray{{0, 0, 0}, {0, 0, 1}}, hit, kInfinity, only), 1);
  EXPECT_EQ(hit.object, only);
  EXPECT_DOUBLE_EQ(hit.t, 4.0);
  // A hit beyond the limit (a light in front of the object) does not count.
  EXPECT_EQ(findNearestHit(*world.engine, Ray{{0, 0, 0}, {0, 0, 1}}, hit, 3.0, nullptr), 0);
}

TEST(NearestHit, ExcludedChildIsSkipped) {
  EngineScene world;
  SceneObject* nearer = world.sphere({0, 0, 5}, 1);
  SceneObject* farther = world.sphere({0, 0, 10}, 1);
  world.build();
  HitRecord hit;
  // Without the exclusion the nearer sphere would win at t = 4; with it the answer is the one
  // behind, entered at t = 9.
  ASSERT_EQ(findNearestHit(*world.engine, Ray{{0, 0, 0}, {0, 0, 1}}, hit, kInfinity, nearer), 1);
  EXPECT_EQ(hit.object, farther);
}

// One ray against the box. A key of -kInfinity stands for any negative key, and key is not looked
// at when pushed is false.
struct BoxCase {
  const char* name;
  Ray ray;
  double farLimit;
  bool pushed;
  double key;
};

TEST(BoxTest, SlabsOfTheUnitBox) {
  SceneObject box;
  box.boxMin = {-1, -1, -1};
  box.boxMax = {1, 1, 1};
  const double diagonal = 1 / std::sqrt(3.0);
  // Worked keys: from z = -5 to the face at z = -1 is 4, which a limit of 3 cuts off. The diagonal
  // ray covers 2 on every axis at speed 1/sqrt(3), so it enters at about 3.46. The missed ray
  // reaches z = -1 with x already at 4.
  const BoxCase cases[] = {
      {"ahead", {{0, 0, -5}, {0, 0, 1}}, kInfinity, true, 4.0},
      {"origin inside", {{0, 0, 0.5}, {0, 0, 1}}, kInfinity, true, -kInfinity},
      {"behind", {{0, 0, 5}, {0, 0, 1}}, kInfinity, false, 0},
      {"beyond the limit", {{0, 0, -5}, {0, 0, 1}}, 3.0, false, 0},
      {"missed", {{0, 0, -5}, {std::sqrt(0.5), 0, std::sqrt(0.5)}}, kInfinity, false, 0},
      // Parallel to x: the box is missed when the origin lies outside the x slab, and only y
      // and z decide when it lies inside (on its planes included).
      {"parallel outside its slab", {{5, 0, -5}, {0, 0, 1}}, kInfinity, false, 0},
      {"parallel just outside its slab", {{-1.0000001, 0, -5}, {0, 0, 1}}, kInfinity, false, 0},
      {"parallel inside its slab", {{0.5, 0, -5}, {0, 0, 1}}, kInfinity, true, 4.0},
      {"parallel on its plane", {{1, 1, -5}, {0, 0, 1}}, kInfinity, true, 4.0},
      {"parallel to two axes, outside one", {{0, 3, -5}, {0, 0, 1}}, kInfinity, false, 0},
      {"diagonal", {{-3, -3, -3}, {diagonal, diagonal, diagonal}}, kInfinity, true, 2.0 / diagonal},
  };
  for (const BoxCase& c : cases) {
    // A new engine for every case, so that the heap count speaks of this box alone.
    EngineState engine;
    startBoxQuery(engine, c.ray);
    boxTestAndPush(engine, &box, c.farLimit);
    ASSERT_EQ(engine.heap.count, c.pushed ? 1 : 0) << c.name;
    if (c.pushed) {
      const SearchEntry entry = popHeap(engine.heap);
      EXPECT_EQ(entry.node, &box) << c.name;
      if (c.key == -kInfinity)
        EXPECT_LT(entry.key, 0) << c.name;
      else
        EXPECT_NEAR(entry.key, c.key, 1e-9) << c.name;
    }
  }
}

}  // namespace

}  // namespace renderer
