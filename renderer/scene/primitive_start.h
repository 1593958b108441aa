#pragma once
// The part every primitive creator shares.
#include "renderer/scene/primitive.h"
#include "renderer/scene/scene.h"

// Allocates the object under its label and gives it its kind, routine table, the scene's
// current material (the default one before any `matiere`) and the pending cut list.
SceneObject* startPrimitive(Scene& scene, ObjectType type, const char* label);

// Sets the box and reduces it by the object's cuts.
void finishBox(SceneObject& object, Vec3 low, Vec3 high);

// Fills the hit of a solid (sphere, tube, quadric): the object the ray started inside is the
// object itself when the ray leaves it, none when it enters.
inline void fillSolidHit(HitRecord& hit, SceneObject* object, double t, int entering) {
  hit.t = t;
  hit.entering = entering;
  hit.object = object;
  hit.material = object->material;
  hit.insideObject = entering ? nullptr : object;
}

// Fills the hit of a flat shape: the ray enters when it meets the side the normal points to,
// and the face is named as the object the next ray starts inside, so that rays leaving the
// face never meet it again.
inline void fillFlatHit(HitRecord& hit, SceneObject* object, double t, double normalDotDirection) {
  hit.t = t;
  hit.entering = normalDotDirection < 0 ? 1 : 0;
  hit.object = object;
  hit.material = object->material;
  hit.insideObject = object;
}
