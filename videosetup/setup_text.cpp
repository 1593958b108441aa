/*
 * Draws and prints text by first turning UTF-8 into code page 437, where one byte is one cell, so
 * lengths and clipping are counted in cells. Windows are made from a centred rectangle, a filled
 * inside, a frame and a title written through putText. Plain printing goes through the text cursor
 * instead and is also logged.
 */
#include "videosetup/setup_text.h"

#include <cstdarg>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/textscreen.h"

namespace videosetup {

// Characters beyond the last column are dropped. The result is the column after the last cell
// written, so calls can be chained; a start already past the limit is returned unchanged.
int putText(int column, int row, std::string_view utf8, unsigned char attribute, int lastColumn) {
  for (const char character : platform::utf8ToCp437(utf8)) {
    if (column > lastColumn) break;
    platform::putCell(column++, row, static_cast<unsigned char>(character), attribute);
  }
  return column;
}

void drawFramedWindow(const TextRectangle& frame, std::string_view utf8Title,
                      unsigned char frameAttribute, unsigned char fillAttribute) {
  platform::fillRectangle(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1, ' ',
                          fillAttribute);
  platform::drawDoubleFrame(frame.left, frame.top, frame.right, frame.bottom, frameAttribute);
  if (utf8Title.empty()) return;
  // The spaces keep the title clear of the frame's line and count in its length.
  const std::string title = " " + std::string(utf8Title) + " ";
  const int width = frame.right - frame.left + 1;
  // In a frame from column 10 to 29 the title "Setup" is 7 cells with its spaces: (20 - 7) / 2 =
  // 6, so it starts at column 16.
  const int start = frame.left + (width - screenLength(title)) / 2;
  // A title wider than the frame would start left of it; the start is held inside the left corner
  // and the end is clipped before the right one.
  putText(start < frame.left + 1 ? frame.left + 1 : start, frame.top, title, frameAttribute,
          frame.right - 1);
}

// The edges are inclusive, hence the - 1. On 80 columns and 25 rows a 40 x 10 rectangle runs from
// column 20 to 59 and from row 7 to 16.
TextRectangle centredRectangle(int width, int height) {
  const int left = (platform::kTextColumns - width) / 2;
  const int top = (platform::textRows() - height) / 2;
  return TextRectangle{left, top, left + width - 1, top + height - 1};
}

std::string formatText(const char* format, ...) {
  char buffer[256];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (length < 0) return std::string();
  // vsnprintf returns the length the full text would have had, so a longer text is cut to the 255
  // bytes that fit before the closing zero.
  return std::string(buffer, static_cast<std::size_t>(length) < sizeof buffer ? length : sizeof buffer - 1);
}

int screenLength(std::string_view utf8) { return static_cast<int>(platform::utf8ToCp437(utf8).size()); }

void printText(std::string_view utf8, unsigned char attribute) {
  const std::string cp437 = platform::utf8ToCp437(utf8);
  for (const char character : cp437) {
    if (character == '\n') {
      const int row = platform::cursorRow() + 1;
      const int rows = platform::textRows();
      // On the last row the cursor stays on that row and goes back to its start.
      platform::setCursorPosition(0, row < rows ? row : rows - 1);
    } else if (character == '\r') {
      platform::setCursorPosition(0, platform::cursorRow());
    } else {
      platform::writeCharacter(static_cast<unsigned char>(character), attribute);
    }
  }
  // The log gets the whole converted text, line ends included, once it is on the screen.
  platform::logPrintedText(cp437);
}

}  // namespace videosetup
