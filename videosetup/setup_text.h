#pragma once
// Text drawing of the setup tool's screens: texts are UTF-8 in the sources and code page 437
// in the cells; every write is clipped to a last column.
#include <string>
#include <string_view>

namespace videosetup {

struct TextRectangle {
  int left, top, right, bottom;  // inclusive, 0-based
};

// Writes the text from (column, row) on, no further than lastColumn; returns the column after it.
int putText(int column, int row, std::string_view utf8, unsigned char attribute, int lastColumn);

// A frame around the rectangle, its inside filled blank in fillAttribute, the title centred
// in the top line.
void drawFramedWindow(const TextRectangle& frame, std::string_view utf8Title,
                      unsigned char frameAttribute, unsigned char fillAttribute);

// A rectangle of the given outer size centred on the 80x25 screen.
TextRectangle centredRectangle(int width, int height);

// printf into a string (UTF-8 arguments stay UTF-8).
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The character count of a UTF-8 text once in code page 437.
int screenLength(std::string_view utf8);

// Prints at the text cursor as a program's plain output does ("\n" starts the next row, "\r"
// goes back to the row's start), and into the log of what was printed.
void printText(std::string_view utf8, unsigned char attribute = 0x07);

}  // namespace videosetup
