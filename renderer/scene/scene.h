#pragma once
// The scene of one run: what the parser builds and the engine reads.
#include <memory>

#include "renderer/runtime/run_state.h"
#include "renderer/scene/block.h"
#include "renderer/scene/environment.h"
#include "renderer/scene/light.h"
#include "renderer/scene/material.h"
#include "renderer/scene/object.h"

namespace renderer {

// How many statements of each kind of shape the script held (the report lists them).
struct StatementCounts {
  int quadrics = 0;
  int boxes = 0;
  int surfacesOfRevolution = 0;
  int terrains = 0;
  int trigonoliths = 0;
  int helices = 0;
  int lissajousCurves = 0;
  int pseudotori = 0;
  int braids = 0;
};

struct Scene {
  SceneObject* objects = nullptr;   // newest first; after the envelope build, the root
  long objectCount = 0;             // created objects (envelopes count too once built)
  std::shared_ptr<const struct SearchTree> searchTree;  // the engine's search structure, once built
  LightSource* lights = nullptr;    // newest first
  int lightCount = 0;
  Environment environment;
  char sceneName[256] = {};         // the script name given to the parser
  StatementCounts statements;
};

// Links a created object at the head of the scene's object list and counts it.
void linkObject(Scene& scene, SceneObject* object);
// The default material of objects created before any `matiere`: black diffuse, opaque.
Material* defaultMaterial();

}  // namespace renderer
