#include "renderer/scene/scene.h"

namespace renderer {

void linkObject(Scene& scene, SceneObject* object) {
  object->next = scene.objects;
  scene.objects = object;
  ++scene.objectCount;
}

Material* defaultMaterial() {
  // Shared by every object made before the first material, so the engine never reads null.
  // Its defaults are laid down again at each call in case a previous run changed the record.
  static Material material;
  material = Material{};
  material.flags = kMaterialOpaque;
  return &material;
}

}  // namespace renderer
