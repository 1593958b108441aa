/*
 * Feeds cut and cut-group scripts to the parser and checks which scene objects receive which cuts,
 * and what geometry each cut stores. A test either hands one structure parser the text after its
 * keyword or parses a whole script; a status of -1 means that nothing stopped the run.
 * parser.placing carries the pending cuts, the current group and the block placement from one
 * parse to the next, so the order of calls within a test matters. Objects are then read back from
 * the scene and their cut lists compared, often by address to show that they are shared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "renderer/language/parser_testing.h"
#include "renderer/language/cut_parser.h"
#include "renderer/language/primitive_parsers.h"

namespace renderer {

namespace {

// Keeps the list order, newest cut first, and the original addresses, so two objects can be tested
// for sharing the same cut. A null list gives an empty vector.
std::vector<const CutRegion*> cutsOf(const CutRegion* list) {
  std::vector<const CutRegion*> cuts;
  for (; list; list = list->next) cuts.push_back(list);
  return cuts;
}

class CutParserTest : public ParserTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because root records the group that is current before any
    // script is read.
    ParserTest::SetUp();
    root = parser.placing.currentGroup;
  }

  // Runs one structure parser on the text that follows its keyword.
  int parseWith(void (*structure)(ParserState&), const char* text) {
    // Only the lexer starts again here. The rest of the parser state survives, so a cut left
    // pending by one call is still there for the next.
    startLexerOnText(parser.lexer, text, "essai");
    return testsupport::runUntilEnd([&] { structure(parser); });
  }

  // The objects in the order the script created them.
  std::vector<const SceneObject*> objects() const {
    std::vector<const SceneObject*> found;
    // The scene list has its newest object at the head; inserting each one at the front turns C,
    // B, A back into A, B, C.
    for (const SceneObject* object = scene.objects; object; object = object->next) found.insert(found.begin(), object);
    return found;
  }

  // The one cut a decouper structure creates.
  const CutRegion& cutFrom(const char* text) {
    // Emptying the pending list first means that whatever is pending afterwards came from this
    // text, and not from an earlier call in the same test.
    parser.placing.pendingCuts = nullptr;
    EXPECT_EQ(parseWith(parseCut, text), -1) << printed();
    EXPECT_NE(parser.placing.pendingCuts, nullptr);
    return *parser.placing.pendingCuts;
  }

  CutGroup* root = nullptr;
};

TEST_F(CutParserTest, LoneCutAppliesToTheNextObjectOnly) {
  ASSERT_EQ(parseWith(parseCut, "{ centre 0 0 0 normale 0 0 1 }"), -1);
  const CutRegion* cut = parser.placing.pendingCuts;
  ASSERT_NE(cut, nullptr);
  ASSERT_EQ(parseWith(parseSphere, "{ rayon 1 }"), -1);
  ASSERT_EQ(parseWith(parseSphere, "{ rayon 1 }"), -1);
  std::vector<const SceneObject*> made = objects();
  ASSERT_EQ(made.size(), 2u);
  // Compared by address: the sphere takes over the pending list itself, and the pending pointer is
  // cleared, which is why the second sphere gets nothing.
  EXPECT_EQ(made[0]->cuts, cut);
  EXPECT_EQ(made[1]->cuts, nullptr);
  EXPECT_EQ(parser.placing.pendingCuts, nullptr);
}

TEST_F(CutParserTest, CutInsideAnObjectStructureAppliesToThatObject) {
  ASSERT_EQ(parse("sphere { rayon 2 decouper { normale 1 0 0 } } sphere { rayon 1 }"), -1);
  std::vector<const SceneObject*> made = objects();
  ASSERT_EQ(made.size(), 2u);
  ASSERT_NE(made[0]->cuts, nullptr);
  EXPECT_EQ(made[0]->cuts->flags, kCutHalfSpace);
  EXPECT_EQ(made[0]->cuts->next, nullptr);
  EXPECT_EQ(made[1]->cuts, nullptr);
  // The half-space x >= 0 halves the sphere's box.
  EXPECT_NEAR(made[0]->boxMin.x, 0, kTolerance);
  // Uncut, the sphere of radius 2 spans -2 to 2 in x. The plane through the origin raises the
  // minimum to 0 and leaves the maximum at 2.
  EXPECT_NEAR(made[0]->boxMax.x, 2, kTolerance);
}

TEST_F(CutParserTest, GroupCutsApplyToEveryObjectUntilTheGroupEnds) {
  ASSERT_EQ(parse("decouper_ensemble { decouper { normale 0 0 1 } decouper { centre 0 0 0 rayon 5 interieur } }\n"
                  "sphere { rayon 1 } sphere { rayon 1 }\n"
                  "fin_ensemble\n"
                  "sphere { rayon 1 }"),
            -1);
  std::vector<const SceneObject*> made = objects();
  ASSERT_EQ(made.size(), 3u);
  std::vector<const CutRegion*> groupCuts = cutsOf(made[0]->cuts);
  ASSERT_EQ(groupCuts.size(), 2u);
  EXPECT_EQ(groupCuts[0]->flags, kCutSphere | kCutKeepInside);  // newest first
  EXPECT_EQ(groupCuts[1]->flags, kCutHalfSpace);
  // Both spheres point at one shared list rather than at equal copies, so a change to a group's
  // cut would reach each object placed in the group.
  EXPECT_EQ(made[1]->cuts, made[0]->cuts);
  EXPECT_EQ(made[2]->cuts, nullptr);
  EXPECT_EQ(parser.placing.currentGroup, root);
}

TEST_F(CutParserTest, NestedGroupsCarryTheCutsOfTheGroupsAroundThem) {
  ASSERT_EQ(parse("decouper_ensemble { decouper { normale 0 0 1 } }\n"
                  "decouper_ensemble { decouper { normale 1 0 0 } }\n"
                  "sphere { rayon 1 }\n"
                  "fin_ensemble\n"
                  "sphere { rayon 1 }\n"
                  "fin_ensemble\n"
                  "sphere { rayon 1 }"),
            -1);
  std::vector<const SceneObject*> made = objects();
  ASSERT_EQ(made.size(), 3u);
  std::vector<const CutRegion*> inner = cutsOf(made[0]->cuts);
  ASSERT_EQ(inner.size(), 2u);
  expectVec(inner[0]->axis, {1, 0, 0});
  expectVec(inner[1]->axis, {0, 0, 1});
  std::vector<const CutRegion*> outer = cutsOf(made[1]->cuts);
  ASSERT_EQ(outer.size(), 1u);
  // The inner list continues into the very node of the outer group: its own cut is linked in front
  // of the enclosing list, which stays as it was for the objects that follow.
  EXPECT_EQ(outer[0], inner[1]);
  EXPECT_EQ(made[2]->cuts, nullptr);
}

TEST_F(CutParserTest, LoneCutInsideAGroupAddsToTheGroupCutsForOneObject) {
  ASSERT_EQ(parse("decouper_ensemble { decouper { normale 0 0 1 } }\n"
                  "sphere { rayon 1 decouper { normale 0 1 0 } } sphere { rayon 1 } fin_ensemble"),
            -1);
  std::vector<const SceneObject*> made = objects();
  ASSERT_EQ(made.size(), 2u);
  std::vector<const CutRegion*> first = cutsOf(made[0]->cuts);
  ASSERT_EQ(first.size(), 2u);
  expectVec(first[0]->axis, {0, 1, 0});
  ASSERT_EQ(cutsOf(made[1]->cuts).size(), 1u);
  // The sphere's own cut sits in front of the group's list, so the next sphere sees the group's
  // single cut unchanged.
  EXPECT_EQ(made[1]->cuts, first[1]);
}

// A surplus fin_ensemble is accepted without an error: the current group stays the root, and the
// sphere after it is placed uncut.
TEST_F(CutParserTest, EndOfGroupWithoutAnOpenGroupLeavesTheRoot) {
  ASSERT_EQ(parse("fin_ensemble sphere { rayon 1 }"), -1);
  EXPECT_EQ(parser.placing.currentGroup, root);
  EXPECT_EQ(scene.objects->cuts, nullptr);
}

TEST_F(CutParserTest, GroupOpenedWithoutARootGroupStillCloses) {
  startOver();
  ASSERT_EQ(parse("decouper_ensemble { decouper { normale 0 0 1 } } sphere { rayon 1 } fin_ensemble sphere { rayon 1 }"), -1);
  std::vector<const SceneObject*> made = objects();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(made[0]->cuts, nullptr);
  EXPECT_EQ(made[1]->cuts, nullptr);
  ASSERT_NE(parser.placing.currentGroup, nullptr);
  // After the close, the current group is one that nothing encloses, and the second sphere, placed
  // under it, has no cut.
  EXPECT_EQ(parser.placing.currentGroup->enclosing, nullptr);
}

TEST_F(CutParserTest, NormalMakesAHalfSpaceWhateverTheOrder) {
  for (const char* text : {"{ centre 1 2 3 normale 0 0 2 }", "{ normale 0 0 2 centre 1 2 3 }"}) {
    SCOPED_TRACE(text);
    const CutRegion& cut = cutFrom(text);
    EXPECT_EQ(cut.flags, kCutHalfSpace);
    expectVec(cut.centre, {1, 2, 3});
    // The normal is kept with the length it was written with, 2 here; it is not reduced to a unit
    // vector.
    expectVec(cut.axis, {0, 0, 2});
  }
}

TEST_F(CutParserTest, SphereCutStoresTheSquaredRadius) {
  const CutRegion& inside = cutFrom("{ position 1 0 0 rayon 3 interieur }");
  EXPECT_EQ(inside.flags, kCutSphere | kCutKeepInside);
  // For a sphere cut topRadius holds the square of the radius, 3 * 3 = 9, whereas a cone cut keeps
  // plain radii in the same field.
  EXPECT_DOUBLE_EQ(inside.topRadius, 9);
  const CutRegion& outside = cutFrom("{ interieur exterieur rayon 3 centre 1 0 0 }");
  EXPECT_EQ(outside.flags, kCutSphere | kCutKeepInside);  // exterieur changes nothing
}

TEST_F(CutParserTest, ConeCutWithTopOnlyHasItsBaseAtTheOrigin) {
  const CutRegion& cut = cutFrom("{ haut 0 0 4 rayon_tete 1 rayon_base 2 }");
  EXPECT_EQ(cut.flags, kCutCone);
  expectVec(cut.basePoint, {0, 0, 0});
  // The axis is base minus top, (0, 0, 0) - (0, 0, 4), divided by its length 4.
  expectVec(cut.axis, {0, 0, -1});
  EXPECT_DOUBLE_EQ(cut.axisLength, 4);
  EXPECT_DOUBLE_EQ(cut.topRadius, 1);
  EXPECT_DOUBLE_EQ(cut.baseRadius, 2);
}

TEST_F(CutParserTest, ConeCutAxisRunsFromTopToBase) {
  const CutRegion& cut = cutFrom("{ base 3 0 0 tete 0 0 4 rayon 0.5 interieur }");
  EXPECT_EQ(cut.flags, kCutCone | kCutKeepInside);
  // Base minus top is (3, 0, -4), of length 5, which gives (0.6, 0, -0.8). A lone rayon sets both
  // radii, unsquared.
  expectVec(cut.axis, {0.6, 0, -0.8});
  EXPECT_DOUBLE_EQ(cut.axisLength, 5);
  EXPECT_DOUBLE_EQ(cut.topRadius, 0.5);
  EXPECT_DOUBLE_EQ(cut.baseRadius, 0.5);
}

TEST_F(CutParserTest, ConeCutWhoseEndsMeetHasNoLength) {
  const CutRegion& cut = cutFrom("{ base 1 1 1 tete 1 1 1 rayon 1 }");
  // Coinciding ends are not an error. Only the length is checked, as base minus top is zero and
  // gives the axis no direction.
  EXPECT_DOUBLE_EQ(cut.axisLength, 0);
}

TEST_F(CutParserTest, CutsInsideABlockArePlaced) {
  // The block's placement stays in force after this parse, so the three cuts below are all scaled
  // by 2 and turned 90 degrees about z.
  ASSERT_EQ(parse("bloc { ajuster 2 pivoter 0 0 90 }"), -1);
  const CutRegion& sphereCut = cutFrom("{ centre 1 0 0 rayon 1.5 }");
  // (1, 0, 0) scales to (2, 0, 0) and turns to (0, 2, 0). The radius becomes 1.5 * 2 = 3, stored
  // as 9.
  expectVec(sphereCut.centre, {0, 2, 0});
  EXPECT_DOUBLE_EQ(sphereCut.topRadius, 9);
  const CutRegion& halfSpace = cutFrom("{ normale 1 0 0 }");
  // A direction is turned but not scaled: the length stays 1, not 2.
  expectVec(halfSpace.axis, {0, 1, 0});
  const CutRegion& cone = cutFrom("{ base 1 0 0 tete 0 0 0 rayon_base 1 }");
  expectVec(cone.basePoint, {0, 2, 0});
  expectVec(cone.axis, {0, 1, 0});
  // The ends land on (0, 2, 0) and the origin, so the length doubles from 1 to 2, as does the base
  // radius.
  EXPECT_DOUBLE_EQ(cone.axisLength, 2);
  EXPECT_DOUBLE_EQ(cone.baseRadius, 2);
}

TEST_F(CutParserTest, ConeCutWithTopOnlyInsideBlockHasItsBaseAtTheBlockOrigin) {
  ASSERT_EQ(parse("bloc { deplacer 0 0 1 }"), -1);
  const CutRegion& cut = cutFrom("{ tete 0 0 2 rayon 1 }");
  // The base left out is the block's own origin, so it moves with the block to z = 1. Had it
  // stayed at the scene origin, the length would be 3 instead of 2.
  expectVec(cut.basePoint, {0, 0, 1});
  expectVec(cut.topPoint, {0, 0, 3});
  EXPECT_DOUBLE_EQ(cut.axisLength, 2);
}

TEST_F(CutParserTest, ErrorsStopWithLineMessageAndToken) {
  const ScriptErrorCase cases[] = {
      {"sphere { decouper centre 0 0 0 }", 0, "Accolade ouvrante oubliée.", "centre"},
      {"sphere { decouper {\n centre 0 0 0\n rayon_interne 1 } }", 2, "Elément de structure Découper inconnu.",
       "rayon_interne"},
      {"decouper_ensemble {\n decouper { }\n sphere { } }", 2, "Structure attendue invalide...", "sphere"},
      {"decouper_ensemble decouper { }", 0, "Accolade ouvrante oubliée.", "decouper"},
  };
  expectEachStop(cases);
}

}  // namespace

}  // namespace renderer
