/*
 * Writes small kaleid.env files into a temporary directory, builds search lists and output
 * directories from them, and compares the resulting entries by position. The names are relative,
 * so the tests need that directory to be the current one. Expected counts start from six fixed
 * entries: the current directory and five places for the file's tokens. Directories of the
 * variable follow from index 6, then the installed folders. The last test opens real files through
 * a built list, to show that entry order decides which one is found.
 */
#include "renderer/driver/search_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/testing.h"
#include "renderer/runtime/open_on_search_list.h"

namespace renderer {

namespace {

// Copies the entry into a string, so that EXPECT_EQ compares text and not addresses.
std::string entry(const SearchList& list, int index) { return list.entries[index]; }

class SearchListTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps run state from passing between these tests and others in the
  // same process.
  void SetUp() override { resetRun(); }
  void TearDown() override { resetRun(); }
  testsupport::TemporaryDirectory directory;
};

TEST_F(SearchListTest, FourTokensOfTheLauncherRepeatTheLastAsFifth) {
  directory.write("kaleid.env", "scenes\ntextures objets\n  images\n");
  SearchList list;
  EXPECT_EQ(buildSearchList(list, "kaleid.env", nullptr).status, ListStatus::Built);
  // A null variable adds nothing, so only the six fixed entries remain.
  ASSERT_EQ(list.count, 6);
  EXPECT_EQ(entry(list, 0), "");
  EXPECT_EQ(entry(list, 1), "scenes");
  EXPECT_EQ(entry(list, 4), "images");
  EXPECT_EQ(entry(list, 5), "images");
}

TEST_F(SearchListTest, OnlyTheFirstFiveTokensAreRead) {
  directory.write("kaleid.env", "a b c d e f g");
  SearchList list;
  buildSearchList(list, "kaleid.env", "x;y");
  ASSERT_EQ(list.count, 8);
  EXPECT_EQ(entry(list, 5), "e");
  // The tokens f and g are dropped, not pushed further down: the variable's x takes index 6
  // directly.
  EXPECT_EQ(entry(list, 6), "x");
  EXPECT_EQ(entry(list, 7), "y");
}

TEST_F(SearchListTest, MissingOrShortFileLeavesTheCurrentDirectory) {
  SearchList list;
  // No kaleid.env has been written yet, which is the missing file case.
  buildSearchList(list, "kaleid.env", nullptr);
  ASSERT_EQ(list.count, 6);
  for (int index = 0; index < list.count; ++index) EXPECT_EQ(entry(list, index), "") << index;

  directory.write("kaleid.env", "one two");
  buildSearchList(list, "kaleid.env", nullptr);
  EXPECT_EQ(entry(list, 2), "two");
  // With only two tokens the last one is not repeated: "two" stays at entry 2 and entries 3 to 5
  // are empty.
  EXPECT_EQ(entry(list, 3), "");
  EXPECT_EQ(entry(list, 5), "");
}

TEST_F(SearchListTest, VariableEntriesFillUpToThirtyTwo) {
  std::string variable;
  // The doubled separator puts an empty part after every name; if those took places, d25 would not
  // land at 31.
  for (int index = 0; index < 40; ++index) variable += "d" + std::to_string(index) + ";;";
  SearchList list;
  buildSearchList(list, "kaleid.env", variable.c_str());
  ASSERT_EQ(list.count, kSearchListSize);
  EXPECT_EQ(entry(list, 6), "d0");
  // The six fixed entries leave 26 places, so d0 to d25 fit (6 + 25 = 31) and d26 to d39 are
  // dropped.
  EXPECT_EQ(entry(list, 31), "d25");
}

// Names are limited by the system's path limit, not by the 79 characters of the DOS buffers.
TEST_F(SearchListTest, DirectoriesAreRefusedOnlyBeyondThePathLimit) {
  // The long name is the fourth token, so it serves both as list entry 4 and as the output
  // directory.
  directory.write("kaleid.env", "a b c " + std::string(300, 'o'));
  SearchList kept;
  ASSERT_EQ(buildSearchList(kept, "kaleid.env", std::string(300, 'k').c_str()).status, ListStatus::Built);
  EXPECT_EQ(entry(kept, 4), std::string(300, 'o'));
  EXPECT_EQ(entry(kept, 6), std::string(300, 'k'));
  char output[kNameBufferSize];
  ASSERT_EQ(readOutputDirectory("kaleid.env", output).status, ListStatus::Built);
  EXPECT_EQ(std::string(output), std::string(300, 'o'));

  // One character more than fits, since the buffer also holds the terminating null;
  // kNameBufferSize - 1, tried at the end, is the longest name accepted.
  const std::string longName(kNameBufferSize, 'n');
  directory.write("kaleid.env", "a " + longName);
  SearchList list;
  const SearchListResult fromFile = buildSearchList(list, "kaleid.env", nullptr);
  EXPECT_EQ(fromFile.status, ListStatus::NameTooLong);
  // The pointer must still be valid after the call returns. It marks where the token starts, so
  // only the first characters are compared.
  EXPECT_EQ(std::string(fromFile.longName).substr(0, 10), "nnnnnnnnnn");

  directory.write("kaleid.env", "a b c d");
  const std::string variable = "ok;" + longName;
  // One refused name fails the whole build, even though "ok" before it fits.
  EXPECT_EQ(buildSearchList(list, "kaleid.env", variable.c_str()).status, ListStatus::NameTooLong);
  EXPECT_EQ(buildSearchList(list, "kaleid.env", std::string(kNameBufferSize - 1, 'm').c_str()).status,
            ListStatus::Built);
}

TEST_F(SearchListTest, QuotedFoldersMayHoldBlanks) {
  directory.write("kaleid.env",
                  "\"/home/moi/Mes scenes\"\nTEXTURES\n/opt/\"mes objets\"/OBJETS\n\"/tmp/Mes images\"\n");
  SearchList list;
  EXPECT_EQ(buildSearchList(list, "kaleid.env", nullptr).status, ListStatus::Built);
  ASSERT_EQ(list.count, 6);
  EXPECT_EQ(entry(list, 1), "/home/moi/Mes scenes");
  EXPECT_EQ(entry(list, 2), "TEXTURES");
  // Quotes may open and close inside a token: the text on either side of them joins into one name.
  EXPECT_EQ(entry(list, 3), "/opt/mes objets/OBJETS");
  EXPECT_EQ(entry(list, 4), "/tmp/Mes images");
  EXPECT_EQ(entry(list, 5), "/tmp/Mes images");
  char output[kNameBufferSize];
  readOutputDirectory("kaleid.env", output);
  EXPECT_STREQ(output, "/tmp/Mes images");

  // The limit counts the name without its quotes; a quote left open runs to the end of the file.
  directory.write("kaleid.env", "\"" + std::string(kNameBufferSize - 1, 'q') + "\" \"a b");
  EXPECT_EQ(buildSearchList(list, "kaleid.env", nullptr).status, ListStatus::Built);
  EXPECT_EQ(entry(list, 1), std::string(kNameBufferSize - 1, 'q'));
  EXPECT_EQ(entry(list, 2), "a b");
  // The blank inside the quotes counts: for an even buffer size, half + 1 + (half - 1) is exactly
  // kNameBufferSize, one too many.
  directory.write("kaleid.env", "\"" + std::string(kNameBufferSize / 2, 'q') + " " +
                                    std::string(kNameBufferSize / 2 - 1, 'q') + "\"");
  EXPECT_EQ(buildSearchList(list, "kaleid.env", nullptr).status, ListStatus::NameTooLong);
}

TEST_F(SearchListTest, InstalledGalleryFoldersComeLastAndOnlyWhenTheyExist) {
  namespace fs = std::filesystem;
  const fs::path here = fs::current_path();
  // This package has no TEXTURES folder, so its SCENES and OBJETS must come out next to each
  // other.
  fs::create_directories("paquet/SCENES");
  fs::create_directories("paquet/OBJETS");
  fs::create_directories("usr/bin");
  fs::create_directories("usr/share/kaleid/SCENES");
  fs::create_directories("usr/share/kaleid/TEXTURES");
  directory.write("kaleid.env", "a b c d");
  SearchList list;
  buildSearchList(list, "kaleid.env", "x");
  appendInstalledFolders(list, (here / "paquet").string() + "/");
  ASSERT_EQ(list.count, 9);
  EXPECT_EQ(entry(list, 6), "x");
  EXPECT_EQ(entry(list, 7), (here / "paquet/SCENES").string());
  EXPECT_EQ(entry(list, 8), (here / "paquet/OBJETS").string());

  buildSearchList(list, "kaleid.env", nullptr);
  appendInstalledFolders(list, (here / "usr/bin").string() + "/");
  ASSERT_EQ(list.count, 8);
  // usr/bin holds no gallery folders itself. The expected name has no ".." in it, so the stored
  // path must be the resolved one.
  EXPECT_EQ(entry(list, 6), (here / "usr/share/kaleid/SCENES").string());
  EXPECT_EQ(entry(list, 7), (here / "usr/share/kaleid/TEXTURES").string());

  // A folder already on the list is not searched twice; a full list takes nothing more.
  directory.write("kaleid.env", (here / "paquet/SCENES").string());
  buildSearchList(list, "kaleid.env", nullptr);
  appendInstalledFolders(list, (here / "paquet").string() + "/");
  // SCENES is already entry 1 from the file, so only OBJETS is added: 6 + 1 = 7.
  EXPECT_EQ(list.count, 7);
  std::string variable;
  for (int index = 0; index < 30; ++index) variable += "d" + std::to_string(index) + ";";
  buildSearchList(list, "kaleid.env", variable.c_str());
  appendInstalledFolders(list, (here / "paquet").string() + "/");
  EXPECT_EQ(list.count, kSearchListSize);
  // The variable alone fills the list, so the last entry is still its d25 and not an installed
  // folder.
  EXPECT_EQ(entry(list, 31), "d25");
}

TEST_F(SearchListTest, OutputDirectoryIsTheFourthToken) {
  char output[kNameBufferSize];
  // A fifth token is present to show that the fourth is taken, not the last.
  directory.write("kaleid.env", "a b c images e");
  EXPECT_EQ(readOutputDirectory("kaleid.env", output).status, ListStatus::Built);
  EXPECT_STREQ(output, "images");
  directory.write("kaleid.env", "a b c");
  readOutputDirectory("kaleid.env", output);
  // The buffer still held "images" from the call before, so readOutputDirectory must overwrite it
  // even when there is no fourth token.
  EXPECT_STREQ(output, "");
}

TEST_F(SearchListTest, FilesOpenThroughTheListInOrder) {
  std::filesystem::create_directory("first");
  std::filesystem::create_directory("second");
  directory.write("second/crypta.art", "second");
  directory.write("first/both.art", "first");
  directory.write("second/both.art", "second");
  directory.write("kaleid.env", "first second first first");
  SearchList list;
  buildSearchList(list, "kaleid.env", nullptr);

  auto contents = [&list](const char* name) {
    std::FILE* file = openOnSearchList(&list, name, "r");
    if (!file) return std::string("(none)");
    // Zero-filled, so an empty file would read as an empty string.
    char text[32] = {};
    std::fgets(text, sizeof text, file);
    std::fclose(file);
    return std::string(text);
  };
  EXPECT_EQ(contents("crypta.art"), "second");
  EXPECT_EQ(contents("both.art"), "first");
  EXPECT_EQ(contents("\"crypta.art\""), "second");  // quotes are left out
  EXPECT_EQ(contents("nosuch.art"), "(none)");
  // The list is not rebuilt here: a file created afterwards is found because the directories are
  // tried at each opening.
  directory.write("both.art", "here");
  EXPECT_EQ(contents("both.art"), "here");  // the current directory comes first
}

}  // namespace

}  // namespace renderer
