#include "renderer/shapes/trigonolith.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/keyboard.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/runtime/run_state.h"
#include "renderer/shapes/mesh_testing.h"

namespace renderer {

namespace {

// A tetrahedron: four faces, each corner shared by three of them.
constexpr char kTetrahedron[] =
    "0 0 0\n1 0 0\n0 1 0\n"
    "0 0 0\n0 0 1\n1 0 0\n"
    "0 0 0\n0 1 0\n0 0 1\n"
    "1 0 0\n0 0 1\n0 1 0\n";

class TrigonolithBuild : public meshtesting::MeshTest {};

TEST_F(TrigonolithBuild, ReadsTheUsersFileAndLeavesItUnchanged) {
  directory.write("tetra.tri", kTetrahedron);
  ASSERT_EQ(buildTrigonolith(scene, placing, nullptr, "tetra.tri"), MeshStatus::kBuilt);
  EXPECT_EQ(scene.objectCount, 4);
  EXPECT_EQ(scene.statements.trigonoliths, 1);
  EXPECT_EQ(directory.read("tetra.tri"), kTetrahedron);
  EXPECT_THAT(printed(), ::testing::HasSubstr("\nCalcul de l'objet trigonolithe TETRA.TRI...\n"));
  expectNoWorkFiles();
  // The faces at the origin have the normals (0, 0, 1), (0, 1, 0) and (1, 0, 0): the corner
  // there takes their mean in every face.
  for (const SmoothTriangleParameters* triangle : meshtesting::smoothTrianglesOf(scene)) {
    for (int corner = 0; corner < 3; ++corner) {
      const Vec3& vertex = triangle->vertices[corner];
      if (vertex.x != 0 || vertex.y != 0 || vertex.z != 0) continue;
      const Vec3& normal = triangle->normals[corner];
      EXPECT_NEAR(normal.x, 1.0 / 3, 1e-6);
      EXPECT_NEAR(normal.y, 1.0 / 3, 1e-6);
      EXPECT_NEAR(normal.z, 1.0 / 3, 1e-6);
    }
  }
}

// A user's file named like the working file is both read and kept.
TEST_F(TrigonolithBuild, AUsersFileNamedLikeTheWorkingFileIsKept) {
  directory.write("obj.tri", kTetrahedron);
  ASSERT_EQ(buildTrigonolith(scene, placing, nullptr, "obj.tri"), MeshStatus::kBuilt);
  EXPECT_EQ(scene.objectCount, 4);
  EXPECT_EQ(directory.read("obj.tri"), kTetrahedron);
  EXPECT_FALSE(directory.exists("obj01.tri"));
}

TEST_F(TrigonolithBuild, FileIsFoundThroughTheSearchList) {
  std::system("mkdir -p objets");
  directory.write("objets/obj.tri", kTetrahedron);
  SearchList list;
  std::snprintf(list.entries[1], sizeof list.entries[1], "objets");
  list.count = 2;
  ASSERT_EQ(buildTrigonolith(scene, placing, &list, "\"obj.tri\""), MeshStatus::kBuilt);
  EXPECT_EQ(scene.objectCount, 4);
  EXPECT_EQ(directory.read("objets/obj.tri"), kTetrahedron);
  expectNoWorkFiles();
}

TEST_F(TrigonolithBuild, AFileWithoutTrianglesIsNamedOnTheConsole) {
  directory.write("texte.tri", "sommet 0 0 0\n");
  ASSERT_EQ(buildTrigonolith(scene, placing, nullptr, "texte.tri"), MeshStatus::kBuilt);
  EXPECT_EQ(scene.objectCount, 0);
  EXPECT_THAT(printed(), ::testing::HasSubstr("\nAucun triangle lu dans le fichier TEXTE.TRI.\n"));
  expectNoWorkFiles();
}

TEST_F(TrigonolithBuild, MissingFileIsReportedAndLeavesNothing) {
  EXPECT_EQ(buildTrigonolith(scene, placing, nullptr, "absent.tri"), MeshStatus::kInputMissing);
  EXPECT_EQ(scene.objectCount, 0);
  expectNoWorkFiles();
}

TEST_F(TrigonolithBuild, ALoneCutBeforeTheShapeClipsEveryTriangleOnce) {
  directory.write("tetra.tri", kTetrahedron);
  CutRegion cut;
  cut.flags = kCutHalfSpace;
  cut.axis = {0, 0, 1};
  placing.pendingCuts = &cut;
  ASSERT_EQ(buildTrigonolith(scene, placing, nullptr, "tetra.tri"), MeshStatus::kBuilt);
  for (const SceneObject* object = scene.objects; object; object = object->next) EXPECT_EQ(object->cuts, &cut);
  EXPECT_EQ(placing.pendingCuts, nullptr);
}

// A key while the triangles are placed ends the run; the working file goes with it.
TEST_F(TrigonolithBuild, KeyWhilePlacingRemovesTheWorkingFile) {
  directory.write("tetra.tri", kTetrahedron);
  platform::useScriptedKeyboard();
  platform::scriptKey('x', 9);  // after the four facets read and the four written
  EXPECT_EQ(testsupport::runUntilEnd([&] { buildTrigonolith(scene, placing, nullptr, "tetra.tri"); }), kExitInterrupted);
  EXPECT_GT(scene.objectCount, 0);
  expectNoWorkFiles();
  EXPECT_EQ(directory.read("tetra.tri"), kTetrahedron);
}

// A block that only moves the mesh leaves its smoothed normals as they are, lengths and all:
// the lengths weigh how the normals blend across a triangle.
TEST_F(TrigonolithBuild, BlockThatMovesTheMeshKeepsItsNormals) {
  directory.write("tetra.tri", kTetrahedron);
  ASSERT_EQ(buildTrigonolith(scene, placing, nullptr, "tetra.tri"), MeshStatus::kBuilt);
  const auto unmoved = meshtesting::smoothTrianglesOf(scene);
  Block block;
  deplacer(block.matrix, {0, 0, 5});
  placing.currentBlock = &block;
  ASSERT_EQ(buildTrigonolith(scene, placing, nullptr, "tetra.tri"), MeshStatus::kBuilt);
  const auto all = meshtesting::smoothTrianglesOf(scene);
  ASSERT_EQ(all.size(), 2 * unmoved.size());
  for (std::size_t i = 0; i < unmoved.size(); ++i) {
    for (int corner = 0; corner < 3; ++corner) {
      SCOPED_TRACE(i * 3 + corner);
      const Vec3& expected = unmoved[i]->normals[corner];
      const Vec3& moved = all[unmoved.size() + i]->normals[corner];
      EXPECT_NEAR(moved.x, expected.x, 1e-9);
      EXPECT_NEAR(moved.y, expected.y, 1e-9);
      EXPECT_NEAR(moved.z, expected.z, 1e-9);
    }
  }
}

}  // namespace

}  // namespace renderer
