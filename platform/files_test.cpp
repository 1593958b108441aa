#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/process.h"
#include "tests/support/testing.h"

namespace {

TEST(Files, DeletesOnlyFilesAndToleratesMissingOnes) {
  testsupport::TemporaryDirectory directory;
  directory.write("preproc", "x");
  std::filesystem::create_directory("folder");
  EXPECT_TRUE(platform::fileExists("preproc"));
  EXPECT_TRUE(platform::deleteFile("preproc"));
  EXPECT_FALSE(platform::fileExists("preproc"));
  EXPECT_FALSE(platform::deleteFile("preproc"));
  EXPECT_FALSE(platform::fileExists("folder"));
  EXPECT_FALSE(platform::deleteFile("folder"));
  EXPECT_TRUE(std::filesystem::is_directory("folder"));
}

TEST(Files, ReadsTheStartOfAFileUpToItsLimit) {
  testsupport::TemporaryDirectory directory;
  directory.write("text", "0123456789");
  EXPECT_EQ(platform::readFileStart("text", 4), "0123");
  EXPECT_EQ(platform::readFileStart("text", 100), "0123456789");
  EXPECT_EQ(platform::readFileStart("missing", 100), "");
}

TEST(Environment, AssignmentsReachTheEnvironment) {
  EXPECT_TRUE(platform::putEnvironment("KALEID_TEST_VALUE=quiet"));
  ASSERT_NE(platform::environmentValue("KALEID_TEST_VALUE"), nullptr);
  EXPECT_STREQ(platform::environmentValue("KALEID_TEST_VALUE"), "quiet");
  EXPECT_TRUE(platform::putEnvironment("KALEID_TEST_VALUE="));
  EXPECT_STREQ(platform::environmentValue("KALEID_TEST_VALUE"), "");
  EXPECT_FALSE(platform::putEnvironment("no assignment"));
  EXPECT_FALSE(platform::putEnvironment("=value"));
  EXPECT_EQ(platform::environmentValue("KALEID_TEST_UNSET_NAME"), nullptr);
}

}  // namespace

namespace {

TEST(NewFile, CreatesOrEmptiesAFileButNeverFollowsALink) {
  testsupport::TemporaryDirectory directory;
  directory.write("old.txt", "ancien contenu");
  std::FILE* file = platform::createFileNoFollow("old.txt");
  ASSERT_NE(file, nullptr);
  std::fputs("neuf", file);
  std::fclose(file);
  EXPECT_EQ(directory.read("old.txt"), "neuf");

  directory.write("target.txt", "intact");
  std::filesystem::create_symlink("target.txt", "link.txt");
  EXPECT_EQ(platform::createFileNoFollow("link.txt"), nullptr);
  EXPECT_EQ(directory.read("target.txt"), "intact");
  std::filesystem::create_directory("folder");
  EXPECT_EQ(platform::createFileNoFollow("folder"), nullptr);
}

}  // namespace

namespace {

TEST(SyncFileTest, WrittenBytesAreInTheFileAfterTheSync) {
  std::FILE* writer = std::tmpfile();
  ASSERT_NE(writer, nullptr);
  ASSERT_GE(std::fputs("twelve bytes", writer), 0);
  EXPECT_TRUE(platform::syncFile(writer));
  std::rewind(writer);
  char back[16] = {};
  EXPECT_EQ(std::fread(back, 1, sizeof back, writer), 12u);
  EXPECT_EQ(std::string(back), "twelve bytes");
  std::fclose(writer);
}

TEST(SyncFileTest, ADeviceThatRefusesTheBytesIsAFailure) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  std::fputs("held in the buffer until the sync", full);
  EXPECT_FALSE(platform::syncFile(full));
  std::fclose(full);
}

TEST(SyncFileTest, ADeviceWithoutCacheSyncsAtOnce) {
  std::FILE* null = std::fopen("/dev/null", "wb");
  ASSERT_NE(null, nullptr);
  std::fputs("gone", null);
  EXPECT_TRUE(platform::syncFile(null));
  std::fclose(null);
}

}  // namespace

namespace {

TEST(CurrentDirectory, IsTheAbsoluteDirectoryWithItsSeparator) {
  testsupport::TemporaryDirectory directory;
  EXPECT_EQ(directory.path() + "/", platform::currentDirectory());
}

}  // namespace

namespace {

TEST(Drives, OneHostDriveWhoseCurrentDirectoryIsTheProcesses) {
  testsupport::TemporaryDirectory directory;
  EXPECT_EQ(platform::existingDrives(), "C");
  EXPECT_EQ(platform::lastDriveLetter(), 'C');
  const std::string here = std::filesystem::current_path().string() + "/";
  EXPECT_EQ(platform::driveCurrentDirectory('C'), here);
  EXPECT_EQ(platform::driveCurrentDirectory('c'), here);
  EXPECT_EQ(platform::driveCurrentDirectory('D'), "");
  EXPECT_EQ(platform::driveRoot('C'), "/");
}

TEST(RegularFiles, OnlyARegularFileIsOpenedAndNothingWaits) {
  testsupport::TemporaryDirectory directory;
  directory.write("plain.txt", "abc");
  std::filesystem::create_symlink("plain.txt", "link.txt");
  std::filesystem::create_directory("folder");
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  for (const char* name : {"plain.txt", "link.txt"}) {
    std::FILE* file = platform::openRegularFile(name);
    ASSERT_NE(file, nullptr) << name;
    char bytes[4] = {};
    EXPECT_EQ(std::fread(bytes, 1, 3, file), 3u) << name;
    EXPECT_STREQ(bytes, "abc");
    std::fclose(file);
  }
  for (const char* name : {"folder", "pipe", "missing"})
    EXPECT_EQ(platform::openRegularFile(name), nullptr) << name;
}

TEST(RegularFiles, AFreshFileTakesANameOfItsOwnAndReplacesWhatStandsThere) {
  testsupport::TemporaryDirectory directory;
  directory.write("outside.txt", "intact");
  std::filesystem::create_symlink("outside.txt", "target.txt");
  std::string first, second;
  std::FILE* one = platform::createFreshFile("new-", first);
  std::FILE* two = platform::createFreshFile("new-", second);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind("new-", 0), 0u);
  std::fputs("fresh", one);
  std::fclose(one);
  std::fclose(two);
  EXPECT_TRUE(platform::replaceFile(first.c_str(), "target.txt"));
  EXPECT_EQ(directory.read("target.txt"), "fresh");
  EXPECT_EQ(directory.read("outside.txt"), "intact");
  EXPECT_FALSE(std::filesystem::is_symlink("target.txt"));
  EXPECT_FALSE(directory.exists(first));
  std::filesystem::create_directory("folder");
  EXPECT_FALSE(platform::replaceFile(second.c_str(), "folder"));
}

}  // namespace
