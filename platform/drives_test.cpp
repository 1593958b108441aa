/*
 * Checks the single drive's letters, root and current directory against the process's own. Small
 * and capital letters must name the same drive, and an unknown drive must give an empty string,
 * not the root.
 */
#include "platform/drives.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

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
