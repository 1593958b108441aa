/*
 * Checks spheres built by createSphere: the distance and side of a hit, the normal, the bounding
 * box, the effect of cuts and the random radius of particle spheres. Rays go through the object's
 * routine table, and their directions are normalised first, so t is a true distance that can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/random.h"
#include "renderer/scene/scene_testing.h"

namespace renderer {

namespace {

using namespace scenetesting;

class SphereTest : public SceneTest {};

// For a ray that misses, t and entering are placeholders that are not compared.
struct SphereRayCase {
  const char* what;
  Vec3 origin, direction;
  bool hits;
  double t;
  int entering;
};

TEST_F(SphereTest, RaysAgainstTheUnitSphere) {
  SceneObject* sphere = createSphere(placing, {0, 0, 0}, 1, 0);
  // From outside, the centre is 5 away and the discriminant is 25 - 25 + 1 = 1, so the near root
  // is 5 - 1 = 4. Grazing gives 25 - 26 + 1 = 0, a double root that still counts as a hit, whereas
  // an offset of 1.001 makes it negative. From the centre the roots are -1 and 1, so the far one
  // is taken and the ray is leaving.
  const SphereRayCase cases[] = {
      {"from outside", {0, 0, -5}, {0, 0, 1}, true, 4, 1},
      {"from the centre", {0, 0, 0}, {0, 0, 1}, true, 1, 0},
      {"grazing", {1, 0, -5}, {0, 0, 1}, true, 5, 1},
      {"just missing", {1.001, 0, -5}, {0, 0, 1}, false, 0, 0},
      {"sphere behind the origin", {0, 0, 5}, {0, 0, 1}, false, 0, 0},
      {"oblique", {-3, -4, 0}, {3, 4, 0}, true, 4, 1},
  };
  for (const auto& c : cases) {
    HitRecord hit;
    Ray ray = rayTowards(c.origin, c.direction);
    ASSERT_EQ(intersects(sphere, ray, hit), c.hits) << c.what;
    if (!c.hits) continue;
    EXPECT_NEAR(hit.t, c.t, 1e-9) << c.what;
    EXPECT_EQ(hit.entering, c.entering) << c.what;
    EXPECT_EQ(hit.object, sphere);
    EXPECT_EQ(hit.material, sphere->material);
    EXPECT_EQ(hit.insideObject, c.entering ? nullptr : sphere) << c.what;
  }
}

TEST_F(SphereTest, NormalPointsAwayFromTheCentreEvenForTinySpheres) {
  // At radius 1e-4 the vector from centre to hit point is itself only 1e-4 long, so this covers
  // scaling a very short vector to unit length.
  for (double radius : {2.0, 1e-4}) {
    SceneObject* sphere = createSphere(placing, {1, 1, 1}, radius, 0);
    Ray ray = rayTowards({1, 1, -10}, {0, 0, 1});
    HitRecord hit;
    ASSERT_TRUE(intersects(sphere, ray, hit));
    Vec3 normal = normalAt(sphere, hit, ray);
    EXPECT_NEAR(normal.z, -1, 1e-9) << radius;
    EXPECT_NEAR(length(normal), 1, 1e-12);
  }
}

TEST_F(SphereTest, ZeroRadiusIsRaisedAndNegativeRadiusActsAsItsSize) {
  SceneObject* point = createSphere(placing, {0, 0, 0}, 0, 0);
  auto* parameters = static_cast<SphereParameters*>(point->parameters);
  // A radius of 0 is raised to 1e-6, which keeps the inverse radius finite: 1e-12 squared and 1e6
  // inverted.
  EXPECT_DOUBLE_EQ(parameters->squaredRadius, 1e-12);
  EXPECT_DOUBLE_EQ(parameters->inverseRadius, 1e6);
  EXPECT_DOUBLE_EQ(point->boxMax.x, 1e-6);

  SceneObject* negative = createSphere(placing, {0, 0, 0}, -2, 0);
  HitRecord hit;
  ASSERT_TRUE(intersects(negative, rayTowards({0, 0, -5}, {0, 0, 1}), hit));
  // The radius -2 is used as 2, so the ray from z = -5 meets the surface at z = -2, after 3 units.
  EXPECT_NEAR(hit.t, 3, 1e-12);
  EXPECT_DOUBLE_EQ(negative->boxMin.y, -2);
}

TEST_F(SphereTest, BoxSpansTheRadiusAroundTheCentre) {
  SceneObject* sphere = createSphere(placing, {1, -2, 3}, 0.5, 0);
  EXPECT_EQ(sphere->type, kSphere);
  EXPECT_DOUBLE_EQ(sphere->boxMin.x, 0.5);
  EXPECT_DOUBLE_EQ(sphere->boxMax.y, -1.5);
  EXPECT_DOUBLE_EQ(sphere->boxMin.z, 2.5);
}

TEST_F(SphereTest, CutThatRemovesTheNearHalfMovesTheHitToTheFarSide) {
  CutRegion farHalf = halfSpaceCut({0, 0, 0}, {0, 0, 1});
  placing.pendingCuts = &farHalf;
  SceneObject* sphere = createSphere(placing, {0, 0, 0}, 1, 0);
  EXPECT_EQ(sphere->cuts, &farHalf);
  EXPECT_EQ(placing.pendingCuts, nullptr);
  EXPECT_DOUBLE_EQ(sphere->boxMin.z, 0);  // the box shrinks to the kept half

  HitRecord hit;
  ASSERT_TRUE(intersects(sphere, rayTowards({0, 0, -5}, {0, 0, 1}), hit));
  // The near root at z = -1 is cut away, so the hit moves to z = 1, which is 6 from the origin.
  // Entering depends on where the ray starts and not on which root was kept.
  EXPECT_NEAR(hit.t, 6, 1e-12);
  EXPECT_EQ(hit.entering, 1);  // the origin is still outside

  // From the centre towards the removed half: the only root ahead is cut away.
  EXPECT_FALSE(intersects(sphere, rayTowards({0, 0, 0}, {0, 0, -1}), hit));
  // Both roots cut away.
  CutRegion nothing = halfSpaceCut({0, 0, 2}, {0, 0, 1});
  // The sphere reaches only to z = 1, below the cut plane at z = 2, so neither root survives.
  placing.pendingCuts = &nothing;
  SceneObject* hidden = createSphere(placing, {0, 0, 0}, 1, 0);
  EXPECT_FALSE(intersects(hidden, rayTowards({0, 0, -5}, {0, 0, 1}), hit));
}

TEST_F(SphereTest, ParticulesDrawTheRadiusForEveryTest) {
  SceneObject* sphere = createSphere(placing, {0, 0, 0}, 1, 0.5);
  EXPECT_EQ(sphere->type, kParticleSphere);
  // The box takes the largest possible radius, 1 + 0.5, so that no draw can put the surface
  // outside it.
  EXPECT_DOUBLE_EQ(sphere->boxMin.x, -1.5);
  EXPECT_DOUBLE_EQ(sphere->boxMax.z, 1.5);
  // The perturbation must be strictly greater than 1e-6, so a value equal to it makes an ordinary
  // sphere.
  EXPECT_EQ(createSphere(placing, {0, 0, 0}, 1, 1e-6)->type, kSphere);

  // Rays side by side along z each draw a radius in [1, 1.5]; the same ray asked again (in
  // another order, or by another render context) meets the same surface.
  double shortest = 10, longest = 0;
  std::vector<double> first;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 200; ++i) {
      // The second pass asks for the same rays from last to first, which would expose a radius
      // that depended on the order of calls.
      const int k = pass == 0 ? i : 199 - i;
      Ray ray = rayTowards({k * 1e-4, 0, -5}, {0, 0, 1});
      HitRecord hit;
      ASSERT_TRUE(intersects(sphere, ray, hit));
      if (pass == 0) {
        first.push_back(hit.t);
      } else {
        // Exact equality is right here, because the draw is seeded from the bits of the ray's
        // origin and direction alone.
        EXPECT_EQ(hit.t, first[static_cast<std::size_t>(k)]) << k;
      }
      shortest = std::fmin(shortest, hit.t);
      longest = std::fmax(longest, hit.t);
      // The normal is that of the unperturbed sphere: from the centre through the hit point.
      Vec3 radial = pointAt(ray, hit.t);
      normalise(radial);
      const Vec3 normal = normalAt(sphere, hit, ray);
      EXPECT_NEAR(normal.x, radial.x, 1e-12);
      EXPECT_NEAR(normal.z, radial.z, 1e-12);
    }
  }
  // So close to the axis t is about 5 minus the radius, so radii from 1 to 1.5 put the hits
  // between about 4 and 3.5.
  EXPECT_GE(shortest, 3.5);
  EXPECT_LE(longest, 4);
  EXPECT_GT(longest - shortest, 0.4);  // the draws cover the range
}

}  // namespace

}  // namespace renderer
