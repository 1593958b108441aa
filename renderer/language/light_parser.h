#pragma once
// The light source structure, called after its keyword.
#include "renderer/scene/scene.h"

void parseLightSource(Scene& scene);  // source_lumineuse
