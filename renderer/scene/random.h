#pragma once
// The 15-bit pseudo-random generator, with its exact sequence:
// seed = seed x 1103515245 + 12345 (32-bit), result = (seed >> 16) & 0x7fff.
// Each user owns its generator: the noise set-up, the render contexts, the terrain, the GIF
// dither.
#include <cstdint>

namespace renderer {

struct RandomGenerator {
  std::uint32_t seed = 1;
  int next() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7fff);
  }
};

constexpr int kRandMax = 32767;

// A draw in 0 .. 1: next() / 32767.
inline double unitRandom(RandomGenerator& random) { return random.next() / static_cast<double>(kRandMax); }

}  // namespace renderer
