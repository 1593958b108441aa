/*
 * Passes argument lists to the viewer and checks the state they leave and the pictures they ask
 * for. A recorder attached to the state notes each picture instead of showing it, which also
 * reveals whether a word was taken by a keyword or left over as a picture name. Simple switches
 * are checked in a table of cases; order, paths, configuration and response files have tests of
 * their own. Later calls in a test go on from the state the earlier ones left.
 */
#include "viewer/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/start_recorder.h"
#include "viewer/viewer_testing.h"

namespace viewer {

namespace {

// The check runs after the arguments were handled and sees both the final state and the recorded
// pictures.
struct ArgumentCase {
  const char* title;
  std::vector<std::string> arguments;
  std::function<void(const ViewerState&, const PictureRecorder&)> check;
};

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    state = testViewerState(directory);
    // Attached after the assignment, which would otherwise replace what the attachment put into
    // the state.
    recorder.attach(state);
  }
  testsupport::TemporaryDirectory directory;
  ViewerState state;
  PictureRecorder recorder;
};

TEST_F(CommandLine, KeywordsSwitchTheirOptions) {
  // An untouched configuration, for the cases where nothing may change; the checks refer to it, so
  // it has to live as long as they do.
  const ViewerConfig before = testViewerState(directory).config;
  const ArgumentCase cases[] = {
      {"too short a word matches nothing", {"-cl"},
       [&](const ViewerState& s, const PictureRecorder&) {
         EXPECT_EQ(s.config.list, before.list);
         EXPECT_EQ(s.config.display, before.display);
       }},
      {"upper case folded: clgr", {"+CLG"},
       [](const ViewerState& s, const PictureRecorder&) {
         EXPECT_TRUE(s.config.list & kListClearMemory);
       }},
      {"a longer word than the keyword matches nothing", {"+clgrx"},
       [&](const ViewerState& s, const PictureRecorder& r) {
         EXPECT_EQ(s.config.list, before.list);
         EXPECT_TRUE(r.shown().empty());
       }},
      {"long sets both bits", {"+long"},
       [](const ViewerState& s, const PictureRecorder&) {
         // The option has more than one bit, so the whole value is compared; a test for non-zero
         // would pass with one bit alone.
         EXPECT_EQ(s.config.list & kListLongFormat, kListLongFormat);
       }},
      {"minus switches off", {"+tree", "+drives", "-tree"},
       [](const ViewerState& s, const PictureRecorder&) {
         EXPECT_FALSE(s.config.list & kListDirectories);
         EXPECT_TRUE(s.config.list & kListDrives);
       }},
      {"display words", {"+gra", "+qua", "+dit", "-menu", "-beep", "+pan", "+fifty"},
       [](const ViewerState& s, const PictureRecorder&) {
         // Only the bits under the mask are compared. Block smoothing is not among the arguments,
         // so it must come from the starting configuration, and the two words with a minus must
         // leave their bits clear.
         EXPECT_EQ(s.config.display & 0x047F, kDisplayGrayscale | kDisplayTwoPass |
                                                   kDisplayDithering | kDisplayPanning |
                                                   kDisplayFiftyLines | kDisplayBlockSmoothing);
       }},
      {"delay takes a number", {"+delay", "7"},
       [](const ViewerState& s, const PictureRecorder& r) {
         EXPECT_EQ(s.config.slidePause, 7);
         // No picture was asked for, so the 7 went to the keyword and was not taken as a file
         // name.
         EXPECT_TRUE(r.shown().empty());
       }},
      {"shrink 0 enables reduction without locking it", {"+shrink", "0"},
       [](const ViewerState& s, const PictureRecorder& r) {
         EXPECT_TRUE(s.config.list & kListReduction);
         EXPECT_FALSE(s.config.display & kDisplayReductionLocked);
         EXPECT_TRUE(r.shown().empty());
       }},
      {"shrink 9 locks the reduction at 7", {"+shrink", "9"},
       [](const ViewerState& s, const PictureRecorder&) {
         EXPECT_TRUE(s.config.display & kDisplayReductionLocked);
         // The routine takes the smaller of 9 and 7.
         EXPECT_EQ(s.config.lockedReduction, 7);
       }},
      {"minus shrink clears the reduction", {"+shrink", "-shrink"},
       [](const ViewerState& s, const PictureRecorder&) {
         EXPECT_FALSE(s.config.list & kListReduction);
       }},
      {"lock on a height, then off", {"+lock", "480"},
       [](const ViewerState& s, const PictureRecorder&) { EXPECT_EQ(s.config.lockedHeight, 480); }},
      {"minus lock removes it", {"+lock", "600", "-lock"},
       [](const ViewerState& s, const PictureRecorder&) { EXPECT_EQ(s.config.lockedHeight, -1); }},
      {"name with a text", {"+name", "*Bonjour le monde"},
       [](const ViewerState& s, const PictureRecorder& r) {
         EXPECT_TRUE(s.config.list & kListNameLine);
         EXPECT_EQ(s.nameText, "Bonjour le monde");
         // The starred word is one argument, spaces included, and is used up by the keyword.
         EXPECT_TRUE(r.shown().empty());
       }},
      {"minus name clears the text", {"+name", "*x", "-name"},
       [](const ViewerState& s, const PictureRecorder&) {
         EXPECT_FALSE(s.config.list & kListNameLine);
         EXPECT_EQ(s.nameText, "");
       }},
      {"title without a star leaves the text empty; the word is a picture", {"+title", "rose.gif"},
       [](const ViewerState& s, const PictureRecorder& r) {
         EXPECT_TRUE(s.config.list & kListTitle);
         EXPECT_EQ(s.titleText, "");
         // The word has no star, so the keyword refuses it and the walk reaches it as a picture
         // name.
         EXPECT_EQ(r.joinedNames(), "rose.gif");
       }},
      {"nolist clears drives and tree", {"+drives", "+tree", "+nolist"},
       [](const ViewerState& s, const PictureRecorder&) {
         // All three bits are compared at once: the one set and the two that had been switched on
         // before.
         EXPECT_EQ(s.config.list & (kListNoList | kListDrives | kListDirectories), kListNoList);
       }},
      {"continous with either sign", {"-continous"},
       [](const ViewerState& s, const PictureRecorder&) {
         // The minus does not clear the option, since its routine ignores the sign.
         EXPECT_TRUE(s.config.list & kListContinuous);
       }},
      {"plus controls switches them off", {"+controls"},
       [](const ViewerState& s, const PictureRecorder&) { EXPECT_TRUE(s.controlsOff); }},
      {"comments are skipped", {";+long", ";rose.gif"},
       [&](const ViewerState& s, const PictureRecorder& r) {
         EXPECT_EQ(s.config.list, before.list);
         EXPECT_TRUE(r.shown().empty());
       }},
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case gets its own state and recorder, so options switched by one do not carry over to
    // the next.
    ViewerState fresh = testViewerState(directory);
    PictureRecorder recorder;
    recorder.attach(fresh);
    handleArguments(fresh, c.arguments);
    c.check(fresh, recorder);
  }
}

TEST_F(CommandLine, MaskGoesToTheFirstFreePlaceOrOverwritesTheFirst) {
  handleArguments(state, {"+mask", "*.tga"});
  // The test state starts with its first two places filled, so index 2 is the first free one.
  EXPECT_EQ(state.config.masks[2], "*.tga");
  // Fills the places that are left, so that the next mask finds none free.
  for (int i = 3; i < kConfigMaskCount; ++i) state.config.masks[i] = "*.x" + std::to_string(i);
  handleArguments(state, {"+mask", "*.ppm"});
  EXPECT_EQ(state.config.masks[0], "*.ppm");
  // Only the first place is overwritten; its neighbour must keep its mask.
  EXPECT_EQ(state.config.masks[1], "*.jpg");
  handleArguments(state, {"-mask"});
  for (const std::string& mask : state.config.masks) EXPECT_EQ(mask, "");
}

TEST_F(CommandLine, PicturesNamedAreShownWithoutTheSelectionBox) {
  handleArguments(state, {"a.gif", "+controls", "b.jpg"});
  ASSERT_EQ(recorder.shown().size(), 2u);
  EXPECT_EQ(recorder.shown()[0].name, "a.gif");
  EXPECT_FALSE(recorder.shown()[0].options.selectionBoxAllowed);
  EXPECT_TRUE(recorder.shown()[0].options.controlsOn);
  // The flag is read as each picture is shown: a.gif came before "+controls" and b.jpg after it.
  EXPECT_FALSE(recorder.shown()[1].options.controlsOn);
  EXPECT_EQ(recorder.shown()[1].options.currentPath, state.currentPath);
}

TEST_F(CommandLine, AddedSlidesFollowInitshowAndPlayInOrder) {
  // The name is still taken by the keyword, otherwise it would turn up among the pictures shown at
  // the end.
  handleArguments(state, {"+addslide", "early.gif"});  // no list yet: nothing
  EXPECT_FALSE(state.list.made);
  handleArguments(state, {"+initshow", "+addslide", "b.gif", "+addslide", "a.gif", "+slideshow"});
  ASSERT_EQ(state.list.used, 2);
  EXPECT_EQ(listedNames(state), "b.gif a.gif");
  // Numbering starts at 1 after "+initshow" and follows the order of the arguments, not the
  // alphabet.
  EXPECT_EQ(state.list.entries[0].slideNumber, 1);
  EXPECT_EQ(state.list.entries[1].slideNumber, 2);
  // Added slides get a fixed size of 10, not one read from a file.
  EXPECT_EQ(state.list.entries[1].size, 10);
  // The show plays the slides as they were added, and early.gif is not among them.
  EXPECT_EQ(recorder.joinedNames(), "b.gif a.gif");
}

TEST_F(CommandLine, PathKeywordAndWordsWithASeparator) {
  const std::string start = state.currentPath;
  handleArguments(state, {"+path", "sub/"});
  EXPECT_EQ(state.currentPath, start + "sub/");
  // No file has this name, so the word is a path, and it is applied below the folder set just
  // before.
  handleArguments(state, {"deeper/"});
  EXPECT_EQ(state.currentPath, start + "sub/deeper/");
  EXPECT_TRUE(recorder.shown().empty());
}

TEST_F(CommandLine, APictureNamedThroughItsFolderIsShownThere) {
  const std::string start = state.currentPath;
  std::filesystem::create_directory(directory.path() + "/sub");
  // The file has to exist, because only then is a word with a separator taken as a picture.
  directory.write("sub/rose.gif", "GIF87a");
  handleArguments(state, {"sub/rose.gif", "sub/absent.gif"});
  // Only the existing file leads to a picture; sub/absent.gif changes the path instead.
  ASSERT_EQ(recorder.shown().size(), 1u);
  EXPECT_EQ(recorder.shown()[0].name, "rose.gif");
  EXPECT_EQ(recorder.shown()[0].options.currentPath, start + "sub/");
  // The word naming no file stays a path, below the folder of the picture.
  EXPECT_EQ(state.currentPath, start + "sub/sub/absent.gif/");
}

TEST_F(CommandLine, ConfigKeywordLoadsAnAcceptedFileOnly) {
  ViewerConfig stored = viewerDefaultConfig();
  stored.slidePause = 17;
  stored.display = 0x0201;
  stored.masks[0] = "*.tga";
  ASSERT_TRUE(writeViewerConfig(directory.path() + "/mine.cfg", stored));
  // The length is given so that the string holds exactly one byte of value 2 and four letters,
  // which is not an acceptable configuration.
  directory.write("other.cfg", std::string("\x02rest", 5));

  state.configured = false;
  // A value unlike the default, so that the reset before loading can be seen.
  state.config.display = 0x1234;
  handleArguments(state, {"+config", "other.cfg"});
  EXPECT_FALSE(state.configured);  // no default file either
  EXPECT_EQ(state.config.display, 0x007E);  // reset before loading

  // The short form also begins controls and continous, yet config has to be the one picked; its
  // routine stands before both in the table.
  handleArguments(state, {"+con", directory.path() + "/mine.cfg"});
  EXPECT_TRUE(state.configured);
  EXPECT_EQ(state.config.slidePause, 17);
  EXPECT_EQ(state.config.display, 0x0201);
  EXPECT_EQ(state.config.masks[0], "*.tga");
}

TEST_F(CommandLine, ResponseFileLinesActAsArguments) {
  // Covers a comment, a keyword with its argument on one line, a text with spaces kept whole, a
  // line ending in carriage return and line feed, and a nested file.
  directory.write("show.rsp",
                  "; a comment\n+delay 12\n+name *Le titre long\n+mask *.ppm\r\nrose.gif\n"
                  "@show2.rsp\n");
  // show.rsp is read at depth 0 and this file at depths 1 to 7, so seven times before the limit
  // stops it. Setting the same option again changes nothing.
  directory.write("show2.rsp", "+long\n@show2.rsp\n");  // names itself: read a few times only
  // The second file does not exist and must be skipped without disturbing what the first one set.
  handleArguments(state, {"@show.rsp", "@missing.rsp"});
  EXPECT_EQ(state.config.slidePause, 12);
  EXPECT_EQ(state.nameText, "Le titre long");
  // The carriage return at the end of that line must not become part of the mask.
  EXPECT_EQ(state.config.masks[2], "*.ppm");
  EXPECT_EQ(state.config.list & kListLongFormat, kListLongFormat);
  EXPECT_EQ(recorder.joinedNames(), "rose.gif");
}

TEST_F(CommandLine, PictureWithoutConfigurationStartsTheSetupToolFirst) {
  // Notes each program start and answers that it failed, so it has to be in place before the
  // arguments are handled.
  testsupport::StartRecorder starts(testsupport::StartOutcome::CannotStart);
  directory.write("vuelix.ovl", "tool");
  state.configured = false;
  handleArguments(state, {"rose.gif"});
  // Asserted first, because reading the first path of an empty list would be undefined.
  ASSERT_FALSE(starts.paths().empty());
  EXPECT_EQ(starts.paths()[0], "./vuelix.ovl");
  EXPECT_EQ(recorder.joinedNames(), "rose.gif");  // the tool did not start: go on
}

}  // namespace

}  // namespace viewer
