/*
 * Parses revolution, terrain and trigonolithe statements and checks the smooth triangles they add
 * to the scene, the statement counters and the messages for wrong input. The expected totals
 * follow from the geometry of each shape, so a change in how a builder divides its surface shows
 * up here as a different count. Objects are walked from scene.objects, where the newest comes
 * first. Cases also look into the test directory, because no working file may stay behind, whether
 * a statement succeeds, is refused or is interrupted.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/keyboard.h"
#include "renderer/runtime/exit_status.h"

#include "renderer/language/parser_testing.h"
#include "renderer/runtime/fresh_run_testing.h"
#include "renderer/scene/primitive_parameters.h"

namespace renderer {

namespace {

// Adds to ParserTest a count of objects by type and a check for leftover files, both reading the
// state as the last parse left it.
class GeneratedShapeParsersTest : public ParserTest {
 protected:
  int countOfType(std::int16_t type) const {
    int count = 0;
    // Walks the whole list, so objects from earlier parse calls without a startOver between them
    // are counted too.
    for (const SceneObject* object = scene.objects; object; object = object->next) count += object->type == type;
    return count;
  }

  // No working file is left in the directory once a shape is built or refused.
  void expectNoWorkFiles() const {
    for (const char* name : {"surfrev.tri", "obj.tri", "terrain.tri"}) EXPECT_FALSE(directory.exists(name)) << name;
  }
};

// The four points make three bands of 4 steps. The middle band gives 2 triangles a step, 8 in all;
// the first and last points have u = 0 and lie on the axis, so each outer band closes with 1 a
// step. That is 4 + 8 + 4 = 16.
TEST_F(GeneratedShapeParsersTest, RevolutionBecomesSmoothTriangles) {
  ASSERT_EQ(parse("revolution { pas 4 sommets 4 liste 0 0 1 1 1 2 0 3 }"), -1) << printed();
  EXPECT_EQ(countOfType(kSmoothTriangle), 16);
  EXPECT_EQ(scene.objectCount, 16);
  EXPECT_EQ(scene.statements.surfacesOfRevolution, 1);
  expectNoWorkFiles();
}

// Two points off the axis make one band: 3 steps * 2 triangles = 6. The second statement adds to
// the same scene, hence 12.
TEST_F(GeneratedShapeParsersTest, RevolutionStepsBelowThreeBecomeThree) {
  ASSERT_EQ(parse("revolution { pas 1 sommets 2 liste 1 0 1 1 }"), -1) << printed();
  EXPECT_EQ(scene.objectCount, 6);
  ASSERT_EQ(parse("revolution { pas -7 sommets 2 liste 1 0 1 1 }"), -1) << printed();
  EXPECT_EQ(scene.objectCount, 12);
}

// Steps have no upper limit like the 32 points of the profile: 2000 * 2 = 4000 triangles.
TEST_F(GeneratedShapeParsersTest, RevolutionTakesAnyNumberOfSteps) {
  ASSERT_EQ(parse("revolution { pas 2000 sommets 2 liste 1 0 1 1 }"), -1) << printed();
  EXPECT_EQ(scene.objectCount, 4000);
}

// A level count below 1 is taken, not refused: the starting triangle stays whole.
TEST_F(GeneratedShapeParsersTest, TerrainOfNoLevelIsItsStartingTriangle) {
  // The level count is cut to a whole number, so 0.9 counts as 0.
  for (const char* levels : {"0", "-3", "0.9"}) {
    SCOPED_TRACE(levels);
    testsupport::startFreshRun();
    startOver();
    parser.placing.currentGroup = allocateRecord<CutGroup>("≡ Structure Découpe Ensemble");
    ASSERT_EQ(parse(std::string("terrain { composantes 1 5 ") + levels + " etendue 0 0 0 10 0 0 0 10 0 }"), -1)
        << printed();
    // ASSERT, because the lines below follow scene.objects without testing it for null.
    ASSERT_EQ(countOfType(kSmoothTriangle), 1);
    const auto* triangle = static_cast<const SmoothTriangleParameters*>(scene.objects->parameters);
    // The corners come out exactly as given in etendue although the scale is 5: only a split could
    // bring in points of other heights.
    expectVec(triangle->vertices[1], {10, 0, 0});
    expectVec(triangle->vertices[2], {0, 10, 0});
    EXPECT_EQ(scene.statements.terrains, 1);
    expectNoWorkFiles();
  }
}

// Two levels give 4 * 4 = 16 triangles. etendue stands before composantes here, as the elements
// may come in either order.
TEST_F(GeneratedShapeParsersTest, TerrainBecomesFourToTheLevelsTriangles) {
  ASSERT_EQ(parse("terrain { etendue 0 0 0 10 0 0 0 10 0 composantes 1 2 2 }"), -1) << printed();
  EXPECT_EQ(countOfType(kSmoothTriangle), 16);
  EXPECT_EQ(scene.statements.terrains, 1);
  expectNoWorkFiles();
}

// Three points make a triangle, so the six lines give 2, and reading the file twice gives 4. The
// name may be bare or quoted.
TEST_F(GeneratedShapeParsersTest, TrigonolithReadsTheNamedFile) {
  directory.write("prisme.tri", "0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 0 1\n0 1 1\n");
  ASSERT_EQ(parse("trigonolithe prisme.tri\ntrigonolithe \"prisme.tri\""), -1) << printed();
  EXPECT_EQ(countOfType(kSmoothTriangle), 4);
  EXPECT_EQ(scene.statements.trigonoliths, 2);
  // The named file belongs to the user: unlike the working files it must survive the build
  // unchanged.
  EXPECT_EQ(directory.read("prisme.tri"), "0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 0 1\n0 1 1\n");
  expectNoWorkFiles();
}

// One level gives 4 triangles. The scale of 0 keeps the points added by the split at height 0, so
// after the block's move every corner lies at exactly 10.
TEST_F(GeneratedShapeParsersTest, ShapesTakeTheCurrentMaterialAndBlock) {
  ASSERT_EQ(parse("matiere { diffuse 1 0 0 } bloc { deplacer 0 0 10 } "
                  "terrain { composantes 1 0 1 etendue 0 0 0 1 0 0 0 1 0 } fin_bloc"),
            -1)
      << printed();
  ASSERT_EQ(scene.objectCount, 4);
  for (const SceneObject* object = scene.objects; object; object = object->next) {
    EXPECT_EQ(object->material, parser.placing.currentMaterial);
    const auto* triangle = static_cast<const SmoothTriangleParameters*>(object->parameters);
    for (const Vec3& corner : triangle->vertices) EXPECT_DOUBLE_EQ(corner.z, 10);
  }
}

// A cut written inside the structure, or just before it, clips every triangle of the shape and
// nothing after it.
TEST_F(GeneratedShapeParsersTest, CutsApplyToEveryTriangleOfTheShape) {
  const char* scripts[] = {
      "revolution { pas 3 sommets 2 liste 1 0 1 1 decouper { normale 0 0 1 } } sphere { rayon 1 }",
      "decouper { normale 0 0 1 } revolution { pas 3 sommets 2 liste 1 0 1 1 } sphere { rayon 1 }",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    testsupport::startFreshRun();
    startOver();
    parser.placing.currentGroup = allocateRecord<CutGroup>("≡ Structure Découpe Ensemble");
    ASSERT_EQ(parse(script), -1) << printed();
    // The sphere was written last and so heads the list. It must carry no cuts, since the shape
    // before it has used up the pending ones.
    ASSERT_EQ(scene.objects->type, kSphere);
    EXPECT_EQ(scene.objects->cuts, nullptr);
    int clipped = 0;
    for (const SceneObject* object = scene.objects->next; object; object = object->next) {
      EXPECT_NE(object->cuts, nullptr);
      ++clipped;
    }
    // One band of 3 steps gives 6 triangles, and each has to be clipped in both scripts.
    EXPECT_EQ(clipped, 6);
  }
}

TEST_F(GeneratedShapeParsersTest, ErrorsStopWithLineMessageAndToken) {
  // A bad count is reported at the number itself, before the list is read. A list that is one
  // number short stops at the brace found in place of that number. 1e300 meets the same limit as
  // 16, so its conversion must not wrap round to a small level.
  const ScriptErrorCase cases[] = {
      {"revolution pas 3", 0, "Accolade ouvrante oubliée.", "pas"},
      {"revolution {\n sommets 2 pas 3 }", 1, "Pas attendu en premier.", "sommets"},
      {"revolution { pas 3\n liste 1 0 1 1 }", 1, "Nombre de Sommets pour Surface de révolution attendu.", "liste"},
      {"revolution { pas 3 sommets 2 }", 0, "La Liste des sommets n'a pas été donnée.", "}"},
      {"revolution { pas 3 sommets 2 decouper { normale 0 0 1 }\n}", 1, "La Liste des sommets n'a pas été donnée.",
       "}"},
      {"revolution { pas 3 sommets 2 liste 1 0 1 1\n rayon 2 }", 1, "Elément de Surface de révolution attendu.",
       "rayon"},
      {"revolution { pas 3 sommets 2 liste 1 0 1 }", 0, "Nombre attendu introuvable.", "}"},
      {"revolution { pas 3 sommets 33 liste }", 0, "Surface de révolution : de 2 à 32 Sommets.", "33"},
      {"revolution { pas 3 sommets 1 liste 1 0 }", 0, "Surface de révolution : de 2 à 32 Sommets.", "1"},
      {"revolution { pas 3 sommets -4 liste }", 0, "Surface de révolution : de 2 à 32 Sommets.", "-4"},
      {"terrain etendue", 0, "Accolade ouvrante oubliée.", "etendue"},
      {"terrain { etendue 0 0 0 1 0 0 0 1 0\n}", 1, "Terrain fractal : composantes manquantes.", "}"},
      {"terrain {\n composantes 1 1 2 }", 1, "Terrain fractal : étendue à spécifier.", "}"},
      {"terrain { composantes 1 1 2 rayon 1 }", 0, "Elément de Terrain fractal attendu.", "rayon"},
      {"terrain { composantes 1 1 16 }", 0, "Terrain fractal : 15 niveaux au plus.", "16"},
      {"terrain { composantes 1 1 1e300 }", 0, "Terrain fractal : 15 niveaux au plus.", "1e300"},
      {"terrain { composantes 1 1 }", 0, "Nombre attendu introuvable.", "}"},
      {"\n\ntrigonolithe absent.tri", 2, "Fichier trigonolithe introuvable ou inexistant.", "absent.tri"},
  };
  // Besides the message, a refused statement must leave no triangle in the scene.
  expectEachStop(cases, [&] {
    EXPECT_EQ(scene.objects, nullptr);
    expectNoWorkFiles();
  });
}

TEST_F(GeneratedShapeParsersTest, CountsOfEachShapeForTheReport) {
  directory.write("t.tri", "0 0 0\n1 0 0\n0 1 0\n");
  ASSERT_EQ(parse("revolution { pas 3 sommets 2 liste 1 0 1 1 }\n"
                  "revolution { pas 3 sommets 2 liste 1 0 1 1 }\n"
                  "terrain { composantes 1 1 1 etendue 0 0 0 1 0 0 0 1 0 }\n"
                  "trigonolithe t.tri trigonolithe t.tri trigonolithe t.tri\n"),
            -1)
      << printed();
  EXPECT_EQ(scene.statements.surfacesOfRevolution, 2);
  EXPECT_EQ(scene.statements.terrains, 1);
  EXPECT_EQ(scene.statements.trigonoliths, 3);
  // The counters above count statements, while this counts triangles: 6 for each revolution, 4 for
  // the one-level terrain and 1 for each reading of the file.
  EXPECT_EQ(scene.objectCount, 6 + 6 + 4 + 3);
}

// A statement whose triangles take long to write stops on a key, as parsing does, and takes
// its working file with it.
TEST_F(GeneratedShapeParsersTest, KeyWhileTheTrianglesAreWrittenEndsTheRun) {
  // Both are within the accepted limits but far too long to finish: 4,000,000,000 triangles for
  // the revolution and 4 to the power 15, or 1,073,741,824, for the terrain.
  const char* scripts[] = {
      "revolution { pas 2000000000 sommets 2 liste 1 0 1 1 }",
      "terrain { composantes 1 1 15 etendue 0 0 0 10 0 0 0 10 0 }",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    testsupport::startFreshRun();
    startOver();
    parser.placing.currentGroup = allocateRecord<CutGroup>("≡ Structure Découpe Ensemble");
    // The file has to exist beforehand, otherwise its absence after the stop would prove nothing.
    ASSERT_TRUE(testsupport::writeOwnFile("preproc", "x"));
    platform::useScriptedKeyboard();
    platform::scriptKey('x', 50);
    EXPECT_EQ(parse(script), kExitInterrupted);
    // Put back before the checks, so that the scripted key does not reach later parsing.
    platform::resetKeyboard();
    EXPECT_EQ(scene.objects, nullptr);
    EXPECT_FALSE(directory.exists("preproc"));
    expectNoWorkFiles();
  }
}

}  // namespace

}  // namespace renderer
