/*
 * Runs programs from /bin and a small script of its own to check exit statuses, argument passing
 * and the execute bits.
 */
#include "platform/run_program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

TEST(RunProgram, WaitsAndGivesTheExitStatus) {
  if (!std::filesystem::exists("/bin/false")) GTEST_SKIP() << "no /bin/false";
  EXPECT_EQ(platform::runProgram("/bin/true", {}), 0);
  EXPECT_EQ(platform::runProgram("/bin/false", {}), 1);
  EXPECT_EQ(platform::runProgram("/nonexistent/program", {}), -1);
}

// The shell takes the word after its script as $0 and the next one as $1, so status 0 means that
// the space, semicolon and $(c) arrived inside one argument.
TEST(RunProgram, ArgumentsArriveAsTheyStand) {
  if (!std::filesystem::exists("/bin/sh")) GTEST_SKIP() << "no /bin/sh";
  // The shell here is the program under test's stand-in; the arguments are not parsed by one.
  EXPECT_EQ(platform::runProgram("/bin/sh", {"-c", "test \"$1\" = 'a b;$(c)' && test $# = 1", "sh", "a b;$(c)"}), 0);
}

TEST(RunProgram, FilesBecomeExecutableWhereTheyCanBeRead) {
  testsupport::TemporaryDirectory directory;
  directory.write("logo", "#!/bin/sh\nexit 4\n");
  namespace fs = std::filesystem;
  // Others get no read permission, so the checks below can tell execute added by class from
  // execute added for all.
  fs::permissions("logo", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(platform::makeExecutable("logo"));
  const fs::perms permissions = fs::status("logo").permissions();
  EXPECT_NE(permissions & fs::perms::owner_exec, fs::perms::none);
  EXPECT_NE(permissions & fs::perms::group_exec, fs::perms::none);
  EXPECT_EQ(permissions & fs::perms::others_exec, fs::perms::none);
  // Status 4 comes from the script itself, which proves that it really ran.
  EXPECT_EQ(platform::runProgram("./logo", {}), 4);
  EXPECT_FALSE(platform::makeExecutable("absent"));
}

}  // namespace
