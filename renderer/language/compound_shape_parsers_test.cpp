/*
 * Parses scripts containing the compound shapes and inspects the spheres, cones, triangles and
 * polygons they leave in the scene. Counts and positions show that each written number reached the
 * right parameter, while the scene's statement counters show that a shape counts once however many
 * primitives it makes. Objects are examined in creation order, and several checks depend on that
 * order to know whether an entry is a bead or a rod. The error cases cover the parser's own
 * refusals, which must come before anything is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "renderer/language/parser_testing.h"
#include "renderer/scene/primitive_parameters.h"

namespace renderer {

namespace {

class CompoundShapeParsersTest : public ParserTest {
 protected:
  // The objects of a script that must parse, in creation order.
  std::vector<SceneObject*> parseObjects(const std::string& text) {
    // On failure the parser's printed output is added to the message. The check does not stop the
    // caller, which still receives whatever objects exist.
    EXPECT_EQ(parse(text), -1) << printed();
    std::vector<SceneObject*> objects;
    for (SceneObject* object = scene.objects; object; object = object->next) objects.insert(objects.begin(), object);
    return objects;
  }

  static int countOf(const std::vector<SceneObject*>& objects, std::int16_t type) {
    int count = 0;
    for (const SceneObject* object : objects) count += object->type == type ? 1 : 0;
    return count;
  }

  // The cast is unchecked, so the object must be a sphere. Callers rely on creation order or on
  // perles, which leaves only beads.
  static const SphereParameters& bead(const SceneObject* object) {
    return *static_cast<const SphereParameters*>(object->parameters);
  }
  // Valid only for cone objects, under the same unchecked cast as bead.
  static const ConeParameters& rod(const SceneObject* object) {
    return *static_cast<const ConeParameters*>(object->parameters);
  }
};

// Absolute tolerance per coordinate, wide enough for shapes whose radii pass through single
// precision.
constexpr double kSingle = 1e-5;

void expectNearVec(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kSingle);
  EXPECT_NEAR(actual.y, expected.y, kSingle);
  EXPECT_NEAR(actual.z, expected.z, kSingle);
}

TEST_F(CompoundShapeParsersTest, BraidComponentsInOrder) {
  const auto objects = parseObjects("tresse { position 0 0 1 composantes 4.9 0.25 1 1 3 1 collier 0.1 }");
  ASSERT_EQ(objects.size(), 7u);  // 4 beads, 3 rods: the point count is truncated
  // The first bead lies at the main radius plus the winding radius, 3 + 1 = 4, and the second at 3
  // - 1 = 2. Both are raised by the centre's z of 1.
  expectNearVec(bead(objects[0]).centre, {4, 0, 1});
  expectNearVec(bead(objects[1]).centre, {0, 2, 1});
  // A sphere stores the inverse of its radius, so it is inverted again to compare with the script.
  EXPECT_DOUBLE_EQ(1 / bead(objects[0]).inverseRadius, 0.25);
  // The collier passes through a float, which cannot hold 0.1 exactly, hence a tolerance. Index 2
  // is the rod made after the first two beads.
  EXPECT_NEAR(rod(objects[2]).baseRadius, 0.1, 1e-7);
  EXPECT_EQ(scene.statements.braids, 1);
}

TEST_F(CompoundShapeParsersTest, BraidBeadsOnly) {
  const auto objects = parseObjects("tresse { composantes 5 0.2 1 2 3 1 perles }");
  EXPECT_EQ(countOf(objects, kSphere), 5);
  EXPECT_EQ(countOf(objects, kCone), 0);
}

struct TorusCase {
  // Text placed between the braces of the pseudotore statement.
  const char* elements;
  int beads;
  int rods;
  // Method 2 makes two triangles per cell of a segments by segments grid: 2 * 4 * 4 = 32, and 2 *
  // 5 * 5 = 50.
  int triangles;
  // Expected y of the first bead when the shape has no centre; not compared for the triangle
  // method.
  double ringRadius;
  double beadRadius;
};

// The cases cover the defaults, the minimum of four segments, truncation, and radii replaced by 1.
// With rayon 5 rayon_tube 5 the tube equals the ring radius, the largest value accepted.
TEST_F(CompoundShapeParsersTest, PseudoTorusDefaultsAndClamps) {
  const TorusCase cases[] = {
      {"", 4, 4, 0, 3, 0.5},
      {"segments 2", 4, 4, 0, 3, 0.5},
      {"segments 6.7", 6, 6, 0, 3, 0.5},
      {"rayon 0 rayon_tube -2", 4, 4, 0, 1, 1},
      {"rayon -1", 4, 4, 0, 1, 0.5},
      {"rayon 5 rayon_tube 5 perles", 4, 0, 0, 5, 5},
      {"methode 1.5", 4, 4, 0, 3, 0.5},
      {"methode 2", 0, 0, 32, 3, 0.5},
      {"methode 2 segments 5", 0, 0, 50, 3, 0.5},
  };
  for (const TorusCase& c : cases) {
    SCOPED_TRACE(c.elements);
    // Every case expects a statement counter of exactly 1 and only its own objects, so the state
    // of the previous case has to go first.
    testsupport::startFreshRun();
    startOver();
    const auto objects = parseObjects(std::string("pseudotore { ") + c.elements + " }");
    EXPECT_EQ(countOf(objects, kSphere), c.beads);
    EXPECT_EQ(countOf(objects, kCone), c.rods);
    EXPECT_EQ(countOf(objects, kSmoothTriangle), c.triangles);
    EXPECT_EQ(scene.statements.pseudotori, 1);
    // Without beads the first object is a triangle, and reading it as a sphere would be invalid.
    if (c.beads == 0) continue;
    expectNearVec(bead(objects[0]).centre, {0, c.ringRadius, 0});
    EXPECT_DOUBLE_EQ(1 / bead(objects[0]).inverseRadius, c.beadRadius);
  }
}

TEST_F(CompoundShapeParsersTest, PseudoTorusCentreAndCollier) {
  const auto objects = parseObjects("pseudotore { centre 1 1 1 collier 0.05 }");
  // The first bead sits one ring radius above the centre in y: 1 + 3 = 4.
  expectNearVec(bead(objects[0]).centre, {1, 4, 1});
  EXPECT_NEAR(rod(objects[1]).topRadius, 0.05, 1e-7);
}

TEST_F(CompoundShapeParsersTest, BoxFromItsCorner) {
  // profondeur is written before hauteur to show that the keyword, not the position, decides which
  // dimension is set.
  const auto objects = parseObjects("boite { centre 10 20 30 largeur 4 profondeur 2 hauteur 6 }");
  ASSERT_EQ(countOf(objects, kPolygon), 6);
  // The union of the six polygon boxes gives the whole box, without depending on which face comes
  // first.
  Vec3 low = objects[0]->boxMin, high = objects[0]->boxMax;
  for (const SceneObject* object : objects) {
    for (int axis = 0; axis < 3; ++axis) {
      component(low, axis) = std::min(component(low, axis), component(object->boxMin, axis));
      component(high, axis) = std::max(component(high, axis), component(object->boxMax, axis));
    }
  }
  // Width runs towards negative x, 10 - 4 = 6, while depth and height run upwards: 20 + 2 = 22 and
  // 30 + 6 = 36.
  expectVec(low, {6, 20, 30});
  expectVec(high, {10, 22, 36});
  EXPECT_EQ(scene.statements.boxes, 1);
}

TEST_F(CompoundShapeParsersTest, BoxInsideBlockIsPlacedOnce) {
  const auto objects = parseObjects("bloc { deplacer 0 0 5 } boite { centre 1 0 0 } fin_bloc");
  ASSERT_EQ(objects.size(), 6u);
  const auto& first = *static_cast<const PolygonParameters*>(objects[0]->parameters);
  // If both the parser and the builder placed the corner, z would be 10 here instead of 5. The
  // opposite vertex adds the default depth and height of 1.
  expectVec(first.vertices[0], {1, 0, 5});
  expectVec(first.vertices[2], {1, 1, 6});
}

TEST_F(CompoundShapeParsersTest, HelixComponentsInOrder) {
  const auto objects = parseObjects("helice { composantes 2 1 1 0.5 4 2.9 8.5 }");
  // 2.9 turns and 8.5 points per turn truncate to 2 and 8, giving 16 beads joined by 15 rods.
  EXPECT_EQ(countOf(objects, kSphere), 16);
  EXPECT_EQ(countOf(objects, kCone), 15);
  // The second bead is one sixteenth of the way along: radius 2 - 1/16 = 1.9375, an eighth of a
  // turn (45 degrees), height 4/16 = 0.25, and bead radius 1 - 0.5/16 = 0.96875.
  const double turned = 1.9375 * std::sqrt(0.5);  // about 1.370
  expectNearVec(bead(objects[1]).centre, {turned, turned, 0.25});
  EXPECT_DOUBLE_EQ(1 / bead(objects[1]).inverseRadius, 0.96875);
  EXPECT_EQ(scene.statements.helices, 1);
}

TEST_F(CompoundShapeParsersTest, LissajousComponentsInOrder) {
  // Kind 5 with amplitude 3: the quarter amplitude is 0 and the curve stays on the z axis.
  const auto objects = parseObjects("lissajous { centre 0 0 1 composantes 5 4 0.1 3 0.5 0.5 1 1 1.9 perles }");
  ASSERT_EQ(objects.size(), 4u);
  // perles leaves out the rods, so each object may be read as a bead.
  for (const SceneObject* object : objects) {
    EXPECT_EQ(bead(object).centre.x, 0);
    EXPECT_EQ(bead(object).centre.y, 0);
  }
  EXPECT_NEAR(bead(objects[1]).centre.z, 1 + 3 * std::sin(0.5), kSingle);
  EXPECT_EQ(scene.statements.lissajousCurves, 1);
}

TEST_F(CompoundShapeParsersTest, CutInsideAShapeClipsEveryPrimitiveOnly) {
  const auto objects = parseObjects(
      "helice { decouper { normale 0 0 1 } composantes 1 1 0.1 0.1 1 1 4 }\nsphere { rayon 1 }");
  // One turn of four points makes 4 beads and 3 rods, and the sphere is the eighth object. Its
  // null cuts show that the pending cut ends with the helix statement.
  ASSERT_EQ(objects.size(), 8u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_NE(objects[i]->cuts, nullptr) << i;
  EXPECT_EQ(objects[7]->cuts, nullptr);
}

TEST_F(CompoundShapeParsersTest, ShapesTakeTheCurrentMaterial) {
  const auto objects = parseObjects("matiere { diffuse 1 0 0 } boite { } tresse { composantes 2 1 1 1 3 1 }");
  // One material is set before both shapes, so polygons, beads and rods must all share the pointer
  // still current after the parse.
  for (const SceneObject* object : objects) EXPECT_EQ(object->material, parser.placing.currentMaterial);
}

// Lines count from 0 and the token is the last one read. Range errors of helice and lissajous
// therefore name the final component, while pseudotore errors name the refused value itself.
TEST_F(CompoundShapeParsersTest, ErrorsStopWithLineMessageAndToken) {
  const ScriptErrorCase cases[] = {
      {"tresse composantes", 0, "Accolade ouvrante oubliée.", "composantes"},
      {"tresse {\n perles\n}", 2, "Composantes de Tresse manquantes.", "}"},
      {"tresse { composantes 1 1 1 1 1 1 rayon 1 }", 0, "Elément de Tresse attendu.", "rayon"},
      {"tresse { composantes 1 1 1 1 1 }", 0, "Nombre attendu introuvable.", "}"},
      {"pseudotore {\n rayon 2 rayon_tube 2.5 }", 1, "Tube de pseudoTore trop épais.", "2.5"},
      {"pseudotore { rayon_tube 4 }", 0, "Tube de pseudoTore trop épais.", "4"},
      {"pseudotore { methode 2.5 }", 0, "PseudoTore : méthode incorrecte.", "2.5"},
      {"pseudotore { methode 0.9 }", 0, "PseudoTore : méthode incorrecte.", "0.9"},
      {"pseudotore { composantes 1 }", 0, "Elément de PseudoTore attendu.", "composantes"},
      {"boite { centre 0 0 0 rayon 1 }", 0, "Elément de Boîte attendu.", "rayon"},
      {"boite { perles }", 0, "Elément de Boîte attendu.", "perles"},
      {"helice { composantes 1 1 2 0.5 1 1 4 }", 0, "Hélice : composante n°3 incorrecte.", "4"},
      {"helice { composantes 1 1 0.5 2 1 1 4 }", 0, "Hélice : composante n°4 incorrecte.", "4"},
      {"helice { composantes 1 1 0.5 0.5 1 0.5 4 }", 0, "Hélice : composante n°6 incorrecte.", "4"},
      {"helice { composantes 1 1 0.5 0.5 1 1 3.9 }", 0, "Hélice : composante n°7 incorrecte.", "3.9"},
      {"helice {\n collier 1\n}", 2, "Composantes d'Hélice manquantes.", "}"},
      {"helice { segments 4 }", 0, "Elément d'Hélice attendu.", "segments"},
      {"lissajous { composantes 5.5 4 1 1 1 1 1 1 1 }", 0, "Lissajous : composante n°1 incorrecte.", "1"},
      {"lissajous { composantes 0.5 4 1 1 1 1 1 1 1 }", 0, "Lissajous : composante n°1 incorrecte.", "1"},
      {"lissajous { composantes 5.1 4 1 1 1 1 1 1 1 }", 0, "Lissajous : composante n°1 incorrecte.", "1"},
      {"lissajous { composantes 1 4 1 1 1 1 9.5 1 1 }", 0, "Lissajous : composante n°7 incorrecte.", "1"},
      {"lissajous { composantes 1 4 1 1 1 1 1 0 1 }", 0, "Lissajous : composante n°8 incorrecte.", "1"},
      {"lissajous { composantes 1 4 1 1 1 1 1 1 10 }", 0, "Lissajous : composante n°9 incorrecte.", "10"},
      {"lissajous {\n centre 0 0 0 }", 1, "Courbe de Lissajous : composantes manquantes.", "}"},
      {"lissajous { methode 1 }", 0, "Elément de courbe de Lissajous attendu.", "methode"},
  };
  // The extra check confirms that no primitive was added before the stop, even when valid
  // components came before the faulty element.
  expectEachStop(cases, [&] { EXPECT_EQ(scene.objects, nullptr); });
}

}  // namespace

}  // namespace renderer
