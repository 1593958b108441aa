#include "viewer/list/path_argument.h"

#include <gtest/gtest.h>

#include "viewer/viewer_state.h"

namespace viewer {

namespace {

struct PathCase {
  const char* argument;
  const char* expectedPath;
  const char* expectedMask;  // mask 1 afterwards
};

TEST(PathArgument, ChangesThePathByItsSecondCharacter) {
  const PathCase cases[] = {
      {"x", "/pics/old/", "*.gif"},                 // too short: ignored
      {"sub/", "/pics/old/sub/", "*.gif"},          // appended as it stands
      {"sub", "/pics/old/sub/", "*.gif"},           // the closing separator is supplied
      {"../new/", "/pics/new/", "*.gif"},           // up one, then the rest
      {"..", "/pics/", "*.gif"},
      {"C:/art/", "/art/", "*.gif"},                // the drive's root
      {"D:", "/", "*.gif"},
      {"a/b", "/b/", "*.gif"},                      // second character a separator: the root
      {"/tmp/x/", "/tmp/x/", "*.gif"},              // a host path from the root
      {"./here/", "/pics/old/here/", "*.gif"},
      {"*.tga", "/pics/old/", "*.tga"},             // a wildcard: the only mask
      {"../r?se.*", "/pics/", "r?se.*"},
  };
  for (const PathCase& c : cases) {
    ViewerState state;
    state.currentPath = "/pics/old/";
    state.config.masks = {"*.gif", "*.jpg", "*.tga"};
    applyPathArgument(state, c.argument);
    EXPECT_EQ(state.currentPath, c.expectedPath) << c.argument;
    EXPECT_EQ(state.config.masks[0], c.expectedMask) << c.argument;
    const bool maskReplaced = std::string(c.expectedMask) != "*.gif";
    EXPECT_EQ(state.config.masks[1], maskReplaced ? "" : "*.jpg") << c.argument;
  }
}

TEST(PathArgument, ParentOfTheRootIsTheRoot) {
  EXPECT_EQ(parentPath("/"), "/");
  EXPECT_EQ(parentPath("/a/"), "/");
  EXPECT_EQ(parentPath("/a/b/"), "/a/");
}

}  // namespace

}  // namespace viewer
