/*
 * Checks both ways of building the pseudotorus: the closed ring of beads and rods, and the surface
 * of smooth triangles. Expected coordinates come from quarter turns where they can be written by
 * hand, and from the distance to the centre circle otherwise. The last test interrupts a huge ring
 * to show that work is done bead by bead.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/keyboard.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/shapes/shape_testing.h"
#include "tests/support/testing.h"

namespace renderer {

namespace {

using namespace shapetesting;

class PseudoTorusTest : public ShapeTest {};

TEST_F(PseudoTorusTest, DefaultBeadRingIsClosed) {
  buildPseudoTorus(scene, placing, PseudoTorusParameters{});
  const auto objects = created();
  EXPECT_EQ(kindsOf(objects), "brbrbrbr");
  EXPECT_EQ(scene.statements.pseudotori, 1);
  // The ring takes x from the sine and y from the cosine, so with radius 3 and 4 segments it
  // starts at (0, 3, 0) and its next bead is at (3, 0, 0).
  const Vec3 ring[] = {{0, 3, 0}, {3, 0, 0}, {0, -3, 0}, {-3, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const SceneObject* beadObject = objects[2 * i];
    const SceneObject* rodObject = objects[2 * i + 1];
    expectNearVec(bead(beadObject).centre, ring[i]);
    EXPECT_NEAR(beadRadius(beadObject), 0.5, 1e-12);
    expectNearVec(rod(rodObject).basePoint, ring[i]);
    // The modulo covers the closing rod: for i = 3 it ends at ring[0].
    expectNearVec(rod(rodObject).topPoint, ring[(i + 1) % 4]);
    EXPECT_NEAR(rod(rodObject).baseRadius, 0.5, 1e-12);
  }
}

TEST_F(PseudoTorusTest, BeadRingWithCollierOrBeadsOnly) {
  PseudoTorusParameters torus;
  torus.segments = 6;
  torus.style.collier = 0.2f;
  buildPseudoTorus(scene, placing, torus);
  const auto rods = ofType(created(), kCone);
  ASSERT_EQ(rods.size(), 6u);
  // The collier replaces the tube radius 0.5 for the rods. The value 0.2f is about 3e-9 away from
  // 0.2, too far for the 1e-12 used elsewhere.
  for (const SceneObject* object : rods) EXPECT_NEAR(rod(object).topRadius, 0.2, 1e-7);

  scene = Scene{};

  placing = Placing{};
  torus.style.perles = true;
  buildPseudoTorus(scene, placing, torus);
  // The collier is still set here, yet perles leaves out the rods altogether.
  EXPECT_EQ(kindsOf(created()), "bbbbbb");
}

TEST_F(PseudoTorusTest, DefaultTriangleSurface) {
  PseudoTorusParameters torus;
  torus.method = kSmoothTriangles;
  buildPseudoTorus(scene, placing, torus);
  const auto objects = created();
  // 4 steps around the ring times 4 around the tube make 16 cells of two triangles.
  ASSERT_EQ(objects.size(), 32u);
  EXPECT_EQ(ofType(objects, kSmoothTriangle).size(), 32u);
  const SmoothTriangleParameters& first = triangle(objects[0]);
  // Unlike the bead ring, the surface takes x from the cosine and starts on the x axis: 3 + 0.5
  // gives 3.5. A quarter turn of the tube gives (3, 0, 0.5), and a quarter turn of the ring (0,
  // 3.5, 0).
  expectNearVec(first.vertices[0], {3.5, 0, 0});
  expectNearVec(first.vertices[1], {3, 0, 0.5});
  expectNearVec(first.vertices[2], {0, 3.5, 0});
  // The normals are offsets from the centre circle and keep the tube radius 0.5 as their length.
  expectNearVec(first.normals[0], {0.5, 0, 0});
  expectNearVec(first.normals[1], {0, 0, 0.5});
  expectNearVec(first.normals[2], {0, 0.5, 0});
  // The second triangle of the same cell: P(a0, b1), P(a1, b1), P(a1, b0).
  const SmoothTriangleParameters& second = triangle(objects[1]);
  expectNearVec(second.vertices[0], {3, 0, 0.5});
  expectNearVec(second.vertices[1], {0, 3, 0.5});
  expectNearVec(second.vertices[2], {0, 3.5, 0});
}

// Every corner lies on the tube and its normal points from the centre circle to it.
TEST_F(PseudoTorusTest, TriangleCornersLieOnTheTube) {
  PseudoTorusParameters torus;
  torus.method = kSmoothTriangles;
  torus.radius = 2;
  torus.tubeRadius = 0.75;
  torus.segments = 7;
  buildPseudoTorus(scene, placing, torus);
  const auto objects = created();
  ASSERT_EQ(objects.size(), 2u * 7 * 7);
  for (const SceneObject* object : objects) {
    const SmoothTriangleParameters& t = triangle(object);
    for (int corner = 0; corner < 3; ++corner) {
      const Vec3 p = t.vertices[corner];
      const double ring = std::sqrt(p.x * p.x + p.y * p.y);
      // Scaling x and y by 2 / ring gives the nearest point of the centre circle. The divisor
      // cannot be zero, as ring stays between 2 - 0.75 and 2 + 0.75.
      const Vec3 onCircle{p.x * 2 / ring, p.y * 2 / ring, 0};
      EXPECT_NEAR(length(p - onCircle), 0.75, kSingleTolerance);
      expectNearVec(t.normals[corner], p - onCircle);
    }
  }
}

TEST_F(PseudoTorusTest, CentreMovesCornersAndKeepsNormals) {
  PseudoTorusParameters torus;
  torus.method = kSmoothTriangles;
  torus.style.centre = {10, -2, 1};
  buildPseudoTorus(scene, placing, torus);
  const SmoothTriangleParameters& first = triangle(created()[0]);
  // The centre is added to the corners alone: 3.5 + 10 gives 13.5, while the normal stays (0.5, 0,
  // 0).
  expectNearVec(first.vertices[0], {13.5, -2, 1});
  expectNearVec(first.vertices[2], {10, 1.5, 1});
  expectNearVec(first.normals[0], {0.5, 0, 0});
  expectNearVec(first.normals[2], {0, 0.5, 0});
}

// The largest step count a script can give starts at once, one bead after another, and a
// key stops it like any long statement: nothing is worked out for all the steps beforehand.
TEST_F(PseudoTorusTest, HugeStepCountStartsAtOnceAndAKeyStopsIt) {
  PseudoTorusParameters torus;
  torus.segments = INT32_MAX;
  torus.style.perles = true;
  platform::useScriptedKeyboard();
  platform::scriptKey('x', 3);
  EXPECT_EQ(testsupport::runUntilEnd([&] { buildPseudoTorus(scene, placing, torus); }), kExitInterrupted);
  platform::resetKeyboard();
  const auto beads = created();
  // At least two beads show that the loop was under way when the key ended the run; the exact
  // number is left open.
  ASSERT_GE(beads.size(), 2u);
  expectNearVec(bead(beads[0]).centre, {0, 3, 0});
}

}  // namespace

}  // namespace renderer
