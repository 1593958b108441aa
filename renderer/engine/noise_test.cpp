/*
 * Checks the noise functions against values rebuilt from their definitions. Most tests make an
 * engine through seededEngine, which runs setupNoise with the fixed seed, so the tables are the
 * same on every run. latticeSlot and a separately seeded generator give the expected slots and
 * draws, while the vector and octave tests recompute their sums from the simpler noise functions.
 * The last tests cover the table sine and coordinates too large, infinite or not a number.
 */
#include "renderer/engine/noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "renderer/engine/noise.h"
#include "renderer/scene/random.h"

namespace renderer {

namespace {

// The engine keeps a pointer to the scene, so the scene must outlive it. The stochastic flag is
// read during this call; changing it later does not refill the tables.
std::unique_ptr<EngineState> seededEngine(Scene& scene) {
  auto engine = std::make_unique<EngineState>();
  engine->scene = &scene;
  setupNoise(*engine);
  return engine;
}

// The table slot of an integer lattice point, from the hash's definition.
int latticeSlot(int x, int y, int z) {
  // Written out again rather than shared with the code under test, so a change to the hash there
  // shows up here. The floor keeps negative coordinates in range.
  auto hash = [](int n, int prime) {
    const double scaled = n * 0.6180339;
    return static_cast<int>(std::floor((scaled - std::floor(scaled)) * prime));
  };
  return (hash(x, 173) + hash(y, 263) + hash(z, 337)) & 511;
}

TEST(Noise, FixedSeedFillsTheLatticeFromTheRandSequence) {
  Scene scene;
  auto engine = seededEngine(scene);
  RandomGenerator reference;
  reference.seed = 666;
  for (int index = 0; index < kLatticeSize; ++index)
    ASSERT_EQ(engine->noise.lattice[index], reference.next() / 32767.0 - 0.5) << index;
}

TEST(Noise, TwoSetupsWithTheFixedSeedAgree) {
  Scene scene;
  auto first = seededEngine(scene);
  // Moves the first engine's generator on, to show that a second setup starts from the seed and
  // not from where another engine stopped.
  first->random.next();
  auto second = seededEngine(scene);
  EXPECT_EQ(std::memcmp(first->noise.lattice, second->noise.lattice, sizeof first->noise.lattice), 0);
  // The render's generator continues from the same state too, so jittered samples repeat.
  EXPECT_EQ(second->random.seed, [] {
    RandomGenerator reference;
    reference.seed = 666;
    for (int index = 0; index < kLatticeSize; ++index) reference.next();
    return reference.seed;
  }());
}

TEST(Noise, ClockSeedGivesAnotherLattice) {
  Scene scene;
  auto fixed = seededEngine(scene);
  // Set between the two setups: the first lattice is already filled from the fixed seed and keeps
  // its values.
  scene.environment.stochastic = 1;
  auto clocked = seededEngine(scene);
  EXPECT_NE(std::memcmp(fixed->noise.lattice, clocked->noise.lattice, sizeof fixed->noise.lattice), 0);
}

TEST(Noise, IntegerPointsGiveTheirCornerValue) {
  Scene scene;
  auto engine = seededEngine(scene);
  const int points[][3] = {{0, 0, 0}, {1, 2, 3}, {-4, 7, -9}, {13, -1, 100}, {-250, 333, 5}};
  for (const auto& p : points) {
    const double value = latticeNoise(engine->noise, {double(p[0]), double(p[1]), double(p[2])});
    EXPECT_EQ(value, engine->noise.lattice[latticeSlot(p[0], p[1], p[2])]) << p[0] << " " << p[1] << " " << p[2];
  }
}

TEST(Noise, StaysWithinHalfAndIsContinuous) {
  Scene scene;
  auto engine = seededEngine(scene);
  // A fixed seed, so a failing sample comes back on the next run.
  std::mt19937 generator(3);
  std::uniform_real_distribution<double> coordinate(-100, 100);
  double smallest = 1, largest = -1;
  for (int sample = 0; sample < 20000; ++sample) {
    const Vec3 point{coordinate(generator), coordinate(generator), coordinate(generator)};
    const double value = latticeNoise(engine->noise, point);
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
    // The eased weights have a bounded slope: a tiny step moves the value a tiny bit.
    const double nearby = latticeNoise(engine->noise, point + Vec3{1e-7, -1e-7, 1e-7});
    // The eased weight has slope 2 at most and corner values differ by 1 at most, so a step of
    // 1e-7 on three axes moves the noise by no more than about 6e-7, well under the tolerance.
    ASSERT_NEAR(value, nearby, 1e-5);
  }
  EXPECT_GE(smallest, -0.5);
  EXPECT_LE(largest, 0.5);
  EXPECT_LT(smallest, -0.2);  // the values spread over the range, not stuck at one
  EXPECT_GT(largest, 0.2);
}

TEST(Noise, HalfwayBetweenTwoCornersIsTheirMean) {
  Scene scene;
  auto engine = seededEngine(scene);
  // With y and z whole, their weights are 0 and the value depends on the two x corners alone. At
  // 3.5 the weight is 2 x 0.5^2 = 0.5, hence the mean.
  const double low = latticeNoise(engine->noise, {3, 5, 7});
  const double high = latticeNoise(engine->noise, {4, 5, 7});
  EXPECT_NEAR(latticeNoise(engine->noise, {3.5, 5, 7}), (low + high) / 2, 1e-15);
  // A quarter of the way the eased weight is 2 x 0.25^2 = 0.125.
  EXPECT_NEAR(latticeNoise(engine->noise, {3.25, 5, 7}), low * 0.875 + high * 0.125, 1e-15);
}

TEST(Noise, NoiseVectorSwapsAndShiftsTheAxes) {
  Scene scene;
  auto engine = seededEngine(scene);
  const Vec3 point{1.3, -2.7, 0.4};
  Vec3 value;
  noiseVector(engine->noise, point, value);
  EXPECT_EQ(value.x, latticeNoise(engine->noise, point));
  EXPECT_EQ(value.y, latticeNoise(engine->noise, {point.y + 173, point.x + 263, point.z + 337}));
  EXPECT_EQ(value.z, latticeNoise(engine->noise, {point.y + 436, point.x + 600, point.z + 510}));
}

TEST(Noise, FractalSumHalvesEachOctaveAndDoublesThePoint) {
  Scene scene;
  auto engine = seededEngine(scene);
  const Vec3 start{0.7, 1.9, -3.2};
  Vec3 point = start;
  const double sum = fractalSum(engine->noise, point, 3);
  const double expected = latticeNoise(engine->noise, start) + latticeNoise(engine->noise, start * 2.0) / 2 +
                          latticeNoise(engine->noise, start * 4.0) / 4;
  EXPECT_NEAR(sum, expected, 1e-15);
  // Three octaves double the point three times, the last time after the final sample, so the
  // caller gets it back times 8.
  EXPECT_EQ(point.x, start.x * 8);
  EXPECT_EQ(point.z, start.z * 8);
}

TEST(Noise, TurbulenceVectorSumsNoiseVectors) {
  Scene scene;
  auto engine = seededEngine(scene);
  const Vec3 start{2.2, 0.1, 5.5};
  Vec3 point = start;
  Vec3 sum;
  // Two octaves: the second is sampled at twice the start and weighs half, and the point ends at
  // four times the start.
  turbulenceVector(engine->noise, point, sum, 2);
  Vec3 first, second;
  noiseVector(engine->noise, start, first);
  noiseVector(engine->noise, start * 2.0, second);
  EXPECT_NEAR(sum.x, first.x + second.x / 2, 1e-15);
  EXPECT_NEAR(sum.y, first.y + second.y / 2, 1e-15);
  EXPECT_NEAR(sum.z, first.z + second.z / 2, 1e-15);
  EXPECT_EQ(point.y, start.y * 4);
}

TEST(Noise, TableSineFollowsOneTurnPerUnitAndIsOdd) {
  Scene scene;
  auto engine = seededEngine(scene);
  for (double t : {0.0, 0.1, 0.25, 0.5, 0.77, 1.25, 3.9, 41.0625}) {
    // Truncating the index loses up to one table step, 0.001 of a turn or 0.00628 radians. Sine
    // never changes faster than its angle, so the error stays below 0.0063.
    EXPECT_NEAR(tableSine(engine->noise, t), std::sin(t * 6.28318530718), 0.0063) << t;
    EXPECT_EQ(tableSine(engine->noise, -t), -tableSine(engine->noise, t)) << t;
  }
  EXPECT_EQ(tableSine(engine->noise, 0.25), engine->noise.sine[250]);
  // The fraction 0.0004 lands at 0.4 of a slot, which is cut to slot 0.
  EXPECT_EQ(tableSine(engine->noise, 2.0004), engine->noise.sine[0]);  // the index is truncated
}

TEST(Noise, HugeCoordinatesStayInRange) {
  Scene scene;
  auto engine = seededEngine(scene);
  // Above 2^52 a double has no fractional part left, so for 1e30 the hash's fraction is 0 and the
  // first slot is used. 4.5e15 lies just below that bound.
  for (double huge : {1e30, -1e300, 4.5e15}) {
    EXPECT_LE(std::fabs(latticeNoise(engine->noise, {huge, 1.5, -huge})), 0.5) << huge;
    EXPECT_LE(std::fabs(tableSine(engine->noise, huge)), 1.0) << huge;
  }
  // Not numbers at all: the table is never read outside its bounds.
  EXPECT_EQ(tableSine(engine->noise, HUGE_VAL), engine->noise.sine[0]);
  // Infinity minus its floor is NaN, so both calls meet the same check, which returns the first
  // entry before any conversion to int.
  EXPECT_EQ(tableSine(engine->noise, NAN), engine->noise.sine[0]);
}

}  // namespace

}  // namespace renderer
