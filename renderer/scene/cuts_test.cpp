/*
 * Pins down how a list of cuts limits an object, first for single points through keptByCuts, then
 * for bounding boxes through reduceBoxByCuts. Fixed cases with hand-worked numbers come first, and
 * a randomised test then ties the two functions together: a point the cuts keep must still lie in
 * the reduced box. Cuts are local variables chained by hand through next, so they have to stay in
 * scope while an object or a list points at them.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "renderer/scene/primitive.h"
#include "renderer/scene/scene_testing.h"

namespace renderer {

namespace {

using namespace scenetesting;

// The cut is held by value, so several rows can use the same one, and its address is passed as a
// list of one.
struct CutCase {
  const char* what;
  CutRegion cut;
  Vec3 point;
  bool kept;
};

// Works on a copy: the caller's cut keeps its flags, so the other rows using floor are unaffected.
CutRegion withKeepInside(CutRegion cut) {
  cut.flags |= kCutKeepInside;
  return cut;
}

TEST(KeptByCuts, EachKindOfCut) {
  CutRegion floor = halfSpaceCut({0, 0, 1}, {0, 0, 1});
  CutRegion ball = sphereCut({1, 0, 0}, 2, true);
  CutRegion hole = sphereCut({1, 0, 0}, 2, false);
  // A tube along +x from the top at the origin to the base at x = 4, radius 1 at the top and 3 at the base.
  CutRegion tube = coneCut({0, 0, 0}, {4, 0, 0}, 1, 3, true);
  CutRegion sleeve = coneCut({0, 0, 0}, {4, 0, 0}, 1, 3, false);
  // Points on a boundary count as kept: the ball of radius 2 around x = 1 ends exactly at x = 3.
  // The hole drops (1, 1, 1), which is only sqrt(2) from its centre, and keeps (1, 2.5, 0) at
  // distance 2.5.
  const CutCase cases[] = {
      {"above the plane", floor, {5, 5, 1.5}, true},
      {"on the plane", floor, {-3, 2, 1}, true},
      {"below the plane", floor, {0, 0, 0.5}, false},
      {"interieur plays no part in a half-space", withKeepInside(floor), {0, 0, 0.5}, false},
      {"inside a kept ball", ball, {2.9, 0, 0}, true},
      {"on a kept ball", ball, {3, 0, 0}, true},
      {"outside a kept ball", ball, {3.1, 0, 0}, false},
      {"inside a hole", hole, {1, 1, 1}, false},
      {"outside a hole", hole, {1, 2.5, 0}, true},
      {"tube near its top, inside", tube, {0.5, 1.2, 0}, true},  // radius there 1.25
      {"tube near its top, outside", tube, {0.5, 1.3, 0}, false},
      {"tube middle", tube, {2, 0, 1.9}, true},                    // radius 2
      {"beyond the tube's base", tube, {4.5, 0, 0}, false},
      {"before the tube's top", tube, {-0.5, 0, 0}, false},
      {"sleeve keeps the outside", sleeve, {2, 0, 2.1}, true},
      {"sleeve removes the inside", sleeve, {2, 0, 1.9}, false},
      {"sleeve keeps beyond its ends", sleeve, {4.5, 0, 0}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(keptByCuts(&c.cut, c.point), c.kept) << c.what;
}

TEST(KeptByCuts, EveryCutOfTheListMustKeepThePoint) {
  // An empty list refuses nothing, however far away the point is.
  EXPECT_TRUE(keptByCuts(nullptr, {1e6, 0, 0}));
  CutRegion floor = halfSpaceCut({0, 0, 0}, {0, 0, 1});
  CutRegion ball = sphereCut({0, 0, 0}, 1, true);
  // Together the two cuts keep the upper half of the unit ball, so each refusal below can come
  // from one cut only.
  floor.next = &ball;
  EXPECT_TRUE(keptByCuts(&floor, {0, 0, 0.5}));
  EXPECT_FALSE(keptByCuts(&floor, {0, 0, -0.5}));  // the first cut refuses
  EXPECT_FALSE(keptByCuts(&floor, {0, 0, 1.5}));   // the second cut refuses
}

class CutStop : public SceneTest {};

TEST_F(CutStop, ACutOfNoKnownKindStopsWithItsFlags) {
  CutRegion strange;
  // Only the keep-inside bit is set and no kind, so keptByCuts has no shape to test against and
  // must stop instead of answering.
  strange.flags = kCutKeepInside;
  std::string transcript;
  int status = stopStatus([&] { keptByCuts(&strange, {0, 0, 0}); }, transcript);
  EXPECT_EQ(status, kExitFatalStop);
  EXPECT_NE(transcript.find("S T O P !\nErreur fatale interne : 0010."), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("APPUYEZ SUR UNE TOUCHE"), std::string::npos);
}

// Sets just what these tests need for reduceBoxByCuts: the box and the cut list. The object has no
// shape, and the caller keeps the cuts alive.
SceneObject boxedObject(Vec3 low, Vec3 high, CutRegion* cuts) {
  SceneObject object;
  object.boxMin = low;
  object.boxMax = high;
  object.cuts = cuts;
  return object;
}

void expectBox(const SceneObject& object, Vec3 low, Vec3 high) {
  EXPECT_NEAR(object.boxMin.x, low.x, 1e-12);
  EXPECT_NEAR(object.boxMin.y, low.y, 1e-12);
  EXPECT_NEAR(object.boxMin.z, low.z, 1e-12);
  EXPECT_NEAR(object.boxMax.x, high.x, 1e-12);
  EXPECT_NEAR(object.boxMax.y, high.y, 1e-12);
  EXPECT_NEAR(object.boxMax.z, high.z, 1e-12);
}

TEST(ReduceBoxByCuts, KeptBallAndKeptTubeLimitTheBox) {
  CutRegion ball = sphereCut({1, 1, 1}, 0.5, true);
  SceneObject object = boxedObject({-5, -5, -5}, {5, 5, 1.2}, &ball);
  reduceBoxByCuts(object);
  // The ball spans 0.5 to 1.5 on each axis, but the box already ended at z = 1.2: reducing
  // intersects the two and never widens a side.
  expectBox(object, {0.5, 0.5, 0.5}, {1.5, 1.5, 1.2});

  CutRegion tube = coneCut({0, 0, 2}, {0, 0, -1}, 0.5, 1, true);
  SceneObject tubed = boxedObject({-5, -5, -5}, {5, 5, 5}, &tube);
  reduceBoxByCuts(tubed);
  // Each end counts as a whole sphere of its own radius, so z runs from -1 - 1 = -2 to 2 + 0.5 =
  // 2.5, looser than the tube itself, which spans -1 to 2.
  expectBox(tubed, {-1, -1, -2}, {1, 1, 2.5});
}

TEST(ReduceBoxByCuts, CutsThatKeepTheOutsideLeaveTheBox) {
  CutRegion hole = sphereCut({0, 0, 0}, 1, false);
  CutRegion sleeve = coneCut({0, 0, 1}, {0, 0, -1}, 1, 1, false);
  // What lies outside a ball or a tube has no bounds, so neither cut of the chain may move a side.
  hole.next = &sleeve;
  SceneObject object = boxedObject({-2, -2, -2}, {2, 2, 2}, &hole);
  reduceBoxByCuts(object);
  expectBox(object, {-2, -2, -2}, {2, 2, 2});
}

TEST(ReduceBoxByCuts, HalfSpaceGivesTheExactBoxOfWhatItKeeps) {
  CutRegion upper = halfSpaceCut({0, 0, 0.25}, {0, 0, 1});
  SceneObject flat = boxedObject({0, 0, 0}, {1, 1, 1}, &upper);
  reduceBoxByCuts(flat);
  expectBox(flat, {0, 0, 0.25}, {1, 1, 1});

  // x + y >= 1.5 inside the unit cube keeps the corner x, y in [0.5, 1].
  CutRegion corner = halfSpaceCut({0.75, 0.75, 0}, {1, 1, 0});
  SceneObject oblique = boxedObject({0, 0, 0}, {1, 1, 1}, &corner);
  reduceBoxByCuts(oblique);
  // With y at most 1, x must be at least 1.5 - 1 = 0.5, and likewise for y. The normal has no z
  // part, so z keeps its full range.
  expectBox(oblique, {0.5, 0.5, 0}, {1, 1, 1});

  // Facing down: the high side comes down.
  CutRegion lower = halfSpaceCut({0, 0, 0.25}, {0, 0, -2});
  // The normal is two units long, yet the side must land on 0.25: its length may not shift the
  // plane.
  SceneObject low = boxedObject({0, 0, 0}, {1, 1, 1}, &lower);
  reduceBoxByCuts(low);
  expectBox(low, {0, 0, 0}, {1, 1, 0.25});
}

// Two draws in five give a half-space, one a sphere and two a cone. Sizes start at 0.2, so no
// radius is zero or negative.
CutRegion randomCut(std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-2, 2), size(0.2, 2);
  std::uniform_int_distribution<int> kind(0, 4);
  Vec3 centre{coordinate(random), coordinate(random), coordinate(random)};
  switch (kind(random)) {
    case 0:
    case 1: {
      Vec3 normal{coordinate(random), coordinate(random), coordinate(random)};
      // Exact zeros in x and y would practically never come from the distribution, and they are
      // the case where a side has no slope to solve for.
      if (kind(random) == 0) normal = {0, 0, normal.z};  // axis-aligned now and then
      return halfSpaceCut(centre, normal);
    }
    case 2:
      return sphereCut(centre, size(random), kind(random) < 3);
    default: {
      Vec3 base{coordinate(random), coordinate(random), coordinate(random)};
      return coneCut(centre, base, size(random), size(random), kind(random) < 3);
    }
  }
}

TEST(ReduceBoxByCuts, TheReducedBoxHoldsEveryKeptPoint) {
  // The fixed seed lets a failing trial be run again with the same library.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> coordinate(-3, 3), unit(0, 1);
  for (int trial = 0; trial < 300; ++trial) {
    Vec3 a{coordinate(random), coordinate(random), coordinate(random)};
    Vec3 b{coordinate(random), coordinate(random), coordinate(random)};
    Vec3 low{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    Vec3 high{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    CutRegion cuts[3] = {randomCut(random), randomCut(random), randomCut(random)};
    // Lists of one, two and three cuts take turns. Trial 4 gives 1 + 4 % 3 = 2, so only the first
    // cut is linked and the third is left out.
    int count = 1 + trial % 3;
    for (int i = 0; i + 1 < count; ++i) cuts[i].next = &cuts[i + 1];
    SceneObject object = boxedObject(low, high, cuts);
    reduceBoxByCuts(object);
    for (int sample = 0; sample < 2000; ++sample) {
      // Samples fill the box as it was before reduction; drawn from the reduced box, they would
      // pass whatever reduceBoxByCuts did.
      Vec3 point{low.x + unit(random) * (high.x - low.x), low.y + unit(random) * (high.y - low.y),
                 low.z + unit(random) * (high.z - low.z)};
      // Refused points say nothing, since a reduced box may be larger than what is kept. A trial
      // whose cuts keep nothing passes without a check.
      if (!keptByCuts(cuts, point)) continue;
      ASSERT_TRUE(boxContains(object, point, 1e-9))
          << "trial " << trial << " point " << point.x << " " << point.y << " " << point.z;
    }
  }
}

}  // namespace

}  // namespace renderer
