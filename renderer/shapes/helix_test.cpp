/*
 * Builds a narrowing helix and checks its beads and rods against the linear formulas for radius,
 * bead size and height. The later tests change only the style, to show what the collier, beads
 * only and the centre each affect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/shapes/shape_testing.h"

namespace renderer {

namespace {

using namespace shapetesting;

class HelixTest : public ShapeTest {
 protected:
  // Two turns of eight points from radius 2 down to 1, beads from 1 down to 0.5, height 4.
  static HelixParameters narrowing() {
    HelixParameters helix;
    helix.startRadius = 2;
    helix.endRadius = 1;
    helix.startBeadRadius = 1;
    helix.endBeadRadius = 0.5;
    helix.height = 4;
    helix.turns = 2;
    helix.pointsPerTurn = 8;
    return helix;
  }
};

TEST_F(HelixTest, BeadsNarrowAndRiseAlongTheHelix) {
  buildHelix(scene, placing, narrowing());
  const auto objects = created();
  const auto beads = ofType(objects, kSphere);
  // Two turns of eight points give 16 beads, and an open chain has one rod fewer.
  ASSERT_EQ(beads.size(), 16u);
  EXPECT_EQ(ofType(objects, kCone).size(), 15u);
  EXPECT_EQ(scene.statements.helices, 1);
  expectNearVec(bead(beads[0]).centre, {2, 0, 0});
  // k = 1: t = 1 / 16, so the radius is 2 - 1 / 16 = 1.9375, the height 4 / 16 = 0.25 and the
  // angle pi / 4.
  expectNearVec(bead(beads[1]).centre, {1.9375 * std::sqrt(0.5), 1.9375 * std::sqrt(0.5), 0.25});
  EXPECT_NEAR(bead(beads[1]).centre.x, 1.370, 5e-4);
  EXPECT_NEAR(beadRadius(beads[1]), 0.96875, 1e-12);
  // The end values lie one step beyond the last point, t = 15 / 16.
  const double t = 15.0 / 16;
  const double radius = 2 - t;
  expectNearVec(bead(beads[15]).centre, {radius * std::cos(15 * M_PI / 4), radius * std::sin(15 * M_PI / 4), 4 * t});
  EXPECT_NEAR(beadRadius(beads[15]), 1 - 0.5 * t, 1e-12);
}

TEST_F(HelixTest, RodsTakeTheLaterPointsBeadRadiusOrTheCollier) {
  buildHelix(scene, placing, narrowing());
  const auto objects = created();
  // bead, bead, rod, bead, rod...: each rod joins the two beads before it.
  ASSERT_EQ(objects[2]->type, kCone);
  const ConeParameters& first = rod(objects[2]);
  expectNearVec(first.basePoint, bead(objects[0]).centre);
  expectNearVec(first.topPoint, bead(objects[1]).centre);
  // Both ends take the second bead's radius, 1 - 0.5 / 16, so the rod does not taper although the
  // first bead has radius 1.
  EXPECT_NEAR(first.baseRadius, 0.96875, 1e-12);
  EXPECT_NEAR(first.topRadius, 0.96875, 1e-12);

  // A fresh scene and placing keep the first helix's rods out of the loop below.
  scene = Scene{};

  placing = Placing{};
  HelixParameters helix = narrowing();
  helix.style.collier = 0.125f;
  buildHelix(scene, placing, helix);
  // 0.125 is exact in single precision, so the collier survives the change to double unaltered.
  for (const SceneObject* object : ofType(created(), kCone)) EXPECT_DOUBLE_EQ(rod(object).baseRadius, 0.125);
}

TEST_F(HelixTest, BeadsOnlyAndCentre) {
  HelixParameters helix = narrowing();
  helix.style.perles = true;
  helix.style.centre = {0, 0, -3};
  buildHelix(scene, placing, helix);
  const auto objects = created();
  EXPECT_EQ(kindsOf(objects), std::string(16, 'b'));
  // The first point (2, 0, 0) moved by the centre.
  expectNearVec(bead(objects[0]).centre, {2, 0, -3});
}

}  // namespace

}  // namespace renderer
