#pragma once
// The material structure with its textures, surfaces and patterns, called after its keyword.
#include "renderer/scene/scene.h"

Material* parseMaterial(Scene& scene);  // matiere: becomes the current material at its end
