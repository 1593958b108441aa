/*
 * Compares the result with the temporary directory's path plus a slash, so that directory has to
 * be the current one meanwhile.
 */
#include "platform/current_directory.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

TEST(CurrentDirectory, IsTheAbsoluteDirectoryWithItsSeparator) {
  testsupport::TemporaryDirectory directory;
  EXPECT_EQ(directory.path() + "/", platform::currentDirectory());
}

}  // namespace
