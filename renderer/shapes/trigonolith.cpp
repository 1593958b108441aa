#include "renderer/shapes/trigonolith.h"

#include <cstring>

#include "platform/files.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/own_files.h"
#include "renderer/runtime/run_state.h"
#include "renderer/shapes/mesh_building.h"
#include "renderer/shapes/triangle_smoothing.h"
#include "renderer/runtime/open_on_search_list.h"

namespace renderer {

namespace {

constexpr std::size_t kNamePiece = 100;  // well under what one console print takes

// The name with its ASCII letters in capitals, printed in pieces whatever its length.
void printUpperName(const char* name) {
  char piece[kNamePiece + 1];
  std::size_t length = 0;
  for (const char* from = name;; ++from) {
    if (*from == '\0' || length == kNamePiece) {
      piece[length] = '\0';
      consolePrint("%s", piece);
      length = 0;
      if (*from == '\0') return;
    }
    piece[length++] = (*from >= 'a' && *from <= 'z') ? static_cast<char>(*from - 'a' + 'A') : *from;
  }
}

}  // namespace

MeshStatus buildTrigonolith(Scene& scene, Placing& placing, const SearchList* searchList, const char* fileName) {
  ++scene.statements.trigonoliths;
  consolePrint("\nCalcul de l'objet trigonolithe ");
  printUpperName(fileName);
  consolePrint("...\n");
  MeshPlacement placement = startMeshPlacement(scene, placing);
  // The user's file is opened before the working file exists, so that a file of the working
  // file's name elsewhere on the search list is still the one found.
  std::FILE* input = openOnSearchList(searchList, fileName, "r");
  if (!input) return MeshStatus::kInputMissing;
  WorkFile work;
  std::FILE* reserved = createWorkFile(kTrigonolithWorkFile, work);
  if (!reserved) {
    std::fclose(input);
    return MeshStatus::kWorkFileFailed;
  }
  std::fclose(reserved);
  const MeshStatus smoothed = smoothTriangleStream(input, work.name);
  if (smoothed != MeshStatus::kBuilt) {
    removeOwnFile(work.name);
    return smoothed;
  }
  const MeshStatus placed = placeSmoothedWorkFile(work, placement);
  // Nothing in the picture would otherwise tell a file of another form from an empty one.
  if (placed == MeshStatus::kBuilt && placement.placed == 0) {
    consolePrint("\nAucun triangle lu dans le fichier ");
    printUpperName(fileName);
    consolePrint(".\n");
  }
  return placed;
}

}  // namespace renderer
