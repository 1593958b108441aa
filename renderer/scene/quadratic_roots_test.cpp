/*
 * Runs solveQuadratic over a table of ordinary and degenerate coefficients, then over one equation
 * whose two roots differ by sixteen orders of magnitude.
 */
#include "renderer/scene/quadratic_roots.h"

#include <gtest/gtest.h>

namespace renderer {

namespace {

// first and second are compared only as far as count reaches; the zeros beyond it are fillers.
struct RootsCase {
  const char* what;
  double k2, k1, k0;
  int count;
  double first, second;
};

TEST(SolveQuadratic, RootsInAscendingOrder) {
  const RootsCase cases[] = {
      {"two roots", 1, -3, 2, 2, 1, 2},
      {"negative leading term", -1, 3, -2, 2, 1, 2},
      {"double root", 1, -2, 1, 2, 1, 1},
      {"no real root", 1, 0, 1, 0, 0, 0},
      {"linear", 0, 2, -3, 1, 1.5, 0},
      {"constant", 0, 0, 1, 0, 0, 0},
      {"root at zero twice", 2, 0, 0, 2, 0, 0},
      {"tiny leading term keeps the finite root", 1e-300, 1, -1, 2, -1e300, 1},
      {"vanishing leading term drops the overflow", 1e-320, 1, -1, 1, 1, 0},
  };
  for (const auto& c : cases) {
    QuadraticRoots roots = solveQuadratic(c.k2, c.k1, c.k0);
    ASSERT_EQ(roots.count, c.count) << c.what;
    if (c.count > 0) {
      // The tolerance grows with the expected root: 2e-12 for a root of 1, about 1e288 for -1e300.
      EXPECT_NEAR(roots.roots[0], c.first, 1e-12 * (1 + std::fabs(c.first))) << c.what;
    }
    if (c.count > 1) {
      EXPECT_NEAR(roots.roots[1], c.second, 1e-12 * (1 + std::fabs(c.second))) << c.what;
    }
  }
}

TEST(SolveQuadratic, SmallRootBesideALargeOneKeepsItsDigits) {
  // t^2 + 1e8 t + 1 = 0: roots near -1e8 and -1e-8; the schoolbook formula loses the small one.
  QuadraticRoots roots = solveQuadratic(1, 1e8, 1);
  ASSERT_EQ(roots.count, 2);
  // Here q is about -1e8, so q / k2 gives the large root and k0 / q the small one, with no
  // subtraction of nearly equal numbers.
  EXPECT_NEAR(roots.roots[1], -1e-8, 1e-20);
  EXPECT_NEAR(roots.roots[0], -1e8, 1e-4);
}

}  // namespace

}  // namespace renderer
