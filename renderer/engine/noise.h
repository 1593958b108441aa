#pragma once
// Value noise over the 512-entry lattice table, its fractal sums and the table sine.
#include "renderer/engine/engine_state.h"

namespace renderer {

// Fills the lattice with 512 draws of the generator (already seeded) and builds the sine table.
void fillNoiseTables(NoiseTables& tables, RandomGenerator& random);

// Seeds a generator with 666, or with the clock when the scene asks for `stochastique`, and
// fills the context's noise tables from it; that seed is the run's seed, from which every line
// of the render draws its own stream.
void setupNoise(EngineState& engine);

// Smoothly interpolated lattice values, within [-0.5, 0.5]; at integer points the corner value.
double latticeNoise(const NoiseTables& tables, const Vec3& point);
// Three decorrelated noise values at the point.
void noiseVector(const NoiseTables& tables, const Vec3& point, Vec3& out);
// Sums of octaves of halving weight; both double the point in place after every octave.
double fractalSum(const NoiseTables& tables, Vec3& point, int octaves);
void turbulenceVector(const NoiseTables& tables, Vec3& point, Vec3& out, int octaves);

// sin(2 pi t) read from the table, index truncated.
double tableSine(const NoiseTables& tables, double t);

// Octaves past this add less than a double can hold; larger counts are cut to it.
constexpr int kMaximumOctaves = 64;

}  // namespace renderer
