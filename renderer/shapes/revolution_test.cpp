#include "renderer/shapes/revolution.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "renderer/scene/primitive.h"
#include "renderer/shapes/mesh_testing.h"

namespace renderer {

namespace {

using meshtesting::expectPoint;
using meshtesting::rawTrianglesOf;
using meshtesting::writtenText;

std::string revolutionText(const std::vector<ProfilePoint>& profile, int steps) {
  return writtenText([&](std::FILE* file) {
    writeRevolutionTriangles(file, profile.data(), static_cast<int>(profile.size()), steps);
  });
}

const std::vector<ProfilePoint> kClosedProfile = {{0, 0}, {1, 1}, {1, 2}, {0, 3}};

TEST(RevolutionTessellation, ClosedProfileHasBodyAndBothCaps) {
  const auto triangles = rawTrianglesOf(revolutionText(kClosedProfile, 4));
  ASSERT_EQ(triangles.size(), 16u);
  expectPoint(triangles[0][0], 1, 0, 1);
  expectPoint(triangles[0][1], 1, 0, 2);
  expectPoint(triangles[0][2], 0, -1, 2);
  for (int cap = 8; cap < 12; ++cap) expectPoint(triangles[cap][1], 0, 0, 0);
  for (int cap = 12; cap < 16; ++cap) expectPoint(triangles[cap][2], 0, 0, 3);
}

struct CountCase {
  std::vector<ProfilePoint> profile;
  int steps;
  std::size_t triangles;
};

TEST(RevolutionTessellation, TriangleCounts) {
  const CountCase cases[] = {
      {{{1, 0}, {2, 1}, {1, 2}}, 5, 20},             // open at both ends: body only
      {{{0, 0}, {1, 1}, {2, 2}}, 6, 6 * 2 + 6},      // start cap only
      {{{1, 0}, {1, 1}, {0, 2}}, 6, 6 * 2 + 6},      // end cap only
      {{{1, 0}, {1, 1}}, 1, 3 * 2},                  // one step becomes three
      {{{1, 0}, {1, 1}}, 2, 3 * 2},
      {{{0, 0}, {1, 1}}, 3, 3},                      // a cone: its cap is all there is
      {{{1, 0}}, 8, 0},                              // one point turns into nothing
  };
  for (const CountCase& shape : cases) {
    SCOPED_TRACE(shape.steps);
    EXPECT_EQ(rawTrianglesOf(revolutionText(shape.profile, shape.steps)).size(), shape.triangles);
  }
}

// Heights are distinct, so each vertex's height names its profile point.
TEST(RevolutionTessellation, VerticesLieOnTheirProfileCircle) {
  const std::vector<ProfilePoint> profile = {{0, -1}, {0.5f, 0}, {2, 1.5f}, {1.25f, 3}, {0, 4}};
  for (int steps : {3, 7, 16}) {
    SCOPED_TRACE(steps);
    for (const auto& triangle : rawTrianglesOf(revolutionText(profile, steps))) {
      for (const MeshPoint& corner : triangle) {
        const ProfilePoint* point = nullptr;
        for (const ProfilePoint& candidate : profile)
          if (std::fabs(candidate.v - corner.z) < 1e-6) point = &candidate;
        ASSERT_NE(point, nullptr) << corner.z;
        EXPECT_NEAR(std::hypot(corner.x, corner.y), point->u, 1e-5);
      }
    }
  }
}

// The closing column of triangles meets the first with identical coordinates, so the seam
// is no edge of the mesh: every vertex written lies at one of the step angles.
TEST(RevolutionTessellation, LastStepClosesOnTheFirstAngle) {
  const std::string text = revolutionText({{10, 0}, {10, 1}}, 12);
  const auto triangles = rawTrianglesOf(text);
  std::set<std::string> points;
  for (const auto& triangle : triangles)
    for (const MeshPoint& corner : triangle)
      points.insert(std::to_string(corner.x) + " " + std::to_string(corner.y) + " " + std::to_string(corner.z));
  EXPECT_EQ(points.size(), 24u);
}

class RevolutionBuild : public meshtesting::MeshTest {};

TEST_F(RevolutionBuild, PlacesSmoothTrianglesAndRemovesItsWorkingFile) {
  ASSERT_EQ(buildSurfaceOfRevolution(scene, placing, kClosedProfile.data(), 4, 4), MeshStatus::kBuilt);
  EXPECT_EQ(scene.objectCount, 16);
  EXPECT_EQ(scene.statements.surfacesOfRevolution, 1);
  EXPECT_THAT(printed(), ::testing::HasSubstr("\nCalcul de la surface de révolution n°1...\n"));
  expectNoWorkFiles();
  ASSERT_EQ(buildSurfaceOfRevolution(scene, placing, kClosedProfile.data(), 4, 4), MeshStatus::kBuilt);
  EXPECT_THAT(printed(), ::testing::HasSubstr("révolution n°2..."));
}

// A tube: by symmetry every vertex of its lower rim leans from its own direction by the same
// angle, the one at the seam too, which it does only when the first and last columns share it.
TEST_F(RevolutionBuild, SmoothedNormalsJoinAcrossTheSeam) {
  const ProfilePoint profile[] = {{2, 0}, {2, 1}};
  ASSERT_EQ(buildSurfaceOfRevolution(scene, placing, profile, 2, 8), MeshStatus::kBuilt);
  const auto triangles = meshtesting::smoothTrianglesOf(scene);
  ASSERT_EQ(triangles.size(), 16u);
  std::vector<double> leans;
  for (const SmoothTriangleParameters* triangle : triangles) {
    for (int corner = 0; corner < 3; ++corner) {
      const Vec3& vertex = triangle->vertices[corner];
      const Vec3& normal = triangle->normals[corner];
      if (std::fabs(vertex.z) > 1e-9) continue;
      EXPECT_NEAR(normal.z, 0, 1e-6);
      leans.push_back(std::remainder(std::atan2(normal.y, normal.x) - std::atan2(vertex.y, vertex.x), 2 * M_PI));
    }
  }
  ASSERT_EQ(leans.size(), 24u);
  for (double lean : leans) EXPECT_NEAR(lean, leans.front(), 1e-4);
  EXPECT_GT(std::fabs(leans.front()), 1e-3);  // the facets of a column do not lean alike
}

// Every facet turns the same way: the facet normals of a closed profile all point out of the
// solid, the caps' too, so the normals averaged next to the axis do not cancel.
TEST(RevolutionTessellation, CapsTurnLikeTheBody) {
  const auto triangles = rawTrianglesOf(revolutionText(kClosedProfile, 6));
  ASSERT_EQ(triangles.size(), 24u);
  for (std::size_t index = 0; index < triangles.size(); ++index) {
    const auto& t = triangles[index];
    const Vec3 a{t[0].x, t[0].y, t[0].z}, b{t[1].x, t[1].y, t[1].z}, c{t[2].x, t[2].y, t[2].z};
    const Vec3 facetNormal = cross(b - a, c - a);
    const Vec3 centre = (1.0 / 3.0) * (a + b + c);
    // Out of the solid: away from the axis point at the facet's height, and from the middle.
    const Vec3 outward = centre - Vec3{0, 0, 1.5};
    EXPECT_GT(dot(facetNormal, outward), 0) << "triangle " << index;
  }
}

// A revolved sphere: every smoothed vertex normal points out of it, at the poles' rings too.
TEST_F(RevolutionBuild, ARevolvedSphereHasOutwardNormalsNextToItsPoles) {
  std::vector<ProfilePoint> profile;
  for (int j = 0; j <= 8; ++j) {
    const double angle = M_PI * j / 8;
    profile.push_back({static_cast<float>(std::sin(angle)), static_cast<float>(-std::cos(angle))});
  }
  profile.front().u = profile.back().u = 0;
  ASSERT_EQ(buildSurfaceOfRevolution(scene, placing, profile.data(), static_cast<int>(profile.size()), 12), MeshStatus::kBuilt);
  const auto triangles = meshtesting::smoothTrianglesOf(scene);
  ASSERT_EQ(triangles.size(), 12u * (2 * 6 + 2));
  for (const SmoothTriangleParameters* triangle : triangles) {
    for (int corner = 0; corner < 3; ++corner) {
      const Vec3& vertex = triangle->vertices[corner];
      const Vec3& normal = triangle->normals[corner];
      if (length(vertex) < 0.5) continue;  // no such vertex: all lie on the unit sphere
      EXPECT_GT(dot(normal, vertex), 0.9 * length(normal) * length(vertex))
          << vertex.x << " " << vertex.y << " " << vertex.z;
    }
  }
}

// Rays leaving a revolved sphere from any of its triangles, anywhere on the side its
// interpolated normal faces, meet no other triangle of it: the smooth sphere it stands for has
// no such crossing (they dipped under their own facet and met a neighbour from behind).
TEST_F(RevolutionBuild, RaysLeavingASmoothMeshDoNotMeetItsNeighboursAtOnce) {
  std::vector<ProfilePoint> profile;
  for (int j = 0; j <= 16; ++j) {
    const double angle = M_PI * j / 16;
    profile.push_back({static_cast<float>(std::sin(angle)), static_cast<float>(-std::cos(angle))});
  }
  profile.front().u = profile.back().u = 0;
  ASSERT_EQ(buildSurfaceOfRevolution(scene, placing, profile.data(), static_cast<int>(profile.size()), 24), MeshStatus::kBuilt);
  std::vector<SceneObject*> triangles;
  for (SceneObject* object = scene.objects; object; object = object->next) triangles.push_back(object);
  std::uint32_t seed = 12345;
  auto unit = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return ((seed >> 8) & 0xFFFF) / 65535.0;
  };
  int rays = 0, met = 0;
  for (SceneObject* start : triangles) {
    const auto* triangle = static_cast<const SmoothTriangleParameters*>(start->parameters);
    for (int sample = 0; sample < 8; ++sample) {
      double b1 = unit(), b2 = unit();
      if (b1 + b2 > 1) b1 = 1 - b1, b2 = 1 - b2;
      const double b0 = 1 - b1 - b2;
      const Vec3 point = b0 * triangle->vertices[0] + b1 * triangle->vertices[1] + b2 * triangle->vertices[2];
      const Vec3 normal = b0 * triangle->normals[0] + b1 * triangle->normals[1] + b2 * triangle->normals[2];
      Vec3 direction{unit() - 0.5, unit() - 0.5, unit() - 0.5};
      if (length(direction) < 1e-3) continue;
      normalise(direction);
      if (dot(direction, normal) < 0) direction = -direction;
      ++rays;
      for (SceneObject* other : triangles) {
        HitRecord hit;
        if (other != start && other->routines->intersect(other, Ray{point, direction}, hit)) {
          ++met;
          break;
        }
      }
    }
  }
  EXPECT_GT(rays, 3000);
  EXPECT_EQ(met, 0) << "of " << rays << " rays";
}

TEST_F(RevolutionBuild, AFileOfTheWorkingFilesNameIsLeftAlone) {
  directory.write("surfrev.tri", "the user's own\n");
  ASSERT_EQ(buildSurfaceOfRevolution(scene, placing, kClosedProfile.data(), 4, 4), MeshStatus::kBuilt);
  EXPECT_EQ(scene.objectCount, 16);
  EXPECT_EQ(directory.read("surfrev.tri"), "the user's own\n");
  EXPECT_FALSE(directory.exists("surfre01.tri"));
}

TEST_F(RevolutionBuild, InsideABlockTheTrianglesAreMoved) {
  Block block;
  deplacer(block.matrix, {0, 0, 5});
  placing.currentBlock = &block;
  const ProfilePoint profile[] = {{1, 0}, {1, 1}};
  ASSERT_EQ(buildSurfaceOfRevolution(scene, placing, profile, 2, 3), MeshStatus::kBuilt);
  for (const SmoothTriangleParameters* triangle : meshtesting::smoothTrianglesOf(scene))
    for (const Vec3& corner : triangle->vertices) EXPECT_GE(corner.z, 5 - 1e-9);
}

}  // namespace

}  // namespace renderer
