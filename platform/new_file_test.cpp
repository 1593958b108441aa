/*
 * Tries createFileNoFollow on an existing file, a symbolic link and a folder.
 */
#include "platform/new_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

TEST(NewFile, CreatesOrEmptiesAFileButNeverFollowsALink) {
  testsupport::TemporaryDirectory directory;
  directory.write("old.txt", "ancien contenu");
  std::FILE* file = platform::createFileNoFollow("old.txt");
  ASSERT_NE(file, nullptr);
  std::fputs("neuf", file);
  std::fclose(file);
  // The new text is shorter than the old, so a missing truncation would leave old bytes behind it.
  EXPECT_EQ(directory.read("old.txt"), "neuf");

  directory.write("target.txt", "intact");
  std::filesystem::create_symlink("target.txt", "link.txt");
  EXPECT_EQ(platform::createFileNoFollow("link.txt"), nullptr);
  // A link opened and refused too late would have emptied its target.
  EXPECT_EQ(directory.read("target.txt"), "intact");
  std::filesystem::create_directory("folder");
  EXPECT_EQ(platform::createFileNoFollow("folder"), nullptr);
}

}  // namespace
