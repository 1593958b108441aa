#pragma once
// The triangles of a generated shape become smooth triangles of the scene.
#include "renderer/scene/placing.h"
#include "renderer/scene/scene.h"
#include "renderer/shapes/triangle_file.h"

namespace renderer {

// Where the triangles of one shape go: the scene, the cuts that every triangle of the shape
// carries (the pending cuts when the shape starts, taken once for the whole shape), and the
// working file being read, removed if a key stops the run while the triangles are placed.
struct MeshPlacement {
  Scene* scene = nullptr;
  Placing* placing = nullptr;
  CutRegion* cuts = nullptr;
  const char* workFile = nullptr;
  long placed = 0;
};

// Takes the pending cuts for the shape (resetting them to the current group's, as any object
// does).
MeshPlacement startMeshPlacement(Scene& scene, Placing& placing);

// Places one triangle: inside a block its points go through transformPoint and its normals are
// turned by transformDirection keeping their lengths, which weigh their blend; then the smooth
// triangle is created with the current material and the shape's cuts, linked into the scene,
// and allocationProgress runs.
void placeMeshTriangle(MeshPlacement& placement, const Vec3 points[3], const Vec3 normals[3]);

// Reads a smoothed file from its current position and places each whole triangle, up to the
// end of the file or the first triangle lacking a number. Returns the triangles placed.
long readSmoothedTriangles(std::FILE* file, MeshPlacement& placement);

}  // namespace renderer
