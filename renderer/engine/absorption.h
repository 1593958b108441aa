#pragma once
// Light crossing a transparent medium keeps, per channel, refraction^distance (or just the
// refraction colour when `refraction_limitee` was given).
#include "renderer/scene/vector.h"

namespace renderer {

double absorbChannel(double value, double refraction, double distance, int limitedRefraction);
Color absorbThrough(const Color& light, const Color& refraction, double distance, int limitedRefraction);

}  // namespace renderer
