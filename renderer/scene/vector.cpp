#include "renderer/scene/vector.h"

namespace renderer {

double normalise(Vec3& v) {
  double squared = dot(v, v);
  if (squared < 1e-6) {
    // Too short to carry a direction: callers get a usable unit vector instead of a NaN.
    v = {1, 0, 0};
    return 1.0;
  }
  double size = std::sqrt(squared);
  v = v * (1.0 / size);
  return size;
}

double makeUnit(Vec3& v) {
  double size = length(v);
  if (!(size > 0) || !std::isfinite(size)) {
    v = {1, 0, 0};
    return 1.0;
  }
  v = v * (1.0 / size);
  return size;
}

}  // namespace renderer
