#pragma once
// The engine's entry points: the envelope build, the nearest-hit search, the recursive tracer
// and the noise set-up. Each works on an EngineState; the short forms use currentEngine(),
// which startEngine() points at the run's scene.
#include "renderer/engine/engine_state.h"

// Groups the scene's objects into the hierarchy of envelopes, in place. Afterwards
// scene.objects is the root: one envelope, the single object of a one-object scene, or null
// for an empty scene. The maximum per envelope is the environment's (at least 2).
void buildEnvelopeTree(Scene& scene);

// The nearest object hit by the ray closer than maximumDistance, searched best-first over
// the envelopes; an envelope's child equal to excluded is skipped. 1 with the hit filled, or 0.
int findNearestHit(EngineState& engine, const Ray& ray, HitRecord& hit, double maximumDistance,
                   const SceneObject* excluded);
int findNearestHit(const Ray& ray, HitRecord& hit, double maximumDistance, const SceneObject* excluded);

// Follows one ray: out is the shaded colour of the nearest hit, or the background on a miss,
// or black at the recursion limit. Returns the hit distance, 1e8 for a miss, 0 at the limit.
// The camera calls it with level 0, weight 1.0, index 1.0 and no excluded object.
double traceRay(EngineState& engine, int level, const Ray& ray, double weight, Color& out, double index,
                const SceneObject* excluded);
double traceRay(int level, const Ray& ray, double weight, Color& out, double index, const SceneObject* excluded);

// Seeds the run's rand (666, or the clock with `stochastique`) and fills the noise tables.
void setupNoise(EngineState& engine);
void setupNoise();
