#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/scene_testing.h"

namespace renderer {

namespace {

using namespace scenetesting;

class PolygonTest : public SceneTest {
 protected:
  // The polygon keeps the vertex list, so it lives in the pool as the parser's does.
  SceneObject* polygon(std::initializer_list<Vec3> corners) {
    auto* list = static_cast<Vec3*>(poolAllocate(sizeof(Vec3) * corners.size()));
    int count = 0;
    for (const Vec3& corner : corners) list[count++] = corner;
    return createPolygon(placing, count, list);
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
  placing.pendingCuts = &leftHalf;
  SceneObject* square = polygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  EXPECT_DOUBLE_EQ(square->boxMax.x, 1);
  EXPECT_TRUE(hitsFromAbove(square, 0.5, 0.5));
  EXPECT_FALSE(hitsFromAbove(square, 1.5, 0.5));
}

// Flat triangles of a height field, and the convex quads of a folded strip, seen straight down:
// rays through their shared edges and corners each meet at least one face (no holes).
TEST_F(PolygonTest, RaysThroughSharedEdgesOfConvexFacesAlwaysMeetOne) {
  constexpr int kCells = 6;
  auto height = [](int i, int j) { return 0.37 * std::sin(1.7 * i + 0.3) * std::cos(1.1 * j) + 0.01 * i * j; };
  auto corner = [&](int i, int j) { return Vec3{0.1 + i / 3.0, -0.7 + j / 7.0, height(i, j)}; };
  std::vector<SceneObject*> faces;
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      faces.push_back(polygon({corner(i, j), corner(i + 1, j), corner(i + 1, j + 1)}));
      faces.push_back(polygon({corner(i, j), corner(i + 1, j + 1), corner(i, j + 1)}));
    }
  }
  // Quads folded along x: each one flat, its neighbours tilted another way.
  auto fold = [](int i, double y) { return Vec3{0.13 + i / 3.0, y, 2 + 0.4 * std::sin(2.3 * i)}; };
  std::vector<SceneObject*> strip;
  for (int i = 0; i < kCells; ++i) strip.push_back(polygon({fold(i, 3.1), fold(i + 1, 3.1), fold(i + 1, 4.7), fold(i, 4.7)}));
  for (const SceneObject* face : faces) ASSERT_TRUE(static_cast<const PolygonParameters*>(face->parameters)->convex);

  auto holesAlong = [](const std::vector<SceneObject*>& set, const Vec3& from, const Vec3& to, int& rays) {
    int holes = 0;
    for (int step = 0; step <= 64; ++step) {
      const Vec3 onEdge = from + (step / 64.0) * (to - from);
      const Ray ray{{onEdge.x, onEdge.y, 9}, {0, 0, -1}};
      bool met = false;
      for (SceneObject* face : set) {
        HitRecord hit;
        met = met || intersects(face, ray, hit);
      }
      ++rays;
      if (!met) ++holes;
    }
    return holes;
  };
  int rays = 0, holes = 0;
  for (int i = 1; i < kCells - 1; ++i) {
    for (int j = 2; j < kCells - 1; ++j) {
      const Vec3 from = corner(i, j);
      for (const Vec3& to : {corner(i + 1, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i, j - 1)})
        holes += holesAlong(faces, from, to, rays);
    }
  }
  for (int i = 1; i < kCells; ++i) holes += holesAlong(strip, fold(i, 3.3), fold(i, 4.5), rays);
  EXPECT_EQ(holes, 0) << "of " << rays << " rays";
}

// Only flat convex outlines take the edge test: a concave one and a star keep the even-odd rule.
TEST_F(PolygonTest, ConcaveAndCrossedOutlinesKeepTheEvenOddRule) {
  SceneObject* ell = polygon({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
  SceneObject* star = polygon({{0, 1, 0}, {0.588, -0.809, 0}, {-0.951, 0.309, 0}, {0.951, 0.309, 0}, {-0.588, -0.809, 0}});
  EXPECT_FALSE(static_cast<const PolygonParameters*>(ell->parameters)->convex);
  EXPECT_FALSE(static_cast<const PolygonParameters*>(star->parameters)->convex);
  EXPECT_FALSE(hitsFromAbove(ell, 1.5, 1.5));
  EXPECT_TRUE(hitsFromAbove(ell, 0.5, 1.5));
  EXPECT_FALSE(hitsFromAbove(star, 0, 0));     // the centre is crossed twice: a hole
  EXPECT_TRUE(hitsFromAbove(star, 0, 0.8));    // a tip
}

}  // namespace

}  // namespace renderer
