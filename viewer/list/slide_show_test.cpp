/*
 * Runs the slide show over four small files, with a recorder in place of the real picture display,
 * and checks which pictures were shown, in what order and with which options. The fixture builds
 * the list and chooses three of its entries. The tests then start the show directly or through the
 * list keys, and look at the state it leaves behind.
 */
#include "viewer/list/slide_show.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "viewer/list/list_build.h"
#include "viewer/list/list_keys.h"
#include "viewer/viewer_testing.h"

namespace viewer {

namespace {

class SlideShow : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    for (const char* name : {"a.gif", "b.gif", "c.gif", "d.gif"}) directory.write(name, "x");
    state = testViewerState(directory);
    // Both bits are set so that the show has something to switch off and to put back.
    state.config.display |= kDisplaySelectionBox | kDisplayPanning;
    recorder.attach(state);
    // The list has to exist before slides are chosen, because toggleSlide indexes its entries.
    buildFileList(state);
    // Chosen: c first, then a, then d.
    for (int index : {2, 0, 3}) toggleSlide(state, index);
  }
  PictureOutcome keyDuringDecoding() {
    PictureOutcome outcome;
    outcome.drawn = true;
    outcome.keyWhileDecoding = true;
    return outcome;
  }
  testsupport::TemporaryDirectory directory;
  ViewerState state;
  PictureRecorder recorder;
};

TEST_F(SlideShow, ShowsTheChosenEntriesInNumberOrderWithoutControls) {
  const DisplayOptions before = state.config.display;
  runSlideShow(state);
  EXPECT_EQ(recorder.joinedNames(), "c.gif a.gif d.gif");
  for (const ShownPicture& picture : recorder.shown()) {
    EXPECT_FALSE(picture.options.controlsOn);
    EXPECT_FALSE(picture.options.selectionBoxAllowed);
    EXPECT_TRUE(static_cast<bool>(picture.options.waitForSlidePause));
    EXPECT_EQ(picture.display & (kDisplaySelectionBox | kDisplayPanning), 0);
  }
  EXPECT_EQ(state.config.display, before);
  EXPECT_FALSE(state.controlsOff);
}

TEST_F(SlideShow, ContinuousModeStartsAgainUntilAKeyDuringDecoding) {
  // Four plain endings carry the show through c, a, d and c again; the fifth picture, a, reports a
  // key during decoding and ends it.
  for (int i = 0; i < 4; ++i) recorder.queueEnding(PictureEnding::backToList);
  recorder.queue(keyDuringDecoding());
  handleListKey(state, 'S');
  EXPECT_EQ(recorder.joinedNames(), "c.gif a.gif d.gif c.gif a.gif");
  EXPECT_FALSE(state.config.list & kListContinuous);  // cleared afterwards
  EXPECT_GE(recorder.modeForgotten, 1);
}

TEST_F(SlideShow, OnceWithLowerCaseKeyAndContinuousKeyword) {
  handleListKey(state, 's');
  EXPECT_EQ(recorder.joinedNames(), "c.gif a.gif d.gif");
  state.config.list |= kListContinuous;
  platform::scriptKey('x', 8);  // typed while the show runs, between two pictures
  runSlideShow(state);
  // Three pictures come from the first run and three from a full round of the second, so a seventh
  // shows that the round began again.
  EXPECT_GT(recorder.shown().size(), 6u);
  EXPECT_FALSE(state.config.list & kListContinuous);
}

TEST_F(SlideShow, NothingWithoutANumberOne) {
  toggleSlide(state, 2);  // c loses number 1; a and d become 1 and 2
  toggleSlide(state, 0);  // a loses it too; d is 1
  toggleSlide(state, 3);  // and d: nothing is chosen
  runSlideShow(state);
  EXPECT_TRUE(recorder.shown().empty());
  EXPECT_EQ(entryWithSlideNumber(state, 1), -1);
}

TEST_F(SlideShow, ControlsOffStayOffAfterwards) {
  // With the flag already set, the show has to restore the former value; simply clearing it at the
  // end would fail here.
  state.controlsOff = true;
  runSlideShow(state);
  EXPECT_TRUE(state.controlsOff);
}

}  // namespace

}  // namespace viewer
