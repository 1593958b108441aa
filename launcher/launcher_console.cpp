/*
 * Writes UTF-8 text to the text screen, converting it to code page 437 first so that one byte
 * fills one cell, and does its own line breaks and scrolling.
 */
#include "launcher/launcher_console.h"

#include <string>

#include "platform/codepage.h"
#include "platform/textscreen.h"

namespace launcher {

namespace {

constexpr unsigned char kPlainAttribute = 0x07;

void nextRow() {
  int row = platform::cursorRow() + 1;
  // Below the last row the whole screen moves up one line and the cursor stays on the bottom row.
  if (row >= platform::kTextRows) {
    platform::scrollRectangleUp(0, 0, platform::kTextColumns - 1, platform::kTextRows - 1,
                                kPlainAttribute);
    row = platform::kTextRows - 1;
  }
  platform::setCursorPosition(0, row);
}

}  // namespace

void launcherPrint(std::string_view utf8) {
  const std::string cp437 = platform::utf8ToCp437(utf8);
  platform::logPrintedText(cp437);
  for (const char character : cp437) {
    if (character == '\n') {
      nextRow();
    } else if (character == '\r') {
      platform::setCursorPosition(0, platform::cursorRow());
    } else if (character != '\a') {
      // Wrapping waits for the next character, so a full row followed by a newline does not leave
      // a blank row.
      if (platform::cursorColumn() >= platform::kTextColumns) nextRow();
      platform::writeCharacter(static_cast<unsigned char>(character), kPlainAttribute);
    }
  }
  platform::presentScreen();
}

}  // namespace launcher
