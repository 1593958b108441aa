#include "launcher/parameter_files.h"

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace {

TEST(ParameterFiles, TheLaunchersDirectoryIsItsPathWithoutTheFileName) {
  EXPECT_EQ(launcherDirectory("/opt/kaleid/kaleid"), "/opt/kaleid");
  EXPECT_EQ(launcherDirectory("/kaleid"), "/");
  EXPECT_EQ(launcherDirectory("kaleid"), ".");
}

TEST(ParameterFiles, ExactBytesOfTheThreeFiles) {
  testsupport::TemporaryDirectory directory;
  writeParameterFiles({9, 33, 17, 1024}, "/opt/kaleid");
  EXPECT_EQ(directory.read("kld.tmp"), "KALEID.386\n9\n33\n17\n1024");
  EXPECT_EQ(directory.read("chemin.tmp"), "/opt/kaleid");
  EXPECT_EQ(directory.read("kaleid.env"),
            "/opt/kaleid/SCENES\n/opt/kaleid/TEXTURES\n/opt/kaleid/OBJETS\n/opt/kaleid/IMAGES\n");
}

TEST(ParameterFiles, AnExistingEnvironmentFileStaysAsItIs) {
  testsupport::TemporaryDirectory directory;
  directory.write("kaleid.env", "faux chemins\n");
  writeParameterFiles({6, 25, 0, 256}, "/ailleurs");
  EXPECT_EQ(directory.read("kaleid.env"), "faux chemins\n");
  EXPECT_EQ(directory.read("kld.tmp"), "KALEID.386\n6\n25\n0\n256");
}

TEST(ParameterFiles, StaleFilesGoAndMissingOnesAreNoError) {
  testsupport::TemporaryDirectory directory;
  directory.write("kld.tmp", "x");
  directory.write("temps.tmp", "x");
  directory.write("gif.tmp", "x");
  removeStaleFiles();
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_FALSE(directory.exists("temps.tmp"));
  EXPECT_TRUE(directory.exists("gif.tmp"));
}

}  // namespace
