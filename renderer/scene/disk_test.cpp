/*
 * Builds disks and rings with createDisk, using the fixture's placing, and shoots rays at them to
 * check hits, distance, side, normal and bounding box. The last test also sets pending cuts on
 * placing, which must be done before the disk they apply to is created.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/scene/scene_testing.h"

namespace renderer {

namespace {

using namespace scenetesting;

class DiskTest : public SceneTest {};

TEST_F(DiskTest, RingIsHitBetweenItsRadiiOnly) {
  SceneObject* ring = createDisk(placing, {0, 0, 0}, {0, 0, 1}, 2, 1);
  struct Case {
    double distance;
    bool hits;
  };
  // Both radii belong to the ring: intersectDisk compares squared distances and refuses only those
  // below 1 or above 4.
  for (const Case& c : {Case{1.5, true}, Case{0.5, false}, Case{2.5, false}, Case{1.0, true}, Case{2.0, true}}) {
    HitRecord hit;
    EXPECT_EQ(intersects(ring, rayTowards({c.distance, 0, 4}, {0, 0, -1}), hit), c.hits) << c.distance;
  }
  // With an inner radius of 0 no squared distance falls below the limit, so the centre itself is
  // hit.
  SceneObject* disk = createDisk(placing, {0, 0, 0}, {0, 0, 1}, 2, 0);
  HitRecord hit;
  ASSERT_TRUE(intersects(disk, rayTowards({0, 0, 4}, {0, 0, -1}), hit));
  EXPECT_NEAR(hit.t, 4, 1e-12);
  EXPECT_EQ(hit.insideObject, disk);
  EXPECT_EQ(hit.entering, 1);  // met from the side its normal points to
  ASSERT_TRUE(intersects(disk, rayTowards({0, 0, -4}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.entering, 0);
}

TEST_F(DiskTest, NormalIsTheGivenOneMadeUnitEvenWhenTiny) {
  // createDisk has to make the normal unit before deriving the plane constant from it. The ray
  // then starts at z = 10 and meets the plane z = 3 at t = 7.
  SceneObject* disk = createDisk(placing, {1, 2, 3}, {0, 0, 1e-5}, 1, 0);
  Ray ray = rayTowards({1, 2, 10}, {0, 0, -1});
  HitRecord hit;
  ASSERT_TRUE(intersects(disk, ray, hit));
  Vec3 normal = normalAt(disk, hit, ray);
  EXPECT_NEAR(normal.z, 1, 1e-12);
  EXPECT_NEAR(hit.t, 7, 1e-12);
}

TEST_F(DiskTest, BoxFollowsTheTiltOfTheDisk) {
  SceneObject* flat = createDisk(placing, {1, 2, 3}, {0, 0, 1}, 2, 0);
  // A normal along z gives a reach of 2 * sqrt(1 - 1) = 0 there, so the box is flat, while x and y
  // get the full radius.
  EXPECT_DOUBLE_EQ(flat->boxMin.z, 3);
  EXPECT_DOUBLE_EQ(flat->boxMax.z, 3);
  EXPECT_DOUBLE_EQ(flat->boxMin.x, -1);
  EXPECT_DOUBLE_EQ(flat->boxMax.y, 4);

  SceneObject* tilted = createDisk(placing, {0, 0, 0}, {1, 0, 1}, 2, 0);
  // The unit normal has a squared x part of 0.5, hence this reach along x and z; its y part is 0,
  // so y keeps the full 2.
  double reach = 2 * std::sqrt(0.5);
  EXPECT_NEAR(tilted->boxMax.x, reach, 1e-12);
  EXPECT_NEAR(tilted->boxMax.y, 2, 1e-12);
  EXPECT_NEAR(tilted->boxMin.z, -reach, 1e-12);
}

TEST_F(DiskTest, ParallelRaysAndRaysBehindMiss) {
  SceneObject* disk = createDisk(placing, {0, 0, 0}, {0, 1, 0}, 1, 0);
  HitRecord hit;
  // This ray runs within the plane of the disk, and the next one starts above it and moves away.
  EXPECT_FALSE(intersects(disk, rayTowards({-5, 0, 0}, {1, 0, 0}), hit));
  EXPECT_FALSE(intersects(disk, rayTowards({0, 1, 0}, {0, 1, 0}), hit));
  CutRegion half = halfSpaceCut({0, 0, 0}, {1, 0, 0});
  placing.pendingCuts = &half;
  SceneObject* halfDisk = createDisk(placing, {0, 0, 0}, {0, 1, 0}, 1, 0);
  EXPECT_TRUE(intersects(halfDisk, rayTowards({0.5, 3, 0}, {0, -1, 0}), hit));
  // The point is within the radius, so only the cut can refuse it.
  EXPECT_FALSE(intersects(halfDisk, rayTowards({-0.5, 3, 0}, {0, -1, 0}), hit));
  // Creation has already reduced the box: without the cut it would begin at x = -1.
  EXPECT_DOUBLE_EQ(halfDisk->boxMin.x, 0);
}

}  // namespace

}  // namespace renderer
