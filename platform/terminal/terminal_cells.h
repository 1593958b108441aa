#pragma once
// What a terminal shows after the escape sequences our text screen sends (platform/textscreen):
// cells of a code page 437 character and an attribute, rebuilt from the byte stream. The front
// end reads the renderer's last words from it, and tests read a program's screen through it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/textscreen.h"

namespace platform {

class TerminalCells {
 public:
  // 80 columns; rows enough for the 50-line screen and the standard output line below it.
  explicit TerminalCells(int rows = kFiftyTextRows + 2);

  // Interprets the bytes (UTF-8 text, cursor moves, clears, colours); a sequence cut at the end
  // of one call is completed by the next.
  void feed(std::string_view bytes);

  TextCell cell(int column, int row) const;
  std::string rowText(int row) const;  // UTF-8, trailing blanks removed
  std::string text() const;            // every row up to the last one that holds something
  int rows() const { return rowCount; }
  // The screen as it was just before the last clear that wiped something: a program that
  // clears its screen on the way out leaves its last words there.
  TerminalCells beforeLastClear() const;
  int cursorColumn() const { return column; }
  int cursorRow() const { return row; }

 private:
  void put(unsigned char character);
  void lineFeed();
  void sequence(char final, const std::string& parameters);
  void selectGraphicRendition(const std::string& parameters);
  void clearCells(int fromIndex, int toIndex);  // [from, to) in row-major order

  int rowCount;
  std::vector<TextCell> cells;
  std::vector<TextCell> cleared;  // empty until a clear wiped something
  int column = 0, row = 0;
  unsigned char attribute = 0x07;
  std::string pending;  // an escape sequence or a UTF-8 character not yet complete
};

}  // namespace platform
