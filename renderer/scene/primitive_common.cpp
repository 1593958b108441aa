#include "renderer/scene/primitive_common.h"

#include "renderer/runtime/pool.h"

SceneObject* startPrimitive(Scene& scene, ObjectType type, const char* label) {
  SceneObject* object = allocateRecord<SceneObject>(label);
  object->type = type;
  object->routines = routinesOfKind(type);
  object->material = scene.currentMaterial ? scene.currentMaterial : defaultMaterial();
  object->cuts = takePendingCuts(scene);
  return object;
}

void finishBox(SceneObject& object, Vec3 low, Vec3 high) {
  object.boxMin = low;
  object.boxMax = high;
  if (object.cuts) reduceBoxByCuts(object);
}
