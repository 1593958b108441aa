#pragma once
// The recursive tracer: one ray into the scene, shaded at its nearest hit.
#include "renderer/engine/engine_state.h"

namespace renderer {

// Follows one ray: out is the shaded colour of the nearest hit, or the background on a miss,
// or black at the recursion limit. Returns the hit distance, 1e8 for a miss, 0 at the limit.
// The camera calls it with level 0, weight 1.0, index 1.0 and no excluded object.
// The most rays one camera ray may lead to (its own included). Full reflection and refraction
// would otherwise double the tree at every level: exponential time for one pixel. Ordinary
// scenes stay far below the bound (the gallery's largest tree holds 22 rays); once a tree is
// full, its hits add no further reflected or refracted rays, as at the depth limit.
constexpr std::uint32_t kRayTreeBudget = 512;
inline bool rayTreeFull(const EngineState& engine) { return engine.treeRays >= kRayTreeBudget; }

double traceRay(EngineState& engine, int level, const Ray& ray, double weight, Color& out, double index,
                const SceneObject* excluded);

// traceRay for a camera ray whose nearest hit was already searched (findNearestHits gave found
// and hit): the same colour and distance.
double traceSearchedCameraRay(EngineState& engine, const Ray& ray, int found, HitRecord& hit, Color& out);

}  // namespace renderer
