#pragma once
// The recursive tracer: one ray into the scene, shaded at its nearest hit.
#include "renderer/engine/engine_state.h"

// Follows one ray: out is the shaded colour of the nearest hit, or the background on a miss,
// or black at the recursion limit. Returns the hit distance, 1e8 for a miss, 0 at the limit.
// The camera calls it with level 0, weight 1.0, index 1.0 and no excluded object.
double traceRay(EngineState& engine, int level, const Ray& ray, double weight, Color& out, double index,
                const SceneObject* excluded);
