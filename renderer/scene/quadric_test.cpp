#include <gtest/gtest.h>

#include <cmath>

#include "renderer/scene/scene_testing.h"

namespace renderer {

namespace {

using namespace scenetesting;

class QuadricTest : public SceneTest {
 protected:
  SceneObject* unitBall() { return createQuadric(placing, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}); }
};

TEST_F(QuadricTest, EllipsoidFormBehavesAsASphere) {
  SceneObject* ball = unitBall();
  Ray ray = rayTowards({0, 0, -5}, {0, 0, 1});
  HitRecord hit;
  ASSERT_TRUE(intersects(ball, ray, hit));
  EXPECT_NEAR(hit.t, 4, 1e-12);
  EXPECT_EQ(hit.entering, 1);
  EXPECT_EQ(hit.insideObject, nullptr);
  EXPECT_NEAR(normalAt(ball, hit, ray).z, -1, 1e-12);

  ASSERT_TRUE(intersects(ball, rayTowards({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.t, 1, 1e-12);
  EXPECT_EQ(hit.entering, 0);
  EXPECT_EQ(hit.insideObject, ball);
  EXPECT_FALSE(intersects(ball, rayTowards({0, 0, 2}, {0, 0, 1}), hit));
}

TEST_F(QuadricTest, TheNearestKeptRootWins) {
  CutRegion upper = halfSpaceCut({0, 0, 0}, {0, 0, 1});
  placing.pendingCuts = &upper;
  SceneObject* cupola = unitBall();
  HitRecord hit;
  // The near root lies in the removed half: the far one is the hit.
  ASSERT_TRUE(intersects(cupola, rayTowards({0, 0, -5}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.t, 6, 1e-12);
  // From above the near root is kept and wins over the far one.
  ASSERT_TRUE(intersects(cupola, rayTowards({0, 0, 5}, {0, 0, -1}), hit));
  EXPECT_NEAR(hit.t, 4, 1e-12);

  CutRegion lower = halfSpaceCut({0, 0, 0}, {0, 0, -1});
  placing.pendingCuts = &lower;
  SceneObject* bowl = unitBall();
  // The far root is cut away and the other root lies behind the origin: no hit.
  EXPECT_FALSE(intersects(bowl, rayTowards({0, 0, 0}, {0, 0, 1}), hit));
  // A cut that keeps the far root but not the near one, seen from outside.
  ASSERT_TRUE(intersects(bowl, rayTowards({0, 0, 5}, {0, 0, -1}), hit));
  EXPECT_NEAR(hit.t, 6, 1e-12);
}

TEST_F(QuadricTest, EllipsoidBoxHoldsItsSemiAxes) {
  SceneObject* ellipsoid = createQuadric(placing, {1, 2, 3}, {1, 4, 0.25}, {4, 0, 0});
  EXPECT_DOUBLE_EQ(ellipsoid->boxMin.x, -1);
  EXPECT_DOUBLE_EQ(ellipsoid->boxMax.x, 3);
  EXPECT_DOUBLE_EQ(ellipsoid->boxMin.y, 1);
  EXPECT_DOUBLE_EQ(ellipsoid->boxMax.y, 3);
  EXPECT_DOUBLE_EQ(ellipsoid->boxMin.z, -1);
  EXPECT_DOUBLE_EQ(ellipsoid->boxMax.z, 7);
  // The same surface written with every sign turned.
  SceneObject* turned = createQuadric(placing, {1, 2, 3}, {-1, -4, -0.25}, {-4, 0, 0});
  EXPECT_DOUBLE_EQ(turned->boxMax.z, 7);
}

TEST_F(QuadricTest, UnboundedQuadricsReachTheInfiniteDistance) {
  SceneObject* cylinder = createQuadric(placing, {0, 0, 0}, {1, 1, 0}, {1, 0, 0});
  EXPECT_DOUBLE_EQ(cylinder->boxMin.x, -1);
  EXPECT_DOUBLE_EQ(cylinder->boxMax.y, 1);
  EXPECT_DOUBLE_EQ(cylinder->boxMin.z, -kInfinity);
  EXPECT_DOUBLE_EQ(cylinder->boxMax.z, kInfinity);
  SceneObject* hyperboloid = createQuadric(placing, {0, 0, 0}, {1, 1, -1}, {1, 0, 0});
  EXPECT_DOUBLE_EQ(hyperboloid->boxMin.x, -kInfinity);
  EXPECT_DOUBLE_EQ(hyperboloid->boxMax.y, kInfinity);
  // A cut may tighten the infinite box.
  CutRegion slab = halfSpaceCut({0, 0, 3}, {0, 0, -1});
  placing.pendingCuts = &slab;
  SceneObject* capped = createQuadric(placing, {0, 0, 0}, {1, 1, 0}, {1, 0, 0});
  EXPECT_DOUBLE_EQ(capped->boxMax.z, 3);
  EXPECT_DOUBLE_EQ(capped->boxMin.z, -kInfinity);
}

TEST_F(QuadricTest, ParaboloidFormOpensAlongY) {
  // y = x^2 + z^2 around the origin.
  SceneObject* bowl = createQuadric(placing, {0, 0, 0}, {1, 7, 1}, {0, 1, 0});
  EXPECT_DOUBLE_EQ(bowl->boxMin.y, 0);
  EXPECT_DOUBLE_EQ(bowl->boxMax.y, kInfinity);
  Ray ray = rayTowards({1, 5, 0}, {0, -1, 0});
  HitRecord hit;
  ASSERT_TRUE(intersects(bowl, ray, hit));
  EXPECT_NEAR(hit.t, 4, 1e-12);
  EXPECT_EQ(hit.entering, 0);  // the origin lies inside the bowl
  // The gradient (2x, -1, 2z), whatever the unused b.
  Vec3 normal = normalAt(bowl, hit, ray);
  Vec3 expected{2, -1, 0};
  makeUnit(expected);
  EXPECT_NEAR(normal.x, expected.x, 1e-12);
  EXPECT_NEAR(normal.y, expected.y, 1e-12);
  EXPECT_NEAR(normal.z, 0, 1e-12);
  // Along the axis k2 vanishes and the linear root gives the vertex.
  ASSERT_TRUE(intersects(bowl, rayTowards({0, -3, 0}, {0, 1, 0}), hit));
  EXPECT_NEAR(hit.t, 3, 1e-12);
  EXPECT_EQ(hit.entering, 1);
}

TEST_F(QuadricTest, ZeroSquareTermsLeaveAPlane) {
  // -e (y - cy) = d with e = 1 and d = 2: the plane y = cy - 2.
  SceneObject* plane = createQuadric(placing, {0, 1, 0}, {0, 0, 0}, {2, 1, 0});
  EXPECT_DOUBLE_EQ(plane->boxMin.y, -1);
  EXPECT_DOUBLE_EQ(plane->boxMax.y, -1);
  HitRecord hit;
  ASSERT_TRUE(intersects(plane, rayTowards({3, 5, 4}, {0, -1, 0}), hit));
  EXPECT_NEAR(hit.t, 6, 1e-12);
  EXPECT_FALSE(intersects(plane, rayTowards({3, 5, 4}, {1, 0, 0}), hit));
}

}  // namespace

}  // namespace renderer
