/*
 * Drives the text screen through its public functions and reads the result back as cells, row
 * text, the transcript or captured escape sequences. The screen is shared by the whole process, so
 * each test puts it in a known state before drawing. The first group checks cells, cursor and
 * transcript in memory. The second covers the change between 25 and 50 rows, and the terminal
 * group takes the pending output after a step to see which sequences that step alone sent.
 */
#include "platform/textscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/testing.h"

namespace {

class TextScreen : public ::testing::Test {
 protected:
  // The tests count on a blank 25-row screen and an empty transcript here; one of them compares
  // the whole transcript exactly.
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
  // Three writes from column 78 give 81: the column keeps counting past the edge, though 'c' was
  // drawn nowhere.
  EXPECT_EQ(platform::cursorColumn(), 81);
}

TEST_F(TextScreen, ScrollMovesOnlyTheRectangle) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      platform::putCell(column, row, static_cast<unsigned char>('A' + row), 0x07);
  // Columns 1-2 of rows 0-2 move while columns 0 and 3 stay. Row 0 therefore reads A, BB, A, and
  // row 2 keeps only its outer Cs around two blanks in attribute 0x4F. Row 3 lies below the
  // rectangle and gives nothing to it.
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
  // rfind with position 0 matches only at the start, so this is a prefix test. The second "\n" is
  // row 1, which is blank and gives an empty line.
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
  // The console text arrives in code page 437, where 0x82 is é, and the standard output text is
  // UTF-8 already. Both end up in one UTF-8 transcript, in call order.
  platform::logPrintedText("\nM\x82moire\r");
  platform::printStandardOutput("Encodage image\n");
  EXPECT_EQ(platform::consoleTranscript(), "\nMémoire\rEncodage image\n");
  platform::clearConsoleTranscript();
  EXPECT_EQ(platform::consoleTranscript(), "");
}

// ---- the 50-row font ----

TEST_F(TextScreen, FiftyRowsReachTheLowerHalfAndModeThreeBringsBackTwentyFive) {
  EXPECT_EQ(platform::textRows(), platform::kTextRows);
  platform::putCell(0, 3, 'k', 0x1E);
  platform::setCursorPosition(10, 20);
  platform::setTextRows(platform::kFiftyTextRows);
  EXPECT_EQ(platform::textRows(), 50);
  EXPECT_EQ(platform::cellAt(0, 3).character, 'k');  // the rows kept show what they held
  EXPECT_EQ(platform::cursorRow(), 20);
  // The bottom is clipped from 60 to 49, so two rows are filled, 48 and 49. They are the last ten
  // bytes of the screen text checked below: twice four '#' and a line end.
  platform::fillRectangle(0, 48, 3, 60, '#', 0x4F);
  EXPECT_EQ(platform::screenRowText(49), "####");
  EXPECT_EQ(platform::cellAt(3, 49).attribute, 0x4F);
  EXPECT_EQ(platform::cellAt(0, 50).character, ' ');  // outside: the default cell
  std::string text = platform::screenText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 50);
  EXPECT_EQ(text.substr(text.size() - 10), "####\n####\n");

  platform::setDisplayMode(platform::kTextMode);
  EXPECT_EQ(platform::textRows(), 25);
  platform::putCell(0, 30, 'x', 0x07);  // beyond the 25 rows: not drawn
  text = platform::screenText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
  // Going back to 50 rows must not bring old contents to light: neither the 'x' aimed at row 30
  // while only 25 rows existed, nor the '#' that filled row 49 before the mode was set.
  platform::setTextRows(platform::kFiftyTextRows);
  EXPECT_EQ(platform::screenRowText(30), "");
  EXPECT_EQ(platform::screenRowText(49), "");  // the rows gained are blanks
}

TEST_F(TextScreen, BackToTwentyFiveRowsKeepsTheCursorOnTheScreen) {
  platform::setTextRows(platform::kFiftyTextRows);
  platform::setCursorPosition(7, 44);
  // Row 44 no longer exists, so the cursor is held at the last row, 24, with its column unchanged.
  platform::setTextRows(platform::kTextRows);
  EXPECT_EQ(platform::cursorRow(), 24);
  EXPECT_EQ(platform::cursorColumn(), 7);
}

TEST_F(TextScreen, OnlyTwentyFiveOrFiftyRowsAreTaken) {
  for (int rows : {0, 24, 43, 51, -50}) {
    platform::setTextRows(rows);
    EXPECT_EQ(platform::textRows(), 25) << rows;
  }
  // A refused count keeps the current rows, here 50; it does not fall back to 25.
  platform::setTextRows(platform::kFiftyTextRows);
  platform::setTextRows(43);
  EXPECT_EQ(platform::textRows(), 50);
}

TEST_F(TextScreen, ScrollOnFiftyRowsMovesTheLowerHalfAndClipsAtTheBottom) {
  platform::setTextRows(platform::kFiftyTextRows);
  for (int row = 45; row < 50; ++row)
    platform::putCell(0, row, static_cast<unsigned char>('a' + row - 45), 0x07);
  // The rectangle is cut to rows 46-49, which hold b to e. The b is lost, c, d and e move up by
  // one, and row 49 becomes a blank in 0x1F. The a in row 45 is outside.
  platform::scrollRectangleUp(0, 46, 0, 70, 0x1F);
  EXPECT_EQ(platform::screenRowText(45), "a");
  EXPECT_EQ(platform::screenRowText(46), "c");
  EXPECT_EQ(platform::screenRowText(48), "e");
  EXPECT_EQ(platform::screenRowText(49), "");
  EXPECT_EQ(platform::cellAt(0, 49).attribute, 0x1F);
}

// ---- the terminal presenter ----

// The text of a terminal row as drawn: from the move to its first column, colours dropped,
// up to the next move.
std::string drawnRow(const std::string& output, int row) {
  // Terminal rows count from 1, so screen row 3 is asked for as 4. The last such move is used,
  // which gives the latest drawing of the row; a row whose drawing starts further right is not
  // found.
  const std::string move = "\x1b[" + std::to_string(row) + ";1H";
  const std::size_t start = output.rfind(move);
  if (start == std::string::npos) return "<not drawn>";
  std::string text;
  for (std::size_t at = start + move.size(); at < output.size();) {
    if (output[at] != '\x1b') {
      text += output[at++];
      continue;
    }
    // The first of these letters ends the escape sequence. An m is a colour change and is skipped;
    // a cursor move or an erase ends the row's text, as does a sequence cut off by the end of the
    // output.
    const std::size_t end = output.find_first_of("mHJK", at);
    if (end == std::string::npos || output[end] != 'm') break;
    at = end + 1;
  }
  return text;
}

class TerminalScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    platform::useCapturedTerminal();
  }
  // Capturing is a setting of the whole process and would otherwise carry over into later tests.
  void TearDown() override { platform::useScriptedScreen(); }
};

TEST_F(TerminalScreen, FiftyRowsAreDrawnAgainWithTheOutputLineBelowThem) {
  platform::putCell(0, 3, 'k', 0x1E);
  platform::putCell(1, 3, ' ', 0x1E);
  platform::printStandardOutput("Encodage image");
  // The output line lies just below the cells, on terminal row 26 for 25 rows and 51 for 50.
  // Taking the output also empties it, so the next take holds only what the font change sends.
  EXPECT_NE(platform::takeTerminalOutput().find("\x1b[26;1H"), std::string::npos);
  platform::setTextRows(platform::kFiftyTextRows);
  const std::string output = platform::takeTerminalOutput();
  EXPECT_NE(output.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(drawnRow(output, 4), "k ");  // a coloured blank is drawn, a plain one is not
  EXPECT_EQ(drawnRow(output, 50), "<not drawn>");  // blank rows are the cleared terminal
  // Clearing the terminal wiped the output line too, so its text must be sent again at the new
  // place, after a colour reset and an erase of that line.
  EXPECT_NE(output.find("\x1b[51;1H\x1b[0m\x1b[2KEncodage image"), std::string::npos);
}

TEST_F(TerminalScreen, CellsOfTheLowerHalfGoToTheirTerminalRow) {
  platform::setTextRows(platform::kFiftyTextRows);
  platform::takeTerminalOutput();
  platform::putCell(5, 49, 'z', 0x4F);
  platform::putCell(5, 50, 'y', 0x4F);  // below the screen: nothing sent
  const std::string output = platform::takeTerminalOutput();
  // Column 5, row 49 counted from 0 is row 50, column 6 on the terminal. Being a prefix, the move
  // must be the first thing sent.
  EXPECT_EQ(output.rfind("\x1b[50;6H", 0), 0u);
  EXPECT_NE(output.find('z'), std::string::npos);
  EXPECT_EQ(output.find('y'), std::string::npos);
  platform::printStandardOutput("fin");
  EXPECT_NE(platform::takeTerminalOutput().find("\x1b[51;1H"), std::string::npos);
  platform::setDisplayMode(platform::kTextMode);
  platform::printStandardOutput("\nsuite");
  const std::string after = platform::takeTerminalOutput();
  // The "\n" ended the line holding "fin", so only "suite" follows the erase, and the line is back
  // on row 26.
  EXPECT_NE(after.find("\x1b[26;1H\x1b[0m\x1b[2Ksuite"), std::string::npos);
}

TEST(PrintAtCursor, LinesGoOnBelowAndTheScreenScrollsAtTheBottom) {
  platform::useScriptedScreen();
  platform::setCursorPosition(5, 2);
  // The "cd" starts at column 0, not under the "ab". After "\r" the E replaces the c, and "\a"
  // neither draws nor moves, which leaves the cursor at column 1.
  platform::printAtCursor("ab\ncd\rE\a");
  EXPECT_EQ(platform::screenRowText(2), "     ab");
  EXPECT_EQ(platform::screenRowText(3), "Ed");
  EXPECT_EQ(platform::cursorColumn(), 1);
  // A full line goes on at the next one.
  platform::setCursorPosition(78, 10);
  platform::printAtCursor("xyz");
  EXPECT_EQ(platform::cellAt(79, 10).character, 'y');
  EXPECT_EQ(platform::screenRowText(11), "z");
  // Below the last row everything moves up one row.
  platform::setCursorPosition(0, platform::kTextRows - 1);
  // The "\n" on row 24 scrolls the screen once: "last" goes to row 23 and "new" is printed on the
  // emptied row 24.
  platform::printAtCursor("last\nnew", 0x1e);
  EXPECT_EQ(platform::screenRowText(platform::kTextRows - 2), "last");
  EXPECT_EQ(platform::screenRowText(platform::kTextRows - 1), "new");
  EXPECT_EQ(platform::cellAt(0, platform::kTextRows - 1).attribute, 0x1e);
  EXPECT_EQ(platform::screenRowText(2), "Ed");  // row 3 moved up to row 2
  EXPECT_NE(platform::consoleTranscript().find("last\nnew"), std::string::npos);
}

}  // namespace
