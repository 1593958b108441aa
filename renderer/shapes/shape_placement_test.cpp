// What every builder gives each primitive it creates: the shape's cuts, the current material,
// the block's placement, a box that holds the primitive, and one count per object.
#include <gtest/gtest.h>

#include <functional>

#include "renderer/shapes/shape_testing.h"

namespace renderer {

namespace {

using namespace shapetesting;

// One builder with fixed parameters; the name shows in the trace of a failing check.
struct ShapeCase {
  const char* name;
  std::function<void(Scene&, Placing&)> build;
};

BraidParameters smallBraid() {
  BraidParameters braid;
  braid.pointCount = 6;
  braid.beadRadius = 0.2f;
  braid.turns = 2;
  braid.windings = 1;
  braid.mainRadius = 2;
  braid.windingRadius = 0.5f;
  return braid;
}

// BlockMovesTheCentreWithThePoints counts on the start radius of 1, which puts the first bead at
// (1, 0, 0) before centre and block.
HelixParameters smallHelix() {
  HelixParameters helix;
  helix.startRadius = 1;
  helix.endRadius = 2;
  helix.startBeadRadius = 0.1;
  helix.endBeadRadius = 0.3;
  helix.height = 2;
  helix.turns = 1;
  helix.pointsPerTurn = 5;
  return helix;
}

LissajousParameters smallCurve() {
  LissajousParameters curve;
  curve.kind = 4;
  curve.pointCount = 6;
  curve.beadRadius = 0.2;
  curve.amplitude = 3;
  curve.firstFrequency = 0.7;
  curve.secondFrequency = 0.3;
  return curve;
}

PseudoTorusParameters triangleTorus() {
  PseudoTorusParameters torus;
  torus.method = kSmoothTriangles;
  torus.segments = 5;
  return torus;
}

// A builder added here runs through each test that uses forEachShape.
const ShapeCase kShapes[] = {
    {"braid", [](Scene& scene, Placing& placing) { buildBraid(scene, placing, smallBraid()); }},
    {"bead ring", [](Scene& scene, Placing& placing) { buildPseudoTorus(scene, placing, PseudoTorusParameters{}); }},
    {"triangle torus", [](Scene& scene, Placing& placing) { buildPseudoTorus(scene, placing, triangleTorus()); }},
    {"box", [](Scene& scene, Placing& placing) { buildBox(scene, placing, BoxParameters{}); }},
    {"helix", [](Scene& scene, Placing& placing) { buildHelix(scene, placing, smallHelix()); }},
    {"lissajous", [](Scene& scene, Placing& placing) { buildLissajous(scene, placing, smallCurve()); }},
};

// The points that define a primitive, which its box must hold.
std::vector<Vec3> definingPoints(const SceneObject* object) {
  // The order of the points is fixed for each type, so the points of two builds can be compared by
  // index. A type without a case gives no points and so passes the box test unchecked.
  switch (object->type) {
    case kSphere: {
      // The six points where the sphere reaches furthest along the axes, so comparing them checks
      // the radius as well as the centre.
      const double r = beadRadius(object);
      const Vec3 c = bead(object).centre;
      return {c + Vec3{r, 0, 0}, c - Vec3{r, 0, 0}, c + Vec3{0, r, 0}, c - Vec3{0, r, 0}, c + Vec3{0, 0, r},
              c - Vec3{0, 0, r}};
    }
    // Only the ends of the axis; the radii take no part and need a check of their own.
    case kCone: return {rod(object).basePoint, rod(object).topPoint};
    case kSmoothTriangle: return {triangle(object).vertices, triangle(object).vertices + 3};
    case kPolygon: return {face(object).vertices, face(object).vertices + face(object).count};
    default: return {};
  }
}

class ShapePlacementTest : public ShapeTest {
 protected:
  // Scene and placing are reset before each shape, so counts and cuts start afresh. A failed
  // ASSERT inside the check returns from that lambda only, and the remaining shapes still run.
  void forEachShape(const std::function<void(const ShapeCase&)>& check) {
    for (const ShapeCase& shape : kShapes) {
      SCOPED_TRACE(shape.name);
      scene = Scene{};
      placing = Placing{};
      check(shape);
    }
  }
};

TEST_F(ShapePlacementTest, EveryPrimitiveCarriesTheShapesCutsAndMaterial) {
  forEachShape([&](const ShapeCase& shape) {
    CutRegion groupCut = scenetesting::halfSpaceCut({0, 0, -10}, {0, 0, 1});
    CutGroup group{&groupCut, nullptr};
    CutRegion ownCut = scenetesting::sphereCut({0, 0, 0}, 50, true);
    // The statement's cut leads on to the group's, one chain whose tail is what must still be
    // pending after the build.
    ownCut.next = &groupCut;
    Material material;
    placing.currentGroup = &group;
    placing.pendingCuts = &ownCut;
    placing.currentMaterial = &material;
    shape.build(scene, placing);
    const auto objects = created();
    ASSERT_FALSE(objects.empty());
    for (const SceneObject* object : objects) {
      // Compares addresses: the primitives share the one chain, they do not get copies of it.
      EXPECT_EQ(object->cuts, &ownCut);
      EXPECT_EQ(object->material, &material);
    }
    // The statement's own cut is used up; the group's cuts wait for the next object.
    EXPECT_EQ(placing.pendingCuts, &groupCut);
    // The scene was reset before the build, so a primitive linked twice or not counted would show
    // here.
    EXPECT_EQ(scene.objectCount, static_cast<long>(objects.size()));
  });
}

TEST_F(ShapePlacementTest, BoxesHoldEveryPrimitive) {
  forEachShape([&](const ShapeCase& shape) {
    shape.build(scene, placing);
    for (const SceneObject* object : created()) {
      for (const Vec3& point : definingPoints(object)) {
        // The slack absorbs rounding for points that lie on the box's surface, as the outermost
        // points of a sphere do.
        EXPECT_TRUE(scenetesting::boxContains(*object, point, 1e-9))
            << object->type << " at " << point.x << " " << point.y << " " << point.z;
      }
    }
  });
}

// A block whose last diagonal element is 2 halves every point and radius, as for a sphere.
TEST_F(ShapePlacementTest, BlockWithHalvingScaleHalvesPointsAndRadii) {
  Block block;
  block.matrix.at(3, 3) = 2;
  forEachShape([&](const ShapeCase& shape) {
    shape.build(scene, placing);
    // These pointers are read again after the scene has been replaced, so the objects must outlive
    // the scene that listed them.
    const auto plain = created();
    scene = Scene{};
    placing = Placing{};
    placing.currentBlock = &block;
    shape.build(scene, placing);
    const auto placed = created();
    // Stops before the loop, which pairs the objects of both builds by index.
    ASSERT_EQ(placed.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const auto plainPoints = definingPoints(plain[i]), placedPoints = definingPoints(placed[i]);
      for (std::size_t p = 0; p < plainPoints.size(); ++p) expectNearVec(placedPoints[p], plainPoints[p] * 0.5, 1e-12);
      // The axis ends say nothing about a rod's thickness, so its radii are compared here.
      if (plain[i]->type == kCone) {
        EXPECT_DOUBLE_EQ(rod(placed[i]).baseRadius, rod(plain[i]).baseRadius / 2);
        EXPECT_DOUBLE_EQ(rod(placed[i]).topRadius, rod(plain[i]).topRadius / 2);
      }
    }
  });
}

TEST_F(ShapePlacementTest, BlockTurnsTriangleNormalsAndKeepsTheirLength) {
  Block block;
  // The turn comes before the shift: (3.5, 0, 0) goes to (0, 3.5, 0) and then to (0, 3.5, 5). In
  // the other order the result would be the same here, as the shift runs along the axis of the
  // turn.
  pivoter(block.matrix, {0, 0, 90});
  deplacer(block.matrix, {0, 0, 5});
  placing.currentBlock = &block;
  PseudoTorusParameters torus;
  torus.method = kSmoothTriangles;
  buildPseudoTorus(scene, placing, torus);
  const SmoothTriangleParameters& first = triangle(created()[0]);
  // (3.5, 0, 0) turned a quarter about z, then raised.
  expectNearVec(first.vertices[0], {0, 3.5, 5});
  // Only the turn shows: the shift by 5 must not reach a normal, and the length stays 0.5 instead
  // of becoming 1.
  expectNearVec(first.normals[0], {0, 0.5, 0});
  // A normal along z is unchanged by a turn about z.
  expectNearVec(first.normals[1], {0, 0, 0.5});
}

TEST_F(ShapePlacementTest, BlockMovesTheCentreWithThePoints) {
  Block block;
  deplacer(block.matrix, {1, 2, 3});
  placing.currentBlock = &block;
  HelixParameters helix = smallHelix();
  helix.style.centre = {10, 0, 0};
  buildHelix(scene, placing, helix);
  // x is 1 from the start radius, 10 from the centre and 1 from the block; y and z come from the
  // block alone.
  expectNearVec(bead(created()[0]).centre, {12, 2, 3});
}

}  // namespace

}  // namespace renderer
