// In single precision throughout, as the terrain's points are held.
#include "renderer/shapes/fractal_terrain.h"

#include <cmath>

#include "platform/keyboard.h"
#include "renderer/runtime/console.h"
#include "renderer/scene/random.h"
#include "renderer/shapes/mesh_building.h"

namespace renderer {

namespace {

constexpr float kInverseRandMax = 3.0518509e-05f;  // 1 / 32767
constexpr int kNoiseDraws = 12;

bool before(const MeshPoint& a, const MeshPoint& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

// The start point plus half the edge vector. The edge starts at the same end whichever
// triangle asks, so both triangles of a shared edge get the very same midpoint.
MeshPoint midpoint(const MeshPoint& a, const MeshPoint& b) {
  const MeshPoint& start = before(b, a) ? b : a;
  const MeshPoint& end = before(b, a) ? a : b;
  return {start.x + 0.5f * (end.x - start.x), start.y + 0.5f * (end.y - start.y), start.z + 0.5f * (end.z - start.z)};
}

void displace(MeshPoint& point, float amplitude) { point.z += terrainNoise(terrainSeed(point)) * amplitude; }

void writeTerrain(std::FILE* file, const void* shape) {
  const auto& terrain = *static_cast<const TerrainValues*>(shape);
  // No level at all: the triangle is the terrain, not a cutting that never reaches its end.
  if (terrain.levels < 1) {
    writeRawTriangle(file, terrain.corners);
    return;
  }
  const float ratio = 1.0f / std::pow(2.0f, terrain.roughness);
  subdivideTerrain(file, terrain.corners[0], terrain.corners[1], terrain.corners[2], terrain.levels,
                   terrain.scale * ratio, ratio);
}

}  // namespace

float terrainNoise(std::uint32_t seed) {
  RandomGenerator random{seed};
  float sum = 0;
  for (int draw = 0; draw < kNoiseDraws; ++draw) sum += static_cast<float>(random.next()) * kInverseRandMax;
  return sum - 6.0f;
}

std::uint32_t terrainSeed(const MeshPoint& midpoint) {
  const float value = midpoint.x * 10000.0f + midpoint.y * 100.0f + midpoint.z;
  // Far out of the 64-bit range (or not a number) the seed no longer matters, only that it is
  // defined: both triangles of an edge compute the same value.
  if (!(std::fabs(value) < 9.0e18f)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

void subdivideTerrain(std::FILE* file, const MeshPoint& p0, const MeshPoint& p1, const MeshPoint& p2, int level,
                      float amplitude, float ratio) {
  MeshPoint m01 = midpoint(p0, p1), m02 = midpoint(p0, p2), m12 = midpoint(p1, p2);
  displace(m12, amplitude);
  displace(m01, amplitude);
  displace(m02, amplitude);
  const MeshPoint triangles[4][3] = {{p0, m01, m02}, {p1, m12, m01}, {p2, m02, m12}, {m01, m12, m02}};
  if (level <= 1) {
    for (const auto& triangle : triangles) writeRawTriangle(file, triangle);
    return;
  }
  for (const auto& triangle : triangles) {
    if (platform::keyPending()) return;
    subdivideTerrain(file, triangle[0], triangle[1], triangle[2], level - 1, amplitude * ratio, ratio);
  }
}

MeshStatus buildFractalTerrain(Scene& scene, Placing& placing, const TerrainValues& terrain) {
  ++scene.statements.terrains;
  consolePrint("\nCalcul du terrain fractal n°%d...\n", scene.statements.terrains);
  return buildGeneratedMesh(scene, placing, kTerrainWorkFile, {writeTerrain, &terrain});
}

}  // namespace renderer
