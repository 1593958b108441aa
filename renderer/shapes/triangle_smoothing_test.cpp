/*
 * Runs the smoothing on small raw triangle files written into a temporary directory and compares
 * the text it leaves with normals worked out by hand. A table covers the averaging and the points
 * where reading stops. Separate tests pin the exact output format, the in-place run, the console
 * counters and the search list. The last two script a key press at a chosen poll, once during
 * reading and once during writing, and expect the run to end with the output removed.
 */
#include "renderer/shapes/triangle_smoothing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/runtime/fresh_run_testing.h"
#include "renderer/shapes/mesh_testing.h"

namespace renderer {

namespace {

using meshtesting::numbersOf;

// One vertex line of the smoothed file: the point and its averaged normal.
struct SmoothedVertex {
  // The normal is the plain mean of the facets' cross products, not brought to unit length, so
  // larger facets weigh more. In the shared edge case (0,0,1) and (-1,-1,3) give (-0.5,-0.5,2).
  double x, y, z, nx, ny, nz;
};

// Where reading stops early, `expected` holds just the triangles completed before the stop; the
// call still returns kBuilt. An empty list means an output file without numbers.
struct SmoothingCase {
  const char* name;
  const char* raw;
  std::vector<SmoothedVertex> expected;  // three lines per triangle, in reading order
};

// Facet normals by hand: (0,0,0) (1,0,0) (0,1,0) gives (0,0,1); (1,0,0) (2,2,1) (0,1,0)
// gives (-1,-1,3); (0,0,0) (0,-1,0) (1,0,1) gives (-1,0,1).
const SmoothingCase kCases[] = {
    {"NoSharedCoordinatesKeepTheirOwnFacetNormal",
     "0 0 0\n2 0 0\n0 2 0\n5 0 0\n5 1 0\n5 0 1\n",
     {{0, 0, 0, 0, 0, 4}, {2, 0, 0, 0, 0, 4}, {0, 2, 0, 0, 0, 4},
      {5, 0, 0, 1, 0, 0}, {5, 1, 0, 1, 0, 0}, {5, 0, 1, 1, 0, 0}}},
    {"SharedEdgeAveragesBothFacetsWeightedByArea",
     "0 0 0\n1 0 0\n0 1 0\n1 0 0\n2 2 1\n0 1 0\n",
     {{0, 0, 0, 0, 0, 1}, {1, 0, 0, -0.5, -0.5, 2}, {0, 1, 0, -0.5, -0.5, 2},
      {1, 0, 0, -0.5, -0.5, 2}, {2, 2, 1, -1, -1, 3}, {0, 1, 0, -0.5, -0.5, 2}}},
    {"SameNumberWrittenDifferentlyIsOneVertex",
     "0 0 0\n1 0 0\n0 1 0\n-0.0 0.000 0e3\n0 -1 0\n1.0 0 1\n",
     {{0, 0, 0, -0.5, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1},
      {0, 0, 0, -0.5, 0, 1}, {0, -1, 0, -1, 0, 1}, {1, 0, 1, -1, 0, 1}}},
    {"LinesNeedNotHoldOneVertexEach",
     "0 0 0 1 0 0\n0 1 0",
     {{0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}}},
    {"ReadingStopsAtATriangleCutShort",
     "0 0 0\n1 0 0\n0 1 0\n1 0 0\n2 2\n",
     {{0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}}},
    {"ReadingStopsAtTheFirstWordAndKeepsNothingAfter",
     "0 0 0\n1 0 0\n0 1 0\n1 0 0\n2 2 sommet\n0 1 0\n3 3 3\n1 1 1\n2 1 1\n",
     {{0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}}},
    {"ReadingStopsAtANumberNoMeshCanUse",
     "0 0 0\n1 0 0\n0 1 0\n1 0 0\nnan 2 1\n0 1 0\n",
     {{0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}}},
    {"HugeNumbersAreRefusedBeforeTheyOverflow",
     "0 0 0\n1 0 0\n0 1 0\n1e30 0 0\n0 1e30 0\n0 0 1e30\n",
     {{0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}}},
    {"EmptyFileGivesAnEmptyMesh", "  \n\n", {}},
};

class TriangleSmoothing : public meshtesting::MeshTest {};

TEST_F(TriangleSmoothing, TableOfSmallMeshes) {
  for (const SmoothingCase& mesh : kCases) {
    SCOPED_TRACE(mesh.name);
    // Every case reuses the same two names, so an output not created anew would show up as numbers
    // left from the case before.
    directory.write("raw.tri", mesh.raw);
    ASSERT_EQ(smoothTriangleFile(nullptr, "raw.tri", "smooth.tri"), MeshStatus::kBuilt);
    const std::vector<double> numbers = numbersOf(directory.read("smooth.tri"));
    // Must be an ASSERT: the loop below indexes `numbers` by the expected lines. Two triangles
    // make 6 lines, so 36 numbers.
    ASSERT_EQ(numbers.size(), 6 * mesh.expected.size());
    for (std::size_t line = 0; line < mesh.expected.size(); ++line) {
      const SmoothedVertex& vertex = mesh.expected[line];
      const double expected[6] = {vertex.x, vertex.y, vertex.z, vertex.nx, vertex.ny, vertex.nz};
      // Six printed decimals can be off by up to 5e-7, which the tolerance of 1e-6 covers.
      for (int i = 0; i < 6; ++i) EXPECT_NEAR(numbers[6 * line + i], expected[i], 1e-6) << "line " << line;
    }
    EXPECT_EQ(directory.read("raw.tri"), mesh.raw);
  }
}

// The table compares parsed numbers and would miss a change of layout; this compares the text
// itself. The edges (2,0,0) and (0,2,0) have the cross product (0,0,4), hence the 4.
TEST_F(TriangleSmoothing, WritesSixNumbersALineAsPrintfF) {
  directory.write("raw.tri", "0 0 0\n2 0 0\n0 2 0\n");
  ASSERT_EQ(smoothTriangleFile(nullptr, "raw.tri", "smooth.tri"), MeshStatus::kBuilt);
  EXPECT_EQ(directory.read("smooth.tri"),
            "0.000000 0.000000 0.000000 0.000000 0.000000 4.000000\n"
            "2.000000 0.000000 0.000000 0.000000 0.000000 4.000000\n"
            "0.000000 2.000000 0.000000 0.000000 0.000000 4.000000\n");
}

TEST_F(TriangleSmoothing, SmoothsInPlace) {
  directory.write("mesh.tri", "0 0 0\n1 0 0\n0 1 0\n");
  ASSERT_EQ(smoothTriangleFile(nullptr, "mesh.tri", "mesh.tri"), MeshStatus::kBuilt);
  // The raw triangle held 9 numbers; 18 shows that the smoothed form, 3 lines of 6, has replaced
  // it.
  EXPECT_EQ(numbersOf(directory.read("mesh.tri")).size(), 18u);
}

// The second triangle breaks off at its last number, so reading counts up to 1 and the stop is
// reported at triangle 2. The writing counter then ends at 0 remaining out of a total of 1.
TEST_F(TriangleSmoothing, ShowsTheFacetCountersAndWhereAFileStopped) {
  directory.write("raw.tri", "0 0 0\n1 0 0\n0 1 0\n1 1 1\n2 2 2\n0 1 x\n");
  ASSERT_EQ(smoothTriangleFile(nullptr, "raw.tri", "smooth.tri"), MeshStatus::kBuilt);
  EXPECT_THAT(printed(), ::testing::HasSubstr("· 1 facettes\r"));
  EXPECT_THAT(printed(), ::testing::HasSubstr("lecture arrêtée au triangle n°2"));
  EXPECT_THAT(printed(), ::testing::HasSubstr("· 0 facettes (total = 1)     \r"));
}

TEST_F(TriangleSmoothing, InputIsFoundThroughTheSearchList) {
  std::system("mkdir -p objets");
  directory.write("objets/raw.tri", "0 0 0\n1 0 0\n0 1 0\n");
  SearchList list;
  // Entry 0 stays as constructed, so the count must be 2 for the folder in entry 1 to be searched.
  std::snprintf(list.entries[1], sizeof list.entries[1], "objets");
  list.count = 2;
  ASSERT_EQ(smoothTriangleFile(&list, "raw.tri", "smooth.tri"), MeshStatus::kBuilt);
  EXPECT_EQ(numbersOf(directory.read("smooth.tri")).size(), 18u);
  EXPECT_EQ(smoothTriangleFile(&list, "absent.tri", "other.tri"), MeshStatus::kInputMissing);
  EXPECT_EQ(smoothTriangleFile(nullptr, "raw.tri", "other.tri"), MeshStatus::kInputMissing);  // not here
  // Neither failed call may leave an output behind: a missing input is noticed before the output
  // is created.
  EXPECT_FALSE(directory.exists("other.tri"));
}

TEST_F(TriangleSmoothing, KeyPressedWhileReadingRemovesTheOutputAndEndsTheRun) {
  std::string raw;
  for (int triangle = 0; triangle < 20; ++triangle) raw += std::to_string(triangle) + " 0 0\n1 1 0\n0 1 1\n";
  directory.write("raw.tri", raw);
  ASSERT_TRUE(testsupport::writeOwnFile("preproc", "x"));
  // An output from an earlier run goes too, although the key comes before this run has created its
  // own.
  directory.write("smooth.tri", "earlier");
  platform::useScriptedKeyboard();
  // Reading polls once per triangle, so the fifth poll falls well inside the 20 triangles.
  platform::scriptKey('x', 5);
  EXPECT_EQ(testsupport::runUntilEnd([] { smoothTriangleFile(nullptr, "raw.tri", "smooth.tri"); }), kExitInterrupted);
  EXPECT_FALSE(directory.exists("smooth.tri"));
  EXPECT_FALSE(directory.exists("preproc"));
  EXPECT_EQ(directory.read("raw.tri"), raw);
}

TEST_F(TriangleSmoothing, KeyPressedWhileWritingRemovesTheOutputAndEndsTheRun) {
  directory.write("raw.tri", "0 0 0\n1 0 0\n0 1 0\n1 1 1\n2 1 1\n1 2 1\n");
  platform::useScriptedKeyboard();
  platform::scriptKey('x', 3);  // the polls after the two triangles read, then the first written
  EXPECT_EQ(testsupport::runUntilEnd([] { smoothTriangleFile(nullptr, "raw.tri", "smooth.tri"); }), kExitInterrupted);
  EXPECT_FALSE(directory.exists("smooth.tri"));
  // The total is printed once writing has begun, which proves that the key did not strike during
  // reading.
  EXPECT_THAT(printed(), ::testing::HasSubstr("(total = 2)"));
}

}  // namespace

}  // namespace renderer
