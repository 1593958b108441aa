/*
 * Turns the smoothed triangles of a file into linked scene objects. The cuts are taken once into a
 * MeshPlacement, which then accompanies the reading loop and is lent back to Placing while a
 * triangle is created. Start the placement before reading, because the triangles carry the cuts it
 * holds.
 */
#include "renderer/shapes/mesh_placement.h"

#include "platform/files.h"
#include "platform/keyboard.h"
#include "renderer/runtime/own_files.h"
#include "renderer/runtime/pool.h"
#include "renderer/scene/matrix.h"
#include "renderer/scene/primitive.h"
#include "renderer/shapes/shape_placement.h"

namespace renderer {

MeshPlacement startMeshPlacement(Scene& scene, Placing& placing) {
  // Taken once: a lone decouper before the shape clips all its triangles, not the first one.
  return MeshPlacement{&scene, &placing, takePendingCuts(placing), nullptr, 0};
}

void placeMeshTriangle(MeshPlacement& placement, const Vec3 points[3], const Vec3 normals[3]) {
  Placing& placing = *placement.placing;
  Vec3 placedPoints[3], placedNormals[3];
  for (int i = 0; i < 3; ++i) {
    placedPoints[i] = points[i];
    if (placing.currentBlock) transformPoint(placing.currentBlock->matrix, points[i], placedPoints[i]);
    placedNormals[i] = placedNormal(placing, normals[i]);
  }
  // The shape's cuts stand in for the pending ones during creation; restoring the group's
  // afterwards keeps them from reaching the next object.
  CutRegion* groupCuts = placing.pendingCuts;
  placing.pendingCuts = placement.cuts;
  SceneObject* triangle = createSmoothTriangle(placing, placedPoints, placedNormals);
  joinSmoothMesh(triangle);
  linkObject(*placement.scene, triangle);
  placing.pendingCuts = groupCuts;
  ++placement.placed;
  // allocationProgress ends the run on a waiting key; the working file must not outlive it.
  if (placement.workFile && platform::keyPending()) removeOwnFile(placement.workFile);
  allocationProgress();
}

namespace {

Vec3 widened(const MeshPoint& point) { return {point.x, point.y, point.z}; }

}  // namespace

// The result counts this call's triangles, while placement.placed keeps adding up over every call
// made with the same placement.
long readSmoothedTriangles(std::FILE* file, MeshPlacement& placement) {
  long placed = 0;
  MeshPoint points[3], normals[3];
  // The arrays are used after a successful read, so a partial last triangle is never placed.
  while (readSmoothedTriangle(file, points, normals)) {
    const Vec3 corners[3] = {widened(points[0]), widened(points[1]), widened(points[2])};
    const Vec3 cornerNormals[3] = {widened(normals[0]), widened(normals[1]), widened(normals[2])};
    placeMeshTriangle(placement, corners, cornerNormals);
    ++placed;
  }
  return placed;
}

}  // namespace renderer
