/*
 * Computes mirror and refracted directions as weighted sums of ray and normal.
 */
#include "renderer/engine/reflect.h"

#include <cmath>

namespace renderer {

void reflectDir(const Vec3& incoming, const Vec3& normal, Vec3& out, double cosine) {
  out = incoming + (2.0 * cosine) * normal;
}

int refractDir(double eta, const Vec3& incoming, const Vec3& normal, Vec3& out, double cosine) {
  if (eta == 1.0) {
    out = incoming;
    return 1;
  }
  // For unit vectors k is the squared cosine of the refracted angle; below zero no refracted ray
  // exists.
  const double k = 1.0 - eta * eta * (1.0 - cosine * cosine);
  if (k < 0) {
    reflectDir(incoming, normal, out, cosine);
    return 0;
  }
  out = eta * incoming + (eta * cosine - std::sqrt(k)) * normal;
  return 1;
}

}  // namespace renderer
