#pragma once
// Loads the picture of an image-mapping pattern or of an engraving into its channel tables.
// The kind is chosen by the name (".kld", ".tga", ".gif", ".png", tried in this order); every
// failure stops the run.
#include "renderer/runtime/run_state.h"
#include "renderer/scene/material.h"

namespace renderer {

// The file is found through the search list (null: the current directory). The number of rows.
int loadMappingPicture(const SearchList* searchList, const char* name, ImageMapping& mapping);
int loadEngravingPicture(const SearchList* searchList, const char* name, Engraving& engraving);

}  // namespace renderer
