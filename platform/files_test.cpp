#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/environment.h"
#include "tests/support/test_support.h"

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
