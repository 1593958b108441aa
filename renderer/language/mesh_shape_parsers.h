#pragma once
// The shapes tessellated into smooth triangles: revolution, terrain and trigonolithe. Each is
// called after its keyword; the builders write, smooth and place the triangles at once.
#include "renderer/scene/scene.h"

void parseRevolution(Scene& scene);
void parseTerrain(Scene& scene);
void parseTrigonolith(Scene& scene);  // the token after the keyword names the triangle file
