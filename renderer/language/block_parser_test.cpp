/*
 * Runs small scene scripts through the parser and checks where spheres land and how large they
 * are, which shows the transform that each bloc gives to the values inside it. Placement is read
 * back from the bounding boxes of the finished objects, so the matrix, the placing functions and
 * the sphere statement are exercised together. The block stack is also inspected through
 * parser.placing.currentBlock, which outlives a parse. A parse result of -1 means the script ran
 * to its end without an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "renderer/language/parser_testing.h"
#include "renderer/language/block_parser.h"

namespace renderer {

namespace {

// A sphere as its box shows it.
struct PlacedSphere {
  Vec3 centre;
  // Half the box's x extent, so it includes the particules margin as well as the sphere's own
  // radius.
  double radius;
};

PlacedSphere sphereOf(const SceneObject& object) {
  return {(object.boxMin + object.boxMax) * 0.5, (object.boxMax.x - object.boxMin.x) * 0.5};
}

class BlockParserTest : public ParserTest {
 protected:
  // The spheres of the scene in the order the script created them.
  std::vector<PlacedSphere> spheres() const {
    std::vector<PlacedSphere> found;
    for (const SceneObject* object = scene.objects; object; object = object->next) {
      // The scene links its newest object first; inserting at the front turns that back into
      // creation order.
      found.insert(found.begin(), sphereOf(*object));
    }
    return found;
  }
};

// Moving first carries the centre to (1, 0, 0) and the quarter turn then takes it to (0, 1, 0).
// Turning first leaves the origin where it is, so only the move shows.
TEST_F(BlockParserTest, OperationsActInTheOrderWritten) {
  ASSERT_EQ(parse("bloc { deplacer 1 0 0 pivoter 0 0 90 } sphere { rayon 1 } fin_bloc\n"
                  "bloc { pivoter 0 0 90 deplacer 1 0 0 } sphere { rayon 1 } fin_bloc"),
            -1);
  std::vector<PlacedSphere> placed = spheres();
  ASSERT_EQ(placed.size(), 2u);
  expectVec(placed[0].centre, {0, 1, 0});
  expectVec(placed[1].centre, {1, 0, 0});
}

// placeRadius divides by the matrix's last diagonal element, which the three-number form leaves at
// 1 even when its factors are equal. With ajuster 2 the element is 0.5, so a radius of 1 becomes 1
// / 0.5 = 2.
TEST_F(BlockParserTest, UniformScaleChangesRadiiWhileThreeFactorsOnlyMovePoints) {
  ASSERT_EQ(parse("bloc { ajuster 2 } sphere { centre 1 0 0 rayon 1 particules 0.5 } fin_bloc\n"
                  "bloc { ajuster 2 2 2 } sphere { centre 1 0 0 rayon 1 } fin_bloc\n"
                  "bloc { ajuster 2 3 4 } sphere { centre 1 1 1 rayon 1 } fin_bloc"),
            -1);
  std::vector<PlacedSphere> placed = spheres();
  ASSERT_EQ(placed.size(), 3u);
  expectVec(placed[0].centre, {2, 0, 0});
  EXPECT_NEAR(placed[0].radius, 2 + 1, kTolerance);  // radius and particules both doubled
  expectVec(placed[1].centre, {2, 0, 0});
  EXPECT_NEAR(placed[1].radius, 1, kTolerance);
  expectVec(placed[2].centre, {2, 3, 4});
  EXPECT_NEAR(placed[2].radius, 1, kTolerance);
}

// The inner sphere goes (1, 0, 0) to (0, 1, 0) by the turn, (0, 3, 0) by the scale, then (1, 3, 0)
// by the outer move. The opposite order would end at (0, 6, 0).
TEST_F(BlockParserTest, NestedBlockActsFirstThenTheEnclosingOne) {
  ASSERT_EQ(parse("bloc { deplacer 1 0 0 }\n"
                  "  bloc { pivoter 0 0 90 ajuster 3 }\n"
                  "    sphere { centre 1 0 0 rayon 1 }\n"
                  "  fin_bloc\n"
                  "  sphere { centre 1 0 0 rayon 1 }\n"
                  "fin_bloc\n"
                  "sphere { centre 1 0 0 rayon 1 }"),
            -1);
  std::vector<PlacedSphere> placed = spheres();
  ASSERT_EQ(placed.size(), 3u);
  expectVec(placed[0].centre, {1, 3, 0});
  EXPECT_NEAR(placed[0].radius, 3, kTolerance);
  expectVec(placed[1].centre, {2, 0, 0});
  EXPECT_NEAR(placed[1].radius, 1, kTolerance);
  expectVec(placed[2].centre, {1, 0, 0});
  EXPECT_EQ(parser.placing.currentBlock, nullptr);
}

TEST_F(BlockParserTest, RepeatedOperationsAccumulate) {
  ASSERT_EQ(parse("bloc { pivoter 0 0 45 deplacer 1 0 0 pivoter 0 0 45 ajuster 2 ajuster 0.25 }"
                  " sphere { centre 1 0 0 rayon 1 }"),
            -1);
  // The block is still open here; a fin_bloc is not needed for it to place the sphere.
  PlacedSphere placed = spheres().at(0);
  // (1, 0, 0) turned by 90 degrees in two steps with a move between: (0, 1, 0) + turned (1, 0, 0).
  const double half = std::sqrt(0.5);
  expectVec(placed.centre, {half * 0.5, (1 + half) * 0.5, 0});
  EXPECT_NEAR(placed.radius, 0.5, kTolerance);
}

TEST_F(BlockParserTest, BlockStaysOpenUntilItsEndAndClosingPopsEverything) {
  ASSERT_EQ(parse("bloc { deplacer 0 0 1 } bloc { deplacer 0 0 2 }"), -1);
  ASSERT_NE(parser.placing.currentBlock, nullptr);
  ASSERT_NE(parser.placing.currentBlock->parent, nullptr);
  EXPECT_EQ(parser.placing.currentBlock->parent->parent, nullptr);
  closeOpenBlocks(parser);
  EXPECT_EQ(parser.placing.currentBlock, nullptr);
  // The block stack carries over from one parse to the next, so a block left by closeOpenBlocks
  // would lift this sphere off z = 0.
  ASSERT_EQ(parse("sphere { rayon 1 }"), -1);
  expectVec(spheres().at(0).centre, {0, 0, 0});
}

TEST_F(BlockParserTest, EmptyBlockIsTheIdentity) {
  ASSERT_EQ(parse("bloc { } sphere { centre 1 2 3 rayon 4 }"), -1);
  PlacedSphere placed = spheres().at(0);
  expectVec(placed.centre, {1, 2, 3});
  EXPECT_NEAR(placed.radius, 4, kTolerance);
}

// Lines count from 0. One number after ajuster is a complete uniform scale, but a second number
// commits the statement to three, hence the error at the closing brace.
TEST_F(BlockParserTest, ErrorsStopWithLineMessageAndToken) {
  const ScriptErrorCase cases[] = {
      {"sphere { }\nfin_bloc", 1, "Ne peut traiter un Bloc vide...", "fin_bloc"},
      {"bloc { } fin_bloc\n fin_bloc", 1, "Ne peut traiter un Bloc vide...", "fin_bloc"},
      {"bloc deplacer 1 0 0", 0, "Accolade ouvrante oubliée.", "deplacer"},
      {"bloc {\n deplacer 1 0 0\n tourner 1 }", 2, "Elément de structure de Bloc inconnu.", "tourner"},
      {"bloc { ajuster 1 2 }", 0, "Nombre attendu introuvable.", "}"},
      {"bloc { pivoter 1 2 }", 0, "Nombre Z attendu...", "}"},
  };
  expectEachStop(cases);
}

}  // namespace

}  // namespace renderer
