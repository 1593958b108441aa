/*
 * Checks the open tube from creation to shading: the hit distance and entering flag, the normal,
 * the bounding box and the effect of cuts. Most tests build a tube, send a ray at it and compare
 * the hit with a distance worked out by hand. Several then start a second ray at the point just
 * hit, because a glass tube must be left after it is entered and an inner wall must be able to
 * reflect onto the opposite one. Asking for the normal changes the hit record, so insideObject has
 * to be read before that call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/scene/scene_testing.h"

namespace renderer {

namespace {

using namespace scenetesting;

class ConeTest : public SceneTest {
 protected:
  // Radius 1 around the z axis from z = 0 to 2, with slope 0; the distances expected below follow
  // from these numbers.
  SceneObject* cylinder() { return createCone(placing, {0, 0, 0}, {0, 0, 2}, 1, 1); }
};

TEST_F(ConeTest, CylinderHitFromTheSide) {
  SceneObject* tube = cylinder();
  Ray ray = rayTowards({5, 0, 1}, {-1, 0, 0});
  HitRecord hit;
  ASSERT_TRUE(intersects(tube, ray, hit));
  // The quadratic has roots 4 and 6, where the ray crosses x = 1 and x = -1; the nearer one is
  // taken.
  EXPECT_NEAR(hit.t, 4, 1e-12);
  EXPECT_EQ(hit.entering, 1);
  EXPECT_EQ(hit.insideObject, nullptr);
  EXPECT_EQ(hit.object, tube);
  Vec3 normal = normalAt(tube, hit, ray);
  EXPECT_NEAR(normal.x, 1, 1e-12);
  EXPECT_NEAR(normal.y, 0, 1e-12);
  EXPECT_NEAR(normal.z, 0, 1e-12);
}

TEST_F(ConeTest, OpenTubeHasNoCapsAndAnEndToItsHeight) {
  SceneObject* tube = cylinder();
  HitRecord hit;
  EXPECT_FALSE(intersects(tube, rayTowards({5, 0, 3}, {-1, 0, 0}), hit));   // above the top
  EXPECT_FALSE(intersects(tube, rayTowards({5, 0, -0.1}, {-1, 0, 0}), hit));  // below the base
  // Parallel to the axis both the squared and the linear coefficient are zero, so there is no root
  // to test.
  EXPECT_FALSE(intersects(tube, rayTowards({0, 0, -5}, {0, 0, 1}), hit));   // along the axis
  EXPECT_FALSE(intersects(tube, rayTowards({0.5, 0, -5}, {0, 0, 1}), hit));
  // Through the open top onto the inner wall.
  Ray inward = rayTowards({0, 0, 3}, {1, 0, -1});
  ASSERT_TRUE(intersects(tube, inward, hit));
  // The ray meets the wall at (1, 0, 2), on the rim itself, which counts because the height bounds
  // are inclusive.
  EXPECT_NEAR(hit.t, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(hit.entering, 0);  // within the tube's surface, though above its end
}

TEST_F(ConeTest, GlassTubeIsEnteredThenLeft) {
  SceneObject* tube = cylinder();
  Ray ray = rayTowards({-5, 0.3, 1}, {1, 0, 0});
  HitRecord entry;
  ASSERT_TRUE(intersects(tube, ray, entry));
  EXPECT_EQ(entry.entering, 1);
  EXPECT_EQ(entry.insideObject, nullptr);
  // This ray starts on the wall, so its root near zero is dropped by the kHitEpsilon test and the
  // far wall is found.
  Ray inside{pointAt(ray, entry.t), ray.direction};
  HitRecord exit;
  ASSERT_TRUE(intersects(tube, inside, exit));
  EXPECT_EQ(exit.entering, 0);
  EXPECT_EQ(exit.insideObject, tube);
  // At y = 0.3 the half chord is sqrt(1 - 0.09), about 0.954, so the walls are about 1.908 apart.
  EXPECT_NEAR(exit.t, 2 * std::sqrt(1 - 0.09), 1e-9);
  Ray outside{pointAt(inside, exit.t), ray.direction};
  HitRecord again;
  EXPECT_FALSE(intersects(tube, outside, again));  // the leaving ray does not meet the wall again
}

TEST_F(ConeTest, NormalRoutineLetsRaysFromTheInnerWallMeetTheTubeAgain) {
  SceneObject* tube = cylinder();
  Ray ray = rayTowards({0, 0, 1}, {1, 0, 0});
  HitRecord hit;
  ASSERT_TRUE(intersects(tube, ray, hit));
  EXPECT_EQ(hit.insideObject, tube);
  Vec3 normal = normalAt(tube, hit, ray);
  EXPECT_NEAR(normal.x, 1, 1e-12);
  // coneNormal clears the field so that rays sent on from the inner wall do not exclude this tube.
  EXPECT_EQ(hit.insideObject, nullptr);
  // A reflection off the inner wall meets the opposite wall.
  Ray reflected{pointAt(ray, hit.t), {-1, 0, 0}};
  HitRecord opposite;
  ASSERT_TRUE(intersects(tube, reflected, opposite));
  EXPECT_NEAR(opposite.t, 2, 1e-12);
}

TEST_F(ConeTest, ConeNormalLeansByTheSlope) {
  // Base radius 1, top radius 0, height 1: slope -1, radius 0.5 at mid-height.
  SceneObject* cone = createCone(placing, {0, 0, 0}, {0, 0, 1}, 1, 0);
  Ray ray = rayTowards({5, 0, 0.5}, {-1, 0, 0});
  HitRecord hit;
  ASSERT_TRUE(intersects(cone, ray, hit));
  // At height 0.5 the radius is 0.5, so the near wall is 5 - 0.5 away.
  EXPECT_NEAR(hit.t, 4.5, 1e-12);
  Vec3 normal = normalAt(cone, hit, ray);
  // radial (1, 0, 0) minus slope x axis = (1, 0, 1), made unit.
  EXPECT_NEAR(normal.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(normal.z, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(normal.y, 0, 1e-12);
}

TEST_F(ConeTest, NegativeRadiiActAsTheirSizes) {
  SceneObject* positive = createCone(placing, {0, 0, 0}, {0, 0, 2}, 1, 0.5);
  SceneObject* negative = createCone(placing, {0, 0, 0}, {0, 0, 2}, -1, -0.5);
  for (double height : {0.2, 1.0, 1.8}) {
    HitRecord a, b;
    Ray ray = rayTowards({4, 1e-3, height}, {-1, 0, 0});
    ASSERT_TRUE(intersects(positive, ray, a));
    ASSERT_TRUE(intersects(negative, ray, b));
    // The slope is -0.25, so at height 1.8 the radius is 0.55 and the distance about 3.45. The
    // ray's offset of 1e-3 in y lengthens it by at most about 9.1e-7, just inside the tolerance.
    EXPECT_NEAR(a.t, 4 - (1 - 0.25 * height), 1e-6);
    EXPECT_DOUBLE_EQ(a.t, b.t);
  }
  EXPECT_DOUBLE_EQ(negative->boxMin.x, -1);
}

TEST_F(ConeTest, BoxHoldsBothEndCircles) {
  SceneObject* tube = cylinder();
  EXPECT_DOUBLE_EQ(tube->boxMin.x, -1);
  EXPECT_DOUBLE_EQ(tube->boxMax.y, 1);
  EXPECT_DOUBLE_EQ(tube->boxMin.z, 0);
  EXPECT_DOUBLE_EQ(tube->boxMax.z, 2);
  // Along x from 0 to 4, radius 2 at the base and 1 at the top.
  SceneObject* cone = createCone(placing, {0, 0, 0}, {4, 0, 0}, 2, 1);
  EXPECT_DOUBLE_EQ(cone->boxMin.x, 0);
  // An end circle has no reach along its own axis, so the box stops at the end points in x, while
  // y and z take the larger radius.
  EXPECT_DOUBLE_EQ(cone->boxMax.x, 4);
  EXPECT_DOUBLE_EQ(cone->boxMin.y, -2);
  EXPECT_DOUBLE_EQ(cone->boxMax.z, 2);
}

TEST_F(ConeTest, CutAwayNearWallShowsTheInnerSideOfTheFarWall) {
  CutRegion backHalf = halfSpaceCut({0, 0, 0}, {-1, 0, 0});
  // The cut must be pending before the tube is created, since creation also shrinks the box by it.
  placing.pendingCuts = &backHalf;
  SceneObject* tube = cylinder();
  HitRecord hit;
  ASSERT_TRUE(intersects(tube, rayTowards({5, 0, 1}, {-1, 0, 0}), hit));
  // The cut keeps x <= 0, so the root at 4 (x = 1) is rejected and the loop goes on to the one at
  // 6 (x = -1).
  EXPECT_NEAR(hit.t, 6, 1e-12);
  EXPECT_DOUBLE_EQ(tube->boxMax.x, 0);
}

TEST_F(ConeTest, TubeWhoseEndsMeetIsNeverHit) {
  // A height of zero marks the tube degenerate, and intersectCone returns before using the
  // substitute z axis, along which the second ray runs.
  SceneObject* flat = createCone(placing, {1, 1, 1}, {1, 1, 1}, 1, 1);
  HitRecord hit;
  EXPECT_FALSE(intersects(flat, rayTowards({5, 1, 1}, {-1, 0, 0}), hit));
  EXPECT_FALSE(intersects(flat, rayTowards({1, 1, -5}, {0, 0, 1}), hit));
}

TEST_F(ConeTest, RayAlongTheSlantIsSolvedAsALinearEquation) {
  // Radius 1 at the base, 0 at height 1: the slant has slope 1, and a ray parallel to it
  // crosses the surface once.
  SceneObject* cone = createCone(placing, {0, 0, 0}, {0, 0, 1}, 1, 0);
  Ray ray = rayTowards({-0.5, 0, 0}, {-1, 0, 1});
  HitRecord hit;
  ASSERT_TRUE(intersects(cone, ray, hit));
  Vec3 point = pointAt(ray, hit.t);
  // The point is checked against the surface equation, radius = 1 - z. By hand, 0.5 + s = 1 - s
  // gives s = 0.25, the point (-0.75, 0, 0.25).
  EXPECT_NEAR(std::hypot(point.x, point.y), 1 - point.z, 1e-9);
}

}  // namespace

}  // namespace renderer
