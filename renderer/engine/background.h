#pragma once
// What a ray that hits nothing sees.
#include "renderer/scene/environment.h"

namespace renderer {

// The plain background colour, or the palette gradient along the background's up vector when
// the colour's red part is negative.
void backgroundColour(const Environment& environment, const Vec3& direction, Color& out);

}  // namespace renderer
