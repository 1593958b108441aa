#pragma once
// The part every primitive creator shares.
#include "renderer/scene/primitive.h"
#include "renderer/scene/scene.h"

// Allocates the object under its label and gives it its kind, routine table, the scene's
// current material (the default one before any `matiere`) and the pending cut list.
SceneObject* startPrimitive(Scene& scene, ObjectType type, const char* label);

// Sets the box and reduces it by the object's cuts.
void finishBox(SceneObject& object, Vec3 low, Vec3 high);
