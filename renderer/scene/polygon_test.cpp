#include <gtest/gtest.h>

#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/scene_testing.h"

namespace {

using namespace scenetesting;

class PolygonTest : public SceneTest {
 protected:
  // The polygon keeps the vertex list, so it lives in the pool as the parser's does.
  SceneObject* polygon(std::initializer_list<Vec3> corners) {
    auto* list = static_cast<Vec3*>(poolAllocate(sizeof(Vec3) * corners.size()));
    int count = 0;
    for (const Vec3& corner : corners) list[count++] = corner;
    return createPolygon(scene, count, list);
  }
  bool hitsFromAbove(SceneObject* object, double x, double y) {
    HitRecord hit;
    return intersects(object, rayTowards({x, y, 3}, {0, 0, -1}), hit);
  }
};

TEST_F(PolygonTest, UnitSquare) {
  SceneObject* square = polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  EXPECT_TRUE(hitsFromAbove(square, 0.5, 0.5));
  EXPECT_FALSE(hitsFromAbove(square, 1.5, 0.5));
  EXPECT_FALSE(hitsFromAbove(square, 0.5, -0.5));
  HitRecord hit;
  Ray ray = rayTowards({0.25, 0.75, 3}, {0, 0, -1});
  ASSERT_TRUE(intersects(square, ray, hit));
  EXPECT_NEAR(hit.t, 3, 1e-12);
  EXPECT_EQ(hit.object, square);
  EXPECT_EQ(hit.insideObject, square);
  // (V0 - V1) x (V2 - V1) points down for this order.
  Vec3 normal = normalAt(square, hit, ray);
  EXPECT_NEAR(normal.z, -1, 1e-12);
  EXPECT_EQ(hit.entering, 0);  // met from the side away from the normal
  ASSERT_TRUE(intersects(square, rayTowards({0.25, 0.75, -3}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.entering, 1);
}

TEST_F(PolygonTest, ARayLeavingTheFaceDoesNotMeetItAgain) {
  SceneObject* square = polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  Ray ray = rayTowards({0.5, 0.5, 2}, {0.1, 0, -1});
  HitRecord hit;
  ASSERT_TRUE(intersects(square, ray, hit));
  Ray onward{pointAt(ray, hit.t), ray.direction};
  Ray back{pointAt(ray, hit.t), Vec3{0.1, 0, 1} * (1 / std::sqrt(1.01))};
  EXPECT_FALSE(intersects(square, onward, hit));
  EXPECT_FALSE(intersects(square, back, hit));
}

TEST_F(PolygonTest, RaysParallelToThePlaneNeverHit) {
  SceneObject* square = polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  HitRecord hit;
  EXPECT_FALSE(intersects(square, rayTowards({-1, 0.5, 0}, {1, 0, 0}), hit));  // in the plane
  EXPECT_FALSE(intersects(square, rayTowards({-1, 0.5, 1}, {1, 0, 0}), hit));
}

TEST_F(PolygonTest, ConcaveOutlineFollowsTheEvenOddRule) {
  // An L: the square [0, 2]^2 without its upper right quarter.
  SceneObject* ell = polygon({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
  EXPECT_TRUE(hitsFromAbove(ell, 0.5, 0.5));
  EXPECT_TRUE(hitsFromAbove(ell, 1.5, 0.5));
  EXPECT_TRUE(hitsFromAbove(ell, 0.5, 1.5));
  EXPECT_FALSE(hitsFromAbove(ell, 1.5, 1.5));
}

TEST_F(PolygonTest, SelfIntersectingOutlineShowsAHole) {
  // A five-pointed star drawn in one stroke: its centre is wound twice.
  SceneObject* star = polygon({{0, 1, 0}, {0.588, -0.809, 0}, {-0.951, 0.309, 0}, {0.951, 0.309, 0}, {-0.588, -0.809, 0}});
  EXPECT_FALSE(hitsFromAbove(star, 0, 0));
  EXPECT_TRUE(hitsFromAbove(star, 0, 0.7));   // the top point
  EXPECT_FALSE(hitsFromAbove(star, 0.6, 0.7));
}

TEST_F(PolygonTest, EveryPlaneOrientationUsesItsOwnProjection) {
  struct Case {
    std::initializer_list<Vec3> corners;
    Vec3 origin, direction;
    bool hits;
  };
  const Case cases[] = {
      {{{2, 0, 0}, {2, 1, 0}, {2, 1, 1}, {2, 0, 1}}, {5, 0.5, 0.5}, {-1, 0, 0}, true},
      {{{2, 0, 0}, {2, 1, 0}, {2, 1, 1}, {2, 0, 1}}, {5, 1.5, 0.5}, {-1, 0, 0}, false},
      {{{0, 2, 0}, {1, 2, 0}, {1, 2, 1}, {0, 2, 1}}, {0.5, -5, 0.5}, {0, 1, 0}, true},
      {{{0, 2, 0}, {1, 2, 0}, {1, 2, 1}, {0, 2, 1}}, {0.5, -5, 1.5}, {0, 1, 0}, false},
      // A slanted triangle, x + y + z = 1.
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0.2, 0.2, 5}, {0, 0, -1}, true},
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0.6, 0.6, 5}, {0, 0, -1}, false},
  };
  for (const auto& c : cases) {
    SceneObject* face = polygon(c.corners);
    HitRecord hit;
    EXPECT_EQ(intersects(face, rayTowards(c.origin, c.direction), hit), c.hits)
        << c.origin.x << " " << c.origin.y << " " << c.origin.z;
  }
}

TEST_F(PolygonTest, StraightLeadingCornerStillGivesThePlane) {
  // The first three vertices lie on one edge.
  SceneObject* square = polygon({{0, 0, 1}, {0.5, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}});
  auto* parameters = static_cast<PolygonParameters*>(square->parameters);
  EXPECT_FALSE(parameters->degenerate);
  EXPECT_NEAR(std::fabs(parameters->normal.z), 1, 1e-12);
  EXPECT_NEAR(parameters->normal.z, -1, 1e-12);  // the same side a first corner would give
  EXPECT_TRUE(hitsFromAbove(square, 0.5, 0.5));
}

TEST_F(PolygonTest, OutlinesWithoutAreaAreNeverHit) {
  SceneObject* line = polygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  SceneObject* pair = polygon({{0, 0, 0}, {1, 1, 0}});
  HitRecord hit;
  for (SceneObject* object : {line, pair}) {
    EXPECT_FALSE(intersects(object, rayTowards({1, 0, 1}, {0, 0, -1}), hit));
    EXPECT_FALSE(intersects(object, rayTowards({0.5, 0.5, 1}, {0, 0, -1}), hit));
  }
}

TEST_F(PolygonTest, BoxHoldsTheVerticesAndShrinksByTheCuts) {
  SceneObject* tilted = polygon({{0, 0, 0}, {2, 0, 1}, {2, 3, 1}, {0, 3, 0}});
  EXPECT_DOUBLE_EQ(tilted->boxMin.x, 0);
  EXPECT_DOUBLE_EQ(tilted->boxMax.x, 2);
  EXPECT_DOUBLE_EQ(tilted->boxMax.y, 3);
  EXPECT_DOUBLE_EQ(tilted->boxMax.z, 1);

  CutRegion leftHalf = halfSpaceCut({1, 0, 0}, {-1, 0, 0});
  scene.pendingCuts = &leftHalf;
  SceneObject* square = polygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  EXPECT_DOUBLE_EQ(square->boxMax.x, 1);
  EXPECT_TRUE(hitsFromAbove(square, 0.5, 0.5));
  EXPECT_FALSE(hitsFromAbove(square, 1.5, 0.5));
}

}  // namespace
