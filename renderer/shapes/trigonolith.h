#pragma once
// The trigonolith: a mesh read from the user's raw triangle file, which is only read.
#include "renderer/scene/placing.h"
#include "renderer/scene/scene.h"
#include "renderer/shapes/triangle_file.h"

namespace renderer {

// Counts the trigonolith, prints its file name in capitals, smooths the file (found through
// the search list) into the working file "obj.tri", places its triangles and removes the
// working file. kInputMissing when the file cannot be opened.
MeshStatus buildTrigonolith(Scene& scene, Placing& placing, const SearchList* searchList, const char* fileName);

}  // namespace renderer
