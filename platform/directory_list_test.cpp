/*
 * Tests mask matching and date packing on fixed values, then findEntries on a real temporary
 * directory. The files there differ in case, size and extension, and one directory has a name that
 * fits the file mask, so name and kind are checked separately.
 */
#include "platform/directory_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/testing.h"

namespace {

struct MaskCase {
  const char* mask;
  const char* name;
  bool matches;
};

TEST(DirectoryList, MasksMatchAsDosDoes) {
  // The less obvious rows: "?" must use up exactly one character, so "r?se.*" refuses "rse.tga";
  // stars may match nothing or stand side by side; and a mask has to cover the name to its end, so
  // "*.gif" refuses "rose.gift".
  const MaskCase cases[] = {
      {"*.gif", "ROSE.GIF", true},   {"*.gif", "rose.gif", true},
      {"*.gif", "rose.gift", false}, {"*.*", "README", true},
      {"*.*", "a.b.c", true},        {"r?se.*", "rose.tga", true},
      {"r?se.*", "rse.tga", false},  {"*", "", true},
      {"a*b*c", "aXXbYYc", true},    {"a*b*c", "aXXbYY", false},
      {"**.jpg", "x.jpg", true},     {"", "x", false},
      {"?", "", false},              {"pic", "PIC", true},
  };
  for (const MaskCase& c : cases)
    EXPECT_EQ(platform::maskMatches(c.mask, c.name), c.matches) << c.mask << " / " << c.name;
}

TEST(DirectoryList, DosDateWordPacksYearMonthDay) {
  // Year 0, month 1 and day 1 give 1 << 5 | 1, which is 0x21.
  EXPECT_EQ(platform::dosDateWord(1980, 1, 1), 0x21);
  EXPECT_EQ(platform::dosDateWord(1994, 7, 14), ((1994 - 1980) << 9) | (7 << 5) | 14);
  EXPECT_EQ(platform::dosDateWord(1970, 1, 1), platform::dosDateWord(1980, 1, 1));
}

TEST(DirectoryList, FilesAndDirectoriesApart) {
  testsupport::TemporaryDirectory dir;
  dir.write("b.gif", "12345");
  dir.write("a.GIF", "");
  dir.write("c.jpg", "x");
  // Its name matches "*.gif", so only the kind can keep it out of the file list.
  std::filesystem::create_directory(dir.path() + "/sub.gif");

  const auto files = platform::findEntries(dir.path() + "/", "*.gif", platform::FindKind::Files);
  ASSERT_EQ(files.size(), 2u);
  // Written second but listed first, because the result is ordered by name.
  EXPECT_EQ(files[0].name, "a.GIF");
  EXPECT_EQ(files[0].size, 0);
  EXPECT_EQ(files[1].name, "b.gif");
  EXPECT_EQ(files[1].size, 5);
  // The top seven bits hold the years since 1980. A lower bound keeps the test independent of the
  // day it runs.
  EXPECT_GE(files[1].dosDate >> 9, 2020 - 1980);  // written today

  const auto dirs =
      platform::findEntries(dir.path() + "/", "*.*", platform::FindKind::Directories);
  ASSERT_EQ(dirs.size(), 2u);
  // A dot sorts before letters, so the parent entry leads.
  EXPECT_EQ(dirs[0].name, "..");
  EXPECT_EQ(dirs[1].name, "sub.gif");
  EXPECT_TRUE(dirs[1].isDirectory);
}

TEST(DirectoryList, RootHasNoParentAndMissingDirectoryHasNothing) {
  for (const auto& item : platform::findEntries("/", "*.*", platform::FindKind::Directories))
    EXPECT_NE(item.name, "..");
  EXPECT_TRUE(
      platform::findEntries("/nonexistent-kaleid-dir/", "*.*", platform::FindKind::Files).empty());
}

}  // namespace
