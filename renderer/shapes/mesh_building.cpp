#include "renderer/shapes/mesh_building.h"

#include "platform/files.h"
#include "platform/keyboard.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/own_files.h"
#include "renderer/shapes/triangle_smoothing.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

MeshStatus discard(const WorkFile& work, MeshStatus status) {
  removeOwnFile(work.name);
  return status;
}

}  // namespace

MeshStatus placeSmoothedWorkFile(const WorkFile& work, MeshPlacement& placement) {
  std::FILE* file = std::fopen(work.name, "r+");
  if (!file) return discard(work, MeshStatus::kWorkFileFailed);
  placement.workFile = work.name;
  readSmoothedTriangles(file, placement);
  placement.workFile = nullptr;
  std::fclose(file);
  return discard(work, MeshStatus::kBuilt);
}

MeshStatus buildGeneratedMesh(Scene& scene, Placing& placing, const char* shapeName, RawTriangleWriter writer) {
  MeshPlacement placement = startMeshPlacement(scene, placing);
  WorkFile work;
  std::FILE* file = createWorkFile(shapeName, work);
  if (!file) return MeshStatus::kWorkFileFailed;
  writer.write(file, writer.shape);
  const bool written = !std::ferror(file);
  if (std::fclose(file) != 0 || !written) return discard(work, MeshStatus::kWorkFileFailed);
  // The writers stop early on a waiting key: a long statement ends the run as parsing does.
  if (platform::keyPending()) {
    removeOwnFile(work.name);
    abortOnKey();
  }
  // Our own file, opened by its name rather than through the search list.
  std::FILE* raw = std::fopen(work.name, "r");
  if (!raw) return discard(work, MeshStatus::kWorkFileFailed);
  const MeshStatus smoothed = smoothTriangleStream(raw, work.name);
  if (smoothed != MeshStatus::kBuilt) return discard(work, smoothed);
  return placeSmoothedWorkFile(work, placement);
}

}  // namespace renderer
