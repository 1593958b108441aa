/*
 * Checks the splitting of single lines, then reads a written file with mixed line ends and one
 * line that is too long.
 */
#include "viewer/response_file.h"

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace viewer {

namespace {

struct LineCase {
  const char* line;
  std::vector<std::string> arguments;
};

TEST(ResponseFile, LineSplitsAtItsFirstBlank) {
  // Only the first blank splits, so the title keeps its double and closing blanks.
  const LineCase cases[] = {
      {"+delay 5", {"+delay", "5"}},
      {"+name *Un titre  avec des blancs ", {"+name", "*Un titre  avec des blancs "}},
      {"rose.gif", {"rose.gif"}},
      {"+long ", {"+long", ""}},
      {"; +long", {}},
      {"", {}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(responseLineArguments(c.line), c.arguments) << c.line;
}

TEST(ResponseFile, LinesAreCutAtEightyCharacters) {
  testsupport::TemporaryDirectory directory;
  // 7 and 100 characters make 107, so 27 have to be skipped and must not turn up as a line of
  // their own.
  const std::string longLine = "+name *" + std::string(100, 'x');
  // The last line has no line end and still has to be read.
  directory.write("a.rsp", "+delay 3\r\n" + longLine + "\n+long\nlast");
  std::vector<std::string> lines;
  char room[100];
  ASSERT_TRUE(readResponseLines(directory.path() + "/a.rsp", lines, room, sizeof room));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "+delay 3");
  EXPECT_EQ(lines[1], longLine.substr(0, 80));
  EXPECT_EQ(lines[2], "+long");
  EXPECT_EQ(lines[3], "last");
  EXPECT_FALSE(readResponseLines(directory.path() + "/none.rsp", lines, room, sizeof room));
}

}  // namespace

}  // namespace viewer
