/*
 * Builds the list from a temporary directory with known sizes and dates and compares the entries
 * with the expected ones. The tests change the configuration in the state before building, so each
 * shows the effect of a criterion, an option, the masks or the capacity.
 */
#include "viewer/list/list_build.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "viewer/viewer_testing.h"

namespace viewer {

namespace {

class ListBuild : public ::testing::Test {
 protected:
  // The files must exist and have their dates before a list is built, because building reads both
  // from the disk. notes.txt is there to show that files outside the masks stay out.
  void SetUp() override {
    directory.write("b.gif", std::string(300, 'b'));
    directory.write("a.gif", "");
    directory.write("c.jpg", std::string(2000, 'c'));
    directory.write("notes.txt", "not a picture");
    std::filesystem::create_directory(directory.path() + "/sub");
    // The two .gif dates differ only in the day and c.jpg lies in the year before, so each part of
    // the date has to count in the right order.
    setFileDay(directory.path() + "/b.gif", 1994, 5, 2);
    setFileDay(directory.path() + "/a.gif", 1994, 5, 20);
    setFileDay(directory.path() + "/c.jpg", 1993, 12, 31);
    state = testViewerState(directory);
  }
  testsupport::TemporaryDirectory directory;
  ViewerState state;
};

struct CriterionCase {
  int criterion;
  bool ascending;
  const char* expected;
};

TEST_F(ListBuild, FilesOfEachMaskSortedByTheCriterion) {
  const CriterionCase cases[] = {
      {1, true, "a.gif b.gif c.jpg"},   // name
      {1, false, "c.jpg b.gif a.gif"},  // one group for the files of every mask
      {3, true, "a.gif b.gif c.jpg"},   // size: the empty file counts 1 byte
      {3, false, "c.jpg b.gif a.gif"},
      {2, true, "c.jpg b.gif a.gif"},   // date: year, then month, then day
      {2, false, "a.gif b.gif c.jpg"},
  };
  for (const CriterionCase& c : cases) {
    state.config.sortCriterion = static_cast<std::int16_t>(c.criterion);
    // Only the ascending bit changes; the other display options stay as they were.
    state.config.display = c.ascending ? (state.config.display | kDisplayAscending)
                                       : (state.config.display & ~kDisplayAscending);
    // The same state is built again for each case, which also shows that old entries do not
    // remain.
    buildFileList(state);
    EXPECT_EQ(listedNames(state), c.expected) << c.criterion << " " << c.ascending;
  }
}

TEST_F(ListBuild, EntriesCarrySizeAndDate) {
  buildFileList(state);
  ASSERT_EQ(listedNames(state), "a.gif b.gif c.jpg");
  EXPECT_EQ(state.list.entries[0].size, 1);  // an empty file is listed as 1 byte
  EXPECT_EQ(state.list.entries[1].size, 300);
  EXPECT_EQ(state.list.entries[1].date, dosDay(1994, 5, 2));
  EXPECT_EQ(state.list.entries[2].date, dosDay(1993, 12, 31));
}

TEST_F(ListBuild, DrivesAndDirectoriesComeFirstWhateverTheOrder) {
  state.config.list |= kListDrives | kListDirectories;
  state.config.sortCriterion = 3;
  // Descending order also applies to the directories, which are compared by name although the
  // criterion is size: "sub" comes before "..", while the drive stays in front.
  state.config.display &= ~kDisplayAscending;
  buildFileList(state);
  EXPECT_EQ(listedNames(state), "[C] sub .. c.jpg b.gif a.gif");
  EXPECT_TRUE(isDrive(state.list.entries[0]));
  EXPECT_TRUE(isDirectory(state.list.entries[2]));
}

TEST_F(ListBuild, AFileOfTwoMasksIsListedTwiceAndAnEmptyMaskEndsThem) {
  // a.gif matches the first two masks and is entered once for each. The empty third mask ends the
  // search, so c.jpg is not found by the fourth.
  state.config.masks = {"*.gif", "a*", "", "*.jpg"};
  buildFileList(state);
  EXPECT_EQ(listedNames(state), "a.gif a.gif b.gif");
}

TEST_F(ListBuild, FullListDropsTheRestAndThePageGoesBackToTheStart) {
  // The two .gif files take both places before c.jpg arrives, so it is dropped.
  state.config.listCapacity = 2;
  // With two entries, a page starting at 5 would show nothing.
  state.firstShown = 5;
  buildFileList(state);
  EXPECT_EQ(listedNames(state), "a.gif b.gif");
  EXPECT_EQ(state.firstShown, 0);
}

}  // namespace

}  // namespace viewer
