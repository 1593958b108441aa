#pragma once
// `brouillard`: the background seen through the air between the eye and a hit.
#include "renderer/scene/environment.h"

namespace renderer {

// Blends 1 - (1 - brouillard)^distance of the background seen along the direction into the colour.
void applyFog(const Environment& environment, double distance, const Vec3& direction, Color& colour);

}  // namespace renderer
