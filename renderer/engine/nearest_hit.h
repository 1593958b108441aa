#pragma once
// The box test of the nearest-hit search (findNearestHit itself is in trace.h).
#include "renderer/engine/engine_state.h"

// Slab test of the node's box against the engine's query ray, up to farLimit; a box that is
// missed, or lies wholly behind the origin, is dropped, any other is queued at its entry
// distance (negative when the origin is inside).
void boxTestAndPush(EngineState& engine, SceneObject* node, double farLimit);

// Makes the ray the query ray of the box tests (with the inverse of its direction).
void startBoxQuery(EngineState& engine, const Ray& ray);
