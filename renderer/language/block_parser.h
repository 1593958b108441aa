#pragma once
// Blocks: the transforms of the values written inside them.
#include "renderer/scene/scene.h"

void parseBlock(Scene& scene);       // bloc
void endBlock(Scene& scene);         // fin_bloc
void closeOpenBlocks(Scene& scene);  // end of the scene: pops every block silently

// Values written inside a block, taken into world space by the current block (unchanged when
// no block is open). Directions keep the length they were written with.
Vec3 placePoint(const Scene& scene, Vec3 point);
Vec3 placeDirection(const Scene& scene, Vec3 direction);
double placeRadius(const Scene& scene, double radius);  // divided by the last diagonal element
