#include "platform/files.h"
#include "platform/process.h"
#include "tests/support/testing.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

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

}  // namespace
