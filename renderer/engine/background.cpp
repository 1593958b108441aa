/*
 * Turns the angle between a ray and the background's up vector into a fractional palette position
 * and blends the two entries around it, unless a plain colour ends the work early.
 */
#include "renderer/engine/background.h"

#include <algorithm>

namespace renderer {

void backgroundColour(const Environment& environment, const Vec3& direction, Color& out) {
  const Color& plain = environment.engineBackground;
  if (plain.red >= 0) {
    out = plain;
    return;
  }
  const double cosine = dot(direction, environment.backgroundUp);
  // Straight up (cosine 1) gives 1, level gives 128 and straight down gives 255.
  const double position = -cosine * 127.0 + 128.0;
  // Directions a little longer than unit would step outside the palette.
  const int index = std::clamp(static_cast<int>(position), 0, 255);
  const double fraction = std::clamp(position - index, 0.0, 1.0);
  const unsigned char* low = environment.palette[index];
  // At index 255 both entries are the same, so the read stays inside the palette.
  const unsigned char* high = environment.palette[std::min(index + 1, 255)];
  constexpr double kByteScale = 1.0 / 256.0;
  out.red = ((1.0 - fraction) * low[0] + fraction * high[0]) * kByteScale;
  out.green = ((1.0 - fraction) * low[1] + fraction * high[1]) * kByteScale;
  out.blue = ((1.0 - fraction) * low[2] + fraction * high[2]) * kByteScale;
}

}  // namespace renderer
