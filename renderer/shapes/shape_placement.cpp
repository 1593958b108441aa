/*
 * Turns points, radii and normals written in a shape's own coordinates into sphere, cone, smooth
 * triangle and polygon objects of the scene. startShapePlacement comes first: it takes the pending
 * cuts once, and the value it returns is passed to each later place call. A place call maps its
 * geometry through the current block, if there is one, puts the shape's cuts back as pending,
 * creates the object and links it.
 */
#include "renderer/shapes/shape_placement.h"

#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive.h"

namespace renderer {

namespace {

Vec3 placedPoint(const Placing& placing, Vec3 point) {
  // The point is a by-value copy, so transforming it in place leaves the caller's vector alone.
  if (placing.currentBlock) transformPoint(placing.currentBlock->matrix, point, point);
  return point;
}

// A uniform scale of the block lives in its last diagonal element; radii follow it, as a
// sphere statement's radius does.
double placedRadius(const Placing& placing, double radius) {
  // The element divides: at 2, a radius of 3 becomes 1.5.
  return placing.currentBlock ? radius / placing.currentBlock->matrix.at(3, 3) : radius;
}

// Every creator takes the pending cuts; the shape's cuts are offered again for each primitive.
void offerShapeCuts(ShapePlacement& placement) { placement.placing.pendingCuts = placement.cuts; }

void finishPrimitive(ShapePlacement& placement, SceneObject* object) {
  linkObject(placement.scene, object);
  allocationProgress();
}

}  // namespace

Vec3 placedNormal(const Placing& placing, Vec3 normal) {
  if (!placing.currentBlock) return normal;
  // Measured before the turn, since normalising loses it: a normal of length 0.5 must come back
  // with length 0.5 even when the matrix scales.
  double writtenLength = length(normal);
  Vec3 placed;
  transformDirection(placing.currentBlock->matrix, normal, placed);
  normalise(placed);
  return writtenLength > 0 ? placed * writtenLength : placed;
}

ShapePlacement startShapePlacement(Scene& scene, Placing& placing, Vec3 centre) {
  CutRegion* cuts = takePendingCuts(placing);
  // The result holds references, so the scene and the placing must outlive it.
  return ShapePlacement{scene, placing, centre, cuts};
}

void placeBead(ShapePlacement& placement, Vec3 point, double radius) {
  Placing& placing = placement.placing;
  // The centre is added before the block acts, so the block moves and turns the shape as a whole.
  Vec3 centre = placedPoint(placing, point + placement.centre);
  offerShapeCuts(placement);
  finishPrimitive(placement, createSphere(placing, centre, placedRadius(placing, radius), 0));
}

void placeRod(ShapePlacement& placement, Vec3 a, double radiusA, Vec3 b, double radiusB) {
  Placing& placing = placement.placing;
  Vec3 base = placedPoint(placing, a + placement.centre);
  Vec3 top = placedPoint(placing, b + placement.centre);
  offerShapeCuts(placement);
  finishPrimitive(placement,
                  createCone(placing, base, top, placedRadius(placing, radiusA), placedRadius(placing, radiusB)));
}

void placeSmoothTriangle(ShapePlacement& placement, const Vec3 corners[3], const Vec3 normals[3]) {
  Placing& placing = placement.placing;
  Vec3 placedCorners[3], placedNormals[3];
  for (int i = 0; i < 3; ++i) {
    placedCorners[i] = placedPoint(placing, corners[i] + placement.centre);
    placedNormals[i] = placedNormal(placing, normals[i]);
  }
  offerShapeCuts(placement);
  finishPrimitive(placement, createSmoothTriangle(placing, placedCorners, placedNormals));
}

void placeBoxFace(ShapePlacement& placement, const Vec3 corners[4]) {
  Placing& placing = placement.placing;
  // The polygon keeps the list itself.
  constexpr int kFaceCorners = 4;
  // Pool memory is raw, so each corner is constructed in place below, after the block has been
  // checked.
  void* block = poolAllocate(sizeof(Vec3) * kFaceCorners);
  auto* list = static_cast<Vec3*>(checkAllocation(block, "≡ Liste des faces de la Boîte"));
  for (int i = 0; i < kFaceCorners; ++i) new (&list[i]) Vec3(placedPoint(placing, corners[i]));
  offerShapeCuts(placement);
  finishPrimitive(placement, createPolygon(placing, kFaceCorners, list));
}

}  // namespace renderer
