#include "renderer/scene/scene.h"

void linkObject(Scene& scene, SceneObject* object) {
  object->next = scene.objects;
  scene.objects = object;
  ++scene.objectCount;
}

CutRegion* takePendingCuts(Scene& scene) {
  CutRegion* taken = scene.pendingCuts;
  // A lone cut serves one object; the cuts of an open group serve every object until it ends.
  scene.pendingCuts = scene.currentGroup ? scene.currentGroup->cuts : nullptr;
  return taken;
}

Material* defaultMaterial() {
  // Shared by every object made before the first material, so the engine never reads null.
  // Its defaults are laid down again at each call in case a previous run changed the record.
  static Material material;
  material = Material{};
  material.flags = kMaterialOpaque;
  return &material;
}
