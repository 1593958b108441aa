/*
 * Builds smooth triangles through createSmoothTriangle and shoots rays at them through their
 * routine table, checking which rays hit, which side they meet and what normal comes back. Most
 * tests share one right triangle in the plane z = 0, where x and y of a point are directly its
 * second and third barycentric weights. The last test joins many triangles into a height field and
 * looks for gaps along their shared edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "renderer/scene/scene_testing.h"

namespace renderer {

namespace {

using namespace scenetesting;

class SmoothTriangleTest : public SceneTest {
 protected:
  const Vec3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The lengths differ on purpose of the checks: the normals are blended as given and only the
  // result is made unit, so a longer vertex normal pulls harder.
  const Vec3 normals[3] = {{0, 0, 3}, {2, 0, 2}, {0, 1, 1}};
  // The ray starts at z = 2 and runs straight down, so it meets the plane at t = 2 above the given
  // x and y. On a miss the zero vector is returned, so look at hits before using the normal.
  Vec3 normalSeenFromAbove(SceneObject* triangle, double x, double y, bool& hits) {
    Ray ray = rayTowards({x, y, 2}, {0, 0, -1});
    HitRecord hit;
    hits = intersects(triangle, ray, hit);
    return hits ? normalAt(triangle, hit, ray) : Vec3{};
  }
};

// A vertex lies on two edges at once. The intersection rejects a ray only when its edge values
// have mixed signs, so a zero value still counts as a hit.
TEST_F(SmoothTriangleTest, AtAVertexTheNormalIsThatVertexsNormal) {
  SceneObject* triangle = createSmoothTriangle(placing, corners, normals);
  for (int i = 0; i < 3; ++i) {
    bool hits;
    Vec3 normal = normalSeenFromAbove(triangle, corners[i].x, corners[i].y, hits);
    ASSERT_TRUE(hits) << i;
    Vec3 expected = normals[i];
    makeUnit(expected);
    EXPECT_NEAR(normal.x, expected.x, 1e-12) << i;
    EXPECT_NEAR(normal.y, expected.y, 1e-12) << i;
    EXPECT_NEAR(normal.z, expected.z, 1e-12) << i;
  }
}

TEST_F(SmoothTriangleTest, InsideTheNormalIsInterpolatedFromTheBarycentres) {
  SceneObject* triangle = createSmoothTriangle(placing, corners, normals);
  bool hits;
  Vec3 normal = normalSeenFromAbove(triangle, 0.25, 0.5, hits);
  ASSERT_TRUE(hits);
  // At (0.25, 0.5) the weights are b1 = 0.25, b2 = 0.5 and b0 = 1 - 0.75 = 0.25, which gives (0.5,
  // 0.5, 1.75) before scaling to unit length.
  Vec3 expected = 0.25 * normals[0] + 0.25 * normals[1] + 0.5 * normals[2];
  makeUnit(expected);
  EXPECT_NEAR(normal.x, expected.x, 1e-12);
  EXPECT_NEAR(normal.y, expected.y, 1e-12);
  EXPECT_NEAR(normal.z, expected.z, 1e-12);
}

TEST_F(SmoothTriangleTest, PointsOutsideTheTriangleMiss) {
  SceneObject* triangle = createSmoothTriangle(placing, corners, normals);
  struct Case {
    double x, y;
    bool hits;
  };
  // Each miss breaks one weight: 0.6 + 0.6 leaves b0 = -0.2, and the next two make b1 or b2 equal
  // to -0.1. The last point stays inside with b0 = 0.1.
  for (const Case& c : {Case{0.6, 0.6, false}, Case{-0.1, 0.5, false}, Case{0.5, -0.1, false}, Case{0.45, 0.45, true}}) {
    bool hits;
    normalSeenFromAbove(triangle, c.x, c.y, hits);
    EXPECT_EQ(hits, c.hits) << c.x << " " << c.y;
  }
  // The direction is perpendicular to the plane normal, so the denominator is 0 and the routine
  // returns before dividing by it.
  HitRecord hit;
  EXPECT_FALSE(intersects(triangle, rayTowards({-1, 0.2, 0}, {1, 0, 0}), hit));  // in the plane
}

TEST_F(SmoothTriangleTest, PlaneSideFollowsTheVertexNormalsWhateverTheOrder) {
  // Swapping two corners turns the cross product from +z to -z. The vertex normals sum to (2, 1,
  // 6), whose dot product with -z is negative, so the plane normal is flipped back up.
  const Vec3 reversed[3] = {corners[0], corners[2], corners[1]};
  const Vec3 reversedNormals[3] = {normals[0], normals[2], normals[1]};
  for (SceneObject* triangle :
       {createSmoothTriangle(placing, corners, normals), createSmoothTriangle(placing, reversed, reversedNormals)}) {
    HitRecord hit;
    ASSERT_TRUE(intersects(triangle, rayTowards({0.2, 0.2, 2}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.entering, 1);  // the vertex normals point up, towards the ray's origin
    EXPECT_EQ(hit.insideObject, triangle);
    ASSERT_TRUE(intersects(triangle, rayTowards({0.2, 0.2, -2}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.entering, 0);
  }
}

// Both edges lie along (1, 1, 0), so their cross product is zero and the triangle is marked
// degenerate. The first ray goes straight through the middle vertex and must still miss, while the
// box is built from the vertices as usual.
TEST_F(SmoothTriangleTest, CollinearVerticesAreNeverHit) {
  const Vec3 line[3] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}};
  SceneObject* triangle = createSmoothTriangle(placing, line, normals);
  HitRecord hit;
  EXPECT_FALSE(intersects(triangle, rayTowards({1, 1, 1}, {0, 0, -1}), hit));
  EXPECT_FALSE(intersects(triangle, rayTowards({5, -3, 1}, {0, 0, -1}), hit));
  EXPECT_DOUBLE_EQ(triangle->boxMax.x, 2);
}

// A height field of triangles seen straight down, as a terrain is: rays through the shared edges
// and corners, at awkward coordinates, each meet at least one triangle (no holes between them).
TEST_F(SmoothTriangleTest, RaysThroughSharedEdgesAlwaysMeetATriangle) {
  constexpr int kCells = 6;
  auto height = [](int i, int j) { return 0.37 * std::sin(1.7 * i + 0.3) * std::cos(1.1 * j) + 0.01 * i * j; };
  // Steps of a third and a seventh have no exact binary form, so the corners carry rounding errors
  // that could open a gap between neighbours.
  auto corner = [&](int i, int j) { return Vec3{0.1 + i / 3.0, -0.7 + j / 7.0, height(i, j)}; };
  std::vector<SceneObject*> triangles;
  const Vec3 up[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      // The two triangles of a cell run along their common diagonal in opposite directions, so a
      // point just off it lies on the inner side of one of them.
      const Vec3 first[3] = {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1)};
      const Vec3 second[3] = {corner(i, j), corner(i + 1, j + 1), corner(i, j + 1)};
      triangles.push_back(createSmoothTriangle(placing, first, up));
      triangles.push_back(createSmoothTriangle(placing, second, up));
    }
  }
  int rays = 0, holes = 0;
  for (int i = 1; i < kCells - 1; ++i) {
    for (int j = 2; j < kCells - 1; ++j) {
      // Edges from this inner corner to its neighbours, the mesh's border left out.
      const Vec3 from = corner(i, j);
      for (const Vec3& to : {corner(i + 1, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i, j - 1)}) {
        // Steps 0 and 64 are the corners themselves, and dividing by 64 is exact, so s reaches
        // exactly 1.
        for (int step = 0; step <= 64; ++step) {
          const double s = step / 64.0;
          const Vec3 onEdge = from + s * (to - from);
          // The direction is already unit length, and z = 5 is above the whole field, whose
          // heights stay below 1.
          const Ray ray{{onEdge.x, onEdge.y, 5}, {0, 0, -1}};
          bool met = false;
          for (SceneObject* triangle : triangles) {
            HitRecord hit;
            met = met || intersects(triangle, ray, hit);
          }
          ++rays;
          if (!met) ++holes;
        }
      }
    }
  }
  EXPECT_EQ(holes, 0) << "of " << rays << " rays";
}

}  // namespace

}  // namespace renderer
