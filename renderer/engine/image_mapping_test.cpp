/*
 * Lays a tiny picture with recognisable bytes on a plane and checks which cell, and so which
 * colour, a point receives. The tests climb from pictureCellAt through sampleMapping to
 * evaluatePatterns, then try an empty picture and a zero scale. The mappings only borrow the
 * picture's rows, so each SmallPicture is declared in the test that uses it.
 */
#include "renderer/engine/image_mapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace renderer {

namespace {

// A 4 x 2 picture whose every pixel is unique: red = column, green = row, blue = 9.
struct SmallPicture {
  // These vectors own the bytes and the row tables that picture points into. The object must
  // outlive each mapping given its picture, and a copy of it would still point at the original's
  // rows.
  std::vector<std::vector<unsigned char>> red, green, blue;
  std::vector<unsigned char*> redRows, greenRows, blueRows;
  ChannelPicture picture;

  SmallPicture(int width, int height) {
    for (int row = 0; row < height; ++row) {
      red.emplace_back();
      green.emplace_back();
      blue.emplace_back(width, 9);
      for (int column = 0; column < width; ++column) {
        // The bytes step by ten, so column 3 reads as red 30 and row 1 as green 10.
        red.back().push_back(static_cast<unsigned char>(column * 10));
        green.back().push_back(static_cast<unsigned char>(row * 10));
      }
    }
    // Row addresses are taken only once the rows are complete, since appending to a row can move
    // its bytes.
    for (int row = 0; row < height; ++row) {
      redRows.push_back(red[row].data());
      greenRows.push_back(green[row].data());
      blueRows.push_back(blue[row].data());
    }
    picture = {redRows.data(), greenRows.data(), blueRows.data(), width, height};
  }
};

struct CellCase {
  Vec3 point;
  int column;
  int row;
};

TEST(ImageMapping, PointsFallOnTheirCellsAndRepeat) {
  SmallPicture small(4, 2);
  ImageMapping mapping;
  mapping.position = {10, 20, 5};
  mapping.normal = {0, 0, 1};
  mapping.frameAxis = {1, 0, 0};
  mapping.secondAxis = {0, 1, 0};
  mapping.scale = 2.0;
  mapping.picture = small.picture;
  // u = dx / 2 wrapped to [0, 1); v = dy / 2 wrapped to [0, 0.5); column u x 4, row v x 4.
  const CellCase cases[] = {
      {{10.1, 20.1, 5}, 0, 0},  {{11.6, 20.1, 5}, 3, 0},  {{10.1, 20.6, 5}, 0, 1},
      {{10.9, 20.9, 5}, 1, 1},  {{12.1, 20.1, 5}, 0, 0},   // u wraps at 1
      {{10.1, 21.1, 5}, 0, 0},                             // v wraps at the aspect 2 / 4
      {{9.9, 19.9, 5}, 3, 1},                              // negative offsets wrap from the far edge
      {{10.1, 20.6, -70}, 0, 1},                           // the height above the plane does not count
  };
  // The point {9.9, 19.9, 5} gives u = v = -0.05. These wrap to 0.95 and 0.45, and times 4 they
  // are 3.8 and 1.8: column 3, row 1.
  for (const CellCase& c : cases) {
    PictureCell cell;
    ASSERT_TRUE(pictureCellAt(mapping.picture, mapping.position, mapping.normal, mapping.frameAxis,
                              mapping.secondAxis, mapping.scale, c.point, cell));
    EXPECT_EQ(cell.column, c.column) << c.point.x << " " << c.point.y;
    EXPECT_EQ(cell.row, c.row) << c.point.x << " " << c.point.y;
  }
}

TEST(ImageMapping, SampleGivesTheBytesOverTwoHundredFiftyFive) {
  SmallPicture small(4, 2);
  ImageMapping mapping;
  mapping.secondAxis = {0, 1, 0};
  mapping.picture = small.picture;
  Color colour;
  // 0.8 * 4 = 3.2 falls in column 3 and 0.3 * 4 = 1.2 in row 1, hence the bytes 30 and 10.
  ASSERT_TRUE(sampleMapping(mapping, {0.8, 0.3, 0}, colour));
  EXPECT_DOUBLE_EQ(colour.red, 30 / 255.0);
  EXPECT_DOUBLE_EQ(colour.green, 10 / 255.0);
  EXPECT_DOUBLE_EQ(colour.blue, 9 / 255.0);
}

TEST(ImageMapping, PatternsReplaceOnlyFlaggedColours) {
  SmallPicture small(4, 2);
  ImageMapping mapping;
  mapping.secondAxis = {0, 1, 0};
  mapping.picture = small.picture;
  Material material;
  material.diffusePattern = &mapping;
  material.ambientPattern = &mapping;
  // Both patterns are attached but one flag is set: a pointer alone must not switch a pattern on.
  material.flags |= kMaterialDiffusePattern;
  material.ambient = {0.5, 0.5, 0.5};
  evaluatePatterns(material, {0.8, 0.3, 0});
  EXPECT_DOUBLE_EQ(material.diffuse.red, 30 / 255.0);
  EXPECT_EQ(material.ambient.red, 0.5);  // its flag is not set
}

TEST(ImageMapping, EmptyPictureOrZeroScaleStaysSafe) {
  ImageMapping mapping;
  Color colour{0.3, 0.3, 0.3};
  // The default mapping has no pixels, so the sample fails and the colour keeps its old value.
  EXPECT_FALSE(sampleMapping(mapping, {1, 2, 3}, colour));
  EXPECT_EQ(colour.red, 0.3);

  SmallPicture small(4, 2);
  mapping.picture = small.picture;
  mapping.secondAxis = {0, 1, 0};
  // Dividing by this scale gives infinities, which wrap turns into 0. The sample still succeeds
  // and reads the first cell, whose red is 0.
  mapping.scale = 0;
  ASSERT_TRUE(sampleMapping(mapping, {1, 2, 3}, colour));
  EXPECT_EQ(colour.red, 0.0);
}

}  // namespace

}  // namespace renderer
