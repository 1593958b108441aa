/*
 * Writes small description files into a temporary folder and reads them back through
 * descriptionOf, covering name matching, line ends and line length.
 */
#include "viewer/list/descriptions.h"

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace viewer {

namespace {

TEST(Descriptions, ReadFromTheFolderDescriptionFile) {
  testsupport::TemporaryDirectory directory;
  // The lines mix both line ends, a quoted name with a blank, several blanks before the text and
  // an entry without text. The name roses.gif shows that rose.gif must match as a whole.
  directory.write("DESCRIPT.ION",
                  "rose.gif Une rose rouge\r\n"
                  "CRYPTA.TGA   La crypte, rendue en 320 x 200\n"
                  "\"mon image.jpg\" Avec des blancs dans le nom\n"
                  "vide.gif\n"
                  "roses.gif Pas celle-ci\n");
  const std::string folder = directory.path() + "/";
  EXPECT_EQ(descriptionOf(folder, "rose.gif"), "Une rose rouge");
  EXPECT_EQ(descriptionOf(folder, "crypta.tga"), "La crypte, rendue en 320 x 200");
  EXPECT_EQ(descriptionOf(folder, "mon image.jpg"), "Avec des blancs dans le nom");
  EXPECT_EQ(descriptionOf(folder, "vide.gif"), "");
  EXPECT_EQ(descriptionOf(folder, "absent.gif"), "");
  EXPECT_EQ(descriptionOf(folder + "nowhere/", "rose.gif"), "");
}

TEST(Descriptions, OverlongLineDoesNotHideTheNextOne) {
  testsupport::TemporaryDirectory directory;
  // The first line has 5008 characters, more than two reads take in, so its rest must be skipped
  // before small.gif can be seen as the start of a line.
  directory.write("DESCRIPT.ION", "big.gif " + std::string(5000, 'y') + "\nsmall.gif petit\n");
  const std::string folder = directory.path() + "/";
  EXPECT_EQ(descriptionOf(folder, "small.gif"), "petit");
  EXPECT_EQ(descriptionOf(folder, "big.gif").substr(0, 3), "yyy");
}

}  // namespace

}  // namespace viewer
