/*
 * Builds small braids and compares the spheres and cones they leave in the scene with points
 * worked out by hand. The fixture gives a four-point braid that the tests vary in point count,
 * style or turns, so that each test shows the effect of its own change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/shapes/shape_testing.h"

namespace renderer {

namespace {

using namespace shapetesting;

class BraidTest : public ShapeTest {
 protected:
  // One turn, one winding per turn: the curve winds twice around the main circle of radius 3.
  BraidParameters fourPoints() {
    BraidParameters braid;
    braid.pointCount = 4;
    braid.beadRadius = 0.25f;
    braid.turns = 1;
    braid.windings = 1;
    braid.mainRadius = 3;
    braid.windingRadius = 1;
    return braid;
  }
};

TEST_F(BraidTest, BeadsFollowTheWindingCurveJoinedByOpenChainOfRods) {
  buildBraid(scene, placing, fourPoints());
  const auto objects = created();
  // The first bead has no rod; each later bead is placed just before the rod that ends at it.
  EXPECT_EQ(kindsOf(objects), "bbrbrbr");
  EXPECT_EQ(scene.objectCount, 7);
  EXPECT_EQ(scene.statements.braids, 1);
  // theta = 2 pi j / 4, phi = 2 theta.
  const auto beads = ofType(objects, kSphere);
  // At j = 1, theta is pi / 2 and phi is pi, so the bead lies on the y axis at 3 - 1 = 2. At j =
  // 2, phi is 2 pi and the distance is 3 + 1 = 4. Each phi is a multiple of pi, so every height is
  // 0.
  const Vec3 expected[] = {{4, 0, 0}, {0, 2, 0}, {-4, 0, 0}, {0, -2, 0}};
  ASSERT_EQ(beads.size(), 4u);
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    expectNearVec(bead(beads[j]).centre, expected[j]);
    EXPECT_NEAR(beadRadius(beads[j]), 0.25, 1e-12);
  }
  // Rods run from each point to the next with the bead radius; none closes the loop.
  const auto rods = ofType(objects, kCone);
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    expectNearVec(rod(rods[j]).basePoint, expected[j]);
    expectNearVec(rod(rods[j]).topPoint, expected[j + 1]);
    EXPECT_NEAR(rod(rods[j]).baseRadius, 0.25, 1e-12);
    EXPECT_NEAR(rod(rods[j]).topRadius, 0.25, 1e-12);
  }
}

TEST_F(BraidTest, WindingHeightFollowsTheSineOfTheWindingAngle) {
  BraidParameters braid = fourPoints();
  braid.pointCount = 8;
  // Without rods, the index of an object is also the index j of its point.
  braid.style.perles = true;
  buildBraid(scene, placing, braid);
  const auto beads = created();
  ASSERT_EQ(beads.size(), 8u);
  // j = 1: theta = pi / 4, phi = pi / 2: on the main circle, one winding radius up.
  const double s = std::sqrt(0.5);
  expectNearVec(bead(beads[1]).centre, {3 * s, 3 * s, 1});
  // j = 3: theta = 3 pi / 4, phi = 3 pi / 2, so the bead is one winding radius down.
  expectNearVec(bead(beads[3]).centre, {-3 * s, 3 * s, -1});
}

TEST_F(BraidTest, CollierGivesTheRodRadius) {
  BraidParameters braid = fourPoints();
  braid.style.collier = 0.1f;
  buildBraid(scene, placing, braid);
  for (const SceneObject* object : ofType(created(), kCone)) {
    // 0.1 has no exact float form: 0.1f is about 1.5e-9 too large, hence a wider tolerance than
    // for 0.25.
    EXPECT_NEAR(rod(object).baseRadius, 0.1, 1e-7);
    EXPECT_NEAR(rod(object).topRadius, 0.1, 1e-7);
  }
  for (const SceneObject* object : ofType(created(), kSphere)) EXPECT_NEAR(beadRadius(object), 0.25, 1e-12);
}

struct BraidCountCase {
  int points;
  bool perles;
  const char* kinds;
};

TEST_F(BraidTest, PointCountsAndBeadsOnly) {
  const BraidCountCase cases[] = {
      {1, false, "b"}, {2, false, "bbr"}, {3, true, "bbb"}, {0, false, ""}, {-5, false, ""},
  };
  for (const BraidCountCase& c : cases) {
    SCOPED_TRACE(c.points);
    // Objects and statement counts must not carry over from the case before.
    scene = Scene{};
    placing = Placing{};
    BraidParameters braid = fourPoints();
    braid.pointCount = c.points;
    braid.style.perles = c.perles;
    buildBraid(scene, placing, braid);
    EXPECT_EQ(kindsOf(created()), c.kinds);
    // The statement counts even when a zero or negative point count places no bead.
    EXPECT_EQ(scene.statements.braids, 1);
  }
}

TEST_F(BraidTest, NoTurnsStillGivesFinitePoints) {
  BraidParameters braid = fourPoints();
  // buildBraid takes this as one turn. Otherwise 1.0 / turns would be infinite, and theta = 0
  // times it would not be a number.
  braid.turns = 0;
  buildBraid(scene, placing, braid);
  for (const SceneObject* object : ofType(created(), kSphere)) {
    const Vec3 centre = bead(object).centre;
    EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z));
  }
}

}  // namespace

}  // namespace renderer
