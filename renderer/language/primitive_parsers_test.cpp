/*
 * Parses short scripts and compares the parameter blocks of the resulting objects with values
 * worked out by hand. Valid scripts go through parseObject, which hands back the parameters of the
 * newest object. Several shapes are also parsed inside a block, to show which values are moved,
 * turned or scaled and which stay as written. The last test feeds faulty scripts and checks where
 * and with what message they stop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "renderer/language/parser_testing.h"
#include "renderer/scene/primitive_parameters.h"

namespace renderer {

namespace {

// Builds on the shared parser fixture, whose scene and parser outlive a single parse call: a test
// may parse several scripts, and their objects gather in one scene.
class PrimitiveParsersTest : public ParserTest {
 protected:
  // The newest object of a script that must parse, with its parameter block.
  template <class Parameters>
  const Parameters& parseObject(const std::string& text, std::int16_t type) {
    // A result of -1 stands for a script that ran to its end; otherwise the console text is added
    // to the failure, as it holds the script error.
    EXPECT_EQ(parse(text), -1) << printed();
    EXPECT_NE(scene.objects, nullptr);
    EXPECT_EQ(scene.objects->type, type);
    // The parameters are held behind an untyped pointer and the type number tells which structure
    // is there, so callers must name the structure that belongs to the type they expect.
    return *static_cast<const Parameters*>(scene.objects->parameters);
  }
};

TEST_F(PrimitiveParsersTest, SphereValues) {
  const auto& plain = parseObject<SphereParameters>("sphere { position 1 2 3 rayon 2 }", kSphere);
  expectVec(plain.centre, {1, 2, 3});
  // The block stores the square of the radius: 2 * 2 = 4.
  EXPECT_DOUBLE_EQ(plain.squaredRadius, 4);
  const auto& perturbed = parseObject<SphereParameters>("sphere { centre 0 0 0 rayon 1 particules 0.5 }", kParticleSphere);
  EXPECT_DOUBLE_EQ(perturbed.inverseRadius, 1);
  EXPECT_NEAR(perturbed.particleScale, 0.5 / 32767, 1e-15);
  // Two separate parse calls added to the same scene.
  EXPECT_EQ(scene.objectCount, 2);
}

TEST_F(PrimitiveParsersTest, ObjectsTakeTheCurrentMaterial) {
  ASSERT_EQ(parse("sphere { rayon 1 } matiere { diffuse 1 0 0 } sphere { rayon 1 } disque { rayon 1 }"), -1);
  // New objects go to the head of the list, so it runs backwards through the script: the disk, the
  // second sphere, then the first.
  const SceneObject& disk = *scene.objects;
  const SceneObject& second = *disk.next;
  const SceneObject& first = *second.next;
  EXPECT_EQ(disk.material, parser.placing.currentMaterial);
  EXPECT_EQ(second.material, parser.placing.currentMaterial);
  // The first sphere was built before the matiere structure, so it keeps the material in force at
  // that time; a later material does not reach back to it.
  EXPECT_NE(first.material, parser.placing.currentMaterial);
}

TEST_F(PrimitiveParsersTest, QuadricValues) {
  const auto& quadric =
      parseObject<QuadricParameters>("quadrique { centre 3 -3 1 composantes 1 2 4 0.5 0.25 9 }", kQuadric);
  expectVec(quadric.centre, {3, -3, 1});
  // The first three components land in the coefficients, the fourth in d and the fifth in e.
  expectVec(quadric.coefficients, {1, 2, 4});
  EXPECT_DOUBLE_EQ(quadric.d, 0.5);
  EXPECT_DOUBLE_EQ(quadric.e, 0.25);
}

TEST_F(PrimitiveParsersTest, QuadricInsideBlockMovesItsCentreAndKeepsItsCoefficients) {
  const auto& quadric = parseObject<QuadricParameters>(
      "bloc { deplacer 5 0 0 } quadrique { centre 1 0 0 composantes 1 1 4 2 0 0 }", kQuadric);
  // The block shifts the centre by 5 along x, 1 + 5 = 6, while the components come through
  // unchanged.
  expectVec(quadric.centre, {6, 0, 0});
  expectVec(quadric.coefficients, {1, 1, 4});
  EXPECT_DOUBLE_EQ(quadric.d, 2);
}

// The elements are inserted into a cylinder script, and the radii are those expected at the base
// and at the top.
struct ConeCase {
  const char* elements;
  double baseRadius;
  double topRadius;
};

// The cases cover the common radius, the two separate ones, and both orders of mixing them, where
// the later element wins.
TEST_F(PrimitiveParsersTest, ConeRadii) {
  const ConeCase cases[] = {
      {"rayon 0.7", 0.7, 0.7},
      {"rayon_base 1.2 rayon_tete 0", 1.2, 0},
      {"rayon 2 rayon_tete 0.5", 2, 0.5},
      {"rayon_base 3 rayon 1", 1, 1},
  };
  for (const ConeCase& cone : cases) {
    // Names the elements in any failure, since all cases pass through the same expectations.
    SCOPED_TRACE(cone.elements);
    const auto& parameters = parseObject<ConeParameters>(
        std::string("cylindre { base 0 0 0 haut 0 0 2 ") + cone.elements + " }", kCone);
    EXPECT_DOUBLE_EQ(parameters.baseRadius, cone.baseRadius);
    EXPECT_DOUBLE_EQ(parameters.topRadius, cone.topRadius);
    expectVec(parameters.topPoint, {0, 0, 2});
  }
}

TEST_F(PrimitiveParsersTest, ConeInsideBlock) {
  const auto& cone = parseObject<ConeParameters>(
      "bloc { pivoter 0 0 90 ajuster 2 } cone { base 1 0 0 tete 1 0 3 rayon_base 1 rayon_tete 0.5 }", kCone);
  // The quarter turn about z takes 1 0 0 to 0 1 0, and the scale of 2 makes it 0 2 0. The top 1 0
  // 3 becomes 0 1 3 and then 0 2 6; the radii are doubled too.
  expectVec(cone.basePoint, {0, 2, 0});
  expectVec(cone.topPoint, {0, 2, 6});
  EXPECT_DOUBLE_EQ(cone.baseRadius, 2);
  EXPECT_DOUBLE_EQ(cone.topRadius, 1);
}

TEST_F(PrimitiveParsersTest, DiskAndRingValues) {
  const auto& ring = parseObject<DiskParameters>(
      "anneau { centre 1 2 3 normale 0 0 5 rayon_externe 1.5 rayon_interne 0.8 }", kDisk);
  expectVec(ring.centre, {1, 2, 3});
  // Written with length 5, the normal of a disk is stored with length 1.
  expectVec(ring.normal, {0, 0, 1});
  EXPECT_DOUBLE_EQ(ring.squaredOuterRadius, 2.25);
  // Radii are stored squared: 1.5 gives 2.25 and 0.8 gives 0.64.
  EXPECT_DOUBLE_EQ(ring.squaredInnerRadius, 0.64);
  const auto& disk = parseObject<DiskParameters>("disque { normale 0 1 0 rayon 3 }", kDisk);
  EXPECT_DOUBLE_EQ(disk.squaredOuterRadius, 9);
  // With no inner radius written, the disk has no hole.
  EXPECT_DOUBLE_EQ(disk.squaredInnerRadius, 0);
}

TEST_F(PrimitiveParsersTest, DiskInsideBlock) {
  const auto& disk = parseObject<DiskParameters>(
      "bloc { pivoter 90 0 0 deplacer 4 0 1.6 ajuster 0.5 } disque { centre 0 0 0 normale 0 0 1 rayon 1.5 }",
      kDisk);
  // The block's steps act in written order: the centre moves to 4 0 1.6 and is then halved to 2 0
  // 0.8. Halving before the move would leave it at 4 0 1.6.
  expectVec(disk.centre, {2, 0, 0.8});
  // Only the turn about x affects the normal, taking 0 0 1 to 0 -1 0; the move and the scale leave
  // it alone.
  expectVec(disk.normal, {0, -1, 0});
  EXPECT_DOUBLE_EQ(disk.squaredOuterRadius, 0.75 * 0.75);
}

// The cut stands between the second and third vertices, to show that it neither takes a slot nor
// disturbs their order, and that it still reaches the object.
TEST_F(PrimitiveParsersTest, PolygonVerticesInOrder) {
  const auto& polygon = parseObject<PolygonParameters>(
      "polygone { sommets 4 sommet 0 0 0 sommet 1 0 0 decouper { normale 0 0 1 } sommet 1 1 0 sommet 0 1 0 }",
      kPolygon);
  ASSERT_EQ(polygon.count, 4);
  const Vec3 expected[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int vertex = 0; vertex < 4; ++vertex) expectVec(polygon.vertices[vertex], expected[vertex]);
  EXPECT_NE(scene.objects->cuts, nullptr);
}

TEST_F(PrimitiveParsersTest, PolygonInsideBlock) {
  const auto& polygon = parseObject<PolygonParameters>(
      "bloc { deplacer 0 0 2 } polygone { sommets 3 sommet 0 0 0 sommet 1 0 0 sommet 0 1 0 }", kPolygon);
  // Every vertex is shifted by 2 along z, not just the first.
  expectVec(polygon.vertices[0], {0, 0, 2});
  expectVec(polygon.vertices[1], {1, 0, 2});
  expectVec(polygon.vertices[2], {0, 1, 2});
}

TEST_F(PrimitiveParsersTest, SmoothTriangleValues) {
  const auto& triangle = parseObject<SmoothTriangleParameters>(
      "triangle_lisse { sommet 0 0 0 sommet 2 0 0 normale 0 0 1 normale 0 1 1 sommet 0 2 0 normale 1 0 1 }",
      kSmoothTriangle);
  // Vertices and normals are interleaved unevenly in the script, yet each kind is numbered by its
  // own order.
  expectVec(triangle.vertices[1], {2, 0, 0});
  expectVec(triangle.vertices[2], {0, 2, 0});
  expectVec(triangle.normals[0], {0, 0, 1});
  // This normal keeps its written length, unlike that of a disk, which is brought to length 1.
  expectVec(triangle.normals[1], {0, 1, 1});
  expectVec(triangle.normals[2], {1, 0, 1});
}

// Vertex normals are blended by their lengths: a block turns them without changing how long
// they were written.
TEST_F(PrimitiveParsersTest, SmoothTriangleNormalsInsideBlockKeepTheirLength) {
  const auto& triangle = parseObject<SmoothTriangleParameters>(
      "bloc { pivoter 0 0 90 ajuster 3 } triangle_lisse { sommet 1 0 0 normale 2 0 0 sommet 0 1 0 normale 0 0 1 "
      "sommet 0 0 1 normale 1 1 0 }",
      kSmoothTriangle);
  // The vertex 1 0 0 is turned to 0 1 0 and scaled to 0 3 0, whereas the normal 2 0 0 is only
  // turned, to 0 2 0, and keeps its length of 2.
  expectVec(triangle.vertices[0], {0, 3, 0});
  expectVec(triangle.normals[0], {0, 2, 0});
  expectVec(triangle.normals[1], {0, 0, 1});
  expectVec(triangle.normals[2], {-1, 1, 0});
}

// A case holds the script, the line of the stop counted from 0, the message and the token reached.
// Unknown elements stop at their own keyword, while missing or surplus elements show up at the
// closing brace, once the whole list has been read. A bad vertex count stops at the number itself,
// before any vertex.
TEST_F(PrimitiveParsersTest, ErrorsStopWithLineMessageAndToken) {
  const ScriptErrorCase cases[] = {
      {"sphere rayon 1", 0, "Accolade ouvrante oubliée.", "rayon"},
      {"sphere {\n rayon 1 normale 0 0 1 }", 1, "Elément de Sphère inconnu.", "normale"},
      {"quadrique { centre 0 0 0\n rayon 1 }", 1, "Elément de Quadrique inconnu.", "rayon"},
      {"quadrique {\n centre 0 0 0\n}", 2, "Composantes de Quadrique manquantes.", "}"},
      {"quadrique { composantes 1 1 1 1 0 }", 0, "Nombre Z attendu...", "}"},
      {"cone { base 0 0 0 centre 0 0 1 }", 0, "Elément de Cône/Cylindre inconnu.", "centre"},
      {"\ncylindre { sommet 0 0 1 }", 1, "Elément de Cône/Cylindre inconnu.", "sommet"},
      {"disque { centre 0 0 0 base 0 0 1 }", 0, "Elément de Disque/Anneau inconnu.", "base"},
      {"polygone { sommet 0 0 0 }", 0, "Nombre de Sommets dans Polygone attendu.", "sommet"},
      {"polygone { decouper { } sommets 3 }", 0, "Nombre de Sommets dans Polygone attendu.", "decouper"},
      {"polygone { sommets 3 sommet 0 0 0 normale 0 0 1 }", 0, "Elément de Polygone inconnu.\nUn Sommet est attendu.",
       "normale"},
      {"polygone { sommets 3 sommet 0 0 0 sommet 1 0 0 sommet 1 1 0\n sommet 0 1 0\n}", 2,
       "La liste des Sommets est invalide.", "}"},
      {"polygone { sommets 4 sommet 0 0 0 sommet 1 0 0 sommet 1 1 0 }", 0, "La liste des Sommets est invalide.", "}"},
      {"polygone { sommets 2 sommet 0 0 0 sommet 1 0 0 }", 0, "La liste des Sommets est invalide.", "2"},
      {"polygone { sommets -5 }", 0, "La liste des Sommets est invalide.", "-5"},
      {"polygone { sommets 1e12 }", 0, "La liste des Sommets est invalide.", "1e12"},
      {"triangle_lisse { sommet 0 0 0 rayon 1 }", 0, "Elément de Triangle lissé inconnu.", "rayon"},
      {"triangle_lisse { sommet 0 0 0 normale 0 0 1 sommet 1 0 0 normale 0 0 1 sommet 0 1 0 }", 0,
       "3 Sommets et 3 Normales par Triangle.", "}"},
      {"triangle_lisse { sommet 0 0 0 normale 0 0 1 sommet 1 0 0 normale 0 0 1 sommet 0 1 0 normale 0 0 1\n"
       " sommet 1 1 0 }",
       1, "3 Sommets et 3 Normales par Triangle.", "}"},
  };
  // After a stop the scene must still be empty: the errors come before the object is linked.
  expectEachStop(cases, [&] { EXPECT_EQ(scene.objects, nullptr); });
}

}  // namespace

}  // namespace renderer
