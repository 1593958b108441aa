/*
 * Keeps one output window over the text screen and turns bytes into cursor moves, scrolling and
 * drawn cells. The functions share the static ConsoleWindow: the setters change its edges and
 * attribute, and writeConsoleText reads them for each byte. The cursor itself belongs to the
 * platform, so moving the window also moves the cursor.
 */
#include "renderer/runtime/console_window.h"

#include <string_view>

#include "platform/textscreen.h"

namespace renderer {

ConsoleWindow& consoleWindow() {
  static ConsoleWindow window;
  return window;
}

// The line count is left as it is, so a caller that wants a full window of line feeds clears it
// first, as framedBox does. For (12, 4, 69, 20) the edges become 11, 3, 68 and 19, and
// scrollBottom becomes 21.
void setConsoleWindow(int left, int top, int right, int bottom) {
  ConsoleWindow& window = consoleWindow();
  window.left = left - 1;
  window.top = top - 1;
  window.right = right - 1;
  window.bottom = bottom - 1;
  window.scrollBottom = bottom + 1;
  platform::setCursorPosition(window.left, window.top);
  platform::logCursorMoved();
}

void consoleCursorTo(int x, int y) {
  const ConsoleWindow& window = consoleWindow();
  platform::setCursorPosition(window.left + x, window.top + y);
  platform::logCursorMoved();
}

void setConsoleAttribute(unsigned char attribute) { consoleWindow().attribute = attribute; }

void clearConsoleWindow() {
  ConsoleWindow& window = consoleWindow();
  platform::fillRectangle(window.left, window.top, window.right, window.bottom, ' ', window.attribute);
  platform::setCursorPosition(window.left, window.top);
  window.lineCount = 0;
}

void fillConsoleScreen(unsigned char character, int background, int foreground) {
  setConsoleAttribute(static_cast<unsigned char>(((background & 0x0F) << 4) | (foreground & 0x0F)));
  // This must come before the fill: it blanks the window, and the fill then covers those blanks
  // too.
  clearConsoleWindow();
  platform::fillRectangle(0, 0, platform::kTextColumns - 1, platform::kTextRows - 1, character,
                          consoleWindow().attribute);
}

namespace {

void lineFeed(ConsoleWindow& window) {
  // The decision rests on the count, not on the cursor's row: with bottom 19, counts 0 to 17 move
  // down and later line feeds scroll.
  if (window.lineCount < window.bottom - 1) {
    platform::setCursorPosition(window.left + 1, platform::cursorRow() + 1);
    ++window.lineCount;
    return;
  }
  platform::scrollRectangleUp(window.left, window.top, window.right, window.scrollBottom,
                              window.attribute);
  platform::setCursorPosition(window.left + 1, window.scrollBottom);
}

}  // namespace

void writeConsoleText(const char* text, int length) {
  ConsoleWindow& window = consoleWindow();
  for (int index = 0; index < length; ++index) {
    // Unsigned, so that code page 437 bytes from 0x80 up do not turn negative.
    const auto byte = static_cast<unsigned char>(text[index]);
    if (byte == '\n')
      lineFeed(window);
    else if (byte == '\r')
      platform::setCursorPosition(window.left + 1, platform::cursorRow());
    else
      platform::writeCharacter(byte, window.attribute);
  }
  platform::logPrintedText(std::string_view(text, static_cast<std::size_t>(length)));
  platform::presentScreen();
}

}  // namespace renderer
