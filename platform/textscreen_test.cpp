#include "platform/textscreen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/test_support.h"

namespace {

class TextScreen : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::useScriptedPlatform(); }
};

TEST_F(TextScreen, WritingAdvancesTheCursorAndClipsAtTheRightEdge) {
  platform::setCursorPosition(78, 2);
  platform::writeCharacter('a', 0x1E);
  platform::writeCharacter('b', 0x1E);
  platform::writeCharacter('c', 0x1E);
  EXPECT_EQ(platform::cellAt(78, 2).character, 'a');
  EXPECT_EQ(platform::cellAt(78, 2).attribute, 0x1E);
  EXPECT_EQ(platform::cellAt(79, 2).character, 'b');
  EXPECT_EQ(platform::cellAt(0, 3).character, ' ');  // no wrap onto the next row
  EXPECT_EQ(platform::cursorColumn(), 81);
}

TEST_F(TextScreen, ScrollMovesOnlyTheRectangle) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      platform::putCell(column, row, static_cast<unsigned char>('A' + row), 0x07);
  platform::scrollRectangleUp(1, 0, 2, 2, 0x4F);
  EXPECT_EQ(platform::screenRowText(0), "ABBA");
  EXPECT_EQ(platform::screenRowText(1), "BCCB");
  EXPECT_EQ(platform::screenRowText(2), "C  C");
  EXPECT_EQ(platform::cellAt(1, 2).attribute, 0x4F);
  EXPECT_EQ(platform::screenRowText(3), "DDDD");
}

TEST_F(TextScreen, RowsReadBackAsUtf8) {
  platform::fillRectangle(0, 0, 2, 0, 0xB2, 0x09);
  platform::putCell(3, 0, 0x82, 0x0F);
  EXPECT_EQ(platform::screenRowText(0), "▓▓▓é");
  const std::string text = platform::screenText();
  EXPECT_EQ(text.rfind("▓▓▓é\n\n", 0), 0u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), platform::kTextRows);
}

TEST_F(TextScreen, TextModeClearsTheCells) {
  platform::putCell(5, 5, 'x', 0x4F);
  platform::setDisplayMode(platform::kTextMode);
  EXPECT_EQ(platform::cellAt(5, 5).character, ' ');
  EXPECT_EQ(platform::cellAt(5, 5).attribute, 0x07);
}

TEST_F(TextScreen, TranscriptHoldsConsoleAndStandardOutputInOrder) {
  platform::logPrintedText("\nM\x82moire\r");
  platform::printStandardOutput("Encodage image\n");
  EXPECT_EQ(platform::consoleTranscript(), "\nMémoire\rEncodage image\n");
  platform::clearConsoleTranscript();
  EXPECT_EQ(platform::consoleTranscript(), "");
}

}  // namespace
