/*
 * Builds boxes into the fixture's scene and reads the placed faces back, checking their number,
 * planes, vertex order and joint bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "renderer/shapes/shape_testing.h"

namespace renderer {

namespace {

using namespace shapetesting;

class BoxShapeTest : public ShapeTest {};

TEST_F(BoxShapeTest, SixFacesFromTheCornerTowardsMinusXPlusYPlusZ) {
  BoxParameters box;
  box.corner = {10, 20, 30};
  box.width = 4;
  box.depth = 2;
  box.height = 6;
  buildBox(scene, placing, box);
  const auto faces = created();
  EXPECT_EQ(kindsOf(faces), "ffffff");
  EXPECT_EQ(scene.statements.boxes, 1);

  // Each face lies in its plane: the axis and the value it keeps.
  struct Plane {
    int axis;
    double value;
  };
  // In the order buildBox lists its faces: the three planes through the corner, then z = 30 + 6, x
  // = 10 - 4 and y = 20 + 2.
  const Plane planes[] = {{0, 10}, {1, 20}, {2, 30}, {2, 36}, {0, 6}, {1, 22}};
  // Both start beyond every coordinate of this box, so the first face's bounds replace them.
  Vec3 low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const PolygonParameters& polygon = face(faces[i]);
    // The loop below reads four vertices, so a wrong count ends the test here.
    ASSERT_EQ(polygon.count, 4);
    EXPECT_FALSE(polygon.degenerate);
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_DOUBLE_EQ(component(polygon.vertices[corner], planes[i].axis), planes[i].value);
    }
    for (int axis = 0; axis < 3; ++axis) {
      component(low, axis) = std::min(component(low, axis), component(faces[i]->boxMin, axis));
      component(high, axis) = std::max(component(high, axis), component(faces[i]->boxMax, axis));
    }
  }
  expectNearVec(low, {6, 20, 30}, 1e-12);
  expectNearVec(high, {10, 22, 36}, 1e-12);

  // The first face goes round in its written order.
  const Vec3 firstFace[] = {{10, 20, 30}, {10, 22, 30}, {10, 22, 36}, {10, 20, 36}};
  for (int corner = 0; corner < 4; ++corner) expectNearVec(face(faces[0]).vertices[corner], firstFace[corner], 0);
}

TEST_F(BoxShapeTest, DefaultsAreTheUnitBoxAtTheOrigin) {
  buildBox(scene, placing, BoxParameters{});
  const auto faces = created();
  ASSERT_EQ(faces.size(), 6u);
  // Face 4 is the far x plane and its vertex 2 the corner opposite the start: (0 - 1, 0 + 1, 0 +
  // 1).
  expectNearVec(face(faces[4]).vertices[2], {-1, 1, 1}, 0);
}

}  // namespace

}  // namespace renderer
