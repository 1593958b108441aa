#pragma once
// The statements of the shapes built from primitives: each reads its values, checks them and
// hands them to the shape's builder once its "}" is read.
#include "renderer/scene/scene.h"

void parseBraid(Scene& scene);        // tresse
void parsePseudoTorus(Scene& scene);  // pseudotore
void parseBox(Scene& scene);          // boite
void parseHelix(Scene& scene);        // helice
void parseLissajous(Scene& scene);    // lissajous
