/*
 * Scales the three colour channels independently, cutting a tiny factor to black and leaving a
 * factor of one or more without effect.
 */
#include "renderer/engine/absorption.h"

#include <cmath>

namespace renderer {

double absorbChannel(double value, double refraction, double distance, int limitedRefraction) {
  if (refraction <= kHitEpsilon) return 0.0;
  if (refraction >= 1.0) return value;
  // With 0.5 over distance 2, a value of 8 becomes 2, or 4 when limitedRefraction is nonzero.
  return limitedRefraction != 0 ? value * std::pow(refraction, distance) : value * refraction;
}

Color absorbThrough(const Color& light, const Color& refraction, double distance, int limitedRefraction) {
  return {absorbChannel(light.red, refraction.red, distance, limitedRefraction),
          absorbChannel(light.green, refraction.green, distance, limitedRefraction),
          absorbChannel(light.blue, refraction.blue, distance, limitedRefraction)};
}

}  // namespace renderer
