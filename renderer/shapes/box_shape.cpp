// The box: six four-sided faces built from one corner towards -x, +y and +z.
#include "renderer/shapes/compound_shapes.h"
#include "renderer/shapes/shape_placement.h"

namespace renderer {

void buildBox(Scene& scene, Placing& placing, const BoxParameters& box) {
  const double x = box.corner.x, y = box.corner.y, z = box.corner.z;
  // Corner (10, 20, 30) with width 4, depth 2 and height 6 gives (6, 22, 36).
  const double farX = x - box.width, farY = y + box.depth, farZ = z + box.height;
  // The first three faces meet at the corner, the last three at the opposite one. Each row goes
  // round its rectangle, so neighbouring vertices share a side.
  const Vec3 faces[6][4] = {
      {{x, y, z}, {x, farY, z}, {x, farY, farZ}, {x, y, farZ}},
      {{x, y, z}, {x, y, farZ}, {farX, y, farZ}, {farX, y, z}},
      {{x, y, z}, {x, farY, z}, {farX, farY, z}, {farX, y, z}},
      {{x, y, farZ}, {x, farY, farZ}, {farX, farY, farZ}, {farX, y, farZ}},
      {{farX, y, z}, {farX, y, farZ}, {farX, farY, farZ}, {farX, farY, z}},
      {{x, farY, z}, {x, farY, farZ}, {farX, farY, farZ}, {farX, farY, z}},
  };
  // The vertices already include the corner, so no offset is added.
  ShapePlacement placement = startShapePlacement(scene, placing, Vec3{});
  for (const auto& face : faces) placeBoxFace(placement, face);
  ++scene.statements.boxes;
}

}  // namespace renderer
