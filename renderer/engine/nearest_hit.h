#pragma once
// The nearest-hit search over the envelopes, best-first, and its box test.
#include "renderer/engine/engine_state.h"

// The nearest object hit by the ray closer than maximumDistance, searched best-first over
// the envelopes; an envelope's child equal to excluded is skipped. 1 with the hit filled, or 0.
int findNearestHit(EngineState& engine, const Ray& ray, HitRecord& hit, double maximumDistance,
                   const SceneObject* excluded);

// Slab test of the node's box against the engine's query ray, up to farLimit; a box that is
// missed, or lies wholly behind the origin, is dropped, any other is queued at its entry
// distance (negative when the origin is inside).
void boxTestAndPush(EngineState& engine, SceneObject* node, double farLimit);

// Makes the ray the query ray of the box tests (with the inverse of its direction).
void startBoxQuery(EngineState& engine, const Ray& ray);
