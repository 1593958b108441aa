/*
 * Checks the routine tables and then the geometry behind them. The table tests compare lookups by
 * type code with the expected routines. The property tests draw seeded random objects, and each
 * maker returns the created object together with an independent formula for its surface, its
 * bounded part and its normal. Rays are shot through the object's own routines, and the hits are
 * held against those formulas and against a slow marching search. The random draws form one
 * sequence, so adding or reordering a draw changes every later object and ray of that sequence.
 */
#include "renderer/scene/primitive_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "renderer/scene/random.h"
#include "renderer/scene/scene_testing.h"

namespace renderer {

namespace {

using namespace scenetesting;

class RoutineTables : public SceneTest {};

TEST_F(RoutineTables, EveryKindHasItsOwnTable) {
  for (int type = 0; type < kObjectKindCount; ++type) {
    const PrimitiveRoutines* routines = routinesOfKind(type);
    ASSERT_NE(routines, nullptr) << type;
    EXPECT_NE(routines->intersect, nullptr);
    EXPECT_NE(routines->normal, nullptr);
  }
  // The codes just outside both ends of the range must give null rather than a neighbouring entry.
  EXPECT_EQ(routinesOfKind(-1), nullptr);
  EXPECT_EQ(routinesOfKind(kObjectKindCount), nullptr);
  EXPECT_EQ(routinesOfKind(kSphere)->intersect, intersectSphere);
  EXPECT_EQ(routinesOfKind(kParticleSphere)->intersect, intersectSphere);
  EXPECT_EQ(routinesOfKind(kPolygon)->intersect, intersectPolygon);
  EXPECT_EQ(routinesOfKind(kCone)->normal, coneNormal);
  EXPECT_EQ(routinesOfKind(kDisk)->normal, diskNormal);
  EXPECT_EQ(routinesOfKind(kSmoothTriangle)->intersect, intersectSmoothTriangle);
  EXPECT_EQ(routinesOfKind(kQuadric)->normal, quadricNormal);
}

TEST_F(RoutineTables, CreatedObjectsCarryTheTableOfTheirKind) {
  Vec3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  Vec3 normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  // Runs parallel to types below, so both must keep the same order. The two spheres differ only in
  // the last argument: 0 makes a kSphere, 0.2 a kParticleSphere.
  SceneObject* objects[] = {
      createSphere(placing, {}, 1, 0),          createSphere(placing, {}, 1, 0.2),
      createPolygon(placing, 3, corners),       createCone(placing, {}, {0, 0, 1}, 1, 1),
      createDisk(placing, {}, {0, 0, 1}, 1, 0), createSmoothTriangle(placing, corners, normals),
      createQuadric(placing, {}, {1, 1, 1}, {1, 0, 0}),
  };
  const ObjectType types[] = {kSphere, kParticleSphere, kPolygon, kCone, kDisk, kSmoothTriangle, kQuadric};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(objects[i]->type, types[i]);
    EXPECT_EQ(objects[i]->routines, routinesOfKind(types[i]));
    EXPECT_NE(objects[i]->parameters, nullptr);
  }
}

TEST_F(RoutineTables, EnvelopeSlotsStopWithTheInternalError) {
  const PrimitiveRoutines* envelope = routinesOfKind(kEnvelope);
  SceneObject group;
  HitRecord hit;
  Vec3 normal;
  std::string transcript;
  // Both slots end in internalError, so each call is wrapped in a lambda for stopStatus, which
  // yields the exit status and the printed text to check.
  EXPECT_EQ(stopStatus([&] { envelope->intersect(&group, Ray{}, hit); }, transcript), kExitFatalStop);
  EXPECT_NE(transcript.find("Erreur interne fatale."), std::string::npos) << transcript;
  EXPECT_EQ(stopStatus([&] { envelope->normal(&group, hit, Vec3{}, normal); }, transcript), kExitFatalStop);
  EXPECT_NE(transcript.find("Erreur interne fatale."), std::string::npos) << transcript;
}

// ---- Seeded properties of every kind: random objects, random cuts, random rays. ----

// What a generated object is, described independently of the code under test.
struct Generated {
  SceneObject* object = nullptr;
  std::function<double(Vec3)> surface;  // signed, 0 on the surface
  // A positive margin shrinks the part and a negative one widens it. The marching search passes
  // 1e-6 to ignore borderline points, while the hit check passes a small negative value to forgive
  // rounding.
  std::function<bool(Vec3, double)> onPart;  // the point lies on the bounded part, by a margin
  std::function<Vec3(Vec3)> normal;     // expected normal direction; empty: the gradient of surface
  // When false, the search for missed nearer crossings is skipped, since there is no fixed surface
  // to search.
  bool exactRoots = true;               // false when every test draws a new surface
};

using Random = std::mt19937;

double uniform(Random& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

Vec3 randomPoint(Random& random, double reach) {
  // The braces fix the order of the draws as x, y, z; function arguments would leave it to the
  // compiler.
  return {uniform(random, -reach, reach), uniform(random, -reach, reach), uniform(random, -reach, reach)};
}

Vec3 randomDirection(Random& random) {
  Vec3 direction;
  // Draws from the cube until the length lies between 0.1 and 1. Dropping the corners beyond the
  // unit ball keeps directions evenly spread, and dropping the short vectors keeps makeUnit away
  // from a near-zero length.
  do direction = randomPoint(random, 1);
  while (dot(direction, direction) < 0.01 || dot(direction, direction) > 1);
  makeUnit(direction);
  return direction;
}

void orthonormalFrame(Vec3 w, Vec3& u, Vec3& v) {
  // w must be a unit vector. The helper axis is never close to parallel with it: below 0.6 in x,
  // the cross product with the x axis is longer than 0.8; otherwise |w.y| is at most 0.8 and the
  // product with the y axis is at least 0.6 long. v needs no scaling, as w and u are perpendicular
  // units.
  u = cross(w, std::fabs(w.x) < 0.6 ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
  makeUnit(u);
  v = cross(w, u);
}

Generated makeSphere(Placing& placing, Random& random, bool particles) {
  Vec3 centre = randomPoint(random, 2);
  double radius = uniform(random, 0.2, 2), extra = particles ? uniform(random, 0.05, 0.5) : 0;
  Generated made;
  made.object = createSphere(placing, centre, radius, extra);
  if (particles) {
    made.surface = [=](Vec3 p) {
      double distance = length(p - centre);
      // Zero throughout the shell, signed distance outside it. With radius 1 and extra 0.2, a
      // distance of 1.1 gives 0, 1.5 gives 0.3 and 0.8 gives -0.2.
      return distance < radius ? distance - radius : distance > radius + extra ? distance - radius - extra : 0;
    };
    // Given explicitly because the surface function is flat within the shell, where its gradient
    // would be zero.
    made.normal = [=](Vec3 p) { return p - centre; };
    made.exactRoots = false;
  } else {
    made.surface = [=](Vec3 p) { return length(p - centre) - radius; };
  }
  made.onPart = [](Vec3, double) { return true; };
  return made;
}

Generated makePolygon(Placing& placing, Random& random) {
  int count = std::uniform_int_distribution<int>(3, 7)(random);
  Vec3 centre = randomPoint(random, 2), normal = randomDirection(random), u, v;
  orthonormalFrame(normal, u, v);
  double radius = uniform(random, 0.5, 2);
  // Pool memory, not a local array: onPart captures the pointer and reads the corners after this
  // function has returned.
  auto* corners = static_cast<Vec3*>(poolAllocate(sizeof(Vec3) * count));
  for (int i = 0; i < count; ++i) {
    double angle = 2 * M_PI * i / count;
    corners[i] = centre + radius * std::cos(angle) * u + radius * std::sin(angle) * v;
  }
  Generated made;
  made.object = createPolygon(placing, count, corners);
  made.surface = [=](Vec3 p) { return dot(p - centre, normal); };
  // Inside a regular polygon: within every edge's half-plane.
  made.onPart = [=](Vec3 p, double margin) {
    for (int i = 0; i < count; ++i) {
      Vec3 a = corners[i], b = corners[(i + 1) % count];
      // The corners run counter-clockwise seen from the tip of normal, so this product points into
      // the polygon. Reversing the corner order or the frame would turn every inside test round.
      Vec3 inward = cross(normal, b - a);
      makeUnit(inward);
      if (dot(p - a, inward) < margin) return false;
    }
    return true;
  };
  made.normal = [=](Vec3) { return normal; };
  return made;
}

Generated makeDisk(Placing& placing, Random& random) {
  Vec3 centre = randomPoint(random, 2), normal = randomDirection(random);
  // About half the disks are rings. The hole takes at most 0.8 of the outer radius, so the ring is
  // never thinner than a fifth of it.
  double outer = uniform(random, 0.5, 2), inner = random() % 2 ? uniform(random, 0, outer * 0.8) : 0;
  Generated made;
  // The normal goes in with a length between 0.5 and 3, while the expected surface uses the unit
  // vector: the length must not matter.
  made.object = createDisk(placing, centre, normal * uniform(random, 0.5, 3), outer, inner);
  made.surface = [=](Vec3 p) { return dot(p - centre, normal); };
  made.onPart = [=](Vec3 p, double margin) {
    double distance = length(p - centre);
    return distance >= inner + margin && distance <= outer - margin;
  };
  made.normal = [=](Vec3) { return normal; };
  return made;
}

// Barycentric coordinates of a point of the triangle's plane, from sub-triangle areas.
void barycentres(const Vec3 corners[3], Vec3 p, double weights[3]) {
  Vec3 whole = cross(corners[1] - corners[0], corners[2] - corners[0]);
  double area = dot(whole, whole);
  for (int i = 0; i < 3; ++i) {
    Vec3 a = corners[(i + 1) % 3], b = corners[(i + 2) % 3];
    // Weight i comes from the sub-triangle opposite corner i and turns negative beyond that edge.
    // For corners (0,0,0), (1,0,0), (0,1,0) and p = (0.25,0.25,0), whole is (0,0,1), area is 1 and
    // the weights are 0.5, 0.25, 0.25. area is a squared length, which cancels the scale of both
    // factors above it.
    weights[i] = dot(cross(a - p, b - p), whole) / area;
  }
}

Generated makeSmoothTriangle(Placing& placing, Random& random) {
  Vec3 corners[3], normals[3];
  Vec3 base = randomPoint(random, 2);
  for (Vec3& corner : corners) corner = base + randomPoint(random, 1.5);
  Vec3 plane = cross(corners[1] - corners[0], corners[2] - corners[0]);
  makeUnit(plane);
  // The offset is shorter than 0.87 and plane has length 1, so each corner normal stays non-zero
  // and on the same side of the triangle, and so does any blend of them inside it.
  for (Vec3& normal : normals) normal = plane + randomPoint(random, 0.5);
  Generated made;
  made.object = createSmoothTriangle(placing, corners, normals);
  Vec3 c0 = corners[0], c1 = corners[1], c2 = corners[2], n0 = normals[0], n1 = normals[1], n2 = normals[2];
  made.surface = [=](Vec3 p) { return dot(p - c0, plane); };
  made.onPart = [=](Vec3 p, double margin) {
    const Vec3 vertices[3] = {c0, c1, c2};
    double weights[3];
    barycentres(vertices, p, weights);
    return weights[0] >= margin && weights[1] >= margin && weights[2] >= margin;
  };
  made.normal = [=](Vec3 p) {
    const Vec3 vertices[3] = {c0, c1, c2};
    double weights[3];
    barycentres(vertices, p, weights);
    return weights[0] * n0 + weights[1] * n1 + weights[2] * n2;
  };
  return made;
}

Generated makeCone(Placing& placing, Random& random) {
  Vec3 base = randomPoint(random, 2), top = base + randomPoint(random, 2.5);
  // One draw in three repeats the base radius, which makes a cylinder.
  double baseRadius = uniform(random, 0, 1.5), topRadius = random() % 3 ? uniform(random, 0, 1.5) : baseRadius;
  Vec3 axis = top - base;
  double height = length(axis);
  axis = axis * (1 / height);
  Generated made;
  // Half the cones get a negated base radius while the expected surface keeps the positive one, so
  // the sign must change neither the surface nor the line of the normal.
  made.object = createCone(placing, base, top, random() % 2 ? baseRadius : -baseRadius, topRadius);
  auto radiusAt = [=](double h) { return baseRadius + (topRadius - baseRadius) * h / height; };
  // Measures across the axis, not at right angles to a slanted side, so the value exceeds the true
  // distance on a cone. The hit check divides by the gradient length to make up for that.
  made.surface = [=](Vec3 p) {
    double h = dot(p - base, axis);
    return length(p - base - h * axis) - radiusAt(h);
  };
  made.onPart = [=](Vec3 p, double margin) {
    double h = dot(p - base, axis);
    return h >= margin && h <= height - margin;
  };
  return made;
}

Generated makeQuadric(Placing& placing, Random& random) {
  Vec3 centre = randomPoint(random, 1.5);
  Vec3 coefficients{uniform(random, -1, 1.5), uniform(random, -1, 1.5), uniform(random, -1, 1.5)};
  // A quarter of the surfaces lose their y term, and about a third of all get a non-zero e, the
  // paraboloid form. The mixed signs of the coefficients bring in unbounded surfaces too.
  if (random() % 4 == 0) coefficients.y = 0;
  double d = uniform(random, -1, 2), e = random() % 3 == 0 ? uniform(random, -1.5, 1.5) : 0;
  Generated made;
  // createQuadric reads only the first two values of the last vector; the random third one must
  // have no effect.
  made.object = createQuadric(placing, centre, coefficients, {d, e, uniform(random, -5, 5)});
  Vec3 k = coefficients;
  made.surface = [=](Vec3 p) {
    Vec3 l = p - centre;
    return e == 0 ? k.x * l.x * l.x + k.y * l.y * l.y + k.z * l.z * l.z - d
                  : k.x * l.x * l.x + k.z * l.z * l.z - e * l.y - d;
  };
  made.onPart = [](Vec3, double) { return true; };
  return made;
}

// The cut starts within 1 of the given point on each axis, so that it often passes through an
// object rather than missing it.
CutRegion randomCutNear(Random& random, Vec3 around) {
  Vec3 centre = around + randomPoint(random, 1);
  switch (random() % 3) {
    case 0:
      return halfSpaceCut(centre, randomDirection(random));
    case 1:
      return sphereCut(centre, uniform(random, 0.5, 2), random() % 2);
    default:
      return coneCut(centre, centre + randomPoint(random, 2), uniform(random, 0.3, 1.5), uniform(random, 0.3, 1.5),
                     random() % 2);
  }
}

// Central differences left undivided: the result is the gradient times 2e-6. This is enough for a
// direction, but a caller that needs the length must divide by 2e-6.
Vec3 numericGradient(const std::function<double(Vec3)>& surface, Vec3 p) {
  const double step = 1e-6;
  return {(surface(p + Vec3{step, 0, 0}) - surface(p - Vec3{step, 0, 0})),
          (surface(p + Vec3{0, step, 0}) - surface(p - Vec3{0, step, 0})),
          (surface(p + Vec3{0, 0, step}) - surface(p - Vec3{0, 0, step}))};
}

// The nearest point of the ray within (from, to) where the surface is crossed on its kept
// part, found by marching and bisection; -1 when there is none.
double nearestCrossing(const Generated& made, const Ray& ray, double from, double to) {
  // Over the longest span, about 25, a step is about 0.006. Only a change of sign between two
  // samples is seen, so a grazing touch, or two crossings within one step, goes unnoticed.
  const int steps = 4000;
  double previousT = from, previousValue = made.surface(pointAt(ray, from));
  for (int i = 1; i <= steps; ++i) {
    double t = from + (to - from) * i / steps, value = made.surface(pointAt(ray, t));
    if ((previousValue < 0) != (value < 0)) {
      double low = previousT, high = t;
      // Sixty halvings shrink the step below the resolution of a double; low stays on the near
      // side of the crossing.
      for (int j = 0; j < 60; ++j) {
        double middle = 0.5 * (low + high);
        ((made.surface(pointAt(ray, middle)) < 0) == (previousValue < 0) ? low : high) = middle;
      }
      Vec3 point = pointAt(ray, low);
      // The crossing must be clear of the part's edge, and the points 1e-6 before and after it
      // must also be kept. Otherwise a crossing right on a cut, where rounding decides, would be
      // reported as missed.
      if (made.onPart(point, 1e-6) && keptByCuts(made.object->cuts, point) &&
          keptByCuts(made.object->cuts, pointAt(ray, low - 1e-6)) && keptByCuts(made.object->cuts, pointAt(ray, low + 1e-6)))
        return low;
    }
    previousT = t;
    previousValue = value;
  }
  return -1;
}

// Gives the makers one signature; makeSphere needs a lambda to fix its particles argument.
struct KindMaker {
  const char* name;
  std::function<Generated(Placing&, Random&)> make;
};

class PrimitiveProperties : public SceneTest {};

TEST_F(PrimitiveProperties, HitsLieOnTheKeptSurfaceInsideTheBoxAndNothingNearerIsMissed) {
  const KindMaker kinds[] = {
      {"sphere", [](Placing& p, Random& r) { return makeSphere(p, r, false); }},
      {"particle sphere", [](Placing& p, Random& r) { return makeSphere(p, r, true); }},
      {"polygon", makePolygon},
      {"disk", makeDisk},
      {"smooth triangle", makeSmoothTriangle},
      {"cone", makeCone},
      {"quadric", makeQuadric},
  };
  for (const KindMaker& kind : kinds) {
    // Seeded anew for each kind, so adding or changing one kind leaves the others' objects and
    // rays as they were.
    Random random(97531);
    int hits = 0, rays = 0;
    for (int objectIndex = 0; objectIndex < 40; ++objectIndex) {
      // Drawn even when the object then goes uncut. pendingCuts has to be set before make, since
      // the cuts are attached while the object is created.
      CutRegion cut = randomCutNear(random, randomPoint(random, 2));
      placing.pendingCuts = random() % 2 ? &cut : nullptr;
      Generated made = kind.make(placing, random);
      SceneObject* object = made.object;
      for (int rayIndex = 0; rayIndex < 60; ++rayIndex, ++rays) {
        Vec3 origin = randomPoint(random, 6);
        Vec3 aim = 0.5 * (object->boxMin + object->boxMax);
        // A box open on one side has its centre far away. Such rays aim near the origin instead,
        // where the makers place their objects.
        if (std::fabs(aim.x) > 10 || std::fabs(aim.y) > 10 || std::fabs(aim.z) > 10) aim = randomPoint(random, 2);
        // Rays cycle through three sorts: 0 takes any direction, 1 aims closely at the object, and
        // 2 aims loosely, for grazing hits and near misses.
        double jitter = rayIndex % 3 == 1 ? 0.3 : 1.5;
        Vec3 direction = rayIndex % 3 ? aim + randomPoint(random, jitter) - origin : randomDirection(random);
        Ray ray = rayTowards(origin, direction);
        HitRecord hit;
        // Cleared so that the check on hit.object proves that the routine set it.
        hit.object = nullptr;
        bool found = intersects(object, ray, hit);
        std::string where = std::string(kind.name) + " object " + std::to_string(objectIndex) + " ray " +
                            std::to_string(rayIndex);
        if (found) {
          ++hits;
          Vec3 point = pointAt(ray, hit.t);
          double scale = 1 + length(point);
          ASSERT_GT(hit.t, kHitEpsilon) << where;
          ASSERT_EQ(hit.object, object) << where;
          ASSERT_EQ(hit.material, object->material) << where;
          ASSERT_TRUE(hit.insideObject == nullptr || hit.insideObject == object) << where;
          Vec3 gradient = numericGradient(made.surface, point);
          // Turns the function value into a distance by dividing it by the gradient length. With a
          // value of 1e-8 and a true gradient of length 4, length(gradient) is 8e-6, the divisor
          // is 4 and the error 2.5e-9. The floor of 1 keeps a vanishing gradient from inflating
          // the result.
          double surfaceError = std::fabs(made.surface(point)) / std::fmax(1.0, length(gradient) / 2e-6);
          ASSERT_LT(surfaceError, 1e-7 * scale) << where;
          ASSERT_TRUE(made.onPart(point, -1e-7 * scale)) << where;
          ASSERT_TRUE(boxContains(*object, point, 1e-7 * scale)) << where;
          ASSERT_TRUE(keptByCuts(object->cuts, point)) << where;
          Vec3 normal;
          object->routines->normal(object, hit, point, normal);
          ASSERT_NEAR(length(normal), 1, 1e-9) << where;
          Vec3 expected = made.normal ? made.normal(point) : gradient;
          // Where the gradient vanishes, as at a cone's apex, there is no direction to compare
          // with.
          if (length(expected) > 1e-9) {
            makeUnit(expected);
            // Either orientation is accepted. The bound allows about 0.0045 radians between the
            // two lines.
            ASSERT_GT(std::fabs(dot(normal, expected)), 1 - 1e-5) << where;
          }
        }
        if (!made.exactRoots) continue;
        // No kept crossing nearer than the reported hit, and none at all for a miss.
        double limit = found ? hit.t - 1e-6 : 25;
        // The search starts at 1e-4, so a hit this close leaves nothing to search.
        if (limit <= 1e-4) continue;
        double missed = nearestCrossing(made, ray, 1e-4, limit);
        ASSERT_LT(missed, 0) << where << (found ? " hit at " + std::to_string(hit.t) : " reported a miss")
                             << ", crossing at " << missed;
      }
    }
    // Of the 2400 rays per kind, more than 240 must hit; without this the loop could pass while
    // checking nothing.
    EXPECT_GT(hits, rays / 10) << kind.name;  // the rays do reach the objects
  }
}

// Guards against a surface meeting itself through rounding at the start of a new ray. The particle
// sphere is left out, because its surface is drawn anew for each test and may well lie very close.
// No cuts are set here, and one generator runs on through all kinds, so their order matters.
TEST_F(PrimitiveProperties, RaysLeavingAFaceOrATubeDoNotMeetItAgainAtOnce) {
  Random random(4242);
  const KindMaker kinds[] = {
      {"sphere", [](Placing& p, Random& r) { return makeSphere(p, r, false); }},
      {"polygon", makePolygon}, {"disk", makeDisk}, {"smooth triangle", makeSmoothTriangle},
      {"cone", makeCone},       {"quadric", makeQuadric},
  };
  for (const KindMaker& kind : kinds) {
    int checked = 0;
    for (int objectIndex = 0; objectIndex < 40; ++objectIndex) {
      Generated made = kind.make(placing, random);
      for (int rayIndex = 0; rayIndex < 40; ++rayIndex) {
        Vec3 origin = randomPoint(random, 6);
        Vec3 aim = 0.5 * (made.object->boxMin + made.object->boxMax);
        if (std::fabs(aim.x) > 10 || std::fabs(aim.y) > 10 || std::fabs(aim.z) > 10) aim = randomPoint(random, 2);
        Ray ray = rayTowards(origin, aim + randomPoint(random, 0.3) - origin);
        HitRecord hit;
        if (!intersects(made.object, ray, hit)) continue;
        // Onward from the hit point, in a new direction: any hit must be a real second crossing.
        Ray onward{pointAt(ray, hit.t), randomDirection(random)};
        HitRecord next;
        ++checked;
        if (intersects(made.object, onward, next)) {
          // A true second crossing is expected to lie well beyond the small distance the routines
          // themselves ignore.
          EXPECT_GT(next.t, 1e-4) << kind.name << " object " << objectIndex << " ray " << rayIndex;
        }
      }
    }
    // More than 100 of the 1600 first rays must hit for the check to mean something.
    EXPECT_GT(checked, 100) << kind.name;
  }
}

}  // namespace

}  // namespace renderer
