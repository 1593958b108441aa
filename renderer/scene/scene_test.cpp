/*
 * Checks how objects join the scene's list, how pending cuts are handed out and which material a
 * new object receives. The records live on the test's stack or in a fresh pool, and each test
 * starts with an empty Scene and Placing.
 */
#include "renderer/scene/scene.h"

#include <gtest/gtest.h>

#include "renderer/scene/scene_testing.h"

namespace renderer {

namespace {

using scenetesting::SceneTest;

TEST_F(SceneTest, LinkObjectChainsNewestFirstAndCounts) {
  SceneObject first, second;
  linkObject(scene, &first);
  linkObject(scene, &second);
  EXPECT_EQ(scene.objects, &second);
  EXPECT_EQ(second.next, &first);
  EXPECT_EQ(first.next, nullptr);
  EXPECT_EQ(scene.objectCount, 2);
}

TEST_F(SceneTest, ALoneCutServesOneObject) {
  CutRegion cut;
  placing.pendingCuts = &cut;
  EXPECT_EQ(takePendingCuts(placing), &cut);
  EXPECT_EQ(takePendingCuts(placing), nullptr);
}

// The lone cut is chained in front of the group's list, so the first object gets both. Afterwards
// the hand-out falls back to the group's cuts, which are not used up while the group is current.
TEST_F(SceneTest, AnOpenGroupsCutsServeEveryObject) {
  CutRegion groupCut, loneCut;
  CutGroup group{&groupCut, nullptr};
  placing.currentGroup = &group;
  loneCut.next = &groupCut;
  placing.pendingCuts = &loneCut;
  EXPECT_EQ(takePendingCuts(placing), &loneCut);
  EXPECT_EQ(takePendingCuts(placing), &groupCut);
  EXPECT_EQ(takePendingCuts(placing), &groupCut);
}

TEST_F(SceneTest, ObjectsBeforeAnyMaterialGetTheOpaqueBlackDefault) {
  SceneObject* early = createSphere(placing, {0, 0, 0}, 1, 0);
  ASSERT_NE(early->material, nullptr);
  EXPECT_EQ(early->material, defaultMaterial());
  EXPECT_TRUE(early->material->flags & kMaterialOpaque);
  EXPECT_EQ(early->material->diffuse.red + early->material->diffuse.green + early->material->diffuse.blue, 0);
  EXPECT_EQ(early->material->texture, nullptr);

  Material chosen;
  placing.currentMaterial = &chosen;
  EXPECT_EQ(createSphere(placing, {0, 0, 0}, 1, 0)->material, &chosen);
}

TEST_F(SceneTest, DefaultMaterialComesBackClean) {
  defaultMaterial()->flags = 0;
  defaultMaterial()->diffuse = {1, 1, 1};
  // All the calls share one static record, and each call lays the defaults down again. The call
  // that set diffuse had already restored flags, so this one has the diffuse colour to clear.
  Material* material = defaultMaterial();
  EXPECT_EQ(material->flags, kMaterialOpaque);
  EXPECT_EQ(material->diffuse.red, 0);
}

}  // namespace

}  // namespace renderer
