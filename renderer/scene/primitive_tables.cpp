#include "renderer/scene/primitive_tables.h"

#include <iterator>

#include "renderer/runtime/console.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

// The search opens envelopes itself; reaching these slots is a bug.
int envelopeIntersect(SceneObject*, const Ray&, HitRecord&) { internalError(); }
void envelopeNormal(SceneObject*, HitRecord&, const Vec3&, Vec3&) { internalError(); }

// Indexed by the type code; the particle sphere shares the sphere's routines.
constexpr PrimitiveRoutines kRoutineTables[] = {
    {envelopeIntersect, envelopeNormal},              // kEnvelope
    {intersectSphere, sphereNormal},                  // kSphere
    {intersectPolygon, polygonNormal},                // kPolygon
    {intersectCone, coneNormal},                      // kCone
    {intersectDisk, diskNormal},                      // kDisk
    {intersectSmoothTriangle, smoothTriangleNormal},  // kSmoothTriangle
    {intersectSphere, sphereNormal},                  // kParticleSphere
    {intersectQuadric, quadricNormal},                // kQuadric
};
static_assert(std::size(kRoutineTables) == kObjectKindCount, "every object kind needs a routine table");
static_assert(kQuadric + 1 == kObjectKindCount, "the highest type code closes the table");

}  // namespace

const PrimitiveRoutines* routinesOfKind(int type) {
  if (type < 0 || type >= kObjectKindCount) return nullptr;
  return &kRoutineTables[type];
}

}  // namespace renderer
