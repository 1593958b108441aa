/*
 * Checks the parameter files byte for byte, then the round trip through the reader. The launcher's
 * functions open bare file names, so each of these tests first creates a TemporaryDirectory and
 * relies on it being the current directory. Reads and writes through that object prepare the files
 * and inspect the results.
 */
#include "launcher/parameter_files.h"

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace launcher {

namespace {

TEST(ParameterFiles, TheLaunchersDirectoryIsItsPathWithoutTheFileName) {
  EXPECT_EQ(launcherDirectory("/opt/kaleid/kaleid"), "/opt/kaleid");
  EXPECT_EQ(launcherDirectory("/kaleid"), "/");
  EXPECT_EQ(launcherDirectory("kaleid"), ".");
}

TEST(ParameterFiles, ExactBytesOfTheThreeFiles) {
  testsupport::TemporaryDirectory directory;
  writeParameterFiles({9, 33, 17, 1024}, "/opt/kaleid");
  // The last number has no newline after it, unlike the folder list below, where each line ends
  // with one.
  EXPECT_EQ(directory.read("kld.tmp"), "KALEID.386\n9\n33\n17\n1024");
  EXPECT_EQ(directory.read("chemin.tmp"), "/opt/kaleid");
  EXPECT_EQ(directory.read("kaleid.env"),
            "/opt/kaleid/SCENES\n/opt/kaleid/TEXTURES\n/opt/kaleid/OBJETS\n/opt/kaleid/IMAGES\n");
}

TEST(ParameterFiles, AnExistingEnvironmentFileStaysAsItIs) {
  testsupport::TemporaryDirectory directory;
  directory.write("kaleid.env", "faux chemins\n");
  // Only the environment file is kept: the machine file is written anew even when the other one
  // exists.
  writeParameterFiles({6, 25, 0, 256}, "/ailleurs");
  EXPECT_EQ(directory.read("kaleid.env"), "faux chemins\n");
  EXPECT_EQ(directory.read("kld.tmp"), "KALEID.386\n6\n25\n0\n256");
}

TEST(ParameterFiles, FoldersWithABlankAreQuotedAndReadBackWhole) {
  testsupport::TemporaryDirectory directory;
  writeParameterFiles({9, 33, 17, 1024}, "/home/moi/Mes programmes/kaleid");
  EXPECT_EQ(directory.read("kaleid.env"),
            "\"/home/moi/Mes programmes/kaleid/SCENES\"\n\"/home/moi/Mes programmes/kaleid/TEXTURES\"\n"
            "\"/home/moi/Mes programmes/kaleid/OBJETS\"\n\"/home/moi/Mes programmes/kaleid/IMAGES\"\n");
  EXPECT_EQ(directory.read("chemin.tmp"), "/home/moi/Mes programmes/kaleid");  // not a list: as it stands
  const std::vector<std::string> folders = readEnvironmentFolders("kaleid.env");
  // ASSERT ends the test here on a wrong count, before folders[3] could be read out of range.
  ASSERT_EQ(folders.size(), 4u);
  EXPECT_EQ(folders[0], "/home/moi/Mes programmes/kaleid/SCENES");
  EXPECT_EQ(folders[3], "/home/moi/Mes programmes/kaleid/IMAGES");
}

TEST(ParameterFiles, TheReaderSplitsAtBlanksOutsideQuotes) {
  testsupport::TemporaryDirectory directory;
  // The file does not exist yet, so this is the missing-file case.
  EXPECT_TRUE(readEnvironmentFolders("kaleid.env").empty());
  // One line covers leading blanks, a tab, a word quoted whole, one quoted in the middle, an empty
  // pair of quotes and a quote left open.
  directory.write("kaleid.env", "  SCENES\tTEXTURES \"/a b/OBJETS\" /x/\"c d\"/IMAGES \"\" \"ouvert jusqu'au bout");
  const std::vector<std::string> folders = readEnvironmentFolders("kaleid.env");
  const std::vector<std::string> expected = {"SCENES", "TEXTURES", "/a b/OBJETS", "/x/c d/IMAGES", "",
                                             "ouvert jusqu'au bout"};
  EXPECT_EQ(folders, expected);
}

TEST(ParameterFiles, StaleFilesGoAndMissingOnesAreNoError) {
  testsupport::TemporaryDirectory directory;
  // "chemin.tmp" is left out, which makes it the missing file that must cause no error.
  directory.write("kld.tmp", "x");
  directory.write("temps.tmp", "x");
  directory.write("gif.tmp", "x");
  removeStaleFiles();
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_FALSE(directory.exists("temps.tmp"));
  // This name is not among those removed, so the file must survive.
  EXPECT_TRUE(directory.exists("gif.tmp"));
}

}  // namespace

}  // namespace launcher
