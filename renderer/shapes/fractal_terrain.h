#pragma once
// The fractal terrain: one triangle cut recursively into four by its edge midpoints, each new
// midpoint raised or lowered along z by an amount that depends only on where it lies and that
// shrinks at each level. So the same script always gives the same terrain, and two triangles
// that share an edge move its midpoint alike.
#include <cstdint>
#include <cstdio>

#include "renderer/scene/placing.h"
#include "renderer/scene/scene.h"
#include "renderer/shapes/triangle_file.h"

namespace renderer {

// 4^15 triangles is as many as a 32-bit count of facets holds; past it no machine would finish,
// and the cutting would only go deeper into the stack.
inline constexpr int kMostTerrainLevels = 15;

struct TerrainValues {
  float roughness = 0;  // D: each level's amplitude is the previous one / 2^D
  float scale = 0;      // S: height scale
  int levels = 0;       // L: 4^L triangles; below 1 the starting triangle is left whole
  MeshPoint corners[3];
};

// A bell-shaped value between -6 and 6 drawn from a generator seeded with the seed:
// the sum of twelve draws / 32767, less 6.
float terrainNoise(std::uint32_t seed);

// The seed of a midpoint (before it moves): x 10000 + y 100 + z in single precision, truncated
// toward zero and taken modulo 2^32, so points below zero have seeds too.
std::uint32_t terrainSeed(const MeshPoint& midpoint);

// Cuts the triangle into four, moves the three midpoints, and writes the four (level 1 or
// less) or cuts each again with level - 1 and amplitude x ratio. Stops writing as soon as a key
// waits, which the builder then answers by ending the run.
void subdivideTerrain(std::FILE* file, const MeshPoint& p0, const MeshPoint& p1, const MeshPoint& p2, int level,
                      float amplitude, float ratio);

// Counts the terrain, prints its number, and builds it through "terrain.tri".
MeshStatus buildFractalTerrain(Scene& scene, Placing& placing, const TerrainValues& terrain);

}  // namespace renderer
