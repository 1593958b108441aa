#pragma once
// What a new object takes from the statements written before it: the current material, the
// pending cuts (and the open cut group they fall back to), and the block that places it. The
// parser keeps one and hands it to every creator and shape builder.
#include "renderer/scene/block.h"
#include "renderer/scene/material.h"
#include "renderer/scene/object.h"

namespace renderer {

struct Placing {
  Material* currentMaterial = nullptr;  // null: the default material
  CutRegion* pendingCuts = nullptr;
  CutGroup* currentGroup = nullptr;     // the root group while no group is open
  Block* currentBlock = nullptr;
};

// Takes the pending cut list for a new object and resets it to the current group's cuts.
CutRegion* takePendingCuts(Placing& placing);

}  // namespace renderer
