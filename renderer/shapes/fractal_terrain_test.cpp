/*
 * Checks the terrain from the inside out: the noise and the seed alone, then the subdivision
 * through the triangles it writes as text, then whole builds that go through a working file into a
 * scene. A midpoint's move depends only on its position and the level's amplitude, so heights can
 * be given as constants and two runs compared character by character.
 */
#include "renderer/shapes/fractal_terrain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "renderer/scene/random.h"
#include "renderer/shapes/mesh_testing.h"

namespace renderer {

namespace {

using meshtesting::expectPoint;
using meshtesting::rawTrianglesOf;
using meshtesting::writtenText;

// Starts the recursion as the builder's writer does, with the first amplitude already reduced once
// by the ratio. Levels must be at least 1 to match the builder: subdivideTerrain cuts once even at
// level 0, while the writer then leaves the triangle whole.
std::string terrainText(const MeshPoint& p0, const MeshPoint& p1, const MeshPoint& p2, int levels, float roughness,
                        float scale) {
  const float ratio = 1.0f / std::pow(2.0f, roughness);
  return writtenText([&](std::FILE* file) { subdivideTerrain(file, p0, p1, p2, levels, scale * ratio, ratio); });
}

TEST(TerrainNoise, IsTheSumOfTwelveDrawsLessSix) {
  for (std::uint32_t seed : {0u, 500u, 50000u, 4294967295u}) {
    RandomGenerator generator;
    generator.seed = seed;
    double sum = 0;
    for (int draw = 0; draw < 12; ++draw) sum += generator.next() / 32767.0;
    // terrainNoise adds in single precision and this sum is in double, so the two differ by
    // rounding.
    EXPECT_NEAR(terrainNoise(seed), sum - 6, 1e-5) << seed;
  }
}

TEST(TerrainNoise, StaysWithinSixOfZero) {
  for (std::uint32_t seed = 0; seed < 20000; seed += 7) {
    const float noise = terrainNoise(seed);
    ASSERT_GE(noise, -6.0f);
    ASSERT_LE(noise, 6.0f);
  }
}

TEST(TerrainSeed, FollowsThePositionOnBothSidesOfZero) {
  EXPECT_EQ(terrainSeed({5, 5, 0}), 50500u);
  // 5 x 100 + 0.75 = 500.75, truncated to 500.
  EXPECT_EQ(terrainSeed({0, 5, 0.75f}), 500u);
  // -10000 wraps round modulo 2^32.
  EXPECT_EQ(terrainSeed({-1, 0, 0}), 4294967296u - 10000u);
  // -50 - 0.25 = -50.25 truncates toward zero to -50, not down to -51.
  EXPECT_EQ(terrainSeed({0, -0.5f, -0.25f}), 4294967296u - 50u);
  // 3e30 x 10000 is beyond the 9e18 limit, where the seed is fixed at 0.
  EXPECT_EQ(terrainSeed({3e30f, 0, 0}), 0u);
}

TEST(TerrainSubdivision, OneLevelMovesTheThreeMidpoints) {
  // Roughness 1 halves the scale of 2, so the amplitude is 1 and each height is the noise itself.
  const auto triangles = rawTrianglesOf(terrainText({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, 1, 1, 2));
  ASSERT_EQ(triangles.size(), 4u);
  // The seeds are 50000 for m01, 500 for m02 and 50500 for m12, taken from the midpoints while
  // their z is still 0.
  const double m01[3] = {5, 0, -0.9568}, m02[3] = {0, 5, 0.7055}, m12[3] = {5, 5, -1.4282};
  // A null entry stands for the starting corner with the triangle's own number. The middle
  // triangle has none, so corners needs only three rows.
  const double* expected[4][3] = {{nullptr, m01, m02}, {nullptr, m12, m01}, {nullptr, m02, m12}, {m01, m12, m02}};
  const double corners[3][3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  for (int triangle = 0; triangle < 4; ++triangle) {
    for (int corner = 0; corner < 3; ++corner) {
      const double* point = expected[triangle][corner] ? expected[triangle][corner] : corners[triangle];
      expectPoint(triangles[triangle][corner], point[0], point[1], point[2], 1e-4);
    }
  }
}

// Heights below the starting triangle's plane (z = 0 here): level k moves by S r^k x noise.
TEST(TerrainSubdivision, TwoLevelsKeepWithinTheirAmplitudes) {
  const auto triangles = rawTrianglesOf(terrainText({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, 2, 1, 2));
  ASSERT_EQ(triangles.size(), 16u);
  // A second-level midpoint starts between two points at most 6 from the plane and moves by at
  // most 3 more, so 9 is the bound.
  for (const auto& triangle : triangles)
    for (const MeshPoint& corner : triangle) EXPECT_LE(std::fabs(corner.z), 6 * 1.0 + 6 * 0.5);
}

TEST(TerrainSubdivision, NoHeightScaleGivesAFlatTriangle) {
  // With amplitude 0 at each level, midpoints between points at z = 1 stay at exactly 1.
  const auto triangles = rawTrianglesOf(terrainText({0, 0, 1}, {4, 0, 1}, {0, 4, 1}, 3, 0.7f, 0));
  ASSERT_EQ(triangles.size(), 64u);
  for (const auto& triangle : triangles)
    for (const MeshPoint& corner : triangle) EXPECT_EQ(corner.z, 1.0f);
}

// Each edge inside the mesh belongs to two triangles; a midpoint moved differently by its two
// triangles would split the edge and crack the terrain. Irregular triangles reaching below
// zero try the rounding of the midpoints and the negative seeds.
TEST(TerrainSubdivision, SharedEdgesMoveTheirMidpointsAlike) {
  const int levels = 4;
  const MeshPoint starts[][3] = {
      {{-26.3911f, -40.7661f, -1.03419f}, {-31.374f, -11.2089f, -1.54439f}, {16.9746f, -10.3233f, 4.35539f}},
      {{3.88168f, 34.6311f, -0.808055f}, {-18.6726f, 18.5219f, 0.245482f}, {-29.5548f, -5.65471f, 3.78117f}},
      {{-27.0423f, -47.2612f, 0.344139f}, {17.0468f, 41.3962f, -0.826952f}, {-4.27952f, 5.86898f, -0.693014f}},
  };
  for (const auto& start : starts) {
    const auto triangles = rawTrianglesOf(terrainText(start[0], start[1], start[2], levels, 0.8f, 3));
    ASSERT_EQ(triangles.size(), 256u);
    using Key = std::tuple<float, float, float>;
    // Counts the triangles on each edge. Keys compare exactly, so the slightest difference between
    // two copies of a midpoint makes separate edges.
    std::map<std::pair<Key, Key>, int> edges;
    for (const auto& triangle : triangles) {
      for (int side = 0; side < 3; ++side) {
        const MeshPoint& a = triangle[side];
        const MeshPoint& b = triangle[(side + 1) % 3];
        Key first{a.x, a.y, a.z}, second{b.x, b.y, b.z};
        // Two triangles may run along their shared edge in opposite directions; ordering the ends
        // gives both the same key.
        if (second < first) std::swap(first, second);
        ++edges[{first, second}];
      }
    }
    int boundary = 0;
    for (const auto& [edge, uses] : edges) {
      EXPECT_LE(uses, 2);
      if (uses == 1) ++boundary;
    }
    // Four levels halve each side of the starting triangle into 16 edges, 48 in all. A crack
    // inside would add edges used only once.
    EXPECT_EQ(boundary, 3 * (1 << levels)) << start[0].x;
  }
}

TEST(TerrainSubdivision, SameValuesGiveTheSameTerrain) {
  const std::string first = terrainText({0, 0, 0}, {8, 1, 0}, {2, 9, 0}, 3, 1, 1);
  EXPECT_EQ(terrainText({0, 0, 0}, {8, 1, 0}, {2, 9, 0}, 3, 1, 1), first);
}

class TerrainBuild : public meshtesting::MeshTest {};

TEST_F(TerrainBuild, PlacesFourToTheLevelsTrianglesAndRemovesItsWorkingFile) {
  TerrainValues terrain;
  terrain.roughness = 1;
  terrain.scale = 2;
  terrain.levels = 3;
  terrain.corners[1] = {10, 0, 0};
  terrain.corners[2] = {0, 10, 0};
  ASSERT_EQ(buildFractalTerrain(scene, placing, terrain), MeshStatus::kBuilt);
  // Three levels give 4^3 = 64 triangles.
  EXPECT_EQ(scene.objectCount, 64);
  EXPECT_EQ(scene.statements.terrains, 1);
  EXPECT_THAT(printed(), ::testing::HasSubstr("\nCalcul du terrain fractal n°1...\n"));
  EXPECT_THAT(printed(), ::testing::HasSubstr("· 64 facettes\r"));
  expectNoWorkFiles();
}

TEST_F(TerrainBuild, TwoRendersInOneFolderDoNotShareTheWorkingFile) {
  // Takes the working file's usual name before the build starts.
  directory.write("terrain.tri", "another render's triangles\n");
  TerrainValues terrain;
  terrain.scale = 1;
  terrain.levels = 1;
  terrain.corners[1] = {1, 0, 0};
  terrain.corners[2] = {0, 1, 0};
  ASSERT_EQ(buildFractalTerrain(scene, placing, terrain), MeshStatus::kBuilt);
  EXPECT_EQ(scene.objectCount, 4);
  // The build must neither overwrite nor remove the file it found, nor leave a numbered one
  // behind.
  EXPECT_EQ(directory.read("terrain.tri"), "another render's triangles\n");
  EXPECT_FALSE(directory.exists("terrai01.tri"));
}

}  // namespace

}  // namespace renderer
