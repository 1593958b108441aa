/*
 * Checks TerminalCells from two sides. One test draws through the text screen with its output
 * captured and compares every cell rebuilt from the bytes. The other feeds short sequences written
 * by hand and looks at the rows, the scroll and the colours. The text screen is shared by the
 * process, so the first test switches it to the captured terminal before it draws anything.
 */
#include "platform/terminal/terminal_cells.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/textscreen.h"

namespace {

// What the text screen sends to a terminal, read back, gives the cells it holds.
TEST(TerminalCells, TheTextScreensOutputReadsBackAsItsCells) {
  platform::useCapturedTerminal();
  platform::setDisplayMode(platform::kTextMode);
  platform::fillRectangle(0, 0, 79, 24, 0xB2, 0x09);
  platform::fillRectangle(10, 3, 70, 22, ' ', 0x1F);
  const std::string text = platform::utf8ToCp437("Erreur ligne 3 : « é » ╔═╗");
  for (std::size_t i = 0; i < text.size(); ++i)
    platform::putCell(12 + static_cast<int>(i), 5, static_cast<unsigned char>(text[i]), 0xCE);
  platform::putCell(79, 24, 'Z', 0x4F);
  platform::printStandardOutput("Encodage image .TGA (Targa)...\n");
  const std::string output = platform::takeTerminalOutput();

  platform::TerminalCells cells;
  // Fed in two pieces cut inside a sequence and inside a letter.
  const std::size_t cut = output.find("\xC3") + 1;
  cells.feed(output.substr(0, cut));
  cells.feed(output.substr(cut));
  for (int row = 0; row < platform::kTextRows; ++row)
    for (int column = 0; column < platform::kTextColumns; ++column) {
      const platform::TextCell expected = platform::cellAt(column, row);
      const platform::TextCell shown = cells.cell(column, row);
      ASSERT_EQ(shown.character, expected.character) << column << "," << row;
      ASSERT_EQ(shown.attribute, expected.attribute) << column << "," << row;
    }
  EXPECT_NE(cells.rowText(5).find("  Erreur ligne 3 : « é » ╔═╗"), std::string::npos) << cells.rowText(5);
  EXPECT_EQ(cells.rowText(platform::kTextRows), "Encodage image .TGA (Targa)...");
}

TEST(TerminalCells, ClearsMovesAndScrolling) {
  platform::TerminalCells cells(4);
  // The cursor goes to the second column of the first row, and ESC[K clears from there to the end
  // of that row: "abc" keeps its "a".
  cells.feed("abc\r\ndef\x1b[1;2H\x1b[K");
  EXPECT_EQ(cells.rowText(0), "a");
  EXPECT_EQ(cells.rowText(1), "def");
  // Four rows make row 4 the bottom one, so the line feed after "last" scrolls: "def" goes from
  // index 1 to 0.
  cells.feed("\x1b[4;1Hlast\n\rnext");
  EXPECT_EQ(cells.rowText(2), "last");  // the screen moved up one row
  EXPECT_EQ(cells.rowText(3), "next");
  EXPECT_EQ(cells.rowText(0), "def");
  cells.feed("\x1b[2J");
  EXPECT_EQ(cells.text(), "");
  // ESC[2J leaves the cursor after "next", hence X at column 4, row 3.
  cells.feed("\x1b[0;93;44mX");
  EXPECT_EQ(cells.cell(4, 3).attribute, 0x1E);  // yellow on blue
}

}  // namespace
