#pragma once
// The nearest-hit search: over the search tree when the scene has one, else best-first over
// the envelopes; the shadow rays' form; the box test.
#include "renderer/engine/engine_state.h"

namespace renderer {

// The nearest object hit by the ray closer than maximumDistance, as the best-first search over
// the envelopes finds it (an envelope's child equal to excluded is skipped), searched over the
// scene's search tree. 1 with the hit filled, or 0.
int findNearestHit(EngineState& engine, const Ray& ray, HitRecord& hit, double maximumDistance,
                   const SceneObject* excluded);

// findNearestHit(engine, rays[i], hits[i], kInfinity, nullptr) into found[i] for count rays
// (at most kPacketRays), walked together when they leave one point in directions close enough
// to share a frustum, as neighbouring camera rays do; one by one otherwise.
void findNearestHits(EngineState& engine, const Ray* rays, int count, HitRecord* hits, int* found);

// Slab test of the node's box against the engine's query ray, up to farLimit; a box that is
// missed, or lies wholly behind the origin, is dropped, any other is queued at its entry
// distance (negative when the origin is inside). A ray parallel to an axis misses every box
// whose slab on that axis does not hold its origin.
void boxTestAndPush(EngineState& engine, SceneObject* node, double farLimit);

// Makes the ray the query ray of the box tests (with the inverse of its direction).
void startBoxQuery(EngineState& engine, const Ray& ray);

// The best-first search over the envelopes of buildBestFirstEnvelopes, with its heap: the
// reference whose answers the search tree gives, hit for hit.
int findNearestHitBestFirst(EngineState& engine, const Ray& ray, HitRecord& hit, double maximumDistance,
                            const SceneObject* excluded);

enum class ShadowSearch {
  kNoHit,
  kNearestHit,  // hit is the nearest, as findNearestHit gives it
  kOpaqueHit,   // hit is some object closer than the limit whose material is opaque everywhere
};

// The search of a shadow ray: findNearestHit's answer, except that it may end at the first
// hit on an object that no texture or pattern makes transparent, which stops the light anyway.
ShadowSearch findShadowHit(EngineState& engine, const Ray& ray, HitRecord& hit, double maximumDistance,
                           const SceneObject* excluded);

}  // namespace renderer
