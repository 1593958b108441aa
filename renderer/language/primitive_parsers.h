#pragma once
// The structures of the basic primitives, each called after its keyword.
#include "renderer/scene/scene.h"

void parseSphere(Scene& scene);
void parseQuadric(Scene& scene);
void parseCone(Scene& scene);
void parseDisk(Scene& scene);
void parsePolygon(Scene& scene);
void parseSmoothTriangle(Scene& scene);
