/*
 * Tests the texture routines at two levels. The sample functions are called directly to check raw
 * weights, which may lie outside [0, 1], while evaluateTexture is run on a hit material to check
 * clamping, blending, nesting and turbulence. With the fixture's pure red first material and pure
 * blue second one, the blended colour reads as the weight itself: red is the weight and blue is
 * one minus it.
 */
#include "renderer/engine/textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "renderer/engine/noise.h"
#include "renderer/scene/random.h"

namespace renderer {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The texture points at materials in the same object, so they live equally long. GoogleTest builds
// a fresh fixture for each test, so changes made in one never reach another.
struct TextureFixture : ::testing::Test {
  std::unique_ptr<NoiseTables> tables = std::make_unique<NoiseTables>();
  Material first, second, hit;
  Texture texture;

  void SetUp() override {
    RandomGenerator random{666};
    fillNoiseTables(*tables, random);
    // Both colours are set together because the blend mixes diffuse, while the luminances in
    // scratch come from diffuseCopy.
    first.diffuse = first.diffuseCopy = {1, 0, 0};
    first.reflection = {0.5, 0.5, 0.5};
    first.refractionIndex = 1.5;
    first.specular = 20;
    second.diffuse = second.diffuseCopy = {0, 0, 1};
    second.ambient = {0.2, 0.2, 0.2};
    second.refraction = {0.9, 0.9, 0.9};
    second.flags = 0;  // transparent
    texture.firstMaterial = &first;
    texture.secondMaterial = &second;
    texture.sample = TextureKind::kDamier;
    // evaluateTexture follows this pointer without testing it, so it must be set before the call.
    hit.texture = &texture;
  }
};

// One probe of the checker: the weight is the first material's share, and a scale of 0 takes that
// axis out of the pattern.
struct DamierCase {
  Vec3 point;
  Vec3 scale;
  double transition;
  double weight;
};

TEST_F(TextureFixture, DamierAlternatesCellsAndMixesOnFaces) {
  // The distance is twice the fraction to the nearest face, so a transition of 0.2 reaches only
  // 0.1 of a cell to each side. At 1.2 the distance is 0.4, outside the band. A transition of 0
  // never divides, since every distance is at least 0. The point at -0.5 needs floor: cutting
  // towards zero would put it in cell 0 and give the wrong colour.
  const DamierCase cases[] = {
      {{0.5, 0.5, 0.5}, {1, 1, 1}, 0, 0.0},    // cell (0,0,0): even
      {{1.5, 0.5, 0.5}, {1, 1, 1}, 0, 1.0},    // (1,0,0): odd
      {{1.5, 1.5, 0.5}, {1, 1, 1}, 0, 0.0},    // (1,1,0): even
      {{-0.5, 0.5, 0.5}, {1, 1, 1}, 0, 1.0},   // (-1,0,0): odd
      {{3.0, 0.5, 0.5}, {2, 1, 1}, 0, 1.0},    // scale 2: (1,0,0)
      {{1.0, 0.5, 0.5}, {1, 1, 1}, 0.2, 0.5},  // on a face: half and half
      {{1.05, 0.5, 0.5}, {1, 1, 1}, 0.2, 0.75},  // inside the band: d = 0.1, t = 0.25, odd cell
      {{0.95, 0.5, 0.5}, {1, 1, 1}, 0.2, 0.25},  // the other side of the same face
      {{1.2, 0.5, 0.5}, {1, 1, 1}, 0.2, 1.0},  // beyond the band
      {{0.5, 7.5, 0.5}, {1, 0, 1}, 0, 0.0},    // y ignored: stripes along y
      {{0.5, -3.5, 1.5}, {1, 0, 1}, 0, 1.0},
  };
  for (const DamierCase& c : cases) {
    texture.scale = c.scale;
    texture.transition = c.transition;
    EXPECT_NEAR(damierSample(*tables, c.point, texture), c.weight, 1e-12)
        << c.point.x << " " << c.point.y << " " << c.point.z;
  }
}

TEST_F(TextureFixture, DamierAddsTheOffset) {
  texture.offset = {0.5, 0, 0};
  // The checker adds its offset, whereas the kinds that use textureCoordinates subtract theirs.
  // Subtracting here would give 0.25, in cell 0, and a weight of 0.
  EXPECT_EQ(damierSample(*tables, {0.75, 0.5, 0.5}, texture), 1.0);   // 1.25 lies in cell 1
  EXPECT_EQ(damierSample(*tables, {0.25, 0.5, 0.5}, texture), 0.0);
}

TEST_F(TextureFixture, ConcentricRingsAroundTheOffset) {
  texture.firstRadius = 1.0;
  texture.secondRadius = 2.0;
  texture.offset = {10, 0, 0};
  // Without a transition no fraction is below the half width of 0, so the weight is exactly 1 or 0
  // and can be compared with EXPECT_EQ.
  texture.transition = 0;
  // m = (r + 0.5) mod 3: first ring for r in [0, 0.5) and [2.5, 3.5) ..., second for [0.5, 2.5).
  const struct {
    double radius;
    double weight;
  } cases[] = {{0.2, 1.0}, {1.0, 0.0}, {2.4, 0.0}, {2.8, 1.0}, {4.0, 0.0}, {5.8, 1.0}};
  // The offset cancels x = 10, leaving the radius in y. For 5.8, 6.3 mod 3 = 0.3 lies below the
  // first radius, so the weight is 1.
  for (const auto& c : cases)
    EXPECT_EQ(concentriqueSample(*tables, {10, c.radius, 0}, texture), c.weight) << c.radius;
}

// Both branches give 0.5 at a ring edge, here r = 0.5, so the weight has no jump there. The probes
// 0.05 to either side lie equally far from 0.5.
TEST_F(TextureFixture, ConcentricTransitionBlendsAtTheRingEdges) {
  texture.firstRadius = 1.0;
  texture.secondRadius = -1.0;  // not given: takes the first radius
  texture.transition = 0.4;
  // r = 0.45: m = 0.95 in the first ring, folded f = 0.05 < 0.2: 0.05 / 0.4 + 0.5.
  EXPECT_NEAR(concentriqueSample(*tables, {0.45, 0, 0}, texture), 0.625, 1e-12);
  // r = 0.55: m = 1.05 in the second ring, f = 0.05: 0.5 - 0.125.
  EXPECT_NEAR(concentriqueSample(*tables, {0, 0, 0.55}, texture), 0.375, 1e-12);
  // Second radius equal to the first: the pattern repeats every 2.
  EXPECT_NEAR(concentriqueSample(*tables, {2.45, 0, 0}, texture), 0.625, 1e-12);
}

TEST_F(TextureFixture, FractalIsTheNoiseSumInTextureSpace) {
  texture.octaves = 1;
  texture.scale = {2, 2, 2};
  texture.offset = {1, 1, 1};
  // (4 - 1) / 2 = 1.5, and likewise 2.5 and 3.5. A sum of one octave is the plain lattice noise,
  // and these coordinates are exact in binary, so exact equality holds.
  EXPECT_EQ(fractalSample(*tables, {4, 6, 8}, texture), latticeNoise(*tables, {1.5, 2.5, 3.5}));
}

TEST_F(TextureFixture, RocheIsNeverNegativeAndVaries) {
  texture.octaves = 2;
  double smallest = 1e9, largest = -1e9;
  for (int step = 0; step < 200; ++step) {
    const double value = rocheSample(*tables, {step * 0.137, step * 0.071, 0.3}, texture);
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
  }
  // Each term is a magnitude times a positive weight, so no sum can fall below 0. The spread test
  // after it would catch a routine that returns a constant.
  EXPECT_GE(smallest, 0.0);
  EXPECT_GT(largest - smallest, 0.1);
  // Six terms of at most 1 + sum of 1/2^i (the noise sum stays within one) each halving.
  EXPECT_LT(largest, 2 * 1.5);
}

TEST_F(TextureFixture, TacheIsTheSquaredMeanOfSines) {
  texture.transition = 0.1;
  // One sine of 1 and two of 0 give a mean of 1/3, squared 1/9. The transition is taken off
  // afterwards, so a raw weight can be negative.
  EXPECT_NEAR(tacheSample(*tables, {kPi / 2, 0, 0}, texture), 1.0 / 9.0 - 0.1, 1e-12);
  EXPECT_NEAR(tacheSample(*tables, {kPi / 2, kPi / 2, kPi / 2}, texture), 1.0 - 0.1, 1e-12);
}

TEST_F(TextureFixture, MineralWithoutCycleFollowsTheDoubledThirdCoordinate) {
  // With no cycle the veins vanish from the phase, leaving only 1.1 times the third coordinate as
  // fractalSum left it. Passing the sum a copy of the coordinates would break this pattern.
  texture.cycle = 0;
  texture.octaves = 2;
  texture.transition = 0;
  // z = 0.05 doubled twice gives 0.2; t = 0.22; (sin(2 pi 0.22) + 1) / 2.
  const double value = mineralSample(*tables, {0.3, 0.7, 0.05}, texture);
  // The first check uses the same sine table and is tight. The second compares with the real sine
  // and allows for the table's steps; it also shows that tableSine counts in turns, not radians.
  EXPECT_NEAR(value, (tableSine(*tables, 0.22) + 1) * 0.5, 1e-12);
  EXPECT_NEAR(value, (std::sin(2 * kPi * 0.22) + 1) * 0.5, 0.004);
}

TEST_F(TextureFixture, HybrideUsesLambdaForFrequencyAndOmegaForWeight) {
  texture.transition = 0;
  const Vec3 point{0.3, 1.7, -0.4};
  texture.octaves = 0;  // no noise push: plain bands along x
  EXPECT_NEAR(hybrideSample(*tables, point, texture), (tableSine(*tables, 0.3) + 1) * 0.5, 1e-12);

  texture.octaves = 3;
  texture.omega = 0;  // only the first octave weighs anything
  texture.lambda = 2;
  const double firstOnly = hybrideSample(*tables, point, texture);
  texture.lambda = 7;
  // After the first octave the weight is 0, so the later terms add nothing and the result is
  // identical whatever lambda is.
  EXPECT_EQ(hybrideSample(*tables, point, texture), firstOnly);
  EXPECT_NEAR(firstOnly, (tableSine(*tables, 0.3 + 2 * latticeNoise(*tables, point)) + 1) * 0.5, 1e-12);

  // Now the later octaves count, and changing their frequency must change the result.
  texture.omega = 0.8;
  const double withSeven = hybrideSample(*tables, point, texture);
  texture.lambda = 2;
  EXPECT_NE(hybrideSample(*tables, point, texture), withSeven);
}

TEST_F(TextureFixture, BlendTakesTheFirstMaterialWhereTheWeightIsOne) {
  texture.scale = {1, 1, 1};
  // At a weight of 1 the second material is multiplied by 0, so the first one's values come
  // through exactly.
  evaluateTexture(*tables, hit, {1.5, 0.5, 0.5});  // odd cell
  EXPECT_EQ(hit.diffuse.red, 1.0);
  EXPECT_EQ(hit.diffuse.blue, 0.0);
  EXPECT_EQ(hit.reflection.green, 0.5);
  EXPECT_EQ(hit.refractionIndex, 1.5);
  EXPECT_EQ(hit.specular, 20.0);
  EXPECT_EQ(hit.flags & kMaterialOpaque, 0u);  // opaque only when both are
  // Offset vector: (v LA, w LB, (LA + LB) / 2), with the 0.229 red weight.
  EXPECT_NEAR(hit.scratch.x, 0.229, 1e-12);
  EXPECT_NEAR(hit.scratch.y, 0.0, 1e-12);
  EXPECT_NEAR(hit.scratch.z, (0.229 + 0.114) / 2, 1e-12);
}

TEST_F(TextureFixture, BlendMixesOnAFace) {
  // On a face the distance is 0, which mixes half and half only if the transition is above 0. With
  // 0 the odd cell would win outright.
  texture.transition = 0.5;
  // The opaque flag survives only when both materials carry it, so the second one needs it here.
  second.flags = kMaterialOpaque;
  evaluateTexture(*tables, hit, {1.0, 0.5, 0.5});
  EXPECT_NEAR(hit.diffuse.red, 0.5, 1e-12);
  EXPECT_NEAR(hit.diffuse.blue, 0.5, 1e-12);
  EXPECT_NEAR(hit.ambient.red, 0.1, 1e-12);
  EXPECT_NEAR(hit.refraction.red, 0.45, 1e-12);
  EXPECT_NEAR(hit.refractionIndex, 1.25, 1e-12);
  EXPECT_NE(hit.flags & kMaterialOpaque, 0u);
  EXPECT_NEAR(hit.scratch.y, 0.5 * 0.114, 1e-12);
}

TEST_F(TextureFixture, MissingSecondMaterialLeavesTheHitUnchanged) {
  texture.secondMaterial = nullptr;
  hit.diffuse = {0.3, 0.3, 0.3};
  // This point lies in an odd cell and would turn the hit red. evaluateTexture returns before
  // writing anything, so scratch keeps its zeros too.
  evaluateTexture(*tables, hit, {1.5, 0.5, 0.5});
  EXPECT_EQ(hit.diffuse.red, 0.3);
  EXPECT_EQ(hit.scratch.x, 0.0);
}

TEST_F(TextureFixture, WeightsOutsideTheRangeAreClamped) {
  texture.sample = TextureKind::kTache;
  // The squared mean lies in [0, 1], so the raw weight is between -5 and -4 here and between 5 and
  // 6 with the transition of -5 below.
  texture.transition = 5;  // s^2 - 5 < 0
  evaluateTexture(*tables, hit, {1, 2, 3});
  EXPECT_EQ(hit.diffuse.blue, 1.0);
  EXPECT_EQ(hit.diffuse.red, 0.0);
  texture.transition = -5;  // above 1
  evaluateTexture(*tables, hit, {1, 2, 3});
  EXPECT_EQ(hit.diffuse.red, 1.0);
}

TEST_F(TextureFixture, DegenerateRadiiGiveTheSecondMaterial) {
  // Both radii at 0 make fmod divide by 0 and return NaN. Every comparison with it is false, so
  // concentriqueSample falls through to its final 0.
  texture.sample = TextureKind::kConcentrique;
  texture.firstRadius = 0;
  texture.secondRadius = 0;
  evaluateTexture(*tables, hit, {1, 2, 3});
  EXPECT_EQ(hit.diffuse.blue, 1.0);
  EXPECT_FALSE(std::isnan(hit.diffuse.red));
}

TEST_F(TextureFixture, NestedTextureIsEvaluatedBeforeTheBlend) {
  // The first material is itself a checker of green and white, at twice the frequency.
  Material green, white;
  green.diffuse = green.diffuseCopy = {0, 1, 0};
  white.diffuse = white.diffuseCopy = {1, 1, 1};
  Texture inner;
  inner.sample = TextureKind::kDamier;
  inner.scale = {0.5, 0.5, 0.5};
  inner.firstMaterial = &green;
  inner.secondMaterial = &white;
  // The inner texture is evaluated on a copy of the first material. The material itself stays red,
  // so the second call below starts from the same scene as the first.
  first.texture = &inner;
  // (1.75, 0.25, 0.25): outer cell (1,0,0) odd -> first; inner cell (3,0,0) odd -> green.
  evaluateTexture(*tables, hit, {1.75, 0.25, 0.25});
  EXPECT_EQ(hit.diffuse.green, 1.0);
  EXPECT_EQ(hit.diffuse.red, 0.0);
  // (1.25, 0.25, 0.25): inner cell (2,0,0) even -> white.
  evaluateTexture(*tables, hit, {1.25, 0.25, 0.25});
  EXPECT_EQ(hit.diffuse.red, 1.0);
}

TEST_F(TextureFixture, TurbulenceDisplacesThePoint) {
  Turbulence turbulence;
  turbulence.cycle = 3;
  turbulence.amplitude = 0;
  // The texture keeps a pointer, so changing the amplitude in the loop takes effect without
  // linking the record again.
  texture.turbulence = &turbulence;
  texture.transition = 0;
  // Probe points close to a cell face: with amplitude 0 nothing moves.
  int changed = 0;
  for (int step = 0; step < 50; ++step) {
    const Vec3 point{1.0 + (step - 25) * 0.004, 0.3 + step * 0.05, 0.5};
    turbulence.amplitude = 0;
    // The direct call does not apply turbulence, so it gives the weight of the unmoved point. With
    // no transition that weight is 0 or 1 and equals the hit's red.
    const double calm = damierSample(*tables, point, texture);
    evaluateTexture(*tables, hit, point);
    EXPECT_EQ(hit.diffuse.red, calm);
    turbulence.amplitude = 0.5;
    evaluateTexture(*tables, hit, point);
    if (hit.diffuse.red != calm) ++changed;
  }
  // Not every point has to change: a displacement shows only when it carries the point into a cell
  // of the other parity.
  EXPECT_GT(changed, 0);
}

// The table is indexed by the enum's value, and its static_assert compares only the sizes. Two
// routines in swapped places would still compile, and this test is what notices them.
TEST(TextureTable, EveryKindHasItsRoutine) {
  EXPECT_EQ(textureFunctionOf(TextureKind::kNone), nullptr);
  EXPECT_EQ(textureFunctionOf(TextureKind::kDamier), &damierSample);
  EXPECT_EQ(textureFunctionOf(TextureKind::kConcentrique), &concentriqueSample);
  EXPECT_EQ(textureFunctionOf(TextureKind::kFractal), &fractalSample);
  EXPECT_EQ(textureFunctionOf(TextureKind::kRoche), &rocheSample);
  EXPECT_EQ(textureFunctionOf(TextureKind::kTache), &tacheSample);
  EXPECT_EQ(textureFunctionOf(TextureKind::kMineral), &mineralSample);
  EXPECT_EQ(textureFunctionOf(TextureKind::kHybride), &hybrideSample);
}

}  // namespace

}  // namespace renderer
