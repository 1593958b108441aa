#pragma once
// Real roots of k2 t^2 + k1 t + k0 = 0, in ascending order, without the cancellation of the
// schoolbook formula. A vanishing k2 gives the one linear root.
#include <cmath>
#include <utility>

namespace renderer {

struct QuadraticRoots {
  int count = 0;
  double roots[2] = {0, 0};
};

inline QuadraticRoots solveQuadratic(double k2, double k1, double k0) {
  QuadraticRoots result;
  if (k2 == 0) {
    if (k1 == 0) return result;
    result.count = 1;
    result.roots[0] = -k0 / k1;
    return result;
  }
  double discriminant = k1 * k1 - 4 * k2 * k0;
  if (discriminant < 0) return result;
  double q = -0.5 * (k1 + std::copysign(std::sqrt(discriminant), k1));
  result.count = 2;
  if (q == 0) {
    result.roots[0] = result.roots[1] = 0;
    return result;
  }
  result.roots[0] = q / k2;
  result.roots[1] = k0 / q;
  if (result.roots[0] > result.roots[1]) std::swap(result.roots[0], result.roots[1]);
  // A k2 so small that its root overflows leaves the finite root alone.
  if (!std::isfinite(result.roots[1])) result.count = 1;
  if (!std::isfinite(result.roots[0])) {
    result.roots[0] = result.roots[1];
    result.count = std::isfinite(result.roots[0]) && result.count == 2 ? 1 : 0;
  }
  return result;
}

}  // namespace renderer
