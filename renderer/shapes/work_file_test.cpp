/*
 * Checks which name a working file gets and that files already in the folder survive. Each test
 * fills a temporary directory with the names to be taken, calls createWorkFile, then looks at the
 * name chosen and at the contents of the older files.
 */
#include "renderer/shapes/work_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "renderer/runtime/exit_status.h"
#include "renderer/runtime/fatal_stop.h"
#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"

namespace renderer {

namespace {

class WorkFileTest : public ::testing::Test {
 protected:
  testsupport::TemporaryDirectory directory;
};

TEST_F(WorkFileTest, TakesTheShapesNameWhenItIsFree) {
  WorkFile work;
  std::FILE* file = createWorkFile(kTrigonolithWorkFile, work);
  ASSERT_NE(file, nullptr);
  std::fputs("1 2 3\n", file);
  std::fclose(file);
  EXPECT_STREQ(work.name, "obj.tri");
  EXPECT_EQ(directory.read("obj.tri"), "1 2 3\n");
}

// A stop in the middle of a shape removes its working file, and only that one.
TEST_F(WorkFileTest, AStopRemovesTheWorkingFileItMadeAndNothingElse) {
  testsupport::useScriptedPlatform();
  // The run's state is shared by the whole process, so it is reset before the test and again at
  // its end.
  resetRun();
  directory.write("surfrev.tri", "user\n");
  WorkFile work;
  std::FILE* file = createWorkFile(kRevolutionWorkFile, work);
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  // The stem is cut to six letters before the number: "surfrev" becomes "surfre", then "01".
  EXPECT_STREQ(work.name, "surfre01.tri");
  EXPECT_EQ(testsupport::runUntilEnd([] { fatalStop(2); }), kExitFatalStop);
  EXPECT_FALSE(directory.exists("surfre01.tri"));
  EXPECT_EQ(directory.read("surfrev.tri"), "user\n");
  resetRun();
}

// Two names are taken, so the search passes over the plain name and 01 and settles on 02.
TEST_F(WorkFileTest, TakesTheFirstFreeNumberedNameAndReplacesNothing) {
  directory.write("surfrev.tri", "user\n");
  directory.write("surfre01.tri", "other run\n");
  WorkFile work;
  std::FILE* file = createWorkFile(kRevolutionWorkFile, work);
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_STREQ(work.name, "surfre02.tri");
  EXPECT_EQ(directory.read("surfrev.tri"), "user\n");
  EXPECT_EQ(directory.read("surfre01.tri"), "other run\n");
}

TEST_F(WorkFileTest, GivesUpWhenEveryNameIsTaken) {
  directory.write("terrain.tri", "x");
  // With the plain name this takes all 100 candidates; the bound must follow the number of
  // variants in createWorkFile, or a free name would remain.
  for (int number = 1; number <= 99; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "terrai%02d.tri", number);
    directory.write(name, "x");
  }
  WorkFile work;
  EXPECT_EQ(createWorkFile(kTerrainWorkFile, work), nullptr);
  EXPECT_EQ(directory.read("terrai99.tri"), "x");
}

}  // namespace

}  // namespace renderer
