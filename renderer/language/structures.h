#pragma once
// The structure parsers that the top level hands each keyword to. Each is called after its
// keyword has been read and reads its own "{" ... "}".
#include "renderer/scene/scene.h"

void parseLightSource(Scene& scene);     // source_lumineuse
Material* parseMaterial(Scene& scene);   // matiere: becomes the current material at its end
void parseBlock(Scene& scene);           // bloc
void endBlock(Scene& scene);             // fin_bloc
void closeOpenBlocks(Scene& scene);      // end of the scene: pops every block silently
void parseCut(Scene& scene);             // decouper
void parseCutGroup(Scene& scene);        // decouper_ensemble
void endCutGroup(Scene& scene);          // fin_ensemble
void parseSphere(Scene& scene);
void parseQuadric(Scene& scene);
void parseCone(Scene& scene);
void parseDisk(Scene& scene);
void parsePolygon(Scene& scene);
void parseSmoothTriangle(Scene& scene);
