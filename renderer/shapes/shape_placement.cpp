#include "renderer/shapes/shape_placement.h"

#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive.h"

namespace {

Vec3 placedPoint(const Scene& scene, Vec3 point) {
  if (scene.currentBlock) transformPoint(scene.currentBlock->matrix, point, point);
  return point;
}

// A uniform scale of the block lives in its last diagonal element; radii follow it, as a
// sphere statement's radius does.
double placedRadius(const Scene& scene, double radius) {
  return scene.currentBlock ? radius / scene.currentBlock->matrix.at(3, 3) : radius;
}

// Every creator takes the pending cuts; the shape's cuts are offered again for each primitive.
void offerShapeCuts(ShapePlacement& placement) { placement.scene.pendingCuts = placement.cuts; }

void finishPrimitive(ShapePlacement& placement, SceneObject* object) {
  linkObject(placement.scene, object);
  allocationProgress();
}

}  // namespace

Vec3 placedNormal(const Scene& scene, Vec3 normal) {
  if (!scene.currentBlock) return normal;
  double writtenLength = length(normal);
  Vec3 placed;
  transformDirection(scene.currentBlock->matrix, normal, placed);
  normalise(placed);
  return writtenLength > 0 ? placed * writtenLength : placed;
}

ShapePlacement startShapePlacement(Scene& scene, Vec3 centre) {
  CutRegion* cuts = takePendingCuts(scene);
  return ShapePlacement{scene, centre, cuts};
}

void placeBead(ShapePlacement& placement, Vec3 point, double radius) {
  Scene& scene = placement.scene;
  Vec3 centre = placedPoint(scene, point + placement.centre);
  offerShapeCuts(placement);
  finishPrimitive(placement, createSphere(scene, centre, placedRadius(scene, radius), 0));
}

void placeRod(ShapePlacement& placement, Vec3 a, double radiusA, Vec3 b, double radiusB) {
  Scene& scene = placement.scene;
  Vec3 base = placedPoint(scene, a + placement.centre);
  Vec3 top = placedPoint(scene, b + placement.centre);
  offerShapeCuts(placement);
  finishPrimitive(placement,
                  createCone(scene, base, top, placedRadius(scene, radiusA), placedRadius(scene, radiusB)));
}

void placeSmoothTriangle(ShapePlacement& placement, const Vec3 corners[3], const Vec3 normals[3]) {
  Scene& scene = placement.scene;
  Vec3 placedCorners[3], placedNormals[3];
  for (int i = 0; i < 3; ++i) {
    placedCorners[i] = placedPoint(scene, corners[i] + placement.centre);
    placedNormals[i] = placedNormal(scene, normals[i]);
  }
  offerShapeCuts(placement);
  finishPrimitive(placement, createSmoothTriangle(scene, placedCorners, placedNormals));
}

void placeBoxFace(ShapePlacement& placement, const Vec3 corners[4]) {
  Scene& scene = placement.scene;
  // The polygon keeps the list itself.
  constexpr int kFaceCorners = 4;
  void* block = poolAllocate(sizeof(Vec3) * kFaceCorners);
  auto* list = static_cast<Vec3*>(checkAllocation(block, "≡ Liste des faces de la Boîte"));
  for (int i = 0; i < kFaceCorners; ++i) new (&list[i]) Vec3(placedPoint(scene, corners[i]));
  offerShapeCuts(placement);
  finishPrimitive(placement, createPolygon(scene, kFaceCorners, list));
}
