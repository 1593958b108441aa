/*
 * Checks the order and the limits of the file list. The sorting tests insert the same small set of
 * entries under different criteria and compare the names, joined into one string, with the
 * expected order. The other tests check the grouping, a full array and a second making of the
 * list.
 */
#include "viewer/list/file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewer {

namespace {

// Packs the date as a DOS word: years since 1980 from bit 9, the month from bit 5, the day below.
// 2 May 1994 gives 14 * 512 + 5 * 32 + 2 = 7330, so comparing two words compares the dates.
FileEntry file(const char* name, int size, int year = 1995, int month = 1, int day = 1) {
  return {name, 0, static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day), size};
}
FileEntry directory(const char* name) { return {name, 0, 0, 0}; }

std::string namesOf(const FileList& list) {
  std::string names;
  for (int i = 0; i < list.used; ++i) names += (i ? " " : "") + list.entries[i].name;
  return names;
}

struct SortCase {
  const char* title;
  SortCriterion criterion;
  bool ascending;
  const char* expected;
};

// Entries arrive in this (directory) order.
std::vector<FileEntry> arrivals() {
  // Names, sizes and dates each give the three files a different order. b.gif and a.gif share
  // their month, so only the day separates them.
  return {directory("zdir"), file("b.gif", 300, 1994, 5, 2), directory(".."),
          file("c.gif", 100, 1996, 1, 1), file("a.gif", 200, 1994, 5, 20),
          directory("adir")};
}

TEST(FileList, SortedInsertionKeepsGroupsAndOrder) {
  const SortCase cases[] = {
      {"no criterion, descending: reverse arrival", SortCriterion::None, false,
       "adir .. zdir a.gif c.gif b.gif"},
      {"no criterion, ascending: arrival", SortCriterion::None, true,
       "zdir .. adir b.gif c.gif a.gif"},
      {"name ascending", SortCriterion::Name, true, ".. adir zdir a.gif b.gif c.gif"},
      {"name descending", SortCriterion::Name, false, "zdir adir .. c.gif b.gif a.gif"},
      {"size descending, directories still first", SortCriterion::Size, false,
       "zdir .. adir b.gif a.gif c.gif"},
      {"size ascending", SortCriterion::Size, true, "zdir .. adir c.gif a.gif b.gif"},
      {"date ascending, day counts after month", SortCriterion::Date, true,
       "zdir .. adir b.gif a.gif c.gif"},
      {"date descending, equal entries keep their arrival", SortCriterion::Date, false,
       "zdir .. adir c.gif a.gif b.gif"},
  };
  for (const SortCase& c : cases) {
    // A new list for each case, so that no entry of the case before remains.
    FileList list;
    ASSERT_TRUE(makeFileList(list, 20));
    for (const FileEntry& entry : arrivals())
      EXPECT_TRUE(addFileEntry(list, entry, c.criterion, c.ascending));
    EXPECT_EQ(namesOf(list), c.expected) << c.title;
  }
}

TEST(FileList, DrivesBeforeDirectoriesBeforeFiles) {
  FileList list;
  ASSERT_TRUE(makeFileList(list, 10));
  // The file comes first and the drive third, so the grouping cannot come from the arrival order.
  addFileEntry(list, file("x.gif", 5), SortCriterion::Name, true);
  addFileEntry(list, directory("sub"), SortCriterion::Name, true);
  addFileEntry(list, {"[C]", 0, 0, 0}, SortCriterion::Name, true);
  addFileEntry(list, directory("abc"), SortCriterion::Name, true);
  EXPECT_EQ(namesOf(list), "[C] abc sub x.gif");
  EXPECT_TRUE(isDrive(list.entries[0]));
  EXPECT_TRUE(isDirectory(list.entries[1]));
  EXPECT_TRUE(isFile(list.entries[3]));
}

TEST(FileList, FullListDropsFurtherEntries) {
  FileList list;
  ASSERT_TRUE(makeFileList(list, 2));
  EXPECT_TRUE(addFileEntry(list, file("a", 1), SortCriterion::Name, true));
  EXPECT_TRUE(addFileEntry(list, file("c", 1), SortCriterion::Name, true));
  // "b" belongs between "a" and "c", but a full list refuses it and does not push "c" out.
  EXPECT_FALSE(addFileEntry(list, file("b", 1), SortCriterion::Name, true));
  EXPECT_FALSE(appendFileEntry(list, file("d", 1)));
  EXPECT_EQ(namesOf(list), "a c");
}

TEST(FileList, MakingAgainEmptiesButKeepsTheArray) {
  FileList list;
  ASSERT_TRUE(makeFileList(list, 3));
  appendFileEntry(list, file("a", 1));
  // The array exists already, so the 50 is not used: the three places stay and are emptied.
  ASSERT_TRUE(makeFileList(list, 50));
  EXPECT_EQ(list.used, 0);
  EXPECT_EQ(list.entries.size(), 3u);
  EXPECT_TRUE(list.entries[0].name.empty());
  FileList tiny;
  // A capacity of 0 is raised to one place.
  ASSERT_TRUE(makeFileList(tiny, 0));
  EXPECT_EQ(tiny.entries.size(), 1u);
}

}  // namespace

}  // namespace viewer
