#pragma once
// The run's 15-bit pseudo-random generator, with its exact sequence:
// seed = seed x 1103515245 + 12345 (32-bit), result = (seed >> 16) & 0x7fff.
#include <cstdint>

struct RandomGenerator {
  std::uint32_t seed = 1;
  int next() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7fff);
  }
};

constexpr int kRandMax = 32767;

// The generator shared by the engine, the particle spheres, the GIF dither and the terrain.
RandomGenerator& runRandom();
inline int rand15() { return runRandom().next(); }
inline void seedRand15(std::uint32_t seed) { runRandom().seed = seed; }
