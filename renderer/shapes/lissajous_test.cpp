/*
 * Builds curves from small fixed parameters and compares the bead centres with the same formulas
 * written out in double precision. The remaining tests check the order of beads and rods along the
 * chain and the integer quotient in the fifth kind. Scene and Placing are replaced before a
 * further build in the same test, so the counts are those of one curve.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/shapes/shape_testing.h"

namespace renderer {

namespace {

using namespace shapetesting;

class LissajousTest : public ShapeTest {
 protected:
  static LissajousParameters curve(int kind, int amplitude) {
    LissajousParameters lissajous;
    lissajous.kind = kind;
    lissajous.pointCount = 5;
    lissajous.beadRadius = 0.1;
    lissajous.amplitude = amplitude;
    lissajous.firstFrequency = 0.5;
    lissajous.secondFrequency = 0.25;
    lissajous.exponents[0] = 1;
    lissajous.exponents[1] = 2;
    lissajous.exponents[2] = 3;
    return lissajous;
  }
};

// These repeat the values that curve() sets and the amplitude 8 passed to it; change them
// together, or the expected points no longer match.
constexpr double a = 8, f = 0.5, g = 0.25;

struct CurveCase {
  int kind;
  Vec3 (*expected)(double k);  // amplitude 8, f 0.5, g 0.25, exponents 1, 2, 3
};

TEST_F(LissajousTest, PointsOfEachKind) {
  using std::cos, std::pow, std::sin;
  const CurveCase cases[] = {
      {1, [](double k) { return Vec3{a * sin(f * k) * sin(g * k), a * sin(f * k) * pow(cos(g * k), 2), a * pow(sin(f * k), 3)}; }},
      {2, [](double k) { return Vec3{a * sin(f * k) * cos(f * k), a * sin(g * k) * pow(sin(g * k), 2), a * pow(sin(k), 3)}; }},
      {3, [](double k) { return Vec3{a * sin(f * k) * cos(g * k), a * cos(f * k) * pow(cos(g * k), 2), a * pow(sin(f * k), 3)}; }},
      {4, [](double k) { return Vec3{a * sin(f * k) * cos(g * k), a * sin(f * k) * pow(sin(g * k), 2), a * pow(cos(f * k), 3)}; }},
      {5, [](double k) {
         // The factor 2 is the quarter amplitude, 8 / 4.
         return Vec3{2 * f * sin(2 * (k - M_PI / 13)), 2 * pow(-g * cos(k), 2), a * pow(sin(f * k), 3)};
       }},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.kind);
    scene = Scene{};
    placing = Placing{};
    buildLissajous(scene, placing, curve(c.kind, 8));
    const auto beads = ofType(created(), kSphere);
    ASSERT_EQ(beads.size(), 5u);
    for (int k = 0; k < 5; ++k) expectNearVec(bead(beads[k]).centre, c.expected(k));
  }
}

TEST_F(LissajousTest, ChainOfBeadsAndRods) {
  LissajousParameters lissajous = curve(3, 2);
  buildLissajous(scene, placing, lissajous);
  const auto objects = created();
  // The first bead stands alone and each later one is followed by its rod, so 5 points give 5
  // beads and 4 rods, and objects[2] is the first rod.
  EXPECT_EQ(kindsOf(objects), "bbrbrbrbr");
  EXPECT_EQ(scene.statements.lissajousCurves, 1);
  EXPECT_NEAR(rod(objects[2]).baseRadius, 0.1, 1e-12);

  scene = Scene{};

  placing = Placing{};
  lissajous.style.perles = true;
  buildLissajous(scene, placing, lissajous);
  EXPECT_EQ(kindsOf(created()), "bbbbb");
}

TEST_F(LissajousTest, FifthKindBelowAmplitudeFourLiesOnTheZAxis) {
  // Integer division by 4 truncates towards zero, so 3, -3 and 1 all give a quarter of 0.
  for (int amplitude : {3, -3, 1}) {
    SCOPED_TRACE(amplitude);
    scene = Scene{};
    placing = Placing{};
    buildLissajous(scene, placing, curve(5, amplitude));
    const auto beads = ofType(created(), kSphere);
    // The bead at k = 0 is at the origin in any case, since sin(0) is 0; a later one must show
    // that z keeps the full amplitude.
    bool someoneOffTheOrigin = false;
    for (const SceneObject* object : beads) {
      EXPECT_EQ(bead(object).centre.x, 0);
      EXPECT_EQ(bead(object).centre.y, 0);
      if (bead(object).centre.z != 0) someoneOffTheOrigin = true;
    }
    EXPECT_TRUE(someoneOffTheOrigin);
  }
}

}  // namespace

}  // namespace renderer
