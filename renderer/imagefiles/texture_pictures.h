#pragma once
// Loads the picture of an image-mapping pattern or of an engraving into its channel tables.
// The kind is chosen by the name (".kld", ".tga", ".gif", ".png", tried in this order); every
// failure stops the run.
#include "renderer/scene/material.h"

int loadMappingPicture(const char* name, ImageMapping& mapping);    // the number of rows
int loadEngravingPicture(const char* name, Engraving& engraving);
