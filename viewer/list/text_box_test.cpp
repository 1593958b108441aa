/*
 * Draws boxes on a scripted text screen and reads the cells back to check position, colours,
 * shadow and clipping. The line input is tested with keys scripted before the read begins, since
 * it returns only on a closing key.
 */
#include "viewer/list/text_box.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "tests/support/testing.h"

namespace viewer {

namespace {

using platform::cellAt;

TEST(TextBox, CentredFrameWithShadowAndWhiteText) {
  testsupport::useScriptedPlatform();
  platform::setDisplayMode(platform::kTextMode);
  // A known character and colour everywhere make it visible which cells the box, the shadow and
  // neither of them touched.
  platform::fillRectangle(0, 0, 79, 24, 'x', 0x17);
  TextBox box = openTextBox(60, 12);
  // (80 - 60) / 2 is 10 and (25 - 12) / 2 rounds down to 6, so the frame ends at column 69 and row
  // 17.
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 6);
  EXPECT_EQ(cellAt(10, 6).character, 0xC9);  // double-line corners
  EXPECT_EQ(cellAt(69, 6).character, 0xBB);
  EXPECT_EQ(cellAt(10, 17).character, 0xC8);
  EXPECT_EQ(cellAt(69, 17).character, 0xBC);
  EXPECT_EQ(cellAt(30, 6).character, 0xCD);
  EXPECT_EQ(cellAt(10, 10).character, 0xBA);
  EXPECT_EQ(cellAt(10, 6).attribute, 0x2A);  // light green on green
  // The shadow greys what lies under it, right and below.
  EXPECT_EQ(cellAt(70, 10).character, 'x');
  EXPECT_EQ(cellAt(70, 10).attribute, 0x08);
  EXPECT_EQ(cellAt(40, 18).attribute, 0x08);
  EXPECT_EQ(cellAt(9, 10).attribute, 0x17);  // left of the box: untouched
  // The last "\r" does not move down, so the D lands on the first letter of "Deux" and the rest of
  // the word stays.
  writeBoxText(box, "Première\r\nDeux\rD");
  EXPECT_NE(platform::screenRowText(7).find("║Première "), std::string::npos);
  EXPECT_EQ(cellAt(11, 8).character, 'D');
  EXPECT_EQ(cellAt(12, 8).character, 'e');
  EXPECT_EQ(cellAt(11, 7).attribute, 0x2F);  // white on green
}

TEST(TextBox, TextPastTheFrameIsDropped) {
  testsupport::useScriptedPlatform();
  platform::setDisplayMode(platform::kTextMode);
  TextBox box = openTextBox(10, 3);
  // The box has one inner row of 8 cells: "01234567" fits, and the second line would fall on the
  // bottom frame.
  writeBoxText(box, "0123456789abcdef\r\nsecond line");
  EXPECT_EQ(cellAt(box.left + 9, box.top + 1).character, 0xBA);  // the frame stays
  EXPECT_EQ(cellAt(box.left + 1, box.top + 2).character, 0xCD);
}

TEST(TextBox, LineInputEndsOnEnterEscapeOrDelete) {
  struct Case {
    std::vector<int> keys;
    const char* text;
    LineInputEnd end;
  };
  // With the limit of 3, d and then e replace the c, which gives "abe". Backspace on empty text
  // and the Up key change nothing.
  const Case cases[] = {
      {{'a', 'b', platform::kKeyEnter}, "ab", LineInputEnd::entered},
      {{'a', 'b', platform::kKeyEscape}, "", LineInputEnd::escaped},
      {{'a', platform::kKeyDelete}, "a", LineInputEnd::removalAsked},
      {{'a', 'b', 'c', 'd', 'e', platform::kKeyEnter}, "abe", LineInputEnd::entered},
      {{platform::kKeyBackspace, 'a', platform::kKeyBackspace, 'b', platform::kKeyEnter}, "b",
       LineInputEnd::entered},
      {{platform::kKeyUp, 'z', platform::kKeyEnter}, "z", LineInputEnd::entered},
  };
  for (const Case& c : cases) {
    testsupport::useScriptedPlatform();
    for (int key : c.keys) platform::scriptKey(key);
    TextBox box = openTextBox(20, 4);
    const LineInput input = readBoxLine(box, 3);
    EXPECT_EQ(input.text, c.text);
    EXPECT_EQ(input.end, c.end);
  }
}

TEST(TextBox, BoxesAreCentredOnTheFiftyLineScreen) {
  testsupport::useScriptedPlatform();
  platform::setDisplayMode(platform::kTextMode);
  platform::setTextRows(platform::kFiftyTextRows);
  TextBox box = openTextBox(60, 12);
  // (50 - 12) / 2 is 19, so the bottom row is 19 + 12 - 1 = 30.
  EXPECT_EQ(box.top, 19);
  EXPECT_EQ(cellAt(10, 19).character, 0xC9);
  EXPECT_EQ(cellAt(10, 30).character, 0xC8);
  EXPECT_EQ(openTextBox(60, 70).height, 49);  // at most the screen less one row
}

}  // namespace

}  // namespace viewer
