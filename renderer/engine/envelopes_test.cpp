/*
 * Builds small scenes, groups their objects into envelopes and inspects the hierarchy that
 * results. Some tests go through a whole build, others call groupObjects or chooseSplit directly
 * to watch one pass or one decision. Where the whole hierarchy matters, walk goes down from the
 * root and gathers its findings in a TreeCheck owned by the test, which then judges the totals.
 */
#include "renderer/engine/envelopes.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/textscreen.h"
#include "renderer/engine/engine_testing.h"

namespace renderer {

namespace {

using enginetest::EngineScene;

// The visits are keyed by address and cover envelopes as well as objects, so the size of the map
// is the number of distinct nodes, while a node met twice shows as a count of 2.
struct TreeCheck {
  std::map<const SceneObject*, int> visits;
  int envelopes = 0;
  int maximumChildren = 0;
  bool boxesContainChildren = true;
};

// The bounds are compared inclusively and without tolerance: a child may touch its envelope's
// face, but a box rounded inwards by one bit fails.
bool contains(const SceneObject& outer, const SceneObject& inner) {
  return outer.boxMin.x <= inner.boxMin.x && outer.boxMin.y <= inner.boxMin.y && outer.boxMin.z <= inner.boxMin.z &&
         outer.boxMax.x >= inner.boxMax.x && outer.boxMax.y >= inner.boxMax.y && outer.boxMax.z >= inner.boxMax.z;
}

// Goes depth first through the children but never follows the next link of the node it is given,
// so siblings of the root stay unseen. The node must not be null.
void walk(const SceneObject* node, TreeCheck& check) {
  ++check.visits[node];
  // Only an envelope's parameters may be read as a GroupRecord; any other type is a leaf here.
  if (node->type != kEnvelope) return;
  ++check.envelopes;
  const auto* group = static_cast<const GroupRecord*>(node->parameters);
  int children = 0;
  for (const SceneObject* child = group->first; child != nullptr; child = child->next) {
    ++children;
    if (!contains(*node, *child)) check.boxesContainChildren = false;
    walk(child, check);
  }
  // The stored count has to agree with the length of the null-terminated child list.
  EXPECT_EQ(children, group->count);
  check.maximumChildren = std::max(check.maximumChildren, children);
}

// The caller's seed fixes the generator, so a failing case can be repeated. Centres stay within
// spread on each axis, but the boxes can reach up to 1.5 further.
std::vector<SceneObject*> randomSpheres(EngineScene& world, int count, unsigned seed, double spread) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> position(-spread, spread);
  std::uniform_real_distribution<double> radius(0.05, 1.5);
  std::vector<SceneObject*> objects;
  for (int index = 0; index < count; ++index)
    objects.push_back(world.sphere({position(generator), position(generator), position(generator)}, radius(generator)));
  return objects;
}

TEST(Envelopes, EveryObjectReachableOnceInsideItsBoxes) {
  for (int maximum : {2, 3, 4, 7}) {
    // The counts lie on both sides of the maxima: 3 objects fit in one envelope of 4, 5 have to be
    // split first, and 333 need several levels.
    for (int count : {2, 3, 4, 5, 9, 17, 64, 333}) {
      EngineScene world;
      world.scene->environment.objectsPerEnvelope = maximum;
      // Each pair of count and maximum gets its own seed, for example 5 * 31 + 4 = 159.
      const std::vector<SceneObject*> objects = randomSpheres(world, count, count * 31 + maximum, 20);
      buildBestFirstEnvelopes(*world.scene);
      ASSERT_NE(world.scene->objects, nullptr);
      // A second item at the top would be missed by the walk below, which starts from the root
      // alone.
      EXPECT_EQ(world.scene->objects->next, nullptr);
      TreeCheck check;
      walk(world.scene->objects, check);
      for (const SceneObject* object : objects) EXPECT_EQ(check.visits[object], 1) << count << " / " << maximum;
      // The lookups above add a zero entry for an object that was missed, so this size cannot
      // reveal one. It catches a foreign leaf, or an envelope met twice, which raises envelopes
      // without adding a key.
      EXPECT_EQ(static_cast<int>(check.visits.size()), count + check.envelopes);
      EXPECT_TRUE(check.boxesContainChildren);
      EXPECT_LE(check.maximumChildren, maximum);
      EXPECT_EQ(world.scene->objectCount, count + check.envelopes);  // envelopes are counted too
    }
  }
}

TEST(Envelopes, EnvelopeBoxIsTheTightUnionOfItsChildren) {
  EngineScene world;
  world.sphere({0, 0, 0}, 1);
  world.sphere({5, -2, 1}, 0.5);
  world.build();
  const SceneObject* root = world.scene->objects;
  ASSERT_EQ(root->type, kEnvelope);
  // On x the spheres span -1 .. 1 and 4.5 .. 5.5, on y -1 .. 1 and -2.5 .. -1.5, on z -1 .. 1 and
  // 0.5 .. 1.5. All these values are exact in binary, so the bounds can be compared for equality.
  EXPECT_EQ(root->boxMin.x, -1);
  EXPECT_EQ(root->boxMin.y, -2.5);
  EXPECT_EQ(root->boxMin.z, -1);
  EXPECT_EQ(root->boxMax.x, 5.5);
  EXPECT_EQ(root->boxMax.y, 1);
  EXPECT_EQ(root->boxMax.z, 1.5);
  EXPECT_EQ(root->material, nullptr);
}

TEST(Envelopes, OneObjectStaysTheRootAndNoneLeavesNoRoot) {
  EngineScene single;
  SceneObject* only = single.sphere({1, 1, 1}, 1);
  single.build();
  // Compares addresses: the root is the sphere itself, not an envelope around it.
  EXPECT_EQ(single.scene->objects, only);
  EXPECT_EQ(single.scene->objectCount, 1);

  EngineScene empty;
  empty.build();
  EXPECT_EQ(empty.scene->objects, nullptr);
  HitRecord hit;
  // With no root the query returns 0 before it looks at the ray or writes the hit.
  EXPECT_EQ(findNearestHit(*empty.engine, Ray{{0, 0, 0}, {0, 0, 1}}, hit, kInfinity, nullptr), 0);
}

TEST(Envelopes, FiveObjectsWithFourPerEnvelopeTakeTwoPasses) {
  EngineScene world;
  for (int index = 0; index < 5; ++index) world.sphere({index * 3.0, 0, 0}, 1);
  // The state is filled in by hand so that each pass can be observed alone; topLevelCount has to
  // match the five spheres in the list.
  EnvelopeBuild build;
  build.scene = world.scene.get();
  build.maximumPerEnvelope = 4;
  build.topLevelCount = 5;
  // The link is the address of the scene's own head pointer, which lets the grouping replace the
  // first item in place.
  EXPECT_EQ(groupObjects(build, &world.scene->objects, build.topLevelCount), 1);
  // Centres 0, 3, 6, 9, 12 (doubled 0 .. 24), mean 12: two go below, three above.
  EXPECT_EQ(build.topLevelCount, 2);
  // The second pass takes the two envelopes as its items: 2 is within the maximum of 4, so they
  // are wrapped without a split and the result is 0.
  EXPECT_EQ(groupObjects(build, &world.scene->objects, build.topLevelCount), 0);
  EXPECT_EQ(build.topLevelCount, 1);
  const auto* root = static_cast<const GroupRecord*>(world.scene->objects->parameters);
  EXPECT_EQ(root->count, 2);
}

TEST(Envelopes, SharedCentresAreSplitInHalves) {
  EngineScene world;
  std::vector<SceneObject*> objects;
  // Only the radii differ, from 0.5 to 1.1. With one shared centre there is no spread on any axis,
  // so no plane could separate the seven.
  for (int index = 0; index < 7; ++index) objects.push_back(world.sphere({1, 2, 3}, 0.5 + index * 0.1));
  EnvelopeBuild build;
  build.scene = world.scene.get();
  build.maximumPerEnvelope = 4;
  build.topLevelCount = 7;
  groupObjects(build, &world.scene->objects, 7);
  // All go above the mean; 7 / 2 = 3 move below: the runs of 4 and 3 become two envelopes.
  ASSERT_EQ(build.topLevelCount, 2);
  const SceneObject* firstEnvelope = world.scene->objects;
  const SceneObject* secondEnvelope = firstEnvelope->next;
  // The run above comes first in the list: 7 - 3 = 4 stay there, and the 3 that were moved follow.
  EXPECT_EQ(static_cast<const GroupRecord*>(firstEnvelope->parameters)->count, 4);
  EXPECT_EQ(static_cast<const GroupRecord*>(secondEnvelope->parameters)->count, 3);
  EXPECT_EQ(secondEnvelope->next, nullptr);
}

TEST(Envelopes, SplitTakesTheWidestAxisAndKeepsTheEarlierOnTies) {
  EngineScene world;
  world.sphere({0, 0, 0}, 1);
  world.sphere({2, 0, 6}, 1);
  world.sphere({4, 0, 0}, 1);
  // The centres spread over 4 on x, 0 on y and 6 on z. The doubled centres have a mean of 4 on x
  // as well as on z, so only the axis tells the two choices apart.
  SplitChoice choice = chooseSplit(world.scene->objects, 3);
  EXPECT_EQ(choice.axis, 2);
  EXPECT_DOUBLE_EQ(choice.value, 4.0);  // mean of the doubled centres 0, 12, 0

  EngineScene tie;
  tie.sphere({0, 0, 0}, 1);
  tie.sphere({3, 3, 0}, 1);
  // The spread is 3 on both x and y, so x must win; the doubled centres 0 and 6 have the mean 3.
  choice = chooseSplit(tie.scene->objects, 2);
  EXPECT_EQ(choice.axis, 0);
  EXPECT_DOUBLE_EQ(choice.value, 3.0);
}

TEST(Envelopes, ShortListStopsTheBuild) {
  EngineScene world;
  world.sphere({0, 0, 0}, 1);
  // Cleared first, so that the message found below can only come from this call.
  platform::clearConsoleTranscript();
  const int status = testsupport::runUntilEnd([&] { chooseSplit(world.scene->objects, 2); });
  EXPECT_NE(status, -1);
  EXPECT_NE(platform::consoleTranscript().find("Problème pour construire les enveloppes."), std::string::npos);
}

TEST(Envelopes, AMaximumBelowTwoIsRaisedToTwo) {
  for (int maximum : {1, 0, -3}) {
    EngineScene world;
    world.scene->environment.objectsPerEnvelope = maximum;
    const std::vector<SceneObject*> objects = randomSpheres(world, 11, 5, 10);
    buildBestFirstEnvelopes(*world.scene);
    TreeCheck check;
    walk(world.scene->objects, check);
    // Equality, not just an upper bound: 11 spheres cannot hang under one root without some
    // envelope holding two children.
    EXPECT_EQ(check.maximumChildren, 2);
    for (const SceneObject* object : objects) EXPECT_EQ(check.visits[object], 1);
  }
}

TEST(Envelopes, ObjectCounterOutOfStepWithTheListLosesNothing) {
  EngineScene world;
  const std::vector<SceneObject*> objects = randomSpheres(world, 9, 8, 10);
  // The list holds nine spheres while the counter claims four; a build that believed the counter
  // would drop the other five.
  world.scene->objectCount = 4;
  buildBestFirstEnvelopes(*world.scene);
  TreeCheck check;
  walk(world.scene->objects, check);
  for (const SceneObject* object : objects) EXPECT_EQ(check.visits[object], 1);
}

}  // namespace

}  // namespace renderer
