/*
 * Builds a table of random lattice values and a sine table from one seed, then computes smooth
 * noise from them. setupNoise must fill the tables before the other functions read them.
 * latticeNoise hashes the corners of the cell around a point into table slots and blends their
 * values; noiseVector and the two octave sums are built on it. The tables are read-only after
 * setup, but the octave sums change the caller's point.
 */
#include "renderer/engine/noise.h"

#include <algorithm>
#include <cmath>
#include <ctime>


namespace renderer {

namespace {

constexpr std::uint32_t kFixedSeed = 666;
constexpr double kGoldenFraction = 0.6180339;
constexpr double kTurn = 6.28318530718;

// The lattice index part of an integer coordinate: floor(frac(n x 0.6180339) x prime).
int hashCoordinate(double integer, int prime) {
  // Subtracting the floor keeps the fraction positive for negative coordinates too. With prime
  // 173, 1 gives 0.6180339 x 173 = 106.9, slot 106, and -1 gives 0.3819661 x 173 = 66.1, slot 66.
  const double scaled = integer * kGoldenFraction;
  const double hash = std::floor((scaled - std::floor(scaled)) * prime);
  // Coordinates too large (or not numbers) for a fraction fall back on the first slot.
  if (!(hash >= 0.0 && hash < prime)) return 0;
  return static_cast<int>(hash);
}

// Two parabolas meeting at 0.5 with the same slope, and flat at 0 and 1, so the noise shows no
// crease at cell borders. 0.25 gives 0.125 and 0.75 gives 0.875.
double easeWeight(double fraction) {
  if (fraction <= 0.5) return 2.0 * fraction * fraction;
  const double rest = 1.0 - fraction;
  return 1.0 - 2.0 * rest * rest;
}

double mix(double low, double high, double weight) { return low * (1.0 - weight) + high * weight; }

int octaveCount(int octaves) { return std::min(octaves, kMaximumOctaves); }

}  // namespace

void fillNoiseTables(NoiseTables& tables, RandomGenerator& random) {
  for (double& value : tables.lattice) value = unitRandom(random) - 0.5;
  for (int index = 0; index < kSineTableSize; ++index) tables.sine[index] = std::sin(index * 0.001 * kTurn);
}

void setupNoise(EngineState& engine) {
  const bool fromClock = engine.scene != nullptr && engine.scene->environment.stochastic != 0;
  engine.runSeed = fromClock ? static_cast<std::uint32_t>(std::time(nullptr)) : kFixedSeed;
  RandomGenerator random{engine.runSeed};
  fillNoiseTables(engine.noise, random);
  // Copied after the fill, so later draws continue behind the lattice's instead of repeating them.
  engine.random = random;
}

double latticeNoise(const NoiseTables& tables, const Vec3& point) {
  const double ix = std::floor(point.x), iy = std::floor(point.y), iz = std::floor(point.z);
  const double sx = easeWeight(point.x - ix), sy = easeWeight(point.y - iy), sz = easeWeight(point.z - iz);
  const int hx[2] = {hashCoordinate(ix, 173), hashCoordinate(ix + 1, 173)};
  const int hy[2] = {hashCoordinate(iy, 263), hashCoordinate(iy + 1, 263)};
  const int hz[2] = {hashCoordinate(iz, 337), hashCoordinate(iz + 1, 337)};
  // The three hashes can add up to 172 + 262 + 336 = 770, past the table; the mask wraps that to
  // slot 258. It works as a remainder because the size is a power of two.
  auto corner = [&](int a, int b, int c) { return tables.lattice[(hx[a] + hy[b] + hz[c]) & (kLatticeSize - 1)]; };
  const double near = mix(mix(corner(0, 0, 0), corner(1, 0, 0), sx), mix(corner(0, 1, 0), corner(1, 1, 0), sx), sy);
  const double far = mix(mix(corner(0, 0, 1), corner(1, 0, 1), sx), mix(corner(0, 1, 1), corner(1, 1, 1), sx), sy);
  return mix(near, far, sz);
}

void noiseVector(const NoiseTables& tables, const Vec3& point, Vec3& out) {
  out.x = latticeNoise(tables, point);
  out.y = latticeNoise(tables, {point.y + 173, point.x + 263, point.z + 337});
  out.z = latticeNoise(tables, {point.y + 436, point.x + 600, point.z + 510});
}

double fractalSum(const NoiseTables& tables, Vec3& point, int octaves) {
  double sum = 0;
  double weight = 1.0;
  for (int octave = 0; octave < octaveCount(octaves); ++octave) {
    sum += latticeNoise(tables, point) * weight;
    weight *= 0.5;
    point = point * 2.0;
  }
  return sum;
}

void turbulenceVector(const NoiseTables& tables, Vec3& point, Vec3& out, int octaves) {
  out = Vec3{};
  double weight = 1.0;
  for (int octave = 0; octave < octaveCount(octaves); ++octave) {
    Vec3 value;
    noiseVector(tables, point, value);
    out = out + value * weight;
    weight *= 0.5;
    point = point * 2.0;
  }
}

double tableSine(const NoiseTables& tables, double t) {
  // Mirroring makes the result exactly odd. A NaN fails this comparison and goes on to the slot
  // check below.
  if (t < 0) return -tableSine(tables, -t);
  const double fraction = t - std::floor(t);
  const double slot = fraction * kSineTableSize;
  // Not a number, or a fraction rounded up to 1: keep the index inside the table.
  if (!(slot >= 0.0)) return tables.sine[0];
  return tables.sine[std::min(static_cast<int>(slot), kSineTableSize - 1)];
}

}  // namespace renderer
