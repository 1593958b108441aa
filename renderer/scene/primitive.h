#pragma once
// Rays, hit records and the creators of the basic primitives.
#include "renderer/scene/material.h"
#include "renderer/scene/object.h"
#include "renderer/scene/placing.h"

namespace renderer {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length for every ray the engine builds
};

struct HitRecord {
  double t = 0;
  int entering = 1;                       // 1: the ray origin lies outside the object
  SceneObject* object = nullptr;
  Material* material = nullptr;
  SceneObject* insideObject = nullptr;    // the object the ray started inside, or null
};

// What the hits of each kind say besides t, object and material:
// - sphere, cone, quadric: entering is 1 when the ray origin lies outside the surface (an
//   origin on it counts as inside); insideObject is the object when entering is 0, else
//   null. The quadric's outside is where its surface function (left side minus right side)
//   is positive, the side its normal points to. The cone's normal routine clears insideObject again: the tube is open, so rays
//   sent from its inner wall must be able to meet it once more.
// - polygon, disk, smooth triangle: insideObject is always the object itself, so a ray
//   leaving the face never meets it again; entering is 1 when the ray meets the side the
//   normal points to: the polygon's (V0 - V1) x (V2 - V1), the disk's given normal, the
//   smooth triangle's side of its vertex normals. Closed glass solids made of faces refract
//   soundly when their normals point outwards.
//
// Each creator allocates the object and its parameter block from the pool, gives it the
// placing's current material and pending cut list (taking the list resets it to the current
// group's cuts), builds its box and reduces it by the cuts. The caller links the object into
// the scene (linkObject) and calls allocationProgress.
SceneObject* createSphere(Placing& placing, Vec3 centre, double radius, double particules);
// The polygon keeps the vertex list itself (pool memory, "≡ Liste des Sommets du Polygone").
// Fewer than three vertices, or an outline without area, gives an object that is never hit.
SceneObject* createPolygon(Placing& placing, int count, Vec3* vertices);
SceneObject* createDisk(Placing& placing, Vec3 centre, Vec3 normal, double outerRadius, double innerRadius);
SceneObject* createSmoothTriangle(Placing& placing, const Vec3 vertices[3], const Vec3 normals[3]);
// The triangle is one of a smooth mesh (surface of revolution, trigonolith, terrain): a ray
// that starts on a neighbouring triangle and meets this one from behind within its size is no
// hit (a ray leaving along the interpolated normal may dip under its own facet; the smooth
// surface the mesh stands for has no such crossing). A lone triangle is not concerned.
void joinSmoothMesh(SceneObject* triangle);
SceneObject* createCone(Placing& placing, Vec3 basePoint, Vec3 topPoint, double baseRadius, double topRadius);
SceneObject* createQuadric(Placing& placing, Vec3 centre, Vec3 first, Vec3 second);

// The routine table of an object kind (type code 0 to 7); the envelope's entries end the run
// with the internal error, since the search opens envelopes itself. Null for other codes.
constexpr int kObjectKindCount = 8;
const PrimitiveRoutines* routinesOfKind(int type);

// Whether every cut of the list keeps the point.
bool keptByCuts(const CutRegion* cuts, const Vec3& point);
// Shrinks the object's box to what its cuts can keep (never dropping a kept point).
void reduceBoxByCuts(SceneObject& object);

}  // namespace renderer
