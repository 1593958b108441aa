/*
 * Begins and ends an object's creation: finishBox relies on the cuts startPrimitive attached.
 */
#include "renderer/scene/primitive_common.h"

#include "renderer/runtime/pool.h"

namespace renderer {

SceneObject* startPrimitive(Placing& placing, ObjectType type, const char* label) {
  SceneObject* object = allocateRecord<SceneObject>(label);
  object->type = type;
  object->routines = routinesOfKind(type);
  object->material = placing.currentMaterial ? placing.currentMaterial : defaultMaterial();
  // Taking also resets the pending list, so do it once per object.
  object->cuts = takePendingCuts(placing);
  return object;
}

void finishBox(SceneObject& object, Vec3 low, Vec3 high) {
  object.boxMin = low;
  object.boxMax = high;
  // Shrinks the stored box, so the corners come first.
  if (object.cuts) reduceBoxByCuts(object);
}

}  // namespace renderer
