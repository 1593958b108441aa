#pragma once
// Cuts and groups of cuts, called after their keywords.
#include "renderer/scene/scene.h"

void parseCut(Scene& scene);       // decouper
void parseCutGroup(Scene& scene);  // decouper_ensemble
void endCutGroup(Scene& scene);    // fin_ensemble
