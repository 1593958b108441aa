#include "renderer/scene/placing.h"

namespace renderer {

CutRegion* takePendingCuts(Placing& placing) {
  CutRegion* taken = placing.pendingCuts;
  // A lone cut serves one object; the cuts of an open group serve every object until it ends.
  placing.pendingCuts = placing.currentGroup ? placing.currentGroup->cuts : nullptr;
  return taken;
}

}  // namespace renderer
