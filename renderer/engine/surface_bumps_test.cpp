/*
 * Checks the offset of each bump on its own against numbers worked out by hand, then perturbNormal
 * as a whole. The noise tests fill their tables from a fixed seed and rebuild the expected value
 * from the noise functions themselves, so they fix how the noise is scaled, weighted and summed,
 * not what the noise looks like. Expected signs matter as much as sizes, because several bumps
 * turn single components over.
 */
#include "renderer/engine/surface_bumps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "renderer/engine/noise.h"
#include "renderer/scene/random.h"

namespace renderer {

namespace {

// One full turn in radians. The rounding error, about 4e-13, stays below the 1e-12 tolerances at
// the few turns used here.
constexpr double kTurn = 6.28318530718;

TEST(WaveBump, PushesAlongTheDirectionFromTheCentre) {
  Wave wave;
  wave.centre = {1, 1, 1};
  wave.peakToPeak = 2;
  wave.amplitude = 0.3;
  wave.phase = 0.1;
  // Distance 0.5: x = 0.25 + 0.1; no attenuation at q = 1.
  const Vec3 bump = waveBump(&wave, {1, 1.5, 1});
  EXPECT_NEAR(bump.x, 0, 1e-15);
  EXPECT_NEAR(bump.y, 0.3 * std::cos(kTurn * 0.35), 1e-12);
  EXPECT_NEAR(bump.z, 0, 1e-15);
}

TEST(WaveBump, AttenuationBelowOneFadesWithCycles) {
  Wave wave;
  wave.peakToPeak = 1;
  wave.amplitude = 1;
  wave.attenuation = 0.5;
  // The attenuation is raised to the number of cycles: 0.5^3 = 0.125 at distance 3 with a length
  // of 1.
  const Vec3 bump = waveBump(&wave, {3, 0, 0});  // three cycles out
  EXPECT_NEAR(bump.x, 0.125 * std::cos(kTurn * 3), 1e-12);
}

TEST(WaveBump, SourcesAddUpAndTheCentreItselfIsCalm) {
  Wave first, second;
  first.centre = {-1, 0, 0};
  second.centre = {1, 0, 0};
  first.next = &second;
  // Symmetric sources in phase cancel half way between them.
  const Vec3 between = waveBump(&first, {0, 0, 0});
  EXPECT_NEAR(between.x, 0, 1e-15);
  // At the centre the direction has no length, so normalising it without a check would divide 0 by
  // 0 and spread NaN into the normal.
  const Vec3 atCentre = waveBump(&second, {1, 0, 0});
  EXPECT_EQ(atCentre.x, 0.0);
  EXPECT_FALSE(std::isnan(atCentre.y));
}

TEST(SculptureBump, FollowsTheTextureOffsetOnlyWhenItsFirstPartIsSet) {
  Sculpture sculpture;
  sculpture.amplitude = 0.5;
  Vec3 bump = sculptureBump(sculpture, {0.2, 0.4, 0.6});
  EXPECT_NEAR(bump.x, 0.1, 1e-15);
  EXPECT_NEAR(bump.y, -0.2, 1e-15);
  EXPECT_NEAR(bump.z, -0.3, 1e-15);
  sculpture.inverse = 1;
  bump = sculptureBump(sculpture, {0.2, 0.4, 0.6});
  EXPECT_NEAR(bump.x, -0.1, 1e-15);
  // A first part of 0 switches the whole bump off: y stays 0 although the offset's y is 0.4.
  bump = sculptureBump(sculpture, {0, 0.4, 0.6});
  EXPECT_EQ(bump.y, 0.0);
}

TEST(EngravingBump, DarkPartsDigInBrightPartsStandOut) {
  // One row of two pixels: (200, 10, 255), then (10, 200, 0). Red drives x, green y and blue z,
  // each as its value / 255 times the amplitude.
  unsigned char red[2] = {200, 10}, green[2] = {10, 200}, blue[2] = {255, 0};
  unsigned char* redRows[1] = {red};
  unsigned char* greenRows[1] = {green};
  unsigned char* blueRows[1] = {blue};
  Engraving engraving;
  engraving.secondAxis = {0, 1, 0};
  engraving.picture = {redRows, greenRows, blueRows, 2, 1};
  engraving.amplitude = 0.5;
  engraving.brightest = 0.6;
  engraving.darkest = 0.4;  // middle grey 0.5
  // 0.1 along the first axis falls in the left pixel, 0.6 further down in the right one.
  const Vec3 left = engravingBump(engraving, {0.1, 0.1, 0});
  EXPECT_NEAR(left.x, 0.5 * 200 / 255.0, 1e-12);
  EXPECT_NEAR(left.y, 0.5 * 10 / 255.0, 1e-12);  // dug in, then the y part turned over
  EXPECT_NEAR(left.z, -0.5, 1e-12);
  engraving.inverse = 1;
  const Vec3 right = engravingBump(engraving, {0.6, 0.1, 0});
  EXPECT_NEAR(right.x, 0.5 * 10 / 255.0, 1e-12);  // dug in, then inverted
  EXPECT_NEAR(right.y, -0.5 * 200 / 255.0, 1e-12);
  EXPECT_NEAR(right.z, 0.0, 1e-12);
}

TEST(FoldBump, SumsTenShrinkingOctavesOfNoiseMagnitudes) {
  auto tables = std::make_unique<NoiseTables>();
  RandomGenerator random{666};
  fillNoiseTables(*tables, random);
  const Vec3 point{0.3, 1.1, -2.4};
  const Vec3 bump = foldBump(*tables, 2.0, point);
  // The same sum built separately: octave i samples at 2^i times the point and weighs 1 / 2^i.
  double expected = 0;
  for (int octave = 0; octave < 10; ++octave) {
    Vec3 noise;
    noiseVector(*tables, point * std::pow(2.0, octave), noise);
    expected += std::fabs(noise.x) / std::pow(2.0, octave);
  }
  EXPECT_NEAR(bump.x, 2.0 * expected, 1e-12);
  EXPECT_GT(bump.y, 0);
  EXPECT_GT(bump.z, 0);
}

TEST(PerturbNormal, AddsTheBumpsAndNormalises) {
  auto tables = std::make_unique<NoiseTables>();
  RandomGenerator random{666};
  fillNoiseTables(*tables, random);
  Wave wave;
  wave.amplitude = 1;
  wave.peakToPeak = 4;  // at distance 4, cos(2 pi) = 1: a push of 1 along x
  Surface surface;
  surface.waves = &wave;
  Material material;
  material.surface = &surface;
  // The push of (1, 0, 0) makes (1, 1, 0), whose length is the root of 2, so both parts end at
  // sqrt(0.5).
  Vec3 normal{0, 1, 0};
  perturbNormal(*tables, material, {4, 0, 0}, normal);
  EXPECT_NEAR(normal.x, std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(normal.y, std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(length(normal), 1.0, 1e-12);
}

TEST(PerturbNormal, TurbulenceDividesThePointByItsScale) {
  auto tables = std::make_unique<NoiseTables>();
  RandomGenerator random{666};
  fillNoiseTables(*tables, random);
  Turbulence turbulence;
  turbulence.scale = {2, 4, 0};
  turbulence.amplitude = 3;
  turbulence.cycle = 2;
  // (1 / 2, 2 / 4) gives 0.5 twice, and the scale of 0 drops the 5 instead of dividing by it. The
  // turbulence in evaluateTexture multiplies by its scale instead.
  const Vec3 bump = turbulenceBump(*tables, turbulence, {1, 2, 5});
  Vec3 scaled{0.5, 0.5, 0};
  Vec3 expected;
  turbulenceVector(*tables, scaled, expected, 2);
  EXPECT_NEAR(bump.x, 3 * expected.x, 1e-15);
  EXPECT_NEAR(bump.z, 3 * expected.z, 1e-15);
}

}  // namespace

}  // namespace renderer
