#pragma once
// The road every mesh shape takes: raw triangles into a working file, smoothed in place, read
// back as smooth triangles of the scene, and the working file removed.
#include <cstdio>

#include "renderer/scene/placing.h"
#include "renderer/scene/scene.h"
#include "renderer/shapes/mesh_placement.h"
#include "renderer/shapes/triangle_file.h"
#include "renderer/shapes/work_file.h"

namespace renderer {

// Writes a shape's raw triangles into the open working file.
struct RawTriangleWriter {
  void (*write)(std::FILE* file, const void* shape);
  const void* shape;
};

// Creates the shape's working file, writes its raw triangles, smooths it in place and places
// its triangles with the pending cuts. The working file is gone afterwards, whatever the end;
// a key that stops the writer ends the run as a key while parsing does.
MeshStatus buildGeneratedMesh(Scene& scene, Placing& placing, const char* shapeName, RawTriangleWriter writer);

// Reads the smoothed working file back ("r+"), places its triangles, then removes it.
MeshStatus placeSmoothedWorkFile(const WorkFile& work, MeshPlacement& placement);

}  // namespace renderer
